// Sysmaint started as a process: without the launch token it refuses as every program
// does; a user refused 系統維護's second function is refused as the menu refuses; allowed,
// its window opens, and a second instance ends at once.
#include "platform/db/db.h"
#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

class TestSysmaintStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Sysmaint")); }
    void allowedOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Sysmaint"), QStringLiteral("系統維護"), QStringLiteral("0100"));
    }
    void rightRefusedOrSecondInstance();
};

void TestSysmaintStart::rightRefusedOrSecondInstance()
{
    testing::TempDataFolder data;
    QString allowed, refused;
    {
        db::Connection c = data.open();
        for (const auto& [user, detail] : {std::pair{"李小華", "1011"}, std::pair{"王大明", "0100"}}) {
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","系統維護權限") values (?,'','2'))", {QString::fromUtf8(user)});
            c.exec(R"(insert into "使用者資料明細" ("使用者","系統維護細部") values (?, ?))",
                   {QString::fromUtf8(user), QString::fromUtf8(detail)});
        }
        refused = orvane::MintTicket(c, "李小華");
        allowed = orvane::MintTicket(c, "王大明");
    }
    testing::ProgramRun no(data);
    no.start("Sysmaint", {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, refused);
    QVERIFY(no.p.waitForFinished(30000));
    QCOMPARE(no.p.exitCode(), 1);
    const QString err = no.errors();
    QVERIFY2(err.contains("msgBox: exclamation [訊息] 你的權限無法使用該項功能!"), qPrintable(err));

    testing::ProgramRun first(data);
    first.start("Sysmaint", {"-qtz5081", "-AD=", "-NAME=王大明", "-ID="}, allowed);
    QVERIFY(first.p.waitForStarted(10000));
    QVERIFY(!first.p.waitForFinished(3000));
    // The same program file, user and machine (the same runtime folder).
    QProcess second;
    second.setProcessEnvironment(first.p.processEnvironment());
    second.start(first.p.program(), first.p.arguments());
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.p.state(), QProcess::Running);
    first.p.kill();
    first.p.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestSysmaintStart)
#include "tst_sysmaint_start.moc"
