/*
 * Runs the quotation window on top of RecordForm, whose hooks are overridden here to fill, show,
 * check, save, query and print a quotation. The constructor lays out the header boxes and hands
 * the grid to lines_, which reports changed lines back through linesChanged. SumQuoteLines then
 * turns the lines and the customer's TaxRate into the hidden amounts. For saving,
 * quotationOnScreen gathers boxes and lines into one Quotation, which writeRecord passes to the
 * database functions. The customer's name label doubles as state: while it is empty, the code in
 * the box counts as not looked up.
 */
#include "frmquotedesk.h"

#include "rptquotation.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/rights.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/copydialog.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/documentprint.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"

#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/process/process.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using orvane::TrimBlanks;

namespace quotedesk {

namespace {

const QString kTable = QStringLiteral("報價資料");
const QString kKey = QStringLiteral("報價單號");

// These wrappers give RecordField::keyFilter the one-argument form it takes; the second argument
// of FilterKey picks which keys pass.
int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }
int decimals(int k) { return orvane::FilterKey(k, 3); }

QString numberText(const QVariant& v)
{
    return orvane::StoredNumberText(v);
}

} // namespace

// Runs as an argument of the RecordForm constructor, before any member of this form exists, so it
// must not read form state.
orvane::RecordFormSpec frmQuotedesk::description()
{
    using orvane::QueryField;
    orvane::RecordFormSpec s = orvane::NumberedDocumentSpec(QStringLiteral("Quotedesk"), {11400, 7800}, kTable, kKey, 9,
                                                            QStringLiteral("客戶代號"));
    // Box 1 hidden, the two dates shown.
    auto condition = [](const char* option, const char* label, int limit, const char* column, QueryField::Match m) {
        return orvane::QueryCondition(option, label, limit, column, 0x6, m);
    };
    s.queryFields = {condition("報價單號", "報價單號:", 9, "報價單號", QueryField::BeginsWith),
                     condition("客戶代號", "客戶代號:", 10, "客戶代號", QueryField::BeginsWith),
                     condition("客戶簡稱", "客戶簡稱:", 10, "客戶簡稱", QueryField::Contains),
                     condition("印件名稱", "印件名稱:", 50, "印件名稱", QueryField::Contains)};
    s.queryBoxes = orvane::DateRangeInBoxes2And3();
    // BuildQuerySql passes the same column widths again; a width changed here has to be changed
    // there too.
    s.listColumns = {{QStringLiteral("報價單號"), 1300},
                     {QStringLiteral("報價日期"), 0},
                     {QStringLiteral("客戶"), 1300},
                     {QStringLiteral("印件名稱"), 3600},
                     {QStringLiteral("訂購數量"), 1200, Qt::AlignRight},
                     {QStringLiteral("成交單價"), 1200, Qt::AlignRight},
                     {QStringLiteral("成交總價"), 1300, Qt::AlignRight}};
    // The position in this list is what counts: printPanelOpening chooses entry 0, the single
    // quotation, each time the panel opens.
    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    s.printOption = 0;
    // PrintQuotations casts the chosen position straight to QuoteLayout, so the order of these
    // four names must follow that enumeration. A fifth report would also need the upper bound of 3
    // raised there.
    s.reports = {QStringLiteral("報價單"), QStringLiteral("不印單價"), QStringLiteral("不印金額"),
                 QStringLiteral("不印單價、金額")};
    s.options.escAsks = true;
    s.options.closeBoxAsks = false;
    s.options.exitAsks = true;
    s.options.afterAdd = orvane::RecordFormOptions::AfterAdd::NewestInEditMode;
    s.options.addSavedTitle = QStringLiteral("資料儲存");
    s.options.printWithoutDialog = true;
    s.options.printErrorIcon = ui::Information;
    return s;
}

frmQuotedesk::frmQuotedesk(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmQuotedesk"));
    QWidget* panel = recordPanel();
    const int cap = 1200, h = 330;
    auto numberField = [&](const char* column) {
        orvane::RecordField* f = field(QString::fromUtf8(column));
        f->display = numberText;
        f->keyFilter = decimals;
    };

    // Row 1: number, customer, date, deal mark.
    addTextField(kKey, QStringLiteral("txt報價單號"), QStringLiteral("報價單號:"), 9, {120, 150, cap, h},
                 {1320, 120, 1200, h + 30});
    QLineEdit* customer = addTextField(QStringLiteral("客戶代號"), QStringLiteral("txt客戶代號"),
                                       QStringLiteral("客戶名稱:"), 10, {2640, 150, cap, h}, {3840, 120, 1140, h + 30});
    field(QStringLiteral("客戶代號"))->keyFilter = upper;
    scmd客戶代號 = orvane::MakeLookupButton(panel, QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"),
                                         {5010, 120, 330, h + 30});
    lbl客戶簡稱 = orvane::MakeNameLabel(panel, QStringLiteral("lbl客戶簡稱"), {5370, 120, 1890, h + 30});
    QLineEdit* date = addTextField(QStringLiteral("報價日期"), QStringLiteral("txt報價日期"),
                                   QStringLiteral("報價日期:"), 7, {7280, 150, cap - 120, h}, {8360, 120, 1000, h + 30});
    field(QStringLiteral("報價日期"))->keyFilter = digits;
    QLineEdit* won = addTextField(QStringLiteral("成交狀態"), QStringLiteral("txt成交狀態"), QStringLiteral("成交:"), 1,
                                  {9460, 150, 660, h}, {10120, 120, 480, h + 30});
    won->setAlignment(Qt::AlignCenter);

    // Row 2: the piece and its size.
    addTextField(QStringLiteral("印件名稱"), QStringLiteral("txt印件名稱"), QStringLiteral("印件名稱:"), 40,
                 {120, 630, cap, h}, {1320, 600, 5750, h + 30});
    addCaption(QStringLiteral("lbl成品規格"), QStringLiteral("成品規格:"), {7160, 630, cap, h});
    cbo成品規格 = new QComboBox(panel);
    cbo成品規格->setObjectName(QStringLiteral("cbo成品規格"));
    cbo成品規格->setEditable(true);
    cbo成品規格->setProperty("Tag", QStringLiteral("-1"));
    cbo成品規格->setGeometry(ui::twRect(8360, 600, 2760, h + 30));
    orvane::RecordField spec = orvane::RecordField::of(QStringLiteral("成品規格"), cbo成品規格);
    // A kept field stays out of the form's own unlocking, which is why showRow unlocks this box
    // itself and setAddDefaults empties its text. The same holds for 單位.
    spec.kept = true;
    addField(spec);

    // Row 3: quantity and unit, unit price, tax kind, deal total.
    QLineEdit* quantity = addTextField(QStringLiteral("訂購數量"), QStringLiteral("txt訂購數量"),
                                       QStringLiteral("訂購數量:"), 8, {120, 1110, cap, h}, {1320, 1080, 1000, h + 30});
    quantity->setAlignment(Qt::AlignRight);
    numberField("訂購數量");
    cbo單位 = new QComboBox(panel);
    cbo單位->setObjectName(QStringLiteral("cbo單位"));
    cbo單位->setEditable(true);
    cbo單位->setProperty("Tag", QStringLiteral("-1"));
    cbo單位->setGeometry(ui::twRect(2350, 1080, 800, h + 30));
    orvane::RecordField unit = orvane::RecordField::of(QStringLiteral("單位"), cbo單位);
    unit.kept = true;
    addField(unit);
    QLineEdit* price = addTextField(QStringLiteral("成交單價"), QStringLiteral("txt成交單價"),
                                    QStringLiteral("單        價:"), 11, {3240, 1110, 1500, h}, {4740, 1080, 1200, h + 30});
    price->setAlignment(Qt::AlignRight);
    numberField("成交單價");
    addCaption(QStringLiteral("lbl稅率別"), QStringLiteral("稅率別:"), {5980, 1110, 820, h});
    cbo稅率別 = new QComboBox(panel);
    cbo稅率別->setObjectName(QStringLiteral("cbo稅率別"));
    cbo稅率別->setGeometry(ui::twRect(6800, 1080, 920, h + 30));
    addField(orvane::RecordField::of(QStringLiteral("稅率別"), cbo稅率別));
    QLineEdit* total = addTextField(QStringLiteral("成交總價"), QStringLiteral("txt成交總價"),
                                    QStringLiteral("總        價:"), 10, {7740, 1110, 1620, h}, {9360, 1080, 1200, h + 30});
    total->setAlignment(Qt::AlignRight);
    field(QStringLiteral("成交總價"))->display = numberText;
    scmd計算利潤 = orvane::MakeButton(panel, QStringLiteral("scmd計算利潤"), QStringLiteral("計"), {10620, 1080, 420, h + 30});
    scmd計算利潤->setFocusPolicy(Qt::NoFocus);

    // Row 4: telephone, fax, contact.
    addTextField(QStringLiteral("聯絡電話"), QStringLiteral("txt聯絡電話"), QStringLiteral("聯絡電話:"), 19,
                 {120, 1590, cap, h}, {1320, 1560, 2200, h + 30});
    addTextField(QStringLiteral("傳真電話"), QStringLiteral("txt傳真電話"), QStringLiteral("傳真電話:"), 19,
                 {3600, 1590, cap, h}, {4800, 1560, 2200, h + 30});
    addTextField(QStringLiteral("聯絡人"), QStringLiteral("txt聯絡人"), QStringLiteral("聯  絡  人:"), 20,
                 {7040, 1590, 1320, h}, {8360, 1560, 2760, h + 30});

    // The amounts the lines give: stored and printed, never shown.
    int hiddenLeft = 120;
    // SumQuoteLines writes these three boxes and quotationOnScreen reads them, so they must exist
    // although nobody sees them. They are set side by side from 120 in steps of 2000 (120, 2120,
    // 4120). The caption is hidden by object name and again by its text, which covers a label that
    // carries only one of the two.
    for (const char* column : {"合計", "稅額", "總計"}) {
        const QString c = QString::fromUtf8(column);
        QLineEdit* e = addTextField(c, QStringLiteral("txt") + c, c + u':', 11, {hiddenLeft, 7000, 600, h},
                                    {hiddenLeft + 600, 7000, 1200, h});
        e->setAlignment(Qt::AlignRight);
        field(c)->display = numberText;
        e->hide();
        if (QLabel* l = panel->findChild<QLabel*>(QStringLiteral("lbl") + c))
            l->hide();
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            if (l->text() == c + u':')
                l->hide();
        }
        hiddenLeft += 2000;
    }

    // The tabs: the lines and the remark.
    tab明細 = new QTabWidget(panel);
    tab明細->setObjectName(QStringLiteral("tab明細"));
    tab明細->setGeometry(ui::twRect(120, 2040, 11100, 4080));
    fml明細 = new grid::SheetGrid;
    fml明細->setObjectName(QStringLiteral("fml明細"));
    tab明細->addTab(fml明細, QStringLiteral("明細"));
    txt備註 = new QPlainTextEdit;
    txt備註->setObjectName(QStringLiteral("txt備註"));
    tab明細->addTab(txt備註, QStringLiteral("備註"));
    orvane::RecordField remark = orvane::RecordField::of(QStringLiteral("備註"), txt備註);
    addField(remark);

    scmd輔助 = orvane::MakeButton(panel, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {120, 6240, 1320, 420});
    scmd刪除 = orvane::MakeButton(panel, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {1500, 6240, 1320, 420});
    for (QPushButton* b : {scmd輔助, scmd刪除})
        b->setFocusPolicy(Qt::NoFocus);

    Toolbar2 = new QToolBar(panel);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    orvane::ShowPictures(Toolbar2);
    Toolbar2->setGeometry(ui::twRect(3000, 6180, 8220, 900));
    const struct {
        const char* caption;
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;
    } buttons[] = {{" 成交 ", "成交", "成交", QStyle::SP_DialogApplyButton},
                   {"客戶", "客戶", "客戶", QStyle::SP_DirHomeIcon},
                   {"片語", "片語", "片語", QStyle::SP_FileDialogInfoView},
                   {"單價", "單價", "單價計算", QStyle::SP_FileDialogListView},
                   {"複製", "複製", "複製", QStyle::SP_FileLinkIcon},
                   {"預視", "預視", "預視", QStyle::SP_FileDialogDetailedView},
                   {"小算盤", "小算盤", "小算盤", QStyle::SP_ComputerIcon}};
    for (const auto& b : buttons) {
        // The key serves three times: as the action's object name, as its key in toolbar2_ and as
        // the text Toolbar2_ButtonClick compares. The caption may differ from it, as " 成交 " with
        // its blanks does, but a changed key has to be changed in all the places that look it up.
        const QString key = QString::fromUtf8(b.key);
        QAction* a = orvane::AddPictureButton(Toolbar2, QString::fromUtf8(b.caption), b.icon);
        // The copy's dialog and the preview open windows; the others decide, compute or
        // start another program.
        if (key == u"複製" || key == u"預視")
            orvane::OpensWindow(a);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar2_ButtonClick(key); });
        toolbar2_.insert(key, a);
    }

    // lines_ works on the grid and the two buttons, so it can only be made after them, and it must
    // exist before the callbacks below are set.
    lines_ = std::make_unique<QuoteLines>(fml明細, scmd刪除, scmd輔助, this);
    // A line's text of forty bytes and an amount of ten digits with decimals show whole on
    // one line: 內容 takes twenty wide characters, the quantity, price and amount columns
    // such an amount, the number its nine digits, and the window, the tab and the grid grow to the right by what the
    // columns took.
    const int narrow = fml明細->widthForShownColumns();
    fml明細->setColumnWidthChars(QuoteLines::內容, 40.5);
    for (int c : {QuoteLines::數量, QuoteLines::單價, QuoteLines::小計})
        fml明細->setColumnWidthChars(c, 13.3);
    // A quotation number's nine digits with the cell's margins.
    fml明細->setColumnWidthChars(QuoteLines::報價單號, 10);
    // The width before the columns were set is taken off the width after: if the shown columns
    // went from 700 to 820, the extra is 120, and both the window body and the tab grow by it.
    // Measuring narrow after a column was set would make the window too small for the grid.
    const int extra = fml明細->widthForShownColumns() - narrow;
    widenBody(extra);
    tab明細->resize(tab明細->width() + extra, tab明細->height());
    // lines_ knows nothing of the form; it asks for the customer's code and reports changes
    // through these two callbacks.
    lines_->customerCode = [this] { return text("txt客戶代號")->text(); };
    lines_->linesChanged = [this] { SumQuoteLines(); };

    // Any change of the code empties the name, so a name on the label belongs to the code in the
    // box. prepareSave and checkRecord rely on this. Code that sets both must therefore set the
    // box first and the label second, or the label is wiped again.
    connect(customer, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(orvane::PadRocDate(date->text(), 7)); });
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { CustomerByButton(); });
    connect(scmd計算利潤, &QPushButton::clicked, this, [this] { ComputeDealPrice(); });
    connect(quantity, &QLineEdit::textChanged, this, [this] { UpdateDealTotal(); });
    connect(price, &QLineEdit::textChanged, this, [this] { UpdateDealTotal(); });
    // A won quotation keeps its number: the press never reaches the rename question.
    keyBox()->installEventFilter(this);
}

frmQuotedesk::~frmQuotedesk() = default;

// Returning true swallows the mouse press on the number box when the deal mark is "Y"; with "N" or
// an empty mark the press goes on to RecordForm.
bool frmQuotedesk::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == keyBox() && e->type() == QEvent::MouseButtonPress
        && TrimBlanks(text("txt成交狀態")->text()) == u"Y")
        return true;
    return RecordForm::eventFilter(watched, e);
}

// ---------------------------------------------------------------- amounts

void frmQuotedesk::SumQuoteLines()
{
    // The namespace must be spelled out: inside the class the plain name finds this method and not
    // the free function. The same goes for ComputeDealPrice and MarkQuotationWon below. The tax is
    // worked out with the TaxRate of the moment, so whoever changes the rate has to sum again.
    const QuoteTotals t = quotedesk::SumQuoteLines(lines_->amounts(), TaxRate);
    text("txt合計")->setText(t.sum);
    text("txt稅額")->setText(t.tax);
    text("txt總計")->setText(t.total);
}

// Works out unit price and total from the quantity and the untaxed sum of the lines in 合計. When no
// price can be given, both boxes keep what they had.
void frmQuotedesk::ComputeDealPrice()
{
    const std::optional<DealPrice> d =
        quotedesk::ComputeDealPrice(text("txt訂購數量")->text(), text("txt合計")->text());
    if (!d)
        return;
    // The price goes in first: its change runs UpdateDealTotal, which writes quantity times price
    // into the total box by way of DealTotal. The total set on the next line then replaces that,
    // so the computed total is the one that stays.
    text("txt成交單價")->setText(d->unitPrice);
    text("txt成交總價")->setText(d->total);
}

// Runs on each change of the quantity or the unit price, so a total typed by hand lasts only until
// one of them changes.
void frmQuotedesk::UpdateDealTotal()
{
    text("txt成交總價")->setText(DealTotal(text("txt訂購數量")->text(), text("txt成交單價")->text()));
}

// ---------------------------------------------------------------- document controls

void frmQuotedesk::EnableDocumentControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{fml明細, scmd客戶代號, scmd輔助, scmd刪除})
        w->setEnabled(true);
    for (const char* k : {"成交", "複製", "預視"})
        toolbar2_.value(QString::fromUtf8(k))->setEnabled(true);
}

// These three act on a stored quotation, which a new entry does not have yet.
// EnableDocumentControls switches the same buttons on, so this has to be called after it.
void frmQuotedesk::DisableDocumentButtons()
{
    for (const char* k : {"成交", "複製", "預視"})
        toolbar2_.value(QString::fromUtf8(k))->setEnabled(false);
}

void frmQuotedesk::EnableMasterDataButtons()
{
    // The right to the whole 基本資料 area decides whether the buttons can be pressed; the finer right
    // to each program is checked on the click, in Toolbar2_ButtonClick.
    const bool on = MasterDataButtonsEnabled(orvane::ctx.AreaRight.at(size_t(orvane::Area::基本資料)));
    toolbar2_.value(QStringLiteral("客戶"))->setEnabled(on);
    toolbar2_.value(QStringLiteral("片語"))->setEnabled(on);
}

QString frmQuotedesk::LoadDefaultRemark()
{
    // The error is carried out of the inner block so that the wait cursor is gone before the
    // message box opens. After a failure, or with no preset stored, the remark is empty and the
    // new entry goes on.
    std::optional<db::Error> failure;
    QString remark;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            const db::Rows rows = conn.query(QStringLiteral(R"(select "備註" from "Remarkpresets" limit 1)"));
            if (!rows.empty())
                remark = TrimBlanks(rows.first().text(0));
        } catch (const db::Error& e) {
            failure = e;
        }
    }
    if (failure)
        orvane::showError(*failure, ui::Critical, QStringLiteral("取得預設值資料錯誤"));
    return remark;
}

void frmQuotedesk::fillTaxKinds()
{
    // The list is emptied first because this runs for each new or shown record and would otherwise
    // grow by two entries every time. It has to be filled before a stored tax kind can be selected
    // in it, since the box takes no typed text.
    cbo稅率別->clear();
    cbo稅率別->addItems({QStringLiteral("外稅"), QStringLiteral("未稅")});
    cbo稅率別->setCurrentIndex(0);
}

// ---------------------------------------------------------------- customer

void frmQuotedesk::customerFill(const orvane::LookupRow& customer)
{
    // The columns of the lookup row are code, short name, telephone, fax, contact and tax rate, in
    // that order. The code is set before the name because a changed code clears the label.
    text("txt客戶代號")->setText(TrimBlanks(customer[0]));
    lbl客戶簡稱->setText(TrimBlanks(customer[1]));
    text("txt聯絡電話")->setText(TrimBlanks(customer[2]));
    const double rate = db::val(customer[5]).toDouble();
    // A rate of zero or below counts as no tax: 5 stays 5, while -5 becomes 0. The sum at the end
    // is needed because the new rate alters 稅額 and 總計 even though no line changed.
    TaxRate = rate > 0 ? rate : 0;
    text("txt傳真電話")->setText(TrimBlanks(customer[3]));
    text("txt聯絡人")->setText(TrimBlanks(customer[4]));
    SumQuoteLines();
}

void frmQuotedesk::CustomerByCode()
{
    const QString typed = TrimBlanks(text("txt客戶代號")->text());
    // A row with an empty code means that no such customer was found; the lookup window then opens
    // on the typed text. Closing it without a choice leaves the boxes as they are, with the name
    // still empty if the code was changed, and checkRecord will refuse the record.
    orvane::LookupRow customer = orvane::FindCustomer(typed, QStringLiteral("依客戶代號取得客戶資料錯誤"));
    if (TrimBlanks(customer[0]).isEmpty()) {
        const std::optional<orvane::LookupRow> chosen = orvane::OpenLookup<frm客戶輔助視窗>(typed, this);
        if (!chosen || TrimBlanks((*chosen)[0]).isEmpty())
            return;
        customer = *chosen;
    }
    customerFill(customer);
}

void frmQuotedesk::CustomerByButton()
{
    // The button ignores what is typed and opens the window on an empty text. After a choice the
    // focus goes on to the date, as the customer is then complete.
    const std::optional<orvane::LookupRow> chosen = orvane::OpenLookup<frm客戶輔助視窗>(QString(), this);
    if (!chosen || TrimBlanks((*chosen)[0]).isEmpty())
        return;
    customerFill(*chosen);
    text("txt報價日期")->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- record hooks

void frmQuotedesk::setAddDefaults()
{
    // Goes back to zero before anything is summed, so that the tax of the customer shown last does
    // not reach the new quotation.
    TaxRate = 0;
    cbo成品規格->setEditText(QString());
    cbo單位->setEditText(QString());
    lbl客戶簡稱->clear();
    EnableDocumentControls();
    // Has to follow EnableDocumentControls, which has just switched these buttons on together with
    // the grid.
    DisableDocumentButtons();
    lines_->clear();
    txt備註->setPlainText(LoadDefaultRemark());
    text("txt成交狀態")->setText(QStringLiteral("N"));
    fillTaxKinds();
    lockField(text("txt成交狀態"));
    text("txt報價日期")->setText(orvane::TodayRoc());
    // With the lines cleared and the rate at zero, this resets the three hidden amounts, which
    // would otherwise be saved with the values of the previous quotation.
    SumQuoteLines();
}

// Clears what a shown quotation brings beside its plain fields: lines, customer name and tax rate.
// Unlike setAddDefaults it leaves 成交, 複製 and 預視 switched on, since a stored record can be won,
// copied and previewed.
void frmQuotedesk::prepareDisplay()
{
    lines_->clear();
    lockField(text("txt成交狀態"));
    lbl客戶簡稱->clear();
    TaxRate = 0;
    text("txt成交狀態")->setText(QStringLiteral("N"));
    fillTaxKinds();
    EnableDocumentControls();
}

bool frmQuotedesk::showRow(const db::Connection& conn, const db::Row& row)
{
    // The grid is repainted once, whichever way the display ends.
    fml明細->setRedraw(false);
    struct Thaw {
        grid::SheetGrid* g;
        ~Thaw() { g->setRedraw(true); }
    } thaw{fml明細};
    const QString key = TrimBlanks(row.text(kKey));
    // The inner join gives no row when the quotation's customer is missing from 客戶資料. The display
    // then stops with false before any field is filled, because without the customer there is
    // neither a name nor a tax rate.
    const db::Rows customer = conn.query(
        QStringLiteral(R"(select h."客戶代號", c."客戶簡稱", c."發票稅率" from "報價資料" h)"
                       R"( inner join "客戶資料" c on c."客戶代號" = h."客戶代號" where h."報價單號" = ?)"),
        {key});
    if (customer.empty()) {
        text("txt客戶代號")->clear();
        return false;
    }
    if (!RecordForm::showRow(conn, row))
        return false;
    // Code first, then name: writing a different code clears the label through textChanged.
    text("txt客戶代號")->setText(TrimBlanks(customer.first().text(0)));
    lbl客戶簡稱->setText(TrimBlanks(customer.first().text(1)));
    const double rate = customer.first().number(2);
    // Set before the lines are loaded, so that sums taken from then on use this customer's rate.
    TaxRate = rate > 0 ? rate : 0;

    const db::Rows stored = conn.query(
        QStringLiteral(R"(select "項目", "內容", "數量", "單位", "單價", "小計", "報價單號", "序")"
                       R"( from "報價明細" where "報價單號" = ? order by "序")"),
        {key});
    lines_->load(stored);
    // The two phrase boxes are kept out of the form's unlocking; a shown record takes entries.
    orvane::fields::UnlockControl(cbo成品規格);
    orvane::fields::UnlockControl(cbo單位);
    return true;
}

void frmQuotedesk::prepareSave()
{
    // An edit still open in a cell is ended first, because quotationOnScreen takes the lines from
    // lines_ and not from the cell's editor. An open drop-down list of the grid is put away as
    // well.
    fml明細->endEdit();
    if (grid::CellList* l = fml明細->findList(fml明細->objectName()))
        l->hide();
    QLineEdit* date = text("txt報價日期");
    date->setText(orvane::PadRocDate(date->text(), 7));
    // An empty name means that the code was typed but never looked up. It is removed here so that
    // an unchecked code cannot be stored.
    if (lbl客戶簡稱->text().isEmpty())
        text("txt客戶代號")->clear();
}

bool frmQuotedesk::checkRecord()
{
    auto refuse = [](const QString& message, unsigned icon, QWidget* box) {
        ui::msgBox(message, icon, QStringLiteral("錯誤"));
        if (box)
            box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only edit mode insists on a number in the box, since drawNumber supplies one for new
    // quotations.
    if (FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return refuse(QStringLiteral("「報價單號」欄位不可為空白!"), ui::Critical, nullptr);
    // Tests the name and not the code, so a code that was typed but not confirmed by a lookup is
    // refused too.
    if (TrimBlanks(lbl客戶簡稱->text()).isEmpty())
        return refuse(QStringLiteral("「客戶」欄位不可為空白!"), ui::Critical, nullptr);
    // CheckRocDate answers 9 for a date it does not accept; the focus then returns to the date
    // box.
    if (orvane::CheckRocDate(text("txt報價日期")->text()) == 9)
        return refuse(QStringLiteral("「報價日期」日期輸入錯誤!"), ui::Exclamation, text("txt報價日期"));
    return true;
}

QString frmQuotedesk::drawNumber(db::Connection& conn)
{
    // A database error is turned into a Refusal here so that it is told under the title of the
    // numbering and not as a failed save.
    try {
        return NextQuoteNumber(conn);
    } catch (const db::Error& e) {
        throw orvane::Refusal(e.message(), QuoteNumbering().errorTitle, ui::Critical, e.detail());
    }
}

// Collects texts just as the boxes show them. The number is the one in the key box, which
// writeRecord replaces before it writes. A new header field has to be added here too, or it is
// saved without its value.
Quotation frmQuotedesk::quotationOnScreen() const
{
    Quotation q;
    QuoteHeader& h = q.header;
    auto t = [this](const char* name) { return text(name)->text(); };
    h.number = keyBox()->text();
    h.date = t("txt報價日期");
    h.customer = t("txt客戶代號");
    h.name = t("txt印件名稱");
    h.spec = cbo成品規格->currentText();
    h.quantity = t("txt訂購數量");
    h.unit = cbo單位->currentText();
    h.unitPrice = t("txt成交單價");
    h.taxKind = cbo稅率別->currentText();
    h.dealTotal = t("txt成交總價");
    h.phone = t("txt聯絡電話");
    h.fax = t("txt傳真電話");
    h.contact = t("txt聯絡人");
    h.sum = t("txt合計");
    h.tax = t("txt稅額");
    h.total = t("txt總計");
    h.remark = txt備註->toPlainText();
    h.won = t("txt成交狀態");
    q.lines = lines_->lines();
    return q;
}

void frmQuotedesk::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    Quotation q = quotationOnScreen();
    // The save decides the number, not the box: it may be newly drawn, changed by the user or
    // given for a copy. s.oldKey tells WriteQuotation which stored quotation an edit replaces.
    q.header.number = s.newKey;
    if (!s.copying) {
        WriteQuotation(conn, q, s.adding, s.oldKey);
        return;
    }
    // A copy takes everything else from the screen, lines included, but gets its own date and
    // starts unsold: copying a quotation marked "Y" stores a new one marked "N". It is written as
    // an addition with no old key, so the quotation on the screen stays as it is in the table.
    q.header.date = s.copyDate;
    q.header.won = QStringLiteral("N");
    // A copy is made from a shown quotation: its failures are told as an update's.
    try {
        WriteQuotation(conn, q, true, QString());
    } catch (const db::Error& e) {
        throw orvane::Refusal(e.isDuplicateKey() ? message(QStringLiteral("duplicate")) : e.message(),
                              QStringLiteral("更新錯誤"), ui::Critical, e.detail());
    }
}

void frmQuotedesk::deleteDependents(db::Connection& conn, const QString& key)
{
    DeleteQuotationDependents(conn, key);
}

// Disables the window while phrases are read; afterFirstMode enables it again, so the two belong
// together. If reading the phrases fails, the error is shown and the window still opens, with the
// phrase rows left as they were.
void frmQuotedesk::beforeFirstMode()
{
    setEnabled(false);
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            lines_->PhraseRows = LoadAllPhrases(conn);
        } catch (const db::Error& e) {
            // The cursor is restored by hand because the message opens while wait is still in
            // scope.
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("取得所有片語資料錯誤"));
        }
    }
    orvane::FillPhraseCombo(QStringLiteral("I-成品規格"), cbo成品規格);
    orvane::FillPhraseCombo(QStringLiteral("J-單位"), cbo單位);
}

void frmQuotedesk::afterFirstMode()
{
    EnableMasterDataButtons();
    setEnabled(true);
}

void frmQuotedesk::noRecord()
{
    lines_->clear();
}

bool frmQuotedesk::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    // Enter on the customer code looks it up, and opens the lookup window if it is unknown, before
    // the focus leaves the box.
    if (f == text("txt客戶代號")) {
        CustomerByCode();
        return false; // Enter then moves on
    }
    if (f == text("txt聯絡人")) {
        // The tab with the lines is brought to the front first, since a grid on a hidden page
        // cannot take the focus. True tells the caller that the key is used up, so the focus does
        // not move a second time.
        tab明細->setCurrentIndex(0);
        fml明細->setCurrentCell(1, 1);
        fml明細->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- query

void frmQuotedesk::BuildQuerySql()
{
    // Box 0 holds the text searched for and boxes 2 and 3 the two dates; box 1 is hidden and is
    // left out.
    const QuoteQuery q = BuildQuoteQuery(chosenQueryField(), queryText(0), queryText(2), queryText(3));
    // The first seven widths repeat those of listColumns in description(); a zero, as for the
    // date, leaves the column without width.
    setQuery(q.sql, q.params, {1300, 0, 1300, 3600, 1200, 1200, 1300, 0});
}

// ---------------------------------------------------------------- tool bar 2

void frmQuotedesk::Toolbar2_ButtonClick(const QString& key)
{
    // The window is disabled and waiting events are run before the work starts, so a second click
    // already in the queue meets a disabled window. Each branch has to reach the end of the
    // method: a return in between would leave the window disabled.
    setEnabled(false);
    QApplication::processEvents();
    const QString& detail = orvane::ctx.DetailRights.at(size_t(orvane::Area::基本資料));
    auto refuse = [] {
        ui::msgBox(QStringLiteral("你的權限無法使用該項功能!"), ui::Exclamation, QStringLiteral("訊息"));
    };
    if (key == u"客戶") {
        if (ClientbookAllowed(detail))
            orvane::RunProgram(QStringLiteral("Clientbook.EXE"));
        else
            refuse();
    } else if (key == u"片語") {
        if (PhrasebookAllowed(detail))
            orvane::RunProgram(QStringLiteral("Phrasebook.EXE"));
        else
            refuse();
    } else if (key == u"單價") {
        ComputeDealPrice();
    } else if (key == u"複製") {
        copyQuotation();
    } else if (key == u"成交") {
        if (ui::msgBox(QStringLiteral("確定此筆報價單已成交?"), ui::YesNo | ui::Question, QStringLiteral("詢問"))
            == ui::Answer::Yes)
            MarkQuotationWon();
    } else if (key == u"預視") {
        // Passing the shown number makes PrintQuotations ignore the print panel's choices.
        PrintQuotations(true, CurrentKey());
    } else if (key == u"小算盤") {
        calculator_.click(proc::programFolder());
    }
    setEnabled(true);
}

void frmQuotedesk::copyQuotation()
{
    // The number is only a proposal: the user may change it, and another station may take it
    // first. A number already in use comes to light when writeRecord inserts the copy and reports
    // the duplicate.
    const QString proposed = orvane::NextDocumentNumber(QuoteNumbering());
    const std::optional<orvane::CopyAnswer> copy = orvane::AskCopy(QStringLiteral("報價"), proposed, this);
    if (!copy)
        return;
    // The dialog takes any ten characters: the copy's number and date are checked here.
    const QString number = TrimBlanks(copy->number);
    if (number.isEmpty()) {
        ui::msgBox(QStringLiteral("「報價單號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return;
    }
    // Nine characters is also the limit of the number box, so an answer of ten is turned away
    // here.
    if (number.size() > 9) {
        ui::msgBox(QStringLiteral("「報價單號」輸入錯誤!"), ui::Critical, QStringLiteral("錯誤"));
        return;
    }
    if (orvane::CheckRocDate(copy->date) == 9) {
        ui::msgBox(QStringLiteral("「報價日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        return;
    }
    SaveCopy(copy->number, copy->date);
}

void frmQuotedesk::MarkQuotationWon()
{
    // The error leaves the inner block first, so that the message opens after the wait cursor has
    // ended.
    std::optional<db::Error> failure;
    int changed = 0;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            changed = quotedesk::MarkQuotationWon(conn, CurrentKey());
        } catch (const db::Error& e) {
            failure = e;
        }
    }
    // An update that touches no row raises no database error. It means that the quotation was
    // deleted in the meantime, so it is made into an error here and the mark on the screen stays
    // as it was.
    if (!failure && changed == 0)
        failure = db::Error(QStringLiteral("此筆資料已不存在, 無法更新!"));
    if (failure) {
        orvane::showError(*failure, ui::Critical, QStringLiteral("成交錯誤"));
        return;
    }
    // The box says "Y" only once the table does.
    text("txt成交狀態")->setText(QStringLiteral("Y"));
}

// ---------------------------------------------------------------- print

void frmQuotedesk::printPanelOpening()
{
    ChoosePrintRange(0);
}

void frmQuotedesk::PrintRecords()
{
    PrintQuotations(PrintKind() == u"預覽列印", QString());
}

// Serves both the preview button, with a number, and the print panel, with an empty one. A given
// number prints that single quotation; otherwise the panel decides between its range and the
// single number on its label. The rows found fill the layout, and the finished document goes to
// the screen or to the printer.
void frmQuotedesk::PrintQuotations(bool preview, const QString& number)
{
    orvane::DocumentChoice choice;
    if (!TrimBlanks(number).isEmpty()) {
        // The preview button uses the first report whatever was chosen last on the panel. This has
        // to happen before chosenReport() is read below.
        ChooseReport(0);
        choice = {orvane::DocumentChoice::Single, TrimBlanks(number), {}};
    } else if (chosenRangeKind() == RangeKind::Range) {
        choice = {orvane::DocumentChoice::Range, TrimBlanks(rangeBox(0)->text()), TrimBlanks(rangeBox(1)->text())};
    } else {
        choice = {orvane::DocumentChoice::Single, TrimBlanks(singleKeyLabel()->text()), {}};
    }
    // The clamp keeps the cast within the four layouts: -1, as for no choice, becomes 0, and 4
    // would become 3.
    const QuoteLayout layout = QuoteLayout(std::clamp(chosenReport(), 0, 3));
    orvane::DocumentPrint(
        QuotePrintSpec(), choice,
        [layout](const report::Table& rows) {
            auto r = std::make_unique<rpt報價單>(layout);
            r->取得欲列印陣列資料(rows);
            return std::unique_ptr<report::Layout>(std::move(r));
        },
        preview, this, [this, preview](const report::Document& doc) {
            // A failure of the preview is caught here and shown as a message, so it does not
            // travel on through DocumentPrint.
            if (!preview) {
                outputDocument(doc);
                return;
            }
            try {
                report::preview(doc, this);
            } catch (const std::exception& e) {
                orvane::showError(e, ui::Information, QStringLiteral("印表錯誤"));
            }
        });
}

} // namespace quotedesk
