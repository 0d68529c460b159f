#pragma once
// Number masks as the layouts write them ("###/##/##", "#,##0.00", "0.00" …), with the
// semantics of the classic Format function: '0' always prints a digit, '#' prints one only
// when the number has it, ',' between digit places groups thousands, '.' marks the decimals,
// anything else is printed as it stands. Rounding is half away from zero on the decimal
// value, never on a binary double (12.345 → 12.35, 37.5 → 38).
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

// A value as a report prints it without a mask: null gives "", numbers in plain decimal
// notation without exponent or trailing zeros (1500.0 → "1500", 0.1 → "0.1").
QString plainText(const QVariant& value);

// The decimal text of a numeric value ("-1234.5"); a text counts when it reads as a number
// (blanks around it and thousands commas allowed). nullopt for null, empty and non-numbers.
std::optional<QString> decimalText(const QVariant& value);

// The named format of a column printed as stored, on purpose: the number plain, as
// plainText gives it ("12.5", "80"), whatever forms its rows take.
inline constexpr char16_t kGeneralNumber[] = u"General Number";

// The value through the mask. Null and empty text give ""; a text that is not a number is
// returned unchanged; an empty mask and kGeneralNumber give plainText. Up to three sections separated by ';'
// (positive; negative; zero) are understood; a negative number under a one-section mask gets
// a leading '-'.
QString formatMask(const QVariant& value, const QString& mask);

} // namespace report
