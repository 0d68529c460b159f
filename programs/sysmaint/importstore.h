#pragma once
// The writing side of the import of customers and vendors, apart from its window: a source's
// rows placed into the record fields, written into the target one by one or, into the
// system's own database, in batches that come to what each row would have come to alone,
// and the code a row without one gets. What becomes of each row goes to the caller's
// callbacks (the window counts and lists them).
#include "importrecord.h"

#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace sysmaint {

// What a reader hands to the run: the source rows in the order they are written, and for
// each record field where its value comes from.
struct ImportSource {
    enum class Conv { Text, Number, RocDate, Empty, Closing31 };
    struct Place {
        int column = -1;     // in a source row; -1: none
        Conv conv = Conv::Text;
        QString name;        // the source column, for the message when it is missing
        bool required = false;
    };
    using Row = std::vector<std::optional<QString>>;
    std::vector<Row> rows;
    std::vector<Place> places; // one per record field
};

// The places of an older program's dBase file: each record field read from its column's dBase
// field (fieldColumn gives that field's place in the file's rows, -1 when it lacks it), a
// column without one left empty.
std::vector<ImportSource::Place> DbasePlaces(const ImportKind& kind, const std::function<int(const QString& field)>& fieldColumn);

class ImportWriter {
public:
    // What becomes of the rows, told as it happens. Every callback may be empty.
    struct Progress {
        std::function<void(const ImportRecord& row)> written;
        // A key already held, a phone or fax number on file, or no code to be had.
        std::function<void(const ImportRecord& row)> refused;
        // The code lookup failed; the row goes on without a code (and is refused).
        std::function<void(const db::Error& e)> lookupFailed;
        // After each source row, written or held for its batch.
        std::function<void()> rowDone;
    };
    // Writes one row of the record fields, a transaction of its own.
    using RowWriter = std::function<void(const db::Params&)>;

    // Over the window's record and its connection to the system's own database (opened
    // here when it is not, opened anew when the server broke it).
    ImportWriter(const ImportKind& kind, ImportRecord& record, db::Connection& system, Progress progress);

    // Every row of the source placed and written through write, or, batched (the target is
    // the system's own database), in batches on the system connection. makesCodes: a row
    // without a code gets one. The sentence of a first row that cannot be placed (nothing
    // written then); nullopt once every row is through. A write failing for another reason
    // than a duplicate key throws db::Error (the rows written before stay).
    std::optional<QString> writeRows(const ImportSource& source, const RowWriter& write, bool batched, bool makesCodes);

    // The row into the record fields; on the first row a required column the source lacks
    // or a date that is none gives the sentence and false.
    bool placeRow(const ImportSource& s, const ImportSource::Row& row, bool firstPhase, QString* failure);
    // Writes the row of the record fields on its own; false when it is refused.
    bool writeRow(const RowWriter& write, bool makesCodes);
    // The row of the record fields as written: the rate a number, the rest trimmed.
    db::Params rowValues() const;
    // The code of a row that brings none: "" when the customer or vendor is on file by its
    // phone or fax number, or when the lookup fails (told to lookupFailed).
    QString nextCode();

private:
    // A placed row of a batch, with the outcome it would have had alone.
    struct BatchRow {
        QStringList fields;     // the record fields as the row is written
        bool generated = false; // its code made here
        bool refused = false;
    };
    void writeBatch(const RowWriter& write, bool makesCodes, const std::vector<QStringList>& rows);
    void flushBatch(const RowWriter& write, bool makesCodes, std::vector<BatchRow>& pending);
    void refused();
    void written();

    const ImportKind* kind_;
    ImportRecord& record_;
    db::Connection& system_;
    Progress progress_;
};

} // namespace sysmaint
