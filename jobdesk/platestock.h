#pragma once
// The stock of a line's plate material, as the panel under the plate-lines grid shows it.
#include <QString>

namespace db {
class Connection;
}

namespace jobdesk {

struct PlateStock {
    QString stock = QStringLiteral("0");    // 庫存, plain decimal text
    QString safety = QStringLiteral("0");   // 安全存量
};

// The 版材資料 row of the code; "0" and "0" when there is none. Throws db::Error.
PlateStock ReadPlateStock(const db::Connection& conn, const QString& code);

} // namespace jobdesk
