#pragma once
// A fresh data folder for one staff test: the database of the test engine, the connection
// string in the sign-in context, the list colours, and helpers that write employees and
// the rows of other tables that name them.
#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include <QString>
#include <QStringList>

#include <array>

// The columns of other tables that hold an employee's code, each with the column beside it
// that holds the name (nullptr: none), as a save and a delete check must find them.
struct StaffReference {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
};

constexpr std::array<StaffReference, 16> kStaffReferences{{
    {"採購資料", "業務員代號", "業務員名稱"},
    {"其它收入明細", "業務員代號", "經辦"},
    {"間接費用明細", "業務員代號", "經辦"},
    {"製版資料", "接稿代號", "接稿人員"},
    {"製版資料", "業務代號", "業務人員"},
    {"製版資料", "廠務代號", "廠務人員"},
    {"製版資料", "中班廠務代號", "中班廠務人員"},
    {"製版資料", "夜班廠務代號", "夜班廠務人員"},
    {"客戶資料", "業務代號", "業務人員"},
    {"客戶資料", "廠務代號", "廠務人員"},
    {"錯誤記錄資料", "作業人員代號", "作業人員"},
    {"錯誤記錄資料", "處理人員代號", "處理人員"},
    {"發薪資料", "員工代號", nullptr},
    {"加班資料", "員工代號", "員工姓名"},
    {"請假資料", "員工代號", "員工姓名"},
    {"遲到資料", "員工代號", "員工姓名"},
}};

struct StaffFixture {
    testing::TempDataFolder data;

    StaffFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }

    void employee(const QString& code, const QString& name = QString(), const QString& id = QString(),
                  const QString& phone = QString(), const QString& address = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","身份證號","聯絡電話","行動電話","通訊地址","出生日期")
                  values (?, ?, ?, ?, ?, ?, ?))",
               {code, name.isEmpty() ? QStringLiteral("員工") + code : name, id, phone,
                QStringLiteral("0912-") + code, address, QStringLiteral("0650101")});
    }

    void employees(const QStringList& codes) const
    {
        for (const QString& c : codes)
            employee(c);
    }

    void exec(const QString& sql, const db::Params& params = {}) const
    {
        db::Connection c = data.open();
        c.exec(sql, params);
    }

    QVariant value(const QString& sql, const db::Params& params = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(sql, params);
    }

    // The stored value of one column of an employee.
    QVariant column(const QString& code, const QString& column) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(
            QStringLiteral("select %1 from \"員工資料\" where \"員工代號\" = ?").arg(db::Connection::quoteIdentifier(column)),
            {code});
        return r.empty() ? QVariant() : r.first().value(0);
    }

    QStringList codes() const
    {
        db::Connection c = data.open();
        QStringList out;
        for (const db::Row& r : c.query(R"(select "員工代號" from "員工資料" order by "員工代號")"))
            out << r.text(0);
        return out;
    }

    // A row of reference i (kStaffReferences) that names the employee, keyed by serial n.
    void reference(size_t i, int n, const QString& code, const QString& name, const QString& payMonth = "11301") const
    {
        const StaffReference& r = kStaffReferences[i];
        const QString table = QString::fromUtf8(r.table);
        QStringList cols;
        db::Params vals;
        const QString serial = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        if (table == u"其它收入明細" || table == u"間接費用明細") {
            cols << "單號" << "序";
            vals.insert(vals.end(), {QStringLiteral("V") + serial, 1});
        } else if (table == u"發薪資料") {
            cols << "薪資單號" << "薪資月份";
            vals.insert(vals.end(), {payMonth + code, payMonth});
        } else {
            static const QHash<QString, QString> keys{
                {"採購資料", "採購單號"}, {"製版資料", "工單單號"},  {"客戶資料", "客戶代號"}, {"錯誤記錄資料", "單號"},
                {"加班資料", "加班單號"}, {"請假資料", "請假單號"}, {"遲到資料", "遲到單號"}};
            cols << keys.value(table);
            vals.push_back(QStringLiteral("K") + serial);
        }
        cols << QString::fromUtf8(r.codeColumn);
        vals.push_back(code);
        if (r.nameColumn) {
            cols << QString::fromUtf8(r.nameColumn);
            vals.push_back(name);
        }
        QStringList quoted;
        for (const QString& c : cols)
            quoted << db::Connection::quoteIdentifier(c);
        exec(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(db::Connection::quoteIdentifier(table), quoted.join(", "),
                      QStringList(cols.size(), QStringLiteral("?")).join(", ")),
             vals);
    }

    // Code and name of every row of reference i, "code/name" in key order.
    QStringList referenceRows(size_t i) const
    {
        const StaffReference& r = kStaffReferences[i];
        const QString name = r.nameColumn ? db::Connection::quoteIdentifier(QString::fromUtf8(r.nameColumn))
                                          : QStringLiteral("''");
        db::Connection c = data.open();
        QStringList out;
        for (const db::Row& row :
             c.query(QStringLiteral("select %1, %2 from %3 where %1 is not null order by 1")
                         .arg(db::Connection::quoteIdentifier(QString::fromUtf8(r.codeColumn)), name,
                              db::Connection::quoteIdentifier(QString::fromUtf8(r.table)))))
            out << row.text(0) + "/" + row.text(1);
        return out;
    }
};
