// The phrase categories and the code proposed for a new phrase.
#include "shared/core/records/phrasecategories.h"
#include "programs/phrasebook/phrasecode.h"
#include "platform/text/big5.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using phrasebook::NextPhraseCode;
using phrasebook::NextPhraseCodeAfter;

using namespace orvane;

class TestPhrases : public QObject {
    Q_OBJECT

private:
    static void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& text = {})
    {
        c.exec(R"(insert into "片語資料" ("代號", "類別", "內容", "備註") values (?, ?, ?, ''))", {code, category, text});
    }

private slots:
    void categories()
    {
        const QStringList& all = PhraseCategories();
        QCOMPARE(all.size(), kPhraseCategoryCount);
        QCOMPARE(all.first(), QStringLiteral("A-製版類別"));
        QCOMPARE(all.at(9), QStringLiteral("J-單位"));
        QCOMPARE(all.at(25), QStringLiteral("Z-製作軟體"));
        QCOMPARE(all.last(), QStringLiteral("4-發票品名"));
        QCOMPARE(PhraseCategory(phrase::單位), QStringLiteral("J-單位"));
        QCOMPARE(PhraseCategory(phrase::部門), QStringLiteral("3-部門"));
        int longest = 0;
        for (int i = 0; i < all.size(); ++i) {
            const QString& c = all.at(i);
            // an ASCII upper-case letter or digit, an ASCII hyphen-minus and a Chinese name
            QVERIFY2(c.size() >= 3 && c.at(0).unicode() < 128 && (c.at(0).isUpper() || c.at(0).isDigit()), qPrintable(c));
            QCOMPARE(c.at(1), QLatin1Char('-'));
            QVERIFY(c.at(2).unicode() > 0x2E80);
            QVERIFY(all.indexOf(c) == i); // no text twice
            longest = std::max(longest, text::big5Length(c));
        }
        QCOMPARE(longest, 10); // the 10 bytes of 類別
        // only the texts exactly as written
        QVERIFY(IsPhraseCategory(QStringLiteral("O-工作內容")));
        QVERIFY(!IsPhraseCategory(QStringLiteral("O-工作")));
        QVERIFY(!IsPhraseCategory(QStringLiteral("j-單位")));
        QVERIFY(!IsPhraseCategory(QString()));
    }

    void nextCodeRule_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of a category") << "A-製版類別" << "" << QStringList{} << "A-001";
        QTest::newRow("digit category") << "3-部門" << "" << QStringList{} << "3-001";
        QTest::newRow("A-012") << "A-製版類別" << "A-012" << QStringList{"A-012"} << "A-013";
        QTest::newRow("A-099") << "A-製版類別" << "A-099" << QStringList{"A-099"} << "A-100";
        QTest::newRow("A-999") << "A-製版類別" << "A-999" << QStringList{"A-999"} << "A-1000";
        // A-1000 sorts below A-999, so A-999 stays the highest: the stored A-1000 is passed over
        QTest::newRow("after the rollover") << "A-製版類別" << "A-999" << QStringList{"A-999", "A-1000"} << "A-1001";
        QTest::newRow("two past the rollover")
            << "A-製版類別" << "A-999" << QStringList{"A-999", "A-1000", "A-1001"} << "A-1002";
        // "A-5" ends in no three-digit serial: the serial starts again at 001 …
        QTest::newRow("hand-typed A-5 alone") << "A-製版類別" << "A-5" << QStringList{"A-5"} << "A-001";
        // … and passes over the codes already stored
        QTest::newRow("hand-typed A-5 above A-012")
            << "A-製版類別" << "A-5" << QStringList{"A-001", "A-002", "A-012", "A-5"} << "A-003";
        QTest::newRow("digits the last three begin with") << "C-輸出尺寸" << "C-12X" << QStringList{"C-12X"} << "C-013";
        // the category's prefix, whatever prefix the highest code carries
        QTest::newRow("other prefix") << "B-附樣" << "Q-007" << QStringList{"Q-007"} << "B-008";
    }
    void nextCodeRule()
    {
        QFETCH(QString, category);
        QFETCH(QString, highest);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        QCOMPARE(NextPhraseCodeAfter(category, highest, QSet<QString>(taken.begin(), taken.end())), expected);
    }

    void nextCodeFromTable_data()
    {
        QTest::addColumn<QStringList>("rows"); // "code|category"
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QStringList{} << "A-製版類別" << "A-001";
        QTest::newRow("category without phrases") << QStringList{"A-001|A-製版類別"} << "3-部門" << "3-001";
        QTest::newRow("A-012 → A-013") << QStringList{"A-003|A-製版類別", "A-012|A-製版類別", "A-010|A-製版類別"}
                                        << "A-製版類別" << "A-013";
        QTest::newRow("A-099 → A-100") << QStringList{"A-099|A-製版類別", "A-050|A-製版類別"} << "A-製版類別" << "A-100";
        QTest::newRow("A-999 → A-1000") << QStringList{"A-999|A-製版類別"} << "A-製版類別" << "A-1000";
        QTest::newRow("rollover: then A-1001") << QStringList{"A-999|A-製版類別", "A-1000|A-製版類別"} << "A-製版類別"
                                             << "A-1001";
        QTest::newRow("hand-typed A-5") << QStringList{"A-001|A-製版類別", "A-012|A-製版類別", "A-5|A-製版類別"}
                                        << "A-製版類別" << "A-002";
        // the other categories' rows do not count for the serial …
        QTest::newRow("only the category counts") << QStringList{"A-040|A-製版類別", "B-003|B-附樣"} << "B-附樣" << "B-004";
        // … a hand-typed code filed under the category does, whatever its prefix …
        QTest::newRow("filed under the category") << QStringList{"B-001|B-附樣", "X-020|B-附樣"} << "B-附樣" << "B-021";
        // … and a code of another category is never proposed again
        QTest::newRow("code held by another category")
            << QStringList{"B-001|B-附樣", "B-002|H-線數"} << "B-附樣" << "B-003";
    }
    void nextCodeFromTable()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        testing::TempDataFolder f;
        db::Connection c = f.open();
        for (const QString& r : rows)
            addPhrase(c, r.section(u'|', 0, 0), r.section(u'|', 1, 1));
        QCOMPARE(NextPhraseCode(c, category), expected);
    }
};

QTEST_GUILESS_MAIN(TestPhrases)
#include "tst_phrases.moc"
