#pragma once
#include <QString>
#include <QVariant>

namespace db {

// The leading number of a text, as the programs read numbers typed into text fields:
// blanks are skipped, digits are read up to the first character that cannot continue the
// number ("12.5.3" gives 12.5, " 7x" gives 7), and a text without a number gives 0.
// "&H" and "&O" begin hexadecimal and octal digits. The result is a whole number when the
// text had no decimal part or exponent and is below 1e15, else the nearest double. A
// number that cannot be held (past the range of doubles, or &H/&O past 64 bits) gives 0:
// never infinity, never an error. The SQL function Val gives the same value on both
// engines.
QVariant val(const QString& text);

} // namespace db
