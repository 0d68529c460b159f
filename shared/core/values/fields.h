#pragma once
// Keystroke filters and the byte limit of text fields.
#include <QString>

class QWidget;

namespace orvane {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

// The key code to use for a typed character (a Unicode code point; 8 Backspace, 13 Enter)
// in a field of the given type: the key itself, its upper-case form (type 2) or 0, which
// swallows it. Types 1 to 8 refuse every character outside their list, Chinese included;
// any other type passes every key.
//   1 digits  2 letters (upper-cased)  3 digits "."  4 digits "." "*"  5 digits "." "+" "-"
//   6 digits "-"  7 "Y" "N" "." "*"  8 "1" "2"
int FilterKey(int key, int type);

// "a"–"z" become "A"–"Z"; every other key comes back unchanged.
int UpperCaseKey(int key);

// The longest leading part of the text whose Big5 length is at most limit; a Chinese
// character that would cross the limit is dropped whole; a limit of 0 or less gives "".
QString TruncateToBytes(const QString& text, int limit);

// Centres a window across the screen and, vertically, on the screen less 420 twips (the
// taskbar), as every window does when it loads. A window taller than the screen gets a
// negative top.
void CenterForm(QWidget* window);

} // namespace orvane
