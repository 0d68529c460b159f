// Bulk mail: the selection window (month and range checks, 確認 from the billed months,
// the grid's code and print columns, the print's hand-off through 大宗郵件) and the page
// models of the list and the envelopes.
#include "shared/partybook/bulkmail.h"

#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/core/values/rocdate.h"
#include "shared/detailgrid/detailgrid.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/rosterpages.h"
#include "shared/testing/tempdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

using namespace orvane;

namespace {

struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        ctx.ConnectionString = data.connectionString();
        // The company card is a single row; the tests that need other company values pass a
        // CompanyCard of their own to the layout.
        data.open().exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話") values ('東方製版','台北市','02-1234'))");
    }
    void customer(const QString& code, const QString& contact = QString()) const
    {
        // The test is for a null string, not an empty one: a contact left out is stored as NULL,
        // while an explicit "" is bound as an empty string.
        data.open().exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","通訊地址","聯絡人","電話1")
                            values (?, ?, ?, ?, ?, ?))",
                         {code, QStringLiteral("簡") + code, QStringLiteral("全") + code, QStringLiteral("地") + code,
                          contact.isNull() ? QVariant() : QVariant(contact), QStringLiteral("02-") + code});
    }
    void vendor(const QString& code) const
    {
        // The contact is always 王, which the vendor window test expects to find in the grid's
        // contact column.
        data.open().exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","通訊地址","聯絡人")
                            values (?, ?, ?, ?, '王'))",
                         {code, QStringLiteral("簡") + code, QStringLiteral("全") + code, QStringLiteral("地") + code});
    }
    // A billed job of the customer in the month.
    void job(const QString& number, const QString& code, const QString& month) const
    {
        data.open().exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月","合計") values (?, ?, ?, 100))",
                         {number, code, month});
    }
    QStringList stored() const
    {
        QStringList out;
        // Sorted by code, so a comparison does not depend on the order in which the codes were
        // saved.
        for (const db::Row& r : data.open().query(R"(select "客戶代號" from "大宗郵件" order by "客戶代號")"))
            out << r.text(0);
        return out;
    }
};

// Shows the window and runs the event loop until its first activation has finished, so a test does
// not type into a window that is still opening. The caller owns the window; closing it is left to
// the unique_ptr.
std::unique_ptr<BulkMailWindow> openWindow(const PartyNames& n)
{
    auto w = std::make_unique<BulkMailWindow>(n);
    testing::showActive(w.get());
    QTest::qWaitFor([&] { return w->firstActivationDone(); });
    return w;
}

// Reads one grid column from row 1 downwards, since the grid numbers its data rows from 1. The
// caller passes how many rows to read, so blank rows are included if asked for: two rows after a
// Delete give "" and "C002".
QStringList column(grid::SheetGrid* g, int col, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->cellText(r, col);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared and takes the slot ending in _data as the
// source of rows for its namesake. The tests that touch data build their own Fixture, so none
// depends on rows left by another.
class TestBulkMail : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the window layer is connected before a window is made.
    void initTestCase() { ConnectWindowLayer(); }

    void defaultsAndMonthChecks();
    void billedMonthLoadsEveryCustomerOnce();
    void codeAndPrintColumns();
    void printHandsItsOwnRowsToTheLayout();
    void printsOfTwoWorkstationsTakeTheTableInTurn();
    void vendorWindowReadsPaidMonths();
    void pageModels();
    void listAndEnvelopes();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
};

void TestBulkMail::defaultsAndMonthChecks()
{
    Fixture f;
    // The codes are inserted out of order on purpose: the range boxes must open with the lowest
    // and highest code, C001 and C009, not with the first and last inserted.
    f.customer("C002");
    f.customer("C001");
    f.customer("C009");
    // A selection left from an earlier print. The window must still open with no rows, which the
    // row count below checks.
    f.data.open().exec(R"(insert into "大宗郵件" values ('C001'))");
    auto w = openWindow(PartyNames::customer());
    QCOMPARE(w->objectName(), QString("frm列印大宗郵件明細_客戶"));
    QCOMPARE(testing::continuedColumns(w->fml明細), QStringList{PartyNames::customer().keyColumn});
    QCOMPARE(w->txt代號[0]->text(), QString("C001"));
    QCOMPARE(w->lbl簡稱[0]->text(), QString("簡C001"));
    QCOMPARE(w->txt代號[1]->text(), QString("C009"));
    // Today's date cut to its first five digits is the year and month, as "0950309" gives "09503".
    QCOMPARE(w->txt請款年月->text(), TodayRoc().left(5));
    QCOMPARE(w->rows().rowCount(), 0);

    // A four-digit month gets its leading zero when the box is left.
    w->txt請款年月->setFocus();
    w->txt請款年月->clear();
    testing::type(w->txt請款年月, "9912");
    w->txt代號[0]->setFocus();
    QCOMPARE(w->txt請款年月->text(), QString("09912"));

    // A typed code bound empties its name; Enter finds it by short name.
    w->txt代號[1]->setFocus();
    // Selecting the old code first makes the typed text replace C009 instead of being added to it.
    w->txt代號[1]->selectAll();
    testing::type(w->txt代號[1], "簡C002");
    QVERIFY(w->lbl簡稱[1]->text().isEmpty());
    testing::press(w->txt代號[1], Qt::Key_Return);
    QCOMPARE(w->txt代號[1]->text(), QString("C002"));
    QCOMPARE(w->lbl簡稱[1]->text(), QString("簡C002"));

    // Three refusals: an empty month, one of three digits, and a five-digit one whose month is 13.
    for (const char* month : {"", "123", "09513"}) {
        // The responder lives for one turn of the loop, so the box read by last() belongs to this
        // month and not to an earlier one.
        testing::MsgResponder boxes;
        boxes.expect("「請款年月」日期輸入錯誤!");
        w->txt請款年月->setText(QString::fromLatin1(month));
        w->cmd確認->click();
        QCOMPARE(boxes.last().title, QString("錯誤"));
    }
}

void TestBulkMail::billedMonthLoadsEveryCustomerOnce()
{
    Fixture f;
    {
        db::Connection c = f.data.open();
        // All the inserts are committed together, and the block ends before the window opens,
        // because the window cannot see rows this connection has not committed.
        db::Transaction t(c);
        for (int i = 1; i <= 150; ++i) {
            // Padding to three digits makes text order agree with number order, so row 150 of the
            // grid can be expected to hold C150.
            const QString code = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values (?, ?))", {code, "簡" + code});
            c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月") values (?, ?, '09503'))",
                   {QStringLiteral("J%1").arg(i), code});
        }
        // A second job and another month of C001 add no row.
        c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月") values ('K1', 'C001', '09503'), ('K2', 'C001', '09504'))");
        t.commit();
    }
    auto w = openWindow(PartyNames::customer());
    w->txt請款年月->setText("09503");
    w->cmd確認->click();
    // 152 jobs were stored, yet 150 rows are expected: K1 repeats C001 in the same month and K2
    // bills it in another month.
    QCOMPARE(w->rows().rowCount(), 150);
    QCOMPARE(w->fml明細->cellText(150, 1), QString("C150"));
    QCOMPARE(w->fml明細->cellText(150, 5), QString("Y"));
    QCOMPARE(w->fml明細->cellText(1, 2), QString("簡C001"));
    // At least one spare row must stay under the loaded ones, where a further customer can be
    // typed.
    QVERIFY(w->fml明細->maxRow() > 150);

    // The range: C010..C012; upside down nothing.
    w->txt代號[0]->setText("C010");
    w->txt代號[1]->setText("C012");
    w->cmd確認->click();
    // Both bounds belong to the range, so C010 to C012 gives three rows. The rows of the previous
    // 確認 are replaced, not added to.
    QCOMPARE(column(w->fml明細, 1, w->rows().rowCount()), (QStringList{"C010", "C011", "C012"}));
    testing::MsgResponder boxes;
    boxes.expect("查無任何資料!");
    w->txt代號[0]->setText("C012");
    w->txt代號[1]->setText("C010");
    w->cmd確認->click();
    QCOMPARE(w->rows().rowCount(), 0);
    // An empty result must also clear the grid; otherwise C010 from the selection before would
    // still stand in row 1.
    QVERIFY(w->fml明細->cellText(1, 1).isEmpty());
}

void TestBulkMail::codeAndPrintColumns()
{
    Fixture f;
    // Only C001 gets a billed job, so 確認 loads one row and C002 remains free to be typed in by
    // hand.
    f.customer("C001", "甲");
    f.customer("C002");
    f.job("J1", "C001", "09503");
    auto w = openWindow(PartyNames::customer());
    w->txt請款年月->setText("09503");
    w->cmd確認->click();
    grid::SheetGrid* g = w->fml明細;
    QCOMPARE(w->rows().rowCount(), 1);

    // A short name typed in the next row brings the customer in, marked "Y".
    g->setCurrentCell(2, 1);
    g->setFocus();
    // The lower-case c is deliberate: 簡c002 must still find 簡C002.
    testing::type(g, "簡c002");
    testing::press(g, Qt::Key_Return);
    QCOMPARE(w->rows().rowCount(), 2);
    // The grid's columns by number: 1 code, 2 short name, 3 phone, 4 contact, 5 the print mark.
    // C002 was stored without a contact, so column 4 is checked on row 1 instead.
    QCOMPARE((QStringList{g->cellText(2, 1), g->cellText(2, 2), g->cellText(2, 3), g->cellText(2, 5)}),
             (QStringList{"C002", "簡C002", "02-C002", "Y"}));
    QCOMPARE(g->cellText(1, 4), QString("甲"));

    // A code the grid holds is refused; the row stays empty and uncounted.
    {
        testing::MsgResponder boxes;
        boxes.expect("此筆客戶資料重複! 請重新點選資料!");
        g->setCurrentCell(3, 1);
        g->setFocus();
        testing::type(g, "C001");
        testing::press(g, Qt::Key_Return);
        QCOMPARE(w->rows().rowCount(), 2);
        QVERIFY(g->cellText(3, 1).isEmpty());
    }

    // F9 in the code column: the customer chosen in the lookup fills the row.
    {
        testing::ModalDriver dialogs;
        QString key;
        // The callback runs while the lookup is open and key presses to the main window are held
        // up. It notes the search text the lookup was given, then accepts the selected line with
        // Return. The cast relies on the dialog of this name being a LookupWindow.
        dialogs.next("frm客戶輔助視窗", [&](QDialog& d) {
            key = static_cast<LookupWindow&>(d).input().key;
            testing::press(&d, Qt::Key_Return);
        });
        // Nothing typed: every customer is listed; the first is C001, already in the grid.
        testing::MsgResponder boxes;
        // The duplicate check applies to a choice from the lookup just as it does to a typed code,
        // so the count stays at 2.
        boxes.expect("此筆客戶資料重複! 請重新點選資料!");
        g->setCurrentCell(3, 1);
        g->setFocus();
        testing::press(g, Qt::Key_F9);
        QCOMPARE(key, QString());
        QCOMPARE(w->rows().rowCount(), 2);
    }
    // The modal lookup took the activation; the window must be active again before further keys
    // are sent to its grid.
    testing::showActive(w.get());
    // A code found nowhere: the lookup closed without a choice leaves the typed text.
    {
        testing::ModalDriver dialogs;
        // The driver closes the lookup that opens because no customer matches the typed text.
        dialogs.reject("frm客戶輔助視窗");
        g->setCurrentCell(3, 1);
        g->setFocus();
        testing::type(g, "zz9");
        testing::press(g, Qt::Key_Return);
        QCOMPARE(g->cellText(3, 1), QString("ZZ9"));
        QVERIFY(g->cellText(3, 5).isEmpty());
        // The unresolved row counts as a row, though it has no print mark. That is how it differs
        // from the refused duplicate, which left the row empty and uncounted.
        QCOMPARE(w->rows().rowCount(), 3);
        g->setCurrentCell(3, 1);
        // Removing the unresolved row brings the grid back to C001 and C002, which the steps below
        // build on.
        w->cmd刪除->click();
        QCOMPARE(w->rows().rowCount(), 2);
    }
    testing::showActive(w.get());
    // 列印 takes "y" as "Y"; two characters keep the first.
    {
        testing::MsgResponder boxes;
        boxes.expect("最多只可輸入1個字元!");
        g->setCurrentCell(2, 5);
        g->setFocus();
        testing::type(g, "nx*");
        testing::press(g, Qt::Key_Return);
        // The one character kept is also put in upper case, so "n" ends as "N".
        QCOMPARE(g->cellText(2, 5), QString("N"));
        g->setCurrentCell(2, 5);
        g->setFocus();
        testing::type(g, "y");
        testing::press(g, Qt::Key_Return);
        QCOMPARE(g->cellText(2, 5), QString("Y"));
    }

    // A click on 列印 toggles a filled row, not an empty one.
    testing::clickCell(g, 1, 5);
    QCOMPARE(g->cellText(1, 5), QString("N"));
    testing::clickCell(g, 1, 5);
    QCOMPARE(g->cellText(1, 5), QString("Y"));
    // Row 4 has no customer, so a click must not put a mark there.
    testing::clickCell(g, 4, 5);
    QVERIFY(g->cellText(4, 5).isEmpty());

    // Delete in the code column empties the row and keeps it; the row below is then closed.
    g->setCurrentCell(1, 1);
    g->setFocus();
    testing::press(g, Qt::Key_Delete);
    // C002 stays in row 2: emptying a code does not move the rows below up, and the emptied row is
    // still counted.
    QCOMPARE(column(g, 1, 2), (QStringList{"", "C002"}));
    QCOMPARE(w->rows().rowCount(), 2);
    testing::MsgResponder boxes;
    // Row 2 may not be edited while row 1 above it is empty. The typed "N" is refused and the old
    // "Y" remains.
    boxes.expect("前一列資料尚未輸入!");
    g->setCurrentCell(2, 5);
    g->setFocus();
    testing::type(g, "N");
    QCOMPARE(g->cellText(2, 5), QString("Y"));
}

void TestBulkMail::printHandsItsOwnRowsToTheLayout()
{
    // Two windows share one 大宗郵件 table but hold different selections: month 09503 gives the first
    // C001 and C002, month 09504 gives the second C003.
    Fixture f;
    for (const char* c : {"C001", "C002", "C003"})
        f.customer(QString::fromLatin1(c));
    f.job("J1", "C001", "09503");
    f.job("J2", "C002", "09503");
    f.job("J3", "C003", "09504");
    auto a = openWindow(PartyNames::customer());
    a->txt請款年月->setText("09503");
    a->cmd確認->click();
    auto b = openWindow(PartyNames::customer());
    b->txt請款年月->setText("09504");
    b->cmd確認->click();

    // All rows "N": the table is emptied, nothing to print.
    {
        testing::MsgResponder boxes;
        boxes.expect("查無任何資料!");
        a->fml明細->setCellText(1, 5, "N");
        a->fml明細->setCellText(2, 5, "N");
        bool shown = false;
        // Replacing showLayout hands the finished layout to the test instead of showing it; here
        // the flag must stay false because nothing is left to print.
        a->showLayout = [&](report::Layout&) { shown = true; };
        a->scmd郵件明細->click();
        QVERIFY(!shown);
        // The save comes before the check for rows: the codes marked "N" are not stored, so the
        // table ends empty even though no layout is made.
        QCOMPARE(f.stored(), QStringList());
    }
    a->fml明細->setCellText(1, 5, "Y");
    a->fml明細->setCellText(2, 5, "Y");

    // A print elsewhere between A's save and its layout leaves A's pages alone.
    QStringList printedA, printedB;
    b->showLayout = [&](report::Layout& l) { printedB = rostertest::fieldTexts(l.run(), "txt收件人"); };
    // The second window prints from inside the first one's callback, after the first has saved and
    // before its layout runs. By then the table holds C003 alone, so the first layout must already
    // carry its own rows to print C001 and C002.
    a->showLayout = [&](report::Layout& l) {
        b->scmd郵件明細->click();
        printedA = rostertest::fieldTexts(l.run(), "txt收件人");
    };
    a->scmd郵件明細->click();
    QCOMPARE(printedA, (QStringList{"C001 簡C001", "C002 簡C002"}));
    QCOMPARE(printedB, QStringList{"C003 簡C003"});
    // Each save replaces the whole table, so only the codes of the last one, C003, remain.
    QCOMPARE(f.stored(), QStringList{"C003"});

    // A customer deleted since the selection is stored but not printed.
    f.data.open().exec(R"(delete from "客戶資料" where "客戶代號" = 'C001')");
    // A new callback also drops the nested print of the second window, which would otherwise
    // replace the stored codes again.
    a->showLayout = [&](report::Layout& l) { printedA = rostertest::fieldTexts(l.run(), "txt收件人"); };
    a->scmd郵件明細->click();
    // The codes come from the grid, which still shows C001, while the printed rows need a customer
    // in the master. So the table has two codes and the page has one line.
    QCOMPARE(f.stored(), (QStringList{"C001", "C002"}));
    QCOMPARE(printedA, QStringList{"C002 簡C002"});
}

// Two workstations printing at once: the second waits for the first's selection (here past
// its wait, so it fails as busy) rather than read the first's customers with its own.
void TestBulkMail::printsOfTwoWorkstationsTakeTheTableInTurn()
{
    Fixture f;
    for (const char* c : {"C001", "C003"})
        f.customer(QString::fromLatin1(c));
    const PartyNames n = PartyNames::customer();
    // Column 0 of the rows read for the layout holds the party's code.
    const auto codes = [](const report::Table& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.text(0, r);
        return out;
    };
    // Two separate connections play the two workstations; locks are held between connections, so
    // one connection used twice would not show the wait.
    db::Connection a = f.data.open();
    db::Connection b = f.data.open();
    // A short wait, so that the refusal comes quickly while the first transaction is still open.
    b.setLockWait(300);
    {
        db::Transaction ta(a);
        // The first transaction stays open through the whole attempt of the second, so its
        // selection keeps the table until the commit.
        StoreBulkMailSelection(a, {"C001"});
        try {
            // The second transaction belongs to the try block, so it is already undone when the
            // handler runs and the connection can begin another one later.
            db::Transaction tb(b);
            StoreBulkMailSelection(b, {"C003"});
            QFAIL("the second print stored its selection beside the first's");
        } catch (const db::Error& e) {
            // Only a busy error proves the wait. An error of another kind must fail the test.
            QVERIFY(e.isBusy());
        }
        // Save and read belong in one transaction: the first still reads exactly the C001 it
        // stored.
        QCOMPARE(codes(ReadBulkMailRows(a, n)), QStringList{"C001"});
        // The commit frees the table. The same save on the second connection then succeeds and
        // replaces C001 by C003.
        ta.commit();
    }
    db::Transaction tb(b);
    StoreBulkMailSelection(b, {"C003"});
    QCOMPARE(codes(ReadBulkMailRows(b, n)), QStringList{"C003"});
    tb.commit();
}

void TestBulkMail::vendorWindowReadsPaidMonths()
{
    Fixture f;
    f.vendor("V001");
    f.vendor("V002");
    f.customer("C001");
    // Purchases are picked by the month of 採購日期: 0950310 brings V002 into 09503, the purchase with
    // an empty date belongs to no month, and 0950401 puts V001 into the next one.
    f.data.open().exec(R"(insert into "採購資料" ("採購單號","廠商代號","採購日期") values
                          ('095030001', 'V002', '0950310'), ('095030002', 'V002', ''), ('095040001', 'V001', '0950401'))");
    auto w = openWindow(PartyNames::vendor());
    QCOMPARE(w->objectName(), QString("frm列印大宗郵件明細_廠商"));
    QCOMPARE(w->txt代號[1]->text(), QString("V002"));
    w->txt請款年月->setText("09503");
    w->cmd確認->click();
    QCOMPARE(w->rows().rowCount(), 1);
    QCOMPARE((QStringList{w->fml明細->cellText(1, 1), w->fml明細->cellText(1, 4)}), (QStringList{"V002", "王"}));
    // The vendor codes replace a customer selection; the envelope takes the vendor's name.
    f.data.open().exec(R"(insert into "大宗郵件" values ('C001'))");
    QStringList names;
    // The callback runs the layout at once and keeps only the texts, so nothing refers to the
    // layout after the print is over.
    w->showLayout = [&](report::Layout& l) { names = rostertest::fieldTexts(l.run(), "txt全銜"); };
    w->scmd橫式信封->click();
    // C001 exists as a customer too, yet it must be gone: a vendor print replaces the shared
    // table's contents whichever party they named.
    QCOMPARE(f.stored(), QStringList{"V002"});
    QCOMPARE(names, QStringList{"全V002"});
}

void TestBulkMail::pageModels()
{
    Fixture f;
    f.customer("C001");
    f.vendor("V001");
    // Both parties' codes are stored together. Each layout must pick out its own party, so the
    // expected page count is one and the address is that of the matching master.
    f.data.open().exec(R"(insert into "大宗郵件" values ('C001'), ('V001'))");
    struct Case {
        MailPrint kind;
        bool vendor;
        const char* name;
        const char* file; // the name a saved PDF is offered under
        int paper;
        report::Orientation orientation;
        // Distance of the address box from the left margin, in the page model's units.
        int addressLeft;
    };
    const auto P = report::Orientation::Portrait, L = report::Orientation::Landscape;
    // Three of the four kinds share one position between customer and vendor; the landscape
    // envelope does not, with 630 for customers and 2070 for vendors. The portrait envelope is
    // also laid out in landscape orientation.
    const Case cases[] = {
        {MailPrint::List, false, "rpt大宗郵件明細_客戶", "大宗郵件明細.pdf", report::paper::Letter, P, 3600},
        {MailPrint::List, true, "rpt大宗郵件明細_廠商", "大宗郵件明細.pdf", report::paper::Letter, P, 3600},
        {MailPrint::LargeEnvelope, false, "rpt大信封_客戶", "大信封.pdf", report::paper::Letter, L, 4320},
        {MailPrint::LargeEnvelope, true, "rpt大信封_廠商", "大信封.pdf", report::paper::Letter, L, 4320},
        {MailPrint::LandscapeEnvelope, false, "rpt橫式信封_客戶", "橫式信封.pdf", report::paper::EnvelopeDL, L, 630},
        {MailPrint::LandscapeEnvelope, true, "rpt橫式信封_廠商", "橫式信封.pdf", report::paper::EnvelopeDL, L, 2070},
        {MailPrint::PortraitEnvelope, false, "rpt直式信封_客戶", "直式信封.pdf", report::paper::EnvelopeChou3, L, 2070},
        {MailPrint::PortraitEnvelope, true, "rpt直式信封_廠商", "直式信封.pdf", report::paper::EnvelopeChou3, L, 2070},
    };
    for (const Case& c : cases) {
        const PartyNames n = c.vendor ? PartyNames::vendor() : PartyNames::customer();
        db::Connection conn = f.data.open();
        auto layout = MakeBulkMailLayout(c.kind, n, ReadBulkMailRows(conn, n), {});
        const report::Document d = layout->run();
        QCOMPARE(d.name, QString::fromUtf8(c.name));
        // The offered file name leaves out the rpt prefix and the party, so rpt大信封_客戶 and
        // rpt大信封_廠商 both give 大信封.pdf.
        QCOMPARE(report::proposedFileName(d, QStringLiteral("pdf")), QString::fromUtf8(c.file));
        QCOMPARE(d.page.paperSize, c.paper);
        QVERIFY2(d.page.orientation == c.orientation, c.name);
        QCOMPARE(d.pageCount(), 1);
        const auto items = d.pages[0].itemsNamed("txt通訊地址");
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items[0]->text, QString(c.vendor ? "地V001" : "地C001"));
        // Items are placed from the edge of the paper, so the margin is taken off before comparing
        // with the table's value.
        QCOMPARE(items[0]->rect.left() - d.page.leftMargin, c.addressLeft);
    }
}

void TestBulkMail::listAndEnvelopes()
{
    Fixture f;
    CompanyCard company;
    company.name = QStringLiteral("東方製版");
    // The blanks around the contact are there to be trimmed: the envelope below must print 陳經理
    // without them.
    f.customer("C001", "  陳經理 ");
    f.customer("C002");
    f.customer("C003", "林");
    // Stored out of order and with a code no customer has. The rows must come back sorted by code
    // and without C404, so the list numbers run 1 to 3 and the count is 3.
    f.data.open().exec(R"(insert into "大宗郵件" values ('C003'), ('C001'), ('C002'), ('C404'))");
    db::Connection conn = f.data.open();
    const PartyNames n = PartyNames::customer();

    const report::Document list = MakeBulkMailLayout(MailPrint::List, n, ReadBulkMailRows(conn, n), company)->run();
    QCOMPARE(rostertest::fieldTexts(list, "txt序號"), (QStringList{"1", "2", "3"}));
    QCOMPARE(rostertest::fieldTexts(list, "txt收件人"), (QStringList{"C001 簡C001", "C002 簡C002", "C003 簡C003"}));
    QCOMPARE(rostertest::fieldTexts(list, "txt筆數"), QStringList{"3"});
    QCOMPARE(rostertest::fieldTexts(list, "txt寄件人"), QStringList{"東方製版"});

    // A long list: the head on every page, numbered on; the count once, after the last line.
    report::Table many(QStringList{"客戶代號", "簡稱", "全銜", "通訊地址", "聯絡人"});
    // These rows never pass through the database, so the layout is shown to depend on the table it
    // is given alone. The contact is null in all of them.
    for (int i = 1; i <= 40; ++i)
        many.appendRow({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), "簡", "全", "地", QVariant()});
    const report::Document longList = MakeBulkMailLayout(MailPrint::List, n, many, company)->run();
    QVERIFY(longList.pageCount() >= 2);
    // The expected page numbers are built from the actual page count, so the test does not fix how
    // many lines fit on a page.
    QStringList numbers;
    for (int p = 1; p <= longList.pageCount(); ++p)
        numbers << QString::number(p);
    QCOMPARE(rostertest::fieldTexts(longList, "txt頁次"), numbers);
    QCOMPARE(rostertest::fieldTexts(longList, "txt寄件人").size(), longList.pageCount());
    QCOMPARE(rostertest::fieldTexts(longList, "txt筆數"), QStringList{"40"});
    // Together with the check above, which finds the count once in the document, this places it on
    // the last page.
    QCOMPARE(longList.pages.back().itemsNamed("txt筆數").size(), size_t(1));

    const report::Document env = MakeBulkMailLayout(MailPrint::PortraitEnvelope, n, ReadBulkMailRows(conn, n), company)->run();
    // An envelope takes a page for each recipient, where the list puts them all under one head.
    QCOMPARE(env.pageCount(), 3);
    // C002 has no contact, so its line keeps the two blanks and the form of address with no name
    // before them.
    QCOMPARE(rostertest::fieldTexts(env, "txt收件人"),
             (QStringList{"陳經理  先生／小姐　啟", "  先生／小姐　啟", "林  先生／小姐　啟"}));
    QCOMPARE(rostertest::fieldTexts(env, "txt全銜"), (QStringList{"全C001", "全C002", "全C003"}));
}

void TestBulkMail::longestValuesPrintWhole_data()
{
    // The kind travels as an int, which Qt Test can store without the enum being registered as a
    // meta type; the test casts it back.
    QTest::addColumn<int>("kind");
    QTest::newRow("list") << int(MailPrint::List);
    QTest::newRow("large envelope") << int(MailPrint::LargeEnvelope);
    QTest::newRow("landscape envelope") << int(MailPrint::LandscapeEnvelope);
    QTest::newRow("portrait envelope") << int(MailPrint::PortraitEnvelope);
}

void TestBulkMail::longestValuesPrintWhole()
{
    // Every value typed to its limit: a code and the company's phone have nowhere to wrap,
    // the names and addresses take more than their boxes' one line.
    QFETCH(int, kind);
    Fixture f;
    CompanyCard company;
    // The character takes two bytes in Big5, so 18 of them make 36 bytes and the 40 of the address
    // make 80.
    company.name = QString(18, QChar(0x570B));
    company.address = QString(40, QChar(0x570B));
    company.phone = QStringLiteral("(02)2345-6789#12345");
    report::Table rows(QStringList{"客戶代號", "簡稱", "全銜", "通訊地址", "聯絡人"});
    // The codes come out as EW00000001 to EW00000030, ten characters without a place to break.
    // Thirty rows are meant to exercise rows of full height one after another.
    for (int i = 1; i <= 30; ++i)
        rows.appendRow({QStringLiteral("EW%1").arg(i, 8, 10, QLatin1Char('0')), QString(7, QChar(0x570B)) + u'8',
                        QString(25, QChar(0x570B)), QString(40, QChar(0x570B)), QString(10, QChar(0x570B))});
    const report::Document doc = MakeBulkMailLayout(MailPrint(kind), PartyNames::customer(), rows, company)->run();
    testing::keepPdf(doc, doc.name + QStringLiteral("_最長"));
    // The values' own faults (the sender's caption against its value is another matter).
    const QStringList faults = report::fitFaults(doc).filter(QRegularExpression(QStringLiteral("txt(詳細地址|電話號碼|通訊地址|收件人|全銜)|band")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The generated .moc is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestBulkMail)
#include "tst_bulkmail.moc"
