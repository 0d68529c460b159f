#pragma once
// The employee roster: the employees of the print range in code order, the company name,
// the list date and the page number at the top of every page, the number of employees at
// the end.
#include "shared/recordform/roster.h"

class rpt員工名冊資料表 : public orvane::RosterLayout {
public:
    explicit rpt員工名冊資料表(const orvane::PrintRequest& request);

    // The list date of the heading (the roster's date field, captioned "列表日期：").
    report::Control& txt列表日期;
};
