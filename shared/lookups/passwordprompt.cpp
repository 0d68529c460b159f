/*
 * Shows a modal prompt for one password, has it checked against the column the caller named and
 * reports a bool. Enter in the box and the OK button run the same check, while Esc, cancel and the
 * close box leave the flag at its initial false. AskOperationPassword covers the whole exchange:
 * it builds the prompt, runs it modally and reads the flag.
 */
#include "shared/lookups/passwordprompt.h"

#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "shared/core/session/security.h"
#include "shared/lookups/dialogparts.h"
#include "shared/widgets/buttons.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm密碼::frm密碼(const QString& column, QWidget* parent) : QDialog(parent), column_(column)
{
    // Esc answers the prompt as its cancel does.
    ui::keepEscape(*this);
    using namespace orvane::detail;
    SetUpDialog(this, QStringLiteral("frm密碼"), QStringLiteral("密碼"), 3840, 1860);
    Frame1 = AddControl<QFrame>(this, QStringLiteral("Frame1"), 120, 90, 3600, 900);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    lbl代號 = AddControl<QLabel>(Frame1, QStringLiteral("lbl代號"), 180, 270, 1200, 375);
    lbl代號->setText(QStringLiteral("密      碼:"));
    ui::fitCaption(lbl代號);
    txt密碼 = AddControl<QLineEdit>(Frame1, QStringLiteral("txt密碼"), 1440, 255, 1980, 405);
    txt密碼->setEchoMode(QLineEdit::Password);
    txt密碼->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    txt密碼->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui::limitBytes(txt密碼, 10);
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"), QRect(720, 1170, 1080, 465));
    scmd取消 = orvane::MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"), QRect(2040, 1170, 1080, 465));
    setTabOrder(txt密碼, scmd確定);
    setTabOrder(scmd確定, scmd取消);

    // Enter in the password box is OK; elsewhere it moves on as Tab does.
    keys_ = new ui::KeyPreview(this);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        if (k.ch != U'\r')
            return;
        if (focusWidget() == txt密碼) {
            k.ch = 0;
            確定();
        } else {
            ui::enterAsTab(k);
        }
    };
    QObject::connect(scmd確定, &QPushButton::clicked, this, [this] { 確定(); });
    QObject::connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    txt密碼->clear();
    CenterOnScreen(this);
}

void frm密碼::確定()
{
    // The flag is only ever raised here, and the prompt closes on either outcome. A wrong password
    // therefore gives no second try, and the caller sees the same false as after a cancel.
    if (orvane::CheckOperationPassword(column_, txt密碼->text()))
        confirmed_ = true;
    accept();
}

namespace orvane {

bool AskOperationPassword(const QString& column, QWidget* parent)
{
    frm密碼 prompt(column, parent);
    // The modal result cannot serve as the answer, because 確定() accepts on a wrong password too;
    // only confirmed() tells the two apart.
    ui::execModal(prompt);
    return prompt.confirmed();
}

} // namespace orvane
