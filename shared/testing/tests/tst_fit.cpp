// Every program's windows over a shop of longest values typed into every box, and over a
// generated shop of ordinary data as its records show, nothing typed: each text shows whole.
#include "shared/testing/fit.h"

#include "bench/datagen/datagen.h"

#include <QFile>
#include <QtTest>
#include <memory>

class TestFit : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TempDataFolder> data;
    std::unique_ptr<testing::TempDataFolder> shop;

    // The longest rows, the job needing and done with every step, so that each department's
    // list shows it, and a supply's unit (a phrase, without a limit) of six characters.
    void fillLongestShop()
    {
        testing::fillLongestRows(*data);
        QStringList steps;
        for (int i = 1; i <= 9; ++i)
            steps << QStringLiteral(R"("流程%1" = '1', "完工%1" = 'Y')").arg(i);
        data->exec(QStringLiteral(R"(update "製版流程" set %1)").arg(steps.join(QStringLiteral(", "))));
        for (const char* table : {"物料資料", "物料入庫資料", "物料出庫資料"})
            data->exec(QStringLiteral(R"(update %1 set "單位" = ?)").arg(db::Connection::quoteIdentifier(QString::fromUtf8(table))),
                       {QString(6, QChar(0x570B))});
    }

private slots:
    void initTestCase()
    {
        data = std::make_unique<testing::TempDataFolder>();
        QVERIFY(data->isValid());
        fillLongestShop();
        // A small shop of the generator's ordinary data: codes, phones, names and amounts
        // as a shop types them, numbers of every length up to their own. It is dated to the
        // machine's today, as the programs are, so the lists of recent months show its records.
        shop = std::make_unique<testing::TempDataFolder>();
        QVERIFY(shop->isValid());
        benchdata::generateAt(shop->connectionString(), benchdata::Volumes().scaled(0.002));
    }

    // A number kept as text takes the digits its box takes, no glyph a clerk cannot type;
    // a text beside it keeps its wide glyphs.
    void longestRowsTypeNumbersAsDigits_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("amount of ten") << "本薪" << "9999999999";
        QTest::newRow("amount of six") << "伙食津貼2" << "999999";
        QTest::newRow("days") << "應到天數" << "99";
        QTest::newRow("net pay") << "實發金額" << "9999999999";
        QTest::newRow("caption") << "加項1" << "國國國國國";
        QTest::newRow("unit") << "遲到扣款3" << "8";
    }
    void longestRowsTypeNumbersAsDigits()
    {
        if (shop > 0)
            QSKIP("a generated shop");
        QFETCH(QString, column);
        QFETCH(QString, value);
        db::Connection c = data->open();
        const db::Rows rows = c.query(QStringLiteral(R"(select %1 from "發薪資料")").arg(db::Connection::quoteIdentifier(column)));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(column).toString(), value);
    }

    void programWindowsFit_data()
    {
        QTest::addColumn<QString>("program");
        QFile list(QStringLiteral(BUILD_DIR "/shipped-programs.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        // The main program, the launcher and the reader of older files are no business
        // programs: Mainpanel's windows have their own check.
        const QStringList others = {QStringLiteral("Mainpanel"), QStringLiteral("Orvane"), QStringLiteral("Jetread")};
        for (const QString& p : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts))
            if (!others.contains(p))
                QTest::newRow(qPrintable(p)) << p;
    }
    void programWindowsFit()
    {
        QFETCH(QString, program);
        testing::checkFits(program, testing::fitReport(*data, program));
    }

    void programWindowsFitOnOrdinaryData_data() { programWindowsFit_data(); }
    void programWindowsFitOnOrdinaryData()
    {
        QFETCH(QString, program);
        // The boxes show the shop's own records, nothing typed into them.
        qputenv("ORVANE_FITCHECK_FILL", "0");
        const QStringList report = testing::fitReport(*shop, program);
        qunsetenv("ORVANE_FITCHECK_FILL");
        testing::checkFits(program + QStringLiteral(" (ordinary data)"), report);
    }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
