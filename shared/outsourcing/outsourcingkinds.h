#pragma once
// The kinds of outsourcing order that post a step of the job's process flow (proofing,
// computer work, colour separation): each one's step in 製版流程, its tables, the 流程 and
// 備註 prefix of its linked purchase, and its job lookup, which lists the open jobs whose
// step is required ("1") and not yet sent out ("N", empty or Null). The step's columns
// come from this fixed list only, never from text typed anywhere.
#include "shared/lookups/joblookup.h"

#include <QString>

namespace db {
class Connection;
}

namespace orvane {

struct OutsourcingKind {
    QString process;      // 流程 of the linked purchase: "打樣"
    int step = 0;         // 6, 4 or 2
    QString headerTable;  // 打樣外發資料
    QString lineTable;    // 打樣外發明細
    QString workTable;    // 打樣外發單
    QString view;         // 打樣外發單查詢
    QString purchaseRemark() const { return process + QStringLiteral("外發 "); }
};

namespace kinds {
extern const OutsourcingKind 打樣;
extern const OutsourcingKind 電腦;
extern const OutsourcingKind 分色;
}

// One order line posted on its job: settled ("Y") marks the kind's step "H" with the
// stamp, anything else (or a line taken back) "N" without one. On the caller's connection.
void PostStepLine(db::Connection& conn, const OutsourcingKind& kind, const QString& job, bool settled);

namespace lookups {
// The job lookups of the three kinds: 0 工單單號, 1 收件日期, 2 客戶簡稱, 3 印件名稱, then
// 打樣紙張 / 打樣紙張2 (proofing), 工作內容 / 成品規格 / 頁數 / 裝訂方式 (computer work, the
// last three hidden), 工作內容 / 分色張數 / DPI (colour separation, the last two hidden).
extern const JobLookupSpec 打樣外發;
extern const JobLookupSpec 電腦外發;
extern const JobLookupSpec 分色外發;
}

} // namespace orvane

using frm製版輔助視窗_打樣外發 = orvane::JobLookupOf<orvane::lookups::打樣外發>;
using frm製版輔助視窗_電腦外發 = orvane::JobLookupOf<orvane::lookups::電腦外發>;
using frm製版輔助視窗_分色外發 = orvane::JobLookupOf<orvane::lookups::分色外發>;
