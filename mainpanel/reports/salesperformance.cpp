/*
 * Turns a request of layout, date basis, staff text and period into a database selection and draws
 * its rows as one of four printed reports. The window at the end describes its criteria as data;
 * after a run has filled the print request, request() combines it with the two option groups. That
 * one value feeds both SalesSelection, which picks source, conditions and columns, and makeLayout,
 * which builds the matching report. Each layout builds its own selection from the request it is
 * given. The option indexes double as layout and basis numbers, so the order of the captions, the
 * column table and the switches must agree.
 */
#include "mainpanel/reports/salesperformance.h"

#include "mainpanel/menuwindows.h"
#include "platform/report/format.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"

#include <QLineEdit>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// Indexed by the basis number, which is the button index of the date option group; keep the order
// equal to the rows in the window's constructor.
const char* const kBasisColumns[] = {"收件日期", "完工日期", "請款年月"};

// Where the layouts differ: the source and the person's code and name columns.
struct SalesSource {
    const char* from;
    const char* code;
    const char* name;
    const char* amount; // summed by the total layouts
};
// Layouts 0 and 1 read jobs, 2 and 3 read work lines. Both sources use the alias j, so the date
// condition in SalesSelection fits either one.
const SalesSource& salesSource(int layout)
{
    // The left join keeps a job whose customer code has no customer row; its c columns are then
    // null.
    static const SalesSource jobs{R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")", R"(j."業務代號")",
                                  R"(j."業務人員")", R"(j."合計")"};
    static const SalesSource lines{R"("製作人員分析表" j)", R"(j."業務員代號")", R"(j."業務員名稱")", R"(j."小計")"};
    return layout < 2 ? jobs : lines;
}

} // namespace

// A basis outside 0 to 2 falls back to the receipt date, the same fallback as in SalesSelection,
// so the heading names the column that was filtered.
QString BasisCaption(int basis)
{
    return QString::fromUtf8(kBasisColumns[basis >= 0 && basis <= 2 ? basis : 0]) + QStringLiteral("：");
}

namespace {

// The date range as the headings show it.
orvane::PrintRequest datesOf(const SalesRequest& r)
{
    orvane::PrintRequest p;
    p.dateFrom = r.dateFrom;
    p.dateTo = r.dateTo;
    return p;
}

} // namespace

// The conditions are the same for all layouts; the switch then decides between detail rows and one
// summed row per person.
Selection SalesSelection(const SalesRequest& r)
{
    const SalesSource& src = salesSource(r.layout);
    const QString code = QString::fromUtf8(src.code), name = QString::fromUtf8(src.name);
    Selection s;
    s.from = QString::fromUtf8(src.from);
    AddRange(s, QStringLiteral("j.") + db::q(QString::fromUtf8(kBasisColumns[r.basis >= 0 && r.basis <= 2 ? r.basis : 0])),
             TrimBlanks(r.dateFrom), TrimBlanks(r.dateTo));
    // An empty staff text gives "%%", which matches any non-null value, so a row drops out when
    // both code and name are null. The text is bound, not pasted into the SQL, once for each of
    // the two placeholders.
    const QString pattern = QStringLiteral("%") + db::likeLiteral(TrimBlanks(r.staff)) + QStringLiteral("%");
    AddCondition(s, QStringLiteral(R"((%1 like ? escape '\' or %2 like ? escape '\'))").arg(code, name), {pattern, pattern});
    switch (r.layout) {
    case 0:
        // The person's code leads the order because the list layout starts new pages by that key.
        // The receipt time is selected for Detail_Format, which joins it to the date.
        s.columns = QStringLiteral(R"(j."業務代號", j."業務人員", j."工單單號", c."客戶代號", c."客戶簡稱", j."印件名稱", j."工作內容",
 j."合計", j."完工日期", j."收件日期", j."收件時間", j."交件日期", Val(j."彩色頁數") + Val(j."黑白頁數") + Val(j."套色頁數") as "頁數")");
        s.order = QStringLiteral(R"(j."業務代號", j."工單單號")");
        break;
    case 2:
        // All columns are taken since Detail_Format also reads the category and detail texts by
        // name.
        s.columns = QStringLiteral("j.*");
        s.order = QStringLiteral(R"(j."業務員代號", j."工單單號", j."序號")");
        break;
    default:
        // Both total layouts get their sum under the same alias, though the work lines sum another
        // column, so SalesTotalsLayout binds one name. The coalesce turns a person with only null
        // amounts into 0. Grouping is by code and name together: one code with two spellings of
        // the name gives two rows.
        s.columns = QStringLiteral("%1, %2, coalesce(sum(%3), 0) as \"合計\"").arg(code, name, QString::fromUtf8(src.amount));
        s.group = code + QStringLiteral(", ") + name;
        s.order = code + QStringLiteral(", ") + name + QStringLiteral(" nulls first");
        break;
    }
    return s;
}

// Layout 0 gives the wide job list, any other number the narrower work line list. The choice fixes
// page, widths, columns and key together.
SalesListLayout::SalesListLayout(const SalesRequest& r)
    : ProductionListLayout(r.layout == 0 ? QStringLiteral("rpt業務業績分析") : QStringLiteral("rpt製作人員分析"), SalesSelection(r),
                           r.layout == 0 ? ListPage{2, 1, 300, 500, 200, 500} : ListPage{1, 1, 400, 500, 400, 1000},
                           datesOf(r)),
      layout_(r.layout)
{
    const bool sales = r.layout == 0;
    const int end = sales ? 14850 : 11340;
    // The block at the right is a 1260 caption plus a 1170 value, 2430 in all, so it ends at the
    // right edge: 14850 - 2430 = 12420 for the job list.
    const int right = end - 2430;
    setDefaultFont(QStringLiteral("新細明體"), 11);
    // The key must be the first sort column of the selection, or one person's rows would be split
    // over several groups.
    pagesPerKey(sales ? QStringLiteral("業務代號") : QStringLiteral("業務員代號"));
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, end - 180, 540});
    addTitle(sales ? QStringLiteral("業務業績分析") : QStringLiteral("製作人員分析表"), {end / 2 - 1350, 540, 2700, 450});
    GroupHeader1.label("lbl依據", BasisCaption(r.basis), {180, 1080, 1260, 360}).wrap(false);
    // The pointer goes into the layout's request, not into r: the rpt classes pass a temporary
    // that is gone once construction ends.
    addCriterion(QStringLiteral("txt日期_起"), {1440, 1080, 990, 360}, &printRequest().dateFrom);
    GroupHeader1.label("lbl至", "～", {2430, 1080, 270, 360});
    addCriterion(QStringLiteral("txt日期_末"), {2700, 1080, 990, 360}, &printRequest().dateTo);
    GroupHeader1.label("lbl人員", sales ? "業　　務：" : "製作人員：", {180, 1425, 1260, 360}).wrap(false);
    GroupHeader1.field("txt人員", sales ? "業務人員" : "業務員名稱", {1440, 1410, 2400, 390}).size(12).wrap(false);
    addPageNumber({right, 1080, 1260, 360}, {right + 1260, 1080, 1170, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    addPrintDate({right, 1425, 1260, 360}, {right + 1260, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 180, end);
    Detail.setHeight(465);
    std::vector<ListColumn> columns;
    if (sales) {
        // Each entry is caption, x, width, field name, then optionally source column and mask. The
        // receipt date has no source column because Detail_Format writes it. Columns stand 90
        // apart, as in 180 + 1080 + 90 = 1350, and the last ends at 13950 + 900 = 14850, the right
        // edge.
        columns = {{QStringLiteral("工單單號"), 180, 1080, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                   {QStringLiteral("收 件 日 期"), 1350, 1530, QStringLiteral("fld收件日期")},
                   {QStringLiteral("客戶簡稱"), 2970, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                   {QStringLiteral("印           件           名           稱"), 4230, 4230, QStringLiteral("txt印件名稱"),
                    QStringLiteral("印件名稱")},
                   {QStringLiteral("工　作　內　容"), 8550, 2340, QStringLiteral("txt工作內容"), QStringLiteral("工作內容")},
                   {QStringLiteral("頁數"), 10980, 630, QStringLiteral("txt頁數"), QStringLiteral("頁數")},
                   {QStringLiteral("合　計"), 11700, 1170, QStringLiteral("txt合計"), QStringLiteral("合計"), QStringLiteral("#,##0")},
                   {QStringLiteral("交件日"), 12960, 900, QStringLiteral("txt交件日期"), QStringLiteral("交件日期"), QStringLiteral("###/##/##")},
                   {QStringLiteral("完工日"), 13950, 900, QStringLiteral("txt完工日期"), QStringLiteral("完工日期"), QStringLiteral("###/##/##")}};
    } else {
        // The work detail column has no source either; Detail_Format composes it from two texts.
        columns = {{QStringLiteral("工單單號"), 180, 1080, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                   {QStringLiteral("客　戶"), 1350, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                   {QStringLiteral("印　　件　　名　　稱"), 2610, 3420, QStringLiteral("txt印件名稱"), QStringLiteral("印件名稱")},
                   {QStringLiteral("製　作　明　細"), 6120, 3060, QStringLiteral("fld明細")},
                   {QStringLiteral("小　計"), 9270, 1080, QStringLiteral("txt小計"), QStringLiteral("小計"), QStringLiteral("#,##0")},
                   {QStringLiteral("完  工"), 10440, 900, QStringLiteral("txt完工日期"), QStringLiteral("完工日期"), QStringLiteral("###/##/##")}};
    }
    addColumns(columns, 1905, 2270, 60, 360, 450, 180, end);
    // Positions 6 and 4 are the amount columns of the two lists; inserting a column before them
    // means changing these numbers, since the alignment and the footer sum follow them.
    const ListColumn& amount = columns[sales ? 6 : 4];
    Detail[amount.field].right();
    if (sales)
        Detail["txt頁數"].right();
    GroupFooter1.setHeight(585);
    GroupFooter1.label("lbl合計", "合　　計：", {180, 75, 1260, 360}).wrap(false);
    // Counts the rows of the person's group: jobs in layout 0, but work lines in layout 2, where a
    // job with three lines adds three.
    GroupFooter1.field("txt件數", {1440, 75, 720, 360}).count(report::Scope::Group, 1).size(12).right().wrap(false);
    GroupFooter1.label("lbl件", "件", {2160, 75, 540, 360}).wrap(false);
    // The sum is wider than its column but shares its right edge: in the job list 11700 + 1170 -
    // 1800 = 11070, so it runs from 11070 to 12870.
    GroupFooter1.field("txt合計總計", {amount.x + amount.width - 1800, 60, 1800, 390})
        .sum(amount.column, report::Scope::Group, 1)
        .mask(QStringLiteral("#,##0"))
        .size(12)
        .right()
        .wrap(false);
    addRule(GroupFooter1, 495, 180, end);
}

// Fills, for the current row, the one field of each list that has no source column.
void SalesListLayout::Detail_Format()
{
    if (layout_ == 0) {
        const QString date = report::formatMask(value(QStringLiteral("收件日期")), QStringLiteral("###/##/##"));
        // A receipt date of 1150301 prints as 115/03/01 followed by the time; the outer trim
        // removes the joining blank when either part is empty.
        Detail["fld收件日期"].setText((date + QLatin1Char(' ') + TrimBlanks(text(QStringLiteral("收件時間")))).trimmed());
        return;
    }
    const QString kind = TrimBlanks(text(QStringLiteral("類別"))), detail = TrimBlanks(text(QStringLiteral("明細")));
    // The dash appears only between two non-empty texts; with one of them empty the other stands
    // alone, and with both empty the field is blank.
    Detail["fld明細"].setText(!kind.isEmpty() && !detail.isEmpty() ? kind + QStringLiteral(" - ") + detail
                              : !detail.isEmpty()                   ? detail
                                                                    : kind);
}

// The database has already summed per person, so a detail row here is one person and the footer
// adds up those sums.
SalesTotalsLayout::SalesTotalsLayout(const SalesRequest& r)
    : ProductionListLayout(r.layout == 1 ? QStringLiteral("rpt業務業績總表") : QStringLiteral("rpt製作人員總表"), SalesSelection(r),
                           {1, 1, 400, 500, 400, 1000}, datesOf(r)),
      basis_(r.basis)
{
    const bool sales = r.layout == 1;
    constexpr int end = 11340;
    setDefaultFont(QStringLiteral("新細明體"), 12);
    GroupHeader1.setHeight(2280);
    addCompany({180, 0, end - 180, 540});
    addTitle(sales ? QStringLiteral("業務業績總表") : QStringLiteral("製作人員總表"), {4410, 540, 2700, 450});
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360}, QStringLiteral("txt頁次"), QStringLiteral("頁　　次："));
    GroupHeader1.label("lbl依據", BasisCaption(r.basis), {180, 1425, 1260, 360}).wrap(false);
    // The two period fields get no value here; GroupHeader1_Format writes them, as their mask
    // depends on the basis.
    GroupHeader1.field("txt日期_起", {1440, 1425, 1170, 360}).wrap(false);
    GroupHeader1.label("lbl至", "～", {2610, 1425, 270, 360});
    GroupHeader1.field("txt日期_末", {2880, 1425, 1170, 360}).wrap(false);
    addPrintDate({8730, 1425, 1260, 360}, {9990, 1425, 1170, 360});
    addRule(GroupHeader1, 1815, 180, end);
    Detail.setHeight(465);
    const QString code = sales ? QStringLiteral("業務代號") : QStringLiteral("業務員代號");
    const QString name = sales ? QStringLiteral("業務人員") : QStringLiteral("業務員名稱");
    addColumns({{sales ? QStringLiteral("業務代號") : QStringLiteral("製作人員代號"), 1440, 1800, QStringLiteral("txt代號"), code},
                {sales ? QStringLiteral("業務人員") : QStringLiteral("製作人員"), 3420, 2700, QStringLiteral("txt姓名"), name},
                {QStringLiteral("合　　　計"), 6300, 2250, QStringLiteral("txt合計"), QStringLiteral("合計"), QStringLiteral("#,##0")}},
               1905, 2270, 60, 360, 450, 1440, 8550);
    Detail["txt合計"].right();
    GroupFooter1.setHeight(630);
    GroupFooter1.label("lbl合計", "合　　計：", {3420, 105, 1440, 390}).size(14).wrap(false);
    // Right edge 5850 + 2700 = 8550, the same as the amount column's 6300 + 2250.
    GroupFooter1.field("txt總計", {5850, 90, 2700, 420}).sum(QStringLiteral("合計")).mask(QStringLiteral("###,###,##0")).size(14).right().wrap(false);
    addRule(GroupFooter1, 585, 1440, 8550);
}

// The base step runs first, so the period texts written afterwards are the ones that stand.
void SalesTotalsLayout::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    // A billing month under the date mask would garble ("11501" → "11/50/1"): months go
    // through a mask of their own.
    const QString mask = basis_ == 2 ? QStringLiteral("###/##") : QStringLiteral("###/##/##");
    // With the month basis 11501 becomes 115/01; with a day basis 1150301 becomes 115/03/01.
    GroupHeader1["txt日期_起"].setText(report::formatMask(printRequest().dateFrom, mask));
    GroupHeader1["txt日期_末"].setText(report::formatMask(printRequest().dateTo, mask));
}

// The description is built in a lambda because the base class needs it complete before this
// constructor's body runs.
frm業務業績分析::frm業務業績分析(QWidget* parent) : ReportWindow([] {
    ReportDescription d;
    d.name = QStringLiteral("frm業務業績分析");
    d.caption = QStringLiteral("業務業績分析");
    d.container = QStringLiteral("Picture1");
    // Each row holds the stem of the box names, the caption and the error message; the row number
    // is the basis number.
    const char* const rows[][3] = {{"txt收件日期", "收件日期:", "「收件日期」輸入錯誤!"},
                                   {"txt完工日期", "完工日期:", "「完工日期」輸入錯誤!"},
                                   {"txt請款年月", "請款年月:", "「請款年月」輸入錯誤!"}};
    OptionGroup basis;
    basis.name = QStringLiteral("sopt日期");
    basis.asRowCaptions = true;
    for (int i = 0; i < 3; ++i) {
        const QString box = QString::fromUtf8(rows[i][0]);
        DateRow r = DayRange(box + QStringLiteral("_起"), box + QStringLiteral("_末"), QString::fromUtf8(rows[i][1]),
                             QString::fromUtf8(rows[i][2]));
        if (i == 2) {
            // Months: an empty one is refused, a four-digit one padded to five.
            r.kind = DateKind::Month;
            r.check = DateCheck::MonthPlus01;
            r.emptyAllowed = false;
            r.defaults = DateDefault::CurrentMonth;
        }
        // Three date rows compete for the request's single from and to pair; these two values tie
        // row i to button i of the basis group.
        r.chosenBy = basis.name;
        r.chosenIndex = i;
        d.dates.push_back(r);
        basis.options << QString::fromUtf8(rows[i][1]);
        basis.focusOnChoice << box + QStringLiteral("_起");
    }
    // One box serves salespeople and production staff; its text reaches the selection as the
    // request's text.
    TextBox staff;
    staff.name = QStringLiteral("txt員工");
    staff.caption = QStringLiteral("業務人員:");
    staff.captionName = QStringLiteral("lbl員工");
    staff.button = QStringLiteral("scmd員工");
    staff.tip = QStringLiteral("員工視窗");
    d.texts.push_back(staff);
    d.options.push_back(basis);
    OptionGroup which;
    which.name = QStringLiteral("sopt選擇報表");
    which.options = QStringList{QStringLiteral("業務業績分析"), QStringLiteral("業務業績總表"), QStringLiteral("製作人員分析"),
                                QStringLiteral("製作人員總表")};
    // This use makes the chosen button the choice passed to makeLayout, so the four captions must
    // stay in layout number order.
    which.use = OptionUse::Layout;
    which.coloured = true;
    which.panel = QStringLiteral("SSPanel2");
    which.heading = QStringLiteral("選擇報表");
    const QString sales = QStringLiteral("業務人員:"), production = QStringLiteral("製作人員:");
    // One caption for each of the four layouts, in the same order as the options.
    which.captionsPerOption = {{QStringLiteral("lbl員工"), {sales, sales, production, production}}};
    d.options.push_back(which);
    return d;
}(), parent)
{
}

// The options are read as they stand now, the staff text and dates as the last run filled them, so
// before a run those are not the boxes' contents. The values are listed in the field order of
// SalesRequest.
SalesRequest frm業務業績分析::request() const
{
    return {chosen(QStringLiteral("sopt選擇報表")), chosen(QStringLiteral("sopt日期")), printRequest().text,
            printRequest().dateFrom, printRequest().dateTo};
}

// The choice alone selects the class, and each class puts its own layout number in place of the
// request's. A choice outside 1 to 3 gives the job list.
std::unique_ptr<report::Layout> frm業務業績分析::makeLayout(int choice)
{
    const SalesRequest r = request();
    switch (choice) {
    case 1: return std::make_unique<rpt業務業績總表>(r);
    case 2: return std::make_unique<rpt製作人員分析>(r);
    case 3: return std::make_unique<rpt製作人員總表>(r);
    default: return std::make_unique<rpt業務業績分析>(r);
    }
}

ORVANE_MENU_WINDOW(frm業務業績分析);

} // namespace mainpanel::reports
