#pragma once
// The vendor, customer and buyer boxes of the document windows (purchases, the outsourcing
// orders, the invoice registers): a vendor or customer chosen by Enter in its code box or by
// its small button, a buyer by Enter in the name box (the code box beside it is hidden) or
// by its button.
class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

struct VendorBoxes {
    QLineEdit* code = nullptr;   // txt廠商代號
    QLabel* shortName = nullptr; // lbl廠商簡稱
    QLineEdit* phone = nullptr;  // txt聯絡電話; may be null
    double* taxRate = nullptr;   // the window's rate of the vendor on screen (發票稅率, percent)
};

// Enter in the code box: FindVendor with the trimmed code, else the vendor lookup window
// on it (all vendors when none begins with it). Whatever came back then fills the code,
// the short name, the phone and the tax rate, so a lookup closed without a choice empties
// the three and sets the rate to 0.
void ChooseVendorByEnter(const VendorBoxes& boxes, QWidget* parent);
// The button: the lookup window over all vendors; a chosen row fills the boxes and the
// tax rate (true), no choice changes nothing (false).
bool ChooseVendorByButton(const VendorBoxes& boxes, QWidget* parent);

struct CustomerBoxes {
    QLineEdit* code = nullptr;   // txt客戶代號
    QLabel* shortName = nullptr; // lbl客戶簡稱
    double* taxRate = nullptr;   // the window's rate of the customer on screen (發票稅率, percent)
};

// Enter in the code box: FindCustomer with the trimmed code (a failure titled
// "依客戶代號取得客戶資料錯誤"), else the customer lookup window on it (all customers when
// none begins with it); then the code, the short name and the tax rate from what came
// back, so a lookup closed without a choice empties both and sets the rate to 0.
void ChooseCustomerByEnter(const CustomerBoxes& boxes, QWidget* parent);
// The button: the lookup window over all customers; a chosen row fills the boxes and the
// tax rate (true), no choice changes nothing (false).
bool ChooseCustomerByButton(const CustomerBoxes& boxes, QWidget* parent);

struct BuyerBoxes {
    QLineEdit* name = nullptr;   // txt員工姓名
    QLineEdit* code = nullptr;   // txt員工代號, hidden
};

// Enter in the name box: FindEmployee with the trimmed name (code or name, exact, any
// employee), else the employee lookup window on it; then name and code from the result
// (both emptied when nothing was chosen).
void ChooseBuyerByEnter(const BuyerBoxes& boxes, QWidget* parent);
// The button: the lookup window on the hidden code (all current employees when empty);
// a chosen row fills both boxes (true), no choice changes nothing (false).
bool ChooseBuyerByButton(const BuyerBoxes& boxes, QWidget* parent);

// A staff pair of a master window (a code box and its name label, as the customer's
// sales person): Enter in the code box runs FindEmployee with the trimmed code (code or
// name, exact, any employee), else the employee lookup window on it; then the code box
// and the label take the result (both emptied when nothing was chosen).
void ChooseStaffByEnter(QLineEdit* code, QLabel* name, QWidget* parent);
// The pair's lookup button: the employee lookup window on `key` (the empty text lists every
// current employee); a chosen row fills the code box and the label, code first (true), no
// choice changes nothing (false).
bool ChooseStaffByButton(QLineEdit* code, QLabel* name, const QString& key, QWidget* parent);

} // namespace orvane
