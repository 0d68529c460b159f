#pragma once
// The rows of a document print (purchase orders, outsourcing orders, quotations, invoices,
// job tickets): each chosen document's lines are copied into a print work table and padded
// with blank rows to whole pages, the print view over the work table is read back by key
// and line number. Filling and reading happen in one transaction that is rolled back, so
// two workstations printing at once never see or destroy each other's rows. Plain SQL over
// the caller's connection, so a store can name its print; the print itself (the layout, the
// preview, the messages) is shared/recordform/documentprint.h.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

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
db::Rows ReadDocumentPrintRows(db::Connection& conn, const DocumentPrintSpec& spec, const DocumentChoice& choice);

} // namespace orvane
