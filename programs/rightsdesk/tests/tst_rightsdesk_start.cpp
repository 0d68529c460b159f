// Rightsdesk started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (系統維護, position 3) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestRightsdeskStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Rightsdesk")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Rightsdesk"), QStringLiteral("系統維護"), QStringLiteral("0010"));
    }
};

QTEST_GUILESS_MAIN(TestRightsdeskStart)
#include "tst_rightsdesk_start.moc"
