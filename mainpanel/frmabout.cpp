/*
 * Builds the fixed-size about dialog in its constructor: a title, a version line and a confirm
 * button that closes it, with the window placed only once its size is settled.
 */
#include "frmabout.h"

#include "frmsignin.h"
#include "menuwindows.h"

#include "platform/ui/fonts.h"
#include "shared/core/values/fields.h"

#include <QLabel>
#include <QPushButton>

namespace mainpanel {

ORVANE_MENU_WINDOW(frm關於系統);

frm關於系統::frm關於系統(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm關於系統"));
    setWindowTitle(QStringLiteral("關於本系統"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    setFixedSize(320, 160);

    lbl系統名稱 = new QLabel(QStringLiteral("Orvane 製版業務管理系統"), this);
    lbl系統名稱->setObjectName(QStringLiteral("lbl系統名稱"));
    lbl系統名稱->setFont(ui::font(QStringLiteral("標楷體"), 14, true));
    lbl系統名稱->setGeometry(20, 20, 280, 32);
    lbl系統名稱->setAlignment(Qt::AlignCenter);
    // mid(1) drops the first character of the shared version text, because this label puts its own
    // prefix there.
    lbl版本 = new QLabel(QStringLiteral("版本:") + MainProgramVersionText().mid(1), this);
    lbl版本->setObjectName(QStringLiteral("lbl版本"));
    lbl版本->setGeometry(20, 62, 280, 26);
    lbl版本->setAlignment(Qt::AlignCenter);
    cmd確定 = new QPushButton(QStringLiteral("確定"), this);
    cmd確定->setObjectName(QStringLiteral("cmd確定"));
    cmd確定->setGeometry(115, 108, 90, 30);
    QObject::connect(cmd確定, &QPushButton::clicked, this, [this] { close(); });
    // Comes after setFixedSize, since the position is worked out from the window's size.
    orvane::CenterForm(this);
}

} // namespace mainpanel
