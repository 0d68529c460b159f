#pragma once
// Pieces the document windows build their panels from: the description a document desk starts
// from, the small picture button beside a code box that opens its lookup, the sunken label
// that shows the name of the code chosen, and the query conditions with the usual date
// range (from the first day of the month 60 days back to the end of this month), and a
// check's refusal at a box.
#include "recordform.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvane {

// The description of a document window: its title and client size (twips), the table and its key
// (the key's length in Big5 bytes, every caption naming the key), the box focused after a
// display, and document numbers typed upper-case into the print range.
RecordFormSpec DocumentSpec(const QString& title, QSize size, const QString& table, const QString& key, int keyLimit,
                            const QString& focusColumn);
// DocumentSpec of a numbered document: the save draws the number, an edit is written in place.
RecordFormSpec NumberedDocumentSpec(const QString& title, QSize size, const QString& table, const QString& key,
                                    int keyLimit, const QString& focusColumn);

// The number of a new document drawn on the save's connection (RecordForm::drawNumber): a
// failed draw, the last serial of the day or month used up among them, becomes a Refusal
// under the numbering's error title, which stops the save.
// late: drawn with the writes (LateDocumentNumber, RecordForm::drawsLate).
QString DrawDocumentNumber(db::Connection& conn, const DocumentNumbering& n, bool late = false);

// A lookup button of the record panel (geometry in twips); it takes no focus, and it only
// opens its lookup window (ui::markOpensWindow).
QToolButton* MakeLookupButton(QWidget* panel, const QString& name, const QString& toolTip, const QRect& twips);
// A name label beside a code box; white shows it as a white display label.
QLabel* MakeNameLabel(QWidget* panel, const QString& name, const QRect& twips, bool white = false);
// Every label placed straight on panel, but those of except, takes colour as its text's:
// the captions of a record panel drawn in one colour.
void ColourCaptions(QWidget* panel, const QColor& colour, std::initializer_list<const QWidget*> except = {});

// A check's refusal at a box: the message under "錯誤" with its icon, then the focus to the
// box, its text selected when select. False, so a check can return it.
bool RefuseAt(const QString& message, unsigned icon, QLineEdit* box, bool select);

// A query condition: option text, the search box's label and its length in Big5 bytes, the
// further boxes shown with it (QueryField::boxes).
QueryField QueryCondition(const char* option, const char* label, int limit, unsigned boxes);
// The same over the column the template's own query matches, in the way given.
QueryField QueryCondition(const char* option, const char* label, int limit, const char* column, unsigned boxes,
                          QueryField::Match match = QueryField::BeginsWith);
// A condition over `column` whose text the query drop-down gives in place of box 0.
QueryField DropDownCondition(const char* option, const char* label, int limit, const char* column, unsigned boxes);
// The two date boxes "起始日期:" and "結束日期:" with their defaults.
std::vector<QueryBox> DefaultDateRangeBoxes();
// The same dates in boxes 2 and 3, behind a box 1 of ten bytes that no condition shows.
std::vector<QueryBox> DateRangeInBoxes2And3();

} // namespace orvane
