#pragma once
// Accountbook's window over the account subjects 科目資料: a code and a name. The vouchers
// copy the name and keep no code, so an edit rewrites the row in place (a rename too) and
// a delete checks nothing. There is no print-out of subjects: the print panel only
// collects its choices.
#include "shared/recordform/recordform.h"

namespace accountbook {

class frmAccountbook : public orvane::RecordForm {
public:
    explicit frmAccountbook(QWidget* parent = nullptr);

    // The window's description: table, key, messages, query fields and list columns.
    static orvane::RecordFormSpec description();

protected:
    void SetQueryLabels(int index) override;
    void printPanelOpening() override;
    void PrintRecords() override {}
};

} // namespace accountbook
