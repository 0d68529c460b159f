// The unpriced-jobs window: the first opening's range, the customer filter as a prefix,
// empty and null completion dates, the remembered range, choosing and leaving.
#include "pricingfixture.h"

#include "jobdesk/jobexchange.h"
#include "jobdesk/pricing/frmunpriced.h"

#include "shared/core/values/clock.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using jobdesk::pricing::frm製版批價輔助視窗;

using namespace orvane;
using namespace jobdesk;
using testing::MsgResponder;

namespace {

// 10 February 2024 falls in a leap year, so the month the window should propose runs from 1130201
// to 1130229 (ROC year = 2024 - 1911 = 113).
const QDateTime kNow(QDate(2024, 2, 10), QTime(9, 0)); // ROC 1130210

// The printed item's name ends in the last digit of the job number, so 113020004 gets 印件4 and a
// chosen row can be recognised by its name. The completion date is a variant, so that a row can
// carry either a null variant or a string.
void job(const PricingFixture& f, const QString& number, const QString& customer, const QString& receipt,
         const QVariant& completion)
{
    db::Connection c = f.open();
    c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","完工日期","印件名稱") values (?, ?, ?, ?, ?))",
           {number, customer, receipt, completion, QStringLiteral("印件") + number.right(1)});
}

// Showing the window is what fills it: the tests read its rows right after this call, so jobs and
// expected messages must be in place before it.
std::unique_ptr<frm製版批價輔助視窗> openList()
{
    auto w = std::make_unique<frm製版批價輔助視窗>();
    testing::showActive(w.get());
    return w;
}

// Job numbers in display order. Grid rows count from 1, and a long list yields just the rows read
// so far.
QStringList numbers(const frm製版批價輔助視窗& w)
{
    QStringList out;
    for (int r = 1; r <= w.MSHFlexGrid1->rowCount(); ++r)
        out << w.MSHFlexGrid1->text(r, 0);
    return out;
}

} // namespace

class TestFrmUnpriced : public QObject {
    Q_OBJECT

private slots:
    // The date range is remembered in two globals that outlive a window, so without clearing them
    // one test's range would become the next test's opening range.
    void init()
    {
        SetFixedNow(kNow);
        UnpricedDateFrom.clear();
        UnpricedDateTo.clear();
    }
    void cleanup() { SetFixedNow(QDateTime()); }

    void listsUnpricedJobsOfTheMonth()
    {
        PricingFixture f;
        {
            db::Connection c = f.open();
            // A1, A10 and A1B share the prefix A1 while B1 merely contains a 1, which separates a
            // prefix match from an exact or a contains match.
            c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('A10','十號'), ('A1B','一B'), ('B1','乙'))");
        }
        job(f, "113020001", "A1", "1130201", QVariant());
        job(f, "113020002", "A10", "1130205", QString());
        job(f, "113020003", "A1B", "1130229", QVariant());
        job(f, "113020004", "B1", "1130210", QVariant());
        job(f, "113020005", "A1", "1130210", QStringLiteral("1130211")); // priced
        job(f, "113010006", "A1", "1130131", QVariant());                 // last month
        job(f, "113020007", "ZZ", "1130210", QVariant());                 // customer row gone
        MsgResponder boxes;
        auto w = openList();
        grabIfAsked(w.get(), "frm製版批價輔助視窗");
        QCOMPARE(w->txt日期_起->text(), QStringLiteral("1130201"));
        QCOMPARE(w->txt日期_末->text(), QStringLiteral("1130229"));
        // Newest number first. 113020005 is missing because it has a completion date, 113010006
        // because 1130131 lies before the range; the jobs on 1130201 and 1130229 show that both
        // ends count.
        QCOMPARE(numbers(*w), (QStringList{"113020007", "113020004", "113020003", "113020002", "113020001"}));
        QCOMPARE(w->MSHFlexGrid1->columnName(3), QStringLiteral("客戶"));
        // Row 1 is the ZZ job: without a customer row it stays in the list, with a blank name.
        QCOMPARE(w->MSHFlexGrid1->text(1, 3), QString());
        QCOMPARE(w->MSHFlexGrid1->text(2, 3), QStringLiteral("乙"));
        w->txt客戶代號->setText(QStringLiteral("A1"));
        // Row 4 exists among the five rows now listed but not among the three left by the filter,
        // so the refill has to move the selection.
        w->MSHFlexGrid1->setCurrentRow(4);
        w->ListUnpricedJobs();
        QCOMPARE(numbers(*w), (QStringList{"113020003", "113020002", "113020001"}));
        QCOMPARE(w->MSHFlexGrid1->currentRow(), 3); // the last row when the list got shorter
        // A typed short name becomes the customer's code.
        w->txt客戶代號->setText(QStringLiteral("十號"));
        w->findCustomer();
        QCOMPARE(w->txt客戶代號->text(), QStringLiteral("A10"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("十號"));
        // To-date emptied: every later date, and 9999999 at the next opening.
        w->txt客戶代號->clear();
        w->txt日期_末->clear();
        // Six digits are padded with a leading zero to the seven-digit form, and listing writes
        // the result back into the box.
        w->txt日期_起->setText(QStringLiteral("130201"));
        w->ListUnpricedJobs();
        QCOMPARE(w->txt日期_起->text(), QStringLiteral("0130201"));
        QCOMPARE(UnpricedDateTo, QStringLiteral("9999999"));
        w->txt日期_起->setText(QStringLiteral("1130101"));
        w->ListUnpricedJobs();
        // Of the seven jobs, just the one with a completion date stays out; 113010006 is now
        // inside the range.
        QCOMPARE(numbers(*w).size(), 6);
        // Choosing hands the row back.
        w->MSHFlexGrid1->setCurrentRow(2);
        // Return is pressed on the grid, so the grid takes the focus first. Row 2 holds 113020004,
        // after 113020007.
        w->MSHFlexGrid1->setFocus();
        testing::press(w->MSHFlexGrid1, Qt::Key_Return);
        QVERIFY(!w->isVisible());
        // The window has only been hidden, not destroyed, so its result can still be read here.
        QCOMPARE(w->result()[0], QStringLiteral("113020004"));
        QCOMPARE(w->result()[4], QStringLiteral("印件4"));
        // A second window object starts with an empty result but takes over the range that the
        // first one's last listing left behind.
        auto again = openList();
        QCOMPARE(again->txt日期_末->text(), QStringLiteral("9999999"));
        QCOMPARE(again->txt日期_起->text(), QStringLiteral("1130101"));
        QCOMPARE(again->result()[0], QString());
        // Leaving with Escape closes the window and keeps the result empty, which is how a caller
        // can tell it from a choice.
        testing::press(again.get(), Qt::Key_Escape);
        QVERIFY(!again->isVisible());
        QCOMPARE(again->result()[0], QString());
        QCOMPARE(boxes.count(), 0);
    }

    // With no customers at all, opening shows one message and leaves the date box and the grid
    // empty.
    void noCustomersNoFilter()
    {
        PricingFixture f;
        {
            db::Connection c = f.open();
            c.exec(R"(delete from "客戶資料")");
        }
        MsgResponder boxes;
        // The message appears while the window opens, so the answer has to be registered before
        // openList().
        boxes.expect(QStringLiteral("請先新增「客戶資料」!"));
        auto w = openList();
        QCOMPARE(w->txt日期_起->text(), QString());
        QCOMPARE(w->MSHFlexGrid1->rowCount(), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    }

    // A month longer than a screen: the first rows at once, every row once after scrolling,
    // a remembered row past the first ones kept by a refill, and a late row chosen right.
    void longListReadsAsItIsScrolled()
    {
        PricingFixture f;
        const int jobs = 300;
        {
            db::Connection c = f.open();
            db::Transaction t(c);
            // The counter is padded to four digits, so i = 11 gives 113020011 and text order
            // equals numeric order.
            for (int i = 1; i <= jobs; ++i)
                c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","印件名稱") values (?, 'A1', '1130205', ?))",
                       {QStringLiteral("11302%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("印件%1").arg(i)});
            t.commit();
        }
        MsgResponder boxes;
        auto w = openList();
        grid::ListGrid* list = w->MSHFlexGrid1;
        QVERIFY(list->rowCount() < jobs);
        QVERIFY(list->hasMoreRows());
        // Each pass scrolls to the end and lets pending events run, so that more rows can be read.
        // The bound of 300 passes makes a list that stops growing fail the row count below instead
        // of looping forever.
        for (int i = 0; i < jobs && list->hasMoreRows(); ++i) {
            QScrollBar* bar = list->view()->verticalScrollBar();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(list->rowCount(), jobs);
        // Newest first, row r holds counter 301 - r: row 1 is 0300 and row 300 is 0001. A row read
        // twice or skipped would shift the numbers after it.
        for (int row = 1; row <= jobs; ++row)
            QCOMPARE(list->text(row, 0), QStringLiteral("11302%1").arg(jobs + 1 - row, 4, 10, QChar(u'0')));
        list->setCurrentRow(250);
        w->ListUnpricedJobs();
        QCOMPARE(list->currentRow(), 250);
        // Row 290 holds counter 301 - 290 = 11, hence job 113020011 and 印件11.
        list->setCurrentRow(290);
        list->setFocus();
        testing::press(list, Qt::Key_Return);
        QCOMPARE(w->result()[0], QStringLiteral("113020011"));
        QCOMPARE(w->result()[4], QStringLiteral("印件11"));
        QCOMPARE(boxes.count(), 0);
    }

    void wildcardsStayWildcards()
    {
        PricingFixture f;
        job(f, "113020001", "A1", "1130201", QVariant());
        db::Connection c = f.open();
        // The underscore reaches the LIKE pattern unescaped and stands for one character, so _1
        // finds A1. Equal dates at both ends still include that day.
        QCOMPARE(pricing::UnpricedJobs(c, "_1", "1130201", "1130201").rows.size(), 1);
        // The quotes are matched as part of the customer code. The job lies inside 0 to 9999999,
        // but no code starts with this text, so the list is empty.
        QCOMPARE(pricing::UnpricedJobs(c, "A1' or '1'='1", "0", "9999999").rows.size(), 0);
    }
};

// The tests show real widgets, so they need the main that creates a QApplication.
QTEST_MAIN(TestFrmUnpriced)
#include "tst_frmunpriced.moc"
