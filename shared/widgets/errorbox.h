#pragma once
// The message box of a failed database operation: the suite's own sentence as the text and
// the engine's text, when there is one behind it (a lost server connection, a writer-lock
// timeout), behind the box's details button only, so no clerk reads the server's English.
#include <QString>

namespace db {
class Error;
}

namespace orvane {

// style: ui::MsgStyle flags (ui::Critical, ui::Exclamation …); title: the box's caption.
void showDbError(const db::Error& e, unsigned style, const QString& title);

} // namespace orvane
