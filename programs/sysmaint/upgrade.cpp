/*
 * Refills the current database from an older file inside one transaction, with the questions to
 * the user settled beforehand. planSettlement reads the older rows to decide whether an
 * administrator password must be asked for, and exclusive use is taken after that. The tables are
 * then emptied and copied through a conversion worked out per column, while a HashPool hashes the
 * older plain passwords on another thread. The steps after the copy depend on their order: the
 * fixes, the password hashes, then settleUsers, which works on the copied and hashed rows, and the
 * commit last. The plan and the entered password carry the early decisions to settleUsers.
 */
#include "upgrade.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"
#include "platform/legacy/legacydatabase.h"
#include "schema/version.h"
#include "shared/core/session/security.h"

#include <QMultiHash>
#include <algorithm>
#include <future>
#include <optional>

namespace sysmaint {

namespace {

using legacy::indexOfName;
using legacy::Record;

// Column names are built from these: settleUsers uses the name itself and the name with 細部 in
// 使用者資料明細, and the name with 權限 in 使用者資料. An entry added here therefore needs all three columns in
// the schema, or the statements fail.
const QStringList kAreas = {QStringLiteral("製版作業"), QStringLiteral("生產管理"), QStringLiteral("帳務管理"),
                            QStringLiteral("物料管理"), QStringLiteral("基本資料"), QStringLiteral("報價作業"),
                            QStringLiteral("外發作業"), QStringLiteral("其它管理"), QStringLiteral("薪資作業"),
                            QStringLiteral("發票作業"), QStringLiteral("系統維護")};

// How an older value goes into a current column, worked out once per column.
struct Conversion {
    // Numeric is kept apart from Real because its value is bound as the text it came in, without a
    // detour through a double that could alter its decimals.
    enum class Kind { Text, Integer, Real, Numeric } kind = Kind::Text;
    QVariant fallback; // a number column's default for a value that is no number
};

// The match is case-sensitive and by substring, so a type name must arrive in capitals; "BIGINT"
// counts through "INT". Whatever matches nothing here is treated as text.
bool isNumericType(const QString& type)
{
    return type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("NUMERIC"))
           || type.contains(QStringLiteral("DOUBLE")) || type.contains(QStringLiteral("REAL"))
           || type.contains(QStringLiteral("DECIMAL")) || type.contains(QStringLiteral("FLOAT"));
}

// A column's declared default as a value: a number, a quoted text, or Null.
QVariant declaredDefault(const QString& expr)
{
    // The wrappings come off from the outside in: '0'::numeric loses its cast and becomes '0',
    // then its quotes, and ends as the text 0; (0) loses its parentheses and ends as the integer
    // 0.
    QString e = expr.trimmed();
    const qsizetype cast = e.indexOf(QStringLiteral("::"));
    if (cast > 0)
        e = e.left(cast);
    if (e.startsWith(u'(') && e.endsWith(u')'))
        e = e.mid(1, e.size() - 2);
    // Inside an SQL literal a quote is written twice, so 'a''b' gives a'b. The size test keeps a
    // lone quote from passing as both the opening and the closing one.
    if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\''))
        return e.mid(1, e.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    const double d = e.toDouble(&ok);
    if (ok)
        return e.contains(u'.') ? QVariant(d) : QVariant(e.toLongLong());
    // An empty expression, NULL or a function call ends here, so a value that is no number goes
    // into such a column as Null.
    return QVariant();
}

Conversion conversionOf(const db::Column& col)
{
    Conversion c;
    if (!isNumericType(col.type))
        return c;
    // INT is tested first and NUMERIC next; DOUBLE, REAL, DECIMAL and FLOAT are what is left for
    // Real. A text column has returned before this and needs no fallback, since converted() does
    // not look at it for text.
    c.kind = col.type.contains(QStringLiteral("INT"))       ? Conversion::Kind::Integer
             : col.type.contains(QStringLiteral("NUMERIC")) ? Conversion::Kind::Numeric
                                                            : Conversion::Kind::Real;
    c.fallback = declaredDefault(col.defaultValue);
    return c;
}

// Whether t is a plain decimal number ("12", "-3.5", ".5", "1e3"); fraction tells whether
// it has a point or an exponent.
bool isNumberText(const QString& t, bool& fraction)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    fraction = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9')
        ++i, ++digits;
    if (i < n && t[i] == u'.') {
        fraction = true;
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while ".", "-"
    // and the empty text are refused.
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        fraction = true;
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        qsizetype exp = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    // Anything left over refuses the text: "12a" stops at i = 2 with n = 3, while "1e3" reaches 3
    // of 3.
    return i == n;
}

// The older value for a current column: trimmed text (Null as ""); a number column takes
// a number text, else its default.
QVariant converted(const legacy::Value& v, const Conversion& c)
{
    const QString t = v ? v->trimmed() : QString();
    if (c.kind == Conversion::Kind::Text)
        return t;
    bool fraction = false;
    // An empty or Null older value is no number either, so it too takes the column's default.
    if (!isNumberText(t, fraction))
        return c.fallback;
    if (c.kind == Conversion::Kind::Integer && !fraction)
        return t.toLongLong();
    // An Integer column gets here when the text has a point or an exponent: "12.5" is bound as the
    // double 12.5, not cut to 12 here, and "1e3" as 1000.
    return c.kind == Conversion::Kind::Numeric ? QVariant(t) : QVariant(t.toDouble());
}

// A column the older table lacks (i below 0), a row shorter than the heading and a Null all read
// as empty text, so callers need no checks of their own.
QString textOf(const Record& r, int i)
{
    return i >= 0 && size_t(i) < r.size() && r[size_t(i)] ? r[size_t(i)]->trimmed() : QString();
}

// What the settlement will need, worked out from the older rows before anything is written,
// so that the password prompt comes first.
struct SettlementPlan {
    bool keepUsers = false;   // the older file has detailed rights
    bool needsPassword = false;
};

// This foresees the branches of settleUsers from the older rows, and the two must be changed
// together: if settleUsers needs a password that was not foreseen here, it throws and the upgrade
// fails after the copying is done.
SettlementPlan planSettlement(const legacy::LegacyDatabase& old)
{
    SettlementPlan plan;
    const QString details = old.table(QStringLiteral("使用者資料明細"));
    // A catalog that cannot be read ends the upgrade (LegacyError): it never counts as
    // "no detailed rights", which would delete every user.
    plan.keepUsers = !details.isEmpty() && indexOfName(old.columns(details), QStringLiteral("製版作業")) >= 0;
    std::vector<Record> users;
    QStringList cols;
    const QString userTable = old.table(QStringLiteral("使用者資料"));
    if (plan.keepUsers && !userTable.isEmpty()) {
        cols = old.columns(userTable);
        users = old.rows(userTable);
    }
    // No users to keep, whether for want of detailed rights or of rows, means settleUsers will
    // create "admin", which needs a password.
    if (users.empty()) {
        plan.needsPassword = true;
        return plan;
    }
    const int name = indexOfName(cols, QStringLiteral("使用者")), admin = indexOfName(cols, QStringLiteral("管理者")),
              password = indexOfName(cols, QStringLiteral("密碼"));
    int admins = 0;
    for (const Record& r : users)
        if (textOf(r, admin) == QLatin1String("Y"))
            ++admins;
    // A single administrator is taken as it stands, even with an empty password, so nothing is
    // asked. With none or several, the choice falls on a user called admin.
    if (admins == 1)
        return plan;
    std::vector<const Record*> named;
    for (const Record& r : users)
        if (textOf(r, name).compare(QStringLiteral("admin"), Qt::CaseInsensitive) == 0)
            named.push_back(&r);
    // Two users marked Y and one "Admin" without a password, for example, need the prompt. If that
    // user has a password, or no such user or more than one exists, none is asked for.
    plan.needsPassword = named.size() == 1 && textOf(*named.front(), password).isEmpty();
    return plan;
}

// The plain passwords of the older file's users and employees, hashed on other threads
// while the tables are copied (each hash is slow by design); what the copy then holds in
// plain takes a hash of its text from here, each hash used once, so that equal passwords
// still get hashes of their own.
class HashPool {
public:
    explicit HashPool(const legacy::LegacyDatabase& old)
    {
        QStringList plain;
        for (const char16_t* name : {u"使用者資料", u"員工資料"}) {
            const QString table = old.table(QString::fromUtf16(name));
            if (table.isEmpty())
                continue;
            const int column = indexOfName(old.columns(table), QStringLiteral("密碼"));
            if (column < 0)
                continue;
            for (const Record& r : old.rows(table)) {
                // Trimmed just as converted() trims what it copies, because take() finds a hash by
                // the exact text.
                const QString v = textOf(r, column);
                if (!v.isEmpty() && !orvane::IsPasswordHash(v))
                    plain << v;
            }
        }
        plain_ = plain;
        // The task works on its own copy of the list and touches neither the older file nor the
        // members. If the upgrade throws before take(), the future's destructor still waits for
        // the task to end.
        hashes_ = std::async(std::launch::async, [plain] { return orvane::HashPasswords(plain); });
    }
    // The hashes of these passwords, in their order.
    QStringList take(const QStringList& plain)
    {
        // The first call waits for the background work and files its hashes by text; get() leaves
        // the future invalid, so later calls go straight to what remains in ready_. An exception
        // from the hashing comes out here.
        if (hashes_.valid()) {
            const QStringList made = hashes_.get();
            for (qsizetype i = 0; i < made.size(); ++i)
                ready_.insert(plain_[i], made[i]);
        }
        QStringList out(plain.size()), missing;
        std::vector<qsizetype> at;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const auto it = ready_.find(plain[i]);
            if (it != ready_.end()) {
                out[i] = it.value();
                // Three rows holding "1234" put three entries under that key, and each row takes
                // one away.
                ready_.erase(it);
            } else {
                // A text with no hash left is made up for below; at keeps its place. With b
                // missing from {a, b, c}, at holds 1 and more[0] goes to out[1].
                missing << plain[i];
                at.push_back(i);
            }
        }
        const QStringList more = orvane::HashPasswords(missing);
        for (size_t j = 0; j < at.size(); ++j)
            out[at[j]] = more[qsizetype(j)];
        return out;
    }

private:
    QStringList plain_;
    std::future<QStringList> hashes_;
    QMultiHash<QString, QString> ready_;
};

// Plain passwords copied from the older file become hashes; hashes stay.
void hashPasswords(db::Connection& c, const QString& table, const QString& key, const QString& column, HashPool& pool)
{
    // The rows are read in full before the updates start. The key must identify one row, since the
    // hash is written back by it.
    const db::Rows rows = c.query(QStringLiteral("select %1, %2 from %3 where %2 is not null and %2 <> ''")
                                      .arg(db::q(key), db::q(column), db::q(table)));
    QStringList plain;
    db::Params keys, blanks;
    for (const db::Row& r : rows) {
        const QString stored = r.text(1);
        if (orvane::IsPasswordHash(stored))
            continue;
        // Blanks alone pass the query's <> '' test but are no password. Hashing them would make
        // the user look as if one were set, so they are cleared instead.
        if (stored.trimmed().isEmpty()) {
            blanks.push_back(r.value(0));
            continue;
        }
        plain << stored.trimmed();
        keys.push_back(r.value(0));
    }
    // Only what is plain is hashed.
    const QStringList hashes = pool.take(plain);
    // keys and plain grew together, so hashes[i] belongs to keys[i]. The same prepared update then
    // clears the blanks.
    db::Statement update = c.prepare(
        QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(db::q(table), db::q(column), db::q(key)));
    for (qsizetype i = 0; i < hashes.size(); ++i)
        update.exec({hashes[i], keys[size_t(i)]});
    for (const QVariant& k : blanks)
        update.exec({QString(), k});
}

// The user name must be passed as stored, not trimmed, for the where clause to find its row. Names
// joined into the statement come from kAreas, and the user is bound.
void openEveryArea(db::Connection& c, const QString& user, bool makeAdmin)
{
    QStringList sets;
    for (const QString& a : kAreas)
        sets << db::q(a + QStringLiteral("權限")) + QStringLiteral(" = '1'");
    if (makeAdmin)
        sets << QStringLiteral(R"("管理者" = 'Y')");
    c.exec(QStringLiteral(R"(update "使用者資料" set %1 where "使用者" = ?)").arg(sets.join(u',')), {user});
}

// The users, rights and operation passwords of the upgraded database.
bool settleUsers(db::Connection& c, const SettlementPlan& plan, const QString& password, QString& inForce,
                 const QString& defaultOperationPassword)
{
    // Hashing is put off until a branch needs it. A throw from here leaves the upgrade before its
    // commit.
    const auto needPassword = [&] {
        if (password.isEmpty())
            throw db::Error(QStringLiteral("沒有管理者密碼。"));
        return orvane::HashPassword(password);
    };
    if (!plan.keepUsers) {
        c.exec(QStringLiteral(R"(delete from "使用者資料")"));
        c.exec(QStringLiteral(R"(delete from "使用者資料明細")"));
    }
    // True after the deletion above, and also when the kept table received no rows. The new admin
    // is marked Y, so the next query finds it as the single administrator.
    if (c.scalar(QStringLiteral(R"(select count(*) from "使用者資料")")).toInt() == 0) {
        QStringList cols{db::q(QStringLiteral("使用者")), db::q(QStringLiteral("密碼")), db::q(QStringLiteral("管理者"))};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("'Y'")};
        for (const QString& a : kAreas) {
            cols << db::q(a + QStringLiteral("權限"));
            marks << QStringLiteral("'1'");
        }
        c.exec(QStringLiteral(R"(insert into "使用者資料" (%1) values (%2))").arg(cols.join(u','), marks.join(u',')),
               {QStringLiteral("admin"), needPassword()});
        inForce = QStringLiteral("admin");
    }
    const db::Rows admins = c.query(QStringLiteral(R"(select "使用者" from "使用者資料" where "管理者" = 'Y')"));
    if (admins.size() == 1) {
        inForce = admins.first().text(0).trimmed();
        openEveryArea(c, admins.first().text(0), false);
    } else {
        // With none or several administrators, a single user named admin in any letter case is
        // promoted. Failing that, inForce keeps the name the caller passed in.
        const db::Rows named = c.query(QStringLiteral(R"(select "使用者", "密碼" from "使用者資料" where lower("使用者") = 'admin')"));
        if (named.size() == 1) {
            inForce = QStringLiteral("admin");
            openEveryArea(c, named.first().text(0), true);
            if (named.first().text(1).trimmed().isEmpty())
                c.exec(QStringLiteral(R"(update "使用者資料" set "密碼" = ? where "使用者" = ?)"),
                       {needPassword(), named.first().text(0)});
        }
    }
    bool created = false;
    if (c.scalar(QStringLiteral(R"(select count(*) from "使用者資料明細")")).toInt() == 0) {
        created = true;
        // A detail row only for a user that exists; the notice is shown all the same.
        const bool isUser = !inForce.isEmpty()
                            && c.scalar(QStringLiteral(R"(select count(*) from "使用者資料" where "使用者" = ?)"), {inForce})
                                       .toInt()
                                   > 0;
        if (isUser) {
            QStringList cols{db::q(QStringLiteral("使用者"))}, marks{QStringLiteral("?")};
            db::Params values{inForce};
            for (const QString& a : kAreas) {
                cols << db::q(a) << db::q(a + QStringLiteral("細部"));
                marks << QStringLiteral("'1'") << QStringLiteral("?");
                // The values follow the question marks: the user first, then one text of twenty 1s
                // per area. The area columns themselves are the literal '1' and bind nothing.
                values.push_back(QString(20, u'1'));
            }
            c.exec(QStringLiteral(R"(insert into "使用者資料明細" (%1) values (%2))").arg(cols.join(u','), marks.join(u',')),
                   values);
        }
    }
    const db::Rows passwords = c.query(QStringLiteral(R"(select "製版儲存", "批價", "密碼設定" from "密碼檔")"));
    if (!passwords.empty()) {
        const db::Row& r = passwords.first();
        // The default goes in when 密碼設定 is empty while 製版儲存 or 批價 is set. The first row decides,
        // but the update has no where clause and reaches all rows.
        if (r.text(2).trimmed().isEmpty() && (!r.text(0).trimmed().isEmpty() || !r.text(1).trimmed().isEmpty()))
            c.exec(QStringLiteral(R"(update "密碼檔" set "密碼設定" = ?)"),
                   {orvane::StoredOperationPassword(defaultOperationPassword)});
    }
    return created;
}

} // namespace

QString RightsNotice()
{
    return QStringLiteral("為了加強軟體細部權限控管功能，\r\n\r\n所以請您要重新設定使用者權限！\r\n\r\n※   造成不便之處敬請見諒   ※");
}

UpgradeResult UpgradeFromOldDatabase(const QString& connectionString, const legacy::LegacyDatabase& old,
                                     const QString& adminInForce, const QString& defaultOperationPassword,
                                     const UpgradeHooks& hooks)
{
    UpgradeResult result;
    result.adminInForce = adminInForce;
    const SettlementPlan plan = planSettlement(old);
    QString password;
    // A missing hook and an empty answer end alike, before the database has been opened for the
    // upgrade.
    if (plan.needsPassword) {
        if (hooks.askAdminPassword)
            password = hooks.askAdminPassword();
        if (password.isEmpty())
            throw db::Error(QStringLiteral("沒有管理者密碼，資料庫沒有變更。"));
    }

    // Declared before tx, so that on leaving the function the transaction is destroyed first,
    // while its connection still exists.
    db::ExclusiveUse use(connectionString);
    db::Connection& c = use.connection();
    HashPool hashes(old);
    QStringList tables = c.tables();
    tables.removeAll(QStringLiteral("登入憑證")); // tickets, not data
    tables.removeAll(schema::kVersionTable);     // this database's own migrations, not the older file's
    db::Transaction tx(c);
    int k = 0;
    for (const QString& table : tables) {
        ++k;
        if (hooks.onTable)
            hooks.onTable(k, int(tables.size()), table);
        // Emptied before the older table is looked up, so a table without a counterpart ends empty
        // rather than keeping its present rows.
        c.exec(QStringLiteral("delete from ") + db::q(table));
        const QString source = old.table(table);
        if (source.isEmpty()) {
            result.missingTables << table;
            continue;
        }
        const QStringList oldColumns = old.columns(source);
        const std::vector<Record> rows = old.rows(source);
        // Only the current database's own column names go into the statement.
        std::vector<db::Column> targets;
        std::vector<int> from;
        // targets and from run in parallel: from[j] is the place in the older row of the value for
        // targets[j]. A current column without an older one is left out of the insert and takes
        // the database's default.
        for (const db::Column& col : c.columnInfo(table)) {
            const int i = indexOfName(oldColumns, col.name);
            if (i >= 0) {
                targets.push_back(col);
                from.push_back(i);
            }
        }
        if (targets.empty() || rows.empty())
            continue;
        std::vector<Conversion> conversions;
        QStringList names;
        for (const db::Column& col : targets) {
            names << col.name;
            conversions.push_back(conversionOf(col));
        }
        const auto valuesOf = [&](const Record& r, db::Params& values) {
            for (size_t j = 0; j < targets.size(); ++j)
                values.push_back(converted(size_t(from[j]) < r.size() ? r[size_t(from[j])] : legacy::Value(), conversions[j]));
        };
        // The batch size below follows the column count: 12 columns give 900 / 12 = 75 rows, 3
        // give 300, held to 200, and more than 900 give 0, raised to 1. The empty check above
        // rules out a division by zero.
        const qint64 total = qint64(rows.size());
        // The table in one go: statements of many rows each, the values bound (no more
        // than 900 to a statement, which every engine takes), in a savepoint of its own.
        // Only a table that refuses a row is copied again row by row, each row in a
        // savepoint, dropping and counting those it refuses.
        const int perStatement = std::max(1, std::min(200, 900 / int(targets.size())));
        // The plain indexes go for the load and are built again from the sorted rows after
        // it, much faster than growing them a row at a time; keys stay, so duplicates are
        // refused as before.
        const std::vector<db::IndexDefinition> indexes = c.plainIndexes(table);
        // Dropped outside the table's savepoint, so rolling that back does not restore them; both
        // ways out of the copy must call rebuildIndexes.
        for (const db::IndexDefinition& index : indexes)
            c.exec(QStringLiteral("drop index ") + db::q(index.name));
        const auto rebuildIndexes = [&] {
            for (const db::IndexDefinition& index : indexes)
                c.exec(index.statement);
        };
        bool whole = true;
        {
            db::Savepoint tableSp(c);
            try {
                std::optional<db::Statement> full;
                db::Params values;
                values.reserve(size_t(perStatement) * targets.size());
                // With 250 rows at 75 to a statement, the starts 0, 75 and 150 share one prepared
                // statement, and the last 25 rows get a shorter one of their own.
                for (qint64 at = 0; at < total; at += perStatement) {
                    const int n = int(std::min<qint64>(perStatement, total - at));
                    values.clear();
                    for (int i = 0; i < n; ++i)
                        valuesOf(rows[size_t(at + i)], values);
                    if (n == perStatement) {
                        if (!full)
                            full.emplace(c.prepare(db::insertStatement(table, names, perStatement)));
                        full->exec(values);
                    } else {
                        c.exec(db::insertStatement(table, names, n), values);
                    }
                    if (hooks.onRow)
                        hooks.onRow(at + n, total);
                }
                tableSp.release();
            } catch (const db::Error&) {
                // The table is empty again after this, so the copy row by row starts afresh
                // without meeting its own rows as duplicates; onRow also counts again from 1.
                // Errors other than db::Error are not caught and end the upgrade.
                tableSp.rollback();
                whole = false;
            }
        }
        if (whole) {
            rebuildIndexes();
            continue;
        }
        db::Statement insert = c.prepare(db::insertStatement(table, names));
        qint64 n = 0;
        db::Params values;
        for (const Record& r : rows) {
            values.clear();
            valuesOf(r, values);
            // An engine such as PostgreSQL refuses further statements in a transaction after an
            // error until it is rolled back to a savepoint, so one per row lets the next row go
            // on.
            db::Savepoint sp(c);
            try {
                insert.exec(values);
                sp.release();
            } catch (const db::Error&) {
                sp.rollback();
                ++result.refusedRows;
            }
            if (hooks.onRow)
                hooks.onRow(++n, total);
        }
        rebuildIndexes();
    }
    const struct {
        const char16_t *table, *column, *value;
    } fixes[] = {{u"加班資料", u"加班類別", u"加班費1"},
                 {u"員工資料", u"特休天數", u"0"},
                 {u"員工資料", u"已休天數", u"0"},
                 {u"發薪資料", u"加班費3元", u"0"}};
    // Runs after the copy, since the copy is what brings in the empty values. Entries already
    // filled are left alone.
    for (const auto& f : fixes) {
        const QString col = db::q(QString::fromUtf16(f.column));
        c.exec(QStringLiteral("update %1 set %2 = ? where %2 is null or %2 = ''").arg(db::q(QString::fromUtf16(f.table)), col),
               {QString::fromUtf16(f.value)});
    }
    // Both calls draw on one pool, and the first waits for it. They come before settleUsers, which
    // stores a password that is already hashed.
    hashPasswords(c, QStringLiteral("使用者資料"), QStringLiteral("使用者"), QStringLiteral("密碼"), hashes);
    hashPasswords(c, QStringLiteral("員工資料"), QStringLiteral("員工代號"), QStringLiteral("密碼"), hashes);
    for (const QString& col : orvane::kOperationPasswordColumns) {
        // Distinct values are enough because the update matches by the old text: rows with the
        // same plain password are changed together and share one stored form.
        for (const db::Row& r : c.query(QStringLiteral(R"(select distinct %1 from "密碼檔" where %1 is not null)").arg(db::q(col)))) {
            if (!orvane::IsPasswordHash(r.text(0)))
                c.exec(QStringLiteral(R"(update "密碼檔" set %1 = ? where %1 = ?)").arg(db::q(col)),
                       {orvane::StoredOperationPassword(r.text(0)), r.text(0)});
        }
    }
    // result.adminInForce goes in as the caller's name and comes back as the one settled on, if
    // there is one.
    result.detailRowCreated = settleUsers(c, plan, password, result.adminInForce, defaultOperationPassword);
    tx.commit();
    return result;
}

} // namespace sysmaint
