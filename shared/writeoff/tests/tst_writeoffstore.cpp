// The write-off store of both kinds on the database of the test engine: numbering, and the
// postings of save, edit, rename and delete into 製版資料.已收金額 / 採購資料.已付金額, also
// when another workstation changed the document after it was shown.
#include "shared/writeoff/writeoffstore.h"

#include "shared/recordform/recorddescription.h"
#include "shared/testing/tempdata.h"

#include <QtTest>
#include <QThread>

#include <atomic>

using namespace orvane::writeoff;
using orvane::Refusal;

namespace {

// Anything other than "payments", a misspelt name included, gives the receipt tables, so a new row
// must spell its kind exactly.
const WriteOffTables& kindNamed(const QString& k) { return k == u"payments" ? PaymentTables() : ReceiptTables(); }

// A database of its own for one test, with items J1, J2 and J9 of the chosen kind, each totalling
// 5000 with nothing posted. The store is reached through save() and remove(), each opening the
// database and committing its own transaction, so consecutive calls can stand for different
// workstations. posted() and checkInvariant() then read back what was committed.
struct Fixture {
    testing::TempDataFolder data;
    const WriteOffTables& t;
    explicit Fixture(const WriteOffTables& kind) : t(kind)
    {
        db::Connection c = data.open();
        for (const char* item : {"J1", "J2", "J9"}) {
            // The kind is told by address, which works because t is the very object that
            // kindNamed() got from ReceiptTables() or PaymentTables(); a copied WriteOffTables
            // would be taken for payments.
            if (&t == &ReceiptTables())
                c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","總計","已收金額") values (?, 'C1', 5000, 0))",
                       {QString::fromUtf8(item)});
            else
                c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","總計","已付金額") values (?, 'V1', 5000, 0))",
                       {QString::fromUtf8(item)});
        }
    }
    // The column and table names come from t, so one check serves both kinds. It opens the
    // database anew, and therefore has to follow the commit of the step it checks.
    double posted(const QString& item) const
    {
        return data.open()
            .scalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(db::q(t.posted), db::q(t.itemTable), db::q(t.item)),
                    {item})
            .toDouble();
    }
    // Every item holds the sum of what its stored lines posted.
    void checkInvariant() const
    {
        db::Connection c = data.open();
        // The sum runs over the 原 columns, which record what a line has posted, allowance
        // included: 500 with an allowance of 20 counts as 520. coalesce gives 0 for an item
        // without lines, so it must then hold 0 itself. The outer select walks the items, so a
        // line whose item was deleted is not looked at.
        const db::Rows rows = c.query(
            QStringLiteral(R"(select i.%1, i.%2, (select coalesce(sum(d."原本次沖帳" + d."原折讓金額"), 0) from %3 d)"
                           R"( where d.%1 = i.%1) from %4 i)")
                .arg(db::q(t.item), db::q(t.posted), db::q(t.lines), db::q(t.itemTable)));
        for (const db::Row& r : rows)
            QCOMPARE(r.value(1).toDouble(), r.value(2).toDouble());
    }
    HeaderValues header(double total = 1500) const
    {
        HeaderValues h;
        // The party matches the one the constructor gave to the items: customer C1 for receipts,
        // vendor V1 for payments.
        h.insert(t.party, &t == &ReceiptTables() ? QStringLiteral("C1") : QStringLiteral("V1"));
        // The date is written with the year counted from 1911, so 2024-01-05 becomes 1130105, the
        // same digits that open the document numbers.
        h.insert(QStringLiteral("日期"), QStringLiteral("1130105"));
        h.insert(QStringLiteral("合計"), total);
        return h;
    }
    // oldKey decides what the save is: empty adds a document, equal to number edits it, and
    // different from number renames it. When SaveWriteOff throws, the commit is not reached, and
    // the tests expect nothing of that save to remain.
    void save(const QString& oldKey, const QString& number, const QList<WriteOffLine>& lines) const
    {
        db::Connection c = data.open();
        db::Transaction tx(c);
        SaveWriteOff(c, t, oldKey, number, header(), lines);
        tx.commit();
    }
    void remove(const QString& key) const
    {
        db::Connection c = data.open();
        db::Transaction tx(c);
        DeleteWriteOff(c, t, key);
        tx.commit();
    }
};

// Carries only what a user would enter, with nothing about amounts posted earlier. An edit or
// delete therefore has to find the old postings in the stored lines.
WriteOffLine line(const char* item, double applied, double allowance = 0)
{
    WriteOffLine l;
    l.month = QStringLiteral("11301");
    l.item = QString::fromUtf8(item);
    l.due = 5000;
    l.open = 5000;
    l.applied = applied;
    l.allowance = allowance;
    return l;
}

} // namespace

// Most slots build a Fixture per row and run once for receipts and once for payments, since both
// kinds go through the same store functions with different tables. The later slots, from
// enteredAmount() on, need no database: they check the amount entry, the batch distribution and
// the totals on plain values.
class tst_WriteOffStore : public QObject {
    Q_OBJECT

    void kinds()
    {
        // A slot whose _data function calls this runs once per row, and has to fetch "kind" and
        // hand it to kindNamed().
        QTest::addColumn<QString>("kind");
        QTest::newRow("receipts") << QStringLiteral("receipts");
        QTest::newRow("payments") << QStringLiteral("payments");
    }

private slots:
    void numbering_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        const QDate jan5(2024, 1, 5);
        for (const char* k : {"receipts", "payments"}) {
            const QString kind = QString::fromUtf8(k);
            // A number is seven date digits and a three-digit serial: 113 01 05 and 001 for the
            // first document of 5 January 2024.
            QTest::addRow("%s first", k) << kind << jan5 << QStringList{} << "1130105001";
            QTest::addRow("%s after 009", k) << kind << jan5 << QStringList{"1130105009"} << "1130105010";
            // The serial starts again each day: 007 stored on the 5th does not carry over to the
            // 6th.
            QTest::addRow("%s earlier day", k) << kind << QDate(2024, 1, 6) << QStringList{"1130105007"}
                                               << "1130106001";
            // 2010 is year 99, padded to 099. Without the zero the number would be a digit shorter
            // and would sort after those of year 100 and later.
            QTest::addRow("%s 2010", k) << kind << QDate(2010, 3, 2) << QStringList{} << "0990302001";
            // A hand-changed number of the day sorts last as text; the numeric serial counts.
            QTest::addRow("%s changed 00X", k) << kind << jan5 << QStringList{"1130105001", "1130105002", "113010500X"}
                                               << "1130105003";
        }
    }
    void numbering()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, today);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        Fixture f(kindNamed(kind));
        db::Connection c = f.data.open();
        // Only the key column is filled, because the next number is worked out from the stored
        // keys.
        for (const QString& n : stored)
            c.exec(QStringLiteral("insert into %1 (%2) values (?)").arg(db::q(f.t.header), db::q(f.t.key)), {n});
        QCOMPARE(NextWriteOffNumber(c, f.t, today), next);
    }

    void serialsUsedUp_data() { kinds(); }
    void serialsUsedUp()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        db::Connection c = f.data.open();
        // 999 is the last serial that fits three digits. The next must be refused, since a 1000
        // would lengthen the number and break its order as text.
        c.exec(QStringLiteral("insert into %1 (%2) values ('1130105999')").arg(db::q(f.t.header), db::q(f.t.key)));
        QVERIFY_THROWS_EXCEPTION(orvane::SerialsUsedUp, NextWriteOffNumber(c, f.t, QDate(2024, 1, 5)));
        QCOMPARE(WriteOffNumbering(f.t).errorTitle, f.t.numberTitle);
    }

    // The posting table: each step on the document of the step before.
    void postings_data() { kinds(); }
    void postings()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // The allowance is posted together with the applied amount, so J2 receives 500 + 20 = 520.
        f.save({}, QStringLiteral("1130105001"), {line("J1", 1000), line("J2", 500, 20)});
        QCOMPARE(f.posted("J1"), 1000.0);
        QCOMPARE(f.posted("J2"), 520.0);
        f.checkInvariant();

        // An edit replaces the earlier posting. J1 goes 1000 - 1000 + 800 = 800, and J2, sent
        // unchanged, stays at 520; adding without taking back would give 1800 and 1040.
        f.save(QStringLiteral("1130105001"), QStringLiteral("1130105001"), {line("J1", 800), line("J2", 500, 20)});
        QCOMPARE(f.posted("J1"), 800.0);
        QCOMPARE(f.posted("J2"), 520.0);
        // The stored line must also remember the new 800 as its posted amount, because the next
        // edit or delete takes back that figure.
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, QStringLiteral("1130105001")).at(0).postedApplied, 800.0);
        f.checkInvariant();

        // Renamed: the lines follow the number, the postings stay.
        f.save(QStringLiteral("1130105001"), QStringLiteral("1130105005"), {line("J1", 800), line("J2", 500, 20)});
        QCOMPARE(f.posted("J1"), 800.0);
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, QStringLiteral("1130105005")).size(), 2);
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, QStringLiteral("1130105001")).size(), 0);
        // Renamed onto an existing number: the engine's duplicate key, nothing changed.
        f.save({}, QStringLiteral("1130105006"), {});
        try {
            // The amounts differ from the stored ones on purpose: had part of this save survived,
            // J1 would no longer stand at 800 below.
            f.save(QStringLiteral("1130105005"), QStringLiteral("1130105006"), {line("J1", 100), line("J2", 0)});
            QFAIL("a duplicate number was stored");
        } catch (const db::Error& e) {
            // Only the duplicate key counts as the expected outcome; another database error fails
            // the test here.
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(f.posted("J1"), 800.0);
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, QStringLiteral("1130105005")).size(), 2);
        f.checkInvariant();

        // A line naming a deleted item is stored and posts nothing.
        f.data.open().exec(QStringLiteral("delete from %1 where %2 = 'J9'").arg(db::q(f.t.itemTable), db::q(f.t.item)));
        f.save({}, QStringLiteral("1130105007"), {line("J9", 300)});
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, QStringLiteral("1130105007")).size(), 1);
        // Taking back a line whose item is gone must work too, without an error over the missing
        // item.
        f.remove(QStringLiteral("1130105007"));

        // The delete takes back what is stored, whatever the window was showing.
        f.remove(QStringLiteral("1130105005"));
        QCOMPARE(f.posted("J1"), 0.0);
        QCOMPARE(f.posted("J2"), 0.0);
        f.checkInvariant();
    }

    // Window A shows the document, B changes or deletes it, then A saves or deletes.
    void changedElsewhere_data() { kinds(); }
    void changedElsewhere()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        const QString n = QStringLiteral("1130105001");
        f.save({}, n, {line("J1", 800), line("J2", 500, 20)});
        f.save(n, n, {line("J1", 600), line("J2", 500, 20)});  // B
        // The amount to take back is the 600 that B stored, not the 800 that A was shown: 600 -
        // 600 + 800 = 800. Working from A's copy would give 600 - 800 + 800 = 600. J2 likewise
        // goes 520 - 520 + 420 = 420.
        f.save(n, n, {line("J1", 800), line("J2", 400, 20)});  // A, from its older copy
        QCOMPARE(f.posted("J1"), 800.0);
        QCOMPARE(f.posted("J2"), 420.0);
        f.checkInvariant();

        f.remove(n);  // B
        QCOMPARE(f.posted("J1"), 0.0);
        try {
            // A key that no longer exists must not turn the edit into an add, which would bring
            // the deleted document back and post its lines again.
            f.save(n, n, {line("J1", 800), line("J2", 400, 20)});
            QFAIL("saved a document that is gone");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), QStringLiteral("此筆資料已不存在, 無法更新!"));
        }
        try {
            f.remove(n);
            QFAIL("deleted a document that is gone");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), QStringLiteral("此筆資料已不存在, 無法刪除!"));
        }
        // Neither refused attempt may have touched the items; a second taking back would have left
        // them negative.
        QCOMPARE(f.posted("J1"), 0.0);
        QCOMPARE(f.posted("J2"), 0.0);
        f.checkInvariant();
    }

    // On the server a save, an edit and a delete cost the same round trips whatever the
    // number of lines (and of items posted): the lines and postings travel together.
    void roundTripsDoNotGrowWithLines_data() { kinds(); }
    void roundTripsDoNotGrowWithLines()
    {
        if (!testing::TempDataFolder::onServer())
            QSKIP("on the file every statement counts");
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        db::Connection c = f.data.open();
        QList<WriteOffLine> lines;
        // Twelve different items, K01 to K12, so that the number of items posted grows along with
        // the number of lines.
        for (int i = 1; i <= 12; ++i) {
            const QString item = QStringLiteral("K%1").arg(i, 2, 10, QChar(u'0'));
            c.exec(QStringLiteral("insert into %1 (%2, %3) values (?, 0)").arg(db::q(f.t.itemTable), db::q(f.t.item), db::q(f.t.posted)),
                   {item});
            WriteOffLine l;
            l.item = item;
            l.applied = 10;
            lines << l;
        }
        // The round trips of an add, an edit and a delete of a document of n lines.
        const auto trips = [&](int n, int serial) {
            const QString number = QStringLiteral("1130105%1").arg(serial, 3, 10, QChar(u'0'));
            std::vector<qint64> out;
            for (int step = 0; step < 3; ++step) {
                // The first reading comes before the transaction is opened and the second after
                // its commit, so the cost of both is part of each step's figure.
                const qint64 before = db::roundTrips();
                db::Transaction tx(c);
                if (step == 2)
                    DeleteWriteOff(c, f.t, number);
                else
                    SaveWriteOff(c, f.t, step == 0 ? QString() : number, number, f.header(), lines.mid(0, n));
                tx.commit();
                out.push_back(db::roundTrips() - before);
            }
            return out;
        };
        // Each statement text is kept by name on the server from its second use: warmed up first.
        for (int serial = 1; serial <= 4; ++serial)
            trips(serial % 2 ? 2 : 12, serial);
        // The lists are compared entry by entry, add with add, edit with edit and delete with
        // delete, so a saving in one step cannot hide growth in another.
        QCOMPARE(trips(12, 6), trips(2, 5));
        f.checkInvariant();
    }

    // An item whose posted column holds no value stops a save in the middle of its
    // postings: nothing of the save stays, the postings before it included.
    void refusedPostingTakesTheSaveBack_data() { kinds(); }
    void refusedPostingTakesTheSaveBack()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        const QString n = QStringLiteral("1130105001"), added = QStringLiteral("1130105002");
        f.save({}, n, {line("J1", 800)});
        f.data.open().exec(
            QStringLiteral("update %1 set %2 = null where %3 = 'J2'").arg(db::q(f.t.itemTable), db::q(f.t.posted), db::q(f.t.item)));
        // The same lines are saved first as a new document and then as an edit of n, since the
        // edit also has an old posting of 800 on J1 to restore.
        for (const QString& oldKey : {QString(), n}) {
            try {
                // J2, the item without a value, stands between two good ones, so there are lines
                // on both sides of the refusal whose postings must not stay.
                f.save(oldKey, oldKey.isEmpty() ? added : n, {line("J1", 100), line("J2", 500), line("J9", 50)});
                QFAIL("posted into an item without a value");
            } catch (const Refusal& r) {
                QCOMPARE(r.message(), QStringLiteral("%1「J2」的%2沒有數值, 無法沖帳!").arg(f.t.item, f.t.posted));
            }
        }
        // 800 is the posting from before both attempts. A surviving add would show 900, and a
        // surviving edit 100.
        QCOMPARE(f.posted("J1"), 800.0);
        QCOMPARE(f.posted("J9"), 0.0);
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, n).size(), 1);
        QCOMPARE(ReadStoredLines(f.data.open(), f.t, added).size(), 0);
        // The one header left is that of n, so the refused add has not left an empty document
        // behind either.
        QCOMPARE(f.data.open().scalar(QStringLiteral("select count(*) from %1").arg(db::q(f.t.header))).toInt(), 1);
    }

    // Job entry renames J1 to J9 after the display; the edit keeps J9's posting.
    void renamedItem_data() { kinds(); }
    void renamedItem()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        const QString n = QStringLiteral("1130105001");
        f.save({}, n, {line("J1", 800), line("J2", 500)});
        db::Connection c = f.data.open();
        // The fixture's own J9 has to go first, to free the number for the renamed J1.
        c.exec(QStringLiteral("delete from %1 where %2 = 'J9'").arg(db::q(f.t.itemTable), db::q(f.t.item)));
        c.exec(QStringLiteral("update %1 set %2 = 'J9' where %2 = 'J1'").arg(db::q(f.t.itemTable), db::q(f.t.item)));
        // The stored lines are renamed along with the item, so the database agrees with itself and
        // only the window's copy still says J1.
        c.exec(QStringLiteral("update %1 set %2 = 'J9' where %2 = 'J1'").arg(db::q(f.t.lines), db::q(f.t.item)));
        // The line still names J1, which no longer exists. Taken at its word it would post
        // nothing, as with a deleted item, and J9 would lose its 800; the stored line's J9 has to
        // win.
        f.save(n, n, {line("J1", 800), line("J2", 400)});
        QCOMPARE(f.posted("J9"), 800.0);
        QCOMPARE(f.posted("J2"), 400.0);
        QCOMPARE(ReadStoredLines(c, f.t, n).at(0).line.item, QStringLiteral("J9"));
        f.checkInvariant();
    }

    // A Null posted column fails the save; nothing of it remains.
    void nullPosted_data() { kinds(); }
    void nullPosted()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        f.data.open().exec(
            QStringLiteral("update %1 set %2 = null where %3 = 'J2'").arg(db::q(f.t.itemTable), db::q(f.t.posted), db::q(f.t.item)));
        // J1 comes first and has a value, so its 10 could be posted before J2 is refused; the
        // checks below see that it is gone again. Here the database holds no earlier document, so
        // the header count must be 0.
        QVERIFY_THROWS_EXCEPTION(Refusal, f.save({}, QStringLiteral("1130105001"), {line("J1", 10), line("J2", 5)}));
        QCOMPARE(f.posted("J1"), 0.0);
        QCOMPARE(f.data.open().scalar(QStringLiteral("select count(*) from %1").arg(db::q(f.t.header))).toInt(), 0);
    }

    // Two workstations, each its own connection, 100 receipts each on J1: all postings count
    // and 200 numbers are drawn, none twice.
    void twoWriters_data() { kinds(); }
    void twoWriters()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        std::atomic<int> failures{0};
        auto writer = [&](double a, double b) {
            try {
                db::Connection c = f.data.open();
                // Both writers post to the same J1 row and draw from the same day's serials, so
                // each will at times have to wait for the other; a wait that ran out would end its
                // loop and count as a failure.
                c.setLockWait(30000);
                for (int i = 0; i < 100; ++i) {
                    db::Transaction tx(c);
                    // The number is drawn in the transaction that stores the document. Drawn
                    // separately, it could be drawn again by the other writer before the header is
                    // there.
                    const QString n = NextWriteOffNumber(c, f.t, QDate(2024, 1, 5));
                    SaveWriteOff(c, f.t, {}, n, f.header(), {line("J1", a, b)});
                    tx.commit();
                }
            } catch (...) {
                // An exception must not leave the thread's function, so it is only counted here,
                // in an atomic because both threads may do so, and checked on the main thread
                // after the waits.
                ++failures;
            }
        };
        std::unique_ptr<QThread> one(QThread::create(writer, 3.0, 1.0)), two(QThread::create(writer, 5.0, 2.0));
        one->start();
        two->start();
        // Both waits must come before the first check: the threads use f, failures and writer of
        // this function, and a failing check returns from it.
        one->wait();
        two->wait();
        QCOMPARE(failures.load(), 0);
        // 100 × (3 + 1) + 100 × (5 + 2) = 1100. If one writer overwrote the other's posting, the
        // sum would come out lower.
        QCOMPARE(f.posted("J1"), 100 * 4.0 + 100 * 7.0);
        db::Connection c = f.data.open();
        QCOMPARE(c.scalar(QStringLiteral("select count(distinct %1) from %2").arg(db::q(f.t.key), db::q(f.t.header))).toInt(), 200);
        f.checkInvariant();
    }

    void enteredAmount_data()
    {
        QTest::addColumn<bool>("payments");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooLong");
        // The enum travels through the table as an int and is cast back in enteredAmount().
        const int applied = int(Amount::Applied), allowance = int(Amount::Allowance);
        QTest::newRow("leading zeros") << false << applied << "007" << "7" << false;
        QTest::newRow("negative") << false << applied << "-12" << "-12" << false;
        // A half is rounded up to 13; rounding to the even neighbour would give 12.
        QTest::newRow("pasted half") << false << applied << "12.5" << "13" << false;
        QTest::newRow("pasted half, a payment's allowance") << true << allowance << "12.5" << "13" << false;
        // Text that is not a number stays as typed, and an empty field stays empty rather than
        // becoming 0.
        QTest::newRow("no number") << false << applied << "1-2" << "1-2" << false;
        QTest::newRow("empty") << false << applied << "" << "" << false;
        // Ten digits are kept: the eleventh is dropped and reported through tooLong.
        QTest::newRow("eleven digits") << false << applied << "12345678901" << "1234567890" << true;
        // Twelve typed characters set the flag although the value is short. The 12 must survive,
        // so the leading zeros go before the cut; cutting to ten first would leave only zeros.
        QTest::newRow("long zeros") << false << applied << "000000000012" << "12" << true;
    }
    void enteredAmount()
    {
        QFETCH(bool, payments);
        QFETCH(int, amount);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, tooLong);
        const AmountEntry e = EnterAmount(payments ? PaymentTables() : ReceiptTables(), Amount(amount), typed);
        QCOMPARE(e.text, text);
        QCOMPARE(e.tooLong, tooLong);
    }

    // Part of the grid's figures: both remainders count 本次沖帳 only.
    void totals()
    {
        QList<WriteOffLine> l{line("J1", 0), line("J2", 0)};
        l[0].open = 600;
        l[1].open = 800;
        // The batch fills the lines in order: J1 takes its 600, and J2 gets the 400 that are left
        // of its 800.
        l = BatchWriteOff(1000, l);
        QCOMPARE(l[0].applied, 600.0);
        QCOMPARE(l[1].applied, 400.0);
        l[1].allowance = 100;
        QCOMPARE(TotalsOf(1000, l).remainder, 0.0);
        // The allowance counts here: 600 + 800 open, less 1000 applied and 100 allowance, leaves
        // 300. The remainder of the total above ignores it: 1000 - 600 - 400 = 0.
        QCOMPARE(TotalsOf(1000, l).stillOpen, 300.0);
    }

    void batch_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("open");
        QTest::addColumn<QList<double>>("applied");
        QTest::addColumn<double>("remainder");
        // Each line takes the smaller of its open amount and what is left: 300, then 500, then the
        // last 200 towards 400.
        QTest::newRow("runs out") << 1000.0 << QList<double>{300, 500, 400} << QList<double>{300, 500, 200} << 0.0;
        // What the lines cannot take stays as the remainder: 1000 - 800 = 200.
        QTest::newRow("more than open") << 1000.0 << QList<double>{300, 500} << QList<double>{300, 500} << 200.0;
        // A negative open amount is taken in full and adds to what is left: 100 + 50 = 150 for the
        // second line.
        QTest::newRow("negative open") << 100.0 << QList<double>{-50, 200} << QList<double>{-50, 150} << 0.0;
        // By the same rule a negative total goes whole to the first line, as -100 is smaller than
        // 300.
        QTest::newRow("negative total") << -100.0 << QList<double>{300} << QList<double>{-100} << 0.0;
    }
    void batch()
    {
        QFETCH(double, total);
        QFETCH(QList<double>, open);
        QFETCH(QList<double>, applied);
        QFETCH(double, remainder);
        QList<WriteOffLine> l;
        for (double o : open) {
            // The allowance of 7 is there to be cleared: the batch must set it to 0 on every line
            // it fills.
            WriteOffLine w = line("J1", 0, 7);
            w.open = o;
            l << w;
        }
        l = BatchWriteOff(total, l);
        for (int i = 0; i < l.size(); ++i) {
            QCOMPARE(l[i].applied, applied[i]);
            QCOMPARE(l[i].allowance, 0.0);
        }
        QCOMPARE(TotalsOf(total, l).remainder, remainder);
    }

    void batchOfNothing()
    {
        QList<WriteOffLine> l{line("J1", 5, 7)};
        // With a total of 0 the batch leaves the lines alone, so the amounts already entered are
        // neither overwritten nor cleared, unlike in batch().
        l = BatchWriteOff(0, l);
        QCOMPARE(l[0].applied, 5.0);
        QCOMPARE(l[0].allowance, 7.0);
    }
};

// The store and its calculations need no window, so the test runs on a QCoreApplication and
// without a display.
QTEST_GUILESS_MAIN(tst_WriteOffStore)
#include "tst_writeoffstore.moc"
