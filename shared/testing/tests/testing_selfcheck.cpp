// Tests written to break the helpers' rules. tst_testing runs each function of this
// program and checks that the helpers failed it (and that nothing hung).
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QDialog>
#include <QtTest>

// Breaks one rule of the box responder, the modal driver or the control lookup in each function
// but the last, which keeps to its script and must pass. Scripts are set before the box or dialog
// opens, because the call blocks until it is answered. The function names and texts are matched by
// tst_testing, so a change here needs the same change in its table.
class SelfCheck : public QObject {
    Q_OBJECT
private slots:
    void unscriptedBox()
    {
        testing::MsgResponder boxes;
        ui::msgBox(QStringLiteral("引數錯誤"), ui::Critical, QStringLiteral("錯誤"));
    }
    void wrongText()
    {
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        ui::msgBox(QStringLiteral("資料更新完畢!"), ui::Information, QStringLiteral("資料更新"));
    }
    void answerNotOffered()
    {
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Yes);
        // The box is given no button flags, so Yes is not among the answers it offers.
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
    }
    void boxNeverShown()
    {
        testing::MsgResponder boxes;
        // Nothing opens a box, so the leftover step can be reported only when the responder goes
        // out of scope.
        boxes.expect(QStringLiteral("確定離開系統嗎？"), ui::Answer::Yes);
    }
    void unexpectedDialog()
    {
        testing::ModalDriver dialogs;
        QDialog d;
        d.setObjectName(QStringLiteral("frm密碼"));
        ui::execModal(d);
    }
    void wrongDialog()
    {
        testing::ModalDriver dialogs;
        dialogs.accept(QStringLiteral("frm客戶輔助視窗"));
        QDialog d;
        d.setObjectName(QStringLiteral("frm廠商輔助視窗"));
        ui::execModal(d);
    }
    void missingControl()
    {
        QWidget w;
        w.setObjectName(QStringLiteral("frmBankbook"));
        testing::find<QWidget>(&w, QStringLiteral("txt銀行代號"));
    }
    void allAsScripted()
    {
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::No);
        QCOMPARE(ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問")),
                 ui::Answer::No);
        testing::ModalDriver dialogs;
        dialogs.accept();
        QDialog d;
        QCOMPARE(ui::execModal(d), int(QDialog::Accepted));
    }
};

QTEST_MAIN(SelfCheck)
#include "testing_selfcheck.moc"
