#pragma once
// Bankbook's window over the bank master 銀行資料: the plainest record form — six text
// boxes, the bank code as key, no dependent tables, the bank roster as its print.
#include "shared/recordform/recordform.h"

namespace bankbook {

class frmBankbook : public orvane::RecordForm {
public:
    explicit frmBankbook(QWidget* parent = nullptr);

    // The window's description: table, key, messages, query fields and list columns.
    static orvane::RecordFormSpec description();

protected:
    std::unique_ptr<report::Layout> makeRoster() override;
};

} // namespace bankbook
