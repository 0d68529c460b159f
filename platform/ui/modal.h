#pragma once
// Modal windows (lookups, password prompt, copy dialog, preview) are opened through
// ui::execModal, so that tests can drive them (shared/testing's ModalDriver).
#include <functional>

class QDialog;

namespace ui {

// Runs the dialog modally and returns its result (QDialog::Accepted, Rejected or the
// value given to done()). While a hook is installed the dialog is still shown and run
// modally, and the hook is called once inside its event loop to drive it; when the hook
// returns and the dialog is still open, it is rejected, so a test never hangs on it.
// Without a hook, on a display-less platform (offscreen, minimal) where nobody could
// answer it, the dialog is not shown but written to stderr as one line
//   execModal: <objectName> [<title>] rejected
// and rejected.
//
// Esc that no control of the dialog took (an editing cell, an open in-cell list, a combo
// box's open list take their own) is dropped: a modal window closes by its own buttons and
// its close box, never by QDialog's default rejection, which would lose what was entered.
int execModal(QDialog& dialog);

// A modal window whose keys give Esc a role (it closes the window as its cancel does) keeps
// QDialog's rejection by Esc; call it before the window runs.
void keepEscape(QDialog& dialog);

using ModalHook = std::function<void(QDialog&)>;
// Installs a hook (an empty one removes it); returns the one it replaces.
ModalHook setModalHook(ModalHook hook);

} // namespace ui
