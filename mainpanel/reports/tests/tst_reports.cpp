// The report window template through its reference instance, the three report windows
// and the time statistics layout, with the parts they share.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reports.h"
#include "mainpanel/reports/tests/reportpages.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/rocdate.h"
#include "shared/reports/reportparts.h"
#include "shared/testing/modal.h"
#include "shared/testing/documents.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

// The time of day is fixed at 14:30, so callers choose only the date. Printed years count from
// 1911: 2026-03-10 comes out as 115/03/10.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(14, 30));
}

using testpages::column;

// Walks the pages in order and returns the first match, or null when no page carries the name;
// progressLayout2Cells() relies on that null to show that a field is printed nowhere. The item
// comes from a page of doc, so doc has to stay alive while the pointer is in use.
const report::Item* firstItem(const report::Document& doc, const QString& name)
{
    for (const report::Page& p : doc.pages)
        if (const report::Item* i = p.item(name))
            return i;
    return nullptr;
}

} // namespace

// Each test works on a data folder of its own: init() builds it with one company card and four
// customers, cleanup() drops it, and rows added by one test do not reach the next. The writing
// helpers go through that folder, so they work only between those two calls. Most tests add jobs,
// show a window, preview it and compare printed columns by item name; the time statistics tests
// run their layout directly. Whatever the window reads on activation, such as the clock or the
// customers, has to be in place before show().
class TestReports : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;

    void exec(const QString& sql, const db::Params& p = {}) const { data->exec(sql, p); }
    void insert(const QString& table, const QVariantMap& values) const { data->insert(table, values); }
    // Only the code and the short name are written, the two columns the tests compare in the boxes
    // and the labels.
    void customer(const QString& code, const QString& name) const
    {
        insert(QStringLiteral("客戶資料"), {{QStringLiteral("客戶代號"), code}, {QStringLiteral("客戶簡稱"), name}});
    }
    // Writes two rows under one number, the job itself and its process flow. Both maps are taken
    // by value, so defaults can be added without touching the caller's copy.
    void job(const QString& no, QVariantMap values, QVariantMap flow = {}) const
    {
        // insert() on the map replaces an existing entry, so the number given as no wins over one
        // in values.
        values.insert(QStringLiteral("工單單號"), no);
        // Every job has its staff unless a test says otherwise (a Null code is never listed).
        for (const char* staff : {"業務代號", "廠務代號"})
            if (!values.contains(QString::fromUtf8(staff)))
                values.insert(QString::fromUtf8(staff), QStringLiteral("E9"));
        // The staff check above asks whether the key is present, not whether it has a value. A
        // test that passes null() for 業務代號 therefore keeps its Null there, while 廠務代號 still
        // becomes E9.
        insert(QStringLiteral("製版資料"), values);
        // The flow row is written even when the caller gives no flow, so such a job has a flow row
        // with its process columns unset.
        flow.insert(QStringLiteral("工單單號"), no);
        insert(QStringLiteral("製版流程"), flow);
    }
    // A string-typed QVariant without a value, which stands for Null in the database.
    // QVariant(QString()) holds an empty text instead. The filters have to cope with both, so the
    // tests store both.
    static QVariant null() { return QVariant(QMetaType::fromType<QString>()); }

    // Once this returns, the window's printRequest() holds the bounds of that run, which the tests
    // then read and hand to the selections for countOf().
    static report::Document preview(ReportWindow& w) { return testpages::previewOf(w); }

    // The count the window's selection gives for the globals as the last run left them.
    qint64 countOf(const Selection& s) const
    {
        // The count is asked of the database with the selection's own SQL and parameters,
        // independent of the printed document, so the two can be checked against each other.
        db::Connection c = data->open();
        return c.scalar(s.countSql(), s.params).toLongLong();
    }

private slots:
    void initTestCase()
    {
        // Set once, before the first test: the report code takes the way to run a dialog as a
        // function, and here its dialogs go through ui::execModal.
        report::setModalRunner([](QDialog& d) { return ui::execModal(d); });
    }

    void init()
    {
        // Has to come first, as the connection string and the inserts below need the folder.
        data = std::make_unique<testing::TempDataFolder>();
        // ctx is shared state that outlives a test, so it is reset whole. The reset has to precede
        // the connection string, which it would otherwise wipe.
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        insert(QStringLiteral("Companycard"), {{QStringLiteral("公司名稱"), QStringLiteral("測試製版公司")}});
        // The codes are chosen for their order and prefixes: A1 is the first and C3 the last,
        // which become the default bounds, and A1 is also the beginning of A10, which the prefix
        // filter of the progress window needs.
        customer(QStringLiteral("A1"), QStringLiteral("甲一"));
        customer(QStringLiteral("A10"), QStringLiteral("甲十"));
        customer(QStringLiteral("B2"), QStringLiteral("乙二"));
        customer(QStringLiteral("C3"), QStringLiteral("丙三"));
    }
    // Qt Test calls this after a failed test too, so a failure does not leave its folder to the
    // next one.
    void cleanup() { data.reset(); }

    // ---------------------------------------------------------------- the template

    void firstActivationFillsTheMonth_data()
    {
        // The expected dates are seven digits, a three-digit year counted from 1911, then month
        // and day.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // 2026 - 1911 = 115, and February 2026 has 28 days, hence 1150201 to 1150228.
        QTest::newRow("February 115") << QDate(2026, 2, 10) << QStringLiteral("1150201") << QStringLiteral("1150228");
        // 2024 - 1911 = 113, a leap year, so the end is the 29th; an end fixed at 28 would fail
        // here.
        QTest::newRow("leap February 113") << QDate(2024, 2, 10) << QStringLiteral("1130201") << QStringLiteral("1130229");
    }
    void firstActivationFillsTheMonth()
    {
        QFETCH(QDate, today);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Fixed before the window exists and, being declared first, destroyed after it, so the
        // window sees the same day for its whole life.
        FixedClock clock(QDateTime(today, QTime(9, 0)));
        frm未做十字線明細 w;
        w.show();
        QCOMPARE(w.box(QStringLiteral("txt收件日期_起"))->text(), from);
        QCOMPARE(w.box(QStringLiteral("txt收件日期_末"))->text(), to);
        // The lower box takes the first customer and the upper box the last, and the labels beside
        // them show the matching short names.
        QCOMPARE(w.box(QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("A1"));
        QCOMPARE(w.nameLabel(QStringLiteral("lbl客戶簡稱(0)"))->text(), QStringLiteral("甲一"));
        QCOMPARE(w.box(QStringLiteral("txt客戶代號(1)"))->text(), QStringLiteral("C3"));
        QCOMPARE(w.nameLabel(QStringLiteral("lbl客戶簡稱(1)"))->text(), QStringLiteral("丙三"));
        QCOMPARE(w.codeList(CodeList::Customers).size(), size_t(9));
    }

    // Without customers the activation ends at its message, before the month is filled in, so the
    // date box stays empty. The window must nevertheless remain enabled.
    void emptyCustomersStopTheActivation()
    {
        exec(QStringLiteral(R"(delete from "客戶資料")"));
        testing::MsgResponder boxes;
        // The answer is arranged before show(), since the box comes up while the window is being
        // activated.
        boxes.expect(QStringLiteral("請先新增「客戶資料」!"));
        frm未做十字線明細 w;
        w.show();
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        QVERIFY(w.box(QStringLiteral("txt收件日期_起"))->text().isEmpty());
        QVERIFY(w.isEnabled());
    }

    // A list that cannot be read because the server does not answer says so in the suite's
    // words, the connection's own text behind the box's details.
    void lostConnectionKeepsTheServersText()
    {
        // A data folder without a server has no server connection to lose, so the test is skipped
        // there.
        if (!testing::TempDataFolder::onServer())
            QSKIP("a server connection only");
        const QString kept = ctx.ConnectionString;
        // The host is the path of a folder that does not exist, so the connection fails without
        // depending on a real machine or its network.
        ctx.ConnectionString =
            db::serverConnectionString({QStringLiteral("/nonexistent-socket-folder"), QString(), QStringLiteral("x"),
                                        QString(), QString()},
                                       QString());
        testing::MsgResponder boxes;
        // More than one list may fail to load, each with its own box. They are all answered with
        // Ok, and only the first is examined below.
        boxes.answerOthersWith(ui::Answer::Ok);
        {
            // The inner block destroys the window while the unusable connection string is still
            // set; the working one is put back only afterwards.
            frm未做十字線明細 w;
            w.show();
            QVERIFY(w.isEnabled());
        }
        ctx.ConnectionString = kept;
        QVERIFY(boxes.count() >= 1);
        const testing::Box first = boxes.boxes().first();
        // The title tells which list failed, the text begins with the suite's sentence, and the
        // detail only has to be present, because its wording belongs to the database driver.
        QCOMPARE(first.title, QStringLiteral("取得所有客戶資料錯誤"));
        QVERIFY2(first.text.startsWith(QStringLiteral("資料庫伺服器沒有回應")), qPrintable(first.text));
        QVERIFY2(!first.detail.isEmpty(), "the connection's text is missing");
    }

    void sixDigitDateIsPadded()
    {
        frm未做十字線明細 w;
        w.show();
        QLineEdit* from = w.box(QStringLiteral("txt收件日期_起"));
        from->setText(QStringLiteral("990101"));
        // setText() does not emit editingFinished, so the signal a user would cause by leaving the
        // box is sent by hand. The six digits 990101 mean year 99 and gain a leading zero:
        // 0990101.
        emit from->editingFinished();
        QCOMPARE(from->text(), QStringLiteral("0990101"));
    }

    void badDateIsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // The two rows fail for different reasons and in different boxes: 11513 has too few digits
        // for a date, while 1151301 has the right length but a month 13. Between them the start
        // and the end box are each tested.
        QTest::newRow("five digits") << QStringLiteral("txt收件日期_起") << QStringLiteral("11513");
        QTest::newRow("month 13") << QStringLiteral("txt收件日期_末") << QStringLiteral("1151301");
    }
    void badDateIsRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        frm未做十字線明細 w;
        w.show();
        w.activateWindow();
        // hasFocus() is true only in an active window, so without this wait the last check could
        // fail on a correct window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Setting the text by code and clicking by code move no focus and end no editing, so the
        // wrong date is still in the box when the print button checks it.
        w.box(box)->setText(text);
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("「收件日期」日期輸入錯誤!"));
        w.ssc預覽列印->click();
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        // After the message the cursor has to be back in the box that was wrong, the start or the
        // end as the data row says.
        QVERIFY(w.box(box)->hasFocus());
    }

    // A code box also accepts a customer's short name. Enter looks up 乙二, replaces it with the
    // code B2, fills the label and moves on to the upper box.
    void enterResolvesAName()
    {
        frm未做十字線明細 w;
        w.show();
        w.activateWindow();
        // Both the key press and the final focus check need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* code = w.box(QStringLiteral("txt客戶代號(0)"));
        code->setFocus();
        code->setText(QStringLiteral("乙二"));
        QVERIFY(w.nameLabel(QStringLiteral("lbl客戶簡稱(0)"))->text().isEmpty()); // a change clears the name
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(code->text(), QStringLiteral("B2"));
        QCOMPARE(w.nameLabel(QStringLiteral("lbl客戶簡稱(0)"))->text(), QStringLiteral("乙二"));
        QVERIFY(w.box(QStringLiteral("txt客戶代號(1)"))->hasFocus()); // Enter moves on
    }

    void unknownCodeWithoutChoiceIsCleared()
    {
        frm未做十字線明細 w;
        w.show();
        w.box(QStringLiteral("txt客戶代號(0)"))->setText(QStringLiteral("Q"));
        testing::ModalDriver dialogs;
        // The chooser is modal and would block inside ResolveCode(), so the rejection is arranged
        // beforehand.
        dialogs.reject(QStringLiteral("frm客戶輔助視窗"));
        // Q is neither a code nor a short name among the four customers, so the chooser opens.
        // Leaving it without a choice empties the box and its label. A print run behaves
        // differently and keeps an unknown code, as the next test shows.
        w.ResolveCode(0, 0);
        QVERIFY(w.box(QStringLiteral("txt客戶代號(0)"))->text().isEmpty());
        QVERIFY(w.nameLabel(QStringLiteral("lbl客戶簡稱(0)"))->text().isEmpty());
    }

    // Follows the bounds from the boxes through the run into the request, the rows and the page
    // header. Activation has filled A1 to C3 and 1150301 to 1150331; the test then changes the
    // lower code and opens both upper ends.
    void runSetsTheBoundsAndKeepsAnUnknownCode()
    {
        FixedClock clock(at(2026, 3, 10));
        // J1 has a date inside the range but the code A1, which sorts before the typed bound B, so
        // it is the one job left out.
        job(QStringLiteral("J1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), QStringLiteral("1150301")}});
        job(QStringLiteral("J2"), {{QStringLiteral("客戶代號"), QStringLiteral("B2")}, {QStringLiteral("收件日期"), QStringLiteral("1150302")}});
        // Year 199 lies far beyond the current month, so J3 appears only if the cleared end date
        // really opens the range.
        job(QStringLiteral("J3"), {{QStringLiteral("客戶代號"), QStringLiteral("C3")}, {QStringLiteral("收件日期"), QStringLiteral("1990101")}});
        frm未做十字線明細 w;
        w.show();
        // A typed code that is no customer stays the lower bound (it never opens the range).
        w.box(QStringLiteral("txt客戶代號(0)"))->setText(QStringLiteral("B"));
        // An upper box left empty is replaced at the run by a value that sorts after the real
        // ones: a row of z for codes, 9999999 for dates.
        w.box(QStringLiteral("txt客戶代號(1)"))->clear();
        w.box(QStringLiteral("txt收件日期_末"))->clear();
        const report::Document doc = preview(w);
        QCOMPARE(w.printRequest().codeFrom, QStringLiteral("B"));
        QCOMPARE(w.box(QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("B"));
        QVERIFY(w.nameLabel(QStringLiteral("lbl客戶簡稱(0)"))->text().isEmpty());
        QCOMPARE(w.printRequest().codeTo, QStringLiteral("zzzzzzzzzz"));
        QCOMPARE(w.printRequest().dateTo, QStringLiteral("9999999"));
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")), (QStringList{QStringLiteral("J2"), QStringLiteral("J3")}));
        // The header prints the bound that was used, not the empty text of the box.
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt收件日期_末")), QStringLiteral("9999999"));
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt公司名稱")), QStringLiteral("測試製版公司"));
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt列表日期")), QStringLiteral("115/03/10"));
        // Field2 is printed once and holds the number of listed jobs, here J2 and J3.
        QCOMPARE(column(doc, QStringLiteral("Field2")), QStringList{QStringLiteral("2")});
        // The selection's count has to agree with the two printed rows.
        QCOMPARE(countOf(UnmarkedJobsSelection(w.printRequest())), 2);
    }

    void runWithoutRowsOrCompany_data()
    {
        // Two ways to end with no pages: a range without rows, which gives a fixed message, and a
        // missing company card. For the second the empty message column means that only the title
        // is compared.
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("from above to") << true << QStringLiteral("查無任何資料!") << QStringLiteral("訊息");
        QTest::newRow("no company card") << false << QString() << QStringLiteral("印表錯誤");
    }
    void runWithoutRowsOrCompany()
    {
        QFETCH(bool, company);
        QFETCH(QString, message);
        QFETCH(QString, title);
        FixedClock clock(at(2026, 3, 10));
        job(QStringLiteral("J1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), QStringLiteral("1150301")}});
        if (!company)
            exec(QStringLiteral(R"(delete from "Companycard")"));
        frm未做十字線明細 w;
        w.show();
        // Activation leaves 1150301 to 1150331 in the boxes. Moving the start to 1150331 drops J1,
        // received on 1150301, so the run finds nothing.
        if (company)
            w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("1150331"));
        testing::MsgResponder boxes;
        // Either case shows a box during the preview, so the answer must be waiting before the run
        // starts.
        boxes.answer(ui::Answer::Ok);
        const report::Document doc = preview(w);
        // Both cases hand back a document without pages, so the preview has nothing to show.
        QCOMPARE(doc.pageCount(), 0);
        if (!message.isEmpty())
            QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().title, title);
    }

    // Asking the menu for a window that is already open gives back the same object, and its second
    // showing must not fill in the month again: the typed 1140101 has to survive.
    void menuShowsTheSameWindowAgain()
    {
        QPointer<QWidget> first = mainpanel::ShowNamedWindow(QStringLiteral("frm未做十字線明細"));
        QVERIFY(first);
        // The menu returns a plain QWidget; the cast holds because this name belongs to a
        // ReportWindow.
        auto* w = static_cast<ReportWindow*>(first.data());
        w->box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("1140101"));
        QCOMPARE(mainpanel::ShowNamedWindow(QStringLiteral("frm未做十字線明細")), first.data());
        QCOMPARE(w->box(QStringLiteral("txt收件日期_起"))->text(), QStringLiteral("1140101"));
        w->close();
        // The window is deleted after close() and not necessarily within it, so the check keeps
        // the event loop running until the QPointer turns null.
        QTRY_VERIFY(first.isNull());
    }

    void layoutPanelInsideTheFrame_data()
    {
        QTest::addColumn<QString>("window");
        // The names hold Chinese characters, so the column is decoded from UTF-8; the same bytes
        // serve as the row's tag.
        for (const char* name : {"frm業務業績分析", "frm帳齡分析", "frm錯誤記錄明細", "frm進度流程表", "frm請款明細表"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void layoutPanelInsideTheFrame()
    {
        QFETCH(QString, window);
        testing::MsgResponder boxes;
        boxes.answerOthersWith(ui::Answer::Ok); // an empty master table is said, and does not matter here
        QPointer<QWidget> w = mainpanel::ShowNamedWindow(window);
        QVERIFY(w);
        auto* frame = w->findChild<QFrame*>(QStringLiteral("Frame1"));
        // Only a direct child counts, because geometry() is relative to the parent and can be
        // compared with the frame's edges only if the frame is that parent.
        auto* panel = frame->findChild<QFrame*>(QStringLiteral("SSPanel2"), Qt::FindDirectChildrenOnly);
        QVERIFY(panel);
        QVERIFY(panel->x() >= frame->frameWidth());
        // QRect::right() is the last column inside the rectangle, x + width - 1, hence the strict
        // comparison. In a frame 200 wide with a border of 2, the panel may reach column 197; 198
        // and 199 belong to the border.
        QVERIFY(panel->geometry().right() < frame->width() - frame->frameWidth());
        w->close();
        QTRY_VERIFY(w.isNull());
    }

    void everyRunCountsPagesFromOne()
    {
        FixedClock clock(at(2026, 3, 10));
        // Forty jobs are enough to need a second page, and the two-digit padding (J00 to J39)
        // keeps their numbers in text order.
        for (int i = 0; i < 40; ++i)
            job(QStringLiteral("J%1").arg(i, 2, 10, QChar(u'0')),
                {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), QStringLiteral("1150301")}});
        frm未做十字線明細 w;
        w.show();
        // The second run uses the same window, so a page counter carried over from the first would
        // show up as a wrong number on its first page.
        for (int run = 0; run < 2; ++run) {
            const report::Document doc = preview(w);
            QVERIFY(doc.pageCount() >= 2);
            QCOMPARE(doc.pages[0].text(QStringLiteral("txt頁次")), QStringLiteral("1"));
            QCOMPARE(doc.pages[1].text(QStringLiteral("txt頁次")), QStringLiteral("2"));
            // No job may be lost or repeated at the page break.
            QCOMPARE(column(doc, QStringLiteral("txt工單單號")).size(), 40);
        }
    }

    // A window of the other parameters: a month range, a job-number range, a vendor code, an
    // option group read by its index, with captions that follow it, a drop-down and a check box.
    void otherParameters()
    {
        FixedClock clock(at(2026, 3, 10));
        // The vendor list needs at least one row; this is the one the check on codeList() finds.
        insert(QStringLiteral("廠商資料"), {{QStringLiteral("廠商代號"), QStringLiteral("V1")}, {QStringLiteral("廠商簡稱"), QStringLiteral("印刷廠")}});
        job(QStringLiteral("J1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), QStringLiteral("1150301")}});
        struct Probe : ReportWindow {
            // Static, because the constructor passes the description to the base class before the
            // Probe itself exists.
            static ReportDescription description()
            {
                ReportDescription d;
                d.name = QStringLiteral("frmProbe");
                d.caption = QStringLiteral("Probe");
                DateRow month;
                month.from = QStringLiteral("txt請款年月_起");
                month.to = QStringLiteral("txt請款年月_末");
                month.caption = QStringLiteral("請款年月:");
                // A month box holds five digits, year and month, so 11503 is March 115 and the
                // text is limited to that length.
                month.kind = DateKind::Month;
                month.check = DateCheck::MonthPlus01;
                month.defaults = DateDefault::CurrentMonth;
                month.message = QStringLiteral("「請款年月」日期輸入錯誤!");
                d.dates.push_back(month);
                CodeRow vendor;
                vendor.list = CodeList::Vendors;
                vendor.box = QStringLiteral("txt廠商代號");
                vendor.label = QStringLiteral("lbl廠商簡稱");
                vendor.caption = QStringLiteral("廠　　商:");
                // The vendor has a single box and no default, unlike the customer boxes above,
                // which start with the first and last code.
                vendor.defaultsFirstLast = false;
                d.codes.push_back(vendor);
                TextRange jobs;
                jobs.from = QStringLiteral("txt工單單號_起");
                jobs.to = QStringLiteral("txt工單單號_末");
                jobs.caption = QStringLiteral("工單單號:");
                d.ranges.push_back(jobs);
                OptionGroup o;
                o.name = QStringLiteral("Opt選項");
                o.options = QStringList{QStringLiteral("甲"), QStringLiteral("乙")};
                // The option is read as a number, so chosen() gives 1 for 乙, the second entry.
                o.use = OptionUse::Value;
                // Gives the label one text per option, in the order of the options: choosing 乙
                // turns 請款年月: into 付款年月:.
                o.captionsPerOption = {{QStringLiteral("Label1(0)"), {QStringLiteral("請款年月:"), QStringLiteral("付款年月:")}}};
                d.options.push_back(o);
                d.dropDowns.push_back(DropDown{QStringLiteral("cbo流程"), QStringLiteral("流程:"), {QStringLiteral("設計"), QStringLiteral("分色")}});
                // The final true is the starting state, which the test finds as a ticked box.
                d.checks.push_back(CheckRow{QStringLiteral("chk明細"), QStringLiteral("列印明細"), true});
                return d;
            }
            Probe() : ReportWindow(description()) {}
            Selection selection() const override
            {
                // Only the job-number range restricts the rows; month, vendor, options and
                // drop-down are not part of this selection. It reads printRequest(), so the bounds
                // are those of the latest run.
                Selection s;
                s.from = QStringLiteral(R"("製版資料")");
                AddRange(s, QStringLiteral(R"("工單單號")"), printRequest().numberFrom, printRequest().numberTo);
                return s;
            }
            // Borrows the layout of the unmarked jobs for any layout number. The test looks at the
            // page count and the request, not at the printed rows.
            std::unique_ptr<report::Layout> makeLayout(int) override { return std::make_unique<rpt未做十字線明細>(printRequest()); }
        } w;
        w.show();
        QCOMPARE(w.box(QStringLiteral("txt請款年月_起"))->text(), QStringLiteral("11503"));
        QCOMPARE(w.box(QStringLiteral("txt請款年月_末"))->maxLength(), 5);
        QCOMPARE(w.dropDown(QStringLiteral("cbo流程"))->count(), 2);
        QVERIFY(w.checkBox(QStringLiteral("chk明細"))->isChecked());
        QCOMPARE(w.codeList(CodeList::Vendors)[1][0].toString(), QStringLiteral("印刷廠"));
        // click() rather than setChecked(), so the window reacts as it does to the user.
        w.option(QStringLiteral("Opt選項(1)"))->click();
        QCOMPARE(w.nameLabel(QStringLiteral("Label1(0)"))->text(), QStringLiteral("付款年月:"));
        {
            testing::MsgResponder boxes;
            // The month 13 in 11513 is refused with the description's own message. The responder
            // lives only in this block, and a valid month replaces the wrong one before the next
            // run.
            boxes.expect(QStringLiteral("「請款年月」日期輸入錯誤!"));
            w.box(QStringLiteral("txt請款年月_起"))->setText(QStringLiteral("11513"));
            w.ssc預覽列印->click();
        }
        w.box(QStringLiteral("txt請款年月_起"))->setText(QStringLiteral("11502"));
        // J is a lower bound and not a full number: J1 sorts after it, and with the upper box
        // empty the range is open above, so J1 is found.
        w.box(QStringLiteral("txt工單單號_起"))->setText(QStringLiteral("J"));
        w.dropDown(QStringLiteral("cbo流程"))->setCurrentIndex(1);
        const report::Document doc = preview(w);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(w.printRequest().numberFrom, QStringLiteral("J"));
        // The open end of a job-number range is also a row of z, shorter than the one for codes.
        QCOMPARE(w.printRequest().numberTo, QStringLiteral("zzzzzzzzz"));
        QCOMPARE(w.chosen(QStringLiteral("Opt選項")), 1);
        QCOMPARE(w.dropDown(QStringLiteral("cbo流程"))->currentText(), QStringLiteral("分色")); // the report reads it
        // Months reach the request with their five digits and are not padded to seven. The upper
        // one, 11503, is still the default from the activation.
        QCOMPARE(w.printRequest().dateFrom, QStringLiteral("11502"));
        QCOMPARE(w.printRequest().dateTo, QStringLiteral("11503"));
    }

    // ---------------------------------------------------------------- shared parts

    void keyPageCounter()
    {
        // The counter goes on while the key stays the same and starts again when it changes: A, A,
        // B gives 1, 2, 1.
        KeyPageCounter c;
        QCOMPARE(c.next(QStringLiteral("A")), 1);
        QCOMPARE(c.next(QStringLiteral("A")), 2);
        QCOMPARE(c.next(QStringLiteral("B")), 1);
    }

    void completionCondition()
    {
        // One job for each state of the finish date: N has Null, E an empty text and D a date. N
        // and E both count as not finished.
        for (const auto& [no, date] : {std::pair{"N", null()}, std::pair{"E", QVariant(QString())},
                                       std::pair{"D", QVariant(QStringLiteral("1150301"))}})
            job(QString::fromLatin1(no), {{QStringLiteral("完工日期"), date}});
        db::Connection c = data->open();
        auto jobs = [&c](Completion k) {
            // For 全部 the condition is empty, so the where keyword has to be left out along with
            // it; otherwise the statement would end in a bare where.
            const QString cond = CompletionCondition(k, QStringLiteral(R"("完工日期")"));
            QStringList out;
            for (const db::Row& r : c.query(QStringLiteral(R"(select "工單單號" from "製版資料"%1 order by "工單單號")")
                                                .arg(cond.isEmpty() ? QString() : QStringLiteral(" where ") + cond)))
                out << r.text(0);
            return out.join(u',');
        };
        // CompletionOf() takes the printed word or the option's index, and both forms are checked:
        // 未完工 and 1 mean open, 全部 and 2 mean all.
        QCOMPARE(jobs(CompletionOf(QStringLiteral("已完工"))), QStringLiteral("D"));
        QCOMPARE(jobs(CompletionOf(QStringLiteral("未完工"))), QStringLiteral("E,N"));
        QCOMPARE(jobs(CompletionOf(QStringLiteral("全部"))), QStringLiteral("D,E,N"));
        QCOMPARE(CompletionOf(1), Completion::Open);
        QCOMPARE(CompletionOf(2), Completion::All);
    }

    // ---------------------------------------------------------------- jobs without register marks

    void unmarkedJobs()
    {
        FixedClock clock(at(2026, 3, 10));
        // The arguments are QVariants so that one call can store a text, an empty text or a Null
        // in any of these columns.
        auto add = [this](const char* no, const QVariant& customer, const QVariant& received, const QVariant& mark,
                          const QVariant& due) {
            job(QString::fromLatin1(no), {{QStringLiteral("客戶代號"), customer}, {QStringLiteral("收件日期"), received},
                                          {QStringLiteral("十字線"), mark}, {QStringLiteral("交件日期"), due}});
        };
        const QString A1 = QStringLiteral("A1"), B2 = QStringLiteral("B2");
        add("J01", A1, QStringLiteral("1150301"), QStringLiteral("X"), QStringLiteral("1150310")); // marked
        add("J02", B2, QStringLiteral("1150302"), QString(), QStringLiteral("1150310"));           // empty mark
        add("J03", A1, QStringLiteral("1150303"), null(), QStringLiteral("1150310"));              // null mark
        add("J04", QStringLiteral("ZZ"), QStringLiteral("1150303"), null(), QStringLiteral("1150310")); // no customer
        add("J05", A1, null(), null(), QStringLiteral("1150310"));                                 // no receipt date
        add("J06", A1, QString(), null(), QStringLiteral("1150312"));                              // empty receipt date
        add("J07", A1, QStringLiteral("1150304"), null(), null());                                 // no delivery date
        frm未做十字線明細 w;
        w.show();
        report::Document doc = preview(w);
        // With the current month as range three jobs remain. A mark of Null and an empty mark both
        // count as missing; J01 has a mark, J04 has a code outside A1 to C3 and no customer row,
        // and J05 and J06 have no date within the month. J07 shows that a missing delivery date
        // does not drop a job.
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")),
                 (QStringList{QStringLiteral("J07"), QStringLiteral("J03"), QStringLiteral("J02")}));
        // An empty text prints no item, so J07 adds nothing to this column; the last entry belongs
        // to J02, with 1150310 shown as 115/03/10.
        QCOMPARE(column(doc, QStringLiteral("txt交件日期")).last(), QStringLiteral("115/03/10"));
        QCOMPARE(countOf(UnmarkedJobsSelection(w.printRequest())), 3);
        // With both ends open J06 joins, as its empty receipt date satisfies an empty lower bound.
        // J05 stays out: its date is Null, and in SQL a comparison with Null is not true.
        w.box(QStringLiteral("txt收件日期_起"))->clear();
        w.box(QStringLiteral("txt收件日期_末"))->clear();
        doc = preview(w);
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")),
                 (QStringList{QStringLiteral("J07"), QStringLiteral("J03"), QStringLiteral("J02"), QStringLiteral("J06")}));
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt收件日期_末")), QStringLiteral("9999999"));
        QCOMPARE(column(doc, QStringLiteral("Field2")), QStringList{QStringLiteral("4")});
    }

    // ---------------------------------------------------------------- job progress flow

    void progressFilters_data()
    {
        // The customer column does double duty: a text beginning with "staff " goes into the staff
        // box without that word, anything else into the customer box. An empty jobs column means
        // that the run has to end with the message for no data.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("jobs");
        // The typed code is matched as a beginning, so A1 finds A10 as well.
        QTest::newRow("A1 lists A10, 已完工") << QStringLiteral("A1") << 0 << QStringLiteral("P1,P2");
        QTest::newRow("未完工 keeps Null") << QString() << 1 << QStringLiteral("P3,P4");
        QTest::newRow("全部, Null codes never") << QString() << 2 << QStringLiteral("P1,P2,P3,P4");
        QTest::newRow("a staff prefix") << QStringLiteral("staff E1") << 2 << QStringLiteral("P1");
        // The percent sign must be taken literally. Treated as a wildcard it would list the jobs
        // with any code.
        QTest::newRow("percent matches no code") << QStringLiteral("%") << 2 << QString();
        QTest::newRow("unmatched text") << QStringLiteral("Q9") << 2 << QString();
    }
    void progressFilters()
    {
        QFETCH(QString, customer);
        QFETCH(int, done);
        QFETCH(QString, jobs);
        FixedClock clock(at(2026, 3, 10));
        const QString d = QStringLiteral("1150305");
        // P1 and P2 are finished; P3 and P4 are open, one by Null and the other by an empty text.
        // P5, P6 and P7 each have a Null in one of the three codes, and no data row expects them,
        // not even with empty boxes and 全部.
        job(QStringLiteral("P1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("完工日期"), QStringLiteral("1150306")}});
        job(QStringLiteral("P2"), {{QStringLiteral("客戶代號"), QStringLiteral("A10")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("完工日期"), QStringLiteral("1150306")}});
        job(QStringLiteral("P3"), {{QStringLiteral("客戶代號"), QStringLiteral("B2")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("完工日期"), null()}});
        job(QStringLiteral("P4"), {{QStringLiteral("客戶代號"), QStringLiteral("B2")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("完工日期"), QString()}});
        job(QStringLiteral("P5"), {{QStringLiteral("客戶代號"), null()}, {QStringLiteral("收件日期"), d}});
        // The Null is passed explicitly, since job() would otherwise fill in E9 and the job would
        // be listed.
        job(QStringLiteral("P6"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("業務代號"), null()}});
        job(QStringLiteral("P7"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), d},
                                   {QStringLiteral("廠務代號"), null()}});
        // Moves P1 from the default E9 to E1, so the staff row with E1 finds this job alone.
        exec(QStringLiteral(R"(update "製版資料" set "業務代號" = 'E1' where "工單單號" = 'P1')"));
        frm進度流程表 w;
        w.show();
        // This window starts with empty code boxes, so a data row without a customer really runs
        // unfiltered.
        QVERIFY(w.box(QStringLiteral("txt客戶代號(0)"))->text().isEmpty());
        const bool staff = customer.startsWith(u"staff ");
        // "staff " has six characters, so "staff E1" puts E1 into the staff box.
        w.box(staff ? QStringLiteral("txt員工代號(0)") : QStringLiteral("txt客戶代號(0)"))->setText(customer.mid(staff ? 6 : 0));
        w.option(QStringLiteral("Opt完工(%1)").arg(done))->click();
        w.option(QStringLiteral("sopt選擇報表(1)"))->click();
        testing::MsgResponder boxes;
        // Armed only where the message is due; the other rows have to print without any box.
        if (jobs.isEmpty())
            boxes.expect(QStringLiteral("查無任何資料!"));
        const report::Document doc = preview(w);
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")).join(u','), jobs);
        QCOMPARE(w.request().completion, (QStringList{QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")}).value(done));
        // The run leaves the typed text as it is: a code prefix, % and Q9 all stay in the box.
        if (!staff)
            QCOMPARE(w.box(QStringLiteral("txt客戶代號(0)"))->text(), customer);
        // Counts jobs by their commas, so P1,P2 has one comma and two jobs. The empty text needs
        // its own case, or it would count as one.
        QCOMPARE(countOf(ProgressFlowSelection(w.request())), jobs.isEmpty() ? 0 : jobs.count(u',') + 1);
    }

    void progressLayout2Cells()
    {
        FixedClock clock(at(2026, 3, 10));
        const QString d = QStringLiteral("1150305");
        // P1 covers the awkward cell values. Its page counts are 12, an empty text and 3x, which
        // print as 12 + 0 + 3 = 15. In the flow map 流程n says that a step is required and 完成n holds
        // its stamp, and step 9 has a stamp although it is not required.
        job(QStringLiteral("P1"),
            {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), d},
             {QStringLiteral("彩色頁數"), QStringLiteral("12")}, {QStringLiteral("黑白頁數"), QString()},
             {QStringLiteral("套色頁數"), QStringLiteral("3x")}, {QStringLiteral("交件日期"), QStringLiteral("1151218")},
             {QStringLiteral("完工日期"), QStringLiteral("1151218")}},
            {{QStringLiteral("流程1"), QStringLiteral("1")}, {QStringLiteral("完成1"), QStringLiteral("12/05-14:30")},
             {QStringLiteral("流程2"), QStringLiteral("1")}, {QStringLiteral("流程3"), QStringLiteral("1")},
             {QStringLiteral("完成3"), QStringLiteral("12/06-10:00")}, {QStringLiteral("流程9"), QStringLiteral("0")},
             {QStringLiteral("完成9"), QStringLiteral("12/07-09:00")}});
        // The reverse of P1 in step 9: required but without a stamp. P2 also has no page counts
        // and prints 0.
        job(QStringLiteral("P2"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), d}},
            {{QStringLiteral("流程9"), QStringLiteral("1")}});
        frm進度流程表 w;
        w.show();
        w.option(QStringLiteral("Opt完工(2)"))->click();
        w.option(QStringLiteral("sopt選擇報表(1)"))->click();
        // The chosen layout's option is shown in blue.
        QCOMPARE(w.option(QStringLiteral("sopt選擇報表(1)"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        const report::Document doc = preview(w);
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        QCOMPARE(doc.page.paperSize, 9);
        QCOMPARE(column(doc, QStringLiteral("fld頁數")), (QStringList{QStringLiteral("15"), QStringLiteral("0")}));
        // A single entry means that only P1 has the tick; P2, whose step 1 is not required, prints
        // nothing there.
        QCOMPARE(column(doc, QStringLiteral("fld設計")), QStringList{QStringLiteral("ˇ")});
        // The stamp 12/05-14:30 is cut to day and hour, 12/05-14.
        QCOMPARE(column(doc, QStringLiteral("fld設計2")), QStringList{QStringLiteral("12/05-14")});
        QCOMPARE(column(doc, QStringLiteral("fld分色")), QStringList{QStringLiteral("ˇ")}); // required, no stamp
        QVERIFY(column(doc, QStringLiteral("fld分色2")).isEmpty());
        // This field must be absent from the whole document, not merely empty.
        QVERIFY(!firstItem(doc, QStringLiteral("fld電拼")));
        // The stamps and dates whole inside their cells.
        const QStringList faults = testing::cutTexts(doc) + testing::textsOverRules(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
        // Step 3 is required and stamped in P1, yet its stamp must not appear on the page in this
        // layout.
        QVERIFY(!doc.pages.front().contains(QStringLiteral("12/06-10")));
        const std::vector<const report::Item*> numbers = doc.pages.front().itemsNamed(QStringLiteral("txt工單單號"));
        QCOMPARE(numbers.size(), size_t(2));
        // The stamp of step 9 decides the color, not whether the step is required, so P1 is blue
        // and P2 stays black.
        QCOMPARE(numbers[0]->color, QColor(0, 0, 255)); // 完成9 set, 流程9 not required
        QCOMPARE(numbers[1]->color, QColor(Qt::black)); // 流程9 required, no stamp
        // Two jobs are listed and Field2 reads 1, so in this layout it is not the job count that
        // it is in the list of unmarked jobs.
        QCOMPARE(doc.pages.front().text(QStringLiteral("Field2")), QStringLiteral("1"));
    }

    void progressPadsSixDigitDates()
    {
        job(QStringLiteral("P1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("收件日期"), QStringLiteral("0990105")}});
        frm進度流程表 w;
        w.show();
        // No editingFinished follows setText(), so the padding has to happen in the run itself.
        // Dates compare as text, and without the leading zero 990101 would sort after the stored
        // 0990105 and the job would be missed.
        w.box(QStringLiteral("txt收件日期_起"))->setText(QStringLiteral("990101"));
        w.box(QStringLiteral("txt收件日期_末"))->setText(QStringLiteral("990131"));
        w.option(QStringLiteral("Opt完工(2)"))->click();
        w.option(QStringLiteral("sopt選擇報表(1)"))->click();
        const report::Document doc = preview(w);
        QCOMPARE(w.printRequest().dateFrom, QStringLiteral("0990101"));
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")), QStringList{QStringLiteral("P1")});
    }

    // ---------------------------------------------------------------- storage locations

    void storageList()
    {
        FixedClock clock(at(2026, 3, 10));
        // The place is a QVariant so that S4 can have an empty text and S5 a Null; both count as
        // having no storage place.
        auto add = [this](const char* no, const char* customer, const QVariant& place, const char* date, const char* time) {
            job(QString::fromLatin1(no), {{QStringLiteral("客戶代號"), QString::fromUtf8(customer)}, {QStringLiteral("儲位"), place},
                                          {QStringLiteral("收件日期"), QString::fromUtf8(date)},
                                          {QStringLiteral("收件時間"), QString::fromUtf8(time)}});
        };
        add("S1", "B2", QStringLiteral("架1"), "1150307", "09:15");
        add("S2", "A1", QStringLiteral("架2"), "1150308", "08:00");
        add("S3", "A1", QStringLiteral("架3"), "1150307", "10:00");
        add("S4", "A1", QString(), "1150307", "10:00");
        add("S5", "A1", null(), "1150307", "10:00");
        // AZ has no customer row, but unlike the list of unmarked jobs this one still has to show
        // the job.
        add("S6", "AZ", QStringLiteral("架4"), "1150309", "");
        // Year 99 lies outside the default month; S7 is there for the second run.
        add("S7", "A1", QStringLiteral("架5"), "0990307", "");
        frm儲位明細表 w;
        w.show();
        QCOMPARE(w.box(QStringLiteral("txt異動日期_起"))->text(), QStringLiteral("1150301"));
        report::Document doc = preview(w);
        // Customer code comes first in the order: A1 twice, then AZ, then B2. Within A1 the job of
        // 1150307 precedes that of 1150308, although its number is higher.
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")),
                 (QStringList{QStringLiteral("S3"), QStringLiteral("S2"), QStringLiteral("S6"), QStringLiteral("S1")}));
        // No customer row: an empty short name (an empty text prints nothing).
        QCOMPARE(column(doc, QStringLiteral("txt客戶簡稱")),
                 (QStringList{QStringLiteral("甲一"), QStringLiteral("甲一"), QStringLiteral("乙二")}));
        // Index 3 is S1, the last of the four jobs; its date and time are joined by a space.
        QCOMPARE(column(doc, QStringLiteral("fld收件日期")).value(3), QStringLiteral("115/03/07 09:15"));
        QCOMPARE(doc.pages.front().text(QStringLiteral("fld頁次")), QStringLiteral("1"));
        QCOMPARE(countOf(StorageSelection(w.printRequest())), 4);
        w.box(QStringLiteral("txt異動日期_起"))->setText(QStringLiteral("990301")); // padded at print
        w.box(QStringLiteral("txt異動日期_末"))->setText(QStringLiteral("0990331"));
        doc = preview(w);
        // S7 has no time, so nothing follows the date, and the year 099 is printed without its
        // leading zero.
        QCOMPARE(column(doc, QStringLiteral("fld收件日期")), QStringList{QStringLiteral("99/03/07")});
    }

    // ---------------------------------------------------------------- the document's name

    void documentsNamedByTheirCaption_data()
    {
        // The window column picks the class (0 to 2, as the test below creates them), and clear
        // names the boxes to empty, separated by commas.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("file");
        QTest::newRow("dates") << 0 << QString() << QStringLiteral("儲位明細表 1150301～1150331.pdf");
        // An open end stays blank in the name, although the run itself replaces it with 9999999.
        QTest::newRow("an open end blank") << 1 << QStringLiteral("txt收件日期_末") << QStringLiteral("未做十字線明細 1150301～.pdf");
        // With both dates empty the code range takes their place, here the defaults A1 and C3 from
        // the activation.
        QTest::newRow("no dates: the codes") << 1 << QStringLiteral("txt收件日期_起,txt收件日期_末")
                                             << QStringLiteral("未做十字線明細 A1～C3.pdf");
        QTest::newRow("the second of two layouts") << 2 << QString() << QStringLiteral("進度流程表 1150301～1150331.pdf");
    }
    void documentsNamedByTheirCaption()
    {
        QFETCH(int, window);
        QFETCH(QString, clear);
        QFETCH(QString, file);
        FixedClock clock(at(2026, 3, 10));
        // One job that suits all three windows: it has a storage place, a receipt date in the
        // month, a known customer and no register mark.
        job(QStringLiteral("J1"), {{QStringLiteral("客戶代號"), QStringLiteral("A1")}, {QStringLiteral("儲位"), QStringLiteral("架1")},
                                   {QStringLiteral("收件日期"), QStringLiteral("1150305")},
                                   {QStringLiteral("交件日期"), QStringLiteral("1150310")}});
        std::unique_ptr<ReportWindow> w;
        if (window == 0)
            w = std::make_unique<frm儲位明細表>();
        else if (window == 1)
            w = std::make_unique<frm未做十字線明細>();
        else
            w = std::make_unique<frm進度流程表>();
        w->show();
        // SkipEmptyParts matters for an empty clear column: without it split() would give one
        // empty name, and box() would be asked for it.
        for (const QString& name : clear.split(u',', Qt::SkipEmptyParts))
            w->box(name)->clear();
        if (window == 2) {
            // J1 has no finish date, so the progress window has to be set to 全部 to list it.
            w->option(QStringLiteral("Opt完工(2)"))->click();
            w->option(QStringLiteral("sopt選擇報表(1)"))->click();
        }
        const report::Document doc = preview(*w);
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")), QStringList{QStringLiteral("J1")});
        const QString proposed = report::proposedFileName(doc, QStringLiteral("pdf"));
        // The name starts with the window's caption and a space, and must not contain the rpt
        // prefix of the layout classes.
        QVERIFY2(!proposed.contains(u"rpt") && proposed.startsWith(w->description().caption + u' '), qPrintable(proposed));
        QCOMPARE(proposed, file);
    }

    // ---------------------------------------------------------------- time statistics

    void timeStatistics()
    {
        FixedClock clock(at(2026, 3, 10));
        auto add = [this](const char* no, const char* taker, const QVariantMap& flow) {
            job(QString::fromLatin1(no),
                {{QStringLiteral("接稿代號"), QString::fromLatin1(taker)}, {QStringLiteral("接稿人員"), QStringLiteral("人員") + QString::fromLatin1(taker)},
                 {QStringLiteral("收件日期"), QStringLiteral("1150305")}, {QStringLiteral("客戶代號"), QStringLiteral("A1")}},
                flow);
        };
        // The texts 耗時分n and the numbers 耗時n play different parts: the numbers decide whether a
        // job is listed, the texts give the printed time. For T1 the texts add up to 1時30分 + 0時45分
        // = 2時15分.
        add("T1", "E1", {{QStringLiteral("耗時分1"), QStringLiteral("1時30分")}, {QStringLiteral("耗時分6"), QStringLiteral("0時45分")},
                         {QStringLiteral("耗時1"), 2.25}});
        // A text without units counts as minutes, so 45 prints as 0時45分.
        add("T2", "E1", {{QStringLiteral("耗時分2"), QStringLiteral("45")}, {QStringLiteral("耗時2"), 0.75}});
        add("T3", "E1", {{QStringLiteral("耗時分2"), QStringLiteral("9時")}, {QStringLiteral("耗時2"), 0.0}}); // no time: not listed
        // T4 is the reverse of T3: its number 1.0 gets it listed, but without any text it prints
        // 0時0分.
        add("T4", "E2", {{QStringLiteral("耗時3"), 1.0}});                                                    // texts all empty
        add("T5", "E3", {{QStringLiteral("耗時分4"), QStringLiteral("2時0分")}, {QStringLiteral("耗時4"), 2.0}});
        add("T6", "E4", {{QStringLiteral("耗時分4"), QStringLiteral("1時0分")}, {QStringLiteral("耗時4"), 1.0}});
        auto pay = [this](const char* code, const QVariant& net, const QVariant& days) {
            insert(QStringLiteral("發薪資料"), {{QStringLiteral("薪資單號"), QString::fromLatin1(code) + QStringLiteral("11503")},
                                            {QStringLiteral("員工代號"), QString::fromLatin1(code)},
                                            {QStringLiteral("薪資月份"), QStringLiteral("11503")},
                                            {QStringLiteral("實發金額"), net}, {QStringLiteral("實到天數"), days}});
        };
        // Only E1 has usable pay. E2 has no pay row, E3 a pay of 0 and E4 no days, and the last
        // would mean a division by zero if it were not handled.
        pay("E1", QStringLiteral("36000"), QStringLiteral("24"));
        pay("E3", QStringLiteral("0"), QStringLiteral("20"));
        pay("E4", QStringLiteral("30000"), QStringLiteral("0"));
        // As the window fills it.
        PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        // No window runs here, so the test sets the bounds that a run would otherwise put into the
        // request, and below it names the company itself.
        request.dateFrom = QStringLiteral("1150301");
        request.dateTo = QStringLiteral("9999999");
        rpt耗時統計分析 layout(request);
        layout.setCompany(orvane::CompanyNamed(QStringLiteral("測試製版公司")));
        const report::Document doc = layout.run();
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T4"), QStringLiteral("T5"), QStringLiteral("T6")}));
        QCOMPARE(column(doc, QStringLiteral("txt耗時")),
                 (QStringList{QStringLiteral("2時15分"), QStringLiteral("0時45分"), QStringLiteral("0時0分"),
                              QStringLiteral("2時0分"), QStringLiteral("1時0分")}));
        // 36000 / 24 / 8 = 187.50 an hour: 135 minutes cost 422, 45 minutes 141; no pay row,
        // a pay of 0 and no days worked cost 0.
        QCOMPARE(column(doc, QStringLiteral("txt成本")),
                 (QStringList{QStringLiteral("422"), QStringLiteral("141"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        // Five lines but four names, as T1 and T2 share a taker and the name is printed once for
        // the group.
        QCOMPARE(column(doc, QStringLiteral("txt接稿人員")),
                 (QStringList{QStringLiteral("人員E1"), QStringLiteral("人員E2"), QStringLiteral("人員E3"), QStringLiteral("人員E4")}));
        QCOMPARE(column(doc, QStringLiteral("txt筆數")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
        // E1's group: 135 + 45 = 180 minutes is 3時0分, and over two jobs the average is 90 minutes,
        // 1時30分.
        QCOMPARE(column(doc, QStringLiteral("txt總耗時")).first(), QStringLiteral("3時0分"));
        QCOMPARE(column(doc, QStringLiteral("txt平均耗時")).first(), QStringLiteral("1時30分"));
        // 422 + 141 = 563. The other takers cost 0, so the company total below is the same.
        QCOMPARE(column(doc, QStringLiteral("txt總成本")).first(), QStringLiteral("563"));
        QCOMPARE(column(doc, QStringLiteral("txt總筆數")), QStringList{QStringLiteral("5")});
        // 180 + 0 + 120 + 60 = 360 minutes. T4 adds no time but counts among the five jobs, which
        // lowers the average.
        QCOMPARE(column(doc, QStringLiteral("txt全公司耗時")), QStringList{QStringLiteral("6時0分")});
        QCOMPARE(column(doc, QStringLiteral("txt總平均耗時")), QStringList{QStringLiteral("1時12分")}); // 360 / 5
        QCOMPARE(column(doc, QStringLiteral("txt全公司成本")), QStringList{QStringLiteral("563")});
        // T3 must be missing from the count as well as from the printed lines.
        QCOMPARE(countOf(TimeStatsSelection(request)), 5);
    }

    // Each line costs at its taker's pay of its own receipt month; a pay row of another
    // month does not stand in for a missing one.
    void timeStatisticsPayOfEachReceiptMonth()
    {
        const auto add = [this](const char* no, const char* taker, const char* received) {
            job(QString::fromLatin1(no),
                {{QStringLiteral("接稿代號"), QString::fromLatin1(taker)}, {QStringLiteral("接稿人員"), QString::fromLatin1(taker)},
                 {QStringLiteral("收件日期"), QString::fromLatin1(received)}},
                {{QStringLiteral("耗時分1"), QStringLiteral("1時0分")}, {QStringLiteral("耗時1"), 1.0}});
        };
        // E1 has a job in each of two months, so a rate looked up once per taker would make one of
        // the two lines wrong.
        add("M1", "E1", "1150305");
        add("M2", "E1", "1150402");
        add("M3", "E2", "1150410");
        const auto pay = [this](const char* code, const char* month, const char* net) {
            // The slip number joins month and code, which keeps E1's two pay rows apart.
            insert(QStringLiteral("發薪資料"), {{QStringLiteral("薪資單號"), QString::fromLatin1(month) + QString::fromLatin1(code)},
                                            {QStringLiteral("員工代號"), QString::fromLatin1(code)},
                                            {QStringLiteral("薪資月份"), QString::fromLatin1(month)},
                                            {QStringLiteral("實發金額"), QString::fromLatin1(net)}, {QStringLiteral("實到天數"), QStringLiteral("25")}});
        };
        // 40000 / 25 days / 8 hours = 200, and each job here takes exactly one hour, so the
        // printed cost equals the hourly rate.
        pay("E1", "11503", "40000"); // 200 an hour
        pay("E1", "11504", "20000"); // 100 an hour
        pay("E2", "11503", "40000"); // not the month of E2's job
        PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        request.dateTo = QStringLiteral("9999999");
        rpt耗時統計分析 layout(request);
        const report::Document doc = layout.run();
        QCOMPARE(column(doc, QStringLiteral("txt工單單號")), (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
        QCOMPARE(column(doc, QStringLiteral("txt成本")), (QStringList{QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("0")}));
        // 200 + 100 + 0: M3 is listed but adds nothing to the total.
        QCOMPARE(column(doc, QStringLiteral("txt全公司成本")), QStringList{QStringLiteral("300")});
    }

    void timeStatisticsNameOnceAcrossPages()
    {
        // One taker with forty jobs, so that the group runs over a page break.
        for (int i = 0; i < 40; ++i)
            job(QStringLiteral("T%1").arg(i, 2, 10, QChar(u'0')),
                {{QStringLiteral("接稿代號"), QStringLiteral("E1")}, {QStringLiteral("接稿人員"), QStringLiteral("甲")},
                 {QStringLiteral("收件日期"), QStringLiteral("1150305")}},
                {{QStringLiteral("耗時分1"), QStringLiteral("1時0分")}, {QStringLiteral("耗時1"), 1.0}});
        // Both bounds are inclusive, so a range from E1 to E1 finds that one taker.
        PrintRequest request = PrintRequest::codes(QStringLiteral("E1"), QStringLiteral("E1"));
        request.dateTo = QStringLiteral("9999999");
        rpt耗時統計分析 layout(request);
        const report::Document doc = layout.run();
        QVERIFY(doc.pageCount() >= 2);
        // The name is printed on the group's first line only and must not come again at the top of
        // the next page, where the group merely continues.
        QCOMPARE(column(doc, QStringLiteral("txt接稿人員")), QStringList{QStringLiteral("甲")});
        QCOMPARE(doc.pages[1].text(QStringLiteral("txt頁次")), QStringLiteral("2"));
    }
};

// Supplies main() with the application object that the widgets need. The Q_OBJECT class is defined
// in a .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
