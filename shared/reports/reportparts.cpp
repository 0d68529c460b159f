/*
 * Turns a completion choice into an SQL condition, reads a job step's columns from a report row
 * into a two-half cell, and numbers pages per key. Both cell functions look up the step's column
 * names with StepColumnsOf and return an empty cell when it has none for that step.
 */
#include "shared/reports/reportparts.h"

#include "platform/report/layout.h"
#include "shared/core/records/steps.h"

namespace orvane {

Completion CompletionOf(int reportOption)
{
    return reportOption == 0 ? Completion::Done : reportOption == 1 ? Completion::Open : Completion::All;
}

Completion CompletionOf(const QString& callerMode)
{
    if (callerMode == u"已完工")
        return Completion::Done;
    if (callerMode == u"未完工")
        return Completion::Open;
    return Completion::All;
}

QString CompletionCondition(Completion c, const QString& column)
{
    switch (c) {
    case Completion::Done: return QStringLiteral("%1 <> ''").arg(column); // Null fails the test too
    case Completion::Open: return QStringLiteral("(%1 is null or %1 = '')").arg(column);
    case Completion::All: break;
    }
    return QString();
}

QString StepColumnName(int step, const QString& group)
{
    return group + QString::number(step);
}

namespace {

// The row's text of one of the step's columns (StepColumnsOf names them quoted).
QString stepText(const report::Layout& row, const QString& quoted)
{
    // A row's columns carry no quotes, so those meant for SQL are stripped before the lookup.
    QString name = quoted;
    name.remove(u'"');
    return row.text(name);
}

QString markOf(const report::Layout& row, const StepColumns& c)
{
    return stepText(row, c.流程) == u"1" ? QStringLiteral("ˇ") : QString();
}

} // namespace

StepCell StampCell(const report::Layout& row, int step)
{
    const StepColumns* c = StepColumnsOf(step);
    if (!c)
        return {};
    return {markOf(row, *c), stepText(row, c->完成).left(8)};
}

StepCell StateCell(const report::Layout& row, int step)
{
    const StepColumns* c = StepColumnsOf(step);
    if (!c)
        return {};
    const QString state = stepText(row, c->完工);
    return {markOf(row, *c), state == u"Y" ? QStringLiteral("OK") : state == u"H" ? QStringLiteral("外發") : QString()};
}

int KeyPageCounter::next(const QString& key)
{
    // started_ makes an empty first key begin at 1 too, and lets the old key start again after
    // reset(), which leaves key_ as it was. Keys A, A, B give 1, 2, 1.
    if (!started_ || key != key_) {
        started_ = true;
        key_ = key;
        page_ = 1;
    } else {
        ++page_;
    }
    return page_;
}

} // namespace orvane
