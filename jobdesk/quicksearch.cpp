/*
 * Asks for a job number in a small modal dialog and hands back the number if such a job is stored.
 * 確定 tidies the typed text and lets FindJobNumber query the database; its code decides whether the
 * dialog closes or stays open for another try. The answer travels in found_, which QuickSearch
 * reads once the dialog has closed.
 */
#include "quicksearch.h"

#include "jobstore.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


using orvane::TrimBlanks;

namespace jobdesk {

frm速查::frm速查(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm速查"));
    setWindowTitle(QStringLiteral("速查"));
    setFixedSize(ui::twSize(3900, 1500));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(ui::twRect(120, 120, 3660, 600));
    lbl代號 = new QLabel(QStringLiteral("工單單號:"), Frame1);
    lbl代號->setObjectName(QStringLiteral("lbl代號"));
    lbl代號->setGeometry(ui::twRect(120, 150, 1000, 330));
    txt工單單號 = new QLineEdit(Frame1);
    txt工單單號->setObjectName(QStringLiteral("txt工單單號"));
    txt工單單號->setGeometry(ui::twRect(1140, 120, 2300, 360));
    txt工單單號->setMaxLength(9);
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {840, 840, 1000, 420});
    scmd取消 = orvane::MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取消"), {2040, 840, 1000, 420});
    // setText puts the cursor at the end, so its place is kept and restored for typing in
    // mid-text. textEdited is not emitted by setText, so this does not call itself.
    connect(txt工單單號, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = txt工單單號->cursorPosition();
        txt工單單號->setText(t.toUpper());
        txt工單單號->setCursorPosition(at);
    });
    connect(txt工單單號, &QLineEdit::returnPressed, this, [this] { 確定(); });
    connect(scmd確定, &QPushButton::clicked, this, [this] { 確定(); });
    connect(scmd取消, &QPushButton::clicked, this, [this] {
        found_.clear();
        reject();
    });
}

int frm速查::FindJobNumber()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        return jobdesk::JobExists(conn, TrimBlanks(txt工單單號->text())) ? 0 : 1;
    } catch (const db::Error& e) {
        // The normal cursor comes back before the box opens, since the box waits for the user.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("搜尋工單單號錯誤"));
        return 9;
    }
}

void frm速查::確定()
{
    const QString number = TrimBlanks(txt工單單號->text()).toUpper();
    // An empty box is a valid answer, not an error: the dialog closes with "".
    if (number.isEmpty()) {
        found_.clear();
        accept();
        return;
    }
    switch (FindJobNumber()) {
    case 0:
        found_ = number;
        accept();
        break;
    case 1:
        ui::msgBox(QStringLiteral("找不到工單單號「") + number + QStringLiteral("」!"), ui::Exclamation, QStringLiteral("訊息"));
        txt工單單號->setFocus(Qt::OtherFocusReason);
        txt工單單號->selectAll();
        break;
    // Code 9 has already shown its error; the dialog stays open with the text as typed.
    default:
        break;
    }
}

QString QuickSearch(QWidget* parent)
{
    frm速查 w(parent);
    ui::execModal(w);
    return TrimBlanks(w.found());
}

} // namespace jobdesk
