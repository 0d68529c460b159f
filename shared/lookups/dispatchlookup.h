#pragma once
// The dispatch window's plate-line lookup: the two-list job and plate lookup over the jobs
// with plate lines still waiting to go to a printing plant (view 未送版查詢) and the waiting
// lines of the current job (not sent, with a gripper size). A choice leaves the job row in
// jobRow() (0 工單單號, 1 日期, 2 客戶代號, 3 客戶簡稱, 4 印件名稱, 5 成品規格, 6 版數)
// and the line in plateRow() (0 工單單號, 1 序, 2 拼版方式, 3 版材, 4 正版, 5 反版,
// 6 輪轉, 7 咬口, 8 廠商代號, 9 印刷廠, 10 電話1, 11 傳真號碼, 12 通訊地址, 13 備註).
#include "shared/lookups/jobplatelookup.h"

namespace orvane::lookups {
extern const JobPlateLookupSpec 製版送版;
}

using frm製版輔助視窗_送版 = orvane::JobPlateLookupOf<orvane::lookups::製版送版>;
