/*
 * Gives each test a database of its own with known customers, staff and plate stock, and short
 * ways to store jobs and read back the result. The constructor points the session at the new
 * folder, so windows opened afterwards work on the same data as the helpers. Jobs are stored
 * through the program's own save, which also takes their plates from stock; rows belonging to
 * other programs are inserted directly. Each helper opens its own connection, so it reads what has
 * been committed.
 */
#pragma once
// A fresh data folder for one Jobdesk test: two customers, staff, two plate materials and
// helpers that store jobs and the rows other programs keep under a job number.
#include "jobdesk/jobstore.h"

#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>


struct JobFixture {
    testing::TempDataFolder data;

    JobFixture()
    {
        // Must come before any window opens, because windows connect by this string.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        // A01 carries a closing day, a tax rate and staff that a new job can take over; B02 has
        // none but a zero rate.
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","發票稅率","結帳日","業務代號","業務人員","廠務代號","廠務人員")
                  values ('A01','大同印刷',5,'25','E02','李業務','E03','張廠務'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","發票稅率") values ('B02','小林彩印',0))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E02','李業務'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E03','張廠務'))");
        // The stock tests count from these amounts: 50 of P01, less three plates, leaves 47.
        c.exec(R"(insert into "版材資料" ("代號","版材規格","庫存","安全存量","備註") values ('P01','PS版 1030',50,5,'富士'))");
        c.exec(R"(insert into "版材資料" ("代號","版材規格","庫存","安全存量","備註") values ('P02','CTP 745',20,2,'柯達'))");
    }

    db::Connection open() const { return data.open(); }

    double stock(const QString& code) const
    {
        db::Connection c = open();
        return c.scalar(QStringLiteral(R"(select "庫存" from "版材資料" where "代號" = ?)"), {code}).toDouble();
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }

    int count(const QString& table, const QString& number) const
    {
        // A table name cannot be bound as a parameter, so it is quoted into the statement; the job
        // number is bound.
        return scalar(QStringLiteral(R"(select count(*) from %1 where "工單單號" = ?)")
                          .arg(db::Connection::quoteIdentifier(table)),
                      {number})
            .toInt();
    }

    // Builds a plate line whose count comes from the program's own LinePlateTotal, so the count
    // agrees with the front and back plates: 2 and 1 give 3.
    static jobdesk::PlateLine line(const QString& code, const QString& front, const QString& back = QString())
    {
        jobdesk::PlateLine l;
        l[jobdesk::kKind] = QStringLiteral("CTP");
        l[jobdesk::kFrontPlates] = front;
        l[jobdesk::kBackPlates] = back;
        l[jobdesk::kPlateCount] = jobdesk::LinePlateTotal(front, back, QString());
        l[jobdesk::kPlateCode] = code;
        return l;
    }

    // The least a job needs to be saved: customer, print name and receipt date, with a file name
    // ending in serial 001 for this customer and day. Jobs stored by this helper share that file
    // name.
    static jobdesk::JobOrder order(const QString& number, const std::vector<jobdesk::PlateLine>& lines = {})
    {
        jobdesk::JobOrder o;
        o.number = number;
        o.fields.insert(QStringLiteral("客戶代號"), QStringLiteral("A01"));
        o.fields.insert(QStringLiteral("印件名稱"), QStringLiteral("型錄"));
        o.fields.insert(QStringLiteral("收件日期"), QStringLiteral("1131205"));
        o.fields.insert(QStringLiteral("收件時間"), QStringLiteral("09:30"));
        o.fields.insert(QStringLiteral("檔案名稱"), QStringLiteral("113-A01-1205001"));
        o.lines = lines;
        return o;
    }

    // Stores a new job through the save.
    QString store(const QString& number, const std::vector<jobdesk::PlateLine>& lines = {}) const
    {
        db::Connection c = open();
        jobdesk::SaveRequest r;
        // Saved as a new job, so the plates of its lines leave the stock: four of P01 take it from
        // 50 to 46.
        r.kind = jobdesk::SaveKind::New;
        r.order = order(number, lines);
        return jobdesk::SaveJobOrder(c, r);
    }

    // A row under the job number in each of the tables other programs keep.
    void otherRows(const QString& n) const
    {
        // One row per table is enough to show whether a rename or delete of the job reaches it.
        // The fixed keys such as S1 and C1 are the same for any job number passed in.
        db::Connection c = open();
        c.exec(R"(insert into "製版批價明細" ("工單單號","序號") values (?, 1))", {n});
        c.exec(R"(insert into "製版批價明細報表" ("工單單號") values (?))", {n});
        c.exec(R"(insert into "製版時間" ("工單單號","流程","序") values (?, '設計', 1))", {n});
        c.exec(R"(insert into "製版校正" ("工單單號") values (?))", {n});
        c.exec(R"(insert into "分色外發明細" ("單號","序","工單單號") values ('S1', 1, ?))", {n});
        c.exec(R"(insert into "電腦外發明細" ("單號","序","工單單號") values ('C1', 1, ?))", {n});
        c.exec(R"(insert into "打樣外發明細" ("單號","序","工單單號") values ('D1', 1, ?))", {n});
        c.exec(R"(insert into "晒版外發明細" ("單號","序","工單單號") values ('X1', 1, ?))", {n});
        c.exec(R"(insert into "送版資料" ("單號","工單單號") values ('T1', ?))", {n});
        c.exec(R"(insert into "錯誤記錄資料" ("單號","工單單號") values ('F1', ?))", {n});
        c.exec(R"(insert into "收款銷帳明細" ("銷帳單號","序","工單單號") values ('W1', 1, ?))", {n});
        c.exec(R"(insert into "製版明細報表" ("工單單號","序") values (?, 1))", {n});
    }
};
