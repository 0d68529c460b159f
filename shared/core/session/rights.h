#pragma once
// The user's rights: eleven areas, each with an area flag in 使用者資料 and a detail string
// in 使用者資料明細 whose character n stands for the area's n-th function.
#include "shared/core/session/context.h"

#include <array>

namespace db {
class Connection;
}

namespace orvane {

struct RightsArea {
    const char16_t* name;
    const char16_t* flagColumn;
    const char16_t* detailColumn;
};

// The areas in their fixed order (the index of AreaRight and DetailRights).
extern const std::array<RightsArea, kAreaCount> RightsCatalog;

namespace Area {
constexpr int 製版作業 = 0;
constexpr int 生產管理 = 1;
constexpr int 帳務管理 = 2;
constexpr int 物料管理 = 3;
constexpr int 基本資料 = 4;
constexpr int 報價作業 = 5;
constexpr int 外發作業 = 6;
constexpr int 其它管理 = 7;
constexpr int 薪資作業 = 8;
constexpr int 發票作業 = 9;
constexpr int 系統維護 = 10;
} // namespace Area

// An area is open unless its flag is "0" (an empty flag is open).
bool AreaOpen(const QString& flag);
// Function n (from 1) is allowed when the detail string is not empty and its n-th
// character is not "0"; a string shorter than n allows it.
bool FunctionAllowed(const QString& detail, int n);
bool FunctionAllowed(int area, int n);
// The test of a menu item or a sibling start: refuses with "你的權限無法使用該項功能!".
bool RequireFunction(int area, int n);

// What the administrator gets: twenty "1" in every detail string, "111111110" for 基本資料.
void ApplyAdministratorFill(AreaTexts& details);

// Loads the rights of c.CurrentUser into c (and c.CurrentEmployeeCode when it is empty):
// area flags and detail strings trimmed, empty when the user has no row, the administrator
// fill for the administrator. Throws db::Error; values set before a failure stay.
void LoadUserRights(SignInContext& c, db::Connection& conn);
// The same on an own connection; a failure is shown titled "取得系統相關設定資料錯誤".
void LoadUserRights(SignInContext& c);
void LoadUserRights();

} // namespace orvane
