// Listprices started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding every function of 基本資料
// its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestListpricesStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Listprices")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Listprices"), QStringLiteral("基本資料"), QStringLiteral("11111111"));
    }
};

QTEST_GUILESS_MAIN(TestListpricesStart)
#include "tst_listprices_start.moc"
