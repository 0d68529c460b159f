/*
 * Holds what the list reports share: placing headings, columns and a count footer, reading the
 * rows, and filling the headings page by page. A derived layout calls the add methods while it is
 * set up; those for fields that change keep pointers to the controls they create. Initialising
 * then reads the selection's rows, the report start applies the page setup and resets the page
 * count, and each formatting of the group header advances the count and refills the kept controls.
 */
#include "mainpanel/reports/listlayout.h"

#include "platform/report/table.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/rocdate.h"

namespace mainpanel::reports {

QString SpreadLetters(const QString& text, int width, double points)
{
    // A CJK letter is as wide as the font's size; an ideographic blank is one letter too.
    const int letters = int(text.size());
    // A single letter has no gap to widen, and the division by letters - 1 below needs at least
    // two.
    if (letters < 2)
        return text;
    const double letter = points * 20.0;
    // The free width, measured in letters and shared among the gaps, less half a letter and cut to
    // whole blanks, so the text stays inside the column. Two letters in 1200 twips at 12 points:
    // (1200 - 480) / 240 / 1 - 0.5 = 2.5, hence 2 blanks. A heading already too wide gets none.
    const int blanks = std::max(0, int((width - letters * letter) / letter / (letters - 1) - 0.5));
    QString out;
    for (int i = 0; i < letters; ++i) {
        if (i > 0)
            out += QString(blanks, QChar(0x3000));
        out += text[i];
    }
    return out;
}

ReportListLayout::ReportListLayout(const QString& name, Selection selection, ListPage page,
                                   const orvane::PrintRequest& request)
    : Layout(name), selection_(std::move(selection)), page_(page), request_(request)
{
    setDefaultFont(QStringLiteral("新細明體"), 12);
    // PageCounter relies on this: it advances only when the header is formatted, so the header has
    // to return on every page.
    group(1).repeatHeader();
}

void ReportListLayout::ActiveReport_Initialize()
{
    auto read = [this](db::Connection& c) {
        setRecords(report::Table::fromRows(c.query(selection_.rowsSql(), selection_.params)));
    };
    if (conn_) {
        read(*conn_);
    } else {
        // This connection lasts only for the read; the rows are in the layout's table before it
        // closes.
        db::Connection own = db::Connection::open(orvane::ctx.ConnectionString);
        read(own);
    }
}

void ReportListLayout::ActiveReport_ReportStart()
{
    // Any orientation code other than 2 prints portrait.
    page().orientation = page_.orientation == 2 ? report::Orientation::Landscape : report::Orientation::Portrait;
    page().paperSize = page_.paper;
    page().setMargins(page_.left, page_.top, page_.right, page_.bottom);
    PageCounter = 0;
}

void ReportListLayout::GroupHeader1_Format()
{
    ++PageCounter;
    if (company_)
        company_->setText(company().name);
    // These pointers stay null in a layout that never added the heading, which then simply goes
    // without it.
    if (printDate_)
        printDate_->setText(orvane::TodayRocSlashed());
    for (const Criterion& c : criteria_)
        c.control->setText(*c.value);
    if (pageField_)
        pageField_->setText(QString::number(PageCounter));
}

report::Control& ReportListLayout::addCompany(const QRect& r, double points)
{
    company_ = &GroupHeader1.field("txt公司名稱", r).font(QStringLiteral("標楷體"), points).center().wrap(false);
    return *company_;
}

report::Control& ReportListLayout::addTitle(const QString& title, const QRect& r, double points)
{
    return GroupHeader1.label("lbl標題", title, r).font(QStringLiteral("標楷體"), points).center().wrap(false);
}

void ReportListLayout::addPageNumber(const QRect& caption, const QRect& field, const QString& name, const QString& text)
{
    GroupHeader1.label(QStringLiteral("lbl頁次"), text, caption).wrap(false).fitWidth(caption.width());
    pageField_ = &GroupHeader1.field(name, field).wrap(false);
}

void ReportListLayout::addPrintDate(const QRect& caption, const QRect& field, const QString& name, const QString& text)
{
    GroupHeader1.label(QStringLiteral("lbl列表日期"), text, caption).wrap(false).fitWidth(caption.width());
    printDate_ = &GroupHeader1.field(name, field).wrap(false);
}

void ReportListLayout::addCriterion(const QString& name, const QRect& r, const QString* value)
{
    // Only the pointer is kept and it is read again for every heading, so the text it points to
    // must last until the final page is formatted.
    criteria_.push_back({&GroupHeader1.field(name, r).wrap(false), value});
}

void ReportListLayout::addRule(report::Section& s, int y, int from, int to)
{
    // The name takes its number from the controls already in the section, so several rules in one
    // section get different names.
    s.line(QStringLiteral("Line%1").arg(s.controls().size() + 1), {from, y}, {to, y});
}

void ReportListLayout::addColumns(const std::vector<ListColumn>& columns, int headingTop, int ruleY, int detailTop,
                                  int detailHeight, int lineY, int lineFrom, int lineTo)
{
    int i = 0;
    for (const ListColumn& c : columns) {
        ++i;
        // The spreading assumes the default 12 points, whatever font size a derived layout sets.
        const QString heading = c.spread ? SpreadLetters(c.heading, c.width) : c.heading;
        GroupHeader1.label(QStringLiteral("lbl欄%1").arg(i), heading, {c.x, headingTop, c.width, 360}).wrap(false).fitWidth(c.width);
        GroupHeader1.line(QStringLiteral("lin欄%1").arg(i), {c.x, ruleY}, {c.x + c.width, ruleY});
        report::Control& f = Detail.field(c.field, {c.x, detailTop, c.fieldWidth ? c.fieldWidth : c.width, detailHeight})
                                 .wrap(false)
                                 .fitWidth(c.fieldWidth ? c.fieldWidth : c.width);
        // Without a column the field stays unbound, and a derived layout sets its text in
        // Detail_Format, finding it by its name.
        if (!c.column.isEmpty())
            f.bind(c.column);
        if (!c.mask.isEmpty())
            f.mask(c.mask);
    }
    if (lineY >= 0)
        addRule(Detail, lineY, lineFrom, lineTo);
}

void ReportListLayout::addCountFooter(const QRect& caption, const QRect& count, const QRect& unit, int ruleY,
                                      const QString& countName, int ruleTo)
{
    GroupFooter1.label(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), caption).wrap(false);
    GroupFooter1.field(countName, count).count(report::Scope::Report).wrap(false).right();
    GroupFooter1.label(QStringLiteral("lbl件"), QStringLiteral("件"), unit).wrap(false);
    addRule(GroupFooter1, ruleY, 180, ruleTo);
}

} // namespace mainpanel::reports
