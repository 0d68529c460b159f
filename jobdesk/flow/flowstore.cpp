/*
 * Reads and writes the flow row of a job with SQL put together from the column names of each step.
 * LoadFlowRow gives the texts that SaveFlow later takes back as its baseline, so a caller keeps
 * them beside its edits. Both saves run in one transaction that begins with EnsureFlowRow, which
 * locks the job, checks that it exists and makes the flow row if needed. A save that finds the job
 * gone rolls back and reports JobGone; database errors pass to the caller.
 */
#include "jobdesk/flow/flowstore.h"

#include "shared/core/session/context.h"

#include "platform/db/db.h"

namespace jobdesk::flow {

using namespace orvane;

namespace {

QString proofColumn(const char16_t* stem, int round)
{
    return QStringLiteral("\"%1%2\"").arg(QString::fromUtf16(stem)).arg(round);
}

} // namespace

FlowRow LoadFlowRow(db::Connection& conn, const QString& job)
{
    FlowRow f;
    // Set first, for the return without a row; a row that is found replaces them all, so a null in
    // it reads as "" and not as "0".
    for (StepTexts& s : f.steps) {
        s.流程 = QStringLiteral("0");
        s.完工 = QStringLiteral("N");
    }
    for (QString& r : f.校正)
        r = QStringLiteral("0");
    // The reads below go by position: six columns a step in this order, then the four proof flags.
    // Step 3 (n = 2) thus starts at column 12 and has its 完工 at 17.
    QStringList cols;
    for (int n = 1; n <= kStepCount; ++n) {
        const StepColumns* c = StepColumnsOf(n);
        cols << c->流程 << c->內容 << c->製作代號 << c->製作 << c->完成 << c->完工;
    }
    for (int r = 1; r <= 4; ++r)
        cols << proofColumn(u"校正", r);
    const db::Rows rows = conn.query(
        QStringLiteral("select %1 from \"製版流程\" where \"工單單號\" = ?").arg(cols.join(QStringLiteral(", "))), {job});
    if (rows.empty())
        return f;
    const db::Row& row = rows.first();
    f.exists = true;
    for (int n = 0; n < kStepCount; ++n) {
        StepTexts& s = f.steps[size_t(n)];
        const int b = n * 6;
        s.流程 = row.text(b);
        s.內容 = row.text(b + 1);
        s.製作代號 = row.text(b + 2);
        s.製作 = row.text(b + 3);
        s.完成 = row.text(b + 4);
        s.完工 = row.text(b + 5);
    }
    for (int r = 0; r < 4; ++r)
        f.校正[size_t(r)] = row.text(kStepCount * 6 + r);
    return f;
}

std::array<QString, 4> ProofRoundLines(db::Connection& conn, const QString& job, const FlowRow& row,
                                       const QString& endWord)
{
    static const QString captions[4] = {QStringLiteral("一校："), QStringLiteral("二校："), QStringLiteral("三校："),
                                        QStringLiteral("四校：")};
    std::array<QString, 4> lines;
    // A caption marks the round as held; the loop over the times skips the lines still empty.
    for (int r = 0; r < 4; ++r)
        if (TrimBlanks(row.校正[size_t(r)]) == u"1")
            lines[size_t(r)] = captions[r];
    const db::Rows times = conn.query(
        R"(select "開始1", "開始2", "開始3", "開始4", "結束1", "結束2", "結束3", "結束4" from "製版校正" where "工單單號" = ?)",
        {job});
    if (times.empty())
        return lines;
    for (int r = 0; r < 4; ++r) {
        QString& line = lines[size_t(r)];
        if (line.isEmpty())
            continue;
        // Starts are columns 0 to 3 and ends 4 to 7, so round 2 reads 1 and 5. With start A, end B
        // and the default endWord its line becomes "二校：開始 A 結束 B"; an end without a start is not
        // shown.
        const QString start = TrimBlanks(times.first().text(r)), end = TrimBlanks(times.first().text(4 + r));
        if (start.isEmpty())
            continue;
        line += QStringLiteral("開始 ") + start;
        if (!end.isEmpty())
            line += endWord + end;
    }
    return lines;
}

bool EnsureFlowRow(db::Connection& conn, const QString& job)
{
    // Saves of one job's flow and proofs take the job's row in turn, so that two of them
    // never both find the flow row missing and make one each.
    conn.lockRow(QStringLiteral("製版資料"), QStringLiteral("工單單號"), job);
    if (!conn.query(R"(select 1 from "製版資料" where "工單單號" = ?)", {job}).size())
        return false;
    if (conn.query(R"(select 1 from "製版流程" where "工單單號" = ?)", {job}).empty())
        conn.exec(R"(insert into "製版流程" ("工單單號") values (?))", {job});
    return true;
}

StoreOutcome SaveFlow(db::Connection& conn, const QString& job, const FlowRow& loaded,
                      const std::array<StepEdit, kStepCount>& edits)
{
    QStringList sets;
    db::Params params;
    // Column and value are added together, so the ? marks and params keep the same order. An
    // untouched null stays null, since it was loaded as ""; a stored "A " differs from the trimmed
    // "A" and is written.
    auto put = [&](const QString& column, const QString& value, const QString& was) {
        if (value == was)
            return;
        sets << column + QStringLiteral(" = ?");
        params.push_back(value);
    };
    for (int n = 1; n <= kStepCount; ++n) {
        const StepColumns* c = StepColumnsOf(n);
        const StepEdit& e = edits[size_t(n - 1)];
        const StepTexts& was = loaded.steps[size_t(n - 1)];
        put(c->流程, e.needed ? QStringLiteral("1") : QStringLiteral("0"), was.流程);
        put(c->製作代號, TrimBlanks(e.製作代號), was.製作代號);
        put(c->製作, TrimBlanks(e.製作), was.製作);
        put(c->完成, TrimBlanks(e.完成), was.完成);
        if (n != 7)
            put(c->內容, TrimBlanks(e.內容), was.內容);
    }
    // Leaves before EnsureFlowRow, so an OK without changes makes no flow row.
    if (sets.isEmpty())
        return StoreOutcome::Saved;
    db::Transaction t(conn);
    if (!EnsureFlowRow(conn, job)) {
        t.rollback();
        return StoreOutcome::JobGone;
    }
    // Last, for the ? of the where clause.
    params.push_back(job);
    conn.exec(QStringLiteral("update \"製版流程\" set %1 where \"工單單號\" = ?").arg(sets.join(QStringLiteral(", "))),
              params);
    t.commit();
    return StoreOutcome::Saved;
}

StoreOutcome SaveStepCompletion(db::Connection& conn, const QString& job, int step, const QString& state,
                                const QDateTime& now)
{
    // A step number without columns writes nothing.
    const StepColumns* c = StepColumnsOf(step);
    if (!c)
        return StoreOutcome::Saved;
    db::Transaction t(conn);
    if (!EnsureFlowRow(conn, job)) {
        t.rollback();
        return StoreOutcome::JobGone;
    }
    const QString s = TrimBlanks(state);
    const QString stamp = CompletionStamp(now);
    if (s == u"Y") {
        conn.exec(QStringLiteral("update \"製版流程\" set %1 = ?, %2 = ? where \"工單單號\" = ?").arg(c->完工, c->完成),
                  {s, stamp, job});
    } else if (s == u"H") {
        // Two statements, because the test for an empty 完成 may hold back only the stamp: as a
        // condition on one joint update it would also keep 完工 from changing.
        conn.exec(QStringLiteral("update \"製版流程\" set %1 = ? where \"工單單號\" = ?").arg(c->完工), {s, job});
        conn.exec(QStringLiteral("update \"製版流程\" set %1 = ? where \"工單單號\" = ? and (%1 is null or %1 = '')")
                      .arg(c->完成),
                  {stamp, job});
    } else {
        conn.exec(QStringLiteral("update \"製版流程\" set %1 = ?, %2 = '' where \"工單單號\" = ?").arg(c->完工, c->完成),
                  {s, job});
    }
    t.commit();
    return StoreOutcome::Saved;
}

StepTime ReadStepTime(db::Connection& conn, const QString& job, int step)
{
    StepTime st;
    const StepColumns* c = StepColumnsOf(step);
    if (!c)
        return st;
    const db::Rows rows = conn.query(
        QStringLiteral("select %1, %2 from \"製版流程\" where \"工單單號\" = ?").arg(c->耗時分, c->完工), {job});
    if (rows.empty())
        return st;
    // Tells a row with empty texts from no row at all, for which the step window shows N.
    st.exists = true;
    st.minutes = TrimBlanks(rows.first().text(0));
    st.state = TrimBlanks(rows.first().text(1));
    return st;
}

} // namespace jobdesk::flow
