// The page measurement: each kind of printed fault found, and a page that fits passes.
#include "platform/report/fit.h"
#include "platform/report/format.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"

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

// A field given a number, printed through its mask (the engine's way) unless told otherwise.
report::Item number(const QString& name, const QVariant& value, const QString& mask, const QRect& r,
                    Qt::Alignment align = Qt::AlignRight, const QString& shown = QString())
{
    report::Item it = text(name, shown.isNull() ? report::formatMask(value, mask) : shown, r);
    it.value = value;
    it.mask = mask;
    it.align = align | Qt::AlignTop;
    it.section = QStringLiteral("Detail");
    return it;
}

// A document of one page holding the items.
report::Document onePage(std::vector<report::Item> items)
{
    report::Document doc;
    doc.name = QStringLiteral("rptTest");
    report::Page page;
    page.number = 1;
    page.items = std::move(items);
    doc.pages.push_back(std::move(page));
    return doc;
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
        std::vector<report::Item> page;
        // 240 twips a wide glyph at 12 points: "1,344,799" is about 1100 twips.
        page.push_back(text(QStringLiteral("fld"), QStringLiteral("1,344,799"),
                            QRect(1000, 1000, kind == u"wide" ? 600 : 1600, 300)));
        page.push_back(rule(kind == u"rule" ? 1300 : 2700, 900, kind == u"rule" ? 1300 : 2700, 1400));
        page.push_back(text(QStringLiteral("lbl"), QStringLiteral("經手人:"), QRect(kind == u"over" ? 1500 : 3000, 1000, 1500, 300)));
        page.push_back(text(QStringLiteral("memo"), QString(24, QChar(0x570B)),
                            QRect(1000, kind == u"band" ? 1200 : 2000, 2400, kind == u"lines" ? 300 : 900), true));
        // The heading's items are one band, the remark the next.
        for (report::Item& it : page) {
            it.band = it.name == u"memo" ? 2 : 1;
            it.section = it.name == u"memo" ? QStringLiteral("Detail") : QStringLiteral("GroupHeader1");
        }
        const QStringList faults = report::fitFaults(onePage(std::move(page)));
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        QVERIFY2(!faults.isEmpty() && faults.first().startsWith(u"rptTest p1 ") && faults.first().contains(fault),
                 qPrintable(faults.join(u'\n')));
    }

    // Two texts of one line as painted, the first right-aligned in its box and the second,
    // right-aligned in a box as wide as its text, starting `apart` twips after the end of the
    // first's text. Where the check finds them run together, keepApart parts them, every
    // character kept.
    void gaps_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("apart");
        QTest::addColumn<int>("below"); // the second's line lower by this much
        QTest::addColumn<bool>("ruled"); // a column rule between them
        QTest::addColumn<bool>("fault");
        QTest::addColumn<bool>("tight"); // the first's box as wide as its text
        QTest::newRow("figures run together") << "12,345.67" << "152,407,296" << 0 << 0 << false << true << false;
        QTest::newRow("figures a space apart") << "0" << "28,501,830" << 60 << 0 << false << true << false;
        QTest::newRow("headings running on") << "名稱" << "成 品 規 格" << 90 << 0 << false << true << false;
        QTest::newRow("spaced headings read as one") << "聯  絡  人" << "合　　計" << 130 << 0 << false << true << false;
        QTest::newRow("value glued to its label") << "日 班 廠 務:" << "陳志明" << 0 << 0 << false << true << false;
        QTest::newRow("run together, no room to move") << "12,345.67" << "152,407,296" << 0 << 0 << false << true << true;
        QTest::newRow("half a glyph apart") << "12,345.67" << "152,407,296" << 150 << 0 << false << false << false;
        QTest::newRow("a rule between") << "12,345.67" << "152,407,296" << 40 << 0 << true << false << false;
        QTest::newRow("on the next line") << "12,345.67" << "152,407,296" << 0 << 300 << false << false << false;
    }
    void gaps()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, apart);
        QFETCH(int, below);
        QFETCH(bool, ruled);
        QFETCH(bool, fault);
        QFETCH(bool, tight);
        report::Document doc;
        doc.name = QStringLiteral("rptTest");
        report::Page page;
        page.number = 1;
        report::Item a = text(QStringLiteral("fldA"), first, QRect(1000, 1000, 2000, 300));
        if (tight)
            a.rect.setLeft(3000 - report::textWidth(a.font, first));
        a.align = Qt::AlignRight | Qt::AlignTop;
        report::Item b = text(QStringLiteral("fldB"), second, QRect(3000 + apart, 1000 + below, 2500, 300));
        b.rect.setWidth(report::textWidth(b.font, second));
        b.align = Qt::AlignRight | Qt::AlignTop;
        page.items = {a, b};
        if (ruled)
            page.items.push_back(rule(3000 + apart / 2, 950, 3000 + apart / 2, 1350));
        doc.pages.push_back(page);
        const QStringList faults = report::fitFaults(doc);
        if (!fault) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains(QStringLiteral("fldA: \"%1\" runs into fldB \"%2\"").arg(first, second)), qPrintable(faults.first()));
        report::keepApart(doc.pages.front().items);
        const QStringList left = report::fitFaults(doc);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        // The first, with room in its box, moves left inside it; without room it moves and
        // narrows at once. Both keep their texts and boxes.
        const report::Item& keptA = doc.pages.front().items[0];
        const report::Item& keptB = doc.pages.front().items[1];
        QCOMPARE(keptA.text, first);
        QCOMPARE(keptB.text, second);
        QCOMPARE(keptA.rect, a.rect);
        QCOMPARE(keptB.rect, b.rect);
        QVERIFY(keptA.padRight > 0);
        QCOMPARE(keptA.narrow < 1, tight);
        QVERIFY(keptA.narrow > 0.5);
        QCOMPARE(keptB.narrow, 1.0);
    }

    // A drawn line across the top of a one-line text: through its characters' ink it cuts
    // them, though it lies in the line's blank leading; a little above them it does not.
    void lineThroughGlyphTops_data()
    {
        QTest::addColumn<double>("into"); // twips below the glyphs' top; < 0 above them
        QTest::addColumn<bool>("fault");
        QTest::newRow("through the characters' tops") << 30.0 << true;
        QTest::newRow("just above them") << -20.0 << false;
    }
    void lineThroughGlyphTops()
    {
        QFETCH(double, into);
        QFETCH(bool, fault);
        const report::Item remark = text(QStringLiteral("fld備註"), QStringLiteral("客戶自取"), QRect(1000, 1000, 3000, 360));
        const int y = int(std::lround(report::textGlyphs(remark).top() + into));
        // The leading above the glyphs is where a rule lies that the line's blank takes.
        QVERIFY(y < report::textExtent(remark).top() + report::textExtent(remark).height() / 5);
        const QStringList faults = report::fitFaults(onePage({remark, rule(900, y, 4200, y)}));
        QCOMPARE(faults.join(u'\n').contains(QStringLiteral("fld備註: \"客戶自取\" crosses a rule of Line1")), fault);
    }

    // A text in a table's cell, its box the cell between two column rules: glyphs on a rule
    // read as cut by it. The check finds them; keepOffRules moves a text with room inside
    // its box and narrows one without, every character and the box kept.
    void rulesKeptOff_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("room");  // twips of the cell beyond its text
        QTest::addColumn<bool>("fault");
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("on its left rule") << "NT$" << int(Qt::AlignLeft) << 600 << true << false;
        QTest::newRow("on its right rule") << "115110009" << int(Qt::AlignRight) << 300 << true << false;
        QTest::newRow("centred, filling its cell") << "CTP版 菊全 0.30" << int(Qt::AlignHCenter) << 0 << true << true;
        QTest::newRow("a blank from both") << "改稿後再出一次" << int(Qt::AlignHCenter) << 120 << false << false;
    }
    void rulesKeptOff()
    {
        QFETCH(QString, shown);
        QFETCH(int, align);
        QFETCH(int, room);
        QFETCH(bool, fault);
        QFETCH(bool, narrowed);
        report::Item cell = text(QStringLiteral("fld"), shown, QRect(1000, 1000, 0, 300));
        cell.rect.setWidth(report::textWidth(cell.font, shown) + room);
        cell.align = Qt::Alignment(align) | Qt::AlignTop;
        const int right = cell.rect.left() + cell.rect.width();
        report::Document doc = onePage({rule(1000, 950, 1000, 1400), cell, rule(right, 950, right, 1400)});
        const QStringList faults = report::fitFaults(doc);
        if (!fault) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        QVERIFY2(!faults.isEmpty() && faults.first().contains(QStringLiteral("fld: \"%1\" touches a rule of Line1").arg(shown)),
                 qPrintable(faults.join(u'\n')));
        report::keepOffRules(doc.pages.front().items);
        const QStringList left = report::fitFaults(doc);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        const report::Item& kept = doc.pages.front().items[1];
        QCOMPARE(kept.text, shown);
        QCOMPARE(kept.rect, cell.rect);
        QVERIFY(report::wholeInBox(kept));
        QCOMPARE(kept.narrow < 1, narrowed);
        QVERIFY(kept.narrow >= 0.8);
    }

    // A laid-out band keeps the blank itself: two figures whose boxes nearly meet print
    // whole and apart.
    void bandKeepsTextsApart()
    {
        class Two : public report::Layout {
        public:
            Two() : Layout(QStringLiteral("rptTwo"))
            {
                setDefaultFont(QStringLiteral("新細明體"), 12);
                Detail.setHeight(300);
                Detail.field("fld單價", {0, 0, 1170, 270}).right().wrap(false);
                // The amount's box a little wider than its text: its figures start 15 twips
                // after the unit price's.
                const int amount = report::textWidth({QStringLiteral("新細明體"), 12}, QStringLiteral("152,407,296"));
                Detail.field("fld金額", {1185, 0, amount, 270}).right().wrap(false);
            }
            void Detail_Format() override
            {
                Detail["fld單價"].setText(QStringLiteral("12,345.67"));
                Detail["fld金額"].setText(QStringLiteral("152,407,296"));
            }
        } layout;
        const report::Document doc = layout.run();
        QCOMPARE(report::fitFaults(doc), QStringList{});
        QCOMPARE(doc.pages.front().text(QStringLiteral("fld金額")), QStringLiteral("152,407,296"));
    }

    // keepApart looks closer only at texts a bound of their width, or their extent, puts near
    // a neighbour: texts of every kind the engine prints (narrowed to a fit width, wrapped
    // onto lines, narrowed already, with blanks among their words) that run together are
    // still found and parted.
    void partsEveryKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fit width") << "fit";
        QTest::newRow("fit width, too wide for it") << "narrowed by fit";
        QTest::newRow("wrapped onto two lines") << "wrapped";
        QTest::newRow("narrowed") << "narrowed";
        QTest::newRow("blanks among its words") << "blanks";
    }
    void partsEveryKind()
    {
        QFETCH(QString, kind);
        report::Item a = text(QStringLiteral("fldA"), QStringLiteral("12,345.67"), QRect(1000, 1000, 2000, 300));
        a.align = Qt::AlignRight | Qt::AlignTop;
        if (kind == u"fit" || kind == u"narrowed by fit") {
            a.fitWidth = kind == u"fit" ? 2000 : report::textWidth(a.font, a.text) - 60;
            if (kind == u"narrowed by fit")
                a.rect.setLeft(3000 - a.fitWidth);
        } else if (kind == u"wrapped") {
            a.text = QStringLiteral("印件名稱說明文字印件名稱說明");
            a.wrap = true;
            a.rect = QRect(3000 - 8 * 240, 1000, 8 * 240, 600);
        } else if (kind == u"narrowed") {
            a.narrow = 0.9;
        }
        // A heading spaced with full-width blanks asks more than half a glyph: 200 twips apart
        // still run together.
        const int apart = kind == u"blanks" ? 200 : 0;
        if (kind == u"blanks")
            a.text = QStringLiteral("合　　計");
        report::Item b = text(QStringLiteral("fldB"), QStringLiteral("152,407,296"), QRect(3000 + apart, 1000, 2500, 300));
        const report::Document before = onePage({a, b});
        const QStringList faults = report::fitFaults(before);
        QVERIFY2(faults.size() == 1 && faults.first().contains(QStringLiteral("runs into")), qPrintable(faults.join(u'\n')));
        report::Document doc = before;
        report::keepApart(doc.pages.front().items);
        const QStringList left = report::fitFaults(doc);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        QCOMPARE(doc.pages.front().items[0].text, a.text);
        QCOMPARE(doc.pages.front().items[1].text, b.text);
    }

    void numbers_data()
    {
        // A list's rows: 單價 and 金額 beside each other, one row under the other.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // what the one fault line contains; "" for none
        QTest::newRow("figures as figures") << "fits" << "";
        QTest::newRow("noise") << "noise" << "fld單價: \"99999.9900000002\" prints a double's noise";
        QTest::newRow("lost leading digits") << "cut" << "fld金額: \"52,407,296\" where its value 152407296 prints \"152,407,296\"";
        QTest::newRow("one column, two forms") << "forms" << "fld單價: \"845.9\" and \"546\" of one column in two forms";
        QTest::newRow("one column as stored, on purpose") << "forms as stored" << "";
        QTest::newRow("no separators beside some") << "grouping" << "fld單價: \"12345.67\" without the thousands separators of fld金額";
        // A caption between them: the grouped amount is no neighbour of the plain number.
        QTest::newRow("a caption between") << "grouping apart" << "";
        QTest::newRow("a quantity at the left") << "left" << "fld數量: \"12.5\" a number at the left of its box";
    }
    void numbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        std::vector<report::Item> page;
        const QString priceMask = kind == u"forms"                                  ? QString()
                                  : kind == u"forms as stored"                       ? QString::fromUtf16(report::kGeneralNumber)
                                  : kind == u"grouping" || kind == u"grouping apart" ? QStringLiteral("0.00")
                                                                                      : QStringLiteral("#,##0.00");
        const bool forms = kind.startsWith(u"forms");
        const double prices[] = {forms ? 845.9 : 12345.67, forms ? 546.0 : 99.5};
        for (int row = 0; row < 2; ++row) {
            const int y = 1000 + 360 * row;
            page.push_back(number(QStringLiteral("fld數量"), 12.5, QString(), QRect(500, y, 1500, 300),
                                  kind == u"left" ? Qt::AlignLeft : Qt::AlignRight));
            if (row == 0 && kind == u"noise") // a sum set as the text it has as a double
                page.push_back(text(QStringLiteral("fld單價"), QStringLiteral("99999.9900000002"), QRect(2100, y, 2400, 300)));
            else
                page.push_back(number(QStringLiteral("fld單價"), prices[row], priceMask, QRect(2100, y, 1800, 300)));
            if (kind == u"grouping apart")
                page.push_back(text(QStringLiteral("lbl總計"), QStringLiteral("總計"), QRect(4000, y, 550, 300)));
            page.push_back(number(QStringLiteral("fld金額"), 152407296.0, QStringLiteral("#,##0"), QRect(4600, y, 1800, 300),
                                  Qt::AlignRight, kind == u"cut" && row == 0 ? QStringLiteral("52,407,296") : QString()));
        }
        const QStringList faults = report::fitFaults(onePage(std::move(page)));
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        // The fault is found, and (but for the noise, a figure without separators too) it alone.
        QVERIFY2(!faults.isEmpty() && faults.first().startsWith(u"rptTest p1 ") && !faults.filter(fault).isEmpty(),
                 qPrintable(faults.join(u'\n')));
        if (kind != u"noise")
            QVERIFY2(faults.filter(fault).size() == faults.size(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
