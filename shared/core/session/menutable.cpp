/*
 * Builds the menu tables from the sorted manifest and tests a user's rights against them. Each
 * entry carries its place in the area as rightPos, and ActionAllowed looks that character up in
 * the area's detail string. The page and area-menu tables are built on first use and then shared
 * by reference. ProgramStartAllowed searches the same tables, so a program start and a menu choice
 * follow one rule.
 */
#include "shared/core/session/menutable.h"

#include "shared/core/session/hooks.h"
#include "shared/core/session/manifest.h"
#include "shared/core/session/rights.h"

#include <QStringList>

#include <algorithm>

namespace orvane {

namespace {

MenuAction actionOf(const ManifestEntry& e)
{
    // Indexed by the number of the ManifestKind, so the order here must follow that enum: Program,
    // Window, PasswordWindow.
    static constexpr ActionKind kinds[] = {ActionKind::Program, ActionKind::Window, ActionKind::Password};
    return {QString::fromUtf16(e.caption), kinds[int(e.kind)], QString::fromUtf16(e.name), e.place};
}

// The manifests' entries of an area, in place order.
std::vector<MenuAction> areaActions(int area)
{
    std::vector<MenuAction> actions;
    // An area's entries lie side by side in Manifest with dense places, so index n holds place n +
    // 1.
    for (int n = 0; n < ManifestCountOf(area); ++n)
        actions.push_back(actionOf(Manifest[ManifestFirstOf(area) + size_t(n)]));
    return actions;
}

// A page shows its area's entries at their places and 離開 last.
static_assert([] {
    for (int a = 0; a < kPageCount; ++a)
        if (ManifestCountOf(a) > kItemsPerPage - 1)
            return false;
    return true;
}(), "a menu page holds eight entries besides 離開");

MenuPage page(int area)
{
    const QString name = QString::fromUtf16(RightsCatalog[size_t(area)].name);
    MenuPage p{name, area, QStringLiteral("cmd") + name, {}};
    const std::vector<MenuAction> actions = areaActions(area);
    // At most eight entries are copied, as asserted above, so the last position stays free for 離開.
    // Positions in between keep ActionKind::None: with five entries, items 5 to 7 are empty.
    std::copy(actions.begin(), actions.end(), p.items.begin());
    p.items.back() = {QStringLiteral("離開"), ActionKind::Back, QString(), 0};
    return p;
}

} // namespace

// The pages are the first eight areas, each under its own name.
const std::array<MenuPage, kPageCount>& MenuPages()
{
    static const std::array<MenuPage, kPageCount> pages = {{
        page(Area::製版作業), page(Area::生產管理), page(Area::帳務管理), page(Area::物料管理),
        page(Area::基本資料), page(Area::報價作業), page(Area::外發作業), page(Area::其它管理),
    }};
    return pages;
}

const std::array<MenuAction, kItemsPerPage>& StartItems()
{
    static const std::array<MenuAction, kItemsPerPage> none{};
    return none;
}

const std::array<AreaMenu, 3>& AreaMenus()
{
    // The salary menu puts its entries 4 to 8 into the submenu; the range 0 to -1 holds none.
    static const std::array<AreaMenu, 3> menus = {{
        {QStringLiteral("m薪資"), QStringLiteral("薪資"), Area::薪資作業, areaActions(Area::薪資作業),
         QStringLiteral("Personnelbook"), 4, 8},
        {QStringLiteral("m發票"), QStringLiteral("發票"), Area::發票作業, areaActions(Area::發票作業), QString(), 0, -1},
        {QStringLiteral("m維護"), QStringLiteral("維護"), Area::系統維護, areaActions(Area::系統維護), QString(), 0, -1},
    }};
    return menus;
}

bool ActionAllowed(const SignInContext& c, int area, const MenuAction& action)
{
    if (action.kind == ActionKind::None || action.kind == ActionKind::Back)
        return true;
    return FunctionAllowed(c.DetailRights.at(size_t(area)), action.rightPos);
}

bool ProgramStartAllowed(const SignInContext& c, const QString& program)
{
    // Without the first test, an empty administrator name would match an empty user name.
    if (!c.CurrentAdmin.isEmpty() && c.CurrentAdmin == c.CurrentUser)
        return true;
    // Becomes true once an entry starts this program, whether or not the user may choose it. That
    // tells a refused program from one that no entry starts.
    bool guarded = false;
    auto allows = [&](int area, const MenuAction& a) {
        // False only means that this entry does not grant the start; the search goes on, since a
        // later entry for the same program may.
        if (a.kind != ActionKind::Program || a.target.compare(program, Qt::CaseInsensitive) != 0)
            return false;
        guarded = true;
        return ActionAllowed(c, area, a);
    };
    for (const MenuPage& p : MenuPages())
        for (const MenuAction& a : p.items)
            if (allows(p.area, a))
                return true;
    for (const AreaMenu& m : AreaMenus())
        for (const MenuAction& a : m.entries)
            if (allows(m.area, a))
                return true;
    return !guarded;
}

bool RequireProgramStart(const QString& program)
{
    if (ProgramStartAllowed(ctx, program))
        return true;
    showMessage(QStringLiteral("你的權限無法使用該項功能!"), MessageIcon::Exclamation, QStringLiteral("訊息"), {});
    return false;
}

QString ProgramFileName(const MenuAction& action)
{
    return action.target + QStringLiteral(".EXE");
}

QStringList PageItemNames()
{
    QStringList names;
    // Empty positions have no caption and are skipped; 離開 stands on every page but is listed once.
    for (const MenuPage& p : MenuPages())
        for (const MenuAction& a : p.items)
            if (!a.caption.isEmpty() && !names.contains(a.caption))
                names << a.caption;
    return names;
}

QStringList MenuWindowNames()
{
    QStringList names;
    // Entries without an area are included too, and come last because Manifest sorts them there.
    for (const ManifestEntry& e : Manifest)
        if (e.kind != ManifestKind::Program)
            names << QString::fromUtf16(e.name);
    return names;
}

} // namespace orvane
