#pragma once
// The one way the suite shows a message box. Styles combine as the original programs
// combined them: ui::msgBox(text, ui::YesNo | ui::Question | ui::DefaultButton2, title).
// Tests install a handler (shared/testing's MsgResponder) that records and answers boxes.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace ui {

// Buttons, icon and default button of a box, combined with |. One enumeration, so that
// the combination stays a plain number.
enum MsgStyle : unsigned {
    OkOnly = 0,
    OkCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

constexpr unsigned ButtonsMask = 0x0F;
constexpr unsigned IconMask = 0x70;
constexpr unsigned DefaultMask = 0x300;

enum class Answer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MsgBoxRequest {
    QString text;
    QString title;          // never empty: the application name stands in for a missing one
    unsigned style = OkOnly;
    // Shown only behind the box's "details" button: what a server or engine said in its
    // own words, for whoever looks after the server; the text says it for the clerk.
    QString detail;

    unsigned buttons() const { return style & ButtonsMask; }
    unsigned icon() const { return style & IconMask; }
    // The answers the box offers, left to right.
    QList<Answer> answers() const;
    // The answer of the default button (Enter).
    Answer defaultAnswer() const;
};

// "critical", "question", "exclamation", "information" or "none".
QString iconName(unsigned style);
// "OK", "Cancel", "Retry", "Yes", "No".
QString answerName(Answer a);

// Shows the box modally over the active window and returns the button chosen.
// The text is shown as plain text. With a handler installed the handler answers instead
// and no box appears. Without one, on a display-less platform (offscreen, minimal) where
// nobody could answer, the box is written to stderr as one line
//   msgBox: <icon> [<title>] <text>
// followed by " {<detail>}" when there is a detail.
// and answered with its default button, so a program can never hang on it.
Answer msgBox(const QString& text, unsigned style = OkOnly, const QString& title = QString(),
             const QString& detail = QString());

// Always shows the real box, whatever handler or platform (msgBox uses it on a desktop).
Answer showMsgBox(const MsgBoxRequest& request);
// The box showMsgBox shows, made but not shown: its icon, text, buttons and default, and at
// least as wide as its title bar needs to show the title whole (titleBarWidth).
std::unique_ptr<QMessageBox> makeMsgBox(const MsgBoxRequest& request, QWidget* parent);

using MsgBoxHandler = std::function<Answer(const MsgBoxRequest&)>;
// Installs a handler (an empty one removes it); returns the one it replaces.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler);

// True on the offscreen and minimal platforms, where no user sees a window.
bool isHeadless();

} // namespace ui
