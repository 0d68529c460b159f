#pragma once
// Job orders as stored: the header in 製版資料, the plate lines in 製版明細, the process
// row in 製版流程 and the file-name serial in 客戶檔案流水號資料檔. The save and the delete
// each run in one transaction on the caller's connection; they post plate stock from the
// lines the database holds (read inside the transaction, never from what a window loaded
// earlier), carry a renumbered job into every table that refers to it, and leave nothing
// behind when they fail. The job window only binds its boxes to these functions.
#include "platform/db/db.h"
#include "shared/core/records/conflict.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/saving.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

namespace orvane {
class DrawnNumber;
struct DocumentNumbering;
}

namespace jobdesk {

// The nineteen columns of a plate line, in grid and table order.
enum LineColumn {
    kKind = 0,      // 類別
    kQuantity,      // 數量 (grid header 組)
    kOutputSize,    // 輸出尺寸
    kImposition,    // 拼版方式
    kFrontColours,  // 正色
    kBackColours,   // 反色
    kPlate,         // 版材
    kNote,          // 註
    kFrontPlates,   // 正版
    kBackPlates,    // 反版
    kRotary,        // 輪轉
    kPlateCount,    // 計
    kGripper,       // 咬口
    kVendorCode,    // 廠商代號
    kVendorName,    // 廠商簡稱
    kGripperSpec,   // 咬口規格
    kDispatched,    // 送版
    kExposureOut,   // 晒版外發
    kPlateCode,     // 版材代號
    kLineColumns
};
using PlateLine = std::array<QString, kLineColumns>;

// The stored column names of a line, and the grid's captions (組 for 數量).
const QStringList& LineColumnNames();
const QStringList& LineCaptions();

// The header columns the job window writes besides the key and the six dates and times:
// those of JobColumns (jobcolumns.h), in its order.
const QStringList& HeaderColumns();

// What a job's edit writes, for the window's write-conflict image: the header's dates and
// HeaderColumns, and the lines without 送版 and 晒版外發 (the dispatch and the outsourcing
// post those; the save keeps them as stored), in 序 order.
QStringList JobImageColumns();
orvane::StoredImage::Queries JobImageLines(const orvane::KeySql& key);

// A job order as the window holds it: every header column by name (trimmed by the save),
// and the lines of the grid.
struct JobOrder {
    QString number;                  // the key box; empty for a new job to be numbered
    QHash<QString, QString> fields;  // 收件日期 … 版數 by column name
    std::vector<PlateLine> lines;
    QString field(const QString& column) const { return fields.value(column); }
};

// The job numbering: 製版資料.工單單號, "YYYMM" of today and a 4-digit serial.
const orvane::DocumentNumbering& JobNumbering();
// The next free job number of today's month (highest numeric serial + 1). After 9999
// throws orvane::SerialsUsedUp ("本月工單單號流水號已用完!"). Throws db::Error.
QString NextJobNumber(db::Connection& conn, const QDate& today);

// A job number could not be drawn; the save stopped before writing.
using orvane::NumberDrawFailed;

// A delete refused in the database; nothing was changed.
class DeleteRefused : public std::runtime_error {
public:
    explicit DeleteRefused(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

QString ReceiptsRefusalText();   // "此筆資料已有相關收款資料, 故無法「刪除」!"
QString InUseRefusalText();      // the outsourcing-or-dispatch refusal

// The proposed file name of a new job of the customer: ROC year, "-", code, "-", MMDD and
// the day's highest recorded serial of the customer and category + 1 ("000"). Writes
// nothing. Throws db::Error.
QString NextJobFileName(db::Connection& conn, const QString& customerCode, const QString& category,
                        const QDate& today);

enum class SaveKind { New, Edit, Copy };

// The record form's save request with what the job's store needs besides. Of the form's
// fields the store reads oldKey (edit: the stored number; copy: the source job) and
// copyDate (copy: the dialog's receipt date); kind chooses its course.
struct SaveRequest : orvane::SaveRequest {
    SaveKind kind = SaveKind::New;
    JobOrder order;
    bool keyRenamed = false;    // edit: the number box was unlocked for a rename
    orvane::DrawnNumber* drawn = nullptr;   // new: draws an empty (or stale) number box
    QString copyNumber;         // copy: the dialog's number …
    QString copyProposed;       // … and the number it proposed (left as proposed: drawn again)
    // In the transaction before any write; and, when given, what commits it after the
    // writes (the number stored), a read riding on the commit, say.
    std::function<void(db::Connection&)> beforeWrites;
    std::function<void(db::Transaction&, const QString&)> commit;
};

// Writes the job as 6 kinds of save need it, in one transaction, and returns the number
// stored:
//   edit: rename cascade (when keyRenamed and the number changed) over the carried
//         columns of schema::JobNumberReferences; the stored lines of the old number
//         give their stock back and go, with its serial rows; the header is
//         updated in place (no row: "此筆資料已不存在, 無法更新!"); with a completion date
//         the job's process steps are stamped done (a missing process row is added first,
//         with nothing to stamp). A line keeps the 送版 and 晒版外發 of the stored line of
//         the same 序.
//   new:  the number drawn (or typed), a new header with empty 交代 … 請款年月 and zero
//         amounts, the new job's process row.
//   copy: a new header under copyNumber dated copyDate, file name by NextJobFileName, the
//         source's step flags with the progress reset, lines not dispatched.
//   all:  the serial row of a file name longer than 11 characters; the lines 序 1..n, each
//         taking its 計 from stock.
// Throws NumberDrawFailed or db::Error (a duplicate number: isDuplicateKey()).
QString SaveJobOrder(db::Connection& conn, const SaveRequest& request);
// After a new job's save that drew its number with the commit and got no answer to it, on
// a new connection: the number of the job stored with this order's header (its file name
// among it), the newest of today's month; empty when there is none. Throws db::Error.
QString FindDrawnJob(const db::Connection& conn, const JobOrder& order, const QDate& today);

// Deletes the job in one transaction: refuses (DeleteRefused) when 已收金額 > 0 or a row of
// a refusing table of schema::JobNumberReferences names the job; gives the stored lines'
// stock back; deletes its rows and those that go with it (製版明細報表 is emptied whole). No header row: db::Error "此筆資料已不存在, 無法刪除!".
// beforeWrites runs in the transaction first.
void DeleteJobOrder(db::Connection& conn, const QString& key,
                    const std::function<void(db::Connection&)>& beforeWrites = {});

// Whether a job with exactly this number is stored. Throws db::Error.
bool JobExists(const db::Connection& conn, const QString& number);

// The stored lines of a job in 序 order.
std::vector<PlateLine> ReadPlateLines(const db::Connection& conn, const QString& key);

// A job as the window shows it.
struct JobView {
    bool found = false;          // the header row exists
    bool customerFound = false;  // …and its customer
    QString number;
    QHash<QString, QString> fields;   // every header column, trimmed, Null as ""
    QString customerName, closingDay;
    double taxRatePercent = 0;   // 發票稅率 as stored (5 is 5 %)
    bool hasReceipts = false;    // 已收金額 > 0
    bool priced = false;         // a row in 製版批價明細
    QString deliveryInstruction; // 交代, trimmed
    std::vector<PlateLine> lines;
};
// Reads header, customer, lines and the priced mark on one connection. Throws db::Error.
JobView ReadJob(const db::Connection& conn, const QString& key);
// ReadJob in two steps, for a caller that wants the header row itself: the header with its
// customer and priced mark (every column of 製版資料 among them) and the job's lines, read
// together (one round trip to a server), then the view of them.
struct JobRows {
    db::Rows header, lines;
};
JobRows ReadJobRows(const db::Connection& conn, const QString& key);
// Its two statements, for a caller that sends them with others (a move's display).
orvane::StoredImage::Queries JobReads(const orvane::KeySql& key);
JobView JobFromRows(const db::Row& header, const db::Rows& lines);

// A line is locked while its plates were dispatched or sent out for exposure.
inline bool LineLocked(const PlateLine& l)
{
    return l[kDispatched] == u"Y" || l[kExposureOut] == u"Y";
}

// The plates of a line: leading numbers of 正版 + 反版 + 輪轉 as plain decimal text.
QString LinePlateTotal(const QString& front, const QString& back, const QString& rotary);
// The plate total 版數 of lines.
QString PlateTotal(const std::vector<PlateLine>& lines);

// The end of an in-cell edit of the grid column with that caption: the text the cell gets,
// the message to show ("" for none) and whether the line's 計 is recomputed.
struct CellEdit {
    QString text;
    QString message;
    bool recomputeTotal = false;
    bool written = true;    // a column the user does not edit keeps its cell
    bool refused = false;   // a count that is no number: the edit is cancelled, the cell kept
};
CellEdit EndCellEdit(const QString& caption, const QString& text);

// The byte limit of a grid column by caption (0: not typed into).
int CellLimit(const QString& caption);

} // namespace jobdesk
