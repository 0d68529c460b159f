/*
 * Holds the database rules of purchase orders: locks, amounts, saving, deleting and the list
 * query. WritePurchase and RemovePurchase work inside a transaction of the caller, while
 * SavePurchase and DeletePurchase open their own around them. Both read the stored order first,
 * refuse it when locked, and then send their statements as one batch. Stock stays in step because
 * the stored lines are taken back with the stored flag and kind before new ones are posted with
 * the new ones.
 */
#include "purchases.h"

#include "shared/core/session/context.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/stock.h"

namespace purchdesk {

using orvane::Money;
using orvane::MoneyOfText;
using orvane::TrimBlanks;
using orvane::ValueOfText;

namespace {

QVariant amountValue(Money m)
{
    return orvane::MoneyToDouble(m);
}

struct StoredLine {
    QString code;
    double quantity = 0;
};

struct StoredOrder {
    QString received, kind, process;
    // Kept as raw values beside the trimmed text, so that a rewritten line gets Null back and not
    // an empty text.
    QVariant storedProcess, storedNumber;   // 流程 and 外發單號 as stored (Null stays Null)
    std::vector<StoredLine> lines;
};

// The stored header and lines of a number, read inside the caller's transaction in one
// round trip; false when there is no header row.
bool readStored(const db::Connection& conn, const QString& key, StoredOrder& out)
{
    // The results come in the order of the queries: read[0] is the header, read[1] the lines. An
    // order without lines is still found and leaves the list empty.
    const std::vector<db::Rows> read = conn.queryAll(
        {{QStringLiteral(R"(select "入庫", "種類", "流程", "外發單號" from "採購資料" where "採購單號" = ?)"), {key}},
         {QStringLiteral(R"(select "物料代號", "數量" from "採購明細" where "採購單號" = ? order by "序")"), {key}}});
    const db::Rows& h = read[0];
    if (h.empty())
        return false;
    out.received = TrimBlanks(h.first().text(0));
    out.kind = TrimBlanks(h.first().text(1));
    out.process = TrimBlanks(h.first().text(2));
    out.storedProcess = h.first().value(2);
    out.storedNumber = h.first().value(3);
    for (const db::Row& r : read[1])
        out.lines.push_back({TrimBlanks(r.text(0)), r.number(1)});
    return true;
}

// The stock postings of lines received into the stock table of their kind (sign -1 takes
// them back out), added to a batch.
void addPostings(db::Statements& batch, const QString& received, const QString& kind,
                 const std::vector<StoredLine>& lines, int sign)
{
    if (received != u"Y")
        return;
    // A kind without a stock table posts nothing, and this is no error.
    const QString table = orvane::StockTableOfKind(kind);
    if (table.isEmpty())
        return;
    // With sign -1 a stored quantity of 5 posts -5. If the edited line then says 8, the second
    // call posts 8 and the stock ends 3 higher.
    for (const StoredLine& l : lines)
        batch.push_back(orvane::StockPostingStatement(table, l.code, sign * l.quantity));
}

void checkLocks(const db::Connection& conn, const QString& process, const QString& key)
{
    const Lock lock = PurchaseLock(conn, process, key);
    if (lock != Lock::None)
        throw PurchaseLocked(lock);
}

} // namespace

QString LockMessage(Lock lock)
{
    switch (lock) {
    case Lock::Outsourcing:
        return QStringLiteral("此筆資料有相關外發資料, 故無法「修改」或「刪除」!");
    case Lock::Payment:
        return QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
    case Lock::None:
        break;
    }
    return QString();
}

// Outsourcing is tested first, so an order with both locks reports that one and the payment query
// is not run.
Lock PurchaseLock(const db::Connection& conn, const QString& process, const QString& number)
{
    if (OutsourcingLocks(conn, process, number))
        return Lock::Outsourcing;
    if (orvane::PurchaseHasPayments(conn, number))
        return Lock::Payment;
    return Lock::None;
}

Lock StoredPurchaseLock(const db::Connection& conn, const QString& number)
{
    const db::Rows h =
        conn.query(QStringLiteral(R"(select "流程" from "採購資料" where "採購單號" = ?)"), {TrimBlanks(number)});
    // A number without a header row counts as not locked; the write or delete itself then reports
    // that the order is gone.
    if (h.empty())
        return Lock::None;
    return PurchaseLock(conn, TrimBlanks(h.first().text(0)), number);
}

// Multiplies the decimal texts themselves and not binary doubles, and asks for 0 decimals: "12.5"
// times "4" gives 50. Texts that yield no amount count as 0.
Money LineAmount(const QString& quantity, const QString& price)
{
    const std::optional<QString> product =
        orvane::MultiplyDecimalTexts(orvane::DecimalOfText(quantity), orvane::DecimalOfText(price), 0);
    return orvane::MoneyFromText(product.value_or(QString())).value_or(0);
}

// The tax is worked out once on the sum, not line by line. Amounts of 1000 and 500 at 5 percent
// give a total of 1500, a tax of 75 and a grand total of 1575.
Totals ComputeTotals(const std::vector<QString>& amounts, double taxRatePercent)
{
    Totals t;
    for (const QString& a : amounts)
        t.total += MoneyOfText(a);
    t.tax = orvane::TaxAmount(t.total, taxRatePercent);
    t.grand = t.total + t.tax;
    return t;
}

// Writes header, lines and stock of one order; the caller commits. An edit finds the stored order
// by oldKey and replaces its lines completely, so the number may differ from the old one. Throws
// PurchaseLocked for a locked order and db::Error when the stored one has disappeared.
void WritePurchase(db::Connection& conn, const PurchaseOrder& order, bool adding, const QString& oldKey)
{
    const PurchaseHeader& h = order.header;
    const QString number = TrimBlanks(h.number);
    StoredOrder stored;
    // Every write of the save goes to the server together, in this order.
    db::Statements batch;
    if (!adding) {
        if (!readStored(conn, oldKey, stored))
            throw db::Error(QStringLiteral("此筆採購資料已不存在, 無法更新!"));
        checkLocks(conn, stored.process, oldKey);
        // Uses the stored flag, kind and quantities, not those on screen, because these are what
        // was posted before.
        addPostings(batch, stored.received, stored.kind, stored.lines, -1);
        batch.push_back({QStringLiteral(R"(delete from "採購明細" where "採購單號" = ?)"), {oldKey}});
        batch.push_back({QStringLiteral(R"(delete from "採購明細報表" where "採購單號" = ?)"), {oldKey}});
    }

    // The fourteen values stand in the column order of both the insert and the update below, so a
    // change here must be made in both. 稅額 is sent in whole units, with any fraction cut off.
    const db::Params values{number,           TrimBlanks(h.vendor),    TrimBlanks(h.date),
                            TrimBlanks(h.received), TrimBlanks(h.delivery), TrimBlanks(h.buyerCode),
                            TrimBlanks(h.buyerName), TrimBlanks(h.kind),   TrimBlanks(h.phone),
                            TrimBlanks(h.remark), TrimBlanks(h.invoice),  amountValue(h.total),
                            qint64(h.tax / orvane::kMoneyUnit), amountValue(h.grand)};
    // Remembers where the header statement lands, since the number before it varies. Editing a
    // received order with two stored lines puts two postings and two deletes ahead, so headerAt is
    // 4; for a new order it is 0.
    const size_t headerAt = batch.size();
    if (adding) {
        batch.push_back({QStringLiteral(R"(insert into "採購資料" ("採購單號", "廠商代號", "採購日期", "入庫", "交貨日期",)"
                                        R"( "業務員代號", "業務員名稱", "種類", "聯絡電話", "備註", "發票號碼", "合計", "稅額",)"
                                        R"( "總計", "已付金額", "流程", "外發單號"))"
                                        R"( values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, null, null))"),
                         values});
    } else {
        db::Params p = values;
        // The old number comes last, for the key condition of the update. 已付金額, 流程 and 外發單號 are
        // not in the update and keep their stored values.
        p.push_back(oldKey);
        batch.push_back(
            {db::updateStatement(QStringLiteral("採購資料"),
                                 {QStringLiteral("採購單號"), QStringLiteral("廠商代號"), QStringLiteral("採購日期"),
                                  QStringLiteral("入庫"), QStringLiteral("交貨日期"), QStringLiteral("業務員代號"),
                                  QStringLiteral("業務員名稱"), QStringLiteral("種類"), QStringLiteral("聯絡電話"),
                                  QStringLiteral("備註"), QStringLiteral("發票號碼"), QStringLiteral("合計"),
                                  QStringLiteral("稅額"), QStringLiteral("總計")},
                                 {QStringLiteral("採購單號")}),
             p});
    }

    // An outsourcing-written purchase keeps its process and order number on every line,
    // so that the outsourcing program's own rewrite still finds them.
    const QVariant process = adding ? QVariant() : stored.storedProcess;
    const QVariant outNumber = adding ? QVariant() : stored.storedNumber;
    db::Params lineValues;
    std::vector<StoredLine> received;
    // Lines are numbered anew from 1 in screen order, so deleted lines leave no gaps in 序.
    int seq = 0;
    for (const PurchaseLine& l : order.lines) {
        // Ten values per line go into one flat list, in the order of the ten columns named for
        // insertRows, which makes the rows from it.
        lineValues.insert(lineValues.end(), {TrimBlanks(l.code), TrimBlanks(l.name), ValueOfText(l.quantity),
                                             TrimBlanks(l.unit), ValueOfText(l.price), ValueOfText(l.amount), ++seq,
                                             number, process, outNumber});
        received.push_back({TrimBlanks(l.code), ValueOfText(l.quantity)});
    }
    for (auto& s : db::insertRows(QStringLiteral("採購明細"),
                                  {QStringLiteral("物料代號"), QStringLiteral("物料名稱"), QStringLiteral("數量"),
                                   QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                                   QStringLiteral("序"), QStringLiteral("採購單號"), QStringLiteral("流程"),
                                   QStringLiteral("外發單號")},
                                  lineValues))
        batch.push_back(std::move(s));
    // Posts by the new flag and kind. Going from "Y" to "N" therefore just takes the stock back,
    // and a changed kind moves it to the other table.
    addPostings(batch, TrimBlanks(h.received), TrimBlanks(h.kind), received, 1);

    const std::vector<int> changed = conn.execAll(batch);
    // execAll gives a count of changed rows per statement. Anything but one header row means the
    // order vanished after it was read, and the exception keeps the caller from committing.
    if (!adding && changed[headerAt] != 1)
        throw db::Error(QStringLiteral("此筆採購資料已不存在, 無法更新!"));
}

QString DrawPurchaseNumber(db::Connection& conn, orvane::DrawnNumber& drawn, const QString& boxText)
{
    return orvane::NumberForSave(&drawn, boxText, [&] { return orvane::NextPurchaseNumber(conn); });
}

QString SavePurchase(db::Connection& conn, const PurchaseOrder& order, const QString& oldKey, orvane::DrawnNumber* drawn)
{
    // A drawn number is passed for a new order and a null pointer for an edit, so the pointer also
    // selects the mode.
    const bool adding = drawn != nullptr;
    db::Transaction tx(conn);
    PurchaseOrder o = order;
    if (adding)
        o.header.number = DrawPurchaseNumber(conn, *drawn, order.header.number);
    WritePurchase(conn, o, adding, oldKey);
    tx.commit();
    // Reported only after the commit, so a failed save does not mark the number as used.
    if (adding)
        drawn->committed();
    return TrimBlanks(o.header.number);
}

// Removes the lines, their report copies and the stock postings, and the header too when asked.
// The header row must still be there at the call, even if the caller deletes it afterwards.
void RemovePurchase(db::Connection& conn, const QString& key, bool header)
{
    StoredOrder stored;
    if (!readStored(conn, key, stored))
        throw db::Error(QStringLiteral("此筆採購資料已不存在, 無法刪除!"));
    checkLocks(conn, stored.process, key);
    db::Statements batch;
    if (header)
        batch.push_back({QStringLiteral(R"(delete from "採購資料" where "採購單號" = ?)"), {key}});
    batch.push_back({QStringLiteral(R"(delete from "採購明細" where "採購單號" = ?)"), {key}});
    batch.push_back({QStringLiteral(R"(delete from "採購明細報表" where "採購單號" = ?)"), {key}});
    addPostings(batch, stored.received, stored.kind, stored.lines, -1);
    const QString table = OutsourcingTable(stored.process);
    // The outsourcing order that points to this purchase loses its number, so no link to a deleted
    // order remains. A table name cannot be a bound value and is quoted into the text instead.
    if (!table.isEmpty())
        batch.push_back({QStringLiteral(R"(update %1 set "採購單號" = null where "採購單號" = ?)")
                             .arg(db::Connection::quoteIdentifier(table)),
                         {TrimBlanks(key)}});
    conn.execAll(batch);
}

void DeletePurchase(db::Connection& conn, const QString& key)
{
    db::Transaction tx(conn);
    RemovePurchase(conn, key);
    tx.commit();
}

// Returns how many orders were changed. Both Null and empty text become 'N', so a second run finds
// nothing left to do.
int NormalizeReceivedFlags(db::Connection& conn)
{
    db::Transaction tx(conn);
    const int n = conn.exec(QStringLiteral(R"(update "採購資料" set "入庫" = 'N' where "入庫" is null or "入庫" = '')"));
    tx.commit();
    return n;
}

PurchaseQuery BuildPurchaseQuery(int condition, const QString& text, const QString& from, const QString& to)
{
    // Typed wildcards keep their meaning; the text is always a bound value.
    using W = orvane::ListWhere;
    W where(text, W::AsTyped, W::NullNoMatch);
    // The material and the invoice conditions list only orders with lines.
    bool inner = false;
    // The numbers follow the order of queryFields in the form's description; the default takes 0,
    // the order number. Vendor and buyer match on either code or name.
    switch (condition) {
    case 1: where.like(R"(v."廠商代號")", W::BeginsWith).orLike(R"(v."廠商簡稱")", W::BeginsWith); break;
    case 2: where.like(R"(d."物料代號")", W::BeginsWith); inner = true; break;
    case 3: where.like(R"(d."物料名稱")", W::Contains); inner = true; break;
    case 4: where.like(R"(p."發票號碼")", W::Contains); inner = true; break;
    case 5: where.like(R"(p."業務員代號")", W::BeginsWith).orLike(R"(p."業務員名稱")", W::BeginsWith); break;
    case 6: where.like(R"(p."外發單號")", W::BeginsWith); break;
    case 7: where.like(R"(p."入庫")", W::BeginsWith); break;
    default: where.like(R"(p."採購單號")", W::BeginsWith); break;
    }
    // The invoice number is looked for over every date.
    if (condition != 4)
        where.dateRange(R"(p."採購日期")", from, to);
    // With the left join an order without lines still appears once, its material columns empty. An
    // order whose vendor row is missing is not listed, and showRow would not display it either.
    // The newest number comes first, with its lines in 序 order.
    return where.query(
        QStringLiteral(R"(select p."採購單號" as "採購單號", v."廠商簡稱" as "廠商", d."物料代號" as "物料代號",)"
                       R"( d."物料名稱" as "物料名稱", d."數量" as "數量", p."發票號碼" as "發票號碼", p."入庫" as "入庫",)"
                       R"( p."採購單號" as "H採購單號")"
                       R"( from "採購資料" p inner join "廠商資料" v on v."廠商代號" = p."廠商代號")"
                       R"( %1 join "採購明細" d on d."採購單號" = p."採購單號")")
            .arg(inner ? QStringLiteral("inner") : QStringLiteral("left")),
        QStringLiteral(R"(p."採購單號" desc, d."序")"));
}

} // namespace purchdesk
