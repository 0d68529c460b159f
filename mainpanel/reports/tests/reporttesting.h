#pragma once
// What the report centre's tests read of a run: the texts a control printed over every
// page, and the document a window's preview showed.
#include "mainpanel/reports/reportwindow.h"

#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"
#include "shared/testing/rosterpages.h"

#include <QPushButton>
#include <QStringList>

namespace mainpanel::reports {

// The texts of a control over every page, in order.
inline QStringList column(const report::Document& doc, const QString& name)
{
    return rostertest::fieldTexts(doc, name);
}

// Runs the window's preview; the document shown (none when no preview opened).
inline report::Document preview(ReportWindow& w)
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

} // namespace mainpanel::reports
