#include "schema.h"

#include "platform/db/db.h"

#include <QDir>
#include <QFile>

namespace schema {

std::vector<std::pair<QString, QString>> scripts()
{
    std::vector<std::pair<QString, QString>> out;
    QDir dir(QStringLiteral(":/schema"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.emplace_back(n, QString::fromUtf8(f.readAll()));
    }
    return out;
}

void createDatabase(const QString& path)
{
    // Never touch a file that is already there, not even to clean up after a failure.
    db::Connection c = db::Connection::create(path);
    try {
        db::Transaction tx(c);
        for (const auto& [name, sql] : scripts()) {
            try {
                c.executeScript(sql);
            } catch (const db::Error& e) {
                throw db::Error(name + QStringLiteral(": ") + e.message(), e.code(), e.extendedCode());
            }
        }
        tx.commit();
    } catch (...) {
        c = db::Connection(); // close before removing
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

} // namespace schema
