#pragma once
// frm客戶牌價: a customer's own price list on the detail-grid template. A customer without
// a list is offered every list price; 輔助(F9) takes a list price into the current row
// unless its code is in the list already; 整批匯入 reloads every list price and lets no
// row be added below them. 單價 is stored as the number its text begins with.
#include "shared/detailgrid/detaildialog.h"

class QPushButton;

namespace clientbook {

class frm客戶牌價 : public orvane::DetailGridDialog {
public:
    // The price list of the customer with the code.
    explicit frm客戶牌價(const QString& customer, QWidget* parent = nullptr);

    static orvane::DetailGridSpec description();

    // F9 in 代號 and the button: the list-price lookup for the current row.
    void LookupListPrice();
    // 整批匯入: asks, then the grid holds every list price and no row below them.
    void ReloadAllPrices();

    QPushButton* scmd輔助 = nullptr;
    QPushButton* scmd整批匯入 = nullptr;

private:
    void refreshLookupButton();
};

} // namespace clientbook
