/*
 * Builds the database behind one test. Construction points the shared session context at a
 * temporary folder and inserts the master rows; windows and reports opened later find the data
 * through that context, so the fixture has to be created before them and outlive them. record()
 * then adds defect records, and scalar() reads one value back for a check.
 */
#pragma once
// A fresh data folder for one Faultlog test: two customers, three employees (one has
// left), two jobs (one whose customer is gone), the departments, the company row, and
// stored defect records as another session left them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>

struct FaultFixture {
    testing::TempDataFolder data;

    FaultFixture()
    {
        // The context is global, so each new fixture redirects whatever is opened after it to its
        // own folder.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜") values ('C01','大同','大同印刷股份有限公司'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C02','美華'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values ('E01','王小明',''))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values ('E02','李大華',''))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values ('E09','陳離職','1120101'))");
        c.exec(R"(insert into "製版資料" ("工單單號","收件日期","客戶代號","印件名稱","彩色頁數","黑白頁數","套色頁數","版數")
                  values ('113050001','1130501','C01','月刊','4','','2','8'))");
        c.exec(R"(insert into "製版資料" ("工單單號","收件日期","客戶代號","印件名稱") values ('113050002','1130502','GONE','孤兒'))");
        // The two rows of this category are the two choices the tests expect in cbo部門.
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('01','3-部門','輸出'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('02','3-部門','晒版'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }

    db::Connection open() const { return data.open(); }

    // A stored record; flags "1"/"0"/"" as given, amounts as numbers.
    void record(const QString& number, const QString& date, const QString& customer = QStringLiteral("C01"),
                const QString& item = QStringLiteral("月刊"), const QVariant& flag2 = QStringLiteral("0"),
                const QVariant& flag7 = QStringLiteral("0")) const
    {
        db::Connection c = open();
        // Only 結果2 and 結果7 vary, as QVariant so that a test can store null. 改進方式2 is left out on
        // purpose of the columns: the copy test relies on it being empty in the stored record.
        c.exec(R"(insert into "錯誤記錄資料" ("單號","日期","作業人員代號","作業人員","工單單號","客戶代號","部門","品名",
                  "處理人員","處理人員代號","損失金額","個人負擔","處理方式1","改進方式1",
                  "結果1","結果2","結果3","結果4","結果5","結果6","結果7","結果8")
                  values (?, ?, 'E01', '王小明', '113050001', ?, '輸出', ?, '李大華', 'E02', 1500, 300, '重做', '複查',
                  '0', ?, '0', '0', '0', '0', ?, '0'))",
               {number, date, customer, item, flag2, flag7});
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
};
