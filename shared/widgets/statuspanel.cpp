/*
 * Builds a main window's status line: the window supplies the bar, and panels are appended in call
 * order, owned by the bar. AddCountAndDatePanels hands back the count's label so the window can
 * change its text later.
 */
#include "statuspanel.h"

#include "platform/ui/units.h"
#include "shared/core/values/rocdate.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace orvane {

QStatusBar* MainStatusBar(QMainWindow* window)
{
    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    return bar;
}

QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, const QString& text, int widthTwips, int stretch)
{
    auto* p = new QLabel(text, bar);
    p->setObjectName(name);
    p->setMinimumWidth(ui::tw(widthTwips));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setContentsMargins(ui::tw(45), 0, ui::tw(45), 0);
    bar->addPermanentWidget(p, stretch);
    return p;
}

QLabel* AddCountAndDatePanels(QStatusBar* bar, const QString& countCaption, const QString& count)
{
    AddStatusPanel(bar, QStringLiteral("Panel1"), countCaption, 1100);
    QLabel* counted = AddStatusPanel(bar, QStringLiteral("Panel2"), count, 1100);
    AddStatusPanel(bar, QStringLiteral("Panel3"), QStringLiteral("系統日期"), 1100);
    // The date is read once, when the panels are built.
    AddStatusPanel(bar, QStringLiteral("Panel4"), TodayRocSlashed(), 1300);
    // The only widget here with a stretch, so the four panels keep to the left.
    bar->addPermanentWidget(new QLabel(bar), 1);
    return counted;
}

} // namespace orvane
