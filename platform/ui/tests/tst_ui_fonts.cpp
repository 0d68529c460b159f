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

    // A caption padded with blanks to a four-character caption's width is as wide as that
    // caption, so it ends beside its box and starts where the others start; one without
    // blanks that is too wide grows away from its side.
    void paddedCaptionsKeepTheirWidth_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("eight blanks") << QStringLiteral("合        計:");
        QTest::newRow("two and two") << QStringLiteral("到  期  日:");
        QTest::newRow("single blanks") << QStringLiteral("加 班 費1:");
        QTest::newRow("no blanks") << QStringLiteral("收款未銷金額:");
    }
    void paddedCaptionsKeepTheirWidth()
    {
        QFETCH(QString, caption);
        QWidget panel;
        panel.setFont(ui::font(QStringLiteral("新細明體"), 12));
        QLabel reference(QStringLiteral("支票金額:"), &panel);
        const int width = reference.fontMetrics().horizontalAdvance(reference.text());
        QLabel l(caption, &panel);
        const QRect place(100, 0, width + 2, 22);
        l.setGeometry(place);
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::fitCaption(&l);
        const int shown = l.fontMetrics().horizontalAdvance(ui::shownCaption(&l));
        QVERIFY(shown <= l.contentsRect().width());
        QCOMPARE(l.geometry().right(), place.right());
        if (caption.contains(u' ')) {
            QVERIFY2(std::abs(shown - width) <= 1, qPrintable(QStringLiteral("%1 px, %2 px").arg(shown).arg(width)));
            QCOMPARE(l.geometry(), place);
        } else {
            QVERIFY(l.geometry().left() < place.left());
        }
    }
};

QTEST_MAIN(TestFonts)
#include "tst_ui_fonts.moc"
