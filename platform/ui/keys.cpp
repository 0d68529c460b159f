/*
 * Turns key presses into characters and back, and lets a window handle keys before the widget they
 * are meant for. KeyPreview filters the application's events and picks those whose receiver lies
 * in its window. A press goes through onKeyDown, then its characters through onKeyPress; the
 * result is passed on, swallowed, sent as a changed copy or turned into Tab. Input-method text
 * takes only the onKeyPress step. A changed copy meets the same filter again, and the shared
 * pointer to the event being resent lets it through there.
 */
#include "platform/ui/keys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {
namespace {

const QEvent* resending = nullptr;

// Both cases of a letter give one key, as Qt's codes carry no case: 'c' is Key_A + 2, Key_C. A
// character outside these ranges keeps the fallback.
int keyForChar(char32_t ch, int fallback)
{
    if (ch >= U'a' && ch <= U'z')
        return Qt::Key_A + int(ch - U'a');
    if (ch >= U'A' && ch <= U'Z')
        return Qt::Key_A + int(ch - U'A');
    if (ch >= U'0' && ch <= U'9')
        return Qt::Key_0 + int(ch - U'0');
    if (ch == 13)
        return Qt::Key_Return;
    if (ch == 8)
        return Qt::Key_Backspace;
    if (ch == 27)
        return Qt::Key_Escape;
    return fallback;
}

// Shift affects letters only: Key_C gives "c", with Shift "C", while Key_1 with Shift still gives
// "1".
QString textOfKey(int key, Qt::KeyboardModifiers m)
{
    if (m & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return QString();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar((m & Qt::ShiftModifier ? u'A' : u'a') + (key - Qt::Key_A)));
    return QString();
}

} // namespace

// An empty result makes keyPress hand the key to its receiver without asking onKeyPress.
std::u32string keyChars(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::u32string(1, U'\r');
    case Qt::Key_Backspace: return std::u32string(1, U'\b');
    case Qt::Key_Escape: return std::u32string(1, U'\x1b');
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return {};
    default: break;
    }
    // Ctrl with a letter is a command, not typing (Ctrl with Alt is AltGr on some keyboards).
    const Qt::KeyboardModifiers m = e.modifiers();
    if ((m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier))
        return {};
    std::u32string out;
    for (char32_t c : e.text().toUcs4()) {
        if (c >= 0x20 && c != 0x7F)
            out.push_back(c);
    }
    return out;
}

// The handler sees one whole code point at a time; setting ch to 0 drops it, another value
// replaces it.
QString filterChars(const QString& text, const std::function<void(KeyChar&)>& handler)
{
    if (!handler)
        return text;
    std::u32string kept;
    for (char32_t c : text.toUcs4()) {
        KeyChar k{c};
        handler(k);
        if (k.ch != 0)
            kept.push_back(k.ch);
    }
    return QString::fromStdU32String(kept);
}

void resendKey(QObject* receiver, const QKeyEvent& e, const QString& text)
{
    const std::u32string chars = text.toStdU32String();
    // The key code follows a single replaced character, so receivers that look at key() agree with
    // the text; longer text keeps the original code.
    const int key = chars.size() == 1 ? keyForChar(chars.front(), e.key()) : e.key();
    QKeyEvent copy(e.type(), key, e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                   e.nativeModifiers(), text, e.isAutoRepeat(), e.count());
    // Saved and restored because delivery may itself resend a key; the outer copy must still be
    // recognised afterwards.
    const QEvent* outer = resending;
    resending = &copy;
    QCoreApplication::sendEvent(receiver, &copy);
    resending = outer;
}

bool isResentKey(const QEvent* e)
{
    return e != nullptr && e == resending;
}

void pressKey(int key, QWidget* target, Qt::KeyboardModifiers modifiers)
{
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        return;
    const QString text = textOfKey(key, modifiers);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // The press may delete the target, for instance by closing its window; the release is then
    // skipped.
    QPointer<QWidget> t(target);
    QCoreApplication::sendEvent(t, &press);
    if (t)
        QCoreApplication::sendEvent(t, &release);
}

void pressTab(QWidget* target)
{
    pressKey(Qt::Key_Tab, target);
}

bool enterAsTab(KeyChar& k)
{
    if (k.ch != U'\r')
        return false;
    k.ch = 0;
    pressTab();
    return true;
}

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && window_ && static_cast<QWidget*>(watched)->window() == window_)
            return keyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        // Events are told apart by address only, and a later press may reuse this one's address,
        // so it is forgotten here.
        lastEvent_ = nullptr;
        break;
    case QEvent::InputMethod:
        if (watched->isWidgetType() && window_ && static_cast<QWidget*>(watched)->window() == window_)
            return inputMethod(event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyPreview::keyPress(QWidget* receiver, QKeyEvent* e)
{
    if (isResentKey(e))
        return false;
    // Qt offers an ignored press to each parent in turn; without this test the handlers would run
    // again at every level.
    if (e == lastEvent_ && lastReceiver_ && receiver != lastReceiver_ && receiver->isAncestorOf(lastReceiver_))
        return false; // the same press on its way up to the parents
    lastEvent_ = e;
    lastReceiver_ = receiver;

    // A handler may destroy the window and this filter with it, so no member may be touched after
    // a call before self is checked.
    QPointer<KeyPreview> self(this);
    QPointer<QWidget> target(receiver);
    KeyDown down{e->key(), e->modifiers()};
    if (onKeyDown)
        onKeyDown(down);
    if (!self)
        return true;
    if (down.consumed)
        return true;

    const std::u32string chars = keyChars(*e);
    if (chars.empty())
        return false;
    const QString typed = QString::fromStdU32String(chars);
    QString kept = filterChars(typed, onKeyPress);
    if (!self || !target)
        return true;
    if (kept.isEmpty())
        return true;
    // Tested after onKeyPress, so the handler sees Enter first and can still drop it.
    if (enterAsTab_ && kept == QLatin1String("\r")) {
        pressTab();
        return true;
    }
    if (kept != typed) {
        resendKey(target, *e, kept);
        return true;
    }
    return false;
}

bool KeyPreview::inputMethod(QEvent* event)
{
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = e->commitString();
    if (commit.isEmpty() || !onKeyPress)
        return false;
    const QString kept = filterChars(commit, onKeyPress);
    if (kept == commit)
        return false;
    // Swallowed only when nothing else is in the event; a preedit or replacement must still reach
    // the widget, with the commit text emptied.
    if (kept.isEmpty() && e->preeditString().isEmpty() && e->replacementLength() == 0)
        return true;
    e->setCommitString(kept, e->replacementStart(), e->replacementLength());
    return false;
}

} // namespace ui
