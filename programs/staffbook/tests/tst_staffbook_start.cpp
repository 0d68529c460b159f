// Staffbook started as a process: refused without the launch token, opened with a ticket
// of a user holding the right of its menu entry (基本資料, position 3).
#include "shared/testing/programrun.h"

#include <QtTest>

class TestStaffbookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Staffbook")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Staffbook"), QStringLiteral("基本資料"), QStringLiteral("111"));
    }
};

QTEST_GUILESS_MAIN(TestStaffbookStart)
#include "tst_staffbook_start.moc"
