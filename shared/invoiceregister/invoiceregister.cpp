#include "invoiceregister.h"

#include "rptinvoicelist.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/teardown.h"

#include "platform/db/val.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace orvane {

namespace {

using db::q;

const QString kKey = QStringLiteral("發票號碼");
const QString kDate = QStringLiteral("發票日期");
const QString kNewestFirst = QStringLiteral(R"("發票日期" desc, "發票號碼" desc)");
// The counterparty's columns beside the invoice's in the display's row.
const QString kPartyCode = QStringLiteral("party_code");
const QString kPartyName = QStringLiteral("party_name");
const QString kPartyRate = QStringLiteral("party_rate");

int digits(int k) { return FilterKey(k, 1); }

// The number a box's text begins with (an empty or non-numeric text is 0).
double boxValue(const QLineEdit* e) { return db::val(e->text()).toDouble(); }

// A box's number as the column stores it.
QVariant storedAmount(const QString& text) { return db::val(text).toDouble(); }

// The first day of the month 60 days back: the start of the default date ranges.
QString rangeStart() { return TodayMinus60Roc().left(5) + QStringLiteral("01"); }

} // namespace

const InvoiceRegisterNames& VendorInvoiceNames()
{
    static const InvoiceRegisterNames n{true,
                                        QStringLiteral("Vendinvoice"),
                                        QStringLiteral("frmVendinvoice"),
                                        QStringLiteral("廠商代號"),
                                        QStringLiteral("廠商簡稱"),
                                        QStringLiteral("廠商資料"),
                                        QStringLiteral("廠商名稱:"),
                                        QStringLiteral("廠商視窗"),
                                        QStringLiteral("廠商名稱"),
                                        QStringLiteral("廠  商  名  稱:"),
                                        QStringLiteral("rpt廠商發票明細表"),
                                        QStringLiteral("廠商發票明細表"),
                                        QStringLiteral("廠　　商")};
    return n;
}

const InvoiceRegisterNames& CustomerInvoiceNames()
{
    static const InvoiceRegisterNames n{false,
                                        QStringLiteral("Clientinvoice"),
                                        QStringLiteral("frmClientinvoice"),
                                        QStringLiteral("客戶代號"),
                                        QStringLiteral("客戶簡稱"),
                                        QStringLiteral("客戶資料"),
                                        QStringLiteral("客戶名稱:"),
                                        QStringLiteral("客戶視窗"),
                                        QStringLiteral("客戶名稱"),
                                        QStringLiteral("客  戶  名  稱:"),
                                        QStringLiteral("rpt客戶發票明細表"),
                                        QStringLiteral("客戶發票明細表"),
                                        QStringLiteral("客　　戶")};
    return n;
}

RecordFormSpec InvoiceRegisterForm::description(const InvoiceRegisterNames& n)
{
    RecordFormSpec s;
    s.title = n.program;
    s.size = {11100, 6600};
    s.table = n.program;
    s.keyColumn = kKey;
    s.keyLimit = 10;
    s.captions = KeyCaptions::all(kKey);
    // Paged in date order; the newest is the latest date, among those the highest number.
    s.keyOrder = {kDate, kKey};
    s.newestOrder = kNewestFirst;
    s.focusColumn = kDate;

    // The date range stands in boxes 2 and 3; box 1 stays hidden.
    QueryField number = QueryCondition("發票號碼", "發  票  號  碼:", 10, "發票號碼", 0x6);
    QueryField party;
    party.option = n.queryOption;
    party.label = n.queryLabel;
    party.limit = 20;
    party.column = n.codeColumn;
    party.orColumn = n.nameColumn;
    party.boxes = 0x6;
    s.queryFields = {number, party};
    s.queryBoxes = DateRangeInBoxes2And3();
    s.queryBoxes[1].label = QStringLiteral("起始發票日期:");
    s.queryBoxes[2].label = QStringLiteral("結束發票日期:");
    s.queryDateColumn = kDate;
    s.queryKeyFilter = UpperCaseKey;
    s.listColumns = {{kKey, 1700},
                     {kDate, 1300},
                     {n.nameColumn, 2200},
                     {QStringLiteral("金額"), 1600, Qt::AlignRight},
                     {QStringLiteral("發票稅額"), 1500, Qt::AlignRight},
                     {QStringLiteral("發票總額"), 1600, Qt::AlignRight},
                     {QStringLiteral("說明"), 0}};
    s.listOrder = kNewestFirst;

    // The print ranges: invoice dates in the first row, invoice numbers in the second.
    s.rangeLimit = 7;
    s.rangeKeyFilter = digits;
    s.secondRange.label = QStringLiteral("發票號碼:");
    s.secondRange.limit = 10;
    s.secondRange.keyFilter = UpperCaseKey;

    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.exitAsks = false;
    s.options.openInAddMode = true;
    s.options.rangeOptionsLock = false;
    return s;
}

InvoiceRegisterForm::InvoiceRegisterForm(const InvoiceRegisterNames& n, QWidget* parent)
    : RecordForm(description(n), parent), names_(n)
{
    setObjectName(n.window);
    QWidget* panel = recordPanel();
    const int capLeft = 2400, capWidth = 1200, boxLeft = 3720, h = 360, step = 600, top0 = 600;
    auto row = [&](const QString& column, const char* box, const QString& caption, int limit, int width, int r) {
        const int top = top0 + r * step;
        return addTextField(column, QString::fromUtf8(box), caption, limit, {capLeft, top + 30, capWidth, h - 30},
                            {boxLeft, top, width, h});
    };
    txt發票號碼 = row(kKey, "txt發票號碼", QStringLiteral("發票號碼:"), 10, 1800, 0);
    txt發票日期 = row(kDate, "txt發票日期", QStringLiteral("發票日期:"), 7, 1200, 1);
    const QString codeBox = QStringLiteral("txt") + n.codeColumn;
    txtCode = row(n.codeColumn, codeBox.toUtf8().constData(), n.codeCaption, 10, 1500, 2);
    scmdCode = MakeLookupButton(panel, QStringLiteral("scmd") + n.codeColumn, n.buttonTip,
                                {boxLeft + 1530, top0 + 2 * step, 330, h});
    lblName = MakeNameLabel(panel, QStringLiteral("lbl") + n.nameColumn, {boxLeft + 1890, top0 + 2 * step, 2400, h});
    // The short name is saved with the invoice as the label shows it.
    addField(RecordField::of(n.nameColumn, lblName));
    txt金額 = row(QStringLiteral("金額"), "txt金額", QStringLiteral("金　　額:"), 10, 1800, 3);
    txt發票稅額 = row(QStringLiteral("發票稅額"), "txt發票稅額", QStringLiteral("發票稅額:"), 10, 1800, 4);
    txt發票總額 = row(QStringLiteral("發票總額"), "txt發票總額", QStringLiteral("發票總額:"), 10, 1800, 5);
    txt說明 = row(QStringLiteral("說明"), "txt說明", QStringLiteral("說　　明:"), 50, 6000, 6);

    field(kDate)->keyFilter = digits;
    field(n.codeColumn)->keyFilter = UpperCaseKey;
    for (const char* c : {"金額", "發票稅額", "發票總額"}) {
        RecordField* f = field(QString::fromUtf8(c));
        f->keyFilter = digits;
        f->store = storedAmount;
        qobject_cast<QLineEdit*>(f->box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(txt發票日期, &QLineEdit::editingFinished, this, [this] { txt發票日期->setText(PadRocDate(txt發票日期->text(), 7)); });
    // A counterparty counts as confirmed only while its short name shows.
    connect(txtCode, &QLineEdit::textChanged, lblName, &QLabel::clear);
    connect(txt發票稅額, &QLineEdit::textChanged, this, [this] { RecomputeInvoiceTotal(); });
    connect(scmdCode, &QToolButton::clicked, this, [this] { PickCounterparty(); });
    const QList<QWidget*> order{txt發票號碼, txt發票日期, txtCode, txt金額, txt發票稅額, txt發票總額, txt說明};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The print panel: a caption before the date range, the number range under it.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = rangeBox(i);
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(PadRocDate(e->text(), 7)); });
    }
    QGroupBox* group = printRangeGroup();
    const int rowStep = rangeBox(2)->y() - rangeBox(0)->y();
    group->resize(group->width(), group->height() + rowStep);
    for (int i = 0; i < 4; ++i)
        rangeBox(i)->move(rangeBox(i)->x(), rangeBox(i)->y() + rowStep);
    for (QLabel* l : group->findChildren<QLabel*>()) {
        if (l->objectName().startsWith(QStringLiteral("lbl列印範圍")))
            l->move(l->x(), l->y() + rowStep);
    }
    if (auto* single = singleKeyLabel())
        single->hide(); // the options mark a choice only: the boxes always say what prints
    if (auto* second = group->findChild<QLabel*>(QStringLiteral("lbl列印範圍(2)")))
        second->setObjectName(QStringLiteral("Label2(3)"));
    auto* dates = new QLabel(QStringLiteral("發票日期:"), group);
    dates->setObjectName(QStringLiteral("Label2(1)"));
    dates->setGeometry(printOption(0)->x(), rangeBox(0)->y(), rangeBox(0)->x() - printOption(0)->x(), rangeBox(0)->height());
    for (const char* b : {"ssc列印", "ssc預覽列印", "ssc回前畫面_列印"}) {
        if (auto* w = printPanel()->findChild<QPushButton*>(QString::fromUtf8(b)))
            w->move(w->x(), w->y() + rowStep);
    }
}

InvoiceRegisterForm::~InvoiceRegisterForm()
{
    DisconnectChildrenFrom(this);
}

// ---------------------------------------------------------------- counterparty and tax

void InvoiceRegisterForm::ConfirmCode()
{
    if (names_.vendor)
        ChooseVendorByEnter({txtCode, lblName, nullptr, &TaxRate}, this);
    else
        ChooseCustomerByEnter({txtCode, lblName, &TaxRate}, this);
}

void InvoiceRegisterForm::PickCounterparty()
{
    const bool chosen = names_.vendor ? ChooseVendorByButton({txtCode, lblName, nullptr, &TaxRate}, this)
                                      : ChooseCustomerByButton({txtCode, lblName, &TaxRate}, this);
    if (chosen)
        txt金額->setFocus(Qt::OtherFocusReason);
}

void InvoiceRegisterForm::ComputeInvoiceTax()
{
    // Setting the tax recomputes the total.
    txt發票稅額->setText(MoneyText(TaxAmount(MoneyFromDouble(boxValue(txt金額)), TaxRate)));
}

void InvoiceRegisterForm::RecomputeInvoiceTotal()
{
    txt發票總額->setText(FormatFixed(boxValue(txt金額) + boxValue(txt發票稅額), 0));
}

bool InvoiceRegisterForm::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    if (f == txtCode && !fields::isLocked(txtCode))
        ConfirmCode();
    else if (f == txt金額 && !fields::isLocked(txt金額))
        ComputeInvoiceTax();
    return false; // the Enter goes on to the next box
}

// ---------------------------------------------------------------- modes and display

void InvoiceRegisterForm::setAddDefaults()
{
    txt發票日期->setText(TodayRoc());
}

void InvoiceRegisterForm::focusNewRecord()
{
    txt發票號碼->setFocus(Qt::OtherFocusReason);
    txt發票號碼->selectAll();
}

void InvoiceRegisterForm::afterFirstMode()
{
    // The window takes input again only after its first mode: the number gets the focus then.
    QTimer::singleShot(0, this, [this] {
        if (FormMode() == kModeAdd)
            focusNewRecord();
    });
}

StoredImage::Queries InvoiceRegisterForm::displayReads(const KeySql& key)
{
    // The counterparty as the master holds it now, joined to the invoice's row: one read.
    return {{QStringLiteral("select i.*, m.%1 as %5, m.%2 as %6, m.\"發票稅率\" as %7 from %3 i left join %4 m on m.%1 = i.%1"
                            " where i.%8 = %9")
                 .arg(q(names_.codeColumn), q(names_.nameColumn), q(names_.program), q(names_.master), q(kPartyCode),
                      q(kPartyName), q(kPartyRate), q(kKey), key.sql),
             key.params}};
}

bool InvoiceRegisterForm::showRow(const db::Connection&, const db::Row& row)
{
    const QString key = TrimBlanks(row.text(kKey));
    // No counterparty in the master: the fields stay empty and the rate stays what it was.
    if (!row.isNull(kPartyCode)) {
        txtCode->setText(TrimBlanks(row.text(kPartyCode)));
        lblName->setText(TrimBlanks(row.text(kPartyName)));
        TaxRate = db::val(TrimBlanks(row.text(kPartyRate))).toDouble();
    }
    txt發票號碼->setText(key);
    txt發票日期->setText(TrimBlanks(row.text(kDate)));
    txt金額->setText(StoredNumberText(row.value(QStringLiteral("金額"))));
    // The tax sets a total of its own; the stored total follows it.
    txt發票稅額->setText(StoredNumberText(row.value(QStringLiteral("發票稅額"))));
    txt發票總額->setText(StoredNumberText(row.value(QStringLiteral("發票總額"))));
    txt說明->setText(TrimBlanks(row.text(QStringLiteral("說明"))));
    return true;
}

// ---------------------------------------------------------------- save

void InvoiceRegisterForm::prepareSave()
{
    // A code typed but never confirmed is dropped, also when a check then refuses.
    if (lblName->text().isEmpty())
        txtCode->clear();
}

bool InvoiceRegisterForm::checkRecord()
{
    if (CheckRocDate(TrimBlanks(txt發票日期->text())) != 0) {
        ui::msgBox(QStringLiteral("「發票日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        txt發票日期->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (TrimBlanks(txt發票號碼->text()).isEmpty() || TrimBlanks(txt發票日期->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- query panel

void InvoiceRegisterForm::BuildQuerySql()
{
    const int option = chosenQueryField();
    if (option != 0 && option != 1)
        return; // no condition chosen: the last query stays
    QStringList columns;
    std::vector<int> widths;
    for (const ListColumn& c : spec().listColumns) {
        columns.push_back(q(c.column));
        widths.push_back(c.width);
    }
    columns.push_back(q(kKey) + QStringLiteral(" as ") + q(QStringLiteral("H") + kKey));
    widths.push_back(0);
    // The typed text is bound as a pattern: a "%" or "_" in it keeps its wildcard meaning.
    const QString text = queryText(0);
    QString condition;
    db::Params params;
    if (option == 0) {
        condition = QStringLiteral("%1 like ?").arg(q(kKey));
        params.push_back(text + u'%');
    } else {
        condition = QStringLiteral("(coalesce(%1, '') like ? or coalesce(%2, '') like ?)")
                        .arg(q(names_.codeColumn), q(names_.nameColumn));
        params.push_back(text + u'%');
        params.push_back(u'%' + text + u'%');
    }
    // Both dates included, compared as text: an empty end date lists nothing.
    condition += QStringLiteral(" and %1 >= ? and %1 <= ?").arg(q(kDate));
    params.push_back(queryText(2));
    params.push_back(queryText(3));
    setQuery(QStringLiteral("select %1 from %2 where %3 order by %4")
                 .arg(columns.join(u", "), q(names_.program), condition, kNewestFirst),
             params, std::move(widths));
}

// ---------------------------------------------------------------- print panel

void InvoiceRegisterForm::printPanelOpening()
{
    rangeBox(0)->setText(rangeStart());
    rangeBox(1)->setText(MonthEndRoc());
    rangeBox(2)->clear();
    rangeBox(3)->setText(QString(10, u'z'));
}

void InvoiceRegisterForm::setPrintRange()
{
    // Whatever option is marked, the four boxes say what prints.
    // Every number that begins with what was typed.
    QString to = rangeBox(3)->text();
    if (to.size() < 10)
        to += QString(10 - to.size(), u'z');
    PrintRequest r = PrintRequest::codes(TrimBlanks(rangeBox(2)->text()), to);
    r.dateFrom = TrimBlanks(rangeBox(0)->text());
    r.dateTo = TrimBlanks(rangeBox(1)->text());
    if (r.dateTo.isEmpty())
        r.dateTo = QStringLiteral("9999999");
    setPrintRequest(r);
}

std::unique_ptr<report::Layout> InvoiceRegisterForm::makeRoster()
{
    return std::make_unique<InvoiceListLayout>(printRequest(), names_);
}

} // namespace orvane
