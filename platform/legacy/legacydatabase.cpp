/*
 * Chooses the reader of an older file by its first 20 bytes and returns it behind the
 * LegacyDatabase interface: the SQLite reader defined here, or the Jet one from openJetFile. The
 * SQLite reader takes the table list once, on opening, and each later call finds the asked name in
 * that list before it goes into SQL. A failure while reading a table turns from db::Error into
 * LegacyError, with a Chinese sentence as the message and the engine's words in the detail.
 */
#include "legacydatabase.h"

#include "jetfile.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"

#include <QFileInfo>

namespace legacy {

namespace {

// An older file of this suite, read through the database layer, read-only.
class SqliteLegacy : public LegacyDatabase {
public:
    explicit SqliteLegacy(const QString& path) : path_(path)
    {
        // The table list is read inside the same try, so a file whose header passes but whose
        // schema cannot be read is refused on opening.
        try {
            c_ = db::Connection::openReadOnly(path);
            tables_ = c_.tables();
        } catch (const db::Error& e) {
            throw LegacyError(e.message(), e.detail());
        }
    }
    QStringList tables() const override { return tables_; }
    QStringList columns(const QString& t) const override
    {
        try {
            return c_.columns(found(t));
        } catch (const db::Error& e) {
            throw unreadable(t, e);
        }
    }
    qint64 rowCount(const QString& t) const override
    {
        try {
            // found() throws LegacyError, which the handler for db::Error lets through, so a name
            // the file does not have is not reported as damage.
            return c_.scalar(QStringLiteral("select count(*) from ") + db::q(found(t))).toLongLong();
        } catch (const db::Error& e) {
            throw unreadable(t, e);
        }
    }
    std::vector<Record> rows(const QString& t) const override
    {
        std::vector<Record> out;
        try {
            const db::Rows rows = c_.query(QStringLiteral("select * from ") + db::q(found(t)));
            out.reserve(size_t(rows.size()));
            for (const db::Row& r : rows) {
                Record rec;
                rec.reserve(size_t(r.size()));
                for (int i = 0; i < r.size(); ++i)
                    rec.push_back(r.isNull(i) ? Value() : Value(r.text(i)));
                out.push_back(std::move(rec));
            }
        } catch (const db::Error& e) {
            throw unreadable(t, e);
        }
        return out;
    }

private:
    // Names come from the file's own list only.
    QString found(const QString& t) const
    {
        const QString name = table(t);
        if (name.isEmpty())
            throw LegacyError(QStringLiteral("舊資料庫檔案沒有資料表「%1」：%2").arg(t, path_));
        return name;
    }
    // A table that opened but whose pages do not read: a damaged file.
    LegacyError unreadable(const QString& t, const db::Error& e) const
    {
        const QString detail = e.detail().isEmpty() ? e.message() : e.message() + u'\n' + e.detail();
        return LegacyError(QStringLiteral("無法讀取舊資料庫檔案的資料表「%1」，檔案可能已損壞：%2").arg(t, path_), detail);
    }
    QString path_;
    db::Connection c_;
    QStringList tables_;
};

} // namespace

// The first match wins when names differ only by case.
int indexOfName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString LegacyDatabase::table(const QString& name) const
{
    const QStringList all = tables();
    const int i = indexOfName(all, name);
    return i < 0 ? QString() : all[i];
}

std::unique_ptr<LegacyDatabase> openLegacyDatabase(const QString& path)
{
    // Read through the database layer: the file may be a database this process has open.
    const QFileInfo info(path);
    const QByteArray head = info.isFile() ? db::fileHead(path, 20) : QByteArray();
    // An empty head from a file that has bytes means it could not be read. A file of zero bytes
    // passes here and is refused at the end as no database.
    if (!info.isFile() || (head.isEmpty() && info.size() > 0))
        throw LegacyError(QStringLiteral("找不到檔案：%1").arg(path));
    if (head.startsWith("SQLite format 3"))
        return std::make_unique<SqliteLegacy>(path);
    // The mark fills bytes 4 to 18, within the 20 read.
    if (head.mid(4, 15) == "Standard Jet DB")
        return openJetFile(path);
    throw LegacyError(QStringLiteral("不是資料庫檔案：%1").arg(path));
}

} // namespace legacy
