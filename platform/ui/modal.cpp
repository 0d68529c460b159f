#include "platform/ui/modal.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>

#include <cstdio>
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
