/*
 * Checks message boxes, modal dialogs, the wait cursor and Qt's translated texts, partly through
 * installed handlers and hooks and partly on real windows. Calls such as showMsgBox() and exec()
 * block, so a test queues a zero timer or installs a hook first; that code then runs inside the
 * nested event loop, looks at the window and closes it. Results go into locals of the test, which
 * are compared after the loop has ended. Handler and hook are process-wide, so cleanup() takes
 * them out between tests.
 */
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/translations.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// Lets an Answer travel in a QVariant, which the data columns and QFETCH below rely on.
Q_DECLARE_METATYPE(ui::Answer)


class TestBoxes : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, a failed one included. The
    // installed lambdas capture locals of the test by reference, so one left in place would refer
    // to variables that are gone.
    void cleanup()
    {
        ui::setMsgBoxHandler({});
        ui::setModalHook({});
    }

    void handlerSeesTheBox()
    {
        QList<ui::MsgBoxRequest> seen;
        ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
            seen.append(r);
            // The default of this box would be Yes, so a No can come only from the handler.
            return ui::Answer::No;
        });
        const ui::Answer a = ui::msgBox(QStringLiteral("確定要刪除此筆資料?"),
                                        ui::YesNo | ui::Question, QStringLiteral("刪除詢問"));
        QCOMPARE(a, ui::Answer::No);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("確定要刪除此筆資料?"));
        QCOMPARE(seen[0].title, QStringLiteral("刪除詢問"));
        // QCOMPARE wants the same type on both sides, hence the cast from the enumeration to the
        // unsigned that icon() returns.
        QCOMPARE(seen[0].icon(), unsigned(ui::Question));
        QCOMPARE(seen[0].buttons(), unsigned(ui::YesNo));
        QCOMPARE(ui::iconName(seen[0].style), QStringLiteral("question"));
    }

    void missingTitleIsTheProgramName()
    {
        // No title is passed below, so msgBox() fills the application's name in before it calls
        // the handler. The name stays set for the tests that run later.
        QCoreApplication::setApplicationName(QStringLiteral("Bankbook"));
        QString title;
        ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
            title = r.title;
            return ui::Answer::Yes;
        });
        ui::msgBox(QStringLiteral("確定離開系統嗎？"), ui::YesNo | ui::Question);
        QCOMPARE(title, QStringLiteral("Bankbook"));
    }

    void answers_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QList<ui::Answer>>("answers");
        QTest::addColumn<ui::Answer>("defaultAnswer");
        using A = ui::Answer;
        QTest::newRow("ok") << unsigned(ui::OkOnly | ui::Information) << QList<A>{A::Ok} << A::Ok;
        QTest::newRow("yes/no") << unsigned(ui::YesNo | ui::Question) << QList<A>{A::Yes, A::No} << A::Yes;
        // The style is 4 + 32 + 256 = 292; its default bits give index 1 in {Yes, No}.
        QTest::newRow("yes/no, no default") << unsigned(ui::YesNo | ui::Question | ui::DefaultButton2)
                                            << QList<A>{A::Yes, A::No} << A::No;
        QTest::newRow("ok/cancel") << unsigned(ui::OkCancel) << QList<A>{A::Ok, A::Cancel} << A::Ok;
        // 512 in the default bits gives index 2, the last of three answers.
        QTest::newRow("yes/no/cancel third") << unsigned(ui::YesNoCancel | ui::DefaultButton3)
                                             << QList<A>{A::Yes, A::No, A::Cancel} << A::Cancel;
        // Index 1 lies outside a list of one, so the first answer stands in.
        QTest::newRow("default beyond buttons") << unsigned(ui::OkOnly | ui::DefaultButton2)
                                                << QList<A>{A::Ok} << A::Ok;
    }
    // Works on the request alone: answers() and defaultAnswer() read nothing but the style, so no
    // box or handler is needed.
    void answers()
    {
        QFETCH(unsigned, style);
        QFETCH(QList<ui::Answer>, answers);
        QFETCH(ui::Answer, defaultAnswer);
        ui::MsgBoxRequest r;
        r.style = style;
        QCOMPARE(r.answers(), answers);
        QCOMPARE(r.defaultAnswer(), defaultAnswer);
    }

    // The real box: buttons, icon, plain text and the default button that Enter takes.
    void realBox()
    {
        ui::MsgBoxRequest r;
        r.text = QStringLiteral("<b>not bold</b>");
        r.title = QStringLiteral("詢問");
        r.style = ui::YesNo | ui::Question | ui::DefaultButton2;
        QString shownText;
        int buttons = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Queued before showMsgBox() blocks; the timer fires inside the box's own event loop. The
        // values are copied out because the box is destroyed by the time showMsgBox() returns.
        QTimer::singleShot(0, [&] {
            // showMsgBox() does not hand out its box, so it is found as the active modal widget.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownText = box->text();
            buttons = int(box->buttons().size());
            icon = box->icon();
            QCOMPARE(box->textFormat(), Qt::PlainText);
            // Enter takes the default button. DefaultButton2 makes that No, so the comparison
            // below would fail if the first button, Yes, had been left as the default.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ui::showMsgBox(r), ui::Answer::No);
        QCOMPARE(shownText, r.text);
        // Yes and No; without a detail no details button is added to the count.
        QCOMPARE(buttons, 2);
        QCOMPARE(icon, QMessageBox::Question);
    }

    // An engine's own text stays behind the details button, out of the clerk's sentence.
    void realBoxDetail()
    {
        ui::MsgBoxRequest r;
        r.text = QStringLiteral("資料庫正由其他工作站寫入，請稍後再試。");
        r.title = QStringLiteral("儲存錯誤");
        // Critical alone leaves the button bits at 0, which is OkOnly, so Enter answers Ok.
        r.style = ui::Critical;
        r.detail = QStringLiteral("canceling statement due to lock timeout");
        QString shownText, shownDetail;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownText = box->text();
            shownDetail = box->detailedText();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ui::showMsgBox(r), ui::Answer::Ok);
        // Equality, not a search: the detail must not have been joined to the text.
        QCOMPARE(shownText, r.text);
        QCOMPARE(shownDetail, r.detail);
    }

    // With nobody to answer, a box never hangs a program: it is written to stderr and
    // answered with its default button (a real process on the offscreen platform).
    void headlessBoxIsLogged_data()
    {
        // A string, because it is handed to the other process as a command-line argument.
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("line");
        QTest::newRow("critical ok") << QStringLiteral("16") << 1
                                     << QStringLiteral("msgBox: critical [錯誤] 引數錯誤");
        // 292 is 256 + 32 + 4: DefaultButton2, Question and YesNo. The expected exit codes, 7 here
        // and 1 above, are the numbers of Answer::No and Answer::Ok.
        QTest::newRow("question, No by default") << QStringLiteral("292") << 7
                                                 << QStringLiteral("msgBox: question [錯誤] 引數錯誤");
    }
    void headlessBoxIsLogged()
    {
        QFETCH(QString, style);
        QFETCH(int, exitCode);
        QFETCH(QString, line);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the child process alone, so the case is tested even when this program itself
        // runs on a desktop.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        // The probe is looked for beside this test's own program; its arguments are text, style
        // and title, in that order.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ui_msgbox_probe"),
                {QStringLiteral("引數錯誤"), style, QStringLiteral("錯誤")});
        // A box that did wait for an answer would show up here as a failure after 20 seconds
        // instead of blocking the run.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        // Searched for rather than compared, so other output on stderr does not fail the test.
        QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(line), qPrintable(line));
    }

    void hookDrivesTheDialog()
    {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("frm客戶輔助視窗"));
        bool wasVisible = false;
        ui::setModalHook([&](QDialog& d) {
            // Noted while the hook runs, since the dialog is hidden again by the time execModal()
            // returns.
            wasVisible = d.isVisible() && d.isModal();
            QCOMPARE(d.objectName(), QStringLiteral("frm客戶輔助視窗"));
            d.accept();
        });
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        QVERIFY(wasVisible);
        QVERIFY(!dialog.isVisible());
    }

    // With no hook on a display-less platform nobody could answer the dialog: it is
    // rejected at once instead of hanging.
    void headlessDialogWithoutHook()
    {
        // On a desktop, execModal() without a hook would really open the dialog and wait for a
        // user.
        if (!ui::isHeadless())
            QSKIP("needs the offscreen platform");
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("frm密碼"));
        QCOMPARE(ui::execModal(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void hookThatLeavesTheDialogOpenRejectsIt()
    {
        QDialog dialog;
        int calls = 0;
        // Returns with the dialog still open, so it is execModal() that has to reject it. The
        // count shows that the hook is not called a second time for the same run.
        ui::setModalHook([&](QDialog&) { ++calls; });
        QCOMPARE(ui::execModal(dialog), int(QDialog::Rejected));
        QCOMPARE(calls, 1);
    }

    // A dialog that deletes itself on closing is not touched after its run.
    void selfDeletingDialog()
    {
        // On the heap, because the dialog is deleted when it closes; the QPointer turns null at
        // that moment and so shows whether it happened.
        QPointer<QDialog> dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        ui::setModalHook([](QDialog& d) { d.accept(); });
        QCOMPARE(ui::execModal(*dialog), int(QDialog::Accepted));
        // Carries out a deletion that may still be queued, so the pointer can be checked without
        // going back to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

    void nestedDialogs()
    {
        QDialog outer;
        QDialog inner(&outer);
        inner.setObjectName(QStringLiteral("inner"));
        QStringList order;
        // One hook serves both dialogs: the call for outer runs inner from within, which enters
        // the same hook again. Outer has no object name, so the empty name stands for it in the
        // list.
        ui::setModalHook([&](QDialog& d) {
            order << (d.objectName().isEmpty() ? QStringLiteral("outer") : d.objectName());
            if (&d == &outer) {
                QCOMPARE(ui::execModal(inner), int(QDialog::Accepted));
                // 3 is neither Accepted (1) nor Rejected (0), so it shows that the value given to
                // done() comes back unchanged.
                d.done(3);
            } else {
                d.accept();
            }
        });
        QCOMPARE(ui::execModal(outer), 3);
        QCOMPARE(order, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
    }

    void waitCursorGuards()
    {
        // A cursor left over from an earlier test would spoil the comparisons that follow.
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            ui::WaitCursor outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                ui::WaitCursor inner;
                QVERIFY(ui::WaitCursor::active());
            }
            // The end of the inner guard must not take away the hourglass that the outer one still
            // holds.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // Both start as the opposite of what is expected, so the checks fail if the handler is
            // not called.
            Qt::CursorShape duringBox = Qt::WaitCursor;
            bool activeDuringBox = true;
            ui::setMsgBoxHandler([&](const ui::MsgBoxRequest&) {
                duringBox = QGuiApplication::overrideCursor()->shape();
                activeDuringBox = ui::WaitCursor::active();
                return ui::Answer::Ok;
            });
            // A box while the hourglass is up (through a pause, as the real box has).
            {
                // With a handler installed msgBox() does not reach showMsgBox(), where the real
                // box has its pause, so the test makes one itself.
                ui::WaitCursorPause pause;
                ui::msgBox(QStringLiteral("x"));
            }
            QCOMPARE(duringBox, Qt::ArrowCursor);
            QVERIFY(!activeDuringBox);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            outer.restore();
            QVERIFY(!QGuiApplication::overrideCursor());
            // A second restore(), and the destructor after it, must do nothing more; the check
            // after the block confirms that no cursor is left.
            outer.restore();
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Keys and clicks that arrive while the hourglass is up are dropped, so a second F8
    // cannot start a second save halfway through the first.
    void waitCursorHoldsInput()
    {
        QWidget w;
        auto* edit = new QLineEdit(&w);
        auto* button = new QPushButton(QStringLiteral("儲存"), &w);
        // Moved below the line edit, so that the mouse click lands on the button.
        button->move(0, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus();
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Showing the second window may have taken the activation, so the first gets it back, and
        // the focus is set anew, before input is tried.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus();
        {
            ui::WaitCursor wait;
            // Three ways in are tried: keys sent straight to the widget, a key through the window,
            // and a mouse click. Each has to be held back.
            QTest::keyClicks(edit, QStringLiteral("ab"));
            QTest::keyClick(w.windowHandle(), Qt::Key_C); // through the window system
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(edit->text(), QString());
            QCOMPARE(clicks, 0);
            edit->setText(QStringLiteral("set by the program")); // the program itself goes on
            other.close();                                       // and closes its windows
            QVERIFY(!other.isVisible());
        }
        // The guard ended with the block above, so input works again. setText() left the cursor at
        // the end, hence the "!" comes last.
        QTest::keyClicks(edit, QStringLiteral("!"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("set by the program!"));
        // One click, not two: the click made during the wait was dropped, not kept for later.
        QCOMPARE(clicks, 1);
    }

    // A dialog opened during the work, even without execModal (a printer dialog), takes
    // input; the window the work started from does not.
    void laterModalWindowTakesInput()
    {
        QWidget w;
        auto* behind = new QLineEdit(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Started before the dialog exists, which makes the dialog the later window and w the one
        // the work started from.
        ui::WaitCursor wait;
        QDialog dialog(&w);
        auto* edit = new QLineEdit(&dialog);
        bool active = false;
        QTimer::singleShot(0, [&] {
            // Stored and checked after exec(); as it starts out false, it also shows that the
            // timer's code ran.
            active = QTest::qWaitForWindowActive(&dialog);
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("ok"));
            // Sent to the window behind the dialog; its line edit has to stay empty.
            QTest::keyClicks(behind, QStringLiteral("no"));
            // Keys that come through the window system, as the user's do.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_X);
            // Ends exec(), which would otherwise keep waiting.
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(active);
        QCOMPARE(edit->text(), QStringLiteral("okx"));
        QCOMPARE(behind->text(), QString());
    }

    void dialogDuringWaitTakesInput()
    {
        ui::WaitCursor wait;
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        ui::setModalHook([&](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("ok"));
            // The arrow comes from the pause inside execModal(); once that returns, the hourglass
            // must be back, as the last check shows.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            d.accept();
        });
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QStringLiteral("ok"));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }

    // Qt's own texts in the suite's language once its translation is installed; a text
    // the translation lacks stays English.
    void qtTextsTranslated()
    {
        QVERIFY(ui::installQtTranslations());
        QVERIFY(ui::installQtTranslations()); // once is enough; again changes nothing
        // Made after the translation is installed, so that its buttons pick up the translated
        // texts.
        QMessageBox box(QMessageBox::Question, QStringLiteral("詢問"), QStringLiteral("確定?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const QString yes = box.button(QMessageBox::Yes)->text();
        const QString no = box.button(QMessageBox::No)->text();
        QCOMPARE(yes, QCoreApplication::translate("QPlatformTheme", "&Yes"));
        // Looks for the character instead of comparing the whole text, which may carry a mnemonic
        // as the source text "&Yes" does.
        QVERIFY2(yes.contains(u'是'), qPrintable(yes));
        QVERIFY2(no.contains(u'否'), qPrintable(no));
        QVERIFY(box.button(QMessageBox::Cancel)->text() != QLatin1String("Cancel"));
        // translate() hands back the source text when it finds no translation.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "no such text"), QStringLiteral("no such text"));
    }
};

// Supplies main(), which creates the application and runs the slots above. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestBoxes)
#include "tst_ui_boxes.moc"
