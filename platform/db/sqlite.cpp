// The embedded engine: one SQLite file in the data folder.
#include "driver.h"
#include "upkeep.h"
#include "val.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <sqlite3.h>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace db::detail {

namespace {

// system: the operating system's error number behind an I/O error. A write refused for want
// of room reaches the engine as a full disk or, from some of its writes (the shared-memory
// companion's growth, a log's), as an I/O error of that number: both are a full disk.
Error::Cause causeOf(int extended, int system = 0)
{
    const int primary = extended & 0xff;
    if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE)
        return Error::Cause::DuplicateKey;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return Error::Cause::DamagedFile;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Error::Cause::Busy;
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT)))
        return Error::Cause::DiskFull;
    if (primary == SQLITE_IOERR && extended != SQLITE_IOERR_NOMEM)
        return Error::Cause::DiskError;
    return Error::Cause::Other;
}

// The folder of a database file, as the sentences of a disk's faults name it.
QString folderOf(const QString& file)
{
    return file.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

// file: the database's file when the connection cannot tell it (one that failed to open).
Error engineError(sqlite3* db, const QString& text, int extended, const QString& file = QString())
{
    const char* name = sqlite3_db_filename(db, "main");
    return Error::fromEngine(text, causeOf(extended, sqlite3_system_errno(db)),
                             folderOf(name && *name ? QString::fromUtf8(name) : file));
}

// VACUUM INTO writes a file of its own (a backup's copy) and reads the database only: a
// fault of a disk is the disk of that file.
Error ofFileWritten(const Error& e, const QString& sql, const Params& params)
{
    if ((!e.isDiskFull() && !e.isDiskError()) || params.size() != 1
        || !sql.trimmed().startsWith(QLatin1String("vacuum into"), Qt::CaseInsensitive))
        return e;
    return Error::fromEngine(e.detail(), e.cause(), folderOf(params.front().toString()));
}

[[noreturn]] void fail(sqlite3* db)
{
    throw engineError(db, QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

void bindAll(sqlite3* db, sqlite3_stmt* s, const Params& params)
{
    const int expected = sqlite3_bind_parameter_count(s);
    if (expected != int(params.size()))
        throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(expected).arg(params.size()));
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params[size_t(i)];
        int rc;
        switch (kindOf(v)) {
        case ValueKind::Null:
            rc = sqlite3_bind_null(s, i + 1);
            break;
        case ValueKind::Integer:
            rc = sqlite3_bind_int64(s, i + 1, v.toLongLong());
            break;
        case ValueKind::Double:
            rc = sqlite3_bind_double(s, i + 1, v.toDouble());
            break;
        case ValueKind::Bytes: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(s, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text64(s, i + 1, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
        if (rc != SQLITE_OK)
            fail(db);
    }
}

QVariant columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
        return QVariant();
    }
}

// Val(text): see val.h. NULL reads as 0, like an empty field.
void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QVariant v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_int64(ctx, 0);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        v = val(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                  sqlite3_value_bytes(argv[0])));
    }
    if (v.typeId() == QMetaType::Double)
        sqlite3_result_double(ctx, v.toDouble());
    else
        sqlite3_result_int64(ctx, v.toLongLong());
}

// The first n bytes of the file behind a handle, read through the engine's own descriptor.
// No other descriptor of the file is opened and closed: POSIX locks belong to the process,
// so closing one would release the locks every connection of this process holds on it
// (the engine defers closing its own descriptors while such locks are held).
QByteArray headOf(sqlite3* db, int n)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return QByteArray();
    QByteArray head(n, '\0');
    sqlite3_int64 size = 0;
    if (f->pMethods->xFileSize(f, &size) != SQLITE_OK)
        return QByteArray();
    head.truncate(int(std::min<sqlite3_int64>(size, n)));
    if (head.isEmpty() || f->pMethods->xRead(f, head.data(), int(head.size()), 0) != SQLITE_OK)
        return QByteArray();
    return head;
}

bool isAccessHead(const QByteArray& head)
{
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

Error accessFileError(const QString& path)
{
    return Error(QStringLiteral("資料庫檔案 %1 是舊版的 Access 格式，本系統無法直接開啟；"
                                "請先以資料庫維護程式的「升級」功能轉換成新格式。")
                     .arg(path),
                 Error::Kind::AccessFile);
}

bool fileIdentity(const QString& path, dev_t* dev, ino_t* ino)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}

// The column names of a statement, and up to limit rows stepped from it (all when
// limit < 0); done tells whether it reached its end.
Rows stepRows(sqlite3* db, sqlite3_stmt* s, qsizetype limit, bool* done)
{
    const int n = sqlite3_column_count(s);
    auto d = std::make_shared<RowsData>();
    auto cols = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i)
        cols->append(QString::fromUtf8(sqlite3_column_name(s, i)));
    d->columns = std::move(cols);
    *done = false;
    for (qsizetype k = 0; limit < 0 || k < limit; ++k) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            *done = true;
            break;
        }
        if (rc != SQLITE_ROW)
            fail(db);
        for (int i = 0; i < n; ++i)
            d->values.push_back(columnValue(s, i));
    }
    return Rows(std::move(d));
}

// Runs a prepared statement to its end and leaves it reset for the next use.
// Each run counts one statement for db::roundTrips().
struct Run {
    sqlite3* db;
    sqlite3_stmt* s;
    Run(sqlite3* d, sqlite3_stmt* st) : db(d), s(st) { countRoundTrip(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run()
    {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    Rows rows()
    {
        bool done = false;
        return stepRows(db, s, -1, &done);
    }
    int changes()
    {
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(db);
        return sqlite3_changes(db);
    }
};

class SqlitePrepared : public Prepared {
public:
    SqlitePrepared(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    ~SqlitePrepared() override { sqlite3_finalize(s_); }
    Rows query(const Params& p) override
    {
        Run r{db_, s_};
        bindAll(db_, s_, p);
        return r.rows();
    }
    int exec(const Params& p) override
    {
        Run r{db_, s_};
        bindAll(db_, s_, p);
        return r.changes();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_;
};

class SqliteReader : public Reader {
public:
    SqliteReader(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    ~SqliteReader() override { sqlite3_finalize(s_); }
    Rows next(int n) override
    {
        countRoundTrip();
        bool done = false;
        Rows r = stepRows(db_, s_, n, &done);
        if (done)
            sqlite3_reset(s_); // ends the read, so that writers need not wait for it
        return r;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_;
};

// The write-ahead log is folded into the file after the commit that grew it past
// kCheckpointPages has returned, by a thread of this process on a connection of its own:
// the engine's automatic checkpoint would run inside the commit, and a clerk's save would
// wait for a few thousand pages copied and synced. The fold is PASSIVE: it waits for no
// reader or writer and stops where the oldest reader's snapshot begins; the next commit past
// the threshold asks again. A fold asked for and not yet run when the process ends is left
// to the last connection's close, which folds the whole log (or, after a crash, to the next
// connection, which recovers it).
constexpr int kCheckpointPages = 1000;

QString absoluteFile(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

class Checkpointer {
public:
    static Checkpointer& instance()
    {
        static Checkpointer c;
        return c;
    }
    ~Checkpointer()
    {
        {
            const std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    void request(const QString& file)
    {
        const std::lock_guard<std::mutex> lock(m_);
        if (stop_)
            return;
        if (!pending_.contains(file))
            pending_.append(file);
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        changed_.notify_all();
    }
    void settle(const QString& file)
    {
        std::unique_lock<std::mutex> lock(m_);
        pending_.removeAll(file);
        changed_.wait(lock, [&] { return running_ != file; });
    }

private:
    Checkpointer() = default;
    void run()
    {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || !pending_.isEmpty(); });
            if (stop_)
                return;
            running_ = pending_.takeFirst();
            lock.unlock();
            fold(running_);
            lock.lock();
            running_.clear();
            changed_.notify_all();
        }
    }
    static void fold(const QString& file)
    {
        // No busy handler: a file busy with a recovery or a closing connection is folded by
        // that connection, or by the next fold asked for.
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            == SQLITE_OK) {
            sqlite3_exec(raw, "pragma synchronous=FULL", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(raw, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close_v2(raw);
    }

    std::mutex m_;
    std::condition_variable changed_;
    QStringList pending_;
    QString running_;
    bool stop_ = false;
    std::thread thread_;
};

// Replaces the engine's automatic checkpoint on a connection that writes.
int logGrew(void* handleFile, sqlite3*, const char* name, int pages)
{
    if (pages >= kCheckpointPages && qstrcmp(name, "main") == 0)
        Checkpointer::instance().request(*static_cast<const QString*>(handleFile));
    return SQLITE_OK;
}

class SqliteHandle : public Handle {
public:
    SqliteHandle(sqlite3* db, QString path) : db_(db), path_(std::move(path)), file_(absoluteFile(path_))
    {
        identified_ = fileIdentity(path_, &dev_, &ino_);
    }
    // Commits past the threshold ask for the log to be folded in after they return.
    void foldLogAfterCommits() { sqlite3_wal_hook(db_, logGrew, &file_); }
    ~SqliteHandle() override
    {
        for (sqlite3_stmt* s : std::as_const(cache_))
            sqlite3_finalize(s);
        sqlite3_close_v2(db_);
        if (queue_ >= 0)
            ::close(queue_);
    }
    const char* engine() const override { return "sqlite"; }
    QString path() const override { return path_; }

    // Statements are kept prepared per handle: reading the same key again costs a bind
    // and a step, not a parse.
    sqlite3_stmt* statement(const QString& sql)
    {
        if (sqlite3_stmt* s = cache_.value(sql))
            return s;
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            fail(db_);
        if (!s)
            return nullptr;
        if (cache_.size() >= 64) {
            for (sqlite3_stmt* old : std::as_const(cache_))
                sqlite3_finalize(old);
            cache_.clear();
        }
        cache_.insert(sql, s);
        return s;
    }

    Rows query(const QString& sql, const Params& params) override
    {
        sqlite3_stmt* s = statement(sql);
        if (!s)
            return Rows();
        Run r{db_, s};
        bindAll(db_, s, params);
        return r.rows();
    }
    int exec(const QString& sql, const Params& params) override
    {
        sqlite3_stmt* s = statement(sql);
        if (!s)
            return 0;
        Run r{db_, s};
        bindAll(db_, s, params);
        try {
            return r.changes();
        } catch (const Error& e) {
            throw ofFileWritten(e, sql, params);
        }
    }
    std::unique_ptr<Prepared> prepare(const QString& sql) override
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK || !s)
            fail(db_);
        return std::make_unique<SqlitePrepared>(db_, s);
    }
    std::unique_ptr<Reader> read(const QString& sql, const Params& params) override
    {
        // A statement of its own: the cached one may be wanted while this one is open.
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK || !s)
            fail(db_);
        auto r = std::make_unique<SqliteReader>(db_, s);
        bindAll(db_, s, params);
        return r;
    }
    void executeScript(const QString& sql) override
    {
        countRoundTrip();
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_free(err);
            throw engineError(db_, msg, sqlite3_extended_errcode(db_));
        }
    }
    QStringList objects(bool views) override
    {
        QStringList out;
        const QString sql = views ? QStringLiteral("select name from sqlite_master where type = 'view' order by name")
                                  : QStringLiteral("select name from sqlite_master where type = 'table' and name not "
                                                   "like 'sqlite\\_%' escape '\\' order by name");
        for (const Row& r : query(sql, {}))
            out << r.text(0);
        return out;
    }
    std::vector<Column> columnInfo(const QString& table) override
    {
        std::vector<Column> out;
        for (const Row& r : query(QStringLiteral(R"(select name, type, "notnull", pk, dflt_value from pragma_table_info(?) order by cid)"),
                                  {table}))
            out.push_back({r.text(0), r.text(1).toUpper(), r.integer(2) != 0, r.integer(3) > 0, r.text(4)});
        return out;
    }
    std::vector<IndexDefinition> plainIndexes(const QString& table) override
    {
        std::vector<IndexDefinition> out;
        for (const Row& r : query(QStringLiteral(R"(select m.name, m.sql from pragma_index_list(?) i join sqlite_master m on m.name = i.name )"
                                                 R"(where m.type = 'index' and i."unique" = 0 and i.origin = 'c' and m.sql is not null order by m.name)"),
                                  {table}))
            out.push_back({r.text(0), r.text(1)});
        return out;
    }
    QStringList plan(const QString& sql, const Params& params) override
    {
        QStringList out;
        for (const Row& r : query(QStringLiteral("explain query plan ") + sql, params))
            out << r.text(r.size() - 1);
        return out;
    }
    bool inTransaction() override { return !sqlite3_get_autocommit(db_); }
    // One writer at a time, the waiting ones served in turn. The engine's own wait sleeps
    // ever longer between tries, so a writer that waits loses the file to one that saves
    // again and again; instead the writers that have to wait queue on a lock file beside the
    // database (its "-queue" companion, made by the first writer that waits): the one at
    // the head tries the file every millisecond, and no writer gets past the queue while
    // another waits at its head. Each waits at most waitMs in all, then fails as busy.
    void beginWrite(int waitMs, bool) override
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(1, waitMs));
        const QByteArray queue = QFile::encodeName(path_ + QStringLiteral("-queue"));
        if (queue_ < 0 && ::access(queue.constData(), F_OK) != 0 && tryBegin()) {
            sqlite3_busy_timeout(db_, waitMs);
            return;
        }
        if (queue_ < 0)
            queue_ = ::open(queue.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const auto pause = [&] {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
        // A folder that takes no file: the engine's own wait alone.
        if (queue_ < 0) {
            sqlite3_busy_timeout(db_, waitMs);
            exec(QStringLiteral("begin immediate"), {});
            return;
        }
        while (::flock(queue_, LOCK_EX | LOCK_NB) != 0) {
            if (!pause())
                throw Error::fromEngine(QStringLiteral("database is locked (waiting in the writers' queue)"), Error::Cause::Busy);
        }
        bool begun = false;
        while (!(begun = tryBegin()) && pause()) {
        }
        ::flock(queue_, LOCK_UN);
        sqlite3_busy_timeout(db_, waitMs);
        if (!begun)
            throw Error::fromEngine(QStringLiteral("database is locked"), Error::Cause::Busy);
    }
    // BEGIN IMMEDIATE without waiting: false when another writer has the file.
    bool tryBegin()
    {
        sqlite3_busy_timeout(db_, 0);
        try {
            exec(QStringLiteral("begin immediate"), {});
            return true;
        } catch (const Error& e) {
            if (!e.isBusy()) {
                sqlite3_busy_timeout(db_, kBusyMs);
                throw;
            }
        }
        return false;
    }
    void commit() override { exec(QStringLiteral("commit"), {}); }
    void rollback() noexcept override
    {
        if (!sqlite3_get_autocommit(db_)) {
            countRoundTrip();
            sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        }
    }
    bool reset() noexcept override
    {
        for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
            if (sqlite3_stmt_busy(s))
                sqlite3_reset(s);
        rollback();
        sqlite3_busy_timeout(db_, kBusyMs);
        return sqlite3_get_autocommit(db_) != 0;
    }
    bool current() const override
    {
        dev_t dev;
        ino_t ino;
        return identified_ && fileIdentity(path_, &dev, &ino) && dev == dev_ && ino == ino_;
    }

    static constexpr int kBusyMs = 10000;

private:
    sqlite3* db_;
    QString path_;
    QString file_; // absolute, for the folds of its log
    QHash<QString, sqlite3_stmt*> cache_;
    bool identified_ = false;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    int queue_ = -1; // the writers' queue beside the file, once this handle has used it
};

} // namespace

void checkFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("找不到資料庫檔案：%1").arg(path), Error::Kind::NotFound);
}

namespace {

sqlite3* openRaw(const QByteArray& name, int flags, const QString& file)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const Error e = raw ? engineError(raw, QString::fromUtf8(sqlite3_errmsg(raw)), sqlite3_extended_errcode(raw), file)
                            : Error::fromEngine(QStringLiteral("out of memory"), causeOf(rc));
        sqlite3_close_v2(raw);
        throw e;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Workstations wait for each other's writes rather than failing at once.
    sqlite3_busy_timeout(raw, SqliteHandle::kBusyMs);
    sqlite3_create_function_v2(raw, "Val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlVal, nullptr, nullptr,
                               nullptr);
    return raw;
}

[[noreturn]] void notADatabase(const QString& path, const Error& e)
{
    if (e.isDamagedFile())
        throw Error(QStringLiteral("檔案 %1 不是本系統的資料庫：%2").arg(path, e.message()), Error::Kind::Engine,
                    Error::Cause::DamagedFile);
    throw e;
}

} // namespace

std::unique_ptr<Handle> openSqlite(const QString& path, bool create)
{
    sqlite3* raw = openRaw(path.toUtf8(), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), path);
    if (!create && isAccessHead(headOf(raw, 32))) {
        sqlite3_close_v2(raw);
        throw accessFileError(path);
    }
    auto h = std::make_unique<SqliteHandle>(raw, path);
    try {
        // A file that is not a database at all fails here, with the engine's own message.
        const QString mode = h->query(QStringLiteral("pragma journal_mode"), {}).first().text(0);
        if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            h->query(QStringLiteral("pragma journal_mode=WAL"), {});
        h->exec(QStringLiteral("pragma synchronous=FULL"), {});
    } catch (const Error& e) {
        notADatabase(path, e);
    }
    h->foldLogAfterCommits();
    return h;
}

void settleCheckpoints(const QString& path)
{
    Checkpointer::instance().settle(absoluteFile(path));
}

std::unique_ptr<Handle> openSqliteReadOnly(const QString& path)
{
    // A file with no log or journal beside it holds all of its data and is open nowhere:
    // it is read as unchangeable, which takes no lock and makes no companion, so it reads
    // from a medium that cannot be written as well. A log beside it belongs to a
    // connection that has the file open (or to one that ended without closing) and is
    // read with it, through the companions already there.
    const bool logged = QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo::exists(path + QStringLiteral("-journal"));
    const QByteArray name = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
                            + (logged ? QByteArrayLiteral("?mode=ro") : QByteArrayLiteral("?immutable=1"));
    sqlite3* raw = openRaw(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
    if (isAccessHead(headOf(raw, 32))) {
        sqlite3_close_v2(raw);
        throw accessFileError(path);
    }
    auto h = std::make_unique<SqliteHandle>(raw, path);
    try {
        h->query(QStringLiteral("select count(*) from sqlite_master"), {});
    } catch (const Error& e) {
        notADatabase(path, e);
    }
    return h;
}

} // namespace db::detail

// ---------------------------------------------------------------- file upkeep

namespace db {

namespace {

// A new file at work with the schema of the source and every row of its tables, read from
// the tables alone (never through an index, never by copying an index's pages), the
// indexes then built anew from those rows.
void rebuildFromTables(const QString& file, const QString& work)
{
    Connection copy = Connection::create(work);
    copy.exec(QStringLiteral("attach database ? as old"), {file});
    const Rows schema = copy.query(QStringLiteral(
        "select type, name, sql from old.sqlite_master where sql is not null and name not like 'sqlite\\_%' escape '\\' "
        "order by case type when 'table' then 0 when 'index' then 1 else 2 end, rowid"));
    for (const Row& r : schema) {
        copy.exec(r.text(2));
        if (r.text(0) != QLatin1String("table"))
            continue;
        const QString table = Connection::quoteIdentifier(r.text(1));
        // The condition keeps the engine from copying the table's index pages as they are.
        copy.exec(QStringLiteral("insert into main.%1 select * from old.%1 not indexed where 1").arg(table));
    }
    copy.exec(QStringLiteral("pragma user_version = %1")
                  .arg(copy.scalar(QStringLiteral("pragma old.user_version")).toLongLong()));
    copy.exec(QStringLiteral("detach database old"));
}

} // namespace

namespace {

bool passesCheck(const QString& path, QString* problem, const QString& check)
{
    try {
        const Connection conn = Connection::openFile(path);
        const Rows rows = conn.query(check);
        if (rows.size() == 1 && rows.first().text(0) == QLatin1String("ok"))
            return true;
        if (problem)
            *problem = rows.empty() ? QString() : rows.first().text(0);
    } catch (const Error& e) {
        if (problem)
            *problem = e.message();
    }
    return false;
}

} // namespace

QByteArray fileHead(const QString& path, int n)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return QByteArray();
    }
    const QByteArray head = detail::headOf(raw, n);
    sqlite3_close_v2(raw);
    return head;
}

bool fileIntact(const QString& path, QString* problem)
{
    return passesCheck(path, problem, QStringLiteral("pragma integrity_check"));
}

bool fileQuickIntact(const QString& path, QString* problem)
{
    return passesCheck(path, problem, QStringLiteral("pragma quick_check"));
}

void copyRepairedFile(const QString& path, const QString& work)
{
    try {
        Connection source = Connection::openFile(path);
        source.exec(QStringLiteral("vacuum into ?"), {work});
        return;
    } catch (const Error&) {
        Connection::dropKept(work);
        removeWithCompanions(work);
    }
    rebuildFromTables(path, work);
}

} // namespace db
