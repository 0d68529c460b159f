// The print panel of RecordForm: the range options and their boxes, the report choice and
// the print through the roster layout.
#include "recordform.h"

#include "fieldops.h"
#include "panelwidgets.h"
#include "shared/core/records/printrange.h"
#include "roster.h"

#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/buttons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace orvane {

namespace {

// Twips from one range option to the next; a second range row adds the same height.
constexpr int kOptionStep = 660;
constexpr int kReportStep = 480;

} // namespace

// Builds the range group, the optional report group below it and the buttons under both, each top
// worked out from the height above. The position of an option in printOptions_ carries its meaning
// (see chosenRangeKind), so the order of spec_.printRanges matters.
void RecordForm::buildPrintPanel()
{
    const int w = spec_.size.width();
    const int gw = 6600;
    const int left = (w - gw) / 2;
    // At least one option, with an empty caption if need be, so the clamp and the indexing at the
    // end have an element to work on.
    const int n = std::max(1, int(spec_.printRanges.size()));
    // The range boxes stand level with the last option: three options give 480 + 2 * 660 = 1800.
    const int rangeTop = 480 + (n - 1) * kOptionStep;
    const bool second = !spec_.secondRange.label.isEmpty();
    // Three options need 480 + 1980 + 60 = 2520 twips, and 3180 with a second range.
    const int gh = 480 + n * kOptionStep + 60 + (second ? kOptionStep : 0);
    printGroup_ = new QGroupBox(QStringLiteral("條件設定"), printPanel_);
    printGroup_->setObjectName(QStringLiteral("sopt條件設定"));
    printGroup_->setGeometry(ui::twRect(left, 720, gw, gh));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < n; ++i) {
        const QString caption = i < spec_.printRanges.size() ? spec_.printRanges[i] : QString();
        auto* o = new QRadioButton(caption, printGroup_);
        o->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        o->setGeometry(ui::twRect(480, 480 + i * kOptionStep, 1560, 360));
        group->addButton(o, i);
        // setChecked emits no clicked, so ChoosePrintRange can check the button itself without
        // being called again.
        connect(o, &QRadioButton::clicked, this, [this, i] { ChoosePrintRange(i); });
        printOptions_.push_back(o);
    }
    singleLabel_ = new QLabel(printGroup_);
    singleLabel_->setObjectName(QStringLiteral("lbl列印單筆"));
    // Wide enough for the longest key: a Big5 byte of the panel's face is 120 twips, and
    // the sunken frame and the left margin take 60 (the margin is the text's only indent).
    singleLabel_->setGeometry(ui::twRect(2160, 480, std::max(1800, spec_.keyLimit * 120 + 60), 360));
    singleLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    singleLabel_->setContentsMargins(ui::tw(60), 0, 0, 0);
    singleLabel_->setIndent(0);
    panels::setLabelColours(singleLabel_, 0x0000FF, 0x8000000F);
    // Fills rangeBoxes_[first] and the one after it. The left box ends at 2160 + 1800 = 3960 and
    // the right one starts at 4320, which leaves 360 twips for the tilde.
    auto rangeRow = [this](int first, int top, const QString& tildeName) {
        for (int i = first; i < first + 2; ++i) {
            auto* e = new QLineEdit(printGroup_);
            e->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
            e->setGeometry(ui::twRect(2160 + (i - first) * 2160, top, 1800, 360));
            fields::selectAllOnFocus(e);
            rangeBoxes_[i] = e;
        }
        auto* tilde = panels::makeLabel(printGroup_, tildeName, QStringLiteral("～"), {3960, top, 360, 360});
        tilde->setAlignment(Qt::AlignCenter);
    };
    rangeRow(0, rangeTop, QStringLiteral("lbl列印範圍"));
    for (int i = 0; i < 2; ++i)
        ui::limitBytes(rangeBoxes_[i], spec_.rangeLimit);
    // Boxes 2 and 3 are made only here, so loops over rangeBoxes_ must test for null.
    if (second) {
        const SecondRange& r = spec_.secondRange;
        const int top = rangeTop + kOptionStep;
        panels::makeLabel(printGroup_, QStringLiteral("lbl列印範圍(2)"), r.label, {480, top, 1560, 360});
        rangeRow(2, top, QStringLiteral("lbl列印範圍_2"));
        for (int i = 2; i < 4; ++i) {
            QLineEdit* e = rangeBoxes_[i];
            ui::limitBytes(e, r.limit);
            if (r.date) {
                // The lambda runs long after this block has ended, so it keeps its own copy of the
                // limit.
                const int length = r.limit;
                // Padded on Enter or when the box loses the focus, not while the clerk is still
                // typing.
                connect(e, &QLineEdit::editingFinished, this, [e, length] { e->setText(PadRocDate(e->text(), length)); });
            }
        }
    }
    // An instance with a print panel of its own keeps the group hidden; its state still
    // gives the request's key range.
    printGroup_->setVisible(spec_.options.printRangeGroup);

    // A hidden range group gives up its room: what follows moves up to 720. With three options and
    // one range it starts at 720 + 2520 + 360 = 3600.
    int buttonsTop = spec_.options.printRangeGroup ? 720 + gh + 360 : 720;
    if (!spec_.reports.isEmpty()) {
        const int top = buttonsTop - 120;
        const int rh = 480 + int(spec_.reports.size()) * kReportStep;
        auto* reports = new QGroupBox(QStringLiteral("選擇報表"), printPanel_);
        reports->setObjectName(QStringLiteral("sopt選擇報表"));
        reports->setGeometry(ui::twRect(left, top, gw, rh));
        auto* rg = new QButtonGroup(this);
        for (int i = 0; i < int(spec_.reports.size()); ++i) {
            auto* o = new QRadioButton(spec_.reports[i], reports);
            o->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
            o->setGeometry(ui::twRect(480, 420 + i * kReportStep, 3000, 360));
            rg->addButton(o, i);
            // A click also calls reportChosen; ChooseReport, which makes the same choice from
            // code, does not.
            connect(o, &QRadioButton::clicked, this, [this, i] {
                report_ = i;
                colourReportOptions();
                reportChosen(i);
            });
            reportOptions_.push_back(o);
        }
        // The clamp needs a list that is not empty, which the enclosing condition ensures; a
        // choice past the end becomes the last report.
        report_ = std::clamp(spec_.report, 0, int(spec_.reports.size()) - 1);
        reportOptions_[size_t(report_)]->setChecked(true);
        colourReportOptions();
        buttonsTop = top + rh + 360;
    }

    auto* print = MakeButton(printPanel_, QStringLiteral("ssc列印"), QStringLiteral("列印"), {left, buttonsTop, 1800, 480});
    auto* preview = MakeButton(printPanel_, QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), {left + 2400, buttonsTop, 1800, 480});
    auto* back = MakeButton(printPanel_, QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"), {left + 4800, buttonsTop, 1800, 480});
    connect(print, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("列印")); });
    connect(preview, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("預覽列印")); });
    connect(back, &QPushButton::clicked, this, [this] { ReturnFromPanel(); });

    // Design state: 列印全部 chosen (or the instance's choice), the key label in red.
    printOption_ = std::clamp(spec_.printOption, 0, n - 1);
    printOptions_[size_t(printOption_)]->setChecked(true);
    for (int i = 0; i < n; ++i)
        panels::setTextColour(printOptions_[size_t(i)], ui::vbColor(i == printOption_ ? 0xFF0000 : 0x808080));
}

// Compares with report_, so callers set that first.
void RecordForm::colourReportOptions()
{
    for (size_t i = 0; i < reportOptions_.size(); ++i)
        panels::setTextColour(reportOptions_[i], ui::vbColor(int(i) == report_ ? 0xFF0000 : 0x808080));
}

QRadioButton* RecordForm::printOption(int i) const
{
    return i >= 0 && i < int(printOptions_.size()) ? printOptions_[size_t(i)] : nullptr;
}

// Null past the last report, so a caller can count the reports by stepping up from 0 until it gets
// null.
QRadioButton* RecordForm::reportOption(int i) const
{
    return i >= 0 && i < int(reportOptions_.size()) ? reportOptions_[size_t(i)] : nullptr;
}

// Null for a box of the second range too when the instance has none.
QLineEdit* RecordForm::rangeBox(int i) const
{
    return i >= 0 && i < 4 ? rangeBoxes_[i] : nullptr;
}

// Goes by position: the first option is the single record, the last the key range, and whatever
// lies between them prints everything. With four options both 1 and 2 mean All; a lone option is
// Single, because the first test wins.
RecordForm::RangeKind RecordForm::chosenRangeKind() const
{
    if (printOption_ == 0)
        return RangeKind::Single;
    if (printOption_ == int(printOptions_.size()) - 1)
        return RangeKind::Range;
    return RangeKind::All;
}

// ---------------------------------------------------------------- print panel

void RecordForm::EnterPrintMode()
{
    formMode_ = kModePrint;
    SetFormMode(kModePrint);
    setRecordButtonsEnabled(false);
    // ChoosePrintRange may have locked the boxes on an earlier visit.
    for (QLineEdit* e : rangeBoxes_) {
        if (e)
            fields::UnlockControl(e);
    }
    singleLabel_->setText(currentKey_);
    rangeBoxes_[0]->setText(currentKey_);
    // Both forms leave the range open at the top: IsOpenUpperBound takes an empty text and a run
    // of "z" alike. A key limit of 5 gives "zzzzz". The range thus starts out as the current key
    // and all after it.
    rangeBoxes_[1]->setText(spec_.options.openUpperBlank ? QString() : QString(std::max(spec_.keyLimit, 0), u'z'));
    // Comes last, so that it finds the boxes already filled.
    printPanelOpening();
}

// Serves both the clicks and calls from code; an index without an option changes nothing.
void RecordForm::ChoosePrintRange(int index)
{
    if (index < 0 || index >= int(printOptions_.size()))
        return;
    printOption_ = index;
    printOptions_[size_t(index)]->setChecked(true);
    for (int i = 0; i < int(printOptions_.size()); ++i)
        panels::setTextColour(printOptions_[size_t(i)], ui::vbColor(i == index ? 0xFF0000 : 0x808080));
    // Reads printOption_, so it must follow the assignment above.
    const RangeKind kind = chosenRangeKind();
    // Without the lock option the boxes stay as they are whatever is chosen, and only the focus
    // moves.
    if (!spec_.options.rangeOptionsLock) {
        if (kind == RangeKind::Range)
            rangeBoxes_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (kind == RangeKind::Single)
        panels::setLabelColours(singleLabel_, 0x0000FF, 0x8000000F);
    else
        panels::setLabelColours(singleLabel_, 0x808080, 0xC0C0C0);
    for (QLineEdit* e : rangeBoxes_) {
        if (!e)
            continue;
        if (kind == RangeKind::Range)
            fields::UnlockControl(e);
        else
            fields::LockControl(e);
    }
    // After the loop, so the box is already unlocked when it gets the focus.
    if (kind == RangeKind::Range)
        rangeBoxes_[0]->setFocus(Qt::OtherFocusReason);
}

void RecordForm::ChooseReport(int index)
{
    if (index < 0 || index >= int(reportOptions_.size()))
        return;
    report_ = index;
    reportOptions_[size_t(index)]->setChecked(true);
    colourReportOptions();
}

// The kind is kept for PrintRecords and outputDocument, which compare it with 預覽列印; any other text
// goes to the printer.
void RecordForm::StartPrint(const QString& kind)
{
    printKind_ = kind;
    PrintRecords();
}

// Needs printRequest_ as setPrintRange leaves it. The layout made here serves only for its query
// and is dropped; PrintRecords makes another to run. A layout that is no RosterLayout, or none at
// all, falls back to counting the table's keys.
int RecordForm::countPrintRows(db::Connection& conn)
{
    // The roster's own statement, so the count and the printed rows agree.
    if (std::unique_ptr<report::Layout> l = makeRoster()) {
        if (auto* roster = dynamic_cast<RosterLayout*>(l.get()))
            return CountRows(conn, roster->rowQuery());
    }
    const KeyCondition c = PrintKeyCondition(spec_.keyColumn, printRequest_);
    // Both texts go in through one arg call, so a percent sign within one is not taken for a place
    // marker.
    return conn.scalar(QStringLiteral("select count(*) from %1 where %2")
                           .arg(db::Connection::quoteIdentifier(spec_.table), c.where),
                       c.params)
        .toInt();
}

// With no layout, PrintRecords still reports an empty range but otherwise ends without output.
std::unique_ptr<report::Layout> RecordForm::makeRoster()
{
    return nullptr;
}

void RecordForm::setPrintRange()
{
    switch (chosenRangeKind()) {
    case RangeKind::Single:
        // Taken from the label, so the key printed is the one the clerk sees on the panel.
        printRequest_ = PrintRequest::single(TrimBlanks(singleLabel_->text()));
        break;
    case RangeKind::All:
        printRequest_ = PrintRequest::all();
        break;
    case RangeKind::Range:
        // A typed "-8" or "-9" is an ordinary bound here.
        printRequest_ = PrintRequest::codes(TrimBlanks(rangeBoxes_[0]->text()), TrimBlanks(rangeBoxes_[1]->text()));
        break;
    }
}

// Works in two stages: under the wait cursor it fixes the range, counts, and lays the document
// out; the outcome is kept in locals, and messages and output follow once that block has ended. A
// box or preview opened inside it would come up under the wait cursor.
void RecordForm::PrintRecords()
{
    std::optional<QString> failure;
    QString failureDetail;
    bool nothing = false;
    std::unique_ptr<report::Layout> layout;
    report::Document doc;
    {
        ui::WaitCursor wait;
        setPrintRange();
        try {
            CompanyCard company;
            {
                // The connection lives only for the count and the company card; it is gone before
                // the layout runs.
                db::Connection conn = db::Connection::open(ctx.ConnectionString);
                nothing = countPrintRows(conn) == 0;
                if (!nothing)
                    company = RequireCompanyCard(conn);
            }
            if (!nothing) {
                layout = makeRoster();
                if (layout) {
                    // The layout gets the company before run, which builds the document.
                    HandCompany(*layout, company);
                    doc = layout->run();
                    if (printKind_ == u"預覽列印")
                        report::passToLayoutHook(*layout);
                }
            }
        } catch (const std::exception& e) {
            failure = describeError(e);
            failureDetail = errorDetail(e);
        }
    }
    // Tested before the empty result: if the count itself throws, nothing is still false and
    // layout still null.
    if (failure) {
        ui::msgBox(*failure, ui::Critical, QStringLiteral("印表錯誤"), failureDetail);
        return;
    }
    if (nothing) {
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
        return;
    }
    if (!layout)
        return;
    outputDocument(doc);
}

// Returns true only when the preview, the dialog or the direct print counts as printed, and only
// then calls documentPrinted. A failure is shown here and gives false.
bool RecordForm::outputDocument(const report::Document& doc)
{
    bool printed = false;
    try {
        if (printKind_ == u"預覽列印") {
            printed = report::preview(doc, this);
        } else if (spec_.options.printWithoutDialog) {
            // Gives no result of its own, so returning without an exception counts as printed.
            report::printDirect(doc);
            printed = true;
        } else {
            printed = report::printWithDialog(doc, this);
        }
    } catch (const std::exception& e) {
        showError(e, spec_.options.printErrorIcon, QStringLiteral("印表錯誤"));
        return false;
    }
    // Outside the try, so the handler above answers for the output alone.
    if (printed)
        documentPrinted();
    return printed;
}

} // namespace orvane
