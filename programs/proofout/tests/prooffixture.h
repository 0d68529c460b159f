#pragma once
// A small Proofout data folder: vendor V01 at 5 %, two employees, a customer and jobs
// J1 (open proofing, plate line 1), J2 (open, no plate line, 打樣種類2 set), J3 (no
// 製版流程 row), J4 (finished: 完工日期 set); a fixed clock.
#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include "platform/db/db.h"

struct ProofFixture {
    testing::TempDataFolder data;
    ProofFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","電話1","發票稅率") values ('V01','大華','大華打樣社',' 02-1111 ','5'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'), ('E02','陳晒版'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('K1','光華'))");
        c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","印件名稱","打樣種類","打樣種類2","完工日期") values)"
               R"( ('J1','K1','月曆','銅版','',null), ('J2','K1','海報','道林','模造',null), ('J3','K1','目錄','','',null),)"
               R"( ('J4','K1','卡片','','','1151201'))");
        for (const char* job : {"J1", "J2", "J4"})
            c.exec(R"(insert into "製版流程" ("工單單號","流程6","完工6") values (?, '1', 'N'))", {QString::fromUtf8(job)});
        c.exec(R"(insert into "製版明細" ("工單單號","序","正版","反版","輪轉") values ('J1', 1, '4', '1', '0'))");
    }
    db::Connection open() const { return data.open(); }
    QVariant scalar(const char* sql, const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(QString::fromUtf8(sql), p);
    }
    QString mark(const char* job) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(R"(select "完工6", "完成6" from "製版流程" where "工單單號" = ?)", {QString::fromUtf8(job)});
        return r.first().text(0) + QStringLiteral("|") + r.first().text(1);
    }
};
