#pragma once
// The hourglass pointer of a database operation, as an RAII guard. While any guard lives,
// the user's keys and clicks are held back, so an event pump
// that repaints the window during the work cannot start a second operation halfway through
// the first. A message box or modal dialog shown meanwhile (through ui::msgBox or
// ui::execModal) gets the normal pointer and takes input as usual; so does any other modal
// window the work opens (a printer dialog). The close box is not held back: the window
// system's close event cannot be told from the program's own close.
namespace ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Back to the normal pointer and input before the guard ends (the error paths restore
    // the pointer first and then show their box). Calling it twice is harmless.
    void restore();

    // Whether a guard is holding the pointer now (and not paused by a box or dialog).
    static bool active();

private:
    bool on_ = false;
};

// Lifts every live WaitCursor for its own lifetime: normal pointer, input taken.
// msgBox and execModal use it around the window they show.
class WaitCursorPause {
public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;
};

} // namespace ui
