/*
 * Looks up one plate material by its code and turns its stock and safety level into plain decimal
 * text by way of a double.
 */
#include "platestock.h"

#include "shared/core/values/numbers.h"

#include "platform/db/db.h"
#include "platform/db/val.h"

namespace jobdesk {

using namespace orvane;

PlateStock ReadPlateStock(const db::Connection& conn, const QString& code)
{
    PlateStock s;
    const db::Rows rows =
        conn.query(QStringLiteral(R"(select "庫存", "安全存量" from "版材資料" where "代號" = ?)"), {code});
    // With no row the "0" defaults of PlateStock stand.
    if (!rows.empty()) {
        s.stock = orvane::DecimalText(db::val(rows.first().text(0)).toDouble());
        s.safety = orvane::DecimalText(db::val(rows.first().text(1)).toDouble());
    }
    return s;
}

} // namespace jobdesk
