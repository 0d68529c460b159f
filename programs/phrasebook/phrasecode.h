#pragma once
// The code proposed for a new phrase: the category's first two characters (its letter or
// digit and "-") and a serial of at least three digits, one above the category's highest.
#include "platform/db/db.h"

#include <QSet>
#include <QString>

namespace phrasebook {

// The rule on values. `highest` is the category's highest code in text order ("" when the
// category has no phrase); its last three characters give the serial (the digits they begin
// with, 0 when none). The serial is raised by one and written with at least three digits.
// A proposal that is already a code (`taken`: every code of the table) is passed over, so
// the proposal never stalls on a stored code: after A-999 and A-1000 comes A-1001, and a
// hand-typed A-5 above A-001 … A-012 gives A-013 instead of the stored A-001.
QString NextPhraseCodeAfter(const QString& category, const QString& highest, const QSet<QString>& taken);

// The next free code of a category (its text as stored in 類別, already trimmed). The
// category's rows decide the serial, whatever prefix their codes carry. Throws db::Error.
QString NextPhraseCode(const db::Connection& conn, const QString& category);

} // namespace phrasebook
