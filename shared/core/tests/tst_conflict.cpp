/*
 * Plays an edit by two workstations against one small database. A test keeps an image of record K1
 * as read on one connection, lets another statement change the tables, and then asks on the first
 * connection whether the image still holds. A real difference must surface as a WriteConflict
 * carrying the present image, while equal values, other records and a deleted main row must not.
 */
#include "shared/core/records/conflict.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using namespace orvane;

// The stored image of a record kept when it was shown, and the check a save makes with it
// on a second connection (another workstation) in between.
class TestConflict : public QObject {
    Q_OBJECT

    static StoredImage::Queries queries()
    {
        // The main row comes first, then its lines. The order by gives the lines a fixed sequence,
        // without which two reads of unchanged data could differ. Both queries bind K1, so rows of
        // other keys stay outside the image.
        return {{QStringLiteral(R"(select "名稱", "數量", "備註" from "甲" where "鍵" = ?)"), {QStringLiteral("K1")}},
                {QStringLiteral(R"(select "序", "值" from "乙" where "鍵" = ? order by "序")"), {QStringLiteral("K1")}}};
    }

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("between"); // what the other workstation does
        QTest::addColumn<bool>("conflict");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("same value written again")
            << QStringLiteral(R"(update "甲" set "名稱" = '客戶' where "鍵" = 'K1')") << false;
        // The column is double precision, so 3 and 3.0 are the same stored value and the image
        // must compare equal.
        QTest::newRow("a whole number written as a decimal")
            << QStringLiteral(R"(update "甲" set "數量" = 3.0 where "鍵" = 'K1')") << false;
        QTest::newRow("a value changed") << QStringLiteral(R"(update "甲" set "名稱" = '別家' where "鍵" = 'K1')")
                                         << true;
        QTest::newRow("a number changed") << QStringLiteral(R"(update "甲" set "數量" = 3.5 where "鍵" = 'K1')")
                                          << true;
        // The fixture stores this column as NULL. An image that read NULL as empty text would miss
        // this change.
        QTest::newRow("NULL becomes empty text")
            << QStringLiteral(R"(update "甲" set "備註" = '' where "鍵" = 'K1')") << true;
        QTest::newRow("a line changed") << QStringLiteral(R"(update "乙" set "值" = 9 where "序" = 2)") << true;
        QTest::newRow("a line added") << QStringLiteral(R"(insert into "乙" values ('K1', 3, 1))") << true;
        QTest::newRow("a line deleted") << QStringLiteral(R"(delete from "乙" where "序" = 1)") << true;
        QTest::newRow("another record's line") << QStringLiteral(R"(insert into "乙" values ('K2', 1, 1))") << false;
        // Here the first query finds no row any more, yet the check stays quiet although the image
        // had one.
        QTest::newRow("the record deleted: left to the write")
            << QStringLiteral(R"(delete from "甲" where "鍵" = 'K1')") << false;
    }
    void check()
    {
        QFETCH(QString, between);
        QFETCH(bool, conflict);
        testing::TempDataFolder data;
        QVERIFY(data.isValid());
        data.exec(QStringLiteral(R"(create table "甲" ("鍵" text primary key, "名稱" text, "數量" double precision, "備註" text))"));
        data.exec(QStringLiteral(R"(create table "乙" ("鍵" text, "序" integer, "值" double precision))"));
        data.exec(QStringLiteral(R"(insert into "甲" values ('K1', '客戶', 3, null))"));
        data.exec(QStringLiteral(R"(insert into "乙" values ('K1', 1, 10), ('K1', 2, 20))"));

        db::Connection mine = data.open();
        const StoredImage shown = StoredImage::read(mine, queries());
        // Without this guard the rows expecting no conflict could pass with nothing compared,
        // since an empty image does not throw.
        QVERIFY(shown.kept() && shown.rowFound());
        if (!between.isEmpty())
            data.exec(between);

        // Begun after the other change is stored, so the check reads the new state. It is never
        // committed, as the test only reads in it.
        db::Transaction tx(mine);
        bool thrown = false;
        try {
            checkUnchanged(mine, shown, queries());
        } catch (const WriteConflict& c) {
            thrown = true;
            // What is stored now is what a save over the change is checked against next.
            QVERIFY(c.now == StoredImage::read(mine, queries()));
        }
        QCOMPARE(thrown, conflict);
    }

    // Passes by not throwing: the tables exist but are empty, and a default image has nothing to
    // hold against them.
    void nothingShownNothingCompared()
    {
        testing::TempDataFolder data;
        data.exec(QStringLiteral(R"(create table "甲" ("鍵" text primary key, "名稱" text, "數量" double precision, "備註" text))"));
        data.exec(QStringLiteral(R"(create table "乙" ("鍵" text, "序" integer, "值" double precision))"));
        db::Connection c = data.open();
        checkUnchanged(c, StoredImage(), queries()); // a new record: no throw
    }
};

QTEST_GUILESS_MAIN(TestConflict)
#include "tst_conflict.moc"
