// Faultlog started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (外發作業, position 5) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestFaultlogStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Faultlog")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Faultlog"), QStringLiteral("外發作業"), QStringLiteral("00001"));
    }
};

QTEST_GUILESS_MAIN(TestFaultlogStart)
#include "tst_faultlog_start.moc"
