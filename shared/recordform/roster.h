#pragma once
// The roster layouts of the master-data programs: a heading with the company name, the
// title, the print date and the page number at the top of every page, one line per row
// under column headings, and "合　　計：" n "件" after the last row. A roster reads its own
// rows from the print globals (PrintCodeFrom, PrintCodeTo: the one key, every row, or a key
// range) when it is initialised; its subclasses give only the table, the title and the
// columns.
#include "platform/report/layout.h"

#include <QRect>
#include <QString>
#include <vector>

namespace orvane {

struct RosterColumn {
    QString column;  // bound column; the detail field is "txt" + column, its heading "lbl" + column
    QString heading; // the heading text, blanks included
    int left = 0;    // twips
    int width = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

class RosterLayout : public report::Layout {
public:
    // The columns run left to right; the heading's lines and rules span from the first
    // column's left edge to the last column's right edge.
    RosterLayout(const QString& name, const QString& table, const QString& keyColumn, const QString& title,
                 const std::vector<RosterColumn>& columns);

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
    QString table_;
    QString key_;
    qint16 頁數 = 0;
    qint64 筆數 = 0;
};

} // namespace orvane
