#include "platform/ui/modal.h"

#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace ui {
namespace {

ModalHook& hook()
{
    static ModalHook h;
    return h;
}

} // namespace

int execModal(QDialog& dialog)
{
    WaitCursorPause pause;
    if (!hook())
        return dialog.exec();

    const ModalHook drive = hook();
    QPointer<QDialog> guard(&dialog);
    // A local timer: when the dialog closes by itself before the hook runs, the timer dies
    // with this frame and the hook is not called on a finished dialog.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &dialog, [guard, drive] {
        if (!guard)
            return;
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
