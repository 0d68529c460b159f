#pragma once
// The list-price roster: code, description, unit, unit price and remark of every list
// price of the print range, one line each.
#include "shared/recordform/roster.h"

namespace orvane {

class rpt牌價名冊資料表 : public RosterLayout {
public:
    rpt牌價名冊資料表();
};

} // namespace orvane
