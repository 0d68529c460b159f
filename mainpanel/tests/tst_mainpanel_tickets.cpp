// The launch tickets of the main program's sign-ins, on either engine: its end drops the
// ones it minted, and those only.
#include "fixture.h"

#include "mainpanel/signin.h"

#include "shared/core/session/security.h"

#include <QTest>

using namespace orvane;
using mptest::DataFolder;

// Signs one user in twice through the program and mints a third ticket directly with MintTicket,
// so the tickets differ only in who minted them.
class TestTickets : public QObject {
    Q_OBJECT

private slots:
    void endDropsMintedTickets()
    {
        DataFolder f;
        ctx.ConnectionString = f.data.connectionString();
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        QString elsewhere;
        {
            // Minted for the same user name, so a drop that went by user would fail the last check
            // below.
            db::Connection c = f.data.open();
            elsewhere = MintTicket(c, QStringLiteral("王小明")); // another workstation's sign-in
        }
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("pw")), DataStatus::Done);
        const QString first = LaunchTicket();
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("pw")), DataStatus::Done);
        const QString second = LaunchTicket();
        {
            // Both must verify before the drop, or the negative checks after it would also pass
            // for tickets that never worked.
            db::Connection c = f.data.open();
            QVERIFY(VerifyTicket(c, first, QStringLiteral("王小明")));
            QVERIFY(VerifyTicket(c, second, QStringLiteral("王小明")));
        }
        mainpanel::DropSignInTickets();
        // The ticket this process holds goes along with the stored ones.
        QVERIFY(LaunchTicket().isEmpty());
        db::Connection c = f.data.open();
        QVERIFY(!VerifyTicket(c, first, QStringLiteral("王小明")));
        QVERIFY(!VerifyTicket(c, second, QStringLiteral("王小明")));
        QVERIFY(VerifyTicket(c, elsewhere, QStringLiteral("王小明")));
    }
};

QTEST_MAIN(TestTickets)
#include "tst_mainpanel_tickets.moc"
