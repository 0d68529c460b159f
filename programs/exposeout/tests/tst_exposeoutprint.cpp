// The exposure order form on the page model: whole blocks of six rows per page, each
// page headed by its own order, the footer under the sixth row, the date and amount texts.
#include "exposefixture.h"

#include "programs/exposeout/frmexposeout.h"

#include "shared/testing/documents.h"
#include "shared/testing/fit.h"

#include "platform/report/document.h"
#include "platform/report/error.h"
#include "platform/report/fit.h"

#include <QtTest>

using exposeout::rpt晒版外發單;

using orvane::DocumentChoice;

namespace {

report::Document printOf(const ExposeFixture& f, const DocumentChoice& choice)
{
    db::Connection c = f.open();
    const report::Table rows = orvane::ReadDocumentRows(c, exposeout::ExposeoutSpec().print, choice);
    rpt晒版外發單 r;
    r.取得欲列印陣列資料(rows);
    return r.run();
}

QList<ExposeFixture::Line> lines(int n)
{
    QList<ExposeFixture::Line> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("J%1").arg(i), i, 4, 150, 600, QStringLiteral("Y")});
    return out;
}

QStringList column(const report::Page& p, const QString& name)
{
    QStringList out;
    for (const report::Item* it : p.itemsNamed(name))
        out << it->text;
    return out;
}

} // namespace

class TestExposeoutPrint : public QObject {
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("4 lines: one page, 2 empty rows") << 4 << QList<int>{4};
        QTest::newRow("7 lines: two pages, the footer twice") << 7 << QList<int>{6, 1};
        QTest::newRow("no lines: one page of empty rows") << 0 << QList<int>{0};
    }
    void pages()
    {
        QFETCH(int, lineCount);
        QFETCH(QList<int>, perPage);
        ExposeFixture f;
        f.order("115120001", "1000102", lines(lineCount), {}, 1500);
        const report::Document doc = printOf(f, {DocumentChoice::Single, "115120001", {}});
        QCOMPARE(doc.pageCount(), int(perPage.size()));
        QCOMPARE(doc.paper, QSize(17008, 7920));
        QCOMPARE(doc.page.orientation, report::Orientation::Landscape);
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            const report::Page& p = doc.pages[i];
            QCOMPARE(p.itemsNamed("Line列下").size(), size_t(6));
            QCOMPARE(column(p, "fld工單單號").filter(QRegularExpression("^J")).size(), perPage[int(i)]);
            QCOMPARE(p.text("fld單號"), QStringLiteral("115120001"));
            QCOMPARE(p.text("fld日期"), QStringLiteral("100/01/02"));
            QCOMPARE(p.text("fld公司電話"), QStringLiteral("TEL：02-9999　FAX：02-8888"));
            QCOMPARE(p.text("fld廠商全銜"), QStringLiteral("晒版廠有限公司"));
            QCOMPARE(p.text("fld外發人員"), QStringLiteral("王小明"));
            // The footer under the sixth row: the amount as a plain number, the remark.
            QCOMPARE(column(p, "fld金額"), QStringList{QStringLiteral("1500")});
            QCOMPARE(column(p, "fld外發備註"), QStringList{QStringLiteral("急")});
        }
    }

    // Every column at its longest: the header's values narrowed to their boxes, a line's
    // long texts printed smaller inside their cells, the plate count narrowed to its column;
    // the order keeps its one sheet.
    void longestValuesPrintWhole()
    {
        ExposeFixture f;
        testing::fillLongestRows(f.data);
        const report::Document doc = printOf(f, {DocumentChoice::All, {}, {}});
        testing::keepPdf(doc, QStringLiteral("rpt晒版外發單_最長"));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(doc.pageCount(), 1);
        const QStringList remark = column(doc.pages.front(), QStringLiteral("fld備註"));
        QCOMPARE(remark.size(), 1);
        QCOMPARE(remark.front(), QString(25, QChar(0x570B)));
    }

    // The form reads the view's columns by name: one renamed fails the print, naming it,
    // rather than printing a blank or a neighbour's value.
    void aRenamedViewColumnFailsThePrint_data()
    {
        QTest::addColumn<QString>("renamed");
        QTest::newRow("header") << QStringLiteral("廠商全銜");
        QTest::newRow("line") << QStringLiteral("印件名稱");
        QTest::newRow("footer") << QStringLiteral("外發備註");
    }
    void aRenamedViewColumnFailsThePrint()
    {
        QFETCH(QString, renamed);
        ExposeFixture f;
        f.order("115120001", "1000102", lines(2), {}, 1500);
        db::Connection c = f.open();
        const report::Table read =
            orvane::ReadDocumentRows(c, exposeout::ExposeoutSpec().print, {DocumentChoice::Single, "115120001", {}});
        QStringList names = read.columns();
        QVERIFY(names.contains(renamed));
        names.replace(names.indexOf(renamed), renamed + u'2');
        report::Table rows(names);
        for (int r = 0; r < read.rowCount(); ++r) {
            std::vector<QVariant> values;
            for (int col = 0; col < read.columnCount(); ++col)
                values.push_back(read.at(col, r));
            rows.appendRow(std::move(values));
        }
        rpt晒版外發單 form;
        form.取得欲列印陣列資料(rows);
        try {
            form.run();
            QFAIL("the form printed without its column");
        } catch (const report::Error& e) {
            QVERIFY2(e.message().contains(renamed), qPrintable(e.message()));
        }
    }

    void threeOrdersEachOnItsOwnPage()
    {
        ExposeFixture f;
        f.order("115120001", "1151201", lines(2));
        f.order("115120002", "0991231", lines(1));
        f.order("115120003", "", {});
        const report::Document doc = printOf(f, {DocumentChoice::Range, "115120001", "zzzzzzzzz"});
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].text("fld單號"), QStringLiteral("115120001"));
        QCOMPARE(doc.pages[1].text("fld單號"), QStringLiteral("115120002"));
        QCOMPARE(doc.pages[1].text("fld日期"), QStringLiteral("99/12/31"));
        QCOMPARE(doc.pages[2].text("fld單號"), QStringLiteral("115120003"));
        QCOMPARE(doc.pages[2].text("fld日期"), QString());
        // A range whose start lies after its end chooses nothing.
        db::Connection c = f.open();
        QCOMPARE(orvane::ReadDocumentRows(c, exposeout::ExposeoutSpec().print,
                                          {DocumentChoice::Range, "115120003", "115120001"})
                     .rowCount(),
                 0);
    }
};

QTEST_MAIN(TestExposeoutPrint)
#include "tst_exposeoutprint.moc"
