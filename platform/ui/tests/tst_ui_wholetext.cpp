// Texts kept whole as they are painted: a box too narrow for its text and a caption pressed
// by its neighbours draw their text condensed, measured by the window check.
#include "platform/ui/fit.h"
#include "platform/ui/wholetext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestUiWholeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::keepBoxTextsWhole(); }

    // A box too narrow for its text draws it narrower, then smaller, until it is whole (and
    // so from its first character), whoever set the text; its own font comes back once the
    // text fits.
    void boxesKeptWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("chars"); // wide characters the box takes
        QTest::newRow("a little narrow") << "left" << 12;
        QTest::newRow("far too narrow") << "left" << 40;
        QTest::newRow("right-aligned amount") << "right" << 12;
        QTest::newRow("read only") << "read only" << 20;
        QTest::newRow("typed, being typed") << "focused" << 20;
        QTest::newRow("drop-down taking typing") << "editable combo" << 20;
        QTest::newRow("drop-down of items") << "combo" << 20;
    }
    void boxesKeptWhole()
    {
        QFETCH(QString, kind);
        QFETCH(int, chars);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(400, 200);
        const QString text(chars, QChar(0x570B));
        QWidget* box = nullptr;
        if (kind.contains(u"combo")) {
            auto* c = new QComboBox(&w);
            c->setEditable(kind == u"editable combo");
            c->addItem(QStringLiteral("國"));
            c->addItem(text);
            c->setCurrentIndex(1);
            box = c;
        } else {
            auto* e = new QLineEdit(&w);
            e->setAlignment(kind == u"right" ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
            e->setReadOnly(kind == u"read only");
            {
                // Set unseen, as a record's display does.
                const QSignalBlocker quiet(e);
                e->setText(text);
            }
            box = e;
        }
        box->setObjectName(QStringLiteral("txt"));
        const QFont own = box->font();
        box->setGeometry(10, 10, 120, 24);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (kind == u"right") {
            // Shown with a long number first, then given the text unseen.
            auto* e = static_cast<QLineEdit*>(box);
            e->setText(QStringLiteral("99999999999999999999999999"));
            w.grab();
            const QSignalBlocker quiet(e);
            e->setText(text);
        }
        if (kind == u"focused") {
            w.activateWindow();
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
        }
        const QStringList found = ui::fitFaults(&w);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QVERIFY(box->font() != own);
        // A text that fits is drawn in the box's own font again.
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->setText(QStringLiteral("國"));
        else
            static_cast<QComboBox*>(box)->setCurrentIndex(0);
        QVERIFY(ui::fitFaults(&w).isEmpty());
        QCOMPARE(box->font(), own);
    }

    // A caption whose text stands against the box it names, or whose text starts against the
    // control before it, keeps a gap from both, condensed where the gap leaves it too little
    // room; the check finds nothing touching.
    void captionsKeptApart_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("before"); // the box before the caption ends this far into it (px)
        QTest::newRow("against its box") << int(Qt::AlignRight) << -10;
        QTest::newRow("between two boxes") << int(Qt::AlignRight) << 0;
        QTest::newRow("unit after a box") << int(Qt::AlignLeft) << 0;
    }
    void captionsKeptApart()
    {
        QFETCH(int, alignment);
        QFETCH(int, before);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        w.resize(400, 100);
        auto* l = new QLabel(QStringLiteral("工單單號:"), &w);
        l->setObjectName(QStringLiteral("lbl"));
        l->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
        const int text = l->fontMetrics().horizontalAdvance(l->text());
        l->setGeometry(100, 10, text, 20);
        auto* previous = new QLineEdit(&w);
        previous->setObjectName(QStringLiteral("txt前"));
        previous->setGeometry(20, 10, 80 + before, 24);
        auto* next = new QLineEdit(&w);
        next->setObjectName(QStringLiteral("txt後"));
        next->setGeometry(100 + text, 10, 80, 24);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList found = ui::fitFaults(&w);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QCOMPARE(l->geometry(), QRect(100, 10, text, 20));
    }
};

QTEST_MAIN(TestUiWholeText)
#include "tst_ui_wholetext.moc"
