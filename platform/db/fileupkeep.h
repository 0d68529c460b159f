#pragma once
// The embedded file's own upkeep, for the sign-in's repair of a damaged file. None of it
// applies to a server database, which keeps its own data sound.
#include <QString>

namespace db {

// Whether the file passes the engine's integrity check; the first problem otherwise.
// Never throws.
bool fileIntact(const QString& path, QString* problem = nullptr);

// Writes a compacted copy of the file to work (which must not exist). When the compaction
// cannot read the file (it copies indexes as they are, damaged ones too), the copy is
// rebuilt from the tables' rows alone instead, and its indexes built anew. Throws
// db::Error; a half-written work file is left for the caller to remove.
void copyRepairedFile(const QString& path, const QString& work);

} // namespace db
