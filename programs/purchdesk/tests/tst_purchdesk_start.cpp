// Purchdesk started as a process, as Mainpanel's menu starts it: without the launch token
// it shows "引數錯誤" and ends; with a valid ticket of a user
// holding the menu entry's right its window opens on a new order (and
// gives the outsourcing programs' purchases their 入庫 "N").
#include "purchfixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestPurchdeskStart : public QObject {
    Q_OBJECT

    struct Run {
        PurchFixture f;
        testing::ProgramRun run{f.data};
        QProcess& p = run.p;
        void start(const QStringList& args, const QString& ticket) { run.start("Purchdesk", args, ticket); }
    };

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Purchdesk")); }

    void validTicketOpensTheWindow()
    {
        Run run;
        QString ticket;
        {
            db::Connection c = run.f.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
            // The right of the menu entry that starts Purchdesk (物料管理, position 1).
            c.exec(R"(insert into "使用者資料明細" ("使用者","物料管理細部") values ('李小華','1'))");
            ticket = orvane::MintTicket(c, "李小華");
        }
        run.f.purchase("115120001", "", "", {}, {}, QStringLiteral("打樣"), QStringLiteral("P1"));
        run.start({"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, ticket);
        QVERIFY(run.p.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(run.f.scalar(R"(select "入庫" from "採購資料")").toString(), QStringLiteral("N"), 30000);
        QCOMPARE(run.p.state(), QProcess::Running);
        run.p.kill();
        run.p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestPurchdeskStart)
#include "tst_purchdesk_start.moc"
