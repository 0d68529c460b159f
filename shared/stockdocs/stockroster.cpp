#include "stockroster.h"


#include "platform/ui/units.h"

#include <QCheckBox>
#include <QGroupBox>

namespace orvane {

StockFilterBoxes AddStockFilterBoxes(QGroupBox* group)
{
    StockFilterBoxes b;
    b.belowSafety = new QCheckBox(QStringLiteral("列印庫存 < 安全存量"), group);
    b.belowSafety->setObjectName(QStringLiteral("schk安全存量"));
    b.belowSafety->setGeometry(ui::twRect(4020, 480, 2580, 360));
    b.inStockOnly = new QCheckBox(QStringLiteral("庫存小於零不印"), group);
    b.inStockOnly->setObjectName(QStringLiteral("schk不印"));
    b.inStockOnly->setGeometry(ui::twRect(4020, 1140, 2560, 360));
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
