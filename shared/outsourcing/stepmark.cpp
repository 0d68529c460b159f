/*
 * Writes a step's settled mark and completion stamp on a job's row in one update, with the column
 * names looked up by step number.
 */
#include "shared/outsourcing/stepmark.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/records/steps.h"

#include "platform/db/db.h"

#include <stdexcept>

namespace orvane {

void MarkJobStep(db::Connection& conn, const QString& jobNumber, int step, bool settled)
{
    const StepColumns* c = StepColumnsOf(step);
    // Without an entry there are no column names to build the statement from.
    if (!c)
        throw std::logic_error("no such process step");
    conn.exec(QStringLiteral(R"(update "製版流程" set %1 = ?, %2 = ? where "工單單號" = ?)").arg(c->完工, c->完成),
              {settled ? QStringLiteral("H") : QStringLiteral("N"), settled ? QVariant(CompletionStamp(Now())) : QVariant(),
               TrimBlanks(jobNumber)});
}

} // namespace orvane
