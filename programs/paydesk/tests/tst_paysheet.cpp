// Paydesk's pay sheets over a fresh database of the test engine: the print request (its
// month check, its three ranges and the rows the sheets show), the pay sheet's pages, the
// employee list entries and the query's statement.
#include "programs/paydesk/paysheet.h"

#include "shared/core/session/context.h"
#include "shared/recordform/program.h"
#include "platform/report/fit.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using namespace paydesk;
using testing::MsgResponder;

Q_DECLARE_METATYPE(PaySheetPanel)
Q_DECLARE_METATYPE(PayQueryInput)

namespace {

struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","轉帳帳號") values ('E01','王小明','111-22'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","轉帳帳號") values ('A02','李大華','333-44'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","轉帳帳號") values ('B03','張三','555-66'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }
    // A pay record of the month and code with the named columns' texts.
    void pay(const QString& month, const QString& code, const QVariantMap& columns = {}) const
    {
        QVariantMap row = columns;
        row.insert(QStringLiteral("薪資單號"), month + code);
        row.insert(QStringLiteral("薪資月份"), month);
        row.insert(QStringLiteral("員工代號"), code);
        data.insert(QStringLiteral("發薪資料"), row);
    }
};

PaySheetPanel panel(const QString& month, int option, const QString& entry = {}, const QString& from = {},
                    const QString& to = {})
{
    return {month, option, entry, from, to, QStringLiteral("預覽列印")};
}

// Prints through an output that keeps the document instead of showing it.
PaySheetPrint printed(const PaySheetPanel& p, report::Document& doc, const CustomItemCaptions& captions = {})
{
    return PrintPaySheets(p, captions, nullptr, [&doc](const report::Document& d) {
        doc = d;
        return true;
    });
}

QStringList pageTexts(const report::Document& doc, const QString& control)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        out << p.text(control);
    return out;
}

// The place of a control's first item on the page (a null rectangle when it printed none).
QRect rectOf(const report::Page& p, const char* control)
{
    const report::Item* it = p.item(QString::fromUtf8(control));
    return it ? it->rect : QRect();
}

} // namespace

class TestPaysheet : public QObject {
    Q_OBJECT

private slots:
    // The preview and the printer dialog run as the programs run them.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    // Every employee of the month on a page of their own, by code, each headed by the
    // company, the title and its own employee; the month printed "###/##".
    void allOfAMonth()
    {
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("E01"), {{QStringLiteral("本薪"), QStringLiteral("32000")}});
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"), {{QStringLiteral("本薪"), QStringLiteral("28500.6")}});
        f.pay(QStringLiteral("10012"), QStringLiteral("B03"));
        f.pay(QStringLiteral("10011"), QStringLiteral("A02"));
        MsgResponder boxes;
        report::Document doc;
        const PaySheetPrint r = printed(panel(QStringLiteral("10012"), PrintAll), doc);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(r.outcome, PaySheetOutcome::Printed);
        QCOMPARE(r.request.month, QStringLiteral("10012"));
        QVERIFY(r.request.codes.isAll());
        QCOMPARE(r.companyName, QStringLiteral("東方製版"));
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(pageTexts(doc, QStringLiteral("txt員工代號")), (QStringList{"A02", "B03", "E01"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt員工姓名")), (QStringList{"李大華", "張三", "王小明"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt公司名稱")), (QStringList{"東方製版", "東方製版", "東方製版"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("lbl員工薪資表")), (QStringList{"員工薪資表", "員工薪資表", "員工薪資表"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt薪資月份")), (QStringList{"100/12", "100/12", "100/12"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt本薪")), (QStringList{"28,501", "", "32,000"}));
        QVERIFY(!doc.pages[0].item(QStringLiteral("txt印表日期"))); // hidden, not printed
        testing::keepPdf(doc, QStringLiteral("paysheet_all"));
    }

    // The page's geometry: Letter portrait, its margins, the header's and the detail's
    // places measured from the sheet's corner.
    void geometry()
    {
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"),
              {{QStringLiteral("本薪"), QStringLiteral("30000")}, {QStringLiteral("職務加給"), QStringLiteral("1500")},
               {QStringLiteral("加班費1時"), QStringLiteral("3.5")},
               {QStringLiteral("加班費1元"), QStringLiteral("1050")}, {QStringLiteral("遲到扣款1"), QStringLiteral("15")},
               {QStringLiteral("遲到扣款3"), QStringLiteral("分")}, {QStringLiteral("實發金額"), QStringLiteral("-250")},
               {QStringLiteral("備註"), QStringLiteral("三月補發")}});
        MsgResponder boxes;
        report::Document doc;
        printed(panel(QStringLiteral("10012"), PrintAll), doc);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.page.paperSize, report::paper::Letter);
        QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
        QCOMPARE((QList<int>{doc.page.topMargin, doc.page.bottomMargin, doc.page.leftMargin, doc.page.rightMargin}),
                 (QList<int>{500, 300, 200, 100}));
        const report::Page& p = doc.pages[0];
        const int left = 200, header = 500, detail = 500 + 1755;
        QCOMPARE(rectOf(p, "txt公司名稱"), QRect(left + 180, header, 10710, 540));
        QCOMPARE(rectOf(p, "txt員工代號").topLeft(), QPoint(left + 1440, header + 1350));
        QCOMPARE(rectOf(p, "txt本薪").topLeft(), QPoint(left + 9180, header + 1350));
        QCOMPARE(rectOf(p, "txt職務加給").topLeft(), QPoint(left + 1890, detail + 450));
        QCOMPARE(rectOf(p, "txt實發金額").topLeft(), QPoint(left + 8460, detail + 6840));
        QVERIFY(p.item(QStringLiteral("txt實發金額")) && p.item(QStringLiteral("txt公司名稱")));
        QCOMPARE(p.item(QStringLiteral("txt實發金額"))->font.size, 14.0);
        QCOMPARE(p.item(QStringLiteral("txt公司名稱"))->font.size, 20.0);
        // Amounts "#,##0", quantities "#,##0.00", the lateness unit as stored.
        QCOMPARE(p.text(QStringLiteral("txt職務加給")), QStringLiteral("1,500"));
        QCOMPARE(p.text(QStringLiteral("txt加班費1時")), QStringLiteral("3.50"));
        QCOMPARE(p.text(QStringLiteral("txt遲到扣款1")), QStringLiteral("15.00"));
        QCOMPARE(p.text(QStringLiteral("txt遲到扣款3")), QStringLiteral("分"));
        QCOMPARE(p.text(QStringLiteral("txt實發金額")), QStringLiteral("-250"));
        QCOMPARE(p.text(QStringLiteral("txt備註")), QStringLiteral("三月補發"));
        QCOMPARE(p.text(QStringLiteral("lbl加班費1元")), QStringLiteral("加班費１："));
        testing::keepPdf(doc, QStringLiteral("paysheet_one"));
    }

    // A sheet of the longest record (every amount as many digits as its box takes, the
    // custom items of their longest names) prints every text whole.
    void longestSheetFits()
    {
        testing::TempDataFolder data;
        orvane::ctx.ConnectionString = data.connectionString();
        testing::fillLongestRows(data);
        const QString name(5, QChar(0x570B));
        MsgResponder boxes;
        report::Document doc;
        const PaySheetPrint r = printed(panel(QStringLiteral("11512"), PrintAll), doc, {name, name, name, name});
        QCOMPARE(r.outcome, PaySheetOutcome::Printed);
        QCOMPARE(doc.pages[0].text(QStringLiteral("txt本薪")), QStringLiteral("9,999,999,999"));
        testing::keepPdf(doc, QStringLiteral("paysheet_longest"));
        testing::checkFits(QStringLiteral("the pay sheet"), report::fitFaults(doc));
    }

    // The custom lines follow the window's captions: a blank one hides caption and amount,
    // also where the record holds an amount; a named one prints "name:" whatever the record
    // stored as the item's name.
    void customLines()
    {
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"),
              {{QStringLiteral("加項1"), QStringLiteral("舊名")}, {QStringLiteral("加項1元"), QStringLiteral("500")},
               {QStringLiteral("加項2"), QStringLiteral("獎勵")}, {QStringLiteral("加項2元"), QStringLiteral("300")},
               {QStringLiteral("減項1元"), QStringLiteral("1200")}, {QStringLiteral("減項2元"), QStringLiteral("80")}});
        f.pay(QStringLiteral("10012"), QStringLiteral("B03"), {{QStringLiteral("加項1元"), QStringLiteral("40")}});
        MsgResponder boxes;
        report::Document doc;
        CustomItemCaptions captions;
        captions.加項1 = QStringLiteral("交通費");
        captions.加項2 = QStringLiteral("  ");
        captions.減項1 = QStringLiteral(" 伙食費 ");
        printed(panel(QStringLiteral("10012"), PrintAll), doc, captions);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(pageTexts(doc, QStringLiteral("txt加項1")), (QStringList{"交通費:", "交通費:"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt加項1元")), (QStringList{"500", "40"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt減項1")), (QStringList{"伙食費:", "伙食費:"}));
        QCOMPARE(pageTexts(doc, QStringLiteral("txt減項1元")), (QStringList{"1,200", ""}));
        for (const char* hidden : {"txt加項2", "txt加項2元", "txt減項2", "txt減項2元"}) {
            QVERIFY2(testing::itemTexts(doc, QString::fromUtf8(hidden)).isEmpty(), hidden);
        }
        QVERIFY(!doc.pages[0].contains(QStringLiteral("獎勵")));
        QVERIFY(!doc.pages[0].contains(QStringLiteral("舊名")));
    }

    // One employee by the chosen entry, a range of codes, and the month as typed.
    void ranges_data()
    {
        QTest::addColumn<PaySheetPanel>("request");
        QTest::addColumn<QStringList>("codes");
        const QString month = QStringLiteral("10012");
        QTest::newRow("one employee by the entry")
            << panel(month, PrintSingle, EmployeeEntry(QStringLiteral("B03"), QStringLiteral("張三"))) << QStringList{"B03"};
        QTest::newRow("a range of codes") << panel(month, PrintRangeOption, {}, QStringLiteral(" A02"), QStringLiteral("B03 "))
                                          << QStringList{"A02", "B03"};
        QTest::newRow("a range open above") << panel(month, PrintRangeOption, {}, QStringLiteral("B03"), QString())
                                            << QStringList{"B03", "E01"};
        QTest::newRow("four digits match only four") << panel(QStringLiteral("9912"), PrintAll) << QStringList{"B03"};
        QTest::newRow("five digits match only five") << panel(QStringLiteral("09912"), PrintAll) << QStringList{"A02"};
    }
    void ranges()
    {
        QFETCH(PaySheetPanel, request);
        QFETCH(QStringList, codes);
        Fixture f;
        for (const char* code : {"A02", "B03", "E01"})
            f.pay(QStringLiteral("10012"), QString::fromUtf8(code));
        f.pay(QStringLiteral("10011"), QStringLiteral("B03"));
        f.pay(QStringLiteral("09912"), QStringLiteral("A02"));
        f.pay(QStringLiteral("9912"), QStringLiteral("B03"));
        MsgResponder boxes;
        report::Document doc;
        const PaySheetPrint r = printed(request, doc);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(r.outcome, PaySheetOutcome::Printed);
        QCOMPARE(pageTexts(doc, QStringLiteral("txt員工代號")), codes);
        QCOMPARE(CountPaySheets(f.data.open(), r.request), codes.size());
    }

    // The single entry's request keeps the whole entry; the range its trimmed bounds.
    void requestValues()
    {
        const QString entry = EmployeeEntry(QStringLiteral("B03"), QStringLiteral("張三"));
        const PaySheetRequest one = PaySheetRequestOf(panel(QStringLiteral("10012"), PrintSingle, entry + u' '));
        QVERIFY(one.codes.isSingle());
        QCOMPARE(one.codes.codeFrom, entry);
        const PaySheetRequest range = PaySheetRequestOf(panel(QStringLiteral("10012"), PrintRangeOption, entry, " A", "C "));
        QCOMPARE((QStringList{range.codes.codeFrom, range.codes.codeTo}), (QStringList{"A", "C"}));
    }

    // What stops a request, with its box; nothing is handed to the output.
    void refused_data()
    {
        QTest::addColumn<PaySheetPanel>("request");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("outcome");
        const QString month = QStringLiteral("10012");
        const QString dateError = QStringLiteral("「薪資月份」日期輸入錯誤!");
        const QString none = QStringLiteral("查無任何資料!");
        const int refused = int(PaySheetOutcome::MonthRefused), noRows = int(PaySheetOutcome::NoRows);
        QTest::newRow("month 13") << panel(QStringLiteral("10013"), PrintAll) << dateError << "錯誤" << refused;
        QTest::newRow("empty month") << panel(QString(), PrintAll) << dateError << "錯誤" << refused;
        QTest::newRow("three digits") << panel(QStringLiteral("100"), PrintAll) << dateError << "錯誤" << refused;
        QTest::newRow("range from above to") << panel(month, PrintRangeOption, {}, QStringLiteral("E01"), QStringLiteral("A02"))
                                             << none << "訊息" << noRows;
        QTest::newRow("the blank entry") << panel(month, PrintSingle, QString()) << none << "訊息" << noRows;
        QTest::newRow("a name typed as the entry") << panel(month, PrintSingle, QStringLiteral("王小明")) << none << "訊息" << noRows;
        QTest::newRow("a month without records") << panel(QStringLiteral("10101"), PrintAll) << none << "訊息" << noRows;
    }
    void refused()
    {
        QFETCH(PaySheetPanel, request);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, outcome);
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"));
        f.pay(QStringLiteral("10012"), QStringLiteral("E01"));
        MsgResponder boxes;
        boxes.expect(message);
        bool output = false;
        const PaySheetPrint r = PrintPaySheets(request, {}, nullptr, [&output](const report::Document&) {
            output = true;
            return true;
        });
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(!output);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    }

    // Without an output of the window's the sheets go to the modal preview; closing it
    // prints nothing. The layout is made anew for every request, so a second request
    // shows the same rows.
    void preview()
    {
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"));
        f.pay(QStringLiteral("10012"), QStringLiteral("E01"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        for (int i = 0; i < 2; ++i) {
            PaySheetPrint r;
            const report::Document doc = testing::previewedDocument(
                dialogs, [&] { r = PrintPaySheets(panel(QStringLiteral("10012"), PrintAll), {}, nullptr); });
            QCOMPARE(doc.name, QStringLiteral("rpt員工薪資表"));
            QCOMPARE(pageTexts(doc, QStringLiteral("txt員工代號")), (QStringList{"A02", "E01"}));
            QCOMPARE(r.outcome, PaySheetOutcome::NotPrinted);
        }
        QCOMPARE(boxes.count(), 0);
    }

    // Without a company card the request stops in the print error box.
    void noCompanyCard()
    {
        Fixture f;
        f.pay(QStringLiteral("10012"), QStringLiteral("A02"));
        f.data.exec(R"(delete from "Companycard")");
        MsgResponder boxes;
        boxes.expect(QStringLiteral("查無公司基本資料!"));
        report::Document doc;
        QCOMPARE(printed(panel(QStringLiteral("10012"), PrintAll), doc).outcome, PaySheetOutcome::Failed);
        QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
        QCOMPARE(doc.pageCount(), 0);
    }

    // The combo entries: blank first, then by code, code padded to 12 and the name; the
    // print range proposed from the first to the last code.
    void employeeList()
    {
        Fixture f;
        const EmployeeList l = ReadEmployeeList(f.data.open());
        QCOMPARE(l.entries, (QStringList{"", "A02         李大華", "B03         張三", "E01         王小明"}));
        QCOMPARE(l.firstCode, QStringLiteral("A02"));
        QCOMPARE(l.lastCode, QStringLiteral("E01"));
        QCOMPARE(EmployeeEntry(QStringLiteral("E001"), QStringLiteral("王")), QStringLiteral("E001        王"));
        f.data.exec(R"(delete from "員工資料")");
        const EmployeeList none = ReadEmployeeList(f.data.open());
        QCOMPARE(none.entries, QStringList{QString()});
        QVERIFY(none.firstCode.isEmpty() && none.lastCode.isEmpty());
    }

    // The query list: six columns with their widths; by months newest first and code, or by
    // the beginning of code or name with typed wildcards, newest key first.
    void query_data()
    {
        QTest::addColumn<PayQueryInput>("input");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("months") << PayQueryInput{0, " 11011", "11012 ", {}} << QStringList{"11012A02", "11012E01", "11011A02"};
        QTest::newRow("first month later") << PayQueryInput{0, "11012", "11011", {}} << QStringList{};
        QTest::newRow("chosen entry") << PayQueryInput{1, {}, {}, EmployeeEntry("A02", "李大華")}
                                      << QStringList{"11012A02", "11011A02", "11010A02"};
        QTest::newRow("name begins") << PayQueryInput{1, {}, {}, "王"} << QStringList{"11012E01"};
        QTest::newRow("typed wildcard") << PayQueryInput{1, {}, {}, "%華"} << QStringList{"11012A02", "11011A02", "11010A02"};
        QTest::newRow("no percent no match") << PayQueryInput{1, {}, {}, "華"} << QStringList{};
        QTest::newRow("empty text lists all")
            << PayQueryInput{1, {}, {}, {}} << QStringList{"11012E01", "11012A02", "11011A02", "11010A02"};
    }
    void query()
    {
        QFETCH(PayQueryInput, input);
        QFETCH(QStringList, keys);
        Fixture f;
        f.pay(QStringLiteral("11010"), QStringLiteral("A02"));
        f.pay(QStringLiteral("11011"), QStringLiteral("A02"));
        f.pay(QStringLiteral("11012"), QStringLiteral("E01"), {{QStringLiteral("實發金額"), QStringLiteral("30500")}});
        f.pay(QStringLiteral("11012"), QStringLiteral("A02"));
        const PayQuery q = BuildQuerySql(input);
        QCOMPARE(q.widths, (std::vector<int>{0, 1500, 3000, 2900, 2500, 0}));
        const db::Rows rows = f.data.open().query(q.sql, q.params);
        QCOMPARE(rows.columns(), (QStringList{"薪資單號", "薪資月份", "員工", "轉帳帳號", "實發金額", "H薪資單號"}));
        QStringList got;
        for (const db::Row& r : rows)
            got << r.text(5);
        QCOMPARE(got, keys);
        for (const db::Row& r : rows) {
            if (r.text(0) == u"11012E01")
                QCOMPARE((QStringList{r.text(1), r.text(2), r.text(3), r.text(4)}),
                         (QStringList{"11012", "E01  王小明", "111-22", "30500"}));
        }
    }
};

QTEST_MAIN(TestPaysheet)
#include "tst_paysheet.moc"
