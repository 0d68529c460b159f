#pragma once
// The end of a typed grid entry as the document grids treat it: a text longer than its
// column's limit is cut with the message "最多只可輸入n個字!", and a typed number is shown
// with fixed decimals.
#include <QString>

namespace orvane {

// Cuts text to limit Big5 bytes and shows "最多只可輸入<limit>個字!" (exclamation, "訊息");
// false when it was cut.
bool CutToLimit(QString& text, int limit);

// A typed entry of a number column: true when it is empty or a number. A text that is
// none ("1.2.3", "5-2") shows the column's "最多只可輸入<limit>個字!" and gives false: the
// caller refuses the edit, so the cell never takes the number the text begins with.
bool NumberEntry(const QString& text, int limit);
// The same with the column's own message (a grid whose limits read "…個字元!").
bool NumberEntry(const QString& text, const QString& message);

// Format(value, "0.00") of a typed text (the number it begins with), with the given
// decimals; an empty text stays empty.
QString FormatTyped(const QString& text, int decimals);

} // namespace orvane
