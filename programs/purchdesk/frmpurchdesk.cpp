/*
 * Runs the window in which a purchase order is shown, typed, saved, deleted, searched for and
 * printed. The constructor hands the grid to PurchaseLines, which asks back for the kind and
 * reports changes so that the totals follow. prepareDisplay empties the window and showRow fills
 * it from the database; a save gathers the screen into a PurchaseOrder and leaves the SQL to
 * WritePurchase. TaxRate is shared by the vendor look-ups, showRow and ComputeTotals, and the two
 * lock flags by showRow and guardChange. Some boxes empty others when their text changes, so the
 * order in which code fills them matters.
 */
#include "frmpurchdesk.h"

#include "rptpurchaseorder.h"

#include "shared/core/session/context.h"
#include "shared/widgets/errorbox.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"

#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "platform/report/document.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using orvane::TrimBlanks;

namespace purchdesk {

namespace {

const QString kTable = QStringLiteral("採購資料");
const QString kKey = QStringLiteral("採購單號");

int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }

void fillYesNo(QComboBox* box)
{
    box->clear();
    box->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    // Qt makes the first item current when items are added to an empty box, so the choice is taken
    // back; otherwise the box would stand on "Y" before a record or a default sets it.
    box->setCurrentIndex(-1);
}

// Refilling this editable box changes its text, and the constructor's editTextChanged connection
// then clears the order's lines. It therefore has to run before lines are loaded.
void fillKinds(QComboBox* box)
{
    box->clear();
    box->addItems({QStringLiteral("物料"), QStringLiteral("版材")});
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace

orvane::RecordFormSpec frmPurchdesk::description()
{
    orvane::RecordFormSpec s = orvane::NumberedDocumentSpec(QStringLiteral("Purchdesk"), {11400, 7500}, kTable, kKey, 9,
                                                            QStringLiteral("廠商代號"));
    // The dates bound every condition but 發票號碼; 入庫 takes its text from the drop-down.
    using orvane::QueryCondition;
    // The position in this list is the number BuildPurchaseQuery switches on: 採購單號 is 0, 發票號碼 is
    // 4, 入庫 is 7. A condition moved or inserted here needs the same change in that switch, or the
    // typed text is compared with another column.
    s.queryFields = {QueryCondition("採購單號", "採購單號:", 10, "採購單號", 0x3),
                     QueryCondition("廠商名稱", "廠商名稱:", 20, "廠商代號", 0x3),
                     QueryCondition("代　　號", "代　　號:", 15, "物料代號", 0x3),
                     QueryCondition("名稱規格", "名稱規格:", 40, "物料名稱", 0x3),
                     QueryCondition("發票號碼", "發票號碼:", 10, "發票號碼", 0),
                     QueryCondition("採購人員", "採購人員:", 20, "業務員名稱", 0x3),
                     QueryCondition("外發單號", "外發單號:", 9, "外發單號", 0x3),
                     orvane::DropDownCondition("入　　庫", "入　　庫:", 1, "入庫", 0x3)};
    s.queryBoxes = orvane::DefaultDateRangeBoxes();
    s.queryDropDown = {QStringLiteral("cbo入庫查詢"), {QStringLiteral("Y"), QStringLiteral("N")}};
    // The list's columns as BuildPurchaseQuery returns them, 數量 at the right.
    s.listColumns = {{QStringLiteral("採購單號"), 1100}, {QStringLiteral("廠商"), 1100},
                     {QStringLiteral("物料代號"), 1300}, {QStringLiteral("物料名稱"), 3400},
                     {QStringLiteral("數量"), 1000, Qt::AlignRight}, {QStringLiteral("發票號碼"), 1400},
                     {QStringLiteral("入庫"), 600}};
    s.queryKeyFilter = upper;
    // PrintRecords takes index 1, the second entry, as the print without prices, so the order of
    // the two names matters.
    s.reports = {QStringLiteral("採購單"), QStringLiteral("不列印單價")};
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.openInAddMode = true;
    s.options.afterAdd = orvane::RecordFormOptions::AfterAdd::NewestInEditMode;
    s.options.addSavedTitle = QStringLiteral("資料更新");
    s.options.printErrorIcon = ui::Information; // "印表錯誤" as the document print says it
    return s;
}

// Builds the boxes row by row and ties each to its table column. The grid and its two buttons come
// before PurchaseLines, which takes their pointers, and the signal handlers are connected last
// because some of them use lines_.
frmPurchdesk::frmPurchdesk(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmPurchdesk"));
    QWidget* panel = recordPanel();
    const int cap = 1000, h = 330;

    // First row: number, vendor, purchase date, received.
    addTextField(kKey, QStringLiteral("txt採購單號"), QStringLiteral("採購單號:"), 9, {120, 150, cap, h},
                 {1140, 120, 1500, h + 30});
    QLineEdit* vendor = addTextField(QStringLiteral("廠商代號"), QStringLiteral("txt廠商代號"),
                                     QStringLiteral("廠商名稱:"), 10, {2760, 150, cap, h}, {3780, 120, 1140, h + 30});
    field(QStringLiteral("廠商代號"))->keyFilter = upper;
    scmd廠商代號 = orvane::MakeLookupButton(panel, QStringLiteral("scmd廠商代號"), QStringLiteral("廠商視窗"),
                                         {4950, 120, 330, h + 30});
    lbl廠商簡稱 = orvane::MakeNameLabel(panel, QStringLiteral("lbl廠商簡稱"), {5340, 120, 1800, h + 30});
    QLineEdit* date = addTextField(QStringLiteral("採購日期"), QStringLiteral("txt採購日期"),
                                   QStringLiteral("採購日期:"), 7, {7260, 150, cap, h}, {8280, 120, 1200, h + 30});
    field(QStringLiteral("採購日期"))->keyFilter = digits;
    addCaption(QStringLiteral("lbl入庫"), QStringLiteral("入庫:"), {9600, 150, 600, h});
    cbo入庫 = new QComboBox(panel);
    cbo入庫->setObjectName(QStringLiteral("cbo入庫"));
    cbo入庫->setProperty("Tag", QStringLiteral("-1"));
    cbo入庫->setGeometry(ui::twRect(10200, 120, 1080, h + 30));
    addField(orvane::RecordField::of(QStringLiteral("入庫"), cbo入庫));

    // Second row: delivery date, buyer, kind, phone.
    QLineEdit* delivery = addTextField(QStringLiteral("交貨日期"), QStringLiteral("txt交貨日期"),
                                       QStringLiteral("交貨日期:"), 7, {120, 630, cap, h}, {1140, 600, 1500, h + 30});
    field(QStringLiteral("交貨日期"))->keyFilter = digits;
    QLineEdit* buyer = addTextField(QStringLiteral("業務員名稱"), QStringLiteral("txt員工姓名"),
                                    QStringLiteral("採購人員:"), 20, {2760, 630, cap, h}, {3780, 600, 1500, h + 30});
    field(QStringLiteral("業務員名稱"))->keyFilter = upper;
    scmd員工代號 = orvane::MakeLookupButton(panel, QStringLiteral("scmd員工代號"), QStringLiteral("員工視窗"),
                                         {5310, 600, 330, h + 30});
    // The buyer's code has no visible box but is a field of the record like the others. The buyer
    // look-ups fill it next to the name, and prepareSave takes an empty code as a buyer that was
    // not found.
    auto* buyerCode = new QLineEdit(panel);
    buyerCode->setObjectName(QStringLiteral("txt員工代號"));
    buyerCode->hide();
    addField(orvane::RecordField::of(QStringLiteral("業務員代號"), buyerCode));
    addCaption(QStringLiteral("lbl種類"), QStringLiteral("種類:"), {5700, 630, 560, h});
    cbo種類 = new QComboBox(panel);
    cbo種類->setObjectName(QStringLiteral("cbo種類"));
    cbo種類->setEditable(true);
    cbo種類->setProperty("Tag", QStringLiteral("-1"));
    cbo種類->setGeometry(ui::twRect(6260, 600, 880, h + 30));
    addField(orvane::RecordField::of(QStringLiteral("種類"), cbo種類));
    addTextField(QStringLiteral("聯絡電話"), QStringLiteral("txt聯絡電話"), QStringLiteral("聯絡電話:"), 19,
                 {7260, 630, cap, h}, {8280, 600, 3000, h + 30});

    // Third row: remark, invoice number.
    addTextField(QStringLiteral("備註"), QStringLiteral("txt備註"), QStringLiteral("備　　註:"), 40, {120, 1110, cap, h},
                 {1140, 1080, 6000, h + 30});
    addTextField(QStringLiteral("發票號碼"), QStringLiteral("txt發票號碼"), QStringLiteral("發票號碼:"), 10,
                 {7260, 1110, cap, h}, {8280, 1080, 1800, h + 30});
    field(QStringLiteral("發票號碼"))->keyFilter = upper;

    // The lines and the totals.
    fml明細 = new grid::SheetGrid(panel);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(120, 1620, 11160, 4560));
    cmd刪除 = orvane::MakeButton(panel, QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), {120, 6300, 1320, 420});
    cmd輔助 = orvane::MakeButton(panel, QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), {1560, 6300, 1320, 420});
    // Without focus of their own the buttons leave it in the grid when clicked, so the current
    // cell stays the one the user was working on.
    for (QPushButton* b : {cmd刪除, cmd輔助})
        b->setFocusPolicy(Qt::NoFocus);
    // Makes one caption and value pair. The caption's object name swaps the first three letters,
    // so "lbl合計" gives "cap合計". With left 3300 the caption runs to 4200 and the value to 5850,
    // just short of the next pair at 5880.
    auto total = [&](const char* name, const char* caption, int left) {
        addCaption(QStringLiteral("cap") + QString::fromUtf8(name).mid(3), QString::fromUtf8(caption),
                   {left, 6345, 900, h});
        // Wide enough for an amount of ten digits with decimals.
        QLabel* l = orvane::MakeNameLabel(panel, QString::fromUtf8(name), {left + 900, 6300, 1650, h + 60});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lbl合計 = total("lbl合計", "合　計:", 3300);
    lbl稅額 = total("lbl稅額", "稅　額:", 5880);
    lbl總計 = total("lbl總計", "總　計:", 8460);

    lines_ = std::make_unique<PurchaseLines>(fml明細, cmd刪除, cmd輔助, this);
    // Ten-digit amounts with their decimals show whole: the grid grows to the right by what
    // the number columns take, and the window with it where it must.
    const int extra = orvane::WidenColumnsTo(fml明細, {PurchaseLines::數量, PurchaseLines::單價, PurchaseLines::小計},
                                             QString::number(9999999999.99, 'f', 2));
    fml明細->resize(fml明細->width() + extra, fml明細->height());
    // QRect::right() is left + width - 1, hence the 1: a grid at 8 that is 744 wide has right()
    // 751 and ends at 752. The 120 added repeats the margin on the grid's left side.
    widenBody(fml明細->geometry().right() + 1 + ui::tw(120) - panel->width());
    // PurchaseLines calls this when a code is entered or looked up, so it works with the kind
    // shown at that moment and keeps no copy of its own.
    lines_->kind = [this] { return cbo種類->currentText(); };
    lines_->linesChanged = [this] { ComputeTotals(); };

    // Typing in the vendor code empties the short name; in the buyer name the hidden code.
    connect(vendor, &QLineEdit::textChanged, this, [this] { lbl廠商簡稱->clear(); });
    // Because of these two connections a filled short name or buyer code belongs to the text now
    // in the box, which prepareSave and checkRecord rely on. Code that sets both must set the
    // typed box first, or the second value is wiped.
    connect(buyer, &QLineEdit::textChanged, buyerCode, [buyerCode] { buyerCode->clear(); });
    // Any change or choice of the kind, the same one included, empties the lines.
    connect(cbo種類, &QComboBox::editTextChanged, this, [this] { lines_->clear(); });
    // editTextChanged stays silent when the entry already shown is picked again, while activated
    // is still sent. A different choice raises both, and the second clear then finds the lines
    // already empty.
    connect(cbo種類, &QComboBox::activated, this, [this] { lines_->clear(); });
    // A date is padded when its box is left or Enter is pressed; prepareSave pads once more for
    // dates that reach the save without either.
    for (QLineEdit* d : {date, delivery})
        connect(d, &QLineEdit::editingFinished, d, [d] { d->setText(orvane::PadRocDate(d->text(), 7)); });
    connect(scmd廠商代號, &QToolButton::clicked, this, [this] {
        // The look-up also gets the address of TaxRate. A rate that changes after lines were typed
        // reaches the totals at the next ComputeTotals, at the latest in prepareSave.
        if (orvane::ChooseVendorByButton({text("txt廠商代號"), lbl廠商簡稱, text("txt聯絡電話"), &TaxRate}, this))
            text("txt採購日期")->setFocus(Qt::OtherFocusReason);
    });
    connect(scmd員工代號, &QToolButton::clicked, this,
            [this] { orvane::ChooseBuyerByButton({text("txt員工姓名"), text("txt員工代號")}, this); });
}

// Members are destroyed before the base class, so lines_ goes while the grid and buttons it points
// to still exist; the widgets are deleted after it.
frmPurchdesk::~frmPurchdesk() = default;

void frmPurchdesk::ComputeTotals()
{
    // The namespace has to be written out: inside the class the plain name finds this method,
    // which takes no arguments, and hides the free function that does the arithmetic.
    const Totals t = purchdesk::ComputeTotals(lines_->amounts(), TaxRate);
    lbl合計->setText(orvane::MoneyText(t.total));
    lbl稅額->setText(orvane::MoneyText(t.tax));
    lbl總計->setText(orvane::MoneyText(t.grand));
}

// Forgets what the previous order left in the window. The lock flags matter most: showRow can
// return before it sets OutsourcingLocked, and guardChange would then still go by an earlier
// order.
void frmPurchdesk::resetDocumentState()
{
    OldLines.clear();
    OldLineCount = 0;
    OldKind.clear();
    OldReceived.clear();
    SourceProcess.clear();
    PaymentLocked = false;
    OutsourcingLocked = false;
}

void frmPurchdesk::fillLists()
{
    fillYesNo(cbo入庫);
    fillKinds(cbo種類);
}

// Prepares an empty order. The lists are refilled before the default is chosen, and the totals are
// computed last, when the lines are already gone.
void frmPurchdesk::setAddDefaults()
{
    resetDocumentState();
    lines_->clear();
    lbl廠商簡稱->clear();
    orvane::fields::UnlockControl(cbo入庫);
    orvane::fields::UnlockControl(cbo種類);
    fillLists();
    // findText can find "N" because fillLists has just put it in. Stock is posted only for "Y", so
    // a new order leaves the stock alone until the user says it was received.
    cbo入庫->setCurrentIndex(cbo入庫->findText(QStringLiteral("N")));
    text("txt採購日期")->setText(orvane::TodayRoc());
    // A new order starts from nothing: no lines, no totals.
    ComputeTotals();
}

void frmPurchdesk::prepareDisplay()
{
    resetDocumentState();
    // Zero until showRow reads the rate of the order's vendor. When that vendor is not found, no
    // rate of an earlier order stays behind.
    TaxRate = 0;
    lines_->clear();
    lbl廠商簡稱->clear();
    text("txt員工代號")->clear();
    fillLists();
}

// Fills the window from one header row and its lines, and returns false when the order cannot be
// shown: its vendor has no row, or 入庫 holds something the list does not offer. The filling order
// follows the connections of the constructor: vendor code before short name, buyer name before
// buyer code, kind before lines.
bool frmPurchdesk::showRow(const db::Connection& conn, const db::Row& row)
{
    const QString key = TrimBlanks(row.text(kKey));
    PaymentLocked = orvane::PurchaseHasPayments(conn, key);

    const db::Rows vendor = conn.query(
        QStringLiteral(R"(select v."廠商代號", v."廠商簡稱", v."電話1", v."發票稅率" from "採購資料" p)"
                       R"( inner join "廠商資料" v on v."廠商代號" = p."廠商代號" where p."採購單號" = ?)"),
        {key});
    // The inner join gives no row when the order's vendor code is missing from 廠商資料. The display
    // stops here, before the other boxes are filled.
    if (vendor.empty()) {
        text("txt廠商代號")->clear();
        return false;
    }
    text("txt廠商代號")->setText(TrimBlanks(vendor.first().text(0)));
    lbl廠商簡稱->setText(TrimBlanks(vendor.first().text(1)));
    // The vendor's own number is only a first value; the phone stored with the order replaces it
    // further down, even when that one is empty.
    text("txt聯絡電話")->setText(TrimBlanks(vendor.first().text(2)));
    TaxRate = vendor.first().number(3);

    auto t = [&](const char* column) { return TrimBlanks(row.text(QString::fromUtf8(column))); };
    text("txt採購單號")->setText(t("採購單號"));
    text("txt採購日期")->setText(t("採購日期"));
    const QString received = t("入庫");
    // An empty 入庫 gives -1 and is let through, leaving the box without a choice. Other text that
    // is not in the list, a small "y" for example, ends the display.
    const int r = cbo入庫->findText(received);
    if (r < 0 && !received.isEmpty())
        return false; // only "Y" and "N" fit the list
    cbo入庫->setCurrentIndex(r);
    text("txt交貨日期")->setText(t("交貨日期"));
    text("txt員工姓名")->setText(t("業務員名稱"));
    text("txt員工代號")->setText(t("業務員代號"));
    cbo種類->setEditText(t("種類")); // before the lines: setting the kind empties them
    text("txt聯絡電話")->setText(t("聯絡電話"));
    text("txt備註")->setText(t("備註"));
    text("txt發票號碼")->setText(t("發票號碼"));
    // The totals come from the stored header. prepareSave works them out again from the lines
    // before anything is written.
    lbl合計->setText(orvane::DecimalText(row.number(QStringLiteral("合計"))));
    lbl稅額->setText(orvane::DecimalText(row.number(QStringLiteral("稅額"))));
    lbl總計->setText(orvane::DecimalText(row.number(QStringLiteral("總計"))));

    SourceProcess = t("流程");
    // This flag and PaymentLocked describe the order as it was when shown. They serve the early
    // refusal in guardChange; the save and the delete ask the database again.
    OutsourcingLocked = OutsourcingLocks(conn, SourceProcess, key);

    const db::Rows stored = conn.query(
        QStringLiteral(R"(select "物料代號", "物料名稱", "數量", "單位", "單價", "小計", "序", "採購單號", "流程", "外發單號")"
                       R"( from "採購明細" where "採購單號" = ? order by "序")"),
        {key});
    // The first six columns of the query stand in the order of the grid's visible columns, and
    // orderOnScreen later reads them back by the same positions.
    lines_->load(stored);
    OldLineCount = lines_->LineCount;
    // The copies are taken after the load, so they hold the order as stored; recordSaved renews
    // them after each save.
    OldLines = orvane::CopyGridToArray(fml明細);
    OldKind = TrimBlanks(cbo種類->currentText());
    OldReceived = TrimBlanks(cbo入庫->currentText());
    return true;
}

// Refuses to change or delete a locked order. It is asked twice: outside the transaction it
// answers from the flags without a query, and inside it reads the database, because a payment may
// have been entered since the order was shown. Outsourcing comes before payment, as in
// PurchaseLock.
void frmPurchdesk::guardChange(db::Connection& conn, const orvane::GuardCheck& g)
{
    if (g.adding)
        return;
    // Before any question the flags of the display refuse; inside the transaction the
    // stored purchase, its outsourcing order and its payment lines.
    const Lock lock = !g.inTransaction ? (OutsourcingLocked ? Lock::Outsourcing : PaymentLocked ? Lock::Payment : Lock::None)
                                       : StoredPurchaseLock(conn, g.key);
    if (lock != Lock::None)
        throw orvane::Refusal(LockMessage(lock), QStringLiteral("警告"), ui::Exclamation);
}

void frmPurchdesk::prepareSave()
{
    // The cell edit ends with its checks, the totals and dates are completed, a vendor or
    // buyer that was not found is emptied.
    fml明細->endEdit();
    // Comes after endEdit so that an amount still open in a cell is counted, and it uses the
    // vendor's present rate.
    ComputeTotals();
    // QLineEdit sends editingFinished on Enter or on leaving the box. A save started while the
    // cursor is still in a date box would otherwise take the date unpadded.
    for (const char* d : {"txt採購日期", "txt交貨日期"})
        text(d)->setText(orvane::PadRocDate(text(d)->text(), 7));
    // A typed code without a short name was not confirmed by a look-up. It is emptied here, and
    // checkRecord then refuses the save; a buyer without a code is merely emptied, and the save
    // goes on.
    if (lbl廠商簡稱->text().isEmpty())
        text("txt廠商代號")->clear();
    if (text("txt員工代號")->text().isEmpty())
        text("txt員工姓名")->clear();
}

// Stops at the first failing field. The number is checked in edit mode only, because a new order
// gets its number from drawNumber.
bool frmPurchdesk::checkRecord()
{
    if (FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return orvane::RefuseAt(QStringLiteral("「採購單號」欄位不可為空白!"), ui::Critical, keyBox(), false);
    if (TrimBlanks(lbl廠商簡稱->text()).isEmpty())
        return orvane::RefuseAt(QStringLiteral("「廠商」欄位不可為空白!"), ui::Critical, text("txt廠商代號"), false);
    // CheckRocDate returns 0 for a date it accepts; every other result refuses the save.
    if (orvane::CheckRocDate(text("txt採購日期")->text()) != 0)
        return orvane::RefuseAt(QStringLiteral("「採購日期」輸入錯誤!"), ui::Exclamation, text("txt採購日期"), true);
    if (orvane::CheckRocDate(text("txt交貨日期")->text()) != 0)
        return orvane::RefuseAt(QStringLiteral("「交貨日期」輸入錯誤!"), ui::Exclamation, text("txt交貨日期"), true);
    return true;
}

// Turns a database error into a refusal that carries the numbering's own title, so the user sees
// that drawing the number failed and not the save in general.
QString frmPurchdesk::drawNumber(db::Connection& conn)
{
    try {
        return orvane::NextPurchaseNumber(conn);
    } catch (const db::Error& e) {
        throw orvane::Refusal(e.message(), orvane::PurchaseNumbering().errorTitle, ui::Critical, e.detail());
    }
}

// Copies the screen into a PurchaseOrder without checking or trimming; WritePurchase trims the
// texts. The number is the one in the box, which writeRecord replaces.
PurchaseOrder frmPurchdesk::orderOnScreen() const
{
    PurchaseOrder o;
    PurchaseHeader& h = o.header;
    h.number = keyBox()->text();
    h.vendor = text("txt廠商代號")->text();
    h.date = text("txt採購日期")->text();
    h.received = cbo入庫->currentText();
    h.delivery = text("txt交貨日期")->text();
    h.buyerCode = text("txt員工代號")->text();
    h.buyerName = text("txt員工姓名")->text();
    h.kind = cbo種類->currentText();
    h.phone = text("txt聯絡電話")->text();
    h.remark = text("txt備註")->text();
    h.invoice = text("txt發票號碼")->text();
    // The labels are the source of the totals, so ComputeTotals must have run before. Text that is
    // no amount counts as 0.
    auto money = [](QLabel* l) { return orvane::MoneyFromText(l->text()).value_or(0); };
    h.total = money(lbl合計);
    h.tax = money(lbl稅額);
    h.grand = money(lbl總計);
    // The positions 0 to 5 are code, name, quantity, unit, price and amount, grid columns 1 to 6.
    // QStringList::value gives an empty text for a position that does not exist.
    for (const QStringList& r : lines_->lines())
        o.lines.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)});
    return o;
}

void frmPurchdesk::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    PurchaseOrder o = orderOnScreen();
    // The key of the request replaces the one on screen, while oldKey still names the stored order
    // that an edit rewrites.
    o.header.number = s.newKey;
    try {
        WritePurchase(conn, o, s.adding, s.oldKey);
    } catch (const PurchaseLocked& e) {
        // A lock found during the write becomes the same warning as in guardChange; other database
        // errors pass through unchanged.
        throw orvane::Refusal(LockMessage(e.lock), QStringLiteral("警告"), ui::Exclamation);
    }
}

// What was just written becomes the new starting state. Without this the Old values would still
// describe the order before the save.
void frmPurchdesk::recordSaved(const orvane::SaveRequest&)
{
    OldLines = orvane::CopyGridToArray(fml明細);
    OldLineCount = lines_->LineCount;
    OldKind = TrimBlanks(cbo種類->currentText());
    OldReceived = TrimBlanks(cbo入庫->currentText());
}

void frmPurchdesk::deleteDependents(db::Connection& conn, const QString& key)
{
    // Everything but the header row, which the form deletes (and checks) itself.
    try {
        // Has to run while the header row still exists: RemovePurchase reads 入庫, 種類 and 流程 from it
        // to take the stock back and free the outsourcing order, and throws when the row is gone.
        RemovePurchase(conn, key, false);
    } catch (const PurchaseLocked& e) {
        throw orvane::Refusal(LockMessage(e.lock), QStringLiteral("警告"), ui::Exclamation);
    }
}

void frmPurchdesk::afterFirstMode()
{
    // Orders the outsourcing programs wrote carry no 入庫: they read "N" from now on.
    std::optional<db::Error> failure;
    {
        // The inner block ends the wait cursor and closes the connection before the message box
        // opens. That is why the error is kept in failure and not shown in the handler.
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            NormalizeReceivedFlags(conn);
        } catch (const db::Error& e) {
            failure = e;
        }
    }
    if (failure)
        orvane::showError(*failure, ui::Critical, QStringLiteral("錯誤"));
}

void frmPurchdesk::noRecord()
{
    lines_->clear();
}

// Handles Enter in three boxes. False lets the key go on to its usual move to the next field, true
// means it is used up here.
bool frmPurchdesk::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    if (f == text("txt廠商代號")) {
        orvane::ChooseVendorByEnter({text("txt廠商代號"), lbl廠商簡稱, text("txt聯絡電話"), &TaxRate}, this);
        return false; // Enter then moves on
    }
    if (f == text("txt員工姓名")) {
        orvane::ChooseBuyerByEnter({text("txt員工姓名"), text("txt員工代號")}, this);
        return false;
    }
    if (f == text("txt發票號碼")) {
        // Enter in the invoice number, the last header box, goes to the code cell of the first
        // line. Rows and columns of the grid count from 1 here.
        fml明細->setCurrentCell(1, 1);
        fml明細->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void frmPurchdesk::BuildQuerySql()
{
    const PurchaseQuery q = BuildPurchaseQuery(chosenQueryField(), queryText(0), queryText(1), queryText(2));
    std::vector<int> widths;
    for (const orvane::ListColumn& c : spec().listColumns)
        widths.push_back(c.width);
    // The query returns one column more than the list shows, the number again as H採購單號. Seven
    // listed widths and this 0 make eight, one for each selected column.
    widths.push_back(0); // the hidden key
    setQuery(q.sql, q.params, std::move(widths));
}

// Turns the chosen range into a DocumentChoice and lets DocumentPrint read the rows, build the
// layout and pass the document to outputDocument.
void frmPurchdesk::PrintRecords()
{
    orvane::DocumentChoice choice;
    switch (chosenRangeKind()) {
    case RangeKind::Single:
        // A choice holds its kind and then two numbers. A single order uses the first, a range
        // uses both, and all orders need neither.
        choice = {orvane::DocumentChoice::Single, TrimBlanks(singleKeyLabel()->text()), {}};
        break;
    case RangeKind::All:
        choice = {orvane::DocumentChoice::All, {}, {}};
        break;
    case RangeKind::Range:
        choice = {orvane::DocumentChoice::Range, TrimBlanks(rangeBox(0)->text()), TrimBlanks(rangeBox(1)->text())};
        break;
    }
    const bool withoutPrices = chosenReport() == 1;
    orvane::DocumentPrint(
        PurchasePrintSpec(), choice,
        [withoutPrices](const report::Table& rows) {
            // A fresh layout is built on each call. The price choice is captured by value, so it
            // does not depend on this method's local variable.
            auto r = std::make_unique<rpt採購單>(withoutPrices);
            r->取得欲列印陣列資料(rows);
            return std::unique_ptr<report::Layout>(std::move(r));
        },
        PrintKind() == u"預覽列印", this, [this](const report::Document& doc) { outputDocument(doc); });
}

} // namespace purchdesk
