#pragma once
// What the two stock masters' print panels and rosters (plate materials, supplies) share:
// the two filter check boxes beside the range options, the filter they give the roster,
// the roster's condition over 庫存 and
// 安全存量 (by numeric value, an empty value 0), and the code range its heading names.
#include "shared/core/printrequest.h"

#include <QString>
#include <utility>

class QCheckBox;
class QGroupBox;

namespace orvane {

struct StockFilterBoxes {
    QCheckBox* belowSafety = nullptr; // schk安全存量 "列印庫存 < 安全存量"
    QCheckBox* inStockOnly = nullptr; // schk不印 "庫存小於零不印"
};

// The two check boxes at the right of the range options, unticked; they keep their state
// while the window is open.
StockFilterBoxes AddStockFilterBoxes(QGroupBox* rangeGroup);
// What a stock roster prints: every stock level, or only rows whose stock is above zero;
// with belowSafetyOnly only rows whose stock is under the safety stock.
struct StockFilter {
    bool allLevels = true;
    bool belowSafetyOnly = false;
};

// The filter the boxes ask for, handed to the roster of the print about to run.
StockFilter StockFilterOf(const StockFilterBoxes& boxes);
// " and …" conditions of the filter (empty when it asks for nothing), over 庫存 and 安全存量.
QString StockFilterCondition(const StockFilter& filter);
// The code range as the roster's heading shows it: one key on both sides, every key from
// "" to ten "z", else the bounds as given (a typed "-8" or "-9" too).
std::pair<QString, QString> PrintedCodeRange(const PrintRequest& request);

} // namespace orvane
