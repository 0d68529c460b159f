// Invoicemonths started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (發票作業, position 2) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestInvoicemonthsStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Invoicemonths")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Invoicemonths"), QStringLiteral("發票作業"), QStringLiteral("01"));
    }
};

QTEST_GUILESS_MAIN(TestInvoicemonthsStart)
#include "tst_invoicemonths_start.moc"
