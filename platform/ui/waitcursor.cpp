#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

int guards = 0;  // live WaitCursors that hold the pointer
int pauses = 0;  // boxes or dialogs shown meanwhile
// The modal window that was up when the outermost guard began. A modal window opened
// after it (a dialog the work itself opens, however it opens it) takes input as usual.
QPointer<QWidget> modalAtStart;

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Drops what the user does while a guard holds the pointer. Only spontaneous events (from
// the window system, or simulated by a test as such) are dropped; events the program sends
// itself pass.
class InputHold : public QObject {
    // The top-level widget an event goes to: its window, or the widget of the window
    // handle the window system delivers it to first.
    static QWidget* topOf(QObject* watched)
    {
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window();
        if (auto* handle = qobject_cast<QWindow*>(watched)) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == handle)
                    return top;
            }
        }
        return nullptr;
    }

    static bool inLaterModal(QObject* watched)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == modalAtStart)
            return false;
        QWidget* top = topOf(watched);
        // The modal window itself, and its drop-down lists and menus.
        for (QWidget* w = top; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
            if (w == modal)
                return true;
            if (!(w->windowType() == Qt::Popup))
                return false;
        }
        return false;
    }

public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (guards == 0 || pauses > 0 || !e->spontaneous() || inLaterModal(watched))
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
    if (guards == 0)
        modalAtStart = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeModalWidget()
                                                                                 : nullptr;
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
