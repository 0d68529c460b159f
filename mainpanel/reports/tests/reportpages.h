#pragma once
// What the report windows' tests read of a run: the texts a control printed over the pages,
// and the document a window's preview showed.
#include "mainpanel/reports/reportwindow.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/testing/rosterpages.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

namespace mainpanel::reports::testpages {

// The texts of a control over every page, in order.
inline QStringList column(const report::Document& doc, const QString& name)
{
    return rostertest::fieldTexts(doc, name);
}

// The text of a control on each page (one per page, "" where it is missing).
inline QStringList perPage(const report::Document& doc, const QString& name)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        out << p.text(name);
    return out;
}

// Runs the window's preview; the document shown (none when no preview opened).
inline report::Document previewOf(ReportWindow& w)
{
    report::Document doc;
    const ui::ModalHook previous = ui::setModalHook([&](QDialog& d) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(&d))
            doc = p->document();
        d.reject();
    });
    w.ssc預覽列印->click();
    ui::setModalHook(previous);
    return doc;
}

} // namespace mainpanel::reports::testpages
