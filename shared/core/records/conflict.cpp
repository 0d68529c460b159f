#include "shared/core/records/conflict.h"

namespace orvane {

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // QVariant compares numbers of different types by value (an engine may hand out a
    // whole REAL as a 64-bit integer one time and a double another).
    return a == b;
}

} // namespace

StoredImage StoredImage::read(db::Connection& conn, const Queries& queries)
{
    StoredImage image;
    for (const db::Rows& rows : conn.queryAll(queries))
        image.add(rows);
    return image;
}

StoredImage StoredImage::readAtCommit(db::Transaction& tx, const Queries& queries)
{
    StoredImage image;
    for (const db::Rows& rows : tx.commitReading(queries))
        image.add(rows);
    return image;
}

void StoredImage::add(const db::Rows& rows)
{
    Part part;
    part.reserve(size_t(rows.size()));
    for (const db::Row& r : rows)
        part.emplace_back(r.values().begin(), r.values().end());
    parts_.push_back(std::move(part));
}

void StoredImage::add(const db::Row& row)
{
    std::vector<QVariant> values(row.values().begin(), row.values().end());
    parts_.push_back(Part{std::move(values)});
}

void StoredImage::add(const db::Row& row, const QStringList& columns)
{
    std::vector<QVariant> values;
    values.reserve(size_t(columns.size()));
    for (const QString& c : columns)
        values.push_back(row.value(c));
    parts_.push_back(Part{std::move(values)});
}

bool StoredImage::operator==(const StoredImage& other) const
{
    if (parts_.size() != other.parts_.size())
        return false;
    for (size_t p = 0; p < parts_.size(); ++p) {
        const Part& a = parts_[p];
        const Part& b = other.parts_[p];
        if (a.size() != b.size())
            return false;
        for (size_t r = 0; r < a.size(); ++r) {
            if (a[r].size() != b[r].size())
                return false;
            for (size_t c = 0; c < a[r].size(); ++c)
                if (!sameValue(a[r][c], b[r][c]))
                    return false;
        }
    }
    return true;
}

std::pair<QString, db::Params> linesImage(const QString& table, const QString& keyColumn, const KeySql& key,
                                          const QString& order)
{
    return {QStringLiteral("select * from %1 where %2 = %3 order by %4")
                .arg(db::q(table), db::q(keyColumn), key.sql, db::q(order)),
            key.params};
}

std::optional<bool> checkUnchanged(db::Connection& conn, const StoredImage& shown, const StoredImage::Queries& queries)
{
    if (!shown.kept() || queries.empty())
        return std::nullopt;
    // Two saves of one record take turns from this compare to their commits, so the one that
    // comes second compares with what the first wrote. The record is named by its reads.
    QString name = QStringLiteral("record:") + queries.front().first;
    for (const QVariant& v : queries.front().second)
        name += QChar(0x1f) + db::valueText(v);
    conn.serialiseOn(name);
    StoredImage now = StoredImage::read(conn, queries);
    if (!now.rowFound())
        return false;
    if (!(now == shown))
        throw WriteConflict{std::move(now)};
    return true;
}

} // namespace orvane
