/*
 * Keeps one table from window names to factories and another of the windows now open. The
 * manifest's window entries fill the first on its first use, and RegisterMenuWindow adds or
 * replaces entries. ShowNamedWindow looks among the open windows first and calls a factory only
 * when it finds none there.
 */
#include "menuwindows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

// The windows the manifests name, each by the function ORVANE_MENU_WINDOW defines for it.
#define ORVANE_MANIFEST_PROGRAM(name, area, place, caption, rights)
#define ORVANE_MANIFEST_WINDOW(name, area, place, caption, rights) QWidget* orvaneMenuWindow_##name();
#define ORVANE_MANIFEST_PASSWORD_WINDOW ORVANE_MANIFEST_WINDOW
extern "C" {
#include "orvane/manifest.inc"
}
#undef ORVANE_MANIFEST_PROGRAM
#undef ORVANE_MANIFEST_WINDOW
#undef ORVANE_MANIFEST_PASSWORD_WINDOW

namespace mainpanel {

namespace {

// The second pass over the same manifest turns each window entry into a table row; program entries
// expand to nothing.
#define ORVANE_MANIFEST_PROGRAM(name, area, place, caption, rights)
#define ORVANE_MANIFEST_WINDOW(name, area, place, caption, rights) {u"" #name, &orvaneMenuWindow_##name},
#define ORVANE_MANIFEST_PASSWORD_WINDOW ORVANE_MANIFEST_WINDOW

struct NamedFactory {
    const char16_t* name;
    QWidget* (*make)();
};
const NamedFactory kManifestWindows[] = {
#include "orvane/manifest.inc"
};
#undef ORVANE_MANIFEST_PROGRAM
#undef ORVANE_MANIFEST_WINDOW
#undef ORVANE_MANIFEST_PASSWORD_WINDOW

QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> f = [] {
        QHash<QString, WindowFactory> all;
        for (const NamedFactory& w : kManifestWindows)
            all.insert(QString::fromUtf16(w.name), w.make);
        return all;
    }();
    return f;
}

// A QPointer becomes null when its window is deleted, so a closed window reads as not open without
// its entry being removed.
QHash<QString, QPointer<QWidget>>& openWindows()
{
    static QHash<QString, QPointer<QWidget>> w;
    return w;
}

} // namespace

bool RegisterMenuWindow(const QString& name, WindowFactory factory)
{
    // A window already open under this name stays; the new factory counts from the next creation.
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
        // show() alone would leave a minimized window minimized.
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
    // Without this a closed window would only be hidden, and its entry would still count as open.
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
