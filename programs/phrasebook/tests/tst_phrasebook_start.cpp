// Phrasebook started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding every function of 基本資料
// its window opens.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestPhrasebookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Phrasebook")); }
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Phrasebook"), QStringLiteral("基本資料"), QStringLiteral("11111111"));
    }
};

QTEST_GUILESS_MAIN(TestPhrasebookStart)
#include "tst_phrasebook_start.moc"
