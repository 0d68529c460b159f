#pragma once
// What a real message box draws where it opens, for the tests of its colours.
#include <QColor>
#include <QImage>
#include <QString>

namespace testing {

struct BoxFace {
    QImage box;          // the whole box
    QImage text;         // its text label
    QColor windowText;   // the box's palette: window text
    QColor window;       // and window
    QColor labelText;    // the colour the label draws its text in
};

// Shows a real box (ui::showMsgBox, whatever handler is installed) over the active
// window, grabs it once it is shown and closes it. With ORVANE_GRAB_DIR set the box is
// also written there as <name>.png.
BoxFace grabRealBox(const QString& text, const QString& name = QString());

// Empty when the box's text is drawn in its palette's window-text colour (and that is not
// white, nor does any white ink stand on the light face); else what is wrong.
QString unreadableText(const BoxFace& face);

// How many pixels of the image lie within tolerance (per channel) of the colour.
int pixelsNear(const QImage& image, const QColor& colour, int tolerance = 24);

} // namespace testing
