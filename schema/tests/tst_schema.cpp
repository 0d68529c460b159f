#include "schema/schema.h"
#include "platform/db/db.h"
#include "platform/db/tests/dbtarget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSchema : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString cs;

    db::Connection open() const { return db::Connection::open(cs); }

private slots:
    void initTestCase()
    {
        cs = dbtest::newConnectionString(dir, QStringLiteral("Orvane"));
        db::Connection::dropDatabase(cs);
        schema::createDatabaseFor(cs);
    }
    void cleanupTestCase() { db::Connection::dropDatabase(cs); }

    void everyTableAndView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("compare");
        QTest::addColumn<int>("columns");
        QFile f(QStringLiteral(ORVANE_EXPECTED_SCHEMA));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QStringList c = QString::fromUtf8(line).split(u'\t');
            QTest::newRow(c[0].toUtf8().constData()) << c[0] << c[1] << c[2] << c[3].toInt();
        }
    }
    void everyTableAndView()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, compare);
        QFETCH(int, columns);
        db::Connection c = open();
        const QStringList list = kind == u"view" ? c.views() : c.tables();
        QVERIFY2(list.contains(name), qPrintable(name + QStringLiteral(" is missing")));
        const int n = int(c.columns(name).size());
        if (compare == u"=")
            QCOMPARE(n, columns);
        else
            QVERIFY2(n >= columns, qPrintable(QStringLiteral("%1 has %2 columns").arg(name).arg(n)));
    }

    void everyViewRuns()
    {
        db::Connection c = open();
        for (const QString& v : c.views()) {
            try {
                c.query(QStringLiteral("select * from %1 limit 1").arg(db::Connection::quoteIdentifier(v)));
            } catch (const db::Error& e) {
                QFAIL(qPrintable(v + QStringLiteral(": ") + e.message()));
            }
        }
    }

    void keysHold()
    {
        // Key columns refuse NULL, so a key can never be missing.
        db::Connection c = open();
        for (const QString& t : c.tables()) {
            for (const db::Column& col : c.columnInfo(t))
                if (col.primaryKey)
                    QVERIFY2(col.notNull, qPrintable(t + QStringLiteral(".") + col.name));
        }
    }

    void neverLoadsOverADatabase()
    {
        const QString again = dbtest::newConnectionString(dir, QStringLiteral("again"));
        db::Connection::dropDatabase(again);
        schema::createDatabaseFor(again);
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::createDatabaseFor(again)); // never overwrites
        QVERIFY(db::Connection::open(again).hasTable(QStringLiteral("銀行資料")));
        db::Connection::dropDatabase(again);
    }

    void numbersKeepTheirPrecision()
    {
        // Money columns hold a double on both engines (REAL would be 4 bytes on the server).
        db::Connection c = open();
        for (const QString& t : c.tables())
            for (const db::Column& col : c.columnInfo(t))
                QVERIFY2(col.type != u"REAL", qPrintable(t + QStringLiteral(".") + col.name));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
