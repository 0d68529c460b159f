/*
 * Prepares the session and the tables that the tests run against. The row writers collect their
 * values in a map and pass it to insert, which turns it into one parameterised statement; value
 * and periods read back what is stored. Database helpers open a connection for their own
 * statement, so none is held between calls. Constructing the fixture replaces the global
 * orvane::ctx, so it has to come before the window or report under test.
 */
#pragma once
// A fresh data folder for one Stagecheck test: the database with a customer, and helpers
// that write jobs, plate lines, employees and phrases as job entry would have left them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

// With STAGECHECK_GRAB naming a folder, the window is written there as <name>.png, to be
// looked at beside its design.
inline void grabIfAsked(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("STAGECHECK_GRAB");
    // The folder must already exist, as QPixmap::save does not create it.
    if (!folder.isEmpty())
        w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

struct StageFixture {
    testing::TempDataFolder data;

    StageFixture()
    {
        // The context is replaced as a whole, so nothing set by an earlier test stays; the
        // connection string has to follow, or this assignment would wipe it.
        orvane::ctx = orvane::SignInContext();
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        customer(QStringLiteral("C001"), QStringLiteral("東方印刷"));
    }

    void insert(const QString& table, const QVariantMap& values) const
    {
        QStringList cols, marks;
        db::Params params;
        // One pass fills all three lists, so the nth column, mark and parameter belong together; a
        // map of two entries gives two quoted columns and "?,?".
        for (auto it = values.begin(); it != values.end(); ++it) {
            cols << db::Connection::quoteIdentifier(it.key());
            marks << QStringLiteral("?");
            params.push_back(it.value());
        }
        db::Connection c = data.open();
        c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(db::Connection::quoteIdentifier(table), cols.join(u','), marks.join(u',')),
               params);
    }

    void customer(const QString& code, const QString& name) const
    {
        insert(QStringLiteral("客戶資料"), {{QStringLiteral("客戶代號"), code}, {QStringLiteral("客戶簡稱"), name}});
    }

    // A job: its header (客戶 C001, received 1130501 unless told) and, unless flow is
    // null, its process row.
    void job(const QString& no, QVariantMap header = {}, std::optional<QVariantMap> flow = QVariantMap()) const
    {
        // Overwrites any number the caller put in the map, so the header and the process row carry
        // the same job.
        header.insert(QStringLiteral("工單單號"), no);
        // Defaults depend on the key being present, not on its value: a caller who passes a null
        // 收件日期 gets a job without a receipt date.
        if (!header.contains(QStringLiteral("客戶代號")))
            header.insert(QStringLiteral("客戶代號"), QStringLiteral("C001"));
        if (!header.contains(QStringLiteral("收件日期")))
            header.insert(QStringLiteral("收件日期"), QStringLiteral("1130501"));
        // Job 113050001 is named 型錄01.
        if (!header.contains(QStringLiteral("印件名稱")))
            header.insert(QStringLiteral("印件名稱"), QStringLiteral("型錄") + no.right(2));
        insert(QStringLiteral("製版資料"), header);
        // The default argument is an empty map, not nullopt, so a plain job still gets a process
        // row holding just its number.
        if (flow) {
            flow->insert(QStringLiteral("工單單號"), no);
            insert(QStringLiteral("製版流程"), *flow);
        }
    }

    void line(const QString& job, int seq, QVariantMap values = {}) const
    {
        values.insert(QStringLiteral("工單單號"), job);
        values.insert(QStringLiteral("序"), seq);
        insert(QStringLiteral("製版明細"), values);
    }

    void employee(const QString& code, const QString& name, const QString& left = QString()) const
    {
        insert(QStringLiteral("員工資料"), {{QStringLiteral("員工代號"), code}, {QStringLiteral("員工姓名"), name}, {QStringLiteral("離職日期"), left}});
    }

    void phrase(const QString& category, const QString& code, const QString& content) const
    {
        insert(QStringLiteral("片語資料"), {{QStringLiteral("類別"), category}, {QStringLiteral("代號"), code}, {QStringLiteral("內容"), content}});
    }

    // Stored with blanks around it, so a comparison with the bare name holds only where the reader
    // trims.
    void company() const { insert(QStringLiteral("Companycard"), {{QStringLiteral("公司名稱"), QStringLiteral("  東方製版股份有限公司 ")}}); }

    QVariant value(const QString& table, const QString& column, const QString& job) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(QStringLiteral("select %1 from %2 where \"工單單號\" = ?")
                                       .arg(db::Connection::quoteIdentifier(column), db::Connection::quoteIdentifier(table)),
                                   {job});
        // A missing row gives an invalid QVariant; of several rows the first is returned, in no
        // fixed order.
        return r.empty() ? QVariant() : r.first().value(0);
    }
    QVariant flow(const QString& job, const QString& column) const { return value(QStringLiteral("製版流程"), column, job); }
    QVariant header(const QString& job, const QString& column) const { return value(QStringLiteral("製版資料"), column, job); }

    // The stored periods of a sheet: 序, 內容 … 分 as texts.
    QList<QStringList> periods(const QString& job, const QString& department) const
    {
        db::Connection c = data.open();
        QList<QStringList> out;
        for (const db::Row& r : c.query(QStringLiteral(R"(select "序", "內容", "製作代號", "製作人員", "開始", "結束", "耗時", "分")"
                                                       R"( from "製版時間" where "工單單號" = ? and "流程" = ? order by "序")"),
                                        {job, department})) {
            QStringList l;
            // Positions follow the select: 0 is 序, 4 is 開始, 6 is 耗時 and 7 is 分.
            for (int i = 0; i < r.size(); ++i)
                l << r.text(i);
            out << l;
        }
        return out;
    }

    void exec(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        c.exec(sql, p);
    }
};
