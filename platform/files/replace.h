#pragma once
// Putting a finished file in place of a name.
#include <QString>

namespace files {

// Renames from to to in one step, replacing whatever to names: a file, or a symbolic
// link, which is replaced itself and never followed. False, with the system's reason in
// error, when it cannot.
bool renameOver(const QString& from, const QString& to, QString* error = nullptr);

} // namespace files
