// Companycard started as a process: without a ticket it refuses as every program does;
// with the ticket of a user refused 系統維護's first function it refuses as the menu does;
// allowed, its window opens.
#include "platform/db/db.h"
#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

class TestCompanycardStart : public QObject {
    Q_OBJECT

private slots:
    void start_data();
    void start();
};

void TestCompanycardStart::start_data()
{
    QTest::addColumn<bool>("ticket");
    QTest::addColumn<QString>("detail"); // 系統維護細部
    QTest::addColumn<QString>("message");
    QTest::newRow("no ticket") << false << "1111" << "msgBox: critical [錯誤] 引數錯誤";
    QTest::newRow("first function refused") << true << "0111" << "msgBox: exclamation [訊息] 你的權限無法使用該項功能!";
    QTest::newRow("allowed") << true << "1000" << "";
}

void TestCompanycardStart::start()
{
    QFETCH(bool, ticket);
    QFETCH(QString, detail);
    QFETCH(QString, message);
    testing::TempDataFolder data;
    QString token;
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "使用者資料" ("使用者","管理者","系統維護權限") values ('李小華','','2'))");
        c.exec(R"(insert into "使用者資料明細" ("使用者","系統維護細部") values ('李小華', ?))", {detail});
        if (ticket)
            token = orvane::MintTicket(c, "李小華");
        // Without its table the window's first activation says so: the sign that it opened.
        c.exec(R"(drop table "Companycard")");
    }
    testing::ProgramRun run(data);
    QProcess& p = run.p;
    run.start("Companycard", {"-qtz5081", "-AD=", "-NAME=李小華", "-ID="}, token);
    QVERIFY(p.waitForStarted(10000));
    if (!message.isEmpty()) {
        QVERIFY(p.waitForFinished(30000));
        const QString err = run.errors();
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
        return;
    }
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.errors()).contains("[取得Companycard錯誤]"),
                             30000);
    QVERIFY2(!err.contains("你的權限無法使用該項功能!") && !err.contains("引數錯誤"), qPrintable(err));
    QCOMPARE(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestCompanycardStart)
#include "tst_companycard_start.moc"
