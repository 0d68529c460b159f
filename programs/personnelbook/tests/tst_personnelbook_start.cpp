// Personnelbook started as a process: refused without the launch token, opened with a
// ticket of a user holding the right of its menu entry (薪資作業, position 5).
#include "shared/testing/programrun.h"

#include <QtTest>

class TestPersonnelbookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Personnelbook")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Personnelbook"), QStringLiteral("薪資作業"), QStringLiteral("11111"));
    }
};

QTEST_GUILESS_MAIN(TestPersonnelbookStart)
#include "tst_personnelbook_start.moc"
