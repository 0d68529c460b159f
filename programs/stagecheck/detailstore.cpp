/*
 * Selects what the detail panels ask about one job and hands the rows back unformatted. An empty
 * result is a normal answer that callers test before they read a row. The column order matters for
 * the proof flags, the proof times and the exposure lines, because the window takes those by
 * position.
 */
#include "programs/stagecheck/detailstore.h"

namespace stagecheck {

db::Rows ReadJobWithFirstLine(db::Connection& conn, const QString& job, const QString& headerColumns,
                              const QString& lineColumns, bool& withLine)
{
    db::Rows rows = conn.query(QStringLiteral(R"(select %1, %2 from "製版資料" d)"
                                              R"( inner join "製版明細" m on d."工單單號" = m."工單單號")"
                                              R"( where d."工單單號" = ? and m."序" = 1)")
                                   .arg(headerColumns, lineColumns),
                               {job});
    withLine = !rows.empty();
    if (!withLine)
        rows = conn.query(QStringLiteral(R"(select %1 from "製版資料" d where d."工單單號" = ?)").arg(headerColumns), {job});
    return rows;
}

db::Rows ReadSeparationDetails(db::Connection& conn, const QString& job)
{
    return conn.query(
        QStringLiteral(R"(select "工單單號", "分色張數", "分色MB", "小尺寸" from "製版資料" where "工單單號" = ?)"), {job});
}

db::Rows ReadExposureLines(db::Connection& conn, const QString& job)
{
    // The comparison with '' also drops Null; the left join keeps a line whose vendor isn't found.
    return conn.query(
        QStringLiteral(R"(select m."工單單號", m."序", m."拼版方式", m."版材", m."註", m."正版", m."反版", m."輪轉", m."咬口",)"
                       R"( m."廠商簡稱" as "印刷廠", v."備註" as "備註", m."晒版外發" as "外發")"
                       R"( from "製版明細" m left join "廠商資料" v on v."廠商代號" = m."廠商代號")"
                       R"( where m."工單單號" = ? and m."咬口" <> '' order by m."序")"),
        {job});
}

db::Rows ReadProofFlags(db::Connection& conn, const QString& job)
{
    return conn.query(QStringLiteral(R"(select "校正1", "校正2", "校正3", "校正4" from "製版流程" where "工單單號" = ?)"),
                      {job});
}

db::Rows ReadProofTimes(db::Connection& conn, const QString& job)
{
    // Starts fill positions 0 to 3 and ends 4 to 7, so round n is read at n and n + 4.
    return conn.query(QStringLiteral(R"(select "開始1", "開始2", "開始3", "開始4", "結束1", "結束2", "結束3", "結束4")"
                                     R"( from "製版校正" where "工單單號" = ?)"),
                      {job});
}

} // namespace stagecheck
