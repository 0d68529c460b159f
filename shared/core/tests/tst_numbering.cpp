/*
 * Checks how new keys are proposed for master tables and how documents get their numbers. Master
 * keys count up from the highest stored key in text order, and step on while the candidate is
 * taken. Document numbers join a date prefix in the ROC calendar to a serial of fixed width, and
 * can be drawn either ahead of the insert or late, together with it. The tests compare both ways,
 * use up a series, run overlapping saves, and follow a number refused as a duplicate through to
 * the next save.
 */
#include "corefixture.h"

#include "shared/core/values/clock.h"
#include "shared/core/records/numbering.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using namespace orvane;

// Message boxes are caught in the log, so a test can tell a failure shown to the user from one
// thrown to the caller.
class TestNumbering : public QObject {
    Q_OBJECT
    MessageLog log;

    // The keys go into a plain code column, in the order given. Tests rely on text order, not
    // insertion order, to decide which is highest.
    static void addBanks(db::Connection& c, const QStringList& keys)
    {
        for (const QString& k : keys)
            c.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values (?))"), {k});
    }

    // A document table holding the stored numbers, and its numbering by the row's prefix.
    static DocumentNumbering documents(db::Connection& c, const QStringList& stored, int prefix, int width,
                                       const QString& usedUp = QString())
    {
        // The check on the length makes the table itself refuse an empty number, so a failed draw
        // could not be stored unnoticed.
        c.exec(QStringLiteral(R"(create table "單據" ("單號" text not null primary key check (length("單號") > 0)))"));
        for (const QString& k : stored)
            c.exec(QStringLiteral(R"(insert into "單據" values (?))"), {k});
        // Data rows carry the prefix as a number: 0 is month, anything else is day. With usedUp
        // left empty the numbering reports exhaustion with a general text, as serialsUsedUp shows.
        return {QStringLiteral("單據"), QStringLiteral("單號"),
                prefix ? DocumentNumbering::Prefix::Day : DocumentNumbering::Prefix::Month, width,
                QStringLiteral("取得單號流水號錯誤"), usedUp};
    }

private slots:
    void init() { log.install(); }

    // The number begins at the first digit and is read up to the next character that is not one.
    // It is raised by 1 and padded with zeros to the length of everything after the prefix.
    void nextKeyAfter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("next");
        QTest::newRow("009") << QStringLiteral("009") << QStringLiteral("010");
        QTest::newRow("B099") << QStringLiteral("B099") << QStringLiteral("B100");
        // The prefix is A and the rest is 12X: 12 becomes 13, padded to the three characters of
        // 12X, which gives A013.
        QTest::newRow("A12X drops the letter, keeps the width") << QStringLiteral("A12X") << QStringLiteral("A013");
        // The width is a minimum, not a limit: 999 becomes 1000 and no digit is lost.
        QTest::newRow("999 grows a digit") << QStringLiteral("999") << QStringLiteral("1000");
        QTest::newRow("0001") << QStringLiteral("0001") << QStringLiteral("0002");
        // With nothing to count the same key comes back, so a caller cannot take the result as
        // free without looking.
        QTest::newRow("no digit stays") << QStringLiteral("ABC") << QStringLiteral("ABC");
        QTest::newRow("prefix of several letters") << QStringLiteral("AB-7") << QStringLiteral("AB-8");
    }
    void nextKeyAfter()
    {
        QFETCH(QString, key);
        QFETCH(QString, next);
        QCOMPARE(NextKeyAfter(key), next);
    }

    // The rows combine two things: which stored key is highest as text, and what happens when the
    // key following it already exists.
    void makeNextKey_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposal");
        // With nothing to count from, the first key passed by the caller is proposed as it stands.
        QTest::newRow("empty table") << QStringList() << QStringLiteral("0001");
        QTest::newRow("after 0001") << QStringList({QStringLiteral("0001")}) << QStringLiteral("0002");
        QTest::newRow("highest in text order") << QStringList({QStringLiteral("0002"), QStringLiteral("0010")})
                                               << QStringLiteral("0011");
        // As text 999 sorts above 1000, so counting starts at 999. Its successor 1000 is taken,
        // and the next step gives 1001.
        QTest::newRow("rollover: 999 and 1000 stored")
            << QStringList({QStringLiteral("999"), QStringLiteral("1000")}) << QStringLiteral("1001");
        QTest::newRow("rollover with a run after it")
            << QStringList({QStringLiteral("999"), QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1002")})
            << QStringLiteral("1003");
        // B099 is highest because B sorts after A, although 500 is the larger number. The A series
        // has no influence.
        QTest::newRow("B099") << QStringList({QStringLiteral("B099"), QStringLiteral("A500")}) << QStringLiteral("B100");
        QTest::newRow("without a digit") << QStringList({QStringLiteral("ABC")}) << QStringLiteral("ABC");
        QTest::newRow("rollover after a prefix") << QStringList({QStringLiteral("C999"), QStringLiteral("C1000")})
                                                 << QStringLiteral("C1001");
        QTest::newRow("zero-padded rollover") << QStringList({QStringLiteral("K0999")}) << QStringLiteral("K1000");
        QTest::newRow("a letter after the digits") << QStringList({QStringLiteral("12B")}) << QStringLiteral("013");
        // A1B99 is highest. Its number is the 1 before the letter, raised to 2 and padded to the
        // width of 1B99, giving A0002. That is stored, so the result is A0003.
        QTest::newRow("nines after a letter inside the number")
            << QStringList({QStringLiteral("A1B99"), QStringLiteral("A0002")}) << QStringLiteral("A0003");
        QTest::newRow("text order not number order: the run to its end")
            << QStringList({QStringLiteral("Z1"), QStringLiteral("Z9"), QStringLiteral("Z10"), QStringLiteral("Z11"),
                            QStringLiteral("Z12")})
            << QStringLiteral("Z13");
        // Steps go from Z9 to Z10, which is taken, and then to Z11, which is free. The search ends
        // at the first gap and does not look at Z12.
        QTest::newRow("the first gap above the highest")
            << QStringList({QStringLiteral("Z9"), QStringLiteral("Z10"), QStringLiteral("Z12")}) << QStringLiteral("Z11");
        // C999 leads to C1000, which is taken, and then to C1001. The other three contain the same
        // digits but are different texts, so they must not block it.
        QTest::newRow("look-alikes do not take the key")
            << QStringList({QStringLiteral("C999"), QStringLiteral("C1000"), QStringLiteral("C01001"),
                            QStringLiteral("C1001A"), QStringLiteral("C-1001")})
            << QStringLiteral("C1001");
        QTest::newRow("a leading zero makes another code")
            << QStringList({QStringLiteral("P99"), QStringLiteral("P100"), QStringLiteral("P0101")}) << QStringLiteral("P101");
    }
    void makeNextKey()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, proposal);
        testing::TempDataFolder f;
        db::Connection c = f.open();
        addBanks(c, stored);
        // The last argument is the key for an empty table; its width does not shape the keys that
        // follow stored ones.
        QCOMPARE(MakeNextKey(c, QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), QStringLiteral("0001")), proposal);
    }

    // The proposal over the highest key alone, which the import's batches make without asking
    // the table: none where the table must be asked.
    void proposeNextKey_data()
    {
        QTest::addColumn<QString>("highest"); // null: an empty table
        QTest::addColumn<QString>("proposal"); // null: none
        QTest::newRow("empty table") << QString() << QStringLiteral("0001");
        QTest::newRow("after 0010") << QStringLiteral("0010") << QStringLiteral("0011");
        QTest::newRow("B099") << QStringLiteral("B099") << QStringLiteral("B100");
        // The highest key alone cannot show that 1000 is free, because a stored 1000 would sort
        // below 999 and go unseen.
        QTest::newRow("999: 1000 sorts below it") << QStringLiteral("999") << QString();
        // The successor would be ABC itself, which is known to be taken, so there is no proposal.
        QTest::newRow("without a digit") << QStringLiteral("ABC") << QString();
        QTest::newRow("a letter after the digits: 013 sorts below 12B") << QStringLiteral("12B") << QString();
    }
    void proposeNextKey()
    {
        QFETCH(QString, highest);
        QFETCH(QString, proposal);
        // A null text in the data table stands for a missing value, as the columns hold plain
        // QString.
        const std::optional<QString> top = highest.isNull() ? std::nullopt : std::optional(highest);
        const std::optional<QString> made = ProposeNextKey(top, QStringLiteral("0001"));
        QCOMPARE(made.value_or(QString()), proposal);
        // QString compares null and empty text as equal, so the line above would accept a proposal
        // of empty text. This one tells it apart from no proposal.
        QCOMPARE(made.has_value(), !proposal.isNull());
    }

    // The overload without a connection opens its own from the context. An empty table is normal
    // and gives the first key silently; a missing table gives an empty key and one box.
    void makeNextKeyFailure()
    {
        testing::TempDataFolder f;
        ctx.ConnectionString = f.connectionString();
        QCOMPARE(MakeNextKey(QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), QStringLiteral("0001")),
                 QStringLiteral("0001"));
        QVERIFY(log.boxes.empty());
        QCOMPARE(MakeNextKey(QStringLiteral("無此表"), QStringLiteral("代號"), QStringLiteral("0001")), QString());
        QCOMPARE(log.titles(), QStringList{QStringLiteral("取得代號流水號錯誤")});
    }

    void documentNumbers_data()
    {
        QTest::addColumn<int>("prefix"); // 0 month, 1 day
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // Today is 9 December 2024: ROC 113/12/09.
        QTest::newRow("month, none yet") << 0 << 4 << QStringList() << QStringLiteral("113120001");
        // The highest serial counts, not the latest inserted: 0041 leads to 0042 although 0007 was
        // stored after it.
        QTest::newRow("month, after 0041")
            << 0 << 4 << QStringList({QStringLiteral("113120041"), QStringLiteral("113120007")}) << QStringLiteral("113120042");
        // 113119999 belongs to prefix 11311. Its serial 9999 neither raises nor exhausts December,
        // which starts again at 0001.
        QTest::newRow("other months do not count")
            << 0 << 4 << QStringList({QStringLiteral("113119999"), QStringLiteral("113010050")}) << QStringLiteral("113120001");
        // The day prefix has seven digits, 1131209. The number ending in 077 belongs to the 8th
        // and is not counted.
        QTest::newRow("day, three digits") << 1 << 3 << QStringList({QStringLiteral("1131209001"), QStringLiteral("1131208077")})
                                           << QStringLiteral("1131209002");
        // 1131209 plus the two-digit serial 01 gives nine characters, the same length as a month
        // number with four digits.
        QTest::newRow("memo, two digits") << 1 << 2 << QStringList() << QStringLiteral("113120901");
        // Only five prefix digits plus four serial digits count here. The other two numbers have
        // ten and eight characters.
        QTest::newRow("a longer number of the month is passed over")
            << 0 << 4 << QStringList({QStringLiteral("113120041"), QStringLiteral("1131200099"), QStringLiteral("11312004")})
            << QStringLiteral("113120042");
        // Both odd numbers sort above 113120041 as text, so taking the plain maximum of the month
        // would start from a wrong one.
        QTest::newRow("numbers of another shape above the highest are passed over")
            << 0 << 4 << QStringList({QStringLiteral("113120041"), QStringLiteral("1131200419"), QStringLiteral("11312004A")})
            << QStringLiteral("113120042");
    }
    void documentNumbers()
    {
        QFETCH(int, prefix);
        QFETCH(int, width);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        testing::TempDataFolder f;
        db::Connection c = f.open();
        const DocumentNumbering n = documents(c, stored, prefix, width);
        // Drawing stores nothing, so the late draw that follows must arrive at the same number.
        QCOMPARE(NextDocumentNumber(c, n, QDate(2024, 12, 9)), next);
        // Drawn late, with the insert that uses it: the same number stored and read back.
        db::Transaction tx(c);
        // This value is handed to the insert as a parameter. The number it became is read from
        // lateValue(), here after the commit.
        const QString late = LateDocumentNumber(c, n, QDate(2024, 12, 9));
        c.exec(QStringLiteral("insert into %1 values (?)").arg(db::q(n.table)), {late});
        tx.commit();
        QCOMPARE(c.lateValue().toString(), next);
        // Looks the number up in the table as well, so that lateValue() is not believed on its own
        // word.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(db::q(n.table), db::q(n.keyColumn)), {next})
                     .toInt(),
                 1);
    }

    // The draw after the widest serial fails with the numbering's text: a number one digit
    // longer would be read back as serial 0000 and drawn again on every later save.
    void serialsUsedUp_data()
    {
        QTest::addColumn<int>("prefix"); // 0 month, 1 day
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("draws"); // each is stored in turn; "" ends them: the draw fails
        QTest::addColumn<QString>("failure");
        // Today is 9 December 2024: ROC 113/12/09.
        const QStringList lastThenFail{QStringLiteral("113129999"), QString()};
        // From 9998 one more number fits, 9999, and the draw after it must fail.
        QTest::newRow("month, four digits")
            << 0 << 4 << QString() << QStringList{QStringLiteral("113129998")} << lastThenFail
            << QStringLiteral("本月流水號已用完!");
        QTest::newRow("month, three digits")
            << 0 << 3 << QString() << QStringList{QStringLiteral("11312998")}
            << QStringList{QStringLiteral("11312999"), QString()} << QStringLiteral("本月流水號已用完!");
        // The 8th has already reached 999, but each day is a series of its own, so the 9th still
        // has one number left.
        QTest::newRow("day, three digits")
            << 1 << 3 << QString() << QStringList{QStringLiteral("1131209998"), QStringLiteral("1131208999")}
            << QStringList{QStringLiteral("1131209999"), QString()} << QStringLiteral("本日流水號已用完!");
        QTest::newRow("day, four digits")
            << 1 << 4 << QString() << QStringList{QStringLiteral("11312099998")}
            << QStringList{QStringLiteral("11312099999"), QString()} << QStringLiteral("本日流水號已用完!");
        // A text given with the numbering replaces the general one for the month.
        QTest::newRow("a numbering's own text")
            << 0 << 4 << QStringLiteral("本月工單單號流水號已用完!") << QStringList{QStringLiteral("113129998")}
            << lastThenFail << QStringLiteral("本月工單單號流水號已用完!");
        // These keys have the right length and month but letters in the serial. Counting 11312999X
        // as 999-something would end the series early, while the real highest serial is 0007. No
        // draw fails here, so the failure text stays empty and is not used.
        QTest::newRow("renamed keys ending in letters are passed over")
            << 0 << 4 << QString()
            << QStringList{QStringLiteral("113120007"), QStringLiteral("1131299AB"), QStringLiteral("11312999X"),
                           QStringLiteral("11312A005")}
            << QStringList{QStringLiteral("113120008"), QStringLiteral("113120009")} << QString();
    }
    void serialsUsedUp()
    {
        QFETCH(int, prefix);
        QFETCH(int, width);
        QFETCH(QString, ownText);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, draws);
        QFETCH(QString, failure);
        testing::TempDataFolder f;
        // The draws below pass no date and take it from the clock, which therefore has to be held
        // at the day the stored numbers belong to.
        FixedClock clock(QDateTime(QDate(2024, 12, 9), QTime(10, 0)));
        db::Connection c = f.open();
        const DocumentNumbering n = documents(c, stored, prefix, width, ownText);
        // Each number is stored before the next is drawn, so the list walks the series to its end.
        for (const QString& expected : draws) {
            if (expected.isEmpty()) {
                // Drawn late the draw refuses the save: nothing is stored.
                const int rows = c.scalar(QStringLiteral(R"(select count(*) from "單據")")).toInt();
                // The refusal may come from the draw, the insert or the commit, so any db::Error
                // is accepted here. What matters is that the transaction ends without a commit.
                try {
                    db::Transaction tx(c);
                    c.exec(QStringLiteral(R"(insert into "單據" values (?))"), {LateDocumentNumber(c, n)});
                    tx.commit();
                    QFAIL("a late draw past the last serial was saved");
                } catch (const db::Error&) {
                }
                QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "單據")")).toInt(), rows);
                // Drawn ahead on a given connection the failure reaches the caller as
                // SerialsUsedUp, a type of its own, carrying the text for the user.
                try {
                    const QString drawn = NextDocumentNumber(c, n);
                    QFAIL(qPrintable(QStringLiteral("a draw past the last serial gave ") + drawn));
                } catch (const SerialsUsedUp& e) {
                    QCOMPARE(e.message(), failure);
                }
                // On its own connection the failure is shown under the numbering's title.
                ctx.ConnectionString = f.connectionString();
                // Without a connection argument nothing is thrown: the caller gets an empty
                // number, and the text goes to a single critical box.
                QCOMPARE(NextDocumentNumber(n), QString());
                QCOMPARE(log.boxes.size(), size_t(1));
                QCOMPARE(log.boxes[0].text, failure);
                QCOMPARE(log.boxes[0].title, QStringLiteral("取得單號流水號錯誤"));
                QCOMPARE(log.boxes[0].icon, MessageIcon::Critical);
                // Leaves before the check for an empty log at the end, which holds only for rows
                // where no draw fails. An empty entry must therefore be the last in its list.
                return;
            }
            // Drawn first without storing, then drawn late and stored below: both must give the
            // expected number from the same state of the table.
            const QString drawn = NextDocumentNumber(c, n);
            QCOMPARE(drawn, expected);
            // Drawn late, the same.
            {
                db::Transaction tx(c);
                c.exec(QStringLiteral(R"(insert into "單據" values (?))"), {LateDocumentNumber(c, n)});
                tx.commit();
                QCOMPARE(c.lateValue().toString(), expected);
            }
        }
        QVERIFY(log.boxes.empty());
    }

    // On the server saves drawing late from one series do not wait for each other: each
    // holds a number of its own to its end, gives it back when it is undone, and a draw made
    // first passes over a number held.
    void lateDrawsOfOneSeriesHoldTheirOwnNumbers()
    {
        if (!testing::TempDataFolder::onServer())
            QSKIP("the file has one writer at a time");
        testing::TempDataFolder f;
        FixedClock clock(QDateTime(QDate(2024, 12, 9), QTime(10, 0)));
        // Three connections stand for three workstations whose saves overlap.
        db::Connection a = f.open(), b = f.open(), c = f.open();
        const DocumentNumbering n = documents(a, {QStringLiteral("113120041")}, 0, 4);
        const QString insert = QStringLiteral(R"(insert into "單據" values (?))");
        // The limit on b and c makes a draw that has to wait for the open first save fail instead
        // of hanging the test.
        b.setLockWait(300);
        c.setLockWait(300);
        db::Transaction first(a);
        a.exec(insert, {LateDocumentNumber(a, n)}); // sent: 0042 held, not committed
        {
            db::Transaction second(b);
            b.exec(insert, {LateDocumentNumber(b, n)}); // no wait for the first
            second.commit();
            // The second save commits before the first, so numbers follow the order of the draws
            // and not of the commits.
            QCOMPARE(b.lateValue().toString(), QStringLiteral("113120043"));
        }
        {
            // Drawn first, inside a save: 0042 and 0043 are passed over.
            db::Transaction third(c);
            // This block ends without an insert or a commit, so 0044 is free again for the saves
            // further down.
            QCOMPARE(NextDocumentNumber(c, n), QStringLiteral("113120044"));
        }
        // The first save still gets the 0042 it held, although 0043 was committed in the meantime.
        first.commit();
        QCOMPARE(a.lateValue().toString(), QStringLiteral("113120042"));
        // A save undone gives its number back.
        {
            // Leaving the block without a commit undoes the insert and releases the number it
            // held.
            db::Transaction undone(b);
            b.exec(insert, {LateDocumentNumber(b, n)});
        }
        db::Transaction again(c);
        c.exec(insert, {LateDocumentNumber(c, n)});
        again.commit();
        // 0044 again: neither the draw ahead nor the undone save has left a gap in the series.
        QCOMPARE(c.lateValue().toString(), QStringLiteral("113120044"));
        // Exactly 0041 to 0044 are stored.
        QCOMPARE(a.scalar(QStringLiteral(R"(select count(*) from "單據")")).toInt(), 4);
    }

    void documentPrefix()
    {
        // The ROC year is the Gregorian year less 1911, padded to three digits: 2006 gives 095,
        // and March adds 03.
        QCOMPARE(DocumentPrefix(DocumentNumbering::Prefix::Month, QDate(2006, 3, 4)), QStringLiteral("09503"));
        QCOMPARE(DocumentPrefix(DocumentNumbering::Prefix::Day, QDate(2006, 3, 4)), QStringLiteral("0950304"));
        QCOMPARE(DocumentPrefix(DocumentNumbering::Prefix::Month, QDate::currentDate()),
                 QStringLiteral("%1%2").arg(QDate::currentDate().year() - 1911, 3, 10, QLatin1Char('0'))
                     .arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    }

    // With no database to open, the draw returns an empty number. The box carries the numbering's
    // own title, so the user sees which kind of document failed.
    void documentNumberFailure()
    {
        ctx.ConnectionString = BuildConnectionString(QString(), QStringLiteral("/nonexistent/"));
        const DocumentNumbering n{QStringLiteral("單據"), QStringLiteral("單號"), DocumentNumbering::Prefix::Month, 4,
                                  QStringLiteral("取得報價單號流水號錯誤")};
        QCOMPARE(NextDocumentNumber(n), QString());
        QCOMPARE(log.titles(), QStringList{QStringLiteral("取得報價單號流水號錯誤")});
    }

    // A number drawn for a save that another workstation's save took first is drawn again
    // on the next save instead of failing as a duplicate for ever.
    void refusedDrawIsDrawnAgain()
    {
        testing::TempDataFolder f;
        db::Connection mine = f.open();
        db::Connection theirs = f.open();
        mine.exec(QStringLiteral(R"(create table "單據" ("單號" text not null primary key))"));
        // The title can stay empty because the draws here run on a given connection and report by
        // throwing, not by a box.
        const DocumentNumbering n{QStringLiteral("單據"), QStringLiteral("單號"), DocumentNumbering::Prefix::Month, 4, {}};
        const QDate today(2024, 12, 9);
        DrawnNumber drawn;
        // Counts the real draws, to show when keyForSave calls the function and when it keeps the
        // key it was given.
        int draws = 0;
        auto draw = [&] {
            ++draws;
            return NextDocumentNumber(mine, n, today);
        };
        // My first save draws 0001, but the other workstation commits 0001 before my insert.
        const QString first = drawn.keyForSave(QString(), draw);
        // An empty box means there is no number yet, so keyForSave draws one.
        QCOMPARE(first, QStringLiteral("113120001"));
        // Runs outside a transaction and so is stored at once, before the insert on the first
        // connection.
        theirs.exec(QStringLiteral(R"(insert into "單據" values ('113120001'))"));
        try {
            mine.exec(QStringLiteral(R"(insert into "單據" values (?))"), {first});
            QFAIL("the duplicate was not refused");
        } catch (const db::Error& e) {
            // The refusal must be recognisable as a duplicate; any other error would make the rest
            // of the test meaningless.
            QVERIFY(e.isDuplicateKey());
        }
        // The box still shows my draw: the next save draws again.
        const QString second = drawn.keyForSave(first, draw);
        // The text equals the number remembered from the uncommitted draw, so it is not taken for
        // the user's own. With 0001 now stored, the new draw gives 0002.
        QCOMPARE(second, QStringLiteral("113120002"));
        {
            db::Transaction tx(mine);
            mine.exec(QStringLiteral(R"(insert into "單據" values (?))"), {second});
            tx.commit();
        }
        // Called only after the commit has succeeded. Until then the drawn number counts as
        // provisional and is replaced on the next save.
        drawn.committed();
        QCOMPARE(draws, 2);
        // A number the user typed is kept as typed.
        QCOMPARE(drawn.keyForSave(QStringLiteral(" 113129999 "), draw), QStringLiteral("113129999"));
        // Still 2: the typed number was trimmed and kept without a draw.
        QCOMPARE(draws, 2);
        // A failed draw gives an empty key, and the save stops on it.
        QCOMPARE(drawn.keyForSave(QString(), [] { return QString(); }), QString());
    }
};

// No widget is created here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
