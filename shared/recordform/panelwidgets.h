/*
 * Palette and placement helpers: positions are given in twips and the label colours as VB colour
 * values, both converted here by the ui functions.
 */
#pragma once
// Small widget helpers the query and print panels of RecordForm share.
#include "platform/ui/units.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QString>

namespace orvane::panels {

// Sets all three text roles, since a label, a button and an edit box each draw their text from a
// different one.
inline void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

inline void setLabelColours(QLabel* l, quint32 text, quint32 back)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(text));
    p.setColor(QPalette::Window, ui::vbColor(back));
    l->setPalette(p);
    // Without this a label leaves its Window colour unpainted.
    l->setAutoFillBackground(true);
}

inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

} // namespace orvane::panels
