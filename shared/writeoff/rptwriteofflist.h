#pragma once
// The printed lists of write-off documents, rpt收款銷帳明細表 and rpt付款銷帳明細表: one line
// per document of the kind's list view, selected by number or by date as the print panel
// left the range globals, under a title block with the range line on every page; after the
// last line the sum of the part not written off.
#include "writeoffkind.h"

#include "platform/report/layout.h"
#include "shared/recordform/roster.h"
#include "shared/core/records/companycard.h"

namespace orvane::writeoff {

class WriteOffListLayout : public report::Layout, public orvane::CompanyHeaded {
public:
    // byDate: the documents are chosen by 日期, else by their number.
    WriteOffListLayout(const WriteOffKind& kind, bool byDate, const PrintRequest& request);

    // The rows to print, fixed from the request when the layout is made; the print panel
    // counts the same rows.
    RowQuery rowQuery() const { return query_; }

    report::Control& txt公司名稱;
    report::Control& lbl起迄;
    report::Control& txt日期1;
    report::Control& txt日期2;
    report::Control& txtAMT_S;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    const WriteOffKind& kind_;
    bool byDate_;
    RowQuery query_;
    QString from_, to_; // the range line
    double sum_ = 0;
};

} // namespace orvane::writeoff
