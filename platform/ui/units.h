#pragma once
// Twips and colour numbers as the window layouts give them.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Logical dots per inch of the primary screen (96 when there is no screen).
double logicalDpi();

// Twips (1440 per inch) to pixels at the logical DPI, rounded to the nearest pixel.
int tw(double twips);
QPoint twPoint(double x, double y);
QSize twSize(double width, double height);
QRect twRect(double left, double top, double width, double height);
// Pixels back to twips (not rounded).
double toTwips(double pixels);

// A colour number: &HBBGGRR (red + 256 × green + 65536 × blue), or with the high bit set a
// system colour (&H80000005 window background, &H8000000F button face …), taken from the
// application's palette. Signed values (-2147483643) are the same numbers.
QColor vbColor(quint32 value);
// The &HBBGGRR number of a colour.
quint32 vbColorValue(const QColor& c);

} // namespace ui
