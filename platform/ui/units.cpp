#include "platform/ui/units.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace ui {

double logicalDpi()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = QGuiApplication::primaryScreen())
            return s->logicalDotsPerInch();
    }
    return 96.0;
}

int tw(double twips)
{
    return int(std::lround(twips * logicalDpi() / 1440.0));
}

QPoint twPoint(double x, double y)
{
    return QPoint(tw(x), tw(y));
}

QSize twSize(double width, double height)
{
    return QSize(tw(width), tw(height));
}

QRect twRect(double left, double top, double width, double height)
{
    return QRect(twPoint(left, top), twSize(width, height));
}

double toTwips(double pixels)
{
    return pixels * 1440.0 / logicalDpi();
}

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indexes of the original platform, mapped onto palette roles.
bool systemColour(unsigned index, SystemColour& out)
{
    static const SystemColour table[] = {
        {QPalette::Active, QPalette::Button},          // 0 scroll bars
        {QPalette::Active, QPalette::Dark},            // 1 desktop
        {QPalette::Active, QPalette::Highlight},       // 2 active title bar
        {QPalette::Inactive, QPalette::Mid},           // 3 inactive title bar
        {QPalette::Active, QPalette::Window},          // 4 menu bar
        {QPalette::Active, QPalette::Base},            // 5 window background
        {QPalette::Active, QPalette::Shadow},          // 6 window frame
        {QPalette::Active, QPalette::WindowText},      // 7 menu text
        {QPalette::Active, QPalette::Text},            // 8 window text
        {QPalette::Active, QPalette::HighlightedText}, // 9 title bar text
        {QPalette::Active, QPalette::Button},          // 10 active border
        {QPalette::Inactive, QPalette::Button},        // 11 inactive border
        {QPalette::Active, QPalette::Dark},            // 12 application workspace
        {QPalette::Active, QPalette::Highlight},       // 13 highlight
        {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
        {QPalette::Active, QPalette::Button},          // 15 button face
        {QPalette::Active, QPalette::Dark},            // 16 button shadow
        {QPalette::Disabled, QPalette::Text},          // 17 grey text
        {QPalette::Active, QPalette::ButtonText},      // 18 button text
        {QPalette::Inactive, QPalette::Text},          // 19 inactive title bar text
        {QPalette::Active, QPalette::Light},           // 20 button highlight
        {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 22 3-D light
        {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
        {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    };
    if (index >= sizeof table / sizeof table[0])
        return false;
    out = table[index];
    return true;
}

} // namespace

QColor vbColor(quint32 value)
{
    if (value & 0x80000000u) {
        SystemColour sc;
        if (!systemColour(value & 0xFFu, sc))
            return QColor(Qt::black);
        const QPalette pal = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette();
        return pal.color(sc.group, sc.role);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 vbColorValue(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace ui
