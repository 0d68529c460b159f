#pragma once
// The list-price fixture shared by the tests: two list prices, three customers' copies.
#include "platform/db/db.h"

#include <QStringList>

namespace listpricetest {

inline void addListPrice(db::Connection& c, const QString& code, const QString& text, const QString& unit, double price)
{
    c.exec(R"(insert into "牌價資料" ("代號", "內容", "單位", "單價", "備註") values (?, ?, ?, ?, ''))",
           {code, text, unit, price});
}

inline void addCopy(db::Connection& c, const QString& customer, int seq, const QString& code, const QString& text,
                    const QString& unit, double price, const QString& remark)
{
    c.exec(R"(insert into "客戶牌價" ("代號", "內容", "單位", "單價", "備註", "客戶代號", "序") values (?, ?, ?, ?, ?, ?, ?))",
           {code, text, unit, price, remark, customer, seq});
}

// Every row of both tables as text, in a fixed order, to show that nothing changed.
inline QStringList dump(const db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(R"(select "代號", "內容", "單位", "單價", "備註" from "牌價資料" order by 1)"))
        out << QStringLiteral("牌價 ") + QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)}.join(u'|');
    for (const db::Row& r : c.query(
             R"(select "客戶代號", "序", "代號", "內容", "單位", "單價", "備註" from "客戶牌價" order by 1, 2)"))
        out << QStringLiteral("客戶 ") +
                   QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)}.join(u'|');
    return out;
}

// The fixture: two list prices; three customers hold P001, one of them P002 too.
inline void fixture(db::Connection& c)
{
    addListPrice(c, "P001", "PS版 對開", "片", 350);
    addListPrice(c, "P002", "打樣 全開", "張", 1200);
    addCopy(c, "C001", 1, "P001", "PS版 對開", "片", 300, "老客戶");
    addCopy(c, "C001", 2, "P002", "打樣 全開", "張", 1000, "");
    addCopy(c, "C002", 1, "P001", "PS版 對開", "片", 320, "月結");
    addCopy(c, "C003", 5, "P001", "PS版 對開", "片", 333.5, "");
}
inline void fixture(db::Connection&& c)
{
    fixture(c);
}

} // namespace listpricetest
