/*
 * Turns a typed name and password into a filled SignInContext and does the database work around
 * that, from the version update to the move to another database file. CheckSignIn reads the rights
 * columns in RightsCatalog order, stores them by area index and mints a launch ticket. Each such
 * ticket also goes into a list kept for the life of the process, which DropSignInTickets works
 * through and empties. ChangeDatabasePath replaces the connection string in the context, so a
 * later CheckSignIn on that context opens the new file.
 */
#include "signin.h"

#include "shared/core/session/dsn.h"
#include "shared/core/session/hooks.h"
#include "shared/core/session/rights.h"
#include "shared/core/session/security.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"
#include "platform/ui/msgbox.h"
#include "shared/widgets/errorbox.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace mainpanel {

using namespace orvane;

namespace {

QString quoted(const char16_t* name)
{
    return db::Connection::quoteIdentifier(QString::fromUtf16(name));
}

// Joins one column name per area, the member pointer choosing between the flag and the detail
// columns. The catalog's order becomes the order of the select list, and CheckSignIn relies on it
// when it reads the results by index.
QString areaColumns(const char16_t* RightsArea::*member)
{
    QStringList cols;
    for (const RightsArea& a : RightsCatalog)
        cols << quoted(a.*member);
    return cols.join(QStringLiteral(", "));
}

// A ticket is kept with the connection string it was minted under, because ChangeDatabasePath may
// have pointed the context at another database before the tickets are dropped.
struct Minted {
    QString connectionString;
    QString ticket;
};

// The tickets this main program minted, dropped again when it ends.
std::vector<Minted>& mintedTickets()
{
    static std::vector<Minted> minted;
    return minted;
}

// A stored value of blanks alone counts as empty. The typed text is not trimmed, so a single space
// does not match an empty stored password.
bool passwordMatches(const QString& stored, const QString& typed)
{
    const QString hash = TrimBlanks(stored);
    if (hash.isEmpty())
        return typed.isEmpty();
    return VerifyPassword(hash, typed);
}

} // namespace

void ApplySignInAdministratorFill(AreaTexts& details)
{
    details.fill(QString(30, u'1'));
    details[Area::基本資料] = QStringLiteral("111111110");
}

bool IsEngineFailure(const db::Error& e)
{
    return e.kind() == db::Error::Kind::Engine && e.isDamagedFile();
}

// For a file database only the presence of a regular file is tested: nothing is opened, and why
// and detail stay untouched even when the answer is false.
bool DatabaseReachable(const QString& connectionString, QString* why, QString* detail)
{
    if (db::isFileDatabase(connectionString))
        return QFileInfo(db::dataSourceOf(connectionString)).isFile();
    try {
        db::Connection::open(connectionString);
        return true;
    } catch (const db::Error& e) {
        if (why)
            *why = e.message();
        if (detail)
            *detail = e.detail();
        return false;
    }
}

bool UpdateDatabaseVersion(const QString& connectionString, const std::vector<schema::Migration>& list)
{
    try {
        // A database newer than the list knows also passes, and is left as it is.
        if (schema::databaseVersion(db::Connection::open(connectionString)) >= schema::knownVersion(list))
            return true;
    } catch (const db::Error&) {
        return true;
    }
    try {
        // Declared inside the try, so it is destroyed before the handler below opens a message
        // box.
        BusyScope busy;
        schema::migrateDatabase(connectionString, list);
        return true;
    } catch (const db::Error& e) {
        if (e.isInUse()) {
            // The holder's name is optional: "PC1" puts " (PC1)" into the message, and an empty
            // name puts in nothing.
            const QString holder = db::inUseHolder(e);
            ui::msgBox(QStringLiteral("資料庫需要更新版本，但仍有其他工作站使用中%1，請所有工作站離開系統後再登入。")
                           .arg(holder.isEmpty() ? QString() : QStringLiteral(" (") + holder + u')'),
                       ui::Exclamation, QStringLiteral("警告"));
        }
        else
            ui::msgBox(QStringLiteral("資料庫版本更新失敗，請洽系統管理者。"), ui::Critical, QStringLiteral("錯誤"),
                       e.message());
        return false;
    }
}

int CheckSignIn(SignInContext& c, const QString& name, const QString& password)
{
    BusyScope busy;
    c.CurrentUser.clear();
    c.CurrentAdmin.clear();
    c.CurrentEmployeeCode.clear();
    c.DetailRights.fill(QString());
    // Stored names carry no blanks around them, and the signed-in user is the trimmed
    // name: look up exactly that user.
    const QString user = TrimBlanks(name);
    try {
        db::Connection conn = db::Connection::open(c.ConnectionString);
        const db::Rows emp = conn.query(QStringLiteral(R"(select "員工代號" from "員工資料" where "員工姓名" = ?)"), {user});
        // A user without an employee row can still sign in; the code then stays empty as cleared
        // above.
        if (!emp.empty())
            c.CurrentEmployeeCode = TrimBlanks(emp.first().text(0));

        const db::Rows rows = conn.query(QStringLiteral(R"(select "密碼", "管理者", %1 from "使用者資料" where "使用者" = ?)")
                                             .arg(areaColumns(&RightsArea::flagColumn)),
                                         {user});
        if (rows.empty())
            return DataStatus::NothingToDo;
        const db::Row& row = rows.first();
        if (!passwordMatches(row.text(0), password))
            return DataStatus::Failed;

        c.CurrentUser = user;
        c.CurrentAdmin = TrimBlanks(row.text(1)) == QLatin1String("Y") ? user : QString();
        // Columns 0 and 1 are the password and the administrator mark, so the flag of area i is
        // column 2 + i: area 3 is read from column 5. A column added before the flags must move
        // this offset.
        for (int i = 0; i < kAreaCount; ++i)
            c.AreaRight[size_t(i)] = TrimBlanks(row.text(2 + i));

        const db::Rows detail = conn.query(QStringLiteral(R"(select %1 from "使用者資料明細" where "使用者" = ?)")
                                               .arg(areaColumns(&RightsArea::detailColumn)),
                                           {user});
        // Without a detail row the strings stay empty, as cleared at the start.
        if (!detail.empty())
            for (int i = 0; i < kAreaCount; ++i)
                c.DetailRights[size_t(i)] = TrimBlanks(detail.first().text(i));
        // Runs after the stored details are read, so that for an administrator the fill replaces
        // them.
        if (IsAdministrator(c))
            ApplySignInAdministratorFill(c.DetailRights);

        // The programs started from the menu trust the user of their command line only
        // with this ticket.
        SetLaunchTicket(MintTicket(conn, user));
        mintedTickets().push_back({c.ConnectionString, LaunchTicket()});
        return DataStatus::Done;
    } catch (const db::Error& e) {
        if (IsEngineFailure(e))
            return DataStatus::EngineFailure;
        // The error may come after the password matched, from the detail query or the minting,
        // when the names are already set. They are taken back so that this failure leaves nobody
        // signed in.
        c.CurrentUser.clear();
        c.CurrentAdmin.clear();
        orvane::showError(e, ui::Critical, QStringLiteral("檢查使用者密碼錯誤"));
        return DataStatus::Failed;
    }
}

void DropSignInTickets()
{
    // The process's own launch ticket is cleared before the database is tried, so it goes even
    // when the database cannot be reached. Each ticket has its own try, so one failure does not
    // keep the others from being dropped.
    for (const Minted& m : mintedTickets()) {
        if (LaunchTicket() == m.ticket)
            SetLaunchTicket(QString());
        try {
            db::Connection conn = db::Connection::open(m.connectionString);
            DropTicket(conn, m.ticket);
        } catch (const db::Error&) {
            // Unreachable now: the ticket runs out by itself.
        }
    }
    mintedTickets().clear();
}

QStringList ReadUserList(const QString& connectionString, QStringList* partial)
{
    QStringList names;
    try {
        db::Connection conn = db::Connection::open(connectionString);
        const db::Rows rows = conn.query(QStringLiteral(
            R"(select "使用者" from "使用者資料" order by case when trim("管理者") = 'Y' then 0 else 1 end, "使用者")"));
        for (const db::Row& r : rows)
            names << TrimBlanks(r.text(0));
    } catch (...) {
        // Filled only on failure, and with an empty list when the connection or the query itself
        // threw. The exception still reaches the caller.
        if (partial)
            *partial = names;
        throw;
    }
    return names;
}

bool UsersTableEmpty(db::Connection& conn)
{
    return conn.scalar(QStringLiteral(R"(select count(*) from "使用者資料")")).toLongLong() == 0;
}

bool CreateFirstAdministrator(db::Connection& conn, const QString& name, const QString& password)
{
    // Hashed before the transaction begins, so that the lock taken below is not held during that
    // work.
    const QString hash = HashPassword(password);
    db::Transaction tx(conn);
    // Two workstations making the first administrator at once: the second finds one.
    conn.serialiseOn(QStringLiteral("row:使用者資料"));
    if (!UsersTableEmpty(conn))
        return false;
    // Names and values are built in step, as each value is matched to its column by position. An
    // area adds one column to the user row but two to the detail row, its name and its detail
    // column, so a change to either list needs the same change to its values.
    QStringList userCols{QStringLiteral("管理者"), QStringLiteral("使用者"), QStringLiteral("密碼")};
    QStringList detailCols{QStringLiteral("使用者")};
    db::Params userValues{QStringLiteral("Y"), name, hash};
    db::Params detailValues{name};
    for (const RightsArea& a : RightsCatalog) {
        userCols << QString::fromUtf16(a.flagColumn);
        userValues.push_back(QStringLiteral("1"));
        detailCols << QString::fromUtf16(a.name) << QString::fromUtf16(a.detailColumn);
        detailValues.push_back(QStringLiteral("1"));
        detailValues.push_back(QString(20, u'1'));
    }
    // Both rows are written in one transaction, so a failed second insert does not leave an
    // administrator without a detail row.
    conn.exec(db::insertStatement(QStringLiteral("使用者資料"), userCols), userValues);
    conn.exec(db::insertStatement(QStringLiteral("使用者資料明細"), detailCols), detailValues);
    tx.commit();
    return true;
}

PathChange ChangeDatabasePath(SignInContext& c, const QString& programFolder, const QString& chosenPath)
{
    const QString chosen = QDir::fromNativeSeparators(chosenPath);
    if (!QFileInfo::exists(chosen))
        return PathChange::FileMissing;
    // Cuts the path where the database file name starts: in "D:/data/" followed by that name, at
    // is 8 and the folder becomes "D:/data/", its slash kept. A result of -1 means the name does
    // not occur, and 0 would leave an empty folder; both are refused.
    const qsizetype at = chosen.indexOf(QLatin1String(kDatabaseFileName), 0, Qt::CaseInsensitive);
    if (at <= 0)
        return PathChange::NotDatabase;
    const QString folder = chosen.left(at);
    // The programs open the folder followed by the name as spelled; on a file system that
    // tells letter cases apart that must be the file chosen.
    if (!QFileInfo(folder + QLatin1String(kDatabaseFileName)).isFile())
        return PathChange::NotDatabase;
    if (!WriteDsnFile(programFolder, folder))
        return PathChange::DsnNotWritten;
    // The handles this process keeps belong to the old file.
    db::Connection::dropKept(c.ConnectionString);
    // The context changes only from here on, so each earlier return leaves it as it was. The old
    // connection string also had to last until dropKept had used it.
    c.DataFolder = folder;
    c.ConnectionString = BuildConnectionString(c.DbPassword, folder);
    return PathChange::Changed;
}

} // namespace mainpanel
