// Jet 4 (Access 2000/2003) files read through libmdb. A Jet 4 database password only
// guards the program that asks for it; the file's pages are read without it.
#include "jetfile.h"

#include <QByteArray>
#include <QFile>
#include <mdbtools.h>
#include <vector>

namespace legacy {

namespace {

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

class JetFile : public LegacyDatabase {
public:
    explicit JetFile(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        mdb_ = mdb_open(name.constData(), MDB_NOFLAGS);
        if (!mdb_)
            throw LegacyError(QStringLiteral("無法開啟 Access 資料庫檔案：%1").arg(path));
        mdb_set_date_fmt(mdb_, "%Y/%m/%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(mdb_);
        if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
            mdb_close(mdb_);
            throw LegacyError(QStringLiteral("無法讀取 Access 資料庫檔案的目錄：%1").arg(path));
        }
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                tables_ << QString::fromUtf8(entry->object_name);
        }
    }
    ~JetFile() override { mdb_close(mdb_); }
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    QStringList tables() const override { return tables_; }
    QStringList columns(const QString& t) const override
    {
        Table table(*this, t);
        QStringList out;
        for (unsigned int i = 0; i < table.def->num_cols; ++i)
            out << QString::fromUtf8(column(table.def, i)->name);
        return out;
    }
    qint64 rowCount(const QString& t) const override
    {
        Table table(*this, t);
        return qint64(table.def->num_rows);
    }
    std::vector<Record> rows(const QString& t) const override
    {
        Table table(*this, t);
        const unsigned int n = table.def->num_cols;
        std::vector<QByteArray> buffers(n, QByteArray(int(mdb_->bind_size), '\0'));
        std::vector<int> lengths(n, 0);
        for (unsigned int i = 0; i < n; ++i)
            mdb_bind_column(table.def, int(i + 1), buffers[i].data(), &lengths[i]);
        std::vector<Record> out;
        mdb_rewind_table(table.def);
        while (mdb_fetch_row(table.def)) {
            Record rec;
            rec.reserve(n);
            for (unsigned int i = 0; i < n; ++i) {
                const int type = column(table.def, i)->col_type;
                // OLE objects carry no text; a zero length is Null (or an empty text).
                if (type == MDB_OLE || (lengths[i] == 0 && type != MDB_BOOL)) {
                    rec.push_back(Value());
                    continue;
                }
                QString text = QString::fromUtf8(buffers[i].constData(), lengths[i]);
                if (isDecimalType(type))
                    text = plainNumber(text);
                rec.push_back(text);
            }
            out.push_back(std::move(rec));
        }
        return out;
    }

private:
    struct Table {
        Table(const JetFile& f, const QString& t)
        {
            const QString name = f.table(t);
            if (name.isEmpty())
                throw LegacyError(QStringLiteral("no table %1").arg(t));
            QByteArray utf8 = name.toUtf8();
            def = mdb_read_table_by_name(f.mdb_, utf8.data(), MDB_TABLE);
            if (!def || !mdb_read_columns(def)) {
                if (def)
                    mdb_free_tabledef(def);
                throw LegacyError(QStringLiteral("cannot read %1").arg(name));
            }
        }
        ~Table() { mdb_free_tabledef(def); }
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;
        MdbTableDef* def = nullptr;
    };
    static MdbColumn* column(MdbTableDef* def, unsigned int i)
    {
        return static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
    }
    MdbHandle* mdb_ = nullptr;
    QStringList tables_;
};

} // namespace

std::unique_ptr<LegacyDatabase> openJetFile(const QString& path)
{
    return std::make_unique<JetFile>(path);
}

} // namespace legacy
