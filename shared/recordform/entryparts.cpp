/*
 * Supplies the building blocks of document windows: form descriptions, panel widgets, a refusal at
 * a box and query conditions. The richer builders call the simpler ones and then set a few more
 * fields, so a change to DocumentSpec, the shorter QueryCondition or DefaultDateRangeBoxes reaches
 * the variants built on them. Nothing is kept between calls.
 */
#include "entryparts.h"

#include "platform/ui/fit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include <algorithm>

namespace orvane {

RecordFormSpec DocumentSpec(const QString& title, QSize size, const QString& table, const QString& key, int keyLimit,
                            const QString& focusColumn)
{
    RecordFormSpec s;
    s.title = title;
    s.size = size;
    s.table = table;
    s.keyColumn = key;
    s.keyLimit = keyLimit;
    s.captions = KeyCaptions::all(key);
    s.focusColumn = focusColumn;
    s.rangeKeyFilter = UpperCaseKey;
    return s;
}

RecordFormSpec NumberedDocumentSpec(const QString& title, QSize size, const QString& table, const QString& key,
                                    int keyLimit, const QString& focusColumn)
{
    RecordFormSpec s = DocumentSpec(title, size, table, key, keyLimit, focusColumn);
    s.editWrite = RecordFormSpec::EditWrite::InPlace;
    s.documentNumbering = true;
    return s;
}

QString DrawDocumentNumber(db::Connection& conn, const DocumentNumbering& n, bool late)
{
    try {
        return late ? LateDocumentNumber(conn, n) : NextDocumentNumber(conn, n);
    } catch (const db::Error& e) {
        // Only db::Error is turned into a Refusal; any other exception passes through unchanged.
        throw Refusal(e.message(), n.errorTitle, ui::Critical, e.detail());
    }
}

QToolButton* MakeLookupButton(QWidget* panel, const QString& name, const QString& toolTip, const QRect& twips)
{
    // The panel is the Qt parent and deletes the button, so callers must not.
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(toolTip);
    b->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // A click leaves the focus where it was, for instance in the code box being filled.
    b->setFocusPolicy(Qt::NoFocus);
    ui::markOpensWindow(b);
    return b;
}

QLabel* MakeNameLabel(QWidget* panel, const QString& name, const QRect& twips, bool white)
{
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (white) {
        // A label does not fill its own background by default, so without this the white set below
        // would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    return l;
}

void ColourCaptions(QWidget* panel, const QColor& colour, std::initializer_list<const QWidget*> except)
{
    // Labels nested in a frame on the panel keep their colour. Those from MakeNameLabel sit
    // directly on it and are recoloured too, unless listed in except.
    for (QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(except.begin(), except.end(), l) != except.end())
            continue;
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
}

bool RefuseAt(const QString& message, unsigned icon, QLineEdit* box, bool select)
{
    ui::msgBox(message, icon, QStringLiteral("錯誤"));
    // A line edit selects its text by itself when focused by Tab, but not for this reason, so
    // select decides here.
    box->setFocus(Qt::OtherFocusReason);
    if (select)
        box->selectAll();
    return false;
}

QueryField QueryCondition(const char* option, const char* label, int limit, unsigned boxes)
{
    QueryField f;
    f.option = QString::fromUtf8(option);
    f.label = QString::fromUtf8(label);
    f.limit = limit;
    f.boxes = boxes;
    return f;
}

QueryField QueryCondition(const char* option, const char* label, int limit, const char* column, unsigned boxes,
                          QueryField::Match match)
{
    QueryField f = QueryCondition(option, label, limit, boxes);
    f.column = QString::fromUtf8(column);
    f.match = match;
    return f;
}

QueryField DropDownCondition(const char* option, const char* label, int limit, const char* column, unsigned boxes)
{
    // No match is passed, so the declaration's default, BeginsWith, applies.
    QueryField f = QueryCondition(option, label, limit, column, boxes);
    f.dropDown = true;
    return f;
}

std::vector<QueryBox> DefaultDateRangeBoxes()
{
    auto dateBox = [](const char* label, std::function<QString()> defaultText) {
        QueryBox b;
        b.label = QString::fromUtf8(label);
        b.date = true;
        b.limit = 7;
        b.defaultText = std::move(defaultText);
        return b;
    };
    // The defaults are functions, so the dates are worked out when asked for, not when the boxes
    // are built. On 1130315, 60 days back is 1130115; its first five digits plus 01 give 1130101,
    // and the end date is 1130331.
    return {dateBox("起始日期:", [] { return TodayMinus60Roc().left(5) + QStringLiteral("01"); }),
            dateBox("結束日期:", [] { return MonthEndRoc(); })};
}

std::vector<QueryBox> DateRangeInBoxes2And3()
{
    QueryBox unused;
    unused.limit = 10;
    std::vector<QueryBox> boxes{unused};
    // The returned vector is a temporary that lives until the loop ends, so its boxes can be moved
    // out. They land at indexes 1 and 2, behind the placeholder.
    for (QueryBox& b : DefaultDateRangeBoxes())
        boxes.push_back(std::move(b));
    return boxes;
}

} // namespace orvane
