// Supplybook started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a ticket holding position 2 of 物料管理 its window opens;
// without that right the shared start-up refuses it.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestSupplybookStart : public QObject {
    Q_OBJECT

private slots:
    void starts()
    {
        testing::CheckRefusedWithoutToken(QStringLiteral("Supplybook"));
        testing::CheckTicketOpensWindow(QStringLiteral("Supplybook"), QStringLiteral("物料管理"), QStringLiteral("0100000"));
        testing::CheckRefusedWithoutRight(QStringLiteral("Supplybook"), QStringLiteral("物料管理"), QStringLiteral("1011111"));
    }
};

QTEST_GUILESS_MAIN(TestSupplybookStart)
#include "tst_supplybook_start.moc"
