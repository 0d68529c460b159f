#include "db.h"
#include "val.h"

#include <QFile>
#include <cmath>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

Error::Error(const QString& message, int code, int extendedCode, Kind kind)
    : std::runtime_error(message.toStdString()), msg_(message), code_(code), ext_(extendedCode), kind_(kind)
{
}

bool Error::isDuplicateKey() const
{
    return ext_ == SQLITE_CONSTRAINT_PRIMARYKEY || ext_ == SQLITE_CONSTRAINT_UNIQUE;
}

// ---------------------------------------------------------------- rows


const QVariant& Row::value(int i) const
{
    if (i < 0 || i >= int(vals_.size()))
        throw Error(QStringLiteral("Column position %1 out of range").arg(i));
    return vals_[size_t(i)];
}

int Row::indexOf(const QString& column) const
{
    if (!cols_)
        return -1;
    // Column names compare without regard to letter case, as the engine's do.
    for (int i = 0; i < cols_->size(); ++i)
        if (cols_->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& Row::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw Error(QStringLiteral("No column named %1").arg(column));
    return vals_[size_t(i)];
}

const QStringList& Row::columns() const
{
    static const QStringList none;
    return cols_ ? *cols_ : none;
}

QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QString Row::text(int i) const { return valueText(value(i)); }
QString Row::text(const QString& c) const { return valueText(value(c)); }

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
qint64 Row::integer(int i) const { return qint64(std::llround(number(i))); }
qint64 Row::integer(const QString& c) const { return qint64(std::llround(number(c))); }

// ---------------------------------------------------------------- statements

namespace {

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

void bindAll(sqlite3* db, sqlite3_stmt* s, const Params& params)
{
    const int expected = sqlite3_bind_parameter_count(s);
    if (expected != int(params.size()))
        throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(expected).arg(params.size()));
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params[size_t(i)];
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(s, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(s, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(s, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob64(s, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray u = v.toString().toUtf8();
                rc = sqlite3_bind_text64(s, i + 1, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw Error(errorText(db), rc, sqlite3_extended_errcode(db));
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

bool looksLikeAccessFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

} // namespace

// ---------------------------------------------------------------- connection

QString dataSourceOf(const QString& connectionString)
{
    const QString key = QStringLiteral("Data Source=");
    const qsizetype at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + key.size();
    const qsizetype semi = connectionString.indexOf(u';', from);
    return connectionString.mid(from, semi < 0 ? -1 : semi - from);
}

Connection::Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Connection::Connection(Connection&& o) noexcept : db_(o.db_), path_(std::move(o.path_)) { o.db_ = nullptr; }

Connection& Connection::operator=(Connection&& o) noexcept
{
    if (this != &o) {
        sqlite3_close_v2(db_);
        db_ = o.db_;
        path_ = std::move(o.path_);
        o.db_ = nullptr;
    }
    return *this;
}

Connection::~Connection()
{
    sqlite3_close_v2(db_);
}

Connection Connection::open(const QString& connectionString)
{
    const QString path = dataSourceOf(connectionString);
    if (path.isEmpty())
        throw Error(QStringLiteral("連線字串沒有指定資料庫檔案 (Data Source=)。"), 0, 0, Error::Kind::BadConnectionString);
    return openFile(path);
}

Connection Connection::openFile(const QString& path)
{
    return openImpl(path, false);
}

Connection Connection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("資料庫檔案已存在：%1").arg(path));
    return openImpl(path, true);
}

Connection Connection::openImpl(const QString& path, bool create)
{
    if (!create && !QFileInfo(path).isFile())
        throw Error(QStringLiteral("找不到資料庫檔案：%1").arg(path), SQLITE_CANTOPEN, SQLITE_CANTOPEN,
                    Error::Kind::NotFound);
    if (!create && looksLikeAccessFile(path))
        throw Error(QStringLiteral("資料庫檔案 %1 是舊版的 Access 格式，本系統無法直接開啟；"
                                   "請先以資料庫維護程式的「升級」功能轉換成新格式。")
                        .arg(path),
                    SQLITE_NOTADB, SQLITE_NOTADB, Error::Kind::AccessFile);
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    Connection c(raw, path);
    if (rc != SQLITE_OK)
        throw Error(raw ? errorText(raw) : QStringLiteral("out of memory"), rc, raw ? sqlite3_extended_errcode(raw) : rc);
    sqlite3_extended_result_codes(raw, 1);
    // Workstations wait for each other's writes rather than failing at once.
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_create_function_v2(raw, "Val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlVal, nullptr, nullptr,
                               nullptr);
    try {
        // A file that is not a database at all fails here, with the engine's own message.
        const QString mode = c.scalar(QStringLiteral("pragma journal_mode")).toString();
        if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            c.scalar(QStringLiteral("pragma journal_mode=WAL"));
        c.exec(QStringLiteral("pragma synchronous=FULL"));
    } catch (const Error& e) {
        if (e.code() == SQLITE_NOTADB)
            throw Error(QStringLiteral("檔案 %1 不是本系統的資料庫：%2").arg(path, e.message()), e.code(),
                        e.extendedCode(), Error::Kind::Engine);
        throw;
    }
    return c;
}

void Connection::fail(const QString& what) const
{
    const int rc = sqlite3_errcode(db_);
    throw Error(what.isEmpty() ? errorText(db_) : what + QStringLiteral(": ") + errorText(db_), rc,
                sqlite3_extended_errcode(db_));
}

Rows Connection::query(const QString& sql, const Params& params) const
{
    Stmt st;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st.s, nullptr) != SQLITE_OK)
        fail(QString());
    if (!st.s)
        return Rows();
    bindAll(db_, st.s, params);
    const int n = sqlite3_column_count(st.s);
    auto cols = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i)
        cols->append(QString::fromUtf8(sqlite3_column_name(st.s, i)));
    std::vector<Row> rows;
    for (;;) {
        const int rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(QString());
        std::vector<QVariant> vals;
        vals.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            vals.push_back(columnValue(st.s, i));
        rows.emplace_back(cols, std::move(vals));
    }
    return Rows(cols, std::move(rows));
}

QVariant Connection::scalar(const QString& sql, const Params& params) const
{
    const Rows r = query(sql, params);
    if (r.empty() || r.first().size() == 0)
        return QVariant();
    return r.first().value(0);
}

int Connection::exec(const QString& sql, const Params& params)
{
    Stmt st;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st.s, nullptr) != SQLITE_OK)
        fail(QString());
    if (!st.s)
        return 0;
    bindAll(db_, st.s, params);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QString());
    return sqlite3_changes(db_);
}

void Connection::executeScript(const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : errorText(db_);
        sqlite3_free(err);
        throw Error(msg, sqlite3_errcode(db_), sqlite3_extended_errcode(db_));
    }
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

QStringList Connection::tables() const
{
    QStringList out;
    for (const Row& r : query(QStringLiteral(
             "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' "
             "order by name")))
        out << r.text(0);
    return out;
}

QStringList Connection::views() const
{
    QStringList out;
    for (const Row& r : query(QStringLiteral("select name from sqlite_master where type = 'view' order by name")))
        out << r.text(0);
    return out;
}

QStringList Connection::columns(const QString& table) const
{
    QStringList out;
    for (const Row& r : query(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table}))
        out << r.text(0);
    return out;
}

bool Connection::hasTable(const QString& name) const
{
    return !query(QStringLiteral("select 1 from sqlite_master where type in ('table','view') and name = ?"), {name})
                .empty();
}

bool Connection::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

QString Connection::quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Connection& c) : c_(c)
{
    c_.exec(QStringLiteral("begin immediate"));
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_) {
        // A failed rollback leaves nothing to do in a destructor; the engine rolls back
        // an unfinished transaction when the connection closes.
        sqlite3_exec(c_.handle(), "rollback", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    if (!active_)
        throw Error(QStringLiteral("No transaction to commit"));
    try {
        c_.exec(QStringLiteral("commit"));
    } catch (...) {
        // A commit that failed (a busy reader) leaves the transaction open: undo it so
        // nothing half-saved can be committed later by accident.
        rollback();
        throw;
    }
    active_ = false;
}

void Transaction::rollback()
{
    if (active_) {
        active_ = false;
        if (c_.inTransaction())
            c_.exec(QStringLiteral("rollback"));
    }
}

} // namespace db
