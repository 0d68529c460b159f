#pragma once
// The job on screen in the job window, as the windows it opens for that job take it: the
// pricing window reads all of it and hands the completion date back; the process flow
// (and the step and proof windows it opens) and the delivery note take the number alone.
#include <QString>

namespace jobdesk {

struct JobOnScreen {
    QString jobNumber;      // 工單單號
    QString customerCode;   // 客戶代號, whose own prices the pricing lists
    QString receiptDate;    // 收件日期 "YYYMMDD", trimmed
    QString closingDay;     // 結帳日 of the job's customer; empty for a new job
    double taxRate = 0;     // the customer's 發票稅率, percent (5 = 5 %)
    QString completionDate; // 完工日期 the pricing starts from and hands back after a save
};

} // namespace jobdesk
