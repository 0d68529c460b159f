#pragma once
// The suite-wide check that every text shows and prints whole: a program started over a
// data folder of longest values runs its self-check (platform/ui/fit.h) and reports what
// does not fit; the faults not yet mended are listed once, in fit.cpp, and skipped.
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

namespace testing {

// One row in every table of the data folder, each value its longest: a text column as
// many wide glyphs as its Big5 byte limit holds (the limit the schema notes beside it), a
// number kept as text as many nines as its box takes ("-- 10 digits"), a job number and
// every other document number of nine or ten digits, dates, months and times at their
// latest, amounts of ten digits with decimals. The same value for the same limit
// everywhere, so codes match across tables as a shop's do.
void fillLongestRows(const TempDataFolder& data);

// The program started by an administrator over data with the self-check on; what it
// reported: "# window <name>" for each window measured, "# document <name>" for each
// document laid out, and one line per fault. The test fails when the program does not
// report within its time, or when the run changed a row of the data. The rows as one report
// leaves them are the next report's before, so a test writes to the folder before its
// first report only.
QStringList fitReport(const TempDataFolder& data, const QString& program);

// The faults of a report that are neither markers nor in the list of faults not yet
// mended.
QStringList unmendedFaults(const QStringList& report);

// Fails the running test with the faults of the report, one a line.
void checkFits(const QString& what, const QStringList& report);

} // namespace testing
