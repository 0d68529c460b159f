#pragma once
// What the main menu offers: eight pages of nine item positions and the three area menus
// of the menu bar, each entry tied to the rights area and the detail-string position that
// guard it: the manifests' entries (manifest.h) at their places. The window only shows
// these tables; the rights test lives here so that it can be tested without a window.
#include "shared/core/session/context.h"

#include <QString>
#include <array>
#include <vector>

namespace orvane {

enum class ActionKind {
    None,      // an empty position
    Program,   // start <target>.EXE as a business program
    Window,    // open the main program's window named <target>
    Password,  // the password prompt, then the window named <target>
    Back,      // back to the start screen, no rights test
};

struct MenuAction {
    QString caption;     // item name (pictures) or menu caption
    ActionKind kind = ActionKind::None;
    QString target;      // program name without ".EXE", or window name
    int rightPos = 0;    // character of the area's detail string that guards it
};

constexpr int kPageCount = 8;
constexpr int kItemsPerPage = 9;

struct MenuPage {
    QString name;        // caption under the button and CurrentPage
    int area;            // index into AreaRight / DetailRights
    QString button;      // object name of the page button
    std::array<MenuAction, kItemsPerPage> items;
};

// The pages in the order of their buttons (left column top to bottom, then right).
const std::array<MenuPage, kPageCount>& MenuPages();
// The list of the start screen: nine empty positions.
const std::array<MenuAction, kItemsPerPage>& StartItems();

struct AreaMenu {
    QString name;        // object name, m薪資 …
    QString title;       // 薪資 …
    int area;
    std::vector<MenuAction> entries;     // in menu order
    QString submenu;                     // caption of the submenu, if any
    int submenuFirst = 0, submenuLast = -1;  // indexes into entries held by the submenu
};

// m薪資, m發票, m維護 in menu-bar order.
const std::array<AreaMenu, 3>& AreaMenus();

// Whether the user of c may choose the action on a page or menu of the given area.
// Back and empty positions need no right.
bool ActionAllowed(const SignInContext& c, int area, const MenuAction& action);

// The program file a program action starts ("Jobdesk.EXE").
QString ProgramFileName(const MenuAction& action);

// The right of starting a program: the user may choose at least one of the menu entries
// that start it (a page item or an area-menu entry, each tested as the menu tests it), or
// is the administrator. A program that no entry starts needs no right.
bool ProgramStartAllowed(const SignInContext& c, const QString& program);
// The same for this process, refused with "你的權限無法使用該項功能!" (title 訊息) as the
// menu refuses; a program that starts a sibling tests it so before it starts it.
bool RequireProgramStart(const QString& program);

// Every item name of the pages (the names of their pictures), each once.
QStringList PageItemNames();

// Every window of the main program the manifests name (the menu's and the about window),
// in menu order: the window registry's names.
QStringList MenuWindowNames();

} // namespace orvane
