#pragma once
// ArrayLayout: a layout of the rows its window hands over as one array (a print view read
// back), each cell taken by its column's name.
#include "shared/core/records/companycard.h"
#include "shared/recordform/documentprint.h"

#include "platform/report/layout.h"
#include "platform/report/table.h"

#include <QString>
#include <memory>

namespace orvane {

class ArrayLayout : public report::Layout {
public:
    using Layout::Layout;

    void 取得欲列印陣列資料(const report::Table& rows) { setRecords(rows); }

protected:
    // The cell of the column of that name (an unknown one throws report::Error, so a view
    // column renamed fails the print instead of printing blank) of a row, its blanks trimmed.
    QString textAt(QStringView column, int row) const;
};

// The print's layout: a report class (built with args) over the rows of its array.
template <class ReportClass, class... Args>
DocumentLayoutFactory LayoutOf(Args... args)
{
    return [args...](const report::Table& rows) {
        auto r = std::make_unique<ReportClass>(args...);
        r->取得欲列印陣列資料(rows);
        return std::unique_ptr<report::Layout>(std::move(r));
    };
}

// The same for a report headed by the company card the print read.
template <class ReportClass, class... Args>
DocumentLayoutFactory HeadedLayoutOf(const CompanyCard& company, Args... args)
{
    return [company, args...](const report::Table& rows) {
        auto r = std::make_unique<ReportClass>(args...);
        r->setCompany(company);
        r->取得欲列印陣列資料(rows);
        return std::unique_ptr<report::Layout>(std::move(r));
    };
}

} // namespace orvane
