// The modal runner and Esc: an Esc that no control took leaves a modal window open unless
// the window keeps Esc as its cancel.
#include "platform/ui/modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>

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
};

QTEST_MAIN(TestUiModal)
#include "tst_ui_modal.moc"
