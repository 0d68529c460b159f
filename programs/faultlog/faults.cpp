/*
 * Turns a defect record into one insert or update of 錯誤記錄資料 and builds the search statement of the
 * query panel. The write keeps column names and values in two separate lists that match only by
 * position, so both must change together. An edit appends the old key as one more value for its
 * condition. The search picks the compared columns by option number, and its ten selected columns
 * line up with the ten widths returned at the end.
 */
#include "faults.h"

#include "platform/db/val.h"
#include "shared/core/session/context.h"
#include "shared/core/records/listquery.h"
#include "shared/core/records/saving.h"

namespace faultlog {

namespace {

QVariant amount(const QString& typed)
{
    // The leading number of the box; an empty box or no number stores 0.
    const QVariant v = db::val(orvane::TrimBlanks(typed));
    // A stored amount is therefore never null: a box holding only blanks gives 0.
    return v.isNull() ? QVariant(0) : v;
}

} // namespace

const orvane::DocumentNumbering& DefectNumbering()
{
    static const orvane::DocumentNumbering n{QStringLiteral("錯誤記錄資料"), QStringLiteral("單號"),
                                             orvane::DocumentNumbering::Prefix::Month, 4,
                                             QStringLiteral("取得單號流水號錯誤")};
    return n;
}

void WriteDefect(db::Connection& conn, const DefectRecord& r, Write how, const QString& oldKey)
{
    using orvane::TrimBlanks;
    // Twelve single columns, then 3 + 3 + 8 numbered ones, 26 in all. The values below are pushed
    // in exactly this order.
    static const QStringList columns = [] {
        QStringList c{"單號", "日期", "作業人員代號", "作業人員", "工單單號", "客戶代號", "部門", "品名",
                      "處理人員", "處理人員代號", "損失金額", "個人負擔"};
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("處理方式%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("改進方式%1").arg(i);
        for (int i = 1; i <= 8; ++i)
            c << QStringLiteral("結果%1").arg(i);
        return c;
    }();
    db::Params values{TrimBlanks(r.number), TrimBlanks(r.date), TrimBlanks(r.operatorCode), TrimBlanks(r.operatorName),
                      TrimBlanks(r.job), TrimBlanks(r.customer), TrimBlanks(r.department), TrimBlanks(r.item),
                      TrimBlanks(r.handler), TrimBlanks(r.handlerCode), amount(r.loss), amount(r.share)};
    for (const QString& t : r.handling)
        values.push_back(TrimBlanks(t));
    for (const QString& t : r.improvement)
        values.push_back(TrimBlanks(t));
    for (bool b : r.results)
        values.push_back(b ? QStringLiteral("1") : QStringLiteral("0"));

    if (how == Write::Edit) {
        // The 27th value, after those of the 26 columns, fills the condition on 單號. The new number
        // is among the columns set, which is how a rename works.
        values.push_back(TrimBlanks(oldKey));
        if (conn.exec(db::updateStatement(QStringLiteral("錯誤記錄資料"), columns, {QStringLiteral("單號")}), values) == 0)
            throw orvane::Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
    } else {
        conn.exec(db::insertStatement(QStringLiteral("錯誤記錄資料"), columns), values);
    }
}

DefectQuery BuildDefectQuery(int option, const QString& text, const QString& from, const QString& to)
{
    using W = orvane::ListWhere;
    W where(text, W::Literal, W::NullAsEmpty);
    switch (option) {
    // An option outside 0-5 searches by number, as option 0 does.
    default:
    case 0: where.like(R"(e."單號")", W::BeginsWith); break;
    case 1: where.like(R"(e."作業人員代號")", W::BeginsWith).orLike(R"(e."作業人員")", W::BeginsWith); break;
    case 2: where.like(R"(e."工單單號")", W::BeginsWith); break;
    case 3: where.like(R"(e."客戶代號")", W::BeginsWith).orLike(R"(k."客戶簡稱")", W::BeginsWith); break;
    case 4: where.like(R"(e."品名")", W::Contains); break;
    case 5: where.like(R"(e."處理人員代號")", W::BeginsWith).orLike(R"(e."處理人員")", W::BeginsWith); break;
    }
    where.dateRange(R"(e."日期")", from, to);
    // The left join keeps records whose customer code has no row in 客戶資料; their short name is
    // null.
    return where.query(QStringLiteral(R"(select e."單號" as "單號", e."日期" as "日期", e."作業人員" as "作業人員",)"
                                      R"( e."工單單號" as "工單單號", k."客戶簡稱" as "客戶", e."品名" as "品名",)"
                                      R"( e."損失金額" as "損失金額", e."個人負擔" as "個人負擔", e."處理人員" as "處理人員",)"
                                      R"( e."單號" as "H單號" from "錯誤記錄資料" e)"
                                      R"( left join "客戶資料" k on k."客戶代號" = e."客戶代號")"),
                       QStringLiteral(R"(e."單號" desc)"));
}

std::vector<int> DefectQueryWidths()
{
    // The last width, 0, belongs to H單號, the second copy of the number, which thus takes no room
    // in the list.
    return {1000, 900, 900, 1000, 900, 2500, 900, 900, 900, 0};
}

} // namespace faultlog
