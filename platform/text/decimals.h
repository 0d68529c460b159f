#pragma once
// Decimal digits rounded as the shop rounds: half away from zero, on the digits as written,
// so that no binary double comes between a typed amount and its rounding.
#include <QString>

namespace text {

// The digits of a decimal without its sign (whole digits, decimal digits), rounded half
// away from zero to `places` decimals: one string of digits whose last `places` are the
// decimals, one digit longer when the rounding carries past the first ("9", "96" to one
// place gives "100", read 10.0). Shorter decimals are padded with zeros.
QString roundedDigits(const QString& whole, const QString& fraction, int places);

} // namespace text
