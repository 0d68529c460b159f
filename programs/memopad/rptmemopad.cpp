/*
 * Describes the printed memo list to the shared roster layout: title, key column, three printed
 * columns and the page measures.
 */
#include "rptmemopad.h"

namespace memopad {

namespace {

orvane::RosterGeometry memoListGeometry()
{
    orvane::RosterGeometry g;
    g.footerHeight = 495;
    g.footerTop = 45;
    g.footerRule = 450;
    g.headingHeight = 355;
    g.headingRule = 2270;
    g.pageFieldWidth = 720;
    return g;
}

} // namespace

// Each column ends with its left edge and width: 270 + 1080 = 1350, and the next starts at 1440,
// which leaves a gap of 90.
rptMemopad資料表::rptMemopad資料表(const orvane::PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rptMemopad資料表"), QStringLiteral("Memopad"), QStringLiteral("代號"),
                   QStringLiteral("Memopad資料表"),
                   {
                       {QStringLiteral("日期"), QStringLiteral("日　　期"), 270, 1080},
                       {QStringLiteral("對象"), QStringLiteral("對　　　　　　　　象"), 1440, 3240},
                       {QStringLiteral("摘要"), QStringLiteral("摘　　　　　　　　　　　　　要"), 4770, 6390},
                   },
                   memoListGeometry())
{
}

} // namespace memopad
