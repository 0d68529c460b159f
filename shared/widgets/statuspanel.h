#pragma once
// A sunken panel of a window's status line, as the main windows show their counts and
// the system date.
#include <QString>

class QLabel;
class QStatusBar;

namespace orvane {

// Adds a panel at least widthTwips wide after the panels already there.
QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, const QString& text, int widthTwips);

} // namespace orvane
