/*
 * Asks in a modal box for a number and a date, and hands both back trimmed. The constructor lays
 * out the controls and picks the labels and the number's byte limit by the kind; the first show
 * then fills in the proposed number and today's date. The date is padded when its box loses the
 * focus and once more on confirming. The answer is stored only on confirming, so AskCopy, which
 * reads it after the modal loop has ended, returns nothing in the other cases.
 */
#include "shared/lookups/copydialog.h"

#include "platform/ui/bytelimit.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/dialogparts.h"
#include "shared/widgets/buttons.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// kind is compared with the constructor's argument to find the row; numberLimit is counted in
// bytes, not in characters.
struct KindTexts {
    const char16_t* kind;
    const char16_t* numberLabel;
    const char16_t* dateLabel;
    int numberLimit;
};

constexpr KindTexts kKinds[] = {
    {u"工單", u"新工單單號:", u"新工單日期:", 10},
    {u"報價", u"新報價單號:", u"新報價日期:", 10},
    {u"錯誤記錄", u"新  單  號:", u"新  日  期:", 10},
};

} // namespace

frm複製資料::frm複製資料(const QString& kind, const QString& proposedNumber, QWidget* parent)
    : QDialog(parent), proposedNumber_(proposedNumber)
{
    using namespace orvane::detail;
    SetUpDialog(this, QStringLiteral("frm複製資料"), QStringLiteral("複製資料"), 4320, 2100);
    lbl代號 = AddControl<QLabel>(this, QStringLiteral("lbl代號"), 240, 300, 1560, 375);
    txt代號 = AddControl<QLineEdit>(this, QStringLiteral("txt代號"), 1860, 255, 2160, 405);
    lbl日期 = AddControl<QLabel>(this, QStringLiteral("lbl日期"), 240, 840, 1560, 375);
    txt日期 = AddControl<QLineEdit>(this, QStringLiteral("txt日期"), 1860, 795, 1260, 405);
    ui::limitBytes(txt日期, 7);
    scmd複製 = orvane::MakeButton(this, QStringLiteral("scmd複製"), QStringLiteral("複 製"), QRect(840, 1410, 1140, 465));
    scmd取消 = orvane::MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"), QRect(2340, 1410, 1140, 465));
    setTabOrder(txt代號, txt日期);
    setTabOrder(txt日期, scmd複製);
    setTabOrder(scmd複製, scmd取消);
    // Esc cancels, as 取消 does: nothing typed here is lost by it.
    ui::keepEscape(*this);

    // Enter anywhere moves on; the number box types capitals, the date box digits only.
    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        // Enter is let through before the filters, so neither box's rule can change or swallow it.
        if (k.ch == U'\r')
            return;
        if (focusWidget() == txt代號)
            k.ch = char32_t(orvane::UpperCaseKey(int(k.ch)));
        else if (focusWidget() == txt日期)
            k.ch = char32_t(orvane::FilterKey(int(k.ch), 1));
    };
    txt代號->installEventFilter(this);
    txt日期->installEventFilter(this);
    QObject::connect(scmd複製, &QPushButton::clicked, this, [this] { 複製(); });
    QObject::connect(scmd取消, &QPushButton::clicked, this, [this] {
        answer_.reset();
        reject();
    });

    // Load: empty boxes, centred, labels and the number limit of the kind.
    txt代號->clear();
    txt日期->clear();
    CenterOnScreen(this);
    // A kind that matches no row leaves both labels blank and sets no byte limit on the number
    // box, so a new kind needs its own row in kKinds.
    for (const KindTexts& k : kKinds) {
        if (kind == QString::fromUtf16(k.kind)) {
            lbl代號->setText(QString::fromUtf16(k.numberLabel));
            lbl日期->setText(QString::fromUtf16(k.dateLabel));
            ui::limitBytes(txt代號, k.numberLimit);
        }
    }
}

void frm複製資料::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; only the first show fills the boxes, so a later one
    // does not overwrite what was typed.
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setEnabled(false);
    txt代號->setText(proposedNumber_);
    txt日期->setText(orvane::TodayRoc());
    setEnabled(true);
    // Comes after the window is enabled again, because a disabled widget cannot take the focus.
    txt代號->setFocus();
}

bool frm複製資料::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (watched == txt日期 && e->type() == QEvent::FocusOut) {
        padDate();
    }
    return QDialog::eventFilter(watched, e);
}

void frm複製資料::padDate()
{
    // The text is written back only when padding changed it, since setText would move the cursor
    // and drop the selection even for an equal text.
    const QString padded = orvane::PadRocDate(txt日期->text(), 0);
    if (padded != txt日期->text())
        txt日期->setText(padded);
}

void frm複製資料::複製()
{
    // Pads here as well, so the answer does not depend on the date box having lost the focus
    // first. The answer must be stored before accept() ends the modal loop.
    padDate();
    answer_ = orvane::CopyAnswer{orvane::TrimBlanks(txt代號->text()), orvane::TrimBlanks(txt日期->text())};
    accept();
}

namespace orvane {

std::optional<CopyAnswer> AskCopy(const QString& kind, const QString& proposedNumber, QWidget* parent)
{
    frm複製資料 dialog(kind, proposedNumber, parent);
    ui::execModal(dialog);
    // answer() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.answer();
}

} // namespace orvane
