#pragma once
// Figures as a window or a page shows them: what the suite's checks read a shown number by.
#include <QString>
#include <optional>

namespace text {

// A text that is one number as it is shown: a sign, whole digits with or without thousands
// separators, decimals ("12,345.67", "-3", "0.5"); nothing else in it but blanks around.
struct ShownFigure {
    bool grouped = false; // thousands separators
    int wholeDigits = 0;
    int decimals = 0;
};
std::optional<ShownFigure> shownFigure(const QString& text);

// Whether the text shows a number with the noise a binary double leaves when it was added
// up and written plainly: seven or more decimals with a run of four zeros or nines
// ("99999.9900000002", "5.99999999999999"). No figure of the shop has such decimals.
bool showsFloatNoise(const QString& text);

// Whether the text is a figure that ends at its decimal point ("9999999999."): a box whose
// limit is shorter than the program's number keeps only its first characters.
bool showsCutFigure(const QString& text);

} // namespace text
