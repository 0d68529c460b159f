// The billing share of the report centre: the statement window and its four layouts, the
// margin and remark settings, the monthly billing summary, the quotation lists and the
// finished jobs that wait for their pricing.
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/billing.h"
#include "mainpanel/reports/tests/reportpages.h"

#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using namespace orvane;
using namespace mainpanel::reports;

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese table, column and item names below reach
// the windows and the database as written. An empty literal gives an empty string, which dealLists
// uses for a quotation with no state.
QString S(const char* t) { return QString::fromUtf8(t); }

// A moment on the given day at 14:30, for FixedClock. The windows take their default months from
// that clock, and months are written as the year less 1911 and two digits of month: 2026-02-10
// gives "11502".
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(14, 30)); }

using testpages::column;

using testpages::perPage;

} // namespace

// Each test row runs against a data folder of its own, which init() fills with one company card,
// three customers and four priced jobs. A test fixes the clock, adds its own rows, opens a report
// window, fills its boxes and prints through preview(), then reads the resulting document by item
// name. The expected totals count on the amounts seeded in init(), so a change there moves figures
// in many tests. The clock must be fixed before a window is built, because the month boxes are
// filled from it.
class TestBilling : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDataFolder> data;

    void exec(const QString& sql, const db::Params& p = {}) const { data->exec(sql, p); }
    void insert(const QString& table, const QVariantMap& values) const { data->insert(table, values); }
    QVariant scalar(const QString& sql) const
    {
        // The connection lives only for this call, so no test still holds one when cleanup() drops
        // the folder.
        db::Connection c = data->open();
        return c.scalar(sql);
    }
    // Stores a customer whose full name is derived from the short one: 甲一 becomes 甲一印刷有限公司. The
    // rate is a percentage, so the default 5 puts a tax of 62 on 1,234.
    void customer(const QString& code, const QString& name, double rate = 5) const
    {
        insert(S("客戶資料"), {{S("客戶代號"), code}, {S("客戶簡稱"), name}, {S("客戶全銜"), name + S("印刷有限公司")},
                              {S("發票稅率"), rate}, {S("收款方式"), S("月結30天")}, {S("統一編號"), S("1234567")}});
    }
    // A priced job of the month: its lines as (category, detail, quantity, price, amount).
    struct Line {
        QString kind, detail;
        double qty, price;
        // Given on its own and not worked out from quantity and price, so a line can carry a price
        // that does not divide evenly, such as 3 at 4900/3 for 4900.
        int amount;
    };
    // Writes the job row and its lines together and keeps the job's 合計 equal to the sum of the
    // line amounts. The extra columns in `more` can add fields such as 稅額 or set another 完工日期, but
    // the columns inserted below replace whatever `more` holds under the same name.
    void pricedJob(const QString& no, const QString& cust, const QString& month, const QList<Line>& lines,
                   QVariantMap more = {}) const
    {
        int total = 0;
        for (const Line& l : lines)
            total += l.amount;
        more.insert(S("工單單號"), no);
        more.insert(S("客戶代號"), cust);
        more.insert(S("請款年月"), month);
        more.insert(S("合計"), total);
        // Without a date from the caller the job is finished on the fifth of its month: "11501"
        // gives "1150105", which a statement prints as 01/05.
        if (!more.contains(S("完工日期")))
            more.insert(S("完工日期"), month + S("05"));
        // The last three characters of the number tell the jobs apart in print: J11501002 gets
        // 型錄002 and PO-002.
        more.insert(S("印件名稱"), S("型錄") + no.right(3));
        more.insert(S("客戶單號"), S("PO-") + no.right(3));
        insert(S("製版資料"), more);
        // Lines are numbered from 1 in the order of the list, the order in which the tests expect
        // them printed.
        int n = 0;
        for (const Line& l : lines)
            insert(S("製版批價明細"), {{S("工單單號"), no}, {S("序號"), ++n}, {S("類別"), l.kind}, {S("明細"), l.detail},
                                     {S("數量"), l.qty}, {S("單價"), l.price}, {S("小計"), l.amount}});
    }
    // The void mark is a QVariant so that a test can pass "N", "N " with a trailing space, "Y" or
    // a null string as it stands.
    void invoice(const QString& no, const QString& cust, const QString& month, const QVariant& voided) const
    {
        insert(S("Invoprint"), {{S("發票號碼"), no}, {S("客戶代號"), cust}, {S("請款年月"), month}, {S("作廢"), voided}});
    }

    // Prints the window to a document without paper. A print that is refused gives a document of
    // no pages, which the error tests check for.
    static report::Document preview(ReportWindow& w) { return testpages::previewOf(w); }
    // Sets the text directly, as typing would leave it. Nothing is checked here; the months are
    // judged when the report is printed.
    static void setMonths(ReportWindow& w, const QString& from, const QString& to)
    {
        w.box(S("txt請款年月_起"))->setText(from);
        w.box(S("txt請款年月_末"))->setText(to);
    }
    // Picks the option by the index in its object name, 0 for 一般 and 1 for 特殊. The check box is
    // set to a state, not toggled, so the result does not depend on how it stood before.
    static void choose(frm請款明細表& w, int option, bool orderNumber)
    {
        w.option(QStringLiteral("sopt選擇報表(%1)").arg(option))->click();
        w.checkBox(S("schk列印客戶單號"))->setChecked(orderNumber);
    }
    // The statement of one customer in the layout an option and the check box choose.
    static report::Document statementOf(int option, bool orderNumber, const QString& customer)
    {
        // The month boxes are left at the window's defaults, so the caller needs its FixedClock in
        // place before it calls this. The same code in both customer boxes narrows the print to
        // one customer.
        frm請款明細表 w;
        w.show();
        choose(w, option, orderNumber);
        w.box(S("txt客戶代號(0)"))->setText(customer);
        w.box(S("txt客戶代號(1)"))->setText(customer);
        return preview(w);
    }

private slots:
    // Runs once before the first test and hands the report library the means to run its dialogs
    // through ui::execModal, the path on which the tests' responders and drivers answer them.
    void initTestCase() { report::setModalRunner([](QDialog& d) { return ui::execModal(d); }); }

    // Qt Test calls this before every test function and before every row of a data-driven one, so
    // what one row changes or drops cannot reach the next.
    void init()
    {
        data = std::make_unique<testing::TempDataFolder>();
        // Starts from an empty sign-in context and points it at the new folder; this has to be
        // done before any window opens, since the windows find their database through it.
        ctx = SignInContext{};
        ctx.ConnectionString = data->connectionString();
        // 公司名稱 and 請款名稱 differ on purpose: the statement's heading must show the second, and equal
        // names would hide a mix-up.
        insert(S("Companycard"), {{S("公司名稱"), S("測試製版公司")}, {S("請款名稱"), S("測試製版請款部")},
                                  {S("公司地址"), S("台北市重慶南路1號")}, {S("電話"), S("02-2311")}, {S("傳真"), S("02-2312")}});
        customer(S("0000"), S("現金客"));
        customer(S("A1"), S("甲一"));
        customer(S("B2"), S("乙二"));
        // The three lines cover the three ways a description is built: category and detail ("版 -
        // CTP"), category alone ("打樣") and detail alone ("運費"). They add up to 800 + 434 + 0 =
        // 1,234, a total several tests rely on.
        pricedJob(S("J11501001"), S("A1"), S("11501"),
                  {{S("版"), S("CTP"), 4, 200, 800}, {S("打樣"), QString(), 1, 434, 434}, {QString(), S("運費"), 0, 0, 0}});
        pricedJob(S("J11502001"), S("A1"), S("11502"), {{S("版"), S("CTP"), 1, 1010, 1010}});
        pricedJob(S("J11501002"), S("B2"), S("11501"), {{S("版"), S("CTP"), 1, 500, 500}});
        // The cash customer "0000" has 300 in the same month, so a report that wrongly takes it in
        // shows a total that is 300 too high.
        pricedJob(S("J11501003"), S("0000"), S("11501"), {{S("版"), S("CTP"), 1, 300, 300}});
    }
    // Runs after a failed test as well. The windows are local to their tests and are gone by the
    // time the folder is dropped.
    void cleanup() { data.reset(); }

    // ---------------------------------------------------------------- month boxes

    void monthsAreCheckedAtPrint_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        for (const char* w : {"frm請款明細表", "frm每月請款總表"}) {
            const QString name = S(w);
            // Four digits are accepted and padded: "9912" becomes "09912", December of year 99.
            // That lies before the lower box's 11502, so the range is valid in form but holds
            // nothing.
            QTest::addRow("%s four digits", w) << name << S("txt請款年月_末") << S("9912") << S("查無任何資料!");
            QTest::addRow("%s month 13", w) << name << S("txt請款年月_末") << S("11513") << S("「請款年月」日期輸入錯誤!");
            QTest::addRow("%s empty", w) << name << S("txt請款年月_起") << QString() << S("「請款年月」日期輸入錯誤!");
            // Padding cannot save this one: its last two digits would be month 91, so it is an
            // input error and not an empty range.
            QTest::addRow("%s 0991", w) << name << S("txt請款年月_起") << S("0991") << S("「請款年月」日期輸入錯誤!");
            // A lower month after the upper one is no input error; both months are valid, and the
            // report finds no data.
            QTest::addRow("%s from above to", w) << name << S("txt請款年月_起") << S("11503") << S("查無任何資料!");
        }
    }
    void monthsAreCheckedAtPrint()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FixedClock clock(at(2026, 2, 10));
        std::unique_ptr<ReportWindow> w;
        if (window == u"frm請款明細表")
            w = std::make_unique<frm請款明細表>();
        else
            w = std::make_unique<frm每月請款總表>();
        w->show();
        w->activateWindow();
        // hasFocus() is true only in an active window, so the focus check further down would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->box(S("txt請款年月_起"))->text(), S("11502")); // the current month
        w->box(box)->setText(text);
        // The message box opens inside preview(), so the responder has to be set up before the
        // call, or nothing would answer it.
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        QCOMPARE(preview(*w).pageCount(), 0);
        QCOMPARE(boxes.last().text, message);
        // The input errors begin with the quoted field name, which tells them from the "no data"
        // message. After an input error the cursor must stand in the box that was wrong.
        if (message.startsWith(u'「')) {
            QCOMPARE(boxes.last().title, S("錯誤"));
            QVERIFY(w->box(box)->hasFocus());
        } else if (text.size() == 4) {
            // Only the "9912" rows come here. "0991" has four digits too, but its message took the
            // branch above. The padded month must show in the box and also reach the print
            // request.
            QCOMPARE(w->box(box)->text(), S("0") + text);
            QCOMPARE(w->printRequest().dateTo, S("09912"));
        }
    }

    // ---------------------------------------------------------------- the statement window

    void statementWindowDefaultsAndNames()
    {
        FixedClock clock(at(2026, 1, 10));
        frm請款明細表 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        testing::keepGrab(&w, S("frm請款明細表"));
        QCOMPARE(w.windowTitle(), S("請款明細表"));
        // The clock stands in January 2026, so the upper month is 115 and 01.
        QCOMPARE(w.box(S("txt請款年月_末"))->text(), S("11501"));
        QCOMPARE(w.box(S("txt工單單號_起"))->text(), QString());
        // Lower-case z sorts after digits and capitals in plain character order, so with an empty
        // lower box the default range takes in job numbers such as J11501001.
        QCOMPARE(w.box(S("txt工單單號_末"))->text(), S("zzzzzzzzz"));
        // The customer range defaults to the first and last codes on file, the cash customer
        // included. The monthly summary starts at A1 instead.
        QCOMPARE(w.box(S("txt客戶代號(0)"))->text(), S("0000"));
        QCOMPARE(w.box(S("txt客戶代號(1)"))->text(), S("B2"));
        // Layout 2 is 一般 without the customer's order number, so this checks the default option
        // and the cleared check box together.
        QCOMPARE(w.chosenLayout(), 2);
        QLineEdit* code = w.box(S("txt客戶代號(0)"));
        code->setFocus();
        // A short name typed into the code box is looked up on Return and replaced by its code,
        // while the label beside it shows the name.
        code->setText(S("甲一"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(code->text(), S("A1"));
        QCOMPARE(w.nameLabel(S("lbl客戶簡稱(0)"))->text(), S("甲一"));
        // Esc closes, from the key press too.
        QTest::keyClick(code, Qt::Key_Escape);
        // Polls for the window to go, since the close need not be finished when keyClick returns.
        QTRY_VERIFY(!w.isVisible());
    }

    // Two further tests call this function for their own rows, so a row added or a column renamed
    // here changes them as well.
    void optionAndCheckBoxChooseTheLayout_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("order");
        QTest::addColumn<QString>("layout");
        QTest::newRow("一般 with") << 0 << true << S("rpt請款明細表1");
        QTest::newRow("一般 without") << 0 << false << S("rpt請款明細表2");
        // The numbering is not regular: with the order number, 一般 uses the lower layout of its
        // pair (1 of 1 and 2) and 特殊 the higher (4 of 3 and 4).
        QTest::newRow("特殊 with") << 1 << true << S("rpt請款明細表4");
        QTest::newRow("特殊 without") << 1 << false << S("rpt請款明細表3");
    }
    void optionAndCheckBoxChooseTheLayout()
    {
        QFETCH(int, option);
        QFETCH(bool, order);
        QFETCH(QString, layout);
        FixedClock clock(at(2026, 1, 10));
        frm請款明細表 w;
        w.show();
        choose(w, option, order);
        const report::Document doc = preview(w);
        QCOMPARE(doc.name, layout);
        // The order number column must be there when the box is ticked and be absent altogether,
        // not just blank, when it is not.
        QCOMPARE(!column(doc, S("txt客戶單號")).isEmpty(), order);
        QCOMPARE(doc.pages.front().text(S("txt公司名稱")), S("測試製版請款部"));
        // Address, telephone and fax are joined into one text with full-width spaces between them.
        QCOMPARE(doc.pages.front().text(S("txt地址")), S("台北市重慶南路1號　TEL：02-2311　FAX：02-2312"));
    }

    // A unit price that is not whole prints rounded as the pricing window shows it, grouped
    // as the amounts beside it, and every text of the statement stands whole inside its rules.
    void statementPrintsWhole_data() { optionAndCheckBoxChooseTheLayout_data(); }
    void statementPrintsWhole()
    {
        QFETCH(int, option);
        QFETCH(bool, order);
        FixedClock clock(at(2026, 1, 10));
        // Long contact details fill the heading of the statement, so the check for cut texts has
        // something to catch there.
        exec(S(R"(update "客戶資料" set "聯絡人" = '歐陽小姐', "電話1" = '(02)2311-2345#123', "傳真號碼" = '(02)2311-2346' where "客戶代號" = 'A1')"));
        // 4900 / 3 is 1633.333..., printed as 1,633.33, and 900 × 1367.3 is 1,230,570. The job's
        // subtotal is then 4,900 + 1,230,570 = 1,235,470.
        pricedJob(S("J11501004"), S("A1"), S("11501"),
                  {{S("版"), S("CTP"), 3, 4900.0 / 3, 4900}, {S("版"), S("CTP"), 900, 1367.3, 1230570}});
        const report::Document doc = statementOf(option, order, S("A1"));
        testing::keepPdf(doc, doc.name);
        const QStringList prices = column(doc, S("txt單價"));
        QVERIFY2(prices.contains(S("1,633.33")), qPrintable(prices.join(u' ')));
        QVERIFY(prices.contains(S("1,367.30")));
        QVERIFY(column(doc, S("txt單號小計")).contains(S("1,235,470")));
        // Measures each unit price in its own font against its box, on every page.
        for (const report::Page& p : doc.pages)
            for (const report::Item* it : p.itemsNamed(S("txt單價")))
                QVERIFY(report::textWidth(it->font, it->text) <= it->rect.width());
        // Each check returns a list of findings. Joined into one list, they all show in the
        // failure message instead of just the first kind.
        const QStringList faults = testing::cutTexts(doc) + testing::textsOverRules(doc) + report::numberFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
    }

    // A month of seven-digit amounts, the shop's ordinary largest, prints its figures at their
    // font's own width, none squeezed to its box.
    void sevenDigitAmountsPrintUnnarrowed_data() { optionAndCheckBoxChooseTheLayout_data(); }
    void sevenDigitAmountsPrintUnnarrowed()
    {
        QFETCH(int, option);
        QFETCH(bool, order);
        FixedClock clock(at(2026, 1, 10));
        // 1000 × 1234.567 gives 1,234,567. B2 already has a job of 500 in this month from init(),
        // which is why the statement's total is 1,235,067 while the subtotal is not.
        pricedJob(S("J11501005"), S("B2"), S("11501"), {{S("版"), S("CTP"), 1000, 1234.567, 1234567}});
        const report::Document doc = statementOf(option, order, S("B2"));
        testing::keepPdf(doc, doc.name + S("_七位數"));
        QVERIFY(column(doc, S("txt小計")).contains(S("1,234,567")));
        QVERIFY(column(doc, S("txt單號小計")).contains(S("1,234,567")));
        QVERIFY(column(doc, S("txt合計")).contains(S("1,235,067")));
        // Each finding starts with the item's name and a colon. The filter keeps the figure
        // columns only, so a long name or address squeezed to its box does not fail this test.
        const QStringList narrowed = testing::narrowedTexts(doc).filter(
            QRegularExpression(S("^txt(數量|單價|小計|單號小計|合計|稅額|總計):")));
        QVERIFY2(narrowed.isEmpty(), qPrintable(narrowed.join(u'|')));
        const QStringList faults = testing::cutTexts(doc) + testing::textsOverRules(doc) + report::numberFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
    }

    void statementsOfTwoMonths()
    {
        FixedClock clock(at(2026, 2, 10));
        // Of the four invoices AC00000005 must print. AB00000250 has the higher digits but the
        // earlier letters, and AD and AE sort later still but do not count, one being void and the
        // other unmarked. The trailing space in "N " must not disqualify it.
        invoice(S("AB00000250"), S("A1"), S("11501"), S("N"));
        invoice(S("AC00000005"), S("A1"), S("11501"), S("N "));  // the later roll
        invoice(S("AD00000001"), S("A1"), S("11501"), S("Y"));   // void
        invoice(S("AE00000001"), S("A1"), S("11501"), QString()); // neither valid nor void
        frm請款明細表 w;
        w.show();
        setMonths(w, S("11501"), S("11502"));
        w.box(S("txt客戶代號(0)"))->setText(S("A1"));
        w.box(S("txt客戶代號(1)"))->setText(S("A1"));
        const report::Document doc = preview(w);
        // One customer, two months: two statements, each from a page of its own.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(perPage(doc, S("fld請款年月")), (QStringList{S("115年1月"), S("115年2月")}));
        QCOMPARE(perPage(doc, S("fld頁次")), (QStringList{S("1"), S("1")}));
        QCOMPARE(perPage(doc, S("fld客戶全銜")), (QStringList{S("[　甲一印刷有限公司　]"), S("[　甲一印刷有限公司　]")}));
        QCOMPARE(perPage(doc, S("txt合計")), (QStringList{S("1,234"), S("1,010")}));
        // Five per cent of 1,234 is 61.7, rounded to 62. For 1,010 it is 50.5 and must give 51, so
        // a half is rounded up and not to the even number. The totals below follow as 1,234 + 62
        // and 1,010 + 51.
        QCOMPARE(perPage(doc, S("txt稅額")), (QStringList{S("62"), S("51")}));
        QCOMPARE(perPage(doc, S("txt總計")), (QStringList{S("1,296"), S("1,061")}));
        // February has no invoice, and its statement leaves the number blank instead of carrying
        // January's over.
        QCOMPARE(perPage(doc, S("txt發票號碼")), (QStringList{S("AC00000005"), QString()}));
        QCOMPARE(perPage(doc, S("txt收款方式")), (QStringList{S("月結30天"), S("月結30天")}));
        // Layout 2: the job's fields on its first line, its subtotal on its last.
        const report::Page& p = doc.pages[0];
        // The 一般 layouts print the last six characters of the job number, so J11501001 appears as
        // 501001.
        QCOMPARE(column(doc, S("fld工單單號")), (QStringList{S("501001"), S("502001")}));
        QCOMPARE(column(doc, S("txt完工")), (QStringList{S("01/05"), S("02/05")}));
        // The freight line has no quantity, price or amount and still takes a line of its own.
        QCOMPARE(p.itemsNamed(S("txt內容規格")).size(), size_t(3));
        QCOMPARE(p.text(S("txt內容規格"), 0), S("版 - CTP"));
        QCOMPARE(p.text(S("txt內容規格"), 1), S("打樣"));
        QCOMPARE(p.text(S("txt內容規格"), 2), S("運費"));
        QCOMPARE(column(doc, S("txt單號小計")), (QStringList{S("1,234"), S("1,010")}));
        // Equal tops prove that the subtotal stands on the job's third and last line, not on a row
        // below it.
        QCOMPARE(p.item(S("txt單號小計"))->rect.top(), p.item(S("txt內容規格"), 2)->rect.top());
        QCOMPARE(p.text(S("txt數量"), 2), S("0")); // printed as it is in the 一般 layouts
        QVERIFY(!p.item(S("txt請款備註"))); // no remark row
    }

    void longStatementNumbersItsPagesUnderItsHeading_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("一般") << 0;
        QTest::newRow("特殊") << 1;
    }
    void longStatementNumbersItsPagesUnderItsHeading()
    {
        QFETCH(int, option);
        FixedClock clock(at(2026, 3, 10));
        QList<Line> lines;
        // Eighty lines run over the page end. The first is all zeros and the other 79 are 10 each,
        // so the job comes to 790.
        for (int i = 0; i < 80; ++i)
            lines << Line{S("版"), QStringLiteral("第%1版").arg(i + 1), i == 0 ? 0.0 : 1.0, i == 0 ? 0.0 : 10.0, i == 0 ? 0 : 10};
        pricedJob(S("J11503001"), S("B2"), S("11503"), lines);
        // A short second job of the same customer and month must follow in the same statement,
        // with the page numbers running on.
        pricedJob(S("J11503002"), S("B2"), S("11503"), {{S("版"), S("CTP"), 2, 5, 10}});
        frm請款明細表 w;
        w.show();
        setMonths(w, S("11503"), S("11503"));
        choose(w, option, true);
        const report::Document doc = preview(w);
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(perPage(doc, S("fld頁次")), (QStringList{S("1"), S("2"), S("3")}));
        QCOMPARE(perPage(doc, S("Label1")), (QStringList{S("請款明細表"), S("請款明細表"), S("請款明細表")}));
        // One subtotal per job, even though the first job spreads over several pages.
        QCOMPARE(column(doc, S("txt單號小計")), (QStringList{S("790"), S("10")}));
        if (option == 1) {
            // One job line per job, not repeated on the job's further pages; zeros blank.
            QCOMPARE(column(doc, S("txt工單單號")), (QStringList{S("J11503001"), S("J11503002")}));
            QCOMPARE(column(doc, S("txt客戶單號")), (QStringList{S("PO-001"), S("PO-002")}));
            // 特殊 leaves zeros blank, so the first page has one quantity fewer than descriptions:
            // the zero line is the one without.
            QCOMPARE(doc.pages[0].itemsNamed(S("txt數量")).size() + 1, doc.pages[0].itemsNamed(S("txt內容規格")).size());
        } else {
            QCOMPARE(column(doc, S("fld工單單號")), (QStringList{S("503001"), S("503002")}));
        }
    }

    void marginsAndRemarkAreReadAtEveryPrint()
    {
        FixedClock clock(at(2026, 1, 10));
        frm請款明細表 w;
        w.show();
        w.box(S("txt客戶代號(0)"))->setText(S("B2"));
        report::Document doc = preview(w);
        // No margin row is stored yet, so the defaults of 500, 1000 and 400 apply.
        QCOMPARE(doc.page.topMargin, 500);
        QCOMPARE(doc.page.bottomMargin, 1000);
        QCOMPARE(doc.page.leftMargin, 400);
        // The rows are added while the window stays open, so the second print can show them only
        // by reading the tables again. "0720" is read as 720, and the empty lower margin counts as
        // 0 and not as the default 1000.
        insert(S("邊界設定_請款單"), {{S("上邊界"), S("0720")}, {S("下邊界"), QString()}});
        insert(S("請款備註預設"), {{S("備註"), S("請於月底前付款\n匯款帳號：123\n謝謝惠顧")}});
        doc = preview(w);
        QCOMPARE(doc.page.topMargin, 720);
        QCOMPARE(doc.page.bottomMargin, 0);
        const report::Item* remark = doc.pages[0].item(S("txt請款備註"));
        QVERIFY(remark);
        QCOMPARE(remark->text, S("請於月底前付款\n匯款帳號：123\n謝謝惠顧"));
        QVERIFY(remark->rect.height() >= 3 * 11 * 20); // three lines, whole
    }

    void printErrors_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row breaks the data in a different place, yet all must end alike: one critical
        // message, no pages, and the window still open.
        QTest::newRow("no company card") << S(R"(delete from "Companycard")");
        QTest::newRow("invoices unreadable") << S(R"(alter table "Invoprint" rename to "Invoprint_gone")");
        // Margins that leave no room for the heading and one line.
        QTest::newRow("margins too wide") << S(R"(insert into "邊界設定_請款單" values ('7000', '6000'))");
    }
    void printErrors()
    {
        QFETCH(QString, sql);
        FixedClock clock(at(2026, 1, 10));
        exec(sql);
        frm請款明細表 w;
        w.show();
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        QCOMPARE(preview(w).pageCount(), 0);
        QCOMPARE(boxes.last().title, S("印表錯誤"));
        QCOMPARE(boxes.last().icon, S("critical"));
        QVERIFY(w.isVisible());
    }

    void settingsOpenFromTheWindow()
    {
        frm請款明細表 w;
        w.show();
        // The driver is told beforehand which dialogs to expect and to reject them, because
        // trigger() and click() return only after the dialog has closed.
        testing::ModalDriver dialogs;
        dialogs.reject(S("frm請款備註預設")).reject(S("frm邊界設定"));
        w.findChild<QAction*>(S("預設值"))->trigger();
        w.findChild<QPushButton*>(S("scmd邊界設定"))->click();
        // Checks both that each control opens its own dialog and that they came in this order.
        QCOMPARE(dialogs.opened(), (QStringList{S("frm請款備註預設"), S("frm邊界設定")}));
    }

    // ---------------------------------------------------------------- settings windows

    void marginWindow()
    {
        {
            // With nothing stored the boxes show the defaults, and confirming them unchanged still
            // writes a row.
            frm邊界設定 d;
            QCOMPARE(d.txt上->text(), S("500"));
            QCOMPARE(d.txt下->text(), S("1000"));
            d.scmd確定->click();
        }
        QCOMPARE(scalar(S(R"(select count(*) from "邊界設定_請款單")")).toInt(), 1);
        // An empty stored upper margin shows as the default 500, while the stored 800 is shown as
        // it is.
        exec(S(R"(update "邊界設定_請款單" set "上邊界" = '', "下邊界" = '800')"));
        {
            frm邊界設定 d;
            QCOMPARE(d.txt上->text(), S("500"));
            QCOMPARE(d.txt下->text(), S("800"));
            d.show();
            d.txt上->setFocus();
            d.txt上->selectAll();
            // The box drops what is not a digit and stops at eight: from "12a-3456789" the letter,
            // the dash and the 9 are lost. The text was selected first, so the typing replaces the
            // 500.
            QTest::keyClicks(d.txt上, S("12a-3456789"));
            QCOMPARE(d.txt上->text(), S("12345678"));
            d.scmd取消->click();
        }
        // Cancel writes nothing, so the row is still the one set by the update above.
        QCOMPARE(scalar(S(R"(select "下邊界" from "邊界設定_請款單")")).toString(), S("800"));
        {
            frm邊界設定 d;
            d.txt上->setText(S("0300"));
            d.scmd確定->click();
            d.scmd確定->click(); // two saves, one row
        }
        QCOMPARE(scalar(S(R"(select count(*) from "邊界設定_請款單")")).toInt(), 1);
        // The margin is stored as the text typed, leading zero included; only printing turns it
        // into a number.
        QCOMPARE(scalar(S(R"(select "上邊界" from "邊界設定_請款單")")).toString(), S("0300"));
    }

    void marginWindowFailures()
    {
        // A save whose insert fails after the delete keeps the old row.
        exec(S(R"(drop table "邊界設定_請款單")"));
        // The table is rebuilt with a constraint that refuses '9' as the upper margin, so a save
        // can delete the old row and then fail on inserting the new one.
        exec(S(R"(create table "邊界設定_請款單" ("上邊界" text check ("上邊界" <> '9'), "下邊界" text))"));
        insert(S("邊界設定_請款單"), {{S("上邊界"), S("600")}, {S("下邊界"), S("900")}});
        {
            frm邊界設定 d;
            d.show();
            d.txt上->setText(S("9"));
            testing::MsgResponder boxes;
            boxes.answer(ui::Answer::Ok);
            d.scmd確定->click();
            QCOMPARE(boxes.last().title, S("儲存資料錯誤"));
            // The dialog closes even though the save failed; the message is the user's only sign
            // of it.
            QVERIFY(!d.isVisible());
        }
        // Both old values are still there, so the delete was undone together with the failed
        // insert.
        QCOMPARE(scalar(S(R"(select "上邊界" || '/' || "下邊界" from "邊界設定_請款單")")).toString(), S("600/900"));
        exec(S(R"(drop table "邊界設定_請款單")"));
        // The dialog reads its table while it is being constructed, so the responder has to exist
        // before it does.
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        frm邊界設定 d;
        QCOMPARE(boxes.last().title, S("取得資料錯誤"));
        // After a failed read the boxes stay empty and do not fall back to 500 and 1000, which
        // stand for "nothing stored".
        QVERIFY(d.txt上->text().isEmpty());
        QVERIFY(d.txt下->text().isEmpty());
    }

    void remarkWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Only spaces at the very ends are trimmed. In the last row the space before the final
        // line break is not at the end, so it stays, as do the breaks.
        QTest::newRow("spaces around") << S("  A\nB  ") << S("A\nB");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("line breaks at the ends stay") << S("\n備註 \n") << S("\n備註 \n");
    }
    void remarkWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        insert(S("請款備註預設"), {{S("備註"), S(" 舊的 ")}});
        {
            frm請款備註預設 d;
            d.show();
            // The stored text has a space on either side, and the window shows it trimmed. The
            // check after Cancel proves that showing it did not rewrite the row.
            QCOMPARE(d.txt備註->toPlainText(), S("舊的"));
            d.txt備註->setPlainText(S("改了"));
            d.scmd取消->click();
        }
        QCOMPARE(scalar(S(R"(select "備註" from "請款備註預設")")).toString(), S(" 舊的 "));
        {
            frm請款備註預設 d;
            d.show();
            d.txt備註->setPlainText(typed);
            d.scmd確定->click();
        }
        QCOMPARE(scalar(S(R"(select count(*) from "請款備註預設")")).toInt(), 1);
        // coalesce makes a null and an empty string read alike, so the empty row passes whichever
        // of them was stored.
        QCOMPARE(scalar(S(R"(select coalesce("備註", '') from "請款備註預設")")).toString(), stored);
    }

    void remarkWindowKeysAndFailure()
    {
        insert(S("請款備註預設"), {{S("備註"), S("舊的")}});
        // Builds a table that refuses 'X', then puts it in the place of the real one by drop and
        // rename, so that a later save of "X" fails in the database.
        exec(S(R"(create table "請款備註預設_新" ("備註" text check ("備註" <> 'X')))"));
        exec(S(R"(drop table "請款備註預設")"));
        exec(S(R"(alter table "請款備註預設_新" rename to "請款備註預設")"));
        insert(S("請款備註預設"), {{S("備註"), S("舊的")}});
        frm請款備註預設 d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txt備註->setFocus();
        d.txt備註->clear();
        QTest::keyClicks(d.txt備註, S("A"));
        // Return must reach the text box as a line break and not press a button of the dialog.
        QTest::keyClick(d.txt備註, Qt::Key_Return); // breaks the line
        QTest::keyClicks(d.txt備註, S("B"));
        QCOMPARE(d.txt備註->toPlainText(), S("A\nB"));
        d.txt備註->setPlainText(S("X"));
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        d.scmd確定->click();
        QCOMPARE(boxes.last().title, S("錯誤"));
        QVERIFY(!d.isVisible());
        // As with the margins, the failed save closes the dialog and leaves the old row in place.
        QCOMPARE(scalar(S(R"(select "備註" from "請款備註預設")")).toString(), S("舊的"));
    }

    // ---------------------------------------------------------------- monthly summary

    void monthlySummary()
    {
        FixedClock clock(at(2026, 1, 10));
        // This job carries its own 稅額 and 總計, which the seeded jobs lack, so it alone adds to the
        // 總金額 column.
        pricedJob(S("J11412001"), S("A1"), S("11412"), {{S("版"), S("CTP"), 1, 1000000, 1000000}},
                  {{S("稅額"), 50000}, {S("總計"), 1050000}});
        // Year 91 is stored with a leading zero, which keeps "09103" ahead of "11412" when months
        // are compared as text. In print the zero is dropped.
        pricedJob(S("J09103001"), S("B2"), S("09103"), {{S("版"), S("CTP"), 1, 70, 70}});
        frm每月請款總表 w;
        w.show();
        QCOMPARE(w.box(S("txt客戶代號(0)"))->text(), S("A1")); // "0000" is not in the list
        QCOMPARE(w.box(S("txt請款年月_起"))->text(), S("11501"));
        setMonths(w, S("09103"), S("11501"));
        const report::Document doc = preview(w);
        QCOMPARE(doc.name, S("rpt每月請款總表"));
        // Each month starts a page of its own, earliest first, and the page numbers begin again at
        // 1.
        QCOMPARE(perPage(doc, S("fld請款年月")), (QStringList{S("91 年 3 月"), S("114 年 12 月"), S("115 年 1 月")}));
        QCOMPARE(perPage(doc, S("txt頁次")), (QStringList{S("1"), S("1"), S("1")}));
        // January is 1,234 + 500 = 1,734; the cash customer's 300 is outside the default range.
        QCOMPARE(perPage(doc, S("Field2")), (QStringList{S("70"), S("1,000,000"), S("1,734")}));
        // This sums the stored 總計 and does not work it out from the amounts, so months whose jobs
        // have none print 0.
        QCOMPARE(perPage(doc, S("txt總金額")), (QStringList{S("0"), S("1,050,000"), S("0")}));
        QCOMPARE(column(doc, S("txt客戶代號")), (QStringList{S("B2"), S("A1"), S("A1"), S("B2")}));
        QCOMPARE(doc.pages[1].text(S("txt合計")), S("1,000,000"));
        // "0000" prints once the range holds it.
        w.box(S("txt客戶代號(0)"))->clear();
        // An empty lower box leaves the range open downwards, which brings the cash customer in.
        QCOMPARE(column(preview(w), S("txt客戶代號")).count(S("0000")), 1);
    }

    void summaryMonthOverSeveralPages()
    {
        FixedClock clock(at(2026, 1, 10));
        // Forty customers, C00 to C39, make the month longer than a page. The job numbers start at
        // J11501010 so that they do not collide with those from init().
        for (int i = 0; i < 40; ++i) {
            const QString code = QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0'));
            customer(code, code);
            pricedJob(QStringLiteral("J115010%1").arg(i + 10), code, S("11501"), {{S("版"), S("CTP"), 1, 10, 10}});
        }
        frm每月請款總表 w;
        w.show();
        w.box(S("txt客戶代號(1)"))->clear();
        const report::Document doc = preview(w);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(perPage(doc, S("txt頁次")), (QStringList{S("1"), S("2")}));
        // The seeded 1,734 plus 40 × 10 gives 2,134. The sum must appear once, although the month
        // covers two pages.
        QCOMPARE(column(doc, S("Field2")), QStringList{S("2,134")}); // once, after the month's last line
    }

    // ---------------------------------------------------------------- quotation lists

    void dealLists_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("total");
        // The open list holds Q1 and Q5, 1,000 + 300. Every quotation has a different amount, so
        // one taken in by mistake shows in the total.
        QTest::newRow("open") << false << QStringList{S("Q1"), S("Q5")} << S("1,300");
        QTest::newRow("closed") << true << QStringList{S("Q2")} << S("2,000");
    }
    void dealLists()
    {
        QFETCH(bool, closed);
        QFETCH(QStringList, numbers);
        QFETCH(QString, total);
        FixedClock clock(at(2026, 3, 10));
        const auto quote = [&](const char* no, const char* cust, const char* state, const char* date, int price) {
            insert(S("報價資料"), {{S("報價單號"), S(no)}, {S("客戶代號"), S(cust)}, {S("成交狀態"), S(state)},
                                  {S("報價日期"), S(date)}, {S("訂購數量"), 1000}, {S("成交單價"), 1.5},
                                  {S("成交總價"), price}, {S("印件名稱"), S("海報")}});
        };
        quote("Q1", "A1", "N", "1150301", 1000);
        quote("Q2", "A1", "Y", "1150302", 2000);
        quote("Q3", "B2", "", "1150303", 4000);  // neither list
        quote("Q4", "ZZ", "N", "1150304", 8000); // no such customer
        // Dated on the last day of the month, so it drops out if the upper bound is not inclusive.
        quote("Q5", "B2", "N", "1150331", 300);
        std::unique_ptr<ReportWindow> w;
        if (closed)
            w = std::make_unique<frm已成交明細表>();
        else
            w = std::make_unique<frm未成交明細表>();
        w->show();
        QCOMPARE(w->windowTitle(), closed ? S("已成交明細表") : S("未成交明細表"));
        // The range defaults to the whole month of the clock, from the first to the 31st of March.
        QCOMPARE(w->box(S("txt報價日期_起"))->text(), S("1150301"));
        report::Document doc = preview(*w);
        QCOMPARE(column(doc, S("txt報價單號")), numbers);
        QCOMPARE(doc.pages[0].text(S("lbl標題")), closed ? S("已成交明細表") : S("未成交明細表"));
        QCOMPARE(doc.pages[0].text(S("txt報價日期_起")), S("115 年 3 月 1 日"));
        QCOMPARE(doc.pages[0].text(S("txt報價日期_末")), S("115 年 3 月 31 日"));
        // The two reports name their total differently, Field1 in the closed list and Field2 in
        // the open one.
        QCOMPARE(doc.pages[0].text(closed ? S("Field1") : S("Field2")), total);
        QCOMPARE(doc.pages[0].text(S("txt訂購數量")), S("1,000"));
        // Open bounds: the lower hidden, the upper as the nines print; a second run counts
        // from nothing again.
        w->box(S("txt報價日期_起"))->clear();
        w->box(S("txt報價日期_末"))->clear();
        // The same window prints again, so a record count or sum kept from the first run would
        // show up doubled.
        doc = preview(*w);
        QVERIFY(!doc.pages[0].item(S("txt報價日期_起")));
        QCOMPARE(doc.pages[0].text(S("txt報價日期_末")), S("999 年 99 月 99 日"));
        QCOMPARE(doc.pages[0].text(S("txt筆數")), QString::number(numbers.size()));
        // 31 February has the right form but is no day of the calendar, so it must be refused at
        // print like a wrong month.
        w->box(S("txt報價日期_起"))->setText(S("1150231"));
        testing::MsgResponder boxes;
        boxes.expect(S("「報價日期」日期輸入錯誤!"));
        QCOMPARE(preview(*w).pageCount(), 0);
    }

    void dealPricesAsFigures()
    {
        // Deal prices of several forms print in one, beside the grouped totals.
        FixedClock clock(at(2026, 3, 10));
        // One, no and three decimals. All must print with three and with grouping, so 8546 becomes
        // 8,546.000.
        const std::pair<const char*, double> deals[] = {{"Q1", 7845.9}, {"Q2", 8546}, {"Q3", 12.345}};
        for (const auto& [no, price] : deals)
            insert(S("報價資料"), {{S("報價單號"), S(no)}, {S("客戶代號"), S("A1")}, {S("成交狀態"), S("Y")},
                                  {S("報價日期"), S("1150305")}, {S("訂購數量"), 1000}, {S("成交單價"), price},
                                  {S("成交總價"), 1000 * price}, {S("印件名稱"), S("海報")}});
        frm已成交明細表 w;
        w.show();
        const report::Document doc = preview(w);
        testing::keepPdf(doc, S("rpt已成交明細表_單價"));
        QCOMPARE(column(doc, S("txt成交單價")), (QStringList{S("7,845.900"), S("8,546.000"), S("12.345")}));
        const QStringList numbers = report::numberFaults(doc);
        QVERIFY2(numbers.isEmpty(), qPrintable(numbers.join(u'\n')));
    }

    // ---------------------------------------------------------------- completed, not priced

    void completedUnpriced()
    {
        FixedClock clock(at(2026, 1, 10));
        // Writes the job and its process row under the same number. The total is a QVariant so
        // that a test can leave it null.
        const auto job = [&](const char* no, const char* cust, const QVariant& total, const char* done,
                             QVariantMap flow = {}) {
            insert(S("製版資料"), {{S("工單單號"), S(no)}, {S("客戶代號"), S(cust)}, {S("收件日期"), S("1150103")},
                                  {S("完工日期"), S(done)}, {S("合計"), total}, {S("彩色頁數"), S("8")},
                                  {S("黑白頁數"), QString()}, {S("套色頁數"), S("4")}, {S("印件名稱"), S("月曆")}});
            flow.insert(S("工單單號"), S(no));
            insert(S("製版流程"), flow);
        };
        // Of the six jobs only K5 and K2 belong in the list: finished, with a total of zero or
        // less. K3 is priced at 1, K4 has a null total, K6 has no finish date, and K7's customer
        // falls below the lower bound set further down.
        job("K5", "A1", 0, "1150108", {{S("流程5"), S("1")}, {S("完成5"), S("01/05-13:45")}});
        job("K2", "B2", -5, "1150108", {{S("流程9"), S("1")}, {S("完成9"), S("01/06-09:00")}});
        job("K3", "A1", 1, "1150108");
        job("K4", "A1", QVariant(QMetaType::fromType<double>()), "1150108");
        job("K6", "A1", 0, "");
        job("K7", "0000", 0, "1150108");
        frm已完工未批價明細 w;
        w.show();
        w.box(S("txt客戶代號(0)"))->setText(S("A1"));
        const report::Document doc = preview(w);
        QCOMPARE(doc.name, S("rpt已完工未批價明細"));
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        QCOMPARE(doc.page.topMargin, 300);
        // K5 was written first, so this also checks that the list is ordered by job number.
        QCOMPARE(column(doc, S("txt工單單號")), (QStringList{S("K2"), S("K5")}));
        const report::Page& p = doc.pages[0];
        // The three page counts are added up, an empty one counting as nothing: 8 + 4 = 12.
        QCOMPARE(p.text(S("fld頁數")), S("12"));
        // 流程5 prints as a tick under 拼版, and its completion text is cut after the hour:
        // "01/05-13:45" becomes "01/05-13". 流程9 goes to 外送 in the same way.
        QCOMPARE(p.text(S("fld拼版")), S("ˇ"));
        QCOMPARE(p.text(S("fld拼版2")), S("01/05-13"));
        QCOMPARE(p.text(S("fld外送2")), S("01/06-09"));
        // A step the job does not have leaves no item at all, neither tick nor time.
        QVERIFY(!p.item(S("fld電拼")) && !p.item(S("fld電拼2")));
        QVERIFY(!p.item(S("fld流程5")) && !p.item(S("fld完成5")));
        QCOMPARE(p.text(S("txt完工日期")), S("115/01/08"));
        const QStringList faults = testing::cutTexts(doc) + testing::textsOverRules(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
        // By the order checked above, row 0 is K2, with a total of -5, and row 1 is K5, with a
        // total of 0.
        QCOMPARE(p.item(S("txt工單單號"), 0)->color, QColor(0, 0, 255));
        QCOMPARE(p.item(S("txt工單單號"), 1)->color, QColor(Qt::black));
        QCOMPARE(p.text(S("txt日期1")), S("1150101"));
        QCOMPARE(p.text(S("Field2")), S("1"));
    }

    void everyWindowOpensFromTheMenu()
    {
        for (const char* name : {"frm請款明細表", "frm每月請款總表", "frm未成交明細表", "frm已成交明細表", "frm已完工未批價明細"}) {
            // A QPointer turns null when its window is destroyed, so the wait at the end of the
            // loop proves that closing a window opened from the menu also deletes it.
            QPointer<QWidget> w = mainpanel::ShowNamedWindow(S(name));
            QVERIFY2(w, name);
            QCOMPARE(w->objectName(), S(name));
            w->close();
            QTRY_VERIFY(w.isNull());
        }
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestBilling)
#include "tst_billing.moc"
