#pragma once
// Keys seen by the window before its controls, and Enter moving on as Tab.
//
// A KeyPreview on a window calls onKeyDown for every key pressed in any widget of that
// window, before the widget gets it (consume it to keep it from the widget), and then
// onKeyPress for a typed character (change it, or set it to 0 to drop it). Characters are
// Unicode code points; Enter is 13, Backspace 8, Esc 27. Characters composed by an input
// method go through onKeyPress as well.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

struct KeyDown {
    int key = 0;                          // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool consumed = false;                // set to keep the key from the control
};

struct KeyChar {
    char32_t ch = 0;                      // change it, or 0 to drop the character
};

class KeyPreview : public QObject {
public:
    // Watches every widget of window (the window itself included); a child of it.
    explicit KeyPreview(QWidget* window);

    std::function<void(KeyDown&)> onKeyDown;
    std::function<void(KeyChar&)> onKeyPress;

    // Enter (after onKeyPress left it an Enter) moves on as Tab does.
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    bool enterAsTab() const { return enterAsTab_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QWidget* receiver, QKeyEvent* e);
    bool inputMethod(QEvent* e);

    QPointer<QWidget> window_;
    bool enterAsTab_ = false;
    // A key press that no widget accepts travels up to the parents; it is previewed once.
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

// A key press and release sent to the widget that has the focus (or to target), as the
// user's key would arrive: an Enter after a lookup moves on as a typed Enter does.
void pressKey(int key, QWidget* target = nullptr, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A Tab keystroke: the focus moves on as the user's Tab moves it, in a grid to the next cell.
void pressTab(QWidget* target = nullptr);

// Enter as Tab for an onKeyPress handler: when k is Enter it is dropped and a Tab pressed.
bool enterAsTab(KeyChar& k);

// The characters a key press types, as onKeyPress sees them: Enter 13, Backspace 8,
// Esc 27, printable text as it stands; empty for keys that type nothing (F-keys, arrows,
// Tab, Delete, Ctrl+letter).
std::u32string keyChars(const QKeyEvent& e);

// Sends a copy of e carrying text instead of its own to receiver. A KeyPreview does not
// preview the copy again (it has already seen the key).
void resendKey(QObject* receiver, const QKeyEvent& e, const QString& text);
// Whether e is such a copy being delivered.
bool isResentKey(const QEvent* e);

// Runs each character of text through handler; returns the text that is left.
QString filterChars(const QString& text, const std::function<void(KeyChar&)>& handler);

} // namespace ui
