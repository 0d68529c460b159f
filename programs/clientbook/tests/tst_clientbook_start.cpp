// Clientbook started as a process: without a ticket it shows "引數錯誤" and ends; with one
// for a user who has the right of its menu entry (基本資料, position 1) the window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestClientbookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Clientbook")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Clientbook"), QStringLiteral("基本資料"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestClientbookStart)
#include "tst_clientbook_start.moc"
