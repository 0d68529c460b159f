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

// The text items printed narrowed ("name: text"): whole, but squeezed to their box or to the
// width they are narrowed to, as paintPage draws them. Empty when every text stands at its
// font's own width.
inline QStringList narrowedTexts(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item& it : p.items) {
            if (it.kind != report::Item::Text || it.text.isEmpty())
                continue;
            const bool squeezed = (it.narrow > 0 && it.narrow < 1)
                || (it.fitWidth > 0 && !it.wrap && report::textWidth(it.font, it.text) > it.fitWidth);
            const QString line = it.name + QStringLiteral(": ") + it.text;
            if (squeezed && !out.contains(line))
                out << line;
        }
    return out;
}

// The text items a rule of their page runs through ("name: text"): a straight line, or a side
// of a box, passing inside the text as drawn (its pen's width counted).
inline QStringList textsOverRules(const report::Document& doc)
{
    struct Segment {
        QPointF a, b;
        double half;
    };
    QStringList out;
    for (const report::Page& p : doc.pages) {
        std::vector<Segment> rules;
        for (const report::Item& it : p.items) {
            const double half = it.weight * report::twipsPerWeight / 2.0;
            if (it.kind == report::Item::Line)
                rules.push_back({it.p1, it.p2, half});
            else if (it.kind == report::Item::Box && it.shape == report::Shape::Rectangle) {
                const QRectF r(it.rect);
                if (it.sides & report::TopSide)
                    rules.push_back({r.topLeft(), r.topRight(), half});
                if (it.sides & report::BottomSide)
                    rules.push_back({r.bottomLeft(), r.bottomRight(), half});
                if (it.sides & report::LeftSide)
                    rules.push_back({r.topLeft(), r.bottomLeft(), half});
                if (it.sides & report::RightSide)
                    rules.push_back({r.topRight(), r.bottomRight(), half});
            }
        }
        for (const report::Item& it : p.items) {
            if (it.kind != report::Item::Text || it.text.trimmed().isEmpty())
                continue;
            const QRectF e = report::textInk(it).adjusted(1, 1, -1, -1);
            for (const Segment& s : rules) {
                const QRectF pen = QRectF(s.a, s.b).normalized().adjusted(-s.half, -s.half, s.half, s.half);
                const bool straight = s.a.x() == s.b.x() || s.a.y() == s.b.y();
                if (straight && pen.intersects(e)) {
                    const QString line = it.name + QStringLiteral(": ") + it.text;
                    if (!out.contains(line))
                        out << line;
                    break;
                }
            }
        }
    }
    return out;
}

} // namespace testing
