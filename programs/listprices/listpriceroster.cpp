/*
 * Describes the printed roster to RosterLayout, which does the printing: table, key, title and
 * five columns, each with field, heading, left edge and width. A column ends 90 before the next
 * begins: the price runs from 7380 to 8640 and the remark starts at 8730.
 */
#include "listpriceroster.h"

#include "platform/report/format.h"

namespace listprices {

rpt牌價名冊資料表::rpt牌價名冊資料表(const orvane::PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt牌價名冊資料表"), QStringLiteral("牌價資料"), QStringLiteral("代號"),
                   QStringLiteral("牌價名冊資料表"),
                   {{QStringLiteral("代號"), QStringLiteral("代　　號"), 180, 1530},
                    {QStringLiteral("內容"), QStringLiteral("內　　　　　　　　容"), 1800, 4770},
                    {QStringLiteral("單位"), QStringLiteral("單位"), 6660, 630},
                    // the stored number as it stands: no mask, right-aligned
                    // As stored, 12.5 and 80 alike.
                    {QStringLiteral("單價"), QStringLiteral("單　價"), 7380, 1260, Qt::AlignRight, QString::fromUtf16(report::kGeneralNumber)},
                    {QStringLiteral("備註"), QStringLiteral("備　　　 註"), 8730, 2520}})
{
}

} // namespace listprices
