#pragma once
// Banded report layouts.
//
// A layout is a class derived from report::Layout. Its constructor declares the page and the
// sections with their controls, in twips, as the layout's description gives them:
//
//     class rpt銀行名冊資料表 : public report::Layout {
//     public:
//         rpt銀行名冊資料表() : Layout("rpt銀行名冊資料表")
//         {
//             setDefaultFont("新細明體", 12);
//             group(1).repeatHeader();                  // no key: one group, heading on every page
//             GroupHeader1.setHeight(2280);
//             Detail.setHeight(300);
//             Detail.field("txt銀行代號", {180, 30, 1170, 270}).bind("銀行代號");
//             GroupFooter1.field("txt筆數", {1440, 90, 630, 360}).count(report::Scope::Group, 1);
//         }
//         report::Control& txt頁次 = GroupHeader1.field("txt頁次", {10080, 1425, 720, 360});
//     protected:
//         void ActiveReport_ReportStart() override
//         {
//             page().setMargins(400, 500, 400, 1000);
//             頁數 = 0;
//         }
//         void GroupHeader1_Format() override { txt頁次.setValue(++頁數); }
//     private:
//         int 頁數 = 0;
//     };
//
// Preview, print and PDF (preview.h, render.h): report::preview(layout, window) lays out and
// shows the modal window "預覽列印"; report::printWithDialog(layout, window) lays out and
// prints after the printer dialog (false when cancelled); report::writePdf(layout.run(),
// path) writes a file. Tests read the page model that layout.run() returns.
//
// Data comes one of three ways:
//   - setRecords(table): rows of a query the layout ran (usually in ActiveReport_Initialize) or
//     the array a window handed over; the detail is laid out once per row, bound fields take
//     the row's columns, groups break on their key columns;
//   - setUnbound(): ActiveReport_FetchData(eof) is asked for every row, the layout keeps its
//     own counter and fills fields in code (setField for bound fields and group keys);
//   - neither: the detail is laid out once; a Detail_Format that calls Detail.layOutAgain()
//     gets another pass after this one, and a pass that calls Detail.cancel() prints nothing.
//
// Order of events in a run: ActiveReport_Initialize (once, before the first run), then per run
// ActiveReport_ReportStart, ReportHeader, and for each page ActiveReport_PageStart and
// PageHeader_Format; per row the group footers of the groups that end (innermost first), the
// headers of the groups that begin (outermost first), then Detail_Format and
// Detail_BeforePrint; at the end the remaining footers, ReportFooter, the last PageFooter and
// ActiveReport_ReportEnd.
//   - Bound fields take their values before the section's Format event, which may then change
//     any value, visibility, the section's height and its page break.
//   - A band is placed after its Format event, reading the section's height and its
//     NewPage setting then; BeforePrint follows and may still change values. A NewPage set in
//     BeforePrint therefore applies from the next band of the section on.
//   - A break asked for after a band starts the new page before the next band with a height
//     is formatted, so page-header counters see the band on its own page. No page is started
//     for nothing: a break after the last band is dropped.
//   - The page header is formatted when its page starts; its controls are taken from the page
//     once the first band of the page has been laid out, so a page header filled from the rows
//     shows the rows of its page. The page footer is formatted when its page closes.
//   - A group header with repeatHeader() is laid out again, with its Format event, at the top
//     of every further page of its group.
//   - Controls lying below a band's height are not printed; controls that reach past it are
//     cut at the band's bottom. That is how one detail section prints an ordinary line or a
//     taller closing block.
//   - A field that can grow (Control::canGrow) takes the height its text needs, measured as
//     the painter wraps it; the band grows by the difference, the controls below the field
//     move down with it, and the band goes to the next page when it no longer fits. Page
//     headers and footers keep their heights.
//   - A band that does not fit on a fresh page below the headers repeated there stops the
//     run with report::Error: no further page would hold it.
#include "document.h"
#include "paper.h"
#include "table.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

class Engine;
class Layout;
class Section;

enum class NewPage { None, Before, After, BeforeAndAfter };
// What a summary field adds up: the whole report, the current page, or the current group of
// a level (1 = outermost).
enum class Scope { Report, Page, Group };

class Control {
public:
    enum Kind { Label, Field, Line, Box, Picture };

    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }
    Section& section() const { return section_; }

    // Design. Each returns the control, so that a declaration reads as one statement; they
    // may be used at run time too.
    Control& at(const QRect& r); // left, top, width, height within the section
    Control& font(const QString& family, double size);
    Control& size(double points);
    Control& bold(bool on = true);
    Control& italic(bool on = true);
    Control& underline(bool on = true);
    Control& align(Qt::Alignment a); // horizontal and vertical; left and top by default
    Control& left();
    Control& center();
    Control& right();
    Control& color(const QColor& c);
    Control& back(const QColor& c); // background fill of a label or field
    Control& border(int weight = 1, int sides = AllSides);
    Control& wrap(bool on); // texts wrap inside their box unless told not to (Section::setWrap)
    // A text that does not wrap and is wider than this (twips from its box's left edge) is
    // narrowed to it: for a box the next one overlaps, so that their texts never touch.
    Control& fitWidth(int twips);
    // Keeps a blank inside the box on either side (twips): the text is laid out, wraps and
    // grows in the box less these, clear of a neighbour's text that may reach its edge.
    Control& keepClear(int left, int right = 0);
    // A text that does not fit its box at its size prints at the largest size, in half-point
    // steps down to minPoints, at which it does (wrapping onto the lines the box's height
    // holds); at minPoints it is narrowed as well. For boxes that can neither grow nor widen.
    Control& shrinkToFit(double minPoints = 6);
    // The box grows downwards to the height its text needs (a remark of several lines prints
    // whole); it never shrinks below its designed height.
    Control& canGrow(bool on = true);
    bool grows() const { return canGrow_; }
    Control& weight(int lineWeight);
    Control& style(Qt::PenStyle s);
    Control& fill(const QColor& c); // inside of a box
    Control& shape(Shape s, int radius = 0);
    Control& sizing(PictureSizing s);
    Control& mask(const QString& m); // number mask applied to values (format.h)
    Control& bind(const QString& column);
    // Summaries: the sum of a column of the rows or of a detail control's values, or the
    // number of detail bands, over a scope. In a footer the total of the scope that ends, in
    // other sections the running total so far.
    Control& sum(const QString& source, Scope scope = Scope::Report, int level = 0);
    Control& count(Scope scope = Scope::Report, int level = 0);
    // The page number; %1 is the page, %2 the number of pages of the document.
    Control& pageNumber(const QString& pattern = QStringLiteral("%1"));
    Control& hide();
    Control& show();

    // Run time.
    void setText(const QString& t);   // printed as it stands
    void setValue(const QVariant& v); // printed through the mask
    QString text() const { return text_; }
    QVariant value() const { return value_; }
    void setVisible(bool on) { visible_ = on; }
    bool isVisible() const { return visible_; }
    void setPicture(const QImage& image) { image_ = image; }
    void setLine(QPoint from, QPoint to);

    QRect rect() const { return rect_; }
    QPoint from() const { return p1_; }
    QPoint to() const { return p2_; }
    QString dataField() const { return column_; }
    QString maskText() const { return mask_; }
    int lineWeight() const { return weight_; }
    QColor foreColor() const { return color_; }
    // The font as printed: the control's own face and size, or the layout's default.
    Font effectiveFont() const;

    Control(Section& section, Kind kind, QString name); // made by Section

private:
    friend class Engine;
    struct Summary {
        enum Func { None, Sum, Count } func = None;
        Scope scope = Scope::Report;
        int level = 0;
        QString source;
    };

    Section& section_;
    Kind kind_;
    QString name_;
    QRect rect_;
    QPoint p1_, p2_;
    QString family_; // empty: the layout's default
    double size_ = 0; // 0: the layout's default
    bool bold_ = false, italic_ = false, underline_ = false;
    Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
    QColor color_ = Qt::black;
    QColor back_;
    int borderSides_ = NoSides;
    int weight_ = 1;
    Qt::PenStyle style_ = Qt::SolidLine;
    std::optional<bool> wrap_; // none: as its section says
    int fitWidth_ = 0;
    int padLeft_ = 0, padRight_ = 0;
    double shrinkFloor_ = 0; // > 0: shrinks to fit, not below these points
    bool canGrow_ = false;
    QColor fill_;
    Shape shape_ = Shape::Rectangle;
    int radius_ = 0;
    QImage image_;
    PictureSizing sizing_ = PictureSizing::Zoom;
    QString mask_;
    QString column_;
    Summary summary_;
    std::optional<QString> pagePattern_;
    bool visible_ = true;
    QString text_;
    QVariant value_;
    int columnIndex_ = -1; // the bound column in the current run
};

class Section {
public:
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }
    int level() const { return level_; } // group level, 0 for the other sections
    Layout& layout() const { return owner_; }

    void setHeight(int twips) { height_ = twips; }
    int height() const { return height_; }
    // An invisible section prints nothing; its events still run.
    void setVisible(bool on) { visible_ = on; }
    bool isVisible() const { return visible_; }
    void setNewPage(NewPage n) { newPage_ = n; }
    NewPage newPage() const { return newPage_; }
    // Whether the texts of the section's labels and fields wrap where a control does not
    // say so itself (Control::wrap); they do unless told. A heading whose texts all stand on
    // one line says it here once.
    void setWrap(bool on) { wrap_ = on; }
    bool wraps() const { return wrap_; }
    // From a Format handler: lay this section out once more after this pass (same row).
    void layOutAgain() { again_ = true; }
    // From a Format handler: this pass prints nothing.
    void cancel() { cancelled_ = true; }

    Control& label(const QString& name, const QString& caption, const QRect& r);
    Control& field(const QString& name, const QRect& r);
    Control& line(const QString& name, QPoint from, QPoint to, int weight = 1);
    Control& box(const QString& name, const QRect& r, int weight = 1);
    Control& picture(const QString& name, const QRect& r, const QImage& image = QImage());
    // The same with the name, caption and column in UTF-8, as a layout writes them in its
    // constructor; a field given a column is bound to it.
    Control& label(const char* name, const char* caption, const QRect& r);
    Control& label(const char* name, const QString& caption, const QRect& r);
    Control& field(const char* name, const QRect& r);
    Control& field(const char* name, const char* column, const QRect& r);

    // The control of that name; throws report::Error when there is none.
    Control& operator[](const QString& name) const;
    Control& operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    Control* find(const QString& name) const { return byName_.value(name, nullptr); }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    Section(Layout& owner, Kind kind, int level, QString name); // made by Layout
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

private:
    friend class Engine;
    Control& add(Control::Kind kind, const QString& name);

    Layout& owner_;
    Kind kind_;
    int level_;
    QString name_;
    int height_ = 0;
    bool visible_ = true;
    bool wrap_ = true;
    NewPage newPage_ = NewPage::None;
    bool again_ = false;
    bool cancelled_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    QHash<QString, Control*> byName_;
};

class Group {
public:
    // The group breaks when the value changes; without a key the group spans the report.
    Group& key(const QString& column);
    Group& key(std::function<QVariant()> expression);
    // The header is laid out again at the top of every further page of the group.
    Group& repeatHeader(bool on = true);
    bool repeatsHeader() const { return repeat_; }

private:
    friend class Engine;
    friend class Layout;
    QString column_;
    std::function<QVariant()> expression_;
    bool repeat_ = false;
    bool used_ = false;
};

class Layout {
public:
    static constexpr int maxGroups = 4;

    explicit Layout(QString name = QString());
    virtual ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const QString& name() const { return name_; }

    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }
    // Face and size of every control that does not name its own.
    void setDefaultFont(const QString& family, double size);
    const Font& defaultFont() const { return defaultFont_; }

    // Group 1 is the outermost. A level is part of the run once it is used here or its
    // header or footer has a height or controls; the levels above a used one are used too.
    Group& group(int level);
    Section& groupHeader(int level);
    Section& groupFooter(int level);

    void setRecords(Table rows);
    const Table& records() const { return records_; }
    void setUnbound(bool on = true) { unbound_ = on; }
    // Unbound rows: the value of a field of the row just fetched (bound fields, group keys).
    void setField(const QString& name, const QVariant& value) { fields_.insert(name, value); }

    // State of the run, for the event handlers.
    int currentRecord() const { return current_; } // row index, -1 before the first
    bool hasMoreRecords() const;                    // rows after the current one
    QVariant value(const QString& column) const;    // of the current row (or unbound field)
    QString text(const QString& column) const;      // the same as printed text, null as ""
    int pageNumber() const { return pageNumber_; }

    // The document's caption ("送貨簽認單"); with the keys noted during a run it becomes the
    // document's title: "caption key", or "caption first～last" over several documents.
    // The text the key control prints is noted each time it is laid out.
    void setTitle(const QString& caption, const QString& keyControl = QString())
    {
        title_ = caption;
        keyControl_ = keyControl;
    }
    const QString& title() const { return title_; }
    // Notes the key of the document being laid out (its note's, order's or invoice's number),
    // for a key the page does not print; empty texts are passed over.
    void noteKey(const QString& key);

    // Runs ActiveReport_Initialize unless it ran already; run() calls it when needed.
    void initialize();
    // Lays the layout out. Each run starts afresh with ActiveReport_ReportStart.
    Document run();

    Section ReportHeader;
    Section PageHeader;
    Section GroupHeader1, GroupHeader2, GroupHeader3, GroupHeader4;
    Section Detail;
    Section GroupFooter1, GroupFooter2, GroupFooter3, GroupFooter4;
    Section PageFooter;
    Section ReportFooter;

protected:
    virtual void ActiveReport_Initialize() {}
    virtual void ActiveReport_ReportStart() {}
    virtual void ActiveReport_ReportEnd() {}
    virtual void ActiveReport_FetchData(bool& eof) { eof = true; }
    virtual void ActiveReport_PageStart() {}
    virtual void ActiveReport_PageEnd() {}
    virtual void ReportHeader_Format() {}
    virtual void ReportHeader_BeforePrint() {}
    virtual void PageHeader_Format() {}
    virtual void PageHeader_BeforePrint() {}
    virtual void GroupHeader1_Format() {}
    virtual void GroupHeader1_BeforePrint() {}
    virtual void GroupHeader2_Format() {}
    virtual void GroupHeader2_BeforePrint() {}
    virtual void GroupHeader3_Format() {}
    virtual void GroupHeader3_BeforePrint() {}
    virtual void GroupHeader4_Format() {}
    virtual void GroupHeader4_BeforePrint() {}
    virtual void Detail_Format() {}
    virtual void Detail_BeforePrint() {}
    virtual void GroupFooter1_Format() {}
    virtual void GroupFooter1_BeforePrint() {}
    virtual void GroupFooter2_Format() {}
    virtual void GroupFooter2_BeforePrint() {}
    virtual void GroupFooter3_Format() {}
    virtual void GroupFooter3_BeforePrint() {}
    virtual void GroupFooter4_Format() {}
    virtual void GroupFooter4_BeforePrint() {}
    virtual void PageFooter_Format() {}
    virtual void PageFooter_BeforePrint() {}
    virtual void ReportFooter_Format() {}
    virtual void ReportFooter_BeforePrint() {}

private:
    friend class Engine;
    QString name_;
    QString title_;
    QString keyControl_;
    QString firstKey_, lastKey_;
    PageSetup page_;
    Font defaultFont_{QStringLiteral("新細明體"), 10};
    Group groups_[maxGroups];
    Section* headers_[maxGroups];
    Section* footers_[maxGroups];
    Table records_;
    bool hasRecords_ = false;
    bool unbound_ = false;
    QHash<QString, QVariant> fields_;
    bool initialized_ = false;
    int current_ = -1;
    int pageNumber_ = 0;
};

} // namespace report
