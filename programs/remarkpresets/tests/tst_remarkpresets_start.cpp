// Remarkpresets started as a process, as Mainpanel's menu starts it: without the launch
// token it shows "引數錯誤" and ends; with a valid ticket of a user holding the menu entry's
// right (報價作業, position 4) its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestRemarkpresetsStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Remarkpresets")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Remarkpresets"), QStringLiteral("報價作業"), QStringLiteral("0001"));
    }
};

QTEST_GUILESS_MAIN(TestRemarkpresetsStart)
#include "tst_remarkpresets_start.moc"
