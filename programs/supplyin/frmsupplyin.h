#pragma once
// frmSupplyin: the supplies 入庫 documents (物料入庫資料), a movement window over a supplies item:
// a saved document adds its quantity, or the change of it, to the item's running stock; a delete gives it back. Its list is
// the supplies 入庫 list.
#include "shared/stockdocs/movementlist.h"
#include "shared/stockdocs/movementvoucher.h"
#include "shared/stockdocs/supplymovementform.h"

namespace supplyin {

orvane::MovementSpec SupplyReceiptsSpec();

class frmSupplyin : public orvane::SupplyMovementForm {
public:
    explicit frmSupplyin(QWidget* parent = nullptr);
};

// The supplies 入庫 list: documents of a date range and a code range.
class rpt物料入庫明細表 : public orvane::MovementList {
public:
    explicit rpt物料入庫明細表(const orvane::PrintRequest& request);
};

// The supplies 入庫 voucher: one document a page.
class rpt物料入庫單 : public orvane::MovementVoucher {
public:
    explicit rpt物料入庫單(const orvane::PrintRequest& request);
};

} // namespace supplyin
