#pragma once
// frmSupplyout: the supplies 出庫 documents (物料出庫資料), a movement window over a supplies item:
// a saved document takes its quantity, or the change of it, from the item's running stock; a delete gives it back. Its list is
// the supplies 出庫 list.
#include "shared/stockdocs/movementlist.h"
#include "shared/stockdocs/movementvoucher.h"
#include "shared/stockdocs/supplymovementform.h"

namespace supplyout {

orvane::MovementSpec SupplyIssuesSpec();

class frmSupplyout : public orvane::SupplyMovementForm {
public:
    explicit frmSupplyout(QWidget* parent = nullptr);
};

// The supplies 出庫 list: documents of a date range and a code range.
class rpt物料出庫明細表 : public orvane::MovementList {
public:
    explicit rpt物料出庫明細表(const orvane::PrintRequest& request);
};

// The supplies 出庫 voucher: one document a page.
class rpt物料出庫單 : public orvane::MovementVoucher {
public:
    explicit rpt物料出庫單(const orvane::PrintRequest& request);
};

} // namespace supplyout
