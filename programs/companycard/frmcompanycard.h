#pragma once
// The company card: the one row of Companycard, the shop as every print-out names it.
#include "shared/settingsform/settingsform.h"

class QLineEdit;
class QWidget;

namespace companycard {

class frmCompanycard : public orvane::SingleRowForm {
public:
    explicit frmCompanycard(QWidget* parent = nullptr);

    QWidget* pic基本資料;
    QLineEdit* txt公司名稱;
    QLineEdit* txt請款名稱;
    QLineEdit* txt公司地址;
    QLineEdit* txt電話;
    QLineEdit* txt傳真;
    QLineEdit* txt統一編號;
    QLineEdit* txt稅籍編號;

    void LoadCompanyRow() { LoadRow(); }
    void SaveCompanyRow() { SaveRow(); }

protected:
    void keyDown(ui::KeyDown& k) override;
};

} // namespace companycard
