// Exposeout started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (外發作業, position 4) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestExposeoutStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Exposeout")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Exposeout"), QStringLiteral("外發作業"), QStringLiteral("0001"));
    }
};

QTEST_GUILESS_MAIN(TestExposeoutStart)
#include "tst_exposeout_start.moc"
