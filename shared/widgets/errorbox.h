#pragma once
// The message box of a failed operation: the suite's own sentence as the text and the
// engine's text, when there is one behind it (a lost server connection, a writer-lock
// timeout), behind the box's details button only, so no clerk reads the server's English.
// The one way a window or a template shows a database error or a refusal.
#include <QString>

#include <exception>

namespace orvane {

// style: ui::MsgStyle flags (ui::Critical, ui::Exclamation …); title: the box's caption.
// The text is describeError's, the detail errorDetail's (shared/core/records/saving.h).
void showError(const std::exception& e, unsigned style, const QString& title);

} // namespace orvane
