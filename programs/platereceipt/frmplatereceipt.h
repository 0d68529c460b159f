#pragma once
// frmPlatereceipt: the plate receipts (版材入庫資料), a movement window over a plate
// material: a saved receipt adds its quantity, or the change of it, to the material's
// running stock; a delete takes it out again. Its list is the plate receipt list.
#include "shared/stockdocs/movementlist.h"
#include "shared/stockdocs/platemovementform.h"

namespace platereceipt {

orvane::MovementSpec PlateReceiptSpec();

class frmPlatereceipt : public orvane::PlateMovementForm {
public:
    explicit frmPlatereceipt(QWidget* parent = nullptr);
};

// The plate receipt list: receipts of a date range and a size range.
class rpt版材入庫明細表 : public orvane::MovementList {
public:
    explicit rpt版材入庫明細表(const orvane::PrintRequest& request);
};

} // namespace platereceipt
