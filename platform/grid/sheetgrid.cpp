#include "platform/grid/sheetgrid.h"

#include "platform/grid/gridcommon.h"

#include "platform/ui/units.h"
#include "platform/ui/wholetext.h"
#include "platform/ui/wrap.h"
#include "platform/text/decimals.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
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
namespace {

constexpr int DefaultMaxRow = 16384;
constexpr int DefaultMaxCol = 10;
constexpr double DefaultWidthChars = 9;

// A number written as text, rounded half away from zero on its decimal digits to the
// given number of decimals; text that is no plain number comes back unchanged.
QString roundedText(const QString& text, int decimals)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    QString whole, frac;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point)
            point = true;
        else if (c.isDigit() && c.unicode() < 128)
            (point ? frac : whole).append(c);
        else
            return text;
    }
    if (whole.isEmpty() && frac.isEmpty())
        return text;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString digits = text::roundedDigits(whole, frac, decimals);
    QString out = decimals > 0 ? digits.left(digits.size() - decimals) + u'.' + digits.right(decimals) : digits;
    while (out.size() > 1 && out[0] == u'0' && out[1] != u'.')
        out.remove(0, 1);
    bool zero = true;
    for (QChar c : out)
        zero = zero && (c == u'0' || c == u'.');
    if (negative && !zero)
        out.prepend(u'-');
    return out;
}

struct RowFormat {
    QColor fill;
    bool hasFont = false;
    QFont font;
    QColor color;
    int borders = 0;
    QColor borderColor;
    bool empty() const { return !fill.isValid() && !hasFont && !color.isValid() && borders == 0; }
};

class SheetModel : public QAbstractTableModel {
public:
    int maxRow = DefaultMaxRow;
    int maxCol = DefaultMaxCol;
    std::vector<QStringList> cells;   // row r (from 0) → its texts, as far as written
    std::map<int, RowFormat> formats; // by row from 0
    QStringList headings;
    std::vector<Qt::Alignment> alignment;
    std::vector<int> decimals;
    std::vector<bool> fitsText;             // by column: its texts drawn whole (setColumnFitsText)
    std::function<int(int)> textRoom;       // the pixels column c gives its text
    std::function<QFont()> ownFont;         // the grid's font

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : maxRow; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : maxCol; }

    QString text(int r, int c) const
    {
        if (r < 0 || size_t(r) >= cells.size())
            return QString();
        return cells[size_t(r)].value(c);
    }

    bool setText(int r, int c, const QString& t)
    {
        if (r < 0 || c < 0 || r >= maxRow || c >= maxCol)
            return false;
        if (text(r, c) == t)
            return true;
        if (size_t(r) >= cells.size()) {
            if (t.isEmpty())
                return true;
            cells.resize(size_t(r) + 1);
        }
        QStringList& row = cells[size_t(r)];
        while (row.size() <= c)
            row.append(QString());
        row[c] = t;
        trim();
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
        return true;
    }

    // Drops empty rows at the end, so that the last row stored is the last one used.
    void trim()
    {
        while (!cells.empty()) {
            bool used = false;
            for (const QString& s : cells.back())
                used = used || !s.isEmpty();
            if (used)
                break;
            cells.pop_back();
        }
    }

    int lastRow() const { return int(cells.size()); }

    void changedRows(int r1, int r2)
    {
        if (maxRow > 0 && maxCol > 0 && r1 <= r2)
            emit dataChanged(index(qMax(0, r1), 0), index(qMin(r2, maxRow - 1), maxCol - 1));
    }

    void clearAll()
    {
        const int last = lastRow();
        cells.clear();
        changedRows(0, last - 1);
    }

    void clearRange(int r1, int c1, int r2, int c2)
    {
        for (int r = r1; r <= r2 && size_t(r) < cells.size(); ++r) {
            QStringList& row = cells[size_t(r)];
            for (int c = c1; c <= c2 && c < row.size(); ++c)
                row[c].clear();
        }
        trim();
        changedRows(r1, r2);
    }

    void deleteRows(int r1, int r2)
    {
        const int count = r2 - r1 + 1;
        const int last = lastRow();
        if (size_t(r1) < cells.size())
            cells.erase(cells.begin() + r1, cells.begin() + qMin<qsizetype>(r2 + 1, qsizetype(cells.size())));
        std::map<int, RowFormat> moved;
        for (auto& [row, f] : formats) {
            if (row < r1)
                moved[row] = f;
            else if (row > r2)
                moved[row - count] = f;
        }
        formats.swap(moved);
        trim();
        changedRows(r1, qMax(last, maxRow) - 1);
    }

    const RowFormat* format(int r) const
    {
        auto it = formats.find(r);
        return it == formats.end() ? nullptr : &it->second;
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        const RowFormat* f = format(i.row());
        switch (role) {
        case Qt::DisplayRole: {
            const QString t = text(i.row(), i.column());
            const int d = decimals.size() > size_t(i.column()) ? decimals[size_t(i.column())] : -1;
            return d >= 0 && !t.isEmpty() ? roundedText(t, d) : t;
        }
        case Qt::EditRole:
            return text(i.row(), i.column());
        case Qt::TextAlignmentRole:
            if (alignment.size() > size_t(i.column()))
                return QVariant::fromValue(alignment[size_t(i.column())]);
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (f && f->fill.isValid())
                return f->fill;
            return {};
        case Qt::FontRole: {
            const bool fits = fitsText.size() > size_t(i.column()) && fitsText[size_t(i.column())] && textRoom && ownFont;
            if (!fits)
                return f && f->hasFont ? QVariant(f->font) : QVariant();
            const QFont own = f && f->hasFont ? f->font : ownFont();
            const QString t = data(i, Qt::DisplayRole).toString();
            const QFont fitted = ui::textFittingFont(own, t, textRoom(i.column()));
            return fitted == own && !(f && f->hasFont) ? QVariant() : QVariant(fitted);
        }
        case Qt::ForegroundRole:
            if (f && f->color.isValid())
                return f->color;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return section + 1;
        return headings.value(section);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void resizeRows(int rows)
    {
        if (rows > maxRow) {
            beginInsertRows({}, maxRow, rows - 1);
            maxRow = rows;
            endInsertRows();
        } else if (rows < maxRow) {
            beginRemoveRows({}, rows, maxRow - 1);
            maxRow = rows;
            if (cells.size() > size_t(rows))
                cells.resize(size_t(rows));
            trim();
            endRemoveRows();
        }
    }

    void resizeCols(int cols)
    {
        if (cols > maxCol) {
            beginInsertColumns({}, maxCol, cols - 1);
            maxCol = cols;
            endInsertColumns();
        } else if (cols < maxCol) {
            beginRemoveColumns({}, cols, maxCol - 1);
            maxCol = cols;
            for (QStringList& row : cells) {
                while (row.size() > cols)
                    row.removeLast();
            }
            trim();
            endRemoveColumns();
        }
    }
};

// Cells without the selection's fill (row fills stay visible under the current cell),
// their border lines, and a frame around the current cell.
class SheetDelegate : public QStyledItemDelegate {
public:
    SheetDelegate(QTableView* view, SheetModel* model) : QStyledItemDelegate(view), view_(view), model_(model) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const RowFormat* f = model_->format(index.row());
        const QRect r = option.rect;
        if (model_->text(index.row(), index.column()).isEmpty()) {
            // An empty cell shows only its row's fill: most of a grid's cells, and the style's
            // whole item drawing for them is most of a repaint.
            if (f && f->fill.isValid())
                p->fillRect(r, f->fill);
        } else {
            QStyleOptionViewItem o = option;
            o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (!paintPlainText(p, o, index))
                QStyledItemDelegate::paint(p, o, index);
        }
        if (f && f->borders && f->borderColor.isValid()) {
            p->save();
            p->setPen(QPen(f->borderColor, 1));
            if (f->borders & TopBorder)
                p->drawLine(r.topLeft(), r.topRight());
            if (f->borders & BottomBorder)
                p->drawLine(r.bottomLeft(), r.bottomRight());
            if (f->borders & LeftBorder)
                p->drawLine(r.topLeft(), r.bottomLeft());
            if (f->borders & RightBorder)
                p->drawLine(r.topRight(), r.bottomRight());
            p->restore();
        }
        if (index == view_->currentIndex()) {
            p->save();
            p->setPen(QPen(option.palette.color(QPalette::Text), 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }

private:
    // A cell of one line of text that fits, drawn as the style draws an item view's text, with
    // the text laid out once: the style lays it out five times a cell (three measures of the
    // same text, the elision check and the drawing), which is most of a grid's repaint. Any
    // other cell, and any other style, goes the style's own way.
    bool paintPlainText(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const QWidget* w = option.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
            return false;
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // A wrapping cell whose text fits on one line draws as one that does not wrap.
        const auto other = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        if ((o.features & other) || !(o.features & QStyleOptionViewItem::HasDisplay)
            || o.direction != Qt::LeftToRight || o.decorationPosition != QStyleOptionViewItem::Left
            || (o.state & (QStyle::State_Editing | QStyle::State_Selected | QStyle::State_HasFocus)))
            return false;
        const QString& text = o.text;
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
            return false;
        for (QChar c : text) {
            if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(o.direction);
        textOption.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
        QTextLayout layout(text, o.font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(o.rect.width());
        // The item's text rectangle: the text's size with its margins, placed by the alignment
        // (the whole cell when the view shows the decoration selected).
        const qreal natural = line.naturalTextWidth();
        const QSize size(qCeil(natural) + 2 * margin, qCeil(line.height()));
        const QRect cell = o.rect;
        if (size.width() > cell.width() || size.height() > cell.height()) {
            layout.endLayout();
            return false;
        }
        const QRect itemText = o.showDecorationSelected ? cell : QStyle::alignedRect(o.direction, o.displayAlignment, size, cell);
        const QRect textRect = itemText.adjusted(margin, 0, -margin, 0);
        if (natural > textRect.width()) {
            layout.endLayout();
            return false;
        }
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                                     layout.boundingRect().size().toSize(), textRect);

        p->save();
        p->setClipRegion(p->hasClipping() ? p->clipRegion() & cell : QRegion(cell));
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
            group = QPalette::Inactive;
        p->setPen(o.palette.color(group, QPalette::Text));
        layout.draw(p, QPointF(textRect.x(), layoutRect.top()));
        p->restore();
        return true;
    }

    QTableView* view_;
    SheetModel* model_;
};

} // namespace

// The row numbers. The view measures the numbers of up to 200 rows whenever the rows change
// (a document window's grid grows and shrinks with every record shown), and each measure lays
// out its text: the size of a number is kept for the font and the style it was measured in.
class RowHeadings : public QHeaderView {
public:
    explicit RowHeadings(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (font() != measuredFont_ || style() != measuredStyle_) {
            sizes_.clear();
            measuredFont_ = font();
            measuredStyle_ = style();
        }
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        auto it = sizes_.constFind(text);
        if (it == sizes_.cend())
            it = sizes_.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
        return *it;
    }
    bool event(QEvent* e) override
    {
        // A style sheet's rules can change the sizes without another font or style.
        if (e->type() == QEvent::StyleChange)
            sizes_.clear();
        return QHeaderView::event(e);
    }

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont measuredFont_;
    mutable const QStyle* measuredStyle_ = nullptr;
};

// The table view: every key and mouse action goes to the grid first.
class SheetView : public QTableView {
public:
    explicit SheetView(QWidget* parent) : QTableView(parent) {}
    std::function<int(QKeyEvent*)> key;
    std::function<void()> keyRelease;
    std::function<void(QInputMethodEvent*)> inputMethod;
    std::function<bool(QMouseEvent*)> press;
    std::function<void(QMouseEvent*)> release;
    std::function<void(QMouseEvent*)> doubleClick;

    void baseKey(QKeyEvent* e) { QTableView::keyPressEvent(e); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && keyRelease)
            keyRelease();
        if (e->type() == QEvent::KeyPress && key) {
            // key() says: 1 dealt with, 0 not the grid's (the view's own handling), -1 on
            // its way up from the cell editor (not the view's either).
            const int r = key(static_cast<QKeyEvent*>(e));
            if (r > 0)
                return true;
            if (r < 0) {
                e->ignore();
                return false;
            }
        }
        return QTableView::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override { QTableView::keyPressEvent(e); }
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        if (inputMethod)
            inputMethod(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!press || press(e))
            QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTableView::mouseReleaseEvent(e);
        if (release)
            release(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (doubleClick)
            doubleClick(e);
    }
    // No keyboard search by typed letters: typing edits the cell.
    void keyboardSearch(const QString&) override {}
};

struct SheetGrid::Impl {
    SheetGrid* q;
    SheetModel* model = nullptr;
    SheetView* view = nullptr;
    QLineEdit* editor = nullptr;

    std::vector<double> widthChars;
    int defaultHeightTw = 0;          // 0: the view's own default
    std::map<int, int> rowHeightsTw;  // rows (from 0) with a height of their own
    std::set<int> grown;              // rows (from 0) taller than that, for a wrapped text
    bool redraw = true;

    bool editing = false;
    int editRow = 0, editCol = 0;     // from 0
    bool inEndEdit = false;
    bool endCellWritten = false;
    int writesDuringEnd = 0;
    bool inSelChange = false;

    // The key press the grid has dealt with last. A press that a widget does not take
    // travels up to the parents (editor → view → grid → window); it is dealt with once.
    KeySeen seen;
    bool forwarding = false; // a key passed on to the editor after the grid dealt with it

    bool alreadySeen(const QKeyEvent* e) const { return forwarding || seen.matches(e); }
    void markSeen(const QKeyEvent* e) { seen.mark(e); }

    QPersistentModelIndex pressed;
    bool afterDoubleClick = false;

    std::vector<CellList*> lists;
    int nextListId = 1;

    explicit Impl(SheetGrid* grid) : q(grid) {}

    int curRow() const { return view->currentIndex().isValid() ? view->currentIndex().row() : 0; }
    int curCol() const { return view->currentIndex().isValid() ? view->currentIndex().column() : 0; }

    void applyWidth(int c)
    {
        const double chars = size_t(c) < widthChars.size() ? widthChars[size_t(c)] : DefaultWidthChars;
        const QFontMetricsF fm(q->font());
        view->horizontalHeader()->resizeSection(c, int(std::lround(chars * fm.horizontalAdvance(u'0') + 5)));
    }

    void applyWidths()
    {
        for (int c = 0; c < model->maxCol; ++c)
            applyWidth(c);
    }

    void applyHeights()
    {
        QHeaderView* h = view->verticalHeader();
        if (defaultHeightTw > 0)
            h->setDefaultSectionSize(ui::tw(defaultHeightTw));
        for (auto [row, twips] : rowHeightsTw) {
            if (row < model->maxRow)
                h->resizeSection(row, ui::tw(twips));
        }
        grown.erase(grown.lower_bound(model->maxRow), grown.end());
        fitRows(0, model->maxRow - 1);
    }

    // The height a row has of its own, in pixels.
    int ownHeight(int r) const
    {
        auto it = rowHeightsTw.find(r);
        return it != rowHeightsTw.end() ? ui::tw(it->second) : view->verticalHeader()->defaultSectionSize();
    }

    // The height row r needs: its own, or more where a shown cell's text is wider than its
    // column, so that the text wrapped onto more lines shows whole.
    // Only columns c1 to c2 are measured (-1: all).
    int neededHeight(int r, int c1 = 0, int c2 = -1) const
    {
        int need = ownHeight(r);
        if (size_t(r) >= model->cells.size())
            return need;
        const QHeaderView* h = view->horizontalHeader();
        const RowFormat* f = model->format(r);
        const QFont font = f && f->hasFont ? f->font : view->font();
        const QFontMetrics m(font);
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int line = view->showGrid() ? 1 : 0;
        const int columns = qMin(model->maxCol, int(model->cells[size_t(r)].size()));
        for (int c = qMax(0, c1); c < columns && (c2 < 0 || c <= c2); ++c) {
            if (model->cells[size_t(r)][c].isEmpty() || h->isSectionHidden(c))
                continue;
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            const int width = h->sectionSize(c) - line - margin;
            // Most texts are short beside their column: no need to measure them.
            if (text.size() * m.maxWidth() <= width || m.horizontalAdvance(text) <= width)
                continue;
            need = qMax(need, ui::wrappedTextSize(font, text, width).height() + 4 + line);
        }
        return need;
    }

    // Rows r1 to r2 as tall as their texts need, and no taller than their own height where
    // every text fits on one line.
    // One cell written: a row of its own height whose new text fits stays as it is, without
    // measuring the rest of the row again (a grid filled cell by cell).
    void fitCell(int r, int c)
    {
        if (!grown.count(r) && neededHeight(r, c, c) <= ownHeight(r))
            return;
        fitRows(r, r);
    }

    void fitRows(int r1, int r2)
    {
        QHeaderView* vh = view->verticalHeader();
        const int lastGrown = grown.empty() ? -1 : *grown.rbegin();
        r2 = std::min({r2, model->maxRow - 1, std::max(model->lastRow() - 1, lastGrown)});
        for (int r = qMax(0, r1); r <= r2; ++r) {
            const bool was = grown.count(r) > 0;
            if (!was && size_t(r) >= model->cells.size())
                continue;
            const int own = ownHeight(r), need = neededHeight(r);
            if (need > own) {
                grown.insert(r);
                if (vh->sectionSize(r) != need)
                    vh->resizeSection(r, need);
            } else if (was) {
                grown.erase(r);
                vh->resizeSection(r, own);
            }
        }
    }

    void fireChange()
    {
        if (q->onChange)
            q->onChange();
    }

    void currentMoved()
    {
        view->viewport()->update();
        if (inSelChange || !q->onSelChange)
            return;
        inSelChange = true;
        QPointer<SheetGrid> alive(q);
        q->onSelChange();
        if (alive)
            inSelChange = false;
    }

    QRect editRect() const
    {
        return view->visualRect(model->index(editRow, editCol));
    }

    void placeEditor()
    {
        if (editing)
            editor->setGeometry(editRect());
    }

    void placeLists()
    {
        for (CellList* l : lists)
            l->place();
    }

    // x of the edge after the first k columns, in viewport coordinates.
    int edgeX(int k) const
    {
        const QHeaderView* h = view->horizontalHeader();
        int x = -h->offset();
        for (int c = 0; c < k; ++c) {
            if (c < model->maxCol && !h->isSectionHidden(c))
                x += h->sectionSize(c);
            else if (c >= model->maxCol)
                x += h->defaultSectionSize();
        }
        return x;
    }

    // y of the edge after the first k rows, in viewport coordinates.
    int edgeY(int k) const
    {
        const QHeaderView* h = view->verticalHeader();
        if (k <= 0)
            return -h->offset();
        if (k < model->maxRow)
            return h->sectionViewportPosition(k);
        const int last = model->maxRow - 1;
        const int bottom = last >= 0 ? h->sectionViewportPosition(last) + h->sectionSize(last) : -h->offset();
        return bottom + (k - model->maxRow) * h->defaultSectionSize();
    }

    bool startEdit(bool typing, const QString& first)
    {
        if (editing || !view->currentIndex().isValid())
            return false;
        QPointer<SheetGrid> alive(q);
        EditEvent ev{curRow() + 1, curCol() + 1, typing ? QString() : model->text(curRow(), curCol())};
        if (q->onStartEdit)
            q->onStartEdit(ev);
        if (!alive || ev.cancel)
            return false;
        editRow = curRow();
        editCol = curCol();
        const RowFormat* f = model->format(editRow);
        editor->setFont(f && f->hasFont ? f->font : q->font());
        editor->setText(ev.text + first);
        editing = true;
        placeEditor();
        editor->show();
        editor->raise();
        editor->setFocus(Qt::OtherFocusReason);
        editor->end(false);
        return true;
    }

    bool hideOpenLists()
    {
        bool any = false;
        for (CellList* l : lists) {
            if (l->isVisible()) {
                l->hide();
                any = true;
            }
        }
        return any;
    }

    void closeEditor()
    {
        editing = false;
        if (editor->hasFocus())
            view->setFocus(Qt::OtherFocusReason);
        editor->hide();
    }

    // Returns whether the committing key is to move on afterwards.
    bool commitEdit(int key = 0)
    {
        if (!editing)
            return true;
        const QString text = editor->text();
        closeEditor();
        QPointer<SheetGrid> alive(q);
        EditEvent ev{editRow + 1, editCol + 1, text};
        ev.key = key;
        inEndEdit = true;
        endCellWritten = false;
        writesDuringEnd = 0;
        if (q->onEndEdit)
            q->onEndEdit(ev);
        if (!alive)
            return false;
        inEndEdit = false;
        if (!ev.cancel && !endCellWritten)
            model->setText(editRow, editCol, ev.text);
        if (!ev.cancel || writesDuringEnd > 0)
            fireChange();
        return alive && !ev.stay;
    }

    void cancelEdit()
    {
        if (editing)
            closeEditor();
    }

    // The next (or previous) visible cell in reading order; stays at the sheet's end.
    void step(bool forward)
    {
        const QHeaderView* h = view->horizontalHeader();
        int r = curRow(), c = curCol();
        for (int guard = 0; guard < model->maxCol * 2 + 2; ++guard) {
            c += forward ? 1 : -1;
            if (c >= model->maxCol) {
                if (r + 1 >= model->maxRow)
                    return;
                ++r;
                c = 0;
            } else if (c < 0) {
                if (r == 0)
                    return;
                --r;
                c = model->maxCol - 1;
            }
            if (!h->isSectionHidden(c)) {
                view->setCurrentIndex(model->index(r, c));
                return;
            }
        }
    }

    bool typeChars(const QString& chars)
    {
        QPointer<SheetGrid> alive(q);
        const QString kept = ui::filterChars(chars, q->onKeyPress);
        if (!alive || kept.isEmpty())
            return true;
        if (editing)
            editor->insert(kept);
        else
            startEdit(true, kept);
        return true;
    }

    // Returns true when the grid has dealt with the key.
    bool key(QKeyEvent* e)
    {
        QPointer<SheetGrid> alive(q);
        ui::KeyDown down{e->key(), e->modifiers()};
        if (q->onKeyDown)
            q->onKeyDown(down);
        if (!alive || down.consumed)
            return true;

        auto passChar = [&](char32_t ch) {
            ui::KeyChar k{ch};
            if (q->onKeyPress)
                q->onKeyPress(k);
            return alive && k.ch != 0;
        };

        switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (commitEdit(e->key()) && alive)
                step(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!passChar(U'\r'))
                return true;
            if (commitEdit(e->key()) && alive)
                step(true);
            return true;
        case Qt::Key_Escape:
            if (!passChar(U'\x1b'))
                return true;
            if (editing) {
                cancelEdit();
                return true;
            }
            // An open in-cell list takes the Esc: it closes, the window stays.
            if (hideOpenLists())
                return true;
            e->ignore();
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (editing) {
                if (commitEdit(e->key()) && alive)
                    view->baseKey(e);
                return true;
            }
            return false;
        case Qt::Key_F2:
            if (!editing)
                startEdit(false, QString());
            return true;
        case Qt::Key_Delete:
            if (editing)
                return false;
            if (!model->text(curRow(), curCol()).isEmpty()) {
                model->setText(curRow(), curCol(), QString());
                fireChange();
            }
            return true;
        case Qt::Key_Backspace:
            if (!passChar(U'\b'))
                return true;
            if (editing)
                return false;
            startEdit(true, QString());
            return true;
        default:
            break;
        }
        if (!editing && e->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(model->text(curRow(), curCol()));
            return true;
        }
        const std::u32string chars = ui::keyChars(*e);
        if (chars.empty())
            return false;
        return typeChars(QString::fromStdU32String(chars));
    }
};

// ---- CellList ----

CellList::CellList(SheetGrid* grid, int id, const QString& name)
    : QListWidget(grid->view()->viewport()), grid_(grid), id_(id)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFont(grid->font());
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        setSelection(row(item));
        QPointer<SheetGrid> g(grid_);
        if (grid_->onListPick)
            grid_->onListPick(*this);
        if (g)
            g->view()->setFocus(Qt::OtherFocusReason);
    });
}

int CellList::selection() const
{
    const QList<QListWidgetItem*> s = selectedItems();
    return s.isEmpty() ? -1 : row(s.first());
}

void CellList::setSelection(int index)
{
    clearSelection();
    if (index >= 0 && index < count()) {
        setCurrentRow(index);
        item(index)->setSelected(true);
    }
}

QString CellList::itemText(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

void CellList::setCellRect(int left, int top, int right, int bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    place();
}

void CellList::place()
{
    const SheetGrid::Impl& g = *grid_->d;
    const int x1 = g.edgeX(left_), x2 = g.edgeX(right_);
    const int y1 = g.edgeY(top_), y2 = g.edgeY(bottom_);
    setGeometry(QRect(QPoint(x1, y1), QPoint(qMax(x1, x2 - 1), qMax(y1, y2 - 1))));
}

// ---- SheetGrid ----

SheetGrid::SheetGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this))
{
    d->model = new SheetModel;
    d->model->setParent(this);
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
    v->setAttribute(Qt::WA_InputMethodEnabled, true);
    d->applyWidths();
    // The room a column gives its text as the style lays a cell out: the column less its grid
    // line and the focus margins on either side.
    d->model->textRoom = [v](int c) {
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        return v->horizontalHeader()->sectionSize(c) - (v->showGrid() ? 1 : 0) - margin;
    };
    d->model->ownFont = [v] { return v->font(); };

    d->editor = new QLineEdit(v->viewport());
    d->editor->setFrame(false);
    d->editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid palette(text); padding: 0px 1px; }"));
    d->editor->hide();
    d->editor->installEventFilter(this);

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
    d->view->inputMethod = [this](QInputMethodEvent* e) {
        const QString commit = e->commitString();
        if (!commit.isEmpty())
            d->typeChars(commit);
        else if (!e->preeditString().isEmpty() && (d->editing || d->startEdit(true, QString())))
            QCoreApplication::sendEvent(d->editor, e);
        e->accept();
    };
    d->view->press = [this](QMouseEvent* e) {
        QPointer<SheetGrid> alive(this);
        d->afterDoubleClick = false;
        d->pressed = d->view->indexAt(e->position().toPoint());
        if (d->editing)
            d->commitEdit();
        return bool(alive);
    };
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

    connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { d->currentMoved(); });
    auto replace = [this] {
        d->placeEditor();
        d->placeLists();
    };
    connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, this, replace);
    connect(v->verticalScrollBar(), &QScrollBar::valueChanged, this, replace);
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, replace);
    connect(v->verticalHeader(), &QHeaderView::sectionResized, this, replace);
    connect(d->model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (from == to)
                    d->fitCell(from.row(), from.column());
                else
                    d->fitRows(from.row(), to.row());
            });
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { d->fitRows(0, maxRow() - 1); });

    v->setCurrentIndex(d->model->index(0, 0));
}

SheetGrid::~SheetGrid()
{
    // QWidget deletes the children only after d is gone, and on their way out they would
    // still reach it: each in-cell list's destroyed handler, the editor's events through
    // this grid's filter, the view's signals. The grid ends their lives here, while d
    // stands, with none of them connected to it any more.
    d->editor->removeEventFilter(this);
    for (CellList* l : std::exchange(d->lists, {})) {
        disconnect(l, nullptr, this, nullptr);
        delete l;
    }
    QTableView* v = std::exchange(d->view, nullptr);
    for (QObject* sender : std::initializer_list<QObject*>{v->selectionModel(), v->horizontalScrollBar(),
                                                         v->verticalScrollBar(), v->horizontalHeader(),
                                                         v->verticalHeader(), d->model})
        disconnect(sender, nullptr, this, nullptr);
    delete v; // the editor goes with its viewport
}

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
    for (auto [r, h] : d->rowHeightsTw) {
        if (r < row1 - 1)
            heights[r] = h;
        else if (r > row2 - 1)
            heights[r - count] = h;
    }
    // Rows that lost their own height go back to the default.
    QHeaderView* vh = d->view->verticalHeader();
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
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    d->model->alignment[size_t(col - 1)] = alignment;
    d->model->changedRows(0, maxRow() - 1);
}

void SheetGrid::setColumnFitsText(int col, bool fits)
{
    if (col < 1 || col > maxCol())
        return;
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
    d->grown.erase(row - 1);
    d->fitRows(row - 1, row - 1);
}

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

QRect SheetGrid::cellRect(int row, int col) const
{
    return d->view->visualRect(d->model->index(row - 1, col - 1));
}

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
        if (d->alreadySeen(k))
            return false;
        d->markSeen(k);
        if (!d->key(k))
            return false;
        d->seen.clear();
        return true;
    }
    case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(e);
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
