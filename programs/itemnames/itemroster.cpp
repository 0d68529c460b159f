#include "itemroster.h"

namespace orvane {

namespace {

RosterGeometry itemGeometry()
{
    RosterGeometry g;
    g.footerHeight = 585;
    g.footerRule = 540;
    g.marginLeft = 400;
    g.marginRight = 400;
    return g;
}

} // namespace

rpt品名名冊資料表::rpt品名名冊資料表()
    : RosterLayout(QStringLiteral("rpt品名名冊資料表"), QStringLiteral("品名資料"), QStringLiteral("品名代號"),
                   QStringLiteral("品名名冊資料表"),
                   {{QStringLiteral("品名代號"), QStringLiteral("品   名   代   號"), 270, 2160},
                    {QStringLiteral("建檔日期"), QStringLiteral("建檔日期"), 2520, 1080, Qt::AlignHCenter,
                     QStringLiteral("###/##/##")},
                    {QStringLiteral("發票品名"), QStringLiteral("發　　　　　票　　　　　品　　　　　名"), 3690, 5580},
                    {QStringLiteral("單價"), QStringLiteral("單　價"), 9360, 1440, Qt::AlignRight,
                     QStringLiteral("#,##0.00")}},
                   itemGeometry())
{
    // This roster's date and page labels are wider than the shared heading's: 1350 twips,
    // the date right after its label, the page number in the last 720 twips.
    GroupHeader1[QStringLiteral("lbl印表日期")].at({270, 1425, 1350, 360});
    txt印表日期.at({1620, 1425, 1170, 360});
    GroupHeader1[QStringLiteral("lbl頁次")].at({8730, 1425, 1350, 360});
    txt頁次.at({10080, 1425, 720, 360});
    // The code heading sits 5 twips lower than the others, with its rule.
    GroupHeader1[QStringLiteral("lbl品名代號")].at({270, 1905, 2160, 355});
    GroupHeader1[QStringLiteral("line品名代號")].setLine({270, 2270}, {2430, 2270});
}

} // namespace orvane
