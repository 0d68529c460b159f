#include "stockroster.h"


#include "platform/ui/fonts.h"
#include "platform/ui/units.h"

#include <QCheckBox>
#include <QGroupBox>

namespace orvane {

// The boxes stand a few pixels clear of the key label before them, a key of fifteen bytes
// included; the blanks around "<" are drawn a quarter em wide, as in the face the caption
// was measured in, so that it stays whole in what is left to the group's edge.
StockFilterBoxes AddStockFilterBoxes(QGroupBox* group)
{
    StockFilterBoxes b;
    b.belowSafety = new QCheckBox(ui::quarterEmBlanks(QStringLiteral("列印庫存 < 安全存量")), group);
    b.belowSafety->setObjectName(QStringLiteral("schk安全存量"));
    b.belowSafety->setGeometry(ui::twRect(4080, 480, 2520, 360));
    b.inStockOnly = new QCheckBox(QStringLiteral("庫存小於零不印"), group);
    b.inStockOnly->setObjectName(QStringLiteral("schk不印"));
    b.inStockOnly->setGeometry(ui::twRect(4080, 1140, 2500, 360));
    return b;
}

StockFilter StockFilterOf(const StockFilterBoxes& boxes)
{
    return {!boxes.inStockOnly->isChecked(), boxes.belowSafety->isChecked()};
}

QString StockFilterCondition(const StockFilter& filter)
{
    QString c;
    if (!filter.allLevels)
        c += QStringLiteral(R"( and coalesce("庫存", 0) > 0)");
    if (filter.belowSafetyOnly)
        c += QStringLiteral(R"( and coalesce("庫存", 0) < coalesce("安全存量", 0))");
    return c;
}

std::pair<QString, QString> PrintedCodeRange(const PrintRequest& request)
{
    if (request.isAll())
        return {QString(), QString(10, u'z')};
    return {request.codeFrom, request.codeTo}; // one key: the same on both sides
}

} // namespace orvane
