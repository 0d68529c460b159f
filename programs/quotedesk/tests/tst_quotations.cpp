// The quotation rules: amounts, numbering, the writes of save, rename, copy and delete,
// the deal mark, the query and the print rows, and the rights of the two sibling buttons.
#include "quotefixture.h"

#include "programs/quotedesk/quotations.h"

#include "shared/core/records/numbering.h"
#include "shared/recordform/documentprint.h"

#include <QtTest>

using namespace quotedesk;

namespace {

// Builds a quotation in memory without storing it. The header's figures fit each other, 1000 over
// 3 being 333.333, but its sum is not that of the lines. A line's 2.00 × 0.250 is 0.5, entered as
// the rounded amount 1.
Quotation sample(const QString& number, int lines)
{
    Quotation q;
    q.header.number = number;
    q.header.date = QStringLiteral("1151215");
    q.header.customer = QStringLiteral("C01");
    q.header.name = QStringLiteral("海報");
    q.header.quantity = QStringLiteral("3");
    q.header.unitPrice = QStringLiteral("333.333");
    q.header.taxKind = QStringLiteral("外稅");
    q.header.sum = QStringLiteral("1000");
    q.header.won = QStringLiteral("N");
    for (int i = 1; i <= lines; ++i)
        q.lines.push_back({QStringLiteral("項%1").arg(i), QStringLiteral("內%1").arg(i), QStringLiteral("2.00"),
                           QStringLiteral("張"), QStringLiteral("0.250"), QStringLiteral("1")});
    return q;
}

} // namespace

// A slot with a _data partner runs once for each of its rows, and the tests that need a database
// construct their fixture inside the slot. Stored quotations therefore do not carry over from one
// row or test to the next.
class TestQuotations : public QObject {
    Q_OBJECT

private slots:
    void lineAmounts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("amount");
        // 3 × 12.5 is 37.5, and the amount is a whole number, 38.
        QTest::newRow("37.5 rounds up") << "3" << "12.5" << "3.00" << "12.500" << "38";
        // 2 × 0.25 is exactly 0.5; rounding half to even would give 0 here, so the row pins the
        // direction.
        QTest::newRow("0.5 away from zero") << "2" << "0.25" << "2.00" << "0.250" << "1";
        // An empty quantity stays empty when formatted instead of turning into 0.00, yet counts as
        // 0 in the amount.
        QTest::newRow("empty counts 0") << "" << "5" << "" << "5.000" << "0";
    }
    void lineAmounts()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, q);
        QFETCH(QString, p);
        QFETCH(QString, amount);
        // Quantities are shown with two decimals and prices with three.
        QCOMPARE(FormatCell(quantity, 2), q);
        QCOMPARE(FormatCell(price, 3), p);
        QCOMPARE(LineAmount(quantity, price), amount);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        // 5 percent of 1010 is 50.5, which rounds to 51, and the total adds the rounded tax: 1010
        // + 51 = 1061.
        QTest::newRow("1010 at 5") << QStringList{"1000", "10"} << 5.0 << "1010" << "51" << "1061";
        QTest::newRow("no lines") << QStringList{} << 5.0 << "0" << "0" << "0";
        // Text that is no number adds 0 and does not stop the summing, so abc and 20 give 20.
        QTest::newRow("text counts 0") << QStringList{"abc", "20"} << 0.0 << "20" << "0" << "20";
    }
    void totals()
    {
        QFETCH(QStringList, amounts);
        QFETCH(double, rate);
        const QuoteTotals t = SumQuoteLines(std::vector<QString>(amounts.begin(), amounts.end()), rate);
        QTEST(t.sum, "sum");
        QTEST(t.tax, "tax");
        QTEST(t.total, "total");
    }

    void dealPrice_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("unit"); // empty: nothing happens
        QTest::addColumn<QString>("total");
        // 1000 / 3 is cut to three decimals as 333.333. Multiplied back it is 999.999, which
        // rounds to the 1000 expected as total.
        QTest::newRow("1000 over 3") << "3" << "1000" << "333.333" << "1000";
        QTest::newRow("empty quantity") << "" << "1000" << "" << "";
        QTest::newRow("quantity 0") << "0" << "1000" << "" << "";
        // A zero written with decimals must be caught by value, as a comparison with the text 0
        // would let it through to the division.
        QTest::newRow("quantity 0.0") << "0.0" << "1000" << "" << "";
        // A sum of 0 yields no deal price either, although the division itself would work.
        QTest::newRow("sum 0") << "3" << "0" << "" << "";
    }
    void dealPrice()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, sum);
        QFETCH(QString, unit);
        QFETCH(QString, total);
        const std::optional<DealPrice> d = ComputeDealPrice(quantity, sum);
        // An empty expected unit means that no result may come back, so the values are compared
        // just when there is one.
        QCOMPARE(d.has_value(), !unit.isEmpty());
        if (d) {
            QCOMPARE(d->unitPrice, unit);
            QCOMPARE(d->total, total);
        }
        // Does not depend on the data row: the total worked out from quantity and rounded unit
        // price has to come back to 1000.
        QCOMPARE(DealTotal(QStringLiteral("3"), QStringLiteral("333.333")), QStringLiteral("1000"));
    }

    void numbering_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // For 15 March 2006 the number is the year less 1911 in three digits, 095, then the month
        // 03 and a four-digit sequence starting at 0001.
        QTest::newRow("none") << QStringList{} << "095030001";
        QTest::newRow("after 0099") << QStringList{"095030099"} << "095030100";
        // The next number follows the highest one stored; the free places 0002 to 0006 are not
        // filled.
        QTest::newRow("gaps") << QStringList{"095030001", "095030007"} << "095030008";
        // Counting is by month: the 0050 of February and the later-sorting 095040003 of April
        // leave March at 0002, so 0003 follows.
        QTest::newRow("other months ignored") << QStringList{"095020050", "095040003", "095030002"} << "095030003";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QuoteFixture f;
        for (const QString& n : stored)
            f.quotation(n);
        db::Connection c = f.open();
        QTEST(NextQuoteNumber(c, QDate(2006, 3, 15)), "next");
    }

    // A number refused as a duplicate is drawn anew by the next save; a typed one is kept.
    void redrawAfterADuplicate()
    {
        QuoteFixture f;
        f.quotation("095030001");
        db::Connection c = f.open();
        orvane::DrawnNumber drawn;
        // Queries the database at each call, which is how the second draw gets to see the number
        // stored in between.
        const auto draw = [&] { return NextQuoteNumber(c, QDate(2006, 3, 15)); };
        // An empty key asks for a number to be drawn.
        QCOMPARE(drawn.keyForSave(QString(), draw), QStringLiteral("095030002"));
        f.quotation("095030002"); // another workstation committed it first
        // The key passed in is the one drawn before, so it is replaced with a fresh draw instead
        // of being kept as if typed.
        QCOMPARE(drawn.keyForSave(QStringLiteral("095030002"), draw), QStringLiteral("095030003"));
    }

    void addEditRenameDelete()
    {
        QuoteFixture f;
        db::Connection c = f.open();
        {
            db::Transaction tx(c);
            // true stores a new quotation, and the old number is left empty. The edits below pass
            // false together with the number the quotation is stored under.
            WriteQuotation(c, sample("115120001", 3), true, QString());
            // The counts below read through another connection, so the write has to be committed
            // first.
            tx.commit();
        }
        QCOMPARE(f.count("報價明細", "115120001"), 3);
        // No where clause is needed, as this is the one quotation stored so far.
        QCOMPARE(f.scalar(R"(select "成交單價" from "報價資料")").toDouble(), 333.333);
        // Lines take their 序 from their position in the vector, counted from 1.
        QCOMPARE(f.scalar(R"(select "序" from "報價明細" where "項目" = '項3')").toInt(), 3);

        // Edit in place under a new number: header and lines move, one line fewer.
        Quotation q = sample("115120009", 2);
        {
            db::Transaction tx(c);
            WriteQuotation(c, q, false, QStringLiteral("115120001"));
            tx.commit();
        }
        // Nothing may remain under the old number, and the two new lines replace the former three
        // instead of joining them.
        QCOMPARE(f.count("報價資料", "115120001"), 0);
        QCOMPARE(f.count("報價資料", "115120009"), 1);
        QCOMPARE(f.count("報價明細", "115120009"), 2);
        QCOMPARE(f.count("報價明細", "115120001"), 0);

        // A rename onto a number in use fails and changes nothing.
        f.quotation("115120002", "C01", "1151201", 1);
        bool duplicate = false;
        try {
            // Declared inside the try block, so the transaction ends without a commit before the
            // counts are taken.
            db::Transaction tx(c);
            WriteQuotation(c, sample("115120002", 0), false, QStringLiteral("115120009"));
            tx.commit();
        } catch (const db::Error& e) {
            // Another database error would also land here; the flag makes sure the failure is the
            // duplicate key.
            duplicate = e.isDuplicateKey();
        }
        QVERIFY(duplicate);
        // The quotation being renamed keeps its two lines and the one already using the number
        // keeps its one, although the refused write had no lines at all.
        QCOMPARE(f.count("報價明細", "115120009"), 2);
        QCOMPARE(f.count("報價明細", "115120002"), 1);

        // A row deleted meanwhile fails the edit.
        QVERIFY_THROWS_EXCEPTION(db::Error, {
            db::Transaction tx(c);
            WriteQuotation(c, sample("115120005", 0), false, QStringLiteral("115120005"));
        });

        {
            db::Transaction tx(c);
            // Puts a row into the work table as well, to show that the deletion clears 報價單 along
            // with the lines in 報價明細.
            c.exec(R"(insert into "報價單" ("報價單號","序") values ('115120009', 1))");
            DeleteQuotationDependents(c, QStringLiteral("115120009"));
            tx.commit();
        }
        QCOMPARE(f.count("報價明細", "115120009"), 0);
        QCOMPARE(f.count("報價單", "115120009"), 0);
    }

    void markWon()
    {
        QuoteFixture f;
        f.quotation("115120001");
        db::Connection c = f.open();
        // The result is the number of quotations marked. For an unknown number it is 0 and no
        // error is raised.
        QCOMPARE(MarkQuotationWon(c, QStringLiteral("115120001")), 1);
        QCOMPARE(f.scalar(R"(select "成交狀態" from "報價資料")").toString(), QStringLiteral("Y"));
        QCOMPARE(MarkQuotationWon(c, QStringLiteral("115129999")), 0);
    }

    void query_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("number prefix") << 0 << "11512" << "1151101" << "1151231" << QStringList{"115120002", "115120001"};
        // 1512 occurs inside both stored numbers but not at their start, so a search for contained
        // text would find them and this one must not.
        QTest::newRow("number prefix misses") << 0 << "1512" << "1151101" << "1151231" << QStringList{};
        // A typed underscore works as a wildcard for one character: 1151_0001 matches 115120001
        // and, because of the last digit, not 115120002.
        QTest::newRow("typed wildcard") << 0 << "1151_0001" << "1151101" << "1151231" << QStringList{"115120001"};
        QTest::newRow("short name contains") << 2 << "同印" << "1151101" << "1151231" << QStringList{"115120001"};
        QTest::newRow("code prefix") << 1 << "C0" << "1151101" << "1151231" << QStringList{"115120002", "115120001"};
        QTest::newRow("name contains") << 3 << "曆" << "1151101" << "1151231" << QStringList{"115120002", "115120001"};
        // The start date lies after 1151201, which drops the first quotation and keeps the one of
        // 1151210.
        QTest::newRow("date range") << 0 << "" << "1151205" << "1151231" << QStringList{"115120002"};
        QTest::newRow("end before start") << 0 << "" << "1151231" << "1151101" << QStringList{};
        // The quote character must reach the database as a bound value. It then finds nothing,
        // where text pasted into the statement would break it.
        QTest::newRow("quote is a value") << 3 << "'" << "1151101" << "1151231" << QStringList{};
    }
    void query()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QuoteFixture f;
        f.quotation("115120001", "C01", "1151201");
        f.quotation("115120002", "C02", "1151210");
        f.quotation("115120003", "C09", "1151210"); // no such customer: never found
        const QuoteQuery q = BuildQuoteQuery(option, text, from, to);
        // Filled from column 7, the quotation number, in the order of the result, so the
        // comparison checks the sorting too: 115120002 comes before 115120001.
        QStringList found;
        for (const db::Row& r : f.open().query(q.sql, q.params))
            found << r.text(7);
        QTEST(found, "found");
    }

    void printRows_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        // A quotation without lines still gets one page of 15 rows, so its header and totals can
        // print.
        QTest::newRow("no lines") << 0 << 15;
        QTest::newRow("3 lines") << 3 << 15;
        // Exactly fifteen lines fill the page and must not start a second one; the sixteenth line
        // below does, giving 30 rows.
        QTest::newRow("15 lines") << 15 << 15;
        QTest::newRow("16 lines") << 16 << 30;
    }
    void printRows()
    {
        QFETCH(int, lines);
        QFETCH(int, rows);
        QuoteFixture f;
        f.quotation("115120001", "C01", "1151201", lines);
        db::Connection c = f.open();
        const report::Table t =
            orvane::ReadDocumentRows(c, QuotePrintSpec(), {orvane::DocumentChoice::Single, "115120001", {}});
        QCOMPARE(t.rowCount(), rows);
        QCOMPARE(t.text(4, 0), QStringLiteral("大同印刷股份有限公司"));
        QCOMPARE(t.text(0, 0), QStringLiteral("東方製版"));
        // The last row is padding in the cases with fewer lines than rows, and it has the number
        // too. The report compares the numbers of neighbouring rows to tell a continued quotation
        // from a finished one.
        QCOMPARE(t.text(10, rows - 1), QStringLiteral("115120001"));
        QCOMPARE(t.text(13, 0), lines ? QStringLiteral("項1") : QString());
        // Column 27 is the row's sequence, which runs on through the padding up to the row count.
        QCOMPARE(t.text(27, rows - 1).toInt(), rows);
        // The work table is shared: the print leaves it as it found it.
        QCOMPARE(f.scalar(R"(select count(*) from "報價單")").toInt(), 0);
    }

    void printRenumbersGapsAndRanges()
    {
        QuoteFixture f;
        f.quotation("115120001");
        f.quotation("115120002", "C02");
        db::Connection c = f.open();
        // Stored with gaps in 序, as 1, 3 and 7. The printed rows must close up: the second row
        // holds 序3, and the third, stored as 7, is numbered 3.
        for (int seq : {1, 3, 7})
            c.exec(R"(insert into "報價明細" ("項目","報價單號","序","小計") values (?, '115120001', ?, 1))",
                   {QStringLiteral("序%1").arg(seq), seq});
        const report::Table t = orvane::ReadDocumentRows(
            c, QuotePrintSpec(), {orvane::DocumentChoice::Range, "115120001", QStringLiteral("zzzzzzzzz")});
        // The upper end sorts after any number made of digits, so the range takes in both
        // quotations, each padded to 15 rows. The second one therefore begins at row 15.
        QCOMPARE(t.rowCount(), 30);
        QCOMPARE(t.text(13, 1), QStringLiteral("序3"));
        QCOMPARE(t.text(27, 2).toInt(), 3);
        QCOMPARE(t.text(10, 15), QStringLiteral("115120002"));
        // A range whose end lies before its start gives an empty table; the two ends are not
        // swapped.
        const report::Table none = orvane::ReadDocumentRows(
            c, QuotePrintSpec(), {orvane::DocumentChoice::Range, "115120002", QStringLiteral("115120001")});
        QCOMPARE(none.rowCount(), 0);
    }

    void rights_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("clientbook");
        QTest::addColumn<bool>("phrasebook");
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("0111") << "0111" << false << true;
        QTest::newRow("1110") << "1110" << true << false;
        // With two characters the last one still decides for the phrasebook, so its place is
        // counted from the end and not as the fourth. The first character decides for the
        // clientbook, as 0111 and 1110 show.
        QTest::newRow("11") << "11" << true << true;
    }
    void rights()
    {
        QFETCH(QString, detail);
        QTEST(ClientbookAllowed(detail), "clientbook");
        QTEST(PhrasebookAllowed(detail), "phrasebook");
    }

    void masterDataButtons()
    {
        // Just the text 1 enables the buttons; another digit such as 2 counts as off, and so does
        // an empty flag.
        for (const char* flag : {"2", "0", ""})
            QVERIFY(!MasterDataButtonsEnabled(QString::fromLatin1(flag)));
        QVERIFY(MasterDataButtonsEnabled(QStringLiteral("1")));
    }
};

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(TestQuotations)
#include "tst_quotations.moc"
