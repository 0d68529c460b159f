// Jobdesk started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (製版作業, position 1) its window opens and stays.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestJobdeskStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Jobdesk")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Jobdesk"), QStringLiteral("製版作業"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestJobdeskStart)
#include "tst_jobdesk_start.moc"
