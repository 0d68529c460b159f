/*
 * Saves, deletes and reads write-off documents while keeping a running posted amount on the items
 * their lines name. A save or delete nets what the stored lines posted against what the new lines
 * post into one delta per item, sends the row changes and the item updates as one batch, and then
 * judges the result by the changed-row counts. The held save has no counts to read, so its check
 * runs beforehand in HoldNewPostings. The writes rely on the caller's transaction: a Refusal can
 * come after statements have run, and the rollback undoes them. Totals, batch write-off and amount
 * entry are plain calculations without the database.
 */
#include "writeoffstore.h"

#include "shared/core/records/saving.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace orvane::writeoff {

using db::q;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// A Null amount counts as 0, so the sums below need no Null handling.
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The updates that add delta to the posted column of each item, for a save's batch, in the
// items' order (order is sorted): two saves posting to the same items lock them in the same
// order, so neither waits for the other while holding what it wants.
void addPostings(db::Statements& batch, const WriteOffTables& t, QList<QString>& order,
                 const QHash<QString, double>& delta)
{
    // Sorts the caller's own list, not a copy: checkPostings later walks the same list and relies
    // on its order matching that of the updates.
    std::sort(order.begin(), order.end());
    // The addition happens in the database, so it builds on the value current at that moment. Null
    // plus a number would stay Null and still count as a changed row; the "is not null" condition
    // turns that case into a count of 0, which checkPostings can see.
    const QString update = QStringLiteral("update %1 set %2 = %2 + ? where %3 = ? and %2 is not null")
                               .arg(q(t.itemTable), q(t.posted), q(t.item));
    // An item whose delta is 0 is still updated. An edit that leaves a line at 100 gives -100 +
    // 100 = 0, and the update still shows whether the posted column holds a value.
    for (const QString& item : order)
        batch.push_back({update, {delta.value(item), item}});
}

// The postings' counts, from index first of the batch's: an item that is not there posts
// nothing, one whose posted column holds no value stops the save.
void checkPostings(const db::Connection& conn, const WriteOffTables& t, const QList<QString>& order,
                   const std::vector<int>& changed, size_t first)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (changed[first + size_t(i)] > 0)
            continue;
        // A count of 0 has two causes, a missing item or a Null posted column. This query tells
        // them apart and runs just for items that changed nothing.
        const QVariant n = conn.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(q(t.itemTable), q(t.item)),
                                       {order[i]});
        if (n.toInt() > 0)
            throw Refusal(QStringLiteral("%1「%2」的%3沒有數值, 無法沖帳!").arg(t.item, order[i], t.posted));
    }
}

// Collects amounts per item: order lists an item once, at its first appearance, and delta holds
// its sum. Two lines of 300 and 200 on one item give a single update of +500.
void addDelta(QList<QString>& order, QHash<QString, double>& delta, const QString& item, double amount)
{
    if (item.isEmpty())
        return;
    if (!delta.contains(item))
        order.push_back(item);
    delta[item] += amount;
}

// Enters the stored postings with reversed sign. A line that posted 900 and an allowance of 100
// contributes -1000 to its item.
void takeBack(const QList<StoredLine>& stored, QList<QString>& order, QHash<QString, double>& delta)
{
    for (const StoredLine& s : stored)
        addDelta(order, delta, s.line.item, -(s.postedApplied + s.postedAllowance));
}

std::pair<QString, db::Params> deleteLines(const WriteOffTables& t, const QString& key)
{
    return {QStringLiteral("delete from %1 where %2 = ?").arg(q(t.lines), q(t.key)), {key}};
}

} // namespace

const WriteOffTables& ReceiptTables()
{
    // The name in posted also appears as amounts[1]. In the lines table it is a snapshot taken
    // when the line was listed; in itemTable it is the running total that saves change. The list
    // in amounts must keep the order due, paid, open, since it is read by index.
    static const WriteOffTables t{
        .header = L("收款銷帳資料"),
        .lines = L("收款銷帳明細"),
        .key = L("銷帳單號"),
        .party = L("客戶代號"),
        .partyTable = L("客戶資料"),
        .partyName = L("客戶簡稱"),
        .bank = L("入帳銀行"),
        .remainder = L("收款未銷"),
        .stillOpen = L("總未收款"),
        .item = L("工單單號"),
        .itemTable = L("製版資料"),
        .posted = L("已收金額"),
        .amounts = {L("應收金額"), L("已收金額"), L("未收金額")},
        .openView = L("製版未銷明細"),
        .listView = L("收款銷帳明細表"),
        .numberTitle = L("取得銷帳單號流水號錯誤"),
        .payments = false,
    };
    return t;
}

const WriteOffTables& PaymentTables()
{
    static const WriteOffTables t{
        .header = L("付款銷帳資料"),
        .lines = L("付款銷帳明細"),
        .key = L("付款單號"),
        .party = L("廠商代號"),
        .partyTable = L("廠商資料"),
        .partyName = L("廠商簡稱"),
        .bank = L("付款銀行"),
        .remainder = L("付款未銷"),
        .stillOpen = L("總未付款"),
        .item = L("採購單號"),
        .itemTable = L("採購資料"),
        .posted = L("已付金額"),
        .amounts = {L("應付金額"), L("已付金額"), L("未付金額")},
        .openView = L("採購未付明細"),
        .listView = L("付款銷帳明細表"),
        .numberTitle = L("取得付款單號流水號錯誤"),
        .payments = true,
    };
    return t;
}

DocumentNumbering WriteOffNumbering(const WriteOffTables& t)
{
    return {t.header, t.key, DocumentNumbering::Prefix::Day, 3, t.numberTitle};
}

QString NextWriteOffNumber(db::Connection& conn, const WriteOffTables& t, const QDate& today)
{
    return NextDocumentNumber(conn, WriteOffNumbering(t), today);
}

QList<StoredLine> ReadStoredLines(const db::Connection& conn, const WriteOffTables& t, const QString& key)
{
    // The values below are read by position, so the select list and the indexes 0 to 9 must change
    // together.
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select "請款年月", %1, %2, %3, %4, "本次沖帳", "折讓金額", "原本次沖帳", "原折讓金額", "序")"
                       R"( from %5 where %6 = ? order by "序")")
            .arg(q(t.item), q(t.amounts[0]), q(t.amounts[1]), q(t.amounts[2]), q(t.lines), q(t.key)),
        {key});
    QList<StoredLine> out;
    for (const db::Row& r : rows) {
        StoredLine s;
        s.line.month = r.text(0).trimmed();
        // An item of blanks becomes empty here, and addDelta then skips it.
        s.line.item = r.text(1).trimmed();
        s.line.due = number(r.value(2));
        s.line.paid = number(r.value(3));
        s.line.open = number(r.value(4));
        s.line.applied = number(r.value(5));
        s.line.allowance = number(r.value(6));
        s.postedApplied = number(r.value(7));
        s.postedAllowance = number(r.value(8));
        s.sequence = r.value(9).toInt();
        out.push_back(s);
    }
    return out;
}

namespace {

// SaveWriteOff; held: a new document whose items HoldNewPostings checked, its writes sent
// with the commit.
void saveWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& oldKey, const QString& number,
                  const HeaderValues& header, const QList<WriteOffLine>& lines, bool held)
{
    const bool adding = oldKey.isEmpty();
    QStringList columns{t.key};
    db::Params values{number};
    // The key column is already first in the list with the new number; a second entry from the
    // header values would name the column twice in the statement.
    for (auto it = header.begin(); it != header.end(); ++it) {
        if (it.key() == t.key)
            continue;
        columns << it.key();
        values.push_back(it.value());
    }
    // The header, the lines and the postings go to the server together, in this order (the
    // caller's transaction takes them back when the header turns out to be gone).
    db::Statements batch;
    QList<StoredLine> stored;
    if (adding) {
        batch.push_back({db::insertStatement(t.header, columns), values});
    } else {
        // Goes last because it fills the where condition of the update. The number at the front of
        // the values is what the key column is set to, so an edit can also renumber the document.
        values.push_back(oldKey);
        // Has to be read before the batch runs, since the batch deletes these lines.
        stored = ReadStoredLines(conn, t, oldKey);
        // The header statement stays first in the batch: the test for a vanished document reads
        // changed[0].
        batch.push_back({db::updateStatement(t.header, columns, {t.key}), values});
        // Deletes under the old key and ahead of the inserts. When the number is unchanged, a
        // later delete would remove the new lines as well.
        batch.push_back(deleteLines(t, oldKey));
    }

    QList<QString> order;
    QHash<QString, double> delta;
    takeBack(stored, order, delta);
    // Points into stored, which must not be altered while this map is in use.
    QHash<int, const StoredLine*> bySequence;
    for (const StoredLine& s : stored)
        bySequence.insert(s.sequence, &s);

    db::Params p;
    // 12 is the number of values per line, matching the column list given to insertRows.
    p.reserve(size_t(lines.size()) * 12);
    for (int i = 0; i < lines.size(); ++i) {
        WriteOffLine l = lines[i];
        // The listed columns of a stored line are its own: a job renamed since the display
        // is carried into the line, and its posting follows it.
        if (const StoredLine* s = bySequence.value(i + 1)) {
            // Just the five listed columns are replaced; the amounts applied and allowed remain
            // the caller's.
            l.month = s->line.month;
            l.item = s->line.item;
            l.due = s->line.due;
            l.paid = s->line.paid;
            l.open = s->line.open;
        }
        // Both amounts are written twice. The second pair, 原本次沖帳 and 原折讓金額, is what
        // ReadStoredLines later returns as posted, so the next edit or delete takes back exactly
        // this sum.
        p.insert(p.end(), {l.month, l.item, l.due, l.paid, l.open, l.applied, l.allowance, QStringLiteral("Y"),
                           l.applied, l.allowance, i + 1, number});
        // Comes after the stored columns were carried over, so the new amount lands on the same
        // item the old one is taken back from.
        addDelta(order, delta, l.item, l.applied + l.allowance);
    }
    for (auto& s : db::insertRows(t.lines,
                                  {QStringLiteral("請款年月"), t.item, t.amounts[0], t.amounts[1], t.amounts[2],
                                   QStringLiteral("本次沖帳"), QStringLiteral("折讓金額"), QStringLiteral("原資料"),
                                   QStringLiteral("原本次沖帳"), QStringLiteral("原折讓金額"), QStringLiteral("序"), t.key},
                                  p))
        batch.push_back(std::move(s));
    // The statements ahead of the postings vary in number, so the index of the first posting is
    // taken from the batch itself.
    const size_t postings = batch.size();
    addPostings(batch, t, order, delta);
    // The counts are not available on this path, so the checks below are skipped; HoldNewPostings
    // has already refused Null items.
    if (held) {
        db::Batch withCommit(conn);
        withCommit.add(std::move(batch));
        withCommit.sendWithCommit();
        return;
    }
    const std::vector<int> changed = conn.execAll(batch);
    // An update that matched no row means the header is gone. An insert needs no such test, as it
    // fails with an error instead.
    if (!adding && changed[0] == 0)
        throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
    checkPostings(conn, t, order, changed, postings);
}

} // namespace

void SaveWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& oldKey, const QString& number,
                  const HeaderValues& header, const QList<WriteOffLine>& lines)
{
    saveWriteOff(conn, t, oldKey, number, header, lines, false);
}

// Shares addDelta with the save, so both arrive at the same set of items; the summed amounts
// themselves are not used here.
void HoldNewPostings(db::Connection& conn, const WriteOffTables& t, const QList<WriteOffLine>& lines)
{
    QList<QString> order;
    QHash<QString, double> delta;
    for (const WriteOffLine& l : lines)
        addDelta(order, delta, l.item, l.applied + l.allowance);
    // Without items there is nothing to lock, and the query below would end in an empty "in ()".
    if (order.isEmpty())
        return;
    std::sort(order.begin(), order.end());
    db::Params items;
    for (const QString& item : order) {
        // Locked before the Null check, so that its answer still holds when the postings are sent.
        // The sorted order matches that of addPostings.
        conn.lockRow(t.itemTable, t.item, item);
        items.push_back(item);
    }
    // One placeholder per item: three items give "?, ?, ?".
    const QString marks = QStringList(order.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const db::Rows empty = conn.query(QStringLiteral("select %1 from %2 where %1 in (%3) and %4 is null order by %1")
                                          .arg(q(t.item), q(t.itemTable), marks, q(t.posted)),
                                      items);
    // Names the first such item in item order. An item that does not exist returns no row and
    // passes, as in checkPostings.
    if (!empty.empty())
        throw Refusal(QStringLiteral("%1「%2」的%3沒有數值, 無法沖帳!").arg(t.item, empty.first().text(0), t.posted));
}

void SaveHeldWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& number, const HeaderValues& header,
                      const QList<WriteOffLine>& lines)
{
    // The empty old key selects the insert branch. HoldNewPostings must have run with the same
    // lines in the same transaction, because nothing is checked from here on.
    saveWriteOff(conn, t, QString(), number, header, lines, true);
}

void DeleteWriteOffLines(db::Connection& conn, const WriteOffTables& t, const QString& key)
{
    QList<QString> order;
    QHash<QString, double> delta;
    takeBack(ReadStoredLines(conn, t, key), order, delta);
    db::Statements batch{deleteLines(t, key)};
    addPostings(batch, t, order, delta);
    // The delete of the lines is statement 0, so the postings start at 1. A document without lines
    // passes quietly.
    checkPostings(conn, t, order, conn.execAll(batch), 1);
}

void DeleteWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& key)
{
    QList<QString> order;
    QHash<QString, double> delta;
    takeBack(ReadStoredLines(conn, t, key), order, delta);
    db::Statements batch{deleteLines(t, key)};
    addPostings(batch, t, order, delta);
    // Added last, which lets changed.back() below stand for the header whatever the number of
    // items.
    batch.push_back({QStringLiteral("delete from %1 where %2 = ?").arg(q(t.header), q(t.key)), {key}});
    const std::vector<int> changed = conn.execAll(batch);
    checkPostings(conn, t, order, changed, 1);
    if (changed.back() == 0)
        throw Refusal(QStringLiteral("此筆資料已不存在, 無法刪除!"));
}

// With a total of 1000, a line of open 700, applied 600, allowance 100 and one of open 500,
// applied 300 leave a remainder of 1000 - 900 = 100 and 0 + 200 = 200 still open.
LineTotals TotalsOf(double total, const QList<WriteOffLine>& lines)
{
    LineTotals r;
    double applied = 0;
    for (const WriteOffLine& l : lines) {
        applied += l.applied;
        r.stillOpen += l.open - l.applied - l.allowance;
    }
    r.remainder = total - applied;
    return r;
}

QList<WriteOffLine> BatchWriteOff(double total, QList<WriteOffLine> lines)
{
    // Returns before the loop, so allowances already entered survive a total of 0.
    if (total == 0)
        return lines;
    double left = total;
    for (WriteOffLine& l : lines) {
        // A total of 1000 over open amounts 700, 500 and 200 applies 700, 300 and 0. A negative
        // open amount is taken whole and raises what is left: with 300 left, -50 makes it 350 for
        // the lines that follow.
        l.applied = l.open > left ? left : l.open;
        l.allowance = 0;
        left -= l.applied;
    }
    return lines;
}

namespace {

// ReadItemInfo's statement with the item given as SQL (a bound "?" or a statement).
QString itemInfoSql(const WriteOffTables& t, const QString& item)
{
    return t.payments
               ? QStringLiteral(R"(select d."物料名稱", v."聯絡人", v."電話1" from "採購資料" p)"
                                R"( inner join "廠商資料" v on v."廠商代號" = p."廠商代號")"
                                R"( inner join "採購明細" d on d."採購單號" = p."採購單號" and d."序" = 1)"
                                R"( where p."採購單號" = %1)")
                     .arg(item)
               : QStringLiteral(R"(select j."印件名稱", c."聯絡人", c."電話1" from "製版資料" j)"
                                R"( inner join "客戶資料" c on c."客戶代號" = j."客戶代號" where j."工單單號" = %1)")
                     .arg(item);
}

} // namespace

OpenItems ReadOpenItems(db::Connection& conn, const WriteOffTables& t, const QString& party, const QString& month)
{
    QString where = QStringLiteral("%1 = ?").arg(q(t.party));
    db::Params params{party};
    if (!month.isEmpty()) {
        where += QStringLiteral(R"( and "請款年月" = ?)");
        params.push_back(month);
    }
    const QString columns = QStringLiteral(R"("請款年月", %1, %2, %3, %4)")
                                .arg(q(t.item), q(t.amounts[0]), q(t.amounts[1]), q(t.amounts[2]));
    // Read from the view itself: a read writes nothing and waits for no writer. The list
    // and the first item's info travel together.
    const QString from = QStringLiteral("%1 where %2").arg(q(t.openView), where);
    // Shared by both statements, so that "limit 1" picks the item of the list's first row.
    const QString order = QStringLiteral("\"請款年月\", %1").arg(q(t.item));
    // Both statements carry the same parameters because the inner select repeats the whole
    // condition. With no open items it yields Null, which equals nothing, and the second result is
    // empty.
    std::vector<db::Rows> r = conn.queryAll(
        {{QStringLiteral("select %1 from %2 order by %3").arg(columns, from, order), params},
         {itemInfoSql(t, QStringLiteral("(select %1 from %2 order by %3 limit 1)").arg(q(t.item), from, order)), params}});
    return OpenItems{std::move(r[0]), std::move(r[1])};
}

db::Rows ReadItemInfo(const db::Connection& conn, const WriteOffTables& t, const QString& item)
{
    return conn.query(itemInfoSql(t, QStringLiteral("?")), {item});
}

// Builds the statement without running it. The key is spliced in as SQL with its own parameters,
// and the join relies on the party column having the same name in both tables.
std::pair<QString, db::Params> WriteOffHeaderRead(const WriteOffTables& t, const KeySql& key)
{
    return {QStringLiteral("select h.*, p.%1 as \"partyName\" from %2 h inner join %3 p on p.%4 = h.%4 where h.%5 = %6")
                .arg(q(t.partyName), q(t.header), q(t.partyTable), q(t.party), q(t.key), key.sql),
            key.params};
}

db::Rows ReadWriteOffLineRows(const db::Connection& conn, const WriteOffTables& t, const QString& key)
{
    return conn.query(QStringLiteral(R"(select * from %1 where %2 = ? order by "序")").arg(q(t.lines), q(t.key)), {key});
}

AmountEntry EnterAmount(const QString& typed)
{
    const QString t = TrimBlanks(typed);
    bool ok = false;
    const double v = t.toDouble(&ok);
    const QString form = ok ? FormatFixed(v, 0) : typed;
    // Length is judged on the text as typed, the cut is made on the converted form. Eleven
    // characters "00000000007" become "7" and still report tooLong; "12345678901" is cut to
    // "1234567890".
    if (typed.toLocal8Bit().size() > 10 || TruncateToBytes(typed, 10) != typed)
        return {TruncateToBytes(form, 10), true};
    return {form, false};
}

char32_t AmountKey(char32_t ch)
{
    return char32_t(FilterKey(int(ch), 6));
}

} // namespace orvane::writeoff
