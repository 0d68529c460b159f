/*
 * Points the session's connection string at a temporary database and seeds it, so windows and
 * reports that open their own connection read the same rows as the test. The fixture therefore has
 * to exist before either is made. Stored notes go in by plain SQL, past the code that keeps the
 * sent mark, and results are read back over a fresh connection per call.
 */
#pragma once
// A fresh data folder for one Dispatchdesk test: customers, printing plants, a job with the
// plate lines 1 and 3 waiting (line 2 without a gripper size), the phrases of "B-附樣", the
// company row, and stored notes as another session left them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>

struct DispatchFixture {
    testing::TempDataFolder data;

    DispatchFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜") values ('C01','大同','大同印刷股份有限公司'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C02','美華'))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","電話1","傳真號碼","通訊地址")
                  values ('P01','永豐','永豐印刷廠','02-1111','02-2222','新北市一路'))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱") values ('P02','鴻圖'))");
        c.exec(R"(insert into "製版資料" ("工單單號","收件日期","客戶代號","印件名稱","成品規格","版數")
                  values ('113050001','1130501','C01','月刊','A4','8'))");
        // The placeholders are 序, 正版, 反版, 輪轉, 咬口, 廠商代號 and 廠商簡稱; the line starts with 送版 'N',
        // which means it is waiting.
        const char* line = R"(insert into "製版明細" ("工單單號","序","版材","正版","反版","輪轉","咬口","廠商代號","廠商簡稱","送版")
                              values ('113050001', ?, 'PS', ?, ?, ?, ?, ?, ?, 'N'))";
        c.exec(line, {1, "2", "1", "", "1.2", "P01", "永豐"});
        c.exec(line, {2, "1", "", "", "", "P01", "永豐"});
        // P09 has no row in 廠商資料, so a fill from this line finds no phone or fax.
        c.exec(line, {3, "4", "", "", "1.0", "P09", "無此廠"});
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('01','B-附樣','藍圖'))");
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真") values ('東方製版','台北市','',''))");
    }

    db::Connection open() const { return data.open(); }

    void note(const QString& number, int line, const QString& date = QStringLiteral("1130510"),
              const QString& customer = QStringLiteral("C01"), const QString& vendor = QStringLiteral("P01"),
              const QString& item = QStringLiteral("月刊")) const
    {
        db::Connection c = open();
        // 製版明細 stays untouched: a test that needs the line marked as sent must set 送版 itself.
        c.exec(R"(insert into "送版資料" ("單號","工單單號","序","日期","廠商代號","聯絡電話","傳真號碼","地址","客戶代號","版數","附樣","品名","送達時間","備註")
                  values (?, '113050001', ?, ?, ?, '02-1111', '02-2222', '新北市一路', ?, '3', '藍圖', ?, '明早', ''))",
               {number, line, date, vendor, customer, item});
    }

    QString mark(int line) const
    {
        db::Connection c = open();
        return c.scalar(R"(select "送版" from "製版明細" where "工單單號" = '113050001' and "序" = ?)", {line}).toString();
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
};
