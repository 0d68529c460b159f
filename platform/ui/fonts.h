#pragma once
// The layouts and windows name two Windows faces; they are drawn with the installed
// AR PL faces (fonts-arphic-uming, fonts-arphic-ukai), Noto CJK as the general fallback.
#include <QFont>
#include <QString>
#include <QStringList>

class QLabel;

namespace ui {

// Registers 新細明體 (also 細明體, PMingLiU, MingLiU) → "AR PL UMing TW" and
// 標楷體 (also DFKai-SB) → "AR PL UKai TW" as font substitutes. Called once at start-up;
// calling it again does nothing. With an application running it also makes the
// application's font prefer the Traditional Chinese faces (preferTraditionalFaces).
void registerFontSubstitutes();

// The installed faces Chinese text of the application's own font is drawn in, first
// choice first: "Noto Sans CJK TC", "AR PL UMing TW".
const QStringList& traditionalFaces();
// Adds traditionalFaces() after the families of the application's font, so that menus,
// message boxes and every widget without a font of its own draw Chinese in them.
void preferTraditionalFaces();

// A font by family and point size as the layouts give it (11.25, 9.75 …).
QFont font(const QString& family, double points, bool bold = false);

// Widens a one-line label whose caption is wider than its box (the substitute faces are
// wider than the ones the boxes were drawn for), away from the side it is aligned to: a
// right-aligned caption grows to the left, so it still ends beside its box. The blanks of
// a caption padded with them (a blank after a Chinese character) are drawn as quarter-em
// spaces (U+2005) first, the width they had in the face the captions were padded for.
void fitCaption(QLabel* label);
// The text with each blank a quarter-em space (U+2005): a caption padded with blanks for a
// face whose blank is a quarter of an em, drawn in a substitute whose blank is half an em.
QString quarterEmBlanks(QString text);

// The width a window needs for its title bar to show the title whole: the title in the
// application's font, and beside it the window's icon and its close button with the
// bar's margins.
int titleBarWidth(const QString& title);

// The caption as the label shows it: a label with a buddy shows "&F" as an underlined F.
QString shownCaption(const QLabel* label);

} // namespace ui
