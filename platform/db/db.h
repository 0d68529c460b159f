#pragma once
// The database layer: one small API over two engines, the embedded file (SQLite) and a
// shop's server (PostgreSQL through libpq). Every value goes in as a bound parameter; SQL
// text is never built from user input. Nothing above this layer knows which engine runs.
//
// The common dialect, which the layer makes give the same rows on both engines:
// - Placeholders are "?"; on the server they become $1, $2 … in order. Values are sent
//   untyped (text form), so the server infers each one's type from its place, as the file
//   does: a number bound against a text column compares as text, a text against a number
//   column as a number, and a whole number fits substr(x, 1, ?). A double that holds a
//   whole number is sent without ".0".
// - LIKE ignores the case of ASCII letters on both (the server runs ILIKE over "C"
//   collation, which folds ASCII only) and has no escape character unless the statement
//   names one with ESCAPE. A begins-with search over a large table is written as a range
//   (beginsWith() below), which uses the index on both.
// - Text compares and sorts in binary (UTF-8 byte) order: the server's database is made
//   with "C" collation.
// - NULLs sort first ascending on the file and last on the server: a statement that orders
//   on a column that may hold NULL states where they go (NULLS FIRST is the file's order;
//   both engines accept it). Key columns are NOT NULL and need nothing.
// - A statement that fails inside a Transaction ends that transaction's use on both engines
//   (the server aborts the transaction): every later statement on the connection throws
//   until the transaction is rolled back. Nothing goes on after a caught error inside one.
// - Writers: on the file one at a time (Transaction's BEGIN IMMEDIATE, the waiting writers
//   served in turn); on the server side by side, each serialised only on what it shares
//   with another: a numbering series (serialiseOn), a record it checks or posts to (its row,
//   lockRow, or an update's own row lock). A wait for the file or for a lock lasts at most
//   lockWait() (10 s by default) before it fails as busy. On the server the begin and the
//   locks travel with the next statement (no round trip of their own): that statement runs
//   once they are held, or fails as busy. Sysmaint's exclusive use (upkeep.h) and a
//   Transaction::Alone (a migration) hold every other writer off.
// - Val(x) is provided on both; so are coalesce, ||, substr, length, trim, upper, lower,
//   cast. Not in the dialect: ifnull, total(), rowid, insert or replace, printf, GLOB,
//   engine date functions, "ON 1" (write ON 1 = 1).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace db {

using Params = std::vector<QVariant>;

namespace detail {
class Handle;
struct Target;
class Prepared;
class Reader;
// The pause before a save undone in a deadlock runs again (retriedOnce).
void pauseBeforeRerun();
}

class Error : public std::runtime_error {
public:
    enum class Kind { Engine, NotFound, AccessFile, BadConnectionString };
    // What the engine said, in terms both engines share.
    // Deadlock: the server undid this transaction so that another holding a lock it wanted
    // could go on (a deadlock, a serialization failure); run again it normally succeeds.
    // CommitUnknown: the connection broke while the commit was on its way or its answer was,
    // so whether the transaction was stored is not known (isConnectionLost() holds too).
    enum class Cause {
        Other,
        DuplicateKey,
        DamagedFile,
        DiskFull,
        DiskError,
        Busy,
        ConnectionLost,
        InUse,
        Deadlock,
        CommitUnknown,
    };
    explicit Error(const QString& message, Kind kind = Kind::Engine, Cause cause = Cause::Other,
                   const QString& detail = QString());
    // What an engine reported. For a cause a user can act on (another writer, a broken
    // server connection, the disk) the message is the suite's sentence for it and the
    // engine's own English text only the detail; otherwise the engine's text is the message.
    // folder: where the database's file lies, named by the sentences of a full disk and of a
    // read or write error of the disk (the file engine's; empty when not known).
    static Error fromEngine(const QString& engineText, Cause cause, const QString& folder = QString());
    QString message() const { return msg_; }
    // The engine's own text behind a sentence of the suite; empty when the message is it.
    QString detail() const { return detail_; }
    Kind kind() const { return kind_; }
    Cause cause() const { return cause_; }
    // The engine refused a row because its primary key or a unique pair already exists.
    bool isDuplicateKey() const { return cause_ == Cause::DuplicateKey; }
    // The engine's general failure over a damaged database file (the sign-in repairs it).
    bool isDamagedFile() const { return cause_ == Cause::DamagedFile; }
    // The disk of the database's file is full, or failed to read or write it: nothing of the
    // failed operation was kept.
    bool isDiskFull() const { return cause_ == Cause::DiskFull; }
    bool isDiskError() const { return cause_ == Cause::DiskError; }
    // A wait for another writer ran out (or the server undid the transaction for another).
    bool isBusy() const { return cause_ == Cause::Busy || cause_ == Cause::Deadlock; }
    // The server undid the transaction for another's sake: worth running once more.
    bool isDeadlock() const { return cause_ == Cause::Deadlock; }
    // The server connection broke off; what was not committed is gone.
    bool isConnectionLost() const { return cause_ == Cause::ConnectionLost || cause_ == Cause::CommitUnknown; }
    // It broke off during the commit: the save may have been stored, or not. Only a look at
    // what it wrote, on a new connection, tells which.
    bool isCommitUnknown() const { return cause_ == Cause::CommitUnknown; }
    // Work that needs the database to itself was refused: another process holds a
    // transaction or a lock on it (upkeep.h).
    bool isInUse() const { return cause_ == Cause::InUse; }
    // The same error with a text in front of its message.
    Error withPrefix(const QString& prefix) const;

private:
    QString msg_;
    QString detail_;
    Kind kind_;
    Cause cause_;
};

// The values of a query's rows, one after the other, and their column names. Filled by
// the engine drivers; the rows share it, so a row copied out of its Rows keeps it alive.
struct RowsData : std::enable_shared_from_this<RowsData> {
    std::shared_ptr<const QStringList> columns;
    std::vector<QVariant> values;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values);
    Row(const RowsData* d, size_t at, int n) : d_(d), at_(at), n_(n) {}
    Row(const Row& o) : d_(o.d_), keep_(o.keep_ ? o.keep_ : o.share()), at_(o.at_), n_(o.n_) {}
    Row& operator=(const Row& o);
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;

    int size() const { return n_; }
    // By position (from 0) or by column name; an unknown name throws db::Error.
    const QVariant& value(int i) const;
    const QVariant& value(const QString& column) const;
    const QVariant& operator[](int i) const { return value(i); }
    const QVariant& operator[](const QString& c) const { return value(c); }
    bool isNull(int i) const { return value(i).isNull(); }
    bool isNull(const QString& c) const { return value(c).isNull(); }
    // Text of a value; NULL gives "". Whole numbers stored as REAL print without ".0".
    QString text(int i) const;
    QString text(const QString& c) const;
    double number(int i) const;
    double number(const QString& c) const;
    qint64 integer(int i) const;
    qint64 integer(const QString& c) const;
    int indexOf(const QString& column) const;
    const QStringList& columns() const;
    std::span<const QVariant> values() const
    {
        return d_ ? std::span<const QVariant>(d_->values.data() + at_, size_t(n_)) : std::span<const QVariant>();
    }

private:
    std::shared_ptr<const RowsData> share() const { return d_ ? d_->shared_from_this() : nullptr; }
    const RowsData* d_ = nullptr;
    std::shared_ptr<const RowsData> keep_; // set once a row lives apart from its Rows
    size_t at_ = 0;
    int n_ = 0;
};

class Rows {
public:
    Rows();
    // Takes the values of every row, width() values a row, in order.
    explicit Rows(std::shared_ptr<RowsData> d);
    const QStringList& columns() const { return *d_->columns; }
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int i) const { return rows_.at(size_t(i)); }
    const Row& first() const { return rows_.at(0); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::shared_ptr<RowsData> d_;
    std::vector<Row> rows_;
};

// One column of a table or view as the database declares it.
struct Column {
    QString name;
    QString type;      // the declared type, upper case ("TEXT", "INTEGER", "DOUBLE PRECISION" …)
    bool notNull = false;
    bool primaryKey = false;
    // The declared default as the engine writes it ("0", "'N'"); empty when none.
    QString defaultValue;
};

// An index of a table as its statement makes it again ("create index …").
struct IndexDefinition {
    QString name;
    QString statement;
};

// Text of a value as the programs show it (NULL gives "").
QString valueText(const QVariant& v);

// The bounds of a begins-with search as a range: rows whose text column c holds a value
// that starts with prefix (ASCII letters upper-cased, as the codes are stored) are those
// with lower <= c and c < upper. An empty prefix has no upper bound (upper is NULL-free
// but above every text the suite stores).
struct PrefixRange {
    QString lower, upper;
};
PrefixRange beginsWith(const QString& prefix);

// A LIKE pattern that matches text literally, for "like ? escape '\'": "\", "%" and "_"
// of text are escaped.
QString likeLiteral(const QString& text);

// Insert and update statements built from a column list, every name quoted as q() does and
// every value bound, in the columns' order (an update's key values after its columns):
//   insertStatement("表", {"甲", "乙"})          insert into "表" ("甲", "乙") values (?, ?)
//   insertStatement("表", {"甲", "乙"}, 2)       … values (?, ?), (?, ?)
//   updateStatement("表", {"甲", "乙"}, {"鍵"})  update "表" set "甲" = ?, "乙" = ? where "鍵" = ?
// An update without key columns changes every row.
QString insertStatement(const QString& table, const QStringList& columns, int rows = 1);
// Statements run together, each with its parameters (Connection::execAll).
using Statements = std::vector<std::pair<QString, Params>>;
// The inserts of rows over a column list, values holding columns.size() values a row in
// order: multi-row statements of up to a hundred rows each (none for no rows), for execAll.
Statements insertRows(const QString& table, const QStringList& columns, const Params& values);
QString updateStatement(const QString& table, const QStringList& columns, const QStringList& keyColumns);

// The database file named by a connection string's "Data Source=": up to the next ";", or
// the quoted value ("…" or '…', the quote doubled inside) when it begins with a quote.
QString dataSourceOf(const QString& connectionString);
// "Data Source=" and the path as one value of a connection string: quoted, the standard
// way, when the path holds a ";" or begins with a quote; as it is otherwise.
QString dataSourceEntry(const QString& path);
// Whether the connection string names a database file (the embedded engine) rather than a
// server. Only a file can be missing, compacted, replaced or pointed at another path.
bool isFileDatabase(const QString& connectionString);
// Where the connection string points, for showing: the file's path, or the server's
// host, port and database name. Never the password.
QString describeDatabase(const QString& connectionString);

// A server database: its address as the programs' settings give it. Host is a host name,
// an address or the folder of the server's Unix socket; an empty port is the default.
// Schema, when given, is the name space every table of this suite lives in (tests use one
// of their own each).
struct ServerAddress {
    QString host, port, name, user, schema;
};
// The connection string of a server database in the form of the file's connection string:
// "Provider=PostgreSQL;Jet OLEDB:Database Password=<password>;Data Source=<address>", the
// password percent-encoded so that no ";" of it ends the key.
QString serverConnectionString(const ServerAddress& a, const QString& password);

// The round trips this process made to its databases so far: on the server each exchange
// that waits for the server's answer (a statement, a batch sent together, a begin, a
// commit); on the file each statement run. A benchmark reads it before and after a step.
qint64 roundTrips();

class Statement;

// Written into a statement (anywhere outside a quoted text) that must be planned for the
// values of each run: on the server it is then never kept by name, since the plan the
// server settles on for a named statement after five runs, made once for any values, can
// take a month's range for a handful of rows. A comment, so both engines read past it.
inline constexpr char kPlannedForValues[] = " /* planned for its values */";

// A document number drawn from its series (Connection::claimSerial): prefix + a serial of
// width digits, the highest stored one + 1 at the least. highestSql reads that highest
// serial as one whole number (0 when there is none), with highestParams; name is the
// series' own; table and keyColumn, where the numbers are stored, come from a fixed list in
// code.
struct SerialClaim {
    QString name, table, keyColumn, prefix;
    int width = 0;
    QString highestSql;
    Params highestParams;
    // 10^width: the number's text is the last width digits of tens + serial.
    qint64 tens() const
    {
        qint64 t = 1;
        for (int i = 0; i < width; ++i)
            t *= 10;
        return t;
    }
};

class Connection {
public:
    // Opens an existing database. Throws db::Error: Kind::NotFound when the file is
    // missing, Kind::AccessFile for an old Access (Jet) file, Kind::Engine otherwise.
    // A handle of this process kept from an earlier connection to the same database is
    // handed out when one is free, reset first; otherwise a new one is opened. A server
    // connection the server closed while it sat idle (a restart) is opened anew when the
    // next operation outside a transaction, or a Transaction, starts on it. A server that
    // does not answer (Cause::ConnectionLost) or refuses the sign-in fails with the suite's
    // sentence, libpq's text as the detail.
    static Connection open(const QString& connectionString);
    // The file at path, exactly (never read back out of a connection string).
    static Connection openFile(const QString& path);
    // A database file read only: nothing is written in it or beside it (no journal mode
    // set, no companion left), so a file on a medium that cannot be written reads too.
    // Throws as open() does; the handle is never kept for reuse.
    static Connection openReadOnly(const QString& path);
    // Creates a new, empty database file (the file must not exist).
    static Connection create(const QString& path);
    // Prepares a new, empty database of either kind: a file that must not exist, or a
    // server database (or schema) that holds no table yet. The engine's own functions
    // (Val …) are installed.
    static Connection createDatabase(const QString& connectionString);
    // Closes every kept handle of the database: call it before the file is replaced or
    // removed (a repair renames a new file over it; a changed database path).
    static void dropKept(const QString& connectionStringOrPath);
    // Removes a database made by createDatabase: the file with its companions, or on a
    // server the schema that the connection string names (a server database without a
    // schema of its own is refused).
    static void dropDatabase(const QString& connectionString);

    Connection(); // not open; assign an opened connection to it
    bool isOpen() const { return h_ != nullptr; }
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    Rows query(const QString& sql, const Params& params = {}) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {}) const;
    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const Params& params = {});
    // Runs statements in order, each with its own parameters; returns the rows each changed.
    // The server gets them in one round trip (pipelined); the first that fails throws, and
    // none after it runs. Meant for a transaction's writes (outside one, the server takes
    // the batch as one transaction of its own).
    std::vector<int> execAll(const std::vector<std::pair<QString, Params>>& statements);
    // Queries that do not wait on each other's rows, read the same way: their rows in order.
    std::vector<Rows> queryAll(const std::vector<std::pair<QString, Params>>& statements) const;
    // One statement prepared once and run many times (bulk loads). It must not outlive
    // the connection.
    Statement prepare(const QString& sql);
    // Runs several statements without parameters (schema scripts). Lines "-- engine: sqlite"
    // and "-- engine: postgresql" start a part that only that engine runs; "-- engine: all"
    // ends it.
    void executeScript(const QString& sql);

    // Base tables (not views) and views, by name; the columns of a table or view in order.
    QStringList tables() const;
    QStringList views() const;
    QStringList columns(const QString& table) const;
    std::vector<Column> columnInfo(const QString& table) const;
    // The table's indexes that neither make a key nor keep values unique: what a bulk load
    // may drop and build again afterwards, the rows then sorted once.
    std::vector<IndexDefinition> plainIndexes(const QString& table) const;
    bool hasTable(const QString& name) const;
    // The engine's plan of a query, one line per step, for tests that check index use.
    QStringList plan(const QString& sql, const Params& params = {}) const;

    bool inTransaction() const;
    // Inside a Transaction: holds off every other transaction that serialises on the same
    // name (a numbering series: "numbering:<table>.<column>") until this one ends. On the
    // server a transaction-level lock of the database, sent with the next statement; the
    // file's one writer at a time needs nothing. Outside a transaction it does nothing.
    void serialiseOn(const QString& name);
    // Inside a Transaction: the record's row locked against every other writer until this
    // transaction ends (select … for update on the server, sent with the next statement;
    // nothing on the file). A row that is not there locks nothing. Table and key column
    // come from a fixed list in code.
    void lockRow(const QString& table, const QString& keyColumn, const QVariant& key);
    // Inside a Transaction: the first number of the series above its highest that no other
    // transaction holds and the table does not hold yet, held for this one to its end. On
    // the file, where one writer runs at a time, the highest + 1. On the server a number is
    // held, not waited for: saves drawing from one series run side by side, each with a
    // number of its own; one that fails gives its number back, unless a later one was drawn
    // meanwhile. Empty when every serial up to the widest is stored or held.
    QString claimSerial(const SerialClaim& c);
    // The same as late as the engine allows (late()): on the server a stand-in, the number
    // null when none is left or the one held was stored meanwhile by a save that committed
    // as this one read the table.
    QVariant lateClaimSerial(const SerialClaim& c);
    // Inside a Transaction: the value of a query (its first row's first column) for the
    // writes that follow, read as late as the engine allows. On the file it is read now and
    // returned. On the server the query goes with the next statements sent (behind the locks
    // asked for before it: serialiseOn), and what is returned is a stand-in: passed whole as
    // a parameter of a later statement of this transaction it is replaced there by the value
    // the server read, so the read, the writes that use it and the commit can travel in one
    // round trip and a lock taken for the read is held only on the server. Only as a whole
    // parameter: the stand-in's own text means nothing; a later late() may take the one
    // before it so, and reads it before putting its own in its place. lateValue() gives
    // what was read last.
    QVariant late(const QString& sql, const Params& params = {});
    // The last late() value: once the transaction committed (the commit reads it back in
    // its round trip), or inside it (a read of its own on the server). Null when the query
    // found nothing.
    QVariant lateValue();
    // Whether value is late()'s stand-in (on the server, until the commit).
    static bool isLate(const QString& value);
    // How long a writer waits for another's lock before failing as busy (milliseconds).
    void setLockWait(int ms);
    int lockWait() const { return lockWaitMs_; }
    // The database file, or empty for a server database.
    QString path() const;

    // Quotes an identifier that comes from a fixed list in code (never from user input).
    static QString quoteIdentifier(const QString& name);

private:
    friend class Transaction;
    friend class Savepoint;
    friend class Statement;
    friend class Cursor;
    friend class Batch;
    Connection(std::unique_ptr<detail::Handle> h, QString key);
    static Connection open(const detail::Target& t);
    detail::Handle& live() const;
    template <class F>
    auto guarded(F&& f) const -> decltype(f());
    std::unique_ptr<detail::Handle> h_;
    QString key_;
    int lockWaitMs_ = 10000;
    mutable bool failedInTransaction_ = false;
    // Writes of a Batch held for the commit (Batch::sendWithCommit).
    mutable Statements deferred_;
    // The late() value: read, or (lateUnread_) still on the server.
    QVariant late_;
    bool lateUnread_ = false;
    // A statement's late() stand-ins replaced by the engine's expression.
    void resolveLate(QString& sql, Params& params) const;
};

class Statement {
public:
    Statement(Statement&&) noexcept;
    ~Statement();
    Rows query(const Params& params = {});
    int exec(const Params& params = {});

private:
    friend class Connection;
    Statement(const Connection& c, std::unique_ptr<detail::Prepared> p);
    const Connection* c_;
    std::unique_ptr<detail::Prepared> p_;
};

// Writes gathered on a connection and sent together (one execAll, one round trip on the
// server). A step that needs the connection itself (a read, a write of its own) takes it
// through connection(), which sends what was gathered first, so statements always run in
// the order they were given.
class Batch {
public:
    explicit Batch(Connection& c) : c_(c) {}
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // changed, when given, gets the rows the statement changed once the batch ran (a
    // check: what it throws, send() throws).
    void add(QString sql, Params params, std::function<void(int)> changed = {});
    void add(Statements statements);
    // Sends what was gathered (nothing when empty).
    void send();
    // Inside a Transaction: what was gathered goes with the commit (Transaction::commit or
    // commitReading sends it, on the server in the commit's own round trip), or with the
    // next statement run on the connection before that, whichever comes first. An error of
    // one of them is thrown there and skips the commit. A batch with a changed-rows check
    // needs its answer before the commit and is sent now, as send() does; so is one outside
    // a transaction.
    void sendWithCommit();
    Connection& connection();
    bool empty() const { return pending_.empty(); }

private:
    Connection& c_;
    Statements pending_;
    std::vector<std::function<void(int)>> changed_;
};

// A query read a part at a time, on a connection of its own that it holds until it is
// destroyed (nothing else runs on that connection meanwhile): a long list shows its first
// rows before the rest is read.
class Cursor {
public:
    Cursor(Connection c, const QString& sql, const Params& params = {});
    Cursor(Cursor&&) noexcept;
    ~Cursor();
    // Up to n more rows; fewer, and atEnd(), when the result ends.
    Rows next(int n);
    bool atEnd() const { return end_; }

private:
    Connection c_;
    std::unique_ptr<detail::Reader> r_;
    bool end_ = false;
};

// One transaction on one connection: rolls back in its destructor unless committed.
// On the file the write lock is taken at the start, so two workstations saving at once
// wait for each other (the lock wait) instead of failing halfway; on the server the start
// goes with the first statement (or the commit), and writers wait only for the locks of
// what they share (serialiseOn, lockRow, a row another is updating).
class Transaction {
public:
    // Beside: an ordinary writer, beside the others on the server. Alone: every other
    // writer waits until this one ends (a migration of the tables; the file's writers
    // always take turns).
    enum Mode { Beside, Alone };
    explicit Transaction(Connection& c, Mode mode = Beside);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // Runs queries (reads), then commits, and returns their rows: what the transaction left,
    // read without a round trip of its own (on the server the queries and the commit go in
    // one batch). A query or the commit that fails rolls everything back and throws.
    std::vector<Rows> commitReading(const std::vector<std::pair<QString, Params>>& queries);
    void rollback();
    bool active() const { return active_; }

private:
    Connection& c_;
    bool active_ = false;
};

// A savepoint inside a Transaction: a statement that fails after it can be undone alone,
// and the transaction goes on (the server needs one for that; the file does the same).
// Rolls back to it in its destructor unless released.
class Savepoint {
public:
    explicit Savepoint(Connection& c);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();
    // Undoes what ran since the savepoint, a failed statement included; the transaction
    // can be used again.
    void rollback();

private:
    Connection& c_;
    bool active_ = false;
};

// Runs a save (its own transaction inside f) and, when the server undid it for another's
// sake (Error::isDeadlock), once more after a short pause: the clerk sees only the second
// run's end.
template <class F>
auto retriedOnce(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Error& e) {
        if (!e.isDeadlock())
            throw;
    }
    detail::pauseBeforeRerun();
    return f();
}

// The short form SQL text built from fixed identifiers uses: q("製版資料").
inline QString q(const QString& identifier)
{
    return Connection::quoteIdentifier(identifier);
}

} // namespace db
