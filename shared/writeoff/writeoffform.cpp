/*
 * Runs a write-off document on screen: header boxes, a grid of open items and the save, query and
 * print steps that a RecordForm asks of it. Table names, column names and captions come from a
 * WriteOffKind, so one class serves different kinds of document. A confirmed counterparty, marked
 * by a non-empty lblName, is the condition for loading open items; amounts then go into the grid
 * by hand or by batch, and the figures are recomputed from the labels and cells. The widgets
 * themselves hold the working state, with lineCount_ telling how many grid rows are real lines.
 * The save reads those same widgets back, so they must be final before prepareSave ends.
 */
#include "writeoffform.h"

#include "rptwriteofflist.h"

#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/detailgrid/detaildialog.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

namespace orvane::writeoff {

namespace {

using db::q;

// Column numbers follow the order in which the constructor lists the grid columns; moving a column
// there means changing these, and the literal 1, 3 and 4 in gridLines(), as well.
constexpr int kColumns = 12;
constexpr int kItemColumn = 2;
constexpr int kOpenColumn = 5;
constexpr int kAppliedColumn = 6;
constexpr int kAllowanceColumn = 7;
// Blank rows the grid shows after the counterparty changes; they are not lines, since lineCount_
// is 0 by then.
constexpr int kEmptyGridRows = 100;

// A one-argument form of FilterKey in its mode 1, so that it can be assigned to a field's
// keyFilter.
int digits(int k) { return FilterKey(k, 1); }

// The amount a grid column takes; none for the listed columns.
std::optional<Amount> amountAt(int col)
{
    // Only columns 6 and 7 give a value. The key and edit handlers take an empty result to mean
    // that the column cannot be typed in.
    if (col == kAppliedColumn)
        return Amount::Applied;
    if (col == kAllowanceColumn)
        return Amount::Allowance;
    return std::nullopt;
}

// A stored figure as a box or label shows it: a plain numeral, "0" for none.
QString figureText(const QVariant& v)
{
    // A null or blank figure must not leave a label empty, because the labels are read back as
    // numbers for the totals and the save.
    const QString t = StoredNumberText(v);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString plain(double v) { return figureText(v); }

} // namespace

// Works from the kind passed in and not from kind_, since its result builds the base class before
// the form's own members exist.
RecordFormSpec WriteOffForm::description(const WriteOffKind& k)
{
    const WriteOffTables& t = k.tables;
    RecordFormSpec s = NumberedDocumentSpec(k.program, {12000, 8400}, t.header, t.key, 10, QStringLiteral("日期"));
    // The form asks before it is left by Escape, by the close box or by exit, but not before
    // saving an edit.
    s.options.escAsks = true;
    s.options.closeBoxAsks = true;
    s.options.exitAsks = true;
    s.options.editSaveAsks = false;
    s.options.afterAdd = RecordFormOptions::AfterAdd::NewestInEditMode;
    s.options.addSavedTitle = QStringLiteral("資料儲存");
    s.options.queryKeepsFocus = true;
    // Named locals keep the UTF-8 bytes alive while the constData() pointers below are handed to
    // the query conditions; temporaries would be gone by then.
    const QByteArray key = t.key.toUtf8(), party = t.party.toUtf8(), name = t.partyName.toUtf8();
    const QByteArray keyLabel = (t.key + u':').toUtf8(), partyLabel = (t.party + u':').toUtf8(),
                     nameLabel = (t.partyName + u':').toUtf8();
    // The order matters: BuildQuerySql() reads the chosen index as 0 number, 1 counterparty code,
    // 2 counterparty name, 3 billing month, and SetQueryLabels() also relies on 3.
    s.queryFields = {QueryCondition(key.constData(), keyLabel.constData(), 10, key.constData(), 0x6),
                     QueryCondition(party.constData(), partyLabel.constData(), 10, party.constData(), 0x6),
                     QueryCondition(name.constData(), nameLabel.constData(), 20, name.constData(), 0x6),
                     QueryCondition("請款年月", "請款年月:", 5, "請款年月", 0x0)};
    // The date range sits in query boxes 2 and 3, which is where BuildQuerySql() picks up its two
    // date parameters.
    s.queryBoxes = DateRangeInBoxes2And3();
    s.queryDateColumn = QStringLiteral("日期");
    // These seven columns stand in the order of the select list in BuildQuerySql(), with the same
    // widths as there; change both together.
    s.listColumns = {{t.key, 1400},
                     {k.queryParty, 1600},
                     {QStringLiteral("請款年月"), 1200},
                     {QStringLiteral("日期"), 1200},
                     {QStringLiteral("現金"), 1500, Qt::AlignRight},
                     {QStringLiteral("支票金額"), 1500, Qt::AlignRight},
                     {QStringLiteral("合計"), 1500, Qt::AlignRight}};
    s.printOption = 0;
    // Index 1, the date, is what fillPrintChoice(), PrintRecords() and makeRoster() test for.
    s.reports = {QStringLiteral("單號"), QStringLiteral("日期")};
    return s;
}

// kind_ is kept as a reference, so the kind passed in has to outlive the form.
WriteOffForm::WriteOffForm(const WriteOffKind& kind, QWidget* parent) : RecordForm(description(kind), parent), kind_(kind)
{
    setObjectName(kind.window);
    const WriteOffTables& t = kind.tables;
    QWidget* panel = recordPanel();
    const int w = spec().size.width();
    const int h = 330, step = 420, top = 150;
    const int capA = 120, boxA = 1620, capB = 3120, boxB = 4260, capC = 7920, boxC = 9420;
    // Rows are 420 apart from a top of 150, so row 3 begins at 150 + 3 * 420 = 1410.
    auto rowTop = [&](int r) { return top + r * step; };
    // Places a caption and its box on one row. The caption ends 60 before the box: with capA 120
    // and boxA 1620 it is 1440 wide.
    auto box = [&](const QString& column, const QString& name, const QString& caption, int limit, int capLeft,
                   int boxLeft, int width, int r) {
        return addTextField(column, name, caption, limit, {capLeft, rowTop(r) + 30, boxLeft - capLeft - 60, h - 30},
                            {boxLeft, rowTop(r), width, h});
    };
    // A computed figure is a label, not a box, so it cannot be typed in. name.mid(3) drops the
    // "lbl" prefix, which makes the caption of lbl合計 lblCap合計.
    auto figure = [&](const QString& name, const QString& caption, int r) {
        addCaption(QStringLiteral("lblCap") + name.mid(3), caption, {capC, rowTop(r) + 30, boxC - capC - 60, h - 30});
        QLabel* l = MakeNameLabel(panel, name, {boxC, rowTop(r), 1770, h}, true); // ten digits, decimals, sign
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("0"));
        return l;
    };

    // Ten bytes whole, and clear of the counterparty's caption after it.
    txtNumber = box(t.key, QStringLiteral("txt") + t.key, t.key + u':', 10, capA, boxA, 1440, 0);
    // The code box holds ten bytes of wide glyphs; the button and the name follow it.
    txtCode = box(t.party, QStringLiteral("txt") + t.party, kind.codeCaption, 10, capB, boxB, 1320, 0);
    scmdCode = MakeLookupButton(panel, QStringLiteral("scmd") + t.party, kind.lookupTip, {boxB + 1350, rowTop(0), 330, h});
    lblName = MakeNameLabel(panel, QStringLiteral("lbl") + t.partyName, {boxB + 1710, rowTop(0), 1890, h});
    lbl合計 = figure(QStringLiteral("lbl合計"), QStringLiteral("合        計:"), 0);

    QLineEdit* date = box(QStringLiteral("日期"), QStringLiteral("txt日期"), QStringLiteral("日        期:"), 7, capA, boxA, 1200, 1);
    QLineEdit* cheque = box(QStringLiteral("支票金額"), QStringLiteral("txt支票金額"), QStringLiteral("支票金額:"), 10, capB,
                            boxB, 1500, 1);
    lblRemainder = figure(QStringLiteral("lbl") + t.remainder, t.remainder + u':', 1);

    QLineEdit* due = box(QStringLiteral("到期日"), QStringLiteral("txt到期日"), QStringLiteral("到  期  日:"), 7, capA, boxA, 1200, 2);
    QLineEdit* chequeNo = box(QStringLiteral("支票號碼"), QStringLiteral("txt支票號碼"), QStringLiteral("支票號碼:"), 14, capB,
                              boxB, 1800, 2);
    lblStillOpen = figure(QStringLiteral("lbl") + t.stillOpen, t.stillOpen + u':', 2);

    QLineEdit* month = box(QStringLiteral("請款年月"), QStringLiteral("txt請款年月"), QStringLiteral("請款年月:"), 5, capA, boxA,
                           750, 3);
    txtBank = box(t.bank, QStringLiteral("txt") + t.bank, t.bank + u':', 20, capB, boxB, 2400, 3);
    scmdBank = MakeLookupButton(panel, QStringLiteral("scmd") + t.bank, QStringLiteral("銀行視窗"),
                                {boxB + 2430, rowTop(3), 330, h});
    QLineEdit* cash = box(QStringLiteral("現金"), QStringLiteral("txt現金"), QStringLiteral("現        金:"), 10, capC, boxC, 1500, 3);

    QLineEdit* remark = box(QStringLiteral("備註"), QStringLiteral("txt備註"), QStringLiteral("備        註:"), 250, capA, boxA,
                            w - boxA - 360, 4);
    scmd確定請款年月 = MakeButton(panel, QStringLiteral("scmd確定請款年月"), QStringLiteral("確定"), {boxA + 780, rowTop(3), 660, h});
    scmd整批銷帳 = MakeButton(panel, QStringLiteral("scmd整批銷帳"), QStringLiteral("整批銷帳"), {boxC, rowTop(5), 1500, h});
    // The buttons never take the focus, so a click leaves it in the box or grid where the user was
    // working.
    for (QPushButton* b : {scmd確定請款年月, scmd整批銷帳})
        b->setFocusPolicy(Qt::NoFocus);

    // The line information strip, in two rows: each label holds its column's longest
    // value (the item's 40 bytes, the contact's 20, the phone's 19) and ends before the
    // next caption begins; the item's row ends before 整批銷帳.
    auto strip = [&](const QString& name, const QString& caption, int left, int width, int r) {
        addCaption(QStringLiteral("lblCap") + name.mid(3), caption, {left, rowTop(r) + 30, 1140, h - 30});
        return MakeNameLabel(panel, name, {left + 1200, rowTop(r), width, h});
    };
    // Ends at 120 + 1200 + 4890 = 6210, well before the batch button, which starts at boxC, 9420.
    lblItem = strip(QStringLiteral("lbl") + kind.itemInfo, kind.itemInfo + u':', capA, 4890, 5);
    lbl聯絡人 = strip(QStringLiteral("lbl聯絡人"), QStringLiteral("聯  絡  人:"), capA, 2490, 6);
    // Starts 60 after the contact label, at 120 + 1200 + 2490 + 60 = 3870.
    lbl聯絡電話 = strip(QStringLiteral("lbl聯絡電話"), QStringLiteral("聯絡電話:"), capA + 1200 + 2490 + 60, 2370, 6);

    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twRect(120, rowTop(7), w - 240, 4440));
    fml明細 = new grid::SheetGrid(frame);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(60, 60, w - 360, 4320));
    // Seven visible columns, then four hidden ones and the hidden document key make up the twelve
    // of kColumns. The month is column 1, the item 2, the three item amounts 3 to 5, and the two
    // amounts that can be entered 6 and 7.
    std::vector<GridColumn> columns{{QStringLiteral("年月"), 2176 / 256.0},       {kind.itemHeading, 3072 / 256.0},
                                    {t.amounts[0], 3430 / 256.0},               {t.amounts[1], 3430 / 256.0},
                                    {t.amounts[2], 3430 / 256.0},               {QStringLiteral("本次沖帳"), 3430 / 256.0},
                                    {QStringLiteral("折讓金額"), 3430 / 256.0}};
    for (const char* hidden : {"原資料", "原本次沖帳", "原折讓金額", "序"})
        columns.push_back({QString::fromUtf8(hidden), 8, true});
    columns.push_back({t.key, 10, true});
    SetUpGridColumns(fml明細, columns);
    fml明細->setMaxCol(kColumns);
    SetGridRowHeight(400, fml明細);
    for (int c : {1, 2})
        fml明細->setColumnAlignment(c, Qt::AlignCenter);
    for (int c = 3; c <= kAllowanceColumn; ++c)
        fml明細->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    const int buttonsTop = rowTop(7) + 4500;
    scmd輔助 = MakeButton(panel, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {w - 2760, buttonsTop, 1260, 390});
    scmd刪除 = MakeButton(panel, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {w - 1380, buttonsTop, 1260, 390});
    for (QPushButton* b : {scmd輔助, scmd刪除})
        b->setFocusPolicy(Qt::NoFocus);

    // Typing and leaving the boxes.
    field(t.key)->keyFilter = UpperCaseKey;
    field(t.party)->keyFilter = UpperCaseKey;
    field(QStringLiteral("支票號碼"))->keyFilter = UpperCaseKey;
    // Dates, the billing month and the two money boxes share the same key filter.
    for (const char* c : {"日期", "支票金額", "到期日", "現金", "請款年月"})
        field(QString::fromUtf8(c))->keyFilter = digits;
    for (QLineEdit* e : {cheque, cash})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // editingFinished comes on Enter or when the focus leaves, so the text is padded once typing
    // is over and not while it goes on.
    for (QLineEdit* e : {date, due})
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(PadRocDate(e->text(), 7)); });
    connect(month, &QLineEdit::editingFinished, month, [month] { month->setText(PadRocDate(month->text(), 5)); });
    // textChanged also fires when code sets the text, unlike textEdited below. Every method that
    // fills txtCode must therefore set the name and the lines after it.
    connect(txtCode, &QLineEdit::textChanged, this, [this] { counterpartyChanged(); });
    // textEdited fires only for the user's typing, so showRow() can put stored amounts in these
    // boxes without recomputing the stored total.
    connect(cheque, &QLineEdit::textEdited, this, [this] { RecomputeWriteOffTotals(); });
    connect(cash, &QLineEdit::textEdited, this, [this] { RecomputeWriteOffTotals(); });
    connect(scmdCode, &QToolButton::clicked, this, [this] { PickCounterparty(); });
    connect(scmdBank, &QToolButton::clicked, this, [this] { PickBank(); });
    connect(scmd確定請款年月, &QPushButton::clicked, this, [this] { LoadOpenItems(); });
    connect(scmd整批銷帳, &QPushButton::clicked, this, [this] { BatchWriteOff(); });
    connect(scmd輔助, &QPushButton::clicked, this, [this] { fml明細->setFocus(Qt::OtherFocusReason); });
    // 明細刪除: every listed line stays a line of the document.

    fml明細->onKeyPress = [this](ui::KeyChar& k) { gridKeyPress(k); };
    fml明細->onKeyDown = [this](ui::KeyDown& k) { gridKeyDown(k); };
    fml明細->onEndEdit = [this](grid::EditEvent& e) { gridEndEdit(e); };
    // A changed cell alters what the lines apply, so both derived figures are worked out again
    // from the whole grid.
    fml明細->onChange = [this] { RecomputeLineTotals(); };
    // Moving through the grid looks up the selected line's item; a blank item only empties the
    // strip and opens no connection.
    fml明細->onSelChange = [this] {
        ShowLineInfo(TrimBlanks(fml明細->cellText(fml明細->currentRow(), kItemColumn)));
    };
    clearLines(1);

    // The grid comes last, after the remark. The buttons are left out, and handleKey() makes the
    // step from the remark to the grid on Enter.
    const QList<QWidget*> order{txtNumber, txtCode, date, cheque, chequeNo, due, txtBank, cash, month, remark, fml明細};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

WriteOffForm::~WriteOffForm() = default;

// Reads the number from the box's present text, so the totals and the save work from what is on
// screen.
double WriteOffForm::boxNumber(const char* name) const
{
    return ValueOfText(text(name)->text());
}

// ---------------------------------------------------------------- the lines

void WriteOffForm::clearLines(int lastRow)
{
    // With the count at zero gridLines() returns nothing, whatever rows the grid still has.
    lineCount_ = 0;
    ClearGrid(fml明細);
    // While a record is shown the grid keeps its rows until the lines arrive, or the display
    // fails: shrinking and growing it on the way re-measures and repaints the whole grid.
    heldLastRow_ = lastRow;
    // During a display only heldLastRow_ is noted. setLines() then sets the real row count, or
    // displayFailed() falls back to the held one.
    if (!showingRecord())
        fml明細->setMaxRow(lastRow);
}

// Applies the row count that clearLines() put off, so a failed display does not keep the previous
// record's rows.
void WriteOffForm::displayFailed()
{
    fml明細->setMaxRow(heldLastRow_);
}

// The grid keeps at least one row: no rows read give one blank row and lineCount_ 0, five rows
// read give five and 5. Redrawing stays off until the cells and the count agree.
void WriteOffForm::setLines(const db::Rows& rows)
{
    fml明細->setRedraw(false);
    clearLines(std::max(int(rows.size()), 1));
    // Set here again because clearLines() leaves the row count alone while a record is shown, and
    // the rows need their places before they are copied in.
    fml明細->setMaxRow(std::max(int(rows.size()), 1));
    if (!rows.empty())
        CopyArrayToGrid(fml明細, rows);
    lineCount_ = int(rows.size());
    fml明細->setRedraw(true);
}

// Rows beyond lineCount_ are blank filler and are skipped. Amounts come from the cell text, so
// hand-typed and batch-filled values are read alike.
QList<WriteOffLine> WriteOffForm::gridLines() const
{
    QList<WriteOffLine> out;
    for (int r = 1; r <= lineCount_; ++r) {
        WriteOffLine l;
        l.month = TrimBlanks(fml明細->cellText(r, 1));
        l.item = TrimBlanks(fml明細->cellText(r, kItemColumn));
        l.due = ValueOfText(fml明細->cellText(r, 3));
        l.paid = ValueOfText(fml明細->cellText(r, 4));
        l.open = ValueOfText(fml明細->cellText(r, kOpenColumn));
        l.applied = ValueOfText(fml明細->cellText(r, kAppliedColumn));
        l.allowance = ValueOfText(fml明細->cellText(r, kAllowanceColumn));
        out.push_back(l);
    }
    return out;
}

// Takes the total from its label, so lbl合計 must be up to date before the call; showRow() and
// setAddDefaults() set it first for that reason.
void WriteOffForm::RecomputeLineTotals()
{
    const LineTotals t = TotalsOf(ValueOfText(lbl合計->text()), gridLines());
    lblRemainder->setText(plain(t.remainder));
    lblStillOpen->setText(plain(t.stillOpen));
}

void WriteOffForm::RecomputeWriteOffTotals()
{
    // Both remainders count 本次沖帳 only: an allowance consumes no money.
    lbl合計->setText(plain(boxNumber("txt支票金額") + boxNumber("txt現金")));
    // Reads back the total just written above, so the two lines cannot change places. A cheque of
    // 3000 and cash of 500 give a total of 3500, and the remainder is counted from that.
    // lblStillOpen is left as it stands.
    lblRemainder->setText(plain(TotalsOf(ValueOfText(lbl合計->text()), gridLines()).remainder));
}

void WriteOffForm::BatchWriteOff()
{
    // The namespace qualifier picks the free function that does the spreading; without it the name
    // would find this member. The total comes from the label and the lines from the grid.
    const QList<WriteOffLine> lines = writeoff::BatchWriteOff(ValueOfText(lbl合計->text()), gridLines());
    // Result r - 1 belongs to grid row r. Only the two amount columns are written back; month,
    // item and balances stay as loaded.
    for (int r = 1; r <= lines.size(); ++r) {
        fml明細->setCellText(r, kAppliedColumn, plain(lines[r - 1].applied));
        fml明細->setCellText(r, kAllowanceColumn, plain(lines[r - 1].allowance));
    }
    RecomputeLineTotals();
}

void WriteOffForm::LoadOpenItems()
{
    // The old lines go before anything can fail, so an unconfirmed counterparty or a failed read
    // leaves an empty grid and not the lines of an earlier one.
    clearLines(1);
    for (QLabel* l : {lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    // Only a confirmed counterparty has open items to list.
    const QString code = TrimBlanks(txtCode->text());
    if (TrimBlanks(lblName->text()).isEmpty() || code.isEmpty()) {
        // Even with nothing to list, the figures must drop the lines just cleared.
        RecomputeLineTotals();
        return;
    }
    const WriteOffTables& t = kind_.tables;
    const QString month = TrimBlanks(text("txt請款年月")->text());
    OpenItems open;
    {
        ui::WaitCursor wait;
        catchUp();
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            open = ReadOpenItems(conn, t, code, month);
        } catch (const std::exception& e) {
            // The normal cursor comes back before the message box opens, since the wait cursor
            // would otherwise stay while the user has to answer.
            wait.restore();
            showError(e, ui::Critical, kind_.openItemsTitle);
            // An empty result lets the code below run the same way after a failure: one blank row,
            // no lines, figures recomputed.
            open = {};
        }
    }
    setLines(open.items);
    RecomputeLineTotals();
    // The first line's details came with the same read, so the strip is filled without another
    // query.
    if (lineCount_ > 0)
        showItemInfo(open.firstInfo);
}

void WriteOffForm::ShowLineInfo(const QString& item)
{
    // Cleared before the lookup, so a failed read or an unknown item does not leave the previous
    // line's details on show.
    for (QLabel* l : {lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    if (item.isEmpty())
        return;
    try {
        const db::Connection conn = db::Connection::open(ctx.ConnectionString);
        ShowLineInfo(conn, item);
    } catch (const std::exception& e) {
        showError(e, ui::Critical, QStringLiteral("依單號取得資料錯誤"));
    }
}

void WriteOffForm::ShowLineInfo(const db::Connection& conn, const QString& item)
{
    // This overload catches nothing: an exception goes to the caller that owns the connection,
    // while the overload above reports it itself.
    for (QLabel* l : {lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    if (item.isEmpty())
        return;
    showItemInfo(ReadItemInfo(conn, kind_.tables, item));
}

void WriteOffForm::showItemInfo(const db::Rows& rows)
{
    // Only the first row is used, in the order item name, contact, phone. The callers have already
    // emptied the labels or filled none.
    if (rows.empty())
        return;
    lblItem->setText(TrimBlanks(rows.first().text(0)));
    lbl聯絡人->setText(TrimBlanks(rows.first().text(1)));
    lbl聯絡電話->setText(TrimBlanks(rows.first().text(2)));
}

void WriteOffForm::gridKeyPress(ui::KeyChar& k)
{
    // Setting k.ch to 0 drops the key. The check comes first, so typing in a row is refused while
    // the row before it is incomplete.
    if (!CheckPrevRowFilled(fml明細)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    const int row = fml明細->currentRow();
    const std::optional<Amount> amount = amountAt(fml明細->currentCol());
    // Enter passes before the amount filter, which would otherwise drop it in the columns that
    // take no input.
    if (k.ch == U'\r')
        return;
    // Typing needs a real line and an amount column. With three lines, column 6 of row 3 takes
    // keys, while row 4 or column 5 takes none.
    if (row <= lineCount_ && lineCount_ > 0 && amount)
        k.ch = AmountKey(kind_.tables, *amount, k.ch);
    else
        k.ch = 0;
}

void WriteOffForm::gridKeyDown(ui::KeyDown& k)
{
    if (!CheckPrevRowFilled(fml明細))
        return;
    const int col = fml明細->currentCol();
    // F2 is swallowed in every column, and Delete in columns 1 to 5, which hold the item's own
    // data. In the two amount columns Delete is left to the grid.
    if (k.key == Qt::Key_F2 || (k.key == Qt::Key_Delete && col <= kOpenColumn))
        k.consumed = true;
}

void WriteOffForm::gridEndEdit(grid::EditEvent& e)
{
    // The edited text is replaced by what EnterAmount() makes of it, and that text stands even
    // when the length message is shown.
    if (const std::optional<Amount> amount = amountAt(e.col)) {
        const AmountEntry entry = EnterAmount(kind_.tables, *amount, e.text);
        e.text = entry.text;
        if (entry.tooLong)
            ui::msgBox(QStringLiteral("最多只可輸入10個字元!"), ui::Exclamation, QStringLiteral("訊息"));
    }
    // Puts the focus back in the grid after the edit, and after the message box if one was shown.
    fml明細->setFocus(Qt::OtherFocusReason);
    // A cancelled edit leaves the row count alone.
    if (!e.cancel)
        AdvanceRowCount(lineCount_, fml明細);
}

// ---------------------------------------------------------------- the counterparty

void WriteOffForm::counterpartyChanged()
{
    // Any change of the code drops the counterparty and the lines taken for it.
    for (QLabel* l : {lblName, lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    // The blank rows take no typing, because gridKeyPress() refuses rows beyond lineCount_; new
    // lines come only through LoadOpenItems().
    clearLines(kEmptyGridRows);
}

// Setting an unchanged code emits no textChanged, so confirming the same code again keeps the
// lines already loaded; a different code drops them.
void WriteOffForm::setCounterparty(const LookupRow& row)
{
    // The code first: its change clears the name, which is shown afterwards.
    txtCode->setText(TrimBlanks(row[0]));
    lblName->setText(TrimBlanks(row[1]));
}

void WriteOffForm::ConfirmCounterparty()
{
    const QString typed = TrimBlanks(txtCode->text());
    // An exact find comes first, so a known code opens no window. Otherwise the lookup starts from
    // the typed text, and a cancelled lookup becomes an empty row, which the next test turns away.
    LookupRow r = kind_.find(typed);
    if (TrimBlanks(r[0]).isEmpty())
        r = kind_.chooseOpen(typed, this).value_or(LookupRow{});
    if (TrimBlanks(r[0]).isEmpty())
        return;
    setCounterparty(r);
}

// Opens the lookup without a search text. Cancelling it changes nothing; a choice moves on to the
// cheque amount, the next box to fill.
void WriteOffForm::PickCounterparty()
{
    const std::optional<LookupRow> r = kind_.chooseOpen(QString(), this);
    if (!r || TrimBlanks((*r)[0]).isEmpty())
        return;
    setCounterparty(*r);
    text("txt支票金額")->setFocus(Qt::OtherFocusReason);
}

void WriteOffForm::PickBank()
{
    const std::optional<LookupRow> r = OpenLookup<frm銀行輔助視窗>(QString(), this);
    if (!r || TrimBlanks((*r)[0]).isEmpty())
        return;
    // The document stores the second column of the lookup row; the first only tells whether a bank
    // was chosen.
    txtBank->setText(TrimBlanks((*r)[1]));
    text("txt現金")->setFocus(Qt::OtherFocusReason);
}

// Returning false hands the key on to its usual handling. Both Return and the keypad's Enter
// count.
bool WriteOffForm::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    // A locked code belongs to a stored document and is not looked up again.
    if (f == txtCode && !fields::isLocked(txtCode)) {
        ConfirmCounterparty();
        return false; // the Enter goes on to the next box
    }
    // Enter in the remark goes to the first grid cell, and the key is consumed so that it causes
    // no further step.
    if (f == text("txt備註")) {
        k.consumed = true;
        fml明細->setFocus(Qt::OtherFocusReason);
        fml明細->setCurrentCell(1, 1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- modes and display

void WriteOffForm::setAddDefaults()
{
    for (QLabel* l : {lblName, lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    lbl合計->setText(QStringLiteral("0"));
    clearLines(1);
    // Comes after the total is zeroed and the lines are cleared, so both figures start from
    // nothing.
    RecomputeLineTotals();
    // Undoes lockKeyFields(), which a stored document shown earlier may have applied; the two
    // lists of widgets must match.
    fields::UnlockField(txtCode);
    fields::UnlockField(text("txt請款年月"));
    for (QWidget* b : {static_cast<QWidget*>(scmdCode), static_cast<QWidget*>(scmd確定請款年月)})
        b->setEnabled(true);
    text("txt日期")->setText(TodayRoc());
}

void WriteOffForm::focusNewRecord()
{
    txtCode->setFocus(Qt::OtherFocusReason);
    // With the text selected, the first key typed replaces a code left in the box.
    txtCode->selectAll();
}

void WriteOffForm::lockKeyFields()
{
    RecordForm::lockKeyFields();
    // A stored document keeps its counterparty, month and set of lines.
    lockField(txtCode);
    lockField(text("txt請款年月"));
    // The lookup and load buttons would change the same things as the locked boxes, so they are
    // disabled along with them.
    for (QWidget* b : {static_cast<QWidget*>(scmdCode), static_cast<QWidget*>(scmd確定請款年月)})
        b->setEnabled(false);
}

// Empties what the base class does not know as fields. lblStillOpen is not reset here; showRow()
// overwrites it, and noRecord() zeroes it when there is no row.
void WriteOffForm::prepareDisplay()
{
    for (QLabel* l : {lblName, lblItem, lbl聯絡人, lbl聯絡電話})
        l->clear();
    lbl合計->setText(QStringLiteral("0"));
    lblRemainder->setText(QStringLiteral("0"));
    clearLines(1);
}

void WriteOffForm::noRecord()
{
    prepareDisplay();
    lblStillOpen->setText(QStringLiteral("0"));
}

StoredImage::Queries WriteOffForm::displayReads(const KeySql& key)
{
    // A document whose counterparty is gone cannot be shown.
    return {WriteOffHeaderRead(kind_.tables, key)};
}

bool WriteOffForm::showRow(const db::Connection& conn, const db::Row& row)
{
    const WriteOffTables& t = kind_.tables;
    // The code goes in first: its textChanged handler clears the name, the strip and the lines,
    // which are all filled below.
    txtCode->setText(TrimBlanks(row.text(t.party)));
    lblName->setText(TrimBlanks(row.text(QStringLiteral("partyName"))));
    const QString key = TrimBlanks(row.text(t.key));
    txtNumber->setText(key);
    for (const QString& c : {QStringLiteral("日期"), QStringLiteral("支票號碼"), QStringLiteral("到期日"), t.bank,
                             QStringLiteral("請款年月"), QStringLiteral("備註")})
        qobject_cast<QLineEdit*>(box(c))->setText(TrimBlanks(row.text(c)));
    // Amounts go through figureText(), so a null column shows as "0" where the text fields above
    // would show blank.
    text("txt支票金額")->setText(figureText(row.value(QStringLiteral("支票金額"))));
    text("txt現金")->setText(figureText(row.value(QStringLiteral("現金"))));
    lbl合計->setText(figureText(row.value(QStringLiteral("合計"))));
    lblRemainder->setText(figureText(row.value(t.remainder)));
    lblStillOpen->setText(figureText(row.value(t.stillOpen)));
    const db::Rows lines = ReadWriteOffLineRows(conn, t, key);
    // Sets lineCount_, which the test below and RecomputeLineTotals() depend on.
    setLines(lines);
    // Without lines the stored figures stand; with lines they follow the lines.
    if (lineCount_ > 0) {
        RecomputeLineTotals();
        // Uses the connection already open for the display, and the first line, whose details the
        // strip shows to begin with.
        ShowLineInfo(conn, TrimBlanks(fml明細->cellText(1, kItemColumn)));
    }
    return true;
}

// ---------------------------------------------------------------- save and delete

void WriteOffForm::prepareSave()
{
    // A cell still being edited has not given its text to the grid yet. Ending the edit runs
    // gridEndEdit(), so the amount is in place when the save reads the lines.
    if (fml明細->isEditing())
        fml明細->endEdit();
    QLineEdit* date = text("txt日期");
    // Padded here as well, since a save can begin while the date box still has the focus and its
    // editingFinished has not come.
    date->setText(PadRocDate(date->text(), 7));
    // A code typed but never confirmed is dropped, with the lines listed for it.
    if (TrimBlanks(lblName->text()).isEmpty())
        txtCode->clear();
}

bool WriteOffForm::checkRecord()
{
    // Only an edit needs a number in the box; a new document may still be waiting for drawNumber()
    // to supply it.
    if (FormMode() == kModeEdit && TrimBlanks(txtNumber->text()).isEmpty())
        return RefuseAt(kind_.emptyNumber, ui::Critical, txtNumber, false);
    // The name is tested, not the code, because only a confirmed counterparty has a name.
    if (TrimBlanks(lblName->text()).isEmpty() || TrimBlanks(text("txt日期")->text()).isEmpty())
        return RefuseAt(kind_.requiredMessage, ui::Critical, txtCode, false);
    // A result of 0 from the date checks means the date is accepted; any other value refuses the
    // save.
    if (CheckRocDate(TrimBlanks(text("txt日期")->text())) != 0)
        return RefuseAt(QStringLiteral("「日期」日期輸入錯誤!"), ui::Exclamation, text("txt日期"), false);
    // The cheque's due date and the billing month may stay empty, but not name no day or month.
    if (QLineEdit* due = text("txt到期日"); CheckRocDate(TrimBlanks(due->text())) != 0)
        return RefuseAt(QStringLiteral("「到期日」日期輸入錯誤!"), ui::Exclamation, due, true);
    if (QLineEdit* month = text("txt請款年月");
        !TrimBlanks(month->text()).isEmpty() && CheckPayMonth(TrimBlanks(month->text())) != 0)
        return RefuseAt(QStringLiteral("「請款年月」日期輸入錯誤!"), ui::Exclamation, month, true);
    return true;
}

// Holding the items here and writing them in writeRecord() are two halves of one first save, on
// the same connection; writeRecord() recognises the case by the number drawn here.
QString WriteOffForm::drawNumber(db::Connection& conn)
{
    // The items first: the writes then need no answer and go with the commit, and the
    // number is drawn with them, so the day's numbering is held only on the server.
    HoldNewPostings(conn, kind_.tables, gridLines());
    return DrawDocumentNumber(conn, WriteOffNumbering(kind_.tables), drawsLate());
}

// Total and remainders are taken from their labels, so the stored header equals what the user saw.
// drawnWithCommit() searches with the same values, so a column added here also becomes part of
// that search.
HeaderValues WriteOffForm::headerValues() const
{
    const WriteOffTables& t = kind_.tables;
    HeaderValues h;
    h.insert(t.party, TrimBlanks(txtCode->text()));
    for (const QString& c : {QStringLiteral("日期"), QStringLiteral("支票號碼"), QStringLiteral("到期日"), t.bank,
                             QStringLiteral("請款年月"), QStringLiteral("備註")})
        h.insert(c, TrimBlanks(boxText(c)));
    h.insert(QStringLiteral("支票金額"), boxNumber("txt支票金額"));
    h.insert(QStringLiteral("現金"), boxNumber("txt現金"));
    h.insert(QStringLiteral("合計"), ValueOfText(lbl合計->text()));
    h.insert(t.remainder, ValueOfText(lblRemainder->text()));
    h.insert(t.stillOpen, ValueOfText(lblStillOpen->text()));
    return h;
}

void WriteOffForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    const WriteOffTables& t = kind_.tables;
    const HeaderValues h = headerValues();
    // A number drawn in this save (drawNumber ran, the items are held): the held save.
    if (s.adding && !s.copying && !s.newKey.isEmpty() && s.newKey == drawnNumber().last())
        SaveHeldWriteOff(conn, t, s.newKey, h, gridLines());
    else
        SaveWriteOff(conn, t, s.adding ? QString() : s.oldKey, s.newKey, h, gridLines());
}

// Finds the number by the document's contents, since it is drawn together with the commit and not
// known here beforehand. The save request adds nothing to that search and stays unnamed.
QString WriteOffForm::drawnWithCommit(db::Connection& conn, const SaveRequest&)
{
    // The header's figures, the items' balances after it among them, tell one of the day's
    // documents from another.
    return NewestDocumentHolding(conn, WriteOffNumbering(kind_.tables), headerValues());
}

void WriteOffForm::deleteDependents(db::Connection& conn, const QString& key)
{
    // What is taken back is what the stored lines posted, not what the grid shows.
    DeleteWriteOffLines(conn, kind_.tables, key);
}

// ---------------------------------------------------------------- query

void WriteOffForm::SetQueryLabels(int index)
{
    RecordForm::SetQueryLabels(index);
    // Choosing the billing month offers the current one: the first five digits of today's date, so
    // 1130507 gives 11305.
    if (index == 3)
        queryBox()->setText(TodayRoc().left(5));
}

void WriteOffForm::BuildQuerySql()
{
    const WriteOffTables& t = kind_.tables;
    // A choice outside the four fields is brought into range, so -1 searches by number.
    const int option = std::clamp(chosenQueryField(), 0, 3);
    const QString column = option == 0   ? QStringLiteral("h.") + q(t.key)
                           : option == 1 ? QStringLiteral("h.") + q(t.party)
                           : option == 2 ? QStringLiteral("p.") + q(t.partyName)
                                         : QStringLiteral(R"(h."請款年月")");
    // Matches the beginning of the column. The typed text is escaped, so a typed % stands for
    // itself, and an empty box becomes a bare % that matches any value present.
    QString where = QStringLiteral("%1 like ? escape '\\'").arg(column);
    db::Params params{db::likeLiteral(queryText(0)) + u'%'};
    // The billing month is searched without the date range. Parameters are added in the same order
    // as their question marks.
    if (option != 3) {
        // Both dates included, compared as text: an empty end date lists nothing.
        where += QStringLiteral(R"( and h."日期" >= ? and h."日期" <= ?)");
        params.push_back(queryText(2));
        params.push_back(queryText(3));
    }
    // Table and column names are quoted with q(), while what the user typed travels only as
    // parameters. The inner join leaves out documents whose counterparty no longer exists. The key
    // is selected a second time as the last column, with width 0, so it is carried along without
    // being seen.
    setQuery(QStringLiteral(R"(select h.%1, p.%2 as %3, h."請款年月", h."日期", h."現金", h."支票金額", h."合計", h.%1 as %4)"
                            R"( from %5 h inner join %6 p on p.%7 = h.%7 where %8 order by h.%1 desc)")
                 .arg(q(t.key), q(t.partyName), q(kind_.queryParty), q(QStringLiteral("H") + t.key), q(t.header),
                      q(t.partyTable), q(t.party), where),
             params, {1400, 1600, 1200, 1200, 1500, 1500, 1500, 0});
}

// ---------------------------------------------------------------- print

void WriteOffForm::fillPrintChoice(int report)
{
    // The label and the boxes follow the report choice: a number, or the date's month.
    if (report == 1) {
        // A date of 1130507 gives the range 1130501 to 1130531. The end is always day 31, even in
        // shorter months, as it only has to be no earlier than the month's last day.
        const QString date = text("txt日期")->text();
        singleKeyLabel()->setText(date);
        rangeBox(0)->setText(date.left(5) + QStringLiteral("01"));
        rangeBox(1)->setText(date.left(5) + QStringLiteral("31"));
    } else {
        // The range runs from the number on screen up to ten z characters, the full length of a
        // number.
        singleKeyLabel()->setText(txtNumber->text());
        rangeBox(0)->setText(txtNumber->text());
        rangeBox(1)->setText(QString(10, u'z'));
    }
}

void WriteOffForm::printPanelOpening()
{
    ChoosePrintRange(0);
    // Entering again after "日期" keeps that choice, and its label and boxes with it.
    if (chosenReport() == 1)
        fillPrintChoice(1);
}

void WriteOffForm::reportChosen(int index)
{
    // Choosing another report refills the label and both range boxes, replacing what was typed in
    // them.
    fillPrintChoice(index);
}

void WriteOffForm::PrintRecords()
{
    setPrintRange();
    const bool byDate = chosenReport() == 1;
    std::unique_ptr<WriteOffListLayout> layout;
    // Errors and the empty result are only noted inside the block; the messages come after it,
    // when the wait cursor has been taken down.
    QString failure, detail;
    bool nothing = false;
    report::Document doc;
    {
        ui::WaitCursor wait;
        catchUp();
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            const CompanyCard company = RequireCompanyCard(conn);
            layout = std::make_unique<WriteOffListLayout>(kind_, byDate, printRequest());
            layout->setCompany(company);
            const RowQuery r = layout->rowQuery();
            // Counts the rows of the layout's own query, so the test for an empty list uses
            // exactly the conditions of the print.
            nothing = conn.scalar(QStringLiteral("select count(*) from (%1) n").arg(r.sql), r.params).toInt() == 0;
            // The document is built only when there are rows, and it is sent out only after both
            // early returns below have been passed.
            if (!nothing)
                doc = layout->run();
        } catch (const std::exception& e) {
            failure = describeError(e);
            detail = errorDetail(e);
        }
    }
    if (!failure.isEmpty()) {
        ui::msgBox(failure, ui::Information, QStringLiteral("錯誤印表"), detail);
        return;
    }
    if (nothing) {
        ui::msgBox(QStringLiteral("資料庫中沒有符合條件的資料!"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    outputDocument(doc);
}

std::unique_ptr<report::Layout> WriteOffForm::makeRoster()
{
    // Makes the same list layout as PrintRecords(), from the current report choice and print
    // request, and hands its ownership to the caller.
    return std::make_unique<WriteOffListLayout>(kind_, chosenReport() == 1, printRequest());
}

} // namespace orvane::writeoff
