// The query and print panels of the job window: the template's panels with the ten job
// query fields (the receipt-date range, the shift options of 廠務人員) and the job ticket.
// What they compute is jobdesk/printing (jobquery.h, jobticket.h).
#include "frmjobdesk.h"

#include "jobdesk/printing/jobquery.h"
#include "jobdesk/printing/jobticket.h"

#include "shared/core/values/clock.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/panelwidgets.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/units.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace jobdesk {

namespace {

constexpr size_t kTitleColumn = 2; // 印件名稱 of the query list

} // namespace

void frmJobdesk::describePanels(orvane::RecordFormSpec& s)
{
    for (const printing::JobQueryField& f : printing::JobQueryFields()) {
        orvane::QueryField q;
        q.option = f.option;
        q.label = f.keyLabel;
        q.limit = f.keyLength;
        // Box 1 is never shown; 2 and 3 are the receipt dates.
        q.boxes = f.dateRange ? 0x6u : 0x0u;
        s.queryFields.push_back(q);
    }
    orvane::QueryBox unused;
    unused.limit = 10;
    auto dateBox = [](const char* label) {
        orvane::QueryBox b;
        b.label = QString::fromUtf8(label);
        b.date = true;
        b.limit = 7;
        return b;
    };
    s.queryBoxes = {unused, dateBox("起始日期:"), dateBox("結束日期:")};
    s.queryKeyFilter = orvane::UpperCaseKey;
    s.rangeKeyFilter = orvane::UpperCaseKey;
    s.rangeLimit = 10;
    s.reports = {QStringLiteral("製版交製單"), QStringLiteral("送貨單"), QStringLiteral("預交明細表")};
    s.report = 0;
    s.printOption = 0;
}

void frmJobdesk::buildShiftOptions()
{
    // Under the receipt-date boxes of the condition frame, shown for 廠務人員 only.
    QFrame* frame = conditionFrame();
    const int top = 360 + 4 * 780;
    lbl班次 = orvane::panels::makeLabel(frame, QStringLiteral("lbl查詢名稱(4)"), QStringLiteral("班　　次:"),
                                         {3000, top, 3000, 360});
    auto* group = new QButtonGroup(frame);
    const char* captions[] = {"日班", "中班", "夜班"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        o->setObjectName(QStringLiteral("sopt選擇條件(%1)").arg(i));
        o->setGeometry(ui::twRect(3000 + i * 1000, top + 420, 950, 360));
        group->addButton(o, i);
        sopt選擇條件[i] = o;
    }
    sopt選擇條件[0]->setChecked(true);
    lbl班次->hide();
    for (QRadioButton* o : sopt選擇條件)
        o->hide();
}

int frmJobdesk::chosenShift() const
{
    for (int i = 0; i < 3; ++i)
        if (sopt選擇條件[i]->isChecked())
            return i;
    return 0;
}

void frmJobdesk::SetQueryLabels(int index)
{
    QLineEdit* from = queryBox(2);
    QLineEdit* to = queryBox(3);
    const QString keptFrom = from->text();
    const QString keptTo = to->text();
    // The template's: the key label, its limit, the key box emptied, the date boxes shown
    // for the fields with the receipt-date range.
    RecordForm::SetQueryLabels(index);
    const printing::JobQueryLabels l = printing::SetJobQueryLabels(index, orvane::Today());
    // 客戶單號 hides the dates but keeps their texts for the next field.
    from->setText(l.datesShown ? l.from : keptFrom);
    to->setText(l.datesShown ? l.to : keptTo);
    lbl班次->setVisible(l.shiftsShown);
    for (QRadioButton* o : sopt選擇條件)
        o->setVisible(l.shiftsShown);
    if (conditionFrame()->isVisible())
        queryBox()->setFocus(Qt::OtherFocusReason);
}

void frmJobdesk::BuildQuerySql()
{
    printing::JobQueryCondition c;
    c.field = chosenQueryField();
    c.key = queryText(0);
    c.from = queryText(2);
    c.to = queryText(3);
    const int shift = chosenShift();
    c.shift = shift == 0 ? printing::Shift::Day : shift == 1 ? printing::Shift::Middle : printing::Shift::Night;
    printing::JobQuerySql q = printing::BuildJobQuerySql(c);
    // The columns stay inside the list: 印件名稱 gives up what the others need beyond it.
    const int inside = resultList()->insideWidthTw();
    int others = 0;
    for (size_t i = 0; i < q.widths.size(); ++i)
        others += i == kTitleColumn ? 0 : q.widths[i];
    q.widths[kTitleColumn] = std::min(q.widths[kTitleColumn], inside - others);
    setQuery(q.sql, q.params, q.widths);
    setKeyedListing(q.keysSql, q.rowsSql);
}

void frmJobdesk::printPanelOpening()
{
    const printing::JobPrintPanel p = printing::JobPrintPanelOpening(CurrentKey());
    singleKeyLabel()->setText(p.single);
    rangeBox(0)->setText(p.from);
    rangeBox(1)->setText(p.to);
    // Every opening starts on the job ticket of the job on screen.
    ChooseReport(0);
    ChoosePrintRange(0);
}

void frmJobdesk::PrintRecords()
{
    // The job ticket whatever report is chosen: 送貨單 and 預交明細表 only recolour.
    const printing::JobPrintPanel p{singleKeyLabel()->text(), rangeBox(0)->text(), rangeBox(1)->text()};
    printing::PrintJobTicket(PrintKind() == u"預覽列印", printing::JobPrintChoice(chosenPrintOption(), p), this,
                             [this](const report::Document& doc) { outputDocument(doc); });
}

} // namespace jobdesk
