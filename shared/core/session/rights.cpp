#include "shared/core/session/rights.h"

#include "shared/core/session/hooks.h"

#include "platform/db/db.h"

namespace orvane {

const std::array<RightsArea, kAreaCount> RightsCatalog = {{
    {u"製版作業", u"製版作業權限", u"製版作業細部"},
    {u"生產管理", u"生產管理權限", u"生產管理細部"},
    {u"帳務管理", u"帳務管理權限", u"帳務管理細部"},
    {u"物料管理", u"物料管理權限", u"物料管理細部"},
    {u"基本資料", u"基本資料權限", u"基本資料細部"},
    {u"報價作業", u"報價作業權限", u"報價作業細部"},
    {u"外發作業", u"外發作業權限", u"外發作業細部"},
    {u"其它管理", u"其它管理權限", u"其它管理細部"},
    {u"薪資作業", u"薪資作業權限", u"薪資作業細部"},
    {u"發票作業", u"發票作業權限", u"發票作業細部"},
    {u"系統維護", u"系統維護權限", u"系統維護細部"},
}};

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
