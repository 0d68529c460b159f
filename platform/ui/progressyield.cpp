/*
 * Lets a long job run the event loop now and then through yield(), while an event filter refuses
 * the window's close until this object is destroyed.
 */
#include "progressyield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

ProgressYield::ProgressYield(QWidget* window) : window_(window)
{
    if (window_)
        window_->installEventFilter(this);
    since_.start();
}

ProgressYield::~ProgressYield()
{
    if (window_)
        window_->removeEventFilter(this);
}

void ProgressYield::yield(bool force)
{
    if (!force && since_.elapsed() < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after the events have run, so the time they took does not count towards the next
    // 50 ms.
    since_.restart();
}

bool ProgressYield::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window_ && e->type() == QEvent::Close) {
        e->ignore();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace ui
