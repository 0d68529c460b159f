/*
 * Gives a test its own database folder and points the session at it. Constructing a QuoteFixture
 * sets the connection string and inserts the master rows; the helpers then add quotations and read
 * results back. Each helper opens a connection of its own, so a test that writes through another
 * connection has to commit before it checks with them.
 */
#pragma once
// A fresh data folder for one Quotedesk test: two customers, phrases, a list price, the
// company row, and helpers that store and read quotations.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct QuoteFixture {
    testing::TempDataFolder data;

    QuoteFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","電話1","傳真號碼","聯絡人","發票稅率")
                  values ('C01','大同印刷','大同印刷股份有限公司','02-1111','02-1112','王經理','5'))");
        // The customer without tax rate, fax number or contact, in contrast to C01, which has the
        // three.
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","電話1","發票稅率")
                  values ('C02','小林','小林文具行','02-2222',NULL))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('K01','K-報價項目','製版費'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('K02','K-報價項目','打樣費用加急處理'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('J01','J-單位','張'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('I01','I-成品規格','A4'))");
        c.exec(R"(insert into "牌價資料" ("代號","內容","單位","單價") values ('P01','CTP 出版','片','350'))");
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真") values ('東方製版','台北市','02-9999','02-8888'))");
    }

    db::Connection open() const { return data.open(); }

    // A quotation as an earlier session stored it; lines as 項目/數量/單價/小計 by 序.
    void quotation(const QString& number, const QString& customer = QStringLiteral("C01"),
                   const QString& date = QStringLiteral("1151201"), int lines = 0, const QString& won = QStringLiteral("N"),
                   double sum = 0) const
    {
        db::Connection c = open();
        // The given sum goes into both 合計 and 總計 with a tax of 0. It is not derived from the
        // lines, whose subtotal is 10 apiece, so a test that needs them to agree must pass the
        // matching sum.
        c.exec(R"(insert into "報價資料" ("報價單號","報價日期","客戶代號","印件名稱","訂購數量","單位","成交單價",
                  "稅率別","成交總價","合計","稅額","總計","備註","成交狀態")
                  values (?, ?, ?, '月曆', 1000, '本', 1.5, '外稅', 1500, ?, 0, ?, '備註一', ?))",
               {number, date, customer, sum, sum, won});
        for (int i = 1; i <= lines; ++i)
            c.exec(R"(insert into "報價明細" ("項目","內容","數量","單位","單價","小計","報價單號","序")
                      values (?, ?, 1, '張', 10, 10, ?, ?))",
                   {QStringLiteral("項%1").arg(i), QStringLiteral("內容%1").arg(i), number, i});
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
    int count(const QString& table, const QString& number) const
    {
        // A table name cannot be bound as a parameter, so it is quoted into the statement, while
        // the number is bound.
        return scalar(QStringLiteral(R"(select count(*) from %1 where "報價單號" = ?)")
                          .arg(db::Connection::quoteIdentifier(table)),
                      {number})
            .toInt();
    }
};
