/*
 * Builds a fixed-size dialog with two text boxes for the print offsets and moves their text
 * between the boxes and the database. The constructor creates the controls, connects keys and
 * buttons, and ends by loading the stored values. Loading and saving each open a connection for
 * that call alone, so none is held while the user types. Exceptions from either are caught here
 * and shown as a message.
 */
#include "frmoffsets.h"

#include "invoices.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recordform.h"
#include "shared/widgets/buttons.h"

#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace invoprint {

frmInvoprint_邊界設定::frmInvoprint_邊界設定(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInvoprint_邊界設定"));
    setWindowTitle(QStringLiteral("邊界設定"));
    setFont(ui::font(QStringLiteral("新細明體"), 9));
    setFixedSize(ui::twSize(3390, 2460));

    // The QRect merely carries x, y, width and height in twips; ui::twRect converts them when the
    // geometry is set.
    auto caption = [this](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
    };
    auto box = [this](const char* name, QRect r) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        e->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
        ui::limitBytes(e, 8);
        return e;
    };
    caption("lbl代號(0)", "上:", {780, 300, 330, 240});
    txt上 = box("txt上", {1260, 240, 1215, 375});
    caption("lbl代號(1)", "左:", {780, 900, 330, 240});
    txt左 = box("txt左", {1260, 840, 1215, 375});
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), {180, 1620, 1395, 645});
    scmd取消 = orvane::MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), {1800, 1620, 1395, 645});
    setTabOrder(txt上, txt左);
    setTabOrder(txt左, scmd確定);
    setTabOrder(scmd確定, scmd取消);

    connect(scmd確定, &QPushButton::clicked, this, [this] {
        儲存資料();
        accept();
    });
    connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* f = focusWidget();
        // Codes below 32, such as Backspace (8), bypass the filter so that editing keys still
        // work.
        if ((f == txt上 || f == txt左) && k.ch >= 32 && k.ch <= 0xFFFF)
            k.ch = char32_t(orvane::FilterKey(int(k.ch), 1));
    };

    orvane::fields::ClearForm(this);
    orvane::CenterForm(this);
    // Loading follows ClearForm so that the clearing cannot wipe loaded texts.
    取得資料();
}

void frmInvoprint_邊界設定::取得資料()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        const invoprint::Offsets o = invoprint::ReadOffsets(conn);
        // Both boxes are set after the read has returned, so an exception changes neither.
        txt上->setText(o.top);
        txt左->setText(o.left);
    } catch (const std::exception& e) {
        // The wait object lives until the function returns, so the cursor is restored by hand
        // before the message opens.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得資料錯誤"));
    }
}

bool frmInvoprint_邊界設定::儲存資料()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        // The texts are passed as typed, with no conversion to numbers here.
        invoprint::SaveOffsets(conn, {txt上->text(), txt左->text()});
        return true;
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存資料錯誤"));
        return false;
    }
}

} // namespace invoprint
