// Every window of the main program's menu over a shop of longest values, and every layout
// of the report centre's windows laid out over them: each text shows and prints whole (the
// business programs' windows and documents are checked by tst_fit).
#include "fixture.h"

#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reportwindow.h"
#include "platform/report/fit.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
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
            testing::keepGrab(w, name);
            report << ui::fitFaults(w);
            w->close();
            delete mainpanel::OpenMenuWindow(name);
        }
        testing::checkFits(QStringLiteral("Mainpanel"), report);
    }

    // Each report window at its default criteria, each of its layouts previewed and the
    // preview measured instead of shown.
    void reportLayoutsFit()
    {
        mptest::DataFolder folder;
        testing::fillLongestRows(folder.data);
        // The default criteria (this month …) take in the longest rows' dates, the year's last day.
        const orvane::FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
        mptest::Boxes boxes;
        mptest::Modals modals;
        QStringList report, unreached;
        int documents = 0;
        const report::ModalRunner previous = report::setModalRunner([&](QDialog& d) {
            if (auto* preview = qobject_cast<report::PreviewWindow*>(&d)) {
                report << QStringLiteral("# document %1").arg(preview->document().name) << report::fitFaults(preview->document());
                ++documents;
            }
            return int(QDialog::Rejected);
        });
        int windows = 0;
        for (const QString& name : mainpanel::KnownMenuWindows()) {
            auto* w = dynamic_cast<mainpanel::reports::ReportWindow*>(mainpanel::ShowNamedWindow(name));
            if (w) {
                ++windows;
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QTest::qWait(20);
                QString group;
                int layouts = 1;
                for (const mainpanel::reports::OptionGroup& o : w->description().options)
                    if (o.use == mainpanel::reports::OptionUse::Layout) {
                        group = o.name;
                        layouts = int(o.options.size());
                    }
                for (int i = 0; i < layouts; ++i) {
                    if (!group.isEmpty())
                        w->option(QStringLiteral("%1(%2)").arg(group).arg(i))->click();
                    boxes.log.clear();
                    const int before = documents;
                    w->StartPrint(QStringLiteral("預覽列印"));
                    if (documents == before)
                        unreached << QStringLiteral("%1 %2: %3").arg(name).arg(i).arg(boxes.texts().join(u' '));
                }
            }
            if (QWidget* open = mainpanel::OpenMenuWindow(name)) {
                open->close();
                delete mainpanel::OpenMenuWindow(name);
            }
        }
        report::setModalRunner(previous);
        QVERIFY(windows > 0);
        qInfo().noquote() << windows << "report windows," << documents << "documents; not laid out:\n" + unreached.join(u'\n');
        testing::checkFits(QStringLiteral("the report centre"), report);
    }
};

QTEST_MAIN(TestMainpanelFit)
#include "tst_mainpanel_fit.moc"
