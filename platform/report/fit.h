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
//  - two texts printed over each other ("overprints").
// Texts are measured as paintPage draws them (textExtent).
//  - a band laid over another one ("band laid over"): a heading repeated over a row that grew.
QStringList fitFaults(const Document& doc);

// The faults of a layout laid out with every row of its rows repeated, so that its pages
// break after rows that grew and the headings repeated there meet them. `vary`, when given,
// changes every other copy of the rows (values a shop types otherwise than the data at hand).
// The layout keeps its own rows. A layout that prints no rows of a table gives no faults.
QStringList repeatedRowFaults(Layout& layout, const std::function<void(Table&)>& vary = {});

} // namespace report
