// The generated shop at a small scale: every table the generator fills takes its rows (no
// key given twice by two of its parts), and the jobs still in work are the newest ones.
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <QtTest>

class TestDatagen : public QObject {
    Q_OBJECT

private slots:
    void smallShopIsConsistent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const benchdata::Volumes v = benchdata::Volumes().scaled(0.01);
        try {
            benchdata::generate(dir.path(), v);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
        db::Connection c = db::Connection::openFile(dir.filePath(QStringLiteral("Orvane.mdb")));
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt(), v.jobs);
        // Both kinds of voucher, numbered apart, with their lines.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "間接費用資料")")).toInt(), v.vouchers);
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "其它收入資料")")).toInt(), v.vouchers);
        for (const char* table : {"製版明細", "送版資料", "錯誤記錄資料", "晒版外發明細", "報價資料", "Invoprint", "間接費用明細", "其它收入明細"})
            QVERIFY2(c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(QString::fromUtf8(table)))
                             .toInt() > 0,
                     table);
        // Older jobs are finished and their plates delivered; what waits is recent.
        const QString oldest = c.scalar(QStringLiteral(R"(select min("工單單號") from "製版資料")")).toString();
        const int waiting = c.scalar(QStringLiteral(R"(select count(*) from "製版明細" where "工單單號" = ? and "送版" = 'N' and "咬口" <> '')"),
                                     {oldest})
                                .toInt();
        QCOMPARE(waiting, 0);
    }
};

QTEST_GUILESS_MAIN(TestDatagen)
#include "tst_datagen.moc"
