#pragma once
// The plate-stock fixture of the store's and the three programs' tests: a database of the
// test engine with a company card and the clock on 15 March of ROC year 100, plate
// materials (and supplies items), receipts and issues put in directly, and the stock read back.
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/testing/tempdata.h"

#include "platform/db/db.h"

#include <QDateTime>

namespace platetest {

inline const QDateTime kMarch15(QDate(2011, 3, 15), QTime(10, 0));

struct PlateFixture {
    testing::TempDataFolder data;
    orvane::FixedClock clock{kMarch15};

    PlateFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        data.open().exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }

    void material(const QString& code, const QString& spec, double stock, double safety = 0,
                  const QString& remark = QString()) const
    {
        data.open().exec(R"(insert into "版材資料" ("代號","版材規格","庫存","安全存量","備註") values (?, ?, ?, ?, ?))",
                         {code, spec, stock, safety, remark.isNull() ? QStringLiteral("") : remark});
    }

    // A stored movement of the given table ("入庫" or "出庫") whose last save posted qty.
    void movement(const char* word, const QString& number, const QString& date, const QString& code, double qty,
                  const QString& spec = QString()) const
    {
        const QString w = QString::fromUtf8(word);
        data.open().exec(QStringLiteral(R"(insert into %1 (%2, %3, "代號", "版材規格", %4, %5, "備註") values (?, ?, ?, ?, ?, ?, ''))")
                             .arg(db::q(QStringLiteral("版材") + w + QStringLiteral("資料")), db::q(w + QStringLiteral("單號")),
                                  db::q(w + QStringLiteral("日期")), db::q(w + QStringLiteral("數量")),
                                  db::q(QStringLiteral("原") + w + QStringLiteral("數量"))),
                         {number, date, code, spec, qty, qty});
    }

    double stock(const QString& code) const
    {
        return data.open().scalar(R"(select "庫存" from "版材資料" where "代號" = ?)", {code}).toDouble();
    }

    // A supplies item, for the supplies windows' tests.
    void supply(const QString& code, const QString& name, double stock, const QString& unit = QString()) const
    {
        data.open().exec(R"(insert into "物料資料" ("物料代號","物料名稱","庫存","單位") values (?, ?, ?, ?))",
                         {code, name, stock, unit});
    }

    double supplyStock(const QString& code) const
    {
        return data.open().scalar(R"(select "庫存" from "物料資料" where "物料代號" = ?)", {code}).toDouble();
    }

    QVariant scalar(const QString& sql, const db::Params& p = {}) const { return data.open().scalar(sql, p); }

    QStringList column(const QString& sql, const db::Params& p = {}) const
    {
        QStringList out;
        for (const db::Row& r : data.open().query(sql, p))
            out << r.text(0);
        return out;
    }
};

} // namespace platetest
