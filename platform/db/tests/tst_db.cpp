/*
 * Runs the db layer end to end against whichever engine dbtest::onServer() reports, a SQLite file
 * or a PostgreSQL server, and branches or skips where the two differ. init() drops and rebuilds a
 * small seeded database before a test and cleanup() drops it after, so the rows one test leaves
 * cannot reach the next. Contention and crashes are played by threads and by worker processes;
 * faults come from a SQLite file layer that fails on demand, a relay that cuts connections and a
 * private server whose processes can be stopped. Closed handles are kept for reuse, so a test that
 * needs a truly new one calls dropKept first.
 */
#include "connectioncut.h"
#include "dbtarget.h"
#include "loopback.h"
#include "platform/db/db.h"
#include "smalldisk.h"
#include "platform/db/upkeep.h"
#include "platform/db/val.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP port of 127.0.0.1 that nothing listens on now.
int freePort()
{
    const dbtest::LoopbackSocket s = dbtest::bindLoopback(0);
    // Closed before returning, because the callers want the port either for a server of their own
    // or as one that refuses connections. Nothing reserves the number afterwards, so it should be
    // used soon after the call.
    if (s.fd >= 0)
        ::close(s.fd);
    return s.port;
}

// A disk that fails to read and write: the engine's own file layer under every connection
// opened while it stands, whose reads and writes fail as the system's would with EIO while
// `failing` is set.
class FailingDisk {
public:
    // Copies the engine's default file layer and replaces only what must differ: the name, the
    // size of a file object, the private pointer and xOpen. The copied entries, such as deleting a
    // file or resolving its path, go on working as in the real layer. Registering with 1 makes
    // this layer the default, so a connection that names no layer gets it; connections opened
    // earlier keep the layer they were opened with.
    FailingDisk()
    {
        // Looked up before this layer registers itself as the default. Done afterwards, the lookup
        // would return vfs_, and open() would call itself without end.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing";
        // SQLite allocates szOsFile bytes for a file and hands them to xOpen uninitialised. One
        // block must hold our header and, right behind it, the real layer's own object: if File
        // takes 16 bytes and the real one asks for 120, SQLite allocates 136 and the real object
        // starts at byte 16.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // vfs_ is a member and SQLite holds its address, so it is taken off SQLite's list before the
    // memory goes. Connections opened after this get the engine's own layer again.
    ~FailingDisk() { sqlite3_vfs_unregister(&vfs_); }
    // A copy would carry a vfs_ that was never registered and a pAppData pointing at the first
    // object, and its destructor would unregister something SQLite does not know.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // The io methods are plain C function pointers that receive nothing but the file, so the
    // switch is static and shared by every instance. It is atomic because this process can also
    // touch the file from a thread of its own, such as the one that folds the log. It outlives the
    // object: whoever sets it has to clear it again.
    static inline std::atomic<bool> failing{false};

private:
    // What SQLite takes for its sqlite3_file. `base` has to stay the first member, since SQLite
    // passes a pointer to it and real() casts that pointer back to File. `real` points into the
    // tail of the same allocation, so it is never freed on its own.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int fault(int code)
    {
        // A failed system call leaves its reason in errno. It is set here too, so that whoever
        // looks at errno after the result code finds EIO and not a leftover of some earlier call.
        errno = EIO;
        return code;
    }
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* self = static_cast<FailingDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // The real layer gets its own sqlite3_vfs and not the one passed in, because pAppData of
        // the copy now points at this object, while the real layer expects the private pointer it
        // registered with.
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        // SQLite calls xClose on a file only if its pMethods is set. After a failed open it
        // therefore stays null, and SQLite will not try to close the wrapper.
        file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? methods(file->real->pMethods) : nullptr;
        return rc;
    }
    // The real file's methods, reads and writes made to fail (a mapped page is refused, so
    // that every read goes through xRead).
    static const sqlite3_io_methods* methods(const sqlite3_io_methods* of)
    {
        // One table serves the files opened here. It is filled again at each open, and each
        // forwarding entry finds the real methods through real(f), so a file reaches its own real
        // table whatever was opened after it. The one field kept from the copy is iVersion, which
        // tells SQLite which of the later entries exist.
        static sqlite3_io_methods m;
        m = *of;
        m.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return failing ? fault(SQLITE_IOERR_READ) : real(f)->pMethods->xRead(real(f), b, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            return failing ? fault(SQLITE_IOERR_WRITE) : real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        // Truncating, asking the size and locking go on working while `failing` is set. The fault
        // then shows as a failed read, write or sync, and not as a database that seems busy or
        // locked.
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        m.xSync = [](sqlite3_file* f, int flags) {
            return failing ? fault(SQLITE_IOERR_FSYNC) : real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        // The index of the write-ahead log lives in shared memory and is reached through these
        // four entries, not through xRead, so it stays usable during a fault.
        m.xShmMap = [](sqlite3_file* f, int pg, int size, int extend, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), pg, size, extend, p);
        };
        m.xShmLock = [](sqlite3_file* f, int at, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), at, n, flags); };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
            *p = nullptr;
            return SQLITE_OK;
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); };
        return &m;
    }

    // Borrowed from SQLite, which owns it; vfs_ below is ours and must stay at one address while
    // it is registered.
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

// A throwaway server of a test's own (initdb in a temporary folder, as an unprivileged user
// when run as root), on a free port of 127.0.0.1 without passwords: its processes may be
// stopped without stopping the server every other test shares. Continued and removed
// again whatever the test does.
class OwnServer {
public:
    // Finds the server's programs, creates a data folder and starts the server, leaving started_
    // false if a step fails. A caller tells the two failures apart: hasBinaries() false means
    // nothing is installed, and the test is skipped; started() false with programs present is a
    // failed test.
    OwnServer()
    {
        // The loop overwrites bin_ at each version that has an executable initdb, so the last one
        // in the order of names wins: with folders 15 and 16 both usable, 16 is taken.
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& v : versions)
            if (QFileInfo(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)).isExecutable())
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
        if (bin_.isEmpty() || !dir_.isValid())
            return;
        // initdb and the server refuse to run as root. run() then starts them as nobody, who can
        // write only if the temporary folder, made for its creator alone, is handed over first.
        if (::getuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody"), dir_.path()});
        const QString data = dir_.filePath(QStringLiteral("data"));
        port_ = freePort();
        // pg_ctl runs only if initdb succeeded. -w makes it return once the server accepts
        // connections, so no caller has to poll. The socket is put in the temporary folder, which
        // the server's user can write whatever the system's own socket folder allows. With fsync
        // off the data would not survive a crash of the machine, which does not matter for a
        // folder that is thrown away.
        started_ = run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("orvane"),
                                                  QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("--locale=C"),
                                                  QStringLiteral("--encoding=UTF8"), QStringLiteral("--no-sync")})
                   && run(QStringLiteral("pg_ctl"),
                          {QStringLiteral("-D"), data, QStringLiteral("-l"), dir_.filePath(QStringLiteral("server.log")),
                           QStringLiteral("-w"), QStringLiteral("-s"), QStringLiteral("-o"),
                           QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(dir_.path()).arg(port_),
                           QStringLiteral("start")});
    }
    // The order matters. A stopped process does not act on the shutdown signal, so the server is
    // continued before pg_ctl asks it to end. The immediate mode skips the closing checkpoint, as
    // the data is not wanted any more. The folder goes last, when dir_ is destroyed after this
    // body.
    ~OwnServer()
    {
        thaw();
        if (started_)
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                                           QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool hasBinaries() const { return !bin_.isEmpty(); }
    bool started() const { return started_; }
    QString connectionString(const QString& schema) const
    {
        // The password is empty because initdb was told to trust local connections. The schema is
        // the caller's choice, so that tests sharing a server could keep apart.
        return db::serverConnectionString(
            {QStringLiteral("127.0.0.1"), QString::number(port_), QStringLiteral("postgres"), QStringLiteral("orvane"), schema},
            QString());
    }
    // Stops the server's processes, the postmaster first, so that none is started meanwhile.
    void freeze()
    {
        // The first line of postmaster.pid is the process number of the postmaster. If the file
        // cannot be opened nothing is stopped, and the statements that follow would simply be
        // answered.
        QFile pidFile(dir_.filePath(QStringLiteral("data/postmaster.pid")));
        if (!pidFile.open(QIODevice::ReadOnly))
            return;
        const pid_t master = pid_t(pidFile.readLine().trimmed().toInt());
        stop(master);
        // The server's other processes are children of the postmaster, so /proc is searched for
        // processes whose parent it is. Entries without a readable stat file are passed over,
        // among them processes that ended since the folder was listed.
        for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // The second field of stat is the program's name in brackets, which may itself hold
            // blanks and brackets, so the line is cut after the last ")". From "412 (postgres) S
            // 400 412" remains "S 400 412": the first field is the state and the second, 400, the
            // parent.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == master)
                stop(pid_t(p.toInt()));
        }
    }
    void thaw()
    {
        // Clearing the list makes a second call do nothing, which matters because a test's own
        // guard and the destructor both call this.
        for (pid_t p : std::as_const(stopped_))
            ::kill(p, SIGCONT);
        stopped_.clear();
    }

private:
    // Runs one of the server's programs to its end, as nobody when the test runs as root. The "--"
    // ends runuser's own options, so that a -D meant for initdb is not read by runuser. Only a
    // normal exit with code 0 within two minutes counts as success; the output goes straight to
    // the test's own.
    bool run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        if (::getuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), bin_ + tool} + args);
        else
            p.start(bin_ + tool, args);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    void stop(pid_t p)
    {
        // Names under /proc that are no number turn into 0, and kill with 0 would stop the
        // caller's own process group, the test included. Only processes that were really signalled
        // are remembered for thaw().
        if (p > 0 && ::kill(p, SIGSTOP) == 0)
            stopped_.push_back(p);
    }

    QTemporaryDir dir_;
    QString bin_;
    int port_ = 0;
    bool started_ = false;
    QList<pid_t> stopped_;
};

// Qt Test runs each private slot as a test, and a slot named like another with "_data" added fills
// the table of rows for it. init() and cleanup() run around each row, not just around each
// function, so every row starts from the same two banks and two empty tables.
class TestDb : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The connection string of the running test's database, set by init(). Tests hand it to worker
    // processes and threads, which open connections of their own with it.
    QString cs;

    db::Connection conn() { return db::Connection::open(cs); }
    QString path() const { return db::dataSourceOf(cs); }

    // Starts the worker program on this test's database: the connection string comes first, then
    // the mode and its arguments. Its standard error goes to the test's output while its standard
    // output stays readable, since several tests wait for a word printed there. The process
    // belongs to the test object, and start() does not wait, so the caller waits for output or for
    // the end.
    QProcess* worker(const QStringList& args)
    {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ORVANE_DB_WORKER), QStringList{cs} + args);
        return p;
    }

private slots:
    void init()
    {
        // The name of the test function goes into the connection string. The rows of a data-driven
        // test share that name, which is why the database is dropped before it is created; a run
        // that was broken off could leave one behind too.
        cs = dbtest::newConnectionString(dir, QString::fromLatin1(QTest::currentTestFunction()));
        db::Connection::dropDatabase(cs);
        db::Connection c = db::Connection::createDatabase(cs);
        // Many expectations below rest on these rows: two banks, of which only 001 has an amount
        // (12.5) and 002 has NULL. The doubled quote in the second name is stored as a single one.
        // The other two tables start empty.
        c.executeScript(QStringLiteral(R"(
            create table "銀行資料" ("銀行代號" text not null primary key, "銀行名稱" text, "額度" double precision);
            create table "明細" ("單號" text not null, "序" integer not null, "內容" text, primary key ("單號","序"));
            create table "單號" ("號" integer not null primary key, "誰" text);
            insert into "銀行資料" values ('001', '台灣銀行', 12.5), ('002', '50%折扣''s', null);
        )"));
    }
    void cleanup() { db::Connection::dropDatabase(cs); }

    void openByConnectionString()
    {
        if (dbtest::onServer()) {
            QVERIFY(!db::isFileDatabase(cs));
            QVERIFY(db::describeDatabase(cs).startsWith(QStringLiteral("PostgreSQL ")));
            // The description is a text for people to read, so the password in the connection
            // string must not turn up in it.
            QVERIFY(!db::describeDatabase(cs).contains(QStringLiteral("kvor7158")));
            QVERIFY(conn().path().isEmpty());
            return;
        }
        // A string with provider parts in front still opens the same file: of its parts, the data
        // source decides where the data is.
        const QString full = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=x;Data Source=") + path();
        QCOMPARE(db::dataSourceOf(full), path());
        QVERIFY(db::isFileDatabase(full));
        db::Connection c = db::Connection::open(full);
        QCOMPARE(c.scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
        // Unlike the journal mode, synchronous and wal_autocheckpoint are settings of the
        // connection and are not stored in the file, so reading them back shows what opening set
        // on this very handle.
        QCOMPARE(c.scalar(QStringLiteral("pragma synchronous")).toInt(), 2); // FULL
        // The log is folded in after a commit, never inside it.
        QCOMPARE(c.scalar(QStringLiteral("pragma wal_autocheckpoint")).toInt(), 0);
    }

    void serverConnectionStringKeepsItsParts()
    {
        const QString s = db::serverConnectionString({QStringLiteral("/tmp/a;b"), QStringLiteral("5433"),
                                                      QStringLiteral("店 db"), QStringLiteral("u"), QString()},
                                                     QStringLiteral("pw"));
        QVERIFY(!db::isFileDatabase(s));
        QCOMPARE(s.count(u';'), 2); // a ";" of a value never ends the data source
        // The host comes back with its ";" in place, so it was encoded and not cut off or dropped.
        QCOMPARE(db::describeDatabase(s), QStringLiteral("PostgreSQL /tmp/a;b:5433/店 db"));
    }

    void parametersAreLiteral()
    {
        db::Connection c = conn();
        // Quotes and % in a value match themselves only; nothing of the value reaches the SQL.
        const QString tricky = QStringLiteral("50%折扣's");
        QCOMPARE(c.query(QStringLiteral(R"(select "銀行代號" from "銀行資料" where "銀行名稱" = ?)"), {tricky}).size(), 1);
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "銀行名稱" like ?)"), {QStringLiteral("%")})
                     .size(), 2); // like with a bound pattern still works as a pattern
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "銀行名稱" = ?)"),
                         {QStringLiteral("' or '1'='1")}).size(), 0);
        // One placeholder and no value is an error of the caller. Bound silently as NULL it would
        // return a row that looks like an answer.
        QVERIFY_THROWS_EXCEPTION(db::Error, c.query(QStringLiteral("select ?"), {}));
        // A "?" inside a literal or a quoted name is no placeholder.
        QCOMPARE(c.scalar(QStringLiteral("select '?' || ?"), {QStringLiteral("x")}).toString(), QStringLiteral("?x"));
    }

    void parameterTypesFollowTheirPlace()
    {
        db::Connection c = conn();
        // A number against a text column, a text against a number column, a whole number
        // as substr's length, a whole double into an integer column.
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "銀行代號" = ?)"), {QStringLiteral("001")}).size(), 1);
        // The amount column holds the number 12.5 and the value is the text "12.5". The comparison
        // is made as the column's type asks, or it would match nothing on one engine and be
        // refused on the other.
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "銀行資料" where "額度" = ?)"), {QStringLiteral("12.5")}).size(), 1);
        QCOMPARE(c.scalar(QStringLiteral(R"(select substr("銀行代號", 1, ?) from "銀行資料" where "銀行代號" = '001')"),
                          {qint64(2)}).toString(), QStringLiteral("00"));
        // The key arrives as 3.0 and must be stored as the integer 3, which the next query looks
        // up; the number 7 goes into a text column and reads back as "7".
        QCOMPARE(c.exec(QStringLiteral(R"(insert into "明細" values (?, ?, ?))"), {QStringLiteral("A"), 3.0, 7}), 1);
        QCOMPARE(c.scalar(QStringLiteral(R"(select "內容" from "明細" where "序" = ?)"), {3}).toString(), QStringLiteral("7"));
    }

    void doubleReadsBackWhole()
    {
        db::Connection c = conn();
        // 12345678.91 has no exact binary form. The number must return bit for bit, and its text
        // must show the ten digits that were entered, neither shortened to an exponent nor with
        // the tail of the binary value.
        c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = ? where "銀行代號" = '001')"), {12345678.91});
        const db::Row r = c.query(QStringLiteral(R"(select "額度" from "銀行資料" where "銀行代號" = '001')")).first();
        QCOMPARE(r.number(0), 12345678.91);
        QCOMPARE(r.text(0), QStringLiteral("12345678.91"));
    }

    void rowsByNameAndPosition()
    {
        db::Connection c = conn();
        // Ordered by the first column, so r[0] is bank 001 and r[1] is 002. A value is reached by
        // the column's name or by its position counted from 0.
        const db::Rows r = c.query(QStringLiteral(R"(select * from "銀行資料" order by 1)"));
        QCOMPARE(r.columns(), QStringList({QStringLiteral("銀行代號"), QStringLiteral("銀行名稱"), QStringLiteral("額度")}));
        QCOMPARE(r[0].text(QStringLiteral("銀行名稱")), QStringLiteral("台灣銀行"));
        QCOMPARE(r[0].text(1), QStringLiteral("台灣銀行"));
        QCOMPARE(r[0].number(2), 12.5);
        QVERIFY(r[1].isNull(QStringLiteral("額度")));
        QCOMPARE(r[1].text(2), QString()); // NULL reads as empty text
        // An unknown column name throws. An empty value in its place would be indistinguishable
        // from the NULL read just above.
        QVERIFY_THROWS_EXCEPTION(db::Error, r[0].value(QStringLiteral("無此欄")));
    }

    void nullsFirstWhenAsked()
    {
        db::Connection c = conn();
        // The engines disagree when nothing is said: SQLite sorts NULL as the smallest value,
        // PostgreSQL as the largest. Stating the place gives one order on both. Bank 002 is the
        // row without an amount, first in the one query and last of two in the other.
        const db::Rows r = c.query(QStringLiteral(R"(select "銀行代號" from "銀行資料" order by "額度" nulls first)"));
        QCOMPARE(r[0].text(0), QStringLiteral("002"));
        QCOMPARE(c.query(QStringLiteral(R"(select "銀行代號" from "銀行資料" order by "額度" desc nulls last)"))[1].text(0),
                 QStringLiteral("002"));
    }

    void rollbackUnlessCommitted()
    {
        db::Connection c = conn();
        // The exception leaves the block through tx, whose destructor rolls back before the
        // handler runs. Both the delete and the insert are undone, so the count is 2 again, not 0
        // and not 1.
        try {
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(delete from "銀行資料")"));
            c.exec(QStringLiteral(R"(insert into "銀行資料" values ('003', 'x', 0))"));
            throw std::runtime_error("failure halfway");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 2);
        {
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(delete from "銀行資料" where "銀行代號" = ?)"), {QStringLiteral("001")});
            tx.commit();
        }
        // Counted over another connection, which sees only what was committed: two banks less the
        // deleted 001.
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 1);
    }

    void failedStatementEndsTheTransaction()
    {
        // The server aborts a transaction at its first error; the file is held to the same.
        db::Connection c = conn();
        {
            // The insert of 009 succeeds and 001 then fails as a duplicate. From there on nothing
            // more may run: the delete is refused and so is the commit, and the count afterwards
            // is 2, neither 3 nor 0. The commit has to throw, because PostgreSQL itself answers
            // the commit of a failed transaction with a rollback and no error, and a caller would
            // take the save for done.
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values ('009'))"));
            QVERIFY_THROWS_EXCEPTION(db::Error, c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values ('001'))")));
            QVERIFY_THROWS_EXCEPTION(db::Error, c.exec(QStringLiteral(R"(delete from "銀行資料")")));
            QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
        }
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 2);
    }

    void batchRunsInOrderAndStopsAtItsFirstFault()
    {
        db::Connection c = conn();
        const QString add = QStringLiteral(R"(insert into "明細" values (?, ?, ?))");
        // Run twice on its own so that the batch below meets a text the server already holds as a
        // prepared statement, next to texts it has not seen.
        c.exec(add, {QStringLiteral("K"), 1, QStringLiteral("kept")});
        c.exec(add, {QStringLiteral("K"), 2, QStringLiteral("kept")}); // the text is now kept by name
        {
            db::Transaction tx(c);
            const qint64 before = db::roundTrips();
            const std::vector<int> n = c.execAll({{add, {QStringLiteral("A"), 1, QStringLiteral("一")}},
                                                  {add, {QStringLiteral("A"), 2, QStringLiteral("二")}},
                                                  {QStringLiteral(R"(update "明細" set "內容" = "內容" || ? where "單號" = ?)"),
                                                   {QStringLiteral("!"), QStringLiteral("A")}},
                                                  {QStringLiteral(R"(delete from "明細" where "單號" = ?)"), {QStringLiteral("Z")}}});
            // One count for each statement, in their order: each insert adds one row, the update
            // reaches both rows of A, and the delete finds no Z.
            QCOMPARE(n, (std::vector<int>{1, 1, 2, 0}));
            // One round trip to the server for the batch; the file counts each statement.
            QCOMPARE(db::roundTrips() - before, dbtest::onServer() ? 1 : 4);
            tx.commit();
        }
        const db::Rows r = c.query(QStringLiteral(R"(select "序", "內容" from "明細" where "單號" = 'A' order by "序")"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1].text(1), QStringLiteral("二!"));
        // The second and third batch of the same texts run them kept by name on the server.
        for (int run = 0; run < 3; ++run) {
            const std::vector<db::Rows> read =
                c.queryAll({{QStringLiteral(R"(select "內容" from "明細" where "單號" = ? order by "序")"), {QStringLiteral("A")}},
                            {QStringLiteral(R"(select count(*) from "明細" where "單號" = ?)"), {QStringLiteral("Z")}}});
            QCOMPARE(read.size(), size_t(2));
            QCOMPARE(read[0].size(), 2);
            QCOMPARE(read[0][0].text(0), QStringLiteral("一!"));
            QCOMPARE(read[1].first().integer(0), 0);
        }
        {
            db::Transaction tx(c);
            try {
                // The first insert is valid, the second repeats the key (A, 1) that is already
                // stored. The whole batch goes with its transaction, so the count afterwards is 4:
                // two rows of K and two of A, and no B.
                c.execAll({{add, {QStringLiteral("B"), 1, QStringLiteral("x")}},
                           {add, {QStringLiteral("A"), 1, QStringLiteral("dup")}},
                           {add, {QStringLiteral("B"), 2, QStringLiteral("x")}}});
                QFAIL("duplicate accepted");
            } catch (const db::Error& e) {
                QVERIFY(e.isDuplicateKey());
            }
        }
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 4);
        // The connection serves the next statement as before.
        QCOMPARE(c.exec(add, {QStringLiteral("C"), 1, QStringLiteral("y")}), 1);
    }

    void batchGathersUntilTheConnectionIsTaken()
    {
        db::Connection c = conn();
        const QString add = QStringLiteral(R"(insert into "明細" values (?, ?, ?))");
        db::Transaction tx(c);
        const qint64 before = db::roundTrips();
        std::vector<int> changed;
        db::Batch batch(c);
        // The callback gets the number of rows its statement changed, but only once the statement
        // has run. Until then nothing is sent and `changed` stays empty.
        batch.add(add, {QStringLiteral("A"), 1, QStringLiteral("一")}, [&](int n) { changed.push_back(n); });
        batch.add({{add, {QStringLiteral("A"), 2, QStringLiteral("二")}}});
        QCOMPARE(db::roundTrips() - before, 0);
        // A read through the batch sees what was gathered before it.
        QCOMPARE(batch.connection().scalar(QStringLiteral(R"(select count(*) from "明細" where "單號" = 'A')")).toInt(), 2);
        QCOMPARE(changed, std::vector<int>{1});
        QCOMPARE(db::roundTrips() - before, dbtest::onServer() ? 2 : 3);
        // No row has the key Z, so the callback gets 0 and throws, and the exception comes out of
        // send(). By then both statements have run: the file's count goes from 3 to 5, the
        // server's from 2 to 3. The batch is empty after the failure, so the second send() cannot
        // run them again.
        batch.add(QStringLiteral(R"(delete from "明細" where "單號" = ?)"), {QStringLiteral("Z")},
                  [](int n) { if (n == 0) throw std::runtime_error("none"); });
        batch.add(add, {QStringLiteral("A"), 3, QStringLiteral("三")});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, batch.send());
        QVERIFY(batch.empty());
        batch.send(); // nothing left: no round trip
        QCOMPARE(db::roundTrips() - before, dbtest::onServer() ? 3 : 5);
    }

    void commitReadingReadsWhatTheTransactionLeft()
    {
        db::Connection c = conn();
        const QString add = QStringLiteral(R"(insert into "明細" values (?, ?, ?))");
        const QString lines = QStringLiteral(R"(select "序", "內容" from "明細" where "單號" = ? order by "序")");
        const QString bank = QStringLiteral(R"(select "額度" from "銀行資料" where "銀行代號" = ?)");
        // Three runs: from the second on, the server runs the texts kept by name.
        for (int run = 1; run <= 3; ++run) {
            db::Transaction tx(c);
            c.exec(add, {QStringLiteral("A"), run, QStringLiteral("行%1").arg(run)});
            c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = ? where "銀行代號" = '001')"), {run});
            // The reads run inside the transaction after its writes and come back with the commit
            // in one call. In run 2 the lines are those of runs 1 and 2 and the amount is 2. When
            // the call returns the transaction is over, so neither tx nor the connection counts as
            // active.
            const std::vector<db::Rows> read = tx.commitReading({{lines, {QStringLiteral("A")}}, {bank, {QStringLiteral("001")}}});
            QVERIFY(!tx.active());
            QVERIFY(!c.inTransaction());
            QCOMPARE(read.size(), size_t(2));
            QCOMPARE(read[0].size(), run);
            QCOMPARE(read[0][run - 1].text(1), QStringLiteral("行%1").arg(run));
            QCOMPARE(read[1].first().integer(0), run);
        }
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 3);
        {
            // With an empty list of reads the call still commits: the row of B makes the fourth.
            db::Transaction tx(c); // nothing to read: a plain commit
            c.exec(add, {QStringLiteral("B"), 1, QString()});
            QVERIFY(tx.commitReading({}).empty());
        }
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 4);
    }

    void commitReadingThatFailsKeepsNothing_data()
    {
        QTest::addColumn<bool>("failBefore"); // a write failed before; else a read fails
        QTest::newRow("a write failed before") << true;
        QTest::newRow("a read fails") << false;
    }

    void commitReadingThatFailsKeepsNothing()
    {
        QFETCH(bool, failBefore);
        db::Connection c = conn();
        const QString add = QStringLiteral(R"(insert into "明細" values (?, ?, ?))");
        std::vector<db::Rows> read;
        {
            db::Transaction tx(c);
            c.exec(add, {QStringLiteral("A"), 1, QStringLiteral("一")});
            if (failBefore)
                QVERIFY_THROWS_EXCEPTION(db::Error, c.exec(add, {QStringLiteral("A"), 1, QStringLiteral("dup")}));
            // The two rows fail at different points. After a failed write both reads are valid,
            // and it is the spoilt transaction that refuses them; otherwise the second read names
            // a table that does not exist, and the good writes before it must be undone as well.
            const QString missing = failBefore ? QStringLiteral(R"(select * from "明細")")
                                               : QStringLiteral(R"(select * from "無此表")");
            // Because the call throws, the assignment never happens and `read` stays empty: a
            // caller cannot get the first read's rows out of a transaction that was not stored.
            QVERIFY_THROWS_EXCEPTION(db::Error, read = tx.commitReading({{QStringLiteral(R"(select * from "明細")"), {}},
                                                                         {missing, {}}}));
            QVERIFY(!tx.active());
        }
        QVERIFY(read.empty());
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 0);
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 0);
    }

    // Writes held for the commit: they ride on the commit's exchange, or go first when
    // anything else runs before it; a checked write is sent at once; a failed held write
    // skips the commit.
    void writesSentWithTheCommit_data()
    {
        QTest::addColumn<QString>("then");   // what follows the held writes
        QTest::addColumn<int>("serverTrips"); // from the transaction's start to its end
        QTest::addColumn<int>("rows");        // of 明細 afterwards
        // One exchange carries everything: the begin, the two held writes and the commit. With
        // reads added it is still one.
        QTest::newRow("the commit") << "commit" << 1 << 2;
        QTest::newRow("the commit with reads") << "commitReading" << 1 << 2;
        // Three exchanges: the held writes with the begin, then the read, then the commit.
        QTest::newRow("a read first") << "read" << 3 << 2;
        // Two exchanges: the callback needs its count before the commit is decided, so the writes
        // go out at once, and the commit follows alone.
        QTest::newRow("a checked write") << "checked" << 2 << 2;
        // Two exchanges: the one that failed and the rollback after it. The first insert was valid
        // but goes with the rest, so no row is left.
        QTest::newRow("a held write fails") << "duplicate" << 2 << 0; // and the rollback
    }

    void writesSentWithTheCommit()
    {
        QFETCH(QString, then);
        QFETCH(int, serverTrips);
        QFETCH(int, rows);
        db::Connection c = conn();
        const QString add = QStringLiteral(R"(insert into "明細" values (?, ?, ?))");
        const QString count = QStringLiteral(R"(select count(*) from "明細")");
        // Taken before the transaction starts, so that a begin sent separately would be counted
        // and would break the expected numbers.
        const qint64 before = db::roundTrips();
        {
            db::Transaction tx(c);
            db::Batch batch(c);
            batch.add(add, {QStringLiteral("A"), 1, QStringLiteral("一")});
            // For the failing row both inserts carry the key (A, 1). The fault lies in the second
            // one, so it shows that a write which had already succeeded in the same exchange is
            // undone.
            batch.add(add, {QStringLiteral("A"), then == "duplicate" ? 1 : 2, QStringLiteral("二")});
            if (then == "checked")
                batch.add(QStringLiteral(R"(update "明細" set "內容" = ? where "單號" = ?)"), {QStringLiteral("改"), QStringLiteral("A")},
                          [](int changed) { QCOMPARE(changed, 2); });
            batch.sendWithCommit();
            QVERIFY(batch.empty());
            if (then == "read") // the held writes run first: the read sees them
                QCOMPARE(c.scalar(count).toInt(), 2);
            if (then == "commitReading") {
                QCOMPARE(tx.commitReading({{count, {}}}).front().first().integer(0), 2);
            } else if (then == "duplicate") {
                // sendWithCommit() has handed the writes over without running them, so their
                // failure appears only here. A caller must be ready for commit() to throw a
                // statement's error, such as a duplicate key.
                QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
                QVERIFY(!tx.active());
            } else {
                tx.commit();
            }
        }
        if (dbtest::onServer())
            QCOMPARE(db::roundTrips() - before, serverTrips);
        QVERIFY(!c.inTransaction());
        QCOMPARE(conn().scalar(count).toInt(), rows);
    }

    void duplicateKeyAndAffectedRows()
    {
        db::Connection c = conn();
        try {
            c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values (?))"), {QStringLiteral("001")});
            QFAIL("duplicate accepted");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        c.exec(QStringLiteral(R"(insert into "明細" values ('A', 1, 'x'))"));
        try {
            c.exec(QStringLiteral(R"(insert into "明細" values ('A', 1, 'y'))"));
            QFAIL("duplicate pair accepted");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        try {
            // The key column forbids NULL, so this insert breaks a constraint too. Callers react
            // to a duplicate key in their own way, so other violations must not pass for one.
            c.exec(QStringLiteral(R"(insert into "明細" values (null, 1, 'y'))"));
            QFAIL("null key accepted");
        } catch (const db::Error& e) {
            QVERIFY(!e.isDuplicateKey()); // another constraint, not a duplicate
        }
        // The result is the number of rows the statement reached: 2 without a condition, and 0 for
        // an unknown bank, which is no error.
        QCOMPARE(c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = 1)")), 2);
        QCOMPARE(c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = 1 where "銀行代號" = ?)"), {QStringLiteral("999")}), 0);
    }

    void tablesAndColumns()
    {
        db::Connection c = conn();
        c.executeScript(QStringLiteral(R"(create view "v" as select "銀行名稱", "銀行代號" from "銀行資料")"));
        // The names come sorted by their code points: 單 is U+55AE, 明 U+660E and 銀 U+9280. The view
        // is absent here and listed by views() alone.
        QCOMPARE(c.tables(), QStringList({QStringLiteral("單號"), QStringLiteral("明細"), QStringLiteral("銀行資料")}));
        QCOMPARE(c.views(), QStringList({QStringLiteral("v")}));
        // A view's columns come in the order of its own select list, here the reverse of the
        // table's.
        QCOMPARE(c.columns(QStringLiteral("v")), QStringList({QStringLiteral("銀行名稱"), QStringLiteral("銀行代號")}));
        const std::vector<db::Column> cols = c.columnInfo(QStringLiteral("明細"));
        QCOMPARE(int(cols.size()), 3);
        QVERIFY(cols[0].primaryKey && cols[0].notNull && cols[1].primaryKey);
        QVERIFY(!cols[2].primaryKey && !cols[2].notNull);
        // Types are compared in capitals although the script declared them in small letters, so
        // code may test for a part such as INT on both engines without minding the case.
        QVERIFY(cols[1].type.contains(QStringLiteral("INT")));
        QVERIFY(c.columnInfo(QStringLiteral("銀行資料"))[2].type.startsWith(QStringLiteral("DOUBLE")));
        QVERIFY(c.hasTable(QStringLiteral("銀行資料")));
        QVERIFY(!c.hasTable(QStringLiteral("x")));
    }

    void scriptPartsPerEngine()
    {
        db::Connection c = conn();
        // A marker line switches the engine for what follows it, until the next marker. The part
        // for the other engine must be skipped whole and not merely fail, and "all" turns both
        // back on.
        c.executeScript(QStringLiteral("-- engine: sqlite\ncreate table \"f\" (x text);\n"
                                       "-- engine: postgresql\ncreate table \"s\" (x text);\n"
                                       "-- engine: all\ncreate table \"b\" (x text);\n"));
        QVERIFY(c.hasTable(QStringLiteral("b")));
        QCOMPARE(c.hasTable(QStringLiteral("s")), dbtest::onServer());
        QCOMPARE(c.hasTable(QStringLiteral("f")), !dbtest::onServer());
    }

    void likeIsBlindToCaseAndEscapesOnlyWhenTold_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("codes");
        // Left alone the engines differ twice: PostgreSQL's like minds the case and takes a
        // backslash as its escape character unasked, SQLite's does neither. The rows state one
        // rule for both. The five texts stored by the test are 1 "ABC", 2 "abd", 3 "5%折扣", 4 "a_x"
        // and 5 "c:\d".
        const QString plain = QStringLiteral(R"(select "單號" from "明細" where "內容" like ? order by "單號")");
        const QString escaped = QStringLiteral(R"(select "單號" from "明細" where "內容" like ? escape '\' order by "單號")");
        QTest::newRow("lower case begins") << plain << QStringLiteral("ab%") << QStringList{"1", "2"};
        QTest::newRow("percent typed") << escaped << u'%' + db::likeLiteral(QStringLiteral("5%")) + u'%' << QStringList{"3"};
        QTest::newRow("underscore typed") << escaped << u'%' + db::likeLiteral(QStringLiteral("_x")) + u'%' << QStringList{"4"};
        QTest::newRow("backslash typed") << escaped << u'%' + db::likeLiteral(QStringLiteral("\\")) + u'%' << QStringList{"5"};
        // Without an escape clause the backslash is an ordinary character, so the pattern means
        // "contains a backslash" and finds text 5. Read as an escape it would mean "ends with a
        // percent sign" and find nothing.
        QTest::newRow("backslash without escape") << plain << QStringLiteral("%\\%") << QStringList{"5"};
        QTest::newRow("chinese contains") << plain << QStringLiteral("%折扣%") << QStringList{"3"};
        QTest::newRow("not like") << QStringLiteral(R"(select "單號" from "明細" where not "內容" like ? order by "單號")")
                                  << QStringLiteral("%b%") << QStringList{"3", "4", "5"};
    }
    void likeIsBlindToCaseAndEscapesOnlyWhenTold()
    {
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        QFETCH(QStringList, codes);
        db::Connection c = conn();
        const QStringList texts = {QStringLiteral("ABC"), QStringLiteral("abd"), QStringLiteral("5%折扣"),
                                   QStringLiteral("a_x"), QStringLiteral("c:\\d")};
        // Each text gets its place counted from 1 as its key; these are the codes the rows expect.
        for (int i = 0; i < texts.size(); ++i)
            c.exec(QStringLiteral(R"(insert into "明細" values (?, 1, ?))"), {QString::number(i + 1), texts[i]});
        QStringList got;
        for (const db::Row& r : c.query(sql, {pattern}))
            got << r.text(0);
        QCOMPARE(got, codes);
    }

    void beginsWithAsARange()
    {
        db::Connection c = conn();
        for (const QString& k : {QStringLiteral("AB1"), QStringLiteral("AB2"), QStringLiteral("AC1"), QStringLiteral("AB")})
            c.exec(QStringLiteral(R"(insert into "明細" values (?, 1, null))"), {k});
        // The prefix is given in small letters and the keys are stored in capitals, yet they are
        // found. The lower end is included, so the key AB itself belongs to the range; the upper
        // end is not, and AC1 stays outside. Plain comparisons on the key column can be served by
        // its index.
        const db::PrefixRange r = db::beginsWith(QStringLiteral("ab"));
        QStringList got;
        for (const db::Row& row : c.query(QStringLiteral(R"(select "單號" from "明細" where "單號" >= ? and "單號" < ? order by "單號")"),
                                          {r.lower, r.upper}))
            got << row.text(0);
        QCOMPARE(got, QStringList({QStringLiteral("AB"), QStringLiteral("AB1"), QStringLiteral("AB2")}));
        // An empty prefix must not give an empty range: its limits take in all four keys.
        const db::PrefixRange all = db::beginsWith(QString());
        QCOMPARE(c.query(QStringLiteral(R"(select 1 from "明細" where "單號" >= ? and "單號" < ?)"), {all.lower, all.upper}).size(), 4);
    }

    // The statements a column list makes: Chinese names and a quote inside a name quoted as
    // q() does, the values bound in the columns' order (keys last), on the engine.
    void statementsFromAColumnList()
    {
        QCOMPARE(db::insertStatement(QStringLiteral("明細"), {QStringLiteral("單號"), QStringLiteral("序")}),
                 QStringLiteral(R"(insert into "明細" ("單號", "序") values (?, ?))"));
        // The last argument is the number of rows: the group of placeholders is repeated, so one
        // statement inserts several rows whose values are bound one row after the other.
        QCOMPARE(db::insertStatement(QStringLiteral("明細"), {QStringLiteral("單號")}, 2),
                 QStringLiteral(R"(insert into "明細" ("單號") values (?), (?))"));
        QCOMPARE(db::updateStatement(QStringLiteral("明細"), {QStringLiteral("內容")}, {QStringLiteral("單號"), QStringLiteral("序")}),
                 QStringLiteral(R"(update "明細" set "內容" = ? where "單號" = ? and "序" = ?)"));
        // The quote inside the name is doubled, or it would end the quoted name. Without key
        // columns there is no where clause at all, and the statement changes every row of the
        // table.
        QCOMPARE(db::updateStatement(QStringLiteral("a\"b"), {QStringLiteral("x"), QStringLiteral("y")}, {}),
                 QStringLiteral(R"(update "a""b" set "x" = ?, "y" = ?)"));

        db::Connection c = conn();
        // The columns are listed in another order than the table declares them, and the values
        // follow the list. Had the statement leaned on the table's order, 甲 would have landed in
        // the key.
        const QStringList cols = {QStringLiteral("內容"), QStringLiteral("序"), QStringLiteral("單號")};
        c.exec(db::insertStatement(QStringLiteral("明細"), cols, 2), {QStringLiteral("甲"), 1, QStringLiteral("A"),
                                                                     QStringLiteral("乙"), 2, QStringLiteral("A")});
        // The new value is bound first and the keys after it: 丙 goes to the row (A, 2) only, which
        // is why the result is 1 and row 1 still reads 甲.
        QCOMPARE(c.exec(db::updateStatement(QStringLiteral("明細"), {QStringLiteral("內容")},
                                            {QStringLiteral("單號"), QStringLiteral("序")}),
                        {QStringLiteral("丙"), QStringLiteral("A"), 2}),
                 1);
        QStringList got;
        for (const db::Row& r : c.query(QStringLiteral(R"(select "序", "內容" from "明細" where "單號" = 'A' order by "序")")))
            got << r.text(0) + r.text(1);
        QCOMPARE(got, QStringList({QStringLiteral("1甲"), QStringLiteral("2丙")}));
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown"); // as valueText writes it
        // Takes the expected text as UTF-8 and adds one row: the input, the number it reads as and
        // the way valueText writes that number, with at most 15 significant digits.
        auto row = [](const char* name, const QString& text, double value, const char* shown) {
            QTest::newRow(name) << text << value << QString::fromUtf8(shown);
        };
        // Reading stops at the first character that no longer fits and keeps what came before it:
        // at the second point here, at the letter in " 7x". Blanks are skipped wherever they
        // stand, so "1 2 3" reads as 123. Where nothing fits, the result is 0.
        row("two points", QStringLiteral("12.5.3"), 12.5, "12.5");
        row("point only", QStringLiteral("."), 0, "0");
        row("blank then letters", QStringLiteral(" 7x"), 7, "7");
        row("empty", QString(), 0, "0");
        row("negative", QStringLiteral("-3.25元"), -3.25, "-3.25");
        row("inner blanks", QStringLiteral("1 2 3"), 123, "123");
        row("exponent", QStringLiteral("1.5E2"), 150, "150");
        row("D exponent", QStringLiteral("2d1"), 20, "20");
        row("hex", QStringLiteral("&H1F"), 31, "31");
        row("octal", QStringLiteral("&O17"), 15, "15");
        row("leading point", QStringLiteral(".5"), 0.5, "0.5");
        row("chinese", QStringLiteral("五"), 0, "0");
        // Minus zero equals 0 as a number, so only the expected text shows that the sign is
        // dropped.
        row("minus zero", QStringLiteral("-0.0"), 0, "0");
        // Numbers no double holds read as 0, never as infinity or an error.
        row("past the largest double", QStringLiteral("1e309"), 0, "0");
        row("page count of six bytes", QStringLiteral("9e999"), 0, "0");
        row("negative past the largest", QStringLiteral("-1e309"), 0, "0");
        // The largest double is about 1.7976931348623157e308, and the limit for rounding down to
        // it lies near 1.79769313486231581e308. This value is above that limit and would round to
        // infinity, so it reads as 0; the next row, the largest double itself, is kept.
        row("rounds past the largest", QStringLiteral("1.7976931348623159e308"), 0, "0");
        row("largest double", QStringLiteral("1.7976931348623157e308"), 1.7976931348623157e308, "1.79769313486232e+308");
        row("below the smallest double", QStringLiteral("1e-400"), 0, "0");
        // The smallest positive double is about 4.94e-324. 3e-324 is more than half of it and
        // rounds up to it, whereas 1e-400 is far below half and becomes 0.
        row("smallest double", QStringLiteral("3e-324"), 4.9406564584124654e-324, "4.94065645841247e-324");
        row("exponent of many digits", QStringLiteral("1e99999999999999999999"), 0, "0");
        // The digits alone are 15e-352, too small for a double, and an exponent of 360 alone is
        // too large. Together they give 15e8, which is 1500000000, so neither part may be judged
        // before they are combined.
        row("long zeros then exponent", QStringLiteral("0.") + QString(350, u'0') + QStringLiteral("15e360"), 1.5e9, "1500000000");
        // Past 800 digits the later ones still decide the rounding: 2^53 + 1 and a little more.
        row("many digits", QStringLiteral("9007199254740993.") + QString(790, u'0') + u'1', 9007199254740994.0,
            "9.00719925474099e+15");
        // Whole numbers from 1e15 on are doubles on both engines.
        row("hex of 1e15", QStringLiteral("&H38D7EA4C68000"), 1e15, "1e+15");
        row("long whole number", QStringLiteral("12345678901234567"), 12345678901234568.0, "1.23456789012346e+16");
        // Sixteen F are 2^64 - 1, which the nearest double holds as 2^64. One hex digit more no
        // longer fits in 64 bits and reads as 0, neither wrapped round nor cut off.
        row("hex of 64 bits", QStringLiteral("&HFFFFFFFFFFFFFFFF"), 18446744073709551615.0, "1.84467440737096e+19");
        row("hex past 64 bits", QStringLiteral("&H10000000000000000"), 0, "0");
        row("octal past 64 bits", QStringLiteral("&O2000000000000000000000"), 0, "0");
        row("hex small letters", QStringLiteral("&hff"), 255, "255");
        // The character after &H is a digit in Unicode but no ASCII digit, so it is not read as
        // one.
        row("full-width digit after &H", QStringLiteral("&H１"), 0, "0");
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // Compares the number exactly and its text as well. On a mismatch the number is printed
        // with 17 digits, enough to tell two neighbouring doubles apart. It is called for the
        // program's val() and for Val in SQL, which must agree on each row.
        auto same = [&](const QVariant& got) {
            QVERIFY2(got.toDouble() == value, qPrintable(QString::number(got.toDouble(), 'g', 17)));
            QCOMPARE(db::valueText(got), shown);
        };
        same(db::val(text));
        // The same rule inside SQL.
        same(conn().scalar(QStringLiteral("select Val(?)"), {text}));
    }
    void valReplacedInAnOlderServerDatabase()
    {
        if (!dbtest::onServer())
            QSKIP("the file's Val is the program's own");
        // Puts the database in the state an older program would leave: a Val that merely casts,
        // and a view built on it. The cast would fail on '9e999'. Since the view depends on the
        // function, PostgreSQL would refuse a plain drop of it; the body has to be replaced while
        // the view stands.
        conn().executeScript(QStringLiteral(R"(
            create or replace function val(t text) returns double precision language plpgsql immutable as $$
            begin return cast(t as double precision); end $$;
            create view "頁數" as select Val("內容") as "頁" from "明細";
            insert into "明細" values ('V', 1, '9e999');
        )"));
        // Dropping the kept handles makes the next conn() open a new session, and it is at opening
        // that the function is brought up to date. The old view then reads 0, as the program's own
        // val() does.
        db::Connection::dropKept(cs);
        QCOMPARE(conn().scalar(QStringLiteral(R"(select "頁" from "頁數")")).toDouble(), 0.0);
    }
    void valInSqlOnNullAndNumbers()
    {
        db::Connection c = conn();
        QCOMPARE(c.scalar(QStringLiteral("select Val(null)")).toInt(), 0);
        // Bank 002 has no amount. Its Val is 0 and not NULL, so the sum is 12.5.
        QCOMPARE(c.scalar(QStringLiteral(R"(select sum(Val("額度")) from "銀行資料")")).toDouble(), 12.5);
        // The first table is empty, so the one row comes from Val(7). The first half still has to
        // be accepted: Val takes an integer column and not only text.
        QCOMPARE(c.scalar(QStringLiteral(R"(select Val("序") from "明細" union all select Val(7))")).toDouble(), 7.0);
        QCOMPARE(db::valueText(c.scalar(QStringLiteral("select Val('12')"))), QStringLiteral("12"));
    }

    void keptHandleIsResetAndReused()
    {
        {
            db::Connection c = conn();
            // A temporary table lives as long as its session. It serves as a mark: whoever can
            // still read it has been given the same handle.
            c.exec(QStringLiteral("create temporary table \"kept\" (x integer)"));
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(delete from "銀行資料")"));
            // Closed inside the transaction: the next user must not inherit it.
            c = db::Connection();
            // The connection object was replaced while tx was alive. Ending the transaction after
            // that must do no harm, neither fail nor touch the handle that was given back.
            tx.rollback();
        }
        db::Connection again = conn();
        QVERIFY(!again.inTransaction());
        QCOMPARE(again.scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 2);
        // The same handle: its session's temporary table is still there.
        QCOMPARE(again.scalar(QStringLiteral("select count(*) from \"kept\"")).toInt(), 0);
        again = db::Connection();
        db::Connection::dropKept(cs);
        // Once the kept handles are dropped, a new session answers, and the temporary table is
        // unknown to it.
        QVERIFY_THROWS_EXCEPTION(db::Error, conn().scalar(QStringLiteral("select count(*) from \"kept\"")));
    }

    void replacedFileIsNeverServedByAnOldHandle()
    {
        if (dbtest::onServer())
            QSKIP("only a file can be replaced");
        { db::Connection c = conn(); } // kept
        const QString other = dir.filePath(QStringLiteral("other.mdb"));
        QFile::remove(other);
        {
            db::Connection o = db::Connection::create(other);
            o.executeScript(QStringLiteral(R"(create table "銀行資料" ("銀行代號" text); insert into "銀行資料" values ('X');)"));
        }
        // The handle on the second file is closed before the file is renamed, so that its own log
        // has been folded in and nothing keeps it open under the old name.
        db::Connection::dropKept(other);
        // Replaced with its companions behind the kept handle's back: the handle notices.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path() + suffix);
        QVERIFY(QFile::rename(other, path()));
        // The new file holds the one row X, while the old one held two banks, so a count of 2
        // would mean that the old handle still answered from the removed file.
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 1);
    }

    void writersWaitAndTimeOut()
    {
        db::Connection a = conn();
        db::Transaction ta(a);
        a.exec(QStringLiteral(R"(insert into "單號" values (1, 'a'))"));
        db::Connection b = conn();
        b.setLockWait(200);
        // The file takes one writer at a time; on the server a writer waits for what another
        // holds: here the key the first one wrote.
        const QString clash = QStringLiteral(R"(insert into "單號" values (%1, 'b'))").arg(dbtest::onServer() ? 1 : 3);
        try {
            // Refused at its start, or (the server) at its first statement, which travels with the begin.
            db::Transaction tb(b);
            b.exec(clash);
            QFAIL("a second writer got in");
        } catch (const db::Error& e) {
            QVERIFY(e.isBusy());
            // The clerk's sentence; the engine's own text goes to the box's detail only.
            QCOMPARE(e.message(), QStringLiteral("資料庫正由其他工作站寫入，請稍後再試。"));
            QVERIFY(!e.detail().isEmpty());
        }
        QVERIFY(!b.inTransaction());
        if (dbtest::onServer()) {
            // A transaction refused at its lock (the file refuses it at once) stays refused:
            // nothing of it runs on its own.
            db::Transaction tb(b);
            QVERIFY_THROWS_EXCEPTION(db::Error, b.exec(clash));
            QVERIFY_THROWS_EXCEPTION(db::Error, b.query(QStringLiteral(R"(select count(*) from "單號")")));
            // The refused transaction still counts as open until tb ends. The statements after the
            // refusal must fail too: run outside a transaction they would be stored on their own,
            // without the part that was refused.
            QVERIFY(b.inTransaction());
            QVERIFY_THROWS_EXCEPTION(db::Error, b.exec(QStringLiteral(R"(insert into "單號" values (3, 'b'))")));
            QVERIFY_THROWS_EXCEPTION(db::Error, tb.commit());
        }
        ta.commit();
        db::Transaction tb(b);
        b.exec(QStringLiteral(R"(insert into "單號" values (2, 'b'))"));
        tb.commit();
        // The only row b may own is 2. A row 1 or 3 of b's would mean that a refused statement was
        // stored after all.
        QCOMPARE(a.scalar(QStringLiteral(R"(select count(*) from "單號" where "誰" = 'b' and "號" <> 2)")).toInt(), 0);
    }

    // On the server writers of different rows run side by side; what they share (a number
    // series, a row posted to, a record checked) they take in turn.
    void serverWritersWaitOnlyForWhatTheyShare()
    {
        if (!dbtest::onServer())
            QSKIP("the file has one writer at a time");
        conn().exec(QStringLiteral(R"(insert into "銀行資料" values ('004', 'x', 0), ('007', 'y', 0))"));
        db::Connection a = conn();
        db::Transaction ta(a);
        // Connection a takes three things and keeps them until its commit: the right to draw from
        // one number series, the row of bank 004 and an inserted but uncommitted row 1. The rest
        // of the test shows which of b's actions meet these and which do not.
        a.serialiseOn(QStringLiteral("numbering:單號"));
        a.lockRow(QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), QStringLiteral("004"));
        a.exec(QStringLiteral(R"(insert into "單號" values (1, 'a'))"));
        db::Connection b = conn();
        b.setLockWait(200);
        {
            db::Transaction tb(b);
            b.exec(QStringLiteral(R"(insert into "單號" values (2, 'b'))"));
            b.exec(QStringLiteral(R"(update "銀行資料" set "額度" = "額度" + 1 where "銀行代號" = '007')"));
            tb.commit();
        }
        struct Clash {
            const char* what;
            std::function<void(db::Connection&)> run;
        };
        const Clash clashes[] = {
            {"the same series", [](db::Connection& c) {
                 c.serialiseOn(QStringLiteral("numbering:單號"));
                 // The request for the lock can travel with the next statement instead of making
                 // an exchange of its own, so a read follows it here, and after lockRow below, to
                 // bring a refusal to light.
                 c.scalar(QStringLiteral(R"(select max("號") from "單號")"));
             }},
            {"a posting to the locked row",
             [](db::Connection& c) { c.exec(QStringLiteral(R"(update "銀行資料" set "額度" = "額度" + 1 where "銀行代號" = '004')")); }},
            {"the locked row", [](db::Connection& c) {
                 c.lockRow(QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), QStringLiteral("004"));
                 c.scalar(QStringLiteral("select 1"));
             }},
        };
        for (const Clash& clash : clashes) {
            db::Transaction tb(b);
            try {
                clash.run(b);
                QFAIL(clash.what);
            } catch (const db::Error& e) {
                QVERIFY2(e.isBusy(), clash.what);
            }
        }
        // Another series and another row go on.
        {
            db::Transaction tb(b);
            b.serialiseOn(QStringLiteral("numbering:明細"));
            b.lockRow(QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), QStringLiteral("007"));
            // One row: b's own committed 2. The row 1 that a has inserted is not committed and
            // must not be seen, and reading past it must not wait either.
            QCOMPARE(b.scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 1);
            tb.commit();
        }
        // A transaction alone (a migration) waits for every writer, and every writer for it.
        {
            db::Transaction alone(b, db::Transaction::Alone);
            // Connection a is still in its transaction, so the lone transaction cannot have its
            // turn within the short wait. Like any other it shows this at its first statement.
            QVERIFY_THROWS_EXCEPTION(db::Error, b.scalar(QStringLiteral("select 1")));
        }
        ta.commit();
        // Now the other way round: with a's first transaction over, a holds the database alone,
        // and an ordinary insert of b is refused although it shares no key and no row with a.
        db::Transaction alone(a, db::Transaction::Alone);
        a.exec(QStringLiteral(R"(insert into "單號" values (5, 'a'))"));
        db::Transaction tb(b);
        QVERIFY_THROWS_EXCEPTION(db::Error, b.exec(QStringLiteral(R"(insert into "單號" values (6, 'b'))")));
    }

    // Two connections drawing numbers of one series and posting to one row at once, each in
    // transactions of its own: every number drawn once, every posting counted. Drawn first
    // and drawn late (with the writes and the commit, read back after it) alike.
    void drawsAndPostingsFromTwoConnectionsAtOnce()
    {
        conn().exec(QStringLiteral(R"(insert into "銀行資料" values ('004', 'x', 0), ('007', 'y', 0))"));
        const double before = conn().scalar(QStringLiteral(R"(select "額度" from "銀行資料" where "銀行代號" = '004')")).toDouble();
        const QString draw = QStringLiteral(R"(select coalesce(max("號"), 0) + 1 from "單號")");
        const QString post = QStringLiteral(R"(update "銀行資料" set "額度" = "額度" + 1 where "銀行代號" = '004')");
        int rounds = 0;
        for (const bool late : {false, true}) {
            std::atomic<int> failures{0};
            QMutex m;
            QList<qint64> told; // the numbers the saves said they wrote
            auto writer = [&](const QString& who) {
                try {
                    db::Connection c = conn();
                    c.setLockWait(30000);
                    for (int i = 0; i < 60; ++i) {
                        // The number is returned from the function that may run twice, so only the
                        // run that was committed is recorded. Noted inside the transaction, a
                        // number of an undone first run would be counted as well.
                        const qint64 n = db::retriedOnce([&] {
                            db::Transaction tx(c);
                            // Taken before the highest number is read. Without it both writers
                            // could read the same maximum and draw the same next number.
                            c.serialiseOn(QStringLiteral("numbering:單號"));
                            if (!late) {
                                const qint64 next = c.scalar(draw).toLongLong();
                                c.execAll({{QStringLiteral(R"(insert into "單號" values (?, ?))"), {next, who}}, {post, {}}});
                                tx.commit();
                                return next;
                            }
                            // In the late form the program does not know the number while it
                            // gathers the writes: it passes the returned value on as a parameter,
                            // the number is drawn with the writes and the commit, and lateValue()
                            // gives it after the commit.
                            const QVariant next = c.late(draw);
                            db::Batch b(c);
                            b.add(QStringLiteral(R"(insert into "單號" values (cast(? as integer), ?))"), {next, who});
                            b.add(post, {});
                            b.sendWithCommit();
                            tx.commit();
                            return c.lateValue().toLongLong();
                        });
                        QMutexLocker lock(&m);
                        told << n;
                    }
                } catch (const std::exception& e) {
                    // An exception must not leave a thread's function, so it is written out and
                    // counted, and the main thread checks the count after both have ended.
                    qWarning("%s", e.what());
                    ++failures;
                }
            };
            std::unique_ptr<QThread> one(QThread::create(writer, QStringLiteral("one"))),
                two(QThread::create(writer, QStringLiteral("two")));
            one->start();
            two->start();
            one->wait();
            two->wait();
            // Two writers with 60 saves each make 120 a pass. After the first pass the numbers
            // told are 1 to 120, after the second 121 to 240, which is where rounds - 119 and
            // rounds come from. Count and maximum being equal means no gap in the series, and the
            // amount has grown by one for each save.
            rounds += 120;
            QCOMPARE(failures.load(), 0);
            db::Connection c = conn();
            QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), rounds);
            QCOMPARE(c.scalar(QStringLiteral(R"(select max("號") from "單號")")).toInt(), rounds);
            QCOMPARE(c.scalar(QStringLiteral(R"(select "額度" from "銀行資料" where "銀行代號" = '004')")).toDouble(), before + rounds);
            std::sort(told.begin(), told.end());
            QCOMPARE(told.size(), 120);
            QCOMPARE(told.front(), rounds - 119);
            QCOMPARE(told.back(), qint64(rounds));
            QVERIFY(std::adjacent_find(told.begin(), told.end()) == told.end());
        }
    }

    // A late value stands in for the query's value as a whole parameter only, quotes and
    // question marks in literals untouched; it is read inside the transaction on demand,
    // and a transaction rolled back leaves nothing of it.
    void lateValueStandsInForItsParameter()
    {
        db::Connection c = conn();
        {
            db::Transaction tx(c);
            // With the table empty the query gives 0 + 41 = 41. It is worked out once: the first
            // insert stores 41, and the second uses 41 again and stores 42. Worked out anew for
            // the second statement, it would find the maximum 41, give 82 and store 83.
            const QVariant n = c.late(QStringLiteral(R"(select coalesce(max("號"), 0) + 41 from "單號")"));
            c.exec(QStringLiteral(R"(insert into "單號" values (cast(? as integer), '?'))"), {n});
            c.exec(QStringLiteral(R"(insert into "單號" values (cast(? as integer) + 1, ?))"), {n, QStringLiteral("x?")});
            QCOMPARE(c.lateValue().toInt(), 41);
            tx.commit();
        }
        QCOMPARE(c.lateValue().toInt(), 41);
        const db::Rows rows = c.query(QStringLiteral(R"(select "號", "誰" from "單號" order by "號")"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text(1), QStringLiteral("?"));
        QCOMPARE(rows[1].integer(0), 42);
        QCOMPARE(rows[1].text(1), QStringLiteral("x?"));
        {
            db::Transaction tx(c);
            // Neither read nor committed: the transaction ends without its late value, and
            // lateValue() must then be null, not the 41 of the transaction before.
            c.late(QStringLiteral("select 7"));
        }
        QVERIFY(c.lateValue().isNull());
    }

    // Two saves that lock two rows in opposite orders: the server undoes one of them, which
    // runs once more, and both end as if nothing had happened.
    void deadlockedSaveRunsOnceMore()
    {
        if (!dbtest::onServer())
            QSKIP("the file has one writer at a time");
        conn().exec(QStringLiteral(R"(insert into "銀行資料" values ('004', 'x', 0), ('007', 'y', 0))"));
        std::atomic<int> runs{0}, failures{0}, ready{0};
        auto save = [&](const QString& first, const QString& second) {
            try {
                db::Connection c = conn();
                db::retriedOnce([&] {
                    ++runs;
                    db::Transaction tx(c);
                    const QString post = QStringLiteral(R"(update "銀行資料" set "額度" = "額度" + 1 where "銀行代號" = ?)");
                    c.exec(post, {first});
                    // Each save reports that it holds its first row and waits until the other does
                    // too, so the two are certain to want each other's row next. In a second run
                    // the counter is already 2 or more, and the loop lets it pass at once.
                    ++ready;
                    while (ready.load() < 2)
                        QThread::msleep(1);
                    c.exec(post, {second});
                    tx.commit();
                });
            } catch (const std::exception& e) {
                qWarning("%s", e.what());
                ++failures;
            }
        };
        std::unique_ptr<QThread> one(QThread::create(save, QStringLiteral("004"), QStringLiteral("007"))),
            two(QThread::create(save, QStringLiteral("007"), QStringLiteral("004")));
        one->start();
        two->start();
        one->wait();
        two->wait();
        QCOMPARE(failures.load(), 0);
        // Two saves of two postings each add 4 to the 12.5 of bank 001. An undone run that left a
        // posting behind would show as more, a save that was given up as less.
        QCOMPARE(conn().scalar(QStringLiteral(R"(select sum("額度") from "銀行資料")")).toDouble(), 12.5 + 4);
        // At least one save was undone and ran once more; on a loaded server both can be, each
        // once.
        QVERIFY2(runs.load() >= 3 && runs.load() <= 4, qPrintable(QString::number(runs.load())));
    }

    // Four processes saving back to back, each allowed a second's wait: every one gets its
    // turn within it, none is starved by the others' next saves.
    void fileWritersAreServedInTurn()
    {
        if (dbtest::onServer())
            QSKIP("the file's one writer at a time");
        std::vector<QProcess*> p;
        for (const char* who : {"p1", "p2", "p3", "p4"})
            p.push_back(worker({QStringLiteral("loop"), QStringLiteral("4000"), QString::fromLatin1(who)}));
        // Each worker must end well and print a number above 0, so one that never got its turn in
        // the four seconds fails the test even if it reports no error.
        for (QProcess* w : p) {
            QVERIFY(w->waitForFinished(60000));
            QCOMPARE(w->exitCode(), 0);
            QVERIFY(w->readAllStandardOutput().trimmed().toInt() > 0);
        }
        db::Connection c = conn();
        // Whatever number of saves was reached, the count equals the highest number, so none was
        // drawn twice and none lost.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "單號")")), c.scalar(QStringLiteral(R"(select max("號") from "單號")")));
    }

    void writersBeginCostsNoRoundTripOfItsOwn()
    {
        db::Connection c = conn();
        const QString count = QStringLiteral(R"(select count(*) from "單號")");
        qint64 before = db::roundTrips();
        {
            db::Transaction tx(c);
            QVERIFY(c.inTransaction());
            // On the server the begin and its lock go with the first read, which sees the lock held.
            QCOMPARE(c.scalar(count).toInt(), 0);
            // The file counts the begin and the read, 2; the server gets the begin, its lock and
            // the read in one exchange.
            QCOMPARE(db::roundTrips() - before, dbtest::onServer() ? 1 : 2);
            c.exec(QStringLiteral(R"(insert into "單號" values (1, 'a'))"));
            tx.commit();
        }
        QCOMPARE(c.scalar(count).toInt(), 1);
        // Begun and rolled back with nothing run: nothing sent, nothing held.
        before = db::roundTrips();
        {
            db::Transaction tx(c);
        }
        QVERIFY(!c.inTransaction());
        // On the file both the begin and the rollback are statements, hence 2. On the server a
        // begin that no statement has followed was never sent, so there is nothing to undo either.
        QCOMPARE(db::roundTrips() - before, dbtest::onServer() ? 0 : 2);
        // Committed with nothing run: on the file it still waited for the writer lock; on
        // the server it shares nothing with the other writer.
        db::Connection other = conn();
        db::Transaction held(other);
        other.exec(QStringLiteral(R"(insert into "單號" values (2, 'b'))"));
        c.setLockWait(200);
        try {
            // The two engines differ here by design of their locks: the file takes the writer lock
            // when the transaction begins and so reports busy even for an empty one, while on the
            // server an empty transaction asks for nothing and commits.
            db::Transaction empty(c);
            empty.commit();
            if (!dbtest::onServer())
                QFAIL("a writer got past another writer's lock");
        } catch (const db::Error& e) {
            QVERIFY(e.isBusy());
        }
        QVERIFY(!c.inTransaction());
    }

    // A range marked to be planned for its values is planned for the range it is given each
    // time, however often it runs: never kept by name, whose plan for any range the server
    // settles on after five runs. An unmarked one is kept from its second run.
    void rangePlannedForItsValuesIsNeverKept()
    {
        if (!dbtest::onServer())
            QSKIP("the file plans each statement as it runs");
        db::Connection c = conn();
        c.exec(QStringLiteral(R"(create table "月份" ("單號" text primary key, "日期" text))"));
        c.exec(QStringLiteral(R"(create index "月份_日期" on "月份" ("日期"))"));
        // The division is whole, so 200 numbers in a row share a date. The month ends at 1140199,
        // which is 98 above 1140101; i / 200 is at most 98 up to i = 19799, hence the 19799 rows
        // expected of 20000, nearly the whole table.
        c.exec(QStringLiteral(R"(insert into "月份" select lpad(cast(i as text), 6, '0'), )"
                              R"(lpad(cast(1140101 + i / 200 as text), 7, '0') from generate_series(1, 20000) i)"));
        c.exec(QStringLiteral(R"(analyze "月份")"));
        const QString range = QStringLiteral(R"(select "單號" from "月份" where "日期" >= ? and "日期" <= ? order by "單號" desc)");
        const db::Params month{QStringLiteral("1140101"), QStringLiteral("1140199")};
        // Eight runs go past the five after which the server may settle on one plan for any
        // values. The marked range also runs inside a batch next to an unmarked statement, so the
        // marking has to work for each statement and not for the batch.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(c.query(range + QLatin1String(db::kPlannedForValues), month).size(), 19799);
            QCOMPARE(c.queryAll({{range + QLatin1String(db::kPlannedForValues) + QStringLiteral(" limit 3"), month},
                                 {QStringLiteral(R"(select count(*) from "月份")"), {}}})
                         .front()
                         .size(),
                     3);
        }
        const QString kept = QStringLiteral("select count(*) from pg_prepared_statements where statement like ?");
        // pg_prepared_statements lists what this session holds by name. The marker text is part of
        // the marked statements, so none may be listed with it, while the unmarked count from the
        // batch is there exactly once despite its eight runs.
        QCOMPARE(c.scalar(kept, {QStringLiteral("%planned for its values%")}).toInt(), 0);
        QCOMPARE(c.scalar(kept, {QStringLiteral("%count(*) from \"月份\"%")}).toInt(), 1);
    }

    void twoProcessesNeverDrawOneNumberTwice()
    {
        QProcess* p1 = worker({QStringLiteral("draw"), QStringLiteral("40"), QStringLiteral("p1")});
        QProcess* p2 = worker({QStringLiteral("draw"), QStringLiteral("40"), QStringLiteral("p2")});
        QVERIFY(p1->waitForFinished(60000) && p2->waitForFinished(60000));
        QCOMPARE(p1->exitCode(), 0);
        QCOMPARE(p2->exitCode(), 0);
        db::Connection c = conn();
        // Two workers with 40 draws each: 80 rows, and 80 as the highest number, so the two
        // processes shared one series without a gap.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 80);
        QCOMPARE(c.scalar(QStringLiteral(R"(select max("號") from "單號")")).toInt(), 80);
        QVERIFY(c.scalar(QStringLiteral(R"(select count(*) from "單號" where "誰" = 'p1')")).toInt() == 40);
    }

    void lostConnectionDuringASaveIsAFailure()
    {
        if (!dbtest::onServer())
            QSKIP("a server connection only");
        db::Connection c = conn();
        const qint64 pid = c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
        {
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(insert into "單號" values (1, 'lost'))"));
            // Ended from a second connection, because c is in the middle of its transaction. The
            // server undoes row 1, and c learns of the loss only at its next exchange, the insert
            // or the commit.
            conn().scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            try {
                c.exec(QStringLiteral(R"(insert into "單號" values (2, 'lost'))"));
                tx.commit();
                QFAIL("a save over a lost connection reported success");
            } catch (const db::Error& e) {
                QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
                QCOMPARE(e.message(), QStringLiteral("與資料庫伺服器的連線中斷了，這次的操作沒有完成，請再試一次。"));
                QVERIFY(!e.detail().isEmpty());
            }
            // Nothing of the transaction goes on over a new connection, even when asked.
            QVERIFY_THROWS_EXCEPTION(db::Error, c.exec(QStringLiteral(R"(insert into "單號" values (3, 'lost'))")));
        }
        c = db::Connection(); // a broken handle is not kept
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 0);
    }

    // A connection cut while the commit is on its way, or its answer, is told apart from one
    // cut before: the first may have stored the save, the second certainly did not.
    void connectionCutAtTheCommit_data()
    {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<bool>("forward");  // the server gets the chunk that holds the marker
        QTest::addColumn<bool>("withBatch"); // the write goes with the commit
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<int>("stored");
        const QByteArray commit = dbtest::ConnectionCut::commitMarker();
        // The server receives the commit and carries it out, and only its answer is lost: the row
        // is stored although the program sees a broken connection.
        QTest::newRow("answer lost, commit alone") << commit << true << false << true << 1;
        QTest::newRow("answer lost, writes with the commit") << commit << true << true << true << 1;
        // The commit never reaches the server, so nothing is stored. To the program this looks the
        // same as a lost answer, and it must say "unknown" here as well.
        QTest::newRow("commit lost on its way") << commit << false << true << true << 0;
        // Cut at a read that comes before any commit was sent: the save is certainly not stored,
        // so the error must not hint that it might be.
        QTest::newRow("cut before the commit") << QByteArray("'before the commit'") << true << false << false << 0;
    }
    void connectionCutAtTheCommit()
    {
        QFETCH(QByteArray, marker);
        QFETCH(bool, forward);
        QFETCH(bool, withBatch);
        QFETCH(bool, unknown);
        QFETCH(int, stored);
        if (!dbtest::onServer())
            QSKIP("a server connection only");
        dbtest::ConnectionCut relay;
        QVERIFY(relay.isValid());
        db::Connection c = db::Connection::open(relay.route(cs));
        // Armed only once the connection stands, so that the sign-in passes through the relay
        // untouched.
        relay.arm(marker, forward);
        try {
            db::Transaction tx(c);
            const QString insert = QStringLiteral(R"(insert into "單號" values (1, 'cut'))");
            if (withBatch) {
                db::Batch b(c);
                b.add(insert, {});
                b.sendWithCommit();
            } else {
                c.exec(insert);
                // This read carries the marker of the last data row. In the first row, where the
                // commit is the marker, it passes like any other statement.
                c.scalar(QStringLiteral("select 'before the commit'"));
            }
            tx.commit();
            QFAIL("a save over a cut connection reported success");
        } catch (const db::Error& e) {
            QVERIFY(relay.cut());
            QVERIFY(e.isConnectionLost());
            QCOMPARE(e.isCommitUnknown(), unknown);
            QCOMPARE(e.message().startsWith(QStringLiteral("可能已經儲存")), unknown);
            QVERIFY(!e.detail().isEmpty());
        }
        c = db::Connection();
        // Counted over a direct connection that does not go through the relay, so it shows what
        // the server really holds.
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), stored);
    }

    void killedProcessLeavesNothingHalfSaved()
    {
        QProcess* p = worker({QStringLiteral("hold"), QStringLiteral("77")});
        // The worker prints its word once it holds its transaction; killing it earlier would prove
        // nothing. kill() gives it no chance to roll back or to close anything.
        QVERIFY(p->waitForReadyRead(30000));
        QCOMPARE(p->readAll().trimmed(), QByteArray("holding"));
        p->kill();
        QVERIFY(p->waitForFinished(10000));
        db::Connection c = conn();
        db::Transaction tx(c); // the lock is free again
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 0);
    }

    // Compaction keeps every row; it is refused while another process is in a transaction,
    // and done while another process merely keeps a connection open.
    void compactionNeedsTheDatabaseToItself()
    {
        {
            db::Connection c = conn();
            db::Transaction tx(c);
            for (int i = 1; i <= 200; ++i)
                c.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (?, ?))"), {i, QString(40, u'甲')});
            tx.commit();
            // Removing half of the rows leaves free space inside the file, so the compaction has
            // something to do. The block then ends, so this test's own connection is out of use
            // before the compaction starts.
            c.exec(QStringLiteral(R"(delete from "單號" where "號" > 100)"));
        }
        db::compactDatabase(cs);
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 100);
        QCOMPARE(conn().scalar(QStringLiteral(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = '001')")).toString(),
                 QStringLiteral("台灣銀行"));

        QProcess* idle = worker({QStringLiteral("idle"), QStringLiteral("0")});
        // Waiting for output makes sure that the other process has reached its state before the
        // compaction is tried; the same holds for the worker that saves below.
        QVERIFY(idle->waitForReadyRead(30000));
        db::compactDatabase(cs);
        idle->kill();
        idle->waitForFinished(10000);

        QProcess* hold = worker({QStringLiteral("hold"), QStringLiteral("777")});
        QVERIFY(hold->waitForReadyRead(30000));
        try {
            db::compactDatabase(cs);
            QFAIL("compacted while another process was saving");
        } catch (const db::Error& e) {
            QVERIFY2(e.isInUse(), qPrintable(e.message()));
        }
        try {
            // The claim by itself follows the same rule as the compaction: it throws while another
            // process is in a transaction, and it is given back when the object goes out of scope.
            db::ExclusiveUse use(cs);
            QFAIL("claimed while another process was saving");
        } catch (const db::Error& e) {
            QVERIFY(e.isInUse());
        }
        hold->kill();
        hold->waitForFinished(10000);
        // Free again once the server has seen the killed process go (the file at once).
        const auto claimed = [this] {
            try {
                db::ExclusiveUse use(cs);
                return true;
            } catch (const db::Error& e) {
                if (!e.isInUse())
                    throw;
                return false;
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(claimed(), 15000);
    }

    // Exclusive use counts the sessions of its own database only: a transaction in another
    // database of the server, even a copy made from this one (the same relation numbers),
    // holds nothing here; one in this database is refused, naming who holds it.
    void exclusiveUseCountsThisDatabaseOnly_data()
    {
        QTest::addColumn<bool>("here"); // the other session works in this database, not the copy
        QTest::newRow("in another database") << false;
        QTest::newRow("in this database") << true;
    }
    void exclusiveUseCountsThisDatabaseOnly()
    {
        if (!dbtest::onServer())
            QSKIP("the server only");
        QFETCH(bool, here);
        const auto onDatabase = [](const QString& name) {
            db::ServerAddress a;
            a.host = qEnvironmentVariable("PGHOST");
            a.port = qEnvironmentVariable("PGPORT");
            a.user = qEnvironmentVariable("PGUSER");
            a.name = name;
            a.schema = QStringLiteral("shop");
            return db::serverConnectionString(a, QStringLiteral("kvor7158"));
        };
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString shop = QStringLiteral("orvane_shop_") + pid, copy = QStringLiteral("orvane_copy_") + pid;
        const QString shopCs = onDatabase(shop), copyCs = onDatabase(copy);
        // The kept sessions are given up first, and "with (force)" ends whatever is still
        // connected. Each drop is sent by itself because PostgreSQL does not run it inside a
        // transaction with other statements. It is called at the start as well, since both data
        // rows use the same two names.
        const auto dropBoth = [&] {
            db::Connection::dropKept(shopCs);
            db::Connection::dropKept(copyCs);
            conn().executeScript(QStringLiteral("drop database if exists %1 with (force)").arg(copy));
            conn().executeScript(QStringLiteral("drop database if exists %1 with (force)").arg(shop));
        };
        dropBoth();
        conn().executeScript(QStringLiteral("create database ") + shop);
        db::Connection::createDatabase(shopCs).executeScript(QStringLiteral(R"(create table "單號" ("號" integer not null primary key, "誰" text))"));
        // PostgreSQL copies a database only while no other session is connected to it, so the
        // handle just kept for the original has to go before the copy is made.
        db::Connection::dropKept(shopCs);
        conn().executeScript(QStringLiteral("create database %1 template %2").arg(copy, shop));
        {
            db::Connection other = db::Connection::open(here ? shopCs : copyCs);
            db::Transaction tx(other);
            other.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (1, '甲'))"));
            try {
                db::ExclusiveUse use(shopCs);
                // Getting the claim is right only when the other session works in the copy. The
                // copy's tables carry the same internal numbers as the original's, so a check that
                // looked at the locks by table number alone would find the insert and refuse
                // wrongly.
                QVERIFY(!here);
            } catch (const db::Error& e) {
                QVERIFY2(here && e.isInUse(), qPrintable(e.message()));
                QVERIFY2(db::inUseHolder(e).contains(QSysInfo::machineHostName()), qPrintable(db::inUseHolder(e)));
            }
        }
        dropBoth();
    }

    // A commit that grows the log past the fold size leaves the fold to a thread of the
    // process: it reaches the file without another write, and the upkeep right after such a
    // commit is held up neither by the fold nor by its connection.
    void logPastTheFoldSize_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("folded unasked") << "wait";
        QTest::newRow("compaction empties the log") << "compact";
        QTest::newRow("claimed at once") << "claim";
        QTest::newRow("open nowhere else") << "elsewhere";
    }
    void logPastTheFoldSize()
    {
        if (dbtest::onServer())
            QSKIP("files only");
        QFETCH(QString, then);
        const qint64 before = QFileInfo(path()).size();
        {
            db::Connection c = conn();
            db::Transaction tx(c);
            // Three pages a row: about 2,000 pages of log.
            for (int i = 1; i <= 700; ++i)
                c.exec(QStringLiteral(R"(insert into "明細" values ('L', ?, ?))"), {i, QString(2600, u'甲')});
            tx.commit();
        }
        const QString log = path() + QStringLiteral("-wal");
        if (then == QLatin1String("wait")) {
            // In write-ahead mode a commit goes to the log, and the file itself grows only when
            // the log is folded in. A row holds 2600 characters of 3 bytes, 7800 bytes, so 700
            // rows are about 5.46 million bytes or 1333 pages of 4096. Growth by 1300 pages
            // therefore means that practically all of it has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path()).size() >= before + 1300 * 4096, 20000);
        } else if (then == QLatin1String("compact")) {
            db::compactDatabase(cs);
            // The compaction has to fold the log itself or wait for the thread that does, and
            // leave it empty; a log that is gone has size 0 as well.
            QCOMPARE(QFileInfo(log).size(), 0);
        } else if (then == QLatin1String("claim")) {
            // No exception is the result wanted: the connection that folds the log belongs to this
            // process and must not be mistaken for another user of the database. The last row asks
            // the same through openElsewhere().
            db::ExclusiveUse use(cs);
        } else {
            QVERIFY(!db::openElsewhere(path()));
        }
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "明細" where "單號" = 'L')")).toInt(), 700);
    }

    // A program that ends right after such a commit leaves the file whole, its log folded in.
    void programEndingAfterALargeCommit()
    {
        if (dbtest::onServer())
            QSKIP("files only");
        // A handle kept here would hold the file open, and the worker would not be the last to
        // close it. SQLite folds the log in and removes it when the last connection closes, which
        // is what the test looks for.
        db::Connection::dropKept(cs);
        QProcess* p = worker({QStringLiteral("fill"), QStringLiteral("700")});
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(path() + QStringLiteral("-wal")));
        db::Connection copy = db::Connection::openReadOnly(path());
        QCOMPARE(copy.scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 700);
    }

    // Opening a second connection while a first one is in use reads nothing of the file
    // past the engine: closing another descriptor of it would drop this process's locks,
    // and another process closing the database would then take its log away, with every
    // later commit of the first connection.
    void secondConnectionKeepsTheFirstOnesLocks()
    {
        if (dbtest::onServer())
            QSKIP("files only");
        QProcess* other = worker({QStringLiteral("linger"), QStringLiteral("0")});
        QVERIFY(other->waitForReadyRead(30000));
        QCOMPARE(other->readAll().trimmed(), QByteArray("holding"));
        db::Connection first = conn();
        first.scalar(QStringLiteral(R"(select count(*) from "單號")"));
        // Empties the store of kept handles while `first` stays in use, so that the next conn()
        // really opens the file a second time.
        db::Connection::dropKept(cs);
        db::Connection second = conn();
        second.scalar(QStringLiteral(R"(select count(*) from "單號")"));
        // The other process now closes its connection. If this process had lost its locks, the
        // other would take itself for the last user and remove the log.
        other->write("close\n");
        QVERIFY(other->waitForFinished(30000));
        QCOMPARE(other->exitCode(), 0);
        for (int i = 1; i <= 20; ++i)
            first.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (?, 'first'))"), {i});
        // A separate process reads the file afresh. Commits written to a log that had been removed
        // would be seen by this process alone, and the reader would count fewer than 20.
        QProcess* reader = worker({QStringLiteral("count"), QStringLiteral("0")});
        QVERIFY(reader->waitForFinished(30000));
        QCOMPARE(reader->readAll().trimmed(), QByteArray("20 ok"));
    }

    // A path goes into a connection string as one value whatever it holds; strings
    // written before keep reading as they did.
    void dataSourceKeepsItsPathWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/data/Orvane.mdb";
        QTest::newRow("semicolon") << "/data/shop;v2/Orvane.mdb";
        QTest::newRow("quotes") << "/data/\"a\";b'c/Orvane.mdb";
        QTest::newRow("leading quote") << "\"x.mdb";
    }
    void dataSourceKeepsItsPathWhole()
    {
        QFETCH(QString, path);
        const QString entry = db::dataSourceEntry(path);
        QCOMPARE(db::dataSourceOf(entry), path);
        const QString full = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=x;") + entry;
        QCOMPARE(db::dataSourceOf(full), path);
        QCOMPARE(db::describeDatabase(full), path);
        // Another part follows the path here, so the end of an encoded path must be recognised and
        // the rest must not be taken into it.
        QCOMPARE(db::dataSourceOf(entry + QStringLiteral(";Mode=Share Deny None")), path);
        // A path that neither holds a ";" nor begins with a quote is written as it stands, so
        // connection strings for ordinary paths look as they did before.
        if (!path.contains(u';') && !path.startsWith(u'"'))
            QCOMPARE(entry, QStringLiteral("Data Source=") + path);
    }

    void backupReplacesOnlyWithACheckedCopy()
    {
        const QString target = dir.filePath(QStringLiteral("backup-%1.copy").arg(QTest::currentTestFunction()));
        const QString part = target + QStringLiteral(".part");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
        old.close();
        QString dump;
        if (dbtest::onServer()) {
            dump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
            QVERIFY(!dump.isEmpty());
        }
        // A copy that cannot be written leaves the older backup as it was.
        QVERIFY(QDir().mkpath(part));
        try {
            db::backupDatabase(cs, target, dump);
            QFAIL("backed up into a folder");
        } catch (const db::Error&) {
        }
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("an older backup"));
        kept.close();
        QVERIFY(QDir(part).removeRecursively());

        db::backupDatabase(cs, target, dump);
        // After a success the copy has taken the target's name, and nothing may remain under the
        // temporary one.
        QVERIFY(!QFileInfo::exists(part));
        if (dbtest::onServer()) {
            QProcess list;
            // pg_restore is taken from the folder of pg_dump, so that both are of one
            // installation. With --list it reads the archive's contents without any server, enough
            // to show that the file is whole and names the table.
            list.start(QFileInfo(dump).dir().filePath(QStringLiteral("pg_restore")), {QStringLiteral("--list"), target});
            QVERIFY(list.waitForFinished(30000));
            QCOMPARE(list.exitCode(), 0);
            QVERIFY(QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("銀行資料")));
        } else {
            db::Connection copy = db::Connection::openFile(target);
            QCOMPARE(copy.scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 2);
        }
        db::Connection::dropKept(target);
    }

    void backupNeverNamesTheDatabase_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the file") << "";
        QTest::newRow("its log") << "-wal";
        QTest::newRow("its journal") << "-journal";
    }
    void backupNeverNamesTheDatabase()
    {
        if (dbtest::onServer())
            QSKIP("files only");
        QFETCH(QString, suffix);
        conn().exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (1, 'x'))"));
        try {
            // The target is the database itself or one of the names SQLite uses for its
            // companions. A backup written to the name of the log or the journal could be taken
            // for it at the next opening.
            db::backupDatabase(cs, path() + suffix);
            QFAIL("backed up over the database");
        } catch (const db::Error&) {
        }
        // Another spelling of the same file is the same file.
        try {
            // "./" in the middle makes the text of the path different while the file is the same,
            // so the comparison must not be one of strings.
            db::backupDatabase(cs, QFileInfo(path()).dir().filePath(QStringLiteral("./")) + QFileInfo(path()).fileName());
            QFAIL("backed up over the database");
        } catch (const db::Error&) {
        }
        QVERIFY(db::fileIntact(path()));
        QVERIFY(db::fileQuickIntact(path()));
        QString problem;
        // A file that does not exist counts as not intact, and the reason is filled in; both
        // matter to a caller that reports the result.
        QVERIFY(!db::fileQuickIntact(dir.filePath(QStringLiteral("no-such.mdb")), &problem));
        QVERIFY(!problem.isEmpty());
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 1);
    }

    void savepointUndoesOneFailedStatement()
    {
        db::Connection c = conn();
        db::Transaction tx(c);
        int refused = 0;
        for (const char* code : {"003", "001", "004"}) {
            // A failed statement spoils the whole transaction, unless it ran after a savepoint and
            // is taken back to it. Of the three codes 001 is a duplicate and is taken back, 003
            // and 004 are released into the transaction, so 2 + 2 = 4 banks are stored.
            db::Savepoint sp(c);
            try {
                c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values (?))"), {QString::fromLatin1(code)});
                sp.release();
            } catch (const db::Error& e) {
                QVERIFY(e.isDuplicateKey());
                sp.rollback();
                ++refused;
            }
        }
        tx.commit();
        QCOMPARE(refused, 1);
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "銀行資料")")).toInt(), 4);
    }

    void declaredDefaults()
    {
        db::Connection c = conn();
        c.executeScript(QStringLiteral(R"(create table "預設" ("甲" integer default 0, "乙" text default 'N', "丙" text))"));
        const std::vector<db::Column> cols = c.columnInfo(QStringLiteral("預設"));
        QCOMPARE(int(cols.size()), 3);
        QCOMPARE(cols[0].defaultValue, QStringLiteral("0"));
        // Only the beginning is compared, because PostgreSQL gives a text default with its type
        // behind it, as in 'N'::text. A column without a default has an empty one.
        QVERIFY2(cols[1].defaultValue.startsWith(QStringLiteral("'N'")), qPrintable(cols[1].defaultValue));
        QVERIFY(cols[2].defaultValue.isEmpty());
    }

    void refusesMissingAndAccessFiles()
    {
        if (dbtest::onServer())
            QSKIP("files only");
        try {
            db::Connection::openFile(dir.filePath(QStringLiteral("none.mdb")));
            QFAIL("opened a missing file");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Kind::NotFound);
        }
        // SQLite creates a file that is not there unless told otherwise, and an empty database in
        // place of a mistyped path would look like lost data.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.mdb")))); // nothing created
        const QString jet = dir.filePath(QStringLiteral("old.mdb"));
        QFile f(jet);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the text holds zero bytes, at the first of which it would
        // otherwise end: 4 bytes, 15 characters and a closing zero make 20. The zeros after it
        // give the file a plausible size.
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
        f.close();
        try {
            db::Connection::openFile(jet);
            QFAIL("opened an Access file");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Kind::AccessFile);
            QVERIFY(e.message().contains(QStringLiteral("升級")));
        }
        const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        // Neither of the headers known here, so it must be called damaged: not an old file to
        // upgrade, and not an empty database.
        j.write(QByteArray(4096, 'x'));
        j.close();
        try {
            db::Connection::openFile(junk);
            QFAIL("opened a file that is no database");
        } catch (const db::Error& e) {
            QVERIFY(e.isDamagedFile());
        }
    }

    // A disk that is full or fails to read and write under the file: a save over a connection
    // already open, and a connection opened only then (its companions made anew), are told in
    // the suite's sentence naming the folder, the engine's text behind it; nothing stored is
    // lost, and once the disk is well again the same save goes through.
    void diskFaultIsSaidAndKeepsWhatWasStored_data()
    {
        QTest::addColumn<bool>("full"); // else failing
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("full: a save") << true << true;
        QTest::newRow("full: a new connection") << true << false;
        QTest::newRow("failing: a save") << false << true;
        QTest::newRow("failing: a new connection") << false << false;
    }
    void diskFaultIsSaidAndKeepsWhatWasStored()
    {
        QFETCH(bool, full);
        QFETCH(bool, openBefore);
        if (dbtest::onServer())
            QSKIP("the file's own disk");
        const QString folder = dir.filePath(QStringLiteral("磁碟 ") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Orvane.mdb");
        db::Connection::create(file).executeScript(
            QStringLiteral(R"(create table "單號" ("號" integer not null primary key, "誰" text); insert into "單號" values (1, '甲');)"));
        // Without this the connection that made the database would be kept and used again. It was
        // opened before the failing layer existed and would never meet the fault.
        db::Connection::dropKept(file);
        std::optional<testing::SmallDisk> small;
        std::optional<FailingDisk> failing;
        if (full) {
            small.emplace(folder);
            // Setting up a small disk can be refused by the machine, so the row is skipped with
            // the reason and not failed.
            if (!small->isMounted())
                QSKIP(qPrintable(small->why()));
        } else {
            failing.emplace();
        }
        const auto fault = [&](bool on) {
            if (!full)
                FailingDisk::failing = on;
            else if (on)
                small->fill();
            else
                small->release();
        };
        std::optional<db::Connection> c;
        // Opened after the disk or layer is in place but before the fault is switched on.
        // Otherwise the opening happens inside save(), with the fault already present.
        if (openBefore)
            c.emplace(db::Connection::openFile(file));
        // Opens the file if need be and inserts 299 rows in a single transaction. The same keys
        // are inserted again after the fault has gone, so a row left over from the failed attempt
        // would make the second one fail as a duplicate.
        const auto save = [&] {
            if (!c)
                c.emplace(db::Connection::openFile(file));
            db::Transaction tx(*c);
            for (int i = 2; i <= 300; ++i)
                c->exec(QStringLiteral(R"(insert into "單號" values (?, ?))"), {i, QString(100, u'乙')});
            tx.commit();
        };
        fault(true);
        try {
            save();
            QFAIL("saved on a disk at fault");
        } catch (const db::Error& e) {
            QVERIFY2(full ? e.isDiskFull() : e.isDiskError(), qPrintable(e.message() + u' ' + e.detail()));
            QCOMPARE(e.message(),
                     (full ? QStringLiteral("磁碟空間不足，資料無法寫入資料夾 %1，這次的操作沒有完成。請清出磁碟空間後再試一次。")
                           : QStringLiteral("讀寫資料夾 %1 的磁碟發生錯誤，這次的操作沒有完成。"
                                            "請確認磁碟或網路磁碟機可以正常使用後再試一次。"))
                         .arg(QDir::toNativeSeparators(folder)));
            // The detail has to be the engine's own text: it is not empty, and it lacks a
            // character that occurs in both of the sentences shown to the user.
            QVERIFY2(!e.detail().isEmpty() && !e.detail().contains(u'磁'), qPrintable(e.detail()));
        }
        fault(false);
        // The connection that met the fault is given up, and so is any kept one, so the reading
        // below starts from the file as it lies on the disk.
        c.reset();
        db::Connection::dropKept(file);
        QCOMPARE(db::Connection::openFile(file).scalar(QStringLiteral(R"(select "誰" from "單號" where "號" = 1)")).toString(),
                 QStringLiteral("甲"));
        save();
        // The row stored before the fault and the 299 of the repeated save.
        QCOMPARE(db::Connection::openFile(file).scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 300);
        db::Connection::dropKept(file);
    }

    // A server that cannot be reached or refuses the sign-in: the suite's sentence, libpq's
    // text only as the detail.
    void unreachableServerIsAnError_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail"); // a part of libpq's text
        const QString down = QStringLiteral("資料庫伺服器沒有回應，這次的操作沒有完成：請確認伺服器已開機、資料庫服務正在執行、"
                                            "網路連通，再試一次。");
        QTest::newRow("no socket") << "/nonexistent-socket-folder" << "" << "" << down << "No such file";
        QTest::newRow("nothing on the port") << "127.0.0.1" << QString::number(freePort()) << "pw" << down
                                             << "Connection refused";
        // "tcp" is no host but a mark for the test, which puts the address of the real test server
        // in its place. The two rows need a server that asks for a password.
        QTest::newRow("wrong password") << "tcp" << "" << "wrong"
                                        << QStringLiteral("資料庫伺服器不接受資料庫密碼：請確認 Orvane.ini 的 Password（或環境變數 "
                                                          "ORVANE_DB_PASSWORD）與伺服器上設定的密碼相同。")
                                        << "password authentication failed";
        QTest::newRow("no password") << "tcp" << "" << ""
                                     << QStringLiteral("資料庫伺服器要求資料庫密碼，這部電腦卻沒有設定：請在程式資料夾的 Orvane.ini 的 "
                                                       "[Database] 寫上 Password=伺服器上設定的密碼（照原樣寫，不加引號），"
                                                       "或設定環境變數 ORVANE_DB_PASSWORD。")
                                     << "no password supplied";
    }
    void unreachableServerIsAnError()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QString user, name = QStringLiteral("x");
        // The server's address, port, user and database come from the environment. When the tests
        // run on the file, or no TCP host is named, there is nothing to sign in to and the row is
        // skipped.
        if (host == QLatin1String("tcp")) {
            host = qEnvironmentVariable("ORVANE_TEST_TCP_HOST");
            if (!dbtest::onServer() || host.isEmpty())
                QSKIP("the test server over TCP, with passwords");
            port = qEnvironmentVariable("PGPORT");
            user = qEnvironmentVariable("PGUSER");
            name = qEnvironmentVariable("PGDATABASE");
        }
        const QString bad = db::serverConnectionString({host, port, name, user, QString()}, password);
        try {
            db::Connection::open(bad);
            QFAIL("opened a server that is not there");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), message);
            QVERIFY2(e.detail().contains(detail), qPrintable(e.detail()));
            // A refused sign-in is not a lost connection: the server did answer, and trying again
            // with the same password would not help. Only the rows with the "does not answer"
            // sentence may count as lost.
            QCOMPARE(e.isConnectionLost(), message.startsWith(QStringLiteral("資料庫伺服器沒有回應")));
        }
    }

    // A server whose processes stopped (a paused machine) keeps its connections open and
    // answers nothing: every kind of statement gives up within a bound and says the server
    // does not answer, while a statement that works longer than that bound is left to finish.
    void stoppedServerIsGivenUp()
    {
        if (!dbtest::onServer())
            QSKIP("a server connection only");
        OwnServer server;
        if (!server.hasBinaries())
            QSKIP("the server's programs are not installed");
        QVERIFY(server.started());
        const QString own = server.connectionString(QStringLiteral("frozen"));
        db::Connection::createDatabase(own).executeScript(
            QStringLiteral(R"(create table "單號" ("號" integer not null primary key, "誰" text);)"));
        // The server is busy for 20 seconds here but alive, so this query must be waited for. It
        // shows that the giving up below depends on a silent server and not simply on time.
        QCOMPARE(db::Connection::open(own).scalar(QStringLiteral("select 1 from pg_sleep(20)")).toInt(), 1);

        const std::vector<std::pair<QString, std::function<void(db::Connection&)>>> cases = {
            {QStringLiteral("a query"),
             [](db::Connection& c) { c.query(QStringLiteral(R"(select * from "單號")")); }},
            {QStringLiteral("a save"),
             [](db::Connection& c) {
                 db::Transaction tx(c);
                 c.exec(QStringLiteral(R"(insert into "單號" values (1, 'frozen'))"));
                 tx.commit();
             }},
            {QStringLiteral("a bulk load"),
             [](db::Connection& c) {
                 db::Transaction tx(c);
                 c.prepare(QStringLiteral(R"(insert into "單號" values (?, 'frozen'))")).exec({2});
                 tx.commit();
             }},
        };
        // Opened and used before the server is stopped, since a new connection could not be made
        // afterwards. The threads refer to the elements, so the list must not change until they
        // have ended.
        std::vector<db::Connection> connections;
        for (size_t i = 0; i < cases.size(); ++i) {
            connections.push_back(db::Connection::open(own));
            connections.back().scalar(QStringLiteral("select 1"));
        }
        std::vector<QString> said(cases.size());
        std::vector<std::unique_ptr<QThread>> threads;
        // Waits for the threads however the test ends, because they use the lists declared above.
        // It is declared before `thawed` and so runs after it: the server is continued first, and
        // a thread still waiting for an answer can then come to its end.
        struct Joined {
            std::vector<std::unique_ptr<QThread>>& threads;
            ~Joined()
            {
                for (auto& t : threads)
                    t->wait();
            }
        } joined{threads};
        struct Thawed {
            OwnServer& server;
            ~Thawed() { server.thaw(); }
        } thawed{server};
        server.freeze();
        for (size_t i = 0; i < cases.size(); ++i) {
            threads.emplace_back(QThread::create([&, i] {
                QElapsedTimer t;
                t.start();
                try {
                    cases[i].second(connections[i]);
                    said[i] = QStringLiteral("done");
                } catch (const db::Error& e) {
                    // The kind of error is checked through the text: a wrong kind adds words in
                    // front, and the comparison with the expected sentence fails. The results are
                    // only read after the thread has been seen to finish.
                    said[i] = (e.isConnectionLost() ? QString() : QStringLiteral("(not a lost connection) ")) + e.message();
                }
                qInfo("%s: told after %lld ms", qPrintable(cases[i].first), qint64(t.elapsed()));
            }));
            threads.back()->start();
        }
        // Told while the server is still stopped, long before anyone would give up waiting.
        QDeadlineTimer patience(90000);
        for (auto& t : threads)
            t->wait(patience);
        for (size_t i = 0; i < cases.size(); ++i) {
            QVERIFY2(threads[i]->isFinished(), qPrintable(cases[i].first + QStringLiteral(": still waiting")));
            QCOMPARE(said[i], QStringLiteral("資料庫伺服器沒有回應，這次的操作沒有完成：請確認伺服器已開機、資料庫服務正在執行、"
                                             "網路連通，再試一次。"));
        }
        server.thaw();
        connections.clear(); // broken handles are not kept
        // None of the two saves was committed before the server stopped, so the table is still
        // empty, and a new connection shows that the server works again.
        QCOMPARE(db::Connection::open(own).scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 0);
    }

    // The server ended a kept connection while it sat idle (as a restart of the server
    // does): the next operation finds it closed before sending anything, opens it anew
    // and runs once. A statement kept on the old session is prepared again.
    void keptConnectionClosedByTheServerOpensAnew()
    {
        if (!dbtest::onServer())
            QSKIP("a server connection only");
        qint64 pid = 0;
        {
            db::Connection c = conn();
            pid = c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
            const QString read = QStringLiteral(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = ?)");
            c.scalar(read, {QStringLiteral("001")});
            c.scalar(read, {QStringLiteral("001")}); // kept by name from its second run
            db::Connection other = conn();
            // With a second argument pg_terminate_backend waits up to that many milliseconds until
            // the session is gone and returns whether it is. The next step therefore meets a
            // connection that is closed, not one about to close.
            QVERIFY(other.scalar(QStringLiteral("select pg_terminate_backend(?, 10000)"), {pid}).toBool());
            // Given back before the other, so the next open takes it first.
            other = db::Connection();
        }
        db::Connection c = conn();
        // The same text as above, which the old session held by name. The new session does not
        // know that name, so the statement has to be prepared anew and not merely run by it.
        QCOMPARE(c.scalar(QStringLiteral(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = ?)"), {QStringLiteral("001")})
                     .toString(),
                 QStringLiteral("台灣銀行"));
        // A different process number shows that this is a new session.
        QVERIFY(c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong() != pid);
        // A save's first step, the writers' lock, finds a closed connection the same way.
        const qint64 second = c.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
        {
            db::Connection other = conn();
            QVERIFY(other.scalar(QStringLiteral("select pg_terminate_backend(?, 10000)"), {second}).toBool());
        }
        {
            // Reopening is allowed here because nothing of the transaction had been sent when the
            // closed connection was found. Once a statement of it has run, a lost connection is an
            // error instead, as lostConnectionDuringASaveIsAFailure() checks.
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(insert into "單號" values (1, 'anew'))"));
            tx.commit();
        }
        QCOMPARE(conn().scalar(QStringLiteral(R"(select count(*) from "單號")")).toInt(), 1);
    }

    // The server's backup restores, as Sysmaint's completion box says, into a new database
    // with the same rows in every table and the same views.
    void serverBackupRestoresToTheSameRows()
    {
        if (!dbtest::onServer())
            QSKIP("a server's archive");
        const QString dump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
        QVERIFY(!dump.isEmpty());
        db::Connection c = conn();
        // Values that a careless copy would change: quotes, a NULL next to an empty text, and the
        // characters that often separate fields. The view uses val(), so the archive must bring
        // that function along, or the view could not be made in the new database.
        c.executeScript(QStringLiteral(R"(
            insert into "明細" values ('A1', 1, '王小明的 "單"'), ('A1', 2, null), ('B2', 1, '');
            insert into "單號" values (7, 'x;y,z');
            create view "銀行額度" as select "銀行代號", val("銀行名稱") as "值" from "銀行資料";
        )"));
        const QString target = dir.filePath(QStringLiteral("restore.dump"));
        db::backupDatabase(cs, target, dump);

        const QString database = QStringLiteral("restore_%1").arg(QCoreApplication::applicationPid());
        const db::ServerAddress admin{qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"),
                                      qEnvironmentVariable("PGDATABASE"), qEnvironmentVariable("PGUSER"), QString()};
        const QString adminCs = db::serverConnectionString(admin, QString());
        // template0 is the untouched template, so whatever the copy holds came from the archive.
        // It also allows the encoding and locale to be chosen.
        db::Connection::open(adminCs).exec(QStringLiteral("create database %1 encoding 'UTF8' locale 'C' template template0")
                                               .arg(db::q(database)));
        // Removes the copy even when a failed check leaves the test early. The connection to the
        // copy is declared later and so is closed before this runs; dropKept then gives up its
        // kept handle. Errors are swallowed, as an exception must not leave a destructor.
        struct Gone {
            QString adminCs, database, copyCs;
            ~Gone()
            {
                db::Connection::dropKept(copyCs);
                try {
                    db::Connection::open(adminCs).exec(QStringLiteral("drop database if exists %1 with (force)").arg(db::q(database)));
                } catch (const db::Error&) {
                }
            }
        } gone{adminCs, database, QString()};
        QProcess restore;
        restore.setProcessChannelMode(QProcess::MergedChannels);
        // Only the database is named; host, port and user come from the same environment variables
        // the test reads. --no-owner together with --role lets the objects belong to the signed-in
        // user instead of the owner recorded in the archive.
        restore.start(QFileInfo(dump).dir().filePath(QStringLiteral("pg_restore")),
                      {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                       QStringLiteral("--role=") + admin.user, QStringLiteral("--dbname=") + database, target});
        QVERIFY(restore.waitForFinished(120000));
        QVERIFY2(restore.exitStatus() == QProcess::NormalExit && restore.exitCode() == 0, restore.readAll().constData());

        // The copy, in the schema the archive holds.
        const QString schema = c.scalar(QStringLiteral("select current_schema()")).toString();
        gone.copyCs = db::serverConnectionString({admin.host, admin.port, database, admin.user, schema}, QString());
        db::Connection copy = db::Connection::open(gone.copyCs);
        QCOMPARE(copy.tables(), c.tables());
        QCOMPARE(copy.views(), c.views());
        for (const QString& t : c.tables() + c.views()) {
            // Sorting by all columns by position, "1,2,3" for a table of three, puts the rows in
            // the same order on both sides whatever their place in storage, so they can be
            // compared one by one.
            QStringList order;
            for (int i = 1; i <= c.columns(t).size(); ++i)
                order << QString::number(i);
            const QString sql = QStringLiteral("select * from %1 order by %2").arg(db::q(t), order.join(u','));
            const db::Rows a = c.query(sql), b = copy.query(sql);
            QCOMPARE(b.columns(), a.columns());
            QCOMPARE(b.size(), a.size());
            for (int i = 0; i < a.size(); ++i)
                for (int k = 0; k < a[i].size(); ++k)
                    QCOMPARE(b[i].value(k), a[i].value(k));
        }
        // The comparison above would also pass for two empty tables; this makes sure that the
        // three rows really came across.
        QCOMPARE(copy.scalar(QStringLiteral(R"(select count(*) from "明細")")).toInt(), 3);
    }
};

// Supplies main() with an application object that needs no display. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
