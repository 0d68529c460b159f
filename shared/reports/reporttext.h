#pragma once
// Texts as the printed documents show them.
#include <QString>

namespace orvane {

// "###/##/##" of a ROC date read as a number: "0930318" → "93/03/18"; empty for none (or
// a value of 0), the digits as they stand when fewer than five.
QString MaskedRocDate(const QString& roc);

} // namespace orvane
