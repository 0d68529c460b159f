// Personnelbook started as a process: refused without the launch token, opened with a ticket.
#include "shared/staff/tests/programstart.h"

class TestPersonnelbookStart : public QObject {
    Q_OBJECT

private slots:
    void start() { stafftest::checkStart("Personnelbook"); }
};

QTEST_GUILESS_MAIN(TestPersonnelbookStart)
#include "tst_personnelbook_start.moc"
