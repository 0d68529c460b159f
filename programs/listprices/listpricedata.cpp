/*
 * Converts the unit price between typed text and stored value, and keeps the customers' copies in
 * step: carrying and deleting both take their targets from schema::ListPriceCodeReferences, so the
 * two reach the same places.
 */
#include "listpricedata.h"

#include "platform/db/val.h"
#include "schema/keyrefs.h"
#include "shared/core/values/numbers.h"

namespace listprices {

QVariant ListPriceValue(const QString& typed)
{
    return db::val(typed);
}

QString ListPriceText(const QVariant& stored)
{
    return orvane::StoredNumberText(stored);
}

int CarryListPriceIntoCustomers(db::Connection& conn, const QString& oldCode, const ListPriceCopy& p)
{
    // 單價 is not passed, so a customer's own price survives.
    return schema::CarryKey(conn, schema::ListPriceCodeReferences(), oldCode, p.代號,
                            {{QStringLiteral("內容"), p.內容}, {QStringLiteral("單位"), p.單位}});
}

int DeleteCustomerCopies(db::Connection& conn, const QString& code)
{
    return schema::DeleteWithOwner(conn, schema::ListPriceCodeReferences(), code);
}

} // namespace listprices
