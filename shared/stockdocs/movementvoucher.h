#pragma once
// MovementVoucher: one supplies receipt or issue a page on the 30 × 14 cm sheet — the
// company and the title heading each document, the ruled grid of date and number, name
// and code, quantity and unit, the remark across. The documents are those of the key
// range of the print request, ascending; its dates do not bound them. Stored texts print unformatted.
#include "movementstore.h"

#include "shared/recordform/roster.h"

#include "platform/report/layout.h"
#include "shared/core/records/companycard.h"

namespace orvane {

class MovementVoucher : public report::Layout, public orvane::CompanyHeaded {
public:
    // title: "入 庫 單"; word: "入庫" or "出庫", naming the date, number and quantity captions.
    MovementVoucher(const PrintRequest& request, const QString& name, const QString& title, const MovementTable& t, const QString& word);

    // The documents of the key range, ordered by number.
    RowQuery rowQuery() const;

    report::Control& txt公司名稱;
    report::Control& txt列表日期;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    PrintRequest request_;
    MovementTable t_;
};

} // namespace orvane
