/*
 * Finds a window's controls, sends them keys and clicks, and inspects how they are laid out.
 * Lookups go through findObject, which reports a missing or wrongly typed control itself, so a
 * nullptr comes with a failed test. Keys are routed by keyTarget; clicks go to a grid's viewport.
 * The layout checks return strings and leave the verdict to the caller, except checkCaptions,
 * which showActive runs after the wait for the window.
 */
#include "shared/testing/controls.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/fonts.h"
#include "shared/testing/msgresponder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include <algorithm>

namespace testing {

QObject* findObject(QObject* root, const QString& name, const QMetaObject* type)
{
    if (!root) {
        failTest(QStringLiteral("no window to look for %1 in").arg(name));
        return nullptr;
    }
    // One object of that name decides: where two share it and the one found has another type, the
    // lookup fails even if the other would fit.
    QObject* found = root->objectName() == name ? root : root->findChild<QObject*>(name);
    if (!found) {
        failTest(QStringLiteral("no control named %1 in %2").arg(name, root->objectName()));
        return nullptr;
    }
    // find<T> casts the result with static_cast, which is valid only because this test has passed.
    if (!found->metaObject()->inherits(type)) {
        failTest(QStringLiteral("%1 is a %2, not a %3")
                     .arg(name, QString::fromLatin1(found->metaObject()->className()),
                          QString::fromLatin1(type->className())));
        return nullptr;
    }
    return found;
}

QAction* findAction(QObject* root, const QString& name)
{
    return find<QAction>(root, name);
}

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window);
    checkCaptions(window);
    return active;
}

void checkCaptions(QWidget* window)
{
    const QStringList clipped = clippedLabels(window);
    if (!clipped.isEmpty())
        failTest(QStringLiteral("%1: labels cut their text: %2").arg(window->objectName(), clipped.join(QStringLiteral(", "))));
}

QWidget* keyTarget(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    if (focus && (focus == w || w->isAncestorOf(focus)))
        return focus;
    // When the application's focus is not in w, the child w remembers as its focus still takes the
    // key.
    if (QWidget* own = w->focusWidget(); own && (own == w || w->isAncestorOf(own)))
        return own;
    return w;
}

void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyTarget(w), Qt::Key(key), modifiers);
}

void type(QWidget* w, const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        Qt::Key key = Qt::Key(0);
        if (c >= U'a' && c <= U'z')
            key = Qt::Key(Qt::Key_A + int(c - U'a'));
        else if (c >= U'A' && c <= U'Z')
            key = Qt::Key(Qt::Key_A + int(c - U'A'));
        else if (c >= U'0' && c <= U'9')
            key = Qt::Key(Qt::Key_0 + int(c - U'0'));
        else if (c == U' ')
            key = Qt::Key_Space;
        // The target is asked for again at each character, since the one before may have moved the
        // focus. 'c' goes as Key_A + 2, which is Key_C, with the text "c"; a character outside the
        // ranges has key 0 and is carried by its text alone.
        QTest::sendKeyEvent(QTest::Click, keyTarget(w), key, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

void clickCell(grid::SheetGrid* g, int row, int col, Qt::MouseButton button)
{
    QTest::mouseClick(g->view()->viewport(), button, {}, g->cellRect(row, col).center());
}

void doubleClickCell(grid::SheetGrid* g, int row, int col)
{
    clickCell(g, row, col);
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

QStringList clippedLabels(QWidget* root)
{
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>()) {
        const QString text = ui::shownCaption(l);
        // Wrapped or multi-line text and pictures can't be judged by the width of one line.
        if (text.isEmpty() || text.contains(u'\n') || l->wordWrap() || !l->pixmap().isNull())
            continue;
        if (l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width())
            out << l->objectName() + QStringLiteral(": ") + text;
    }
    return out;
}

QStringList gridsScrollingSideways(QWidget* root)
{
    QStringList out;
    for (QTableView* v : root->findChildren<QTableView*>()) {
        // A header length of 640 over a viewport of 600 gives 40 px; hidden columns add nothing to
        // the length.
        const int excess = v->horizontalHeader()->length() - v->viewport()->width();
        if (excess > 0) {
            const QString name = v->objectName().isEmpty() && v->parent() ? v->parent()->objectName() : v->objectName();
            out << QStringLiteral("%1: %2 px").arg(name).arg(excess);
        }
    }
    return out;
}

QStringList toolbarButtonsWanting(QWidget* root)
{
    QStringList out;
    for (QToolBar* bar : root->findChildren<QToolBar*>()) {
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString name = bar->objectName() + u'/' + a->text().trimmed() + QStringLiteral(": ");
            const QWidget* w = bar->widgetForAction(a);
            // The picture is tested first, so an action gives one entry at most. Room is judged on
            // a visible bar only; a button the bar has hidden for want of width fails isVisibleTo.
            if (a->icon().isNull() || bar->toolButtonStyle() == Qt::ToolButtonTextOnly)
                out << name + QStringLiteral("no picture");
            else if (bar->isVisible() && (!w || !w->isVisibleTo(bar) || !bar->rect().contains(w->geometry()) ||
                                          w->height() < w->sizeHint().height() || w->width() < w->sizeHint().width()))
                out << name + QStringLiteral("no room");
        }
    }
    return out;
}

void clickRow(grid::ListGrid* g, int row, Qt::MouseButton button)
{
    const QRect r = g->rowRect(row);
    // Four pixels in from the left edge, the point stays near the row's start however wide the row
    // is.
    QTest::mouseClick(g->view()->viewport(), button, {}, QPoint(r.left() + 4, r.center().y()));
}

void doubleClickRow(grid::ListGrid* g, int row)
{
    const QRect r = g->rowRect(row);
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
}

QStringList continuedColumns(grid::SheetGrid* g, int row)
{
    QStringList out;
    for (int c = 1; c <= g->maxCol(); ++c) {
        if (g->isColumnHidden(c) || g->columnHeading(c).trimmed().isEmpty())
            continue;
        const QString before = g->cellText(row, c);
        g->setCellText(row, c, QStringLiteral("1"));
        // A typed start: the grid offers the empty text.
        grid::EditEvent e{row, c, QString()};
        if (g->onStartEdit)
            g->onStartEdit(e);
        // The filler "1" shows whether the handler brought the cell's text back. Without a handler
        // the text stays empty and the column is not listed.
        if (!e.cancel && e.text == u"1")
            out << g->columnHeading(c).trimmed();
        // Put back before the next column, so its handler meets this cell's earlier text.
        g->setCellText(row, c, before);
    }
    return out;
}

} // namespace testing
