#pragma once
// The print of documents with lines (purchase orders, outsourcing orders, quotations):
// each chosen document's lines are copied into a print work table and padded with blank
// rows to whole pages, the print view over the work table is read back by key and line
// number, and the rows go to the layout as one array. Filling and reading happen in one
// transaction that is rolled back, so two workstations printing at once never see or
// destroy each other's rows.
#include "platform/report/table.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace db {
class Connection;
}
namespace report {
class Layout;
struct Document;
}

namespace orvane {

struct DocumentPrintSpec {
    QString headerTable;            // the documents (採購資料)
    QString keyColumn;              // their key, also in the lines, work table and view
    QString lineTable;              // the lines (採購明細)
    QString workTable;              // the print work table (採購明細報表)
    QString view;                   // the print view over the work table (採購單查詢)
    QString sequenceColumn = QStringLiteral("序");
    QStringList lineColumns;        // copied from each line (key and sequence apart)
    int rowsPerPage = 6;            // N: each document fills whole pages of N rows
    // A further condition the chosen documents must meet, fixed in code (Invoprint's
    // "作廢" = 'N'); empty: none. Documents failing it are neither copied nor read.
    QString documentCondition{};
};

// Which documents: the one key, all, or the keys from .. to in text order (both included;
// an empty upper bound or a run of "z" leaves the range open above).
struct DocumentChoice {
    enum Kind { Single, All, Range } kind = Single;
    QString from;                   // Single: the key
    QString to;
};

// Empties the work table, copies each chosen document's lines (by sequence) as rows
// numbered 1, 2 … and pads them with rows that carry only key and number up to a multiple
// of N (N blank rows for a document without lines), reads the view ordered by key and
// sequence, and rolls all of it back. Throws db::Error.
report::Table ReadDocumentRows(db::Connection& conn, const DocumentPrintSpec& spec, const DocumentChoice& choice);

// The layout for the rows read (its 取得欲列印陣列資料 already called).
using DocumentLayoutFactory = std::function<std::unique_ptr<report::Layout>(const report::Table& rows)>;

enum class DocumentPrintResult { Shown, NoRows, Failed };

// Where a laid-out document goes instead of the preview or the printer dialog (a record
// form's outputDocument, with its print sink).
using DocumentOutput = std::function<void(const report::Document& doc)>;

// A laid-out document to output when one is given, else previewed modally or printed after
// the printer dialog. Throws what the layout or the printer throws.
void ShowDocument(report::Layout& layout, bool preview, QWidget* parent, const DocumentOutput& output);

// The whole print on an own connection, the hourglass meanwhile: no row gives
// "資料庫中沒有符合條件的資料!" (訊息); otherwise the layout is previewed modally, or printed
// after the printer dialog, or handed to output when one is given. Any error shows its
// description titled "印表錯誤".
DocumentPrintResult DocumentPrint(const DocumentPrintSpec& spec, const DocumentChoice& choice,
                                  const DocumentLayoutFactory& makeLayout, bool preview, QWidget* parent,
                                  const DocumentOutput& output = {});

} // namespace orvane
