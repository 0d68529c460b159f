// Clientinvoice started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends; with a valid ticket of a user holding the right of its entry on
// the 其它管理 page (the position as the menu table gives it) its window opens; without
// that right the shared start-up refuses it.
#include "shared/core/session/menutable.h"
#include "shared/testing/programrun.h"

#include <QtTest>

namespace {

// The detail rights with only the position of the program's 其它管理 entry set, or all
// others set and that one cleared.
QString rightsOf(bool allowed)
{
    for (const orvane::MenuPage& page : orvane::MenuPages()) {
        if (page.name != QStringLiteral("其它管理"))
            continue;
        for (const orvane::MenuAction& a : page.items) {
            if (a.target == QStringLiteral("Clientinvoice")) {
                QString r(9, allowed ? u'0' : u'1');
                r[a.rightPos - 1] = allowed ? u'1' : u'0';
                return r;
            }
        }
    }
    return QString();
}

} // namespace

class TestClientinvoiceStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Clientinvoice")); }
    void validTicketOpensTheWindow()
    {
        QVERIFY(!rightsOf(true).isEmpty());
        testing::CheckTicketOpensWindow(QStringLiteral("Clientinvoice"), QStringLiteral("其它管理"), rightsOf(true));
    }
    void withoutTheRightRefused()
    {
        testing::CheckRefusedWithoutRight(QStringLiteral("Clientinvoice"), QStringLiteral("其它管理"), rightsOf(false));
    }
};

QTEST_GUILESS_MAIN(TestClientinvoiceStart)
#include "tst_clientinvoice_start.moc"
