#include "shared/core/session/rights.h"

#include "shared/core/session/hooks.h"

#include "platform/db/db.h"

namespace orvane {

namespace {

constexpr Guarded P = Guarded::Program;
constexpr Guarded W = Guarded::Window;

const RightsPosition k製版作業[] = {
    {u"Jobdesk", P, u"Jobdesk"},           {u"Stagecheck", P, u"Stagecheck"},
    {u"進度流程表", W, u"frm進度流程表"},  {u"製作明細表", W, u"frm製作明細表"},
    {u"預定交貨明細", W, u"frm預定交貨明細"}, {u"每日送貨明細", W, u"frm每日送貨明細"},
    {u"Dispatchdesk", P, u"Dispatchdesk"}, {u"未做十字線明細", W, u"frm未做十字線明細"},
};
const RightsPosition k生產管理[] = {
    {u"製作人員日報", W, u"frm製作人員日報"},     {u"儲位明細表", W, u"frm儲位明細表"},
    {u"歷史工單明細", W, u"frm歷史工單明細"},     {u"部門未完工明細", W, u"frm部門未完工明細"},
    {u"製作人員完工狀況", W, u"frm製作人員完工狀況表"}, {u"耗時統計分析", W, u"frm耗時統計分析"},
    {u"業務業績分析", W, u"frm業務業績分析"},     {u"廠務業績分析", W, u"frm廠務業績分析"},
};
const RightsPosition k帳務管理[] = {
    {u"請款明細表", W, u"frm請款明細表"},   {u"每月請款總表", W, u"frm每月請款總表"},
    {u"廠商應付明細", W, u"frm廠商應付明細"}, {u"每月付款總表", W, u"frm每月付款總表"},
    {u"Collectdesk", P, u"Collectdesk"},    {u"Paymentdesk", P, u"Paymentdesk"},
    {u"帳齡分析", W, u"frm帳齡分析"},       {u"已完工未批價", W, u"frm已完工未批價明細"},
};
const RightsPosition k物料管理[] = {
    {u"Purchdesk", P, u"Purchdesk"}, {u"Supplybook", P, u"Supplybook"},     {u"Supplyin", P, u"Supplyin"},
    {u"Supplyout", P, u"Supplyout"}, {u"Platestock", P, u"Platestock"},     {u"Platereceipt", P, u"Platereceipt"},
    {u"Plateissue", P, u"Plateissue"},
};
const RightsPosition k基本資料[] = {
    {u"Clientbook", P, u"Clientbook"}, {u"Vendorbook", P, u"Vendorbook"}, {u"Staffbook", P, u"Staffbook"},
    {u"Phrasebook", P, u"Phrasebook"}, {u"Listprices", P, u"Listprices"}, {u"Bankbook", P, u"Bankbook"},
    {u"Markchart", P, u"Markchart"},
};
const RightsPosition k報價作業[] = {
    {u"Quotedesk", P, u"Quotedesk"},
    {u"已成交明細表", W, u"frm已成交明細表"},
    {u"未成交明細表", W, u"frm未成交明細表"},
    {u"Remarkpresets", P, u"Remarkpresets"},
};
const RightsPosition k外發作業[] = {
    {u"Sepout", P, u"Sepout"},       {u"Compout", P, u"Compout"},
    {u"Proofout", P, u"Proofout"},   {u"Exposeout", P, u"Exposeout"},
    {u"Faultlog", P, u"Faultlog"},   {u"錯誤記錄明細", W, u"frm錯誤記錄明細"},
    {u"考績審核表", W, u"frm考績審核表"},
};
const RightsPosition k其它管理[] = {
    {u"Memopad", P, u"Memopad"},         {u"Overheadcost", P, u"Overheadcost"},
    {u"Sideincome", P, u"Sideincome"},   {u"Accountbook", P, u"Accountbook"},
    {u"Clientinvoice", P, u"Clientinvoice"}, {u"Vendinvoice", P, u"Vendinvoice"},
};
const RightsPosition k薪資作業[] = {
    {u"薪資發放作業", P, u"Paydesk"},        {u"Overtimedesk", P, u"Overtimedesk"},
    {u"Leavedesk", P, u"Leavedesk"},         {u"Latefine", P, u"Latefine"},
    {u"人事基本資料", P, u"Personnelbook"},  {u"壽星明細表", W, u"frm壽星明細表"},
    {u"特休明細表", W, u"frm特休明細表"},    {u"加項自訂項目", W, u"frm加項自訂項目"},
    {u"減項自訂項目", W, u"frm減項自訂項目"}, {u"薪資轉帳明細", W, u"frm薪資轉帳明細"},
    {u"薪資狀況表", W, u"frm薪資狀況表"},
};
const RightsPosition k發票作業[] = {
    {u"Invoprint", P, u"Invoprint"},
    {u"Invoicemonths", P, u"Invoicemonths"},
    {u"統一發票明細", W, u"frm統一發票明細"},
    {u"依客戶排發票明細", W, u"frm依客戶排發票明細"},
    {u"依單號排發票明細", W, u"frm依單號排發票明細"},
};
const RightsPosition k系統維護[] = {
    {u"系統參數設定", P, u"Companycard"},
    {u"系統維護管理", P, u"Sysmaint"},
    {u"Rightsdesk", P, u"Rightsdesk"},
    {u"密碼設定", W, u"frm密碼設定"},
};

} // namespace

const std::array<RightsArea, kAreaCount> RightsCatalog = {{
    {u"製版作業", u"製版作業權限", u"製版作業細部", u"製版作業", u"製版作業", k製版作業, int(std::size(k製版作業))},
    {u"生產管理", u"生產管理權限", u"生產管理細部", u"生產管理", u"生產管理", k生產管理, int(std::size(k生產管理))},
    {u"帳務管理", u"帳務管理權限", u"帳務管理細部", u"帳務管理", u"帳務管理", k帳務管理, int(std::size(k帳務管理))},
    {u"物料管理", u"物料管理權限", u"物料管理細部", u"物料管理", u"物料管理", k物料管理, int(std::size(k物料管理))},
    {u"基本資料", u"基本資料權限", u"基本資料細部", u"基本資料", u"基本資料", k基本資料, int(std::size(k基本資料))},
    {u"報價作業", u"報價作業權限", u"報價作業細部", u"報價作業", u"報價作業", k報價作業, int(std::size(k報價作業))},
    {u"外發作業", u"外發作業權限", u"外發作業細部", u"外發作業", u"外發作業", k外發作業, int(std::size(k外發作業))},
    {u"其它管理", u"其它管理權限", u"其它管理細部", u"其它管理", u"其它管理", k其它管理, int(std::size(k其它管理))},
    {u"薪資作業", u"薪資作業權限", u"薪資作業細部", u"薪資作業", u"人事薪資", k薪資作業, int(std::size(k薪資作業))},
    {u"發票作業", u"發票作業權限", u"發票作業細部", u"發票作業", u"發票作業", k發票作業, int(std::size(k發票作業))},
    {u"系統維護", u"系統維護權限", u"系統維護細部", u"系統維護", u"系統維護", k系統維護, int(std::size(k系統維護))},
}};

RightsPlace CatalogPlaceOf(Guarded kind, const QString& target)
{
    for (int a = 0; a < kAreaCount; ++a) {
        const RightsArea& area = RightsCatalog[size_t(a)];
        for (int i = 0; i < area.positionCount; ++i)
            if (area.positions[i].kind == kind &&
                target.compare(QString::fromUtf16(area.positions[i].target), Qt::CaseInsensitive) == 0)
                return {a, i + 1};
    }
    return {};
}

QString AreaFlagFromDetail(const QString& detail)
{
    const bool anyOne = detail.contains(u'1');
    const bool anyZero = detail.contains(u'0');
    if (!anyOne)
        return QStringLiteral("0");
    return anyZero ? QStringLiteral("2") : QStringLiteral("1");
}

namespace {

QString columnList(const char16_t* RightsArea::*member)
{
    QStringList cols;
    for (const RightsArea& a : RightsCatalog)
        cols << db::Connection::quoteIdentifier(QString::fromUtf16(a.*member));
    return cols.join(QLatin1String(", "));
}

void readAreaTexts(db::Connection& conn, const QString& table, const char16_t* RightsArea::*member,
                   const QString& user, AreaTexts& out)
{
    const db::Rows rows = conn.query(QStringLiteral("select %1 from %2 where \"使用者\" = ?")
                                         .arg(columnList(member), db::Connection::quoteIdentifier(table)),
                                     {user});
    for (int i = 0; i < kAreaCount; ++i)
        out[size_t(i)] = rows.empty() ? QString() : TrimBlanks(rows.first().text(i));
}

} // namespace

bool AreaOpen(const QString& flag)
{
    return flag != QLatin1String("0");
}

bool FunctionAllowed(const QString& detail, int n)
{
    if (detail.isEmpty())
        return false;
    return n > detail.size() || n < 1 || detail.at(n - 1) != u'0';
}

bool FunctionAllowed(int area, int n)
{
    return FunctionAllowed(ctx.DetailRights.at(size_t(area)), n);
}

bool RequireFunction(int area, int n)
{
    if (FunctionAllowed(area, n))
        return true;
    showMessage(QStringLiteral("你的權限無法使用該項功能!"), MessageIcon::Exclamation, QStringLiteral("訊息"), {});
    return false;
}

bool RequireProgramFunction(const QString& program)
{
    const RightsPlace p = CatalogPlaceOf(Guarded::Program, program);
    return !p.found() || RequireFunction(p.area, p.position);
}

void ApplyAdministratorFill(AreaTexts& details)
{
    details.fill(QString(20, u'1'));
    details[Area::基本資料] = QStringLiteral("111111110");
}

void LoadUserRights(SignInContext& c, db::Connection& conn)
{
    if (c.CurrentEmployeeCode.isEmpty()) {
        const db::Rows e = conn.query(QStringLiteral(R"(select "員工代號" from "員工資料" where "員工姓名" = ?)"),
                                      {c.CurrentUser});
        if (!e.empty())
            c.CurrentEmployeeCode = TrimBlanks(e.first().text(0));
    }
    readAreaTexts(conn, QStringLiteral("使用者資料"), &RightsArea::flagColumn, c.CurrentUser, c.AreaRight);
    readAreaTexts(conn, QStringLiteral("使用者資料明細"), &RightsArea::detailColumn, c.CurrentUser, c.DetailRights);
    if (IsAdministrator(c))
        ApplyAdministratorFill(c.DetailRights);
}

void LoadUserRights(SignInContext& c)
{
    BusyScope busy;
    try {
        db::Connection conn = db::Connection::open(c.ConnectionString);
        LoadUserRights(c, conn);
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, QStringLiteral("取得系統相關設定資料錯誤"), e.detail());
    }
}

void LoadUserRights()
{
    LoadUserRights(ctx);
}

} // namespace orvane
