/*
 * Installs triggers on the given tables and reads their log back as row counts per table. The
 * constructor builds one script with a part for each engine; reading and clearing then use the
 * same connection. Log entries belong to the writer's transaction, so a save that is rolled back
 * leaves none.
 */
#include "writelog.h"

#include <QString>

namespace testing {

namespace {

const QString kWriteLogTable = QStringLiteral("測試寫入記錄");

} // namespace

// The log table's name is fixed and it is created without IF NOT EXISTS, so a database can hold
// one log at a time.
WriteLog::WriteLog(db::Connection conn, const QStringList& tables) : conn_(std::move(conn))
{
    const QString log = db::q(kWriteLogTable);
    QString sqlite, server;
    server += QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n"
                             "    INSERT INTO %2 (\"表\") VALUES (TG_TABLE_NAME);\n    RETURN NULL;\nEND $$;\n")
                  .arg(db::q(kWriteLogTable + QStringLiteral("_寫")), log);
    for (const QString& t : tables) {
        // SQLite takes one event per trigger and has no variable for the table's name, so each
        // table gets three triggers with the name written in.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            const QString trigger = db::q(kWriteLogTable + u'_' + t + u'_' + QLatin1String(op));
            sqlite += QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN INSERT INTO %4 (\"表\") VALUES ('%5'); END;\n")
                          .arg(trigger, QLatin1String(op), db::q(t), log, t);
        }
        server += QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %3();\n")
                      .arg(db::q(kWriteLogTable + u'_' + t), db::q(t), db::q(kWriteLogTable + QStringLiteral("_寫")));
    }
    conn_.executeScript(QStringLiteral("CREATE TABLE %1 (\"表\" TEXT);\n-- engine: sqlite\n%2-- engine: postgresql\n%3"
                                       "-- engine: all\n")
                            .arg(log, sqlite, server));
}

QStringList WriteLog::written() const
{
    QStringList out;
    for (const db::Row& r : conn_.query(
             QStringLiteral("select \"表\", count(*) from %1 group by \"表\" order by \"表\"").arg(db::q(kWriteLogTable))))
        out << r.text(0) + u' ' + r.text(1);
    return out;
}

void WriteLog::clear()
{
    // The triggers stay, so counting goes on from zero.
    conn_.exec(QStringLiteral("delete from %1").arg(db::q(kWriteLogTable)));
}

} // namespace testing
