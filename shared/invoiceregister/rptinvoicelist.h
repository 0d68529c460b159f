#pragma once
// The printed invoice lists rpt廠商發票明細表 and rpt客戶發票明細表: the invoices whose date
// lies in the request's dateFrom..dateTo and whose number lies in its codeFrom..codeTo, in
// date and number order, under a heading with the company name, the title, the page number,
// the date range and the print date on every page; after the last line the number of
// invoices and the sums of amount, tax and total.
#include "shared/recordform/roster.h"

namespace orvane {

struct InvoiceRegisterNames;

class InvoiceListLayout : public RosterLayout {
public:
    InvoiceListLayout(const PrintRequest& request, const InvoiceRegisterNames& names);

    RowQuery rowQuery() const override;

    report::Control& txt日期1;
    report::Control& txt日期2;

protected:
    void GroupHeader1_Format() override;
    void GroupFooter1_Format() override;

private:
    QString table_;
    bool vendor_;
};

} // namespace orvane
