/*
 * Sets up the shared roster layout for the phrase table. A column's two numbers are its left edge
 * and width: 450 + 1710 ends at 2160, clear of the next at 2340.
 */
#include "phraseroster.h"

namespace phrasebook {

rpt片語名冊資料表::rpt片語名冊資料表(const orvane::PrintRequest& request)
    : RosterLayout(request, QStringLiteral("rpt片語名冊資料表"), QStringLiteral("片語資料"), QStringLiteral("代號"),
                   QStringLiteral("片語名冊資料表"),
                   {{QStringLiteral("類別"), QStringLiteral("類　　　　別"), 450, 1710},
                    {QStringLiteral("代號"), QStringLiteral("代　　　　號"), 2340, 1710},
                    {QStringLiteral("內容"), QStringLiteral("內　　　　　　　　容"), 4230, 3225},
                    {QStringLiteral("備註"), QStringLiteral("備　　　　　　　　　　註"), 7650, 3330}})
{
}

} // namespace phrasebook
