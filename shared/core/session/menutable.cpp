#include "shared/core/session/menutable.h"

#include "shared/core/session/hooks.h"
#include "shared/core/session/rights.h"

#include <QStringList>

namespace orvane {

namespace {

MenuAction program(const QString& name, int pos) { return {name, ActionKind::Program, name, pos}; }
MenuAction programAs(const QString& caption, const QString& name, int pos)
{
    return {caption, ActionKind::Program, name, pos};
}
MenuAction window(const QString& caption, int pos)
{
    return {caption, ActionKind::Window, QStringLiteral("frm") + caption, pos};
}
MenuAction empty() { return {}; }
MenuAction back() { return {QStringLiteral("離開"), ActionKind::Back, QString(), 0}; }


} // namespace

const std::array<MenuPage, kPageCount>& MenuPages()
{
    static const std::array<MenuPage, kPageCount> pages = {{
        {QStringLiteral("製版作業"), Area::製版作業, QStringLiteral("cmd製版作業"),
         {program(QStringLiteral("Jobdesk"), 1), program(QStringLiteral("Stagecheck"), 2),
          window(QStringLiteral("進度流程表"), 3), window(QStringLiteral("製作明細表"), 4),
          window(QStringLiteral("預定交貨明細"), 5), window(QStringLiteral("每日送貨明細"), 6),
          program(QStringLiteral("Dispatchdesk"), 7), window(QStringLiteral("未做十字線明細"), 8), back()}},
        {QStringLiteral("生產管理"), Area::生產管理, QStringLiteral("cmd生產管理"),
         {window(QStringLiteral("製作人員日報"), 1), window(QStringLiteral("儲位明細表"), 2),
          window(QStringLiteral("歷史工單明細"), 3), window(QStringLiteral("部門未完工明細"), 4),
          window(QStringLiteral("製作人員完工狀況表"), 5), window(QStringLiteral("耗時統計分析"), 6),
          window(QStringLiteral("業務業績分析"), 7), window(QStringLiteral("廠務業績分析"), 8), back()}},
        {QStringLiteral("帳務管理"), Area::帳務管理, QStringLiteral("cmd帳務管理"),
         {window(QStringLiteral("請款明細表"), 1), window(QStringLiteral("每月請款總表"), 2),
          window(QStringLiteral("廠商應付明細"), 3), window(QStringLiteral("每月付款總表"), 4),
          program(QStringLiteral("Collectdesk"), 5), program(QStringLiteral("Paymentdesk"), 6),
          window(QStringLiteral("帳齡分析"), 7), window(QStringLiteral("已完工未批價明細"), 8), back()}},
        {QStringLiteral("物料管理"), Area::物料管理, QStringLiteral("cmd物料管理"),
         {program(QStringLiteral("Purchdesk"), 1), program(QStringLiteral("Supplybook"), 2),
          program(QStringLiteral("Supplyin"), 3), program(QStringLiteral("Supplyout"), 4),
          program(QStringLiteral("Platestock"), 5), program(QStringLiteral("Platereceipt"), 6),
          program(QStringLiteral("Plateissue"), 7), empty(), back()}},
        {QStringLiteral("基本資料"), Area::基本資料, QStringLiteral("cmd基本資料"),
         {program(QStringLiteral("Clientbook"), 1), program(QStringLiteral("Vendorbook"), 2),
          program(QStringLiteral("Staffbook"), 3), program(QStringLiteral("Phrasebook"), 4),
          program(QStringLiteral("Listprices"), 5), program(QStringLiteral("Bankbook"), 6),
          program(QStringLiteral("Markchart"), 7), empty(), back()}},
        {QStringLiteral("報價作業"), Area::報價作業, QStringLiteral("cmd報價作業"),
         {program(QStringLiteral("Quotedesk"), 1), window(QStringLiteral("已成交明細表"), 2),
          window(QStringLiteral("未成交明細表"), 3), program(QStringLiteral("Remarkpresets"), 4), empty(), empty(),
          empty(), empty(), back()}},
        {QStringLiteral("外發作業"), Area::外發作業, QStringLiteral("cmd外發作業"),
         {program(QStringLiteral("Sepout"), 1), program(QStringLiteral("Compout"), 2),
          program(QStringLiteral("Proofout"), 3), program(QStringLiteral("Exposeout"), 4),
          program(QStringLiteral("Faultlog"), 5), window(QStringLiteral("錯誤記錄明細"), 6),
          window(QStringLiteral("考績審核表"), 7), empty(), back()}},
        {QStringLiteral("其它管理"), Area::其它管理, QStringLiteral("cmd其它管理"),
         {program(QStringLiteral("Memopad"), 1), program(QStringLiteral("Overheadcost"), 2),
          program(QStringLiteral("Sideincome"), 3), program(QStringLiteral("Accountbook"), 4),
          program(QStringLiteral("Clientinvoice"), 5), program(QStringLiteral("Vendinvoice"), 6), empty(), empty(),
          back()}},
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
    static const std::array<AreaMenu, 3> menus = {{
        {QStringLiteral("m薪資"), QStringLiteral("薪資"), Area::薪資作業,
         {program(QStringLiteral("Paydesk"), 1), program(QStringLiteral("Overtimedesk"), 2),
          program(QStringLiteral("Leavedesk"), 3), program(QStringLiteral("Latefine"), 4),
          programAs(QStringLiteral("人事基本資料"), QStringLiteral("Personnelbook"), 5),
          window(QStringLiteral("壽星明細表"), 6), window(QStringLiteral("特休明細表"), 7),
          window(QStringLiteral("加項自訂項目"), 8), window(QStringLiteral("減項自訂項目"), 9),
          window(QStringLiteral("薪資轉帳明細"), 10), window(QStringLiteral("薪資狀況表"), 11)},
         QStringLiteral("Personnelbook"), 4, 8},
        {QStringLiteral("m發票"), QStringLiteral("發票"), Area::發票作業,
         {program(QStringLiteral("Invoprint"), 1), program(QStringLiteral("Invoicemonths"), 2),
          window(QStringLiteral("統一發票明細"), 3), window(QStringLiteral("依客戶排發票明細"), 4),
          window(QStringLiteral("依單號排發票明細"), 5)},
         QString(), 0, -1},
        {QStringLiteral("m維護"), QStringLiteral("維護"), Area::系統維護,
         {programAs(QStringLiteral("系統參數設定"), QStringLiteral("Companycard"), 1),
          programAs(QStringLiteral("系統維護管理"), QStringLiteral("Sysmaint"), 2),
          program(QStringLiteral("Rightsdesk"), 3),
          {QStringLiteral("密碼設定"), ActionKind::Password, QStringLiteral("frm密碼設定"), 4}},
         QString(), 0, -1},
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
    if (!c.CurrentAdmin.isEmpty() && c.CurrentAdmin == c.CurrentUser)
        return true;
    bool guarded = false;
    auto allows = [&](int area, const MenuAction& a) {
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
    for (const MenuPage& p : MenuPages())
        for (const MenuAction& a : p.items)
            if (!a.caption.isEmpty() && !names.contains(a.caption))
                names << a.caption;
    return names;
}

QStringList MenuWindowNames()
{
    QStringList names;
    auto add = [&](const MenuAction& a) {
        if ((a.kind == ActionKind::Window || a.kind == ActionKind::Password) && !names.contains(a.target))
            names << a.target;
    };
    for (const MenuPage& p : MenuPages())
        for (const MenuAction& a : p.items)
            add(a);
    for (const AreaMenu& m : AreaMenus())
        for (const MenuAction& a : m.entries)
            add(a);
    names << QStringLiteral("frm關於系統");
    return names;
}

} // namespace orvane
