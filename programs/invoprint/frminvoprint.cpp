/*
 * Enters, shows, prints and deletes invoices with their detail lines. The form builds its controls
 * on RecordForm, which calls the overrides here to propose a number, display, check and write a
 * record. InvoiceLines runs the line grid and reports changes, from which total, tax and grand
 * total are derived into the captions that a save later reads back. Editable is the shared switch
 * for header and lines, off for a printed invoice. KeyList holds the invoice numbers for browsing,
 * the record counter and the print defaults, so it is read again after an add, a rename or a
 * delete.
 */
#include "frminvoprint.h"

#include "frmoffsets.h"
#include "rptinvoprint.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using orvane::LookupRow;
using orvane::TrimBlanks;

namespace invoprint {

namespace {

const QString kTable = QStringLiteral("Invoprint");
const QString kKey = QStringLiteral("發票號碼");
// These texts are compared with the stored ones by findText. A stored text that is not in the list
// gives index -1 and leaves the box without a choice.
const QStringList kTaxKinds{QStringLiteral("應稅"), QStringLiteral("零稅率"), QStringLiteral("免稅")};
const QStringList kVoidFlags{QStringLiteral("N"), QStringLiteral("Y")};

int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }

// Filling an empty combo box makes Qt select its first item, so the index is always set
// afterwards. Without a chosen text findText returns -1 and the box shows no choice.
void refill(QComboBox* box, const QStringList& items, const QString& chosen = QString())
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(box->findText(chosen));
}

// "YYYMMDD" as "YYY-MM-DD".
QString dashed(const QString& roc)
{
    return roc.left(3) + QLatin1Char('-') + roc.mid(3, 2) + QLatin1Char('-') + roc.right(2);
}

// Reads an amount back from its caption. A text that cannot be turned into money counts as 0, so a
// cleared caption does not stop the calculation.
orvane::Money moneyOfCaption(const QLabel* l)
{
    return orvane::MoneyFromText(orvane::DecimalText(db::val(l->text()).toDouble())).value_or(0);
}

} // namespace

// Static, because the constructor passes the result to RecordForm before this object exists.
orvane::RecordFormSpec frmInvoprint::description()
{
    orvane::RecordFormSpec s = orvane::DocumentSpec(QStringLiteral("Invoprint"), {11100, 6900}, kTable, kKey, 10,
                                                    QStringLiteral("建檔日期"));
    s.captions.nextKey = QStringLiteral("發票號碼");
    // Period first, then number: the same order OpenKeyList reads the numbers in, so the record
    // counter and the browsing agree.
    s.keyOrder = {QStringLiteral("發票月份"), kKey};
    // Boxes 2 and 3 are the entry-date range; box 1 takes no part.
    using orvane::DropDownCondition;
    using orvane::QueryCondition;
    // The position in this list is the index used elsewhere: SetQueryLabels expects the period at
    // 2, the tax kind at 3 and the void flag at 4, and BuildQuerySql passes the index on. Moving
    // an entry means changing those places too.
    s.queryFields = {
        QueryCondition("發票號碼", "發  票  號  碼:", 10, "發票號碼", 0x6),
        QueryCondition("客戶名稱", "客  戶  名  稱:", 20, "客戶代號", 0x6),
        QueryCondition("發票月份", "發  票  月  份:", 7, "發票月份", 0),
        DropDownCondition("課  稅  別", "課    稅    別:", 6, "課稅別", 0x6),
        DropDownCondition("作　　廢", "作　　　　廢:", 1, "作廢", 0x6),
    };
    auto dateBox = [](const char* label, std::function<QString()> defaultText) {
        orvane::QueryBox b;
        b.label = QString::fromUtf8(label);
        b.limit = 10;
        b.defaultText = std::move(defaultText);
        return b;
    };
    // The start date is the first day of the month that lies 60 days back. On 2024-05-10 that day
    // is 2024-03-11, or 1130311, which becomes 113-03-01.
    s.queryBoxes = {dateBox("", {}), dateBox("起始建檔日期:", [] {
                        const QString d = orvane::TodayMinus60Roc();
                        return d.left(3) + QLatin1Char('-') + d.mid(3, 2) + QStringLiteral("-01");
                    }),
                    dateBox("結束建檔日期:", [] { return dashed(orvane::MonthEndRoc()); })};
    s.queryDropDown = {QStringLiteral("cbo查詢條件"), kTaxKinds};
    // The list's columns as BuildInvoiceQuery returns them; 作廢 centred, the amounts at the right.
    const char* listed[] = {"發票號碼", "建檔日期", "客戶", "請款年月", "課稅別", "作廢", "合計", "稅額", "總計", "發票月份"};
    // Width 0 keeps 發票月份 among the columns without showing it.
    const int widths[] = {1500, 1200, 1200, 1100, 900, 600, 1200, 1000, 1200, 0};
    for (int i = 0; i < 10; ++i)
        s.listColumns.push_back({QString::fromUtf8(listed[i]), widths[i],
                                 i == 5                ? Qt::AlignHCenter
                                 : i >= 6 && i <= 8    ? Qt::AlignRight
                                                       : Qt::AlignLeft});
    s.queryKeyFilter = upper;
    s.printOption = 0;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.openInAddMode = true;
    s.options.afterAdd = orvane::RecordFormOptions::AfterAdd::AddMode;
    s.options.lockColour = 0xC0FFFF;
    s.options.printErrorIcon = ui::Information;
    return s;
}

// The order matters: first the header fields, then the grid and its two buttons, then
// InvoiceLines, which is given pointers to them, and last the connections, which use all of these.
// The widgets belong to the record panel as their parent.
frmInvoprint::frmInvoprint(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmInvoprint"));
    QWidget* panel = recordPanel();
    // Widths and heights are in twips: cap is the width of a caption, h its height and bh the
    // slightly taller entry box.
    const int cap = 1140, h = 330, bh = h + 30;

    addTextField(kKey, QStringLiteral("txt發票號碼"), QStringLiteral("發票號碼:"), 10, {60, 150, cap, h},
                 {1230, 120, 1500, bh});
    QLineEdit* date = addTextField(QStringLiteral("建檔日期"), QStringLiteral("txt建檔日期"), QStringLiteral("建檔日期:"),
                                   10, {2820, 150, cap, h}, {3990, 120, 1300, bh});
    addCaption(QStringLiteral("cap建檔時間"), QStringLiteral("建檔時間:"), {5340, 150, cap, h});
    lbl建檔時間 = orvane::MakeNameLabel(panel, QStringLiteral("lbl建檔時間"), {6510, 120, 800, bh});
    QLineEdit* period = addTextField(QStringLiteral("發票月份"), QStringLiteral("txt發票月份"),
                                     QStringLiteral("發票月份:"), 7, {7380, 150, cap, h}, {8550, 120, 1100, bh});
    field(QStringLiteral("發票月份"))->keyFilter = digits;
    Q_UNUSED(period);

    QLineEdit* customer = addTextField(QStringLiteral("客戶代號"), QStringLiteral("txt客戶代號"),
                                       QStringLiteral("客戶名稱:"), 10, {60, 630, cap, h}, {1230, 600, 1200, bh});
    field(QStringLiteral("客戶代號"))->keyFilter = upper;
    scmd客戶代號 =
        orvane::MakeLookupButton(panel, QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"), {2450, 600, 330, bh});
    // No caption and an empty rectangle for it: the box continues the customer line to the right
    // of the lookup button.
    addTextField(QStringLiteral("客戶全銜"), QStringLiteral("txt客戶全銜"), QString(), 50, {0, 0, 0, 0},
                 {2820, 600, 4440, bh});
    addTextField(QStringLiteral("統一編號"), QStringLiteral("txt統一編號"), QStringLiteral("統一編號:"), 15,
                 {7380, 630, cap, h}, {8550, 600, 1700, bh});

    QLineEdit* month = addTextField(QStringLiteral("請款年月"), QStringLiteral("txt請款年月"),
                                    QStringLiteral("請款年月:"), 5, {60, 1110, cap, h}, {1230, 1080, 900, bh});
    field(QStringLiteral("請款年月"))->keyFilter = digits;
    scmd顯示資料 = orvane::MakeLookupButton(panel, QStringLiteral("scmd顯示資料"), QStringLiteral("顯示請款資料"),
                                         {2150, 1080, 330, bh});
    ui::markOpensWindow(scmd顯示資料, false); // it fills the lines: no window opens
    addCaption(QStringLiteral("cap課稅別"), QStringLiteral("課  稅  別:"), {2520, 1110, cap + 300, h});
    cbo課稅別 = new QComboBox(panel);
    cbo課稅別->setObjectName(QStringLiteral("cbo課稅別"));
    cbo課稅別->setGeometry(ui::twRect(3990, 1080, 1300, bh));
    addField(orvane::RecordField::of(QStringLiteral("課稅別"), cbo課稅別, false));
    addCaption(QStringLiteral("cap作廢"), QStringLiteral("作　　廢:"), {5340, 1110, cap, h});
    cbo作廢 = new QComboBox(panel);
    cbo作廢->setObjectName(QStringLiteral("cbo作廢"));
    cbo作廢->setGeometry(ui::twRect(6510, 1080, 800, bh));
    addField(orvane::RecordField::of(QStringLiteral("作廢"), cbo作廢, false));

    addTextField(QStringLiteral("備註1"), QStringLiteral("txt備註1"), QStringLiteral("備　　註:"), 50,
                 {60, 1590, cap, h}, {1230, 1560, 5700, bh});
    addTextField(QStringLiteral("備註2"), QStringLiteral("txt備註2"), QString(), 50, {0, 0, 0, 0},
                 {1230, 1980, 5700, bh});
    addTextField(QStringLiteral("備註3"), QStringLiteral("txt備註3"), QString(), 50, {0, 0, 0, 0},
                 {1230, 2400, 5700, bh});
    // The caption's object name is derived from the label's by replacing the first three
    // characters, so lbl合計 gives cap合計. A name without a three-letter prefix would be cut wrongly.
    auto total = [&](const char* name, const char* caption, int top) {
        addCaption(QStringLiteral("cap") + QString::fromUtf8(name).mid(3), QString::fromUtf8(caption),
                   {7080, top + 30, cap + 300, h});
        QLabel* l = orvane::MakeNameLabel(panel, QString::fromUtf8(name), {8550, top, 1700, bh});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lbl合計 = total("lbl合計", "合       計:", 1560);
    lbl稅額 = total("lbl稅額", "稅       額:", 1980);
    lbl總計 = total("lbl總計", "總       計:", 2400);

    fml明細 = new grid::SheetGrid(panel);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(120, 2880, 10200, 2460));
    scmd刪除 = orvane::MakeButton(panel, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {120, 5460, 1320, 420});
    scmd輔助 = orvane::MakeButton(panel, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {1560, 5460, 1320, 420});
    // Without a focus policy a click on these buttons does not take the focus away from the grid,
    // so the line they act on stays the current one.
    for (QPushButton* b : {scmd刪除, scmd輔助})
        b->setFocusPolicy(Qt::NoFocus);

    lines_ = std::make_unique<InvoiceLines>(fml明細, scmd刪除, scmd輔助, this);
    // Ten-digit amounts with their decimals show whole: the grid grows to the right by what
    // the number columns take, and the window with it where it must.
    const int extra = orvane::WidenColumnsTo(fml明細, {InvoiceLines::數量, InvoiceLines::單價, InvoiceLines::金額},
                                             QString::number(9999999999.99, 'f', 2));
    fml明細->resize(fml明細->width() + extra, fml明細->height());
    // QRect::right() is the last pixel inside the grid, hence the + 1. Added to it is a margin of
    // 120 twips. The argument is how far this reaches beyond the panel, and it is zero or negative
    // while the grid still fits.
    widenBody(fml明細->geometry().right() + 1 + ui::tw(120) - panel->width());
    // Handed over as a function and not as a value, so the lines see the current state of Editable
    // after each change of record or mode.
    lines_->editable = [this] { return Editable; };
    lines_->linesChanged = [this] { SumLineAmounts(); };

    orvane::OpensWindow(addToolbarButton(QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("設定"),
                                         QStringLiteral("print"), QStyle::SP_ComputerIcon));

    // A change of the customer code empties what belonged to the customer.
    connect(customer, &QLineEdit::textChanged, this, [this] {
        // showRow sets this flag while it puts in the stored customer code. It fills the name, the
        // tax number and the lines itself, so nothing is to be emptied then.
        if (settingCustomer_)
            return;
        text("txt客戶全銜")->clear();
        text("txt統一編號")->clear();
        lines_->clear();
    });
    // A date that EntryDateText cannot read is left as typed, so the user sees the mistake.
    // checkRecord refuses it at the save.
    connect(date, &QLineEdit::editingFinished, date, [date] {
        if (const auto d = EntryDateText(date->text()))
            date->setText(*d);
    });
    connect(month, &QLineEdit::editingFinished, month, [month] { month->setText(orvane::PadRocDate(month->text(), 5)); });
    // Qt sends activated for a choice by the user and not for setCurrentIndex. Showing a stored
    // invoice therefore leaves its stored tax alone.
    connect(cbo課稅別, &QComboBox::activated, this, [this] { ComputeInvoiceTax(); });
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { ChooseCustomerByButton(); });
    connect(scmd顯示資料, &QToolButton::clicked, this, [this] { ShowMonthlyBilling(); });
    // The query's entry-date boxes hold dates as stored: "YYY-MM-DD".
    for (int i : {2, 3}) {
        QLineEdit* b = queryBox(i);
        // The pointer is tested before connecting, so a query box that is not there is passed
        // over.
        if (b)
            connect(b, &QLineEdit::editingFinished, b, [b] {
                if (const auto d = EntryDateText(b->text()))
                    b->setText(*d);
            });
    }
}

// Defined here, where InvoiceLines is a complete type, which std::unique_ptr needs to delete it.
frmInvoprint::~frmInvoprint() = default;

// The invoice number must stay first, because showRow skips the first entry when it unlocks the
// header of a stored invoice. The void flag is left out on purpose, so locking this list does not
// lock it.
QList<QWidget*> frmInvoprint::headerControls() const
{
    QList<QWidget*> out;
    for (const char* n : {"txt發票號碼", "txt建檔日期", "txt發票月份", "txt客戶代號", "txt客戶全銜", "txt統一編號"})
        out << text(n);
    out << cbo課稅別;
    for (const char* n : {"txt請款年月", "txt備註1", "txt備註2", "txt備註3"})
        out << text(n);
    return out;
}

// Used after printing. Editable is cleared before the buttons are refreshed, since the lines ask
// for it through their callback. The void flag keeps its state.
void frmInvoprint::lockHeader()
{
    Editable = false;
    for (QWidget* w : headerControls())
        lockField(w);
    scmd客戶代號->setEnabled(false);
    scmd顯示資料->setEnabled(false);
    lines_->refreshButtons();
}

// Both lists are filled without a choice, and showRow then selects the stored texts.
void frmInvoprint::fillLists()
{
    refill(cbo作廢, kVoidFlags);
    refill(cbo課稅別, kTaxKinds);
}

// ---------------------------------------------------------------- key list

int frmInvoprint::OpenKeyList()
{
    ui::WaitCursor wait;
    // The list is emptied before the read, so after a failure the old numbers are gone and the
    // caller gets Failed instead of a stale list.
    KeyList.clear();
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        // The numbers are trimmed here because the searches in KeyList use a trimmed key. With
        // padding left on, contains and indexOf would miss them.
        for (const db::Row& r :
             conn.query(R"(select "發票號碼" from "Invoprint" order by "發票月份", "發票號碼")"))
            KeyList << TrimBlanks(r.text(0));
    } catch (const std::exception& e) {
        // The wait cursor is taken back before the message, which would otherwise have to be
        // answered under it.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有發票號碼錯誤"));
        return orvane::DataStatus::Failed;
    }
    return KeyList.isEmpty() ? orvane::DataStatus::NothingToDo : orvane::DataStatus::Done;
}

std::optional<QStringList> frmInvoprint::browseKeys(db::Connection&)
{
    // A current number missing from the list, for instance one saved at another workplace,
    // triggers a new read. OpenKeyList opens its own connection, so the one passed in stays
    // unused.
    if (!KeyList.contains(TrimBlanks(CurrentKey())))
        OpenKeyList();
    return KeyList;
}

void frmInvoprint::beforeFirstMode()
{
    // The status panels show position and count from the list, so it has to be read before the
    // first record or add mode appears.
    OpenKeyList();
}

void frmInvoprint::NotifyRecordShown(const QString& mode)
{
    if (mode != orvane::kModeAdd && mode != orvane::kModeEdit)
        return;
    // A number saved elsewhere since the list was read: read it again.
    if (mode == orvane::kModeEdit && !KeyList.contains(TrimBlanks(CurrentKey())))
        OpenKeyList();
    statusPanel(1)->setText(QStringLiteral("目前筆數"));
    // The position counts from 1: the first number has index 0 and shows 1. A number still missing
    // after the new read has index -1 and shows 0.
    statusPanel(2)->setText(mode == orvane::kModeAdd ? QStringLiteral("新增中...")
                                                     : QString::number(KeyList.indexOf(TrimBlanks(CurrentKey())) + 1));
    statusPanel(3)->setText(QStringLiteral("總筆數"));
    statusPanel(4)->setText(QString::number(KeyList.size()));
    statusPanel(1)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusPanel(2)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel(3)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusPanel(4)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// ---------------------------------------------------------------- add mode

QString frmInvoprint::proposeKey()
{
    QString number;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            // The period is taken from its entry box, so the box has to be filled before a number
            // is proposed. After an error the number stays empty.
            number = NextInvoiceNumber(conn, TrimBlanks(text("txt發票月份")->text()));
        } catch (const std::exception& e) {
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("取得發票號碼流水號錯誤"));
            number.clear();
        }
    }
    // Remembered so that saveStopped can tell an untouched proposal from a number the user typed.
    proposal_ = number;
    return number;
}

// Unlocks everything prepareDisplay or lockHeader may have locked, empties what the last record
// left in the lines and totals, and then sets the defaults: today's date and time, the current
// period, not void, taxable.
void frmInvoprint::setAddDefaults()
{
    Editable = true;
    fml明細->setEnabled(true);
    lines_->clear();
    lbl建檔時間->clear();
    for (QLabel* l : {lbl合計, lbl稅額, lbl總計})
        l->clear();
    for (QWidget* w : headerControls())
        orvane::fields::UnlockField(w);
    scmd客戶代號->setEnabled(true);
    scmd顯示資料->setEnabled(true);
    // The box holds the date with hyphens, so 1130510 is put in as 113-05-10.
    text("txt建檔日期")->setText(dashed(orvane::TodayRoc()));
    lbl建檔時間->setText(orvane::TimeNow().toString(QStringLiteral("hh:mm")));
    text("txt發票月份")->setText(orvane::CurrentInvoicePeriod());
    refill(cbo作廢, kVoidFlags, QStringLiteral("N"));
    refill(cbo課稅別, kTaxKinds, QStringLiteral("應稅"));
    // The total was just cleared and counts as 0. This call fills in tax and grand total, which
    // SumLineAmounts would leave blank as long as the sum does not change.
    ComputeInvoiceTax();
}

// A printed invoice keeps its header locked: only its void flag can still change.
QWidget* frmInvoprint::displayFocus()
{
    return Editable ? orvane::RecordForm::displayFocus() : cbo作廢;
}

void frmInvoprint::focusNewRecord()
{
    keyBox()->setFocus(Qt::OtherFocusReason);
    // The whole proposal is selected, so typing another number replaces it.
    keyBox()->selectAll();
}

// ---------------------------------------------------------------- display

void frmInvoprint::prepareDisplay()
{
    // Starts with everything locked and empty. showRow opens the header again for an invoice that
    // may still change, so if it fails the form stays locked.
    Editable = false;
    fml明細->setEnabled(true);
    lines_->clear();
    lbl建檔時間->clear();
    for (QLabel* l : {lbl合計, lbl稅額, lbl總計})
        l->clear();
    for (QWidget* w : headerControls())
        lockField(w);
    scmd客戶代號->setEnabled(false);
    scmd顯示資料->setEnabled(false);
    fillLists();
}

bool frmInvoprint::showRow(const db::Connection& conn, const db::Row& row)
{
    const QString key = TrimBlanks(row.text(kKey));
    // An invoice whose customer is gone cannot be shown.
    const db::Rows customer = conn.query(
        R"(select c."客戶代號" from "Invoprint" i inner join "客戶資料" c on c."客戶代號" = i."客戶代號" where i."發票號碼" = ?)",
        {key});
    if (customer.empty()) {
        // The flag settingCustomer_ is off here, so clearing the code also runs the handler that
        // empties name, tax number and lines.
        text("txt客戶代號")->clear();
        return false;
    }
    auto t = [&](const char* column) { return TrimBlanks(row.text(QString::fromUtf8(column))); };
    settingCustomer_ = true;
    text("txt客戶代號")->setText(TrimBlanks(customer.first().text(0)));
    settingCustomer_ = false;
    text("txt發票號碼")->setText(t("發票號碼"));
    text("txt建檔日期")->setText(t("建檔日期"));
    lbl建檔時間->setText(t("建檔時間"));
    text("txt客戶全銜")->setText(t("客戶全銜"));
    text("txt統一編號")->setText(t("統一編號"));
    text("txt發票月份")->setText(t("發票月份"));
    cbo課稅別->setCurrentIndex(cbo課稅別->findText(t("課稅別")));
    cbo作廢->setCurrentIndex(cbo作廢->findText(t("作廢")));
    text("txt請款年月")->setText(t("請款年月"));
    // The three amounts are shown as stored and not calculated again from the lines.
    lbl合計->setText(orvane::DecimalText(row.number(QStringLiteral("合計"))));
    lbl稅額->setText(orvane::DecimalText(row.number(QStringLiteral("稅額"))));
    lbl總計->setText(orvane::DecimalText(row.number(QStringLiteral("總計"))));
    text("txt備註1")->setText(t("備註1"));
    text("txt備註2")->setText(t("備註2"));
    text("txt備註3")->setText(t("備註3"));

    // Just the stored mark Y, set once an invoice has been printed, locks the header. An empty or
    // different value leaves the invoice open for changes.
    Editable = t("列印") != u"Y";
    if (Editable) {
        // mid(1) leaves out the invoice number, the first entry of headerControls, so unlocking
        // the rest does not open it.
        for (QWidget* w : headerControls().mid(1))
            orvane::fields::UnlockField(w);
        scmd客戶代號->setEnabled(true);
        scmd顯示資料->setEnabled(true);
    }
    orvane::fields::UnlockControl(cbo作廢);

    // The five columns are read in the order of the grid's columns, since the block below is
    // placed from column 1 without naming them. The sort by 序 brings the lines back in their
    // stored order.
    const db::Rows stored = conn.query(
        R"(select "品名代號", "發票品名", "數量", "單價", "金額" from "發票明細" where "發票號碼" = ? order by "序")", {key});
    if (!stored.empty()) {
        QList<QStringList> block;
        for (const db::Row& r : stored) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << (r.value(c).isNull() ? QString() : db::valueText(r.value(c)));
            block << cells;
        }
        fml明細->setBlock(1, 1, block.mid(0, InvoiceLines::kRows));
    }
    // The count has the same upper bound as the block above, so it never points past the grid. The
    // template argument is given because size() and kRows need not have the same type, which
    // std::min requires.
    lines_->LineCount = std::min<int>(stored.size(), InvoiceLines::kRows);
    scmd刪除->setEnabled(false);
    scmd輔助->setEnabled(false);
    return true;
}

// ---------------------------------------------------------------- totals

void frmInvoprint::SumLineAmounts()
{
    // Tax and grand total are calculated again only if the text of the sum has changed. With an
    // equal sum they stay as they are, so a change of the tax kind calls ComputeInvoiceTax
    // directly.
    const QString sum = orvane::MoneyText(lines_->SumLineAmounts());
    if (lbl合計->text() != sum) {
        lbl合計->setText(sum);
        ComputeInvoiceTax();
    }
}

void frmInvoprint::ComputeInvoiceTax()
{
    // The namespace is needed: without it the name would find this member function, which takes no
    // arguments, and not the free function that does the calculation.
    const InvoiceTax t = invoprint::ComputeInvoiceTax(moneyOfCaption(lbl合計), TrimBlanks(cbo課稅別->currentText()));
    lbl稅額->setText(orvane::MoneyText(t.tax));
    lbl總計->setText(orvane::MoneyText(t.grand));
}

// ---------------------------------------------------------------- customer and billing

void frmInvoprint::FindInvoiceCustomerByEnter()
{
    // A code that is found is taken over directly, otherwise the lookup window supplies the
    // customer. In the row, column 0 is the code, 6 the tax number and 13 the full name.
    const QString typed = TrimBlanks(text("txt客戶代號")->text());
    const LookupRow customer = orvane::FoundOrChosen<frm客戶輔助視窗>(
        orvane::FindCustomer(typed, QStringLiteral("依客戶代號取得客戶資料錯誤")), typed, this);
    const QString code = TrimBlanks(customer[0]), title = TrimBlanks(customer[13]), taxId = TrimBlanks(customer[6]);
    // The code has to be set first. If it changes, the handler connected in the constructor
    // empties name, tax number and lines, so values set before it would be lost. An unchanged code
    // sends no signal and the lines remain.
    text("txt客戶代號")->setText(code);
    text("txt客戶全銜")->setText(title);
    text("txt統一編號")->setText(taxId);
}

void frmInvoprint::ChooseCustomerByButton()
{
    const std::optional<LookupRow> customer = orvane::OpenLookup<frm客戶輔助視窗>(QString(), this);
    // A window closed without a choice, or a row without a code, leaves the customer and the lines
    // untouched.
    if (!customer || TrimBlanks((*customer)[0]).isEmpty())
        return;
    const QString code = TrimBlanks((*customer)[0]), title = TrimBlanks((*customer)[13]),
                  taxId = TrimBlanks((*customer)[6]);
    // The code again goes in before the other two, for the same reason as after Enter.
    text("txt客戶代號")->setText(code);
    text("txt客戶全銜")->setText(title);
    text("txt統一編號")->setText(taxId);
    text("txt統一編號")->setFocus(Qt::OtherFocusReason);
}

void frmInvoprint::ShowMonthlyBilling()
{
    const QString customer = TrimBlanks(text("txt客戶代號")->text());
    const QString month = TrimBlanks(text("txt請款年月")->text());
    if (customer.isEmpty() || month.isEmpty()) {
        ui::msgBox(QStringLiteral("「客戶」、「請款年月」不可為空白!"), ui::Exclamation, QStringLiteral("錯誤"));
        text("txt客戶代號")->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool found = false;
    // The error text is kept and shown after the block, when the wait cursor is gone.
    std::optional<QString> failure;
    {
        ui::WaitCursor wait;
        try {
            found = lines_->FillLinesFromMonthlyBilling(customer, month);
        } catch (const std::exception& e) {
            failure = orvane::describeError(e);
        }
    }
    if (failure) {
        ui::msgBox(*failure, ui::Exclamation, QStringLiteral("顯示資料錯誤"));
        return;
    }
    // Runs before the result is examined, so the totals follow the grid also when the month has no
    // billing data.
    SumLineAmounts();
    // This panel shows the position of the record at other times. Here it shows the number of
    // lines filled in.
    statusPanel(2)->setText(QString::number(lines_->LineCount));
    if (!found) {
        // Without billing data neither saving nor the grid is available. A later successful fill
        // enables both again below.
        setButtonEnabled(QStringLiteral("save"), false);
        fml明細->setEnabled(false);
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    setButtonEnabled(QStringLiteral("save"), true);
    fml明細->setEnabled(true);
    fml明細->setFocus(Qt::OtherFocusReason);
    fml明細->setCurrentCell(1, InvoiceLines::發票品名);
}

// ---------------------------------------------------------------- save and delete

void frmInvoprint::saveStopped(bool adding)
{
    // A refused add leaves the proposal taken: the box gets the next free number, so the
    // next F8 stores that one.
    if (adding && FormMode() == orvane::kModeAdd && !proposal_.isEmpty()
        && TrimBlanks(keyBox()->text()) == proposal_) {
        // Reached just while the box still holds the proposal, so a number the user typed is not
        // replaced. If no new number can be had, the box keeps the refused one.
        const QString fresh = proposeKey();
        if (!fresh.isEmpty())
            keyBox()->setText(fresh);
    }
}

// Brings the screen into its final form before checkRecord and invoiceOnScreen read it: totals up
// to date, month padded to five digits, date in its stored form.
void frmInvoprint::prepareSave()
{
    // A cell still being edited has not handed over its text yet. Ending the edit first lets the
    // sum include it.
    if (fml明細->isEditing())
        fml明細->endEdit();
    SumLineAmounts();
    QLineEdit* month = text("txt請款年月");
    month->setText(orvane::PadRocDate(month->text(), 5));
    QLineEdit* date = text("txt建檔日期");
    if (const auto d = EntryDateText(date->text()))
        date->setText(*d);
}

bool frmInvoprint::checkRecord()
{
    // Blanks are gathered into one message instead of one per field. The customer's full name is
    // required too, whereas tax number and remarks may stay empty.
    bool missing = lines_->LineCount == 0;
    for (const char* n : {"txt發票號碼", "txt客戶代號", "txt客戶全銜", "txt建檔日期", "txt發票月份", "txt請款年月"})
        missing = missing || TrimBlanks(text(n)->text()).isEmpty();
    if (missing) {
        ui::msgBox(QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」、\r\n"
                                  "　「請款年月」欄位不可為空白!\r\n"
                                  "(2)「發票明細」至少需有一筆資料!"),
                   ui::Exclamation, QStringLiteral("錯誤"));
        return false;
    }
    // Always returns false, so a check can show its message, put the cursor into the faulty box
    // and refuse the save in a single return statement.
    auto refuse = [](const QString& message, QLineEdit* box) {
        ui::msgBox(message, ui::Exclamation, QStringLiteral("錯誤"));
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    };
    // The blank check has already passed, so a text refused here is one that was typed but is no
    // valid month.
    if (!BillingMonthText(text("txt請款年月")->text()))
        return refuse(QStringLiteral("「請款年月」日期輸入錯誤!"), text("txt請款年月"));
    if (!EntryDateText(text("txt建檔日期")->text()))
        return refuse(QStringLiteral("「建檔日期」日期輸入錯誤!"), text("txt建檔日期"));
    // Checked last, after the header is known to be complete and its dates valid.
    if (!lines_->CheckLinesComplete()) {
        ui::msgBox(QStringLiteral("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"),
                   ui::Exclamation, QStringLiteral("訊息"));
        return false;
    }
    return true;
}

// The amounts come from the captions and not from the lines, so prepareSave must have brought the
// captions up to date before this is called.
Invoice frmInvoprint::invoiceOnScreen() const
{
    Invoice inv;
    inv.number = keyBox()->text();
    inv.entryDate = text("txt建檔日期")->text();
    inv.period = text("txt發票月份")->text();
    inv.entryTime = lbl建檔時間->text();
    inv.customer = text("txt客戶代號")->text();
    inv.title = text("txt客戶全銜")->text();
    inv.taxId = text("txt統一編號")->text();
    inv.taxKind = cbo課稅別->currentText();
    inv.voided = cbo作廢->currentText();
    inv.billingMonth = text("txt請款年月")->text();
    inv.total = moneyOfCaption(lbl合計);
    inv.tax = moneyOfCaption(lbl稅額);
    inv.grand = moneyOfCaption(lbl總計);
    inv.remark1 = text("txt備註1")->text();
    inv.remark2 = text("txt備註2")->text();
    inv.remark3 = text("txt備註3")->text();
    // value(n) returns an empty text where a row is shorter than five cells, so a short row cannot
    // cause an access past its end.
    for (const QStringList& r : lines_->lines())
        inv.lines.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)});
    return inv;
}

void frmInvoprint::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    Invoice inv = invoiceOnScreen();
    // The key of the save request takes the place of the text in the box. For an edit oldKey names
    // the stored invoice, which may have a different number after a rename.
    inv.number = s.newKey;
    WriteInvoice(conn, inv, s.adding, s.oldKey);
}

bool frmInvoprint::saveFollowUp(const orvane::SaveRequest& s)
{
    if (s.adding) {
        // The answer Yes opens the preview for just this invoice. Passing its number makes
        // PrintInvoices ignore the choice made in the print panel.
        if (ui::msgBox(QStringLiteral("確定要列印嗎?"), ui::YesNo | ui::Question, QStringLiteral("詢問"))
            == ui::Answer::Yes)
            PrintInvoices(true, TrimBlanks(s.newKey));
        // Read before the add mode starts, so that the total shown there already includes the new
        // invoice.
        OpenKeyList();
        EnterAddMode();
        return true;
    }
    // After a rename the old number is no longer valid in the list. It is read again first, and
    // then the form goes to the first record.
    if (KeyRenamed()) {
        OpenKeyList();
        MoveFirstRecord();
    }
    return true;
}

void frmInvoprint::deleteDependents(db::Connection& conn, const QString& key)
{
    // Uses the connection passed in, so the lines are deleted within the same transaction if the
    // caller has one open.
    conn.exec(R"(delete from "發票明細" where "發票號碼" = ?)", {key});
}

void frmInvoprint::afterDelete()
{
    // The deleted number must be out of the list before edit mode looks for a record to show and
    // counts the rest.
    OpenKeyList();
    EnterEditMode();
}

// Leaves the form empty when there is nothing to show, with position 0 and the size of the list in
// the panels.
void frmInvoprint::noRecord()
{
    lines_->clear();
    scmd輔助->setEnabled(false);
    statusPanel(2)->setText(QStringLiteral("0"));
    statusPanel(4)->setText(QString::number(KeyList.size()));
}

// ---------------------------------------------------------------- keys and toolbar

bool frmInvoprint::handleKey(ui::KeyDown& k)
{
    // The return value tells the caller whether the key is used up: false lets it go on to its
    // normal handling, true ends it here.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    // The box is read-only for a printed invoice. Enter then must not look up the customer,
    // because that would write name and tax number again.
    if (f == text("txt客戶代號") && !text("txt客戶代號")->isReadOnly()) {
        FindInvoiceCustomerByEnter();
        return false; // Enter then moves on
    }
    // The last remark is the end of the header, so Enter goes on to the name in the first line of
    // the grid.
    if (f == text("txt備註3")) {
        fml明細->setFocus(Qt::OtherFocusReason);
        fml明細->setCurrentCell(1, InvoiceLines::發票品名);
        return true;
    }
    return false;
}

void frmInvoprint::toolbarCommand(const QString& key)
{
    // The text is the key under which the constructor added the button.
    if (key == u"設定")
        ShowOffsets();
}

void frmInvoprint::ShowOffsets()
{
    frmInvoprint_邊界設定 w(this);
    ui::execModal(w);
}

// ---------------------------------------------------------------- query

void frmInvoprint::SetQueryLabels(int index)
{
    // The base class sets up the boxes for the chosen field first. The defaults below would be
    // lost if it ran after them.
    RecordForm::SetQueryLabels(index);
    if (index == 2)
        queryBox(0)->setText(orvane::CurrentInvoicePeriod());
    if (QComboBox* d = queryDropDown()) {
        if (index == 3)
            refill(d, kTaxKinds, QStringLiteral("應稅"));
        else if (index == 4)
            refill(d, kVoidFlags, QStringLiteral("N"));
    }
}

void frmInvoprint::queryPanelOpening()
{
    // The two lists start from their first item at every opening.
    if (QComboBox* d = queryDropDown()) {
        // The chosen field survives between openings, so the list has to fit it: the void flags
        // for field 4, the tax kinds for the others.
        if (chosenQueryField() == 4)
            refill(d, kVoidFlags, QStringLiteral("N"));
        else
            refill(d, kTaxKinds, QStringLiteral("應稅"));
    }
}

void frmInvoprint::BuildQuerySql()
{
    const InvoiceQuery q = BuildInvoiceQuery(chosenQueryField(), queryText(0), queryText(2), queryText(3));
    // The last two widths are 0, so those columns are part of the result without being seen.
    setQuery(q.sql, q.params, {1500, 1200, 1200, 1100, 900, 600, 1200, 1000, 1200, 0, 0});
}

// ---------------------------------------------------------------- print

void frmInvoprint::printPanelOpening()
{
    // An empty list has no last element, and back() on it would be undefined behaviour.
    if (KeyList.isEmpty())
        return;
    // Without a current invoice, as while adding, the last one of the list stands in for it, both
    // as the single choice and as the start of the range.
    if (TrimBlanks(CurrentKey()).isEmpty()) {
        setCurrentKey(KeyList.back());
        singleKeyLabel()->setText(KeyList.back());
        rangeBox(0)->setText(KeyList.back());
    }
    // The range ends at the last number of the list by default, also when a current invoice
    // supplies its start.
    rangeBox(1)->setText(KeyList.back());
}

void frmInvoprint::PrintRecords()
{
    // The empty number tells PrintInvoices to take the choice from the print panel. Any kind other
    // than 預覽列印 goes to the printer.
    PrintInvoices(PrintKind() == u"預覽列印", QString());
}

// Runs in steps: settle the choice, read the matching numbers, lay out and output the document,
// then mark what was printed. An error or an empty result in the first two ends it with a message
// before anything is laid out.
void frmInvoprint::PrintInvoices(bool preview, const QString& number)
{
    InvoiceChoice choice;
    if (!number.isEmpty()) {
        choice = {InvoiceChoice::Single, number, {}};
    } else {
        switch (chosenRangeKind()) {
        case RangeKind::Single:
            choice = {InvoiceChoice::Single, TrimBlanks(singleKeyLabel()->text()), {}};
            break;
        case RangeKind::All:
            choice = {InvoiceChoice::All, {}, {}};
            break;
        case RangeKind::Range:
            choice = {InvoiceChoice::Range, TrimBlanks(rangeBox(0)->text()), TrimBlanks(rangeBox(1)->text())};
            break;
        }
    }
    QStringList chosen;
    PrintGlobals globals;
    std::optional<QString> failure;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            chosen = ChosenInvoices(conn, choice);
            // The values shared by the pages are needed just when there is an invoice to print, so
            // an empty choice saves the read.
            if (!chosen.isEmpty())
                globals = ReadPrintGlobals(conn);
        } catch (const std::exception& e) {
            failure = orvane::describeError(e);
        }
    }
    if (failure) {
        ui::msgBox(*failure, ui::Information, QStringLiteral("印表錯誤"));
        return;
    }
    if (chosen.isEmpty()) {
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    QStringList printedRows;
    bool printed = false;
    orvane::DocumentPrint(
        InvoicePrintSpec(), DocumentChoiceOf(choice),
        [&](const report::Table& rows) {
            // Taken from the rows that go into the document and not from the numbers chosen
            // before, so the mark is set for invoices that were really laid out.
            printedRows = InvoicesOfRows(rows);
            auto r = std::make_unique<rptInvoprint_xp>(globals);
            // The layout must have its rows before it is handed over, because ownership passes to
            // the caller with the return.
            r->取得欲列印陣列資料(rows);
            return std::unique_ptr<report::Layout>(std::move(r));
        },
        preview, this,
        [&](const report::Document& doc) {
            try {
                // If output is set, it takes the place of both preview and printer and decides by
                // its return value whether the document counts as printed. An exception leaves
                // printed at false.
                printed = output ? output(doc, preview)
                          : preview ? report::preview(doc, this)
                                    : report::printWithDialog(doc, this);
            } catch (const std::exception& e) {
                orvane::showError(e, ui::Information, QStringLiteral("印表錯誤"));
            }
        });
    // Marked just after a successful output, so a cancelled preview or print dialog leaves the
    // invoices unmarked. An error in marking is reported, but the paper is already out.
    if (printed && !printedRows.isEmpty()) {
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            MarkInvoicesPrinted(conn, printedRows);
        } catch (const std::exception& e) {
            orvane::showError(e, ui::Information, QStringLiteral("印表錯誤"));
        }
    }
    // The early returns above skip this, so after a failed read or an empty choice the header
    // stays as it was.
    lockHeader();
}

} // namespace invoprint
