/*
 * Answers the dialogs a test provokes from a queue of steps. While a driver is installed, run() is
 * the modal hook and each dialog takes the oldest step, so steps must be queued in opening order,
 * before the code that opens the dialogs runs.
 */
#include "shared/testing/modal.h"

#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"

#include <QDialog>
#include <QtTest>

namespace testing {

ModalDriver::ModalDriver()
{
    previous_ = ui::setModalHook([this](QDialog& d) { run(d); });
}

ModalDriver::~ModalDriver()
{
    // The hook holds this object's address, so it must not outlive the driver.
    ui::setModalHook(std::move(previous_));
    if (!queue_.isEmpty() && !QTest::currentTestFailed()) {
        QStringList left;
        for (const Step& s : queue_)
            left << (s.name.isEmpty() ? QStringLiteral("(any)") : s.name);
        failTest(QStringLiteral("dialogs expected but never opened: %1").arg(left.join(QStringLiteral(", "))));
    }
}

ModalDriver& ModalDriver::next(Drive drive)
{
    queue_.append({QString(), std::move(drive)});
    return *this;
}

ModalDriver& ModalDriver::next(const QString& objectName, Drive drive)
{
    queue_.append({objectName, std::move(drive)});
    return *this;
}

ModalDriver& ModalDriver::accept(const QString& objectName)
{
    return next(objectName, [](QDialog& d) { d.accept(); });
}

ModalDriver& ModalDriver::reject(const QString& objectName)
{
    return next(objectName, [](QDialog& d) { d.reject(); });
}

void ModalDriver::run(QDialog& d)
{
    const QString name = d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
    opened_ << name;
    if (queue_.isEmpty()) {
        failTest(QStringLiteral("unexpected dialog %1 (rejected)").arg(name));
        d.reject();
        return;
    }
    // Removed before it is driven, so a dialog opened from within the step takes the following
    // one. A step whose name doesn't match is used up too.
    const Step step = queue_.takeFirst();
    if (!step.name.isEmpty() && step.name != d.objectName()) {
        failTest(QStringLiteral("expected the dialog %1, but %2 opened (rejected)").arg(step.name, name));
        d.reject();
        return;
    }
    if (!QTest::qWaitForWindowActive(&d))
        qWarning("dialog %s did not become active", qPrintable(name));
    checkCaptions(&d);
    step.drive(d);
}

} // namespace testing
