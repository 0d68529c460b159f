#include "entryparts.h"

#include "platform/ui/units.h"
#include "shared/core/values/rocdate.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace orvane {

QToolButton* MakeLookupButton(QWidget* panel, const QString& name, const QString& toolTip, const QRect& twips)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(toolTip);
    b->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* MakeNameLabel(QWidget* panel, const QString& name, const QRect& twips, bool white)
{
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (white) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    return l;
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
    return {dateBox("起始日期:", [] { return TodayMinus60Roc().left(5) + QStringLiteral("01"); }),
            dateBox("結束日期:", [] { return MonthEndRoc(); })};
}

} // namespace orvane
