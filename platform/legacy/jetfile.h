#pragma once
// Inside platform/legacy only: the reader of Jet 4 files (libmdb).
#include "legacydatabase.h"

namespace legacy {

std::unique_ptr<LegacyDatabase> openJetFile(const QString& path);

} // namespace legacy
