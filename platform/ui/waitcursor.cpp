#include "platform/ui/waitcursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace ui {
namespace {

int guards = 0;  // live WaitCursors that hold the pointer
int pauses = 0;  // boxes or dialogs shown meanwhile

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Drops what the user does while a guard holds the pointer. Only spontaneous events (from
// the window system, or simulated by a test as such) are dropped; events the program sends
// itself pass.
class InputHold : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (guards == 0 || pauses > 0 || !e->spontaneous())
            return QObject::eventFilter(watched, e);
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            e->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, e);
        }
    }
};

void ensureHold()
{
    static QObject* hold = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (hold || !app)
        return;
    hold = new InputHold;
    hold->setParent(app); // goes with the application
    app->installEventFilter(hold);
    QObject::connect(hold, &QObject::destroyed, [] { hold = nullptr; });
}

// Exactly one override pointer while any guard lives: the hourglass, or the arrow while
// a box or dialog is up. Kept as one entry so guards and pauses may end in any order.
bool pointerPushed = false;

void applyPointer()
{
    if (!haveGui())
        return;
    if (guards > 0) {
        const Qt::CursorShape shape = pauses > 0 ? Qt::ArrowCursor : Qt::WaitCursor;
        if (!pointerPushed) {
            QGuiApplication::setOverrideCursor(shape);
            pointerPushed = true;
        } else {
            QGuiApplication::changeOverrideCursor(shape);
        }
    } else if (pointerPushed) {
        QGuiApplication::restoreOverrideCursor();
        pointerPushed = false;
    }
}

} // namespace

WaitCursor::WaitCursor()
{
    ensureHold();
    ++guards;
    on_ = true;
    applyPointer();
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!on_)
        return;
    on_ = false;
    --guards;
    applyPointer();
}

bool WaitCursor::active()
{
    return guards > 0 && pauses == 0;
}

WaitCursorPause::WaitCursorPause()
{
    ++pauses;
    applyPointer();
}

WaitCursorPause::~WaitCursorPause()
{
    --pauses;
    applyPointer();
}

} // namespace ui
