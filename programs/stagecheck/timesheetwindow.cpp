/*
 * Shows one job's work periods in a grid, lets the user stamp, type or look up the cells, and
 * writes the sheet back. The constructor builds the fields of the variant; the first show reads
 * the stored sheet, and the save button writes it. Grid events run through handlers that choose
 * their rule by the heading of the column, then bring the row count and the total up to date.
 * EnteredRows is the shared count of rows in use: the total and the save take rows 1 to
 * EnteredRows and nothing below. Shown holds the sheet as it was read, and saving compares the
 * stored sheet with it.
 */
#include "timesheetwindow.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/buttons.h"

#include "platform/grid/sheetgrid.h"
#include "platform/text/big5.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/conflictbox.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>

using namespace orvane;

namespace stagecheck {

namespace {

// The handlers compare these texts with the heading of the current column, so rewording one here
// switches off the rules for that column unless the comparisons change too. The order is that of
// the sheetcol numbers and of the seven cells in a row.
const QStringList kHeadings = {QStringLiteral("製作說明"), QStringLiteral("製作代號"), QStringLiteral("製作者"), QStringLiteral("開始"),
                               QStringLiteral("結束"),     QStringLiteral("耗時"),     QStringLiteral("分")};
// One width per column, in characters. Column c takes entry c - 1, so the array needs
// kSheetColumns entries.
const double kWidths[] = {20, 10, 9, 13.5, 13.5, 12, 10};
constexpr int kSheetRows = 500;

// Places a right-aligned label so that it ends 30 twips before its field: for a field at 1200 it
// runs from 120 to 1170.
QLabel* caption(QWidget* parent, const QString& text, int fieldLeft, int top)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(fieldLeft - 1080, top + 30, 1050, 300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The measure word behind a field. left is the label's own edge, not the field's: a field at 1200,
// 1035 wide, ends at 2235 and its unit stands at 2280.
QLabel* unit(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(left, top + 30, 420, 300));
    return l;
}

// Editable, so that a stored text missing from the list can still be shown. NoInsert keeps Enter
// from adding typed text to the list.
QComboBox* combo(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(ui::twRect(left, top, width, 360));
    return c;
}

// limit counts bytes, not characters, so Chinese text reaches it sooner than Latin text.
QLineEdit* edit(QWidget* parent, const QString& name, int left, int top, int width, int limit)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twRect(left, top, width, 360));
    ui::limitBytes(e, limit);
    fields::selectAllOnFocus(e);
    return e;
}

} // namespace

// Leaves an empty, placed window and reads no sheet yet; that waits for showEvent. build() has to
// run before the key handlers and the clearing below, which use its widgets.
TimeSheetWindow::TimeSheetWindow(const SheetVariant& variant, const QString& job, QWidget* parent)
    : QDialog(parent), variant_(variant), job_(job)
{
    setObjectName(variant_.objectName);
    setWindowTitle(variant_.caption);
    setFixedSize(ui::twSize(variant_.width, variant_.height));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    // Read once per window: the rules for typing and deleting times keep this answer until the
    // window is gone.
    admin_ = IsAdministrator();
    build();

    keys_ = new ui::KeyPreview(this);
    // cbo製作軟體 exists in the 電腦 variant only, hence the null test. The focus of an editable combo
    // box may sit on its inner line edit, so descendants count as well.
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        QWidget* focus = QApplication::focusWidget();
        if (cbo製作軟體 && focus && (focus == cbo製作軟體 || cbo製作軟體->isAncestorOf(focus)) &&
            (k.key == Qt::Key_Return || k.key == Qt::Key_Enter))
            buildFileName();
    };
    // The grid filter comes first and may set the character to 0; the Enter test then no longer
    // matches and the focus stays where it is.
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == fml明細 || fml明細->isAncestorOf(focus)))
            FilterTimeGridKey(k);
        if (k.ch == U'\r')
            ui::enterAsTab(k);
    };

    // Loading.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    // Centred across the screen by the window's fixed width; the top edge comes from the variant,
    // in twips.
    move((screen.width() - width()) / 2, ui::tw(variant_.top));
    EnteredRows = 0;
    fields::ClearForm(this);
    SetGridRowHeight(400, fml明細);
    ClearGrid(fml明細);
    fields::LockField(txt總耗時);
}

TimeSheetWindow::~TimeSheetWindow() = default;

// Creates the widgets, with the fields above the grid depending on the kind. Other methods
// recognise the variant by testing cbo製作軟體 and txt分色張數 for null, so these must be created in their
// own branch only.
void TimeSheetWindow::build()
{
    const bool separation = variant_.kind == SheetKind::Separation;
    const bool prepress = variant_.kind == SheetKind::Prepress;
    const int labelLeft = prepress ? 1560 : 1200;
    caption(this, QStringLiteral("工單單號:"), labelLeft, 180);
    lbl單號 = new QLabel(this);
    lbl單號->setObjectName(QStringLiteral("lbl單號"));
    lbl單號->setGeometry(ui::twRect(labelLeft, 180, 1260, 360));
    lbl單號->setAutoFillBackground(true);
    lbl單號->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette p = lbl單號->palette();
    p.setColor(QPalette::Window, ui::vbColor(0xC0E0FF));
    lbl單號->setPalette(p);

    // Tops of the grid frame and of the button row, in twips, preset for the general sheet. The
    // frame is 3075 high, so here it ends at 3735, above the buttons at 3960; a branch that moves
    // one has to move the other.
    int frameTop = 660, bottom = 3960;
    // The header fields in the order Tab visits them; the grid and the save button are appended at
    // the end.
    QList<QWidget*> order;
    if (separation) {
        caption(this, QStringLiteral("完　　工:"), 3900, 180);
        cbo完工 = combo(this, QStringLiteral("cbo完工"), 3900, 180, 900);
        caption(this, QStringLiteral("工作內容:"), 6600, 180);
        cbo工作內容 = combo(this, QStringLiteral("cbo工作內容"), 6600, 180, 2475);
        caption(this, QStringLiteral("分色張數:"), 1200, 660);
        txt分色張數 = edit(this, QStringLiteral("txt分色張數"), 1200, 660, 1035, 10);
        unit(this, QStringLiteral("張"), 2280, 660);
        caption(this, QStringLiteral("分 色 MB:"), 3900, 660);
        txt分色MB = edit(this, QStringLiteral("txt分色MB"), 3900, 660, 1035, 10);
        unit(this, QStringLiteral("MB"), 4980, 660);
        caption(this, QStringLiteral("小  尺  寸:"), 6600, 660);
        txt小尺寸 = edit(this, QStringLiteral("txt小尺寸"), 6600, 660, 1035, 10);
        unit(this, QStringLiteral("張"), 7680, 660);
        frameTop = 1080;
        bottom = 4320;
        order = {cbo完工, cbo工作內容, txt分色張數, txt分色MB, txt小尺寸};
    } else if (prepress) {
        caption(this, QStringLiteral("成品規格:"), 4140, 180);
        cbo成品規格 = combo(this, QStringLiteral("cbo成品規格"), 4140, 180, 1815);
        caption(this, QStringLiteral("輸出尺寸:"), 7380, 180);
        cbo輸出尺寸 = combo(this, QStringLiteral("cbo輸出尺寸"), 7380, 180, 1635);
        caption(this, QStringLiteral("製作軟體:"), 1560, 660);
        cbo製作軟體 = combo(this, QStringLiteral("cbo製作軟體"), 1560, 660, 1395);
        caption(this, QStringLiteral("檔名:"), 4140, 660);
        txt檔名 = edit(this, QStringLiteral("txt檔名"), 4140, 660, 2775, 50);
        caption(this, QStringLiteral("完工:"), 7980, 660);
        cbo完工 = combo(this, QStringLiteral("cbo完工"), 7980, 660, 1035);
        caption(this, QStringLiteral("工作內容:"), 1560, 1140);
        cbo工作內容 = combo(this, QStringLiteral("cbo工作內容"), 1560, 1140, 3255);
        frameTop = 1560;
        bottom = 4800;
        order = {cbo成品規格, cbo輸出尺寸, cbo製作軟體, txt檔名, cbo完工, cbo工作內容};
        // activated fires for a choice by the user, not for setEditText, so loading a sheet does
        // not replace the stored 檔名.
        connect(cbo製作軟體, &QComboBox::activated, this, [this](int) { buildFileName(); });
    } else {
        caption(this, QStringLiteral("完工:"), 3480, 180);
        cbo完工 = combo(this, QStringLiteral("cbo完工"), 3480, 180, 1035);
        caption(this, QStringLiteral("工作內容:"), 5820, 180);
        cbo工作內容 = combo(this, QStringLiteral("cbo工作內容"), 5820, 180, 3255);
        order = {cbo完工, cbo工作內容};
    }

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(ui::twRect(120, frameTop, 8955, 3075));
    fml明細 = new grid::SheetGrid(Frame1);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(60, 120, 8865, 2895));
    fml明細->setFont(ui::font(QStringLiteral("新細明體"), 9));
    fml明細->setMaxCol(kSheetColumns);
    fml明細->setMaxRow(kSheetRows);
    fml明細->setColumnHeadings(kHeadings);
    for (int c = 1; c <= kSheetColumns; ++c)
        fml明細->setColumnWidthChars(c, kWidths[c - 1]);
    // The five shown columns fill the frame, the grid 30 twips wider than drawn so that
    // the last one shows whole; no scroll bar for a font a few pixels wider.
    fml明細->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden, yet still part of each row: 製作代號 is saved with the name, and the total is summed
    // from 分.
    fml明細->setColumnHidden(sheetcol::製作代號, true);
    fml明細->setColumnHidden(sheetcol::分, true);
    // A stamp ("115/12/31-23:59") has no place to break and is wider than its column in the
    // suite's face: it shows condensed, whole.
    for (int c : {sheetcol::開始, sheetcol::結束})
        fml明細->setColumnFitsText(c);
    // The click's row and column are ignored because StampTimeCell reads the current cell itself.
    fml明細->onClick = [this](int, int) { StampTimeCell(); };
    fml明細->onStartEdit = [this](grid::EditEvent& e) { StartTimeCellEdit(e); };
    fml明細->onEndEdit = [this](grid::EditEvent& e) { ValidateTimeCell(e); };
    fml明細->onKeyDown = [this](ui::KeyDown& k) { HandleTimeGridKey(k); };
    fml明細->onSelChange = [this] { PrepareTimeCell(); };
    fml明細->onChange = [this] { UpdateTimeSheetTotal(); };

    // The two small buttons are narrower than their captions: each caption stands in two
    // lines, as such a button wraps it.
    scmd輔助 = MakeButton(this, QStringLiteral("scmd輔助"), QStringLiteral("輔助\n(F9)"), {480, bottom, 495, 525});
    scmd刪除 = MakeButton(this, QStringLiteral("scmd刪除"), QStringLiteral("明細\n刪除"), {1140, bottom, 495, 525});
    // Tab passes these buttons by; they take the focus by mouse only.
    for (QPushButton* b : {scmd輔助, scmd刪除}) {
        b->setFont(ui::font(QStringLiteral("新細明體"), 8));
        b->setFocusPolicy(Qt::ClickFocus);
    }
    caption(this, QStringLiteral("總耗時:"), 3240, bottom + 120);
    txt總耗時 = edit(this, QStringLiteral("txt總耗時"), 3240, bottom + 120, 1515, -1);
    // The caption's blanks, padded for a face whose blank is a quarter em, drawn that wide so
    // that the caption and the picture stay inside the button.
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), ui::quarterEmBlanks(QStringLiteral("   儲   存     ")), {5400, bottom, 1635, 645},
                         QStyle::SP_DialogSaveButton);
    ssc回前畫面 = MakeButton(this, QStringLiteral("ssc回前畫面"), QStringLiteral("回前畫面"), {7260, bottom, 1635, 645}, QStyle::SP_ArrowBack);
    ssc回前畫面->setFocusPolicy(Qt::ClickFocus);
    connect(scmd確定, &QPushButton::clicked, this, [this] { save(); });
    connect(ssc回前畫面, &QPushButton::clicked, this, [this] { back(); });
    connect(scmd刪除, &QPushButton::clicked, this, [this] { deleteRow(); });
    // The click took the focus, so it goes back to the grid before the F9 handling runs. The
    // button and the key share one path, and a change to HandleTimeGridKey serves both.
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        fml明細->setFocus();
        ui::KeyDown k{Qt::Key_F9, Qt::NoModifier, false};
        HandleTimeGridKey(k);
    });

    // Links neighbours pairwise. The general sheet gives 完工, 工作內容, the grid, the save button.
    order << fml明細 << scmd確定;
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Loads on the first show only; reading again on a later show would throw away rows entered but
// not saved. After a failed load the fields are locked and saving is disabled, so an empty form
// cannot replace the stored rows.
void TimeSheetWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    if (LoadTimeSheet(job_) == DataStatus::Failed) {
        fields::LockAllFields(this);
        scmd確定->setEnabled(false);
    }
}

// The trimmed heading of the current column, by which the click, key and selection handlers choose
// their rule.
QString TimeSheetWindow::heading() const
{
    return TrimBlanks(fml明細->currentHeading());
}

// Collects the header fields as they stand on screen. Fields the variant does not have stay empty
// strings.
SheetHeader TimeSheetWindow::header() const
{
    SheetHeader h;
    h.完工 = cbo完工->currentText();
    h.工作內容 = cbo工作內容->currentText();
    if (txt分色張數) {
        h.分色張數 = txt分色張數->text();
        h.分色MB = txt分色MB->text();
        h.小尺寸 = txt小尺寸->text();
    }
    if (cbo製作軟體) {
        h.製作軟體 = cbo製作軟體->currentText();
        h.檔名 = txt檔名->text();
        h.成品規格 = cbo成品規格->currentText();
        h.輸出尺寸 = cbo輸出尺寸->currentText();
    }
    return h;
}

// Fills the window from the database, at the first show and again when a save ends in a reload,
// and drops whatever was entered before. Returns DataStatus::Failed after showing the error,
// otherwise Done. The function of the same name in the namespace does the reading, hence the
// qualified call below.
int TimeSheetWindow::LoadTimeSheet(const QString& job)
{
    ui::WaitCursor wait;
    EnteredRows = 0;
    ClearGrid(fml明細);
    fields::ClearForm(this);
    total_.clear();
    cbo完工->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    // Adding items to an empty combo box selects the first one, which would show N for a sheet
    // that has no 完工 yet.
    cbo完工->setCurrentIndex(-1);
    cbo完工->setEditText(QString());
    lbl單號->setText(TrimBlanks(job));
    if (cbo製作軟體) {
        FillPhraseCombo(PhraseCategory(phrase::製作軟體), cbo製作軟體);
        FillPhraseCombo(PhraseCategory(phrase::成品規格), cbo成品規格);
        FillPhraseCombo(PhraseCategory(phrase::輸出尺寸), cbo輸出尺寸);
    }
    FillPhraseCombo(PhraseCategory(phrase::工作內容), cbo工作內容);
    LoadedSheet sheet;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        Shown = orvane::StoredImage();
        sheet = stagecheck::LoadTimeSheet(conn, variant_, job);
        // Kept only once the whole sheet has been read; SaveTimeSheet hands it over as the state
        // the user's changes are based on.
        Shown = sheet.image;
    } catch (const db::Error& e) {
        // Ends the wait cursor before the message box, which needs the user's answer.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
        return DataStatus::Failed;
    }
    if (sheet.hasFlow) {
        txt總耗時->setText(sheet.耗時分);
        cbo完工->setEditText(sheet.header.完工);
    }
    // Set after the phrase lists are filled, so the stored text stands even when no list entry
    // matches it.
    cbo工作內容->setEditText(sheet.header.工作內容);
    if (txt分色張數) {
        txt分色張數->setText(sheet.header.分色張數);
        txt分色MB->setText(sheet.header.分色MB);
        txt小尺寸->setText(sheet.header.小尺寸);
    }
    if (cbo製作軟體) {
        cbo製作軟體->setEditText(sheet.header.製作軟體);
        txt檔名->setText(sheet.header.檔名);
        cbo成品規格->setEditText(sheet.header.成品規格);
        cbo輸出尺寸->setEditText(sheet.header.輸出尺寸);
    }
    // Without stored periods the step's 內容 is offered as the description in row 1. EnteredRows is
    // still 0 at this point, so the offer alone is not yet a row in use.
    if (sheet.rows.isEmpty()) {
        fml明細->setCellText(1, sheetcol::製作說明, sheet.內容);
    } else {
        EnteredRows = int(sheet.rows.size());
        fml明細->setBlock(1, 1, sheet.rows);
        AdvanceRowCount(EnteredRows, fml明細);
    }
    EnableForRow(EnteredRows, fml明細, scmd刪除);
    if (variant_.kind == SheetKind::General)
        cbo完工->setFocus();
    return DataStatus::Done;
}

// Sums the rows in use and keeps the result in two places: the hours in TotalHours, the text in
// txt總耗時. SaveTimeSheet takes both from there. Rows of 105 and 30 分 make 135 minutes, 2.25 hours.
// With no rows the grid is not asked for a block at all.
void TimeSheetWindow::UpdateTimeSheetTotal()
{
    const SheetTotal t = TotalOfRows(EnteredRows > 0 ? fml明細->block(1, 1, EnteredRows, kSheetColumns) : QList<QStringList>(), EnteredRows);
    TotalHours = t.hours;
    txt總耗時->setText(t.text);
}

// Writes the sheet and reports through SaveSucceeded, which is true only when the write went
// through. An open cell edit is ended first, and the total is computed after that, so rows and
// total both include the last entry.
void TimeSheetWindow::SaveTimeSheet(const QString& job)
{
    fml明細->endEdit();
    UpdateTimeSheetTotal();
    const QList<QStringList> rows = EnteredRows > 0 ? fml明細->block(1, 1, EnteredRows, kSheetColumns) : QList<QStringList>();
    SheetTotal total;
    total.hours = TotalHours;
    total.text = txt總耗時->text();
    ui::WaitCursor wait;
    SaveSucceeded = false;
    try {
        // The lambda does one write against the image it is given. Rows and total are fixed before
        // it; the connection, the header fields and the completion time are taken anew in each
        // call.
        const orvane::ConflictEnd end = orvane::writeOverConflicts(
            windowTitle(), orvane::ConflictOf::Save, Shown, [&](const orvane::StoredImage& against) {
                db::Connection conn = db::Connection::open(ctx.ConnectionString);
                stagecheck::SaveTimeSheet(conn, variant_, job, rows, header(), total, Now(), against);
            });
        if (end == orvane::ConflictEnd::Written) {
            SaveSucceeded = true;
            return;
        }
        wait.restore();
        // A reload replaces the user's entries with the stored sheet. Any other end without a
        // write leaves them in the grid, and the window stays open.
        if (end == orvane::ConflictEnd::Reload)
            LoadTimeSheet(job);
        fml明細->setFocus();
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        SaveSucceeded = false;
    }
}

// Closes the window only after a successful write; otherwise it stays open. total_ and confirmed_
// are set before accept() so that they are ready when the dialog returns.
void TimeSheetWindow::save()
{
    SaveTimeSheet(job_);
    if (!SaveSucceeded)
        return;
    total_ = TrimBlanks(txt總耗時->text());
    confirmed_ = true;
    accept();
}

// Leaves without saving. The total on screen is still kept in total_, but confirmed_ is not set.
void TimeSheetWindow::back()
{
    total_ = TrimBlanks(txt總耗時->text());
    reject();
}

// The count goes down before the total is computed, otherwise the sum would reach one row too far.
// It never drops below 0.
void TimeSheetWindow::deleteRow()
{
    DeleteGridRow(fml明細, 0);
    EnteredRows = std::max(0, EnteredRows - 1);
    EnableForRow(EnteredRows, fml明細, scmd刪除);
    fml明細->setFocus();
    UpdateTimeSheetTotal();
}

// Joins software and job number: ABC and 12345 give ABC12345, replacing any name already there.
// With no software chosen the name stays as it is.
void TimeSheetWindow::buildFileName()
{
    const QString software = TrimBlanks(cbo製作軟體->currentText());
    if (!software.isEmpty())
        txt檔名->setText(software + TrimBlanks(lbl單號->text()));
}

// ---------------------------------------------------------------- the grid

void TimeSheetWindow::afterEntry()
{
    // The count comes first, because the delete button is set by the new EnteredRows.
    AdvanceRowCount(EnteredRows, fml明細);
    EnableForRow(EnteredRows, fml明細, scmd刪除);
}

// Computes 耗時 and 分 of one row from its stamps: 113/12/14-09:05 to 113/12/14-10:50 gives 1時45分 and
// 105. Returns false only for an invalid stamp, after telling the user; while a stamp is missing
// it writes nothing and returns true.
bool TimeSheetWindow::ComputeRowDuration(int row)
{
    const RowDuration d = stagecheck::ComputeRowDuration(TrimBlanks(fml明細->cellText(row, sheetcol::開始)),
                                                         TrimBlanks(fml明細->cellText(row, sheetcol::結束)));
    if (d.result == RowDuration::Invalid) {
        ui::msgBox(QStringLiteral("時間格式輸入錯誤!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    if (d.result == RowDuration::Computed) {
        fml明細->setCellText(row, sheetcol::耗時, d.text);
        fml明細->setCellText(row, sheetcol::分, QString::number(d.minutes));
        UpdateTimeSheetTotal();
    }
    return true;
}

// A click in 開始 or 結束 enters the current time, but only into an empty cell, so clicking a filled
// one does not change it. 結束 is stamped only once the row has a 開始. Nothing happens while
// CheckPrevRowFilled refuses the row.
void TimeSheetWindow::StampTimeCell()
{
    if (!CheckPrevRowFilled(fml明細))
        return;
    const int row = fml明細->currentRow();
    const QString h = heading();
    const QString stamp = WorkTimeStamp(Now());
    if (h == u"開始") {
        if (fml明細->cellText(row, sheetcol::開始).isEmpty())
            fml明細->setCellText(row, sheetcol::開始, stamp);
        afterEntry();
    } else if (h == u"結束" && !TrimBlanks(fml明細->cellText(row, sheetcol::開始)).isEmpty()) {
        if (fml明細->cellText(row, sheetcol::結束).isEmpty())
            fml明細->setCellText(row, sheetcol::結束, stamp);
        afterEntry();
    }
    ComputeRowDuration(row);
    UpdateTimeSheetTotal();
}

// Hands the editor the cell's present text, so that a description, or a time for an administrator,
// is amended and not typed afresh. For other columns e.text is left alone.
void TimeSheetWindow::StartTimeCellEdit(grid::EditEvent& e)
{
    const QString h = TrimBlanks(fml明細->columnHeading(e.col));
    if (h == u"製作說明" || (admin_ && (h == u"開始" || h == u"結束")))
        e.text = fml明細->cellText(e.row, e.col);
}

// Writes code and name together, so the hidden 製作代號 keeps matching the name shown. Two empty texts
// clear the employee.
void TimeSheetWindow::takeEmployee(int row, const QString& code, const QString& name)
{
    fml明細->setCellText(row, sheetcol::製作代號, TrimBlanks(code));
    fml明細->setCellText(row, sheetcol::製作者, TrimBlanks(name));
}

// Applies the rules of the column when an edit ends and writes the cell itself. Columns without a
// branch, and the times for anyone but an administrator, therefore keep their old text.
void TimeSheetWindow::ValidateTimeCell(grid::EditEvent& e)
{
    // Remembered before e.cancel is overwritten: an edit the user gave up must not count as a new
    // entry further down.
    const bool cancelled = e.cancel;
    e.cancel = true; // the cell keeps what the rules below write, nothing else
    const QString h = TrimBlanks(fml明細->columnHeading(e.col));
    const int row = e.row;
    const QString text = e.text;
    // Returns true when the text was too long; the shortened text is then already in the cell and
    // the message shown. Length is counted in Big5 bytes: 26 Chinese characters make 52 and exceed
    // a limit of 50, 25 just fit.
    auto cut = [&](int limit, const QString& message) {
        if (text::big5Length(text) <= limit)
            return false;
        fml明細->setCellText(row, e.col, TruncateToBytes(text, limit));
        ui::msgBox(message, ui::Exclamation, QStringLiteral("訊息"));
        return true;
    };
    if (h == u"製作說明") {
        if (!cut(50, QStringLiteral("最多只可輸入50個字元!")))
            fml明細->setCellText(row, e.col, text);
    } else if (h == u"製作者") {
        if (!cut(10, QStringLiteral("最多只可輸入10個字元!"))) {
            // The typed text is looked up directly first; the lookup window opens only when that
            // finds nobody. If nobody is chosen there either, the cell keeps its former employee.
            const LookupRow found = FindEmployee(text);
            if (!TrimBlanks(found[0]).isEmpty())
                takeEmployee(row, found[0], found[1]);
            else if (const auto chosen = OpenLookup<frm員工輔助視窗>(text, this); chosen && !TrimBlanks((*chosen)[0]).isEmpty())
                takeEmployee(row, (*chosen)[0], (*chosen)[1]);
        }
    } else if (admin_ && (h == u"開始" || h == u"結束")) {
        if (!cut(20, QStringLiteral("最多只可輸入20個字!"))) {
            fml明細->setCellText(row, e.col, text);
            // The user has already been told of the invalid time; returning here skips the row
            // count and the total.
            if (!ComputeRowDuration(row))
                return;
        }
    }
    fml明細->setFocus();
    if (!cancelled)
        afterEntry();
    UpdateTimeSheetTotal();
}

// Handles F9, F2 and Delete before the grid does; consumed keeps a key from the grid. Called by
// the grid and by the 輔助 button. While the previous row is not filled, keys are swallowed.
void TimeSheetWindow::HandleTimeGridKey(ui::KeyDown& k)
{
    if (!CheckPrevRowFilled(fml明細)) {
        k.consumed = true;
        return;
    }
    const QString h = heading();
    const int row = fml明細->currentRow();
    switch (k.key) {
    case Qt::Key_F9:
        k.consumed = true;
        if (h == u"製作說明") {
            // Drops an open editor first, so that its text does not compete with the phrase chosen
            // in the window.
            if (fml明細->isEditing())
                fml明細->cancelEdit();
            frm片語輔助視窗 w(variant_.phraseCategory, this);
            ui::execModal(w);
            const QString content = TrimBlanks(w.result()[1]);
            if (!content.isEmpty()) {
                // A phrase is held to 20 bytes, while a typed description may have 50.
                fml明細->setCurrentText(TruncateToBytes(content, 20));
                afterEntry();
                UpdateTimeSheetTotal();
                // Sends Return to the grid, as if the user had finished the cell by hand.
                ui::pressKey(Qt::Key_Return, fml明細);
            }
        } else if (h == u"製作者") {
            if (fml明細->isEditing())
                fml明細->cancelEdit();
            const QString key = variant_.employeeLookupFromCell ? fml明細->cellText(row, sheetcol::製作者) : QString();
            // Closing the window without a choice yields an empty row, whose blank code then
            // leaves the cell untouched.
            const LookupRow chosen = OpenLookup<frm員工輔助視窗>(key, this).value_or(LookupRow{});
            if (!TrimBlanks(chosen[0]).isEmpty()) {
                takeEmployee(row, chosen[0], chosen[1]);
                afterEntry();
                UpdateTimeSheetTotal();
                ui::pressKey(Qt::Key_Return, fml明細);
            }
        }
        break;
    case Qt::Key_F2:
        k.consumed = true;
        break;
    case Qt::Key_Delete:
        // Clears the hidden code along with the name. The key is not consumed here, unlike in the
        // columns the user may not change.
        if (h == u"製作者")
            takeEmployee(row, QString(), QString());
        else if (h == u"耗時" || ((h == u"開始" || h == u"結束") && !admin_))
            k.consumed = true;
        break;
    default:
        break;
    }
}

// Filters typed characters by column; setting k.ch to 0 drops one. 製作者 is typed in capitals, 耗時
// takes no typing, and the times take it from administrators only.
void TimeSheetWindow::FilterTimeGridKey(ui::KeyChar& k)
{
    if (!CheckPrevRowFilled(fml明細)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    const QString h = heading();
    if (h == u"製作者") {
        if (k.ch <= 0xFFFF)
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
    } else if (h == u"耗時" || ((h == u"開始" || h == u"結束") && !admin_)) {
        // Enter passes even in a locked column, so that the window's key handler can still turn it
        // into a Tab.
        if (k.ch != U'\r')
            k.ch = 0;
    }
}

// Runs when the selection moves. The 輔助 button is enabled in just the two columns for which
// HandleTimeGridKey answers F9, so a further lookup column has to be added in both places.
void TimeSheetWindow::PrepareTimeCell()
{
    const QString h = heading();
    const bool lookup = h == u"製作說明" || h == u"製作者";
    scmd輔助->setEnabled(lookup);
    QPalette p = scmd輔助->palette();
    p.setColor(QPalette::Button, lookup ? QApplication::palette().color(QPalette::Button) : ui::vbColor(0xC0C0C0));
    scmd輔助->setPalette(p);
    EnableForRow(EnteredRows, fml明細, scmd刪除);
}

} // namespace stagecheck
