// Vendinvoice and Clientinvoice started as processes, as Mainpanel's menu starts them: without
// the launch token each shows "引數錯誤" and ends; with a valid ticket of a user holding the
// right of its entry on the 其它管理 page (the position as the menu table gives it) its window
// opens; without that right the shared start-up refuses it.
#include "shared/core/session/menutable.h"
#include "shared/testing/programrun.h"

#include <QtTest>

namespace {

// The detail rights with only the position of the program's 其它管理 entry set, or all
// others set and that one cleared.
QString rightsOf(const QString& program, bool allowed)
{
    for (const orvane::MenuPage& page : orvane::MenuPages()) {
        if (page.name != QStringLiteral("其它管理"))
            continue;
        for (const orvane::MenuAction& a : page.items) {
            if (a.target == program) {
                QString r(9, allowed ? u'0' : u'1');
                r[a.rightPos - 1] = allowed ? u'1' : u'0';
                return r;
            }
        }
    }
    return QString();
}

void programs()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("vendor register") << QStringLiteral("Vendinvoice");
    QTest::newRow("customer register") << QStringLiteral("Clientinvoice");
}

} // namespace

class TestInvoiceRegisterStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused_data() { programs(); }
    void withoutTokenRefused()
    {
        QFETCH(QString, program);
        testing::CheckRefusedWithoutToken(program);
    }
    void validTicketOpensTheWindow_data() { programs(); }
    void validTicketOpensTheWindow()
    {
        QFETCH(QString, program);
        QVERIFY(!rightsOf(program, true).isEmpty());
        testing::CheckTicketOpensWindow(program, QStringLiteral("其它管理"), rightsOf(program, true));
    }
    void withoutTheRightRefused_data() { programs(); }
    void withoutTheRightRefused()
    {
        QFETCH(QString, program);
        testing::CheckRefusedWithoutRight(program, QStringLiteral("其它管理"), rightsOf(program, false));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceRegisterStart)
#include "tst_invoiceregister_start.moc"
