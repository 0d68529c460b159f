#include "rptstaffroster.h"

namespace {

std::vector<orvane::RosterColumn> columns()
{
    return {
        {QStringLiteral("員工代號"), QStringLiteral("員工代號"), 180, 900},
        {QStringLiteral("員工姓名"), QStringLiteral("員工姓名"), 1170, 990},
        {QStringLiteral("身份證號"), QStringLiteral("身 份 證 號"), 2250, 1170},
        {QStringLiteral("聯絡電話"), QStringLiteral("聯  絡  電  話"), 3510, 1350},
        {QStringLiteral("行動電話"), QStringLiteral("行 動 電 話"), 4950, 1170},
        {QStringLiteral("通訊地址"), QStringLiteral("通　　　　訊　　　　地　　　　址"), 6210, 5130},
    };
}

orvane::RosterGeometry rosterGeometry()
{
    orvane::RosterGeometry g;
    g.headerHeight = 2085;
    g.detailHeight = 375;
    g.footerHeight = 450;
    g.infoTop = 1260;
    g.titleRule = 1635;
    g.headingTop = 1680;
    g.headingRule = 2025;
    g.detailTop = 15;
    g.detailFieldHeight = 270; // a line of 10 points, clear of the rule under it
    g.detailRule = 360;
    g.footerRule = 420;
    g.marginLeft = 300;
    g.marginTop = 500;
    g.marginRight = 200;
    g.marginBottom = 1000;
    // The heading names the date the list date; all but the company name and the title
    // print in 10 points, the spaced headings on one line.
    g.dateCaption = QStringLiteral("列表日期：");
    g.fontSize = 10;
    g.headingsWrap = false;
    return g;
}

} // namespace

rpt員工名冊資料表::rpt員工名冊資料表(const orvane::PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt員工名冊資料表"), QStringLiteral("員工資料"), QStringLiteral("員工代號"),
                   QStringLiteral("員工名冊資料表"), columns(), rosterGeometry()),
      txt列表日期(txt印表日期)
{
    // The spaced phone heading is 1400 twips at 10 pt: its box reaches a little past its
    // column, short of the next heading.
    const orvane::RosterGeometry& g = geometry();
    GroupHeader1[QStringLiteral("lbl聯絡電話")].at({3510, g.headingTop, 1410, g.headingHeight});
}
