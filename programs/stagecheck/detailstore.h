#pragma once
// What the detail panels of the department lists read of a job, each on the caller's
// connection. Throws db::Error.
#include "platform/db/db.h"

#include <QString>

namespace stagecheck {

// The job's header columns joined with its plate line 1, or the header alone when the job
// has no line 1 (withLine tells which); no row when there is no such job. The columns are
// from code, qualified d. (製版資料) and m. (製版明細).
db::Rows ReadJobWithFirstLine(db::Connection& conn, const QString& job, const QString& headerColumns,
                              const QString& lineColumns, bool& withLine);
// 工單單號, 分色張數, 分色MB, 小尺寸 of the job.
db::Rows ReadSeparationDetails(db::Connection& conn, const QString& job);
// The job's plate lines with a gripper (咬口 not empty), in 序 order, in the grid's twelve
// columns: the printer's short name as 印刷廠, the vendor's 備註, 晒版外發 as 外發.
db::Rows ReadExposureLines(db::Connection& conn, const QString& job);
// 校正1-4 of the job's process row.
db::Rows ReadProofFlags(db::Connection& conn, const QString& job);
// 開始1-4 and 結束1-4 of the job's proof rounds.
db::Rows ReadProofTimes(db::Connection& conn, const QString& job);

} // namespace stagecheck
