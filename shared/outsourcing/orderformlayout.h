#pragma once
// The printed outsourcing order form (晒版外發單, and the computer-work form that runs the
// same code with its own face): the company and order header on every page, six line rows
// of seven columns per page, and under the sixth row the amount, the signature caption and
// the order's remark. The rows come from the order's print view as one array, positions
// 0-10 the header, 11-17 the seven line columns, 18 the amount, 19 the order's remark;
// every order fills whole blocks of six rows, so each page shows one order's block.
#include "shared/reports/arraylayout.h"

#include <QRect>
#include <QString>
#include <vector>

namespace orvane {

// One of the seven line columns: its heading in the page header and its field in a row.
struct OrderFormColumn {
    QString headingName;   // the heading control
    QString heading;
    int headingLeft = 0;
    int headingWidth = 0;
    QString fieldName;     // the row field
    QRect field;           // left, top, width, height in the row (twips)

    // A column as a face lists it, the names and heading in UTF-8.
    static OrderFormColumn of(const char* headingName, const char* heading, int headingLeft, int headingWidth,
                              const char* fieldName, const QRect& field)
    {
        return {QString::fromUtf8(headingName), QString::fromUtf8(heading), headingLeft, headingWidth,
                QString::fromUtf8(fieldName), field};
    }
};

struct OrderFormFace {
    QString name;          // the layout's name, "rpt晒版外發單"
    QString title;         // lbl單別, "晒版外發單"
    // Seven, left to right; the last one ends at 10980. A face of another count (the
    // colour-separation form's eight) moves the amount and the remark on: they follow the
    // line columns in the row.
    std::vector<OrderFormColumn> columns;
};

class OrderFormLayout : public ArrayLayout {
public:
    explicit OrderFormLayout(const OrderFormFace& face);

    static constexpr int kRowsPerBlock = 6;
    static constexpr int kRowHeight = 468;
    static constexpr int kFooterHeight = 1530;

    // "YYYMMDD" as printed: the year's number value, "/", month, "/", day; empty stays empty.
    static QString dateText(const QString& roc);

    // The letterhead of the outsourcing order forms in a page header: the company's name,
    // address and telephone line, and the form's title in 標楷體 of that size.
    static report::Control& placeLetterhead(report::Section& header, const QString& title, double titleSize);
    // The page header's company and order from a row of the array: the letterhead from
    // positions 0-3, then 單號, 日期, the vendor's code, name, telephone and address and the
    // employee from 4-10.
    static void fillHeader(report::Section& header, const report::Table& rows, int row);
    // The header's vendor code, name, telephone, address and employee narrowed to their
    // boxes when longer.
    static void narrowToBoxes(report::Section& header);

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    OrderFormFace face_;
};

} // namespace orvane
