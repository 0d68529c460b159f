#include "platform/ui/modal.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QVariant>
#include <QEvent>
#include <QKeyEvent>

#include <cstdio>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace ui {
namespace {

ModalHook& hook()
{
    static ModalHook h;
    return h;
}

const char* const kKeepsEscape = "orvaneKeepsEscape";
const char* const kEscapeGuarded = "orvaneEscapeGuarded";

// Takes an Esc that reached the dialog itself, where QDialog would reject.
class EscapeGuard : public QObject {
public:
    explicit EscapeGuard(QDialog* dialog) : QObject(dialog), dialog_(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier)
                return true;
        }
        return false;
    }

private:
    QDialog* dialog_;
};

void guardEscape(QDialog& dialog)
{
    if (dialog.property(kKeepsEscape).toBool() || dialog.property(kEscapeGuarded).toBool())
        return;
    dialog.setProperty(kEscapeGuarded, true);
    new EscapeGuard(&dialog);
}

} // namespace

void keepEscape(QDialog& dialog)
{
    dialog.setProperty(kKeepsEscape, true);
}

int execModal(QDialog& dialog)
{
    WaitCursorPause pause;
    guardEscape(dialog);
    if (!hook()) {
        if (!isHeadless())
            return dialog.exec();
        const QByteArray line =
            QStringLiteral("execModal: %1 [%2] rejected\n").arg(dialog.objectName(), dialog.windowTitle()).toUtf8();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }

    const ModalHook drive = hook();
    QPointer<QDialog> guard(&dialog);
    // A local timer: when the dialog closes by itself before the hook runs, the timer dies
    // with this frame and the hook is not called on a finished dialog.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &dialog, [guard, drive, &start] {
        if (!guard)
            return;
        // A window whose show handler lets events run is not up yet, nor its loop: a
        // rejection now would leave the loop to come running for a hidden window.
        if (!guard->windowHandle() || !guard->windowHandle()->isVisible()) {
            start.start(0);
            return;
        }
        drive(*guard);
        if (guard && guard->isVisible())
            guard->reject();
    });
    start.start(0);
    return dialog.exec();
}

ModalHook setModalHook(ModalHook h)
{
    ModalHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

} // namespace ui
