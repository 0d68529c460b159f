/*
 * Lists the unfinished jobs of one production step, chosen by department name in a window. The
 * window offers step names and turns the selected name back into a number, which goes with the
 * print request into the layout. The layout's constructor hands both to BacklogSelection for the
 * query and keeps the number for the department shown in the heading. Step names and numbers must
 * therefore convert both ways without loss.
 */
#include "mainpanel/reports/backlog.h"

#include "mainpanel/menuwindows.h"
#include "shared/core/exchange.h"
#include "shared/core/records/steps.h"

#include <QComboBox>

namespace mainpanel::reports {

using namespace orvane;

QStringList BacklogDepartments()
{
    QStringList out;
    // The numbers have gaps, so a position in the drop-down is not a step number.
    for (int step : {1, 2, 4, 5, 6, 8, 9})
        out << StepName(step);
    return out;
}

Selection BacklogSelection(const orvane::PrintRequest& r, int step)
{
    Selection s;
    s.columns = QStringLiteral(R"(j."工單單號", c."客戶代號", c."客戶簡稱", j."印件名稱", j."工作內容", j."接稿人員",
 f."校正1", f."校正2", f."校正3", f."校正4")");
    s.from = QStringLiteral(R"("製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號")"
                            R"( left join "製版流程" f on f."工單單號" = j."工單單號")");
    // The job as a whole must be open too; an unfinished step in a completed job does not list it.
    AddCondition(s, CompletionCondition(Completion::Open, QStringLiteral(R"(j."完工日期")")));
    AddRange(s, QStringLiteral(R"(j."收件日期")"), r.dateFrom, r.dateTo);
    // The step's two columns come from the step table, never from the list's text.
    if (const StepColumns* c = StepColumnsOf(step)) {
        // Although the flow table is left-joined, a job without a flow row drops out here, since
        // null never equals '1'.
        AddCondition(s, QStringLiteral("f.%1 = '1'").arg(c->流程));
        // Null, an empty string and N all count as not finished.
        AddCondition(s, QStringLiteral("(f.%1 is null or f.%1 = '' or f.%1 = 'N')").arg(c->完工));
    } else {
        // An unknown step gives an empty list, not the open jobs of every department.
        AddCondition(s, QStringLiteral("1 = 0"));
    }
    s.order = QStringLiteral(R"(j."工單單號", j."客戶代號")");
    return s;
}

rpt部門未完工明細::rpt部門未完工明細(const orvane::PrintRequest& request, int step)
    : ProductionListLayout(QStringLiteral("rpt部門未完工明細"), BacklogSelection(request, step), {}, request), step_(step)
{
    setDefaultFont(QStringLiteral("新細明體"), 11);
    GroupHeader1.setHeight(2445);
    addCompany({180, 0, 10980, 540});
    addTitle(QStringLiteral("部門未完工明細"), {4140, 540, 3060, 450});
    addDateBounds(180, 1080);
    GroupHeader1.label("lbl部門", "部　　　　門：", {180, 1485, 1800, 360}).wrap(false);
    GroupHeader1.field("txt部門", {1980, 1470, 1440, 390}).size(12).wrap(false);
    addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360});
    addPrintDate({8730, 1485, 1260, 360}, {9990, 1485, 1170, 360});
    addRule(GroupHeader1, 1935);
    Detail.setHeight(465);
    addColumns({{QStringLiteral("工單單號"), 180, 1080, QStringLiteral("txt工單單號"), QStringLiteral("工單單號")},
                {QStringLiteral("客戶簡稱"), 1350, 1170, QStringLiteral("txt客戶簡稱"), QStringLiteral("客戶簡稱")},
                {QStringLiteral("印           件           名           稱"), 2520, 4860, QStringLiteral("txt印件名稱"),
                 QStringLiteral("印件名稱")},
                {QStringLiteral("工   作   內   容"), 7470, 2700, QStringLiteral("txt工作內容"), QStringLiteral("工作內容")},
                {QStringLiteral("製    作"), 10260, 900, QStringLiteral("txt接稿人員"), QStringLiteral("接稿人員")}},
               2025, 2390, 60, 360, 450);
    GroupFooter1.setHeight(585);
    addCountFooter({180, 75, 1260, 360}, {1440, 75, 720, 360}, {2160, 75, 540, 360}, 495);
}

void rpt部門未完工明細::GroupHeader1_Format()
{
    ProductionListLayout::GroupHeader1_Format();
    // Uses the step number the query was built with, so heading and rows name the same department.
    GroupHeader1["txt部門"].setText(StepName(step_));
}

frm部門未完工明細::frm部門未完工明細(QWidget* parent) : ReportWindow([] {
    ReportDescription d;
    d.name = QStringLiteral("frm部門未完工明細");
    d.caption = QStringLiteral("部門未完工明細");
    d.container = QStringLiteral("Picture1");
    d.dates.push_back(DayRange(QStringLiteral("txt收件日期_起"), QStringLiteral("txt收件日期_末"), QStringLiteral("收件日期:"),
                               QStringLiteral("「收件日期」輸入錯誤!")));
    d.dropDowns.push_back(DropDown{QStringLiteral("cbo種類"), QStringLiteral("部　　門:"), BacklogDepartments()});
    return d;
}(), parent)
{
}

int frm部門未完工明細::step() const
{
    // Reads the step from the shown text, which must be one of the names StepName produced.
    return StepNumber(dropDown(QStringLiteral("cbo種類"))->currentText());
}

std::unique_ptr<report::Layout> frm部門未完工明細::makeLayout(int)
{
    return std::make_unique<rpt部門未完工明細>(printRequest(), step());
}

ORVANE_MENU_WINDOW(frm部門未完工明細);

} // namespace mainpanel::reports
