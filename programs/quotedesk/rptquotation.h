#pragma once
// The printed quotation in its four variants: Letter portrait, the company heading, the
// customer and header data in a ruled box, fifteen item rows a page and under the
// fifteenth the foot block (remark, totals or "接  下  頁", signature boxes). The reduced
// variants take columns and totals away; the rows come from 報價單查詢 as one array
// (positions 0-26), each quotation padded to whole pages by the print.
#include "platform/report/layout.h"

#include <QHash>
#include <QRect>
#include <QStringList>

namespace quotedesk {

enum class QuoteLayout { Full = 0, NoUnitPrice = 1, NoAmount = 2, NoUnitPriceNoAmount = 3 };

// What sets a variant apart from the full quotation.
struct QuoteVariant {
    QString name;                       // rpt報價單, rpt報價單_不印單價 …
    QStringList removed;                // controls the variant does not have
    QHash<QString, QRect> geometry;     // left/width (or an underline's x range) by control
    QString contentHeading, priceHeading, amountHeading; // Field8, Field5, Field6
    QStringList filled;                 // the price fields of the item row it fills
    QStringList shown;                  // the totals-row controls of its last page
};
const QuoteVariant& VariantOf(QuoteLayout layout);

class rpt報價單 : public report::Layout {
public:
    explicit rpt報價單(QuoteLayout variant = QuoteLayout::Full);

    void 取得欲列印陣列資料(const report::Table& rows);

    static constexpr int kRowsPerPage = 15;
    static constexpr int kRowHeight = 460;
    static constexpr int kPageEndHeight = 4230;

    const QuoteVariant& variant() const { return variant_; }

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    QString textAt(QStringView column, int row) const;
    double numberAt(QStringView column, int row) const;
    void setShown(const QStringList& names, bool on);

    const QuoteVariant& variant_;
    QString QuotationNumber;
    double NetAmount = 0, TaxAmount = 0, GrossAmount = 0;
};

// "YYYMMDD" as the header prints it: 0980512 → 98/05/12.
QString QuoteDateText(const QString& roc);

} // namespace quotedesk
