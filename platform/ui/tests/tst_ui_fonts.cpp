// The faces Chinese text is drawn in where no window names a face: menus, message boxes
// and plain widgets take the application's font, which falls back on the installed
// Traditional Chinese faces rather than on a mainland one.
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace {

// The families the glyphs of text are drawn from in font.
QStringList drawnFaces(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString face = run.rawFont().familyName();
        if (!faces.contains(face))
            faces << face;
    }
    return faces;
}

// The leftmost and rightmost columns a widget paints dark, -1 when it paints nothing.
std::pair<int, int> inkColumns(QWidget* w)
{
    QImage img(w->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w->render(&img, {}, {}, QWidget::DrawChildren);
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::registerFontSubstitutes(); }

    void chineseInTraditionalFaces_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("application") << QStringLiteral("application");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("message box") << QStringLiteral("box");
        QTest::newRow("label") << QStringLiteral("label");
    }
    void chineseInTraditionalFaces()
    {
        QFETCH(QString, kind);
        QMenu menu;
        QMessageBox box;
        QLabel label;
        const QFont font = kind == u"menu"    ? menu.font()
                           : kind == u"box"   ? box.font()
                           : kind == u"label" ? label.font()
                                              : QApplication::font();
        const QStringList faces = drawnFaces(font, QStringLiteral("依客戶代號查詢"));
        QVERIFY(!faces.isEmpty());
        for (const QString& face : faces)
            QVERIFY2(ui::traditionalFaces().contains(face), qPrintable(faces.join(u", ")));
    }

    // A caption spread with ASCII blanks takes the room of the unpadded captions of its
    // column, drawn and measured alike: right-aligned, both start at the same place.
    void paddedCaptionsAsWideAsTheirColumn_data()
    {
        QTest::addColumn<QString>("padded");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<double>("points");
        QTest::newRow("two glyphs, eight blanks") << QStringLiteral("備        註:") << QStringLiteral("版材規格:") << 9.0;
        QTest::newRow("three glyphs, four blanks") << QStringLiteral("印  刷  廠:") << QStringLiteral("聯絡電話:") << 11.0;
        QTest::newRow("at 12 points") << QStringLiteral("單        號:") << QStringLiteral("工單單號:") << 12.0;
    }
    void paddedCaptionsAsWideAsTheirColumn()
    {
        QFETCH(QString, padded);
        QFETCH(QString, plain);
        QFETCH(double, points);
        QVERIFY(ui::isPaddedCaption(padded));
        QVERIFY(!ui::isPaddedCaption(plain) && !ui::isPaddedCaption(QStringLiteral("E-MAIL  :")));
        QWidget panel;
        panel.setFont(ui::font(QStringLiteral("新細明體"), points));
        QLabel* labels[2];
        for (int i = 0; i < 2; ++i) {
            labels[i] = new QLabel(i ? plain : padded, &panel);
            labels[i]->setGeometry(20, 10 + 40 * i, 200, 30);
            labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui::fitCaption(labels[i]);
        }
        // A blank a quarter of a wide glyph, as the face the captions were spaced for draws it.
        const QFontMetrics m = labels[0]->fontMetrics();
        const int quarter = (m.horizontalAdvance(QChar(0x3000)) + 2) / 4;
        QCOMPARE(ui::captionWidth(labels[0]), m.horizontalAdvance(QString(padded).remove(u' ')) + int(padded.count(u' ')) * quarter);
        QVERIFY(qAbs(ui::captionRect(labels[0]).left() - ui::captionRect(labels[1]).left()) <= 1);
        const auto [paddedLeft, paddedRight] = inkColumns(labels[0]);
        const auto [plainLeft, plainRight] = inkColumns(labels[1]);
        QVERIFY2(paddedLeft >= plainLeft - 3, qPrintable(QStringLiteral("%1 < %2").arg(paddedLeft).arg(plainLeft)));
        QVERIFY(qAbs(paddedRight - plainRight) <= 1);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_ui_fonts.moc"
