/*
 * Looks up items on a laid-out page by scanning them in their stored order, and derives a file
 * name from a document's title or name.
 */
#include "document.h"

namespace report {

QStringList Page::texts() const
{
    QStringList out;
    for (const Item& it : items)
        if (it.kind == Item::Text && !it.text.isEmpty())
            out.append(it.text);
    return out;
}

std::vector<const Item*> Page::itemsNamed(const QString& name) const
{
    // The pointers lead into items and hold only until that vector changes.
    std::vector<const Item*> out;
    for (const Item& it : items)
        if (it.name == name)
            out.push_back(&it);
    return out;
}

const Item* Page::item(const QString& name, int n) const
{
    // n-- runs only when the name matches, so n = 1 passes over the first match and returns the
    // second.
    for (const Item& it : items)
        if (it.name == name && n-- == 0)
            return &it;
    return nullptr;
}

QString Page::text(const QString& name, int n) const
{
    const Item* it = item(name, n);
    return it ? it->text : QString();
}

bool Page::contains(const QString& text) const
{
    for (const Item& it : items)
        if (it.kind == Item::Text && it.text == text)
            return true;
    return false;
}

QString proposedFileName(const Document& doc, const QString& suffix)
{
    QString base = doc.title.trimmed();
    if (base.isEmpty()) {
        base = doc.name;
        // "rptSales" gives "Sales"; a bare "rpt" stays, as nothing would be left.
        if (base.startsWith(QLatin1String("rpt")) && base.size() > 3)
            base.remove(0, 3);
    }
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : base)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    // Reached when the title is blank and the name is empty.
    if (base.isEmpty())
        base = QStringLiteral("report");
    return base + u'.' + suffix;
}

} // namespace report
