// Proofout started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's right
// (外發作業, position 3) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestProofoutStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Proofout")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Proofout"), QStringLiteral("外發作業"), QStringLiteral("00100"));
    }
};

QTEST_GUILESS_MAIN(TestProofoutStart)
#include "tst_proofout_start.moc"
