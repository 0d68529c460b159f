/*
 * Builds a fixed-size dialog that offers two clearing scopes and has ClearDatabase empty the
 * database of the current session. The constructor lays out the controls and connects the two
 * buttons to ClearClicked() and close(). Nothing is read from the options until the user has
 * confirmed; then the state of the second one alone decides the scope. Success and a database
 * error both end in a message box and leave the window open.
 */
#include "frmclear.h"

#include "maintenance.h"

#include "platform/db/db.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace sysmaint {

namespace {

// A click on the caption that continues the second option selects that option.
class CaptionClick : public QObject {
public:
    // The caption is also this object's parent, so the filter is deleted along with the label and
    // nobody has to keep the pointer from new.
    CaptionClick(QLabel* caption, QRadioButton* option) : QObject(caption), option_(option)
    {
        caption->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The release of any mouse button counts. Checking the option unchecks its sibling, and
        // the event is passed on, so the label still handles it as usual.
        if (e->type() == QEvent::MouseButtonRelease)
            option_->setChecked(true);
        return QObject::eventFilter(watched, e);
    }

private:
    QRadioButton* option_;
};

} // namespace

frm資料庫資料清除::frm資料庫資料清除(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料庫資料清除"));
    setWindowTitle(QStringLiteral("資料庫資料清除"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(9480, 4140));

    Label1 = new QLabel(QStringLiteral("注意：執行下面動作將永遠刪除資料。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twRect(1320, 300, 7800, 420));
    // palette() hands out a copy; the colour takes effect when the copy is set back.
    QPalette warn = Label1->palette();
    warn.setColor(QPalette::WindowText, ui::vbColor(0x0000C0));
    Label1->setPalette(warn);
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(ui::tw(600), ui::tw(600)));
    Image1->setGeometry(ui::twRect(360, 240, 720, 720));

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(ui::twRect(360, 1080, 8760, 1620));
    // Both options have Frame1 as parent, which makes Qt treat them as exclusive. With different
    // parents both could be checked at once.
    opt選擇0 = new QRadioButton(QStringLiteral("清除資料庫中所有資料。"), Frame1);
    opt選擇0->setObjectName(QStringLiteral("opt選擇(0)"));
    opt選擇0->setGeometry(ui::twRect(240, 240, 8280, 420));
    opt選擇1 = new QRadioButton(QStringLiteral("清除資料庫中所有資料 "), Frame1);
    opt選擇1->setObjectName(QStringLiteral("opt選擇(1)"));
    // The option ends at 240 + 3000 = 3240, exactly where lbl starts, so the two read as one
    // sentence. The label carries the long part because it can wrap.
    opt選擇1->setGeometry(ui::twRect(240, 780, 3000, 420));
    lbl = new QLabel(QStringLiteral("(但保留「片語」、「牌價」、「版材」、「科目」、「備註預設」、  「物料」資料)。"), Frame1);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setWordWrap(true);
    lbl->setGeometry(ui::twRect(3240, 720, 5400, 780));
    new CaptionClick(lbl, opt選擇1);
    // The preset is the option that keeps the reference lists.
    opt選擇1->setChecked(true);

    cmd清除資料 = orvane::MakeButton(this, QStringLiteral("cmd清除資料"), QStringLiteral("清除資料"),
                                     QRect(2520, 3000, 1800, 600));
    cmd離開 = orvane::MakeButton(this, QStringLiteral("cmd離開"), QStringLiteral("回前畫面"), QRect(5160, 3000, 1800, 600));
    connect(cmd清除資料, &QPushButton::clicked, this, [this] { ClearClicked(); });
    connect(cmd離開, &QPushButton::clicked, this, [this] { close(); });
    orvane::CenterForm(this);
}

void frm資料庫資料清除::ClearClicked()
{
    // Any answer but Yes leaves before the database is touched.
    if (ui::msgBox(QStringLiteral("確定清除資料嗎？"), ui::YesNo | ui::Question, QStringLiteral("詢問")) != ui::Answer::Yes)
        return;
    ui::WaitCursor wait;
    try {
        // True keeps the reference lists, false clears them too.
        ClearDatabase(orvane::ctx.ConnectionString, opt選擇1->isChecked());
    } catch (const db::Error& e) {
        // The cursor goes back before the box opens, since the box blocks until it is answered.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("刪除資料庫資料錯誤"));
        return;
    }
    wait.restore();
    ui::msgBox(QStringLiteral("資料清除完畢！"), ui::Information, QStringLiteral("訊息"));
}

} // namespace sysmaint
