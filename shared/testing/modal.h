#pragma once
// Drives the modal dialogs a test opens (lookups, password prompt, copy dialog, preview).
// While a ModalDriver lives, each dialog run through ui::execModal is handed, once it is
// shown and active, to the next driver in the queue; a driver that leaves the dialog open
// has it rejected. A dialog with no driver queued fails the test and is rejected, and so
// do drivers left unused when the ModalDriver ends.
//
//     testing::ModalDriver dialogs;
//     dialogs.next("frm客戶輔助視窗", [](QDialog& d) {
//         testing::press(&d, Qt::Key_Down);
//         testing::press(&d, Qt::Key_Return);   // chooses the row and closes
//     });
#include "platform/ui/modal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace testing {

class ModalDriver {
public:
    using Drive = std::function<void(QDialog&)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The next dialog is driven by drive.
    ModalDriver& next(Drive drive);
    // The next dialog must carry this objectName (else the test fails and it is rejected).
    ModalDriver& next(const QString& objectName, Drive drive);
    // The next dialog is accepted or rejected as it stands.
    ModalDriver& accept(const QString& objectName = QString());
    ModalDriver& reject(const QString& objectName = QString());

    // The objectName (or, without one, the class name) of every dialog run, in order.
    const QStringList& opened() const { return opened_; }
    int pending() const { return int(queue_.size()); }

private:
    struct Step {
        QString name;
        Drive drive;
    };
    void run(QDialog& d);

    QList<Step> queue_;
    QStringList opened_;
    ui::ModalHook previous_;
};

} // namespace testing
