#pragma once
// The departments of the progress confirmation, the job list statement they share with the
// progress print-out, and the list's save of the work content.
#include "platform/db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace stagecheck {

enum class SheetKind { General, Separation, Prepress }; // frm製版時間, frm分色時間, frm電腦時間

struct Department {
    QString name;        // as the department box lists it
    int step;            // N of the 製版流程 step group
    bool offersOutsourced;
    SheetKind sheet;
    QString heading;     // caption of the print-out, "設計部"
};

// 設計, 分色, 電腦, 拼版, 打樣, 晒版, 外送 in the order of the department box.
const std::vector<Department>& DepartmentTable();
// The department of that exact name; nullptr for any other text.
const Department* FindDepartment(const QString& name);

// "Y" 已完工, "H" 外發, anything else 未完工.
QString StatusCaption(const QString& statusCode);

struct ListQuery {
    QString sql;
    db::Params params;
};

enum class ListUse { Window, Print };

// The department list: jobs that require the department's step, in the status, for the
// window narrowed by the two box texts (literal prefixes; a job without a receipt date is
// never listed there) and newest first, for the print without the boxes and oldest first.
// Columns 工單單號, 客戶簡稱, 印件名稱, 工作內容, 耗時分N, 完工N, 頁數, 版數.
// nullopt for a text that names no department.
std::optional<ListQuery> DepartmentListQuery(const QString& department, const QString& statusCode,
                                             const QString& jobPrefix, const QString& datePrefix,
                                             ListUse use = ListUse::Window);

// The list rows as the grid shows them: eight texts, Null as "", an empty 完工 as "N",
// 頁數 as a plain number.
QList<QStringList> ReadDepartmentList(db::Connection& conn, const ListQuery& q);

// 儲存 of the list: each listed job's 工作內容 becomes its listed text trimmed, as long as
// the stored text (Null as "") still is the listed one, so that what a time sheet or
// another workstation wrote since the list ran is kept. One transaction; returns the jobs
// written.
struct ListedWork {
    QString job;    // 工單單號 as listed (trimmed here)
    QString listed; // 工作內容 as listed
};
int SaveWorkContent(db::Connection& conn, const std::vector<ListedWork>& rows);

} // namespace stagecheck
