/*
 * Prepares the database an Exposeout window reads, and reads results back for the checks. The
 * constructor points the global session context at its own data folder and fills the master
 * tables, so a fixture must exist before the window is opened. order() then adds finished orders
 * by plain inserts, and scalar() and flag() look at what the window has stored.
 */
#pragma once
// A fresh data folder for one Exposeout test: a vendor at 5 %, a printing house, an
// employee, the company row, two jobs with three open plate lines each, and helpers that
// store exposure orders as an earlier session left them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct ExposeFixture {
    testing::TempDataFolder data;

    ExposeFixture()
    {
        // The context is shared by the whole process, so the fixture created last decides which
        // database is used.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","電話1","發票稅率","通訊地址")
                  values ('V01','晒版廠','晒版廠有限公司','02-1111','5','台北市一路1號'))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","發票稅率") values ('P01','永豐印刷','02-2222','0'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C1','大同'))");
        c.exec(R"(insert into "Companycard" ("公司名稱","公司地址","電話","傳真") values ('東方製版','台北市','02-9999','02-8888'))");
        for (const char* job : {"115120001", "115120002"}) {
            // The job's name ends in the last digit of its number, so 115120001 is called 月曆1 and
            // a test can tell which job filled a row.
            c.exec(R"(insert into "製版資料" ("工單單號","收件日期","客戶代號","印件名稱","成品規格","版數")
                      values (?, '1151201', 'C1', ?, 'A4', '4'))",
                   {QString::fromUtf8(job), QStringLiteral("月曆") + QString::fromUtf8(job).right(1)});
            for (int seq = 1; seq <= 3; ++seq)
                c.exec(R"(insert into "製版明細" ("工單單號","序","拼版方式","版材","正版","反版","輪轉","咬口","廠商代號","廠商簡稱")
                          values (?, ?, '對開', 'PS', '2', '2', '', '1.2', 'P01', '永豐印刷'))",
                       {QString::fromUtf8(job), seq});
        }
    }

    db::Connection open() const { return data.open(); }
    QVariant scalar(const char* sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(QString::fromUtf8(sql), p);
    }
    // Reads the mark that saving or deleting an order leaves on one plate line.
    QString flag(const char* job, int seq) const
    {
        return scalar(R"(select "晒版外發" from "製版明細" where "工單單號" = ? and "序" = ?)",
                      {QString::fromUtf8(job), seq})
            .toString();
    }

    // An order as stored, lines (工單單號, 工單序, 版數, 單價, 小計, 結案).
    struct Line {
        QString job;
        int seq;
        double plates, price, amount;
        QString settled;
    };
    // total goes into both 合計 and 總計 with a tax of 0, and it is not summed from the lines, so the
    // caller must pass a fitting figure. Without a purchase 採購單號 is stored as Null. The plate
    // flags in 製版明細 stay as they were.
    void order(const QString& number, const QString& date, const QList<Line>& lines, const QVariant& purchase = {},
               double total = 0) const
    {
        db::Connection c = open();
        c.exec(R"(insert into "晒版外發資料" ("單號","廠商代號","日期","金額","員工代號","員工姓名","備註","合計","稅額","總計","採購單號")
                  values (?, 'V01', ?, 0, 'E01', '王小明', '急', ?, 0, ?, ?))",
               {number, date, total, total, purchase});
        int n = 0;
        // ++n numbers the lines from 1 in the order given; this 序 is the place within the order,
        // while 工單序 names the plate line of the job.
        for (const Line& l : lines)
            c.exec(R"(insert into "晒版外發明細" ("工單單號","工單序","印件名稱","拼版方式","版材","印刷廠","版數","單價","小計","備註","廠商代號","結案","序","單號")
                      values (?, ?, '月曆', '對開', 'PS', '永豐印刷', ?, ?, ?, '', 'P01', ?, ?, ?))",
                   {l.job, l.seq, l.plates, l.price, l.amount, l.settled, ++n, number});
    }
};
