#include "listpricedata.h"

#include "platform/db/val.h"
#include "shared/core/numbers.h"

namespace orvane {

QVariant ListPriceValue(const QString& typed)
{
    return db::val(typed);
}

QString ListPriceText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull() || stored.toString().isEmpty())
        return QStringLiteral("0");
    if (stored.typeId() != QMetaType::Double) {
        bool whole = false;
        const qint64 n = stored.toLongLong(&whole);
        if (whole)
            return QString::number(n);
    }
    bool ok = false;
    const double d = stored.toDouble(&ok);
    return ok ? DecimalText(d) : QStringLiteral("0");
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
