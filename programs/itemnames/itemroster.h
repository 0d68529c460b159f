#pragma once
// The item-name roster: code, entry date, invoice name and unit price of every item of the
// print range, one line each.
#include "shared/recordform/roster.h"

namespace itemnames {

class rpt品名名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt品名名冊資料表(const orvane::PrintRequest& request);
};

} // namespace itemnames
