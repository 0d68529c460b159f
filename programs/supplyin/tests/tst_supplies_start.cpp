// Supplyin and Supplyout started as processes, as Mainpanel's menu starts them: without the
// launch token each shows "引數錯誤" and ends; with a ticket holding its right of 物料管理
// (positions 3 and 4) its window opens; without that right the shared start-up refuses it.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestSuppliesStart : public QObject {
    Q_OBJECT

private slots:
    void starts_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Supplyin") << "Supplyin" << "0010000" << "1101111";
        QTest::newRow("Supplyout") << "Supplyout" << "0001000" << "1110111";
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

QTEST_GUILESS_MAIN(TestSuppliesStart)
#include "tst_supplies_start.moc"
