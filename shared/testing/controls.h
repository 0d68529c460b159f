#pragma once
// Finding controls by the names the windows give them, and driving them with keys and the
// mouse as a user would: keys go to whatever has the focus in the window, so the window's
// key preview, the controls' filters and the grids' cell editors all take part.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;

namespace grid {
class ListGrid;
class SheetGrid;
} // namespace grid

namespace testing {

// The object named name under root (root itself included) as a T; when there is none, or
// it is no T, the test fails and the result is nullptr.
QObject* findObject(QObject* root, const QString& name, const QMetaObject* type);
template <class T = QWidget>
T* find(QObject* root, const QString& name)
{
    return static_cast<T*>(findObject(root, name, &T::staticMetaObject));
}
QAction* findAction(QObject* root, const QString& name);

// Shows the window and waits until it is the active window (also offscreen). A label of
// the window that cuts its text fails the running test (checkCaptions).
bool showActive(QWidget* window);
// Fails the running test when a label under window cuts its text (clippedLabels).
void checkCaptions(QWidget* window);

// Where a key for w goes: the focus widget when it lies in w, else w's own focus widget.
QWidget* keyTarget(QWidget* w);

// One key press (and release) into w, as keyTarget() says.
void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text into w, one key press per character; Chinese text too.
void type(QWidget* w, const QString& text);

// The labels under root, shown or not, whose one-line text is wider than their box, as
// "name: text"; empty when every label shows its whole caption.
QStringList clippedLabels(QWidget* root);

// The grids under root whose shown columns are wider than the grid's visible width, so
// that a row scrolls sideways, as "name: n px" (n the excess); empty when all fit. The
// window should be shown, so the grids have their final sizes.
QStringList gridsScrollingSideways(QWidget* root);

// The buttons of the toolbars under root drawn without a picture, or, on a shown bar, left
// out of it or squeezed for want of room, as "bar/caption: why"; empty when every button
// shows whole with its picture.
QStringList toolbarButtonsWanting(QWidget* root);

// Mouse on a grid cell or list row.
void clickCell(grid::SheetGrid* g, int row, int col, Qt::MouseButton button = Qt::LeftButton);
void doubleClickCell(grid::SheetGrid* g, int row, int col);
void clickRow(grid::ListGrid* g, int row, Qt::MouseButton button = Qt::LeftButton);
void doubleClickRow(grid::ListGrid* g, int row);

// The headings of the grid's shown columns whose edit, begun by typing over a filled cell
// of the row, starts with the cell's text (the entry continues); in the others typing
// replaces the text. The cells are left as they were.
QStringList continuedColumns(grid::SheetGrid* g, int row = 1);

} // namespace testing
