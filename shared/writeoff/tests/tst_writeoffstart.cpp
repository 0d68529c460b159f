// Collectdesk and Paymentdesk started as processes, as Mainpanel's menu starts them (帳務管理,
// positions 5 and 6).
#include "shared/testing/programrun.h"

#include <QtTest>

// The slots share the rows of programs(), so Collectdesk and Paymentdesk both go through three
// starts: without a token, with a right that lacks their position, and with a right that holds it.
class TestWriteOffStart : public QObject {
    Q_OBJECT

    void programs()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("allowed"); // 帳務管理細部 that allows it
        QTest::addColumn<QString>("refused"); // one that does not
        // Each string holds one flag per position. The allowed one sets only the fifth here (the
        // sixth for Paymentdesk) and the refused one sets all the others, so a program checking a
        // neighbouring position fails both right tests.
        QTest::newRow("Collectdesk") << "Collectdesk" << "00001000" << "11110111";
        QTest::newRow("Paymentdesk") << "Paymentdesk" << "00000100" << "11111011";
    }

private slots:
    void withoutToken_data() { programs(); }
    void withoutToken()
    {
        QFETCH(QString, program);
        testing::CheckRefusedWithoutToken(program);
    }
    void withoutRight_data() { programs(); }
    void withoutRight()
    {
        QFETCH(QString, program);
        QFETCH(QString, refused);
        testing::CheckRefusedWithoutRight(program, QStringLiteral("帳務管理"), refused);
    }
    void withRight_data() { programs(); }
    void withRight()
    {
        QFETCH(QString, program);
        QFETCH(QString, allowed);
        testing::CheckTicketOpensWindow(program, QStringLiteral("帳務管理"), allowed);
    }
};

QTEST_GUILESS_MAIN(TestWriteOffStart)
#include "tst_writeoffstart.moc"
