#pragma once
// The window-wide field operations of the record windows: emptying, locking and unlocking
// the text boxes and combo boxes under a widget, and the look of a locked or open field.
// A field whose "Tag" property is "-1" is passed over by clearing and unlocking.
//
// "Locked" means read-only: a locked field can still take the focus by mouse and select
// text, but its contents cannot be changed. A field out of the tab order keeps mouse focus.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace orvane::fields {

// The fields under root (itself excluded): QLineEdit, QPlainTextEdit and QComboBox. The
// editor and lists inside a SheetGrid belong to the grid and are no fields.
bool isField(const QWidget* w);
bool isTagged(const QWidget* w); // Tag "-1"

// A text box is emptied, a combo box loses its list and its text.
void ClearForm(QWidget* root);
// Every field locked (tags ignored) / every untagged field unlocked; colour and tab stop
// stay as they are.
void LockAllFields(QWidget* root);
void UnlockAllFields(QWidget* root);

// Lock and tab stop only.
void LockControl(QWidget* field);
void UnlockControl(QWidget* field);
// Lock, tab stop and colour: grey &HC0C0C0 / the window colour &H80000005.
void LockField(QWidget* field);
void LockField(QWidget* field, quint32 vbColour); // in a window's own lock colour
void UnlockField(QWidget* field);
// Background light yellow &HC0FFFF; lock and tab stop stay as they are (a number box that
// may be typed or left empty for the save to draw).
void HighlightField(QWidget* field);

bool isLocked(const QWidget* field);
bool inTabOrder(const QWidget* field);

// The text of a field (a combo box's edit text or current item; a label's caption: a
// name shown beside a code box, saved with the record but never typed into).
QString fieldText(const QWidget* field);
void setFieldText(QWidget* field, const QString& text);

// Selects the field's whole text (the focus handler of the text boxes).
void SelectAllText(QWidget* field);

// Selects the whole text each time the field gets the focus, also by a mouse click.
void selectAllOnFocus(QWidget* field);
// Takes that back: the box keeps the cursor where the focus puts it.
void noSelectAllOnFocus(QWidget* field);

} // namespace orvane::fields
