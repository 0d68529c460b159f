// The production detail: one page per job under its heading, the work periods in the order
// of 開始, their number and total time, the proof-round lines, the job window's preview
// under 請款名稱 and its "查無任何資料!".
#include "shared/reports/rptproductiondetail.h"

#include "jobdesk/printing/productiondetail.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QtTest>

using namespace orvane;
using testing::MsgResponder;

namespace {

// Signs in and points the session at a fresh folder holding one customer and the company card. The
// report is built from a job number or a request alone, so it finds its database through this
// session, which must be set before a layout is made.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        ctx = SignInContext();
        ctx.ConnectionString = data.connectionString();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('A1','大同'))");
        // The two company names differ, so a test can tell which of them was printed.
        c.exec(R"(insert into "Companycard" ("公司名稱","請款名稱") values ('東方製版','東方製版股份有限公司'))");
    }
    // Stores one job with a work period for each entry of minutes; an empty list leaves a job
    // without periods, the case the job window refuses.
    void job(const QString& number, const QList<double>& minutes, bool proofs = false) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","收件時間","印件名稱","彩色頁數","黑白頁數","版數")
                  values (?, 'A1', '0930318', '14:05', '型錄', '4', '2', '8'))",
               {number});
        // The start day falls as the number rises: 第1段 starts on 113/03/20, 第2段 on 113/03/19. The
        // highest number is therefore the earliest period.
        for (int i = 0; i < minutes.size(); ++i)
            // Stored out of order: the report sorts by 開始.
            c.exec(R"(insert into "製版時間" ("工單單號","流程","序","內容","製作人員","開始","結束","耗時","分")
                      values (?, '設計', ?, ?, '王小明', ?, '', '', ?))",
                   {number, i + 1, QStringLiteral("第%1段").arg(i + 1),
                    QStringLiteral("113/03/%1-08:00").arg(20 - i, 2, 10, QChar('0')), minutes[i]});
        // The three rounds differ on purpose: the first is flagged and has times, the second is
        // flagged without times, the third has a start but no flag.
        if (proofs) {
            c.exec(R"(insert into "製版流程" ("工單單號","校正1","校正2","校正3") values (?, '1', '1', '0'))", {number});
            c.exec(R"(insert into "製版校正" ("工單單號","開始1","結束1","開始3") values (?, '03/18-09:00', '03/18-10:00', '03/19-08:00'))",
                   {number});
        }
    }
};

// Lays out one job directly, without the job window's message boxes, under a company name given by
// hand.
report::Document layoutFor(const QString& job)
{
    rpt製作明細表 r(job);
    r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    return r.run();
}

} // namespace

class TestProductionDetail : public QObject {
    Q_OBJECT

private slots:
    // The report prints its list date from the clock, so the clock is held at 2024-03-21, printed
    // as 113/03/21.
    void init() { SetFixedNow(QDateTime(QDate(2024, 3, 21), QTime(9, 0))); }
    void cleanup()
    {
        SetFixedNow(QDateTime());
    }

    // The minutes are summed and split by 60: 45 and 90 give 135, which is 2 hours and 15 minutes.
    // The rows 59 and 60 stand on either side of the carry into an hour.
    void totals_data()
    {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<QString>("total");
        QTest::newRow("135") << QList<double>{45, 90} << "2時15分";
        QTest::newRow("0") << QList<double>{0} << "0時0分";
        QTest::newRow("59") << QList<double>{59} << "0時59分";
        QTest::newRow("60") << QList<double>{30, 20, 10} << "1時0分";
    }
    void totals()
    {
        QFETCH(QList<double>, minutes);
        QFETCH(QString, total);
        Fixture f;
        f.job("093030001", minutes);
        const report::Document doc = layoutFor("093030001");
        QCOMPARE(doc.pageCount(), 1);
        const report::Page& p = doc.pages[0];
        QCOMPARE(p.text("txt總耗時"), total);
        // The number of work periods, not their time.
        QCOMPARE(p.text("Field2"), QString::number(minutes.size()));
        QCOMPARE(p.text("txt客戶名稱"), QStringLiteral("A1　大同"));
        QCOMPARE(p.text("fld收件日期"), QStringLiteral("93/03/18　14:05"));
        // Colour and black-and-white pages added: 4 and 2.
        QCOMPARE(p.text("txt頁數"), QStringLiteral("6"));
        QCOMPARE(p.text("txt列表日期"), QStringLiteral("113/03/21"));
        // In the order of 開始: the last stored period starts first.
        QCOMPARE(p.text("txt內容", 0), QStringLiteral("第%1段").arg(minutes.size()));
    }

    void proofLinesAndPages()
    {
        Fixture f;
        f.job("093030001", {10}, true);
        f.job("093030002", {20});
        // The request leaves every range open: codes from empty to a run of z, dates from 0 to
        // 9999999, numbers up to nine z. Both stored jobs must come out, each on its own page.
        PrintRequest request = PrintRequest::codes(QString(), QStringLiteral("zzzzzzzzzz"));
        request.dateFrom = QStringLiteral("0");
        request.dateTo = QStringLiteral("9999999");
        request.numberTo = QStringLiteral("zzzzzzzzz");
        rpt製作明細表 r(request);
        r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = r.run();
        if (!qEnvironmentVariable("JOBDESK_GRAB").isEmpty())
            report::writePdf(doc, qEnvironmentVariable("JOBDESK_GRAB") + QStringLiteral("/rpt製作明細表.pdf"));
        QCOMPARE(doc.pageCount(), 2);
        const report::Page& p = doc.pages[0];
        // The caption follows the round's flag and the times follow the stored periods,
        // independently of each other. A round with neither, such as the fourth, prints no item at
        // all.
        QCOMPARE(p.text("fld校正1"), QStringLiteral("一校：開始 03/18-09:00　結束 03/18-10:00"));
        QCOMPARE(p.text("fld校正2"), QStringLiteral("二校："));
        QCOMPARE(p.text("fld校正3"), QStringLiteral("開始 03/19-08:00"));
        QVERIFY(p.itemsNamed("fld校正4").empty());
        QCOMPARE(doc.pages[1].text("txt工單單號"), QStringLiteral("093030002"));
        // The second job has no rows for its proof rounds, so nothing is carried over from the
        // page before.
        QVERIFY(doc.pages[1].itemsNamed("fld校正1").empty());
    }

    void jobWindowPreview()
    {
        Fixture f;
        f.job("093030001", {10});
        f.job("093030002", {});
        MsgResponder boxes;
        QList<report::Document> docs;
        auto out = [&docs](const report::Document& d) { docs << d; };
        // A job without periods and an empty number end alike: the same box, NoRows, and no
        // document handed to out.
        for (const QString& job : {QStringLiteral("093030002"), QString()}) {
            boxes.expect(QStringLiteral("查無任何資料!"));
            QCOMPARE(jobdesk::printing::PrintProductionDetail(nullptr, job, out),
                     DocumentPrintResult::NoRows);
            QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        }
        // The blanks around the number are dropped before the job is looked up.
        QCOMPARE(jobdesk::printing::PrintProductionDetail(nullptr, QStringLiteral(" 093030001 "), out),
                 DocumentPrintResult::Shown);
        // One document in all, so the two refusals before it delivered none.
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages[0].text("txt公司名稱"), QStringLiteral("東方製版股份有限公司"));
    }

    // Without a company card the print is refused in Chinese, the one refusal of every print.
    void noCompanyCard()
    {
        Fixture f;
        f.job("093030001", {10});
        // The job keeps its work period, so the missing card is the only reason left for a
        // refusal.
        f.data.open().exec(R"(delete from "Companycard")");
        MsgResponder boxes;
        int shown = 0;
        auto out = [&shown](const report::Document&) { ++shown; };
        boxes.expect(QStringLiteral("查無公司基本資料!"));
        // The result is Failed, distinct from the NoRows of a job that has nothing to print.
        QCOMPARE(jobdesk::printing::PrintProductionDetail(nullptr, QStringLiteral("093030001"), out),
                 DocumentPrintResult::Failed);
        QCOMPARE(boxes.last().title, QStringLiteral("列印製作明細表錯誤"));
        QCOMPARE(shown, 0);
    }
};

QTEST_MAIN(TestProductionDetail)
#include "tst_productiondetail.moc"
