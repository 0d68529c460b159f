#pragma once
// The delivery notes of 送版資料 as plain values: their numbering, the write of a note with
// the sent mark of its plate line, the mark taken back before a delete, and the query of
// the window's query panel.
#include "platform/db/db.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/listquery.h"

#include <QString>

namespace dispatchdesk {

// "YYYMM" of the saving day and a four-digit serial over 送版資料.單號.
const orvane::DocumentNumbering& NoteNumbering();

// One note as the window holds it; texts are trimmed by the write.
struct Note {
    QString number;    // 單號
    QString job;       // 工單單號
    QString line;      // 序 as typed (its numeric value is stored; empty 0)
    QString date;      // 日期
    QString vendor;    // 廠商代號
    QString phone;     // 聯絡電話
    QString fax;       // 傳真號碼
    QString address;   // 地址
    QString customer;  // 客戶代號
    QString plates;    // 版數
    QString sample;    // 附樣
    QString item;      // 品名
    QString arrival;   // 送達時間
    QString remark;    // 備註
};

// Adding inserts the note and marks its plate line (工單單號, 序) sent ("Y") when that line
// exists; editing updates the row whose 單號 is oldKey in place and leaves every mark as it
// was. An edit that finds no row throws orvane::Refusal; a taken number throws the engine's
// duplicate-key error.
void WriteNote(db::Connection& conn, const Note& n, bool adding, const QString& oldKey = QString());

// Before the note is deleted, in the same transaction: its stored plate line is marked not
// sent ("N") unless another note still names it. A note that is gone changes nothing.
void ReleaseLineOf(db::Connection& conn, const QString& number);

using NoteQuery = orvane::ListQuery;
// The result list of the query panel: option 0-4, the search text and the date range, every
// text trimmed and matched literally. Options 2 and 3 match the plant's and the customer's
// master rows, so a note without them is not listed there.
NoteQuery BuildNoteQuery(int option, const QString& text, const QString& from, const QString& to);
std::vector<int> NoteQueryWidths();

} // namespace dispatchdesk
