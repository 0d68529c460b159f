#pragma once
// Keeping what a test shows to look at it afterwards: with ORVANE_GRAB_DIR set, a window is
// grabbed to "<name>.png" there and a laid-out document written to "<name>.pdf"; without it
// nothing is written. Header only: the test links the report library itself.
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QString>
#include <QWidget>

namespace testing {

inline void keep(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

inline void keep(const report::Document& doc, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        report::writePdf(doc, dir + u'/' + name + QStringLiteral(".pdf"));
}

} // namespace testing
