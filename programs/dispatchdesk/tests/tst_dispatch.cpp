// The delivery notes without a window: numbering, the sent mark of the plate line on an
// add, an edit and before a delete, and the query of the query panel.
#include "dispatchfixture.h"

#include "programs/dispatchdesk/dispatch.h"

#include "shared/recordform/recordform.h"

#include <QtTest>

using namespace dispatchdesk;

namespace {

// A note with plant and customer filled in. An empty line text stands for a note without a plate
// line and is stored as 序 0.
Note sample(const QString& number, const QString& line)
{
    Note n;
    n.number = number;
    n.job = QStringLiteral("113050001");
    n.line = line;
    n.date = QStringLiteral("1130510");
    n.vendor = QStringLiteral("P01");
    n.customer = QStringLiteral("C01");
    return n;
}

// The delete as the window runs it: the mark first, then the note, in one transaction.
void removeNote(const DispatchFixture& f, const QString& number)
{
    db::Connection c = f.open();
    db::Transaction tx(c);
    // The release gets just the note number, so it must run while the note's row still names its
    // plate line; after the delete it would find nothing to mark back.
    ReleaseLineOf(c, number);
    c.exec(R"(delete from "送版資料" where "單號" = ?)", {number});
    tx.commit();
}

QStringList numbers(const DispatchFixture& f, const NoteQuery& q)
{
    db::Connection c = f.open();
    QStringList out;
    // The rows keep the order the query gave them, so a comparison with the result checks the
    // sorting as well as the selection.
    for (const db::Row& r : c.query(q.sql, q.params))
        out << r.text(QStringLiteral("H單號"));
    return out;
}

} // namespace

class TestDispatch : public QObject {
    Q_OBJECT
private slots:
    // A number is the ROC year, the month and a four-digit serial: May 2024 is year 2024 - 1911 =
    // 113, so the prefix is 11305 and the first number 113050001.
    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList{} << "113050001";
        // 113040099 has the higher serial but belongs to April, so it must not count: 0041 + 1
        // gives 0042.
        QTest::newRow("the month's highest + 1") << QStringList{"113050041", "113040099"} << "113050042";
        // The prefix fits May but ABCD is no number; taken as 0, it gives serial 0001 instead of a
        // failure.
        QTest::newRow("a serial without digits counts 0") << QStringList{"11305ABCD"} << "113050001";
        QTest::newRow("0009 then 0010") << QStringList{"113050009"} << "113050010";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        DispatchFixture f;
        db::Connection c = f.open();
        // Without a plate line the write changes no sent mark, so the stored number is all that
        // matters here.
        for (const QString& n : stored)
            WriteNote(c, sample(n, QString()), true);
        QCOMPARE(orvane::NextDocumentNumber(c, NoteNumbering(), QDate(2024, 5, 10)), next);
    }

    void addMarksTheLineAndAnEditKeepsIt()
    {
        DispatchFixture f;
        db::Connection c = f.open();
        WriteNote(c, sample(QStringLiteral("113050001"), QStringLiteral("1")), true);
        QCOMPARE(f.mark(1), QStringLiteral("Y"));
        QCOMPARE(f.mark(3), QStringLiteral("N"));
        Note edited = sample(QStringLiteral("113050001"), QStringLiteral("1"));
        edited.remark = QStringLiteral("改");
        WriteNote(c, edited, false, QStringLiteral("113050001"));
        QCOMPARE(f.mark(1), QStringLiteral("Y"));
        QCOMPARE(f.scalar(R"(select "備註" from "送版資料")").toString(), QStringLiteral("改"));
        // An edit of a note deleted meanwhile is refused.
        QVERIFY_THROWS_EXCEPTION(orvane::Refusal, WriteNote(c, edited, false, QStringLiteral("113050404")));
    }

    void twoNotesForOneLine()
    {
        DispatchFixture f;
        db::Connection c = f.open();
        WriteNote(c, sample(QStringLiteral("113050001"), QStringLiteral("3")), true);
        WriteNote(c, sample(QStringLiteral("113050002"), QStringLiteral("3")), true);
        removeNote(f, QStringLiteral("113050001"));
        QCOMPARE(f.mark(3), QStringLiteral("Y")); // the other note still names it
        removeNote(f, QStringLiteral("113050002"));
        QCOMPARE(f.mark(3), QStringLiteral("N"));
    }

    void notesWithoutALine()
    {
        DispatchFixture f;
        db::Connection c = f.open();
        // A job number typed, 序 0: no line changes.
        WriteNote(c, sample(QStringLiteral("113050001"), QString()), true);
        QCOMPARE(f.scalar(R"(select "序" from "送版資料")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "製版明細" where "送版" = 'Y')").toInt(), 0);
        // A line that is gone: the note is still deleted, nothing else changes.
        WriteNote(c, sample(QStringLiteral("113050002"), QStringLiteral("3")), true);
        // The release now looks for a plate line that does not exist; that must not stop the
        // note's own delete. The one note left afterwards is 113050001.
        c.exec(R"(delete from "製版明細" where "序" = 3)");
        removeNote(f, QStringLiteral("113050002"));
        QCOMPARE(f.scalar(R"(select count(*) from "送版資料")").toInt(), 1);
        QCOMPARE(f.scalar(R"(select count(*) from "製版明細" where "送版" = 'Y')").toInt(), 0);
        // A note gone already marks nothing back.
        c.exec(R"(update "製版明細" set "送版" = 'Y' where "序" = 1)");
        ReleaseLineOf(c, QStringLiteral("113050404"));
        QCOMPARE(f.mark(1), QStringLiteral("Y"));
    }

    // The rows rest on the four notes stored in query(): 113050002 has no date, 113050003 names an
    // unknown customer, and 113050004 an unknown plant. The date range applies together with the
    // option's text.
    void query_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("found");
        const QStringList dated{"113050004", "113050003", "113050001"};
        QTest::newRow("the range, highest first") << 0 << "" << "1130501" << "1130531" << dated;
        QTest::newRow("empty dates: only undated notes") << 0 << "" << "" << "" << QStringList{"113050002"};
        // All four numbers begin with 11305000, so it is the date range that drops the undated
        // 113050002.
        QTest::newRow("number begins") << 0 << "11305000" << "1130501" << "1130531" << dated;
        // Even with no text typed, option 2 needs a matching row in 廠商資料: 113050004 drops out for
        // its plant GONE, 113050002 for its missing date.
        QTest::newRow("plant: notes without a plant row never") << 2 << "" << "1130501" << "1130531"
                                                              << QStringList{"113050003", "113050001"};
        QTest::newRow("plant: short name contains") << 2 << "豐" << "1130501" << "1130531"
                                                    << QStringList{"113050003", "113050001"};
        // Option 3 does the same with 客戶資料: this time 113050003 drops out, as its customer is
        // GONE.
        QTest::newRow("customer: notes without a customer row never") << 3 << "" << "1130501" << "1130531"
                                                                    << QStringList{"113050004", "113050001"};
        QTest::newRow("customer: code begins") << 3 << "C02" << "1130501" << "1130531" << QStringList{"113050004"};
        // 50%折, the item of 113050004, is the one stored name that contains 0%.
        QTest::newRow("item contains, literally") << 4 << "0%" << "1130501" << "1130531" << QStringList{"113050004"};
    }
    void query()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, found);
        DispatchFixture f;
        // The defaults give date 1130510, customer C01, plant P01 and item 月刊, so each later note
        // differs just in the values passed here.
        f.note(QStringLiteral("113050001"), 1);
        f.note(QStringLiteral("113050002"), 1, QString());
        f.note(QStringLiteral("113050003"), 1, QStringLiteral("1130511"), QStringLiteral("GONE"));
        f.note(QStringLiteral("113050004"), 1, QStringLiteral("1130512"), QStringLiteral("C02"), QStringLiteral("GONE"),
               QStringLiteral("50%折"));
        QCOMPARE(numbers(f, BuildNoteQuery(option, text, from, to)), found);
    }
};

// No window is made in these tests, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
