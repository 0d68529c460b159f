// Quotedesk started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (報價作業, position 1) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestQuotedeskStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Quotedesk")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Quotedesk"), QStringLiteral("報價作業"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestQuotedeskStart)
#include "tst_quotedesk_start.moc"
