// Invoprint started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (發票作業, position 1) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestInvoprintStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Invoprint")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Invoprint"), QStringLiteral("發票作業"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestInvoprintStart)
#include "tst_invoprint_start.moc"
