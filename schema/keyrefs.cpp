/*
 * Lists, for each kind of owner record, the tables that hold its key, and turns such a list into
 * SQL. On a save, CopyValuesOf() collects the owner's values, CarryKeyStatements() builds the
 * statements and CarryKey() runs them. On a delete, FirstRefusal() has to be asked before
 * DeleteWithOwner(), which does not look at refusing entries itself. The lists are function-local
 * statics, built on first use and handed out by reference, so changing an entry changes the
 * behaviour for every caller of that list.
 */
#include "keyrefs.h"

#include <QStringList>
#include <QVariant>

namespace schema {

namespace {

using db::q;

const OnRename kKeyrefsWrittenAnew = OnRename::WrittenAnew;
// Kept rows are passed over by both FirstRefusal() and DeleteWithOwner(), so they outlive their
// owner and still hold its code.
const OnDelete kKeyrefsRefuses = OnDelete::Refuses, kKeyrefsGoesWith = OnDelete::GoesWith, kKeyrefsKept = OnDelete::Kept;

// Carried references of one key column, each table with what a delete does to it.
KeyReferences keyrefsCarried(const QString& column, std::initializer_list<std::pair<const char*, OnDelete>> tables,
                             const QString& refusal)
{
    KeyReferences v;
    // The refusal text is stored only on entries that refuse; the others get an empty one.
    for (const auto& [table, onDelete] : tables)
        v.push_back({QString::fromUtf8(table), column, OnRename::Carried, onDelete, {},
                     onDelete == OnDelete::Refuses ? refusal : QString()});
    return v;
}

} // namespace

const KeyReferences& JobNumberReferences()
{
    static const KeyReferences t = [] {
        const QString n = QStringLiteral("工單單號");
        KeyReferences v = keyrefsCarried(n,
                                         {{"製版批價明細", kKeyrefsGoesWith},
                                          {"製版批價明細報表", kKeyrefsGoesWith},
                                          {"製版流程", kKeyrefsGoesWith},
                                          {"製版時間", kKeyrefsGoesWith},
                                          {"製版校正", kKeyrefsGoesWith},
                                          {"分色外發明細", kKeyrefsRefuses},
                                          {"電腦外發明細", kKeyrefsRefuses},
                                          {"打樣外發明細", kKeyrefsRefuses},
                                          {"晒版外發明細", kKeyrefsRefuses},
                                          {"送版資料", kKeyrefsRefuses},
                                          {"錯誤記錄資料", kKeyrefsRefuses},
                                          {"收款銷帳明細", kKeyrefsGoesWith}},
                                         QStringLiteral("因為此筆製版資料包含相關「外發」或「送版」資料紀錄, 故無法刪除紀錄!"));
        // The plate lines and the job's file-name serial are the job's own rows: its save
        // deletes them and writes them again under the number it stores.
        v.push_back({QStringLiteral("製版明細"), n, kKeyrefsWrittenAnew, kKeyrefsGoesWith});
        // The three empty braces skip copies, refusal and monthKey to reach the kind column and
        // its value. A delete therefore takes only the rows where 類別 is 製版 and leaves other kinds
        // under the same number.
        v.push_back({QStringLiteral("客戶檔案流水號資料檔"), n, kKeyrefsWrittenAnew, kKeyrefsGoesWith, {}, {}, {},
                     QStringLiteral("類別"), QStringLiteral("製版")});
        return v;
    }();
    return t;
}

const KeyReferences& CustomerCodeReferences()
{
    // No entry here has copies, so a save that keeps the customer code produces no statements at
    // all.
    static const KeyReferences t = keyrefsCarried(QStringLiteral("客戶代號"),
                                                  {{"製版資料", kKeyrefsRefuses},
                                                   {"收款銷帳資料", kKeyrefsRefuses},
                                                   {"報價資料", kKeyrefsRefuses},
                                                   {"Clientinvoice", kKeyrefsRefuses},
                                                   {"送版資料", kKeyrefsRefuses},
                                                   {"錯誤記錄資料", kKeyrefsRefuses},
                                                   {"Invoprint", kKeyrefsRefuses},
                                                   {"客戶明細", kKeyrefsGoesWith},
                                                   {"客戶牌價", kKeyrefsGoesWith},
                                                   {"客戶檔案流水號資料檔", kKeyrefsKept}},
                                                  QStringLiteral("因為此筆客戶資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
    return t;
}

const KeyReferences& VendorCodeReferences()
{
    static const KeyReferences t = [] {
        KeyReferences v = keyrefsCarried(QStringLiteral("廠商代號"),
                                         {{"採購資料", kKeyrefsRefuses},
                                          {"送版資料", kKeyrefsRefuses},
                                          {"Vendinvoice", kKeyrefsRefuses},
                                          {"分色外發資料", kKeyrefsRefuses},
                                          {"電腦外發資料", kKeyrefsRefuses},
                                          {"打樣外發資料", kKeyrefsRefuses},
                                          {"晒版外發資料", kKeyrefsRefuses},
                                          {"晒版外發明細", kKeyrefsRefuses},
                                          {"付款銷帳資料", kKeyrefsRefuses},
                                          {"咬口資料", kKeyrefsGoesWith},
                                          {"廠商明細", kKeyrefsGoesWith},
                                          {"製版明細", kKeyrefsRefuses}},
                                         QStringLiteral("因為此筆廠商資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
        // The vendor invoices and the exposure lines keep the short name beside the code;
        // the plate lines keep their own.
        const QString shortName = QStringLiteral("廠商簡稱");
        // Positions count from zero in the list above: 2 is Vendinvoice and 7 is 晒版外發明細.
        // Reordering or inserting tables without adjusting them would attach the copies to the
        // wrong table. In each pair the referencing table's column comes first and the owner's
        // column second.
        v[2].copies = {{shortName, shortName}};
        v[7].copies = {{QStringLiteral("印刷廠"), shortName}};
        return v;
    }();
    return t;
}

const KeyReferences& EmployeeCodeReferences()
{
    // Other columns that copy an employee (the outsourcing headers, the pricing lines, the
    // user table's 使用者) keep what they hold.
    static const KeyReferences t = [] {
        const QString refusal = QStringLiteral("因為此筆員工資料包含相關其它資料紀錄, 故無法刪除紀錄!");
        const QString name = QStringLiteral("員工姓名");
        KeyReferences v;
        // Each line holds the table, its code column and the column that copies the name. 製版資料
        // appears once per role, because each role is its own reference: an employee who fills two
        // roles on one job needs both columns carried.
        const char* const columns[][3] = {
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
        };
        for (const auto& c : columns) {
            KeyReference r{QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), OnRename::Carried, kKeyrefsRefuses};
            r.refusal = refusal;
            // Only 發薪資料 has no name column; it gets a monthKey instead, so it is written on a
            // rename but not when the code stays the same.
            if (c[2])
                r.copies = {{QString::fromUtf8(c[2]), name}};
            else
                r.monthKey = QStringLiteral("薪資單號"); // the pay record: its key moves with the code
            v.push_back(r);
        }
        return v;
    }();
    return t;
}

const KeyReferences& ListPriceCodeReferences()
{
    // A customer's price list holds copies of list prices: code, description and unit.
    static const KeyReferences t = [] {
        // The refusal is empty because the single entry goes with its owner and never refuses.
        KeyReferences v = keyrefsCarried(QStringLiteral("代號"), {{"客戶牌價", kKeyrefsGoesWith}}, QString());
        v[0].copies = {{QStringLiteral("內容"), QStringLiteral("內容")}, {QStringLiteral("單位"), QStringLiteral("單位")}};
        return v;
    }();
    return t;
}

const KeyReferences& UserNameReferences()
{
    // The rights editor writes the detail row itself under the new name. A launch ticket
    // vouches for the name it was minted for: a rename or a delete takes the user's
    // tickets, so a main program still signed in under the old name starts nothing more.
    static const KeyReferences t = {
        {QStringLiteral("使用者資料明細"), QStringLiteral("使用者"), kKeyrefsWrittenAnew, kKeyrefsGoesWith},
        {QStringLiteral("登入憑證"), QStringLiteral("使用者"), OnRename::Dropped, kKeyrefsGoesWith},
    };
    return t;
}

// Asks for each owner column once, however many references copy it: the vendor list uses 廠商簡稱
// twice, but value() is called for it a single time. The result is empty when no reference has
// copies.
CopyValues CopyValuesOf(const KeyReferences& refs, const std::function<QVariant(const QString&)>& value)
{
    CopyValues v;
    for (const KeyReference& r : refs)
        for (const KeyCopy& c : r.copies)
            if (!v.contains(c.ownerColumn))
                v.insert(c.ownerColumn, value(c.ownerColumn));
    return v;
}

// Builds at most one statement per reference, in list order, and runs nothing. The values should
// cover every owner column named in refs, as CopyValuesOf() over the same list provides.
// Parameters must be pushed in the order their question marks appear in the text: the set part,
// the old key, then the comparisons.
std::vector<std::pair<QString, db::Params>> CarryKeyStatements(const KeyReferences& refs, const QString& oldKey,
                                                               const QString& newKey, const CopyValues& values)
{
    const bool renamed = oldKey != newKey;
    std::vector<std::pair<QString, db::Params>> updates;
    for (const KeyReference& r : refs) {
        if (r.onRename == OnRename::Dropped && renamed) {
            updates.push_back({QStringLiteral("delete from %1 where %2 = ?").arg(q(r.table), q(r.column)), {oldKey}});
            continue;
        }
        // WrittenAnew entries are left to the owner's own save. A Dropped entry whose key has not
        // changed also ends here, so its rows stay.
        if (r.onRename != OnRename::Carried)
            continue;
        const QString table = q(r.table), key = q(r.column);
        QStringList sets;
        db::Params params;
        if (renamed) {
            sets << key + QStringLiteral(" = ?");
            params.push_back(newKey);
            if (!r.monthKey.isEmpty()) {
                const QString m = q(r.monthKey);
                // Rewrites the key only when it is exactly five leading characters followed by the
                // old code. With E01 renamed to E07, 12345E01 becomes 12345E07, while 12345E011 or
                // any other shape keeps its value. The parameters that follow are the old key for
                // the test and the new key for the result.
                sets << QStringLiteral("%1 = case when %1 = substr(%1, 1, 5) || ? then substr(%1, 1, 5) || ? else %1 end")
                            .arg(m);
                params.push_back(oldKey);
                params.push_back(newKey);
            }
        } else if (r.copies.empty()) {
            continue;
        }
        QStringList differs;
        db::Params copied;
        for (const KeyCopy& c : r.copies) {
            sets << q(c.column) + QStringLiteral(" = ?");
            params.push_back(values.value(c.ownerColumn));
            // Unlike <>, "is distinct from" treats null as a comparable value, so a copy that is
            // still null counts as different and gets filled.
            differs << q(c.column) + QStringLiteral(" is distinct from ?");
            // The same values are bound twice, once to set and once to compare, and the second
            // group has to wait until the old key has been pushed.
            copied.push_back(values.value(c.ownerColumn));
        }
        params.push_back(oldKey);
        // Renaming V001 to V009 gives Vendinvoice a set of both code and short name where the code
        // is V001, bound as V009, short name, V001. The row is found by the old key because it
        // still holds that when the statement runs.
        QString sql = QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(u", "), key);
        // A kept key: only the rows whose copies differ are written.
        if (!renamed) {
            // The brackets matter once there are two copies, as with 內容 and 單位 in the price list:
            // "and" binds tighter than "or", so without them a difference in the second column
            // would also update rows of other codes.
            sql += QStringLiteral(" and (%1)").arg(differs.join(u" or "));
            params.insert(params.end(), copied.begin(), copied.end());
        }
        updates.emplace_back(std::move(sql), std::move(params));
    }
    return updates;
}

// Returns the number of rows touched, which includes rows deleted from Dropped references as well
// as rows updated.
int CarryKey(db::Connection& conn, const KeyReferences& refs, const QString& oldKey, const QString& newKey,
             const CopyValues& values)
{
    int written = 0;
    for (int n : conn.execAll(CarryKeyStatements(refs, oldKey, newKey, values))) // one round trip
        written += n;
    return written;
}

// Returns the first refusing entry, in list order, that has at least one row under the key, or
// null when nothing stands in the way of a delete. The pointer leads into refs, so it is valid
// only as long as that list is.
const KeyReference* FirstRefusal(db::Connection& conn, const KeyReferences& refs, const QString& key)
{
    for (const KeyReference& r : refs) {
        if (r.onDelete != OnDelete::Refuses)
            continue;
        // One row is enough to refuse, so the search stops at the first.
        if (!conn.query(QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(q(r.table), q(r.column)), {key})
                 .empty())
            return &r;
    }
    return nullptr;
}

// Deletes the rows that go with the owner and returns how many there were; the owner's own record
// is not touched. Each reference is a separate statement, so only a transaction held by the caller
// makes them succeed or fail together.
int DeleteWithOwner(db::Connection& conn, const KeyReferences& refs, const QString& key)
{
    int deleted = 0;
    for (const KeyReference& r : refs) {
        if (r.onDelete != OnDelete::GoesWith)
            continue;
        // Without a kind column every row under the key goes; with one, the kind must match too,
        // which spares rows that share the number but belong to another kind.
        if (r.kindColumn.isEmpty())
            deleted += conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(q(r.table), q(r.column)), {key});
        else
            deleted += conn.exec(QStringLiteral("delete from %1 where %2 = ? and %3 = ?")
                                     .arg(q(r.table), q(r.column), q(r.kindColumn)),
                                 {key, r.kindValue});
    }
    return deleted;
}

} // namespace schema
