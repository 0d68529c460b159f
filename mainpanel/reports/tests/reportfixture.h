#pragma once
// What the report centre's tests share: a row put into a table from column/value pairs,
// the texts a control prints over a document, and the document a window's preview shows.
#include "mainpanel/reports/reportwindow.h"

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/modal.h"

#include <QPushButton>
#include <QVariantMap>

namespace testing {

inline void InsertRow(db::Connection& c, const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    db::Params p;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << db::Connection::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        p.push_back(it.value());
    }
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(db::Connection::quoteIdentifier(table), cols.join(u','), marks.join(u',')),
           p);
}

// The texts of a control over every page, in order (an empty text prints nothing).
inline QStringList PrintedColumn(const report::Document& doc, const QString& name)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item* i : p.itemsNamed(name))
            out << i->text;
    return out;
}

// Presses the window's preview button; the document shown (none when no preview opened).
inline report::Document PreviewOf(mainpanel::reports::ReportWindow& w)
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

} // namespace testing
