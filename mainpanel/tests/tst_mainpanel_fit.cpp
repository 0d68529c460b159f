// Every window of the main program's menu over a shop of longest values: each text shows
// whole (the business programs' windows are checked by tst_fit).
#include "fixture.h"

#include "mainpanel/menuwindows.h"
#include "platform/ui/fit.h"
#include "shared/recordform/program.h"
#include "shared/testing/fit.h"

#include <QtTest>

class TestMainpanelFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void menuWindowsFit()
    {
        mptest::DataFolder folder;
        testing::fillLongestRows(folder.data);
        mptest::Boxes boxes;
        mptest::Modals modals;
        QStringList report;
        for (const QString& name : mainpanel::KnownMenuWindows()) {
            QWidget* w = mainpanel::ShowNamedWindow(name);
            QVERIFY2(w, qPrintable(name));
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::qWait(50);
            ui::fillLongest(w);
            report << ui::fitFaults(w);
            w->close();
            delete mainpanel::OpenMenuWindow(name);
        }
        testing::checkFits(QStringLiteral("Mainpanel"), report);
    }
};

QTEST_MAIN(TestMainpanelFit)
#include "tst_mainpanel_fit.moc"
