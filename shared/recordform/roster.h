#pragma once
// The roster layouts of the master-data programs: a heading with the company name, the
// title, the print date and the page number at the top of every page, one line per row
// under column headings, and "合　　計：" n "件" after the last row. A roster reads its own
// rows for the print request it is made with (the one key, every row, or a key range) when
// it is initialised; its subclasses give only the table, the title and the columns.
#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/companycard.h"

#include <QRect>
#include <QString>
#include <vector>

namespace orvane {

// A detail field's value longer than its column wraps and its line grows (the rule under it
// moves down with it), and a word longer than its column (a code, a phone number) prints at a
// smaller size; a right-aligned column holds a number, which stays on one line and is
// narrowed to its column when wider.
struct RosterColumn {
    QString column;  // bound column; the detail field is "txt" + column, its heading "lbl" + column
    QString heading; // the heading text, blanks included
    int left = 0;    // twips
    int width = 0;
    Qt::Alignment align = Qt::AlignLeft;
    QString mask{};  // number mask of the detail field (format.h); empty: the value as it is
    int headingHeight = 0; // this column's heading height and rule; 0: the geometry's
    int headingRule = 0;
};

// Where a roster puts its parts, in twips. The defaults are the master-data rosters'.
struct RosterGeometry {
    int headerHeight = 2280;   // GroupHeader1
    int detailHeight = 465;
    int footerHeight = 555;    // GroupFooter1 (0: no footer, no "合　　計：" line)
    int infoTop = 1425;        // the line of 印表日期 and 頁次
    int infoHeight = 360;
    int titleRule = 1815;      // the thick rule under the title block
    int headingTop = 1905;     // the column headings
    int headingHeight = 360;
    int headingRule = 2265;    // the rule under each heading
    int detailTop = 75;        // the detail fields within their band
    int detailFieldHeight = 360;
    int detailRule = 450;      // the rule under each detail line (-1: none)
    int footerTop = 90;        // the line of "合　　計：" within its band
    int footerRule = 495;
    int marginTop = 500, marginBottom = 1000, marginLeft = 300, marginRight = 200;
    QString dateCaption = QStringLiteral("印表日期："); // the date field stays txt印表日期
    int infoLabelWidth = 1260; // the labels of the date and of the page number
    int pageFieldWidth = 810;  // the page number, at the right end of the columns
    int fontSize = 12;         // every text but the company name and the title
    bool headingsWrap = true;  // a heading wider than its column wraps
    report::Orientation orientation = report::Orientation::Portrait;
    int paperSize = report::paper::Letter;
};

// The one statement a roster prints from; the print panel counts the same rows.
struct RowQuery {
    QString sql;
    db::Params params;
};
// The number of rows a row query gives.
int CountRows(const db::Connection& conn, const RowQuery& q);

class RosterLayout : public report::Layout, public orvane::CompanyHeaded {
public:
    // The columns run left to right; the heading's lines and rules span from the first
    // column's left edge to the last column's right edge.
    RosterLayout(const PrintRequest& request, const QString& name, const QString& table, const QString& keyColumn, const QString& title,
                 const std::vector<RosterColumn>& columns, const RosterGeometry& geometry = RosterGeometry());

    // The rows to print for the request; default every column of the table over
    // PrintKeyCondition, in key order unless one key is printed. The print panel counts
    // the rows of this query, so its "查無任何資料!" and the printed rows agree.
    virtual RowQuery rowQuery() const;
    const RosterGeometry& geometry() const { return geometry_; }
    const PrintRequest& request() const { return request_; }

    report::Control& txt公司名稱;
    report::Control& txt印表日期;
    report::Control& txt頁次;
    report::Control& txt筆數;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    PrintRequest request_;
    QString table_;
    QString key_;
    RosterGeometry geometry_;
    qint16 頁數 = 0;
    qint64 筆數 = 0;
};

} // namespace orvane
