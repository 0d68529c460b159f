// The invoice rules without a window: numbering from the rolls, tax, line amounts, the
// date checks, the save that keeps the printed flag and writes all or nothing, the delete,
// and the print rows of the valid invoices filled to whole forms of four lines.
#include "invofixture.h"

#include "programs/invoprint/invoices.h"
#include "programs/invoprint/rptinvoprint.h"

#include <QtTest>

using namespace invoprint;

// Calls the rules directly on a database connection, with no window or fixed clock. What an
// Invoice or a choice leads to is read back through the fixture, so the checks see the stored rows
// and not the state of an object.
class TestInvoices : public QObject {
    Q_OBJECT

private slots:
    // An empty proposal means that no number can be given; the caller then gets an empty text and
    // not an error.
    void numbering_data()
    {
        QTest::addColumn<QStringList>("rolls");
        QTest::addColumn<QStringList>("invoices"); // a trailing "*" marks a void invoice
        QTest::addColumn<QString>("proposal");
        QTest::newRow("next in the roll, void counts")
            << QStringList{"AB00000001"} << QStringList{"AB00000007", "AB00000012*"} << "AB00000013";
        // Without a roll the numbering goes on from the highest number as text: AC00000001 comes
        // after AB99999998 although its serial is smaller.
        QTest::newRow("text order, no roll") << QStringList{} << QStringList{"AB99999998", "AC00000001"} << "AC00000002";
        QTest::newRow("first of the roll") << QStringList{"AB00000001"} << QStringList{} << "AB00000001";
        QTest::newRow("no roll, no invoice") << QStringList{} << QStringList{} << "";
        // A roll holds 250 numbers, so the one from 1 ends at 250. 251 must not be proposed; the
        // next unused roll starts at 501.
        QTest::newRow("roll ended, next free roll")
            << QStringList{"AB00000001", "CD00000501"} << QStringList{"AB00000250"} << "CD00000501";
        QTest::newRow("roll ended, none left") << QStringList{"AB00000001"} << QStringList{"AB00000250"} << "";
        // The serial has eight digits and can't go beyond 99999999, and the letters are not
        // advanced.
        QTest::newRow("last serial") << QStringList{} << QStringList{"AB99999999"} << "";
        QTest::newRow("bad rows skipped, repeats once")
            << QStringList{"", "ab12", "AB00000001", "AB00000001"} << QStringList{} << "AB00000001";
        // The rolls are compared after trimming, so neither the blanks nor the order in which they
        // were entered decides which comes first.
        QTest::newRow("lowest roll first") << QStringList{"CD00000501", " AB00000001 "} << QStringList{} << "AB00000001";
        // The highest number, 750, is the last of the roll from 501 (501 + 249), although it is
        // entered before 600. That roll is finished, and of the two unused ones the lower is
        // taken, even though it sorts before the used one.
        QTest::newRow("used roll skipped")
            << QStringList{"AB00000001", "CD00000501", "EF00000001"} << QStringList{"CD00000750", "CD00000600"}
            << "AB00000001";
    }
    void numbering()
    {
        QFETCH(QStringList, rolls);
        QFETCH(QStringList, invoices);
        QFETCH(QString, proposal);
        InvoFixture f;
        for (const QString& r : rolls)
            f.roll("1130506", r);
        f.roll("1130304", "ZZ00000001"); // another period's roll is never taken
        f.invoice("ZZ00000005", "1130304");
        // Taken by value because the trailing "*" is cut off before the number is stored.
        for (QString n : invoices) {
            const bool voided = n.endsWith('*');
            n.remove('*');
            f.invoice(n, "1130506", voided ? "Y" : "N");
        }
        QCOMPARE(NextInvoiceNumber(f.open(), "1130506"), proposal);
    }

    void tax_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("tax");
        QTest::addColumn<int>("grand");
        // The tax is 5 percent rounded half up: 10 gives 0.5 and so 1, 30 gives 1.5 and so 2. The
        // case of 10 matters, since rounding half to even would give 0.
        QTest::newRow("應稅 10") << "應稅" << 10 << 1 << 11;
        QTest::newRow("應稅 30") << "應稅" << 30 << 2 << 32;
        QTest::newRow("應稅 1200") << "應稅" << 1200 << 60 << 1260;
        QTest::newRow("零稅率") << "零稅率" << 30 << 0 << 30;
        QTest::newRow("免稅") << "免稅" << 30 << 0 << 30;
        QTest::newRow("empty") << "" << 30 << 0 << 30;
    }
    void tax()
    {
        QFETCH(QString, kind);
        QFETCH(int, total);
        QFETCH(int, tax);
        QFETCH(int, grand);
        // Money is held as whole multiples of kMoneyUnit, so the plain numbers of the table are
        // scaled on both sides before they are compared.
        const InvoiceTax t = ComputeInvoiceTax(total * orvane::kMoneyUnit, kind);
        QCOMPARE(t.tax, tax * orvane::kMoneyUnit);
        QCOMPARE(t.grand, grand * orvane::kMoneyUnit);
    }

    void lineAmount()
    {
        QCOMPARE(LineAmount("3", "12.5"), QStringLiteral("38"));
        QCOMPARE(LineAmount("3.00", "12.500"), QStringLiteral("38"));
        QCOMPARE(LineAmount("1.15", "10"), QStringLiteral("12")); // 11.5 exactly, not 11.499…
        // A missing quantity counts as zero and doesn't make the amount empty.
        QCOMPARE(LineAmount("", "12.5"), QStringLiteral("0"));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" refused
        QTest::newRow("seven digits") << "1130510" << "113-05-10";
        // Six digits are read as a two-digit year, which is padded to three: 990102 becomes
        // 099-01-02.
        QTest::newRow("six digits") << "990102" << "099-01-02";
        QTest::newRow("dashed") << "113-05-10" << "113-05-10";
        QTest::newRow("month 13") << "113-13-01" << "";
        QTest::newRow("Feb 30") << "1130230" << "";
        QTest::newRow("letters") << "11305aa" << "";
        QTest::newRow("empty") << "" << "";
    }
    void dates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // A refusal comes back as no value; value_or turns it into the empty text used in the
        // table.
        QCOMPARE(EntryDateText(typed).value_or(QString()), stored);
    }

    void billingMonths()
    {
        // The fallback "x" can't be a month, so a refusal would show up as a mismatch. Four digits
        // are padded to five, but three digits are too few for a year and a month.
        QCOMPARE(BillingMonthText("9912").value_or("x"), QStringLiteral("09912"));
        QCOMPARE(BillingMonthText("11305").value_or("x"), QStringLiteral("11305"));
        QVERIFY(!BillingMonthText("11313"));
        QVERIFY(!BillingMonthText("113"));
    }

    void editKeepsThePrintedFlagAndRenumbersLines()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "Y", 3);
        Invoice inv;
        inv.number = "AB00000001";
        inv.period = "1130506";
        inv.voided = "Y";
        // Two lines replace the three stored ones, as if the middle one had been deleted. The
        // numbers must close up to 1 and 2 instead of keeping 1 and 3.
        inv.lines = {{"P01", "一", "1", "10", "10"}, {"", "三", "2", "5", "10"}};
        db::Connection c = f.open();
        // False means an existing invoice, and the last argument is the number it is stored under.
        // The Invoice filled here says nothing of the print mark, so the stored Y has to survive
        // the save.
        SaveInvoice(c, inv, false, "AB00000001");
        QCOMPARE(f.value("AB00000001", "列印"), QStringLiteral("Y"));
        QCOMPARE(f.value("AB00000001", "作廢"), QStringLiteral("Y"));
        QStringList lines;
        for (const db::Row& r : c.query(R"(select "序", "發票品名" from "發票明細" order by "序")"))
            lines << r.text(0) + r.text(1);
        QCOMPARE(lines, (QStringList{"1一", "2三"}));
        // a new invoice is unprinted
        inv.number = "AB00000002";
        SaveInvoice(c, inv, true, {});
        QCOMPARE(f.value("AB00000002", "列印"), QStringLiteral("N"));
    }

    void renameTakesTheLines()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 2);
        Invoice inv;
        inv.number = "AB00000009";
        inv.lines = {{"", "一", "1", "10", "10"}};
        db::Connection c = f.open();
        // The new number is in the Invoice, the old one in the last argument. One line is left in
        // the whole table, so nothing remains under the old number.
        SaveInvoice(c, inv, false, "AB00000001");
        QCOMPARE(f.count("Invoprint"), 1);
        QCOMPARE(c.scalar(R"(select count(*) from "發票明細" where "發票號碼" = 'AB00000009')").toInt(), 1);
        QCOMPARE(f.count("發票明細"), 1);
    }

    void duplicateWritesNothing()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506");
        Invoice inv;
        inv.number = "AB00000001";
        inv.lines = {{"", "一", "1", "10", "10"}};
        db::Connection c = f.open();
        try {
            SaveInvoice(c, inv, true, {});
            // Reached only if the save didn't throw. The handler then asks for a duplicate key in
            // particular, so another database error fails the test too.
            QFAIL("saved a duplicate");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(f.count("Invoprint"), 1);
        QCOMPARE(f.count("發票明細"), 1);
    }

    void deleteTakesTheLines()
    {
        InvoFixture f;
        // Printed on purpose: the mark doesn't stop the delete. The one line left at the end
        // belongs to the other invoice.
        f.invoice("AB00000001", "1130506", "N", "Y", 3);
        f.invoice("AB00000002", "1130506");
        db::Connection c = f.open();
        DeleteInvoice(c, "AB00000001");
        QCOMPARE(f.count("Invoprint"), 1);
        QCOMPARE(f.count("發票明細"), 1);
    }

    // The rows are rounded up to the next multiple of four, with one form as the minimum: 0 lines
    // still give 4 rows and 5 lines give 8.
    void printRows_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        QTest::newRow("0") << 0 << 4;
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("2") << 2 << 4;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 8;
    }
    void printRows()
    {
        QFETCH(int, lines);
        QFETCH(int, rows);
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", lines);
        db::Connection c = f.open();
        const report::Table t = orvane::ReadDocumentRows(c, InvoicePrintSpec(), DocumentChoiceOf({InvoiceChoice::Single, "AB00000001", {}}));
        QCOMPARE(t.rowCount(), rows);
        if (lines > 0) {
            // The column comes first and the row second, both counted from 0.
            QCOMPARE(t.text(7, 0), QStringLiteral("製版費1"));
            QCOMPARE(t.text(8, 0), QStringLiteral("2.5"));
            QCOMPARE(t.text(10, 0), QStringLiteral("1200"));
        }
        // The last row holds a line only when the form is exactly full, as with 4 lines. Otherwise
        // it is a filler with an empty name, which still carries the customer title checked next.
        QCOMPARE(t.text(7, rows - 1), lines == rows ? QStringLiteral("製版費%1").arg(rows) : QString());
        QCOMPARE(t.text(4, rows - 1), QStringLiteral("大同印刷股份有限公司"));
        QCOMPARE(f.count("發票明細報表"), 0); // rolled back
    }

    void chosenInvoicesAreValidOnly()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506");
        f.invoice("AB00000002", "1130506", "Y");
        f.invoice("AB00000003", "1130506");
        db::Connection c = f.open();
        QCOMPARE(ChosenInvoices(c, {InvoiceChoice::Single, "AB00000002", {}}), QStringList());
        QCOMPARE(ChosenInvoices(c, {InvoiceChoice::Range, "AB00000003", "AB00000001"}), QStringList());
        QCOMPARE(ChosenInvoices(c, {InvoiceChoice::All, {}, {}}), (QStringList{"AB00000001", "AB00000003"}));
        const report::Table t = orvane::ReadDocumentRows(c, InvoicePrintSpec(), DocumentChoiceOf({InvoiceChoice::All, {}, {}}));
        // Two valid invoices of one line each are filled to four rows each. InvoicesOfRows must
        // then name each invoice once, not once per row.
        QCOMPARE(t.rowCount(), 8);
        QCOMPARE(InvoicesOfRows(t), (QStringList{"AB00000001", "AB00000003"}));
        MarkInvoicesPrinted(c, InvoicesOfRows(t));
        QCOMPARE(f.value("AB00000001", "列印"), QStringLiteral("Y"));
        QCOMPARE(f.value("AB00000002", "列印"), QStringLiteral("N"));
    }

    // Both connections stay open while the two prints are read one after the other. Each table
    // must hold its own invoice only: 1 line makes 4 rows, 5 lines make 8.
    void interleavedPrintsReadOwnRows()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 1);
        f.invoice("AB00000002", "1130506", "N", "N", 5);
        db::Connection a = f.open();
        db::Connection b = f.open();
        const report::Table ta = orvane::ReadDocumentRows(a, InvoicePrintSpec(), DocumentChoiceOf({InvoiceChoice::Single, "AB00000001", {}}));
        const report::Table tb = orvane::ReadDocumentRows(b, InvoicePrintSpec(), DocumentChoiceOf({InvoiceChoice::Single, "AB00000002", {}}));
        QCOMPARE(InvoicesOfRows(ta), QStringList{"AB00000001"});
        QCOMPARE(ta.rowCount(), 4);
        QCOMPARE(InvoicesOfRows(tb), QStringList{"AB00000002"});
        QCOMPARE(tb.rowCount(), 8);
    }
};

// A QCoreApplication is enough here, so these tests need no display platform.
QTEST_GUILESS_MAIN(TestInvoices)
#include "tst_invoices.moc"
