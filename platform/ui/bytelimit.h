#pragma once
// Field limits count Big5 bytes and apply to typing only: what the user types, pastes,
// drops or composes stops at the limit (a double-byte character that would cross it is
// left out), while text the program puts into the field is never cut. This stands in for
// QLineEdit::setMaxLength, which counts characters and would also cut the program's text.
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

// maxBytes < 0 removes the limit; calling again changes it.
void limitBytes(QLineEdit* edit, int maxBytes);
void limitBytes(QPlainTextEdit* edit, int maxBytes);
// The combo box's line edit; nothing for a combo box that cannot be typed into.
void limitBytes(QComboBox* combo, int maxBytes);

// The limit set on the field (a combo box: on its line edit), or -1.
int byteLimit(const QWidget* field);

} // namespace ui
