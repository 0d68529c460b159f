// Sepout started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (外發作業, position 1) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestSepoutStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Sepout")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Sepout"), QStringLiteral("外發作業"), QStringLiteral("10000"));
    }
};

QTEST_GUILESS_MAIN(TestSepoutStart)
#include "tst_sepout_start.moc"
