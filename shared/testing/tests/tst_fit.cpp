// Every program's windows over a shop of longest values typed into every box, and over a
// generated shop of ordinary data as its records show, nothing typed: each text shows whole.
#include "shared/testing/fit.h"

#include "bench/datagen/datagen.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/rocdate.h"

#include <QFile>
#include <QtTest>
#include <memory>

class TestFit : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TempDataFolder> data;
    std::unique_ptr<testing::TempDataFolder> shop;

    // The longest rows, the job needing and done with every step, so that each department's
    // list shows it, a supply's unit (a phrase, without a limit) of six characters, and the
    // vendor a printing plant. A phrase of a category the windows know and a time sheet
    // line of a department, so that the phrase window, the lists of that category and the
    // design time sheet show them.
    void fillLongestShop()
    {
        testing::fillLongestRows(*data);
        data->exec(QStringLiteral(R"(update "片語資料" set "類別" = 'K-報價項目')"));
        data->exec(QStringLiteral(R"(update "製版時間" set "流程" = '設計')"));
        QStringList steps;
        for (int i = 1; i <= 9; ++i)
            steps << QStringLiteral(R"("流程%1" = '1', "完工%1" = 'Y')").arg(i);
        data->exec(QStringLiteral(R"(update "製版流程" set %1)").arg(steps.join(QStringLiteral(", "))));
        // The vendor a printing plant, so that job entry's plant window lists it and its margins.
        data->exec(QStringLiteral(R"(update "廠商資料" set "營業性質" = '印刷廠')"));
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
        // The month in progress has its work, as the programs open on it.
        const QString newest = shop->open().scalar(QStringLiteral(R"(select max("收件日期") from "製版資料")")).toString();
        QCOMPARE(newest.left(5), orvane::RocDate(orvane::Today()).left(5));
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
