#pragma once
// The phrase roster: every phrase of the print range in code order with its category,
// content and remark.
#include "shared/recordform/roster.h"

namespace phrasebook {

class rpt片語名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt片語名冊資料表(const orvane::PrintRequest& request);
};

} // namespace phrasebook
