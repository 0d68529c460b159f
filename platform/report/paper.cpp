/*
 * Turns a page set-up into the sheet size in twips: a user size wins, otherwise the paper code is
 * looked up and turned for landscape.
 */
#include "paper.h"

#include "error.h"

#include <cmath>

namespace report {
namespace {

// Rounds to the nearest twip: 210 mm gives 11905.5, so 11906.
int mmToTwips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

} // namespace

QSize paperSizeTwips(int code)
{
    switch (code) {
    case paper::Letter:
        return {12240, 15840};
    case 5: // Legal
        return {12240, 20160};
    case 8: // A3
        return {mmToTwips(297), mmToTwips(420)};
    case paper::A4:
        return {mmToTwips(210), mmToTwips(297)};
    case 11: // A5
        return {mmToTwips(148), mmToTwips(210)};
    case paper::EnvelopeDL:
        return {mmToTwips(110), mmToTwips(220)};
    case paper::EnvelopeChou3:
        return {mmToTwips(120), mmToTwips(235)};
    default:
        // A default QSize is -1 by -1, which size() recognises as invalid and turns into an Error.
        return {};
    }
}

void PageSetup::setMargins(int left, int top, int right, int bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

QSize PageSetup::size() const
{
    // Returned untransposed, since a user size already gives the sheet as it lies.
    if (hasUserSize())
        return {paperWidth, paperHeight};
    const QSize s = paperSizeTwips(paperSize);
    if (!s.isValid())
        throw Error(QStringLiteral("paper size %1 has no known size and no user size is set")
                        .arg(paperSize));
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

} // namespace report
