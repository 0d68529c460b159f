/*
 * Builds an editable table out of a Qt table view, a model holding the texts and formats, a
 * painting delegate and one line editor that is reused for each edit. Callers count rows and
 * columns from 1 while the model, the view and the maps in d count from 0, so public methods shift
 * by one on the way in and out. A key may enter at the view, the editor or the grid itself, and is
 * marked as seen so it is not handled twice while it travels up. Text and width changes come back
 * as signals that fit the row heights and move the editor and lists.
 */
#include "platform/grid/sheetgrid.h"

#include "platform/grid/rowheadings.h"
#include "platform/grid/sheetdelegate.h"
#include "platform/grid/sheetgridimpl.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace grid {

SheetGrid::SheetGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this))
{
    d->model = new SheetModel;
    d->model->setParent(this);
    // The column setters index these vectors without testing their size, so there must be an entry
    // for each column; setMaxCol resizes them along with the model.
    d->model->alignment.assign(size_t(DefaultMaxCol), Qt::AlignLeft | Qt::AlignVCenter);
    d->model->decimals.assign(size_t(DefaultMaxCol), -1);
    d->widthChars.assign(size_t(DefaultMaxCol), DefaultWidthChars);

    d->view = new SheetView(this);
    QTableView* v = d->view;
    v->setVerticalHeader(new RowHeadings(v));
    v->setModel(d->model);
    v->setItemDelegate(new SheetDelegate(v, d->model));
    setUpView(this, v, QAbstractItemView::SelectItems);
    // A text wider than its column wraps, and its row grows to show it whole.
    v->setWordWrap(true);
    // Composed text reaches a widget as input method events only with this attribute; the
    // inputMethod hook below turns them into an edit.
    v->setAttribute(Qt::WA_InputMethodEnabled, true);
    d->applyWidths();
    // The room a column gives its text as the style lays a cell out: the column less its grid
    // line and the focus margins on either side.
    d->model->textRoom = [v](int c) {
        // The same margin SheetDelegate leaves when it paints, so measuring and drawing agree on
        // what fits. With a focus margin of 2 and a 100 pixel column with grid lines, the text
        // gets 100 - 1 - 2 * (2 + 1) = 93 pixels.
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        return v->horizontalHeader()->sectionSize(c) - (v->showGrid() ? 1 : 0) - margin;
    };
    d->model->ownFont = [v] { return v->font(); };

    // As a child of the viewport the editor is positioned in the same coordinates as the cell
    // rectangles and is deleted with the view.
    d->editor = new QLineEdit(v->viewport());
    d->editor->setFrame(false);
    d->editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid palette(text); padding: 0px 1px; }"));
    d->editor->hide();
    d->editor->installEventFilter(this);

    // Answers -1 for a key that was already handled once, 1 for a key taken here or passed to the
    // open editor, and 0 for one nobody wanted. In the last case the seen mark stays, so that when
    // the key climbs to SheetGrid::event it goes on to the window instead of back to the view.
    d->view->key = [this](QKeyEvent* e) {
        if (d->alreadySeen(e))
            return -1;
        d->markSeen(e);
        if (d->key(e)) {
            d->seen.clear(); // taken here: it travels no further
            return 1;
        }
        if (d->editing) { // the rest of the keys are the cell editor's
            d->forwarding = true;
            ui::resendKey(d->editor, *e, e->text());
            d->forwarding = false;
            d->seen.clear();
            return 1;
        }
        return 0;
    };
    d->view->keyRelease = [this] { d->seen.clear(); };
    // Finished text is typed like ordinary characters. Text still being composed opens the editor
    // if need be and the event itself is handed over, so the composition continues there; if no
    // edit can start, it is dropped.
    d->view->inputMethod = [this](QInputMethodEvent* e) {
        const QString commit = e->commitString();
        if (!commit.isEmpty())
            d->typeChars(commit);
        else if (!e->preeditString().isEmpty() && (d->editing || d->startEdit(true, QString())))
            QCoreApplication::sendEvent(d->editor, e);
        e->accept();
    };
    // Committing can run the window's handlers, and one of them may delete the grid. The guarded
    // pointer detects that, and the result tells the view whether it may go on; nothing of the
    // grid may be touched after the commit.
    d->view->press = [this](QMouseEvent* e) {
        QPointer<SheetGrid> alive(this);
        d->afterDoubleClick = false;
        d->pressed = d->view->indexAt(e->position().toPoint());
        if (d->editing)
            d->commitEdit();
        return bool(alive);
    };
    // A click counts only when the button goes down and up on the same cell. A double click
    // arrives as press, release, double click, release: the first release reports the click, the
    // second is skipped through afterDoubleClick, which the next press resets.
    d->view->release = [this](QMouseEvent* e) {
        if (e->button() != Qt::LeftButton || d->afterDoubleClick)
            return;
        const QModelIndex at = d->view->indexAt(e->position().toPoint());
        if (at.isValid() && at == d->pressed && onClick)
            onClick(at.row() + 1, at.column() + 1);
    };
    d->view->doubleClick = [this](QMouseEvent* e) {
        d->afterDoubleClick = true;
        const QModelIndex at = d->view->indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && at.isValid() && at == d->view->currentIndex())
            d->startEdit(false, QString());
    };

    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { d->currentMoved(); });
    // The editor and the lists are placed over cells, so they have to follow whenever scrolling or
    // resizing moves those cells.
    auto replace = [this] {
        d->placeEditor();
        d->placeLists();
    };
    connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, this, replace);
    connect(v->verticalScrollBar(), &QScrollBar::valueChanged, this, replace);
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, replace);
    connect(v->verticalHeader(), &QHeaderView::sectionResized, this, replace);
    // A change of one cell fits that cell alone; a wider one fits whole rows, whatever columns it
    // names.
    connect(d->model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (from == to)
                    d->fitCell(from.row(), from.column());
                else
                    d->fitRows(from.row(), to.row());
            });
    // Another column width wraps texts differently, so the rows are fitted again. A row resized by
    // that sends the vertical header's signal, which places the editor and lists once more.
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { d->fitRows(0, maxRow() - 1); });

    // Set after the connections, so that currentMoved hears of the first current cell too.
    v->setCurrentIndex(d->model->index(0, 0));
}

SheetGrid::~SheetGrid()
{
    // QWidget deletes the children only after d is gone, and on their way out they would
    // still reach it: each in-cell list's destroyed handler, the editor's events through
    // this grid's filter, the view's signals. The grid ends their lives here, while d
    // stands, with none of them connected to it any more.
    d->editor->removeEventFilter(this);
    // The member is emptied before the first delete, and the destroyed handler is cut off, so
    // nothing erases from the container while this loop walks it.
    for (CellList* l : std::exchange(d->lists, {})) {
        disconnect(l, nullptr, this, nullptr);
        delete l;
    }
    // event and changeEvent test d->view, so a null here keeps them away from the view while it is
    // being deleted.
    QTableView* v = std::exchange(d->view, nullptr);
    for (QObject* sender : std::initializer_list<QObject*>{v->selectionModel(), v->horizontalScrollBar(),
                                                         v->verticalScrollBar(), v->horizontalHeader(),
                                                         v->verticalHeader(), d->model})
        disconnect(sender, nullptr, this, nullptr);
    delete v; // the editor goes with its viewport
}

// An open edit is dropped first, since its row may disappear. A negative count is taken as 0. A
// grid that had no cells has no current one either, so the first cell becomes current once there
// is one.
void SheetGrid::setMaxRow(int rows)
{
    cancelEdit();
    rows = qMax(0, rows);
    // The same extent again changes nothing (the heights stand as they were applied).
    if (rows != d->model->maxRow) {
        d->model->resizeRows(rows);
        d->applyHeights();
    }
    if (!d->view->currentIndex().isValid() && d->model->maxRow > 0 && d->model->maxCol > 0)
        d->view->setCurrentIndex(d->model->index(0, 0));
}

int SheetGrid::maxRow() const
{
    return d->model->maxRow;
}

// Keeps the per-column vectors as long as the model is wide; added columns get the defaults.
// Headings are only cut here, as setColumnHeading lengthens them on demand.
void SheetGrid::setMaxCol(int cols)
{
    cancelEdit();
    cols = qMax(0, cols);
    const int before = d->model->maxCol;
    d->model->resizeCols(cols);
    d->model->alignment.resize(size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
    d->model->decimals.resize(size_t(cols), -1);
    d->model->fitsText.resize(size_t(cols), false);
    d->widthChars.resize(size_t(cols), DefaultWidthChars);
    while (d->model->headings.size() > cols)
        d->model->headings.removeLast();
    // Only added columns need a width: going from 5 to 8 sizes indexes 5, 6 and 7, and going from
    // 8 to 5 sizes none. The model must have grown before, as the header has no such sections
    // until then.
    for (int c = before; c < cols; ++c)
        d->applyWidth(c);
    if (!d->view->currentIndex().isValid() && d->model->maxRow > 0 && cols > 0)
        d->view->setCurrentIndex(d->model->index(0, 0));
}

int SheetGrid::maxCol() const
{
    return d->model->maxCol;
}

int SheetGrid::lastRow() const
{
    return d->model->lastRow();
}

QString SheetGrid::cellText(int row, int col) const
{
    return d->model->text(row - 1, col - 1);
}

void SheetGrid::setCellText(int row, int col, const QString& text)
{
    if (!d->model->setText(row - 1, col - 1, text))
        return;
    // While an edit is ending, writes the model accepted are counted and one into the edited cell
    // is noted. setCurrentText and setBlock pass through here and are counted too; clearRange and
    // clear go straight to the model and are not.
    if (d->inEndEdit) {
        ++d->writesDuringEnd;
        if (row - 1 == d->editRow && col - 1 == d->editCol)
            d->endCellWritten = true;
    }
}

int SheetGrid::currentRow() const
{
    return d->curRow() + 1;
}

int SheetGrid::currentCol() const
{
    return d->curCol() + 1;
}

// A position outside the grid is ignored. Moving to another cell commits the open edit before the
// current cell changes; naming the edited cell itself leaves the edit open.
void SheetGrid::setCurrentCell(int row, int col)
{
    if (row < 1 || col < 1 || row > maxRow() || col > maxCol())
        return;
    if (d->editing && (row - 1 != d->editRow || col - 1 != d->editCol))
        d->commitEdit();
    d->view->setCurrentIndex(d->model->index(row - 1, col - 1));
}

QString SheetGrid::currentText() const
{
    return cellText(currentRow(), currentCol());
}

void SheetGrid::setCurrentText(const QString& text)
{
    setCellText(currentRow(), currentCol(), text);
}

// Both ends are included, so rows 2 to 3 and columns 1 to 2 give two lines of two texts. A last
// row before the first gives an empty list.
QList<QStringList> SheetGrid::block(int row1, int col1, int row2, int col2) const
{
    QList<QStringList> out;
    for (int r = row1; r <= row2; ++r) {
        QStringList line;
        for (int c = col1; c <= col2; ++c)
            line.append(cellText(r, c));
        out.append(line);
    }
    return out;
}

// Lines may differ in length, and cells past the end of a shorter one keep their text: {a, b} and
// {c} at row 2, column 3 write (2,3), (2,4) and (3,3) but leave (3,4) alone.
void SheetGrid::setBlock(int row, int col, const QList<QStringList>& values)
{
    for (int r = 0; r < values.size(); ++r) {
        for (int c = 0; c < values[r].size(); ++c)
            setCellText(row + r, col + c, values[r][c]);
    }
}

void SheetGrid::clearRange(int row1, int col1, int row2, int col2)
{
    d->model->clearRange(qMax(0, row1 - 1), qMax(0, col1 - 1), row2 - 1, col2 - 1);
}

void SheetGrid::clear()
{
    cancelEdit();
    d->model->clearAll();
}

// A last row of 0 or less means the single row row1. The range is then clamped to the grid, and
// nothing happens, not even to an open edit, when no row is left in it.
void SheetGrid::deleteRows(int row1, int row2)
{
    if (row2 <= 0)
        row2 = row1;
    row1 = qMax(1, row1);
    row2 = qMin(row2, maxRow());
    if (row1 > row2)
        return;
    cancelEdit();
    d->model->deleteRows(row1 - 1, row2 - 1);
    std::map<int, int> heights;
    const int count = row2 - row1 + 1;
    // Heights set for single rows move up with their rows. Deleting rows 3 to 4 keeps the height
    // at index 1, drops those at 2 and 3, and moves the one at 5 to 3.
    for (auto [r, h] : d->rowHeightsTw) {
        if (r < row1 - 1)
            heights[r] = h;
        else if (r > row2 - 1)
            heights[r - count] = h;
    }
    // Rows that lost their own height go back to the default.
    QHeaderView* vh = d->view->verticalHeader();
    // Reads the old map, so it must run before the swap. In that example index 5 returns to the
    // default size if the grid still has it, while index 3 gets its new height from applyHeights.
    for (auto [r, h] : d->rowHeightsTw) {
        if (!heights.count(r) && r < maxRow())
            vh->resizeSection(r, vh->defaultSectionSize());
    }
    d->rowHeightsTw.swap(heights);
    d->applyHeights();
    d->view->viewport()->update();
}

void SheetGrid::setColumnHeading(int col, const QString& heading)
{
    if (col < 1 || col > maxCol())
        return;
    QStringList& h = d->model->headings;
    // The list is only as long as the last heading set, so gaps are filled with empty ones: naming
    // column 4 when one heading exists appends three and then sets the last.
    while (h.size() < col)
        h.append(QString());
    h[col - 1] = heading;
    emit d->model->headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

QString SheetGrid::columnHeading(int col) const
{
    return d->model->headings.value(col - 1);
}

QString SheetGrid::currentHeading() const
{
    return columnHeading(currentCol());
}

// The first of several equal headings wins; 0 means not found, which no real column uses.
int SheetGrid::columnOf(const QString& heading) const
{
    const int i = int(d->model->headings.indexOf(heading));
    return i >= 0 ? i + 1 : 0;
}

void SheetGrid::setColumnHeadings(const QStringList& headings)
{
    for (int c = 0; c < headings.size(); ++c)
        setColumnHeading(c + 1, headings[c]);
}

void SheetGrid::setColumnWidthChars(int col, double chars)
{
    if (col < 1 || col > maxCol())
        return;
    d->widthChars[size_t(col - 1)] = chars;
    d->applyWidth(col - 1);
}

// Hidden columns add nothing to the header's length. The row headings count with the larger of
// width and hint, as the width may not be laid out yet, and the scroll bar counts even if it is
// not showing now. Columns of 300, headings of 40, a bar of 16 and a frame of 1 give 300 + 40 + 16
// + 2 = 358 pixels.
int SheetGrid::widthForShownColumns() const
{
    QTableView* v = d->view;
    const QHeaderView* rows = v->verticalHeader();
    const int headings = rows->isHidden() ? 0 : qMax(rows->width(), rows->sizeHint().width());
    const int bar = v->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    return v->horizontalHeader()->length() + headings + bar + 2 * v->frameWidth();
}

double SheetGrid::columnWidthChars(int col) const
{
    return col >= 1 && col <= maxCol() ? d->widthChars[size_t(col - 1)] : 0;
}

void SheetGrid::setColumnHidden(int col, bool hidden)
{
    if (col >= 1 && col <= maxCol())
        d->view->setColumnHidden(col - 1, hidden);
    d->fitRows(0, maxRow() - 1);
    d->placeLists();
}

bool SheetGrid::isColumnHidden(int col) const
{
    return col >= 1 && col <= maxCol() && d->view->isColumnHidden(col - 1);
}

void SheetGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 1 || col > maxCol())
        return;
    // Without a vertical flag Qt would put the text at the top; AlignRight alone thus becomes
    // right and vertically centred, like the constructor's default.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    d->model->alignment[size_t(col - 1)] = alignment;
    d->model->changedRows(0, maxRow() - 1);
}

void SheetGrid::setColumnFitsText(int col, bool fits)
{
    if (col < 1 || col > maxCol())
        return;
    // The constructor does not size this vector, so it may still be shorter than the grid is wide.
    if (d->model->fitsText.size() < size_t(maxCol()))
        d->model->fitsText.resize(size_t(maxCol()), false);
    d->model->fitsText[size_t(col - 1)] = fits;
    d->model->changedRows(0, maxRow() - 1);
}

void SheetGrid::setColumnDecimals(int col, int decimals)
{
    if (col < 1 || col > maxCol())
        return;
    d->model->decimals[size_t(col - 1)] = decimals;
    d->model->changedRows(0, maxRow() - 1);
}

void SheetGrid::setRowHeadingsVisible(bool visible)
{
    d->view->verticalHeader()->setVisible(visible);
}

void SheetGrid::setColumnHeadingsVisible(bool visible)
{
    d->view->horizontalHeader()->setVisible(visible);
}

// Forgets the heights set for single rows, so rowHeightTw answers with this value for each row
// until one is set again.
void SheetGrid::setRowHeightTw(int twips)
{
    QHeaderView* vh = d->view->verticalHeader();
    d->defaultHeightTw = twips;
    d->rowHeightsTw.clear();
    vh->setDefaultSectionSize(ui::tw(twips));
    d->fitRows(0, maxRow() - 1);
}

void SheetGrid::setRowHeightTw(int row, int twips)
{
    if (row < 1 || row > maxRow())
        return;
    d->rowHeightsTw[row - 1] = twips;
    d->view->verticalHeader()->resizeSection(row - 1, ui::tw(twips));
    // The record of the row's growth belongs to the old height and has to go before the row is
    // fitted again, which may grow it anew.
    d->grown.erase(row - 1);
    d->fitRows(row - 1, row - 1);
}

// Looks for the row's own height, then the default that was set, then the header's default
// converted to twips. With a default of 300 and row 2 set to 450, row 2 gives 450 and row 3 gives
// 300. The size the row has on screen is not consulted.
int SheetGrid::rowHeightTw(int row) const
{
    auto it = d->rowHeightsTw.find(row - 1);
    if (it != d->rowHeightsTw.end())
        return it->second;
    if (d->defaultHeightTw > 0)
        return d->defaultHeightTw;
    return int(std::lround(ui::toTwips(d->view->verticalHeader()->defaultSectionSize())));
}

void SheetGrid::setRowFill(int row, const QColor& fill)
{
    if (row < 1 || row > maxRow())
        return;
    // An invalid colour removes the fill, as the delegate paints only valid ones.
    d->model->formats[row - 1].fill = fill;
    d->model->changedRows(row - 1, row - 1);
}

QColor SheetGrid::rowFill(int row) const
{
    const RowFormat* f = d->model->format(row - 1);
    return f ? f->fill : QColor();
}

void SheetGrid::setRowFont(int row, const QFont& font, const QColor& color)
{
    if (row < 1 || row > maxRow())
        return;
    RowFormat& f = d->model->formats[row - 1];
    f.hasFont = true;
    f.font = font;
    f.color = color;
    d->model->changedRows(row - 1, row - 1);
}

void SheetGrid::setRowBorders(int row, int borders, const QColor& color)
{
    if (row < 1 || row > maxRow())
        return;
    RowFormat& f = d->model->formats[row - 1];
    // An invalid colour takes the named borders away; a valid one adds them to those already
    // there. A row has one border colour, so a red top border followed by a blue bottom border
    // leaves both blue.
    if (!color.isValid()) {
        f.borders &= ~borders;
    } else {
        f.borders |= borders;
        f.borderColor = color;
    }
    d->model->changedRows(row - 1, row - 1);
}

bool SheetGrid::isEditing() const
{
    return d->editing;
}

void SheetGrid::startEdit()
{
    d->startEdit(false, QString());
}

void SheetGrid::endEdit()
{
    d->commitEdit();
}

void SheetGrid::cancelEdit()
{
    d->cancelEdit();
}

// A plain switch, not a counter: however often it was turned off, turning it on once resumes the
// painting.
void SheetGrid::setRedraw(bool on)
{
    if (d->redraw == on)
        return;
    d->redraw = on;
    d->view->viewport()->setUpdatesEnabled(on);
}

bool SheetGrid::redraw() const
{
    return d->redraw;
}

CellList* SheetGrid::addList(const QString& name)
{
    auto* l = new CellList(this, d->nextListId++, name);
    d->lists.push_back(l);
    // Takes a list deleted elsewhere out of the container, so findList and list never return a
    // dead pointer. The CellList part is already destroyed when this runs, so the pointer may only
    // be compared.
    connect(l, &QObject::destroyed, this, [this, l] { std::erase(d->lists, l); });
    return l;
}

CellList* SheetGrid::findList(const QString& name) const
{
    for (CellList* l : d->lists) {
        if (l->name() == name)
            return l;
    }
    return nullptr;
}

CellList* SheetGrid::list(int id) const
{
    for (CellList* l : d->lists) {
        if (l->id() == id)
            return l;
    }
    return nullptr;
}

QTableView* SheetGrid::view() const
{
    return d->view;
}

// In the viewport's coordinates, so the result changes as the grid scrolls.
QRect SheetGrid::cellRect(int row, int col) const
{
    return d->view->visualRect(d->model->index(row - 1, col - 1));
}

// The editor widget exists all the time, hidden between edits; callers get it only while an edit
// is open.
QWidget* SheetGrid::editor() const
{
    return d->editing ? d->editor : nullptr;
}

bool SheetGrid::event(QEvent* e)
{
    // Keys sent to the grid itself (rather than to the view inside it) go to the view;
    // keys on their way up from inside go on to the window.
    if (e->type() == QEvent::KeyRelease && d)
        d->seen.clear();
    if (e->type() == QEvent::KeyPress && d && d->view) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key that the view or editor left unused climbs up to here still marked; sending it
        // down again would loop, so the base class lets it pass to the parent.
        if (d->alreadySeen(k))
            return QWidget::event(e);
        ui::resendKey(d->editing ? static_cast<QWidget*>(d->editor) : d->view, *k, k->text());
        return true;
    }
    return QWidget::event(e);
}

void SheetGrid::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange && d && d->view) {
        d->view->horizontalHeader()->setFont(font());
        d->view->verticalHeader()->setFont(font());
        // Widths are kept in characters, so their pixels have to be worked out again for the new
        // font.
        d->applyWidths();
        for (CellList* l : d->lists)
            l->setFont(font());
    }
}

bool SheetGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != d->editor)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::KeyRelease)
        d->seen.clear();
    if (!d->editing)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key passed on by the view's hook was already offered to d->key, so the line edit gets
        // it directly.
        if (d->alreadySeen(k))
            return false;
        d->markSeen(k);
        // An unused key goes to the line edit with its mark kept, so the view and the grid do not
        // handle it again should it climb further.
        if (!d->key(k))
            return false;
        d->seen.clear();
        return true;
    }
    case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(e);
        // Composed text bypasses the key events, so onKeyPress gets its say on the characters
        // here. The event is rewritten only if something changed, with its replacement range kept.
        if (!im->commitString().isEmpty() && onKeyPress) {
            const QString kept = ui::filterChars(im->commitString(), onKeyPress);
            if (kept != im->commitString())
                im->setCommitString(kept, im->replacementStart(), im->replacementLength());
        }
        return false;
    }
    case QEvent::FocusOut: {
        // Moving to another control of the window ends the edit; a box or another window
        // taking the focus does not.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        QWidget* now = QApplication::focusWidget();
        // The application already names the widget gaining the focus at this point. It is null
        // when the focus leaves the application, and widgets inside the grid, such as its lists,
        // do not end the edit either.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && now && now != d->view &&
            now->window() == window() && !isAncestorOf(now))
            d->commitEdit();
        return false;
    }
    default:
        return QWidget::eventFilter(watched, e);
    }
}

} // namespace grid

