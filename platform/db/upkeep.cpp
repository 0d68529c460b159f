// Exclusive use, compaction and backup on both engines; the file's companions and their
// replacement. The integrity check and the repair copy live with the file's driver.
#include "upkeep.h"

#include "driver.h"
#include "platform/files/replace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace db {

namespace {

// The shop's lock of the server driver (driver.h), as a session-level claim: it conflicts
// with every writer's transaction-level share of it.
const QByteArray kClaimWriters =
    QByteArray("select case when pg_try_advisory_lock(7158, ") + detail::kServerShopKey + ") then 1 else 0 end";
const QByteArray kReleaseWriters = QByteArray("select pg_advisory_unlock(7158, ") + detail::kServerShopKey + ")";

// Other sessions of this database that hold a lock on a relation of its schema (a
// transaction that read or wrote a table), or a share of the shop's lock. Locks of other
// databases of the server never count: a copy made from the same template has the same
// relation numbers.
const QByteArray kOthersHoldingLocks =
    QByteArray("select l.pid from pg_locks l where l.pid <> pg_backend_pid() and l.granted"
               " and l.database = (select d.oid from pg_database d where d.datname = current_database()) and ("
               " (l.locktype = 'relation' and l.relation in (select c.oid from pg_class c join pg_namespace n "
               "   on n.oid = c.relnamespace where n.nspname = current_schema()))"
               " or (l.locktype = 'advisory' and l.classid = 7158"
               "   and l.objid::bigint = (")
    + detail::kServerShopKey + "::bigint & 4294967295)))";
const QByteArray kCountOthers = "select count(distinct h.pid) from (" + kOthersHoldingLocks + ") h";
// The one that has held it longest: its program and workstation, its address, and since
// when (its transaction's start, else its connection's).
const QByteArray kLongestHolder =
    "select a.application_name, host(a.client_addr), extract(epoch from coalesce(a.xact_start, a.backend_start))::float8"
    " from pg_stat_activity a where a.pid in (" + kOthersHoldingLocks + ")"
    " order by coalesce(a.xact_start, a.backend_start) nulls last limit 1";

// A refusal of exclusive use on the server that knows who holds the database.
class HeldBy : public Error {
public:
    HeldBy(const Error& e, const QString& holder) : Error(e), holder_(holder) {}
    QString holder() const { return holder_; }

private:
    QString holder_;
};

Error inUse(const QString& detail)
{
    return Error(QStringLiteral("資料庫正由其他程式使用中。"), Error::Kind::Engine, Error::Cause::InUse, detail);
}

bool identity(const QString& path, dev_t* dev, ino_t* ino)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}

QString currentSchema(const Connection& c)
{
    return c.scalar(QStringLiteral("select current_schema()")).toString();
}

void backupServer(const QString& connectionString, const QString& target, const QString& pgDump)
{
    if (pgDump.isEmpty() || !QFileInfo(pgDump).isExecutable())
        throw Error(QStringLiteral("pg_dump not found"), Error::Kind::NotFound);
    const detail::Target t = detail::parseTarget(connectionString);
    QString schema;
    {
        // Nothing but the claim: a dump reads one snapshot, and writers wait meanwhile.
        ExclusiveUse use(connectionString);
        schema = currentSchema(use.connection());
    }
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), t.password);
    QProcess dump;
    dump.setProcessEnvironment(env);
    // The lightest compression: the archive's time goes mostly into compressing it, and
    // level 1 makes it a few times faster for a somewhat larger file.
    dump.start(pgDump, {QStringLiteral("--format=custom"), QStringLiteral("--compress=1"), QStringLiteral("--no-owner"),
                        QStringLiteral("--schema=") + schema, QStringLiteral("--file=") + part,
                        QStringLiteral("--dbname=") + t.address});
    if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(part);
        throw Error(QString::fromLocal8Bit(dump.readAllStandardError()).trimmed());
    }
    // The archive is read back whole before it may replace an older one.
    const QString restore = QFileInfo(pgDump).dir().filePath(QStringLiteral("pg_restore"));
    QProcess check;
    check.start(QFileInfo(restore).isExecutable() ? restore : QStringLiteral("pg_restore"),
                {QStringLiteral("--list"), part});
    if (!check.waitForFinished(-1) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0) {
        QFile::remove(part);
        throw Error(QString::fromLocal8Bit(check.readAllStandardError()).trimmed());
    }
    QString failure;
    if (!files::renameOver(part, target, &failure)) {
        QFile::remove(part);
        throw Error(failure);
    }
}

} // namespace

QStringList withCompanions(const QString& path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal"),
            path + QStringLiteral("-queue")};
}

void removeWithCompanions(const QString& path)
{
    for (const QString& f : withCompanions(path))
        QFile::remove(f);
}

bool sameFile(const QString& a, const QString& b)
{
    dev_t da, db_;
    ino_t ia, ib;
    return identity(a, &da, &ia) && identity(b, &db_, &ib) && da == db_ && ia == ib;
}

bool namesDatabaseFile(const QString& candidate, const QString& databasePath)
{
    if (candidate.trimmed().isEmpty())
        return false;
    const QString cand = QFileInfo(candidate).absoluteFilePath();
    for (const QString& f : withCompanions(databasePath)) {
        if (sameFile(cand, f))
            return true;
        if (QDir::cleanPath(cand) == QDir::cleanPath(QFileInfo(f).absoluteFilePath()))
            return true;
    }
    return false;
}

bool openElsewhere(const QString& path)
{
    Connection::dropKept(path);
    return QFileInfo::exists(path + QStringLiteral("-wal"));
}

void replaceByRename(const QString& copy, const QString& target)
{
    Connection::dropKept(copy);
    Connection::dropKept(target);
    for (const QString& f : withCompanions(copy).mid(1))
        QFile::remove(f);
    QString failure;
    if (!files::renameOver(copy, target, &failure))
        throw Error(failure);
}

namespace {

// Who holds the database, in the suite's words: "PC-01 的 Mainpanel，自 12/19 15:42:10 起".
// Empty when nobody is seen holding it any more.
QString longestHolder(const Connection& c)
{
    const Rows r = c.query(QString::fromLatin1(kLongestHolder));
    if (r.empty())
        return QString();
    const Row& h = r.first();
    // Ours are named program@workstation; any other client by what it calls itself.
    const QString name = h.text(0);
    const qsizetype at = name.indexOf(u'@');
    const QString program = at >= 0 ? name.left(at) : name;
    // A connection through the server's own socket has no address.
    const QString station = at >= 0 && at + 1 < name.size() ? name.mid(at + 1) : h.text(1);
    QString who = station.isEmpty() ? program : program.isEmpty() ? station : station + QStringLiteral(" 的 ") + program;
    if (!h.isNull(2)) {
        const QDateTime since = QDateTime::fromMSecsSinceEpoch(qint64(h.value(2).toDouble() * 1000)).toLocalTime();
        who += (who.isEmpty() ? QString() : QStringLiteral("，")) + QStringLiteral("自 %1 起").arg(since.toString(QStringLiteral("MM/dd HH:mm:ss")));
    }
    return who;
}

} // namespace

namespace detail {

const QByteArray& connectionName()
{
    static const QByteArray name = [] {
        QString program = QCoreApplication::applicationName();
        if (program.isEmpty())
            program = QStringLiteral("Orvane");
        // The server keeps printable ASCII of it, 63 bytes at most.
        QByteArray out;
        for (const QChar ch : program + u'@' + QSysInfo::machineHostName())
            out += ch.unicode() >= 0x20 && ch.unicode() < 0x7f ? char(ch.unicode()) : '?';
        return out.left(63);
    }();
    return name;
}

} // namespace detail

QString inUseHolder(const Error& e)
{
    const auto* held = dynamic_cast<const HeldBy*>(&e);
    return held ? held->holder() : QString();
}

ExclusiveUse::ExclusiveUse(const QString& connectionString, int waitMs)
    : c_(Connection::open(connectionString)), server_(!isFileDatabase(connectionString))
{
    if (server_) {
        // A holder about to end (a killed workstation's session still finishing its
        // statement on the server) is waited for a while, a claim tried every so often;
        // other writers are never held off between the tries.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QString why = QStringLiteral("another session holds the writers' lock");
            if (c_.scalar(QString::fromLatin1(kClaimWriters)).toInt() == 1) {
                const int others = c_.scalar(QString::fromLatin1(kCountOthers)).toInt();
                if (others == 0)
                    return;
                c_.query(QString::fromLatin1(kReleaseWriters));
                why = QStringLiteral("%1 sessions hold locks").arg(others);
            }
            if (waited.elapsed() >= waitMs)
                throw HeldBy(inUse(why), longestHolder(c_));
            QThread::msleep(150);
        }
    }
    // A writer shows in the write lock, a reader's open transaction in a checkpoint that
    // cannot reach the end of the log; a connection merely kept open shows in neither.
    c_.setLockWait(1);
    try {
        Transaction probe(c_);
        probe.rollback();
    } catch (const Error& e) {
        if (e.isBusy())
            throw inUse(e.detail());
        throw;
    }
    // A fold of this process's own would hold the checkpoint lock and read as a reader.
    detail::settleCheckpoints(c_.path());
    const Rows r = c_.query(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    if (!r.empty() && r.first().integer(0) != 0)
        throw inUse(QStringLiteral("a reader holds a transaction"));
}

ExclusiveUse::~ExclusiveUse()
{
    if (server_ && c_.isOpen()) {
        try {
            c_.query(QString::fromLatin1(kReleaseWriters));
        } catch (const Error&) {
            // A lost connection has dropped the session's claim with it.
        }
    }
}

namespace {

// The server rewrites one table at a time on one processor: a few tables at once, each on
// a connection of its own, the largest first, take about half the time. The writers' lock
// of the exclusive use keeps the workstations out meanwhile.
constexpr int kCompactingConnections = 3;

void compactServerTables(const QString& connectionString, const Connection& c)
{
    const QString schema = currentSchema(c);
    QHash<QString, qint64> size;
    for (const Row& r : c.query(QStringLiteral("select c.relname, pg_total_relation_size(c.oid) from pg_class c"
                                               " join pg_namespace n on n.oid = c.relnamespace where n.nspname = ?"),
                                {schema}))
        size.insert(r.text(0), r.integer(1));
    QStringList tables = c.tables();
    std::stable_sort(tables.begin(), tables.end(), [&](const QString& a, const QString& b) { return size.value(a) > size.value(b); });
    const QString quotedSchema = Connection::quoteIdentifier(schema);
    std::atomic<int> next{0};
    std::mutex m;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            Connection w = Connection::open(connectionString);
            for (int i = next++; i < tables.size(); i = next++) {
                {
                    const std::lock_guard<std::mutex> lock(m);
                    if (failure)
                        return;
                }
                w.executeScript(QStringLiteral("vacuum (full, analyze) %1.%2").arg(quotedSchema, Connection::quoteIdentifier(tables[i])));
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::min<int>(kCompactingConnections, int(tables.size())); ++i)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void compactDatabase(const QString& connectionString)
{
    ExclusiveUse use(connectionString);
    Connection& c = use.connection();
    if (!isFileDatabase(connectionString)) {
        compactServerTables(connectionString, c);
        return;
    }
    try {
        c.executeScript(QStringLiteral("vacuum"));
        // The vacuum's commit has asked for a fold; this checkpoint does it whole instead.
        detail::settleCheckpoints(c.path());
        c.query(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    } catch (const Error& e) {
        if (e.isBusy())
            throw inUse(e.detail());
        throw;
    }
}

void checkBackupTarget(const QString& connectionString, const QString& target)
{
    if (target.trimmed().isEmpty())
        throw Error(QStringLiteral("請指定備份檔!"), Error::Kind::NotFound);
    if (!isFileDatabase(connectionString))
        return;
    const QString file = dataSourceOf(connectionString);
    if (namesDatabaseFile(target, file) || namesDatabaseFile(target + QStringLiteral(".part"), file))
        throw Error(QStringLiteral("備份檔不可以是資料庫檔案本身!"));
}

namespace {

void backupFile(const QString& connectionString, const QString& target)
{
    const QString part = target + QStringLiteral(".part");
    Connection::dropKept(part);
    removeWithCompanions(part);
    {
        ExclusiveUse use(connectionString);
        try {
            use.connection().exec(QStringLiteral("vacuum into ?"), {part});
        } catch (const Error& e) {
            removeWithCompanions(part);
            if (e.isBusy())
                throw inUse(e.detail());
            throw;
        }
    }
    QString problem;
    const bool intact = fileQuickIntact(part, &problem);
    Connection::dropKept(part);
    if (!intact) {
        removeWithCompanions(part);
        throw Error(problem.isEmpty() ? QStringLiteral("the copy failed its check") : problem);
    }
    try {
        replaceByRename(part, target);
    } catch (const Error&) {
        removeWithCompanions(part);
        throw;
    }
}

} // namespace

void backupDatabase(const QString& connectionString, const QString& target, const QString& pgDump)
{
    checkBackupTarget(connectionString, target);
    try {
        if (isFileDatabase(connectionString))
            backupFile(connectionString, target);
        else
            backupServer(connectionString, target, pgDump);
    } catch (const Error& e) {
        if (e.isInUse())
            throw;
        // The file the user named, in the suite's words; what the engine or the system said
        // (about a work file the user never named, often) is only the detail.
        // A disk's fault keeps its sentence for the window to say under the file's name (it
        // names the folder that failed); the detail is then what the engine said alone.
        const QString why = e.isDiskFull() || e.isDiskError() || e.detail().isEmpty()
            ? (e.detail().isEmpty() ? e.message() : e.detail())
            : e.message() + QStringLiteral(" (") + e.detail() + u')';
        throw Error(QStringLiteral("無法寫入備份檔 %1!").arg(target), Error::Kind::Engine, e.cause(), why);
    }
}

} // namespace db
