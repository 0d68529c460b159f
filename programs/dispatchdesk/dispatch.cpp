/*
 * Stores delivery notes in 送版資料 and keeps the 送版 mark of their plate lines in 製版明細 in step with
 * them. WriteNote sets a mark when a note is added, and ReleaseLineOf takes it back before a note
 * is deleted, unless another note names the same line. Both run on the caller's connection and
 * open no transaction themselves, so the caller decides what is committed together. BuildNoteQuery
 * and NoteQueryWidths describe the result list and have to agree column by column.
 */
#include "dispatch.h"

#include "platform/db/val.h"
#include "shared/core/session/context.h"
#include "shared/core/records/listquery.h"
#include "shared/core/records/saving.h"

namespace dispatchdesk {

const orvane::DocumentNumbering& NoteNumbering()
{
    static const orvane::DocumentNumbering n{QStringLiteral("送版資料"), QStringLiteral("單號"),
                                             orvane::DocumentNumbering::Prefix::Month, 4,
                                             QStringLiteral("取得單號流水號錯誤")};
    return n;
}

void WriteNote(db::Connection& conn, const Note& n, bool adding, const QString& oldKey)
{
    // The statements bind by position, so this list and the values below must keep the same order;
    // a column added to one needs its value at the same place in the other.
    static const QStringList columns{QStringLiteral("單號"),     QStringLiteral("工單單號"), QStringLiteral("序"),
                                     QStringLiteral("日期"),     QStringLiteral("廠商代號"), QStringLiteral("聯絡電話"),
                                     QStringLiteral("傳真號碼"), QStringLiteral("地址"),     QStringLiteral("客戶代號"),
                                     QStringLiteral("版數"),     QStringLiteral("附樣"),     QStringLiteral("品名"),
                                     QStringLiteral("送達時間"), QStringLiteral("備註")};
    using orvane::TrimBlanks;
    const QString job = TrimBlanks(n.job);
    const QVariant line = db::val(TrimBlanks(n.line));
    const db::Params values{TrimBlanks(n.number), job, line, TrimBlanks(n.date), TrimBlanks(n.vendor),
                            TrimBlanks(n.phone), TrimBlanks(n.fax), TrimBlanks(n.address), TrimBlanks(n.customer),
                            TrimBlanks(n.plates), TrimBlanks(n.sample), TrimBlanks(n.item), TrimBlanks(n.arrival),
                            TrimBlanks(n.remark)};
    if (adding) {
        conn.exec(db::insertStatement(QStringLiteral("送版資料"), columns), values);
        // The line is sent; a note without a line (序 0) or a line gone marks nothing.
        conn.exec(QStringLiteral(R"(update "製版明細" set "送版" = 'Y' where "工單單號" = ? and "序" = ?)"), {job, line});
        return;
    }
    db::Params p = values;
    // The old number is bound last, for the where clause that follows the set columns. 單號 is
    // itself among those columns, so an edit with a different n.number renames the row.
    p.push_back(TrimBlanks(oldKey));
    const int changed = conn.exec(db::updateStatement(QStringLiteral("送版資料"), columns, {QStringLiteral("單號")}), p);
    if (changed == 0)
        throw orvane::Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
}

void ReleaseLineOf(db::Connection& conn, const QString& number)
{
    const QString key = orvane::TrimBlanks(number);
    // The stored note names the line, not the boxes on screen.
    const db::Rows stored = conn.query(QStringLiteral(R"(select "工單單號", "序" from "送版資料" where "單號" = ?)"), {key});
    if (stored.empty())
        return;
    const QVariant job = stored.first().value(0);
    const QVariant line = stored.first().value(1);
    // A stored note without a job or line number names no plate line, so there is no mark to take
    // back.
    if (job.isNull() || line.isNull())
        return;
    // The note itself is still stored at this point and is left out by its number. If notes A and
    // B name the same line, releasing A counts 1 and keeps Y; once A is deleted, releasing B
    // counts 0 and writes N.
    const int others = conn.scalar(QStringLiteral(R"(select count(*) from "送版資料" where "工單單號" = ? and "序" = ? and "單號" <> ?)"),
                                   {job, line, key})
                           .toInt();
    if (others == 0)
        conn.exec(QStringLiteral(R"(update "製版明細" set "送版" = 'N' where "工單單號" = ? and "序" = ?)"), {job, line});
}

NoteQuery BuildNoteQuery(int option, const QString& text, const QString& from, const QString& to)
{
    using W = orvane::ListWhere;
    W where(text, W::Literal, W::NullAsEmpty);
    switch (option) {
    // An option outside 0 to 4 falls through to the search by note number.
    default:
    case 0: where.like(R"(s."單號")", W::BeginsWith); break;
    case 1: where.like(R"(s."工單單號")", W::BeginsWith); break;
    // The plant and the customer by their master rows: a note without one is not listed.
    case 2:
        where.like(R"(v."廠商代號")", W::BeginsWith, W::NullNoMatch).orLike(R"(v."廠商簡稱")", W::Contains, W::NullNoMatch);
        break;
    case 3:
        where.like(R"(k."客戶代號")", W::BeginsWith, W::NullNoMatch).orLike(R"(k."客戶簡稱")", W::Contains, W::NullNoMatch);
        break;
    case 4: where.like(R"(s."品名")", W::Contains); break;
    }
    where.dateRange(R"(s."日期")", from, to);
    // The note number is selected twice, the second time as H單號 in the last column.
    return where.query(QStringLiteral(R"(select s."單號" as "單號", s."工單單號" as "工單單號", s."序" as "序",)"
                                      R"( v."廠商簡稱" as "印刷廠", k."客戶簡稱" as "客戶", s."品名" as "品名", s."版數" as "版數",)"
                                      R"( s."附樣" as "附樣", s."備註" as "備註", s."單號" as "H單號" from "送版資料" s)"
                                      R"( left join "客戶資料" k on k."客戶代號" = s."客戶代號")"
                                      R"( left join "廠商資料" v on v."廠商代號" = s."廠商代號")"),
                       QStringLiteral(R"(s."單號" desc)"));
}

std::vector<int> NoteQueryWidths()
{
    // One width for each of the ten selected columns, in their order; 備註 and H單號 have width 0.
    return {1000, 1000, 400, 1050, 1050, 3000, 1000, 1400, 0, 0};
}

} // namespace dispatchdesk
