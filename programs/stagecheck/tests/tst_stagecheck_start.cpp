// Stagecheck started as a process, as the main menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a ticket for a user holding its menu entry's right
// (製版作業, position 2) its window opens and stays.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestStagecheckStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Stagecheck")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Stagecheck"), QStringLiteral("製版作業"), QStringLiteral("11"));
    }
};

QTEST_GUILESS_MAIN(TestStagecheckStart)
#include "tst_stagecheck_start.moc"
