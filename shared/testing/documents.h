#pragma once
// Laid-out documents in tests: the document a preview shows, the texts of a control over
// the pages, and, with ORVANE_GRAB_DIR set, a window or a document kept there (PNG, PDF)
// to look at. Header only: a test that includes it links the report engine itself.
#include "shared/testing/modal.h"

#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testing {

inline void keepGrab(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

inline void keepPdf(const report::Document& doc, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        report::writePdf(doc, dir + u'/' + name + QStringLiteral(".pdf"));
}

// The document of the preview that start opens (the preview is closed again).
inline report::Document previewedDocument(ModalDriver& dialogs, const std::function<void()>& start)
{
    report::Document doc;
    dialogs.next([&](QDialog& d) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(&d))
            doc = p->document();
        d.reject();
    });
    start();
    return doc;
}

// The texts a control printed, page after page.
inline QStringList itemTexts(const report::Page& page, const QString& control)
{
    QStringList out;
    for (const report::Item* it : page.itemsNamed(control))
        out << it->text;
    return out;
}
inline QStringList itemTexts(const report::Document& doc, const QString& control)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        out << itemTexts(p, control);
    return out;
}

// The text items that do not show their whole text in their box ("name: text"), over the
// pages; empty when every text is whole.
inline QStringList cutTexts(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item& it : p.items)
            if (!report::textFits(it)) {
                const QString line = it.name + QStringLiteral(": ") + it.text;
                if (!out.contains(line))
                    out << line;
            }
    return out;
}

} // namespace testing
