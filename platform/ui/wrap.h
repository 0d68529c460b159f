#pragma once
// How a grid cell that wraps its text lays it out: broken at the places the text allows
// (between Chinese characters, at blanks) into lines of the cell's width, as an item view
// draws a cell with wrapping on. The grid grows a row by it and the fit check measures
// the row by it, so both see the same lines.
#include <QSize>

class QFont;
class QString;

namespace ui {

// The width of the widest line and the height of all lines of the text wrapped at width
// pixels. A part that cannot be broken (a long number) stays one line and may be wider.
QSize wrappedTextSize(const QFont& font, const QString& text, int width);

} // namespace ui
