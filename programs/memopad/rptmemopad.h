#pragma once
// The memo list: date, party and summary of the memos in the print range, in number order
// (the order they were saved in); the number itself is not printed.
#include "shared/recordform/roster.h"

namespace memopad {

class rptMemopad資料表 : public orvane::RosterLayout {
public:
    explicit rptMemopad資料表(const orvane::PrintRequest& request);
};

} // namespace memopad
