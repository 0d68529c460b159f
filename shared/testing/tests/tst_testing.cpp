/*
 * Checks the scripted message boxes, the modal driver and the control and key helpers, both used
 * as intended and with their rules broken. Correct use runs mostly in this process, against small
 * windows built here. Broken rules run in a child process, testing_selfcheck, because a helper
 * that reports a failure would fail the test that called it. The parent then judges the child by
 * its exit code and output.
 */
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A lookup-like dialog: a list that closes the dialog on a choice.
struct Lookup : QDialog {
    grid::ListGrid* list = new grid::ListGrid(this);
    QStringList chosen;
    Lookup()
    {
        setObjectName(QStringLiteral("frm客戶輔助視窗"));
        list->setObjectName(QStringLiteral("MSHFlexGrid1"));
        (new QVBoxLayout(this))->addWidget(list);
        grid::ListData d;
        d.columns = {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")};
        d.rows = {{QStringLiteral("A1"), QStringLiteral("甲")}, {QStringLiteral("A2"), QStringLiteral("乙")}};
        list->setData(d);
        list->onChoose = [this](int row) {
            // The texts are copied before the dialog closes, so a test can read the choice after
            // execModal returns.
            chosen = list->rowTexts(row);
            accept();
        };
    }
};

} // namespace

class TestTesting : public QObject {
    Q_OBJECT
private slots:
    void responderAnswersFromTheScript()
    {
        testing::MsgResponder boxes;
        // Steps are used up in order: expect also checks the box's text, while answer takes
        // whatever box comes next.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).answer(ui::Answer::No);
        QCOMPARE(ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問")),
                 ui::Answer::Yes);
        QCOMPARE(ui::msgBox(QStringLiteral("確定更新此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("詢問")),
                 ui::Answer::No);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("刪除詢問"));
        QCOMPARE(boxes.boxes()[0].icon, QStringLiteral("question"));
        QCOMPARE(boxes.last().answer, ui::Answer::No);
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("確定更新此筆資料?")}));
        QVERIFY(!boxes.failed());
    }

    void othersAnsweredWhenAsked()
    {
        testing::MsgResponder boxes;
        boxes.answerOthersWith(ui::Answer::Ok);
        ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QVERIFY(!boxes.failed());
    }

    void respondersNest()
    {
        testing::MsgResponder outer;
        outer.answer(ui::Answer::Ok);
        {
            // While the inner responder lives it takes the boxes; when its block ends the outer
            // one takes over again, with its single answer still unused.
            testing::MsgResponder inner;
            inner.answer(ui::Answer::Ok);
            ui::msgBox(QStringLiteral("inner"));
            QCOMPARE(inner.count(), 1);
        }
        ui::msgBox(QStringLiteral("outer"));
        QCOMPARE(outer.texts(), QStringList{QStringLiteral("outer")});
    }

    // The rules are enforced: each of these test functions must fail, and none may hang.
    void brokenRulesFailTheTest_data()
    {
        // Each row names a SelfCheck function and a part of the message its failure must print.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unscripted box") << "unscriptedBox" << "unexpected critical box [錯誤] \"引數錯誤\"";
        QTest::newRow("another text") << "wrongText" << "expected the box \"資料儲存完畢!\"";
        QTest::newRow("an answer the box lacks") << "answerNotOffered" << "scripted answer Yes is not a button";
        QTest::newRow("a box never shown") << "boxNeverShown" << "never shown: \"確定離開系統嗎？\"";
        QTest::newRow("an unexpected dialog") << "unexpectedDialog" << "unexpected dialog frm密碼";
        QTest::newRow("another dialog") << "wrongDialog" << "expected the dialog frm客戶輔助視窗";
        QTest::newRow("a missing control") << "missingControl" << "no control named txt銀行代號";
    }
    void brokenRulesFailTheTest()
    {
        QFETCH(QString, function);
        QFETCH(QString, message);
        QProcess p;
        // The function name as argument makes QtTest run just that function, so the exit code and
        // output belong to one broken rule.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/testing_selfcheck"), {function});
        // Half a minute is the limit for a child that hangs, for instance in a dialog nobody
        // closes.
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() != 0, qPrintable(out));
        // A nonzero exit code alone could come from a crash or an unknown function name, so the
        // FAIL line must name this function and the output must give the expected reason.
        QVERIFY2(out.contains(QStringLiteral("FAIL!  : SelfCheck::") + function), qPrintable(out));
        QVERIFY2(out.contains(message), qPrintable(out));
    }

    // The counterpart to the broken rules: without it, helpers that failed every test would still
    // satisfy the checks above.
    void scriptedRunPasses()
    {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/testing_selfcheck"),
                {QStringLiteral("allAsScripted")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().constData());
    }

    void driverChoosesInALookup()
    {
        Lookup lookup;
        testing::ModalDriver dialogs;
        // The step is queued first because execModal does not return until the dialog closes; the
        // function runs while it is open.
        dialogs.next(QStringLiteral("frm客戶輔助視窗"), [](QDialog& d) {
            auto* list = testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1"));
            // Inside the lambda a failed QVERIFY leaves just the lambda; the test function goes on
            // after execModal.
            QVERIFY(list);
            QVERIFY(list->view()->hasFocus());
            // The keys are sent to the dialog and reach the list through its focus. Down moves
            // from row 1 (A1) to row 2 (A2), and Return chooses it.
            testing::press(&d, Qt::Key_Down);
            testing::press(&d, Qt::Key_Return);
        });
        QCOMPARE(ui::execModal(lookup), int(QDialog::Accepted));
        QCOMPARE(lookup.chosen, (QStringList{QStringLiteral("A2"), QStringLiteral("乙")}));
        QCOMPARE(dialogs.opened(), QStringList{QStringLiteral("frm客戶輔助視窗")});
        QCOMPARE(dialogs.pending(), 0);
    }

    void driverLeavingTheDialogOpenRejectsIt()
    {
        Lookup lookup;
        testing::ModalDriver dialogs;
        // The step returns without closing the dialog, so the driver has to reject it or execModal
        // would never return.
        dialogs.next([](QDialog&) {});
        QCOMPARE(ui::execModal(lookup), int(QDialog::Rejected));
        testing::ModalDriver again;
        // Right-clicking row 2 leaves the current row at 1, so the choice is A1 and not A2.
        again.next([](QDialog& d) { testing::clickRow(testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1")), 2, Qt::RightButton); });
        QCOMPARE(ui::execModal(lookup), int(QDialog::Accepted));
        QCOMPARE(lookup.chosen.first(), QStringLiteral("A1")); // the right button takes the current row
    }

    void controlsByNameAndKeys()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("frmBankbook"));
        auto* layout = new QVBoxLayout(&window);
        auto* toolbar = new QToolBar;
        QAction* save = toolbar->addAction(QStringLiteral("儲存"));
        save->setObjectName(QStringLiteral("save"));
        auto* code = new QLineEdit;
        code->setObjectName(QStringLiteral("txt銀行代號"));
        auto* name = new QLineEdit;
        name->setObjectName(QStringLiteral("txt銀行名稱"));
        auto* sheet = new grid::SheetGrid;
        sheet->setObjectName(QStringLiteral("fml明細"));
        sheet->setMaxRow(10);
        for (QWidget* w : {static_cast<QWidget*>(toolbar), static_cast<QWidget*>(code), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(sheet)})
            layout->addWidget(w);
        ui::KeyPreview preview(&window);
        // Return then moves the focus from the code box to the name box, which the typing below
        // depends on.
        preview.setEnterAsTab(true);
        QStringList keys;
        preview.onKeyDown = [&](ui::KeyDown& k) {
            if (k.key == Qt::Key_F8) {
                keys << QStringLiteral("F8");
                k.consumed = true;
            }
        };
        QVERIFY(testing::showActive(&window));
        QCOMPARE(testing::findAction(&window, QStringLiteral("save")), save);
        auto* box = testing::find<QLineEdit>(&window, QStringLiteral("txt銀行代號"));
        QCOMPARE(box, code);
        QCOMPARE(testing::find<QWidget>(&window, QStringLiteral("frmBankbook")), &window);
        box->setFocus();
        // Aimed at the window, the text goes to whichever box has the focus, here the code box.
        testing::type(&window, QStringLiteral("0001"));
        testing::press(&window, Qt::Key_Return); // on to the next field
        testing::type(&window, QStringLiteral("台灣銀行 x"));
        testing::press(&window, Qt::Key_F8);
        QCOMPARE(code->text(), QStringLiteral("0001"));
        QCOMPARE(name->text(), QStringLiteral("台灣銀行 x"));
        QCOMPARE(keys, QStringList{QStringLiteral("F8")});
        // Into a grid: a click makes the cell current, typing edits it.
        testing::clickCell(sheet, 2, 3);
        testing::type(sheet, QStringLiteral("甲乙"));
        // Tab commits the typed text in row 2, column 3 and moves on to column 4.
        testing::press(sheet, Qt::Key_Tab);
        QCOMPARE(sheet->cellText(2, 3), QStringLiteral("甲乙"));
        QCOMPARE(sheet->currentCol(), 4);
        testing::doubleClickCell(sheet, 2, 3);
        QVERIFY(sheet->isEditing());
    }
};

QTEST_MAIN(TestTesting)
#include "tst_testing.moc"
