// Bankbook started as a process: without the launch token, or with a user the ticket does
// not vouch for, it shows "引數錯誤" and ends; with a valid ticket its window opens, when
// the user has the right of its menu entry (基本資料, position 6) or is the administrator.
#include "bankfixture.h"

#include "shared/core/session/security.h"
#include "shared/testing/programrun.h"

#include <QtTest>

// Each case runs the program as a process of its own and judges it from outside, by its exit code
// and the message lines it writes.
class TestBankbookStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Bankbook")); }
    void refused_data();
    void refused();
    void validTicketOpensTheWindow()
    {
        testing::CheckTicketOpensWindow(QStringLiteral("Bankbook"), QStringLiteral("基本資料"), QStringLiteral("11111111"));
    }
    void rightsAtStart_data();
    void rightsAtStart();

private:
    // The order of the members matters: the process runner is built from the fixture's data, and p
    // refers into the runner. Both users hold '1' in 基本資料權限, so the detail string decides what 李小華
    // may do, while 王大明 is the administrator.
    struct Run {
        BankFixture f;
        testing::ProgramRun run{f.data};
        QProcess& p = run.p;
        Run()
        {
            db::Connection c = f.data.open();
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('王大明','Y','1'))");
            c.exec(R"(insert into "使用者資料" ("使用者","管理者","基本資料權限") values ('李小華','','1'))");
        }
        void start(const QStringList& args, const QString& ticket) { run.start("Bankbook", args, ticket); }
        QString errors() { return run.errors(); }
    };
};

void TestBankbookStart::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("ticketFor"); // the user a ticket is minted for ("" none)
    // User and ticket agree here, so the capital letters of the token are the only reason to
    // refuse.
    QTest::newRow("token in other case") << QStringList{"-QTZ5081", "-AD=", "-NAME=李小華", "-ID="} << "李小華";
    QTest::newRow("forged administrator, no ticket") << QStringList{"-qtz5081", "-AD=王大明", "-NAME=王大明", "-ID="} << "";
    // The ticket is a real one, but it was minted for 李小華 while the arguments name 王大明.
    QTest::newRow("ticket of another user") << QStringList{"-qtz5081", "-AD=王大明", "-NAME=王大明", "-ID="} << "李小華";
}

void TestBankbookStart::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, ticketFor);
    Run run;
    QString ticket;
    // With no user to mint for, the ticket stays empty and is passed on like that.
    if (!ticketFor.isEmpty()) {
        db::Connection c = run.f.data.open();
        ticket = orvane::MintTicket(c, ticketFor);
    }
    run.start(args, ticket);
    QVERIFY(run.p.waitForFinished(30000));
    // The exit code has a meaning only after a normal exit, so a crash is ruled out before the 1
    // is compared.
    QCOMPARE(run.p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.p.exitCode(), 1);
    const QString err = run.errors();
    QVERIFY2(err.contains("msgBox: critical [錯誤] 引數錯誤"), qPrintable(err));
    QVERIFY2(!err.contains("資料庫無任何資料"), qPrintable(err)); // no window was shown
}

// Positions in the detail string count from 1, so "111110" refuses the sixth function and "000001"
// allows it alone.
void TestBankbookStart::rightsAtStart_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("detail");   // 基本資料細部 of 李小華 (null: no row)
    QTest::addColumn<bool>("opens");
    QTest::newRow("position 6 refused") << "李小華" << "111110" << false;
    // Empty but not null: a detail row is written with an empty string. The next case passes a
    // null string, which writes no row; both must refuse.
    QTest::newRow("empty detail string") << "李小華" << QStringLiteral("") << false;
    QTest::newRow("no detail row") << "李小華" << QString() << false;
    QTest::newRow("position 6 allowed") << "李小華" << "000001" << true;
    // A string that ends before position 6 does not refuse, unlike the empty one above.
    QTest::newRow("shorter string allows") << "李小華" << "11" << true;
    QTest::newRow("administrator") << "王大明" << "000000000" << true;
}

void TestBankbookStart::rightsAtStart()
{
    QFETCH(QString, user);
    QFETCH(QString, detail);
    QFETCH(bool, opens);
    Run run;
    QString ticket;
    {
        db::Connection c = run.f.data.open();
        // isNull() and not isEmpty(), as an empty string must still be inserted. Both users get
        // the same row, so the administrator is tested against a string of zeros.
        if (!detail.isNull())
            for (const char* name : {"李小華", "王大明"})
                c.exec(R"(insert into "使用者資料明細" ("使用者","基本資料細部") values (?, ?))",
                       {QString::fromUtf8(name), detail});
        ticket = orvane::MintTicket(c, user);
    }
    // Only the administrator is named in -AD=; for 李小華 that argument is left empty.
    const QString admin = user == u"王大明" ? user : QString();
    run.start({"-qtz5081", "-AD=" + admin, "-NAME=" + user, "-ID="}, ticket);
    QVERIFY(run.p.waitForStarted(10000));
    QString err;
    if (!opens) {
        QVERIFY(run.p.waitForFinished(30000));
        err = run.errors();
        QCOMPARE(run.p.exitCode(), 1);
        QVERIFY2(err.contains("msgBox: exclamation [訊息] 你的權限無法使用該項功能!"), qPrintable(err));
        QVERIFY2(!err.contains("資料庫無任何資料"), qPrintable(err)); // no window was shown
        return;
    }
    // Each poll adds to err, so text read by an earlier poll still counts, both here and in the
    // check that no refusal was written.
    QTRY_VERIFY_WITH_TIMEOUT((err += run.errors()).contains("資料庫無任何資料, 請先新增資料!"), 30000);
    QVERIFY2(!err.contains("你的權限無法使用該項功能!"), qPrintable(err));
    QCOMPARE(run.p.state(), QProcess::Running);
    // The opened program would not end by itself, so it is killed and waited for before Run and
    // its data are destroyed.
    run.p.kill();
    run.p.waitForFinished(10000);
}

// The windows belong to the started program, so a core application is enough to drive the
// processes from here.
QTEST_GUILESS_MAIN(TestBankbookStart)
#include "tst_bankbook_start.moc"
