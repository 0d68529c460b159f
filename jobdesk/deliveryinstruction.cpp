/*
 * Takes one job's instruction text from the database into a modal editor and, on a separate call,
 * back again. EditDeliveryInstruction reads, shows the dialog and hands back the confirmed text
 * without storing it; the caller stores it by passing it to SaveDeliveryInstruction. Each of the
 * two opens its own connection, trims the job number and turns a database error into a message,
 * while the read and write functions beneath them use the number as given and let the error
 * through.
 */
#include "deliveryinstruction.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QPlainTextEdit>
#include <QPushButton>


using orvane::TrimBlanks;

namespace jobdesk {

// text_ is both input and result: it keeps the given text until 確定 replaces it.
frm送貨交代::frm送貨交代(const QString& text, QWidget* parent) : QDialog(parent), text_(text)
{
    // Esc closes the dialog as its cancel does.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm送貨交代"));
    setWindowTitle(QStringLiteral("送貨交代"));
    setFixedSize(ui::twSize(8775, 3800));
    txt送貨交代 = new QPlainTextEdit(this);
    txt送貨交代->setObjectName(QStringLiteral("txt送貨交代"));
    txt送貨交代->setGeometry(ui::twRect(60, 60, 8655, 3015));
    txt送貨交代->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt送貨交代->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt送貨交代->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = txt送貨交代->font();
    f.setPointSize(12);
    txt送貨交代->setFont(f);
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral(" 確 定     "), {5700, 3180, 1400, 480});
    scmd取消 = orvane::MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), {7260, 3180, 1400, 480});
    txt送貨交代->setPlainText(text_);
    // The text is taken before accept() ends the dialog, and is left untrimmed;
    // WriteDeliveryInstruction trims it.
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        text_ = txt送貨交代->toPlainText();
        accept();
    });
    // Cancel, Esc and the close box leave the instruction as it was.
    connect(scmd取消, &QPushButton::clicked, this, &QDialog::reject);
}

QString ReadDeliveryInstruction(const db::Connection& conn, const QString& jobNumber)
{
    const QVariant v = conn.scalar(QStringLiteral(R"(select "交代" from "製版資料" where "工單單號" = ?)"), {jobNumber});
    return TrimBlanks(db::valueText(v));
}

void WriteDeliveryInstruction(db::Connection& conn, const QString& jobNumber, const QString& text)
{
    conn.exec(QStringLiteral(R"(update "製版資料" set "交代" = ? where "工單單號" = ?)"), {TrimBlanks(text), jobNumber});
}

std::optional<QString> EditDeliveryInstruction(const QString& jobNumber, QWidget* parent)
{
    QString stored;
    {
        // The inner block ends the wait cursor before the dialog opens; on an error it is restored
        // earlier, ahead of the message.
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            stored = ReadDeliveryInstruction(conn, TrimBlanks(jobNumber));
        } catch (const db::Error& e) {
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("取得送貨交代錯誤"));
            return std::nullopt;
        }
    }
    frm送貨交代 w(stored, parent);
    ui::execModal(w);
    // A confirmed empty text comes back as a value holding "", which empties the instruction when
    // saved; none means cancelled or not read.
    if (!w.confirmed())
        return std::nullopt;
    return w.text();
}

bool SaveDeliveryInstruction(const QString& jobNumber, const QString& text)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        WriteDeliveryInstruction(conn, TrimBlanks(jobNumber), text);
        return true;
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存送貨交代錯誤"));
        return false;
    }
}

} // namespace jobdesk
