// The invoice form as a page model: the page and its offsets, one page per four lines with
// the header of the invoice it prints, filler lines without captions, the remarks and
// totals under every fourth band, amounts behind "$ " with separators.
#include "invofixture.h"

#include "programs/invoprint/invoices.h"
#include "programs/invoprint/rptinvoprint.h"

#include "shared/testing/documents.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace invoprint;

namespace {

report::Document layOut(const InvoFixture& f, const InvoiceChoice& choice, PrintGlobals g = {})
{
    db::Connection c = f.open();
    const report::Table rows = orvane::ReadDocumentRows(c, InvoicePrintSpec(), DocumentChoiceOf(choice));
    if (g.companyName.isEmpty())
        g = ReadPrintGlobals(c);
    rptInvoprint_xp r(g);
    r.取得欲列印陣列資料(rows);
    return r.run();
}

// The columns, in twips from the sheet's left edge, that the item's glyphs ink when the
// item alone is painted at one pixel a twip: first and last, or {-1, -1} for none.
std::pair<int, int> inkedColumns(const report::Item& item)
{
    report::Page alone;
    alone.items.push_back(item);
    const QRect strip(0, item.rect.top(), 3000, item.rect.height());
    QImage img(strip.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.translate(-strip.topLeft());
        report::paintPage(p, alone);
    }
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 160) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestRptInvoprint : public QObject {
    Q_OBJECT

private slots:
    void dateAndTimeNeverTouch()
    {
        report::registerFontSubstitutes();
        InvoFixture f;
        f.invoice("AB00000001", "1151217", "N", "N", 1);
        f.open().exec(R"(update "Invoprint" set "建檔日期" = '115-12-17', "建檔時間" = '09:16')");
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}});
        const report::Item* date = d.pages[0].item("fld建檔日期");
        const report::Item* time = d.pages[0].item("fld建檔時間");
        QVERIFY(date && time);
        // The boxes stand where the form has them (the top offset 400 added).
        QCOMPARE(date->rect, QRect(630, 400 + 1170, 855, 225));
        QCOMPARE(time->rect.left(), 1440);
        QCOMPARE(date->text, QStringLiteral("115-12-17"));
        const auto [dateFrom, dateTo] = inkedColumns(*date);
        const auto [timeFrom, timeTo] = inkedColumns(*time);
        QVERIFY(dateFrom >= 630 && timeFrom >= 1440);
        // A clear gap between the two, and the date still its own width less a little.
        QVERIFY2(timeFrom - dateTo >= 45, qPrintable(QStringLiteral("%1 .. %2").arg(dateTo).arg(timeFrom)));
        QVERIFY2(dateTo - dateFrom >= 650, qPrintable(QString::number(dateTo - dateFrom)));
    }

    // The seller's tax number, the phone after "TEL:" and every other text of a line stand
    // apart as printed.
    void textsStandApart()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 1);
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}});
        QCOMPARE(d.pages[0].text("fld統一編號"), QStringLiteral("11223344"));
        const QStringList apart = report::fitFaults(d).filter(QStringLiteral("runs into"));
        QVERIFY2(apart.isEmpty(), qPrintable(apart.join(u'\n')));
    }

    // The company's name and address at their longest print whole inside their boxes: the
    // form's small letterhead keeps its place on the sheet.
    void companyLinesWhole()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1151217", "N", "N", 1);
        db::Connection c = f.open();
        PrintGlobals g = ReadPrintGlobals(c);
        g.companyName = QString(18, QChar(0x570B));
        g.companyAddress = QString(40, QChar(0x570B));
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}}, g);
        testing::keepPdf(d, QStringLiteral("rptInvoprint_xp_公司"));
        for (const char* n : {"fld公司名稱", "fld公司地址"}) {
            const report::Item* it = d.pages[0].item(QString::fromUtf8(n));
            QVERIFY2(it && report::wholeInBox(*it) && report::textFits(*it), n);
        }
        const QStringList faults = report::fitFaults(d).filter(QRegularExpression(QStringLiteral("fld公司(名稱|地址):")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void oneLineOnePage()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 1);
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}});
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.paper, QSize(12240, 7920));
        const report::Page& p = d.pages[0];
        const report::Item* name = p.item("fld公司名稱");
        QVERIFY(name);
        QCOMPARE(name->rect.topLeft(), QPoint(180, 940));
        QCOMPARE(p.text("fld公司名稱"), QStringLiteral("東方製版"));
        QCOMPARE(p.text("fld統一編號"), QStringLiteral("11223344"));
        QCOMPARE(p.text("fld客戶全銜"), QStringLiteral("大同印刷股份有限公司"));
        QCOMPARE(p.text("fld建檔日期"), QStringLiteral("113-05-10"));
        QCOMPARE(p.text("fld發票品名"), QStringLiteral("製版費1"));
        QCOMPARE(p.text("fld數量"), QStringLiteral("2.5"));
        QCOMPARE(p.text("fld單價"), QStringLiteral("480"));
        QCOMPARE(p.text("fld金額"), QStringLiteral("$ 1,200"));
        // the three filler bands print no captions
        QCOMPARE(int(p.itemsNamed("lbl數量").size()), 1);
        QCOMPARE(int(p.itemsNamed("lbl金額").size()), 1);
        QCOMPARE(int(p.itemsNamed("lblTXTZ").size()), 1);
        QCOMPARE(int(p.itemsNamed("fld金額").size()), 1);
        // remarks and totals once, under band 4
        QCOMPARE(int(p.itemsNamed("fld合計").size()), 1);
        QCOMPARE(p.text("fld合計"), QStringLiteral("$ 1,200"));
        QCOMPARE(p.text("fld稅額"), QStringLiteral("$ 60"));
        QCOMPARE(p.text("fld總計"), QStringLiteral("$ 1,260"));
        QCOMPARE(p.text("fld備註1"), QStringLiteral("備一"));
        // top offset, page header, three ordinary bands, then the totals' place in band 4
        QCOMPARE(p.item("fld合計")->rect.top(), 400 + 2180 + 3 * 630 + 1575);
        if (qEnvironmentVariableIsSet("ORVANE_GRAB")) {
            db::Connection c = f.open();
            rptInvoprint_xp r(ReadPrintGlobals(c));
            r.取得欲列印陣列資料(orvane::ReadDocumentRows(c, InvoicePrintSpec(), DocumentChoiceOf({InvoiceChoice::All, {}, {}})));
            report::writePdf(r.run(), qEnvironmentVariable("ORVANE_GRAB") + "/rptInvoprint_xp.pdf");
        }
    }

    void fiveLinesTwoPagesSameHeader()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 5);
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}});
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[1].text("fld發票品名"), QStringLiteral("製版費5"));
        QCOMPARE(d.pages[1].text("fld客戶全銜"), d.pages[0].text("fld客戶全銜"));
        QCOMPARE(int(d.pages[1].itemsNamed("fld總計").size()), 1);
    }

    void twoInvoicesTwoPages()
    {
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 1);
        f.invoice("AB00000002", "1130506", "N", "N", 4, "C02");
        f.open().exec(R"(update "Invoprint" set "客戶全銜" = '小林彩印社' where "發票號碼" = 'AB00000002')");
        const report::Document d = layOut(f, {InvoiceChoice::All, {}, {}});
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[1].text("fld客戶全銜"), QStringLiteral("小林彩印社"));
        QCOMPARE(d.title, QStringLiteral("發票 AB00000001～AB00000002"));
        for (const report::Page& p : d.pages)
            QVERIFY(!p.text("fld發票品名").isEmpty());
    }

    void offsets_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QPoint>("name");
        QTest::newRow("defaults") << "400" << "0" << QPoint(180, 940);
        QTest::newRow("empty and letters") << "" << "x" << QPoint(180, 940);
        QTest::newRow("moved") << "1510" << "200" << QPoint(380, 2050);
    }
    void offsets()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QPoint, name);
        InvoFixture f;
        f.invoice("AB00000001", "1130506", "N", "N", 1);
        PrintGlobals g;
        g.companyName = "東方製版";
        g.topOffset = top;
        g.leftOffset = left;
        const report::Document d = layOut(f, {InvoiceChoice::Single, "AB00000001", {}}, g);
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.pages[0].item("fld公司名稱")->rect.topLeft(), name);
        // the totals of the fourth band still lie on the sheet
        QVERIFY(d.pages[0].item("fld總計")->rect.bottom() <= 7920);
    }
};

QTEST_MAIN(TestRptInvoprint)
#include "tst_rptinvoprint.moc"
