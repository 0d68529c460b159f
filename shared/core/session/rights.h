#pragma once
// The user's rights: eleven areas, each with an area flag in 使用者資料 and a detail string
// in 使用者資料明細 whose character n stands for the area's n-th function.
#include "shared/core/session/context.h"

#include <array>

namespace db {
class Connection;
}

namespace orvane {

// What a position of an area guards: a business program, or a window of the main
// program (a report window, a settings window).
enum class Guarded { Program, Window };

struct RightsPosition {
    const char16_t* caption;   // the caption of its box in the rights editor
    Guarded kind;
    const char16_t* target;    // program name ("Jobdesk") or window name ("frm進度流程表")
};

struct RightsArea {
    const char16_t* name;
    const char16_t* flagColumn;    // 使用者資料
    const char16_t* detailColumn;  // 使用者資料明細
    const char16_t* boxColumn;     // 使用者資料明細: the state of the area's box in the editor
    const char16_t* boxCaption;    // the caption of the area's box ("人事薪資" for 薪資作業)
    const RightsPosition* positions; // position n is positions[n - 1]
    int positionCount;
};

// The areas in their fixed order (the index of AreaRight and DetailRights), each with its
// positions as the manifests place them (manifest.h). The rights editor, the menu table and the sibling starts all read this one
// table: position n of an area is character n of its detail string.
extern const std::array<RightsArea, kAreaCount> RightsCatalog;

// The catalogue's place of a program (or window): its area and position, the first place
// in catalogue order that guards it; {-1, 0} when none does.
struct RightsPlace {
    int area = -1;
    int position = 0;
    bool found() const { return area >= 0; }
};
RightsPlace CatalogPlaceOf(Guarded kind, const QString& target);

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
// The same for the catalogue's place of a program: the sibling start's test.
bool RequireProgramFunction(const QString& program);

// The area flag of a detail string (trimmed by the caller): "0" when no character is "1"
// (an empty string too), "1" when some are "1" and none is "0", "2" when both occur;
// other characters count as neither.
QString AreaFlagFromDetail(const QString& detail);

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
