/*
 * Reads and replaces the stored pricing of one job, which is spread over its main record, its line
 * table and its process-flow row. Loading takes the record and the lines in two queries. Saving
 * updates the record first, because the number of rows changed tells whether the job still exists;
 * the stamps and the new lines follow in the same transaction. The texts of number columns are
 * converted just before they are bound.
 */
#include "jobdesk/pricing/pricingstore.h"

#include "jobdesk/pricing/pricingrules.h"

#include "shared/core/session/context.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/steps.h"

#include "platform/db/val.h"

namespace jobdesk::pricing {

using namespace orvane;

StoredPricing LoadStoredPricing(db::Connection& conn, const QString& job)
{
    StoredPricing p;
    const db::Rows head = conn.query(
        R"(select "請款年月", "合計", "稅額", "總計" from "製版資料" where "工單單號" = ?)", {job});
    // For an unknown job jobExists stays false and the totals stay empty texts, not "0"; the lines
    // are queried all the same.
    if (!head.empty()) {
        const db::Row& r = head.first();
        p.jobExists = true;
        p.billingMonth = TrimBlanks(r.text(0));
        p.sum = StoredNumberText(r.value(1));
        p.tax = StoredNumberText(r.value(2));
        p.total = StoredNumberText(r.value(3));
    }
    p.lines = conn.query(R"(select * from "製版批價明細" where "工單單號" = ? order by "序號")", {job});
    return p;
}

QString JobGoneMessage()
{
    return QStringLiteral("此筆資料已不存在, 無法更新!");
}

namespace {

QVariant numberOf(const QString& text)
{
    return db::val(text);
}

// Stamps every required step (流程N "1") whose 完成N is still empty.
void stampSteps(db::Connection& conn, const QString& job, const QString& stamp)
{
    if (stamp.isEmpty())
        return;
    QStringList cols;
    // The two columns of a step are selected side by side, so step n is read at 2(n-1) and
    // 2(n-1)+1: step 6 at 10 and 11.
    for (int n = 1; n <= kStepCount; ++n)
        cols << StepColumnsOf(n)->流程 << StepColumnsOf(n)->完成;
    const db::Rows rows = conn.query(
        QStringLiteral("select %1 from \"製版流程\" where \"工單單號\" = ?").arg(cols.join(QStringLiteral(", "))), {job});
    if (rows.empty())
        return;
    const db::Row& r = rows.first();
    QStringList sets;
    for (int n = 1; n <= kStepCount; ++n) {
        if (TrimBlanks(r.text(2 * (n - 1))) == u"1" && TrimBlanks(r.text(2 * (n - 1) + 1)).isEmpty())
            sets << StepColumnsOf(n)->完成 + QStringLiteral(" = ?");
    }
    if (sets.isEmpty())
        return;
    // One stamp per "= ?" in the set list, then the job for the where clause; the values must keep
    // this order.
    db::Params params(size_t(sets.size()), QVariant(stamp));
    params.push_back(job);
    conn.exec(QStringLiteral("update \"製版流程\" set %1 where \"工單單號\" = ?").arg(sets.join(QStringLiteral(", "))),
              params);
}

} // namespace

SaveOutcome SaveStoredPricing(db::Connection& conn, const PricingSave& s)
{
    db::Transaction t(conn);
    const int changed = conn.exec(
        db::updateStatement(QStringLiteral("製版資料"),
                            {QStringLiteral("請款年月"), QStringLiteral("完工日期"), QStringLiteral("合計"),
                             QStringLiteral("稅額"), QStringLiteral("總計")},
                            {QStringLiteral("工單單號")}),
        {s.billingMonth, s.completionDate, numberOf(s.sum), numberOf(s.tax), numberOf(s.total), s.job});
    // Must come before the delete below, or a vanished job would lose its lines.
    if (changed == 0) {
        t.rollback();
        return SaveOutcome::JobGone;
    }
    stampSteps(conn, s.job, PricingStamp(s.completionDate, s.at));
    // The lines are replaced as a whole, so a second save does not double them.
    conn.exec(R"(delete from "製版批價明細" where "工單單號" = ?)", {s.job});
    db::Statement insert = conn.prepare(db::insertStatement(
        QStringLiteral("製版批價明細"),
        {QStringLiteral("序號"), QStringLiteral("類別"), QStringLiteral("明細"), QStringLiteral("尺寸1"), QStringLiteral("尺寸2"),
         QStringLiteral("尺寸3"), QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
         QStringLiteral("業務員名稱"), QStringLiteral("業務員代號"), QStringLiteral("工單單號"), QStringLiteral("合計"),
         QStringLiteral("稅額"), QStringLiteral("總計")}));
    for (int i = 0; i < s.lines.size(); ++i) {
        const QStringList& l = s.lines[i];
        // The col constants count from 1 and the list from 0; value() gives an empty text for a
        // row that is too short.
        auto cell = [&l](int c) { return TrimBlanks(l.value(c - 1)); };
        const bool first = i == 0;
        insert.exec({numberOf(cell(col::序)), cell(col::類別), cell(col::明細), numberOf(cell(col::尺)),
                     cell(col::乘), numberOf(cell(col::寸)), numberOf(cell(col::數量)), cell(col::單位),
                     numberOf(cell(col::單價)), numberOf(cell(col::小計)), cell(col::製作), cell(col::業務員代號),
                     s.job, first ? numberOf(s.sum) : QVariant(), first ? numberOf(s.tax) : QVariant(),
                     first ? numberOf(s.total) : QVariant()});
    }
    t.commit();
    return SaveOutcome::Saved;
}

} // namespace jobdesk::pricing
