#pragma once
// The sheet grid's state and its editing, keys and geometry (SheetGrid::Impl). Inside the
// grid only: sheetgrid.cpp and celllist.cpp.
#include "platform/grid/sheetgrid.h"

#include "platform/grid/gridcommon.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetview.h"

#include "platform/ui/units.h"
#include "platform/ui/wholetext.h"
#include "platform/ui/wrap.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace grid {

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

} // namespace grid
