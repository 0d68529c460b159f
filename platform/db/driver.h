#pragma once
// Inside the database layer only: what each engine's driver provides. One file per
// engine (sqlite.cpp, postgres.cpp) implements it; db.cpp holds what both share.
#include "db.h"

#include <memory>
#include <optional>

namespace db::detail {

// One more round trip for db::roundTrips(): each exchange with the server, each statement on the file.
void countRoundTrip(int n = 1);

// Where a connection string points.
struct Target {
    bool server = false;
    QString path;        // the database file (embedded engine)
    QString address;     // libpq URI (server)
    QString password;    // the database password setting (server; the file ignores it)
    QString key;         // kept handles are shared by equal keys
};
Target parseTarget(const QString& connectionString);

class Prepared {
public:
    virtual ~Prepared() = default;
    virtual Rows query(const Params& params) = 0;
    virtual int exec(const Params& params) = 0;
};

class Reader {
public:
    virtual ~Reader() = default;
    // Up to n more rows; fewer when the result ends.
    virtual Rows next(int n) = 0;
};

class Handle {
public:
    virtual ~Handle() = default;
    virtual const char* engine() const = 0; // "sqlite" or "postgresql": script parts
    virtual Rows query(const QString& sql, const Params& params) = 0;
    // A query read a part at a time; nothing else runs on the handle until it is destroyed.
    virtual std::unique_ptr<Reader> read(const QString& sql, const Params& params) = 0;
    virtual int exec(const QString& sql, const Params& params) = 0;
    // Statements run in order; an engine that can sends them together.
    virtual std::vector<int> execAll(const std::vector<std::pair<QString, Params>>& statements)
    {
        std::vector<int> out;
        for (const auto& [sql, params] : statements)
            out.push_back(exec(sql, params));
        return out;
    }
    virtual std::vector<Rows> queryAll(const std::vector<std::pair<QString, Params>>& statements)
    {
        std::vector<Rows> out;
        for (const auto& [sql, params] : statements)
            out.push_back(query(sql, params));
        return out;
    }
    virtual std::unique_ptr<Prepared> prepare(const QString& sql) = 0;
    virtual void executeScript(const QString& sql) = 0;
    virtual QStringList objects(bool views) = 0;
    virtual std::vector<Column> columnInfo(const QString& table) = 0;
    virtual std::vector<IndexDefinition> plainIndexes(const QString& table) = 0;
    virtual QStringList plan(const QString& sql, const Params& params) = 0;
    virtual bool inTransaction() = 0;
    // The writer's transaction: begin with the write lock, waiting at most waitMs; alone,
    // every other writer held off until it ends (the file's writers are anyway).
    virtual void beginWrite(int waitMs, bool alone) = 0;
    // Connection::serialiseOn and lockRow inside a transaction; nothing for the file.
    virtual void serialiseOn(const QString&) {}
    virtual void lockRow(const QString&, const QString&, const QVariant&) {}
    // Connection::claimSerial and lateClaimSerial where numbers are held rather than waited
    // for (the server): the number, and the statement that late() keeps. Nothing where one
    // writer runs at a time (the file), which draws the highest + 1.
    virtual std::optional<QString> claimSerial(const SerialClaim&) { return std::nullopt; }
    virtual std::optional<std::pair<QString, Params>> lateClaim(const SerialClaim&) { return std::nullopt; }
    // Connection::late on an engine that sends statements together: the statement that keeps
    // a query's value (%1) in the transaction, and the expression that stands for it in a
    // later statement. Empty where the value is read at once (the file).
    virtual QString lateKeep() const { return QString(); }
    virtual QString lateUse() const { return QString(); }
    virtual void commit() = 0;
    // Writes, reads, then the commit (Transaction::commitReading, Batch::sendWithCommit); an
    // engine that can sends them together. The first that fails throws and skips the commit.
    virtual std::vector<Rows> commitReading(const Statements& writes, const std::vector<std::pair<QString, Params>>& queries)
    {
        execAll(writes);
        std::vector<Rows> out = queryAll(queries);
        commit();
        return out;
    }
    // Never throws: a rollback that cannot reach the engine leaves the handle broken.
    virtual void rollback() noexcept = 0;
    // Ready for the next user: no transaction, nothing pending. False when broken.
    virtual bool reset() noexcept = 0;
    // Whether the database behind the handle is still the one it was opened on (a file
    // replaced by a rename, or removed, is not).
    virtual bool current() const { return true; }
    // Before an operation outside a transaction: a server connection found closed by the
    // server, with nothing of the operation sent yet, is opened anew (throws as opening
    // does when that fails). Nothing to do for the file.
    virtual void reviveIfClosed() {}
    virtual void prepareNewDatabase() {}
    virtual void dropOwnSchema() {}
    virtual QString path() const { return QString(); }
};

// The server's lock of a shop's database that Sysmaint's exclusive use takes alone and
// every writer's transaction shares (the database and the schema of the connection): the
// writers run side by side, the exclusive use waits for none and lets none in.
inline constexpr const char* kServerShopKey =
    "hashtext(current_database() || '.' || coalesce(current_schema(), ''))";

// What a server connection calls itself: the program and the workstation
// ("Mainpanel@PC-01"), so that a refusal of exclusive use can say who holds the database.
const QByteArray& connectionName();

// How a bound value goes to an engine.
enum class ValueKind { Null, Integer, Double, Bytes, Text };
inline ValueKind kindOf(const QVariant& v)
{
    if (v.isNull())
        return ValueKind::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Double;
    case QMetaType::QByteArray:
        return ValueKind::Bytes;
    default:
        return ValueKind::Text;
    }
}

// Opens (or creates) a database file for reading and writing; an Access file is refused.
std::unique_ptr<Handle> openSqlite(const QString& path, bool create);
// Opens a database file to read only, writing nothing in it or beside it.
std::unique_ptr<Handle> openSqliteReadOnly(const QString& path);
std::unique_ptr<Handle> openPostgres(const Target& t);

// Fails (Kind::NotFound) unless the file exists.
void checkFile(const QString& path);

// Waits until this process folds no log into the file (a fold already running ends first)
// and forgets any fold asked for: before its handles close, before a checkpoint of its own.
void settleCheckpoints(const QString& path);

} // namespace db::detail
