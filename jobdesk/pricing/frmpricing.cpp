/*
 * Prices one job in a grid and stores its lines with the billing month, completion date and
 * totals. The first show fits the columns to the screen and loads the stored pricing. After that,
 * edits, lookups and list picks write their cells and end in afterCommit, which extends the used
 * rows, numbers the line and sums again. LineCount is the shared measure of the used rows: it
 * bounds what is summed and what SavePricing stores. The total boxes are chained by their change
 * signals, so the order in which they are filled matters.
 */
#include "jobdesk/pricing/frmpricing.h"

#include "jobdesk/pricing/deliverynote.h"
#include "jobdesk/pricing/pricingrules.h"
#include "jobdesk/pricing/pricingstore.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/text/big5.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QHeaderView>
#include <QToolBar>

using namespace orvane;
using namespace jobdesk;

namespace jobdesk::pricing {

namespace {

// The handlers below choose their rule by comparing these texts, so a changed caption also changes
// limits, key filters and lookups. The order must follow the col:: numbers, which count from 1;
// the single blank is the column that gets the "*" between the two sizes.
const QStringList kHeadings = {QStringLiteral("序"),   QStringLiteral("類別"), QStringLiteral("明細"),
                               QStringLiteral("尺"),   QStringLiteral(" "),    QStringLiteral("寸"),
                               QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("單價"),
                               QStringLiteral("小計"), QStringLiteral("製作"), QStringLiteral("業務員代號")};
// In characters, one for each heading in the same order; column c takes kWidths[c - 1].
const double kWidths[] = {3.2, 8, 32.8, 5, 1, 5, 8, 5, 8, 8, 7, 9.75};
// Also the highest line number that fits the three bytes allowed for 序.
constexpr int kSheetRows = 999;
// The window as drawn, in twips.
constexpr int kWindowWidth = 13140, kWindowHeight = 6600, kGridWidth = 12900, kSaveLeft = 10020, kBackLeft = 11580;

// Byte limits of the columns at the end of an edit, by heading.
int limitOf(const QString& heading)
{
    if (heading == u"序")
        return 3;
    if (heading == u"明細")
        return 80;
    if (heading == u"單位")
        return 4;
    if (heading == u"類別" || heading == u"尺" || heading == u"寸" || heading == u"數量" || heading == u"單價" ||
        heading == u"小計" || heading == u"製作")
        return 10;
    // 0 means no limit to withinLimit; the "*" column and the hidden 業務員代號 end here.
    return 0;
}

// Cuts a text longer than the limit with the column's message; false when it was cut.
bool withinLimit(QString& text, int limit)
{
    // Lengths are counted in Big5 bytes, where a Chinese character takes two: the 4 of 單位 hold two
    // of them, the 80 of 明細 forty.
    if (limit <= 0 || text::big5Length(text) <= limit)
        return true;
    text = TruncateToBytes(text, limit);
    ui::msgBox(QStringLiteral("最多只可輸入%1個字元!").arg(limit), ui::Exclamation, QStringLiteral("訊息"));
    return false;
}

// No limit: a box the program fills shows its whole figure.
constexpr int kWholeFigure = 32767;

QLineEdit* box(QWidget* parent, const QString& name, double left, double top, double width, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twRect(left, top, width, 360));
    e->setMaxLength(maxLength);
    fields::selectAllOnFocus(e);
    return e;
}

// The caller passes the left edge of the box as right. For 1320 the label runs from 220 to 1300,
// ending 20 twips before the box.
void caption(QWidget* parent, const QString& text, double right, double top)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(right - 1100, top + 30, 1080, 300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Builds an empty window only; the stored pricing is read at the first show, when the grid has its
// real size.
frm製版批價作業::frm製版批價作業(const JobOnScreen& job, QWidget* parent) : QDialog(parent), job_(job)
{
    setObjectName(QStringLiteral("frm製版批價作業"));
    setWindowTitle(QStringLiteral("製版批價作業"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    build();
    // Held as a function so that another can be put in its place; the toolbar buttons look it up
    // at the click and do nothing when it is empty.
    openDeliveryNote = [this](QWidget* parent) { OpenDeliveryNoteChooser(job_.jobNumber, parent); };

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* focus = QApplication::focusWidget();
        // Focus may sit on the grid or on an editor inside it, so both count as typing into the
        // grid.
        if (focus && (focus == fml明細 || fml明細->isAncestorOf(focus)))
            fml明細_KeyPress(k);
        if (focus == txt請款年月 || focus == txt完工日期)
            k.ch = char32_t(FilterKey(int(k.ch), 1));
        // Comes last, so the grid's own handler has already seen the Enter; it lets that key
        // through unchanged.
        if (k.ch == U'\r')
            ui::enterAsTab(k);
    };

    // Load: centred, lower on a wide screen.
    CenterForm(this);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    // Keeps the centred x and replaces only the height on the screen. Without a primary screen the
    // rectangle is empty, its width 0, and the smaller offset applies.
    move(x(), ui::tw(screen.width() >= 1024 ? 3500 : 1900));
    fields::ClearForm(this);
    ClearGrid(fml明細);
    SetGridRowHeight(400, fml明細);
    LineCount = 0;
}

frm製版批價作業::~frm製版批價作業() = default;

void frm製版批價作業::fitNumbers(const QRect& screen)
{
    // A number cannot wrap: each number column takes a ten-digit amount with its decimals
    // whole. The room comes first from the screen, the window growing to the right (and
    // towards the screen's left only when it must), then from the text columns, which
    // wrap their long texts into taller rows.
    // From the window as drawn, so that a second screen lays it out afresh.
    setFixedSize(ui::twSize(kWindowWidth, kWindowHeight));
    Toolbar2->resize(ui::tw(kWindowWidth), Toolbar2->height());
    fml明細->resize(ui::tw(kGridWidth), fml明細->height());
    scmd確定->move(ui::tw(kSaveLeft), scmd確定->y());
    ssc回前畫面->move(ui::tw(kBackLeft), ssc回前畫面->y());
    for (int c = 1; c <= col::count; ++c)
        fml明細->setColumnWidthChars(c, kWidths[c - 1]);

    QTableView* v = fml明細->view();
    const QFontMetrics fm(fml明細->font());
    // The room a Qt view leaves beside a cell's text, on both sides.
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const double digit = QFontMetricsF(fml明細->font()).horizontalAdvance(u'0');
    for (int c : {col::尺, col::寸, col::數量, col::單價, col::小計}) {
        // The sample figure is rounded to the column's decimals: 小計 is measured with 10000000000,
        // 數量 with 10000000000.0, the others with 9999999999.99.
        const int decimals = c == col::小計 ? 0 : c == col::數量 ? 1 : 2;
        const int needed = fm.horizontalAdvance(QString::number(9999999999.99, 'f', decimals)) + margin;
        const int width = v->columnWidth(c - 1);
        // Columns are only widened here; one that already has the room keeps its drawn width.
        if (needed <= width)
            continue;
        // Turns pixels into the grid's character unit, less a fixed 5 pixels: 96 needed at 7 a
        // digit gives 13 characters. The narrowing below uses the same conversion and must stay in
        // step.
        fml明細->setColumnWidthChars(c, (needed - 5) / digit);
    }
    // The columns then in the grid's frame, the drawn ones included.
    const int extra = v->horizontalHeader()->length() - v->viewport()->width();
    if (extra <= 0)
        return;

    const int frame = std::max(0, frameGeometry().width() - width());
    // Never less than the present width, so grow cannot turn negative on a small screen; without a
    // known screen the window may take the whole of what is missing.
    const int room = screen.isValid() ? std::max(width(), screen.width() - frame) : width() + extra;
    const int grow = std::min(extra, room - width());
    if (grow > 0) {
        setFixedSize(width() + grow, height());
        // The toolbar and the grid stretch while the two right-hand buttons move, so the margins
        // at the right edge stay as drawn.
        for (QWidget* w : std::initializer_list<QWidget*>{Toolbar2, fml明細})
            w->resize(w->width() + grow, w->height());
        for (QWidget* w : std::initializer_list<QWidget*>{scmd確定, ssc回前畫面})
            w->move(w->x() + grow, w->y());
        // QRect::right() is the last pixel inside, hence the + 1. The window shifts left just far
        // enough to end at the screen's edge, and not past its left side.
        if (screen.isValid() && x() + width() + frame > screen.right() + 1)
            move(std::max(screen.left(), screen.right() + 1 - width() - frame), y());
    }

    // What the screen lacks: from the widest text column first, none narrower than its heading.
    int lacking = extra - std::max(0, grow);
    const QFontMetrics headingFont(v->horizontalHeader()->font());
    const int headingMargin = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->horizontalHeader());
    for (int c : {col::明細, col::類別, col::製作}) {
        if (lacking <= 0)
            break;
        const int width = v->columnWidth(c - 1);
        const int least = std::max(headingFont.horizontalAdvance(heading(c)) + headingMargin, v->horizontalHeader()->sectionSizeHint(c - 1));
        const int take = std::min(lacking, width - least);
        if (take <= 0)
            continue;
        fml明細->setColumnWidthChars(c, (width - take - 5) / digit);
        // Subtracts what the column really lost, measured again, since the width set in characters
        // may not come out at exactly the pixels asked for.
        lacking -= width - v->columnWidth(c - 1);
    }
}

// Creates the controls and connects them. The totals' signals are live from here on, so later code
// that fills those boxes also sets off sumChanged and taxChanged.
void frm製版批價作業::build()
{
    setFixedSize(ui::twSize(kWindowWidth, kWindowHeight));
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setGeometry(ui::twRect(0, 0, kWindowWidth, 420));
    btn送貨單 = Toolbar2->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("送貨單"));
    btn套表 = Toolbar2->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("套表"));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The bar is 28 px high: pictures of 16 px stay whole inside its buttons.
    Toolbar2->setIconSize(QSize(16, 16));
    for (QAction* a : {btn送貨單, btn套表})
        connect(OpensWindow(a), &QAction::triggered, this, [this] {
            if (openDeliveryNote)
                openDeliveryNote(this);
        });

    caption(this, QStringLiteral("請款年月:"), 1320, 540);
    txt請款年月 = box(this, QStringLiteral("txt請款年月"), 1320, 540, 900, 5);
    caption(this, QStringLiteral("完工日期:"), 3600, 540);
    txt完工日期 = box(this, QStringLiteral("txt完工日期"), 3600, 540, 1100, 7);
    // The job being priced, named beside its dates: the job window behind is covered.
    caption(this, QStringLiteral("工單單號:"), 6000, 540);
    auto* job = new QLabel(job_.jobNumber, this);
    job->setObjectName(QStringLiteral("lbl工單單號"));
    job->setGeometry(ui::twRect(6000, 540, 1300, 360));
    job->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    job->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both dates are padded when the box is left or Enter is pressed; SavePricing pads them once
    // more before checking.
    for (QLineEdit* e : {txt請款年月, txt完工日期}) {
        const int n = e == txt請款年月 ? 5 : 0;
        connect(e, &QLineEdit::editingFinished, this, [e, n] { e->setText(PadRocDate(e->text(), n)); });
    }

    fml明細 = new grid::SheetGrid(this);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(120, 1020, kGridWidth, 4680));
    fml明細->setFont(ui::font(QStringLiteral("新細明體"), 10));
    fml明細->setMaxCol(col::count);
    fml明細->setMaxRow(kSheetRows);
    fml明細->setColumnHeadings(kHeadings);
    for (int c = 1; c <= col::count; ++c)
        fml明細->setColumnWidthChars(c, kWidths[c - 1]);
    // Carries the employee's code beside the name shown in 製作. It is hidden but still part of the
    // block that is saved.
    fml明細->setColumnHidden(col::業務員代號, true);
    for (int c : {col::序, col::數量, col::單價, col::小計})
        fml明細->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {col::尺, col::乘, col::寸})
        fml明細->setColumnAlignment(c, Qt::AlignCenter);
    fml明細->setColumnDecimals(col::尺, 2);
    fml明細->setColumnDecimals(col::寸, 2);
    fml明細->setColumnDecimals(col::數量, 1);
    fml明細->setColumnDecimals(col::單價, 2);
    fml明細->onEndEdit = [this](grid::EditEvent& e) { fml明細_EndEdit(e); };
    fml明細->onStartEdit = [this](grid::EditEvent& e) { fml明細_StartEdit(e); };
    fml明細->onKeyDown = [this](ui::KeyDown& k) { fml明細_KeyDown(k); };
    fml明細->onSelChange = [this] { fml明細_SelChange(); };
    fml明細->onChange = [this] { Recalculate(); };
    fml明細->onListPick = [this](grid::CellList& l) { fml明細_ListPick(l); };

    const double foot = 5820;
    scmd輔助 = MakeButton(this, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {120, foot, 1000, 500});
    scmd刪除 = MakeButton(this, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {1180, foot, 1000, 500});
    // Tab passes these buttons by, and so does Enter, which acts as Tab: the way goes from the
    // dates to the grid and on to 儲存.
    for (QPushButton* b : {scmd輔助, scmd刪除})
        b->setFocusPolicy(Qt::ClickFocus);
    // The totals are read-only: their eleven characters bound what a clerk types, never
    // the sum the lines add up to (a box's limit would cut the program's own figure).
    caption(this, QStringLiteral("合計:"), 3480, foot + 60);
    txt合計 = box(this, QStringLiteral("txt合計"), 3480, foot + 60, 1300, kWholeFigure);
    caption(this, QStringLiteral("稅額:"), 5640, foot + 60);
    txt稅額 = box(this, QStringLiteral("txt稅額"), 5640, foot + 60, 1180, kWholeFigure);
    caption(this, QStringLiteral("總計:"), 7800, foot + 60);
    txt總計 = box(this, QStringLiteral("txt總計"), 7800, foot + 60, 1300, kWholeFigure);
    // setText from the program fires these as well as typing would: a new sum sets the tax, a new
    // tax sets the total.
    connect(txt合計, &QLineEdit::textChanged, this, [this] { sumChanged(); });
    connect(txt稅額, &QLineEdit::textChanged, this, [this] { taxChanged(); });

    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("儲存"), {kSaveLeft, foot, 1400, 600});
    scmd確定->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ssc回前畫面 = MakeButton(this, QStringLiteral("ssc回前畫面"), QStringLiteral("回前畫面"), {kBackLeft, foot, 1400, 600});
    ssc回前畫面->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ssc回前畫面->setFocusPolicy(Qt::ClickFocus);
    connect(scmd確定, &QPushButton::clicked, this, [this] { scmd確定_Click(); });
    connect(ssc回前畫面, &QPushButton::clicked, this, [this] { reject(); });
    connect(scmd刪除, &QPushButton::clicked, this, [this] { scmd刪除_Click(); });
    connect(scmd輔助, &QPushButton::clicked, this, [this] { scmd輔助_Click(); });

    setTabOrder(txt請款年月, txt完工日期);
    setTabOrder(txt完工日期, fml明細);
    setTabOrder(fml明細, scmd確定);
}

// Loads at the first show only. A later show event must not load again, as that would wipe what
// was typed.
void frm製版批價作業::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // The grid's frame is laid out once shown.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        fitNumbers(s->availableGeometry());
    // Keeps keys and clicks out while the form is cleared and filled.
    setEnabled(false);
    LoadPricing();
    // After the load, which clears both boxes, and only where nothing came back: a stored date or
    // month is not replaced by a proposal.
    if (TrimBlanks(txt完工日期->text()).isEmpty())
        txt完工日期->setText(TodayRoc());
    if (TrimBlanks(txt請款年月->text()).isEmpty())
        txt請款年月->setText(ProposedBillingMonth(job_.closingDay, job_.receiptDate, Today()));
    // Brings the lookup button and the drop-down in line with the cell the grid starts on.
    fml明細_SelChange();
    setEnabled(true);
    // After the window is enabled again, since a disabled one cannot take the focus.
    txt請款年月->setFocus();
    txt請款年月->selectAll();
}

QString frm製版批價作業::heading(int c) const
{
    return fml明細->columnHeading(c);
}

// Reads the phrases for the drop-downs, stored field by field: PhraseRows[2][5] is the 內容 of the
// sixth phrase. It reports its own failure and returns normally, so LoadPricing goes on to show
// the job without fresh lists.
void frm製版批價作業::LoadPhrases()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(R"(select "代號", "類別", "內容", "備註" from "片語資料" order by "代號")");
        FieldRows phrases(4);
        for (const db::Row& r : rows)
            for (int f = 0; f < 4; ++f)
                phrases[size_t(f)].push_back(r.value(f));
        // An empty table still gives one blank entry in each field, so the lists built from them
        // are not without rows.
        if (rows.empty())
            for (auto& f : phrases)
                f.push_back(QString());
        // Replaced only when the read is complete; after a failure the phrases held before remain.
        PhraseRows = std::move(phrases);
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有片語資料錯誤"));
    }
}

// Clears the form first and then fills it, so a failed read shows no figures of an earlier load.
void frm製版批價作業::LoadPricing()
{
    ui::WaitCursor wait;
    fml明細->setRedraw(false);
    try {
        fields::ClearForm(this);
        LineCount = 0;
        ClearGrid(fml明細);
        LoadPhrases();
        for (QLineEdit* e : {txt合計, txt稅額, txt總計})
            fields::LockField(e);
        // Taken from the job as handed to the window, not from the stored pricing read below.
        txt完工日期->setText(job_.completionDate);
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const StoredPricing p = LoadStoredPricing(conn, job_.jobNumber);
        if (p.jobExists) {
            txt請款年月->setText(p.billingMonth);
            // Sum, tax, total must be set in this order. Setting the sum recomputes the tax and
            // total through the signals, and the stored tax recomputes the total again; each
            // stored figure then overwrites the computed one, so a job opens with the amounts it
            // was saved with.
            txt合計->setText(p.sum);
            txt稅額->setText(p.tax);
            txt總計->setText(p.total);
        }
        if (!p.lines.empty()) {
            LineCount = p.lines.size();
            CopyArrayToGrid(fml明細, p.lines);
            AdvanceRowCount(LineCount, fml明細);
        }
        EnableForRow(LineCount, fml明細, scmd刪除);
    } catch (const db::Error& e) {
        // Drawing is turned on again before the message, so the grid does not stay frozen behind
        // it.
        fml明細->setRedraw(true);
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("顯示資料錯誤"));
        return;
    }
    fml明細->setRedraw(true);
}

void frm製版批價作業::sumChanged()
{
    txt稅額->setText(MoneyText(TaxOfSum(txt合計->text(), job_.taxRate)));
    // Called directly as well: when the tax comes out the same, its box sends no change signal and
    // the total would keep the old sum.
    taxChanged();
}

void frm製版批價作業::taxChanged()
{
    txt總計->setText(MoneyText(TotalOf(txt合計->text(), txt稅額->text())));
}

// Numbers the current line if it has no 序, then sums 小計 over the rows up to LineCount. Rows below
// that are ignored, whatever they hold.
void frm製版批價作業::Recalculate()
{
    const int row = fml明細->currentRow();
    if (LineCount != 0 && row <= LineCount && TrimBlanks(fml明細->cellText(row, col::序)).isEmpty()) {
        // Passes the number of the row above, empty for the first row, and a search of the grid by
        // which numbers already in use can be recognised.
        const int n = NextLineNumber(row, row > 1 ? fml明細->cellText(row - 1, col::序) : QString(),
                                     [this](const QString& t) { return FindInGrid(t, fml明細); });
        fml明細->setCellText(row, col::序, QString::number(n));
    }
    QStringList amounts;
    for (int r = 1; r <= LineCount; ++r)
        amounts << fml明細->cellText(r, col::小計);
    const Totals t = ComputeTotals(amounts, job_.taxRate);
    // Keeps sumChanged from working out the tax from the box's text while the three figures are
    // being set. The tax box still signals, but the total it causes is overwritten by the last
    // line.
    const QSignalBlocker block(txt合計);
    txt合計->setText(MoneyText(t.sum));
    txt稅額->setText(MoneyText(t.tax));
    txt總計->setText(MoneyText(t.total));
}

// The common end of a cell change. The focus comes back from a message or lookup window, and the
// row count is brought up to date before Recalculate, which relies on it to number a new line and
// to include it in the sum.
void frm製版批價作業::afterCommit()
{
    fml明細->setFocus(Qt::OtherFocusReason);
    AdvanceRowCount(LineCount, fml明細);
    EnableForRow(LineCount, fml明細, scmd刪除);
    Recalculate();
}

// Applies the column's rule to the typed text and writes the cell itself, along with the cells
// that depend on it.
void frm製版批價作業::fml明細_EndEdit(grid::EditEvent& e)
{
    const QString h = heading(e.col);
    const int row = e.row;
    QString text = e.text;
    const int limit = limitOf(h);
    // Tells the grid not to store the raw text, since the branches below write the adjusted one.
    // Only a column without a rule hands the edit back.
    e.cancel = true;
    auto amountRule = [this, row] {
        fml明細->setCellText(row, col::小計,
                             LineAmount(fml明細->cellText(row, col::數量), fml明細->cellText(row, col::單價)));
    };
    if (h == u"序") {
        if (withinLimit(text, limit) && FindInGrid(text, fml明細)) {
            ui::msgBox(QStringLiteral("序號重複, 請重新輸入!"), ui::Exclamation, QStringLiteral("警告"));
            // Leaves the cell as it was and skips afterCommit, so a refused number changes neither
            // rows nor totals.
            return;
        }
        fml明細->setCellText(row, e.col, text);
    } else if (h == u"類別" || h == u"明細" || h == u"單位") {
        withinLimit(text, limit);
        fml明細->setCellText(row, e.col, text);
    } else if (h == u"尺" || h == u"寸") {
        // A size sets off a chain: the "*", the quantity from both sizes, then the amount from
        // that quantity and the price. A text that had to be cut is stored as cut and leaves
        // quantity and amount alone.
        if (withinLimit(text, limit)) {
            fml明細->setCellText(row, e.col, NormaliseNumber(text, 2));
            fml明細->setCellText(row, col::乘, QStringLiteral("*"));
            fml明細->setCellText(row, col::數量,
                                 QuantityFromSizes(fml明細->cellText(row, col::尺), fml明細->cellText(row, col::寸)));
            amountRule();
            if (e.col == col::尺)
                fml明細->setCurrentCell(row, col::乘);
        } else {
            fml明細->setCellText(row, e.col, text);
        }
    } else if (h == u"數量" || h == u"單價") {
        // Normalised before the limit is checked, so the bytes counted are those of the text that
        // will be stored, decimals included.
        text = NormaliseNumber(text, h == u"數量" ? 1 : 2);
        withinLimit(text, limit);
        fml明細->setCellText(row, e.col, text);
        amountRule();
    } else if (h == u"小計") {
        // An amount typed here holds until a size, the quantity or the price of the line is edited
        // or a price is looked up; each of those computes it anew.
        text = WholeAmountText(text);
        withinLimit(text, limit);
        fml明細->setCellText(row, e.col, text);
    } else if (h == u"製作") {
        if (withinLimit(text, limit)) {
            // Looks for the employee by the typed text and lets the user choose in the window if
            // that finds none. The name then replaces the typed text and the code goes to the
            // hidden column.
            const LookupRow employee = FoundOrChosen<frm員工輔助視窗>(FindEmployee(text), text, this);
            if (!TrimBlanks(employee[0]).isEmpty()) {
                fml明細->setCellText(row, col::業務員代號, TrimBlanks(employee[0]));
                text = TrimBlanks(employee[1]);
            }
        }
        fml明細->setCellText(row, e.col, text);
    } else {
        e.cancel = false;
        return;
    }
    afterCommit();
}

void frm製版批價作業::fml明細_StartEdit(grid::EditEvent& e)
{
    const QString h = heading(e.col);
    // 類別 and 明細 open with their present text for correcting; other columns open empty, so typing
    // replaces the old value.
    e.text = (h == u"類別" || h == u"明細") ? fml明細->cellText(e.row, e.col) : QString();
}

void frm製版批價作業::priceLookup(int row)
{
    // The job's customer's own prices.
    frm牌價輔助視窗 w(lookup::Input{fml明細->cellText(row, col::明細), QStringLiteral("批價"), job_.customerCode}, this);
    ui::execModal(w);
    const LookupRow& price = w.result();
    // A blank code means nothing was chosen, and the line stays untouched.
    if (TrimBlanks(price[0]).isEmpty())
        return;
    fml明細->setCellText(row, col::明細, TrimBlanks(price[1]));
    fml明細->setCellText(row, col::單位, TrimBlanks(price[2]));
    fml明細->setCellText(row, col::單價, PlainNumber(price[3]));
    // The price is new but the quantity is not, so the amount must follow here as it does after a
    // typed price.
    fml明細->setCellText(row, col::小計,
                         LineAmount(fml明細->cellText(row, col::數量), fml明細->cellText(row, col::單價)));
    afterCommit();
    // Moves on from the cell as if the user had pressed Enter.
    ui::pressKey(Qt::Key_Return, fml明細);
}

void frm製版批價作業::employeeLookup(int row)
{
    frm員工輔助視窗 w(fml明細->cellText(row, col::製作), this);
    ui::execModal(w);
    const LookupRow& employee = w.result();
    if (TrimBlanks(employee[0]).isEmpty())
        return;
    // The name and the code are written together; the visible column alone would not say which
    // employee is stored.
    fml明細->setCellText(row, col::製作, TrimBlanks(employee[1]));
    fml明細->setCellText(row, col::業務員代號, TrimBlanks(employee[0]));
    afterCommit();
    ui::pressKey(Qt::Key_Return, fml明細);
}

void frm製版批價作業::fml明細_KeyDown(ui::KeyDown& k)
{
    // Below a row not yet filled the keys are swallowed without a word; the message comes from
    // fml明細_KeyPress.
    if (!CheckPrevRowFilled(fml明細)) {
        k.consumed = true;
        return;
    }
    const QString h = fml明細->currentHeading();
    const int row = fml明細->currentRow();
    switch (k.key) {
    // F2 is the usual edit key of Qt's views; consuming it keeps the grid from acting on it.
    case Qt::Key_F2:
        k.consumed = true;
        break;
    case Qt::Key_F9:
        k.consumed = true;
        if (h == u"明細") {
            // Closes the open editor first, so the lookup starts from the text just typed and not
            // from the cell's former content.
            fml明細->endEdit();
            priceLookup(row);
        } else if (h == u"製作") {
            fml明細->endEdit();
            employeeLookup(row);
        }
        break;
    case Qt::Key_Delete:
        // While a cell is being edited the key belongs to its editor.
        if (fml明細->isEditing())
            break;
        // The key itself goes on to the grid for the visible name; the hidden code has to be
        // emptied here. On the "*" column it is consumed, so the sign cannot be deleted.
        if (h == u"製作")
            fml明細->setCellText(row, col::業務員代號, QString());
        else if (fml明細->currentCol() == col::乘)
            k.consumed = true;
        break;
    default:
        break;
    }
}

void frm製版批價作業::fml明細_KeyPress(ui::KeyChar& k)
{
    if (!CheckPrevRowFilled(fml明細)) {
        // Zero drops the character before it can start an edit.
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    // Escape (27) and Enter (13) pass unfiltered, as do characters beyond 16 bits, which the
    // filters below are not asked about.
    if (k.ch > 0xFFFF || k.ch == 27 || k.ch == 13)
        return;
    const QString h = fml明細->currentHeading();
    if (h == u"序")
        k.ch = char32_t(FilterKey(int(k.ch), 1));
    else if (h == u"尺" || h == u"寸")
        k.ch = char32_t(FilterKey(int(k.ch), 3));
    else if (h == u"數量" || h == u"單價" || h == u"小計")
        k.ch = char32_t(FilterKey(int(k.ch), 5));
    else if (h == u"製作")
        k.ch = char32_t(UpperCaseKey(int(k.ch)));
}

void frm製版批價作業::fml明細_SelChange()
{
    if (grid::CellList* l = fml明細->findList(QStringLiteral("fml明細"))) {
        // The list found is remembered by id and handed back to BuildDropDown, and hidden until
        // the new cell turns out to need it.
        listId_ = l->id();
        l->hide();
    } else {
        listId_ = 0;
    }
    if (!CheckPrevRowFilled(fml明細))
        return;
    // Off by default and on again for 明細 and 製作, the two columns that F9 serves.
    scmd輔助->setEnabled(false);
    const QString h = fml明細->currentHeading();
    if (h == u"類別" || h == u"單位") {
        // Both columns share one list, refilled from the phrases of the group named here.
        listId_ = BuildDropDown(h == u"類別" ? QStringLiteral("A-製版類別") : QStringLiteral("J-單位"), fml明細, listId_,
                                PhraseRows);
        ShowDropDown(listId_, fml明細);
    } else if (h == u"明細" || h == u"製作") {
        scmd輔助->setEnabled(true);
    }
    EnableForRow(LineCount, fml明細, scmd刪除);
}

void frm製版批價作業::fml明細_ListPick(grid::CellList& list)
{
    const int i = list.selection();
    if (i < 0)
        return;
    // A pick writes the cell directly, so numbering and totals are brought up to date by
    // afterCommit here.
    fml明細->setCurrentText(list.itemText(i));
    afterCommit();
}

void frm製版批價作業::scmd刪除_Click()
{
    DeleteGridRow(fml明細, 0);
    // Held at 0 when there is no line left; a negative count would break the loops and the block
    // that run up to it.
    LineCount = std::max(0, LineCount - 1);
    EnableForRow(LineCount, fml明細, scmd刪除);
    fml明細->setFocus(Qt::OtherFocusReason);
}

// Takes the same path as the F9 key. The focus goes to the grid first, because clicking the button
// took it away.
void frm製版批價作業::scmd輔助_Click()
{
    fml明細->setFocus(Qt::OtherFocusReason);
    ui::KeyDown k;
    k.key = Qt::Key_F9;
    fml明細_KeyDown(k);
}

// Closes an open edit and sums again before anything is read from the boxes, so a figure still
// being typed is saved and counted. The dates are then padded and checked, and the connection is
// opened only when they pass. Done means stored; on Failed the message has already been shown.
int frm製版批價作業::SavePricing()
{
    fml明細->endEdit();
    Recalculate();
    txt請款年月->setText(PadRocDate(txt請款年月->text(), 5));
    txt完工日期->setText(PadRocDate(txt完工日期->text()));
    const HeaderFault fault = CheckHeader(txt請款年月->text(), txt完工日期->text());
    if (fault != HeaderFault::None) {
        ui::msgBox(FaultMessage(fault), ui::Exclamation, QStringLiteral("錯誤"));
        return DataStatus::Failed;
    }
    ui::WaitCursor wait;
    PricingSave s;
    s.job = job_.jobNumber;
    s.billingMonth = TrimBlanks(txt請款年月->text());
    s.completionDate = TrimBlanks(txt完工日期->text());
    s.sum = txt合計->text();
    s.tax = txt稅額->text();
    s.total = txt總計->text();
    // Without lines there is no block to read; the empty set still goes to the save.
    if (LineCount > 0)
        s.lines = fml明細->block(1, 1, LineCount, col::count);
    s.at = TimeNow();
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The job may have been deleted from elsewhere while the window was open, which is
        // reported as a failure.
        if (SaveStoredPricing(conn, s) == SaveOutcome::JobGone) {
            wait.restore();
            ui::msgBox(JobGoneMessage(), ui::Critical, QStringLiteral("儲存錯誤"));
            return DataStatus::Failed;
        }
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return DataStatus::Failed;
    }
    // Set only after the save succeeded, so a failed one leaves the job's date as it was.
    job_.completionDate = s.completionDate;
    return DataStatus::Done;
}

void frm製版批價作業::scmd確定_Click()
{
    if (SavePricing() != DataStatus::Done)
        return;
    job_.completionDate = TrimBlanks(txt完工日期->text());
    // A save without lines turns the mark off. The window stays open after either kind of save.
    if (showPricedMark)
        showPricedMark(LineCount > 0);
    ui::msgBox(QStringLiteral("儲存完畢!"), ui::Information, QStringLiteral("訊息"));
}

} // namespace jobdesk::pricing
