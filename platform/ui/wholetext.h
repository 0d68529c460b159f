#pragma once
// A one-line box shows its whole text. The boxes were sized for the faces the windows were
// drawn in; where a box cannot hold what it takes (a code at its limit, a long address),
// the box keeps its size and draws the text narrower, then smaller, until it is whole,
// rather than scroll it out of sight.
#include <QRect>

class QFont;
class QLineEdit;
class QString;
class QWidget;

namespace ui {

// Where a line edit lays its text out: its contents less its text margins and the two
// pixels it keeps on either side (as QLineEdit paints).
QRect boxTextRect(const QLineEdit* box);
// The width past which a line edit scrolls its text in the font: the text laid out on one
// line and its cursor.
int boxTextWidth(const QLineEdit* box, const QString& text, const QFont& font);
// Where the line edit's cursor stands from its first character, in its own font.
int boxCursorX(const QLineEdit* box);

// The font in which a one-line text is whole in room pixels: own while it fits, else own
// condensed and, past half its width, smaller.
QFont textFittingFont(const QFont& own, const QString& text, int room);

// Gives a line edit, or a drop-down (its line edit or its shown item), the font in which
// its text is whole: its own font while the text fits, else that font condensed and, past
// half its width, smaller. Done again with each text it shows; the font it was given is
// kept and used again once the text fits.
void fitBoxText(QWidget* box);

// From now on every line edit and drop-down of the application is fitted (fitBoxText) as it
// is painted, whoever set its text; every caption (a label without frame or ground) keeps a
// few pixels from the controls that stand against its text; and a label of one line whose
// text is wider than its room draws it condensed, then smaller. Once at start; again does
// nothing.
void keepBoxTextsWhole();

} // namespace ui
