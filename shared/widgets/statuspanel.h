#pragma once
// StatusBar1 of the suite's main windows and its sunken panels, as the windows show their
// counts and the system date.
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace orvane {

// The window's status line, named StatusBar1, without a size grip.
QStatusBar* MainStatusBar(QMainWindow* window);

// Adds a panel at least widthTwips wide after the panels already there; a stretch above
// 0 lets it take the width that is left.
QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, const QString& text, int widthTwips, int stretch = 0);

// The panels of a list window: Panel1 the count's caption, Panel2 the count, Panel3
// "系統日期", Panel4 today's date, then an empty panel taking the rest. Gives Panel2.
QLabel* AddCountAndDatePanels(QStatusBar* bar, const QString& countCaption, const QString& count);

} // namespace orvane
