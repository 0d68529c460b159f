// The delivery note: the work-table fill (numbered, padded to pages of eight, nothing left
// behind), the pages with their total or "接 下 頁", the note without amounts, the dates,
// and the chooser's print.
#include "pricingfixture.h"

#include "jobdesk/pricing/deliverynote.h"

#include "shared/core/exchange.h"
#include "shared/core/values/clock.h"
#include "shared/testing/documents.h"
#include "shared/testing/msgresponder.h"

#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace orvane;
using namespace jobdesk;
using namespace jobdesk::pricing;
using testing::MsgResponder;

namespace {

const QString kJob = QStringLiteral("093010001");

void jobWithLines(const PricingFixture& f, int lines, const QString& job = kJob)
{
    f.job(job, QStringLiteral("0930115"));
    db::Connection c = f.open();
    c.exec(R"(update "製版資料" set "合計" = ?, "印件名稱" = '月刊' where "工單單號" = ?)", {lines * 1000, job});
    // The lines are numbered 5, 10, 15 and so on, as the pricing window numbers them, so that the
    // renumbering on the note can be seen.
    for (int i = 1; i <= lines; ++i)
        f.line(job, i * 5, QStringLiteral("項目%1").arg(i), 2, 500, i == 2 ? 0 : 1000);
}

// Builds the note without the chooser window: rows first, then company and rows handed to the
// report, then the run. The company comes from a name here, so no company card needs to be stored.
report::Document noteOf(const PricingFixture& f, bool amounts = true, const QString& job = kJob)
{
    db::Connection c = f.open();
    const report::Table rows = ReadDeliveryNoteRows(c, job);
    rpt送貨單_製版_xp r(amounts);
    r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    r.取得欲列印陣列資料(rows);
    return r.run();
}

} // namespace

// Each test builds its own PricingFixture and so starts from a fresh data folder; the one thing
// the tests share is the fixed clock, set before and handed back after each of them.
class TestDeliveryNote : public QObject {
    Q_OBJECT

private slots:
    // The delivery date is taken from the clock, so it is held at 2024-03-05, which prints as
    // 113/03/05.
    void init() { SetFixedNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0))); }
    void cleanup()
    {
        SetFixedNow(QDateTime());
    }

    void workTableRows_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        // A job without lines still fills one page of eight rows.
        QTest::newRow("none") << 0 << 8;
        QTest::newRow("three") << 3 << 8;
        QTest::newRow("eight") << 8 << 8;
        // The ninth line is the first to need a second page, which is padded in full: 16 rows.
        QTest::newRow("nine") << 9 << 16;
    }
    void workTableRows()
    {
        QFETCH(int, lines);
        QFETCH(int, rows);
        PricingFixture f;
        jobWithLines(f, lines);
        db::Connection c = f.open();
        const report::Table t = ReadDeliveryNoteRows(c, kJob);
        QCOMPARE(t.rowCount(), rows);
        QCOMPARE(t.columnCount() >= 19, true);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(t.text(2, r), kJob);
            QCOMPARE(t.text(3, r), QString::number(r + 1)); // 5, 10, 15 … become 1, 2, 3 …
            // Column 7 is filled for the real lines and blank for the padding: with 3 lines, rows
            // 3 to 7 are blank.
            QCOMPARE(t.text(7, r).isEmpty(), r >= lines);
        }
        // Filled and read in one transaction that is rolled back: nothing stays.
        QCOMPARE(c.scalar(R"(select count(*) from "製版批價明細報表")").toInt(), 0);
        // Asked again on a second connection, which does not depend on what the first one still
        // has open.
        QCOMPARE(f.scalar(R"(select count(*) from "製版批價明細報表")").toInt(), 0);
    }

    void onePageWithTheTotal()
    {
        PricingFixture f;
        jobWithLines(f, 3);
        const report::Document doc = noteOf(f);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.paper, QSize(12240, 7920));
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.itemsNamed("Line左").size(), size_t(8)); // eight bands, filler lines included
        // The stored 0930115 loses the leading zero of its year in print.
        QCOMPARE(p.text("fld收件日期"), QStringLiteral("93/01/15"));
        QCOMPARE(p.text("fld送貨日期"), QStringLiteral("113/03/05"));
        QCOMPARE(p.text("fld送貨單號"), kJob);
        QCOMPARE(doc.title, QStringLiteral("送貨簽認單 ") + kJob); // the name a saved PDF is proposed
        QCOMPARE(p.text("fld客戶全銜"), QStringLiteral("A1　大同印刷"));
        QCOMPARE(p.text("fld印件名稱"), QStringLiteral("月刊"));
        QCOMPARE(p.text("fld頁次"), QStringLiteral("1"));
        // The stored total of the job, not the 2,000 its line amounts add up to.
        QCOMPARE(p.text("fld合計"), QStringLiteral("3,000"));
        QCOMPARE(p.text("fld金額", 0), QStringLiteral("1,000"));
        // A line amount of 0 and the filler lines print blank: no text is laid out for them.
        QCOMPARE(p.itemsNamed("fld金額").size(), size_t(2));
        QCOMPARE(p.itemsNamed("fld數量").size(), size_t(3));
        QCOMPARE(p.itemsNamed("Label33").size(), size_t(1));
    }

    // Figures and texts of one line stand apart as printed, at ordinary and longest values:
    // the unit price against the amount, the kind against the description.
    void textsStandApart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("printed"); // the amount as printed
        const QString wide = QStringLiteral("國");
        QTest::newRow("ordinary") << "CTP" << "月刊 內頁" << 500.0 << 1000 << "1,000";
        // The amount need not be quantity times price, as the line keeps its quantity of 2; what
        // counts here is the width of the figures.
        QTest::newRow("large figures") << "CTP" << "月刊 內頁" << 12345.67 << 152407296 << "152,407,296";
        QTest::newRow("longest") << wide.repeated(5) << wide.repeated(40) << 12345.67 << 152407296 << "152,407,296";
    }
    void textsStandApart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        QFETCH(double, price);
        QFETCH(int, amount);
        QFETCH(QString, printed);
        PricingFixture f;
        jobWithLines(f, 1);
        // Overwrites the one line that jobWithLines stored. The connection is a temporary and is
        // gone before noteOf opens its own.
        f.open().exec(R"(update "製版批價明細" set "類別" = ?, "明細" = ?, "單價" = ?, "小計" = ? where "工單單號" = ?)",
                      {kind, detail, price, amount, kJob});
        const report::Document doc = noteOf(f);
        QCOMPARE(doc.pages[0].text("fld金額"), printed);
        // Looks at texts running into each other and at no other kind of fit fault.
        const QStringList apart = report::fitFaults(doc).filter(QStringLiteral("runs into"));
        QVERIFY2(apart.isEmpty(), qPrintable(apart.join(u'\n')));
    }

    // A line's content of its 80 bytes and the company's line at its longest print whole
    // inside their boxes, the rows keeping their height.
    void longestContentAndCompanyLine()
    {
        PricingFixture f;
        f.job(kJob, QStringLiteral("0930115"));
        f.line(kJob, 5, QString(40, QChar(0x570B)), 2, 500, 1000);
        db::Connection c = f.open();
        rpt送貨單_製版_xp r(true);
        orvane::CompanyCard company;
        // The company card is filled by hand, because noteOf would take one from the company's
        // name and not at these lengths.
        company.name = QString(18, QChar(0x570B));
        company.address = QString(40, QChar(0x570B));
        company.phone = QStringLiteral("(02)2345-6789#12345");
        company.fax = QStringLiteral("(02)2345-6789#12346");
        r.setCompany(company);
        r.取得欲列印陣列資料(ReadDeliveryNoteRows(c, kJob));
        const report::Document doc = r.run();
        testing::keepPdf(doc, QStringLiteral("rpt送貨單_製版_xp_最長"));
        // The full 40 characters must be in the document; the fit check that follows then tells
        // whether they also stay inside their box.
        QCOMPARE(doc.pages[0].text("fld內容規格"), QString(40, QChar(0x570B)));
        // The filter keeps faults of the line content, the company name and the company address;
        // faults of other fields do not fail this test.
        const QStringList faults = report::fitFaults(doc).filter(QRegularExpression(QStringLiteral("fld(內容規格|公司名稱|公司地址):")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void twoPagesContinue()
    {
        PricingFixture f;
        jobWithLines(f, 9);
        const report::Document doc = noteOf(f);
        // The PDF is written for viewing when the folder is named; the checks below do not depend
        // on it.
        if (!qEnvironmentVariable("JOBDESK_GRAB").isEmpty())
            report::writePdf(doc, qEnvironmentVariable("JOBDESK_GRAB") + QStringLiteral("/rpt送貨單_製版_xp.pdf"));
        QCOMPARE(doc.pageCount(), 2);
        // A page that is followed by another carries these words in the total's place, and the sum
        // waits for the last page.
        QCOMPARE(doc.pages[0].text("fld合計"), QStringLiteral("接 下 頁"));
        QCOMPARE(doc.pages[0].text("fld頁次"), QStringLiteral("1"));
        QCOMPARE(doc.pages[1].text("fld頁次"), QStringLiteral("2"));
        QCOMPARE(doc.pages[1].text("fld合計"), QStringLiteral("9,000"));
        // Items are counted from 0 on each page, so this is the ninth line of the job.
        QCOMPARE(doc.pages[1].text("fld類別", 0), QStringLiteral("CTP"));
    }

    void withoutAmounts()
    {
        PricingFixture f;
        // Nine lines make two pages, so the first one would show the continuation words if they
        // were printed without amounts.
        jobWithLines(f, 9);
        const report::Document doc = noteOf(f, false);
        for (const report::Page& p : doc.pages) {
            QVERIFY(p.itemsNamed("fld單價").empty());
            QVERIFY(p.itemsNamed("fld金額").empty());
            QVERIFY(!p.contains(QStringLiteral("接 下 頁")));
            QVERIFY(!p.itemsNamed("fld數量").empty());
        }
    }

    void zeroTotalPrintsZero()
    {
        PricingFixture f;
        jobWithLines(f, 0);
        const report::Document doc = noteOf(f);
        QCOMPARE(doc.pageCount(), 1);
        // The total prints "0" where a line amount of 0 prints blank.
        QCOMPARE(doc.pages[0].text("fld合計"), QStringLiteral("0"));
        QCOMPARE(SlashedRocDate("1000115"), QStringLiteral("100/01/15"));
    }

    void chooserPrintsAfresh()
    {
        PricingFixture f;
        jobWithLines(f, 3);
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真") values ('東方製版','台北市','02-1','02-2'))");
        }
        MsgResponder boxes;
        // Fills the work table for the job before its chooser opens, as a caller of the window
        // would; 0 means it succeeded.
        QCOMPARE(WriteDeliveryNoteWorkTable(kJob), 0);
        frm送貨單選擇畫面 w(kJob);
        QCOMPARE(w.windowTitle(), QStringLiteral("送貨單選擇"));
        QVERIFY(w.sopt選擇報表[0]->isChecked());
        QList<report::Document> docs;
        // Collects the finished documents, so preview and print can both be checked without a
        // viewer or a printer.
        w.output = [&docs](const report::Document& d) { docs << d; };
        // Choice 1 is the note without amounts and choice 0 the one with them, as the two
        // documents show below.
        w.sopt選擇報表[1]->setChecked(true);
        w.ssc預覽列印->click();
        {
            db::Connection c = f.open();
            // The company is renamed between the two clicks while the window stays open. The
            // second document must show the new name, which it can do only if the card is read
            // anew for each print.
            c.exec(R"(update "Companycard" set "公司名稱" = '西方製版')");
        }
        w.sopt選擇報表[0]->setChecked(true);
        w.ssc列印->click();
        QCOMPARE(docs.size(), 2);
        QVERIFY(docs[0].pages[0].itemsNamed("fld金額").empty());
        QCOMPARE(docs[1].pages[0].text("fld金額"), QStringLiteral("1,000"));
        QCOMPARE(docs[0].pages[0].text("fld公司地址"), QStringLiteral("地址：台北市　電話：02-1　傳真：02-2"));
        QCOMPARE(docs[1].pages[0].text("fld公司名稱"), QStringLiteral("西方製版"));
        // Another job's note prepared meanwhile takes nothing of this one's.
        frm送貨單選擇畫面 other(QStringLiteral("999999999"));
        other.output = w.output;
        // The answer has to be queued before the click, since the message box opens during it.
        boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
        other.ssc列印->click();
        QCOMPARE(docs.size(), 2);
        // Without a company card the print ends in its error.
        {
            db::Connection c = f.open();
            c.exec(R"(delete from "Companycard")");
        }
        // The wording of this error is left open; its title is checked instead, along with the
        // document count, which must not grow.
        boxes.answerOthersWith(ui::Answer::Ok);
        w.ssc列印->click();
        QCOMPARE(boxes.last().title, QStringLiteral("送貨單錯誤"));
        QCOMPARE(docs.size(), 2);
    }
};

QTEST_MAIN(TestDeliveryNote)
#include "tst_deliverynote.moc"
