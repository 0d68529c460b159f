#pragma once
// The printed outsourcing order form (晒版外發單, and the computer-work form that runs the
// same code with its own face): the company and order header on every page, six line rows
// of seven columns per page, and under the sixth row the amount, the signature caption and
// the order's remark. The rows come from the order's print view as one array, each cell
// read by its column's name (a column the view lacks throws report::Error rather than
// printing blank); every order fills whole blocks of six rows, so each page shows one
// order's block.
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
    QString fieldName;     // the row field, "fld" and the view's column it prints
    QRect field;           // left, top, width, height in the row (twips)

    // The print view's column the field shows: its name after "fld".
    QString column() const { return fieldName.mid(3); }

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
    // Seven, left to right; the last one ends at 10980 (the colour-separation form has
    // eight).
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
    // 公司名稱, 公司地址, 電話 and 傳真, then 單號, 日期, the vendor's 廠商代號, 廠商全銜,
    // 聯絡電話 and 地址 and the employee's 外發人員.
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
