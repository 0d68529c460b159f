/*
 * Drives an order window from an OutsourcingSpec on top of RecordForm. A program places its header
 * boxes and line grid with the add functions, and the overridden steps then show, check, save and
 * delete an order. A vendor lookup or a loaded order sets TaxRate and the hidden telephone,
 * amounts() derives the totals from them and the typed amount, and writeRecord passes header,
 * lines and linked purchase to SaveOutsourcingOrder. PurchaseNumber and PaymentLocked belong to
 * the order on screen and are cleared by resetState. A filled name label stands for a code that a
 * lookup has confirmed.
 */
#include "shared/outsourcing/outsourcingform.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace orvane {

namespace {

const QString kLocked = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");

using db::q;

int upper(int k) { return UpperCaseKey(k); }

// A null or blank value shows as an empty box rather than as 0; other values pass through a double
// and come out as decimal text.
QString plainNumber(const QVariant& v)
{
    return v.isNull() || db::valueText(v).trimmed().isEmpty() ? QString() : DecimalText(db::val(db::valueText(v)).toDouble());
}

} // namespace

// Takes the description as an argument instead of reading ospec_, because the constructor calls it
// for the base class, before that member exists.
RecordFormSpec OutsourcingForm::recordSpec(const OutsourcingSpec& o)
{
    RecordFormSpec s;
    s.title = o.program;
    s.size = o.size;
    s.table = o.headerTable;
    s.keyColumn = QStringLiteral("單號");
    s.keyLimit = 9;
    s.captions = KeyCaptions::all(QStringLiteral("單號"));
    s.editWrite = RecordFormSpec::EditWrite::InPlace;
    s.documentNumbering = true;
    s.focusColumn = QStringLiteral("廠商代號");
    // Query fields are added in the order of the conditions, so the index from chosenQueryField()
    // also finds the condition in BuildQuerySql. The field carries the first column alone; the
    // search itself uses all columns of the condition.
    for (const OutsourcingCondition& c : o.conditions) {
        QueryField f;
        f.option = c.option;
        f.label = c.label;
        f.limit = c.limit;
        f.column = c.columns.value(0);
        f.boxes = 0x3;
        s.queryFields.push_back(f);
    }
    s.queryBoxes = DefaultDateRangeBoxes();
    s.queryField = o.queryResetCondition;
    s.queryResetField = o.queryResetCondition;
    s.queryKeyFilter = upper;
    s.rangeKeyFilter = upper;
    s.rangeLimit = 9;
    s.printRanges = o.printRanges;
    s.printOption = o.printOption;
    s.reports = o.reports;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.exitAsks = false;
    s.options.openInAddMode = true;
    s.options.afterAdd = RecordFormOptions::AfterAdd::NewestInEditMode;
    s.options.addSavedTitle = QStringLiteral("資料更新");
    s.options.printErrorIcon = ui::Information;
    return s;
}

// The base is initialised before the member, so recordSpec still reads a full spec and the move
// into ospec_ comes afterwards.
OutsourcingForm::OutsourcingForm(OutsourcingSpec spec, QWidget* parent)
    : RecordForm(recordSpec(spec), parent), ospec_(std::move(spec))
{
    setObjectName(ospec_.objectName);
    setAttribute(Qt::WA_QuitOnClose, ospec_.closeEndsProgram);
    // The vendor's telephone travels with the order into its purchase; kept out of sight
    // and passed over when the boxes are emptied.
    vendorPhone_ = new QLineEdit(recordPanel());
    vendorPhone_->setObjectName(QStringLiteral("VendorPhone"));
    vendorPhone_->setProperty("Tag", QStringLiteral("-1"));
    vendorPhone_->hide();
}

OutsourcingForm::~OutsourcingForm() = default;

QString OutsourcingForm::VendorPhone() const
{
    return vendorPhone_->text();
}

// The cast gives null when there is no line edit for the column. Programs may leave boxes out, so
// optional ones such as 日期 are tested before use.
QLineEdit* OutsourcingForm::txt(const QString& column) const
{
    return qobject_cast<QLineEdit*>(box(column));
}

// ---------------------------------------------------------------- building the header

QLineEdit* OutsourcingForm::addNumberBox(QRect caption, QRect box)
{
    return addTextField(QStringLiteral("單號"), QStringLiteral("txt單號"), QStringLiteral("單　　號:"), 9, caption, box);
}

QLineEdit* OutsourcingForm::addDateBox(QRect caption, QRect box)
{
    QLineEdit* d = addTextField(QStringLiteral("日期"), QStringLiteral("txt日期"), QStringLiteral("日　　期:"), 7,
                                caption, box);
    field(QStringLiteral("日期"))->keyFilter = [](int k) { return FilterKey(k, 1); };
    // Pads the date when the edit is finished. prepareSave pads again, because a save started with
    // the cursor still in the box need not have raised this signal.
    connect(d, &QLineEdit::editingFinished, d, [d] { d->setText(PadRocDate(d->text(), 7)); });
    return d;
}

QLineEdit* OutsourcingForm::addVendorBoxes(QRect caption, QRect box, QRect button, QRect shortName)
{
    QLineEdit* v = addTextField(QStringLiteral("廠商代號"), QStringLiteral("txt廠商代號"), QStringLiteral("廠商名稱:"),
                                10, caption, box);
    field(QStringLiteral("廠商代號"))->keyFilter = upper;
    scmd廠商代號 = MakeLookupButton(recordPanel(), QStringLiteral("scmd廠商代號"), QStringLiteral("廠商視窗"), button);
    lbl廠商簡稱 = MakeNameLabel(recordPanel(), QStringLiteral("lbl廠商簡稱"), shortName);
    // A change to the code empties the name, so a name left standing belongs to the code beside
    // it. prepareSave and checkRecord depend on this, and code that sets both has to set the code
    // first.
    connect(v, &QLineEdit::textChanged, this, [this] { lbl廠商簡稱->clear(); });
    connect(scmd廠商代號, &QToolButton::clicked, this, [this] { chooseVendorByButton(); });
    return v;
}

QLineEdit* OutsourcingForm::addEmployeeBoxes(const QString& caption, QRect captionRect, QRect box, QRect button,
                                             QRect name)
{
    QLineEdit* e = addTextField(QStringLiteral("員工代號"), QStringLiteral("txt員工代號"), caption, 10, captionRect, box);
    field(QStringLiteral("員工代號"))->keyFilter = upper;
    scmd員工代號 = MakeLookupButton(recordPanel(), QStringLiteral("scmd員工代號"), QStringLiteral("員工視窗"), button);
    lbl員工姓名 = MakeNameLabel(recordPanel(), QStringLiteral("lbl員工姓名"), name);
    // Same rule as for the vendor: the name survives only until the code changes.
    connect(e, &QLineEdit::textChanged, this, [this] { lbl員工姓名->clear(); });
    connect(scmd員工代號, &QToolButton::clicked, this, [this] { chooseEmployeeByButton(); });
    return e;
}

QLineEdit* OutsourcingForm::addRemarkBox(QRect caption, QRect box)
{
    return addTextField(QStringLiteral("備註"), QStringLiteral("txt備註"), QStringLiteral("備　　註:"), 40, caption, box);
}

QLineEdit* OutsourcingForm::addAmountBox(QRect caption, QRect box, bool visible)
{
    QLineEdit* a = addTextField(QStringLiteral("金額"), QStringLiteral("txt金額"), QStringLiteral("金　　額:"), 10,
                                caption, box);
    RecordField* f = field(QStringLiteral("金額"));
    f->keyFilter = [](int k) { return FilterKey(k, 3); };
    f->display = plainNumber;
    f->store = [](const QString& t) { return QVariant(db::val(t).toDouble()); };
    // Hidden, the box still exists as a field: amounts() reads its text and writeRecord handles it
    // like the other fields.
    if (!visible) {
        a->hide();
        if (QWidget* l = recordPanel()->findChild<QWidget*>(QStringLiteral("lbl金額")))
            l->hide();
    }
    return a;
}

void OutsourcingForm::addLinesGrid(QRect gridRect, QRect deleteButton, QRect lookupButton)
{
    QWidget* panel = recordPanel();
    fml明細 = new grid::SheetGrid(panel);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(gridRect.x(), gridRect.y(), gridRect.width(), gridRect.height()));
    cmd刪除 = MakeButton(panel, QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), deleteButton);
    cmd輔助 = MakeButton(panel, QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), lookupButton);
    // A click on either button leaves the focus, and with it the current cell, where it was.
    for (QPushButton* b : {cmd刪除, cmd輔助})
        b->setFocusPolicy(Qt::NoFocus);
    lines_ = std::make_unique<OutsourcingLines>(ospec_.grid, fml明細, cmd刪除, cmd輔助, this);
    // A change in the lines reaches the header's totals through this callback.
    lines_->linesChanged = [this] { RecomputeTotals(); };
}

// Narrows the given columns until the grid's shown columns fit its width. For 30 pixels too many
// and a digit 6 pixels wide, the cut is 5 + 1 = 6 characters; columns of 20 and 10 then give up 4
// and 2. Rounding each share up means the columns together lose at least the cut. The font is set
// first because the measurements depend on it.
void OutsourcingForm::fitLinesGrid(std::initializer_list<int> givingColumns)
{
    fml明細->setFont(ui::font(QStringLiteral("新細明體"), 10));
    const int excess = fml明細->widthForShownColumns() - fml明細->width();
    if (excess <= 0)
        return;
    // Each gives way in proportion to its width.
    const double digit = QFontMetricsF(fml明細->font()).horizontalAdvance(u'0');
    double giving = 0;
    for (int c : givingColumns)
        giving += fml明細->columnWidthChars(c);
    const double cut = std::ceil(excess / digit) + 1; // the rounding of each column's pixels
    for (int c : givingColumns) {
        const double w = fml明細->columnWidthChars(c);
        fml明細->setColumnWidthChars(c, w - std::ceil(cut * w / giving));
    }
}

void OutsourcingForm::paintHeader()
{
    ColourCaptions(recordPanel(), ui::vbColor(0xFF0000), {lbl廠商簡稱, lbl員工姓名});
    // A window without employee boxes has no employee label, hence the test for null.
    for (QLabel* l : {lbl廠商簡稱, lbl員工姓名}) {
        if (!l)
            continue;
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
    }
}

// ---------------------------------------------------------------- vendor and employee

void OutsourcingForm::chooseVendorByEnter()
{
    // The lookup receives the code box, the name label, the telephone box and the address of
    // TaxRate, so one choice updates them together. The tax depends on that rate, so the totals
    // are computed again right after.
    ChooseVendorByEnter({txt(QStringLiteral("廠商代號")), lbl廠商簡稱, vendorPhone_, &TaxRate}, this);
    RecomputeTotals();
    if (QLineEdit* d = txt(QStringLiteral("日期"))) {
        d->setFocus(Qt::OtherFocusReason);
        d->selectAll();
    }
}

void OutsourcingForm::chooseVendorByButton()
{
    // Without a choice the totals and the focus stay as they are; the Enter variant goes on to the
    // date in either case.
    if (!ChooseVendorByButton({txt(QStringLiteral("廠商代號")), lbl廠商簡稱, vendorPhone_, &TaxRate}, this))
        return;
    RecomputeTotals();
    if (QLineEdit* d = txt(QStringLiteral("日期"))) {
        d->setFocus(Qt::OtherFocusReason);
        d->selectAll();
    }
}

void OutsourcingForm::chooseEmployeeByEnter()
{
    QLineEdit* code = txt(QStringLiteral("員工代號"));
    const QString typed = TrimBlanks(code->text());
    const LookupRow employee = FoundOrChosen<frm員工輔助視窗>(FindEmployee(typed), typed, this);
    // The code goes first: its change signal clears the name label, which would wipe a name set
    // before it.
    code->setText(employee[0]);
    lbl員工姓名->setText(employee[1]);
}

void OutsourcingForm::chooseEmployeeByButton()
{
    QLineEdit* code = txt(QStringLiteral("員工代號"));
    const std::optional<LookupRow> employee = OpenLookup<frm員工輔助視窗>(code->text(), this);
    // A closed window or a row with a blank code leaves the present employee untouched.
    if (!employee || TrimBlanks((*employee)[0]).isEmpty())
        return;
    code->setText((*employee)[0]);
    lbl員工姓名->setText((*employee)[1]);
}

// True means the key is used up, false lets it take its normal course. The vendor box returns true
// because chooseVendorByEnter has already moved the focus to the date, and a further step would
// pass over it. Enter in the remark jumps to the first cell of the lines.
bool OutsourcingForm::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    if (f && f == txt(QStringLiteral("廠商代號"))) {
        chooseVendorByEnter();
        return true;
    }
    if (f && f == txt(QStringLiteral("員工代號")) && lbl員工姓名) {
        chooseEmployeeByEnter();
        return false; // Enter then moves on
    }
    if (f && f == txt(QStringLiteral("備註")) && fml明細) {
        fml明細->setCurrentCell(1, 1);
        fml明細->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- modes and display

void OutsourcingForm::resetState()
{
    OldLines.clear();
    OldLineCount = 0;
    PurchaseNumber.clear();
    PaymentLocked = false;
    if (lines_)
        lines_->clear();
    if (lbl廠商簡稱)
        lbl廠商簡稱->clear();
    if (lbl員工姓名)
        lbl員工姓名->clear();
}

// The totals come last, once the lines of the previous order are gone.
void OutsourcingForm::setAddDefaults()
{
    resetState();
    if (QLineEdit* d = txt(QStringLiteral("日期")))
        d->setText(TodayRoc());
    RecomputeTotals();
}

void OutsourcingForm::focusNewRecord()
{
    if (QLineEdit* v = txt(QStringLiteral("廠商代號"))) {
        v->setFocus(Qt::OtherFocusReason);
        v->selectAll();
    }
}

void OutsourcingForm::prepareDisplay()
{
    resetState();
    TaxRate = 0;
    // Until an order is on screen neither save nor delete may act on the empty boxes.
    setButtonEnabled(QStringLiteral("save"), false);
    setButtonEnabled(QStringLiteral("del"), false);
}

bool OutsourcingForm::showRow(const db::Connection& conn, const db::Row& row)
{
    const QString key = TrimBlanks(row.text(QStringLiteral("單號")));
    const db::Rows vendor = conn.query(
        QStringLiteral(R"(select v."廠商代號", v."廠商簡稱", v."電話1", v."發票稅率" from %1 h)"
                       R"( inner join "廠商資料" v on v."廠商代號" = h."廠商代號" where h."單號" = ?)")
            .arg(q(ospec_.headerTable)),
        {key});
    // An order whose vendor no longer exists is not shown: the function returns before the boxes,
    // lines and buttons are touched, so save and delete stay off as prepareDisplay left them.
    if (vendor.empty()) {
        txt(QStringLiteral("廠商代號"))->clear();
        return false;
    }
    RecordForm::showRow(conn, row);
    txt(QStringLiteral("廠商代號"))->setText(TrimBlanks(vendor.first().text(0)));
    // Set after the code box, whose change signal empties this label.
    lbl廠商簡稱->setText(TrimBlanks(vendor.first().text(1)));
    vendorPhone_->setText(TrimBlanks(vendor.first().text(2)));
    // The rate is the vendor's as stored now, so amounts() taxes an old order at today's rate and
    // not at the one in force when it was saved.
    TaxRate = db::val(vendor.first().text(3)).toDouble();
    if (lbl員工姓名)
        lbl員工姓名->setText(TrimBlanks(row.text(QStringLiteral("員工姓名"))));
    // The boxes keep the stored texts as they stand.
    for (const char* c : {"日期", "備註"}) {
        if (QLineEdit* b = txt(QString::fromUtf8(c)))
            b->setText(row.text(QString::fromUtf8(c)));
    }
    PurchaseNumber = TrimBlanks(row.text(QStringLiteral("採購單號")));
    // A snapshot taken at display time; guardChange uses it before the transaction and asks the
    // database again inside it.
    PaymentLocked = !PurchaseNumber.isEmpty() && PurchaseHasPayments(conn, PurchaseNumber);

    const db::Rows stored =
        conn.query(QStringLiteral(R"(select * from %1 where "單號" = ? order by "序")").arg(q(ospec_.lineTable)), {key});
    lines_->load(stored);
    OldLineCount = lines_->LineCount;
    // Keeps the lines as loaded, in step with OldLineCount; recordSaved renews both after a save.
    OldLines = CopyGridToArray(fml明細);
    showHeader(row);
    // Enabled last, when header, lines and payment lock all describe the same order.
    setButtonEnabled(QStringLiteral("save"), true);
    setButtonEnabled(QStringLiteral("del"), true);
    return true;
}

void OutsourcingForm::noRecord()
{
    resetState();
}

void OutsourcingForm::afterFirstMode()
{
    // The first mode runs while the window is held disabled; the new order's focus is
    // given once it takes input again.
    QTimer::singleShot(0, this, [this] {
        if (FormMode() == kModeAdd)
            focusNewRecord();
    });
}

// ---------------------------------------------------------------- save and delete

void OutsourcingForm::guardChange(db::Connection& conn, const GuardCheck& g)
{
    if (g.adding)
        return;
    // In the transaction, the purchase as stored now: a payment written since the display refuses too.
    const bool locked = g.inTransaction ? OutsourcingOrderPaid(conn, orderSpec(), g.key) : PaymentLocked;
    if (locked)
        throw Refusal(kLocked, QStringLiteral("警告"), ui::Exclamation);
}

// Brings the window into a state that can be checked and written. The open cell editor is closed
// first, so that its text counts in the totals. Codes without a confirmed name are then emptied: a
// vendor typed but not looked up is refused by checkRecord, while an employee treated the same way
// is saved as blank.
void OutsourcingForm::prepareSave()
{
    if (fml明細)
        fml明細->endEdit();
    RecomputeTotals();
    if (QLineEdit* d = txt(QStringLiteral("日期")))
        d->setText(PadRocDate(d->text(), 7));
    if (lbl廠商簡稱 && lbl廠商簡稱->text().isEmpty())
        txt(QStringLiteral("廠商代號"))->clear();
    if (lbl員工姓名 && lbl員工姓名->text().isEmpty())
        txt(QStringLiteral("員工代號"))->clear();
}

// The number is required only in edit mode, because a new order gets its number from drawNumber
// during the save. The vendor is judged by its name label, which is empty unless a lookup
// confirmed the code.
bool OutsourcingForm::checkRecord()
{
    if (FormMode() == kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return RefuseAt(QStringLiteral("「單號」欄位不可為空白!"), ui::Critical, keyBox(), false);
    if (TrimBlanks(lbl廠商簡稱->text()).isEmpty())
        return RefuseAt(QStringLiteral("「廠商」欄位不可為空白!"), ui::Critical, txt(QStringLiteral("廠商代號")), false);
    if (QLineEdit* d = txt(QStringLiteral("日期")); d && CheckRocDate(d->text()) != 0)
        return RefuseAt(QStringLiteral("「日期」輸入錯誤!"), ui::Exclamation, d, true);
    return true;
}

QString OutsourcingForm::drawNumber(db::Connection& conn)
{
    return DrawDocumentNumber(conn, ospec_.numbering);
}

// A window without a 金額 box yields a total of 0, and writeRecord then fills in no purchase. The
// grand total is the sum of the two other figures and is not read from a box.
OutsourcingAmounts OutsourcingForm::amounts() const
{
    OutsourcingAmounts a;
    QLineEdit* typed = txt(QStringLiteral("金額"));
    a.total = MoneyFromDouble(typed ? db::val(typed->text()).toDouble() : 0);
    a.tax = TaxAmount(a.total, TaxRate);
    a.grand = a.total + a.tax;
    return a;
}

// Columns and values have to grow in pairs, since writeRecord appends both to lists that are
// matched by position.
void OutsourcingForm::headerValues(QStringList& columns, db::Params& values, const OutsourcingAmounts&) const
{
    if (lbl員工姓名) {
        columns << QStringLiteral("員工姓名");
        values.push_back(TrimBlanks(lbl員工姓名->text()));
    }
}

// Puts the whole amount on the first line so that the lines add up to the header's total. An order
// of 1200 with three lines gives 1 at 1200 for the first and 0 at 0 for the other two, which carry
// just their names. Without a 印件名稱 column the names are empty.
std::vector<LinkedPurchaseLine> OutsourcingForm::purchaseLines(const GridLines& lines,
                                                              const OutsourcingAmounts& a) const
{
    const int name = lines_->column(QStringLiteral("印件名稱")) - 1;
    std::vector<LinkedPurchaseLine> out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString item = name >= 0 ? TrimBlanks(lines[i].value(name)) : QString();
        const double amount = i == 0 ? MoneyToDouble(a.total) : 0.0;
        out.push_back({item, i == 0 ? 1.0 : 0.0, amount, amount});
    }
    return out;
}

OutsourcingOrderSpec OutsourcingForm::orderSpec()
{
    OutsourcingOrderSpec o;
    o.headerTable = ospec_.headerTable;
    o.lineTable = ospec_.lineTable;
    o.process = ospec_.process;
    o.purchaseRemark = ospec_.purchaseRemark;
    o.lineColumns = ospec_.lineColumns;
    o.numericLineColumns = ospec_.numericLineColumns;
    o.lineCells = int(ospec_.grid.columns.size());
    o.workTable = ospec_.print.workTable;
    // The callback holds a pointer to this form, so the returned spec must not outlive it.
    o.post = [this](db::Connection& conn, const QStringList& line, Posting p) { postLine(conn, line, p); };
    return o;
}

// Collects the header as parallel lists of columns and values, taking the fields marked as saved
// and then those from headerValues. The order of the two lists must stay the same.
void OutsourcingForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    OutsourcingHeader h;
    h.adding = s.adding;
    h.oldKey = s.oldKey;
    h.number = s.newKey;
    h.amounts = amounts();
    for (const RecordField& f : fields()) {
        if (!f.saved)
            continue;
        h.columns << f.column;
        const QString text = TrimBlanks(fields::fieldText(f.box));
        // The key comes from the request and not from its box, because a new order's number is
        // drawn during the save. Other fields use their own conversion if they have one and are
        // otherwise stored as trimmed text.
        h.values.push_back(f.column == u"單號" ? QVariant(s.newKey) : f.store ? f.store(text) : QVariant(text));
    }
    QStringList extra;
    headerValues(extra, h.values, h.amounts);
    h.columns << extra;

    // The lines, numbered in grid order; rows within LineCount are stored even when empty.
    const GridLines lines = lines_->lines();
    // An amount of 0 or less leaves the purchase part of the header empty.
    if (h.amounts.total > 0) {
        h.purchase.vendor = TrimBlanks(txt(QStringLiteral("廠商代號"))->text());
        h.purchase.date = TrimBlanks(txt(QStringLiteral("日期"))->text());
        h.purchase.buyerCode = txt(QStringLiteral("員工代號")) ? TrimBlanks(txt(QStringLiteral("員工代號"))->text()) : QString();
        // A window that enters the employee by name keeps it in txt員工姓名 instead.
        QLineEdit* typedName = txt(QStringLiteral("員工姓名"));
        h.purchase.buyerName = lbl員工姓名 ? TrimBlanks(lbl員工姓名->text()) : typedName ? TrimBlanks(typedName->text()) : QString();
        h.purchase.phone = VendorPhone();
        h.purchaseLines = purchaseLines(lines, h.amounts);
    }
    // Passed by address, so the save works on the form's own purchase number and on its record of
    // a drawn one.
    h.purchaseNumber = &PurchaseNumber;
    h.purchaseDrawn = &purchaseDrawn_;
    SaveOutsourcingOrder(conn, orderSpec(), h, lines);
}

void OutsourcingForm::recordSaved(const SaveRequest&)
{
    // Confirmed here and not in writeRecord, where the save can still fail.
    purchaseDrawn_.committed();
    OldLines = CopyGridToArray(fml明細);
    OldLineCount = lines_->LineCount;
}

void OutsourcingForm::deleteDependents(db::Connection& conn, const QString& key)
{
    DeleteOutsourcingOrderLines(conn, orderSpec(), key);
}

// ---------------------------------------------------------------- query and print

void OutsourcingForm::BuildQuerySql()
{
    const int chosen = chosenQueryField();
    QStringList columns;
    std::vector<int> widths;
    for (const OutsourcingListColumn& c : ospec_.listColumns) {
        columns << c.expression + QStringLiteral(" as ") + q(c.heading);
        widths.push_back(c.width);
    }
    QStringList where;
    db::Params params;
    // With no valid choice the date range alone filters. An empty text becomes "%", which matches
    // any value except null.
    if (chosen >= 0 && chosen < int(ospec_.conditions.size())) {
        // Begins with the typed text: wildcards typed keep their meaning.
        QStringList either;
        for (const QString& c : ospec_.conditions[size_t(chosen)].columns) {
            either << c + QStringLiteral(" like ?");
            params.push_back(queryText(0) + QStringLiteral("%"));
        }
        where << QStringLiteral("(") + either.join(u" or ") + QStringLiteral(")");
    }
    where << ospec_.queryDateColumn + QStringLiteral(" between ? and ?");
    params.push_back(queryText(1));
    params.push_back(queryText(2));
    setQuery(QStringLiteral("select %1 from %2 where %3 order by %4")
                 .arg(columns.join(u", "), ospec_.queryFrom, where.join(u" and "), ospec_.queryOrder),
             params, std::move(widths));
}

// Turns the chosen range into a DocumentChoice: a single order by the key on display, all orders,
// or the two typed bounds, with keys trimmed. The finished document comes back through the
// callback to outputDocument.
void OutsourcingForm::PrintRecords()
{
    DocumentChoice choice;
    switch (chosenRangeKind()) {
    case RangeKind::Single:
        choice = {DocumentChoice::Single, TrimBlanks(singleKeyLabel()->text()), {}};
        break;
    case RangeKind::All:
        choice = {DocumentChoice::All, {}, {}};
        break;
    case RangeKind::Range:
        choice = {DocumentChoice::Range, TrimBlanks(rangeBox(0)->text()), TrimBlanks(rangeBox(1)->text())};
        break;
    }
    DocumentPrint(ospec_.print, choice, ospec_.layout, PrintKind() == u"預覽列印", this,
                  [this](const report::Document& doc) { outputDocument(doc); });
}

} // namespace orvane
