#pragma once
// The step mark an outsourcing order line leaves on its job: step N of 製版流程 "H" with
// the completion stamp "MM/DD-hh:nn" of the workstation's clock when the line is settled
// (結案 "Y"), "N" and no stamp when it is not or when the order takes the line back.
#include <QString>

namespace db {
class Connection;
}

namespace orvane {

// On the caller's connection (inside its transaction); a job without a 製版流程 row is
// passed over. Throws db::Error.
void MarkJobStep(db::Connection& conn, const QString& jobNumber, int step, bool settled);

} // namespace orvane
