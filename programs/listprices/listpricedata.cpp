#include "listpricedata.h"

#include "platform/db/val.h"
#include "shared/core/values/numbers.h"

namespace orvane {

QVariant ListPriceValue(const QString& typed)
{
    return db::val(typed);
}

QString ListPriceText(const QVariant& stored)
{
    return StoredNumberText(stored);
}

int CarryListPriceIntoCustomers(db::Connection& conn, const QString& oldCode, const ListPriceCopy& p)
{
    return conn.exec(QStringLiteral(R"(update "客戶牌價" set "代號" = ?, "內容" = ?, "單位" = ? where "代號" = ?)"),
                     {p.代號, p.內容, p.單位, oldCode});
}

int DeleteCustomerCopies(db::Connection& conn, const QString& code)
{
    return conn.exec(QStringLiteral(R"(delete from "客戶牌價" where "代號" = ?)"), {code});
}

} // namespace orvane
