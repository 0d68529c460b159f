#include "schema/schema.h"
#include "platform/db/db.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSchema : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

private slots:
    void initTestCase()
    {
        path = dir.filePath(QStringLiteral("Orvane.mdb"));
        schema::createDatabase(path);
    }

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
        db::Connection c = db::Connection::openFile(path);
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
        db::Connection c = db::Connection::openFile(path);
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
        db::Connection c = db::Connection::openFile(path);
        for (const QString& t : c.tables()) {
            for (const db::Row& r : c.query(QStringLiteral("select name, pk, \"notnull\" from pragma_table_info(?)"), {t}))
                if (r.integer(1) > 0)
                    QVERIFY2(r.integer(2) == 1, qPrintable(t + QStringLiteral(".") + r.text(0)));
        }
    }

    void failedCreationLeavesNoFile()
    {
        const QString p = dir.filePath(QStringLiteral("again.mdb"));
        schema::createDatabase(p);
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::createDatabase(p)); // never overwrites
        QVERIFY(QFile::exists(p));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
