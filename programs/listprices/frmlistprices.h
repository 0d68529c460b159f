#pragma once
// Listprices' window over the list prices 牌價資料: code, description, unit (from the unit
// phrases or typed), unit price and remark. Every edit save carries the code, description
// and unit into the customers' copies, and a delete takes the copies with it.
#include "shared/recordform/recordform.h"

class QComboBox;

namespace listprices {

class frmListprices : public orvane::RecordForm {
public:
    explicit frmListprices(QWidget* parent = nullptr);

    // The window's description: table, key, messages, query fields and list columns.
    static orvane::RecordFormSpec description();

    // Refills the unit list: an empty entry, then the unit phrases in code order; no entry
    // chosen and the text empty.
    void FillUnitList();

    QComboBox* cbo單位 = nullptr;

protected:
    void setAddDefaults() override { FillUnitList(); }
    void prepareDisplay() override { FillUnitList(); }
    void carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    std::unique_ptr<report::Layout> makeRoster() override;
};

} // namespace listprices
