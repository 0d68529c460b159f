// Database layer on a realistic data folder, each operation beside its raw counterpart on
// the engine's own API (SQLite's C API, libpq) on a handle held open, in the same run,
// with the ratio:
// open + keyed read, keyed read on an open connection, one-row save transaction, job
// number prefix search.
//   bench_db [data folder] [scale] [--postgresql]
// The folder is generated when it has no database yet. With --postgresql the same runs
// against the server that PGHOST, PGPORT, PGDATABASE and PGUSER name, in a schema
// "orvane_bench" (generated when it has no jobs yet).
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace {

// Both figures index straight into us, so the vector must be non-empty and already sorted; show
// does the sorting. For 500 samples the median is element 250 and the p95 element 475. For 20
// samples the p95 is element 19, the slowest run.
struct Times {
    std::vector<double> us;
    double median() const { return us[us.size() / 2]; }
    double p95() const { return us[size_t(double(us.size()) * 0.95)]; }
};

double timed(const std::function<void(int)>& f, int i)
{
    QElapsedTimer t;
    t.start();
    f(i);
    return double(t.nsecsElapsed()) / 1000.0;
}

// Sorts the samples in place, and callers rely on that: they read t.median() for the summary only
// after this has run.
void show(const QString& what, Times& t)
{
    std::sort(t.us.begin(), t.us.end());
    std::printf("  %-60s n=%5d  median %9.1f us  p95 %9.1f us\n", qPrintable(what), int(t.us.size()), t.median(), t.p95());
}

// The rows the layer's and the raw side of a step handled, over all their runs.
qint64 gRows = 0, gRawRows = 0;

// Medians in microseconds. A 0 on either side means that side was not run, and print shows a dash
// for it.
struct Line {
    QString op;
    double layer, raw;
};
// Filled by pair and rawOnly as steps finish, and emptied by print, so each engine's summary holds
// only its own steps.
std::vector<Line> table;

// The layer and the raw side take turns, so that a busy machine slows both alike.
void pair(const QString& op, int n, const std::function<void(int)>& layer, const std::function<void(int)>& raw)
{
    Times l, r;
    // Three untimed rounds fill caches first. They do the real work, so a save step writes rows
    // here too.
    for (int i = 0; i < 3; ++i) { // warm
        layer(i);
        if (raw)
            raw(i);
    }
    // The warm rounds have already added to the counters; without this reset the handled rows
    // would not match the n timed runs.
    gRows = gRawRows = 0;
    for (int i = 0; i < n; ++i) {
        l.us.push_back(timed(layer, i));
        // An empty std::function tests false, and calling one would throw. A step without a raw
        // counterpart passes {} and leaves r empty.
        if (raw)
            r.us.push_back(timed(raw, i));
    }
    show(op + QStringLiteral(" (layer)"), l);
    benchtime::rowsHandled("handled", gRows);
    if (raw) {
        show(op + QStringLiteral(" (raw)"), r);
        benchtime::rowsHandled("handled", gRawRows);
    }
    // r.median() on an empty vector would read out of bounds, hence the test of raw.
    table.push_back({op, l.median(), raw ? r.median() : 0});
}

// Placeholders are written as ? for the layer and SQLite; numbered rewrites them for libpq.
const QString kKeyed = QStringLiteral(R"(select * from "製版資料" where "工單單號" = ?)");
const QString kLines = QStringLiteral(R"(select * from "製版明細" where "工單單號" = ? order by "序")");
const QString kSave = QStringLiteral(R"(update "製版資料" set "備註" = ? where "工單單號" = ?)");
// A half-open range: the lower bound is included and the upper one is not, with both bounds coming
// from db::beginsWith.
const QString kRange =
    QStringLiteral(R"(select "工單單號" from "製版資料" where "工單單號" >= ? and "工單單號" < ? order by "工單單號")");
const QString kLike = QStringLiteral(R"(select "工單單號" from "製版資料" where "工單單號" like ? order by "工單單號")");
// Job-number prefixes of the shop's own months, taken from its newest job since the shop
// is dated to its today: last year's months of one leading digit, one month of last year,
// this month (in progress) and last year.
QStringList gPrefixes;
void takePrefixes(const db::Connection& c)
{
    // Numbers start with a three-digit year and a two-digit month, so the greatest text is the
    // newest job. If it starts with 11503, month is 11503 and lastYear is 114, and the prefixes
    // become 1140 (January to September), 11403, 11503 and 114.
    const QString newest = c.scalar(QStringLiteral(R"(select max("工單單號") from "製版資料")")).toString();
    const QString month = newest.left(5), lastYear = QString::number(newest.left(3).toInt() - 1);
    gPrefixes = {lastYear + month.mid(3, 1), lastYear + month.mid(3, 2), month, lastYear};
}


// ---------------------------------------------------------------- raw SQLite

struct RawSqlite {
    sqlite3* db = nullptr;
    // Opens an existing file only, since the flags lack SQLITE_OPEN_CREATE; main generates the
    // database beforehand. The object owns the handle until its destructor runs.
    explicit RawSqlite(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        // Waits up to 10 seconds for another connection's lock instead of returning SQLITE_BUSY at
        // once.
        sqlite3_busy_timeout(db, 10000);
    }
    ~RawSqlite() { sqlite3_close_v2(db); }
    // Prepare, bind texts, step through every row keeping each text value read (as any
    // reader keeps its rows), finalize; the rows read, or those a write changed.
    int run(const QString& sql, const QStringList& args) const
    {
        std::vector<QString> kept;
        sqlite3_stmt* s = nullptr;
        const QByteArray q = sql.toUtf8();
        sqlite3_prepare_v2(db, q.constData(), int(q.size()), &s, nullptr);
        // SQLITE_STATIC tells SQLite not to copy the bound bytes, so keep has to hold them until
        // the statement is finalized. Growing the vector moves the QByteArray objects but not
        // their heap data, so pointers bound earlier stay valid.
        std::vector<QByteArray> keep;
        for (int i = 0; i < args.size(); ++i) {
            keep.push_back(args[i].toUtf8());
            // SQLite numbers its parameters from 1, the list from 0.
            sqlite3_bind_text(s, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
        }
        int rows = 0;
        // Zero for a statement that returns no columns, such as kSave. That is how a write is told
        // from a query that found no rows.
        const int n = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c)
                if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                    kept.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                     sqlite3_column_bytes(s, c)));
            ++rows;
        }
        sqlite3_finalize(s);
        return n == 0 ? sqlite3_changes(db) : rows; // a write: the rows it changed
    }
};

// ---------------------------------------------------------------- raw libpq

QByteArray numbered(const QString& sql)
{
    // Turns "set a = ? where b = ?" into "set a = $1 where b = $2". Each question mark is
    // replaced, even inside quotes, so the SQL must not contain a literal one.
    QString out;
    int n = 0;
    for (QChar c : sql)
        out += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
    return out.toUtf8();
}

struct RawPg {
    PGconn* c = nullptr;
    explicit RawPg(const QByteArray& conninfo) { c = PQconnectdb(conninfo.constData()); }
    ~RawPg() { PQfinish(c); }
    int run(const QByteArray& sql, const QStringList& args) const
    {
        // keep owns the UTF-8 bytes and vals only points into them, so keep must outlive the
        // PQexecParams call. The pointers are collected once keep is complete.
        std::vector<QByteArray> keep;
        std::vector<const char*> vals;
        for (const QString& a : args)
            keep.push_back(a.toUtf8());
        for (const QByteArray& k : keep)
            vals.push_back(k.constData());
        // The null arrays leave parameter types to the server and send the values as
        // zero-terminated text; the final 0 asks for text results as well.
        PGresult* r = PQexecParams(c, sql.constData(), int(vals.size()), nullptr, vals.data(), nullptr, nullptr, 0);
        const int rows = PQntuples(r), cols = PQnfields(r);
        std::vector<QString> kept;
        kept.reserve(size_t(rows) * size_t(cols));
        // Copies each value out, as a reader would, so the cost of building strings is timed. A
        // database null arrives as an empty string.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                kept.push_back(QString::fromUtf8(PQgetvalue(r, i, j), PQgetlength(r, i, j)));
        // PQcmdTuples returns text owned by the result, so it has to be converted before PQclear.
        const int changed = cols == 0 ? std::atoi(PQcmdTuples(r)) : 0; // a write: the rows it changed
        PQclear(r);
        return cols == 0 ? changed : rows;
    }
    // PQexec accepts several statements in one string, which PQexecParams does not; the save
    // step's opening batch depends on that.
    void exec(const char* sql) const { PQclear(PQexec(c, sql)); }
};

// Sorting before a shuffle with a fixed seed gives the same keys in the same order on each run of
// one build over the same data. At most 500 are returned; a shop of 200 jobs gives 200. The table
// must not be empty, because callers take i modulo the list's size.
QStringList someJobs(const db::Connection& c)
{
    QStringList k;
    for (const db::Row& r : c.query(QStringLiteral(R"(select "工單單號" from "製版資料" order by "工單單號")")))
        k << r.text(0);
    std::mt19937 rng(7);
    std::shuffle(k.begin(), k.end(), rng);
    return k.mid(0, 500);
}

// Runs the same steps for either engine; main supplies the raw closures. Both sides pick their key
// or prefix from the same i, so run i reads or writes the same rows on each.
void layerRuns(const QString& cs, const QStringList& keys, const std::function<void(int)>& rawOpenRead,
               const std::function<void(int)>& rawRead, const std::function<void(int)>& rawSave,
               const std::function<void(int)>& rawRange)
{
    // Stays open for the line reads and prefix searches, so those steps time the query alone. The
    // first step and the save call open inside the timed closure.
    db::Connection probe = db::Connection::open(cs);
    // Wraps round when a step has more runs than there are keys: with 200 keys, run 200 uses
    // keys[0] again.
    auto key = [&](int i) { return keys[i % keys.size()]; };
    pair(QStringLiteral("open + keyed read of a job"), 500,
         [&](int i) {
             db::Connection c = db::Connection::open(cs);
             // The keys come from this very table, so an empty result means the step is not
             // measuring a real read, and the run aborts rather than report it.
             const qint64 n = c.query(kKeyed, {key(i)}).size();
             if (n == 0)
                 std::abort();
             gRows += n;
         },
         rawOpenRead);
    pair(QStringLiteral("keyed read of a job's lines (open connection)"), 500,
         [&](int i) {
             const qint64 n = probe.query(kLines, {key(i)}).size();
             if (n == 0)
                 std::abort();
             gRows += n;
         },
         rawRead);
    pair(QStringLiteral("one-row save (open, lock, update, commit)"), 200,
         [&](int i) {
             // Opening, locking and committing all fall inside the timing. The update must hit
             // exactly one row. The changes are kept, so the remarks of the jobs used stay
             // overwritten in the benchmark database.
             db::Connection c = db::Connection::open(cs);
             db::Transaction tx(c);
             if (c.exec(kSave, {QStringLiteral("bench %1").arg(i), key(i)}) != 1)
                 std::abort();
             tx.commit();
             ++gRows;
         },
         rawSave);
    pair(QStringLiteral("job-number prefix search (range)"), 120,
         [&](int i) {
             // The 120 runs cycle through the four prefixes, 30 each, so the median mixes narrow
             // and wide searches.
             const db::PrefixRange r = db::beginsWith(gPrefixes[i % gPrefixes.size()]);
             gRows += probe.query(kRange, {r.lower, r.upper}).size();
         },
         rawRange);
    // The prefixes are digits, so the pattern needs no escaping. The empty braces mean there is no
    // raw side.
    pair(QStringLiteral("job-number prefix search (LIKE, scans)"), 20,
         [&](int i) { gRows += probe.query(kLike, {gPrefixes[i % gPrefixes.size()] + u'%'}).size(); }, {});
}

// A raw figure without a layer counterpart, for comparison.
void rawOnly(const QString& op, int n, const std::function<void(int)>& raw)
{
    // No warm rounds here. The stored layer figure of 0 makes print show only the raw median.
    Times r;
    gRawRows = 0;
    for (int i = 0; i < n; ++i)
        r.us.push_back(timed(raw, i));
    show(op + QStringLiteral(" (raw)"), r);
    benchtime::rowsHandled("handled", gRawRows);
    table.push_back({op, 0, r.median()});
}

void print(const char* engine)
{
    std::printf("\n%s: layer against raw (medians)\n", engine);
    std::printf("  %-52s %10s %10s %7s\n", "operation", "layer us", "raw us", "ratio");
    // The ratio is layer over raw, so 30 us against 20 us prints 1.50. The tests on zero also keep
    // it from dividing by a missing raw figure.
    for (const Line& l : table) {
        if (l.layer <= 0)
            std::printf("  %-52s %10s %10.1f %7s\n", qPrintable(l.op), "-", l.raw, "-");
        else if (l.raw > 0)
            std::printf("  %-52s %10.1f %10.1f %7.2f\n", qPrintable(l.op), l.layer, l.raw, l.layer / l.raw);
        else
            std::printf("  %-52s %10.1f %10s %7s\n", qPrintable(l.op), l.layer, "-", "-");
    }
    table.clear();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    // Removing the flag wherever it stands leaves the folder at index 0 and the scale at index 1.
    const bool server = a.removeAll(QStringLiteral("--postgresql")) > 0;
    const QString folder = !a.isEmpty() ? a[0] : QDir::temp().filePath(QStringLiteral("orvane-bench"));
    const double scale = a.size() > 1 ? a[1].toDouble() : 1.0;
    auto progress = [](const QString& s) { std::printf("  %s\n", qPrintable(s)); };

    // ---------------- the embedded file
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    // The scale only matters when data is generated; an existing database is measured at whatever
    // size it has.
    if (!QFileInfo::exists(path)) {
        QElapsedTimer t;
        t.start();
        benchdata::generate(folder, benchdata::Volumes().scaled(scale), progress);
        std::printf("generated %s in %.1f s\n", qPrintable(path), double(t.elapsed()) / 1000.0);
    }
    const QString fileCs = QStringLiteral("Data Source=") + path;
    QStringList keys;
    {
        db::Connection probe = db::Connection::open(fileCs);
        std::printf("file database: %s, %d jobs, %d plate lines\n", qPrintable(path),
                    probe.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt(),
                    probe.scalar(QStringLiteral(R"(select count(*) from "製版明細")")).toInt());
        // The keys and prefixes must be taken before layerRuns, which takes indexes modulo their
        // sizes.
        keys = someJobs(probe);
        takePrefixes(probe);
    }
    {
        RawSqlite held(path);
        auto key = [&](int i) { return keys[i % keys.size()]; };
        layerRuns(
            fileCs, keys,
            [&](int i) { gRawRows += held.run(kKeyed, {key(i)}); },
            [&](int i) { gRawRows += held.run(kLines, {key(i)}); },
            [&](int i) {
                // Takes the write lock before the update, so the raw save has the same lock,
                // update and commit steps as the layer's.
                sqlite3_exec(held.db, "begin immediate", nullptr, nullptr, nullptr);
                gRawRows += held.run(kSave, {QStringLiteral("raw %1").arg(i), key(i)});
                sqlite3_exec(held.db, "commit", nullptr, nullptr, nullptr);
            },
            [&](int i) {
                const db::PrefixRange r = db::beginsWith(gPrefixes[i % gPrefixes.size()]);
                gRawRows += held.run(kRange, {r.lower, r.upper});
            });
        // The handle is opened and closed within each run, so both are part of the figure.
        rawOnly(QStringLiteral("open anew + keyed read (what every open cost before)"), 200, [&](int i) {
            RawSqlite fresh(path);
            gRawRows += fresh.run(kKeyed, {key(i)});
        });
        print("SQLite (embedded file)");
    }
    if (!server)
        return benchtime::benchExitCode();

    // ---------------- the server
    db::ServerAddress addr{qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"),
                           qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane")), qEnvironmentVariable("PGUSER"),
                           QStringLiteral("orvane_bench")};
    const QString password = qEnvironmentVariable("ORVANE_DB_PASSWORD", QStringLiteral("kvor7158"));
    const QString pgCs = db::serverConnectionString(addr, password);
    bool ready = false;
    // An error leaves ready false just as a count of zero does, so either one leads to generation.
    try {
        ready = db::Connection::open(pgCs).scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt() > 0;
    } catch (const db::Error&) {
    }
    if (!ready) {
        QElapsedTimer t;
        t.start();
        benchdata::generateAt(pgCs, benchdata::Volumes().scaled(scale), progress);
        std::printf("generated %s in %.1f s\n", qPrintable(db::describeDatabase(pgCs)), double(t.elapsed()) / 1000.0);
    }
    {
        db::Connection probe = db::Connection::open(pgCs);
        std::printf("server database: %s, %d jobs\n", qPrintable(db::describeDatabase(pgCs)),
                    probe.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt());
        // Replaces the file database's keys and prefixes, since the server's jobs may differ.
        keys = someJobs(probe);
        takePrefixes(probe);
    }
    // The raw side: the same server, schema and password through libpq's own options.
    QByteArray conninfo = "dbname=" + addr.name.toUtf8() + " options=-csearch_path=orvane_bench";
    // Only settings that are present are added, so libpq applies its own defaults for the rest.
    if (!addr.host.isEmpty())
        conninfo += " host=" + addr.host.toUtf8();
    if (!addr.port.isEmpty())
        conninfo += " port=" + addr.port.toUtf8();
    if (!addr.user.isEmpty())
        conninfo += " user=" + addr.user.toUtf8();
    // libpq reads this variable when the connection string has no password, so it must be set
    // before the first RawPg connects. The connections opened anew further down use it too.
    qputenv("PGPASSWORD", password.toUtf8());
    RawPg held(conninfo);
    auto key = [&](int i) { return keys[i % keys.size()]; };
    // Converted once, ahead of the runs, to keep the rewriting out of the timings.
    const QByteArray keyed = numbered(kKeyed), lines = numbered(kLines), save = numbered(kSave), range = numbered(kRange);
    layerRuns(
        pgCs, keys,
        [&](int i) { gRawRows += held.run(keyed, {key(i)}); },
        [&](int i) { gRawRows += held.run(lines, {key(i)}); },
        [&](int i) {
            // Both the lock timeout and the advisory lock last only for this transaction, so the
            // commit below releases the lock with no separate unlock. The lock key includes a hash
            // of the current schema, so writers in one schema wait for each other.
            held.exec("begin; set local lock_timeout = '10000ms'; "
                      "select pg_advisory_xact_lock(7158, hashtext(coalesce(current_schema(), '')))");
            gRawRows += held.run(save, {QStringLiteral("raw %1").arg(i), key(i)});
            held.exec("commit");
        },
        [&](int i) {
            const db::PrefixRange r = db::beginsWith(gPrefixes[i % gPrefixes.size()]);
            gRawRows += held.run(range, {r.lower, r.upper});
        });
    // Each run pays for the connection set-up, one query and the disconnect in the destructor.
    rawOnly(QStringLiteral("connect anew + keyed read (what every open would cost)"), 100, [&](int i) {
        RawPg fresh(conninfo);
        gRawRows += fresh.run(keyed, {key(i)});
    });
    print("PostgreSQL (server)");
    return benchtime::benchExitCode();
}
