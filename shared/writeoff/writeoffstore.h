#pragma once
// The receipt and payment write-off documents as plain functions over a save's connection:
// the names of each kind's tables, the daily numbering, and the save and delete that keep
// 製版資料.已收金額 (採購資料.已付金額) equal to what the stored lines have posted.
//
// Postings are taken from the stored lines inside the save's transaction, never from the
// window's copy: a document that another workstation changed or deleted after it was shown
// neither double-posts nor loses postings.
#include "shared/core/records/conflict.h"
#include "shared/core/records/numbering.h"
#include "shared/core/values/clock.h"

#include "platform/db/db.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace orvane::writeoff {

// The names of one kind of document; everything comes from code.
struct WriteOffTables {
    QString header;       // 收款銷帳資料 / 付款銷帳資料
    QString lines;        // 收款銷帳明細 / 付款銷帳明細
    QString key;          // 銷帳單號 / 付款單號 (header key and line column 12)
    QString party;        // 客戶代號 / 廠商代號
    QString partyTable;   // 客戶資料 / 廠商資料
    QString partyName;    // 客戶簡稱 / 廠商簡稱
    QString bank;         // 入帳銀行 / 付款銀行
    QString remainder;    // 收款未銷 / 付款未銷
    QString stillOpen;    // 總未收款 / 總未付款
    QString item;         // line column 2: 工單單號 / 採購單號
    QString itemTable;    // 製版資料 / 採購資料
    QString posted;       // the item's posted column: 已收金額 / 已付金額
    QStringList amounts;  // line columns 3-5: 應收金額 已收金額 未收金額 / 應付金額 已付金額 未付金額
    QString openView;     // 製版未銷明細 / 採購未付明細
    QString listView;     // 收款銷帳明細表 / 付款銷帳明細表
    QString numberTitle;  // 取得銷帳單號流水號錯誤 / 取得付款單號流水號錯誤
    bool payments = false; // the payments' kind (items are purchases)
};

const WriteOffTables& ReceiptTables();
const WriteOffTables& PaymentTables();

// Today's "YYYMMDD" and three digits over the header's key; the highest numeric serial of
// the day counts, a draw past 999 fails under numberTitle.
DocumentNumbering WriteOffNumbering(const WriteOffTables& t);
QString NextWriteOffNumber(db::Connection& conn, const WriteOffTables& t, const QDate& today = Today());

// One line of a document as the grid holds it (columns 1-7).
struct WriteOffLine {
    QString month;        // 請款年月
    QString item;         // 工單單號 / 採購單號
    double due = 0, paid = 0, open = 0; // the listed snapshot, columns 3-5
    double applied = 0;   // 本次沖帳
    double allowance = 0; // 折讓金額
};

// A line as stored, with what it posted (原本次沖帳 + 原折讓金額) and its place 序.
struct StoredLine {
    WriteOffLine line;
    double postedApplied = 0, postedAllowance = 0;
    int sequence = 0;
};
QList<StoredLine> ReadStoredLines(const db::Connection& conn, const WriteOffTables& t, const QString& key);

// ---- the reads of the window

// The counterparty's open items (of the billing month when one is given), in the grid's
// columns 1-5 ordered by month and item, read from the kind's view of open items (a read:
// it writes nothing). The first item's ReadItemInfo row comes in the same round trip.
// Throws db::Error.
struct OpenItems {
    db::Rows items;
    db::Rows firstInfo; // ReadItemInfo of the first item; empty without items
};
OpenItems ReadOpenItems(db::Connection& conn, const WriteOffTables& t, const QString& party, const QString& month);
// The item's name, the counterparty's contact and phone 1 (purchase line 1's 物料名稱 with
// the vendor's; the job's 印件名稱 with the customer's); no row when either is missing.
db::Rows ReadItemInfo(const db::Connection& conn, const WriteOffTables& t, const QString& item);
// The statement of the document's header with the counterparty's short name as
// "partyName"; no row when the counterparty is gone.
std::pair<QString, db::Params> WriteOffHeaderRead(const WriteOffTables& t, const KeySql& key);
// The stored lines of the document, every column, in 序 order. Throws db::Error.
db::Rows ReadWriteOffLineRows(const db::Connection& conn, const WriteOffTables& t, const QString& key);

// The header columns a save writes besides the key, by column name (the kind's names).
using HeaderValues = QVariantMap;

// The whole save of a document in the caller's transaction.
//   add (oldKey empty): the header is inserted under number;
//   edit: the header stored under oldKey is updated in place, its number included (no such
//   row: Refusal "此筆資料已不存在, 無法更新!"); the stored lines' postings are taken back from
//   the items they name and the lines deleted.
// Then lines 1..n are written under number ("Y", 原本次沖帳/原折讓金額 = 本次沖帳/折讓金額,
// 序 = place); in an edit, columns 1-5 of a line come from the stored line of the same 序
// where one exists, so a job renamed elsewhere since the display keeps its posting. Each
// item then receives its lines' 本次沖帳 + 折讓金額; an item that does not exist posts
// nothing, one whose posted column is Null fails the save. A duplicate number throws the
// engine's duplicate-key db::Error.
void SaveWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& oldKey, const QString& number,
                  const HeaderValues& header, const QList<WriteOffLine>& lines);

// A new document's save in two parts, for a save that draws its number: before the draw,
// HoldNewPostings locks the items the lines post to (in key order) and refuses, as
// SaveWriteOff does, an item whose posted column is Null; after it, SaveHeldWriteOff writes
// what SaveWriteOff writes for a new document, with no answer to wait for: the statements
// go with the transaction's commit, so the day's numbering is held for that round trip only.
void HoldNewPostings(db::Connection& conn, const WriteOffTables& t, const QList<WriteOffLine>& lines);
void SaveHeldWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& number, const HeaderValues& header,
                      const QList<WriteOffLine>& lines);

// The delete in the caller's transaction: the stored lines' postings taken back, the lines
// and the header deleted (no header row: Refusal "此筆資料已不存在, 無法刪除!").
void DeleteWriteOff(db::Connection& conn, const WriteOffTables& t, const QString& key);
// The lines' part of the delete alone (the record form deletes the header itself).
void DeleteWriteOffLines(db::Connection& conn, const WriteOffTables& t, const QString& key);

// ---- the amounts of a line

// 本次沖帳 and 折讓金額 are whole currency units as the grid takes them: an entry becomes
// its whole-number form when it ends. The save writes what the lines hold, unrounded, as
// does the batch write-off.
// The end of an amount's entry: the whole-number form of the typed text ("007" → "7"; a
// text that is no number stays as it is), cut to its first 10 bytes when the text as typed
// was longer than 10 bytes (tooLong: "最多只可輸入10個字元!" is due).
struct AmountEntry {
    QString text;
    bool tooLong = false;
};
AmountEntry EnterAmount(const QString& typed);
// A character typed into an amount: digits, "-", Backspace and Enter pass, any other is 0.
char32_t AmountKey(char32_t ch);

// ---- the figures of the grid

// The two remainders, the same everywhere (display, entry, batch write-off, save):
// 未銷 = 合計 − Σ 本次沖帳 (an allowance consumes no money), 總未 = Σ (未收 − 本次沖帳 − 折讓).
struct LineTotals {
    double remainder = 0;
    double stillOpen = 0;
};
LineTotals TotalsOf(double total, const QList<WriteOffLine>& lines);

// The batch write-off of a total over the lines in order: each line takes its 未收 when that is
// not above what is left, else what is left (0 once it is used up); every 折讓 becomes 0. A
// total of 0 changes nothing. No rounding.
QList<WriteOffLine> BatchWriteOff(double total, QList<WriteOffLine> lines);

} // namespace orvane::writeoff
