/*
 * Checks the conversions from twips and colour numbers to pixels and QColor, and the fonts that
 * stand in for two Chinese families. Each _data slot fills a table, and the slot of the same name
 * runs once per row. Sizes follow the screen's logical DPI, so fixed pixel figures are compared
 * only at 96 dpi, where 15 twips make one pixel.
 */
#include "platform/ui/fonts.h"
#include "platform/ui/units.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void twips_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels96");
        QTest::newRow("one inch") << 1440.0 << 96;
        QTest::newRow("one pixel") << 15.0 << 1;
        // 400 × 96 / 1440 = 26.67, which rounds to 27.
        QTest::newRow("row height 400 rounds up") << 400.0 << 27;
        QTest::newRow("status bar 360") << 360.0 << 24;
        // An exact half goes away from zero, as std::lround does: 7.5 twips are 0.5 pixel and give
        // 1.
        QTest::newRow("half a pixel rounds up") << 7.5 << 1;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("negative") << -1150.0 << -77;
    }
    void twips()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels96);
        const double dpi = ui::logicalDpi();
        // The formula is worked out again at the real DPI, so this check holds on a screen of any
        // density.
        QCOMPARE(ui::tw(twips), int(std::lround(twips * dpi / 1440.0)));
        if (qFuzzyCompare(dpi, 96.0))
            QCOMPARE(ui::tw(twips), pixels96);
        QCOMPARE(ui::toTwips(dpi), 1440.0);
    }

    void rectangle()
    {
        if (!qFuzzyCompare(ui::logicalDpi(), 96.0))
            QSKIP("needs a 96 dpi screen");
        QCOMPARE(ui::twRect(120, 120, 5445, 6075), QRect(8, 8, 363, 405));
        QCOMPARE(ui::twSize(5685, 6660), QSize(379, 444));
    }

    void colour_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("grey C0C0C0") << quint32(0xC0C0C0) << QColor(192, 192, 192);
        // Red is the lowest byte: 0xC0FFFF splits into red FF, green FF and blue C0.
        QTest::newRow("light yellow C0FFFF") << quint32(0xC0FFFF) << QColor(255, 255, 192);
        QTest::newRow("light red C0C0FF") << quint32(0xC0C0FF) << QColor(255, 192, 192);
        QTest::newRow("red FF") << quint32(0xFF) << QColor(255, 0, 0);
        QTest::newRow("blue FF0000") << quint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("magenta FF00FF") << quint32(0xFF00FF) << QColor(255, 0, 255);
        // A list colour held as its decimal number: red 0, green 192, blue 192.
        QTest::newRow("decimal 12632064") << quint32(12632064) << QColor(0, 192, 192);
        QTest::newRow("window background") << quint32(0x80000005)
                                           << QApplication::palette().color(QPalette::Base);
        // Converting to quint32 wraps modulo 2^32, so -2147483643 becomes 0x80000005, the same
        // number as the row before.
        QTest::newRow("signed window background") << quint32(-2147483643)
                                                  << QApplication::palette().color(QPalette::Base);
        QTest::newRow("button face") << quint32(0x8000000F)
                                     << QApplication::palette().color(QPalette::Button);
        QTest::newRow("window text") << quint32(0x80000008)
                                     << QApplication::palette().color(QPalette::Text);
    }
    void colour()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, colour);
        QCOMPARE(ui::vbColor(value), colour);
        // Only plain colours go back to their number; a system colour has become a palette colour
        // and its index is lost.
        if (!(value & 0x80000000u))
            QCOMPARE(ui::vbColorValue(ui::vbColor(value)), value);
    }

    void fontSubstitutes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("drawnWith");
        QTest::newRow("ming") << QStringLiteral("新細明體") << QStringLiteral("AR PL UMing TW");
        QTest::newRow("kai") << QStringLiteral("標楷體") << QStringLiteral("AR PL UKai TW");
    }
    void fontSubstitutes()
    {
        QFETCH(QString, family);
        QFETCH(QString, drawnWith);
        ui::registerFontSubstitutes();
        ui::registerFontSubstitutes(); // a second call changes nothing
        QCOMPARE(QFont::substitute(family).toLower(), drawnWith.toLower());
        const QFont f = ui::font(family, 11.25);
        QCOMPARE(f.pointSizeF(), 11.25);
        // QFontInfo reports the font actually matched, so this needs the substitute installed, not
        // just registered.
        QCOMPARE(QFontInfo(f).family(), drawnWith);
        // The face really draws Chinese text.
        QVERIFY(QFontMetrics(f).inFontUcs4(U'銀'));
    }
};

QTEST_MAIN(TestUnits)
#include "tst_ui_units.moc"
