#include "statuspanel.h"

#include "platform/ui/units.h"

#include <QLabel>
#include <QStatusBar>

namespace orvane {

QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, const QString& text, int widthTwips)
{
    auto* p = new QLabel(text, bar);
    p->setObjectName(name);
    p->setMinimumWidth(ui::tw(widthTwips));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setContentsMargins(ui::tw(45), 0, ui::tw(45), 0);
    bar->addPermanentWidget(p, 0);
    return p;
}

} // namespace orvane
