#pragma once
// Whether a laid-out document prints every text whole: each fault one line,
// "document p<page> <control>: what", so that a list of known faults can be matched.
#include "document.h"
#include "table.h"

#include <functional>

#include <QStringList>

namespace report {

class Layout;

// The faults of a document's pages:
//  - a text wider than its box, or wrapped to more lines than its box holds ("wider than
//    its box", "more lines than its box"), or cut by the band it is in;
//  - a text crossing a rule (a line, a box's side, another text's frame);
//  - two texts printed over each other ("overprints");
//  - two texts on one line whose inks, as painted, keep less than half a wide glyph between
//    them and no rule parts ("runs into");
//  - a band laid over another one ("band laid over"): a heading repeated over a row that grew;
//  - a number that does not read as its value: a field given a number printing other than
//    that number through its mask, a double's noise ("99999.9900000002"), the numbers of one
//    column printed without a mask in two forms ("7845.9" and "8546"), a number given its form
//    (of four or more whole digits) without the thousands separators its neighbour on the
//    line has, a quantity or amount in a list's rows at the left of its box.
// Texts are measured as paintPage draws them (textExtent).
QStringList fitFaults(const Document& doc);
// Only the faults of the numbers among them (the last kind above).
QStringList numberFaults(const Document& doc);

// Parts the texts among items[from…] that would run into a neighbour on their line (as
// fitFaults measures it) until they keep the gap: a text with room in its box moves inside it
// (Item::padLeft, padRight; the box stays), else a one-line text is narrowed (a left-aligned
// one on its right, a right-aligned one on its left, a centred one on both sides), never below
// half its width, and a wrapped one wraps beside the blank where its box's lines take it.
// Every character stays. The engine calls it for each band it places.
void keepApart(std::vector<Item>& items, size_t from = 0);

// When ORVANE_FITCHECK_GRAB names a folder, saves the document's first page as printed into
// it, "<owner>-<layout>.png" (a second document of that name gets "-2" …), so that every
// layout the self-check lays out can be looked at; else does nothing.
void keepFirstPage(const Document& doc, const QString& owner);


// The faults of a layout laid out with every row of its rows repeated, so that its pages
// break after rows that grew and the headings repeated there meet them. `vary`, when given,
// changes every other copy of the rows (values a shop types otherwise than the data at hand).
// The layout keeps its own rows. A layout that prints no rows of a table gives no faults.
QStringList repeatedRowFaults(Layout& layout, const std::function<void(Table&)>& vary = {});

// Keeps the glyphs of the texts among items[from…] a small blank off a rule standing beside
// them on their line (a table's column rule, a box's side): a text with room moves inside its
// box (Item::padLeft, padRight), a one-line text without is narrowed a little. Every
// character stays. The engine calls it for each band it places, after keepApart.
void keepOffRules(std::vector<Item>& items, size_t from = 0);

} // namespace report
