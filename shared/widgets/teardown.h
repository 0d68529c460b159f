#pragma once
// A window's destructor runs before QWidget's, which still closes the window: the focus then
// leaves a box, and the box's signals (editingFinished, activated …) would reach handlers of
// the half-destroyed window. Its destructor cuts them first.
#include <QObject>

namespace orvane {

inline void DisconnectChildrenFrom(QObject* window)
{
    const QList<QObject*> children = window->findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, window, nullptr);
}

} // namespace orvane
