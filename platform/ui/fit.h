#pragma once
// Whether a window shows every text whole: measured with the fonts the controls use, on a
// shown window (so that every control has its final size). Each fault is one line,
// "window/control: what", so that a list of known faults can be matched line by line.
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QAbstractItemView;
class QObject;
class QWidget;

namespace ui {

// Fills every shown box of the window that takes typing with its longest value: as many
// wide glyphs as its Big5 byte limit holds (an odd byte a digit). The boxes' signals are
// held back, so nothing reacts as to typing; boxes without a limit are left alone. The
// cursor stands after the text, where typing leaves it. Nothing when ORVANE_FITCHECK_FILL
// is "0": the windows are measured as their data shows them.
void fillLongest(QWidget* window);

// The faults of a shown window:
//  - a top-level window larger than the 1024 × 768 screen the suite targets;
//  - a label, button, check box, option, drop-down or box that only shows a value (read
//    only or disabled) whose one-line text is wider than its box ("cut"); a wrapped label
//    or a button's caption of several lines whose text is taller than its box;
//  - a grid cell or column heading whose text is wider than its column ("cut"), a grid
//    whose columns are wider than its frame ("wider than its frame"); a cell of a grid
//    that wraps its cells is not cut when its text wrapped (wrap.h) is whole in its row;
//    a list marked as scrolling sideways (markScrollsSideways) is not too wide while every
//    column shown holds its text and the list stays inside its frame;
//  - a named control that reaches outside its parent ("outside its parent");
//  - two shown named controls of one parent whose drawn parts overlap ("overlaps"); for a
//    label its drawn part is its text as aligned in its box.
QStringList fitFaults(QWidget* window);

// Marks a list whose columns may together be wider than its frame, scrolled sideways
// (a list grid showing more columns than its window).
void markScrollsSideways(QAbstractItemView* list);

// "# window <name>" and the faults of a shown window, its boxes filled first (fillLongest).
QStringList measureWindow(QWidget* window);

// Marks a toolbar button, menu action or button (a QAction or a QAbstractButton) whose press
// only opens a secondary window, modal or not, and writes nothing by itself: the
// self-check presses it to measure that window. False takes the mark back (a button made
// by a helper that marks, which opens nothing).
void markOpensWindow(QObject* trigger, bool opens = true);
bool opensWindow(const QObject* trigger);

// How a grid cell opens a window: by being entered (made the current cell), by a key
// pressed in it (F9 for a lookup), or by a double click on it.
struct CellOpener {
    enum Kind { Entering, Key, DoubleClick };
    Kind kind = Entering;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    static CellOpener entering() { return {}; }
    static CellOpener byKey(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Key, key, m}; }
    static CellOpener doubleClick() { return {DoubleClick}; }
};
// Marks a column of a grid (its view's model column, from 0) whose cells open a secondary
// window, and only that, the way given: the self-check goes to that cell of the first row
// and opens it there to measure the window. Set where the opener is wired; a mark made
// again is kept once.
void markCellOpensWindow(QAbstractItemView* grid, int column, CellOpener how);

// Presses every enabled, shown trigger of the window marked by markOpensWindow, one after
// the other, then opens every cell marked by markCellOpensWindow in the first row of a
// shown, enabled grid that has one: a window it opens modally is measured (and its own marked triggers pressed)
// by the self-check's modal hook and closed unanswered; a window it shows otherwise is
// measured, its own triggers pressed, and closed. A message box meanwhile is noted in the
// report ("# box") and answered No or Cancel where it offers them. Each press is noted as
// "# pressed window/trigger" (a cell "# pressed window/grid[column]"). The triggers of a window opened so are pressed as well, but
// not those of a window that one opens in turn. Returns the number of triggers pressed
// and cells opened.
int pressWindowOpeners(QWidget* window);

// The self-check a program runs when ORVANE_FITCHECK names a file: once the window is
// shown, its boxes are filled (fillLongest), every shown top-level window is measured and
// the faults are appended to that file; then the windows' marked triggers are pressed
// (pressWindowOpeners), further runs (the program's documents and further windows), and
// the program ends at once with 0. While the check runs, every modal window that opens
// (execModal) is measured and closed unanswered. Nothing when the setting is empty.
// Returns whether the check was started.
bool startFitCheck(QWidget* window, const std::function<void()>& further = {});
// A further state of a window the self-check measures, after the window's marked triggers
// are pressed: run brings the window there (a list filled, a row chosen) and measures what
// it shows (reportFaults(measureWindow(...))); a window it opens modally is measured by the
// modal hook. Nothing runs unless the self-check does.
void addFitCheckRun(QWidget* window, std::function<void()> run);
// The report file of the self-check, or "" when it does not run.
QString fitCheckFile();
// When ORVANE_SHOWN names a file, a line goes to it once the window is shown and the work it
// leaves for the event loop has run (as the self-check waits for it): a test that starts
// the program knows then that its window is up, without waiting a fixed time. Nothing when
// the setting is empty.
void announceShown(QWidget* window);
// Appends fault lines to the self-check's report file.
void reportFaults(const QStringList& faults);

} // namespace ui
