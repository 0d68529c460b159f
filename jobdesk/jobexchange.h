#pragma once
// The exchange values of Jobdesk: what the job window fills before it opens one of the
// windows it serves the job on screen with, and what those windows hand back. The job
// number is shared with the production detail print-out (CurrentJobNumber in
// shared/core/exchange.h).
#include "shared/core/exchange.h"
#include <QString>

namespace jobdesk {

// Of the job on screen.
inline QString CurrentCustomerCode;    // 客戶代號, whose own prices the pricing lists
inline double TaxRate = 0;             // the customer's 發票稅率, percent (5 = 5 %)
inline QString CurrentReceiptDate;     // 收件日期 "YYYMMDD", trimmed
inline QString CustomerClosingDay;     // 結帳日 of the job's customer; empty for a new job
inline QString PricingCompletionDate;  // 完工日期 the pricing starts from and hands back
inline QString DeliveryInstruction;    // 交代, edited by the delivery instruction dialog
inline bool JobHasReceipts = false;    // 已收金額 > 0: the job may not be deleted

// One plate line handed to the gripper dialog and back.
inline QString CurrentLineGripper;       // 咬口
inline QString CurrentVendorCode;        // 廠商代號 of the printing house
inline QString CurrentVendorName;        // 廠商簡稱
inline QString CurrentLineGripperSpec;   // 咬口規格
inline bool CurrentLineDispatched = false; // the line was dispatched or sent out: read only

// The delivery note prints unit prices, amounts and the total.
inline bool PrintWithAmounts = true;

// The date range the unpriced-jobs window remembers between its openings.
inline QString UnpricedDateFrom;
inline QString UnpricedDateTo;

// One process step handed from the process flow window to its step window and back.
inline QString StepName;       // 設計, 分色, … 外送
inline int StepIndex = 0;      // step number - 1
inline QString StepContent;
inline QString StepMakerCode;
inline QString StepMakerName;
inline QString StepDoneStamp;

} // namespace jobdesk
