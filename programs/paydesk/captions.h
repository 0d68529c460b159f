#pragma once
// The names of the two custom pay additions and deductions, as Paydesk read them from
// 自訂加項 and 自訂減項 when its window opened. An empty name means the item is not in use:
// its box stays hidden, the employee choice leaves it alone and the pay sheet hides its line.
#include <QString>

struct CustomItemCaptions {
    QString 加項1;
    QString 加項2;
    QString 減項1;
    QString 減項2;
};
