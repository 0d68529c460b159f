// The readers of the import against truncated and mutated files: dBase III files and older
// SQLite files, read in child processes, each input under a time and memory bound, and delimited
// text; then Sysmaint's import over some of the same inputs. No crash, no hang, no
// unbounded memory; a refusal says why in Chinese and leaves the target's rows as they
// were. The seeds are fixed, so a failure names an input that fails again.
#include "programs/sysmaint/frmimport.h"

#include "platform/db/db.h"
#include "platform/legacy/dbasefile.h"
#include "platform/legacy/legacydatabase.h"
#include "platform/text/big5.h"
#include "platform/text/delimited.h"
#include "shared/core/session/context.h"
#include "shared/recordform/program.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using sysmaint::ConversionWindow;

namespace {

// ------------------------------------------------------------------ the bound of one read

constexpr int kTickMs = 20;
constexpr int kSecondsPerInput = 5;
constexpr long kMegabytesPerInput = 512;
constexpr int kExitHung = 81, kExitMemory = 82;

volatile sig_atomic_t g_ticks = 0;
volatile long g_rssLimitPages = 0;

// Resident pages, from /proc/self/statm, by async-signal-safe calls only.
long residentPages()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0)
        return 0;
    char buf[128];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    long field = 0, value = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == ' ') {
            if (field == 1)
                return value;
            ++field;
            value = 0;
        } else if (buf[i] >= '0' && buf[i] <= '9') {
            value = value * 10 + (buf[i] - '0');
        }
    }
    return 0;
}

enum class Outcome { Read, Refused, BrokenContract, Crashed, Hung, TooMuchMemory };

struct Result {
    Outcome outcome;
    QString note; // the refusal's message, or what went wrong
};

// What the read of input i in a child reports: 'R' read, 'F' refused, 'X' a broken
// contract; a note.
using ChildRead = std::function<std::pair<char, QString>(int i)>;

// CPU seconds the process has used, by an async-signal-safe call.
double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

volatile double g_cpuLimit = 0;

void onTick(int)
{
    g_ticks = g_ticks + 1;
    if (g_ticks * kTickMs > kSecondsPerInput * 1000 || cpuSeconds() > g_cpuLimit)
        _exit(kExitHung);
    if (residentPages() > g_rssLimitPages)
        _exit(kExitMemory);
}

// The child's side: reads the inputs from first on, each under bounds of its own, and sends
// each outcome as it comes, a kind, the note's length (4 bytes) and the note.
[[noreturn]] void readInChild(int fd, int first, int count, const ChildRead& read)
{
    struct sigaction sa = {};
    sa.sa_handler = onTick;
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGALRM, &sa, nullptr);
    for (int i = first; i < count; ++i) {
        // The bounds start anew with each input: wall-clock ticks, CPU seconds (also as
        // the soft limit, should the ticks not come), resident memory over what is held now.
        const double cpu = cpuSeconds();
        rlimit limit{};
        ::getrlimit(RLIMIT_CPU, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(cpu) + 1 + kSecondsPerInput * 2);
        ::setrlimit(RLIMIT_CPU, &limit);
        g_cpuLimit = cpu + kSecondsPerInput * 2;
        g_rssLimitPages = residentPages() + kMegabytesPerInput * 1024 * 1024 / ::sysconf(_SC_PAGESIZE);
        g_ticks = 0;
        const itimerval every{{0, kTickMs * 1000}, {0, kTickMs * 1000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
        const auto [kind, note] = read(i);
        const itimerval stop{};
        ::setitimer(ITIMER_REAL, &stop, nullptr);
        const QByteArray text = note.toUtf8();
        QByteArray out(1, kind);
        const quint32 length = quint32(text.size());
        out.append(reinterpret_cast<const char*>(&length), sizeof length);
        out += text;
        for (qsizetype at = 0; at < out.size();) {
            const ssize_t n = ::write(fd, out.constData() + at, size_t(out.size() - at));
            if (n <= 0)
                _exit(kExitHung);
            at += n;
        }
    }
    _exit(0);
}

// Reads inputs 0 … count - 1 in child processes: wall-clock and CPU time and resident
// memory bounded for each input (the last by polling, which works under the address
// sanitizer, whose reserved shadow an address-space limit would count). One child reads
// input after input, as forking the test's large image costs far more than a read; a child
// that ends on an input (a crash, a bound passed) fails that input alone, and a new child
// goes on with the next.
std::vector<Result> inChildren(int count, const ChildRead& read)
{
    std::vector<Result> results;
    while (int(results.size()) < count) {
        const int first = int(results.size());
        // A child forked from a process of one thread finds no lock held by another (QtTest's
        // watchdog only sleeps on its own condition).
        for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(t));
            const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
            if (t.toLongLong() != ::getpid() && name != QStringLiteral("QtTest Watchdog")) {
                results.resize(size_t(count), {Outcome::BrokenContract, QStringLiteral("a thread besides the test's: ") + name});
                return results;
            }
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            results.resize(size_t(count), {Outcome::BrokenContract, QStringLiteral("pipe")});
            return results;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            readInChild(fds[1], first, count, read);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            results.resize(size_t(count), {Outcome::BrokenContract, QStringLiteral("fork")});
            return results;
        }
        QByteArray got;
        pollfd p{fds[0], POLLIN, 0};
        QElapsedTimer clock; // since the input in progress began
        clock.start();
        bool killed = false;
        for (;;) {
            const int left = int(kSecondsPerInput * 3000 - clock.elapsed());
            if (left <= 0) {
                ::kill(pid, SIGKILL);
                killed = true;
                break;
            }
            const int r = ::poll(&p, 1, left);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                continue;
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
            // Each whole outcome in what came.
            for (;;) {
                quint32 length = 0;
                if (got.size() < qsizetype(1 + sizeof length))
                    break;
                std::memcpy(&length, got.constData() + 1, sizeof length);
                if (got.size() < qsizetype(1 + sizeof length + length))
                    break;
                const QString note = QString::fromUtf8(got.mid(1 + sizeof length, length));
                switch (got[0]) {
                case 'R':
                    results.push_back({Outcome::Read, note});
                    break;
                case 'F':
                    results.push_back({Outcome::Refused, note});
                    break;
                default:
                    results.push_back({Outcome::BrokenContract, note});
                }
                got.remove(0, qsizetype(1 + sizeof length + length));
                clock.restart();
            }
        }
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const bool cleanEnd = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (cleanEnd && int(results.size()) == count)
            break;
        // The child ended on the input in progress (or after the last, which then fails).
        Result failed{Outcome::Crashed, QStringLiteral("status %1").arg(status)};
        if (killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) || (WIFEXITED(status) && WEXITSTATUS(status) == kExitHung))
            failed = {Outcome::Hung, QString()};
        else if (WIFEXITED(status) && WEXITSTATUS(status) == kExitMemory)
            failed = {Outcome::TooMuchMemory, QString()};
        if (int(results.size()) == count)
            results.back() = failed;
        else
            results.push_back(failed);
    }
    return results;
}

bool chinese(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// ------------------------------------------------------------------ inputs

// A dBase III file of the older program's customer fields and these records, byte by
// byte: header, field descriptors, the records, the end mark.
QByteArray dbaseFile(const std::vector<QStringList>& records)
{
    struct Field {
        const char* name;
        char type;
        int width;
    };
    const Field fields[] = {{"CUST", 'C', 6},  {"NAME", 'C', 8},  {"COMPANY", 'C', 12}, {"DATE", 'D', 8},
                            {"PAY", 'C', 4},   {"NAM1", 'C', 4},  {"NAM2", 'C', 4},     {"RATE", 'N', 4},
                            {"TEL1", 'C', 8},  {"TEL2", 'C', 2},  {"DAY", 'C', 2},      {"TEL3", 'C', 2},
                            {"FAX", 'C', 8},   {"TNO", 'C', 2},   {"ADD1", 'C', 8},     {"ADD2", 'C', 2},
                            {"ADD3", 'C', 2},  {"REM", 'C', 6}};
    const int n = int(std::size(fields));
    int recordLength = 1;
    for (const Field& f : fields)
        recordLength += f.width;
    const int headerLength = 32 + 32 * n + 1;
    const auto le = [](QByteArray& b, int at, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + i] = char(v >> (8 * i) & 0xFF);
    };
    QByteArray out(headerLength, '\0');
    out[0] = 0x03;
    out[1] = 99, out[2] = 1, out[3] = 1;
    le(out, 4, quint32(records.size()), 4);
    le(out, 8, quint32(headerLength), 2);
    le(out, 10, quint32(recordLength), 2);
    for (int i = 0; i < n; ++i) {
        const int at = 32 + 32 * i;
        out.replace(at, int(qstrlen(fields[i].name)), fields[i].name);
        out[at + 11] = fields[i].type;
        out[at + 16] = char(fields[i].width);
        out[at + 17] = char(fields[i].type == 'N' ? 1 : 0);
    }
    out[headerLength - 1] = 0x0D;
    for (const QStringList& r : records) {
        out += ' ';
        for (int i = 0; i < n; ++i) {
            QByteArray v = i < r.size() ? text::toBig5(r[i]) : QByteArray();
            v = v.left(fields[i].width);
            out += fields[i].type == 'N' ? v.rightJustified(fields[i].width, ' ') : v.leftJustified(fields[i].width, ' ');
        }
    }
    return out + '\x1A';
}

// A small older file of this suite: the customer table with a few rows and an index.
QByteArray olderSqliteFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    {
        db::Connection c = db::Connection::create(path);
        QStringList cols;
        for (const QString& col : sysmaint::CustomerImport().columns)
            cols << db::q(col) + (col == QStringLiteral("發票稅率") ? QStringLiteral(" double precision") : QStringLiteral(" text"));
        c.exec(QStringLiteral("create table \"客戶資料\" (%1)").arg(cols.join(u',')));
        c.exec(QStringLiteral("create index \"客戶資料_電話1\" on \"客戶資料\" (\"電話1\")"));
        c.exec(QStringLiteral("create table \"其他\" (\"甲\" text, \"乙\" integer)"));
        for (int i = 0; i < 60; ++i)
            c.exec(QStringLiteral("insert into \"客戶資料\" (\"客戶代號\",\"客戶全銜\",\"發票稅率\",\"電話1\") values (?,?,?,?)"),
                   {QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("舊客戶有限公司%1").arg(i), 5,
                    QStringLiteral("02-%1").arg(1000 + i)});
        c.exec(QStringLiteral("insert into \"其他\" values ('x', 1)"));
    }
    db::Connection::dropKept(path);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray textFile(bool utf8)
{
    QByteArray out = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (int i = 0; i < 4; ++i) {
        QStringList v{QStringLiteral("T%1").arg(i), QStringLiteral("東方"), QStringLiteral("\"東方, 台北\""),
                      QStringLiteral("1000101"), QStringLiteral(";")};
        while (v.size() < 20 + i)
            v << QStringLiteral("v%1").arg(v.size());
        const QString line = v.join(u',') + QStringLiteral("\r\n");
        out += utf8 ? line.toUtf8() : text::toBig5(line);
    }
    return out;
}

// One mutation of base: cut short, bytes overwritten, a figure of its header replaced, a
// piece taken out or repeated, or characters that delimited text treats apart put in.
QByteArray mutated(const QByteArray& base, std::mt19937& rng, const std::vector<int>& figures)
{
    const auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    QByteArray b = base;
    switch (pick(6)) {
    case 0:
        return b.left(pick(int(b.size())));
    case 1:
        for (int i = 0, n = 1 + pick(8); i < n; ++i)
            b[pick(int(b.size()))] = char(rng());
        return b;
    case 2: {
        static const quint32 interesting[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                              1000, 1000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        const int at = figures.empty() ? pick(int(b.size())) : figures[size_t(pick(int(figures.size())))];
        const quint32 v = interesting[pick(int(std::size(interesting)))] + quint32(pick(3)) - 1;
        for (int i = 0; i < 4 && at + i < b.size(); ++i)
            b[at + i] = char(v >> (8 * i) & 0xFF);
        return b;
    }
    case 3: {
        const int at = pick(int(b.size())), n = pick(64);
        return b.remove(at, n);
    }
    case 4: {
        const int at = pick(int(b.size())), n = 1 + pick(64);
        return b.insert(at, b.mid(at, n));
    }
    default: {
        static const char* pieces[] = {"\"", ",", "\r", "\n", "\r\n", "\"\"", "\xA4", "\xFF", "\x80", "\xEF\xBB\xBF", "\x1A"};
        for (int i = 0, n = 1 + pick(4); i < n; ++i) {
            const char* p = pieces[pick(int(std::size(pieces)))];
            b.insert(pick(int(b.size()) + 1), p);
        }
        if (pick(8) == 0)
            b.insert(pick(int(b.size()) + 1), '\0');
        return b;
    }
    }
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// ------------------------------------------------------------------ the tally

struct Tally {
    int inputs = 0, read = 0, refused = 0, crashes = 0, hangs = 0, memory = 0, broken = 0;
    QStringList failures; // the first few, with their input numbers

    void add(const QString& what, int input, const Result& r)
    {
        ++inputs;
        QString fault;
        switch (r.outcome) {
        case Outcome::Read:
            ++read;
            return;
        case Outcome::Refused:
            ++refused;
            return;
        case Outcome::Crashed:
            ++crashes;
            fault = QStringLiteral("crash");
            break;
        case Outcome::Hung:
            ++hangs;
            fault = QStringLiteral("hang");
            break;
        case Outcome::TooMuchMemory:
            ++memory;
            fault = QStringLiteral("memory");
            break;
        case Outcome::BrokenContract:
            ++broken;
            fault = QStringLiteral("contract");
            break;
        }
        if (failures.size() < 10)
            failures << QStringLiteral("%1 #%2: %3 %4").arg(what).arg(input).arg(fault, r.note);
    }
    bool clean() const { return crashes + hangs + memory + broken == 0; }
    QString figure(const QString& what) const
    {
        return QStringLiteral("%1: %2 inputs, %3 read, %4 refused; %5 crashes, %6 hangs, %7 over memory, %8 broken contracts")
            .arg(what)
            .arg(inputs)
            .arg(read)
            .arg(refused)
            .arg(crashes)
            .arg(hangs)
            .arg(memory)
            .arg(broken);
    }
};

// The system's own database, the import's default target.
struct SystemTarget {
    testing::TempDataFolder data;
    SystemTarget()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::ctx.DataFolder = data.dataFolder();
    }
};

// Shows the figures; true when nothing broke and both sides saw inputs read and refused.
bool cleanAndVaried(const std::pair<const Tally&, QString>& readers, const std::pair<const Tally&, QString>& imports)
{
    bool ok = true;
    for (const auto& [t, name] : {readers, imports}) {
        qInfo().noquote() << t.figure(name);
        ok = ok && t.clean() && t.read > 0 && t.refused > 0;
    }
    return ok;
}

// The rows of the customer table, as one hash.
QByteArray rowsHash(const testing::TempDataFolder& data)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const db::Row& r : data.open().query(QStringLiteral("select * from \"客戶資料\" order by \"客戶代號\""))) {
        for (int i = 0; i < r.size(); ++i)
            h.addData((r.isNull(i) ? QStringLiteral("<null>") : r.text(i)).toUtf8() + '\x1F');
        h.addData("\x1E");
    }
    return h.result();
}

// One import run through the window, which is bounded because its reader was (the same
// input has ended well in a child, or the reader is the single pass of readDelimited).
Result importRun(const testing::TempDataFolder& data, int option, const QString& source)
{
    ConversionWindow w(sysmaint::CustomerImport());
    w.opt資料[option]->setChecked(true);
    w.txt舊資料庫路徑->setText(source);
    const QByteArray before = rowsHash(data);
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    ::alarm(kSecondsPerInput * 3);
    w.cmd開始->click();
    ::alarm(0);
    if (boxes.count() != 1)
        return {Outcome::BrokenContract, QStringLiteral("%1 boxes").arg(boxes.count())};
    const testing::Box b = boxes.last();
    if (!w.cmd開始->isEnabled())
        return {Outcome::BrokenContract, QStringLiteral("buttons left disabled")};
    if (b.text == QStringLiteral("轉檔完畢!"))
        return {Outcome::Read, QString()};
    if (b.title != QStringLiteral("轉檔錯誤") || !chinese(b.text))
        return {Outcome::BrokenContract, b.title + u' ' + b.text};
    if (rowsHash(data) != before || w.lbl已轉檔筆數->text() != QStringLiteral("0"))
        return {Outcome::BrokenContract, QStringLiteral("refused, yet rows written: ") + b.text};
    return {Outcome::Refused, b.text};
}

void onInProcessAlarm(int)
{
    static const char text[] = "an input ran past its time limit\n";
    (void)!::write(2, text, sizeof text - 1);
    _exit(kExitHung);
}

} // namespace

class TestSysmaintFuzz : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        orvane::ConnectWindowLayer();
        std::signal(SIGALRM, onInProcessAlarm);
    }

    void dbaseFiles()
    {
        QTemporaryDir dir;
        const SystemTarget target;
        const testing::TempDataFolder& data = target.data;
        const QByteArray base = dbaseFile({{"C1", "東方", "東方製版", "19991231", "月結", "王", "", "5", "02-1"},
                                           {"", "無代號", "無代號公司", "", "", "", "", "", "02-2"},
                                           {"C3", "西方", "西方公司"}});
        // Version, record count, header length, record length; a field's type and width.
        const std::vector<int> figures = {0, 4, 8, 10, 32 + 11, 32 + 16, 64 + 16, 32 * 18};
        std::mt19937 rng(1601);
        Tally readers, imports;
        const QString path = dir.filePath(QStringLiteral("cust.dbf"));
        std::vector<QByteArray> inputs;
        for (int i = 0; i < 1000; ++i)
            inputs.push_back(i == 0 ? base : mutated(base, rng, figures));
        const std::vector<Result> results = inChildren(int(inputs.size()), [&](int i) -> std::pair<char, QString> {
            const QByteArray& bytes = inputs[size_t(i)];
            if (!write(path, bytes))
                return {'X', QStringLiteral("the input not written")};
            try {
                const legacy::DbaseFile f = legacy::DbaseFile::read(path);
                for (const legacy::Record& rec : f.records())
                    if (rec.size() != size_t(f.fields().size()))
                        return {'X', QStringLiteral("a record of another width")};
                if (qsizetype(f.records().size()) > bytes.size())
                    return {'X', QStringLiteral("more records than bytes")};
                return {'R', QString()};
            } catch (const legacy::DbaseError& e) {
                return {chinese(e.message()) ? 'F' : 'X', e.message()};
            } catch (const std::exception& e) {
                return {'X', QString::fromLocal8Bit(e.what())};
            }
        });
        for (int i = 0; i < int(inputs.size()); ++i) {
            const Result& r = results[size_t(i)];
            readers.add(QStringLiteral("dBase"), i, r);
            if ((r.outcome == Outcome::Read || r.outcome == Outcome::Refused) && i % 8 == 0) {
                QVERIFY(write(path, inputs[size_t(i)]));
                imports.add(QStringLiteral("dBase import"), i, importRun(data, 0, path));
            }
        }
        QVERIFY2(cleanAndVaried({readers, QStringLiteral("dBase reader")}, {imports, QStringLiteral("dBase import")}),
                 qPrintable((readers.failures + imports.failures).join(u'\n')));
    }

    void olderSqliteFiles()
    {
        QTemporaryDir dir;
        const SystemTarget target;
        const testing::TempDataFolder& data = target.data;
        const QByteArray base = olderSqliteFile(dir);
        QVERIFY(base.size() > 4096);
        // The header's page size, versions, reserved bytes, change counter, page count,
        // free list, schema cookie and format, text encoding; then each page's header.
        std::vector<int> figures = {16, 18, 20, 21, 24, 28, 32, 36, 40, 44, 48, 56, 96, 100, 103, 105, 108};
        for (int page = 4096; page < base.size(); page += 4096)
            for (int at : {0, 1, 3, 5, 7, 8, 12})
                figures.push_back(page + at);
        std::mt19937 rng(1602);
        Tally readers, imports;
        std::vector<QByteArray> inputs;
        // A file of its own each time: opening one may leave its journal beside it.
        const auto pathOf = [&](int i) { return dir.filePath(QStringLiteral("old%1.mdb").arg(i)); };
        for (int i = 0; i < 400; ++i) {
            inputs.push_back(i == 0 ? base : mutated(base, rng, figures));
            QVERIFY(write(pathOf(i), inputs.back()));
        }
        const std::vector<Result> results = inChildren(int(inputs.size()), [&](int i) -> std::pair<char, QString> {
            try {
                const std::unique_ptr<legacy::LegacyDatabase> old = legacy::openLegacyDatabase(pathOf(i));
                for (const QString& t : old->tables()) {
                    const qsizetype columns = old->columns(t).size();
                    old->rowCount(t);
                    for (const legacy::Record& rec : old->rows(t))
                        if (qsizetype(rec.size()) != columns)
                            return {'X', QStringLiteral("a row of another width")};
                }
                return {'R', QString()};
            } catch (const legacy::LegacyError& e) {
                return {'F', e.message()};
            } catch (const std::exception& e) {
                return {'X', QString::fromLocal8Bit(e.what())};
            }
        });
        for (int i = 0; i < int(inputs.size()); ++i) {
            const Result& r = results[size_t(i)];
            readers.add(QStringLiteral("older file"), i, r);
            if ((r.outcome == Outcome::Read || r.outcome == Outcome::Refused) && i % 4 == 0) {
                const QString copy = dir.filePath(QStringLiteral("import%1.mdb").arg(i));
                QVERIFY(write(copy, inputs[size_t(i)]));
                imports.add(QStringLiteral("older file import"), i, importRun(data, 1, copy));
                db::Connection::dropKept(copy);
            }
            db::Connection::dropKept(pathOf(i));
        }
        QVERIFY2(cleanAndVaried({readers, QStringLiteral("older file reader")}, {imports, QStringLiteral("older file import")}),
                 qPrintable((readers.failures + imports.failures).join(u'\n')));
    }

    // readDelimited is one pass over the text, so its inputs run here, each under an alarm.
    void delimitedText()
    {
        QTemporaryDir dir;
        const SystemTarget target;
        const testing::TempDataFolder& data = target.data;
        std::mt19937 rng(1603);
        Tally readers, imports;
        const QString path = dir.filePath(QStringLiteral("客戶.txt"));
        for (int i = 0; i < 2000; ++i) {
            const bool utf8 = i % 3 == 0;
            const QByteArray base = textFile(utf8);
            const QByteArray bytes = i < 2 ? base : mutated(base, rng, {});
            ::alarm(kSecondsPerInput);
            bool ok = false;
            Result r{Outcome::Read, QString()};
            try {
                const std::vector<QStringList> records = text::readDelimited(bytes, &ok);
                qsizetype entries = 0;
                bool nul = false;
                for (const QStringList& rec : records)
                    for (const QString& e : rec) {
                        ++entries;
                        nul = nul || e.contains(QChar(u'\0'));
                    }
                if (ok && nul)
                    r = {Outcome::BrokenContract, QStringLiteral("a NUL let through")};
                else if (entries > bytes.size() + 1)
                    r = {Outcome::BrokenContract, QStringLiteral("more entries than bytes")};
                else if (!ok)
                    r = {Outcome::Refused, QString()};
            } catch (const std::exception& e) {
                r = {Outcome::BrokenContract, QString::fromLocal8Bit(e.what())};
            }
            ::alarm(0);
            readers.add(QStringLiteral("text"), i, r);
            if (i % 10 == 0) {
                QVERIFY(write(path, bytes));
                imports.add(QStringLiteral("text import"), i, importRun(data, 2, path));
            }
        }
        QVERIFY2(cleanAndVaried({readers, QStringLiteral("delimited text reader")}, {imports, QStringLiteral("text import")}),
                 qPrintable((readers.failures + imports.failures).join(u'\n')));
    }
};

QTEST_MAIN(TestSysmaintFuzz)
#include "tst_sysmaint_fuzz.moc"
