#pragma once
// The database layer: one small API over SQLite in place of the original connection and
// client-side recordset. Every value goes in as a bound parameter; SQL text is never built
// from user input.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace db {

using Params = std::vector<QVariant>;

class Error : public std::runtime_error {
public:
    enum class Kind { Engine, NotFound, AccessFile, BadConnectionString };
    Error(const QString& message, int code = 0, int extendedCode = 0, Kind kind = Kind::Engine);
    QString message() const { return msg_; }
    int code() const { return code_; }
    int extendedCode() const { return ext_; }
    Kind kind() const { return kind_; }
    // The engine refused a row because its primary key or a unique pair already exists.
    bool isDuplicateKey() const;

private:
    QString msg_;
    int code_;
    int ext_;
    Kind kind_;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, std::vector<QVariant> values)
        : cols_(std::move(columns)), vals_(std::move(values)) {}

    int size() const { return int(vals_.size()); }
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
    const std::vector<QVariant>& values() const { return vals_; }

private:
    std::shared_ptr<const QStringList> cols_;
    std::vector<QVariant> vals_;
};

class Rows {
public:
    Rows() : cols_(std::make_shared<QStringList>()) {}
    Rows(std::shared_ptr<const QStringList> cols, std::vector<Row> rows)
        : cols_(std::move(cols)), rows_(std::move(rows)) {}
    const QStringList& columns() const { return *cols_; }
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int i) const { return rows_.at(size_t(i)); }
    const Row& first() const { return rows_.at(0); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::shared_ptr<const QStringList> cols_;
    std::vector<Row> rows_;
};

// Text of a value as the programs show it (NULL gives "").
QString valueText(const QVariant& v);

// The database file named by a connection string's "Data Source=" (up to the next ";").
QString dataSourceOf(const QString& connectionString);

class Connection {
public:
    // Opens an existing database. Throws db::Error: Kind::NotFound when the file is
    // missing, Kind::AccessFile for an old Access (Jet) file, Kind::Engine otherwise.
    static Connection open(const QString& connectionString);
    static Connection openFile(const QString& path);
    // Creates a new, empty database file (the file must not exist).
    static Connection create(const QString& path);

    Connection() = default; // not open; assign an opened connection to it
    bool isOpen() const { return db_ != nullptr; }
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    Rows query(const QString& sql, const Params& params = {}) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {}) const;
    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(const QString& sql);
    qint64 lastInsertId() const;

    // Base tables (not views) and views, by name; the columns of a table or view in order.
    QStringList tables() const;
    QStringList views() const;
    QStringList columns(const QString& table) const;
    bool hasTable(const QString& name) const;

    bool inTransaction() const;
    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Quotes an identifier that comes from a fixed list in code (never from user input).
    static QString quoteIdentifier(const QString& name);

private:
    Connection(sqlite3* db, QString path);
    static Connection openImpl(const QString& path, bool create);
    [[noreturn]] void fail(const QString& what) const;
    sqlite3* db_ = nullptr;
    QString path_;
};

// One transaction on one connection: rolls back in its destructor unless committed.
// The write lock is taken at the start, so two workstations saving at once wait for each
// other (busy timeout) instead of failing halfway.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Connection& c_;
    bool active_ = false;
};

} // namespace db
