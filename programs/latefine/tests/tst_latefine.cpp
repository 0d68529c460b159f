// Latefine on the offscreen platform over a fresh database of the test engine: what the
// lateness window does apart from the leave window (the minutes box, the lookup button's
// move to the date, its own number sequence, the query's range from the month 60 days
// back, the print's row check).
#include "programs/latefine/frmlatefine.h"
#include "programs/latefine/rptlateness.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using latefine::frmLatefine;
using testing::MsgResponder;

namespace {

// Sixty days before this date is 14 January, so the query range has to reach back over two month
// boundaries to 1140101.
const QDateTime kNow(QDate(2025, 3, 15), QTime(9, 0)); // ROC 1140315

// A fresh database for one test, holding two employees and a company but no attendance records; a
// test adds the ones it needs.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        // The tests hand no connection to a window or layout, so the shared context must point at
        // the temporary database before the first of them is built.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E0000002AB','李大華'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }
    db::Connection open() const { return data.open(); }
    QVariant scalar(const QString& sql, const db::Params& p = {}) const { return open().scalar(sql, p); }
    // Adds one lateness record. The name follows from the code: E01 gets 王小明 and any other code
    // 李大華, so E02 works in a print although the employee table has no such row.
    void late(const QString& number, const QString& date, const QString& month, const QString& code = QStringLiteral("E01"),
              const QString& minutes = QStringLiteral("5")) const
    {
        // The insert names no columns, so the values depend on the column order of the table; the
        // last one, left empty, is the remark.
        open().exec(R"(insert into "遲到資料" values (?, ?, ?, ?, ?, ?, ''))",
                    {number, code, code == u"E01" ? QStringLiteral("王小明") : QStringLiteral("李大華"), date, month, minutes});
    }
};

// Opens the window on an empty table. The message has to be queued first, because it comes up
// while the window opens or in the events processed right after.
std::unique_ptr<frmLatefine> openEmpty(MsgResponder& boxes)
{
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmLatefine>();
    QCoreApplication::processEvents();
    return w;
}

QStringList listed(frmLatefine* w)
{
    QStringList keys;
    grid::ListGrid* g = w->resultList();
    // Grid rows count from 1 and columns from 0. The last column holds the record number, behind
    // the columns that the kind lists.
    for (int r = 1; r <= g->rowCount(); ++r)
        keys << g->text(r, g->columnCount() - 1);
    return keys;
}

} // namespace

class TestLatefine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // The clock is fixed again before each test, since new numbers, default dates and query ranges
    // all follow from today's date.
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    // Takes one window through adding, employee lookup, two saves and a refused date. The steps
    // build on each other: the second save relies on the window being ready for a new record after
    // the first.
    void record()
    {
        Fixture f;
        // A leave number of the same day is another sequence.
        f.open().exec(R"(insert into "請假資料" ("請假單號") values ('1140315007'))");
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openEmpty(boxes);
        QCOMPARE(w->windowTitle(), QStringLiteral("Latefine"));
        // F1 starts a new record. Its date is the fixed day, 1140315, and its pay month the first
        // five digits of that, 11403; the minutes stay empty and the focus waits in the employee
        // code.
        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(w->txtKey->objectName(), QStringLiteral("txt遲到單號"));
        QCOMPARE(w->txtDate->text(), QStringLiteral("1140315"));
        QCOMPARE(w->txt發薪月份->text(), QStringLiteral("11403"));
        QCOMPARE(w->txt遲到時間->text(), QString());
        QCOMPARE(w->txt遲到時間->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(QApplication::focusWidget(), w->txt員工代號);
        QCOMPARE(w->scmd員工代號->toolTip(), QStringLiteral("人事視窗"));
        testing::keepGrab(w.get(), QStringLiteral("frmLatefine"));
        QCOMPARE(testing::clippedLabels(w->recordPanel()), QStringList());
        // The lookup button: no choice leaves code, name and focus; a choice moves to the date.
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        // The dialog is modal, so its answer had to be queued before this click; the click returns
        // only once the dialog has closed.
        w->scmd員工代號->click();
        QCOMPARE(w->focusWidget(), w->txt員工代號);
        dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
        w->scmd員工代號->click();
        QCOMPARE(w->txt員工代號->text(), QStringLiteral("E0000002AB")); // ten characters
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("李大華"));
        QCOMPARE(w->focusWidget(), w->txtDate);
        // Minutes: digits only, stored as their number (the window active again after the lookup).
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->txt遲到時間->setFocus();
        // The point and the minus sign are dropped as they are typed, which leaves 007 in the box.
        // The leading zeros go only when the record is saved.
        testing::type(w->txt遲到時間, QStringLiteral("0.-07"));
        QCOMPARE(w->txt遲到時間->text(), QStringLiteral("007"));
        w->txt發薪月份->setText(QStringLiteral("1403"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // Joining the columns checks their stored form at once: 007 has become 7 and the month
        // 1403 was filled up to 01403. The number ends in 001 although a leave record of the same
        // day already has 007.
        QCOMPARE(f.scalar(R"(select "遲到時間" || '|' || "發薪月份" || '|' || "員工代號" from "遲到資料" where "遲到單號" = '1140315001')")
                     .toString(),
                 QStringLiteral("7|01403|E0000002AB"));
        // An empty minutes box is stored and shown as 0.
        w->txt員工代號->setFocus();
        w->txt員工代號->setText(QStringLiteral("E01"));
        // Return in the code box looks up the name, which is checked below once the record is
        // shown again.
        testing::press(w->txt員工代號, Qt::Key_Return);
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // The second save of the day took the next number, 1140315002.
        w->ShowRecordByKey(QStringLiteral("1140315002"));
        QCOMPARE(w->txt遲到時間->text(), QStringLiteral("0"));
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        // Pressing the mouse in the key box of a shown record raises this question, so the answer
        // is queued before the press.
        boxes.expect(QStringLiteral("確定修改遲到單號?"), ui::Answer::No);
        QTest::mousePress(w->txtKey, Qt::LeftButton);
        // Checks name the lateness columns.
        w->txtDate->setText(QStringLiteral("1140230"));
        // 1140230 has the right length but would be 30 February, so only a check against the
        // calendar can refuse it.
        boxes.expect(QStringLiteral("「遲到日期」日期輸入錯誤!"));
        testing::press(w.get(), Qt::Key_F8);
    }

    // Four records lie on and just outside the borders of the default range, so a range that is
    // off by one day changes the list.
    void queryAndPrint()
    {
        Fixture f;
        f.late(QStringLiteral("1131231001"), QStringLiteral("1131231"), QStringLiteral("11401"));
        f.late(QStringLiteral("1140101001"), QStringLiteral("1140101"), QStringLiteral("11401"));
        f.late(QStringLiteral("1140331001"), QStringLiteral("1140331"), QStringLiteral("11404"));
        f.late(QStringLiteral("1140401001"), QStringLiteral("1140401"), QStringLiteral("11404"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmLatefine>();
        // With records present the window opens on the one with the highest number.
        QCOMPARE(w->CurrentKey(), QStringLiteral("1140401001"));
        // On 15 March the range runs from 1 January (60 days back) to 31 March.
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->queryText(1), QStringLiteral("1140101"));
        QCOMPARE(w->queryText(2), QStringLiteral("1140331"));
        // 1131231 is one day before the range and 1140401 one day after it, so both drop out; the
        // other two come newest first.
        QCOMPARE(listed(w.get()), (QStringList{"1140331001", "1140101001"}));
        // Column 4 is the minutes, counted from 0 in the order of the kind's list columns.
        QCOMPARE(w->resultList()->text(1, 4), QStringLiteral("5"));
        testing::keepGrab(w.get(), QStringLiteral("frmLatefine_query"));
        QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
        // 發薪月份 takes seven characters and lists by the month alone.
        w->ShowQueryConditions();
        w->queryOption(3)->click();
        QCOMPARE(w->queryText(0), QStringLiteral("11403"));
        w->queryBox(0)->setText(QStringLiteral("11401"));
        w->ConfirmQueryCondition();
        QCOMPARE(listed(w.get()), (QStringList{"1140101001", "1131231001"}));
        // The print: two layouts offered; criteria that match nothing print nothing.
        testing::press(w.get(), Qt::Key_F4);
        QCOMPARE(w->reportOption(0)->text(), QStringLiteral("遲到明細表"));
        QCOMPARE(w->reportOption(1)->text(), QStringLiteral("遲到確認單"));
        // The lateness kind names two reports, so there is no third button and the call gives
        // null.
        QVERIFY(!w->reportOption(2));
        w->criterion(0)->setText(QStringLiteral("11412"));
        boxes.expect(QStringLiteral("查無任何資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(w->attendanceRequest().month, QStringLiteral("11412"));
        // The print starts at the first of the current month, unlike the query, which starts at
        // 1140101 on the same day.
        QCOMPARE(w->attendanceRequest().dateFrom, QStringLiteral("1140301"));
        QCOMPARE(w->attendanceRequest().dateTo, QStringLiteral("1140331"));
        // The choice untouched prints the list; the employee criterion is a pattern.
        testing::ModalDriver dialogs;
        testing::press(w.get(), Qt::Key_F4);
        w->criterion(1)->clear();
        // The underscore stands for any one character, so E_1 finds E01.
        w->criterion(3)->setText(QStringLiteral("E_1"));
        const report::Document doc =
            testing::previewedDocument(dialogs, [&] { w->StartPrint(QStringLiteral("預覽列印")); });
        QCOMPARE(doc.name, QStringLiteral("rpt遲到明細表"));
        // Three records are dated up to 1140331. The fourth, 1140401001, lies past the end date
        // that F4 filled in.
        QCOMPARE(testing::itemTexts(doc, QStringLiteral("txt筆數")), QStringList{"3"});
        w->reportOption(1)->click();
        QCOMPARE(testing::previewedDocument(dialogs, [&] { w->StartPrint(QStringLiteral("預覽列印")); }).name,
                 QStringLiteral("rpt遲到確認單"));
    }

    // Runs both layouts directly, without a window, over the same rows, to compare how they group,
    // number their pages and total.
    void layouts()
    {
        Fixture f;
        // Only the first of the 28 rows has minutes. Its 1480 is then also the total and large
        // enough to show a thousands separator, while the zero rows fill up the pages.
        for (int i = 1; i <= 28; ++i)
            f.late(QStringLiteral("11403%1001").arg(i, 2, 10, QChar(u'0')), QStringLiteral("11403%1").arg(i, 2, 10, QChar(u'0')),
                   QStringLiteral("11403"), QStringLiteral("E01"), i == 1 ? QStringLiteral("1480") : QStringLiteral("0"));
        f.late(QStringLiteral("1140301002"), QStringLiteral("1140301"), QStringLiteral("11403"), QStringLiteral("E02"), QStringLiteral("20"));
        // This row is in another pay month than the one before. The list joins both under E02 as
        // 20 + 7 = 27, while the sheet keeps 20 and 7 apart.
        f.late(QStringLiteral("1140302002"), QStringLiteral("1140302"), QStringLiteral("11404"), QStringLiteral("E02"), QStringLiteral("7"));
        // Empty criteria and the highest seven-digit end date let all 30 rows through.
        const orvane::attendance::AttendanceRequest request{QString(), QString(), QStringLiteral("9999999"), QString()};
        // The list: E01 over two pages, then E02 from page 1; the total with separators.
        latefine::rpt遲到明細表 list(request);
        list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document l = list.run();
        testing::keepPdf(l, QStringLiteral("rpt遲到明細表"));
        // Letter paper in twips, 1440 to the inch: 8.5 inches are 12240 and 11 inches 15840.
        QCOMPARE(l.paper, QSize(12240, 15840));
        QCOMPARE(testing::itemTexts(l, QStringLiteral("txt頁次")), (QStringList{"1", "2", "1"}));
        QCOMPARE(testing::itemTexts(l, QStringLiteral("txt筆數")), (QStringList{"28", "2"}));
        QCOMPARE(testing::itemTexts(l, QStringLiteral("txt遲到時間合計")), (QStringList{"1,480", "27"}));
        QCOMPARE(testing::itemTexts(l.pages[0], QStringLiteral("txt遲到時間")).first(), QStringLiteral("1,480"));
        QCOMPARE(testing::itemTexts(l.pages[0], QStringLiteral("txt發薪月份")).first(), QStringLiteral("114/03"));
        // The sheet: a page per month, code and name once per employee and month, no separators.
        latefine::rpt遲到確認單 sheet(request);
        const report::Document s = sheet.run();
        testing::keepPdf(s, QStringLiteral("rpt遲到確認單"));
        // Month 11403 has 29 rows and takes two pages; the single row of 11404 takes the third,
        // where the page number starts again at 1.
        QCOMPARE(s.pageCount(), 3);
        QCOMPARE(testing::itemTexts(s, QStringLiteral("txt頁次")), (QStringList{"1", "2", "1"}));
        // E01 stands once for its 28 rows, and E02 once in each of its two months.
        QCOMPARE(testing::itemTexts(s, QStringLiteral("txt員工代號")), (QStringList{"E01", "E02", "E02"}));
        QCOMPARE(testing::itemTexts(s, QStringLiteral("txt遲到時間合計")), (QStringList{"1480", "20", "7"}));
        QCOMPARE(testing::itemTexts(s.pages[0], QStringLiteral("txt加班日期")).first(), QStringLiteral("114/03/01"));
        QVERIFY(s.pages[0].contains(QStringLiteral("確　　認")));
    }
};

// The test class is defined in this source file, so the generated moc code has to be included
// below it for the slots to be found.
QTEST_MAIN(TestLatefine)
#include "tst_latefine.moc"
