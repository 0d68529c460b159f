/*
 * Reads, saves and deletes user accounts that are split over two tables: one row with name,
 * password and a flag per rights area, and one row with a box and a detail string per area.
 * RightsCatalog supplies the area columns everywhere, so reads, image queries and writes share one
 * area order. The image queries describe a user as stored; a save or delete compares that with
 * what the screen was shown, inside the same transaction that then changes the rows. A refusal or
 * conflict is thrown before the commit is reached.
 */
#include "userstore.h"

#include "schema/keyrefs.h"
#include "shared/core/session/rights.h"
#include "shared/core/session/security.h"
#include "shared/core/records/saving.h"

using db::q;
using orvane::RightsArea;
using orvane::RightsCatalog;
using orvane::TrimBlanks;

namespace rightsdesk {

namespace {

QString col(const char16_t* name)
{
    return q(QString::fromUtf16(name));
}

} // namespace

// The order fixes the index of each value in a list row: 管理者 is 0, 使用者 is 1 and the flag of area i
// is 2 + i. The names are unquoted here; listColumns() quotes them for SQL.
QStringList UserListColumns()
{
    QStringList cols{QStringLiteral("管理者"), QStringLiteral("使用者")};
    for (const RightsArea& a : RightsCatalog)
        cols << QString::fromUtf16(a.flagColumn);
    return cols;
}

namespace {

QString listColumns()
{
    QStringList quoted;
    for (const QString& c : UserListColumns())
        quoted << q(c);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

db::Rows ReadUsers(db::Connection& conn)
{
    return conn.query(
        QStringLiteral(R"(select %1 from "使用者資料" order by "管理者" desc, "使用者")").arg(listColumns()));
}

// Selects through the same listColumns() as ReadUsers, so a change to a column the list does not
// read, such as 密碼, is not part of this image.
orvane::StoredImage::Queries UserListImageQueries(const QString& name)
{
    return {{QStringLiteral(R"(select %1 from "使用者資料" where "使用者" = ?)").arg(listColumns()), {name}}};
}

// Unlike the list's image this one includes 密碼 and the whole detail row, so a password or detail
// string changed elsewhere also counts as a difference when the editor saves.
orvane::StoredImage::Queries UserImageQueries(const QString& name)
{
    QStringList user{col(u"使用者"), col(u"密碼"), col(u"管理者")};
    QStringList detail;
    for (const RightsArea& a : RightsCatalog) {
        user << col(a.flagColumn);
        detail << col(a.boxColumn) << col(a.detailColumn);
    }
    return {{QStringLiteral(R"(select %1 from "使用者資料" where "使用者" = ?)").arg(user.join(QStringLiteral(", "))),
             {name}},
            {QStringLiteral(R"(select %1 from "使用者資料明細" where "使用者" = ?)")
                 .arg(detail.join(QStringLiteral(", "))),
             {name}}};
}

std::optional<StoredUser> ReadUser(db::Connection& conn, const QString& name)
{
    const db::Rows rows =
        conn.query(QStringLiteral(R"(select "管理者", "使用者" from "使用者資料" where "使用者" = ?)"), {name});
    if (rows.empty())
        return std::nullopt;
    return StoredUser{TrimBlanks(rows.first().text(0)), TrimBlanks(rows.first().text(1))};
}

std::optional<UserRights> ReadUserRights(db::Connection& conn, const QString& name)
{
    QStringList cols;
    // Box and detail alternate, so area i is read back from columns 2 * i and 2 * i + 1; area 2,
    // for example, from 4 and 5.
    for (const RightsArea& a : RightsCatalog)
        cols << col(a.boxColumn) << col(a.detailColumn);
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select %1 from "使用者資料明細" where "使用者" = ?)").arg(cols.join(QStringLiteral(", "))),
        {name});
    if (rows.empty())
        return std::nullopt;
    UserRights r;
    for (int i = 0; i < orvane::kAreaCount; ++i) {
        // Only a trimmed "1" ticks the box; "0", an empty value or anything else reads as
        // unticked.
        r.areaBox[size_t(i)] = TrimBlanks(rows.first().text(2 * i)) == QLatin1String("1");
        r.detail[size_t(i)] = TrimBlanks(rows.first().text(2 * i + 1));
    }
    return r;
}

QString FlagToStore(const QString& detail, bool ownAdministratorRow)
{
    return ownAdministratorRow ? QStringLiteral("1") : orvane::AreaFlagFromDetail(TrimBlanks(detail));
}

void WriteUser(db::Connection& conn, const UserSave& s)
{
    db::Transaction tx(conn);
    // The user held from this compare to the commit (checkUnchanged).
    if (!s.adding)
        orvane::checkUnchanged(conn, s.shown, UserImageQueries(s.openedName));

    // The detail row: the opened name's row rewritten, or a new one.
    QStringList detailCols{QStringLiteral("使用者")};
    // Values run parallel to detailCols: the name first, then box and detail for each area. Both
    // lists must grow together.
    db::Params detail{s.name};
    for (int i = 0; i < orvane::kAreaCount; ++i) {
        const RightsArea& a = RightsCatalog[size_t(i)];
        detailCols << QString::fromUtf16(a.boxColumn) << QString::fromUtf16(a.detailColumn);
        detail.push_back(s.rights.areaBox[size_t(i)] ? QStringLiteral("1") : QStringLiteral("0"));
        detail.push_back(s.rights.detail[size_t(i)]);
    }
    auto insert = [&](const QString& table, const QStringList& cols, const db::Params& values) {
        conn.exec(db::insertStatement(table, cols), values);
    };
    // The values come in by copy because the opened name is appended for the where clause. The
    // caller's list stays without it and can still be passed to insert.
    auto update = [&](const QString& table, const QStringList& cols, db::Params values) {
        values.push_back(s.openedName);
        return conn.exec(db::updateStatement(table, cols, {QStringLiteral("使用者")}), values);
    };
    const QString detailTable = QStringLiteral("使用者資料明細");
    // When adding, the short circuit skips the update. When editing, zero updated rows means the
    // user has no detail row yet, so one is inserted under s.name.
    if (s.adding || update(detailTable, detailCols, detail) == 0)
        insert(detailTable, detailCols, detail);

    // The user row.
    QStringList userCols{QStringLiteral("使用者")};
    db::Params user{s.name};
    // Without a password the column is left out of the statement altogether, which keeps the
    // stored hash.
    if (s.password) {
        userCols << QStringLiteral("密碼");
        user.push_back(s.password->isEmpty() ? QString() : orvane::HashPassword(*s.password));
    }
    for (int i = 0; i < orvane::kAreaCount; ++i) {
        userCols << QString::fromUtf16(RightsCatalog[size_t(i)].flagColumn);
        user.push_back(FlagToStore(s.rights.detail[size_t(i)], s.ownAdministratorRow));
    }
    const QString userTable = QStringLiteral("使用者資料");
    if (s.adding) {
        userCols << QStringLiteral("管理者");
        user.push_back(QStringLiteral("N"));
        insert(userTable, userCols, user);
    } else {
        userCols << QStringLiteral("管理者");
        user.push_back(s.admin);
        // Deleted on another workstation meanwhile: nothing is written, the detail row
        // written above included.
        if (update(userTable, userCols, user) == 0)
            throw orvane::Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
        // A new password ends what the old one signed in to.
        if (s.password)
            orvane::DropUserTickets(conn, s.openedName);
        // Runs for each edit, after the user row already carries s.name, and before the commit so
        // that the references change together with the user.
        schema::CarryKey(conn, schema::UserNameReferences(), s.openedName, s.name);
    }
    tx.commit();
}

void DeleteUserRows(db::Connection& conn, const QString& name, const orvane::StoredImage& shown)
{
    db::Transaction tx(conn);
    orvane::checkUnchanged(conn, shown, UserListImageQueries(name));
    // The row count is tested before the dependent rows are touched, so a user who is already gone
    // ends in the refusal with nothing else deleted.
    if (conn.exec(QStringLiteral(R"(delete from "使用者資料" where "使用者" = ?)"), {name}) == 0)
        throw orvane::Refusal(QStringLiteral("此筆資料已不存在, 無法刪除!"));
    schema::DeleteWithOwner(conn, schema::UserNameReferences(), name);
    tx.commit();
}

} // namespace rightsdesk
