#pragma once
// One row as a finder or a lookup window hands it back: element i is column i of the row,
// hidden columns included; every element empty when nothing was found or chosen.
#include <QString>

#include <array>

namespace orvane {

constexpr int kLookupResultSize = 31;
using LookupRow = std::array<QString, kLookupResultSize>;

// Empties every element.
inline void ClearLookupRow(LookupRow& r) { r.fill(QString()); }

} // namespace orvane
