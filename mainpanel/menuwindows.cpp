#include "menuwindows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace mainpanel {

namespace {

// Function-local statics: registrations run during static initialisation of other files.
QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> f;
    return f;
}

QHash<QString, QPointer<QWidget>>& openWindows()
{
    static QHash<QString, QPointer<QWidget>> w;
    return w;
}

} // namespace

bool RegisterMenuWindow(const QString& name, WindowFactory factory)
{
    factories().insert(name, std::move(factory));
    return true;
}

bool IsMenuWindowKnown(const QString& name)
{
    return factories().contains(name);
}

QStringList KnownMenuWindows()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

QWidget* OpenMenuWindow(const QString& name)
{
    return openWindows().value(name).data();
}

QWidget* ShowNamedWindow(const QString& name)
{
    if (QWidget* open = OpenMenuWindow(name)) {
        if (open->isMinimized())
            open->showNormal();
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto f = factories().constFind(name);
    if (f == factories().constEnd())
        return nullptr;
    QWidget* w = (*f)();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    openWindows().insert(name, w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace mainpanel
