#pragma once
// MovementList: the printed list of movement documents (receipts or issues) of a date
// range and a text range (a size, a name), one line per document in date and
// number order, the company, title, date range, print date and page number heading every
// page, "合　　計：" n "件" once after the last line. Letter portrait.
#include "movementstore.h"

#include "shared/recordform/roster.h"

#include <vector>

namespace orvane {

class MovementList : public RosterLayout {
public:
    // word: "入庫" or "出庫" (the range caption names the dates by it); rangeColumn: the
    // column the request's codeFrom / codeTo bound.
    MovementList(const PrintRequest& request, const QString& name, const QString& title, const MovementTable& t, const QString& word,
                 const QString& rangeColumn, const std::vector<RosterColumn>& columns);

    // The documents whose text lies between the request's codeFrom and codeTo (an empty or
    // all-"z" upper bound is open: Chinese text sorts above "z") and whose date lies
    // between its dateFrom and dateTo, both included, as text (an empty end date
    // selects none), ordered by date, number and code.
    RowQuery rowQuery() const override;

    report::Control& txt日期1;
    report::Control& txt日期2;

protected:
    void GroupHeader1_Format() override;

private:
    MovementTable t_;
    QString range_;
};

} // namespace orvane
