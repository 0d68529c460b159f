#pragma once
// Whether a laid-out document prints every text whole: each fault one line,
// "document p<page> <control>: what", so that a list of known faults can be matched.
#include "document.h"

#include <QStringList>

namespace report {

// The faults of a document's pages:
//  - a text wider than its box, or wrapped to more lines than its box holds ("wider than
//    its box", "more lines than its box"), or cut by the band it is in;
//  - a text crossing a rule (a line, a box's side, another text's frame);
//  - two texts printed over each other ("overprints");
//  - a number that does not read as its value: a field given a number printing other than
//    that number through its mask, a double's noise ("99999.9900000002"), the numbers of one
//    column printed without a mask in two forms ("7845.9" and "8546"), a number given its form
//    (of four or more whole digits) without the thousands separators its neighbour on the
//    line has, a quantity or amount in a list's rows at the left of its box.
// Texts are measured as paintPage draws them (textExtent).
QStringList fitFaults(const Document& doc);
// Only the faults of the numbers among them (the last kind above).
QStringList numberFaults(const Document& doc);

} // namespace report
