#pragma once
// Itemnames' window over the item names 品名資料 that uniform invoices print: code, entry
// date, invoice name, unit price and remark. Nothing else refers to the table, so an edit
// rewrites the row in place (a rename too) and a delete takes that one row only.
#include "shared/recordform/recordform.h"

namespace itemnames {

class frmItemnames : public orvane::RecordForm {
public:
    explicit frmItemnames(QWidget* parent = nullptr);

    // The window's description: table, key, messages, query fields and list columns.
    static orvane::RecordFormSpec description();

protected:
    void prepareSave() override;
    bool checkRecord() override;
    void setAddDefaults() override;
    std::unique_ptr<report::Layout> makeRoster() override;
};

} // namespace itemnames
