// The modal runner and Esc: an Esc that no control took leaves a modal window open unless
// the window keeps Esc as its cancel.
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// A window that reads its data as it shows, letting pending events run meanwhile (a
// wait cursor, a progress yield): the hook may run before the dialog's own loop.
class YieldingDialog : public QDialog {
protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        QApplication::processEvents();
    }
};

} // namespace

class TestUiModal : public QObject {
    Q_OBJECT

private slots:
    void escapeByTheWindowsRole_data()
    {
        QTest::addColumn<bool>("keeps");
        QTest::newRow("no role: ignored") << false;
        QTest::newRow("kept: rejects") << true;
    }
    void escapeByTheWindowsRole()
    {
        QFETCH(bool, keeps);
        QDialog d;
        auto* box = new QLineEdit(&d);
        if (keeps)
            ui::keepEscape(d);
        bool openAfterEsc = false;
        ui::setModalHook([&](QDialog& shown) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Escape);
            openAfterEsc = shown.isVisible();
        });
        const int result = ui::execModal(d);
        ui::setModalHook({});
        QCOMPARE(openAfterEsc, !keeps);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // A hook that runs while the dialog is still showing (before its loop) still ends the
    // run: the dialog does not stay hidden in a loop nobody ends.
    void hookDuringTheShowEndsTheRun()
    {
        YieldingDialog d;
        int calls = 0;
        ui::setModalHook([&](QDialog&) { ++calls; });
        bool hung = false;
        // Bounded: a run that never ends is ended and reported.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &d, [&] {
            hung = true;
            d.show();
            d.reject();
        });
        watchdog.start(10000);
        const int result = ui::execModal(d);
        ui::setModalHook({});
        QVERIFY(!hung);
        QCOMPARE(calls, 1);
        QCOMPARE(result, int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestUiModal)
#include "tst_ui_modal.moc"
