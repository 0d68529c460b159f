// The two-list job and plate lookup over a small fixture: which jobs the filter lists,
// which plate lines a job offers, how a row change refills the plates and what a choice,
// Esc and an empty plate list leave in the results.
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/jobplatelookup.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace orvane;

namespace {

// Reads rows 1 to rowCount() of one column in display order, so comparisons check the sorting as
// well as the content.
QStringList column(grid::ListGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->text(r, col);
    return out;
}

// The tests reach both lists by object name through the plain dialog: MSHFlexGrid1 holds the jobs
// and MSHFlexGrid2 the plate lines of the current job.
grid::ListGrid* jobs(QDialog& d) { return testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1")); }
grid::ListGrid* plates(QDialog& d) { return testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid2")); }

// What the window hands back: the job row and the plate row.
struct Chosen {
    LookupRow job;
    LookupRow plate;
};

// Opens the window on the key as a caller does.
Chosen runLookup(const QString& key, const std::function<void(QDialog&)>& drive)
{
    // The callback is queued under the window's name first, since execModal does not return before
    // the window closes. Both rows are then copied into Chosen while the window still exists.
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm製版輔助視窗_晒版外發"), drive);
    frm製版輔助視窗_晒版外發 w(key);
    ui::execModal(w);
    return {w.jobRow(), w.plateRow()};
}

} // namespace

class TestJobPlateLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void jobList_data();
    void jobList();
    void platesOfTheCurrentJob();
    void enterTakesTheJobAndThePlate();
    void rightButtonTakesThePlate();
    void rightButtonTakesThePlateUnderThePointer();
    void escapeLeavesNothing();
    void filterRefillKeepsTheRowNumber();
    void longJobListReadsAsItIsScrolled();

private:
    testing::TempDataFolder folder_;
};

// Builds four jobs of one customer. Job 1150101 has five plate lines, of which two can be offered;
// 1150202 has a single line that is closed.
void TestJobPlateLookup::initTestCase()
{
    QVERIFY(folder_.isValid());
    ctx.ConnectionString = folder_.connectionString();
    SetGridColors();
    db::Connection c = folder_.open();
    c.exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values ('C1', '大同'))"));
    c.exec(QStringLiteral(R"(insert into "廠商資料" ("廠商代號", "廠商簡稱", "電話1", "傳真號碼", "通訊地址", "備註"))"
                          R"( values ('P1', '永豐', '02-1', '02-2', '台北', '印'))"));
    // The four jobs share one date, so the order of the list rests on the job number alone.
    for (auto [job, name] : {std::pair{"1150101", "月曆"}, {"1150102", "DM 5%"}, {"1150201", "海報"},
                             {"1150202", "無版"}}) {
        c.exec(QStringLiteral(R"(insert into "製版資料" ("工單單號", "收件日期", "客戶代號", "印件名稱", "成品規格", "版數"))"
                              R"( values (?, '1150101', 'C1', ?, 'A4', '4'))"),
               {QString::fromUtf8(job), QString::fromUtf8(name)});
    }
    // 序, 拼版方式, 咬口, 送版, 晒版外發, 廠商代號, 廠商簡稱
    const QString plate = QStringLiteral(
        R"(insert into "製版明細" ("工單單號", "序", "拼版方式", "版材", "註", "正版", "反版", "輪轉", "咬口",)"
        R"( "送版", "晒版外發", "廠商代號", "廠商簡稱") values (?, ?, ?, 'PS', '', '2', '2', '', ?, ?, ?, ?, ?))");
    c.exec(plate, {"1150101", 1, "對開", "1.2", "N", "N", "P1", "永豐"});
    c.exec(plate, {"1150101", 2, "全開", "1.0", "N", "Y", "P1", "永豐"});   // sent out
    c.exec(plate, {"1150101", 3, "四開", "1.0", "Y", "N", "P1", "永豐"});   // dispatched
    c.exec(plate, {"1150101", 4, "八開", "", "N", "N", "P1", "永豐"});      // no gripper size
    // An empty gripper size alone keeps this line out, although both of its flags are N.
    c.exec(plate, {"1150101", 5, "菊版", "0.8", "N", "N", "GONE", "舊廠"}); // vendor removed
    c.exec(plate, {"1150102", 1, "對開", "1.2", "N", "N", "P1", "永豐"});
    c.exec(plate, {"1150201", 1, "對開", "1.2", "N", "N", "P1", "永豐"});
    c.exec(plate, {"1150202", 1, "對開", "1.2", "Y", "Y", "P1", "永豐"});   // nothing open: not listed
}

void TestJobPlateLookup::jobList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("listed");
    // 1150202 is missing because its one plate line is already dispatched and sent out.
    const QStringList all{"1150201", "1150102", "1150101"};
    QTest::newRow("unmatched key: every job, newest first") << "ZZ" << all;
    QTest::newRow("empty key") << "" << all;
    QTest::newRow("job number prefix") << "11501" << QStringList{"1150102", "1150101"};
    QTest::newRow("print name contains") << "曆" << QStringList{"1150101"};
    QTest::newRow("% is matched literally") << "5%" << QStringList{"1150102"};
    // The key is the exact number of an existing job, yet the search counts as a miss and the
    // fallback shows the other three.
    QTest::newRow("a job with nothing open is never listed") << "1150202" << all;
}

void TestJobPlateLookup::jobList()
{
    QFETCH(QString, key);
    QFETCH(QStringList, listed);
    QStringList shown;
    // Copied inside the callback, as the grid is gone once runLookup returns.
    runLookup(key, [&](QDialog& d) { shown = column(jobs(d), 0); });
    QCOMPARE(shown, listed);
}

void TestJobPlateLookup::platesOfTheCurrentJob()
{
    testing::MsgResponder boxes;
    runLookup(QStringLiteral("1150101"), [&](QDialog& d) {
        grid::ListGrid* g = plates(d);
        // Sent out, dispatched and gripper-less lines never appear; a line of a removed
        // vendor keeps its stored short name with empty vendor columns.
        QCOMPARE(column(g, 1), (QStringList{"1", "5"}));
        // Columns 9 to 14 are vendor code, short name, two phone numbers, address and remark. The
        // first two come from the plate line; the other four need a vendor row, and GONE has none.
        QCOMPARE(g->rowTexts(2).mid(9, 6), (QStringList{"GONE", "舊廠", "", "", "", ""}));
        QCOMPARE(g->currentRow(), 1);
        // The job number in column 0 is hidden but still readable, which lets the tests below tell
        // whose plates are shown.
        QCOMPARE(g->columnWidthTw(0), 0);
        QCOMPARE(g->columnWidthTw(2), 2490);
    });
    runLookup(QString(), [&](QDialog& d) {
        // No row has been moved yet: the plates already belong to the first job, 1150201.
        QCOMPARE(column(plates(d), 0), (QStringList{"1150201"}));
        // Moving through the jobs refills the plates, first row current.
        jobs(d)->setCurrentRow(3);
        QCOMPARE(column(plates(d), 1), (QStringList{"1", "5"}));
        // The plate list is put on row 2 before the job changes. The next job has one plate, so a
        // row number carried over would point past the end.
        plates(d)->setCurrentRow(2);
        jobs(d)->setCurrentRow(2);
        QCOMPARE(column(plates(d), 0), (QStringList{"1150102"}));
        QCOMPARE(plates(d)->currentRow(), 1);
    });
    QCOMPARE(boxes.count(), 0);
}

void TestJobPlateLookup::enterTakesTheJobAndThePlate()
{
    const Chosen c = runLookup(QStringLiteral("1150101"), [](QDialog& d) {
        plates(d)->setFocus();
        plates(d)->setCurrentRow(2);
        testing::press(plates(d), Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    // The second "1150101" is the receipt date, which happens to equal the job number in this
    // fixture.
    QCOMPARE(QStringList(c.job.begin(), c.job.begin() + 8),
             (QStringList{"1150101", "1150101", "C1", "大同", "月曆", "A4", "4", ""}));
    QCOMPARE(QStringList(c.plate.begin(), c.plate.begin() + 11),
             (QStringList{"1150101", "5", "菊版", "PS", "", "2", "2", "", "0.8", "GONE", "舊廠"}));
}

void TestJobPlateLookup::rightButtonTakesThePlate()
{
    // Just 1150201 is listed for this key, as 1150202 has no open plate. The click therefore lands
    // on the single plate of the first job.
    const Chosen c = runLookup(QStringLiteral("11502"), [](QDialog& d) { testing::clickRow(plates(d), 1, Qt::RightButton); });
    QCOMPARE(c.job[0], QStringLiteral("1150201"));
    QCOMPARE(c.plate[0], QStringLiteral("1150201"));
    // Element 14 is the vendor's remark, so the joined vendor columns come back with the plate
    // too.
    QCOMPARE(c.plate[14], QStringLiteral("印"));
}

void TestJobPlateLookup::rightButtonTakesThePlateUnderThePointer()
{
    // The key lists 1150102 and 1150101. Choosing row 2 and right-clicking row 1 makes a wrongly
    // moved job show at once, because 1150102 has other plates.
    const Chosen c = runLookup(QStringLiteral("11501"), [](QDialog& d) {
        // The job list takes no choice: a right click there neither closes nor moves it.
        jobs(d)->setCurrentRow(2);
        testing::clickRow(jobs(d), 1, Qt::RightButton);
        QVERIFY(d.isVisible());
        QCOMPARE(jobs(d)->currentRow(), 2);
        QCOMPARE(column(plates(d), 1), (QStringList{"1", "5"}));
        QCOMPARE(plates(d)->currentRow(), 1);
        testing::clickRow(plates(d), 2, Qt::RightButton);
    });
    QCOMPARE(c.job[0], QStringLiteral("1150101"));
    QCOMPARE(c.plate[0], QStringLiteral("1150101"));
    QCOMPARE(c.plate[1], QStringLiteral("5"));
}

void TestJobPlateLookup::escapeLeavesNothing()
{
    // Esc is sent to the dialog itself. Rows were current in both lists, yet neither may reach the
    // results.
    const Chosen c = runLookup(QStringLiteral("1150101"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
    QVERIFY(c.plate[0].isEmpty());
    QVERIFY(c.job[0].isEmpty());
}

void TestJobPlateLookup::filterRefillKeepsTheRowNumber()
{
    runLookup(QString(), [](QDialog& d) {
        jobs(d)->setCurrentRow(3);
        auto* box = testing::find<QLineEdit>(&d, QStringLiteral("txt篩選"));
        box->setFocus();
        testing::type(box, QStringLiteral("11501"));
        testing::press(box, Qt::Key_Return);
        QVERIFY(d.isVisible());
        // Two jobs now: row 3 is beyond the end, the last row becomes current.
        QCOMPARE(column(jobs(d), 0), (QStringList{"1150102", "1150101"}));
        QCOMPARE(jobs(d)->currentRow(), 2);
        // Refilling the jobs also refills the plates: both lines belong to 1150101, the job that
        // is current now.
        QCOMPARE(column(plates(d), 0), (QStringList{"1150101", "1150101"}));
        // Clearing first makes "11502" the whole filter instead of an addition to the old text.
        box->clear();
        testing::type(box, QStringLiteral("11502"));
        testing::find<QPushButton>(&d, QStringLiteral("scmd確定"))->click();
        QCOMPARE(column(jobs(d), 0), (QStringList{"1150201"}));
    });
}

// More jobs than a screen: the first at once, every job once after scrolling, and a job read
// late gives its plates and is the job chosen.
void TestJobPlateLookup::longJobListReadsAsItIsScrolled()
{
    testing::TempDataFolder many;
    QVERIFY(many.isValid());
    // The shared connection string is remembered and put back as soon as the lookup has closed,
    // before the checks, since a failed check ends the test function at once.
    const QString kept = ctx.ConnectionString;
    ctx.ConnectionString = many.connectionString();
    const int count = 300;
    {
        // The block ends the writing connection before the window opens its list. One transaction
        // covers the 600 job and plate inserts, and the commit makes them visible to other
        // connections.
        db::Connection c = many.open();
        db::Transaction t(c);
        c.exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values ('C1', '大同'))"));
        for (int i = 1; i <= count; ++i) {
            // Padding to four digits gives 11 the number "1150011" and keeps text order equal to
            // numeric order.
            const QString job = QStringLiteral("115%1").arg(i, 4, 10, QChar(u'0'));
            c.exec(QStringLiteral(R"(insert into "製版資料" ("工單單號", "收件日期", "客戶代號", "印件名稱") values (?, '1150101', 'C1', ?))"),
                   {job, QStringLiteral("印件%1").arg(i)});
            c.exec(QStringLiteral(R"(insert into "製版明細" ("工單單號", "序", "拼版方式", "咬口", "送版", "晒版外發"))"
                                  R"( values (?, 1, '對開', '1.2', 'N', 'N'))"),
                   {job});
        }
        t.commit();
    }
    testing::MsgResponder boxes;
    const Chosen c = runLookup(QString(), [&](QDialog& d) {
        grid::ListGrid* list = jobs(d);
        // Fewer rows than jobs at this point shows that the list has read a first portion and not
        // the whole result.
        QVERIFY(list->rowCount() < count);
        // The bound of 300 passes ends the loop even if scrolling brings no more rows; the
        // comparison below then fails instead of the test hanging.
        for (int i = 0; i < count && list->hasMoreRows(); ++i) {
            QScrollBar* bar = list->view()->verticalScrollBar();
            // Moving the bar to its end asks for the next portion. The maximum is read anew on
            // each pass because it grows with the rows.
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QStringList expected;
        // The list runs from 300 down to 1, so a job that is skipped or read twice between
        // portions breaks the comparison.
        for (int i = count; i >= 1; --i)
            expected << QStringLiteral("115%1").arg(i, 4, 10, QChar(u'0'));
        QCOMPARE(column(list, 0), expected);
        // In descending order row 290 holds job 300 - 290 + 1 = 11, that is 1150011.
        list->setCurrentRow(290);
        QCOMPARE(column(plates(d), 0), (QStringList{"1150011"}));
        plates(d)->setFocus();
        testing::press(plates(d), Qt::Key_Return);
    });
    ctx.ConnectionString = kept;
    QCOMPARE(c.job[0], QStringLiteral("1150011"));
    QCOMPARE(c.plate[0], QStringLiteral("1150011"));
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(TestJobPlateLookup)
#include "tst_jobplatelookup.moc"
