#pragma once
// The list-price roster: code, description, unit, unit price and remark of every list
// price of the print range, one line each.
#include "shared/recordform/roster.h"

namespace listprices {

class rpt牌價名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt牌價名冊資料表(const orvane::PrintRequest& request);
};

} // namespace listprices
