#pragma once
// The uniform invoice on its pre-printed half-sheet form (12240 × 7920 twips, the top and
// left margins the print offsets): the company and the invoice's header on every page,
// four line bands a page, the fourth tall enough for the remarks and totals. The rows come
// from Invoprint查詢 as one array, every invoice filled to a multiple of four lines; the
// header is taken from the row being laid out, so a page shows the invoice it prints.
#include "invoices.h"

#include "shared/reports/arraylayout.h"

namespace invoprint {

class rptInvoprint_xp : public orvane::ArrayLayout {
public:
    explicit rptInvoprint_xp(invoprint::PrintGlobals globals);

    static constexpr int kLinesPerPage = 4;
    static constexpr int kLineHeight = 630;
    static constexpr int kLastLineHeight = 2340;
    // An offset that is empty or no number counts as its default.
    static int offsetOf(const QString& text, int fallback);

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    invoprint::PrintGlobals globals_;
};

// The invoices of the print rows (column 0 of Invoprint查詢), each once, in row order.
QStringList InvoicesOfRows(const report::Table& rows);

} // namespace invoprint
