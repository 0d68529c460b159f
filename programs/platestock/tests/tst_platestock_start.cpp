// The three plate-stock programs started as processes, as Mainpanel's menu starts them:
// without the launch token each shows "引數錯誤" and ends; with a ticket holding its right
// of 物料管理 (positions 5 to 7) its window opens; without that right the shared start-up
// refuses it.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestPlatestockStart : public QObject {
    Q_OBJECT

private slots:
    void starts_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Platestock") << "Platestock" << "0000100" << "1111011";
        QTest::newRow("Platereceipt") << "Platereceipt" << "0000010" << "1111101";
        QTest::newRow("Plateissue") << "Plateissue" << "0000001" << "1111110";
    }
    void starts()
    {
        QFETCH(QString, program);
        QFETCH(QString, allowed);
        QFETCH(QString, refused);
        testing::CheckRefusedWithoutToken(program);
        testing::CheckTicketOpensWindow(program, QStringLiteral("物料管理"), allowed);
        testing::CheckRefusedWithoutRight(program, QStringLiteral("物料管理"), refused);
    }
};

QTEST_GUILESS_MAIN(TestPlatestockStart)
#include "tst_platestock_start.moc"
