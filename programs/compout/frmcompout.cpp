#include "frmcompout.h"

#include <memory>

using orvane::OutsourcingColumn;

namespace compout {

namespace {

const orvane::OutsourcingKind& kKind = orvane::kinds::電腦;

OutsourcingColumn col(const char* heading, double width, int limit, const char* phrases = nullptr)
{
    OutsourcingColumn c;
    c.heading = QString::fromUtf8(heading);
    c.width = width;
    c.limit = limit;
    c.continueEdit = true;
    if (phrases) {
        c.lookup = OutsourcingColumn::Lookup::Phrase;
        c.phraseCategory = QString::fromUtf8(phrases);
    }
    return c;
}

orvane::OutsourcingSpec makeSpec()
{
    orvane::OutsourcingSpec s;
    s.program = QStringLiteral("Compout");
    s.objectName = QStringLiteral("frmCompout");
    s.size = {11910, 8205};
    s.headerTable = kKind.headerTable;
    s.lineTable = kKind.lineTable;
    s.numbering = {kKind.headerTable, QStringLiteral("單號"), orvane::DocumentNumbering::Prefix::Month, 4,
                   QStringLiteral("取得單號流水號錯誤")};
    s.process = kKind.process;
    s.purchaseRemark = kKind.purchaseRemark();

    OutsourcingColumn job = col("工單單號", 12, 9);
    job.align = Qt::AlignHCenter | Qt::AlignVCenter;
    job.keys = OutsourcingColumn::Keys::Upper;
    job.lookup = OutsourcingColumn::Lookup::Job;
    job.jobNumber = true;
    job.deleteEmpties = {印件名稱, 工作內容, 成品規格, 頁數, 裝釘方式, 結案};
    OutsourcingColumn settled = col("結案", 6, 1);
    settled.align = Qt::AlignHCenter | Qt::AlignVCenter;
    settled.continueEdit = false;
    settled.keys = OutsourcingColumn::Keys::UpperFlag;
    settled.settledFlag = true;
    // A typed page count replaces the cell; the text columns continue their entry.
    OutsourcingColumn pages = col("頁數", 7, 10);
    pages.continueEdit = false;
    s.grid.columns = {job,
                      col("印件名稱", 31, 100),
                      col("工作內容", 20, 50, "O-工作內容"),
                      col("成品規格", 12, 20, "I-成品規格"),
                      pages,
                      col("裝釘方式", 15, 20, "F-裝釘方式"),
                      col("備註", 13.6, 50),
                      settled};
    s.lineColumns = {"工單單號", "印件名稱", "工作內容", "成品規格", "頁數", "裝釘方式", "備註", "結案"};

    s.queryFrom = QStringLiteral(R"("電腦外發資料" h inner join "廠商資料" v on v."廠商代號" = h."廠商代號")"
                                 R"( left join "電腦外發明細" d on d."單號" = h."單號")");
    auto cond = [](const char* option, const char* label, int limit, QStringList columns) {
        return orvane::OutsourcingCondition{QString::fromUtf8(option), QString::fromUtf8(label), limit, columns};
    };
    s.conditions = {cond("單　　號", "單　　號:", 10, {R"(h."單號")"}),
                    cond("廠商名稱", "廠商名稱:", 20, {R"(v."廠商代號")", R"(v."廠商簡稱")"}),
                    cond("印件名稱", "印件名稱:", 40, {R"(d."印件名稱")"}),
                    cond("工作內容", "工作內容:", 50, {R"(d."工作內容")"}),
                    cond("外發人員", "外發人員:", 20, {R"(h."員工代號")", R"(h."員工姓名")"}),
                    cond("工單單號", "工單單號:", 10, {R"(d."工單單號")"})};
    s.queryDateColumn = QStringLiteral(R"(h."日期")");
    auto list = [](const char* expression, const char* heading, int width) {
        return orvane::OutsourcingListColumn{QString::fromUtf8(expression), QString::fromUtf8(heading), width};
    };
    s.listColumns = {list(R"(h."單號")", "單號", 1000),         list(R"(v."廠商簡稱")", "廠商", 1000),
                     list(R"(d."工單單號")", "工單單號", 1000), list(R"(d."印件名稱")", "印件名稱", 3900),
                     list(R"(d."工作內容")", "工作內容", 2000), list(R"(d."裝釘方式")", "裝釘方式", 0),
                     list(R"(d."成品規格")", "成品規格", 0),    list(R"(d."頁數")", "頁數", 0),
                     list(R"(h."員工姓名")", "外發人員", 1000), list(R"(h."單號")", "H單號", 0)};
    s.queryOrder = QStringLiteral(R"(h."單號" desc, d."序")");
    s.queryResetCondition = 5;

    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    s.reports = {QStringLiteral("電腦外發單")};
    s.print = {kKind.headerTable,
               QStringLiteral("單號"),
               kKind.lineTable,
               kKind.workTable,
               kKind.view,
               QStringLiteral("序"),
               {QStringLiteral("工單單號"), QStringLiteral("印件名稱"), QStringLiteral("工作內容"), QStringLiteral("成品規格"),
                QStringLiteral("頁數"), QStringLiteral("裝釘方式"), QStringLiteral("備註")},
               6};
    s.layout = [](const report::Table& rows) {
        auto r = std::make_unique<rpt電腦外發單>();
        r->取得欲列印陣列資料(rows);
        return std::unique_ptr<report::Layout>(std::move(r));
    };
    return s;
}

orvane::OrderFormFace makeFace()
{
    auto c = [](const char* heading, const char* text, int left, int width, const char* field, QRect r) {
        return orvane::OrderFormColumn{QString::fromUtf8(heading), QString::fromUtf8(text), left, width,
                                       QString::fromUtf8(field), r};
    };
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
    static const orvane::OutsourcingSpec spec = makeSpec();
    return spec;
}

const orvane::StepOrderLayout& CompoutLayout()
{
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
