// The engine's page model: masks, paper, and the gallery layouts laid out page by page.
#include "platform/report/error.h"
#include "platform/report/fit.h"
#include "platform/report/format.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/tests/gallery.h"

#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace report;

namespace {

// Names the one SQLite connection that initTestCase opens and that fillBanks, the roster layouts
// and cleanupTestCase look up. An in-memory database belongs to its connection, so a layout given
// another name would not see the table.
const QString bankDb = QStringLiteral("tst_report_bank");

// Filled by position with braces, so the order of the fields is part of every test that builds a
// note. Only the receipt date can be left out.
struct Note {
    QString number;
    int lines;      // priced lines; the work table pads them to whole pages of eight
    QString total;
    // ROC date as YYYMMDD with a leading zero before year 100; this one prints as 93/01/15.
    QString received = QStringLiteral("0930115");
};

// Rows of the delivery-note query, column by column as the layout reads them.
Table noteRows(const QList<Note>& notes, bool pad = true)
{
    // The row count is worked out first because the table is created at its full size. Padding
    // rounds up to a multiple of eight in integer arithmetic: 3 lines give 10 / 8 * 8 = 8, 8 lines
    // stay 8, 9 lines give 16 / 8 * 8 = 16. The loop below must use the same formula, or it would
    // write past the last row or leave rows unfilled.
    int count = 0;
    for (const Note& n : notes)
        count += pad ? (n.lines + 7) / 8 * 8 : n.lines;
    // Nineteen columns because the highest index written below is 18.
    Table t(19, count);
    // Runs on through all notes, while i starts again at 0 for each one; the second of two padded
    // notes therefore begins at row 8 or a later multiple of eight.
    int r = 0;
    for (const Note& n : notes) {
        const int rows = pad ? (n.lines + 7) / 8 * 8 : n.lines;
        for (int i = 0; i < rows; ++i, ++r) {
            t.at(0, r) = QStringLiteral("C001");
            t.at(1, r) = QStringLiteral("大業印刷有限公司");
            t.at(2, r) = n.number;
            t.at(3, r) = i + 1;
            t.at(4, r) = QStringLiteral("台北市中正區重慶南路一段 10 號");
            t.at(5, r) = QStringLiteral("02-2311-0000");
            // The total is repeated on every row, fillers included, because the band that closes a
            // note is often fed by a filler row.
            t.at(13, r) = n.total;
            t.at(17, r) = n.received;
            t.at(18, r) = QStringLiteral("三月號月刊");
            // Filler rows carry the heading columns but leave 6 to 11 unset. That is what makes
            // them print as blank lines, and why counting fld類別 gives the number of priced lines
            // only.
            if (i < n.lines) {
                t.at(6, r) = QStringLiteral("CTP");
                t.at(7, r) = QStringLiteral("四色版 第 %1 台").arg(i + 1);
                t.at(8, r) = QStringLiteral("4");
                t.at(9, r) = QStringLiteral("組");
                t.at(10, r) = QStringLiteral("1250");
                t.at(11, r) = QStringLiteral("5000");
            }
        }
    }
    return t;
}

// The values follow the declaration order of NoteGlobals: name, address, telephone, fax, amounts
// choice, today's date. Inserting a field there shifts everything after it.
gallery::NoteGlobals noteGlobals(bool amounts = true)
{
    return {QStringLiteral("欣榮製版股份有限公司"), QStringLiteral("新北市中和區中山路二段 100 號"),
            QStringLiteral("02-2222-1111"), QStringLiteral("02-2222-1112"), amounts, QStringLiteral("1130501")};
}

// Counts the bands on a page through a control that prints once in each of them. The choice of
// marker matters: SideLeft appears in every delivery-note band, fld類別 only in bands with a priced
// line.
int bands(const Page& p, const QString& marker) { return int(p.itemsNamed(marker).size()); }

// Sales-person roster rows: per group a code, a name and a number of customers.
Table salesRows(const QList<std::tuple<QString, QString, int>>& groups)
{
    // The column order here must match the order of the values appended below, since rows are
    // added by position.
    Table t(QStringList{QStringLiteral("客戶代號"), QStringLiteral("客戶全銜"), QStringLiteral("電話1"),
                        QStringLiteral("傳真號碼"), QStringLiteral("統一編號"), QStringLiteral("聯絡人"),
                        QStringLiteral("通訊地址"), QStringLiteral("業務代號"), QStringLiteral("業務人員")});
    // Numbers customers across the groups, so codes never repeat: with groups of 2, 30 and 5 the
    // second group starts at C0002 and the third at C0032.
    int n = 0;
    for (const auto& [code, name, customers] : groups)
        for (int i = 0; i < customers; ++i, ++n)
            t.appendRow({QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("客戶 %1").arg(n),
                         QStringLiteral("02-1234-5678"), QStringLiteral("02-1234-5679"), QStringLiteral("12345678"),
                         QStringLiteral("陳先生"), QStringLiteral("台中市西區民權路 1 號"), code, name});
    return t;
}

// A register driven by its own counter: rows numbered 1.., a page break after every 25th
// row, a page header showing the first row of its page and a footer counting the page's rows.
class Register : public Layout {
public:
    // The base class and its sections exist before the reference members below are initialised,
    // and those run before this body. So fldFirst and fldPageRows are already in their sections
    // when the heights are set here.
    explicit Register(int rows) : Layout(QStringLiteral("Register")), rows_(rows)
    {
        // There is no record table: ActiveReport_FetchData delivers the rows until it sets eof.
        setUnbound();
        page().paperSize = paper::Letter;
        page().setMargins(500, 500, 500, 500);
        PageHeader.setHeight(500);
        Detail.setHeight(300);
        Detail.field(QStringLiteral("fldNo"), {0, 0, 1000, 300}).bind(QStringLiteral("No"));
        PageFooter.setHeight(600);
        // The second number is the page count of the finished document, so the text cannot be
        // final while pages are still being laid out.
        PageFooter.field(QStringLiteral("fldPage"), {0, 300, 3000, 300}).pageNumber(QStringLiteral("%1 / %2"));
    }
    Control& fldFirst = PageHeader.field(QStringLiteral("fldFirst"), {0, 0, 2000, 300});
    Control& fldPageRows = PageFooter.field(QStringLiteral("fldPageRows"), {0, 0, 1000, 300});

protected:
    // Rewinds the counter before the first fetch, so that rows are numbered from 1.
    void ActiveReport_ReportStart() override { next_ = 0; }
    // Each call either delivers one row by setting its field or reports the end without touching
    // the field. For 50 rows the first 50 calls deliver and the 51st sets eof.
    void ActiveReport_FetchData(bool& eof) override
    {
        if (next_ >= rows_) {
            eof = true;
            return;
        }
        setField(QStringLiteral("No"), ++next_);
    }
    // The header is formatted at the start of each page, which makes it the place to restart the
    // row count that the footer prints.
    void PageHeader_Format() override { pageRows_ = 0; }
    void Detail_Format() override
    {
        // The first row after the reset writes its number into a control of the header, which has
        // already been formatted. The test built on this layout expects the value to show, so
        // header values must still be open to change while the page fills.
        if (++pageRows_ == 1)
            fldFirst.setValue(value(QStringLiteral("No")));
        // Set on every row, both ways, because the setting stays on the section: without the None
        // branch row 26 would still ask for a break. The test also relies on next_ being the
        // current row's number here, so the following row must not have been fetched yet.
        Detail.setNewPage(next_ % 25 == 0 ? NewPage::After : NewPage::None);
    }
    // Formatted once the page's last row is in, so pageRows_ is complete: 25, 25 and 10 for 60
    // rows.
    void PageFooter_Format() override { fldPageRows.setValue(pageRows_); }

private:
    int rows_;
    int next_ = 0;
    int pageRows_ = 0;
};

// Statements per customer: each begins on a new page once the first has ended (the break
// is asked for by the footer, for the next header), with a sum per statement and overall.
class Statements : public Layout {
public:
    explicit Statements(Table rows) : Layout(QStringLiteral("Statements"))
    {
        setRecords(std::move(rows));
        page().setMargins(400, 400, 400, 400);
        // A statement ends when the key changes from one row to the next, so rows of one customer
        // have to stand together in the table.
        group(1).key(QStringLiteral("客戶"));
        GroupHeader1.setHeight(400);
        GroupHeader1.field(QStringLiteral("txt客戶"), {0, 0, 3000, 300}).bind(QStringLiteral("客戶"));
        Detail.setHeight(300);
        Detail.field(QStringLiteral("txt金額"), {3000, 0, 2000, 300}).bind(QStringLiteral("金額")).mask(QStringLiteral("#,##0"));
        // Sums a control of this section rather than a column. Being in the detail band it shows
        // the total so far: 1200 on the first row of customer A, 1234 on the second, printed
        // without a comma because it has no mask.
        Detail.field(QStringLiteral("txt累計"), {5000, 0, 2000, 300}).sum(QStringLiteral("txt金額"), Scope::Group, 1);
        GroupFooter1.setHeight(400);
        GroupFooter1.field(QStringLiteral("txt合計"), {3000, 0, 2000, 300}).sum(QStringLiteral("金額"), Scope::Group, 1)
            .mask(QStringLiteral("#,##0"));
        GroupFooter1.field(QStringLiteral("txt筆數"), {5000, 0, 1000, 300}).count(Scope::Group, 1);
        ReportFooter.setHeight(400);
        // Without a scope the sum runs over the whole report and is not cleared between customers.
        ReportFooter.field(QStringLiteral("txt總計"), {3000, 0, 2000, 300}).sum(QStringLiteral("金額"))
            .mask(QStringLiteral("#,##0.00"));
    }

protected:
    // Runs after the first header has printed, so the first statement causes no blank page. The
    // setting then stays on the header and every later statement starts on a new page.
    void GroupFooter1_Format() override { GroupHeader1.setNewPage(NewPage::Before); }
};

// The leave confirmation sheet's shape: pay months on pages of their own with the heading
// repeated, employees inside with a footer each; the handlers log the order of events.
class Confirmations : public Layout {
public:
    explicit Confirmations(Table rows) : Layout(QStringLiteral("Confirmations"))
    {
        setRecords(std::move(rows));
        page().setMargins(400, 300, 400, 1000);
        // The outer group. A change of month also closes the employee group inside it, so the
        // order of the two levels decides which footer comes first.
        group(1).key(QStringLiteral("發薪月份")).repeatHeader();
        group(2).key(QStringLiteral("員工代號"));
        GroupHeader1.setHeight(600);
        // The mask splits a five-digit ROC month: 11305 prints as 113/05.
        GroupHeader1.field(QStringLiteral("txt發薪月份"), {0, 0, 1440, 360}).bind(QStringLiteral("發薪月份"))
            .mask(QStringLiteral("###/##"));
        Detail.setHeight(300);
        Detail.field(QStringLiteral("txt員工代號"), {0, 0, 1080, 300}).bind(QStringLiteral("員工代號"));
        GroupFooter2.setHeight(300);
        GroupFooter2.field(QStringLiteral("txt筆數"), {1350, 0, 630, 300}).count(Scope::Group, 2);
        GroupFooter2.field(QStringLiteral("txt時數"), {2000, 0, 630, 300}).sum(QStringLiteral("時數"), Scope::Group, 2);
        GroupFooter1.setNewPage(NewPage::After); // height 0: the break is all it does
    }
    // Written by the five handlers below and compared as a whole in nestedGroups.
    QStringList log;

protected:
    void GroupHeader1_Format() override { log << QStringLiteral("GH1 ") + text(QStringLiteral("發薪月份")); }
    // This layout gives the second header no height and no controls, yet its handler is expected
    // in the log: a section that prints nothing still has its events.
    void GroupHeader2_Format() override { log << QStringLiteral("GH2 ") + text(QStringLiteral("員工代號")); }
    void Detail_Format() override { log << QStringLiteral("D"); }
    void GroupFooter2_Format() override { log << QStringLiteral("GF2 ") + text(QStringLiteral("員工代號")); }
    // Reads the row that closes the group. The test expects 11305 here although the next row
    // belongs to 11306, so the footer must be formatted before the record position moves on.
    void GroupFooter1_Format() override { log << QStringLiteral("GF1 ") + text(QStringLiteral("發薪月份")); }
};

// One envelope per row on DL paper, landscape: the group header holds the envelope.
class Envelopes : public Layout {
public:
    explicit Envelopes(Table rows) : Layout(QStringLiteral("Envelopes"))
    {
        setRecords(std::move(rows));
        // Turned on its side the sheet is 12472 by 6236 twips. Top and bottom margins of 500 leave
        // 5236, enough for the 4815-high header and too little for a second one.
        page().orientation = Orientation::Landscape;
        page().paperSize = paper::EnvelopeDL;
        page().setMargins(300, 500, 200, 500);
        group(1).key(QStringLiteral("客戶代號"));
        GroupHeader1.setHeight(4815);
        GroupHeader1.field(QStringLiteral("txt通訊地址"), {630, 2250, 9090, 810}).size(18).bind(QStringLiteral("通訊地址"));
        // Has no column of its own; ActiveReport_GroupHeader1_Format's override below composes the
        // text for each record.
        GroupHeader1.field(QStringLiteral("txt收件人"), {3870, 3960, 5850, 540}).size(18);
    }

protected:
    void GroupHeader1_Format() override
    {
        // A record without a contact yields an empty name, and only the salutation is printed.
        // Trimming keeps stray spaces of the stored name from widening the gap before it.
        GroupHeader1[QStringLiteral("txt收件人")].setText(text(QStringLiteral("聯絡人")).trimmed()
                                                         + QStringLiteral("  先生／小姐　啟"));
    }
    void GroupHeader1_BeforePrint() override
    {
        // Asks for the break only while records remain. Three rows give After, After, None and
        // thus three pages; a fixed After would leave it to the engine to drop a blank fourth.
        GroupHeader1.setNewPage(hasMoreRecords() ? NewPage::After : NewPage::None);
    }
};

} // namespace

// QtTest runs the private slots in the order declared here, with initTestCase first and
// cleanupTestCase last. A slot ending in _data supplies the rows for the slot of the same name,
// which then runs once per row.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void formatMask_data();
    void formatMask();
    void paperSize_data();
    void paperSize();
    void unknownPaperIsAnError();

    void rosterPages_data();
    void rosterPages();
    void rosterRange_data();
    void rosterRange();

    void deliveryNotePages_data();
    void deliveryNotePages();
    void deliveryNoteGeometry();
    void deliveryNoteWithoutAmounts();
    void deliveryNotesOfTwoJobs();

    void groupedRosterNumbersPagesPerGroup();
    void pageHeaderSeesItsOwnPage_data();
    void pageHeaderSeesItsOwnPage();
    void breakAskedByAnotherSectionAndSums();
    void nestedGroups();
    void envelopesOnePerPage();
    void unknownColumnIsAnError();
    void sectionWrapAndUtf8Names();
    void titleNamesTheDocumentsPrinted_data();
    void titleNamesTheDocumentsPrinted();
    void grownFieldPushesWhatLiesBelow();
    void grownBandMovesToTheNextPage();
    void stackedGrownFieldsPushTogether();
    void grownRowAfterABreakStaysUnderItsHeading();
    void shrinkToFit_data();
    void shrinkToFit();
    void bandTallerThanAPageIsAnError_data();
    void bandTallerThanAPageIsAnError();

private:
    // A plain private method, not a slot; as a slot it could be taken for a test.
    void fillBanks(int count);
};

// Opens the in-memory database and creates the table that the bank roster reads. If a check fails
// here, QtTest does not go on to the tests.
void TestReport::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), bankDb);
    // The data lives only as long as this connection stays open, so nothing is left on disk and
    // every user must go through bankDb.
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral(R"(create table "銀行資料" ("銀行代號" text primary key, "銀行名稱" text,
        "帳號" text, "聯絡電話" text, "傳真號碼" text))")));
}

void TestReport::cleanupTestCase()
{
    // The handle is a temporary that is gone by the end of the statement. removeDatabase expects
    // no handle or query on the connection to be left when it is called.
    QSqlDatabase::database(bankDb).close();
    QSqlDatabase::removeDatabase(bankDb);
}

// Replaces the table's content, so each data row of a test starts from exactly count banks
// whatever the previous one left behind.
void TestReport::fillBanks(int count)
{
    QSqlQuery q(QSqlDatabase::database(bankDb));
    QVERIFY(q.exec(QStringLiteral(R"(delete from "銀行資料")")));
    QVERIFY(q.prepare(QStringLiteral(R"(insert into "銀行資料" values (?, ?, ?, ?, ?))")));
    // Values are bound by position in the order of the table's columns. After exec the next
    // addBindValue starts at the first placeholder again, so the prepared insert serves the whole
    // loop.
    for (int i = 1; i <= count; ++i) {
        // Three digits with leading zeros make text order equal number order up to B999. The range
        // test and the page-by-page first keys depend on that.
        q.addBindValue(QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("第%1商業銀行中和分行").arg(i));
        q.addBindValue(QStringLiteral("0123-456-%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("02-2345-6789"));
        q.addBindValue(QStringLiteral("02-2345-6790"));
        QVERIFY(q.exec());
    }
}

// Each row gives a value, a mask and the text expected. The values keep their variant type on
// purpose of coverage: the same mask is tried on text and on numbers.
void TestReport::formatMask_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    const QString date = QStringLiteral("###/##/##");
    const QString month = QStringLiteral("###/##");
    const QString whole = QStringLiteral("###,###,##0");
    const QString money = QStringLiteral("#,##0.00");
    // The digits fill the mask from the right, giving 093/01/15, and a # place drops the leading
    // zero. Year 100 in the next row keeps all three digits.
    QTest::newRow("ROC date, year 093") << QVariant(QStringLiteral("0930115")) << date << QStringLiteral("93/01/15");
    QTest::newRow("ROC date, year 100") << QVariant(QStringLiteral("1000115")) << date << QStringLiteral("100/01/15");
    // Six digits leave the first place of the mask empty: 950309 becomes 95/03/09.
    QTest::newRow("ROC date as a number") << QVariant(950309) << date << QStringLiteral("95/03/09");
    QTest::newRow("ROC month, year 099") << QVariant(QStringLiteral("09907")) << month << QStringLiteral("99/07");
    QTest::newRow("ROC month, year 100") << QVariant(QStringLiteral("10007")) << month << QStringLiteral("100/07");
    // An empty value must give empty text, not the bare slashes of the mask.
    QTest::newRow("empty date") << QVariant(QString()) << date << QString();
    QTest::newRow("null") << QVariant() << whole << QString();
    QTest::newRow("blank text") << QVariant(QStringLiteral("  ")) << whole << QString();
    QTest::newRow("grouped") << QVariant(1234567) << whole << QStringLiteral("1,234,567");
    QTest::newRow("grouped zero") << QVariant(0) << whole << QStringLiteral("0");
    // Rounding half to even would give 1,060, so this row tells the two rules apart.
    QTest::newRow("grouped rounds half up") << QVariant(1060.5) << whole << QStringLiteral("1,061");
    QTest::newRow("negative") << QVariant(-1234) << QStringLiteral("#,##0") << QStringLiteral("-1,234");
    // Text is read as a number, its comma ignored, and then formatted afresh with the mask's own
    // decimals.
    QTest::newRow("text with commas") << QVariant(QStringLiteral("1,234")) << money << QStringLiteral("1,234.00");
    QTest::newRow("two decimals") << QVariant(1234.5) << money << QStringLiteral("1,234.50");
    QTest::newRow("twelve and a half") << QVariant(12.5) << money << QStringLiteral("12.50");
    QTest::newRow("zero with decimals") << QVariant(0) << money << QStringLiteral("0.00");
    // Rounding to two decimals carries into a fourth whole digit, so the thousands comma can only
    // be placed after rounding.
    QTest::newRow("carry into thousands") << QVariant(999.995) << money << QStringLiteral("1,000.00");
    // As stored, on purpose: the plain number.
    QTest::newRow("general number") << QVariant(1234.5) << QStringLiteral("General Number") << QStringLiteral("1234.5");
    QTest::newRow("general number, whole") << QVariant(80.0) << QStringLiteral("General Number") << QStringLiteral("80");
    QTest::newRow("decimal rounding") << QVariant(12.345) << QStringLiteral("0.00") << QStringLiteral("12.35");
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Expecting 2.68 requires rounding the decimal form of the number.
    QTest::newRow("binary below half") << QVariant(2.675) << QStringLiteral("0.00") << QStringLiteral("2.68");
    QTest::newRow("37.5 to whole") << QVariant(37.5) << QStringLiteral("0") << QStringLiteral("38");
    // The more telling of the two halves: 37.5 becomes 38 under half-to-even as well, but 50.5
    // would become 50.
    QTest::newRow("50.5 to whole") << QVariant(50.5) << QStringLiteral("0") << QStringLiteral("51");
    // Halves move away from zero on the negative side too; adding 0.5 and taking the floor would
    // give -2.
    QTest::newRow("away from zero") << QVariant(-2.5) << QStringLiteral("0") << QStringLiteral("-3");
    // The value rounds to zero, so its sign must be dropped after rounding rather than taken from
    // the input.
    QTest::newRow("no negative zero") << QVariant(-0.004) << QStringLiteral("0.00") << QStringLiteral("0.00");
    // The part after the semicolon formats negative values, and its parentheses take the place of
    // the minus sign.
    QTest::newRow("negative section") << QVariant(-5) << QStringLiteral("0.00;(0.00)") << QStringLiteral("(5.00)");
    // Text that cannot be read as a number passes through unchanged instead of printing as 0 or as
    // nothing.
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << whole << QStringLiteral("abc");
    QTest::newRow("no mask, whole double") << QVariant(1500.0) << QString() << QStringLiteral("1500");
    QTest::newRow("no mask, fraction") << QVariant(1500.5) << QString() << QStringLiteral("1500.5");
    // Without a mask the spaces of a text are kept, whereas blank text under a numeric mask above
    // prints as nothing.
    QTest::newRow("no mask, text") << QVariant(QStringLiteral(" A1 ")) << QString() << QStringLiteral(" A1 ");
}

void TestReport::formatMask()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // The qualifier is needed: inside this class the plain name finds the test method, not the
    // function under test.
    QCOMPARE(report::formatMask(value, mask), expected);
}

// Sizes are in twips, 1440 to the inch. Letter is 8.5 × 1440 = 12240 by 11 × 1440 = 15840; A4 is
// 210 mm / 25.4 × 1440 = 11905.5, rounded to 11906. An empty QSize() is invalid and stands for no
// custom size.
void TestReport::paperSize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("user");
    QTest::addColumn<QSize>("expected");
    const int portrait = int(Orientation::Portrait), landscape = int(Orientation::Landscape);
    QTest::newRow("Letter") << 1 << portrait << QSize() << QSize(12240, 15840);
    QTest::newRow("Letter landscape") << 1 << landscape << QSize() << QSize(15840, 12240);
    QTest::newRow("A4") << 9 << portrait << QSize() << QSize(11906, 16838);
    QTest::newRow("A4 landscape") << 9 << landscape << QSize() << QSize(16838, 11906);
    QTest::newRow("envelope DL landscape") << 27 << landscape << QSize() << QSize(12472, 6236);
    QTest::newRow("Chou #3 landscape") << 73 << landscape << QSize() << QSize(13323, 6803);
    QTest::newRow("half Letter") << 256 << portrait << QSize(12240, 7920) << QSize(12240, 7920);
    QTest::newRow("user size 255") << 255 << portrait << QSize(17008, 7930) << QSize(17008, 7930);
    // A code with a custom size: the size wins and the sheet lies as the size says.
    QTest::newRow("A4 code with a user size") << 9 << portrait << QSize(17008, 7920) << QSize(17008, 7920);
    // Asking for landscape must not swap a custom size; swapping would give 7920 by 12240.
    QTest::newRow("user size, landscape asked") << 256 << landscape << QSize(12240, 7920) << QSize(12240, 7920);
}

void TestReport::paperSize()
{
    QFETCH(int, code);
    QFETCH(int, orientation);
    QFETCH(QSize, user);
    QFETCH(QSize, expected);
    PageSetup p;
    p.paperSize = code;
    p.orientation = Orientation(orientation);
    // A default-constructed QSize is not valid, so rows without a custom size leave the width and
    // height at their defaults and the paper code decides.
    if (user.isValid()) {
        p.paperWidth = user.width();
        p.paperHeight = user.height();
    }
    QCOMPARE(p.size(), expected);
}

void TestReport::unknownPaperIsAnError()
{
    PageSetup p;
    p.paperSize = paper::User; // a user size without its width and height
    // The size must be refused when asked for, not replaced by some default sheet.
    QVERIFY_THROWS_EXCEPTION(report::Error, p.size());
}

void TestReport::rosterPages_data()
{
    QTest::addColumn<int>("banks");
    QTest::addColumn<QList<int>>("rowsPerPage");
    // 40 rows fill a page under the 2280-twip heading; the total needs 555 more.
    QTest::newRow("one bank") << 1 << QList<int>{1};
    // 85 banks split into 40 + 40 + 5, and the short last page has room for the total as well.
    QTest::newRow("three pages") << 85 << QList<int>{40, 40, 5};
    // Both pages are full, so the total moves on alone. The zero means a third page with heading
    // and total but no row.
    QTest::newRow("total alone on the last page") << 80 << QList<int>{40, 40, 0};
}

void TestReport::rosterPages()
{
    QFETCH(int, banks);
    QFETCH(QList<int>, rowsPerPage);
    fillBanks(banks);
    // "-9" asks for all records, so the page counts depend only on the number of banks inserted.
    gallery::rpt銀行名冊資料表 layout(bankDb, {QStringLiteral("-9"), QString(), QStringLiteral("欣榮製版股份有限公司")},
                                      QStringLiteral("113/05/01"));
    const Document doc = layout.run();
    QCOMPARE(doc.paper, QSize(12240, 15840));
    QCOMPARE(doc.pageCount(), int(rowsPerPage.size()));
    // The number of the bank expected at the top of the page, moved on by the rows of each page:
    // 1, 41, 81 for 85 banks.
    int first = 1;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& p = doc.pages[size_t(i)];
        // The heading on every page, numbered by the layout's own counter.
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("欣榮製版股份有限公司"));
        QVERIFY(p.contains(QStringLiteral("銀行名冊資料表")));
        QCOMPARE(p.text(QStringLiteral("txt印表日期")), QStringLiteral("113/05/01"));
        QCOMPARE(p.text(QStringLiteral("txt頁次")), QString::number(i + 1));
        QCOMPARE(bands(p, QStringLiteral("txt銀行代號")), rowsPerPage[i]);
        // A page that holds only the total has no bank row whose key or position could be checked.
        if (rowsPerPage[i] > 0) {
            QCOMPARE(p.text(QStringLiteral("txt銀行代號")), QStringLiteral("B%1").arg(first, 3, 10, QLatin1Char('0')));
            // Left margin 400 + column 180; top margin 500 + heading 2280 + 20 inside the band.
            QCOMPARE(p.item(QStringLiteral("txt銀行名稱"))->rect, QRect(400 + 1440, 500 + 2280 + 20, 3060, 270));
            // Index 1 is the second row of the page, one band height of 300 below the first: 3100
            // instead of 2800.
            if (rowsPerPage[i] > 1)
                QCOMPARE(p.item(QStringLiteral("txt帳號"), 1)->rect.top(), 500 + 2280 + 300 + 20);
        }
        first += rowsPerPage[i];
        // The total band belongs to the last page only. On the others text() is expected to be
        // empty for a control that did not print.
        const bool last = i == doc.pageCount() - 1;
        QCOMPARE(p.contains(QStringLiteral("合　　計：")), last);
        QCOMPARE(p.text(QStringLiteral("txt筆數")), last ? QString::number(banks) : QString());
    }
    const Item* rule = doc.pages[0].item(QStringLiteral("Line4"));
    QCOMPARE(rule->p1, QPoint(400 + 180, 500 + 1815));
    QCOMPARE(rule->weight, 3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(doc.pages[0].item(QStringLiteral("txt公司名稱"))->font, (Font{QStringLiteral("標楷體"), 20}));
    QCOMPARE(doc.pages[0].item(QStringLiteral("Label1"))->sides, int(AllSides));
}

void TestReport::rosterRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("keys");
    // With "-8" the second box holds the key of the single record.
    QTest::newRow("one record") << QStringLiteral("-8") << QStringLiteral("B007") << QStringList{QStringLiteral("B007")};
    // Both ends belong to the range.
    QTest::newRow("range") << QStringLiteral("B010") << QStringLiteral("B012")
                           << QStringList{QStringLiteral("B010"), QStringLiteral("B011"), QStringLiteral("B012")};
    // A quote in a range box is compared as a character like any other.
    QTest::newRow("range with a quote") << QStringLiteral("B011'") << QStringLiteral("B013")
                                        << QStringList{QStringLiteral("B012"), QStringLiteral("B013")};
}

void TestReport::rosterRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, keys);
    // Twenty banks leave rows on both sides of each range, so a filter that ignored one end would
    // show up as extra keys.
    fillBanks(20);
    gallery::rpt銀行名冊資料表 layout(bankDb, {from, to, QStringLiteral("欣榮製版")}, QStringLiteral("113/05/01"));
    const Document doc = layout.run();
    QCOMPARE(doc.pageCount(), 1);
    QStringList printed;
    // Collects the keys in the order in which they lie on the page, so the comparison checks the
    // sorting as well as the selection.
    for (const Item* it : doc.pages[0].itemsNamed(QStringLiteral("txt銀行代號")))
        printed << it->text;
    QCOMPARE(printed, keys);
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt筆數")), QString::number(keys.size()));
}

void TestReport::deliveryNotePages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("padded");
    QTest::addColumn<QStringList>("totals"); // fld合計 per page, "" when the page has no closing band
    // The total comes from the row data and is not added up: three lines of 5,000 would make
    // 15,000, but 12,345 is expected.
    QTest::newRow("three lines") << 3 << true << QStringList{QStringLiteral("12,345")};
    // Exactly one full page: the eighth row prints the closing band, and the break after it must
    // not open an empty page.
    QTest::newRow("eight lines") << 8 << true << QStringList{QStringLiteral("12,345")};
    // Nine lines are padded to 16 rows. The eighth band of page one closes with the words for
    // "continued", and only the sixteenth shows the total.
    QTest::newRow("nine lines") << 9 << true << QStringList{QStringLiteral("接 下 頁"), QStringLiteral("12,345")};
    QTest::newRow("seventeen lines") << 17 << true
                                     << QStringList{QStringLiteral("接 下 頁"), QStringLiteral("接 下 頁"),
                                                    QStringLiteral("12,345")};
    // Rows not padded to whole pages: the last page ends with an ordinary band.
    QTest::newRow("nine rows unpadded") << 9 << false << QStringList{QStringLiteral("接 下 頁"), QString()};
}

void TestReport::deliveryNotePages()
{
    QFETCH(int, lines);
    QFETCH(bool, padded);
    QFETCH(QStringList, totals);
    gallery::rpt送貨單_製版_xp note(noteGlobals());
    note.取得欲列印陣列資料(noteRows({{QStringLiteral("113050001"), lines, QStringLiteral("12345")}}, padded));
    const Document doc = note.run();
    QCOMPARE(doc.pageCount(), int(totals.size()));
    int printedLines = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& p = doc.pages[size_t(i)];
        // Every page has eight bands except the last one of an unpadded note, which holds the
        // remainder: 9 % 8 = 1. The remainder would be 0 for an unpadded multiple of eight, a case
        // the data rows do not include.
        const int expectedBands = padded || i + 1 < doc.pageCount() ? 8 : lines % 8;
        QCOMPARE(bands(p, QStringLiteral("SideLeft")), expectedBands);
        QCOMPARE(p.text(QStringLiteral("fld合計")), totals[i]);
        // The signature caption stands in the closing band, so it appears both with the total and
        // with the continuation words, and is absent when a page ends on an ordinary band.
        QCOMPARE(p.contains(QStringLiteral("經辦簽章")), !totals[i].isEmpty());
        // The header shows the note of its own page, numbered within the note.
        QCOMPARE(p.text(QStringLiteral("fld送貨單號")), QStringLiteral("113050001"));
        QCOMPARE(p.text(QStringLiteral("fld頁次")), QString::number(i + 1));
        printedLines += bands(p, QStringLiteral("fld類別"));
    }
    QCOMPARE(printedLines, lines); // filler rows print as blank lines
}

void TestReport::deliveryNoteGeometry()
{
    gallery::rpt送貨單_製版_xp note(noteGlobals());
    // Two priced lines and six fillers fill one page. The receipt date is from year 100, to show
    // that three-digit years keep all their digits.
    note.取得欲列印陣列資料(noteRows({{QStringLiteral("113050001"), 2, QStringLiteral("10000"), QStringLiteral("1000115")}}));
    const Document doc = note.run();
    QCOMPARE(doc.paper, QSize(12240, 7920));
    QCOMPARE(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    QCOMPARE(p.item(QStringLiteral("fld公司名稱"))->rect, QRect(400 + 90, 300, 10890, 540));
    QCOMPARE(p.item(QStringLiteral("fld公司名稱"))->font.size, 22.0);
    QCOMPARE(p.text(QStringLiteral("fld公司地址")),
             QStringLiteral("地址：新北市中和區中山路二段 100 號　電話：02-2222-1111　傳真：02-2222-1112"));
    QCOMPARE(p.text(QStringLiteral("fld客戶全銜")), QStringLiteral("C001　大業印刷有限公司"));
    QCOMPARE(p.text(QStringLiteral("fld收件日期")), QStringLiteral("100/01/15"));
    QCOMPARE(p.text(QStringLiteral("fld送貨日期")), QStringLiteral("113/05/01"));
    // Bands of 300 under the 3330 header; the eighth is the 1530-high closing band.
    const int detailTop = 300 + 3330;
    // Index 1 is the second band: 3630 + 300 = 3930 from the top of the sheet.
    QCOMPARE(p.item(QStringLiteral("fld類別"), 1)->rect.topLeft(), QPoint(400 + 180, detailTop + 300));
    QCOMPARE(p.item(QStringLiteral("fld數量"))->text, QStringLiteral("4"));
    QCOMPARE(p.item(QStringLiteral("fld金額"))->text, QStringLiteral("5,000"));
    // Only the horizontal bits are compared, since the alignment value may carry vertical flags as
    // well.
    QCOMPARE(p.item(QStringLiteral("fld金額"))->align & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Seven ordinary bands come before the closing one: 3630 + 7 × 300 = 5730. Its 1530 twips end
    // at 7260, inside the sheet's 7920.
    const int closingTop = detailTop + 7 * 300;
    QCOMPARE(p.item(QStringLiteral("Label26"))->rect.top(), closingTop + 450);
    QCOMPARE(p.item(QStringLiteral("fld合計"))->text, QStringLiteral("10,000"));
    QCOMPARE(bands(p, QStringLiteral("TotalRule")), 1);
    // Ordinary bands cut the side borders at their bottom; the closing band shows them whole.
    const Item* side = p.item(QStringLiteral("SideLeft"));
    // The clip spans the sheet's full width and just the height of the first band, so only the
    // lower end of the border line is cut.
    QCOMPARE(side->clip, QRect(0, detailTop, 12240, 300));
    QVERIFY(p.item(QStringLiteral("SideLeft"), 7)->clip.isNull());
}

// With the amounts switched off their controls must be missing from the page, not merely blank,
// and so must the continuation words that share the place of the total. Nine lines give two pages,
// so both kinds of closing band are covered.
void TestReport::deliveryNoteWithoutAmounts()
{
    gallery::rpt送貨單_製版_xp note(noteGlobals(false));
    note.取得欲列印陣列資料(noteRows({{QStringLiteral("113050001"), 9, QStringLiteral("12345")}}));
    const Document doc = note.run();
    QCOMPARE(doc.pageCount(), 2);
    for (const Page& p : doc.pages) {
        QCOMPARE(bands(p, QStringLiteral("fld單價")), 0);
        QCOMPARE(bands(p, QStringLiteral("fld金額")), 0);
        QCOMPARE(bands(p, QStringLiteral("fld合計")), 0);
        QVERIFY(!p.contains(QStringLiteral("接 下 頁")));
        QVERIFY(bands(p, QStringLiteral("fld數量")) > 0);
    }
}

void TestReport::deliveryNotesOfTwoJobs()
{
    // Three and four lines are padded to eight rows each, so the second note begins right after
    // the page break and its page number starts again at 1.
    Table rows = noteRows({{QStringLiteral("113050001"), 3, QStringLiteral("0")},
                           {QStringLiteral("113050002"), 4, QStringLiteral("2500")}});
    // Column 11, row 1: the amount on the second line of the first note.
    rows.at(11, 1) = QStringLiteral("0"); // a zero amount prints blank, a zero total prints 0
    gallery::rpt送貨單_製版_xp note(noteGlobals());
    note.取得欲列印陣列資料(rows);
    const Document doc = note.run();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[0].text(QStringLiteral("fld送貨單號")), QStringLiteral("113050001"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("fld送貨單號")), QStringLiteral("113050002"));
    QCOMPARE(doc.pages[0].text(QStringLiteral("fld頁次")), QStringLiteral("1"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("fld頁次")), QStringLiteral("1"));
    QCOMPARE(doc.pages[0].text(QStringLiteral("fld合計")), QStringLiteral("0"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("fld合計")), QStringLiteral("2,500"));
    // The first note has three priced lines, and the one with the zero amount leaves no item
    // behind.
    QCOMPARE(bands(doc.pages[0], QStringLiteral("fld金額")), 2);
}

void TestReport::groupedRosterNumbersPagesPerGroup()
{
    // 24 customers fill a landscape page under the heading.
    gallery::rpt客戶名冊資料表_業務 roster(
        salesRows({{QString(), QString(), 2}, {QStringLiteral("A01"), QStringLiteral("王小明"), 30},
                   {QStringLiteral("B02"), QStringLiteral("李大華"), 5}}),
        QStringLiteral("欣榮製版股份有限公司"), QStringLiteral("113/05/01"));
    const Document doc = roster.run();
    QCOMPARE(doc.paper, QSize(15840, 12240));
    QCOMPARE(doc.pageCount(), 4); // no empty page after the last group's break
    const QStringList pages = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")};
    // Code and name are joined by an ideographic space, which is all that remains for the group
    // without either.
    const QStringList people = {QStringLiteral("　"), QStringLiteral("A01　王小明"), QStringLiteral("A01　王小明"),
                                QStringLiteral("B02　李大華")};
    const QList<int> rows = {2, 24, 6, 5};
    // The count stands in the group's last page only and covers the whole group: the second page
    // of A01 holds 6 rows but shows 30, and its first page shows none.
    const QStringList counts = {QStringLiteral("2"), QString(), QStringLiteral("30"), QStringLiteral("5")};
    for (int i = 0; i < 4; ++i) {
        const Page& p = doc.pages[size_t(i)];
        QCOMPARE(p.text(QStringLiteral("txt頁次")), pages[i]);
        QCOMPARE(p.text(QStringLiteral("txt業務人員")), people[i]);
        QCOMPARE(bands(p, QStringLiteral("txt客戶代號")), rows[i]);
        QCOMPARE(p.text(QStringLiteral("txt筆數")), counts[i]);
        QCOMPARE(bands(p, QStringLiteral("txt公司名稱")), 1);
    }
}

void TestReport::pageHeaderSeesItsOwnPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("counted");
    QTest::newRow("60 rows") << 60 << QStringList{QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("51")}
                             << QStringList{QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("10")};
    // Row 50 asks for a break with nothing left to print, and no third page may come of it.
    QTest::newRow("break after the last row") << 50 << QStringList{QStringLiteral("1"), QStringLiteral("26")}
                                              << QStringList{QStringLiteral("25"), QStringLiteral("25")};
}

void TestReport::pageHeaderSeesItsOwnPage()
{
    QFETCH(int, rows);
    QFETCH(QStringList, first);
    QFETCH(QStringList, counted);
    Register layout(rows);
    const Document doc = layout.run();
    QCOMPARE(doc.pageCount(), int(first.size()));
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& p = doc.pages[size_t(i)];
        // Filled by the page's first row although the header was formatted before it.
        QCOMPARE(p.text(QStringLiteral("fldFirst")), first[i]);
        // The counter reset by the page header counts this page's rows only.
        QCOMPARE(p.text(QStringLiteral("fldPageRows")), counted[i]);
        QCOMPARE(p.text(QStringLiteral("fldPage")), QStringLiteral("%1 / %2").arg(i + 1).arg(doc.pageCount()));
        // The footer is placed from the foot of the sheet, at 14740, not after the last row. The
        // last page of 60 rows, with only 10 rows, proves the difference.
        QCOMPARE(p.item(QStringLiteral("fldPageRows"))->rect.top(), 15840 - 500 - 600);
    }
}

void TestReport::breakAskedByAnotherSectionAndSums()
{
    Table rows(QStringList{QStringLiteral("客戶"), QStringLiteral("金額")});
    rows.appendRow({QStringLiteral("A"), 1200});
    // An amount stored as text has to be added like a number: 1200 + 34 gives the 1,234 expected
    // below.
    rows.appendRow({QStringLiteral("A"), QStringLiteral("34")});
    rows.appendRow({QStringLiteral("B"), 1000000});
    rows.appendRow({QStringLiteral("C"), 5.25});
    Statements layout(rows);
    const Document doc = layout.run();
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt合計")), QStringLiteral("1,234"));
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt筆數")), QStringLiteral("2"));
    // Index 1 is the second row of customer A, where the running total has taken in both amounts.
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt累計"), 1), QStringLiteral("1234"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("txt客戶")), QStringLiteral("B"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("txt合計")), QStringLiteral("1,000,000"));
    QCOMPARE(doc.pages[2].text(QStringLiteral("txt累計")), QStringLiteral("5.25"));
    QCOMPARE(doc.pages[2].text(QStringLiteral("txt總計")), QStringLiteral("1,001,239.25"));
}

void TestReport::nestedGroups()
{
    Table rows(QStringList{QStringLiteral("發薪月份"), QStringLiteral("員工代號"), QStringLiteral("時數")});
    rows.appendRow({QStringLiteral("11305"), QStringLiteral("A"), 4});
    rows.appendRow({QStringLiteral("11305"), QStringLiteral("A"), 4});
    rows.appendRow({QStringLiteral("11305"), QStringLiteral("B"), 7.5});
    rows.appendRow({QStringLiteral("11306"), QStringLiteral("A"), QStringLiteral("3.5")});
    Confirmations layout(rows);
    const Document doc = layout.run();
    // Footers are formatted with the last row of their group, innermost first.
    QCOMPARE(layout.log, (QStringList{QStringLiteral("GH1 11305"), QStringLiteral("GH2 A"), QStringLiteral("D"),
                                      QStringLiteral("D"), QStringLiteral("GF2 A"), QStringLiteral("GH2 B"),
                                      QStringLiteral("D"), QStringLiteral("GF2 B"), QStringLiteral("GF1 11305"),
                                      QStringLiteral("GH1 11306"), QStringLiteral("GH2 A"), QStringLiteral("D"),
                                      QStringLiteral("GF2 A"), QStringLiteral("GF1 11306")}));
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt發薪月份")), QStringLiteral("113/05"));
    // The texts come in printing order: month, two rows of A with count 2 and 4 + 4 = 8 hours,
    // then one row of B with count 1 and 7.5 hours.
    QCOMPARE(doc.pages[0].texts(), (QStringList{QStringLiteral("113/05"), QStringLiteral("A"), QStringLiteral("A"),
                                                QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("B"),
                                                QStringLiteral("1"), QStringLiteral("7.5")}));
    QCOMPARE(doc.pages[1].texts(), (QStringList{QStringLiteral("113/06"), QStringLiteral("A"), QStringLiteral("1"),
                                                QStringLiteral("3.5")}));
}

void TestReport::envelopesOnePerPage()
{
    Table rows(QStringList{QStringLiteral("客戶代號"), QStringLiteral("通訊地址"), QStringLiteral("聯絡人")});
    rows.appendRow({QStringLiteral("C001"), QStringLiteral("台北市信義區松仁路 1 號"), QStringLiteral("林志明")});
    // A null contact must not stop the run; its envelope carries the salutation alone.
    rows.appendRow({QStringLiteral("C002"), QStringLiteral("高雄市苓雅區四維三路 2 號"), QVariant()});
    rows.appendRow({QStringLiteral("C003"), QStringLiteral("花蓮市中山路 3 號"), QStringLiteral("黃美玲")});
    Envelopes layout(rows);
    const Document doc = layout.run();
    QCOMPARE(doc.paper, QSize(12472, 6236));
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.pages[0].text(QStringLiteral("txt收件人")), QStringLiteral("林志明  先生／小姐　啟"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("txt收件人")), QStringLiteral("  先生／小姐　啟"));
    QCOMPARE(doc.pages[2].text(QStringLiteral("txt通訊地址")), QStringLiteral("花蓮市中山路 3 號"));
}

void TestReport::unknownColumnIsAnError()
{
    Layout layout(QStringLiteral("Broken"));
    layout.Detail.setHeight(300);
    layout.Detail.field(QStringLiteral("txt名稱"), {0, 0, 1000, 300}).bind(QStringLiteral("名稱"));
    // The table has a column but no rows, so the error must come from checking the binding against
    // the column names and not from reading a record.
    layout.setRecords(Table(QStringList{QStringLiteral("代號")}));
    QVERIFY_THROWS_EXCEPTION(report::Error, layout.run());
}

void TestReport::sectionWrapAndUtf8Names()
{
    // A section that does not wrap leaves a control's own wrap() in force; the UTF-8 names,
    // captions and columns reach the same controls as the QString ones.
    Layout layout(QStringLiteral("Heading"));
    layout.Detail.setHeight(600);
    layout.Detail.setWrap(false);
    layout.Detail.label("lbl單號", "單　號：", {0, 0, 1000, 300});
    layout.Detail.field("txt單號", "單號", {1000, 0, 1000, 300});
    layout.Detail.field("txt備註", {0, 300, 2000, 300}).wrap(true);
    layout.Detail["txt備註"].setText(QStringLiteral("備註"));
    Table rows(QStringList{QStringLiteral("單號")});
    rows.appendRow({QStringLiteral("D001")});
    layout.setRecords(rows);
    const Document doc = layout.run();
    QCOMPARE(doc.pageCount(), 1);
    const Page& page = doc.pages.front();
    // Returns null for a control that is not on the page, so the check below can report it before
    // anything is dereferenced.
    const auto item = [&](const char* name) -> const Item* {
        const std::vector<const Item*> named = page.itemsNamed(QString::fromUtf8(name));
        return named.empty() ? nullptr : named.front();
    };
    QVERIFY(item("lbl單號") && item("txt單號") && item("txt備註"));
    QCOMPARE(item("lbl單號")->text, QStringLiteral("單　號："));
    QCOMPARE(item("txt單號")->text, QStringLiteral("D001"));
    QVERIFY(!item("lbl單號")->wrap);
    QVERIFY(!item("txt單號")->wrap);
    QVERIFY(item("txt備註")->wrap);
    // Switching wrapping off in one section leaves the others at their default.
    QVERIFY(layout.PageHeader.wraps());
}

void TestReport::titleNamesTheDocumentsPrinted_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("noted");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    const QStringList one{"S1150001"};
    // The first key comes twice and a blank lies inside the range. Neither may become an end of
    // the range in the title.
    const QStringList range{"S1150001", "S1150001", "S1150002", "", "S1150003"};
    QTest::newRow("one document") << "送貨簽認單" << one << "" << "送貨簽認單 S1150001" << "送貨簽認單 S1150001.pdf";
    QTest::newRow("a range: first to last, blank keys passed over")
        << "送貨簽認單" << range << "" << "送貨簽認單 S1150001～S1150003" << "送貨簽認單 S1150001～S1150003.pdf";
    // The bound field is blank, so the key handed over through noteKey has to supply the title.
    QTest::newRow("a key the page does not print") << "發票" << QStringList{""} << "AB12345678" << "發票 AB12345678"
                                                   << "發票 AB12345678.pdf";
    QTest::newRow("no key printed") << "送貨簽認單" << QStringList{""} << "" << "送貨簽認單" << "送貨簽認單.pdf";
    // Only the file name replaces the slash and the colon; the title keeps the key as printed.
    QTest::newRow("a key a file name cannot hold") << "採購單" << QStringList{"P/1:2"} << "" << "採購單 P/1:2"
                                                 << "採購單 P_1_2.pdf";
    // The title stays empty, while the file name falls back on the layout's name without its
    // leading "rpt".
    QTest::newRow("no caption: the layout's name") << "" << one << "" << "" << "送貨單_製版_xp.pdf";
}

void TestReport::titleNamesTheDocumentsPrinted()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, keys);
    QFETCH(QString, noted);
    QFETCH(QString, title);
    QFETCH(QString, file);
    class Titled : public Layout {
    public:
        QString noted;
        Titled() : Layout(QStringLiteral("rpt送貨單_製版_xp")) {}

    protected:
        // Called for every row. In most data rows the noted key is empty, and the title must then
        // come from the printed field alone.
        void Detail_Format() override { noteKey(noted); }
    } layout;
    layout.noted = noted;
    // The second argument is the name of the control whose text serves as key, so it must match
    // the field added next.
    layout.setTitle(caption, QStringLiteral("fld單號"));
    layout.Detail.field(QStringLiteral("fld單號"), {0, 0, 1440, 300}).bind(QStringLiteral("單號"));
    layout.Detail.setHeight(300);
    Table rows(QStringList{QStringLiteral("單號")});
    for (const QString& k : keys)
        rows.appendRow({k});
    layout.setRecords(rows);
    const Document doc = layout.run();
    QCOMPARE(doc.title, title);
    QCOMPARE(proposedFileName(doc, QStringLiteral("pdf")), file);
    // A second run names only what it printed.
    layout.setRecords(Table(QStringList{QStringLiteral("單號")}));
    QCOMPARE(layout.run().title, caption);
}

namespace {

// A statement-like layout: a heading repeated on every page, lines, and a footer whose
// remark can grow.
class Remarked : public Layout {
public:
    explicit Remarked(int lines) : Layout(QStringLiteral("Remarked"))
    {
        // The group has no key, so all rows form one group: one footer at the end, and a heading
        // that returns on each page.
        group(1).repeatHeader();
        GroupHeader1.setHeight(1000);
        GroupHeader1.label("lbl標題", "請款明細表", {0, 0, 3000, 400});
        Detail.setHeight(300);
        Detail.field("txt明細", "明細", {0, 0, 3000, 300});
        GroupFooter1.setHeight(900);
        GroupFooter1.label("lbl合計", "合　　計：", {0, 0, 1200, 270});
        GroupFooter1.field("txt備註", {0, 300, 6000, 270}).size(11).canGrow();
        GroupFooter1.field("txt備註後", {0, 600, 2000, 270}).canGrow();
        GroupFooter1.line("lin尾", {0, 880}, {6000, 880});
        // A cell's side from the footer's top to its last rule, and a box round the remark.
        GroupFooter1.line("lin側", {6000, 0}, {6000, 880});
        GroupFooter1.box("box備註", {0, 280, 6000, 310});
        Table rows(QStringList{QStringLiteral("明細")});
        for (int i = 0; i < lines; ++i)
            rows.appendRow({QStringLiteral("L%1").arg(i)});
        setRecords(rows);
    }
    // Read in the footer's Format handler, so a test can change both texts between two runs of the
    // same layout.
    QString remark;
    QString after = QStringLiteral("後");

protected:
    void GroupFooter1_Format() override
    {
        GroupFooter1["txt備註"].setText(remark);
        GroupFooter1["txt備註後"].setText(after);
    }
};

} // namespace

void TestReport::grownFieldPushesWhatLiesBelow()
{
    Remarked layout(2);
    layout.page().setMargins(0, 0, 0, 0);
    layout.remark = QStringLiteral("第一行");
    Document doc = layout.run();
    const Item* one = doc.pages[0].item(QStringLiteral("txt備註"));
    QVERIFY(one);
    QCOMPARE(one->rect.height(), 270); // one line fits: nothing grows
    // Kept as plain numbers because the item pointer leads into doc, which the next run replaces.
    const int remarkTop = one->rect.top();
    const int after = doc.pages[0].item(QStringLiteral("txt備註後"))->rect.top();

    layout.remark = QStringLiteral("第一行\n第二行\n第三行");
    doc = layout.run();
    const Item* three = doc.pages[0].item(QStringLiteral("txt備註"));
    // The amount by which the remark outgrew its designed 270. Everything below it is expected to
    // move by exactly this much.
    const int grown = three->rect.height() - 270;
    // Three lines of 11 points: at least three line heights of the font.
    QVERIFY2(three->rect.height() >= 3 * 11 * 20, qPrintable(QString::number(three->rect.height())));
    QVERIFY(three->clip.isNull()); // printed whole, not cut at the band's designed bottom
    QCOMPARE(three->text.count(u'\n'), 2);
    QCOMPARE(doc.pages[0].item(QStringLiteral("txt備註後"))->rect.top(), after + grown);
    QCOMPARE(doc.pages[0].item(QStringLiteral("lin尾"))->p1.y(), remarkTop - 300 + 880 + grown);
    QCOMPARE(doc.pages[0].item(QStringLiteral("lbl合計"))->rect.top(), remarkTop - 300); // above: stays
    // The side and the box reach down with the remark: no gap under a grown cell.
    const Item* side = doc.pages[0].item(QStringLiteral("lin側"));
    // The comparison does not depend on which end of the line is stored first.
    QCOMPARE(std::min(side->p1.y(), side->p2.y()), remarkTop - 300);
    QCOMPARE(std::max(side->p1.y(), side->p2.y()), remarkTop - 300 + 880 + grown);
    const Item* box = doc.pages[0].item(QStringLiteral("box備註"));
    QCOMPARE(box->rect.top(), remarkTop - 20);
    QCOMPARE(box->rect.height(), 310 + grown);

    // A grown field below another grown one moves by it and pushes by both.
    layout.after = QStringLiteral("一\n二");
    doc = layout.run();
    const Item* second = doc.pages[0].item(QStringLiteral("txt備註後"));
    QCOMPARE(second->rect.top(), after + grown);
    // The rule under both fields moves by the two growths added together. The box ends at 280 +
    // 310 = 590, above the second field at 600, so it stretches by the first growth only.
    const int both = grown + second->rect.height() - 270;
    QVERIFY(both > grown);
    QCOMPARE(doc.pages[0].item(QStringLiteral("lin尾"))->p1.y(), remarkTop - 300 + 880 + both);
    QCOMPARE(doc.pages[0].item(QStringLiteral("box備註"))->rect.height(), 310 + grown);
    layout.after = QStringLiteral("後");

    // A long line wraps inside the box's width and grows the same way.
    layout.remark = QString(60, QChar(0x5B57));
    doc = layout.run();
    QVERIFY(doc.pages[0].item(QStringLiteral("txt備註"))->rect.height() >= 2 * 11 * 20);
}

void TestReport::grownBandMovesToTheNextPage()
{
    // Letter is 15840 twips high: heading 1000 and 48 lines of 300 leave 440 above the
    // bottom, room for the footer's 900 only without a remark.
    Remarked layout(48);
    layout.page().setMargins(0, 0, 0, 0);
    layout.remark = QString();
    QCOMPARE(layout.run().pageCount(), 2); // 900 does not fit in 440 either
    Remarked shorter(45);                  // 1340 left
    shorter.page().setMargins(0, 0, 0, 0);
    QCOMPARE(shorter.run().pageCount(), 1);
    // Four lines of 11 points need at least 880 twips against the designed 270. The footer grows
    // from 900 to 1510 or more, past the 1340 left, and must move as a whole.
    shorter.remark = QStringLiteral("一\n二\n三\n四");
    const Document doc = shorter.run();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[1].text(QStringLiteral("lbl標題")), QStringLiteral("請款明細表")); // under its heading
    QVERIFY(doc.pages[1].item(QStringLiteral("txt備註")));
}

void TestReport::stackedGrownFieldsPushTogether()
{
    // A block of two addresses, each line of it able to grow, with a rule under the block.
    Layout layout(QStringLiteral("Block"));
    layout.page().setMargins(0, 0, 0, 0);
    layout.Detail.setHeight(800);
    layout.Detail.field("txt地址1", {0, 0, 2000, 300}).bind(QStringLiteral("地址1")).canGrow();
    layout.Detail.field("txt旁", {2100, 0, 1000, 300}).bind(QStringLiteral("旁"));
    layout.Detail.field("txt地址2", {0, 360, 2000, 300}).bind(QStringLiteral("地址2")).canGrow();
    layout.Detail.line("lin下", {0, 760}, {3000, 760});
    Table rows(QStringList{QStringLiteral("地址1"), QStringLiteral("旁"), QStringLiteral("地址2")});
    // Both addresses hold two lines, so each of them grows and the second has to be moved and
    // enlarged in the same pass.
    rows.appendRow({QStringLiteral("一\n二"), QStringLiteral("旁"), QStringLiteral("三\n四")});
    layout.setRecords(rows);
    const Document doc = layout.run();
    const Page& p = doc.pages[0];
    const Item* one = p.item(QStringLiteral("txt地址1"));
    const Item* two = p.item(QStringLiteral("txt地址2"));
    QVERIFY(one && two);
    const int grown1 = one->rect.height() - 300, grown2 = two->rect.height() - 300;
    QVERIFY(grown1 > 0 && grown2 > 0);
    QCOMPARE(p.item(QStringLiteral("txt旁"))->rect.top(), 0);            // beside the first: stays
    // The second keeps its designed distance of 60 twips from the end of the first.
    QCOMPARE(two->rect.top(), 360 + grown1);                             // below the first's end
    QCOMPARE(p.item(QStringLiteral("lin下"))->p1.y(), 760 + grown1 + grown2); // below both
    QCOMPARE(report::fitFaults(doc), QStringList{});
}

namespace {

// A roster: a heading with its rules repeated on every page, a line a row whose address wraps
// and grows, a rule under each line, and a page footer.
class AddressRoster : public Layout {
public:
    AddressRoster() : Layout(QStringLiteral("AddressRoster"))
    {
        setDefaultFont(QStringLiteral("新細明體"), 10);
        // Again one group without a key, used only to have the heading repeated.
        group(1).repeatHeader();
        GroupHeader1.setHeight(900);
        GroupHeader1.label("lbl標題", "員工名冊", {0, 0, 3000, 400});
        GroupHeader1.line("lin標題", {0, 450}, {6000, 450}, 3);
        GroupHeader1.label("lbl地址", "地　　址", {1200, 500, 2000, 300});
        GroupHeader1.line("lin地址", {0, 860}, {6000, 860});
        // The address box ends at 285 and the rule lies at 360, so a second line of text already
        // has to push the rule down and enlarge the band.
        Detail.setHeight(375);
        Detail.field("txt代號", "代號", {0, 15, 1100, 270});
        Detail.field("txt地址", "地址", {1200, 15, 2000, 270}).canGrow();
        Detail.line("lin明細", {0, 360}, {6000, 360});
        PageFooter.setHeight(400);
        PageFooter.label("lbl頁尾", "頁尾", {0, 0, 1000, 300});
        Table rows(QStringList{QStringLiteral("代號"), QStringLiteral("地址")});
        // The 26 wide glyphs at 10 points take about 5200 twips in a box of 2000, so the address
        // needs about three lines.
        rows.appendRow({QStringLiteral("A1"), QStringLiteral("台北市中正區重慶南路一段一百二十二號七樓之三仁愛大樓")});
        setRecords(rows);
    }
};

} // namespace

void TestReport::grownRowAfterABreakStaysUnderItsHeading()
{
    AddressRoster layout;
    QCOMPARE(layout.run().pageCount(), 1);
    // Laid out with its row repeated, the pages break after grown rows.
    const QStringList faults = repeatedRowFaults(layout);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(layout.records().rowCount(), 1); // its own rows again
    // Every other copy varied: a code that cannot wrap, too long for its box, is seen.
    const QStringList cut = repeatedRowFaults(layout, [](Table& rows) { rows.at(0, 0) = QStringLiteral("EW000000000051"); });
    QVERIFY(!cut.isEmpty());
    for (const QString& f : cut)
        QVERIFY2(f.contains(QStringLiteral("txt代號: \"EW000000000051\" ")), qPrintable(f));
    QCOMPARE(layout.records().text(0, 0), QStringLiteral("A1"));

    // A copy is extended and handed back with setRecords. Sixty more rows with the same long
    // address make pages break after grown bands.
    Table rows = layout.records();
    for (int i = 0; i < 60; ++i)
        rows.appendRow({QStringLiteral("A%1").arg(i), rows.at(1, 0)});
    layout.setRecords(rows);
    const Document doc = layout.run();
    QVERIFY(doc.pageCount() >= 3);
    for (const Page& p : doc.pages) {
        // The heading stands above the page's first row and keeps its designed height; the
        // footer stays at the sheet's foot.
        const Item* rule = p.item(QStringLiteral("lin地址"));
        const Item* first = p.item(QStringLiteral("txt地址"));
        QVERIFY(rule && first);
        // Measured from the heading's own title, so the check holds wherever the top margin puts
        // the heading: the rule lies 860 below it on every page.
        QCOMPARE(rule->p1.y(), p.item(QStringLiteral("lbl標題"))->rect.top() + 860);
        QVERIFY2(rule->p1.y() <= first->rect.top(), qPrintable(QString::number(p.number)));
        QCOMPARE(p.item(QStringLiteral("lbl頁尾"))->rect.top(), doc.paper.height() - doc.page.bottomMargin - 400);
    }
    QCOMPARE(fitFaults(doc), QStringList{});
}

void TestReport::shrinkToFit_data()
{
    QTest::addColumn<int>("glyphs"); // wide glyphs in a box of 2400 × 560 twips at 14 points
    QTest::addColumn<QString>("result");
    // Eight glyphs of 14 points take 8 × 280 = 2240 twips and fit on one line of 2400.
    QTest::newRow("fits: as designed") << 8 << "unchanged";
    // At 14 points thirty glyphs would need four lines, 1120 twips or more in a height of 560. A
    // smaller size lets them wrap inside the box.
    QTest::newRow("longer: a smaller size, wrapped") << 30 << "smaller";
    // Even at 6 points the text takes 110 × 120 = 13200 twips, six lines of 2400 and at least 720
    // high. The size cannot go lower, so the glyphs themselves must be narrowed.
    QTest::newRow("far longer: the floor, narrowed") << 110 << "narrowed";
}

void TestReport::shrinkToFit()
{
    QFETCH(int, glyphs);
    QFETCH(QString, result);
    Layout layout(QStringLiteral("Shrunk"));
    layout.page().setMargins(0, 0, 0, 0);
    layout.Detail.setHeight(700);
    // The argument is the smallest size allowed, in points; the last data row expects exactly this
    // value.
    layout.Detail.field("txt說明", {100, 100, 2400, 560}).size(14).bind(QStringLiteral("說明")).shrinkToFit(6);
    layout.Detail.line("lin右", {2600, 0}, {2600, 700}); // a rule close beside the box
    Table rows(QStringList{QStringLiteral("說明")});
    const QString text(glyphs, QChar(0x570B));
    rows.appendRow({text});
    layout.setRecords(rows);
    const Document doc = layout.run();
    const Item* it = doc.pages[0].item(QStringLiteral("txt說明"));
    QVERIFY(it);
    QCOMPARE(it->text, text);
    QCOMPARE(it->rect, QRect(100, 100, 2400, 560)); // the box never moves nor grows
    if (result == u"unchanged") {
        QCOMPARE(it->font.size, 14.0);
        QCOMPARE(it->narrow, 1.0);
    } else if (result == u"smaller") {
        QVERIFY2(it->font.size < 14 && it->font.size > 6, qPrintable(QString::number(it->font.size)));
        QCOMPARE(it->narrow, 1.0);
        QVERIFY(linesTaken(*it) > 1); // the box's height holds two lines at the smaller size
        Item larger = *it;
        larger.font.size += 0.5;
        // Half a point more must break one of the two conditions, otherwise the search stopped too
        // early.
        QVERIFY(!(wholeInBox(larger) && textFits(larger))); // the largest size that fits
    } else {
        QCOMPARE(it->font.size, 6.0);
        QVERIFY2(it->narrow < 1 && it->narrow > 0.5, qPrintable(QString::number(it->narrow)));
    }
    QVERIFY(wholeInBox(*it) && textFits(*it));
    QCOMPARE(report::fitFaults(doc), QStringList{});
    // What paints is what was measured: the glyphs' pixels stay inside the box.
    QImage page(3000, 800, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        // The painter ends with this block, so drawing is complete before the pixels are read.
        QPainter p(&page);
        paintPage(p, doc.pages[0]);
    }
    // Looks at the strip between the box's right edge at 2500 and the rule at 2600, leaving 15
    // twips free on either side. Any colour there means that a glyph ran out of its box.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 2500 + 15; x < 2600 - 15; ++x)
            QVERIFY2(page.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
}

void TestReport::bandTallerThanAPageIsAnError_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("fails");
    // 15840 - 1500 leaves 14340 twips, and heading, 30 lines and footer need 1000 + 9000 + 900 =
    // 10900.
    QTest::newRow("ordinary margins") << 500 << 1000 << false;
    // 1140 twips remain. The heading takes 1000 and the other 140 cannot hold a line of 300, so
    // every new page would meet the same obstacle.
    QTest::newRow("heading and a line leave no room") << 7500 << 7200 << true;
    // Only 840 twips remain for a heading of 1000.
    QTest::newRow("the heading alone does not fit") << 15000 << 0 << true;
}

void TestReport::bandTallerThanAPageIsAnError()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(bool, fails);
    Remarked layout(30);
    layout.page().setMargins(0, top, 0, bottom);
    if (fails) {
        try {
            layout.run();
            // Reached only when run() returns normally. The test has to see an error instead of
            // endless pages, and the message is checked as well as the type.
            QFAIL("the run ended");
        } catch (const report::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("does not fit")), qPrintable(e.message()));
        }
    } else {
        QCOMPARE(layout.run().pageCount(), 1);
    }
}

// Provides the application object that measuring fonts and painting text require. The include
// after it brings in the meta-object code for the Q_OBJECT class, which is needed because the
// class is defined in a source file and not in a header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
