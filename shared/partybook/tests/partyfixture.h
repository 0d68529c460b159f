/*
 * Test support that builds a temporary data folder, points the session's shared connection string
 * at it, and writes or reads rows there with bound values. The fixtures' helpers each open a
 * connection of their own on that folder, so a test can mix them with the windows it drives. The
 * vendor fixture extends the client one, so customers, employees and vendors can stand side by
 * side in the same data. The free function at the end works on a connection the caller already
 * holds and adds a row that refers to a party.
 */
#pragma once
// A fresh data folder for a Clientbook or Vendorbook test: customers or vendors, employees,
// and rows of the tables that name a party.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct ClientFixture {
    testing::TempDataFolder data;

    ClientFixture()
    {
        // The session context is shared, so the fixture must be built before a window or report
        // that reads it; a second fixture redirects the session to its own folder.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }

    void customer(const QString& code, const QString& name = QString(), const QString& phone = QString()) const
    {
        db::Connection c = data.open();
        // With code "C001" alone the row gets 客戶C001, 全銜C001 and 02-C001. An empty name or phone
        // counts as left out, so neither can be stored empty through here.
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","建檔日期","電話1","發票稅率","結帳日")
                  values (?, ?, ?, '1150101', ?, 5, '31'))",
               {code, name.isEmpty() ? QStringLiteral("客戶") + code : name, QStringLiteral("全銜") + code,
                phone.isEmpty() ? QStringLiteral("02-") + code : phone});
    }
    void customers(const QStringList& codes) const
    {
        for (const QString& c : codes)
            customer(c);
    }
    void employee(const QString& code, const QString& name, const QString& left = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values (?, ?, ?))", {code, name, left});
    }
    int count(const QString& table, const QString& column, const QString& code) const
    {
        db::Connection c = data.open();
        // Identifiers cannot be bound as parameters, so they are quoted into the text while the
        // code stays bound.
        return c.scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                            .arg(db::Connection::quoteIdentifier(table), db::Connection::quoteIdentifier(column)),
                        {code})
            .toInt();
    }
    QString value(const QString& column, const QString& code) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(QStringLiteral("select %1 from \"客戶資料\" where \"客戶代號\" = ?")
                                       .arg(db::Connection::quoteIdentifier(column)),
                                   {code});
        return r.empty() ? QStringLiteral("<none>") : r.first().text(0);
    }
};

// The same over the vendor master.
struct VendorFixture : ClientFixture {
    void vendor(const QString& code, const QString& name = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","建檔日期","發票稅率","結帳日","營業性質")
                  values (?, ?, ?, '1150101', 5, '31', '印刷廠-平版'))",
               {code, name.isEmpty() ? QStringLiteral("廠商") + code : name, QStringLiteral("全銜") + code});
    }
    int rows(const QString& table, const QString& where, const db::Params& p) const
    {
        db::Connection c = data.open();
        // The condition goes into the statement as written: its question marks must match the
        // parameters in number and order.
        return c.scalar(QStringLiteral("select count(*) from %1 where %2").arg(db::Connection::quoteIdentifier(table), where), p)
            .toInt();
    }
};

// Inserts one row naming the code into a table of this list: its key columns get a
// unique made-up value, the code column the code.
inline void referencingRow(db::Connection& c, const QString& table, const QString& codeColumn, const QString& code,
                           int serial)
{
    struct Key {
        const char* table;
        const char* keys; // comma-separated
    };
    // A table missing from this list gets its code column alone.
    static const Key keys[] = {
        {"製版資料", "工單單號"},     {"收款銷帳資料", "銷帳單號"}, {"報價資料", "報價單號"}, {"Clientinvoice", "發票號碼"},
        {"送版資料", "單號"},         {"錯誤記錄資料", "單號"},     {"Invoprint", "發票號碼"}, {"版材出庫資料", "出庫單號"},
        {"採購資料", "採購單號"},     {"Vendinvoice", "發票號碼"},  {"分色外發資料", "單號"},  {"電腦外發資料", "單號"},
        {"打樣外發資料", "單號"},     {"晒版外發資料", "單號"},     {"晒版外發明細", "單號,序"}, {"付款銷帳資料", "付款單號"},
        {"製版明細", "工單單號,序"},  {"客戶明細", "序"},           {"廠商明細", "序"},        {"客戶牌價", "序"},
        {"咬口資料", "序"},
    };
    QStringList cols{db::Connection::quoteIdentifier(codeColumn)};
    db::Params values{code};
    for (const Key& k : keys) {
        if (table != QString::fromUtf8(k.table))
            continue;
        // Columns and values must grow in step. For 製版明細 with serial 7, 工單單號 gets "900007" and 序
        // gets 7; a repeated serial repeats the key values.
        for (const QString& col : QString::fromUtf8(k.keys).split(u',')) {
            cols << db::Connection::quoteIdentifier(col);
            if (col == QStringLiteral("序"))
                values.push_back(serial);
            else
                values.push_back(QString::number(900000 + serial)); // digits: some keys are numbers on the server
        }
    }
    // One mark for each column: three columns give "?,?,?".
    const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(u',');
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(db::Connection::quoteIdentifier(table), cols.join(u','), marks),
           values);
}
