// Staffbook started as a process: refused without the launch token, opened with a ticket.
#include "shared/staff/tests/programstart.h"

class TestStaffbookStart : public QObject {
    Q_OBJECT

private slots:
    void start() { stafftest::checkStart("Staffbook"); }
};

QTEST_GUILESS_MAIN(TestStaffbookStart)
#include "tst_staffbook_start.moc"
