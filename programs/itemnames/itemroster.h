#pragma once
// The item-name roster: code, entry date, invoice name and unit price of every item of the
// print range, one line each.
#include "shared/recordform/roster.h"

namespace orvane {

class rpt品名名冊資料表 : public RosterLayout {
public:
    rpt品名名冊資料表();
};

} // namespace orvane
