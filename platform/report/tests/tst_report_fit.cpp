// The page measurement: each kind of printed fault found, and a page that fits passes.
#include "platform/report/fit.h"

#include <QtTest>

namespace {

report::Item text(const QString& name, const QString& t, const QRect& r, bool wrap = false)
{
    report::Item it;
    it.name = name;
    it.text = t;
    it.rect = r;
    it.wrap = wrap;
    it.font = {QStringLiteral("新細明體"), 12};
    return it;
}

report::Item rule(int x1, int y1, int x2, int y2)
{
    report::Item it;
    it.kind = report::Item::Line;
    it.name = QStringLiteral("Line1");
    it.p1 = {x1, y1};
    it.p2 = {x2, y2};
    return it;
}

} // namespace

class TestReportFit : public QObject {
    Q_OBJECT

private slots:
    void faults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // what the one fault line contains; "" for none
        QTest::newRow("fits") << "fits" << "";
        QTest::newRow("wider than its box") << "wide" << "fld: \"1,344,799\" wider than its box";
        QTest::newRow("more lines") << "lines" << "more lines than its box";
        QTest::newRow("crosses a rule") << "rule" << "fld: \"1,344,799\" crosses a rule of Line1";
        QTest::newRow("overprints") << "over" << "fld: \"1,344,799\" overprints lbl \"經手人:\"";
        // The remark's band reaching up into the heading's: a heading over a row that grew.
        QTest::newRow("band over band") << "band" << "GroupHeader1: band laid over Detail by 200 twips";
    }
    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        report::Document doc;
        doc.name = QStringLiteral("rptTest");
        report::Page page;
        page.number = 1;
        // 240 twips a wide glyph at 12 points: "1,344,799" is about 1100 twips.
        page.items.push_back(text(QStringLiteral("fld"), QStringLiteral("1,344,799"),
                                  QRect(1000, 1000, kind == u"wide" ? 600 : 1600, 300)));
        page.items.push_back(rule(kind == u"rule" ? 1300 : 2700, 900, kind == u"rule" ? 1300 : 2700, 1400));
        page.items.push_back(text(QStringLiteral("lbl"), QStringLiteral("經手人:"), QRect(kind == u"over" ? 1500 : 3000, 1000, 1500, 300)));
        page.items.push_back(text(QStringLiteral("memo"), QString(24, QChar(0x570B)),
                                  QRect(1000, kind == u"band" ? 1200 : 2000, 2400, kind == u"lines" ? 300 : 900), true));
        // The heading's items are one band, the remark the next.
        for (report::Item& it : page.items) {
            it.band = it.name == u"memo" ? 2 : 1;
            it.section = it.name == u"memo" ? QStringLiteral("Detail") : QStringLiteral("GroupHeader1");
        }
        doc.pages.push_back(page);
        const QStringList faults = report::fitFaults(doc);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        QVERIFY2(!faults.isEmpty() && faults.first().startsWith(u"rptTest p1 ") && faults.first().contains(fault),
                 qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
