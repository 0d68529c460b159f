// The phrase roster's page model over the print ranges.
#include "programs/phrasebook/phraseroster.h"
#include "shared/testing/rosterpages.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using phrasebook::rpt片語名冊資料表;

using namespace orvane;

namespace {
const CompanyCard kCompany = CompanyNamed(QStringLiteral("光華製版有限公司"));
}

// The phrases are stored once in f, and the tests only print from them, so they can run in any
// order.
class TestPhraseRoster : public QObject {
    Q_OBJECT

    testing::TempDataFolder f;
    const QStringList headings{"類　　　　別", "代　　　　號", "內　　　　　　　　容", "備　　　　　　　　　　註"};

    // Both ends are included and the serial is padded to three digits: codes("A-", 20, 25) gives
    // A-020 to A-025. The padding makes text order agree with number order.
    static QStringList codes(const QString& prefix, int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        return out;
    }


private slots:
    void initTestCase()
    {
        QVERIFY(f.isValid());
        // rostertest::print is handed no connection, so the context must point at the temporary
        // database before a report runs.
        ctx.ConnectionString = f.connectionString();
        db::Connection c = f.open();
        // 40 unit phrases and 25 plate kinds, stored out of order; the digit category first
        for (const QString& code : codes("J-", 1, 40))
            c.exec(R"(insert into "片語資料" values (?, 'J-單位', ?, ''))", {code, "單位" + code.right(2)});
        for (const QString& code : codes("A-", 1, 25))
            c.exec(R"(insert into "片語資料" values (?, 'A-製版類別', ?, '備註'))", {code, "版" + code.right(2)});
        // Stored last but expected first, because a digit sorts before the letters. It shows that
        // the report sorts the rows itself.
        c.exec(R"(insert into "片語資料" values ('3-001', '3-部門', '業務部', ''))");
    }

    void allOverSeveralPages()
    {
        const report::Document doc = rostertest::print<rpt片語名冊資料表>(orvane::PrintRequest::all(), kCompany);
        // 1 + 25 + 40 = 66 phrases fill three Letter pages.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.page.paperSize, report::paper::Letter);
        QCOMPARE(doc.page.orientation, report::Orientation::Portrait);
        QCOMPARE(doc.page.leftMargin, 300);
        QCOMPARE(doc.page.topMargin, 500);
        QCOMPARE(doc.page.rightMargin, 200);
        QCOMPARE(doc.page.bottomMargin, 1000);
        rostertest::checkPages(doc, kCompany.name, "片語名冊資料表", headings, "txt代號",
                               QStringList{"3-001"} + codes("A-", 1, 25) + codes("J-", 1, 40));
        // the columns stand where the layout puts them, inside the left margin
        const report::Page& p = doc.pages.front();
        // An item's position includes the page's left margin, so a column placed at 450 is found
        // at 750.
        QCOMPARE(p.item("txt類別")->rect.left(), 300 + 450);
        QCOMPARE(p.item("txt代號")->rect.left(), 300 + 2340);
        QCOMPARE(p.item("txt內容")->rect.left(), 300 + 4230);
        QCOMPARE(p.item("txt備註")->rect.left(), 300 + 7650);
        QCOMPARE(p.text("txt類別"), QStringLiteral("3-部門"));
        // Index 1 is the second row printed: 3-001 takes index 0, so this is A-001 with its text
        // 版01.
        QCOMPARE(p.text("txt內容", 1), QStringLiteral("版01"));
        QCOMPARE(p.text("txt備註", 1), QStringLiteral("備註"));
    }

    void single()
    {
        const report::Document doc = rostertest::print<rpt片語名冊資料表>(orvane::PrintRequest::single("A-007"), kCompany);
        QCOMPARE(doc.pageCount(), 1);
        rostertest::checkPages(doc, kCompany.name, "片語名冊資料表", headings, "txt代號", {"A-007"});
    }

    void rangeInTextOrder()
    {
        const report::Document doc = rostertest::print<rpt片語名冊資料表>(orvane::PrintRequest::codes("A-020", "J-003"), kCompany);
        // Both ends of the range belong to it: six A codes and three J codes, nine rows over two
        // categories.
        rostertest::checkPages(doc, kCompany.name, "片語名冊資料表", headings, "txt代號",
                               codes("A-", 20, 25) + codes("J-", 1, 3));
    }

    void defaultUpperEndIsOpen()
    {
        // the "to" box starts as five letters z
        const report::Document doc = rostertest::print<rpt片語名冊資料表>(orvane::PrintRequest::codes("J-039", "zzzzz"), kCompany);
        // J-040 is the last code stored, and zzzzz sorts after it, so nothing is cut off at the
        // top.
        rostertest::checkPages(doc, kCompany.name, "片語名冊資料表", headings, "txt代號", {"J-039", "J-040"});
    }

    void everyRunCountsAfresh()
    {
        // The same report object runs twice. Counters kept from the first run would make the
        // second show 2 for the row count or the page.
        rpt片語名冊資料表 r(PrintRequest::single("J-001"));
        r.run();
        const report::Document again = r.run();
        QCOMPARE(again.pages.back().text("txt筆數"), QStringLiteral("1"));
        QCOMPARE(again.pages.back().text("txt頁次"), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestPhraseRoster)
#include "tst_phraseroster.moc"
