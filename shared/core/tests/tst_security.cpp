/*
 * Checks password hashing, the operation passwords kept in 密碼檔, the flags that tell whether one is
 * set, and the tickets that prove a user to a started program. Tests that need a database build
 * their own CoreFixture and open a connection from it, so rows do not pass from one test to the
 * next. The global ctx, the two password flags and the environment are shared by the whole
 * process, and a test sets them itself before it relies on them. MessageLog collects the message
 * boxes, so a test can tell a silent refusal from a reported one.
 */
#include "corefixture.h"

#include "shared/core/exchange.h"
#include "shared/core/session/security.h"

#include <QtTest>

using namespace orvane;

class TestSecurity : public QObject {
    Q_OBJECT
    MessageLog log;

private slots:
    // Qt Test calls this before each test function and each data row. The checks for an empty log
    // rely on install dropping the boxes of the test before.
    void init() { log.install(); }

    void passwordHashes()
    {
        const QString h = HashPassword(QStringLiteral("pw"));
        QVERIFY(IsPasswordHash(h));
        // The clear text is not in the hash (a password long enough not to turn up in its
        // base64 by chance, as a two-letter one may).
        QVERIFY(!HashPassword(QStringLiteral("clear-text-7158")).contains(QStringLiteral("clear-text-7158")));
        QVERIFY(h != HashPassword(QStringLiteral("pw"))); // salted
        QVERIFY(VerifyPassword(h, QStringLiteral("pw")));
        QVERIFY(!VerifyPassword(h, QStringLiteral(" pw "))); // exact: nothing trimmed
        QVERIFY(!VerifyPassword(h, QStringLiteral("PW")));
        QVERIFY(!VerifyPassword(h, QString()));
        const QString zh = HashPassword(QStringLiteral("密碼"));
        QVERIFY(VerifyPassword(zh, QStringLiteral("密碼")));
        // A value in clear (never written by the suite) matches nothing, not even itself.
        QVERIFY(!VerifyPassword(QStringLiteral("pw"), QStringLiteral("pw")));
        QVERIFY(!VerifyPassword(QString(), QString()));
    }

    // Many at once, on several threads: each hash in its place, each salted.
    void passwordHashesInParallel()
    {
        // "a" stands at index 0 and 2 on purpose: equal passwords must still get different hashes,
        // also when they are made in one batch.
        const QStringList plain{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("密碼"),
                                QStringLiteral("c"), QStringLiteral("d")};
        const QStringList hashes = HashPasswords(plain);
        QCOMPARE(hashes.size(), plain.size());
        for (qsizetype i = 0; i < plain.size(); ++i)
            QVERIFY(VerifyPassword(hashes[i], plain[i]));
        QVERIFY(hashes[0] != hashes[2]);
        QVERIFY(!VerifyPassword(hashes[1], plain[0]));
        QVERIFY(HashPasswords({}).isEmpty());
    }

    void operationPassword_data()
    {
        // Without a row, an entry passes if it is empty or blank. With a row holding an empty
        // password, only a truly empty entry passes, so a single blank is refused.
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("stored"); // typed in the settings, stored as its hash
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no row, empty entry") << false << QString() << QString() << true;
        QTest::newRow("no row, blank entry") << false << QString() << QStringLiteral("  ") << true;
        QTest::newRow("no row, other entry") << false << QString() << QStringLiteral("x") << false;
        QTest::newRow("empty value, empty entry") << true << QString() << QString() << true;
        QTest::newRow("empty value, blank entry") << true << QString() << QStringLiteral(" ") << false;
        // Trimming happens when the password is stored, not when it is entered: " abc " is kept as
        // the hash of "abc", so "abc" matches, while "abc " is refused further down.
        QTest::newRow("stored with blanks, typed without") << true << QStringLiteral(" abc ") << QStringLiteral("abc") << true;
        QTest::newRow("other case") << true << QStringLiteral("abc") << QStringLiteral("ABC") << false;
        QTest::newRow("entry not trimmed") << true << QStringLiteral("abc") << QStringLiteral("abc ") << false;
    }
    void operationPassword()
    {
        QFETCH(bool, row);
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        CoreFixture f;
        db::Connection c = f.open();
        // The values go in by position. The second column is the one read for 批價; the others stay
        // empty so that a match can come only from it.
        if (row)
            c.exec(QStringLiteral(R"(insert into "密碼檔" values ('', ?, ''))"), {StoredOperationPassword(stored)});
        QCOMPARE(OperationPasswordMatches(c, QStringLiteral("批價"), entry), accepted);
    }

    void operationPasswordFirstRowCounts()
    {
        CoreFixture f;
        db::Connection c = f.open();
        // Both rows fill the first column, 製版儲存. The lookup takes one row, so "two" does not
        // become a second valid password.
        c.exec(QStringLiteral(R"(insert into "密碼檔" values (?, '', ''), (?, '', ''))"),
               {StoredOperationPassword(QStringLiteral("one")), StoredOperationPassword(QStringLiteral("two"))});
        QVERIFY(OperationPasswordMatches(c, QStringLiteral("製版儲存"), QStringLiteral("one")));
        QVERIFY(!OperationPasswordMatches(c, QStringLiteral("製版儲存"), QStringLiteral("two")));
        // An unknown column throws at this level. CheckOperationPassword below meets the same kind
        // of failure by answering false and showing one box.
        QVERIFY_THROWS_EXCEPTION(db::Error, OperationPasswordMatches(c, QStringLiteral("no column"), QString()));

        // CheckOperationPassword takes no connection and works from the global ctx, so the
        // connection string has to be there first.
        ctx.ConnectionString = f.connectionString();
        QVERIFY(CheckOperationPassword(QStringLiteral("製版儲存"), QStringLiteral("one")));
        QVERIFY(log.boxes.empty());
        QVERIFY(!CheckOperationPassword(QStringLiteral("x\"; drop table"), QStringLiteral("one")));
        QCOMPARE(log.titles(), QStringList{QStringLiteral("取得密碼錯誤")});
    }

    void passwordFlags()
    {
        CoreFixture f;
        db::Connection c = f.open();
        QCOMPARE(ReadPasswordFlags(c).save, false);
        // One row with blanks in the first column and a password in the second shows that each
        // column is judged by itself.
        c.exec(QStringLiteral(R"(insert into "密碼檔" values ('   ', ?, NULL))"), {StoredOperationPassword(QStringLiteral("p"))});
        PasswordFlags fl = ReadPasswordFlags(c);
        QCOMPARE(fl.save, false); // blanks only count as not set
        QCOMPARE(fl.pricing, true);
        // The connection still works here and only the read fails. Having no connection at all,
        // tested below, gives the opposite result.
        c.exec(QStringLiteral(R"(drop table "密碼檔")"));
        fl = ReadPasswordFlags(c);
        QCOMPARE(fl.save, true); // cannot be read: asked rather than skipped
        QCOMPARE(fl.pricing, true);

        ctx.ConnectionString = BuildConnectionString(QString(), QStringLiteral("/nonexistent/"));
        // Both start as true, so the check proves that LoadPasswordFlags writes false and does not
        // just leave them alone.
        SavePasswordSet = PricingPasswordSet = true;
        LoadPasswordFlags();
        QVERIFY(!SavePasswordSet && !PricingPasswordSet); // no connection: both stay false
        QVERIFY(log.boxes.empty());
    }

    void tickets()
    {
        CoreFixture f;
        db::Connection c = f.open();
        // The time is passed in, so expiry needs no waiting: at 9:00 the ticket holds, at 20:00 it
        // has expired.
        const QDateTime now(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
        const QString t = MintTicket(c, QStringLiteral("李四"), now);
        QCOMPARE(t.size(), 64);
        // Same user and same instant, yet another ticket: it cannot be worked out from those two.
        QVERIFY(t != MintTicket(c, QStringLiteral("李四"), now));
        // Only the hash is stored.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "登入憑證" where "憑證雜湊" = ?)"), {t}).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral(R"(select "使用者" from "登入憑證" where "憑證雜湊" = ?)"), {TicketHash(t)}).toString(),
                 QStringLiteral("李四"));

        QVERIFY(VerifyTicket(c, t, QStringLiteral("李四"), now.addSecs(3600)));
        QVERIFY(!VerifyTicket(c, t, QStringLiteral("王小明"), now));                  // wrong user
        QVERIFY(!VerifyTicket(c, t, QStringLiteral("李四 "), now));                   // exactly that user
        QVERIFY(!VerifyTicket(c, t, QStringLiteral("李四"), now.addSecs(12 * 3600))); // expired
        QString forged = t;
        // Picks a letter that surely differs: "a" becomes "b", anything else becomes "a". One
        // fixed letter would sometimes leave the ticket unchanged.
        forged[0] = forged[0] == u'a' ? u'b' : u'a';
        QVERIFY(!VerifyTicket(c, forged, QStringLiteral("李四"), now));
        QVERIFY(!VerifyTicket(c, TicketHash(t), QStringLiteral("李四"), now)); // the stored hash is no ticket
        QVERIFY(!VerifyTicket(c, QStringLiteral("' or 1=1 --"), QStringLiteral("李四"), now));
        QVERIFY(!VerifyTicket(c, QString(), QString(), now));
        QVERIFY(MintTicket(c, QString(), now).isEmpty());
    }

    void mintingDropsExpiredTickets()
    {
        CoreFixture f;
        db::Connection c = f.open();
        const QDateTime now(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
        MintTicket(c, QStringLiteral("甲"), now);
        MintTicket(c, QStringLiteral("乙"), now.addSecs(6 * 3600));
        // Minted at 21:00. 甲 from 8:00 is thirteen hours old and goes; 乙 from 14:00 is seven hours
        // old and stays, which with 丙 makes two rows.
        MintTicket(c, QStringLiteral("丙"), now.addSecs(13 * 3600)); // the first has expired by now
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "登入憑證")")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "登入憑證" where "使用者" = '甲')")).toInt(), 0);
    }

    void launchTicketEnvironment()
    {
        SetLaunchTicket(QStringLiteral("abc"));
        QCOMPARE(LaunchTicket(), QStringLiteral("abc"));
        // Removing the variable must empty LaunchTicket at once, so the value may not be
        // remembered from the call before.
        qunsetenv("ORVANE_TICKET");
        QVERIFY(LaunchTicket().isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
