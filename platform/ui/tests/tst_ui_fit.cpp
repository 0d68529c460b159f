// The window measurement: each kind of fault found, and a window that fits passes.
#include "platform/ui/fit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class TestUiFit : public QObject {
    Q_OBJECT

private slots:
    void faults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // what the one fault line contains; "" for none
        QTest::newRow("label fits") << "label fits" << "";
        QTest::newRow("label cut") << "label cut" << "lbl: \"國國國國國國國國\" cut";
        QTest::newRow("button cut") << "button cut" << "cmd: \"國國國國國國國國\" cut";
        QTest::newRow("button lines too high") << "button lines too high" << "cmd: \"確定 確定\" cut";
        QTest::newRow("outside") << "outside" << "lbl: outside its parent";
        QTest::newRow("overlap") << "overlap" << "lbl: overlaps cmd";
        QTest::newRow("cell cut") << "cell cut" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        QTest::newRow("grid too wide") << "grid too wide" << "wider than its frame";
        // A heading whose text and the style's margins fill its column, in a header whose
        // style sheet pads its sections.
        QTest::newRow("heading padded") << "heading padded" << "heading \"名稱名稱\" cut";
        // A grid that wraps its cells: a long text is whole on two lines of a row tall
        // enough, cut in a row of one line, and a number that cannot break stays cut.
        QTest::newRow("cell wrapped whole") << "cell wrapped whole" << "";
        QTest::newRow("cell wrapped, row short") << "cell wrapped, row short" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        QTest::newRow("number in tall row") << "number in tall row" << "cell 1,\"名稱\" \"9999999999.99\" cut";
        QTest::newRow("wrapping off, tall row") << "wrapping off, tall row" << "cell 1,\"名稱\" \"國國國國國國國國\" cut";
        // The window itself within the screen the suite targets.
        QTest::newRow("window of the screen") << "window 1024x768" << "";
        QTest::newRow("window too wide") << "window 1025x300" << "frmTest: larger than the 1024 × 768 screen (1025 × 300 px)";
        QTest::newRow("window too tall") << "window 400x769" << "frmTest: larger than the 1024 × 768 screen (400 × 769 px)";
    }
    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        if (kind.startsWith(u"window ")) {
            const QStringList size = kind.mid(7).split(u'x');
            w.resize(size.at(0).toInt(), size.at(1).toInt());
        } else {
            w.resize(400, 300);
        }
        const QString longText(8, QChar(0x570B));
        auto* l = new QLabel(kind == u"label cut" ? longText : QStringLiteral("名稱"), &w);
        l->setObjectName(QStringLiteral("lbl"));
        l->setGeometry(10, 10, kind == u"outside" ? 420 : 60, 20);
        auto* b = new QPushButton(kind == u"button cut"              ? longText
                                  : kind == u"button lines too high" ? QStringLiteral("確定\n確定")
                                                                     : QStringLiteral("確定"),
                                  &w);
        b->setObjectName(QStringLiteral("cmd"));
        b->setGeometry(kind == u"overlap" ? 20 : 10, kind == u"overlap" ? 12 : 40, 60, 24);
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({kind == u"heading padded" ? QStringLiteral("名稱名稱") : QStringLiteral("名稱")});
        const bool wrapping = kind.startsWith(u"cell wrapped") || kind.contains(u"tall row");
        const QString cell = kind == u"number in tall row" ? QStringLiteral("9999999999.99")
                             : kind == u"cell cut" || wrapping ? longText
                                                              : QStringLiteral("甲");
        model.setItem(0, 0, new QStandardItem(cell));
        auto* v = new QTableView(&w);
        v->setObjectName(QStringLiteral("fml"));
        v->setModel(&model);
        v->setGeometry(10, 80, 300, 150);
        v->setColumnWidth(0, kind == u"grid too wide" ? 600 : 80);
        if (kind == u"heading padded") {
            QHeaderView* h = v->horizontalHeader();
            h->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 6px; }"));
            v->setColumnWidth(0, h->fontMetrics().horizontalAdvance(QStringLiteral("名稱名稱")) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h));
        }
        if (wrapping) {
            v->setWordWrap(!kind.startsWith(u"wrapping off"));
            // Two lines of the font and the cell's margins.
            v->setRowHeight(0, kind.endsWith(u"short") ? v->fontMetrics().height() + 4 : 2 * v->fontMetrics().height() + 6);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList faults = ui::fitFaults(&w);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            return;
        }
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith(kind.startsWith(u"window ") ? u"frmTest: " : u"frmTest/") && faults.first().contains(fault),
                 qPrintable(faults.first()));
    }
};

QTEST_MAIN(TestUiFit)
#include "tst_ui_fit.moc"
