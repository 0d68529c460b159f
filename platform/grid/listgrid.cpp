/*
 * Shows read-only rows of text in a table view; callers count rows from 1 (0 for none) and columns
 * from 0. setData turns the values into texts in the model, applies the stored widths and makes
 * row 1 current. Further rows come in pages from a feed, when the view scrolls or a caller asks
 * for a row not yet read. Enter, a right press and a double click reach onChoose through one
 * callback of the view. Widths are kept in twips apart from the view, so they outlast new data and
 * font changes.
 */
#include "platform/grid/listgrid.h"

#include "platform/grid/gridcommon.h"
#include "platform/ui/fit.h"
#include "platform/ui/keys.h"
#include "platform/ui/units.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace grid {

// Null and invalid values give an empty text. A whole double below 1e15 prints as an integer, so
// 12.0 gives "12"; the bound also keeps the cast to qint64 in range. Other doubles get 15
// significant digits, which hides binary rounding: 0.30000000000000004 gives "0.3".
QString listText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = v.toDouble();
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15)
            return QString::number(qint64(x));
        return QString::number(x, 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    default:
        return v.toString();
    }
}

namespace {

// Holds finished texts, converted once as rows arrive, so painting and measuring never format a
// value again. Its rows count from 0, one less than the numbers ListGrid takes and gives.
class ListModel : public QAbstractTableModel {
public:
    QStringList columns;
    QList<QStringList> rows;
    std::map<int, Qt::Alignment> alignment;
    std::map<int, Qt::Alignment> headerAlignment;
    QColor cells;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return rows[i.row()].value(i.column());
        case Qt::TextAlignmentRole: {
            auto it = alignment.find(i.column());
            return QVariant::fromValue(it != alignment.end() ? it->second : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
        // Without a valid cell colour no background is given, and the view's own base colour shows
        // through.
        case Qt::BackgroundRole:
            return cells.isValid() ? QVariant(cells) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::DisplayRole && o == Qt::Horizontal)
            return columns.value(section);
        if (role == Qt::TextAlignmentRole && o == Qt::Horizontal) {
            auto it = headerAlignment.find(section);
            if (it != headerAlignment.end())
                return QVariant::fromValue(it->second);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The columns must be set before the rows are converted, since texts() sizes each row by them.
    // Dropping the feed here means that a new one can be installed only after the reset.
    void reset(const ListData& data)
    {
        beginResetModel();
        columns = data.columns;
        rows.clear();
        rows.reserve(data.rows.size());
        for (const QVariantList& r : data.rows)
            rows.append(texts(r));
        more = nullptr;
        endResetModel();
    }

    // Gives exactly one text per column: a short row is filled up with empty texts, and values
    // beyond the last column are dropped.
    QStringList texts(const QVariantList& r) const
    {
        QStringList t;
        t.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            t.append(listText(r.value(c)));
        return t;
    }

    // The rows still to read, asked a page at a time.
    static constexpr int kPage = 256;
    // While this is set, rows may remain; an empty function means that the list is complete.
    // Whatever the feed captured lives as long as it does.
    std::function<QList<QVariantList>(int)> more;

    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && bool(more); }
    // Takes one page and ends the feed when the page is short. With 300 rows left, the first call
    // adds 256 and the second adds 44 and ends it; with exactly 256 left, a second call gets an
    // empty page, which ends it without an insertion.
    void fetchMore(const QModelIndex& parent) override
    {
        if (parent.isValid() || !more)
            return;
        QList<QVariantList> page;
        try {
            page = more(kPage);
        } catch (...) {
            // The feed reports its own failures; the list keeps what it read.
        }
        if (page.size() < kPage)
            more = nullptr; // its end: the feed (and what it holds open) goes
        if (page.isEmpty())
            return;
        const int first = int(rows.size());
        beginInsertRows({}, first, first + int(page.size()) - 1);
        for (const QVariantList& r : std::as_const(page))
            rows.append(texts(r));
        endInsertRows();
    }
    // Reads on until there are at least n rows or none remain.
    void fetchTo(int n)
    {
        // The loop must end: each pass either adds a full page or clears the feed. Whole pages are
        // read, so more than n rows may be there afterwards.
        while (more && rows.size() < n)
            fetchMore({});
    }

    void changedAll()
    {
        // An empty model has no valid corner indexes to announce, hence the test.
        if (!rows.isEmpty() && !columns.isEmpty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, int(columns.size()) - 1));
    }
};

// Whole rows without the focus frame of one cell.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(p, o, index);
    }
};

// Narrows the table's input to moving the highlight and choosing a row. What choosing means is
// left to the callback, which ListGrid sets.
class ListView : public QTableView {
public:
    using QTableView::QTableView;
    // Takes the current row; with a row under the pointer (> 0) that row is made current first.
    std::function<void(int rowUnderPointer)> choose;
    bool doubleClickChooses = true;
    KeySeen seen;

protected:
    // Marks a press before it is handled, so that when the view ignores it and it travels up,
    // ListGrid::event recognises it and does not send it back down.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            seen.mark(static_cast<QKeyEvent*>(e));
        else if (e->type() == QEvent::KeyRelease)
            seen.clear();
        return QTableView::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter is taken here, even with no callback, and does not travel on to the window; with
        // Ctrl held it gets the table's normal handling.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
            if (choose)
                choose(0);
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The right button chooses the highlighted row, or, where the list moves its
        // highlight first, the row it is pressed on (below the last row the highlighted one).
        if (e->button() == Qt::RightButton) {
            if (choose) {
                const QModelIndex at = indexAt(e->position().toPoint());
                choose(at.isValid() ? at.row() + 1 : 0);
            }
            return;
        }
        QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The table never saw the right button's press, so it is not shown the release either.
        if (e->button() != Qt::RightButton)
            QTableView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // The first press of the pair has already made the row current, so choose(0) is enough.
        // The position is tested because a double click below the last row must not choose the
        // highlighted one.
        QTableView::mouseDoubleClickEvent(e);
        if (doubleClickChooses && indexAt(e->position().toPoint()).isValid() && choose)
            choose(0);
    }
    // Typed letters would otherwise move the highlight to a row whose text begins with them.
    void keyboardSearch(const QString&) override {}
};

} // namespace

struct ListGrid::Impl {
    ListModel* model = nullptr;
    ListView* view = nullptr;
    // Widths by column; zero or less hides the column. Entries may name columns that the present
    // data lacks: they wait here until data with such a column arrives.
    std::map<int, int> widthsTw;
    ListColors colors;
    // The row last reported through onRowChange, counted from 1, or 0 when none has been reported
    // since the data was set.
    int lastRow = 0;

    void applyWidth(int col)
    {
        auto it = widthsTw.find(col);
        if (it == widthsTw.end() || col >= model->columnCount())
            return;
        view->setColumnHidden(col, it->second <= 0);
        if (it->second > 0)
            view->horizontalHeader()->resizeSection(col, ui::tw(it->second));
    }

    void applyWidths()
    {
        for (auto [col, twips] : widthsTw)
            applyWidth(col);
    }

    bool ownRowHeight = false;

    // The header row takes the list's font too, and rows fit it unless a height was set.
    void applyFont(const QFont& f)
    {
        view->horizontalHeader()->setFont(f);
        // A row is the font's height plus 6 pixels; once setRowHeightTw has been called, font
        // changes leave the height alone.
        if (!ownRowHeight)
            view->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
        applyWidths();
    }

    // The current index and row rectangles need a column that is shown, because the view gives an
    // empty rectangle for a cell in a hidden one. With column 0 hidden and column 1 shown, this
    // gives 1; with none shown it falls back to 0.
    int firstVisibleColumn() const
    {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!view->isColumnHidden(c))
                return c;
        }
        return 0;
    }
};

ListGrid::ListGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->model = new ListModel;
    d->model->setParent(this);
    d->view = new ListView(this);
    QTableView* v = d->view;
    // Setting the model gives the view its selection model, so this must come before the
    // connection to currentChanged below.
    v->setModel(d->model);
    v->setItemDelegate(new ListDelegate(v));
    setUpView(this, v, QAbstractItemView::SelectRows);
    v->setContextMenuPolicy(Qt::PreventContextMenu);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A list showing more columns than its window scrolls sideways, each column whole.
    ui::markScrollsSideways(v);

    // A list that takes no choice (the job list beside a plate list) keeps its row on a
    // right click as well.
    d->view->choose = [this](int rowUnderPointer) {
        if (!onChoose)
            return;
        // With row 2 current, a right press on row 5 first moves the highlight, which reports row
        // 5 to onRowChange, and then chooses 5. In an empty list onChoose gets 0.
        if (rightButtonMovesHighlight_ && rowUnderPointer > 0 && rowUnderPointer != currentRow())
            setCurrentRow(rowUnderPointer);
        onChoose(currentRow());
    };
    connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
        const int row = now.isValid() ? now.row() + 1 : 0;
        // The signal also comes when just the column changes, so rows are compared. The new row is
        // stored before the call, so a handler that moves the highlight again is compared with the
        // right one.
        if (row != d->lastRow) {
            d->lastRow = row;
            if (onRowChange)
                onRowChange(row);
        }
    });

    d->applyFont(font());
    const QPalette pal = palette();
    setColors({pal.color(QPalette::Dark), pal.color(QPalette::Base), pal.color(QPalette::Button),
               pal.color(QPalette::ButtonText), pal.color(QPalette::Highlight),
               pal.color(QPalette::HighlightedText), pal.color(QPalette::Mid)});
}

ListGrid::~ListGrid()
{
    // The view outlives d (QWidget deletes it later); its row changes must not reach d.
    disconnect(d->view->selectionModel(), nullptr, this, nullptr);
}

void ListGrid::setData(const ListData& data)
{
    // Forgetting the last row makes row 1 of the new data count as a change, even if row 1 was
    // current before. The reset itself emits no current change, so empty data reports nothing.
    d->lastRow = 0;
    d->model->reset(data);
    // Columns hidden for the old data are shown first; the stored widths then hide those set to
    // zero or less.
    for (int c = 0; c < d->model->columnCount(); ++c)
        d->view->setColumnHidden(c, false);
    d->applyWidths();
    if (rowCount() > 0)
        setCurrentRow(1);
}

void ListGrid::setData(const ListData& data, std::function<QList<QVariantList>(int n)> more)
{
    // The plain setData clears any feed, so the new one is installed after it. Making row 1
    // current there therefore reads nothing from the new feed.
    setData(data);
    d->model->more = std::move(more);
}

bool ListGrid::hasMoreRows() const
{
    return bool(d->model->more);
}

void ListGrid::fetchAll()
{
    // No list reaches this count, so reading goes on until the feed ends.
    d->model->fetchTo(std::numeric_limits<int>::max());
}

void ListGrid::clear()
{
    setData({});
}

int ListGrid::rowCount() const
{
    return d->model->rowCount();
}

int ListGrid::columnCount() const
{
    return d->model->columnCount();
}

QString ListGrid::columnName(int col) const
{
    return d->model->columns.value(col);
}

int ListGrid::columnOf(const QString& name) const
{
    return int(d->model->columns.indexOf(name));
}

QString ListGrid::text(int row, int col) const
{
    // Asking for a row may read from the feed: with 128 rows loaded, row 300 brings one page of
    // 256 and makes 384. A row past the end gives an empty text after everything has been read.
    d->model->fetchTo(row);
    if (row < 1 || row > rowCount())
        return QString();
    return d->model->rows[row - 1].value(col);
}

QStringList ListGrid::rowTexts(int row) const
{
    d->model->fetchTo(row);
    if (row < 1 || row > rowCount())
        return {};
    return d->model->rows[row - 1];
}

int ListGrid::currentRow() const
{
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() && rowCount() > 0 ? i.row() + 1 : 0;
}

void ListGrid::setCurrentRow(int row)
{
    // Reads ahead before clamping, so a row not loaded yet is not mistaken for one past the end.
    // In a list of 40 rows, 0 selects row 1 and 500 selects row 40; an empty list is left as it
    // is.
    d->model->fetchTo(row);
    if (rowCount() == 0)
        return;
    row = qBound(1, row, rowCount());
    const QModelIndex i = d->model->index(row - 1, d->firstVisibleColumn());
    d->view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    d->view->scrollTo(i);
}

void ListGrid::setColumnWidthTw(int col, int twips)
{
    if (col < 0)
        return;
    // Stored even when the column does not exist yet; applyWidth then does nothing until data
    // brings it.
    d->widthsTw[col] = twips;
    d->applyWidth(col);
}

// Takes twips and gives pixels. Room for the vertical scroll bar is counted whether or not it
// shows, so its appearance does not cover a column.
int ListGrid::widthForColumns(int twips) const
{
    QTableView* v = d->view;
    return ui::tw(twips) + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v) + 2 * v->frameWidth();
}

int ListGrid::insideWidthTw() const
{
    return int(ui::toTwips(width() - widthForColumns(0)));
}

// A width that was set comes back as stored, also for a hidden column; without one the header's
// default is given, not the column's present size.
int ListGrid::columnWidthTw(int col) const
{
    auto it = d->widthsTw.find(col);
    if (it != d->widthsTw.end())
        return it->second;
    return int(std::lround(ui::toTwips(d->view->horizontalHeader()->defaultSectionSize())));
}

// Widens columns whose texts are cut and takes the room from those with some to spare. Say A is
// 100 wide and needs 60, B is 50 and needs 80: the total wanted is 180. With 160 inside, A gives
// up 20 and both end at 80. With 130 inside, A gives its whole 40, and the 10 still over are left
// to sideways scrolling. Rows not yet read from the feed are not measured.
void ListGrid::fitColumnsToTexts()
{
    QTableView* v = d->view;
    QHeaderView* header = v->horizontalHeader();
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const int headerMargin = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics cells(v->font());
    const QFontMetrics headings(header->font());
    struct Column {
        int col, width, needed;
    };
    std::vector<Column> shown;
    for (int c = 0; c < d->model->columnCount(); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
            continue;
        const QString heading = d->model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        int needed = heading.isEmpty() ? 0 : std::max(headings.horizontalAdvance(heading) + headerMargin, header->sectionSizeHint(c));
        for (int r = 0; r < d->model->rowCount(); ++r)
            needed = std::max(needed, cells.horizontalAdvance(d->model->data(d->model->index(r, c), Qt::DisplayRole).toString()) + margin);
        shown.push_back({c, v->columnWidth(c), needed});
    }
    int total = 0;
    bool short_ = false;
    for (Column& c : shown) {
        short_ = short_ || c.needed > c.width;
        total += std::max(c.width, c.needed);
    }
    // When every shown column already holds its texts, the widths stay as they were set.
    if (!short_)
        return;
    // What the columns may take without scrolling sideways: the list's inside, room kept
    // for the vertical scroll bar.
    int over = total - ui::tw(insideWidthTw());
    // Back from the columns wider than their texts, the widest room first.
    std::vector<Column*> slack;
    for (Column& c : shown)
        if (c.width > c.needed)
            slack.push_back(&c);
    std::sort(slack.begin(), slack.end(), [](const Column* a, const Column* b) { return a->width - a->needed > b->width - b->needed; });
    for (Column* c : slack) {
        if (over <= 0)
            break;
        // A column never gives more than its spare room, so it cannot fall below what its texts
        // need.
        const int take = std::min(over, c->width - c->needed);
        c->width -= take;
        over -= take;
    }
    for (const Column& c : shown) {
        const int px = std::max(c.width, c.needed);
        // Kept in twips, as the widths set are, so that a change of font sets them again.
        int twips = int(std::ceil(ui::toTwips(px)));
        // Twips and pixels do not convert evenly, so the value is raised until it gives at least
        // the wanted pixels; one pixel short would cut the widest text.
        while (ui::tw(twips) < px)
            ++twips;
        d->widthsTw[c.col] = twips;
        d->applyWidth(c.col);
    }
}

void ListGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    // An alignment without a vertical part would put the text at the top of the cell, so
    // AlignRight alone becomes AlignRight with AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    d->model->alignment[col] = alignment;
    d->model->changedAll();
}

void ListGrid::setHeaderAlignment(int col, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    d->model->headerAlignment[col] = alignment;
    d->model->changedAll();
}

void ListGrid::setRowHeightTw(int twips)
{
    d->ownRowHeight = true;
    d->view->verticalHeader()->setDefaultSectionSize(ui::tw(twips));
}

void ListGrid::setColors(const ListColors& c)
{
    d->colors = c;
    QPalette pal = d->view->palette();
    // Both groups get the same colours, so the highlight looks alike whether or not the window is
    // active.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Base, c.backdrop);
        pal.setColor(g, QPalette::Highlight, c.selBack);
        pal.setColor(g, QPalette::HighlightedText, c.selText);
    }
    d->view->setPalette(pal);
    d->model->cells = c.cells;
    d->model->changedAll();
    // The header's own background takes the backdrop colour, which fills the strip beyond the last
    // column; the sections are painted over it.
    d->view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView { background-color: %4; }"
                       " QHeaderView::section { background-color: %1; color: %2; border: none;"
                       " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 0px 3px; }")
            .arg(c.headerBack.name(), c.headerText.name(), c.accent.name(), c.backdrop.name()));
}

ListColors ListGrid::colors() const
{
    return d->colors;
}

void ListGrid::setDoubleClickChooses(bool on)
{
    d->view->doubleClickChooses = on;
}

bool ListGrid::doubleClickChooses() const
{
    return d->view->doubleClickChooses;
}

void ListGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
}

QTableView* ListGrid::view() const
{
    return d->view;
}

// In viewport coordinates, across the full visible width however far the list is scrolled
// sideways. Unlike text(), it reads nothing from the feed: a row not loaded gives an empty
// rectangle.
QRect ListGrid::rowRect(int row) const
{
    if (row < 1 || row > rowCount())
        return QRect();
    const QModelIndex i = d->model->index(row - 1, d->firstVisibleColumn());
    QRect r = d->view->visualRect(i);
    r.setLeft(0);
    r.setRight(d->view->viewport()->width() - 1);
    return r;
}

bool ListGrid::event(QEvent* e)
{
    // Keys sent to the list itself go to the view inside; keys on their way up from the
    // view go on to the window.
    if (e->type() == QEvent::KeyPress && d && d->view) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!d->view->seen.matches(k)) {
            ui::resendKey(d->view, *k, k->text());
            return true;
        }
    }
    return QWidget::event(e);
}

void ListGrid::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A change event can come before the constructor has made the view, hence both tests.
    if (e->type() == QEvent::FontChange && d && d->view)
        d->applyFont(font());
}

} // namespace grid
