/*
 * Defines the three fixed outsourcing kinds, the posting of an order line onto its job's step, and
 * the job lookup belonging to each kind. The step number ties them together: it picks the numbered
 * columns that a lookup filters on and goes to MarkJobStep when a line is posted. The lookups are
 * built during static initialisation from kFrom, which therefore has to stay defined above them.
 */
#include "shared/outsourcing/outsourcingkinds.h"

#include "shared/outsourcing/stepmark.h"

namespace orvane {

namespace kinds {
// The step is repeated as a literal in the matching lookup below; change both together, or the
// window lists jobs open for one step while posting marks another.
const OutsourcingKind 打樣{QStringLiteral("打樣"), 6, QStringLiteral("打樣外發資料"), QStringLiteral("打樣外發明細"),
                         QStringLiteral("打樣外發單"), QStringLiteral("打樣外發單查詢")};
const OutsourcingKind 電腦{QStringLiteral("電腦"), 4, QStringLiteral("電腦外發資料"), QStringLiteral("電腦外發明細"),
                         QStringLiteral("電腦外發單"), QStringLiteral("電腦外發單查詢")};
const OutsourcingKind 分色{QStringLiteral("分色"), 2, QStringLiteral("分色外發資料"), QStringLiteral("分色外發明細"),
                         QStringLiteral("分色外發單"), QStringLiteral("分色外發單查詢")};
} // namespace kinds

void PostStepLine(db::Connection& conn, const OutsourcingKind& kind, const QString& job, bool settled)
{
    // Of the kind only its step is used here.
    MarkJobStep(conn, job, kind.step, settled);
}

namespace lookups {

namespace {

// Inner joins: a job without a customer row or a process flow row does not appear in the lookup.
const QString kFrom = QStringLiteral(R"("製版資料" j inner join "客戶資料" k on k."客戶代號" = j."客戶代號")"
                                     R"( inner join "製版流程" f on f."工單單號" = j."工單單號")");

// arg() replaces every %1, so step 6 tests 流程6 and 完工6 throughout. Each "or" group keeps its
// parentheses because "and" binds tighter in SQL.
QString openCondition(int step)
{
    // The step is one of 2, 4, 6 from the kinds above: the column names are fixed text.
    return QStringLiteral(R"((j."完工日期" is null or j."完工日期" = '') and f."流程%1" = '1')"
                          R"( and (f."完工%1" is null or f."完工%1" = '' or f."完工%1" = 'N'))")
        .arg(step);
}

JobLookupSpec spec(const char* kind, int step, std::vector<JobLookupColumn> extra)
{
    JobLookupSpec s;
    s.objectName = QStringLiteral("frm製版輔助視窗_") + QString::fromUtf8(kind);
    s.caption = QStringLiteral("製版輔助視窗(") + QString::fromUtf8(kind) + QStringLiteral(")");
    s.from = kFrom;
    s.openCondition = openCondition(step);
    s.numberColumn = QStringLiteral(R"(j."工單單號")");
    s.nameColumn = QStringLiteral(R"(j."印件名稱")");
    s.order = QStringLiteral(R"(j."工單單號" desc)");
    s.errorTitle = QStringLiteral("取得所有製版資料錯誤");
    s.columns = std::move(extra);
    return s;
}

JobLookupColumn c(const char* heading, const char* expression, int width)
{
    return {QString::fromUtf8(heading), QString::fromUtf8(expression), width};
}

} // namespace

const JobLookupSpec 打樣外發 = spec("打樣外發", 6,
                                   {c("工單單號", R"(j."工單單號")", 1200), c("收件日期", R"(j."收件日期")", 1000),
                                    c("客戶簡稱", R"(k."客戶簡稱")", 1100), c("印件名稱", R"(j."印件名稱")", 4000),
                                    c("打樣紙張", R"(j."打樣種類")", 1300), c("打樣紙張2", R"(j."打樣種類2")", 1300)});
// 頁數 is computed, not stored: 8 colour, 4 black-and-white and 2 spot pages give 14.
const JobLookupSpec 電腦外發 = spec("電腦外發", 4,
                                   {c("工單單號", R"(j."工單單號")", 1200), c("收件日期", R"(j."收件日期")", 1000),
                                    c("客戶簡稱", R"(k."客戶簡稱")", 1200), c("印件名稱", R"(j."印件名稱")", 4000),
                                    c("工作內容", R"(j."工作內容")", 2500), c("成品規格", R"(j."成品規格")", 0),
                                    c("頁數", R"(Val(j."彩色頁數") + Val(j."黑白頁數") + Val(j."套色頁數"))", 0),
                                    c("裝訂方式", R"(j."裝訂方式")", 0)});
// Column 1 is headed 日期 here but still reads 收件日期, as in the other two.
const JobLookupSpec 分色外發 = spec("分色外發", 2,
                                   {c("工單單號", R"(j."工單單號")", 1200), c("日期", R"(j."收件日期")", 1000),
                                    c("客戶簡稱", R"(k."客戶簡稱")", 1200), c("印件名稱", R"(j."印件名稱")", 4000),
                                    c("工作內容", R"(j."工作內容")", 2500), c("分色張數", R"(j."分色張數")", 0),
                                    c("DPI", R"(j."DPI")", 0)});

} // namespace lookups

} // namespace orvane
