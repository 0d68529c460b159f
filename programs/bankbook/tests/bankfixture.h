#pragma once
// A fresh data folder for one Bankbook test: the database, the connection string in the
// sign-in context, the list colours, banks and the company row.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

struct BankFixture {
    testing::TempDataFolder data;

    BankFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }

    void bank(const QString& code, const QString& name = QString(), const QString& address = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱","帳號","聯絡電話","傳真號碼","通訊地址")
                  values (?, ?, ?, ?, ?, ?))",
               {code, name.isEmpty() ? QStringLiteral("銀行") + code : name, QStringLiteral("ACC") + code,
                QStringLiteral("02-2345") + code, QStringLiteral("02-8765") + code, address});
    }

    void banks(const QStringList& codes) const
    {
        for (const QString& c : codes)
            bank(c);
    }

    void company(const QString& name = QStringLiteral("  東方製版股份有限公司  ")) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "Companycard" ("公司名稱") values (?))", {name});
    }

    // Another workstation deletes a bank.
    void removeElsewhere(const QString& code) const
    {
        db::Connection c = data.open();
        c.exec(R"(delete from "銀行資料" where "銀行代號" = ?)", {code});
    }

    // The stored row of a code ("" for each column when there is none).
    QStringList row(const QString& code) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(R"(select "銀行代號","銀行名稱","帳號","聯絡電話","傳真號碼","通訊地址"
                                      from "銀行資料" where "銀行代號" = ?)",
                                   {code});
        QStringList out;
        if (r.empty())
            return out;
        for (int i = 0; i < r.first().size(); ++i)
            out << r.first().text(i);
        return out;
    }

    QStringList codes() const
    {
        db::Connection c = data.open();
        QStringList out;
        for (const db::Row& r : c.query(R"(select "銀行代號" from "銀行資料" order by "銀行代號")"))
            out << r.text(0);
        return out;
    }
};
