#pragma once
// A fresh data folder for one pricing test: a customer with its own price, an employee,
// the line phrases, and helpers that store jobs, their steps and lines as the job window
// leaves them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QVariant>
#include <QWidget>

// With JOBDESK_GRAB naming a folder, the window is written there as <name>.png.
inline void grabIfAsked(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("JOBDESK_GRAB");
    if (!folder.isEmpty())
        w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

struct PricingFixture {
    testing::TempDataFolder data;

    PricingFixture()
    {
        orvane::ctx = orvane::SignInContext();
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","客戶全銜","發票稅率","結帳日") values ('A1','大同','大同印刷','5','25'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "牌價資料" ("代號","內容","單位","單價") values ('P1','製版一般','張',90))");
        c.exec(R"(insert into "客戶牌價" ("客戶代號","序","代號","內容","單位","單價") values ('A1',1,'P1','大同製版','片',120.5))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('A01','A-製版類別','CTP'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('A02','A-製版類別','PS'))");
        c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('J01','J-單位','張'))");
    }

    db::Connection open() const { return data.open(); }

    // A job with a process-flow row: steps 1, 2 and 6 required, step 2 stamped already.
    void job(const QString& number, const QString& receipt = QStringLiteral("1130126"), bool flow = true) const
    {
        db::Connection c = open();
        c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","合計","稅額","總計") values (?, 'A1', ?, 0, 0, 0))",
               {number, receipt});
        if (flow)
            c.exec(R"(insert into "製版流程" ("工單單號","流程1","流程2","完成2","流程6") values (?, '1', '1', '01/02-08:00', '1'))",
                   {number});
    }

    void line(const QString& job, int number, const QString& text, double qty, double price, double amount) const
    {
        db::Connection c = open();
        c.exec(R"(insert into "製版批價明細" ("工單單號","序號","類別","明細","數量","單位","單價","小計")
                  values (?, ?, 'CTP', ?, ?, '張', ?, ?))",
               {job, number, text, qty, price, amount});
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
};
