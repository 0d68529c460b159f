// Overtimedesk, Leavedesk and Latefine started as processes, as Mainpanel's 薪資 menu starts them:
// without the launch token each shows "引數錯誤" and ends; a valid ticket of a user with
// the right of its entry (positions 2, 3 and 4) opens its window.
#include "shared/testing/programrun.h"

#include <QtTest>

namespace {

void programs()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("rights");
    QTest::newRow("Overtimedesk") << QStringLiteral("Overtimedesk") << QStringLiteral("01");
    QTest::newRow("Leavedesk") << QStringLiteral("Leavedesk") << QStringLiteral("001");
    QTest::newRow("Latefine") << QStringLiteral("Latefine") << QStringLiteral("0001");
}

} // namespace

class TestAttendanceStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused_data() { programs(); }
    void withoutTokenRefused()
    {
        QFETCH(QString, program);
        testing::CheckRefusedWithoutToken(program);
    }
    void validTicketOpensTheWindow_data() { programs(); }
    void validTicketOpensTheWindow()
    {
        QFETCH(QString, program);
        QFETCH(QString, rights);
        testing::CheckTicketOpensWindow(program, QStringLiteral("薪資作業"), rights);
    }
};

QTEST_GUILESS_MAIN(TestAttendanceStart)
#include "tst_attendance_start.moc"
