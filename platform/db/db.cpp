/*
 * Gives programs one interface to SQLite files and PostgreSQL servers. A connection string is
 * parsed into a target, whose key finds a kept handle or leads to a new one; the handle returns to
 * the process-wide pool when its Connection ends. Statements of a Connection run through guarded,
 * which first sends writes held for the commit and marks an open transaction as failed after an
 * error. Batch and late fill that held list, and Transaction sends what is left of it with the
 * commit. A Transaction or Savepoint that is neither committed nor released is undone by its
 * destructor.
 */
#include "db.h"
#include "driver.h"
#include "val.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace db {

// The base class gets the message as UTF-8 for what(), while msg_ keeps the QString for display
// and detail_ the engine's own text.
Error::Error(const QString& message, Kind kind, Cause cause, const QString& detail)
    : std::runtime_error(message.toStdString()), msg_(message), detail_(detail), kind_(kind), cause_(cause)
{
}

// Turns an engine failure into a message for the user and moves the engine's text into the detail.
// The folder is used only for the two disk causes and may be empty, which gives a sentence without
// it.
Error Error::fromEngine(const QString& engineText, Cause cause, const QString& folder)
{
    switch (cause) {
    case Cause::DiskFull:
        return Error((folder.isEmpty() ? QStringLiteral("磁碟空間不足，資料無法寫入，")
                                       : QStringLiteral("磁碟空間不足，資料無法寫入資料夾 %1，").arg(folder))
                         + QStringLiteral("這次的操作沒有完成。請清出磁碟空間後再試一次。"),
                     Kind::Engine, cause, engineText);
    case Cause::DiskError:
        return Error((folder.isEmpty() ? QStringLiteral("讀寫磁碟發生錯誤，")
                                       : QStringLiteral("讀寫資料夾 %1 的磁碟發生錯誤，").arg(folder))
                         + QStringLiteral("這次的操作沒有完成。請確認磁碟或網路磁碟機可以正常使用後再試一次。"),
                     Kind::Engine, cause, engineText);
    case Cause::Busy:
    case Cause::Deadlock:
        return Error(QStringLiteral("資料庫正由其他工作站寫入，請稍後再試。"), Kind::Engine, cause, engineText);
    case Cause::ConnectionLost:
        // The broken handle is not kept: the next operation opens a new connection.
        return Error(QStringLiteral("與資料庫伺服器的連線中斷了，這次的操作沒有完成，請再試一次。"), Kind::Engine, cause,
                     engineText);
    // Kept apart from a lost connection because the outcome is open: repeating the operation
    // without looking first could store the data twice.
    case Cause::CommitUnknown:
        return Error(QStringLiteral("可能已經儲存，也可能沒有：確認存入的時候與資料庫伺服器的連線中斷了，無法得知資料是否已經"
                                    "存入。請先查詢這筆資料，確定沒有存入再重做一次，以免重複。"),
                     Kind::Engine, cause, engineText);
    default:
        // Other causes have no wording of their own, so the engine's text is itself the message
        // and the detail is not filled.
        return Error(engineText, Kind::Engine, cause);
    }
}

// Returns a new error with the same kind, cause and detail, so code that branches on them still
// works after the text was extended.
Error Error::withPrefix(const QString& prefix) const
{
    return Error(prefix + msg_, kind_, cause_, detail_);
}

// ---------------------------------------------------------------- rows


Row::Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values)
{
    // A row built on its own owns its data through keep_. The plain pointer and the width are
    // taken from d before it is moved into keep_, since d is empty afterwards.
    auto d = std::make_shared<RowsData>();
    d->columns = std::move(columns);
    d->values = std::move(values);
    d_ = d.get();
    n_ = int(d->values.size());
    keep_ = std::move(d);
}

// Rows inside a Rows hold only a plain pointer to its data. Assigning from one asks it for a
// shared owner, so the copy stays valid after the Rows it came from is gone.
Row& Row::operator=(const Row& o)
{
    if (this != &o) {
        d_ = o.d_;
        keep_ = o.keep_ ? o.keep_ : o.share();
        at_ = o.at_;
        n_ = o.n_;
    }
    return *this;
}

const QVariant& Row::value(int i) const
{
    if (i < 0 || i >= n_)
        throw Error(QStringLiteral("Column position %1 out of range").arg(i));
    // Values lie in one flat array, row after row, and at_ is where this row starts. With 3
    // columns, column 1 of the third row is at 6 + 1 = 7.
    return d_->values[at_ + size_t(i)];
}

// Returns the first match or -1, also for a row without data. The search is linear, so a loop over
// many rows does better to look the position up once.
int Row::indexOf(const QString& column) const
{
    if (!d_ || !d_->columns)
        return -1;
    // Column names compare without regard to letter case, as the engine's do.
    const QStringList& cols = *d_->columns;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& Row::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw Error(QStringLiteral("No column named %1").arg(column));
    return value(i);
}

const QStringList& Row::columns() const
{
    // Returned by reference, so the empty list must outlive the call.
    static const QStringList none;
    return d_ && d_->columns ? *d_->columns : none;
}

Rows::Rows() : d_(std::make_shared<RowsData>())
{
    d_->columns = std::make_shared<QStringList>();
}

Rows::Rows(std::shared_ptr<RowsData> d) : d_(std::move(d))
{
    // Ensures that columns is not null from here on, even for a result that came without any.
    if (!d_->columns)
        d_->columns = std::make_shared<QStringList>();
    const int width = int(d_->columns->size());
    // Without columns there is nothing to divide by, and the list of rows stays empty.
    if (width == 0)
        return;
    const size_t n = d_->values.size() / size_t(width);
    rows_.reserve(n);
    // Each row borrows the data that d_ owns and knows only its offset: 6 values at width 2 give
    // rows starting at 0, 2 and 4.
    for (size_t i = 0; i < n; ++i)
        rows_.emplace_back(d_.get(), i * size_t(width), width);
}

// Text of a value as shown to people: null is an empty string, and a whole number stored as a
// double loses its decimals.
QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // 3.0 becomes "3". From 1e15 on, and for fractions, infinities and NaN, the general format
        // with 15 digits is used, so 0.1 + 0.2 reads "0.3".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QString Row::text(int i) const { return valueText(value(i)); }
QString Row::text(const QString& c) const { return valueText(value(c)); }

// Null counts as 0, and text goes through val instead of Qt's own conversion.
static double toNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return val(v.toString()).toDouble();
    return v.toDouble();
}

double Row::number(int i) const { return toNumber(value(i)); }
double Row::number(const QString& c) const { return toNumber(value(c)); }
// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 Row::integer(int i) const { return qint64(std::llround(number(i))); }
qint64 Row::integer(const QString& c) const { return qint64(std::llround(number(c))); }

// ---------------------------------------------------------------- dialect helpers

PrefixRange beginsWith(const QString& prefix)
{
    // This is the lower bound of the range, not lower-case text. Only a to z are raised and other
    // characters stay: "ab1" gives "AB1" up to "AB1" followed by the highest code point.
    QString lower = prefix;
    for (QChar& c : lower)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    // The highest code point sorts above every character in binary order on both engines.
    return {lower, lower + QString::fromUcs4(U"\U0010FFFF")};
}

// Makes the wildcards of a LIKE pattern literal: 50%_a becomes 50\%\_a. The backslash is escaped
// too, or one in the text would take away the meaning of the character after it. The statement
// must use the backslash as its escape character; SQLite has none unless the statement names it.
QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

namespace {

// Quotes each name, then adds the suffix. The suffix " = ?" with the separator " and " turns a, b
// into "a" = ? and "b" = ?.
QString quotedList(const QStringList& names, const QString& suffix, const QString& separator)
{
    QStringList out;
    out.reserve(names.size());
    for (const QString& n : names)
        out.push_back(Connection::quoteIdentifier(n) + suffix);
    return out.join(separator);
}

} // namespace

// Builds one statement for several rows: table T, columns a and b and 2 rows give insert into "T"
// ("a", "b") values (?, ?), (?, ?). The parameters follow row by row. All three parts are filled
// in by one arg call, so a percent sign in a name is not taken for a later placeholder.
QString insertStatement(const QString& table, const QStringList& columns, int rows)
{
    const QString row = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(Connection::quoteIdentifier(table), quotedList(columns, QString(), QStringLiteral(", ")),
             QStringList(rows, row).join(QStringLiteral(", ")));
}

// Cuts a flat list of values, row after row, into statements with their own parameters. No columns
// or no values give no statements.
Statements insertRows(const QString& table, const QStringList& columns, const Params& values)
{
    Statements out;
    const size_t width = size_t(columns.size());
    if (width == 0)
        return out;
    // A hundred rows a statement keeps well inside both engines' parameter limits, and a
    // text of the same few row counts is kept by name on the server.
    constexpr size_t kRows = 100;
    const size_t rows = values.size() / width;
    // 250 rows of 3 columns become statements of 100, 100 and 50 rows with 300, 300 and 150
    // parameters.
    for (size_t from = 0; from < rows; from += kRows) {
        const size_t n = std::min(kRows, rows - from);
        out.emplace_back(insertStatement(table, columns, int(n)),
                         Params(values.begin() + qsizetype(from * width), values.begin() + qsizetype((from + n) * width)));
    }
    return out;
}

// The parameters must come in the order of the text: first the new values, then the keys. Without
// key columns there is no where clause, and the statement changes every row of the table.
QString updateStatement(const QString& table, const QStringList& columns, const QStringList& keyColumns)
{
    QString sql = QStringLiteral("update %1 set %2")
                      .arg(Connection::quoteIdentifier(table), quotedList(columns, QStringLiteral(" = ?"), QStringLiteral(", ")));
    if (!keyColumns.isEmpty())
        sql += QStringLiteral(" where ") + quotedList(keyColumns, QStringLiteral(" = ?"), QStringLiteral(" and "));
    return sql;
}

// ---------------------------------------------------------------- connection strings

namespace {

// The value of a "Key=" of a connection string: up to the next ";", or, when it begins
// with a quote, up to the quote that closes it, a doubled quote inside standing for one.
QString valueOf(const QString& connectionString, const QString& key)
{
    // The key is found anywhere in the string and in any letter case. That is how "Database
    // Password=" matches inside "Jet OLEDB:Database Password=".
    const qsizetype at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + key.size();
    if (from < connectionString.size() && (connectionString[from] == u'"' || connectionString[from] == u'\'')) {
        const QChar quote = connectionString[from];
        QString value;
        for (qsizetype i = from + 1; i < connectionString.size(); ++i) {
            if (connectionString[i] == quote) {
                // A doubled quote adds one quote and the scan goes on: "a""b" yields a"b. A single
                // one ends the value, and a value whose closing quote is missing runs to the end
                // of the string.
                if (i + 1 < connectionString.size() && connectionString[i + 1] == quote) {
                    value.append(quote);
                    ++i;
                    continue;
                }
                return value;
            }
            value.append(connectionString[i]);
        }
        return value;
    }
    const qsizetype semi = connectionString.indexOf(u';', from);
    return connectionString.mid(from, semi < 0 ? -1 : semi - from);
}

const QString kServerProvider = QStringLiteral("PostgreSQL");

} // namespace

QString dataSourceOf(const QString& connectionString)
{
    return valueOf(connectionString, QStringLiteral("Data Source="));
}

// The reverse of dataSourceOf for a file path. Only a path with a semicolon, or one that starts
// with a quote, needs quoting: C:\a;b.db is written as "C:\a;b.db". Quotes further inside are read
// back as they are, so such a path can stay plain.
QString dataSourceEntry(const QString& path)
{
    if (!path.contains(u';') && !path.startsWith(u'"') && !path.startsWith(u'\''))
        return QStringLiteral("Data Source=") + path;
    QString quoted = path;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("Data Source=\"") + quoted + u'"';
}

// A string that does not name the server provider counts as a file, even when it has no provider
// at all.
bool isFileDatabase(const QString& connectionString)
{
    return !detail::parseTarget(connectionString).server;
}

QString serverConnectionString(const ServerAddress& a, const QString& password)
{
    // A libpq URI with every part percent-encoded, so that no ";" of a value can end the
    // data source. A socket folder goes as the host parameter.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QStringList params;
    const bool socket = a.host.startsWith(u'/');
    if (socket)
        params << QStringLiteral("host=") + enc(a.host);
    if (!a.port.isEmpty())
        params << QStringLiteral("port=") + enc(a.port);
    if (!a.user.isEmpty())
        params << QStringLiteral("user=") + enc(a.user);
    // The schema becomes the search path of the session. dropDatabase looks for this very word in
    // the address before it removes anything.
    if (!a.schema.isEmpty())
        params << QStringLiteral("options=") + enc(QStringLiteral("-csearch_path=") + a.schema);
    QString uri = QStringLiteral("postgresql://") + (socket ? QString() : enc(a.host)) + u'/' + enc(a.name);
    if (!params.isEmpty())
        uri += u'?' + params.join(u'&');
    // The password is encoded here and decoded in parseTarget, so a semicolon or a "Data Source="
    // typed in it cannot be read as part of the string.
    return QStringLiteral("Provider=") + kServerProvider + QStringLiteral(";Jet OLEDB:Database Password=") + enc(password)
           + QStringLiteral(";Data Source=") + uri;
}

// Names the database for people. For a server it is rebuilt from host, port and name, which leaves
// out the user and the password.
QString describeDatabase(const QString& connectionString)
{
    const detail::Target t = detail::parseTarget(connectionString);
    if (!t.server)
        return t.path;
    const QUrl u(t.address);
    const QUrlQuery q(u);
    QString host = u.host();
    // A host given as a parameter, as for a socket folder, takes the place of the empty one in the
    // address.
    if (q.hasQueryItem(QStringLiteral("host")))
        host = q.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    const QString port = q.queryItemValue(QStringLiteral("port"), QUrl::FullyDecoded);
    return QStringLiteral("PostgreSQL %1%2/%3")
        .arg(host, port.isEmpty() ? QString() : u':' + port, u.path(QUrl::FullyDecoded).mid(1));
}

namespace {
std::atomic<qint64> tripsMade{0};
}

qint64 roundTrips()
{
    // Relaxed order is enough because the counter guards no other data.
    return tripsMade.load(std::memory_order_relaxed);
}

namespace detail {

void pauseBeforeRerun()
{
    // The server wakes the other save when this one is undone, but a row it waited for is
    // free to whoever updates it first: run again at once, this save can take that row back
    // before the other is scheduled and meet it in a second deadlock. A pause of a few
    // scheduling slices, varied so that two undone saves do not come back together, lets
    // the other finish first.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + QRandomGenerator::global()->bounded(40)));
}

// Adds n at once, for callers on any thread.
void countRoundTrip(int n)
{
    tripsMade.fetch_add(n, std::memory_order_relaxed);
}

// Splits a connection string into what the engines need and the key under which handles are kept.
// The key is compared as exact text, so two spellings of one path have separate handles.
Target parseTarget(const QString& connectionString)
{
    Target t;
    t.server = valueOf(connectionString, QStringLiteral("Provider=")).compare(kServerProvider, Qt::CaseInsensitive) == 0;
    if (t.server) {
        t.address = dataSourceOf(connectionString);
        t.password = QUrl::fromPercentEncoding(valueOf(connectionString, QStringLiteral("Database Password=")).toUtf8());
        // The password is part of the key, so a handle opened with one password is not handed to
        // an open that gives another. The prefixes keep server and file keys apart.
        t.key = QStringLiteral("pg:") + t.address + u'\n' + t.password;
    } else {
        t.path = dataSourceOf(connectionString);
        t.key = QStringLiteral("file:") + t.path;
    }
    return t;
}

} // namespace detail

// ---------------------------------------------------------------- kept handles

namespace {

// Handles of this process kept for the next open of the same database. A handle is kept
// only when it was reset cleanly; a few per database are enough for the nesting the
// programs do (a lookup opened while a save holds its connection).
class Kept {
public:
    static Kept& instance()
    {
        // Created on first use, which the language makes safe between threads.
        static Kept k;
        return k;
    }
    // Hands out the handle given back last. Handles that are no longer current are closed on the
    // way, and null tells the caller to open a new one.
    std::unique_ptr<detail::Handle> take(const QString& key)
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = free_.find(key);
        while (it != free_.end() && !it->second.empty()) {
            std::unique_ptr<detail::Handle> h = std::move(it->second.back());
            it->second.pop_back();
            if (h->current())
                return h;
        }
        return nullptr;
    }
    void give(const QString& key, std::unique_ptr<detail::Handle> h)
    {
        // The handle is reset before the lock is taken, so other threads do not wait for it. An
        // empty key marks a connection that must not be kept; its handle closes here, as does one
        // that fails the reset.
        if (key.isEmpty() || !h || !h->reset() || !h->current())
            return;
        std::lock_guard<std::mutex> lock(m_);
        auto& list = free_[key];
        // A fifth handle for the same key is closed instead of kept.
        if (list.size() < 4)
            list.push_back(std::move(h));
    }
    void drop(const QString& key)
    {
        // A fold of the file's log still running would keep the file open past its handles.
        if (key.startsWith(QLatin1String("file:")))
            detail::settleCheckpoints(key.mid(5));
        // Declared before the lock on purpose of order: locals are destroyed in reverse, so the
        // mutex is free again before the handles close.
        std::vector<std::unique_ptr<detail::Handle>> gone;
        std::lock_guard<std::mutex> lock(m_);
        auto it = free_.find(key);
        if (it != free_.end()) {
            gone = std::move(it->second);
            free_.erase(it);
        }
    }

private:
    std::mutex m_;
    std::unordered_map<QString, std::vector<std::unique_ptr<detail::Handle>>> free_;
};

QString fileKey(const QString& path)
{
    return QStringLiteral("file:") + path;
}

const QString kFailedBefore = QStringLiteral("這筆交易中先前的指令已經失敗，交易必須復原後才能繼續。");

// Cuts a script down to one engine. Text before the first marker is for both, and the names after
// the marker must match in letter case.
QString scriptFor(const QString& sql, const char* engine)
{
    // Parts marked for one engine: "-- engine: <name>" up to "-- engine: all".
    if (!sql.contains(QLatin1String("-- engine:")))
        return sql;
    QString out;
    bool keep = true;
    for (const QString& line : sql.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("-- engine:"))) {
            const QString which = t.mid(10).trimmed();
            keep = which == QLatin1String("all") || which == QLatin1String(engine);
            // Markers and skipped lines leave an empty line behind, so line numbers in the result
            // still match those of the script.
            out.append(u'\n');
            continue;
        }
        out.append(keep ? line : QString());
        out.append(u'\n');
    }
    return out;
}

} // namespace

Connection::Connection() = default;

Connection::Connection(std::unique_ptr<detail::Handle> h, QString key) : h_(std::move(h)), key_(std::move(key)) {}

// The source is left without a handle, so its destructor gives nothing back. The held writes and
// the failed mark move along because they belong to the handle's open transaction.
Connection::Connection(Connection&& o) noexcept
    : h_(std::move(o.h_)), key_(std::move(o.key_)), lockWaitMs_(o.lockWaitMs_),
      failedInTransaction_(o.failedInTransaction_), deferred_(std::move(o.deferred_)), late_(std::move(o.late_)),
      lateUnread_(o.lateUnread_)
{
}

Connection& Connection::operator=(Connection&& o) noexcept
{
    if (this != &o) {
        // The handle held so far goes back first, under its own key, before key_ is overwritten.
        Kept::instance().give(key_, std::move(h_));
        h_ = std::move(o.h_);
        key_ = std::move(o.key_);
        lockWaitMs_ = o.lockWaitMs_;
        failedInTransaction_ = o.failedInTransaction_;
        deferred_ = std::move(o.deferred_);
        late_ = std::move(o.late_);
        lateUnread_ = o.lateUnread_;
    }
    return *this;
}

Connection::~Connection()
{
    // After a move h_ is null and give ignores it.
    Kept::instance().give(key_, std::move(h_));
}

Connection Connection::open(const QString& connectionString)
{
    return open(detail::parseTarget(connectionString));
}

Connection Connection::open(const detail::Target& t)
{
    if (!t.server && t.path.isEmpty())
        throw Error(QStringLiteral("連線字串沒有指定資料庫檔案 (Data Source=)。"), Error::Kind::BadConnectionString);
    if (t.server && t.address.isEmpty())
        throw Error(QStringLiteral("連線字串沒有指定資料庫伺服器 (Data Source=)。"), Error::Kind::BadConnectionString);
    // A kept handle could still open a file that has been deleted or moved since, so the file is
    // looked for before the pool is asked.
    if (!t.server && !QFileInfo(t.path).isFile())
        detail::checkFile(t.path); // throws NotFound
    if (std::unique_ptr<detail::Handle> h = Kept::instance().take(t.key))
        return Connection(std::move(h), t.key);
    if (t.server)
        return Connection(detail::openPostgres(t), t.key);
    // Only a newly opened file gets this check; a kept handle for an existing file has returned by
    // now.
    detail::checkFile(t.path);
    return Connection(detail::openSqlite(t.path, false), t.key);
}

Connection Connection::openFile(const QString& path)
{
    // The path goes as it is: never through a connection string, where a ";" would end it.
    detail::Target t;
    t.path = path;
    t.key = fileKey(path);
    return open(t);
}

Connection Connection::openReadOnly(const QString& path)
{
    if (path.isEmpty())
        throw Error(QStringLiteral("連線字串沒有指定資料庫檔案 (Data Source=)。"), Error::Kind::BadConnectionString);
    detail::checkFile(path);
    // Not kept for reuse: the next open of the file may want to write.
    return Connection(detail::openSqliteReadOnly(path), QString());
}

Connection Connection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("資料庫檔案已存在：%1").arg(path));
    // Handles may still be kept for an earlier file of this name that was deleted outside, and the
    // next open would get one of them.
    Kept::instance().drop(fileKey(path));
    return Connection(detail::openSqlite(path, true), fileKey(path));
}

Connection Connection::createDatabase(const QString& connectionString)
{
    const detail::Target t = detail::parseTarget(connectionString);
    if (!t.server)
        return create(t.path);
    Kept::instance().drop(t.key);
    Connection c(detail::openPostgres(t), t.key);
    c.h_->prepareNewDatabase();
    return c;
}

// Takes either form and tells them apart by "Data Source="; anything else is used as a file path
// unchanged.
void Connection::dropKept(const QString& connectionStringOrPath)
{
    if (connectionStringOrPath.contains(QLatin1String("Data Source="), Qt::CaseInsensitive))
        Kept::instance().drop(detail::parseTarget(connectionStringOrPath).key);
    else
        Kept::instance().drop(fileKey(connectionStringOrPath));
}

void Connection::dropDatabase(const QString& connectionString)
{
    const detail::Target t = detail::parseTarget(connectionString);
    // Kept handles go first, because an open handle would still hold the files or the schema.
    Kept::instance().drop(t.key);
    if (!t.server) {
        // SQLite keeps its log and shared index beside the file under these suffixes. Left behind,
        // they could be taken for those of a new database of the same name.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(t.path + suffix);
        return;
    }
    if (!t.address.contains(QLatin1String("search_path")))
        throw Error(QStringLiteral("只能移除自己的資料庫結構 (schema)。"));
    // The empty key keeps this handle out of the pool, since its schema is about to disappear.
    Connection c(detail::openPostgres(t), QString());
    c.h_->dropOwnSchema();
    c.h_.reset();
}

detail::Handle& Connection::live() const
{
    if (!h_)
        throw Error(QStringLiteral("資料庫連線未開啟。"));
    return *h_;
}

// Runs one piece of work on the handle under the rules all statements share. live is called first,
// so the work itself may use h_ without a check. The error is passed on; only its effect on the
// transaction is noted here.
template <class F>
auto Connection::guarded(F&& f) const -> decltype(f())
{
    detail::Handle& h = live();
    // After an error the transaction accepts nothing more until it or its savepoint is rolled
    // back, so a caller that ignored the error cannot save half of its work.
    if (failedInTransaction_)
        throw Error(kFailedBefore);
    h.reviveIfClosed();
    try {
        // Writes held for the commit go first whenever anything else runs, so statements
        // always run in the order they were given.
        if (!deferred_.empty())
            h.execAll(std::exchange(deferred_, {}));
        return f();
    } catch (const Error&) {
        // Outside a transaction a failed statement has nothing to undo, and the connection stays
        // usable.
        if (h.inTransaction())
            failedInTransaction_ = true;
        throw;
    }
}

namespace {

// Never typed by anyone (a noncharacter on each side).
const QString kLateStandIn = QStringLiteral(u"\uFDD0late\uFDD0");

bool isLateStandIn(const QVariant& v)
{
    return v.typeId() == QMetaType::QString && v.toString() == kLateStandIn;
}

} // namespace

bool Connection::isLate(const QString& value)
{
    return value == kLateStandIn;
}

namespace {

bool hasLateStandIn(const Params& params)
{
    return std::any_of(params.begin(), params.end(), isLateStandIn);
}

} // namespace

Rows Connection::query(const QString& sql, const Params& params) const
{
    // The usual case runs without copying the text and the parameters.
    if (!hasLateStandIn(params))
        return guarded([&] { return h_->query(sql, params); });
    QString s = sql;
    Params p = params;
    resolveLate(s, p);
    return guarded([&] { return h_->query(s, p); });
}

// The first column of the first row; a null QVariant means no row as well as a stored null.
QVariant Connection::scalar(const QString& sql, const Params& params) const
{
    const Rows r = query(sql, params);
    if (r.empty() || r.first().size() == 0)
        return QVariant();
    return r.first().value(0);
}

int Connection::exec(const QString& sql, const Params& params)
{
    if (!hasLateStandIn(params))
        return guarded([&] { return h_->exec(sql, params); });
    QString s = sql;
    Params p = params;
    resolveLate(s, p);
    return guarded([&] { return h_->exec(s, p); });
}

std::vector<int> Connection::execAll(const std::vector<std::pair<QString, Params>>& statements)
{
    if (std::none_of(statements.begin(), statements.end(), [](const auto& st) { return hasLateStandIn(st.second); }))
        return guarded([&] { return h_->execAll(statements); });
    // The caller's list is const, so it is copied, but only when a statement in it really uses a
    // late value.
    Statements resolved = statements;
    for (auto& [sql, params] : resolved)
        resolveLate(sql, params);
    return guarded([&] { return h_->execAll(resolved); });
}


void Connection::resolveLate(QString& sql, Params& params) const
{
    if (!hasLateStandIn(params))
        return;
    const QString use = h_ ? h_->lateUse() : QString();
    QString out;
    Params kept;
    size_t n = 0;
    QChar quote;
    for (const QChar ch : std::as_const(sql)) {
        // A question mark inside quotes is text, not a placeholder. A doubled quote closes and
        // reopens at once, so it needs no case of its own.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'?' && n < params.size()) {
            const QVariant& v = params[n++];
            if (isLateStandIn(v) && !use.isEmpty()) {
                out += use;
                continue;
            }
            kept.push_back(v);
        }
        out += ch;
    }
    sql = out;
    params = std::move(kept);
}

QVariant Connection::late(const QString& sql, const Params& params)
{
    if (!inTransaction())
        throw Error(QStringLiteral("late() outside a transaction"));
    const QString keep = h_->lateKeep();
    // This engine cannot keep a value between statements, so it is read at once and the caller
    // receives the real one.
    if (keep.isEmpty()) {
        late_ = scalar(sql, params);
        lateUnread_ = false;
        return late_;
    }
    // A late read may use the one before it.
    QString s = sql;
    Params p = params;
    resolveLate(s, p);
    // Held with the writes, in order, so it runs before the statements that use its value.
    deferred_.emplace_back(keep.arg(s), std::move(p));
    late_ = QVariant();
    lateUnread_ = true;
    return kLateStandIn;
}

// The late value itself. Before the commit this costs a round trip, whose scalar first sends the
// held statements and so the late read too. After a commit the value is already here.
QVariant Connection::lateValue()
{
    if (lateUnread_ && inTransaction()) {
        late_ = scalar(QStringLiteral("select ") + h_->lateUse());
        lateUnread_ = false;
    }
    return late_;
}

std::vector<Rows> Connection::queryAll(const std::vector<std::pair<QString, Params>>& statements) const
{
    return guarded([&] { return h_->queryAll(statements); });
}

void Batch::add(QString sql, Params params, std::function<void(int)> changed)
{
    // Late values are resolved on entry, so what is held later contains plain statements only.
    c_.resolveLate(sql, params);
    pending_.emplace_back(std::move(sql), std::move(params));
    // Kept in step with pending_, with an empty function where the count does not matter; send
    // pairs the two by position.
    changed_.push_back(std::move(changed));
}

void Batch::add(Statements statements)
{
    for (auto& [sql, params] : statements)
        add(std::move(sql), std::move(params));
}

void Batch::send()
{
    if (pending_.empty())
        return;
    // Both lists are emptied before sending, so a failed send is not repeated by the next one, and
    // a callback may add new statements.
    const Statements statements = std::exchange(pending_, {});
    const std::vector<std::function<void(int)>> changed = std::exchange(changed_, {});
    const std::vector<int> counts = c_.execAll(statements);
    for (size_t i = 0; i < changed.size() && i < counts.size(); ++i) {
        if (changed[i])
            changed[i](counts[i]);
    }
}

// Leaves the writes to travel with the commit instead of sending them now. Outside a transaction
// there is no commit to wait for, so they go at once.
void Batch::sendWithCommit()
{
    // A write whose changed rows are checked needs its answer before the commit: an error
    // found after the commit's place in the batch would be too late to undo anything.
    const bool checked = std::any_of(changed_.begin(), changed_.end(), [](const auto& f) { return bool(f); });
    if (checked || !c_.inTransaction()) {
        send();
        return;
    }
    changed_.clear();
    for (auto& statement : std::exchange(pending_, {}))
        c_.deferred_.push_back(std::move(statement));
}

// Sends first, so whatever the caller reads through the connection sees the writes of the batch.
Connection& Batch::connection()
{
    send();
    return c_;
}

Statement Connection::prepare(const QString& sql)
{
    return Statement(*this, guarded([&] { return h_->prepare(sql); }));
}

void Connection::executeScript(const QString& sql)
{
    guarded([&] { h_->executeScript(scriptFor(sql, h_->engine())); });
}

QStringList Connection::tables() const
{
    return guarded([&] { return h_->objects(false); });
}

QStringList Connection::views() const
{
    return guarded([&] { return h_->objects(true); });
}

std::vector<Column> Connection::columnInfo(const QString& table) const
{
    return guarded([&] { return h_->columnInfo(table); });
}

QStringList Connection::columns(const QString& table) const
{
    QStringList out;
    for (const Column& c : columnInfo(table))
        out << c.name;
    return out;
}

// Names are compared with their letter case, unlike the column names of a Row. Views are listed
// only when no table matches.
bool Connection::hasTable(const QString& name) const
{
    return tables().contains(name) || views().contains(name);
}

std::vector<IndexDefinition> Connection::plainIndexes(const QString& table) const
{
    return guarded([&] { return h_->plainIndexes(table); });
}

QStringList Connection::plan(const QString& sql, const Params& params) const
{
    return guarded([&] { return h_->plan(sql, params); });
}

bool Connection::inTransaction() const
{
    return h_ && h_->inTransaction();
}

// Has an effect only inside a transaction; otherwise the call is ignored, as in lockRow.
void Connection::serialiseOn(const QString& name)
{
    if (inTransaction())
        h_->serialiseOn(name);
}

namespace {

// The file's draw: the highest serial + 1 as the number's text (10^width + serial, its first
// digit dropped), null past the widest serial.
std::pair<QString, Params> nextOfHighest(const SerialClaim& c)
{
    const qint64 tens = c.tens();
    // The order follows the question marks in the text; the parameters of the inner select come
    // last because that select does. With tens at 1000, prefix A and highest 41, 1042 loses its
    // first digit and gives A042. 998 still gives A999, while 999 is not below 999 and gives null.
    Params p{tens - 1, c.prefix, tens};
    p.insert(p.end(), c.highestParams.begin(), c.highestParams.end());
    return {QStringLiteral("select case when h < ? then ? || substr(cast(? + h + 1 as text), 2) end from (select (%1) as h) s")
                .arg(c.highestSql),
            std::move(p)};
}

} // namespace

// The engine's own claim comes first; where it has none, the number follows the highest one
// stored. When the serials are used up the null turns into an empty string, which the caller must
// check.
QString Connection::claimSerial(const SerialClaim& c)
{
    if (std::optional<QString> held = guarded([&] { return h_->claimSerial(c); }))
        return *held;
    const auto [sql, params] = nextOfHighest(c);
    return scalar(sql, params).toString();
}

QVariant Connection::lateClaimSerial(const SerialClaim& c)
{
    const std::optional<std::pair<QString, Params>> claim = h_->lateClaim(c);
    if (!claim) {
        const auto [sql, params] = nextOfHighest(c);
        return late(sql, params);
    }
    // Held here; stored meanwhile, it is null.
    const QVariant held = late(claim->first, claim->second);
    // Both parameters are the claim read just before, and this read then replaces it as the late
    // value.
    return late(QStringLiteral("select case when exists (select 1 from %1 where %2 = ?) then null else ? end")
                    .arg(q(c.table), q(c.keyColumn)),
                {held, held});
}

void Connection::lockRow(const QString& table, const QString& keyColumn, const QVariant& key)
{
    if (inTransaction())
        h_->lockRow(table, keyColumn, key);
}

// Takes effect when the next Transaction begins; one already running keeps its wait.
void Connection::setLockWait(int ms)
{
    lockWaitMs_ = ms;
}

QString Connection::path() const
{
    return h_ ? h_->path() : QString();
}

// Doubles quotes inside the name, so a"b becomes "a""b" and cannot end the identifier early.
QString Connection::quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// ---------------------------------------------------------------- statement

Cursor::Cursor(Connection c, const QString& sql, const Params& params) : c_(std::move(c))
{
    // The cursor owns its connection, so the handle cannot be handed to another user while rows
    // are still being read.
    r_ = c_.guarded([&] { return c_.h_->read(sql, params); });
}

Cursor::Cursor(Cursor&&) noexcept = default;

Cursor::~Cursor()
{
    r_.reset(); // before the connection goes back to be handed out again
}

Rows Cursor::next(int n)
{
    if (end_)
        return Rows();
    Rows rows = c_.guarded([&] { return r_->next(n); });
    // Fewer rows than asked for means the end, and the read is released at once. 200 rows taken by
    // 100 need a third call, which returns none.
    if (rows.size() < n) {
        end_ = true;
        r_.reset();
    }
    return rows;
}

// Holds a pointer to the connection, which must outlive the statement and must not be moved
// meanwhile.
Statement::Statement(const Connection& c, std::unique_ptr<detail::Prepared> p) : c_(&c), p_(std::move(p)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement::~Statement() = default;

Rows Statement::query(const Params& params)
{
    return c_->guarded([&] { return p_->query(params); });
}

int Statement::exec(const Params& params)
{
    return c_->guarded([&] { return p_->exec(params); });
}

// ---------------------------------------------------------------- transaction

Savepoint::Savepoint(Connection& c) : c_(c)
{
    // Goes through guarded, so writes held until now are sent before the savepoint and are not
    // undone with it.
    c_.exec(QStringLiteral("savepoint orvane_sp"));
    active_ = true;
}

Savepoint::~Savepoint()
{
    if (active_)
        rollback();
}

void Savepoint::release()
{
    // Held writes are sent before the release. If this throws, active_ is still true and the
    // destructor rolls back.
    c_.exec(QStringLiteral("release savepoint orvane_sp"));
    active_ = false;
}

void Savepoint::rollback()
{
    if (!active_)
        return;
    active_ = false;
    detail::Handle& h = c_.live();
    c_.deferred_.clear(); // held since the savepoint: undone with the rest
    c_.lateUnread_ = false;
    try {
        // Goes to the handle directly, because guarded would refuse after the very error that led
        // here. Rolling back leaves the savepoint in place, so it is released as well.
        h.exec(QStringLiteral("rollback to savepoint orvane_sp"), {});
        h.exec(QStringLiteral("release savepoint orvane_sp"), {});
        c_.failedInTransaction_ = false;
    } catch (const Error&) {
        // With the savepoint not undone, only a rollback of the whole transaction can clear the
        // mark.
        c_.failedInTransaction_ = true;
    }
}

Transaction::Transaction(Connection& c, Mode mode) : c_(c)
{
    detail::Handle& h = c_.live();
    if (c_.failedInTransaction_)
        throw Error(kFailedBefore);
    h.reviveIfClosed();
    h.beginWrite(c_.lockWaitMs_, mode == Alone);
    // A value left from an earlier transaction must not be returned by lateValue in this one.
    c_.late_ = QVariant();
    c_.lateUnread_ = false;
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_)
        rollback();
}

void Transaction::commit()
{
    if (!active_)
        throw Error(QStringLiteral("No transaction to commit"));
    // A caller that swallowed an error still cannot commit: the work is undone and the commit
    // reports it.
    if (c_.failedInTransaction_) {
        rollback();
        throw Error(kFailedBefore);
    }
    try {
        if (c_.lateUnread_) {
            // The late value read back in the commit's own round trip.
            const std::vector<Rows> rows = c_.h_->commitReading(
                std::exchange(c_.deferred_, {}), {{QStringLiteral("select ") + c_.h_->lateUse(), {}}});
            c_.late_ = rows.empty() || rows[0].empty() ? QVariant() : rows[0].first().value(0);
            c_.lateUnread_ = false;
        } else if (c_.deferred_.empty()) {
            // Nothing is held and no late value is awaited, so a plain commit is enough.
            c_.h_->commit();
        } else {
            c_.h_->commitReading(std::exchange(c_.deferred_, {}), {});
        }
    } catch (...) {
        // A commit that failed leaves nothing half-saved to be committed later by accident.
        rollback();
        throw;
    }
    active_ = false;
}

// Commits and returns the results of the queries in the order given, sent together with the held
// writes.
std::vector<Rows> Transaction::commitReading(const std::vector<std::pair<QString, Params>>& queries)
{
    if (!active_)
        throw Error(QStringLiteral("No transaction to commit"));
    if (c_.failedInTransaction_) {
        rollback();
        throw Error(kFailedBefore);
    }
    std::vector<Rows> rows;
    try {
        if (c_.lateUnread_) {
            // The late value read back too, after the caller's reads.
            std::vector<std::pair<QString, Params>> all = queries;
            // Added last, so the caller's results keep their positions. With 2 queries, 3 results
            // come back; the third goes into late_ and is removed, and the caller gets 2.
            all.emplace_back(QStringLiteral("select ") + c_.h_->lateUse(), Params{});
            rows = c_.h_->commitReading(std::exchange(c_.deferred_, {}), all);
            c_.late_ = rows.size() < all.size() || rows.back().empty() ? QVariant() : rows.back().first().value(0);
            c_.lateUnread_ = false;
            if (rows.size() == all.size())
                rows.pop_back();
        } else {
            rows = c_.h_->commitReading(std::exchange(c_.deferred_, {}), queries);
        }
    } catch (...) {
        rollback();
        throw;
    }
    active_ = false;
    return rows;
}

void Transaction::rollback()
{
    if (active_) {
        // The state is cleared before the engine is called, so the connection is ready for a new
        // transaction and the destructor does not roll back again.
        active_ = false;
        c_.failedInTransaction_ = false;
        c_.deferred_.clear();
        c_.lateUnread_ = false;
        c_.late_ = QVariant();
        if (c_.h_)
            c_.h_->rollback();
    }
}

} // namespace db
