// Accountbook started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (其它管理, position 4) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestAccountbookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Accountbook")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Accountbook"), QStringLiteral("其它管理"), QStringLiteral("000100"));
    }
};

QTEST_GUILESS_MAIN(TestAccountbookStart)
#include "tst_accountbook_start.moc"
