#pragma once
// What a movement window (a receipt or issue of plate material or supplies) describes
// about itself beyond its table: its program, size, the options of its query panel, its
// result list, its print list and whether an edit save asks first.
#include "movementstore.h"

#include "shared/core/printrequest.h"
#include "shared/recordform/recorddescription.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {
class Layout;
}

namespace orvane {

// One option of the query panel. How its box 0 matches: the start of the column, any part
// of it, the whole trimmed text, or nothing at all (an option over a column the table does
// not hold lists no row).
struct MovementCondition {
    enum class Match { BeginsWith, Contains, Equals, Nothing };
    const char* option;
    const char* label;
    int limit;
    const char* column; // nullptr with Nothing
    Match match = Match::BeginsWith;
};

struct MovementSpec {
    QString program;            // the window's caption and the program's name
    QString window;             // the window's object name ("frmPlatereceipt")
    QSize size{9600, 6600};     // client size in twips
    MovementTable table;
    QString word;               // "入庫" or "出庫": the captions name the document by it
    std::vector<MovementCondition> conditions;
    std::vector<ListColumn> listColumns; // the hidden key column follows them
    QStringList listHeadings;   // a heading of its own per list column ("" or none: the column's name)
    // The print panel: the report option's caption, the text range's column, caption and
    // length in Big5 bytes (the date range is the table's date column), the list layout.
    QString reportCaption;
    QString rangeColumn;
    QString rangeCaption;
    int rangeLimit = 20;
    std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeList;
    bool editSaveAsks = false;  // an edit save asks "確定更新此筆資料?" first
    // The message of a date the save refuses; empty: "「<date column>」日期輸入錯誤!".
    QString dateError;
    // A voucher beside the list: the print panel offers voucherCaption first, then the list;
    // the voucher prints by the key range (列印單筆 / 列印全部 / 列印範圍), the list by
    // dates and the text range. The voucher is a MovementVoucher.
    QString voucherCaption;
    std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeVoucher;
};

} // namespace orvane
