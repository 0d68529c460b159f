#pragma once
// Inside platform/legacy only: the reader of Jet 4 files. libmdb reads the file in a process
// of its own (Jetread, in the program folder), limited in time, memory and output, because a
// damaged file can send it into an endless loop; a file it does not read within the limits
// is refused with LegacyError.
#include "legacydatabase.h"

namespace legacy {

// The reader's time: the longest it may go without writing, and the longest it may take in
// all, totalMs plus totalMsPerMB for every megabyte of the file. Its address space and what
// it may write grow with the file's size too (jetfile.cpp).
struct JetLimits {
    int quietMs = 5000;
    int totalMs = 10000;
    int totalMsPerMB = 1000;
};

std::unique_ptr<LegacyDatabase> openJetFile(const QString& path, const JetLimits& limits = JetLimits());

} // namespace legacy
