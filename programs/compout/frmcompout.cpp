/*
 * Describes the 電腦 kind of outsourcing order as data for the shared outsourcing code; there is no
 * window logic here. makeSpec sets up the entry grid, search conditions, order list and printing,
 * and makeFace the columns of the printed form. The three public functions each hand out one
 * constant object that is built on the first call and then shared by its callers.
 */
#include "frmcompout.h"

#include "shared/outsourcing/orderdescription.h"

using orvane::OutsourcingColumn;

namespace compout {

namespace {

const orvane::OutsourcingKind& kKind = orvane::kinds::電腦;

// Starts from the shared line column, left aligned. With a phrase category the cell also gets the
// phrase lookup; with null, as for 印件名稱, the lookup stays as LineColumn made it.
OutsourcingColumn col(const char* heading, double width, int limit, const char* phrases = nullptr)
{
    OutsourcingColumn c = orvane::LineColumn(heading, width, limit, Qt::AlignLeft, true);
    if (phrases) {
        c.lookup = OutsourcingColumn::Lookup::Phrase;
        c.phraseCategory = QString::fromUtf8(phrases);
    }
    return c;
}

orvane::OutsourcingSpec makeSpec()
{
    orvane::OutsourcingSpec s = orvane::KindSpec(kKind, "Compout", {11910, 8205});
    // A typed page count replaces the cell; the text columns continue their entry.
    OutsourcingColumn pages = col("頁數", 7, 10);
    pages.continueEdit = false;
    s.grid.columns = {orvane::JobNumberColumn({印件名稱, 工作內容, 成品規格, 頁數, 裝釘方式, 結案}),
                      col("印件名稱", 31, 100),
                      col("工作內容", 20, 50, "O-工作內容"),
                      col("成品規格", 12, 20, "I-成品規格"),
                      pages,
                      col("裝釘方式", 15, 20, "F-裝釘方式"),
                      col("備註", 13.6, 50),
                      orvane::SettledColumn()};
    // Names the eight grid columns above in the same order; a column added to one list belongs at
    // the same place in the other.
    s.lineColumns = {"工單單號", "印件名稱", "工作內容", "成品規格", "頁數", "裝釘方式", "備註", "結案"};

    orvane::SetOrderConditions(s, {orvane::OrderCondition("工作內容", "工作內容:", 50, {R"(d."工作內容")"}),
                                   orvane::EmployeeCondition()});
    auto list = orvane::OrderListColumn;
    s.listColumns = orvane::OrderListColumns(
        {list(R"(d."印件名稱")", "印件名稱", 3900), list(R"(d."工作內容")", "工作內容", 2000),
         list(R"(d."裝釘方式")", "裝釘方式", 0), list(R"(d."成品規格")", "成品規格", 0), list(R"(d."頁數")", "頁數", 0),
         list(R"(h."員工姓名")", "外發人員", 1000)});

    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    // The line columns without 結案, so the settled mark is not among the printed ones.
    s.print.lineColumns = {QStringLiteral("工單單號"), QStringLiteral("印件名稱"), QStringLiteral("工作內容"),
                           QStringLiteral("成品規格"), QStringLiteral("頁數"),     QStringLiteral("裝釘方式"),
                           QStringLiteral("備註")};
    s.layout = orvane::LayoutOf<rpt電腦外發單>();
    return s;
}

orvane::OrderFormFace makeFace()
{
    auto c = orvane::OrderFormColumn::of;
    return {QStringLiteral("rpt電腦外發單"),
            QStringLiteral("電腦外發單"),
            {c("lbl工單單號", "工單單號", 90, 990, "fld工單單號", {90, 90, 990, 270}),
             c("lbl印件名稱", "印　　　件　　　名　　　稱", 1080, 3420, "fld印件名稱", {1170, 45, 3330, 405}),
             c("lbl工作內容", "工   作   內   容", 4500, 2160, "fld工作內容", {4590, 45, 2070, 405}),
             c("lbl成品規格", "成品規格", 6660, 1080, "fld成品規格", {6750, 90, 990, 270}),
             c("lbl頁數", "頁數", 7740, 540, "fld頁數", {7740, 90, 540, 270}),
             c("lbl裝釘方式", "裝 釘 方 式", 8280, 1350, "fld裝釘方式", {8370, 90, 1260, 270}),
             c("lbl備註", "備　　註", 9630, 1350, "fld備註", {9720, 90, 1260, 270})}};
}

} // namespace

const orvane::OutsourcingSpec& CompoutSpec()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const orvane::OutsourcingSpec spec = makeSpec();
    return spec;
}

const orvane::StepOrderLayout& CompoutLayout()
{
    // The layout points at the kind and the lookup instead of holding them, so both must outlive
    // it; kKind is the same object that makeSpec uses.
    static const orvane::StepOrderLayout layout{
        &kKind, &orvane::lookups::電腦外發, {{工單單號, 0}, {印件名稱, 3}, {工作內容, 4}, {成品規格, 5}, {頁數, 6}, {裝釘方式, 7}},
        結案, 2160};
    return layout;
}

const orvane::OrderFormFace& CompoutFormFace()
{
    static const orvane::OrderFormFace face = makeFace();
    return face;
}

} // namespace compout
