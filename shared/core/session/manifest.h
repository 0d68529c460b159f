#pragma once
// The places of the suite's programs and of the main program's windows, as the
// manifest.txt of their folders declare them (cmake/manifest.cmake writes them to the
// generated orvane/manifest.inc): the menu, the rights catalogue and the main program's
// window registry all read this one table. The generated folder is on the include path of
// orvane_shared_core and mainpanel_windows only: other code reads the tables built from it.
#include "shared/core/session/rights.h"

#include <array>
#include <cstddef>

namespace orvane {

enum class ManifestKind { Program, Window, PasswordWindow };

struct ManifestEntry {
    ManifestKind kind;
    const char16_t* name;          // the program, or the window's class
    int area;                      // Area::…; -1 for a window that no menu entry opens
    int place;                     // its position in the area, from 1 (0 without an area)
    const char16_t* caption;       // the menu's caption, the page item's picture
    const char16_t* rightsCaption; // the caption of its box in the rights editor
};

namespace manifest_detail {

inline constexpr ManifestEntry kDeclared[] = {
#define ORVANE_MANIFEST_PROGRAM(name, area, place, caption, rights) \
    {ManifestKind::Program, u"" #name, area, place, caption, rights},
#define ORVANE_MANIFEST_WINDOW(name, area, place, caption, rights) \
    {ManifestKind::Window, u"" #name, area, place, caption, rights},
#define ORVANE_MANIFEST_PASSWORD_WINDOW(name, area, place, caption, rights) \
    {ManifestKind::PasswordWindow, u"" #name, area, place, caption, rights},
#include "orvane/manifest.inc"
#undef ORVANE_MANIFEST_PROGRAM
#undef ORVANE_MANIFEST_WINDOW
#undef ORVANE_MANIFEST_PASSWORD_WINDOW
};

constexpr bool before(const ManifestEntry& a, const ManifestEntry& b)
{
    const int aa = a.area < 0 ? kAreaCount : a.area, ba = b.area < 0 ? kAreaCount : b.area;
    return aa != ba ? aa < ba : a.place < b.place;
}

constexpr auto sorted()
{
    std::array<ManifestEntry, std::size(kDeclared)> s{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t j = i;
        for (; j > 0 && before(kDeclared[i], s[j - 1]); --j)
            s[j] = s[j - 1];
        s[j] = kDeclared[i];
    }
    return s;
}

} // namespace manifest_detail

// Every entry by area and place (the areas in their order), those without an area last.
inline constexpr auto Manifest = manifest_detail::sorted();

// The entries of an area: their first index in Manifest and their count.
constexpr std::size_t ManifestFirstOf(int area)
{
    std::size_t i = 0;
    while (i < Manifest.size() && Manifest[i].area >= 0 && Manifest[i].area < area)
        ++i;
    return i;
}
constexpr int ManifestCountOf(int area)
{
    int n = 0;
    for (const ManifestEntry& e : Manifest)
        n += e.area == area;
    return n;
}

// Each area's places run from 1 without a gap: place n is character n of its detail string.
constexpr bool ManifestPlacesDense()
{
    for (int a = 0; a < kAreaCount; ++a)
        for (int n = 0; n < ManifestCountOf(a); ++n)
            if (Manifest[ManifestFirstOf(a) + std::size_t(n)].place != n + 1)
                return false;
    return true;
}
static_assert(ManifestPlacesDense(), "an area's places in the manifests run 1, 2, … without a gap or a repeat");

} // namespace orvane
