// The quick look of a growing field: whenever it says a text stays on one line no taller than
// its box, laying the text out agrees; texts that wrap, break or carry glyphs it does not
// bound are left to the measure.
#include "platform/report/render.h"

#include <QGuiApplication>
#include <QtTest>

#include <cmath>

using report::Font;

class TestReportGrowth : public QObject {
    Q_OBJECT

private slots:
    void quickLookAgreesWithTheLayout()
    {
        const Font fonts[] = {{QStringLiteral("新細明體"), 10}, {QStringLiteral("標楷體"), 12},
                              {QStringLiteral("Arial"), 9, true}, {QStringLiteral("細明體"), 8}};
        const QString texts[] = {QStringLiteral("C00001"), QStringLiteral("王小明"), QStringLiteral("台北市中正區重慶南路一段１２２號"),
                                 QStringLiteral("02-2345-6789 分機 123"), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
                                 QStringLiteral("東方製版股份有限公司（台中分公司）"), QStringLiteral("一行\n兩行"),
                                 QStringLiteral("é café"), QStringLiteral("mmmm iiii mmmm"), QString()};
        int quick = 0, measured = 0;
        for (const Font& f : fonts) {
            const int line = report::lineHeightOf(f);
            for (const QString& t : texts)
                for (const int width : {600, 1500, 3000, 6000})
                    for (const int height : {line - 1, line, line + 60, 3 * line})
                        for (const bool wrap : {true, false}) {
                            if (!report::staysOneLine(f, width, height, t, wrap)) {
                                ++measured;
                                continue;
                            }
                            ++quick;
                            const int need = report::textHeight(f, width, t, wrap);
                            QVERIFY2(need <= height, qPrintable(QStringLiteral("%1 in %2×%3: %4").arg(t).arg(width).arg(height).arg(need)));
                            QCOMPARE(need, report::textHeight(f, 100000, t, false));
                        }
        }
        // Both ways are taken: most short values are spared, the rest measured.
        QVERIFY(quick > 100);
        QVERIFY(measured > 100);
        // What wraps, breaks or is not bounded is always measured.
        const Font ming{QStringLiteral("新細明體"), 10};
        QVERIFY(!report::staysOneLine(ming, 600, 1000, texts[5], true));
        QVERIFY(!report::staysOneLine(ming, 6000, 1000, texts[6], false));
        QVERIFY(!report::staysOneLine(ming, 6000, 1000, texts[7], true));
        QVERIFY(report::staysOneLine(ming, 600, 1000, texts[5], false));
    }

    void narrowedOnlyWhenWider()
    {
        // A one-line text with a width to keep is narrowed exactly when its advance is wider,
        // the quick look sparing the measure of the rest.
        const Font fonts[] = {{QStringLiteral("新細明體"), 11}, {QStringLiteral("Arial"), 9, true}};
        const QString texts[] = {QStringLiteral("113120001"), QStringLiteral("大同廣告股份有限公司"), QStringLiteral("115/12/31"),
                                 QStringLiteral("WWWWWWWW"), QStringLiteral("1,234,567")};
        for (const Font& f : fonts)
            for (const QString& t : texts)
                for (const int fit : {300, 800, 1125, 2000, 5000}) {
                    report::Item it;
                    it.kind = report::Item::Text;
                    it.text = t;
                    it.font = f;
                    it.wrap = false;
                    it.rect = QRect(0, 0, 6000, 400);
                    it.align = Qt::AlignLeft | Qt::AlignTop;
                    it.fitWidth = fit;
                    const double natural = report::textWidth(f, t);
                    const double shown = report::textExtent(it).width();
                    if (natural > fit + 1)
                        QVERIFY2(std::abs(shown - fit) <= 2, qPrintable(QStringLiteral("%1 at %2: %3").arg(t).arg(fit).arg(shown)));
                    else
                        QVERIFY2(std::abs(shown - natural) <= 2, qPrintable(QStringLiteral("%1 at %2: %3").arg(t).arg(fit).arg(shown)));
                }
    }
};

QTEST_MAIN(TestReportGrowth)
#include "tst_report_growth.moc"
