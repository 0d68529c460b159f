// The faces Chinese text is drawn in where no window names a face: menus, message boxes
// and plain widgets take the application's font, which falls back on the installed
// Traditional Chinese faces rather than on a mainland one.
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QGlyphRun>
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
};

QTEST_MAIN(TestFonts)
#include "tst_ui_fonts.moc"
