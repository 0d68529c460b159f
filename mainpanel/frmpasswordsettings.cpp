/*
 * Builds and runs the window for changing three operation passwords kept in one table row. Loading
 * reads the stored values into stored_, and showStored turns them into hints, because a box never
 * receives a stored value. Saving decides box by box through the modified flag: a modified box
 * supplies a new value, an untouched one passes its entry of stored_ through. boxes(), stored_ and
 * the column lists are matched by index, so their order has to stay the same.
 */
#include "frmpasswordsettings.h"

#include "menuwindows.h"

#include "platform/db/db.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/session/security.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recorddescription.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>

namespace mainpanel {

ORVANE_MENU_WINDOW(frm密碼設定);

using namespace orvane;

namespace {

// Placeholder of a box whose stored value is not empty; it is no content, so text() still returns
// an empty string.
const QString kSetHint = QStringLiteral("（已設定）");

// Works in fractions of the size, so the shackle meets the body at any scale. For 60 by 76 the
// half circle ends at mid-height of its rectangle, y 25, and the two lines carry on to y 34, where
// the body begins. The body is painted later and covers their ends.
QPixmap padlock(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.setPen(QPen(QColor(90, 90, 90), w * 0.09));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.25, h * 0.08, w * 0.5, h * 0.5), 0, 180 * 16);
    p.drawLine(QPointF(w * 0.25, h * 0.33), QPointF(w * 0.25, h * 0.45));
    p.drawLine(QPointF(w * 0.75, h * 0.33), QPointF(w * 0.75, h * 0.45));
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(QColor(230, 180, 40));
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.45, w * 0.76, h * 0.5), 4, 4);
    p.setBrush(QColor(90, 60, 0));
    p.drawEllipse(QPointF(w * 0.5, h * 0.65), w * 0.07, w * 0.07);
    return pm;
}

} // namespace

frm密碼設定::frm密碼設定(QWidget* parent)
    : SettingsForm(QStringLiteral("frm密碼設定"), QStringLiteral("密碼設定"),
                     {QStringLiteral("exit"), QStringLiteral("save")}, parent)
{
    QWidget* c = centralWidget();
    const QStringList captions = {QStringLiteral("登入密碼設定:"), QStringLiteral("製版儲存密碼:"),
                                  QStringLiteral("批價密碼:"), QStringLiteral("注意：大小寫英文字母需完全符合。")};
    for (int i = 0; i < 4; ++i) {
        Label1[size_t(i)] = new QLabel(captions[i], c);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[size_t(i)]->setGeometry(96, 18 + i * 38, i == 3 ? 300 : 120, 26);
    }
    Label1[3]->setStyleSheet(QStringLiteral("color: #b00000;"));
    txt密碼設定 = addBox(QStringLiteral("txt密碼設定"), QRect(220, 18, 150, 26));
    txt製版儲存 = addBox(QStringLiteral("txt製版儲存"), QRect(220, 56, 150, 26));
    txt批價 = addBox(QStringLiteral("txt批價"), QRect(220, 94, 150, 26));
    for (QLineEdit* e : boxes()) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->setMaxLength(10);
        // Once the user types in a box, what it holds is the new password.
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { e->setPlaceholderText(QString()); });
    }
    // Delete or Backspace in an empty box erases the password that is set.
    auto keyDown = keys_->onKeyDown;
    // An erasing key in an empty box changes no text, so Qt would not mark the box modified;
    // setting the flag by hand makes the next save replace the stored value instead of keeping it.
    // The handler installed before is still called for each key.
    keys_->onKeyDown = [this, keyDown](ui::KeyDown& k) {
        if (k.key == Qt::Key_Delete || k.key == Qt::Key_Backspace)
            for (QLineEdit* e : boxes())
                if (e == focusWidget() && e->text().isEmpty()) {
                    e->setModified(true);
                    e->setPlaceholderText(QString());
                }
        keyDown(k);
    };
    Picture1 = new QLabel(c);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(18, 22, 64, 80);
    Picture1->setPixmap(padlock(QSize(60, 76)));
    setTabOrder(txt密碼設定, txt製版儲存);
    setTabOrder(txt製版儲存, txt批價);
    StatusBar1->showMessage(QStringLiteral("未輸入的密碼保持不變"));
    setFixedSize(400, 250);
}

std::array<QLineEdit*, 3> frm密碼設定::boxes() const
{
    // kOperationPasswordColumns: 製版儲存, 批價, 密碼設定.
    return {txt製版儲存, txt批價, txt密碼設定};
}

// Resets the modified flags along with the hints, so it has to follow a save as well as a load;
// otherwise a box already saved would count as changed again.
void frm密碼設定::showStored()
{
    const auto b = boxes();
    for (size_t i = 0; i < b.size(); ++i) {
        b[i]->setModified(false);
        b[i]->setPlaceholderText(stored_[i].isEmpty() ? QString() : kSetHint);
    }
}

void frm密碼設定::LoadPasswordSettings()
{
    fields::ClearForm(centralWidget());
    stored_.fill(QString());
    // Lets the window paint its cleared boxes before the query blocks the thread.
    QApplication::processEvents();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(QStringLiteral(R"(select "製版儲存", "批價", "密碼設定" from "密碼檔")"));
        if (!rows.empty())
            for (size_t i = 0; i < stored_.size(); ++i)
                stored_[i] = TrimBlanks(rows.first().text(int(i)));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得密碼資料錯誤"));
    }
    showStored();
}

// The old row is deleted and a new one inserted in one transaction, so a successful save leaves
// one row whether the table had one or none.
bool frm密碼設定::SavePasswordSettings()
{
    ui::WaitCursor wait;
    std::array<QString, 3> values;
    const auto b = boxes();
    try {
        for (size_t i = 0; i < b.size(); ++i)
            values[i] = b[i]->isModified() ? StoredOperationPassword(b[i]->text()) : stored_[i];
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        db::Transaction tx(conn);
        conn.exec(QStringLiteral(R"(delete from "密碼檔")"));
        conn.exec(db::insertStatement(QStringLiteral("密碼檔"),
                                      {QStringLiteral("製版儲存"), QStringLiteral("批價"), QStringLiteral("密碼設定")}),
                  {values[0], values[1], values[2]});
        tx.commit();
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return false;
    }
    // Taken over only after the commit: a failed save leaves stored_ and the modified flags as
    // they were, so the user can save again.
    stored_ = values;
    showStored();
    wait.restore();
    ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
    return true;
}

} // namespace mainpanel
