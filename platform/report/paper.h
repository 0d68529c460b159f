#pragma once
// Page set-up of a layout: paper by its printer paper code or a user size, orientation and
// margins, everything in twips (1440 to the inch).
#include <QSize>

namespace report {

enum class Orientation { Portrait = 1, Landscape = 2 };

// Printer paper codes the layouts name.
namespace paper {
constexpr int Letter = 1;
constexpr int A4 = 9;
constexpr int EnvelopeDL = 27;
constexpr int EnvelopeChou3 = 73;
constexpr int User = 256;
constexpr int UserAlt = 255;
} // namespace paper

// Portrait size of a paper code in twips; an invalid size for a code without a fixed size
// (the user sizes) or one this engine does not know.
QSize paperSizeTwips(int code);

struct PageSetup {
    int paperSize = paper::Letter;
    // A user size in twips. When both are set they govern the sheet whatever the code
    // says, and the orientation follows the size (a sheet wider than high lies landscape).
    int paperWidth = 0;
    int paperHeight = 0;
    Orientation orientation = Orientation::Portrait;
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;

    void setMargins(int left, int top, int right, int bottom);
    bool hasUserSize() const { return paperWidth > 0 && paperHeight > 0; }
    // The sheet as it lies, in twips. Throws report::Error for a code without a known size
    // and no user size.
    QSize size() const;
};

} // namespace report
