/*
 * Joins the rights areas to their manifest positions, loads a user's flags and detail strings, and
 * answers whether a function is allowed. LoadUserRights fills AreaRight and DetailRights in
 * catalogue order; the tests by area then read ctx.DetailRights, so the rights must be loaded into
 * ctx first. The Require functions wrap those tests and show the refusal message. Areas count from
 * 0, positions from 1.
 */
#include "shared/core/session/rights.h"

#include "shared/core/session/hooks.h"
#include "shared/core/session/manifest.h"

#include "platform/db/db.h"

namespace orvane {

namespace {

// The catalogue's positions, area by area, as the manifests place them.
constexpr std::size_t kPlaced = ManifestFirstOf(kAreaCount);

// Copies the front part of Manifest, up to the entries without an area. The index stays the same
// in both arrays, which lets areaPositions use ManifestFirstOf as its offset.
constexpr std::array<RightsPosition, kPlaced> catalogPositions()
{
    std::array<RightsPosition, kPlaced> p{};
    for (std::size_t i = 0; i < kPlaced; ++i)
        p[i] = {Manifest[i].rightsCaption, Manifest[i].kind == ManifestKind::Program ? Guarded::Program : Guarded::Window,
                Manifest[i].name};
    return p;
}
constexpr std::array<RightsPosition, kPlaced> kCatalogPositions = catalogPositions();

constexpr const RightsPosition* areaPositions(int area) { return kCatalogPositions.data() + ManifestFirstOf(area); }

} // namespace

// The row order is the numbering of the Area constants and of AreaRight and DetailRights. Moving a
// row would tie an area's rights to another area's columns.
const std::array<RightsArea, kAreaCount> RightsCatalog = {{
    {u"製版作業", u"製版作業權限", u"製版作業細部", u"製版作業", u"製版作業", areaPositions(Area::製版作業), ManifestCountOf(Area::製版作業)},
    {u"生產管理", u"生產管理權限", u"生產管理細部", u"生產管理", u"生產管理", areaPositions(Area::生產管理), ManifestCountOf(Area::生產管理)},
    {u"帳務管理", u"帳務管理權限", u"帳務管理細部", u"帳務管理", u"帳務管理", areaPositions(Area::帳務管理), ManifestCountOf(Area::帳務管理)},
    {u"物料管理", u"物料管理權限", u"物料管理細部", u"物料管理", u"物料管理", areaPositions(Area::物料管理), ManifestCountOf(Area::物料管理)},
    {u"基本資料", u"基本資料權限", u"基本資料細部", u"基本資料", u"基本資料", areaPositions(Area::基本資料), ManifestCountOf(Area::基本資料)},
    {u"報價作業", u"報價作業權限", u"報價作業細部", u"報價作業", u"報價作業", areaPositions(Area::報價作業), ManifestCountOf(Area::報價作業)},
    {u"外發作業", u"外發作業權限", u"外發作業細部", u"外發作業", u"外發作業", areaPositions(Area::外發作業), ManifestCountOf(Area::外發作業)},
    {u"其它管理", u"其它管理權限", u"其它管理細部", u"其它管理", u"其它管理", areaPositions(Area::其它管理), ManifestCountOf(Area::其它管理)},
    {u"薪資作業", u"薪資作業權限", u"薪資作業細部", u"薪資作業", u"人事薪資", areaPositions(Area::薪資作業), ManifestCountOf(Area::薪資作業)},
    {u"發票作業", u"發票作業權限", u"發票作業細部", u"發票作業", u"發票作業", areaPositions(Area::發票作業), ManifestCountOf(Area::發票作業)},
    {u"系統維護", u"系統維護權限", u"系統維護細部", u"系統維護", u"系統維護", areaPositions(Area::系統維護), ManifestCountOf(Area::系統維護)},
}};

RightsPlace CatalogPlaceOf(Guarded kind, const QString& target)
{
    for (int a = 0; a < kAreaCount; ++a) {
        const RightsArea& area = RightsCatalog[size_t(a)];
        // The array counts from 0 and the detail string from 1, hence i + 1 in the result.
        for (int i = 0; i < area.positionCount; ++i)
            if (area.positions[i].kind == kind &&
                target.compare(QString::fromUtf16(area.positions[i].target), Qt::CaseInsensitive) == 0)
                return {a, i + 1};
    }
    return {};
}

QString AreaFlagFromDetail(const QString& detail)
{
    // "1101" gives "2", "111" gives "1", and "000" or an empty string gives "0".
    const bool anyOne = detail.contains(u'1');
    const bool anyZero = detail.contains(u'0');
    if (!anyOne)
        return QStringLiteral("0");
    return anyZero ? QStringLiteral("2") : QStringLiteral("1");
}

namespace {

// The member pointer picks which column name is taken from each area, so one function serves both
// the flag table and the detail table.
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
    // columnList names the columns in catalogue order, so result column i belongs to area i. A
    // user without a row gets empty texts, which leave the area flags open but refuse every
    // function.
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
    // Has to come before the length test, which would otherwise allow everything for an empty
    // string. With "10", function 1 is allowed, 2 is refused and 3 is allowed because it lies past
    // the end.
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
    // A program without a place in the catalogue needs no right. Only its first place is tested
    // here, whereas ProgramStartAllowed accepts any entry that grants the start.
    const RightsPlace p = CatalogPlaceOf(Guarded::Program, program);
    return !p.found() || RequireFunction(p.area, p.position);
}

void ApplyAdministratorFill(AreaTexts& details)
{
    details.fill(QString(20, u'1'));
    // Nine characters, the last "0": FunctionAllowed refuses function 9 of this area even to the
    // administrator, while 10 and above lie past the end and are allowed.
    details[Area::基本資料] = QStringLiteral("111111110");
}

void LoadUserRights(SignInContext& c, db::Connection& conn)
{
    // A code that is already set is kept and saves the query; if no employee has the user's name,
    // it stays empty.
    if (c.CurrentEmployeeCode.isEmpty()) {
        const db::Rows e = conn.query(QStringLiteral(R"(select "員工代號" from "員工資料" where "員工姓名" = ?)"),
                                      {c.CurrentUser});
        if (!e.empty())
            c.CurrentEmployeeCode = TrimBlanks(e.first().text(0));
    }
    readAreaTexts(conn, QStringLiteral("使用者資料"), &RightsArea::flagColumn, c.CurrentUser, c.AreaRight);
    readAreaTexts(conn, QStringLiteral("使用者資料明細"), &RightsArea::detailColumn, c.CurrentUser, c.DetailRights);
    // Must follow the reads, which overwrite every detail string. The area flags keep the values
    // from the table.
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
