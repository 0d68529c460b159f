#pragma once
// Parts the document windows build their panels from: the small picture button beside a
// code box that opens its lookup, the sunken label that shows the name of the code chosen,
// and the query conditions with the usual date range (from the first day of the month 60
// days back to the end of this month).
#include "recordform.h"

#include <QRect>
#include <QString>
#include <vector>

class QLabel;
class QToolButton;

namespace orvane {

// A lookup button of the record panel (geometry in twips); it takes no focus.
QToolButton* MakeLookupButton(QWidget* panel, const QString& name, const QString& toolTip, const QRect& twips);
// A name label beside a code box; white shows it as a white display label.
QLabel* MakeNameLabel(QWidget* panel, const QString& name, const QRect& twips, bool white = false);

// A query condition: option text, the search box's label and its length in Big5 bytes, the
// further boxes shown with it (QueryField::boxes).
QueryField QueryCondition(const char* option, const char* label, int limit, unsigned boxes);
// The two date boxes "起始日期:" and "結束日期:" with their defaults.
std::vector<QueryBox> DefaultDateRangeBoxes();

} // namespace orvane
