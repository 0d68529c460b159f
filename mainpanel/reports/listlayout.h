#pragma once
// ReportListLayout: the list layouts of the report centre. A layout is the rows of its
// Selection (criteria.h; the same object the window counts), a page set up when the report starts,
// the headings as the keyless GroupHeader1 repeated on every page (company, title, page,
// print date, the request's bounds, column headings) and, where the report has one, the
// count of the listed rows in GroupFooter1. A layout states its positions as data:
//
//     rpt儲位明細表(Selection s) : ReportListLayout("rpt儲位明細表", std::move(s), {})
//     {
//         GroupHeader1.setHeight(2280);
//         addCompany({180, 0, 10980, 540});
//         addTitle("儲位明細表", {4410, 540, 2520, 450});
//         addPageNumber({8730, 1080, 1260, 360}, {9990, 1080, 1170, 360}, "fld頁次");
//         ...
//         addColumns(columns, 1905, 2270, 60, 360, 450);
//     }
//
// The rows are read when the layout is initialised, on the run's connection when the
// window hands it one (so a work table filled in the run's transaction is seen), else on
// a connection of its own.
#include "mainpanel/reports/criteria.h"
#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/companycard.h"

#include <QRect>
#include <QString>
#include <vector>

namespace mainpanel::reports {

// Page setup by orientation code (1 portrait, 2 landscape), paper code and the four
// margins in twips.
struct ListPage {
    int orientation = 1;
    int paper = 1;
    int left = 300, top = 500, right = 200, bottom = 1000;
};

// One column of a list: its heading and the detail field under it.
struct ListColumn {
    ListColumn(QString heading, int x, int width, QString field, QString column = {}, QString mask = {},
               bool spread = false, int fieldWidth = 0)
        : heading(std::move(heading)), x(x), width(width), field(std::move(field)), column(std::move(column)),
          mask(std::move(mask)), spread(spread), fieldWidth(fieldWidth)
    {
    }
    QString heading;  // spread over the column when spread is set
    int x = 0, width = 0;
    QString field;    // the detail control's name
    QString column;   // the bound column; empty: the layout fills the field itself
    QString mask;     // "###/##/##" for dates
    bool spread = false;
    int fieldWidth = 0; // 0: as the heading
};

// A heading's letters spread over width twips, as the lists head their wide columns.
QString SpreadLetters(const QString& text, int width, double points = 12);

class ReportListLayout : public report::Layout, public orvane::CompanyHeaded {
public:
    // request: the window's print request, whose bounds the headings show.
    ReportListLayout(const QString& name, Selection selection, ListPage page,
                     const orvane::PrintRequest& request = {});

    const Selection& selection() const { return selection_; }
    const orvane::PrintRequest& printRequest() const { return request_; }
    // The run's connection, which the rows are read on; without one the layout opens its
    // own (the connection must outlive initialize()).
    void useConnection(db::Connection* conn) { conn_ = conn; }

    // The number of the page being formatted; 0 when the report starts.
    int PageCounter = 0;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    // The template's headings: PageCounter + 1, company name, print date, the criteria
    // fields from their values, the page number. A layout that overrides it calls it first.
    void GroupHeader1_Format() override;

    // Headings, in GroupHeader1.
    report::Control& addCompany(const QRect& r, double points = 20);
    report::Control& addTitle(const QString& title, const QRect& r, double points = 18);
    void addPageNumber(const QRect& caption, const QRect& field, const QString& name = QStringLiteral("txt頁次"),
                       const QString& text = QStringLiteral("頁       次："));
    void addPrintDate(const QRect& caption, const QRect& field, const QString& name = QStringLiteral("txt列表日期"),
                      const QString& text = QStringLiteral("印表日期："));
    // A field of the criteria line that shows a request value as it stands when the
    // headings are formatted.
    void addCriterion(const QString& name, const QRect& r, const QString* value);
    // A rule across the page.
    void addRule(report::Section& s, int y, int from = 180, int to = 11160);
    // The headings at headingTop, each underlined at ruleY across its column, and the
    // detail fields at detailTop with detailHeight; a rule under each line at lineY (none
    // when lineY is negative).
    void addColumns(const std::vector<ListColumn>& columns, int headingTop, int ruleY, int detailTop,
                    int detailHeight, int lineY, int lineFrom = 180, int lineTo = 11160);
    // GroupFooter1's closing line: caption, the number of rows listed, unit.
    void addCountFooter(const QRect& caption, const QRect& count, const QRect& unit, int ruleY,
                        const QString& countName = QStringLiteral("Field2"), int ruleTo = 11160);

private:
    struct Criterion {
        report::Control* control;
        const QString* value;
    };
    Selection selection_;
    ListPage page_;
    orvane::PrintRequest request_;
    db::Connection* conn_ = nullptr;
    report::Control* company_ = nullptr;
    report::Control* printDate_ = nullptr;
    report::Control* pageField_ = nullptr;
    std::vector<Criterion> criteria_;
};

} // namespace mainpanel::reports
