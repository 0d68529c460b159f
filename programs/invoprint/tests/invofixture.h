/*
 * Sets up a temporary data folder with master data and offers helpers that store rolls and
 * invoices and read single values and counts back. The fixture must exist before the code under
 * test runs, as its constructor points the shared session context at the folder. Each helper call
 * opens its own connection, apart from the one the tested code uses.
 */
#pragma once
// A fresh data folder for one Invoprint test: two customers, an item name, the company
// row, and helpers that store invoices and rolls the way other sessions leave them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct InvoFixture {
    testing::TempDataFolder data;

    InvoFixture()
    {
        // Code such as FindItemName opens its connection from this global, so it reaches the test
        // data only once this is set; with two fixtures alive, the later one wins.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","統一編號","電話1")
                  values ('C01','大同','大同印刷股份有限公司','12345678','02-1111'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","統一編號") values ('C02','小林','小林彩印社','87654321'))");
        c.exec(R"(insert into "品名資料" ("品名代號","發票品名","單價") values ('P01','製版費',12.5))");
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真","統一編號")
                  values ('東方製版','台北市中山路1號','02-9999','02-8888','11223344'))");
    }

    db::Connection open() const { return data.open(); }

    void roll(const QString& period, const QString& number) const
    {
        // No columns are named, so the table must hold exactly period and number, in this order.
        open().exec(R"(insert into "Invoicemonths" values (?, ?))", {period, number});
    }

    // An invoice as stored; lines are (name, quantity, price, amount).
    void invoice(const QString& number, const QString& period, const QString& voided = QStringLiteral("N"),
                 const QString& printed = QStringLiteral("N"), int lines = 1,
                 const QString& customer = QStringLiteral("C01")) const
    {
        db::Connection c = open();
        // Title, tax number and totals are fixed: another customer changes only the code, and with
        // two lines of 1200 the header still says 1200.
        c.exec(R"(insert into "Invoprint" ("發票號碼","建檔日期","發票月份","建檔時間","客戶代號","客戶全銜","統一編號",
                  "課稅別","作廢","請款年月","合計","稅額","總計","備註1","備註2","備註3","列印")
                  values (?, '113-05-10', ?, '10:30', ?, '大同印刷股份有限公司', '12345678', '應稅', ?, '11305',
                  1200, 60, 1260, '備一', '', '', ?))",
               {number, period, customer, voided, printed});
        for (int i = 1; i <= lines; ++i)
            c.exec(R"(insert into "發票明細" ("品名代號","發票品名","數量","單價","金額","序","發票號碼")
                      values ('P01', ?, 2.5, 480, 1200, ?, ?))",
                   {QStringLiteral("製版費%1").arg(i), i, number});
    }

    QString value(const QString& number, const QString& column) const
    {
        // A column name cannot be bound as a parameter, so it is quoted into the statement; the
        // number is bound.
        return open()
            .scalar(QStringLiteral(R"(select %1 from "Invoprint" where "發票號碼" = ?)")
                        .arg(db::Connection::quoteIdentifier(column)),
                    {number})
            .toString();
    }
    int count(const QString& table) const
    {
        return open()
            .scalar(QStringLiteral("select count(*) from %1").arg(db::Connection::quoteIdentifier(table)))
            .toInt();
    }
};
