// The progress list on the page model: the heading of every page with its page number,
// the department and status, one line per job with the step's time, the count at the end,
// and two prints from one window each numbered from page 1.
#include "stagefixture.h"

#include "programs/stagecheck/departments.h"
#include "programs/stagecheck/rptprogress.h"

#include "shared/testing/documents.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"
#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"

#include <QTemporaryDir>
#include <QtTest>

using stagecheck::rpt進度確認表;

namespace {

// Gives one entry per printed item of that name, so the size of the list counts the items on the
// page.
QStringList texts(const report::Page& p, const QString& name)
{
    QStringList out;
    for (const report::Item* i : p.itemsNamed(name))
        out << i->text;
    return out;
}

// Each call makes a new report and hands it the company before run, since the group header reads
// the name while formatting.
report::Document print(const QString& department, const QString& status)
{
    rpt進度確認表 r(department, status);
    r.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版股份有限公司")));
    return r.run();
}

} // namespace

class TestStagecheckReport : public QObject {
    Q_OBJECT

private slots:
    // Sixty jobs carry both steps: for 電腦 the odd ones are finished and the even ones are not,
    // which gives 30 rows per status; for 打樣 all 60 are unfinished. Two Nulls are mixed in, the
    // time of job 1 and the receipt date of job 3.
    void pagesHeadingsAndCount()
    {
        StageFixture f;
        {
            db::Connection c = f.data.open();
            // The 120 inserts share one transaction, which must be committed before print reads
            // through a connection of its own.
            db::Transaction tx(c);
            for (int i = 1; i <= 60; ++i) {
                // Padded to four digits, so i = 7 gives 113050007 and the numbers sort correctly
                // as text.
                const QString no = QStringLiteral("11305%1").arg(i, 4, 10, QChar(u'0'));
                c.exec(R"(insert into "製版資料" ("工單單號", "客戶代號", "收件日期", "印件名稱", "彩色頁數", "版數") values (?, 'C001', ?, ?, '8', '4'))",
                       {no, i == 3 ? QVariant() : QVariant("1130501"), QStringLiteral("型錄%1").arg(i)});
                c.exec(R"(insert into "製版流程" ("工單單號", "流程4", "完工4", "耗時分4", "流程6", "完工6") values (?, '1', ?, ?, '1', 'N'))",
                       {no, i % 2 ? "Y" : "N", i == 1 ? QVariant() : QVariant(QStringLiteral(" %1時0分 ").arg(i))});
            }
            tx.commit();
        }
        // Fixes today for the prints below: 2024 - 1911 = 113, hence 113/12/14.
        orvane::FixedClock at(QDateTime(QDate(2024, 12, 14), QTime(9, 5)));
        const report::Document doc = print("電腦", "Y");
        // With a single page the loop could not show that the heading repeats and the numbering
        // goes on.
        QVERIFY(doc.pages.size() >= 2);
        QStringList jobs;
        int times = 0;
        for (int p = 0; p < int(doc.pages.size()); ++p) {
            const report::Page& page = doc.pages[size_t(p)];
            // Comparing whole lists also proves that the page number stands on the page exactly
            // once.
            QCOMPARE(texts(page, "txt頁次"), QStringList{QString::number(p + 1)});
            QCOMPARE(texts(page, "txt印表日期"), QStringList{"113/12/14"});
            QCOMPARE(texts(page, "txt公司名稱"), QStringList{"東方製版股份有限公司"});
            QCOMPARE(texts(page, "lbl部門"), QStringList{"電腦部"});
            QCOMPARE(texts(page, "lbl完工"), QStringList{"已完工"});
            jobs << texts(page, "txt工單單號");
            times += int(texts(page, "txt耗時").size());
        }
        // The odd numbers from 1 to 59, gathered across the pages in printing order.
        QCOMPARE(jobs.size(), 30);
        QCOMPARE(jobs.first(), QStringLiteral("113050001"));
        QCOMPARE(jobs.last(), QStringLiteral("113050059"));
        const report::Page& first = doc.pages.front();
        // A Null time prints nothing: 30 lines, 29 times, the first of job 3.
        QCOMPARE(texts(first, "txt耗時").first(), QStringLiteral("3時0分"));
        QCOMPARE(times, 29);
        QCOMPARE(texts(first, "txt頁數").first(), QStringLiteral("8"));
        const report::Page& last = doc.pages.back();
        QCOMPARE(texts(last, "txt筆數"), QStringList{"30"});
        QCOMPARE(texts(last, "Label10"), QStringList{"合　　計："});
        QCOMPARE(texts(last, "Label11"), QStringList{"件"});

        // A second print of other rows starts afresh.
        const report::Document again = print("電腦", "N");
        QCOMPARE(texts(again.pages.front(), "txt頁次"), QStringList{"1"});
        QCOMPARE(texts(again.pages.front(), "lbl完工"), QStringList{"未完工"});
        // The even jobs, 2 to 60.
        QCOMPARE(texts(again.pages.back(), "txt筆數"), QStringList{"30"});
        const report::Document proofs = print("打樣", "N");
        QCOMPARE(texts(proofs.pages.back(), "txt筆數"), QStringList{"60"}); // the job without a receipt date too
        QCOMPARE(texts(proofs.pages.front(), "lbl部門"), QStringList{"打樣部"});

        QTemporaryDir dir;
        const QString pdf = dir.filePath("progress.pdf");
        report::writePdf(doc, pdf);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // The temporary folder is removed when the test ends, so this variable is the way to keep
        // the PDF for viewing.
        if (!qEnvironmentVariableIsEmpty("STAGECHECK_PDF"))
            report::writePdf(doc, qEnvironmentVariable("STAGECHECK_PDF"));
    }

    // Names and texts at their longest: each keeps its one line, smaller, whole in its column.
    void longTextsKeepTheirLine()
    {
        StageFixture f;
        {
            db::Connection c = f.data.open();
            // Seven wide characters and a digit here, then 20 for 印件名稱 and 30 for 工作內容: all three
            // columns shrink their text.
            c.exec(R"(update "客戶資料" set "客戶簡稱" = ? where "客戶代號" = 'C001')", {QString(7, QChar(0x570B)) + u'8'});
            for (int i = 1; i <= 3; ++i) {
                const QString no = QStringLiteral("11305%1").arg(i, 4, 10, QChar(u'0'));
                c.exec(R"(insert into "製版資料" ("工單單號", "客戶代號", "收件日期", "印件名稱", "工作內容", "版數") values (?, 'C001', '1130501', ?, ?, '4'))",
                       {no, QString(20, QChar(0x570B)), QString(30, QChar(0x570B))});
                c.exec(R"(insert into "製版流程" ("工單單號", "流程4", "完工4") values (?, '1', 'Y'))", {no});
            }
        }
        const report::Document doc = print("電腦", "Y");
        testing::keepPdf(doc, QStringLiteral("rpt進度確認表_最長"));
        // Makes sure there are lines for the fit check to judge: three jobs, each name in one
        // item.
        QCOMPARE(texts(doc.pages.front(), QStringLiteral("txt印件名稱")).size(), 3);
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void page()
    {
        StageFixture f;
        f.job("113050001", {}, QVariantMap{{"流程1", "1"}});
        rpt進度確認表 r(QStringLiteral("設計"), QStringLiteral("N"));
        // Paper and orientation are set in ActiveReport_ReportStart, so they are read after a run.
        r.run();
        QCOMPARE(r.page().paperSize, report::paper::Letter);
        QCOMPARE(r.page().orientation, report::Orientation::Portrait);
    }
};

// Creates the application object and runs the slots; the moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestStagecheckReport)
#include "tst_stagecheck_report.moc"
