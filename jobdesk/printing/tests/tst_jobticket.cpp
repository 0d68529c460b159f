// The job ticket: the work-table fill (four lines a page, nothing left behind), the pages
// and their headers per job, the header rules, the printing houses and the diagram.
#include "jobdesk/pricing/tests/pricingfixture.h"

#include "jobdesk/printing/jobticket.h"
#include "shared/core/exchange.h"

#include "shared/core/records/companycard.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"
#include "shared/testing/msgresponder.h"

#include "platform/report/document.h"
#include "platform/report/render.h"

#include "platform/report/fit.h"
#include <QtTest>

using namespace orvane;
using namespace jobdesk::printing;
using testing::MsgResponder;

namespace {

void ticketJob(const PricingFixture& f, const QString& job, int lines, const QVariantMap& extra = {})
{
    db::Connection c = f.open();
    c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","收件時間","交件日期","交件時間","接稿人員","印件名稱")
              values (?, 'A1', '0930318', '14:05', '0930320', '10:00', '李四', '型錄'))",
           {job});
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.exec(QStringLiteral("update \"製版資料\" set \"%1\" = ? where \"工單單號\" = ?").arg(it.key()), {it.value(), job});
    c.exec(R"(insert into "製版流程" ("工單單號","流程1","流程3","流程7") values (?, '1', '1', '0'))", {job});
    for (int i = 1; i <= lines; ++i)
        c.exec(R"(insert into "製版明細" ("工單單號","序","類別","數量","輸出尺寸","廠商簡稱") values (?, ?, 'CTP', '2', ' A4 ', ?))",
               {job, i, QStringLiteral("廠%1").arg(i)});
}

report::Document ticketOf(const PricingFixture& f, const DocumentChoice& choice)
{
    db::Connection c = f.open();
    rpt製版交製單 r;
    r.取得欲列印陣列資料(ReadJobTicketRows(c, choice));
    r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    return r.run();
}

} // namespace

class TestJobTicket : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << 4;
        QTest::newRow("five") << 5 << 8;
        QTest::newRow("eight") << 8 << 8;
    }
    void rows()
    {
        QFETCH(int, lines);
        QFETCH(int, rows);
        PricingFixture f;
        ticketJob(f, "093030001", lines);
        db::Connection c = f.open();
        const report::Table t = ReadJobTicketRows(c, {DocumentChoice::Single, "093030001", {}});
        QCOMPARE(t.rowCount(), rows);
        // Every column of the view, as it stands (tst_schema holds the view's width).
        QCOMPARE(t.columnCount(), int(c.columns(QStringLiteral("製版交製單")).size()));
        QCOMPARE(f.scalar(R"(select count(*) from "製版明細報表")").toInt(), 0);
        rpt製版交製單 r;
        r.取得欲列印陣列資料(t);
        const report::Document doc = r.run();
        QCOMPARE(doc.pageCount(), rows / 4);
        QCOMPARE(doc.pages.back().itemsNamed("lbl製作須知").size(), size_t(1));
    }

    void headerAndClosingBlock()
    {
        PricingFixture f;
        ticketJob(f, "093030001", 5,
                  {{"成品規格", "A4"}, {"出血", "3"}, {"印刷尺寸1", "50"}, {"圖解", "十二模"}, {"校對方式", "傳真"},
                   {"校對方式2", "親送"}, {"取件方式", "自取"}});
        ticketJob(f, "093030002", 1, {{"圖解", "一模"}});
        const report::Document doc = ticketOf(f, {DocumentChoice::All, {}, {}});
        if (!qEnvironmentVariable("JOBDESK_GRAB").isEmpty())
            report::writePdf(doc, qEnvironmentVariable("JOBDESK_GRAB") + QStringLiteral("/rpt製版交製單.pdf"));
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.paper, QSize(12240, 15840));
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.text("fld公司名稱"), QStringLiteral("東方製版"));
        QCOMPARE(p.text("fld工單單號"), QStringLiteral("093030001"));
        QCOMPARE(p.text("fld開單日期"), QStringLiteral("93/03/18 14:05"));
        QCOMPARE(p.text("fld客戶名稱"), QStringLiteral("大同印刷"));
        QCOMPARE(p.text("fld成品規格"), QStringLiteral("（ A4 ）"));
        QCOMPARE(p.text("fld經手人"), QStringLiteral("李四"));
        QCOMPARE(p.text("fld流程1"), QStringLiteral("V"));
        QVERIFY(p.itemsNamed("fld流程3").empty());
        QCOMPARE(p.text("fld校對方式"), QStringLiteral("親送"));
        QCOMPARE(p.text("fld取件方式"), QStringLiteral("自取"));
        QCOMPARE(p.text("fld製版方式2"), QStringLiteral(" A4 "));
        QCOMPARE(p.text("fld出血"), QStringLiteral("3 cm"));
        QCOMPARE(p.text("fld印刷尺寸"), QStringLiteral("50 * "));
        QCOMPARE(p.text("fld交件日期"), QStringLiteral("0930320  10:00"));
        QCOMPARE(p.text("fld印刷廠1"), QStringLiteral("廠1"));
        QCOMPARE(p.text("fld印刷廠3"), QStringLiteral("廠3"));
        QStringList diagram;
        for (const report::Item& it : p.items)
            if (it.name.startsWith(u"line圖解"))
                diagram << it.name;
        diagram.sort();
        QCOMPARE(diagram, (QStringList{"line圖解41", "line圖解42", "line圖解61", "line圖解62", "line圖解63"}));
        // The second page of the job repeats its header and closes again.
        QCOMPARE(doc.pages[1].text("fld工單單號"), QStringLiteral("093030001"));
        QCOMPARE(doc.pages[1].itemsNamed("lbl製作須知").size(), size_t(1));
        // The next job: its own header, no finished size, an empty diagram.
        const report::Page& q = doc.pages[2];
        QCOMPARE(q.text("fld工單單號"), QStringLiteral("093030002"));
        QVERIFY(q.itemsNamed("fld成品規格").empty());
        QCOMPARE(q.text("fld印刷廠1"), QStringLiteral("廠1"));
        QVERIFY(q.itemsNamed("fld印刷廠2").empty());
        for (const report::Item& it : q.items)
            QVERIFY(!it.name.startsWith(u"line圖解"));
        QCOMPARE(TicketDate("1000318"), QStringLiteral("100/03/18"));
        QCOMPARE(TicketDate(""), QString());
    }

    // Every caption whole, its colon clear of the value beside it, and the values a clerk
    // types at their full length in the boxes that hold them.
    void textsWhole()
    {
        PricingFixture f;
        ticketJob(f, "115120001", 4,
                  {{"接稿人員", "歐陽長榮"}, {"客戶單號", "PO-1234567"}, {"印件名稱", "春季新品型錄內頁"},
                   {"成品規格", "A4"}, {"校對方式", "傳真校對"}, {"取件方式", "親自取件"}, {"打樣種類", "銅版紙"},
                   {"十字線", "要"}, {"線數", "175"}, {"印刷紙大", "菊全開"}, {"裝訂方式", "騎馬釘"},
                   {"網片類別", "正片"}, {"分色張數", "120"}, {"分色MB", "2048"}, {"小尺寸", "12"},
                   {"儲位", "A-12"}, {"DPI", "2400"}, {"檔案名稱", "SPRING2026.PDF"}});
        const report::Document doc = ticketOf(f, {DocumentChoice::Single, "115120001", {}});
        testing::keepPdf(doc, QStringLiteral("rpt製版交製單"));
        const QStringList cut = testing::cutTexts(doc);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'|')));
    }

    // A size phrase longer than its box (the phrase list sets no limit) prints smaller and
    // whole, clear of the customer's order number beside it.
    void longSpecClearOfTheOrderNumber()
    {
        PricingFixture f;
        ticketJob(f, "115120001", 1, {{"成品規格", "菊16開 210×297mm 騎馬釘"}, {"客戶單號", "PO-2026-00012345"}});
        const report::Document doc = ticketOf(f, {DocumentChoice::Single, "115120001", {}});
        testing::keepPdf(doc, QStringLiteral("rpt製版交製單_規格"));
        QCOMPARE(doc.pages[0].text("fld成品規格"), QStringLiteral("（ 菊16開 210×297mm 騎馬釘 ）"));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every column at its longest: the header's values print smaller in their boxes, the
    // plate lines wrap and their strip grows with its rules, the sizes wrap in the closing
    // block, which goes to a page of its own when the grown strip leaves it no room; nothing
    // is cut or overprinted.
    void wholeAtLongestValues()
    {
        PricingFixture f;
        testing::fillLongestRows(f.data);
        db::Connection c = f.open();
        rpt製版交製單 r;
        r.取得欲列印陣列資料(ReadJobTicketRows(c, {DocumentChoice::All, {}, {}}));
        r.setCompany(orvane::RequireCompanyCard(c));
        const report::Document doc = r.run();
        testing::keepPdf(doc, QStringLiteral("rpt製版交製單_最長"));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        for (const char* n : {"fld客戶名稱", "fld印件名稱", "fld校對方式", "fld儲位"}) {
            const report::Item* it = doc.pages[0].item(QString::fromUtf8(n));
            QVERIFY2(it && it->font.size < 12 && report::textFits(*it), n);
        }
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[1].itemsNamed("lbl製作須知").size(), size_t(1));
    }

    void printWithoutRowsOrCard()
    {
        PricingFixture f;
        ticketJob(f, "093030001", 1);
        MsgResponder boxes;
        QList<report::Document> docs;
        auto out = [&docs](const report::Document& d) { docs << d; };
        boxes.expect(QStringLiteral("查無公司基本資料!"));
        PrintJobTicket(true, {DocumentChoice::Single, "093030001", {}}, nullptr, out);
        QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
        }
        boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
        PrintJobTicket(true, {DocumentChoice::Range, "2", "1"}, nullptr, out);
        QCOMPARE(PrintJobTicket(true, {DocumentChoice::Single, "093030001", {}}, nullptr, out),
                 DocumentPrintResult::Shown);
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages[0].text("fld公司名稱"), QStringLiteral("東方製版"));
    }
};

QTEST_MAIN(TestJobTicket)
#include "tst_jobticket.moc"
