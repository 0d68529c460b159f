#pragma once
// An older database held in memory, for the rules of the upgrade and the import: tables
// and columns named as a test likes (another letter case too), values as text or Null,
// and a read that fails at a chosen table; its errors are worded like the real reader's.
#include "platform/legacy/legacydatabase.h"

#include <map>

namespace testing {

class MemoryLegacy : public legacy::LegacyDatabase {
public:
    struct Table {
        QStringList columns;
        std::vector<legacy::Record> rows;
    };
    MemoryLegacy& add(const QString& name, const QStringList& columns, std::vector<legacy::Record> rows = {})
    {
        order_ << name;
        tables_[name] = Table{columns, std::move(rows)};
        return *this;
    }
    // Reading this table's rows fails.
    void failAt(const QString& name) { failing_ = name; }

    QStringList tables() const override { return order_; }
    QStringList columns(const QString& t) const override { return get(t).columns; }
    qint64 rowCount(const QString& t) const override { return qint64(get(t).rows.size()); }
    std::vector<legacy::Record> rows(const QString& t) const override
    {
        if (!failing_.isEmpty() && t.compare(failing_, Qt::CaseInsensitive) == 0)
            throw legacy::LegacyError(QStringLiteral("無法讀取舊資料庫的資料表「%1」").arg(t), QStringLiteral("cannot read %1").arg(t));
        return get(t).rows;
    }

private:
    const Table& get(const QString& t) const
    {
        const QString name = table(t);
        if (name.isEmpty())
            throw legacy::LegacyError(QStringLiteral("舊資料庫沒有資料表「%1」").arg(t), QStringLiteral("no table %1").arg(t));
        return tables_.at(name);
    }
    QStringList order_;
    std::map<QString, Table> tables_;
    QString failing_;
};

} // namespace testing
