// Jet 4 (Access 2000/2003) files read through libmdb. A Jet 4 database password only
// guards the program that asks for it; the file's pages are read without it.
//
// libmdb trusts the file: some damaged files send it into a loop that never ends or that
// allocates without end. It therefore runs in Jetread (jetread/jetread.cpp), one process per
// file that writes every user table at once; this side bounds its address space, processor
// time, silence, total time and output, stops it on an overrun and refuses the file.
#include "jetfile.h"

#include "platform/process/process.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <mdbtools.h>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace legacy {

namespace {

constexpr qint64 kMB = 1024 * 1024;
// The reader's address space and its output, each a base and a multiple of the file's size:
// libmdb holds a page or two and one table's definition at a time, and a row's text is at
// most a few times its bytes in the file.
constexpr qint64 kMemoryMB = 512;
constexpr qint64 kMemoryPerFileSize = 2;
constexpr qint64 kOutputMB = 64;
constexpr qint64 kOutputPerFileSize = 16;

QString damagedText(const QString& path)
{
    return QStringLiteral("無法讀取 Access 資料庫檔案，檔案可能已經損壞：%1").arg(path);
}

bool isDecimalType(int type)
{
    return type == MDB_FLOAT || type == MDB_DOUBLE || type == MDB_MONEY || type == MDB_NUMERIC;
}

// Plain decimals whatever libmdb's own format ("3.5000" → "3.5").
QString plainNumber(const QString& text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : text;
}

// The reader's stream (the format is described in jetread.cpp), every step checked
// against its end.
class Stream {
public:
    Stream(const char* begin, const char* end) : p_(begin), end_(end) {}
    bool ok() const { return ok_; }
    const char* at() const { return p_; }
    bool atEnd() const { return p_ >= end_; }
    char peek() const { return p_ < end_ ? *p_ : '\0'; }
    char tag()
    {
        if (p_ >= end_)
            return fail(), '\0';
        return *p_++;
    }
    quint64 count()
    {
        quint64 n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ >= end_)
                break;
            const auto b = static_cast<unsigned char>(*p_++);
            n |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return n;
        }
        fail();
        return 0;
    }
    // A text, or Null; skip only steps over it.
    Value value()
    {
        const char* s = nullptr;
        qsizetype n = 0;
        if (!text(&s, &n))
            return Value();
        return QString::fromUtf8(s, n);
    }
    void skipValue()
    {
        const char* s;
        qsizetype n;
        text(&s, &n);
    }

private:
    bool text(const char** s, qsizetype* n)
    {
        const quint64 c = count();
        if (c == 0 || !ok_)
            return false;
        if (c - 1 > quint64(end_ - p_)) {
            fail();
            return false;
        }
        *s = p_;
        *n = qsizetype(c - 1);
        p_ += *n;
        return true;
    }
    void fail()
    {
        ok_ = false;
        p_ = end_;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

struct TableInfo {
    QString name;
    bool readable = false;
    qint64 rowCount = 0;
    QStringList columns;
    std::vector<int> types;
    qsizetype rowsBegin = 0, rowsEnd = 0; // its rows in the stream
};

// Runs the reader over path and returns what it wrote; throws LegacyError when it cannot
// be started, overruns a limit or does not end cleanly.
QByteArray readerOutput(const QString& path, const JetLimits& limits)
{
    const qint64 size = QFileInfo(path).size();
    const qint64 totalMs = limits.totalMs + limits.totalMsPerMB * (size / kMB + 1);
    const qint64 outputCap = kOutputMB * kMB + kOutputPerFileSize * size;
    const QString program = proc::programFile(QStringLiteral("Jetread"));
    QProcess p;
    p.setProgram(program);
    p.setArguments({path});
    p.setStandardInputFile(QProcess::nullDevice());
    // libmdb's complaints about a damaged file can go on without end.
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 memoryLimit = kMemoryMB * kMB + kMemoryPerFileSize * size;
#ifdef Q_OS_UNIX
    const rlim_t memory = rlim_t(memoryLimit);
    const rlim_t seconds = rlim_t(totalMs / 1000 + 1);
    p.setChildProcessModifier([memory, seconds] {
        const rlimit as{memory, memory};
        setrlimit(RLIMIT_AS, &as);
        const rlimit cpu{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
#endif
    p.start();
    if (!p.waitForStarted(10000))
        throw LegacyError(QStringLiteral("無法啟動讀取 Access 資料庫檔案的程式，檔案未讀取：%1").arg(path),
                          program + QStringLiteral(": ") + p.errorString());

    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    qint64 lastOutput = 0;
    QString overrun;
    for (;;) {
        const bool more = p.waitForReadyRead(100);
        if (more) {
            data += p.readAllStandardOutput();
            lastOutput = clock.elapsed();
        }
        if (data.size() > outputCap)
            overrun = QStringLiteral("the reader wrote more than %1 MB").arg(outputCap / kMB);
        else if (clock.elapsed() > totalMs)
            overrun = QStringLiteral("the reader did not finish within %1 s").arg(totalMs / 1000.0);
        else if (clock.elapsed() - lastOutput > limits.quietMs)
            overrun = QStringLiteral("the reader wrote nothing for %1 s").arg(limits.quietMs / 1000.0);
        if (!overrun.isEmpty()) {
            p.kill();
            p.waitForFinished(-1);
            throw LegacyError(damagedText(path), overrun);
        }
        if (!more && p.state() == QProcess::NotRunning)
            break;
    }
    p.waitForFinished(-1);
    data += p.readAllStandardOutput();
    if (p.exitStatus() == QProcess::CrashExit)
        throw LegacyError(damagedText(path),
                          QStringLiteral("the reader ended on signal %1 (its limits: %2 MB of memory, %3 s of processor time)")
                              .arg(p.exitCode())
                              .arg(memoryLimit / kMB)
                              .arg(totalMs / 1000 + 1));
    switch (p.exitCode()) {
    case 0:
        return data;
    case 2:
        throw LegacyError(QStringLiteral("無法開啟 Access 資料庫檔案：%1").arg(path), QStringLiteral("mdb_open failed"));
    case 3:
        throw LegacyError(QStringLiteral("無法讀取 Access 資料庫檔案的目錄：%1").arg(path),
                          QStringLiteral("mdb_read_catalog failed"));
    default:
        throw LegacyError(damagedText(path), QStringLiteral("the reader ended with status %1").arg(p.exitCode()));
    }
}

class JetFile : public LegacyDatabase {
public:
    JetFile(const QString& path, const JetLimits& limits) : path_(path), data_(readerOutput(path, limits))
    {
        static constexpr char kMagic[] = "JETREAD1";
        bool ok = data_.startsWith(kMagic);
        Stream s(data_.constData() + (ok ? sizeof kMagic - 1 : data_.size()), data_.constData() + data_.size());
        while (ok && s.peek() == 'T') {
            s.tag();
            TableInfo t;
            t.name = s.value().value_or(QString());
            const char kind = s.tag();
            if (kind == 'C') {
                t.readable = true;
                t.rowCount = qint64(s.count());
                const quint64 n = s.count();
                for (quint64 i = 0; i < n && s.ok(); ++i) {
                    t.columns << s.value().value_or(QString());
                    t.types.push_back(int(s.count()));
                }
                t.rowsBegin = s.at() - data_.constData();
                while (s.ok() && s.peek() == 'R') {
                    s.tag();
                    for (quint64 i = 0; i < n && s.ok(); ++i)
                        s.skipValue();
                }
                t.rowsEnd = s.at() - data_.constData();
            } else if (kind != 'U') {
                ok = false;
            }
            ok = ok && s.ok();
            tables_.push_back(std::move(t));
            names_ << tables_.back().name;
        }
        if (!ok || s.tag() != 'Z' || !s.atEnd())
            throw LegacyError(damagedText(path), QStringLiteral("the reader's output is malformed"));
    }

    QStringList tables() const override { return names_; }
    QStringList columns(const QString& t) const override { return info(t).columns; }
    qint64 rowCount(const QString& t) const override { return info(t).rowCount; }
    std::vector<Record> rows(const QString& t) const override
    {
        const TableInfo& table = info(t);
        const auto n = table.columns.size();
        std::vector<Record> out;
        Stream s(data_.constData() + table.rowsBegin, data_.constData() + table.rowsEnd);
        while (!s.atEnd()) {
            s.tag();
            Record rec;
            rec.reserve(size_t(n));
            for (qsizetype i = 0; i < n; ++i) {
                Value v = s.value();
                if (v && isDecimalType(table.types[size_t(i)]))
                    v = plainNumber(*v);
                rec.push_back(std::move(v));
            }
            out.push_back(std::move(rec));
        }
        return out;
    }

private:
    const TableInfo& info(const QString& t) const
    {
        const int i = indexOfName(names_, t);
        if (i < 0)
            throw LegacyError(QStringLiteral("Access 資料庫檔案沒有資料表「%1」：%2").arg(t, path_),
                              QStringLiteral("no table %1").arg(t));
        const TableInfo& table = tables_[size_t(i)];
        if (!table.readable)
            throw LegacyError(QStringLiteral("無法讀取 Access 資料庫檔案的資料表「%1」：%2").arg(table.name, path_),
                              QStringLiteral("cannot read %1: libmdb cannot read its definition").arg(table.name));
        return table;
    }

    QString path_;
    QByteArray data_;
    std::vector<TableInfo> tables_;
    QStringList names_;
};

} // namespace

std::unique_ptr<LegacyDatabase> openJetFile(const QString& path, const JetLimits& limits)
{
    return std::make_unique<JetFile>(path, limits);
}

} // namespace legacy
