/*
 * Sets up a temporary database for one test and gives it helpers to store purchases and read
 * values back. The constructor points the session at the folder before it inserts the base rows,
 * and the helpers open a connection of their own for each call. The folder is a member, so it
 * lasts as long as the fixture.
 */
#pragma once
// A fresh data folder for one Purchdesk test: a vendor, an employee, two supplies, two
// plate materials, the company row, and helpers that store and read purchase orders the
// way other programs leave them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct PurchFixture {
    testing::TempDataFolder data;

    PurchFixture()
    {
        // The session context is global: a second fixture in the same process redirects it to its
        // own folder.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","電話1","發票稅率","統一編號","通訊地址")
                  values ('V01','大華紙業','大華紙業股份有限公司','02-1111','5','12345678','台北市一路1號'))");
        // V02 has a tax rate of 0 and no 廠商全銜 or address, unlike V01.
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","發票稅率") values ('V02','小林','02-2222','0'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "物料資料" ("物料代號","物料名稱","進價","庫存","規格","單位")
                  values ('M001','銅版紙','12.5',100,'A4','包'))");
        c.exec(R"(insert into "物料資料" ("物料代號","物料名稱","進價","庫存","單位") values ('M002','油墨','300',10,'罐'))");
        c.exec(R"(insert into "版材資料" ("代號","版材規格","庫存","安全存量","備註") values ('P01','PS版 1030',50,5,'富士'))");
        c.exec(R"(insert into "版材資料" ("代號","版材規格","庫存","安全存量","備註") values ('P02','CTP 745',20,2,'柯達'))");
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真") values ('東方製版','台北市','02-9999','02-8888'))");
    }

    db::Connection open() const { return data.open(); }

    // The key column is 物料代號 for 物料資料 and 代號 for any other table. A Null stock reads as 0.
    double stock(const QString& table, const QString& code) const
    {
        db::Connection c = open();
        const QString col = table == QStringLiteral("物料資料") ? QStringLiteral("物料代號") : QStringLiteral("代號");
        return c.scalar(QStringLiteral(R"(select "庫存" from %1 where %2 = ?)")
                            .arg(db::Connection::quoteIdentifier(table), db::Connection::quoteIdentifier(col)),
                        {code})
            .toDouble();
    }

    // A purchase as another program (or an earlier session) stored it.
    void purchase(const QString& number, const QString& received, const QString& kind, const QStringList& codes,
                  const QList<double>& quantities, const QVariant& process = QVariant(),
                  const QVariant& outNumber = QVariant(), const QString& date = QStringLiteral("1151201")) const
    {
        // Writes the rows only: the vendor is V01, the totals are 0, and 庫存 stays as it was even
        // for a received order.
        db::Connection c = open();
        c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","採購日期","入庫","種類","合計","稅額","總計","已付金額","流程","外發單號")
                  values (?, 'V01', ?, ?, ?, 0, 0, 0, 0, ?, ?))",
               {number, date, received, kind, process, outNumber});
        // The price is 1, so 小計 equals the quantity. A quantity missing from the list becomes 0,
        // and an empty code still gets the name 品.
        for (int i = 0; i < codes.size(); ++i)
            c.exec(R"(insert into "採購明細" ("物料代號","物料名稱","數量","單價","小計","序","採購單號","流程","外發單號")
                      values (?, ?, ?, 1, ?, ?, ?, ?, ?))",
                   {codes[i], QStringLiteral("品") + codes[i], quantities.value(i), quantities.value(i), i + 1, number,
                    process, outNumber});
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
};
