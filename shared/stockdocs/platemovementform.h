#pragma once
// PlateMovementForm: the movement window over a plate material (Platereceipt's and
// Plateissue's): the plate code with its lookup button, the size (規格) and the remark
// copied from the material. Enter in the code box finds the material by its exact code
// (FindPlateMaterial), else opens the plate lookup on the code; a change of the code empties
// size and remark. A stored document keeps its material: code, size and
// button are locked, and Enter in the locked code box only refreshes size and
// remark of that same code.
#include "movementform.h"

#include "shared/core/records/lookuprow.h"
#include "shared/recordform/roster.h"

#include <vector>

class QToolButton;

namespace orvane {

class PlateMovementForm : public MovementForm {
public:
    // lookupBySize: the plate button searches by what the size box holds (issues),
    // else by the code (receipts).
    PlateMovementForm(MovementSpec spec, bool lookupBySize, QWidget* parent = nullptr);

    QToolButton* scmd版材規格 = nullptr;

    // The row below the quantity, where an instance adds its own boxes before the remark.
    static constexpr int kExtraRow = kFirstRow + 5 * kFieldStep;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    void lockKeyFields() override;
    void noRecord() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    bool fetchPlate();
    void choosePlate();
    void takePlate(const LookupRow& r);

    bool lookupBySize_;
};

// The columns of a plate movement list, left to right: date ("###/##/##"), number, code,
// size, quantity, the customer's short name under "用版客戶" (withCustomer: the
// issue list), remark.
std::vector<RosterColumn> PlateListColumns(const MovementTable& t, bool withCustomer);

} // namespace orvane
