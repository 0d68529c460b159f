// The reader of older files: kinds refused by their header, an older SQLite file read as
// text or Null with its names found in any letter case, damaged Jet files refused within
// the reader's limits.
#include "platform/db/db.h"
#include "platform/legacy/dbasefile.h"
#include "platform/legacy/jetfile.h"
#include "platform/legacy/legacydatabase.h"
#include "platform/text/big5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <optional>

#include <atomic>
#include <functional>
#include <random>

#include <shapefil.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the file system's immutable flag, which holds even against root.
bool setImmutable(const QString& path, bool on)
{
    // A read-only descriptor is enough for the flag ioctls, and it opens a folder too, which an
    // open for writing would refuse.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    bool done = false;
    // The flags are read first so that only the immutable bit changes and the others are written
    // back as they were. A file system without these flags fails here, and the result is false.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    return done;
}

// Makes a file or folder unwritable: immutable, or, where that flag cannot be set, by its
// permissions for anyone but root. Undone when it goes.
class Unwritable {
public:
    explicit Unwritable(const QString& path) : path_(path), immutable_(setImmutable(path, true))
    {
        // The owner's execute bit keeps a folder searchable, so the file inside can still be
        // opened for reading. Root is left out because permission bits do not stop it from
        // writing.
        ok_ = immutable_ || (::geteuid() != 0 && QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    }
    ~Unwritable()
    {
        if (immutable_)
            setImmutable(path_, false);
        else
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool ok() const { return ok_; }

private:
    QString path_;
    bool immutable_ = false;
    bool ok_ = false;
};

// The bytes, the time of change and the folder's names: what reading must leave as it was.
QString fingerprint(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The hex part shows the first 32 bytes, and the hash covers the whole content. A file that
    // cannot be opened gives an empty string, so a caller must check the first fingerprint before
    // comparing a second one with it.
    const QByteArray bytes = f.readAll();
    return QString::fromLatin1(bytes.toHex().left(64)) + u' ' + QString::number(qHash(bytes)) + u' '
           + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs) + u' '
           + QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).join(u',');
}

// Whether a lock is held on the engine's shared range of the file, as another process
// sees it (a lock of one's own open file description stands for that view).
bool sharedRangeLocked(int probe)
{
    // The zeroed structure matters: l_pid must be 0 for the F_OFD commands, or the call fails.
    struct flock lk = {};
    // Asks whether a write lock could be placed, since that conflicts with read locks as well as
    // write locks. F_OFD_GETLK places nothing; it sets l_type to F_UNLCK when the range is free. A
    // failed call counts as not locked.
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = 0x40000002;
    lk.l_len = 510;
    return ::fcntl(probe, F_OFD_GETLK, &lk) == 0 && lk.l_type != F_UNLCK;
}

// A sample file unpacked into dir; a missing one fails the test.
QString unpacked(const QTemporaryDir& dir, const QString& name)
{
    const QString gz = QStringLiteral(ORVANE_JET_DATA "/") + name + QStringLiteral(".gz");
    if (!QFile::exists(gz))
        return QString();
    // gzip writes to its standard output, which QProcess holds until it is read below, so the
    // packed sample stays as it is. Every failure returns an empty path for the caller to check.
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), gz});
    if (!gzip.waitForFinished(30000) || gzip.exitCode() != 0)
        return QString();
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(gzip.readAllStandardOutput());
    return path;
}

// An empty result stands for a file that cannot be opened, including the empty path unpacked()
// returns on failure, so callers need only one check.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the path, or an empty string on failure. The file is closed on return, so the content is
// on disk before the caller opens the path.
QString written(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

constexpr int kPage = 4096; // a Jet 4 page

// Pages count from 0 and the length stays the same for a whole page: page 704 is bytes 2883584 to
// 2887679. The content is taken by value, so the caller's copy is untouched.
QByteArray withZeroedPage(QByteArray content, int page)
{
    content.replace(qsizetype(page) * kPage, kPage, QByteArray(kPage, '\0'));
    return content;
}

// A refusal is the program's own Chinese sentence naming the file (and a table in 「」);
// English stays in the detail.
bool chineseNaming(const legacy::LegacyError& e, const QString& path)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression quoted(QStringLiteral("「[^」]*」"));
    // The path and the quoted table name may hold Latin words, so they go before the search for
    // English. From 舊資料庫檔案沒有資料表「Table9」 followed by the path, only Chinese is left; any other run
    // of two or more Latin letters makes the check fail.
    QString rest = e.message();
    rest.remove(path).remove(quoted).remove(QStringLiteral("Access"));
    return e.message().contains(path) && rest.contains(han) && !rest.contains(word);
}

// The first line holds the column names and each further line one row, so a test can look for a
// whole row by its text. Null is written as <null>, which keeps it apart from an empty text.
QString dump(const legacy::LegacyDatabase& db, const QString& table)
{
    QStringList lines{db.columns(table).join(u'|')};
    for (const legacy::Record& r : db.rows(table)) {
        QStringList v;
        for (const legacy::Value& x : r)
            v << (x ? *x : QStringLiteral("<null>"));
        lines << v.join(u'|');
    }
    return lines.join(u'\n');
}

// A dBase III file of one character field (CUST, 10 wide) and these values, as the
// library writes it: the 0x1A end mark after the records.
QByteArray dbaseBytes(const QList<QByteArray>& values)
{
    // The library pads each value with blanks to the field's width and completes the header in
    // DBFClose, so the bytes are read back only after that, and before the folder is removed on
    // return. An empty result means that the file could not be made or read.
    QTemporaryDir dir;
    const QString path = dir.filePath("made.dbf");
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    if (!h)
        return QByteArray();
    DBFAddNativeFieldType(h, "CUST", 'C', 10, 0);
    for (int r = 0; r < values.size(); ++r)
        DBFWriteAttributeDirectly(h, r, 0, const_cast<char*>(values[r].constData()));
    DBFClose(h);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test calls each private slot as a test, once for each row of the slot with the same name and
// _data. Every test works in a QTemporaryDir of its own, so none depends on the order or on files
// left by another.
class TestLegacy : public QObject {
    Q_OBJECT

private slots:
    // Real Jet 4 files read through libmdb, each as the reader's texts.
    void jetFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("table"); // asked for in another letter case
        QTest::addColumn<QStringList>("expected"); // lines of dump() that must be there
        QTest::addColumn<int>("rows");
        QTest::newRow("V2000") << "testV2000.mdb" << QStringList{"Table1", "Table2", "Table3", "Table4"} << "table1"
                               << QStringList{"A|B|C|D|E|F|G|H|I",
                                              "abcdefg|hijklmnop|2|222|333333333|444.555|1974/09/21 00:00:00|3.5|1",
                                              "a|b|0|0|0|0|1981/12/12 00:00:00|0|0"}
                               << 2;
        // Only some lines are listed in each row. Here dump() gives nine, the names and eight
        // records, of which three are compared; the number at the end checks the total.
        QTest::newRow("compressed unicode") << "testUnicodeCompV2003.mdb" << QStringList{"Table"} << "TABLE"
                                            << QStringList{"ID|Unicode", "5|漢字仮名交じり文", "3|Мир"} << 8;
        QTest::newRow("overflow rows") << "overflowTestV2000.mdb" << QStringList{"Table1"} << "Table1"
                                       << QStringList{"row1col1|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                                                      "<null>|row3col3|<null>|<null>|<null>|<null>|<null>|row3col9|<null>"}
                                       << 7;
        QTest::newRow("database password") << "V2000_with-password.mdb" << QStringList{"Table1"} << "TABLE1"
                                           << QStringList{"ID|Data", "1|One", "2|Two", "3|Three"} << 3;
    }
    void jetFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, tables);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString path = unpacked(dir, file);
        QVERIFY2(!path.isEmpty(), qPrintable(file + " missing"));
        const auto db = legacy::openLegacyDatabase(path);
        QCOMPARE(db->tables(), tables);
        // table() must find the name in another letter case, and dump() then passes that same
        // spelling on to columns() and rows().
        QVERIFY(!db->table(table).isEmpty());
        const QStringList lines = dump(*db, table).split(u'\n');
        for (const QString& e : expected)
            QVERIFY2(lines.contains(e), qPrintable(e + "\n---\n" + lines.join(u'\n')));
        QCOMPARE(int(db->rows(table).size()), rows);
        // Jetread sends the count from the table definition ahead of the rows it fetches, so the
        // two are separate figures. They are compared for every table of the file, not only the
        // one dumped above.
        for (const QString& t : db->tables())
            QCOMPARE(db->rowCount(t), qint64(db->rows(t).size()));
        // QFAIL is reached only when columns() returns instead of throwing. The message must name
        // the file, and the detail the table.
        try {
            db->columns("Table9");
            QFAIL("Table9 found");
        } catch (const legacy::LegacyError& e) {
            QVERIFY2(chineseNaming(e, path), qPrintable(e.message()));
            QVERIFY(e.detail().contains("Table9"));
        }
    }

    // Damaged files that sent libmdb into an endless loop eating memory: refused in Chinese.
    void damagedJetFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keep");       // bytes kept from the start, -1 all
        QTest::addColumn<int>("zeroedPage"); // -1 none
        // 138595 bytes are 33 whole pages (135168 bytes) and 3427 bytes of the next, so the last
        // page is there only in part.
        QTest::newRow("cut inside a page") << "overflowTestV2000.mdb" << 138595 << -1;
        QTest::newRow("page 704 zeroed") << "testV2000.mdb" << -1 << 704;
    }
    void damagedJetFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, keep);
        QFETCH(int, zeroedPage);
        QTemporaryDir dir;
        // A sample that cannot be unpacked gives empty content, which the next check turns into a
        // failure of its own rather than a refusal that looks like the expected one.
        QByteArray content = contentOf(unpacked(dir, file));
        QVERIFY(!content.isEmpty());
        if (keep >= 0)
            content.truncate(keep);
        if (zeroedPage >= 0)
            content = withZeroedPage(content, zeroedPage);
        const QString path = written(dir.filePath("damaged.mdb"), content);
        // Opening alone must refuse these files, before any table is asked for. The detail must
        // not be empty, since it carries the cause behind the Chinese sentence.
        try {
            legacy::openLegacyDatabase(path);
            QFAIL("a damaged file was opened");
        } catch (const legacy::LegacyError& e) {
            QVERIFY2(chineseNaming(e, path), qPrintable(e.message()));
            QVERIFY(!e.detail().isEmpty());
        }
    }

    // A table whose definition page is gone: the others still read, it is refused in Chinese.
    void unreadableJetTable()
    {
        QTemporaryDir dir;
        const QString path = written(dir.filePath("damaged.mdb"), withZeroedPage(contentOf(unpacked(dir, "testV2000.mdb")), 736));
        const auto db = legacy::openLegacyDatabase(path);
        // Table3 stays in the list although its definition is gone: Jetread writes its name, then
        // 'U', and goes on to the next table.
        QCOMPARE(db->tables(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
        QCOMPARE(int(db->rows("Table1").size()), 2);
        // Each call is wrapped in a function so that it runs in its own try. In one shared block
        // the first exception would skip the other two.
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [&] { db->columns("table3"); }, [&] { db->rows("Table3"); }, [&] { db->rowCount("Table3"); }}) {
            try {
                read();
                QFAIL("Table3 read");
            } catch (const legacy::LegacyError& e) {
                QVERIFY2(chineseNaming(e, path), qPrintable(e.message()));
                QVERIFY(e.detail().contains("Table3"));
            }
        }
    }

    // Truncated, zeroed and flipped versions of the real files, read under short limits:
    // each is read or refused in Chinese, within the limits; nothing crashes here.
    void fuzzedJetFiles()
    {
        QTemporaryDir dir;
        struct Input {
            QString what;
            QByteArray content;
        };
        std::vector<Input> inputs;
        // The fixed seed and plain remainders give the same inputs on every run, so an input named
        // in a failure can be made again. The standard distributions may give other numbers with
        // another library.
        std::mt19937 rng(20240601);
        for (const QString file : {"testV2000.mdb", "testUnicodeCompV2003.mdb", "overflowTestV2000.mdb", "V2000_with-password.mdb"}) {
            const QByteArray real = contentOf(unpacked(dir, file));
            QVERIFY2(!real.isEmpty(), qPrintable(file));
            const int pages = int(real.size() / kPage);
            const int step = pages > 100 ? 8 : 1; // the large file: every eighth page
            for (int p = 1; p < pages; p += step)
                inputs.push_back({QStringLiteral("%1 cut at page %2").arg(file).arg(p), real.left(qsizetype(p) * kPage)});
            for (int i = 0; i < 20; ++i) {
                // Setting the lowest bit makes the length odd, so it is never a multiple of 4096
                // and the cut falls inside a page: 8192 becomes 8193.
                const int at = int(rng() % quint32(real.size())) | 1;
                inputs.push_back({QStringLiteral("%1 cut at %2").arg(file).arg(at), real.left(at)});
            }
            // The stride is 5 for the large file (8 / 2 + 1) and 1 for the others. Page 0 is
            // included, which wipes the header mark as well.
            for (int p = 0; p < pages; p += step / 2 + 1)
                inputs.push_back({QStringLiteral("%1 page %2 zeroed").arg(file).arg(p), withZeroedPage(real, p)});
            // Bytes flipped in one page: one of the first pages (the catalog and the table
            // definitions lie there) or any page.
            for (int i = 0; i < 150; ++i) {
                QByteArray m = real;
                // Even values of i stay within the first 32 pages and odd ones take any page of
                // the file, so half of the flips go to the front even in the large file.
                const int page = int(rng() % quint32(i % 2 ? pages : std::min(pages, 32)));
                const int flips = 1 + int(rng() % 8);
                // The value for the xor runs from 1 to 255, never 0, so each step changes its
                // byte. Two of the one to eight steps can still meet on the same byte.
                for (int k = 0; k < flips; ++k)
                    m[qsizetype(page) * kPage + rng() % kPage] ^= char(1 + rng() % 255);
                inputs.push_back({QStringLiteral("%1 flip %2 in page %3").arg(file).arg(i).arg(page), m});
            }
        }

        // One second without output and two seconds in all. The 0 adds nothing for the file's
        // size, so the large sample gets no more time than the small ones.
        const legacy::JetLimits limits{1000, 2000, 0};
        // The four workers share these counters, so they are atomic. The list of broken inputs is
        // not, and is changed only under its mutex.
        std::atomic<int> next{0}, opened{0}, refused{0}, overruns{0}, crashes{0}, tablesRefused{0};
        QStringList broken; // inputs that broke the contract, with what happened
        QMutex brokenLock;
        const auto work = [&](int worker) {
            // Each worker overwrites a file of its own, so no worker changes a file while another
            // is reading it.
            const QString path = dir.filePath(QStringLiteral("fuzz%1.mdb").arg(worker));
            // next++ hands each index to exactly one worker, and a worker ends when its index is
            // past the last input.
            for (int i = next++; i < int(inputs.size()); i = next++) {
                const Input& in = inputs[size_t(i)];
                const auto fault = [&](const QString& what) {
                    QMutexLocker lock(&brokenLock);
                    broken << in.what + QStringLiteral(": ") + what;
                };
                if (written(path, in.content).isEmpty()) {
                    fault("not written");
                    continue;
                }
                try {
                    // openLegacyDatabase() would read a Jet file under the default limits, so a
                    // file that still has its mark goes straight to openJetFile() with the short
                    // ones. The others, such as those with page 0 zeroed, go through the header
                    // check and are refused there.
                    const auto db = in.content.mid(4, 15) == "Standard Jet DB" ? legacy::openJetFile(path, limits)
                                                                             : legacy::openLegacyDatabase(path);
                    ++opened;
                    for (const QString& t : db->tables()) {
                        // A refused table does not end the work on its file: it is counted apart
                        // and the loop goes on to the next table. In each table that reads, every
                        // row must have one value per column.
                        try {
                            const qsizetype n = db->columns(t).size();
                            db->rowCount(t);
                            for (const legacy::Record& r : db->rows(t))
                                if (qsizetype(r.size()) != n)
                                    fault(t + QStringLiteral(": a row of another width"));
                        } catch (const legacy::LegacyError& e) {
                            ++tablesRefused;
                            if (!chineseNaming(e, path))
                                fault(e.message());
                        }
                    }
                } catch (const legacy::LegacyError& e) {
                    ++refused;
                    // Stops at a limit and crashes of the reader process are only counted for the
                    // summary. They are accepted ends for a damaged file as long as the refusal
                    // keeps to the form checked below.
                    if (e.detail().contains("the reader did not finish") || e.detail().contains("the reader wrote"))
                        ++overruns;
                    else if (e.detail().contains("signal"))
                        ++crashes;
                    // The stream is the suite's own: whatever the file, it is well formed.
                    if (!chineseNaming(e, path) || e.detail().contains("malformed"))
                        fault(e.message() + QStringLiteral(" {") + e.detail() + u'}');
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would end the whole test program,
                    // so one of another kind is recorded as a fault of its input.
                    fault(QString::fromUtf8(e.what()));
                }
            }
        };
        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < 4; ++w)
            threads.emplace_back(QThread::create(work, w));
        for (auto& t : threads)
            t->start();
        // The workers use the local variables of this test by reference, so all of them must end
        // before it returns. After the waits the list of faults can be read without its lock.
        for (auto& t : threads)
            t->wait();
        qInfo("%d inputs: %d opened (%d tables refused), %d refused (%d stopped at a limit, %d reader crashes), "
              "%d broken contracts",
              int(inputs.size()), opened.load(), tablesRefused.load(), refused.load(), overruns.load(), crashes.load(),
              int(broken.size()));
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        // An input that could not be written, or that met another kind of exception on opening, is
        // in neither count, so the sum would fall short.
        QCOMPARE(opened + refused, int(inputs.size()));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("客戶代號,客戶簡稱\r\n");
        // An empty file exists, so it takes another way than the missing one below: it passes the
        // check for existence and is refused because it has no known header.
        QTest::newRow("empty") << QByteArray();
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("old.mdb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes out what QFile still holds, so the reader meets the full content.
        f.close();
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, legacy::openLegacyDatabase(path));
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, legacy::openLegacyDatabase(dir.filePath("none.mdb")));
    }

    void olderSqliteFile()
    {
        QTemporaryDir dir;
        // The name ends in .mdb although the content is SQLite, which shows that the header
        // decides the reader and not the name.
        const QString path = dir.filePath("old.mdb");
        {
            db::Connection c = db::Connection::create(path);
            c.executeScript(R"(create table "Companycard" ("公司名稱" text, "員工數" integer, "比" double precision);
                               insert into "Companycard" values ('東方', 12, 0.5), (null, null, 2.0);)");
        }
        // The connection that made the file is already gone at this point, so the reader below
        // opens it anew.
        db::Connection::dropKept(path);
        const auto old = legacy::openLegacyDatabase(path);
        QCOMPARE(old->tables(), QStringList{"Companycard"});
        QCOMPARE(old->table("companycard"), "Companycard");
        QCOMPARE(old->columns("COMPANYCARD"), (QStringList{"公司名稱", "員工數", "比"}));
        const std::vector<legacy::Record> rows = old->rows("companycard");
        QCOMPARE(old->rowCount("Companycard"), qint64(rows.size()));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(*rows[0][0], "東方");
        // Numbers arrive as text: the integer 12 as "12", and 2.0 in the last column as "2"
        // without a decimal part. The two Nulls are values without a string, not empty strings.
        QCOMPARE(*rows[0][1], "12");
        QCOMPARE(*rows[0][2], "0.5");
        QVERIFY(!rows[1][0] && !rows[1][1]);
        QCOMPARE(*rows[1][2], "2");
        // The name is not in the table list, so found() throws before any SQL is built.
        QVERIFY_THROWS_EXCEPTION(legacy::LegacyError, old->rows("沒有這個表"));
        QCOMPARE(legacy::indexOfName({"a", "EMAIL"}, "email"), 1);
    }

    // An older file is only read: not a byte, not its time, no companion beside it; and a
    // file on a medium that cannot be written reads all the same.
    void olderSqliteFileIsOnlyRead_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("unwritable");
        QTest::newRow("rollback journal") << "delete" << false;
        // SQLite keeps this journal mode in the file itself, so whoever opens it next meets it
        // too. Reading in this mode normally needs companion files beside the database, which a
        // folder that cannot be written does not allow; hence the third row uses it as well.
        QTest::newRow("write-ahead log") << "wal" << false;
        QTest::newRow("read-only medium") << "wal" << true;
    }
    void olderSqliteFileIsOnlyRead()
    {
        QFETCH(QString, journal);
        QFETCH(bool, unwritable);
        QTemporaryDir dir;
        // The file gets a folder of its own, so that folder can be made unwritable without
        // touching the temporary one, and its list of names holds nothing else.
        QVERIFY(QDir(dir.path()).mkdir("cd"));
        const QString path = dir.filePath("cd/old.mdb");
        {
            db::Connection c = db::Connection::create(path);
            c.executeScript(R"(create table "客戶資料" ("客戶代號" text, "客戶簡稱" text);
                               insert into "客戶資料" values ('001', '東方'), ('002', '西方');)");
            c.query("pragma journal_mode=" + journal);
        }
        db::Connection::dropKept(path);
        const QString before = fingerprint(path);
        // The blank before the name shows that the folder holds this file alone: with a companion,
        // the list would have a comma in it. An empty fingerprint of an unreadable file fails here
        // too.
        QVERIFY(before.endsWith(" old.mdb"));
        // These are declared after dir and so go before it, which makes the file and folder
        // writable again in time for the temporary folder to be removed, also when the test is
        // skipped or fails.
        std::optional<Unwritable> file, folder;
        if (unwritable) {
            file.emplace(path);
            folder.emplace(dir.filePath("cd"));
            if (!file->ok() || !folder->ok())
                QSKIP("cannot make a file unwritable here");
            // ok() tells only that the flag or the permissions were set. This open proves that
            // writing is really denied.
            QFile probe(path);
            QVERIFY(!probe.open(QIODevice::ReadWrite));
        }
        QTest::qWait(20); // a write now would show in the time of change
        {
            // The block closes the reader before the second fingerprint, so a write or a companion
            // file left by closing would show as well.
            const auto old = legacy::openLegacyDatabase(path);
            QCOMPARE(old->rowCount("客戶資料"), qint64(2));
            QCOMPARE(*old->rows("客戶資料")[1][1], "西方");
        }
        QCOMPARE(fingerprint(path), before);
    }

    // Reading a file this process has open as a database never goes past the engine: a
    // descriptor of it closed elsewhere would release the connection's locks.
    void readingKeepsThisProcessesLocks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Orvane.mdb");
        db::Connection held = db::Connection::create(path);
        held.executeScript(R"(create table "客戶資料" ("客戶代號" text))");
        held.scalar(R"(select count(*) from "客戶資料")");
        // Closing a descriptor of a file releases all the record locks this process holds on it,
        // those of other descriptors included. The probe therefore stays open to the end and is
        // closed only after the connection is given up.
        const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(probe >= 0);
        // The lock must be seen before anything is read, otherwise the two checks after the reads
        // would prove nothing.
        QVERIFY(sharedRangeLocked(probe));
        QCOMPARE(legacy::openLegacyDatabase(path)->tables(), QStringList{"客戶資料"});
        QVERIFY(sharedRangeLocked(probe));
        // The file is a database, so the dBase reader has to refuse it, and the refusal must not
        // cost the connection its lock either.
        QVERIFY_THROWS_EXCEPTION(legacy::DbaseError, legacy::DbaseFile::read(path));
        QVERIFY(sharedRangeLocked(probe));
        held = db::Connection();
        db::Connection::dropKept(path);
        ::close(probe);
    }

    // dBase III files: any file name, Big5 text, dates as written, blanks as Null, memo
    // fields empty, deleted records left out; other files refused by kind.
    void dbaseFile()
    {
        QTemporaryDir dir;
        const QString made = dir.filePath("made.dbf");
        DBFHandle h = DBFCreate(QFile::encodeName(made).constData());
        QVERIFY(h);
        DBFAddNativeFieldType(h, "cust", 'C', 10, 0);
        DBFAddNativeFieldType(h, "DATE", 'D', 8, 0);
        DBFAddNativeFieldType(h, "RATE", 'N', 5, 1);
        DBFAddNativeFieldType(h, "OK", 'L', 1, 0);
        DBFAddNativeFieldType(h, "REM", 'M', 10, 0);
        // The first column is left empty in the first and last rows because the loop below writes
        // the Big5 name there. Only the middle record, deleted later, takes its own text.
        const char* rows[3][5] = {{"", "19991231", "5.5", "T", "0000000001"},
                                  {"gone", "", "", "", ""},
                                  {"", "", "", "F", ""}};
        // The blank at the end is part of what is written, and the value expected below has none.
        QByteArray name = text::toBig5(QStringLiteral("東方 "));
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 5; ++i)
                DBFWriteAttributeDirectly(h, r, i, const_cast<char*>(i == 0 && r != 1 ? name.constData() : rows[r][i]));
        // The mark leaves the record in the file, so three are stored and two must be read.
        DBFMarkRecordDeleted(h, 1, 1);
        DBFClose(h);
        const QString renamed = dir.filePath("Cust.DAT");
        QVERIFY(QFile::rename(made, renamed));
        const legacy::DbaseFile f = legacy::DbaseFile::read(renamed);
        QCOMPARE(f.fields(), (QStringList{"cust", "DATE", "RATE", "OK", "REM"}));
        QCOMPARE(f.field("CUST"), 0);
        QCOMPARE(f.type(1), 'D');
        QCOMPARE(int(f.records().size()), 2);
        const auto text = [](const legacy::Value& v) { return v ? *v : QStringLiteral("<null>"); };
        QStringList got;
        for (const legacy::Record& r : f.records())
            for (const legacy::Value& v : r)
                got << text(v);
        // Five values for each of the two records. T and F become 1 and 0, the blank date and
        // number become Null, and the memo field is an empty text in both, although the first
        // record has 0000000001 written in it.
        QCOMPARE(got, (QStringList{"東方", "19991231", "5.5", "1", "", "東方", "<null>", "<null>", "0", ""}));

        const auto kindOf = [](const QString& path) {
            try {
                legacy::DbaseFile::read(path);
            } catch (const legacy::DbaseError& e) {
                return e.kind() == legacy::DbaseError::Kind::NotFound ? QStringLiteral("not found") : QStringLiteral("no dBase");
            }
            return QStringLiteral("read");
        };
        QFile plain(dir.filePath("plain.dbf"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // These 50 bytes are more than the 32 of a dBase file header, so the file is not refused
        // just for being too short.
        plain.write("name,phone\r\nA,1\r\n and more text to pass the header");
        plain.close();
        QCOMPARE(kindOf(plain.fileName()), "no dBase");
        QCOMPARE(kindOf(dir.filePath("none.dbf")), "not found");
        QCOMPARE(kindOf(dir.path()), "not found");
    }

    // A header whose figures the file does not bear out, or text that is not Big5, refuses
    // the file at once (a promise of a million records in a small file included).
    void dbaseFileThatDoesNotAddUp_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records"); // -1: refused as broken
        // The file is 88 bytes: a header of 65 (32, then 32 for the one field, then its end byte),
        // two records of 11 (the deletion mark and ten characters) and the end mark. The rows
        // below change one of these figures or the length.
        const QByteArray good = dbaseBytes({"A1", "B2"});
        // Overwrites as many bytes as it is given in a copy, so the file keeps its size. The
        // figures have their lowest byte first: the record count is at 4, the header length at 8
        // and the record length at 10.
        const auto patched = [&](int at, QByteArray with) { return QByteArray(good).replace(at, with.size(), with); };
        QTest::newRow("as written") << good << 2;
        QTest::newRow("without its end mark") << good.chopped(1) << 2;
        // E8 03 is 0x03E8, or 1000 records, which would need 11000 bytes where 22 are present. The
        // explicit length keeps the zero bytes, at which a plain string would end.
        QTest::newRow("count of 1000") << patched(4, QByteArray("\xE8\x03\0\0", 4)) << -1;
        QTest::newRow("count of a million") << patched(4, QByteArray("\x40\x42\x0F\0", 4)) << -1;
        QTest::newRow("count past an int") << patched(4, QByteArray("\xFF\xFF\xFF\xFF", 4)) << -1;
        // One record would end 11 bytes before the real end, so a count that is too low is refused
        // like one that is too high.
        QTest::newRow("count of 1") << patched(4, QByteArray("\x01\0\0\0", 4)) << -1;
        QTest::newRow("record length 60000") << patched(10, QByteArray("\x60\xEA", 2)) << -1;
        // The field takes 10 characters and the deletion mark one more, so a record of 5 bytes
        // cannot hold it.
        QTest::newRow("fields longer than a record") << patched(10, QByteArray("\x05\0", 2)) << -1;
        QTest::newRow("header length past the end") << patched(8, QByteArray("\xFF\xFF", 2)) << -1;
        // Takes off the end mark and the last three bytes of the second record.
        QTest::newRow("last record cut") << good.chopped(4) << -1;
        QTest::newRow("bytes after the end mark") << good + "xx" << -1;
        // 0xA4 begins a two-byte Big5 character, and a blank cannot be its second byte. Here the
        // blank comes from the padding of the field; in the next row it is part of the text.
        QTest::newRow("lone lead byte") << dbaseBytes({"A1", QByteArray("\xA4")}) << -1;
        QTest::newRow("not big5") << dbaseBytes({"A1", QByteArray("\xA4 b")}) << -1;
    }
    void dbaseFileThatDoesNotAddUp()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        QTemporaryDir dir;
        QFile f(dir.filePath("cust.dbf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Both ways out compare with the expected number: a file read where -1 is expected fails
        // because a size is never -1, and a refusal fails wherever a count was expected.
        try {
            const legacy::DbaseFile read = legacy::DbaseFile::read(f.fileName());
            QCOMPARE(int(read.records().size()), records);
        } catch (const legacy::DbaseError& e) {
            QCOMPARE(-1, records);
            QCOMPARE(int(e.kind()), int(legacy::DbaseError::Kind::Broken));
            QVERIFY(e.message().startsWith("dBase 檔案的"));
        }
    }
};

// This main creates a QCoreApplication, so the tests need no display. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLegacy)
#include "tst_legacy.moc"
