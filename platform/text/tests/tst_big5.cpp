#include "platform/text/big5.h"

#include <QTemporaryDir>
#include <QtTest>

class TestBig5 : public QObject {
    Q_OBJECT
private slots:
    void length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("abc") << 3;
        QTest::newRow("chinese") << QStringLiteral("ab中文") << 6;
        QTest::newRow("full-width blank") << QStringLiteral("　") << 2;
        // No Big5 form (emoji, a Latin letter with a diacritic): counts as its "?".
        QTest::newRow("emoji") << QStringLiteral("a😀") << 2;
        QTest::newRow("no big5 form") << QStringLiteral("ŉ") << 1;
    }
    void length()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(text::big5Length(text), bytes);
    }

    void truncate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("limit 4") << QStringLiteral("ab中文") << 4 << QStringLiteral("ab中");
        QTest::newRow("limit 5 drops crossing char") << QStringLiteral("ab中文") << 5 << QStringLiteral("ab中");
        QTest::newRow("exact fits whole") << QStringLiteral("ab中文") << 6 << QStringLiteral("ab中文");
        QTest::newRow("one chinese limit 1") << QStringLiteral("中") << 1 << QString();
        QTest::newRow("limit 0") << QStringLiteral("abc") << 0 << QString();
        QTest::newRow("negative limit") << QStringLiteral("abc") << -3 << QString();
        QTest::newRow("shorter text") << QStringLiteral("ab") << 10 << QStringLiteral("ab");
        QTest::newRow("emoji counts one") << QStringLiteral("😀b中") << 2 << QStringLiteral("😀b");
    }
    void truncate()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(text::truncateToBytes(text, limit), expected);
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.DSN"));
        const QString content = QStringLiteral("[ODBC]\r\nDBQ=\\\\伺服器\\資料\\Orvane.mdb\r\n");
        QVERIFY(text::writeBig5File(path, content));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QCOMPARE(bytes.size(), text::big5Length(content)); // really Big5, not UTF-8
        QCOMPARE(text::readBig5File(path).value(), content);
        QVERIFY(!text::readBig5File(dir.filePath(QStringLiteral("missing"))).has_value());
    }
};

QTEST_APPLESS_MAIN(TestBig5)
#include "tst_big5.moc"
