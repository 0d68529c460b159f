#include "importstore.h"

#include "shared/core/records/numbering.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"

#include <QSet>
#include <algorithm>

namespace sysmaint {

namespace {

// Rows of a batch into the system's own database: a few round trips to a server each.
constexpr int kImportBatchRows = 100;
// The code of the first row made into an empty table.
const QString kFirstImportCode = QStringLiteral("00001");

using orvane::ctx;
using Row = ImportSource::Row;

} // namespace

ImportWriter::ImportWriter(const ImportKind& kind, ImportRecord& record, db::Connection& system, Progress progress)
    : kind_(&kind), record_(record), system_(system), progress_(std::move(progress))
{
}

void ImportWriter::refused()
{
    if (progress_.refused)
        progress_.refused(record_);
}

void ImportWriter::written()
{
    if (progress_.written)
        progress_.written(record_);
}

std::optional<QString> ImportWriter::writeRows(const ImportSource& source, const RowWriter& write, bool batched,
                                               bool makesCodes)
{
    std::vector<QStringList> batch;
    bool first = true;
    for (const Row& row : source.rows) {
        QString failure;
        if (!placeRow(source, row, first, &failure))
            return failure;
        first = false;
        if (!batched) {
            writeRow(write, makesCodes);
        } else {
            QStringList fields;
            for (int i = 0; i < record_.size(); ++i)
                fields << record_.value(i);
            batch.push_back(std::move(fields));
            if (int(batch.size()) == kImportBatchRows) {
                writeBatch(write, makesCodes, batch);
                batch.clear();
            }
        }
        if (progress_.rowDone)
            progress_.rowDone();
    }
    if (!batch.empty())
        writeBatch(write, makesCodes, batch);
    return std::nullopt;
}

std::vector<ImportSource::Place> DbasePlaces(const ImportKind& kind, const std::function<int(const QString& field)>& fieldColumn)
{
    using Form = orvane::PartyDbaseField::Form;
    const auto conv = [](Form form) {
        switch (form) {
        case Form::Number: return ImportSource::Conv::Number;
        case Form::RocDate: return ImportSource::Conv::RocDate;
        case Form::Closing31: return ImportSource::Conv::Closing31;
        case Form::Text: break;
        }
        return ImportSource::Conv::Text;
    };
    std::vector<ImportSource::Place> places;
    for (const std::optional<orvane::PartyDbaseField>& f : kind.dbase) {
        ImportSource::Place p;
        p.conv = f ? conv(f->form) : ImportSource::Conv::Empty;
        if (f && !f->name.isEmpty()) {
            p.name = f->name;
            p.column = fieldColumn(f->name);
            p.required = true;
        }
        places.push_back(p);
    }
    return places;
}

bool ImportWriter::placeRow(const ImportSource& s, const Row& row, bool firstPhase, QString* failure)
{
    for (int i = 0; i < record_.size(); ++i) {
        const ImportSource::Place& p = s.places[size_t(i)];
        if (p.conv == ImportSource::Conv::Empty) {
            record_.set(i, QString());
            continue;
        }
        if (p.conv == ImportSource::Conv::Closing31) {
            record_.set(i, QStringLiteral("31"));
            continue;
        }
        if (p.column < 0) {
            // A required column the source lacks stops the run at its first row; an
            // optional one leaves its field empty.
            if (p.required && firstPhase) {
                *failure = QStringLiteral("來源檔沒有「%1」欄位。").arg(p.name);
                return false;
            }
            record_.set(i, QString());
            continue;
        }
        const QString value = size_t(p.column) < row.size() && row[size_t(p.column)] ? *row[size_t(p.column)] : QString();
        switch (p.conv) {
        case ImportSource::Conv::Number:
            record_.set(i, ImportNumberText(value));
            break;
        case ImportSource::Conv::RocDate: {
            const std::optional<QString> roc = RocDateOfDbaseDate(value, orvane::Today());
            if (!roc && firstPhase) {
                *failure = QStringLiteral("「%1」不是日期：%2").arg(p.name, value.trimmed());
                return false;
            }
            record_.set(i, roc.value_or(QString()));
            break;
        }
        default:
            record_.set(i, orvane::TrimBlanks(value));
        }
    }
    return true;
}

db::Params ImportWriter::rowValues() const
{
    db::Params values;
    values.reserve(size_t(record_.size()));
    for (int i = 0; i < record_.size(); ++i) {
        if (kind_->columns[i] == QStringLiteral("發票稅率"))
            values.push_back(orvane::ValueOfText(record_.value(i)));
        else
            values.push_back(orvane::TrimBlanks(record_.value(i)));
    }
    return values;
}

bool ImportWriter::writeRow(const RowWriter& write, bool makesCodes)
{
    if (makesCodes && orvane::TrimBlanks(record_.value(0)).isEmpty())
        record_.set(0, nextCode());
    const db::Params values = rowValues();
    // The tables take an empty text in their key column; the key is never empty.
    if (orvane::TrimBlanks(record_.value(0)).isEmpty()) {
        refused();
        return false;
    }
    try {
        // Each row is a transaction of its own: a refused row leaves nothing, a written one stays.
        write(values);
    } catch (const db::Error& e) {
        // Only a key already held is a duplicate; any other failure (a lost server
        // connection, a table that takes no row) ends the run.
        if (!e.isDuplicateKey())
            throw;
        refused();
        return false;
    }
    written();
    return true;
}

// A batch comes to what its rows would have come to written one after the other: a code
// on file, or a phone or fax number on file, refuses a row, and a made code is the one the
// code lookup would propose over the highest code on file. What is on file is read for the
// whole batch in one round trip, the rows not refused go in one statement. Where that
// cannot be told here (a proposal that is not simply the next after the highest, a failed
// read or write), the rows go the single way.
void ImportWriter::writeBatch(const RowWriter& insert, bool makesCodes, const std::vector<QStringList>& rows)
{
    const QString keyColumn = kind_->columns.first();
    const QString numberColumns[2] = {QStringLiteral("電話1"), QStringLiteral("傳真號碼")};
    const int numberFields[2] = {record_.field(numberColumns[0]), record_.field(numberColumns[1])};
    const auto setRecord = [&](const QStringList& fields) {
        for (int i = 0; i < record_.size(); ++i)
            record_.set(i, fields[i]);
    };
    const auto needsCode = [&](const QStringList& fields) {
        return makesCodes && orvane::TrimBlanks(fields[0]).isEmpty();
    };
    const QString highestSql =
        QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(db::q(kind_->codeColumn), db::q(kind_->table));
    // The highest code; nullopt on an empty table.
    using Highest = std::optional<QString>;
    const auto highestOf = [](const db::Rows& r) { return r.empty() ? Highest() : Highest(r.first().text(0)); };
    // What is on file among the batch's codes and numbers, and the highest code.
    QSet<QString> keys, numbers[2];
    std::optional<Highest> highest; // while known: the highest code, the batch's rows included
    try {
        db::Params asked[3];
        for (const QStringList& f : rows) {
            if (!needsCode(f)) {
                if (!orvane::TrimBlanks(f[0]).isEmpty())
                    asked[0].push_back(orvane::TrimBlanks(f[0]));
                continue;
            }
            for (int n = 0; n < 2; ++n)
                if (numberFields[n] >= 0 && !orvane::TrimBlanks(f[numberFields[n]]).isEmpty())
                    asked[1 + n].push_back(orvane::TrimBlanks(f[numberFields[n]]));
        }
        const QString columns[3] = {keyColumn, numberColumns[0], numberColumns[1]};
        std::vector<std::pair<QString, db::Params>> reads{{highestSql, {}}};
        std::vector<int> of{-1};
        for (int i = 0; i < 3; ++i) {
            if (asked[i].empty())
                continue;
            const QString marks = QStringList(int(asked[i].size()), QStringLiteral("?")).join(u", ");
            reads.push_back({QStringLiteral("select %1 from %2 where %1 in (%3)").arg(db::q(columns[i]), db::q(kind_->table), marks),
                             asked[i]});
            of.push_back(i);
        }
        const std::vector<db::Rows> found = system_.queryAll(reads);
        highest = highestOf(found[0]);
        for (size_t r = 1; r < found.size(); ++r)
            for (const db::Row& row : found[r])
                (of[r] == 0 ? keys : numbers[of[r] - 1]).insert(row.text(0));
    } catch (const db::Error&) {
        // The rows go the single way, each lookup's failure shown as it comes.
        for (const QStringList& f : rows) {
            setRecord(f);
            writeRow(insert, makesCodes);
        }
        return;
    }

    std::vector<BatchRow> pending;
    const auto take = [&](const QStringList& fields) {
        keys.insert(orvane::TrimBlanks(fields[0]));
        for (int n = 0; n < 2; ++n)
            if (numberFields[n] >= 0)
                numbers[n].insert(orvane::TrimBlanks(fields[numberFields[n]]));
    };
    for (const QStringList& f : rows) {
        QStringList fields = f;
        if (!needsCode(fields)) {
            const QString key = orvane::TrimBlanks(fields[0]);
            const bool refused = key.isEmpty() || keys.contains(key);
            pending.push_back({fields, false, refused});
            if (!refused) {
                take(fields);
                highest.reset(); // a code of its own may be the highest now
            }
            continue;
        }
        bool known = false;
        for (int n = 0; n < 2; ++n) {
            const QString number = numberFields[n] >= 0 ? orvane::TrimBlanks(fields[numberFields[n]]) : QString();
            known = known || (!number.isEmpty() && numbers[n].contains(number));
        }
        if (known) {
            pending.push_back({fields, true, true});
            continue;
        }
        if (!highest) {
            flushBatch(insert, makesCodes, pending);
            try {
                highest = highestOf(system_.query(highestSql));
            } catch (const db::Error&) {
                highest.reset();
            }
        }
        // The code lookup's usual proposal: the first code on an empty table, else the next
        // after the highest when it sorts above it.
        const QString next = highest ? orvane::ProposeNextKey(*highest, kFirstImportCode).value_or(QString()) : QString();
        setRecord(fields);
        if (!next.isEmpty()) {
            record_.set(0, next);
            if (record_.value(0) == next) {
                for (int i = 0; i < record_.size(); ++i)
                    fields[i] = record_.value(i);
                pending.push_back({fields, true, false});
                take(fields);
                highest = Highest(next);
                continue;
            }
            setRecord(f);
        }
        // The lookup itself, over what the rows before have written.
        flushBatch(insert, makesCodes, pending);
        if (writeRow(insert, makesCodes)) {
            QStringList stored;
            for (int i = 0; i < record_.size(); ++i)
                stored << record_.value(i);
            take(stored);
        }
        highest.reset();
    }
    flushBatch(insert, makesCodes, pending);
}

void ImportWriter::flushBatch(const RowWriter& insert, bool makesCodes, std::vector<BatchRow>& pending)
{
    const auto setRecord = [&](const QStringList& fields) {
        for (int i = 0; i < record_.size(); ++i)
            record_.set(i, fields[i]);
    };
    db::Params values;
    int count = 0;
    for (const BatchRow& r : pending) {
        if (r.refused)
            continue;
        setRecord(r.fields);
        const db::Params v = rowValues();
        values.insert(values.end(), v.begin(), v.end());
        ++count;
    }
    bool together = count == 0;
    if (count > 0) {
        try {
            // One statement: all of them are written, or none.
            system_.exec(db::insertStatement(kind_->table, kind_->columns, count), values);
            together = true;
        } catch (const db::Error& e) {
            together = false;
            // The rows go again one by one, as they would have gone: on a connection of
            // its own again when the server broke this one.
            if (e.isConnectionLost()) {
                system_ = db::Connection();
                system_ = db::Connection::open(ctx.ConnectionString);
            }
        }
    }
    for (const BatchRow& r : pending) {
        setRecord(r.fields);
        if (together) {
            if (r.refused)
                refused();
            else
                written();
        } else if (r.refused) {
            refused();
        } else {
            // The single way: a made code is made again, a failure ends the run as it would.
            if (r.generated)
                record_.set(0, QString());
            writeRow(insert, makesCodes);
        }
    }
    pending.clear();
}

QString ImportWriter::nextCode()
{
    try {
        if (!system_.isOpen())
            system_ = db::Connection::open(ctx.ConnectionString);
        // Both tests go through an index of their column, in one round trip to a server;
        // values are bound, never spliced.
        std::vector<std::pair<QString, db::Params>> known;
        for (const char16_t* column : {u"電話1", u"傳真號碼"}) {
            const QString number = orvane::TrimBlanks(record_.value(QString::fromUtf16(column)));
            if (!number.isEmpty())
                known.push_back({QStringLiteral("select 1 from %1 where %2 = ? limit 1")
                                     .arg(db::q(kind_->table), db::q(QString::fromUtf16(column))),
                                 {number}});
        }
        if (!known.empty())
            for (const db::Rows& found : system_.queryAll(known))
                if (!found.empty())
                    return QString();
        return orvane::MakeNextKey(system_, kind_->table, kind_->codeColumn, kFirstImportCode);
    } catch (const db::Error& e) {
        if (progress_.lookupFailed)
            progress_.lookupFailed(e);
        return QString();
    }
}

} // namespace sysmaint
