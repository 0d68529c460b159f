// The modal runner and Esc: an Esc that no control took leaves a modal window open unless
// the window keeps Esc as its cancel.
#include "platform/ui/filedialog.h"
#include "platform/ui/modal.h"
#include "platform/ui/translations.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeView>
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

    // The file dialog's list names an entry's kind, its date and its headings in the suite's
    // language, not Qt's English ("Folder", "19 Dec").
    void fileListInChinese()
    {
        ui::installQtTranslations(); // as every program has it: the dialog's own captions
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("備份")));
        QFile file(dir.filePath(QStringLiteral("客戶.TXT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList kinds, headings, dates, sizes;
        ui::setModalHook([&](QDialog& d) {
            auto* list = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list && list->model());
            QAbstractItemModel* m = list->model();
            QTRY_COMPARE(m->rowCount(list->rootIndex()), 2);
            for (int c = 0; c < 4; ++c)
                headings << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int r = 0; r < 2; ++r) {
                kinds << m->index(r, 2, list->rootIndex()).data().toString();
                dates << m->index(r, 3, list->rootIndex()).data().toString();
                sizes << m->index(r, 1, list->rootIndex()).data().toString();
            }
            if (const QString grabs = qEnvironmentVariable("ORVANE_GRAB_DIR"); !grabs.isEmpty())
                d.grab().save(grabs + QStringLiteral("/CommonDialog1_export.png"));
        });
        ui::chooseFile(nullptr, {true, QStringLiteral("匯出「客戶資料」至"), QStringLiteral("客戶.TXT"),
                                 QStringLiteral("Export Files 匯出檔案(*.txt)|*.txt"), dir.path()});
        ui::setModalHook({});
        QCOMPARE(headings, (QStringList{QStringLiteral("名稱"), QStringLiteral("大小"), QStringLiteral("類型"), QStringLiteral("修改日期")}));
        kinds.sort();
        QCOMPARE(kinds, (QStringList{QStringLiteral("TXT 檔案"), QStringLiteral("資料夾")}));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        QCOMPARE(dates, (QStringList{today, today}));
        sizes.sort();
        QCOMPARE(sizes, (QStringList{QString(), QStringLiteral("0 位元組")}));
    }
};

QTEST_MAIN(TestUiModal)
#include "tst_ui_modal.moc"
