// Compout started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (外發作業, position 2) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestCompoutStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Compout")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Compout"), QStringLiteral("外發作業"), QStringLiteral("01000"));
    }
};

QTEST_GUILESS_MAIN(TestCompoutStart)
#include "tst_compout_start.moc"
