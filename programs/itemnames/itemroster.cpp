/*
 * Describes the item-name roster to the shared roster layout as plain data: table, key, title,
 * four columns and the page measures that itemGeometry() fills in.
 */
#include "itemroster.h"

namespace itemnames {

namespace {

orvane::RosterGeometry itemGeometry()
{
    orvane::RosterGeometry g;
    g.footerHeight = 585;
    g.footerRule = 540;
    g.marginLeft = 400;
    g.marginRight = 400;
    g.infoLabelWidth = 1350;
    g.pageFieldWidth = 720;
    return g;
}

} // namespace

// Each column has a left edge and a width in twips and must end before the next begins: 270 + 2160
// = 2430 stays left of 2520, and 3690 + 5580 = 9270 left of 9360.
rpt品名名冊資料表::rpt品名名冊資料表(const orvane::PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt品名名冊資料表"), QStringLiteral("品名資料"), QStringLiteral("品名代號"),
                   QStringLiteral("品名名冊資料表"),
                   // The code heading is 5 twips shorter than the others, its rule 5 twips lower.
                   {{QStringLiteral("品名代號"), QStringLiteral("品   名   代   號"), 270, 2160, Qt::AlignLeft, {}, 355, 2270},
                    {QStringLiteral("建檔日期"), QStringLiteral("建檔日期"), 2520, 1080, Qt::AlignHCenter,
                     QStringLiteral("###/##/##")},
                    {QStringLiteral("發票品名"), QStringLiteral("發　　　　　票　　　　　品　　　　　名"), 3690, 5580},
                    {QStringLiteral("單價"), QStringLiteral("單　價"), 9360, 1440, Qt::AlignRight,
                     QStringLiteral("#,##0.00")}},
                   itemGeometry())
{
}

} // namespace itemnames
