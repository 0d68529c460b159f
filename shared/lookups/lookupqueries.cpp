/*
 * Builds the SQL and parameters behind each kind of lookup list and runs them until one gives
 * rows. QueriesFor turns a kind and the caller's inputs into an ordered list of queries, usually a
 * filtered one followed by the same select without the filter. FetchRows and OpenFirstRows walk
 * such a list in the same way, the first reading a whole result, the second only its beginning
 * while keeping a cursor for the rest. Typed text reaches the database only as bound parameters,
 * with its wildcards escaped; table and column names are fixed in code.
 */
#include "shared/lookups/lookupqueries.h"

#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"

namespace orvane::lookup {

namespace {

// Puts a backslash before each character that LIKE would interpret: 50%_a becomes 50\%\_a. The
// backslash itself needs it too, or one typed at the end would escape the "%" that PrefixPattern
// appends. The statements must name the same character in their escape clause.
QString escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// Two columns tested against one key: the first by its beginning, the second by its
// beginning or, with secondContains, anywhere.
Query filtered(const QString& select, const QString& first, const QString& second, bool firstContains,
               bool secondContains, const QString& key, const QString& extraCondition, const QString& order)
{
    // The parentheses matter once extraCondition is put in front: "and" binds tighter than "or",
    // so without them a match in the second column would bypass the condition, and an employee who
    // has left could be listed.
    QString where = QStringLiteral("(%1 like ? escape '\\' or %2 like ? escape '\\')").arg(first, second);
    if (!extraCondition.isEmpty())
        where = extraCondition + QStringLiteral(" and ") + where;
    // The two parameters follow the order of the placeholders in the where text. extraCondition
    // must not contain a placeholder of its own, as nothing here would supply its value.
    return {select + QStringLiteral(" where ") + where + QStringLiteral(" order by ") + order,
            {firstContains ? ContainsPattern(key) : PrefixPattern(key),
             secondContains ? ContainsPattern(key) : PrefixPattern(key)}};
}

// The extra condition holds here as well, so the fallback drops the key but not the restriction on
// which rows may be offered.
Query all(const QString& select, const QString& extraCondition, const QString& order)
{
    QString sql = select;
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" where ") + extraCondition;
    return {sql + QStringLiteral(" order by ") + order, {}};
}

// The customer's lookup row; the list heads 電話1 as 聯絡電話.
const QString kCustomerSelect = [] {
    // The order of CustomerLookupColumns is the column order of the list. This runs during static
    // initialisation, whose order across source files is not fixed, so that function must not
    // depend on a global set up elsewhere.
    QStringList columns;
    for (const QString& c : CustomerLookupColumns())
        columns << (c == u"電話1" ? QStringLiteral(R"("電話1" as "聯絡電話")") : db::q(c));
    return QStringLiteral(R"(select %1 from "客戶資料")").arg(columns.join(QStringLiteral(", ")));
}();
const QString kVendorSelect = QStringLiteral(
    R"(select "廠商代號", "廠商簡稱", "電話1" as "聯絡電話", "發票稅率", "傳真號碼", "通訊地址", "聯絡人" from "廠商資料")");
// A leaving date that is null or empty counts as still employed.
const QString kEmployed = QStringLiteral(R"(coalesce("離職日期", '') = '')");
const QString kPhraseSelect = QStringLiteral(R"(select "代號", "內容", "備註" from "片語資料")");
const QString kMarkSelect = QStringLiteral(R"(select "開數", "公分", "備註" from "Markchart")");
const QString kPlateSelect = QStringLiteral(R"(select "代號", "版材規格", "庫存", "安全存量", "備註" from "版材資料")");
const QString kPriceSelect = QStringLiteral(R"(select "代號", "內容", "單位", "單價", "備註" from "牌價資料")");
const QString kItemNameSelect = QStringLiteral(R"(select "品名代號", "發票品名", "單價" from "品名資料")");
const QString kSuppliesSelect = QStringLiteral(
    R"(select "物料代號", "物料名稱", "進價", "庫存", "規格", "單位" from "物料資料")");

// The alias c is needed by the exists condition below, which compares its customer number with
// that of the open items. A customer with five open items still gives one row, where a join would
// give five.
const QString kOpenCustomerSelect = QStringLiteral(
    R"(select c."客戶代號", c."客戶簡稱", c."電話1" as "聯絡電話", c."傳真號碼", c."聯絡人", c."發票稅率", c."統一編號",)"
    R"( c."送貨地址1", c."結帳日" from "客戶資料" c)");
// What is open is the views' rule alone: the list names the parties the open items belong to.
const QString kOpenCustomer = QStringLiteral(R"(exists (select 1 from "製版未銷明細" j where j."客戶代號" = c."客戶代號"))");
const QString kOpenVendorSelect = QStringLiteral(
    R"(select v."廠商代號", v."廠商簡稱", v."電話1" as "聯絡電話", v."發票稅率" from "廠商資料" v)");
const QString kOpenVendor = QStringLiteral(R"(exists (select 1 from "採購未付明細" p where p."廠商代號" = v."廠商代號"))");

// Used both as the only list-price query and as the fallback behind a customer's own prices. The
// key arrives already trimmed.
Query generalPrices(const QString& key)
{
    return filtered(kPriceSelect, QStringLiteral(R"("代號")"), QStringLiteral(R"("內容")"), false, true, key, {},
                    QStringLiteral(R"("代號")"));
}

} // namespace

QString PrefixPattern(const QString& text)
{
    // An empty text gives just "%", which matches any value that is not null, so an empty key acts
    // as no filter for rows with a value in either tested column.
    return escapeLike(text) + u'%';
}

QString ContainsPattern(const QString& text)
{
    return u'%' + escapeLike(text) + u'%';
}

// The order of the returned queries is the order they are tried in. Kinds that return a single
// query have no fallback, so an empty result stays empty. The tables with an alias need it in the
// search and order columns as well.
std::vector<Query> QueriesFor(Kind kind, const Input& in)
{
    const QString& k = in.key;
    switch (kind) {
    case Kind::Customer:
        return {filtered(kCustomerSelect, QStringLiteral(R"("客戶代號")"), QStringLiteral(R"("客戶簡稱")"), false,
                         false, k, {}, QStringLiteral(R"("客戶代號")")),
                all(kCustomerSelect, {}, QStringLiteral(R"("客戶代號")"))};
    case Kind::Vendor:
        return {filtered(kVendorSelect, QStringLiteral(R"("廠商代號")"), QStringLiteral(R"("廠商簡稱")"), false,
                         false, k, {}, QStringLiteral(R"("廠商代號")")),
                all(kVendorSelect, {}, QStringLiteral(R"("廠商代號")"))};
    case Kind::Employee:
        // Both columns are searched anywhere in the value, unlike the customer and vendor lists:
        // the key 12 also finds the number A123.
        return {filtered(EmployeeRowSelect(), QStringLiteral(R"("員工代號")"), QStringLiteral(R"("員工姓名")"), true,
                         true, k, kEmployed, QStringLiteral(R"("員工代號")")),
                all(EmployeeRowSelect(), kEmployed, QStringLiteral(R"("員工代號")"))};
    case Kind::Phrase:
        // Only the category is searched, and nothing matching leaves the list empty.
        return {{kPhraseSelect + QStringLiteral(R"( where "類別" like ? escape '\' order by "代號")"),
                 {PrefixPattern(k)}}};
    case Kind::RegisterMark:
        return {filtered(kMarkSelect, QStringLiteral(R"("開數")"), QStringLiteral(R"("公分")"), false, false, k, {},
                         QStringLiteral(R"("開數", "公分")")),
                all(kMarkSelect, {}, QStringLiteral(R"("開數", "公分")"))};
    case Kind::PlateMaterial:
        return {filtered(kPlateSelect, QStringLiteral(R"("代號")"), QStringLiteral(R"("版材規格")"), false, false, k,
                         {}, QStringLiteral(R"("代號")")),
                all(kPlateSelect, {}, QStringLiteral(R"("代號")"))};
    case Kind::ListPrice: {
        // Blanks around the key would become part of the pattern and prevent matches, so they are
        // removed for both price queries. Any mode other than 批價 goes straight to the general
        // prices and ignores the customer.
        const QString key = TrimBlanks(k);
        if (in.mode != u"批價")
            return {generalPrices(key)};
        // The customer's own prices, each with the remark of its list price; when the
        // customer has none that match, the general list prices.
        Query own{QStringLiteral(R"(select a."代號", a."內容", a."單位", a."單價", b."備註")"
                                 R"( from "客戶牌價" a inner join "牌價資料" b on a."代號" = b."代號")"
                                 R"( where a."客戶代號" = ? and (a."代號" like ? escape '\' or a."內容" like ? escape '\'))"
                                 R"( order by a."代號")"),
                  {TrimBlanks(in.customer), PrefixPattern(key), ContainsPattern(key)}};
        // The inner join leaves out a customer price whose code has no general list price. When
        // neither query matches the key the list stays empty, since there is no unfiltered query
        // at the end.
        return {own, generalPrices(key)};
    }
    // The name is searched anywhere, the number only from its start. The filtered list sorts
    // upward by number, the full list downward.
    case Kind::Supplies:
        return {filtered(kSuppliesSelect, QStringLiteral(R"("物料代號")"), QStringLiteral(R"("物料名稱")"), false,
                         true, k, {}, QStringLiteral(R"("物料代號")")),
                all(kSuppliesSelect, {}, QStringLiteral(R"("物料代號" desc)"))};
    case Kind::Bank:
        // The key is not used: all banks are listed whatever was typed.
        return {all(QStringLiteral(R"(select "銀行代號", "銀行名稱", "帳號" from "銀行資料")"), {},
                    QStringLiteral(R"("銀行代號")"))};
    case Kind::ItemName:
        return {filtered(kItemNameSelect, QStringLiteral(R"("品名代號")"), QStringLiteral(R"("發票品名")"), false,
                         false, k, {}, QStringLiteral(R"("品名代號")")),
                all(kItemNameSelect, {}, QStringLiteral(R"("品名代號")"))};
    case Kind::AccountSubject:
        return {all(QStringLiteral(R"(select "代號", "科目" from "科目資料")"), {}, QStringLiteral(R"("代號")"))};
    // The parties of 製版未銷明細 / 採購未付明細, so that the list and the open items agree;
    // one row per counterparty, as the master table has it.
    case Kind::CustomerOpen:
        return {filtered(kOpenCustomerSelect, QStringLiteral(R"(c."客戶代號")"), QStringLiteral(R"(c."客戶簡稱")"), false,
                         false, k, kOpenCustomer, QStringLiteral(R"(c."客戶代號")")),
                all(kOpenCustomerSelect, kOpenCustomer, QStringLiteral(R"(c."客戶代號")"))};
    case Kind::VendorOpen:
        return {filtered(kOpenVendorSelect, QStringLiteral(R"(v."廠商代號")"), QStringLiteral(R"(v."廠商簡稱")"), false,
                         false, k, kOpenVendor, QStringLiteral(R"(v."廠商代號")")),
                all(kOpenVendorSelect, kOpenVendor, QStringLiteral(R"(v."廠商代號")"))};
    }
    // Reached only for a value outside the enumerators. Without a default case, compilers can warn
    // when a new Kind is not handled above.
    return {};
}

db::Rows FetchRows(db::Connection& conn, const std::vector<Query>& queries)
{
    db::Rows rows;
    for (const Query& q : queries) {
        // Each result replaces the one before, so when none has rows the caller gets that of the
        // last query.
        rows = conn.query(q.sql, q.params);
        if (!rows.empty())
            break;
    }
    return rows;
}

OpenRows OpenFirstRows(const QString& connectionString, const std::vector<Query>& queries, int firstRows)
{
    OpenRows open;
    for (const Query& q : queries) {
        // Every attempt opens its own connection, which is handed to the cursor. Assigning a new
        // cursor destroys the one of the previous, empty attempt. With an empty query list the
        // cursor stays null.
        open.cursor = std::make_unique<db::Cursor>(db::Connection::open(connectionString), q.sql, q.params);
        // These rows are already consumed from the cursor, so the list must show them first and
        // then continue reading from the cursor.
        open.first = open.cursor->next(firstRows);
        if (!open.first.empty())
            break;
    }
    return open;
}

} // namespace orvane::lookup
