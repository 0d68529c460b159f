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
//  - two texts printed over each other ("overprints").
// Texts are measured as paintPage draws them (textExtent).
QStringList fitFaults(const Document& doc);

} // namespace report
