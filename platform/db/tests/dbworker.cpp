// A second process for the layer's tests: saves back to back for a while, or draws
// numbers the way the programs draw document numbers (the highest one plus one, inside a
// writer's transaction that holds the series), or holds a half-done save until it is
// killed, or fills a thousand pages and more in one commit and ends, or keeps a connection
// open and idle (until killed, or until a line arrives on its input, then closing it the
// ordinary way), or counts the rows it sees and checks the file.
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const QString cs = a[1], mode = a[2];
    const int count = a[3].toInt();
    try {
        if (mode == QLatin1String("draw")) {
            for (int i = 0; i < count; ++i) {
                db::Connection c = db::Connection::open(cs);
                db::Transaction tx(c);
                c.serialiseOn(QStringLiteral("numbering:單號"));
                const qint64 next = c.scalar(QStringLiteral(R"(select coalesce(max("號"), 0) + 1 from "單號")")).toLongLong();
                c.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (?, ?))"), {next, a[4]});
                tx.commit();
            }
            return 0;
        }
        if (mode == QLatin1String("loop")) {
            // Saves back to back for count milliseconds, each holding the writer a few
            // milliseconds, each allowed a second's wait; prints how many it made.
            db::Connection c = db::Connection::open(cs);
            c.setLockWait(1000);
            QElapsedTimer t;
            t.start();
            int saves = 0;
            while (t.elapsed() < count) {
                db::Transaction tx(c);
                c.serialiseOn(QStringLiteral("numbering:單號"));
                const qint64 next = c.scalar(QStringLiteral(R"(select coalesce(max("號"), 0) + 1 from "單號")")).toLongLong();
                c.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (?, ?))"), {next, a[4]});
                QThread::msleep(3);
                tx.commit();
                ++saves;
            }
            std::printf("%d\n", saves);
            return 0;
        }
        if (mode == QLatin1String("idle")) {
            db::Connection c = db::Connection::open(cs);
            c.scalar(QStringLiteral(R"(select count(*) from "單號")"));
            std::printf("holding\n");
            std::fflush(stdout);
            QThread::sleep(60);
            return 0;
        }
        if (mode == QLatin1String("linger")) {
            {
                db::Connection c = db::Connection::open(cs);
                c.scalar(QStringLiteral(R"(select count(*) from "單號")"));
                std::printf("holding\n");
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    return 1;
            }
            db::Connection::dropKept(cs);
            return 0;
        }
        if (mode == QLatin1String("fill")) {
            db::Connection c = db::Connection::open(cs);
            db::Transaction tx(c);
            for (int i = 1; i <= count; ++i)
                c.exec(QStringLiteral(R"(insert into "明細" values ('F', ?, ?))"), {i, QString(2600, u'乙')});
            tx.commit();
            return 0;
        }
        if (mode == QLatin1String("count")) {
            db::Connection c = db::Connection::open(cs);
            const qint64 rows = c.scalar(QStringLiteral(R"(select count(*) from "單號")")).toLongLong();
            std::printf("%lld %s\n", rows, qPrintable(c.scalar(QStringLiteral("pragma integrity_check")).toString()));
            return 0;
        }
        if (mode == QLatin1String("hold")) {
            db::Connection c = db::Connection::open(cs);
            db::Transaction tx(c);
            c.exec(QStringLiteral(R"(insert into "單號" ("號", "誰") values (?, ?))"), {count, QStringLiteral("half")});
            std::printf("holding\n");
            std::fflush(stdout);
            QThread::sleep(60);
            return 0;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 2;
}
