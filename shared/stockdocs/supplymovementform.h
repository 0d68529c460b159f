#pragma once
// SupplyMovementForm: the movement window over a supplies item (Supplyin's and
// Supplyout's): the item code with its lookup button, the name and the unit (a combo of
// the unit phrases, or typed) copied from the item. Enter in the code box finds the item
// whose code or name is the text (FindSupply), else opens the supplies lookup on the text;
// a change of the code empties the name. A stored document keeps its item: code, name and
// button are locked, and Enter in the locked code box only refreshes name and unit of that
// same code.
#include "movementform.h"

#include "shared/core/records/lookuprow.h"
#include "shared/recordform/roster.h"

#include <vector>

class QComboBox;
class QToolButton;

namespace orvane {

class SupplyMovementForm : public MovementForm {
public:
    explicit SupplyMovementForm(MovementSpec spec, QWidget* parent = nullptr);

    QToolButton* scmd物料代號 = nullptr;
    QComboBox* cbo單位 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    void lockKeyFields() override;
    void noRecord() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    bool fetchSupply();
    void chooseSupply();
    void takeSupply(const LookupRow& r);
    void fillUnits();
};

// The movement description of a supplies window (Supplyin's, Supplyout's): program and
// window "frm" + program, the word 入庫/出庫 naming number, date and quantity, the query
// by number and code (begins with) and by name (contains), the list of number, date, code,
// name and quantity, the voucher (word + "單") by numbers and the list by dates and codes,
// the edit save asking.
MovementSpec SupplyMovementSpec(const QString& program, const MovementTable& t, const QString& word,
                                std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeList,
                                std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeVoucher);

// The columns of a supplies movement list, left to right: date ("###/##/##"), number,
// code, name, quantity, unit (the list prints no remark).
std::vector<RosterColumn> SupplyListColumns(const MovementTable& t);

} // namespace orvane
