/*
 * Tests the lookups that turn a typed code or name into a record's fields, the phrase lists that
 * fill combo boxes, and the company heading used on prints. Most tests build a temporary database
 * and insert a few awkward rows with padded blanks, NULLs or codes out of order. Lookups given a
 * connection use it directly, while the others open their own from ctx.ConnectionString, which a
 * test must therefore set first. Failures of that second kind appear as message boxes, which the
 * log collects.
 */
#include "corefixture.h"

#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"

#include <QComboBox>
#include <QtTest>

using namespace orvane;

class TestFinders : public QObject {
    Q_OBJECT
    MessageLog log;

private slots:
    // Qt Test runs init before each test function and each data row. The exact lists of titles
    // below count on starting without boxes from an earlier one.
    void init() { log.install(); }

    void findRowInArray_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("by code") << QStringLiteral("C01") << QStringLiteral("C01") << QStringLiteral("大華");
        QTest::newRow("by name in field 1") << QStringLiteral("三民") << QStringLiteral("C02") << QStringLiteral("三民");
        // The stored code is " C03 " with blanks on both sides: it is matched and returned
        // trimmed, and its null name reads as empty text.
        QTest::newRow("stored blanks do not count") << QStringLiteral("C03") << QStringLiteral("C03") << QString();
        QTest::newRow("case counts") << QStringLiteral("c01") << QString() << QString();
        // The third record has a null name. If null were compared as empty text, an empty key
        // would wrongly find C03.
        QTest::newRow("null never matches the empty key") << QString() << QString() << QString();
        QTest::newRow("no match") << QStringLiteral("X") << QString() << QString();
    }
    void findRowInArray()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        QFETCH(QString, name);
        // The outer list runs over fields and the inner one over records, so list[1][0] is the
        // name belonging to code list[0][0].
        const FieldRows list = {
            {QStringLiteral("C01"), QStringLiteral("C02"), QStringLiteral(" C03 ")},
            {QStringLiteral("大華"), QStringLiteral("三民"), QVariant()},
            {QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")},
        };
        const LookupRow found = MatchRowInArray(list, key);
        QCOMPARE(found[0], code);
        QCOMPARE(found[1], name);
        // Slots beyond the fields supplied can be read and stay empty.
        QVERIFY(found[20].isEmpty());
        // The rest of the record comes along with the match: C01 brings x1, C02 brings x2.
        if (!code.isEmpty())
            QVERIFY(found[2].startsWith(u'x'));
        QVERIFY(MatchRowInArray({{QStringLiteral("C01")}}, QStringLiteral("C01"))[0].isEmpty()); // one field: nothing
    }

    void findEmployee_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("by code") << QStringLiteral("E01") << QStringLiteral("E01") << QStringLiteral("王小明");
        QTest::newRow("by name") << QStringLiteral("李四") << QStringLiteral("E02") << QStringLiteral("李四");
        QTest::newRow("who left is found too") << QStringLiteral("E03") << QStringLiteral("E03") << QStringLiteral("張三");
        QTest::newRow("exact only") << QStringLiteral("E0") << QString() << QString();
        // Quoting has to survive the lookup: the name contains the character that would end an SQL
        // text literal.
        QTest::newRow("apostrophe is a character") << QStringLiteral("O'Neil") << QStringLiteral("E04")
                                                   << QStringLiteral("O'Neil");
    }
    void findEmployee()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, name);
        CoreFixture f;
        db::Connection c = f.open();
        // The leaving date is given as NULL, as empty text and as a real date, to show that it
        // does not affect whether an employee is found. The first name is padded to show trimming.
        c.exec(QStringLiteral(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values
            ('E01',' 王小明 ',NULL), ('E02','李四',''), ('E03','張三','1120101'), ('E04','O''Neil',NULL))"));
        // FindEmployee gets no connection here and opens one from the context, so this must be set
        // before the call.
        ctx.ConnectionString = f.connectionString();
        const LookupRow found = FindEmployee(text);
        QCOMPARE(found[0], code);
        QCOMPARE(found[1], name);
        QVERIFY(found[5].isEmpty());
        // Finding nobody is an ordinary answer, not an error, so the rows without a match show no
        // box either.
        QVERIFY(log.boxes.empty());
    }

    void findVendor()
    {
        CoreFixture f;
        db::Connection c = f.open();
        c.exec(QStringLiteral(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","發票稅率") values
            ('V1','印刷廠',' 02-1234 ',5), ('V2','紙行',NULL,NULL))"));
        // The same argument may be a short name or a code: this call finds V1 by name, the next
        // one finds V2 by code.
        LookupRow r = FindVendor(c, QStringLiteral("印刷廠"));
        QCOMPARE(r[0], QStringLiteral("V1"));
        QCOMPARE(r[1], QStringLiteral("印刷廠"));
        QCOMPARE(r[2], QStringLiteral("02-1234"));
        QCOMPARE(r[3], QStringLiteral("5"));
        r = FindVendor(c, QStringLiteral("V2"));
        QCOMPARE(r[3], QStringLiteral("0")); // an empty rate reads as 0
        QVERIFY(FindVendor(c, QStringLiteral("V3"))[0].isEmpty());
        // The contact data of the vendor window's layout; an unknown vendor leaves it empty.
        c.exec(QStringLiteral(R"(update "廠商資料" set "傳真號碼" = ' 02-9 ', "通訊地址" = '台北' where "廠商代號" = 'V1')"));
        // The contact lookup puts fax and address in slots 4 and 5, trimmed like the other fields.
        r = FindVendorContact(c, QStringLiteral("V1"));
        QCOMPARE(r[4], QStringLiteral("02-9"));
        QCOMPARE(r[5], QStringLiteral("台北"));
        r = FindVendorContact(c, QStringLiteral("無此廠"));
        QVERIFY(r[2].isEmpty() && r[4].isEmpty());

        // From here no database can be opened. The overload without a connection does not throw:
        // it returns an empty row and reports the failure in a box.
        ctx.ConnectionString = BuildConnectionString(QString(), QStringLiteral("/nonexistent/"));
        QVERIFY(FindVendor(QStringLiteral("V1"))[0].isEmpty());
        QCOMPARE(log.titles(), QStringList{QStringLiteral("依廠商代號取得廠商資料錯誤")});
        // The vendor failure is already in the log, so only the last title is compared.
        FindEmployee(QStringLiteral("E1"));
        QCOMPARE(log.titles().last(), QStringLiteral("依員工代號取得員工資料錯誤"));
    }

    void phraseCombo()
    {
        CoreFixture f;
        db::Connection c = f.open();
        // Codes are inserted out of order: sorted, the category gives 001, 003, 004. The NULL
        // content of 004 stays in the list as an empty entry.
        c.exec(QStringLiteral(R"(insert into "片語資料" ("代號","類別","內容") values
            ('003','Q-營業性質','出版社'), ('001','Q-營業性質',' 印刷廠 '), ('002','J-單位','張'), ('004','Q-營業性質',NULL))"));
        QCOMPARE(PhrasesOfCategory(c, QStringLiteral("Q-營業性質")),
                 QStringList({QStringLiteral("印刷廠"), QStringLiteral("出版社"), QString()}));
        ctx.ConnectionString = f.connectionString();
        QComboBox box;
        // Edit text only takes effect in an editable combo box, and the checks on typed text
        // depend on it.
        box.setEditable(true);
        box.setEditText(QStringLiteral("typed"));
        FillPhraseCombo(QStringLiteral("Q-營業性質"), &box);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(0), QStringLiteral("印刷廠"));
        // FillPhraseCombo clears what was typed, whereas FillPhraseList further down leaves it
        // alone.
        QCOMPARE(box.currentText(), QString());
        FillPhraseCombo(QStringLiteral("Q-營業性質"), &box); // twice does not double the list
        QCOMPARE(box.count(), 3);
        box.setEditText(QStringLiteral("kept"));
        FillPhraseList(QStringLiteral("J-單位"), &box);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.currentText(), QStringLiteral("kept"));
        // A category without phrases empties the list without a message; only a failing database
        // causes one.
        FillPhraseList(QStringLiteral("無此類別"), &box);
        QCOMPARE(box.count(), 0);
        QVERIFY(log.boxes.empty());
        ctx.ConnectionString = BuildConnectionString(QString(), QStringLiteral("/nonexistent/"));
        FillPhraseCombo(QStringLiteral("J-單位"), &box);
        QCOMPARE(log.titles(), QStringList{QStringLiteral("依類別項目取得片語資料錯誤")});
    }

    void companyCard()
    {
        CoreFixture f;
        db::Connection c = f.open();
        // With no row the plain read gives an empty result, and the caller decides what that
        // means. RequireCompanyCard turns the same case into an error.
        QVERIFY(!ReadCompanyCard(c));
        // No row: the one refusal every print shows.
        try {
            RequireCompanyCard(c);
            QFAIL("no refusal");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("查無公司基本資料!"));
            QCOMPARE(e.kind(), db::Error::Kind::NotFound);
        }
        c.exec(QStringLiteral(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真","請款名稱") values
            (' 大明製版 ','台北市',NULL,'02-2','大明製版股份有限公司'), ('第二列','x','y','z','w'))"));
        // With two rows stored the first one supplies the heading. The second differs in every
        // column, so a mix of both would show.
        const CompanyCard card = RequireCompanyCard(c);
        QCOMPARE(card.name, QStringLiteral("大明製版"));
        QCOMPARE(card.address, QStringLiteral("台北市"));
        QCOMPARE(card.phone, QString());
        QCOMPARE(card.fax, QStringLiteral("02-2"));
        // Only the name is replaced by the one for billing; the address is carried over from the
        // card.
        const CompanyCard billing = BillingHeading(card);
        QCOMPARE(billing.name, QStringLiteral("大明製版股份有限公司"));
        QCOMPARE(billing.address, QStringLiteral("台北市"));
    }
};

// QComboBox is a widget and needs a QApplication, which the guiless main does not create.
QTEST_MAIN(TestFinders)
#include "tst_finders.moc"
