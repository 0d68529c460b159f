// Paydesk started as a process, as Mainpanel's 薪資 menu starts it: without the launch
// token it shows "引數錯誤" and ends; a valid ticket of a user with the right of entry 1
// opens its window.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestPaydeskStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Paydesk")); }
    void validTicketOpensTheWindow() { testing::CheckTicketOpensWindow(QStringLiteral("Paydesk"), QStringLiteral("薪資作業"), QStringLiteral("1")); }
};

QTEST_GUILESS_MAIN(TestPaydeskStart)
#include "tst_paydesk_start.moc"
