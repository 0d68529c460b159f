// Dispatchdesk started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (製版作業, position 7) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestDispatchdeskStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Dispatchdesk")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Dispatchdesk"), QStringLiteral("製版作業"), QStringLiteral("0000001"));
    }
};

QTEST_GUILESS_MAIN(TestDispatchdeskStart)
#include "tst_dispatchdesk_start.moc"
