#pragma once
// CenterForm: a window centred across the screen and, vertically, on the screen less
// 420 twips.
#include "platform/ui/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mainpanel {

inline void CenterForm(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize w = window->frameGeometry().size().expandedTo(window->size());
    window->move(s.left() + (s.width() - w.width()) / 2, s.top() + (s.height() - w.height() - ui::tw(420)) / 2);
}

} // namespace mainpanel
