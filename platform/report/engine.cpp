// The layout run: sections placed band by band onto pages of the page model.
#include "error.h"
#include "fit.h"
#include "format.h"
#include "layout.h"
#include "render.h"

#include <algorithm>

namespace report {
namespace {

// Lays a report out in one pass over its rows. Engine::run() compares each row's group keys with
// those of the row before to close and open groups, and sends the report, group and detail
// sections through band(), which binds values, fires Format and calls place(). place() takes page
// breaks, moves the cursor y and has capture() turn controls into page items; startPage() and
// closePage() handle the page header and footer themselves. Handlers may change a section between
// these steps, so place() reads its height, visibility and break setting again after Format.
// Totals grow as Detail bands are placed.
bool breaksBefore(NewPage n) { return n == NewPage::Before || n == NewPage::BeforeAndAfter; }
bool breaksAfter(NewPage n) { return n == NewPage::After || n == NewPage::BeforeAndAfter; }

// Stands for "%2" in a page-number text until the number of pages is known.
const QChar pageCountMark(0xFDD0);

// A running sum, exact to four decimals (the precision of the suite's amounts); falls back
// to a double only for values with more decimals than that.
class Accumulator {
public:
    void reset() { *this = Accumulator(); }

    void add(const QVariant& v)
    {
        // A null value adds nothing to the sum; accumulate still counts its row, so 10, null and
        // 2.5 give a count of 3 and a sum of 12.5.
        if (!v.isValid() || v.isNull())
            return;
        const QString d = decimalText(v).value_or(QStringLiteral("0"));
        // Kept up from the first value on, even while the exact sum holds, so that a later switch
        // to the double has every earlier value in it.
        approx_ += d.toDouble();
        if (!exact_)
            return;
        const bool negative = d.startsWith(u'-');
        const QString digits = negative ? d.mid(1) : d;
        const int point = int(digits.indexOf(u'.'));
        const QString whole = point < 0 ? digits : digits.left(point);
        QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        // More than 13 whole digits also end the exact sum: 13 digits and 4 decimals make 17,
        // which a qint64 holds. Once exact_ is false it stays so until reset.
        if (fraction.size() > 4 || whole.size() > 13) {
            exact_ = false;
            return;
        }
        // Padding to four decimals gives every value the same scale: "-12.5" becomes "12" and
        // "5000", read as 125000 and subtracted.
        fraction.append(QString(4 - fraction.size(), u'0'));
        const qint64 scaled = (whole + fraction).toLongLong();
        scaled_ += negative ? -scaled : scaled;
    }

    QVariant sum() const
    {
        if (!exact_)
            return approx_;
        // A whole sum goes out as an integer and any other as a double: 125000 gives 12.5, 120000
        // gives the integer 12, and a sum with nothing added gives 0.
        if (scaled_ % 10000 == 0)
            return qlonglong(scaled_ / 10000);
        return double(scaled_) / 10000.0;
    }

private:
    qint64 scaled_ = 0;
    double approx_ = 0;
    bool exact_ = true;
};

} // namespace

// Holds the state of one run. It keeps raw pointers to the layout's controls, so the layout's
// sections must keep their controls until run() returns.
class Engine {
public:
    explicit Engine(Layout& layout) : L(layout) {}
    Document run();

private:
    // Where the rows come from: Records walks the layout's table, Unbound asks
    // ActiveReport_FetchData for one row at a time, Single lays out one Detail without any row
    // source.
    enum class Mode { Records, Unbound, Single };
    // The running total behind one summary control. For a Sum, prepare() picks one of column,
    // source or field, and accumulate() tests them in that order.
    struct SummaryState {
        Control* control = nullptr;
        Accumulator sum;
        qint64 count = 0;
        int column = -1;           // source column of the rows
        Control* source = nullptr; // or a detail control
        QString field;             // or an unbound field
    };

    int usedLevels() const;
    void prepare();
    bool firstRow();
    bool nextRow();
    std::vector<QVariant> groupKeys() const;
    void groupBegins(int level);
    void groupEnds(int level);

    void band(Section& s);
    void beforeFormat(Section& s);
    void place(Section& s);
    void breakPage();
    void startPage(bool byBreak);
    void closePage();
    void repeatHeader(int level);
    void capturePageHeader();
    void capture(Section& s, int top, bool atFront);
    int grow(Section& s);
    [[noreturn]] void doesNotFit(const Section& s, int height) const;
    void bind(Section& s);
    void bindSummaries(Section& s);
    void accumulate();
    void resetSummaries(Scope scope, int level);
    struct Handlers {
        void (Layout::*format)();
        void (Layout::*beforePrint)();
    };
    static Handlers handlersOf(const Section& s);
    void fireFormat(Section& s);
    void fireBeforePrint(Section& s);
    void guard();

    Layout& L;
    Document doc;
    Mode mode = Mode::Single;
    QSize paper;
    // Top of the next band, in twips from the top of the paper.
    int y = 0;
    // Lowest y a band may reach on this page: above the bottom margin and the page footer.
    int bodyBottom = 0;
    bool pageHasBand = false; // any band, repeated headers included
    bool pageHasBody = false; // a band of the page's own (not a repeated header)
    // A break that is owed but not taken yet. It waits for a band with a height, so that trailing
    // breaks or empty sections do not open blank pages.
    bool pendingBreak = false;
    bool startedByBreak = false;
    // The page header has its space reserved, but its items are not on the page yet.
    bool headerPending = false;
    int headerTop = 0;
    int levels = 0;
    int openLevels = 0; // groups whose header is out and whose footer is not
    qint64 bands = 0;
    bool pageCountUsed = false;
    int pageBands = 0; // bands captured on the page so far
    std::vector<SummaryState> summaries;
    // The fields of the band being placed that grew: their extra height, and how far what
    // lies below them moves (their own extra and the move of the field itself, when a grown
    // field above pushed it down).
    struct Grown {
        const Control* control;
        int extra;
        int reach;
    };
    std::vector<Grown> grown;
};

// Counts up to the highest level in use, gaps included: with only levels 1 and 3 set up the result
// is 3. The idle level 2 gets an invalid key, which equals itself from row to row, so it breaks
// only along with level 1.
int Engine::usedLevels() const
{
    int used = 0;
    for (int i = 0; i < Layout::maxGroups; ++i) {
        const Section& h = *L.headers_[i];
        const Section& f = *L.footers_[i];
        if (L.groups_[i].used_ || h.height_ > 0 || f.height_ > 0 || !h.controls_.empty()
            || !f.controls_.empty())
            used = i + 1;
    }
    return used;
}

// Resolves column names to indexes once and reports unknown ones before any page exists. Must run
// after mode and levels are set; bind() uses the indexes unchecked.
void Engine::prepare()
{
    Section* all[] = {&L.ReportHeader, &L.PageHeader, &L.GroupHeader1, &L.GroupHeader2,
                      &L.GroupHeader3, &L.GroupHeader4, &L.Detail, &L.GroupFooter1,
                      &L.GroupFooter2, &L.GroupFooter3, &L.GroupFooter4, &L.PageFooter,
                      &L.ReportFooter};
    summaries.clear();
    for (Section* s : all) {
        for (const auto& c : s->controls_) {
            c->columnIndex_ = -1;
            if (!c->column_.isEmpty() && mode == Mode::Records) {
                c->columnIndex_ = L.records_.columnIndex(c->column_);
                if (c->columnIndex_ < 0)
                    throw Error(QStringLiteral("%1.%2 is bound to %3, which the rows do not have")
                                    .arg(s->name_, c->name_, c->column_));
            }
            if (c->summary_.func == Control::Summary::None)
                continue;
            SummaryState st;
            st.control = c.get();
            if (c->summary_.func == Control::Summary::Sum) {
                const QString& src = c->summary_.source;
                // A name that is both a column and a detail control means the column. In Unbound
                // mode an unknown name is taken for a field, as the fields are only known once
                // rows are fetched.
                if (mode == Mode::Records && L.records_.columnIndex(src) >= 0)
                    st.column = L.records_.columnIndex(src);
                else if (Control* d = L.Detail.find(src))
                    st.source = d;
                else if (mode == Mode::Unbound)
                    st.field = src;
                else
                    throw Error(QStringLiteral("%1.%2 sums %3, which is neither a column nor a detail control")
                                    .arg(s->name_, c->name_, src));
            }
            summaries.push_back(std::move(st));
        }
    }
    for (int i = 0; i < levels; ++i) {
        const QString& col = L.groups_[i].column_;
        if (!col.isEmpty() && mode == Mode::Records && L.records_.columnIndex(col) < 0)
            throw Error(QStringLiteral("group %1 breaks on %2, which the rows do not have").arg(i + 1).arg(col));
    }
}

// Makes the first row current before the first page is started, so that the page header and report
// header can already print its values. Without rows current_ stays at -1.
bool Engine::firstRow()
{
    switch (mode) {
    case Mode::Records:
        if (L.records_.rowCount() == 0)
            return false;
        L.current_ = 0;
        return true;
    case Mode::Unbound: {
        bool eof = false;
        L.ActiveReport_FetchData(eof);
        if (eof)
            return false;
        L.current_ = 0;
        return true;
    }
    case Mode::Single:
        return true;
    }
    return false;
}

// Moves on only when there is another row. At the end current_ stays on the last one, which the
// closing group footers and the report footer then print.
bool Engine::nextRow()
{
    switch (mode) {
    case Mode::Records:
        if (L.current_ + 1 >= L.records_.rowCount())
            return false;
        ++L.current_;
        return true;
    case Mode::Unbound: {
        bool eof = false;
        L.ActiveReport_FetchData(eof);
        if (eof)
            return false;
        ++L.current_;
        return true;
    }
    case Mode::Single:
        return false;
    }
    return false;
}

// One key per level, so that run() can compare by index. A level's expression wins over its
// column, and a level with neither gets an invalid value as its place holder.
std::vector<QVariant> Engine::groupKeys() const
{
    std::vector<QVariant> keys;
    for (int i = 0; i < levels; ++i) {
        const Group& g = L.groups_[i];
        if (g.expression_)
            keys.push_back(g.expression_());
        else if (!g.column_.isEmpty())
            keys.push_back(L.value(g.column_));
        else
            keys.emplace_back();
    }
    return keys;
}

// Clears the level's totals before its header is bound. While the header is laid out only the
// outer levels count as open, so a page break taken for it repeats their headers and not this one
// as well.
void Engine::groupBegins(int level)
{
    resetSummaries(Scope::Group, level);
    openLevels = level - 1;
    band(*L.headers_[level - 1]);
    openLevels = level;
}

// The level still counts as open while its footer is laid out: a footer pushed to a new page gets
// its group's repeating header above it.
void Engine::groupEnds(int level)
{
    openLevels = level;
    band(*L.footers_[level - 1]);
    openLevels = level - 1;
}

Document Engine::run()
{
    L.initialize();
    L.current_ = -1;
    L.pageNumber_ = 0;
    L.firstKey_.clear();
    L.lastKey_.clear();
    if (L.unbound_)
        L.fields_.clear();
    L.ActiveReport_ReportStart();

    // The page, the row source and the group levels are read after ReportStart, so what that
    // handler sets up still counts.
    paper = L.page_.size();
    doc = Document();
    doc.name = L.name_;
    doc.page = L.page_;
    doc.paper = paper;
    // Unbound wins over records when a layout has both.
    mode = L.unbound_ ? Mode::Unbound : L.hasRecords_ ? Mode::Records : Mode::Single;
    levels = usedLevels();
    prepare();
    resetSummaries(Scope::Report, 0);

    // Without a row the groups and the Detail are skipped, but the report header and footer still
    // make a page.
    const bool hasRow = firstRow();
    startPage(false);
    band(L.ReportHeader);
    if (hasRow) {
        std::vector<QVariant> previous;
        bool first = true;
        do {
            std::vector<QVariant> keys = groupKeys();
            // The outermost level to restart: 1 for the first row, 0 when no key changed. With
            // three levels and a change in the second key it is 2: footers 3 and 2 are laid out,
            // then headers 2 and 3. Inner groups restart even when their own key is the same.
            int from = first ? 1 : 0;
            for (int i = 0; !first && i < levels; ++i) {
                if (keys[size_t(i)] != previous[size_t(i)]) {
                    from = i + 1;
                    break;
                }
            }
            if (from > 0) {
                if (!first) {
                    // The footers belong to the rows that ended: they see the last of them.
                    const int row = L.current_;
                    if (mode == Mode::Records)
                        L.current_ = row - 1;
                    // Innermost first, the reverse of the order in which the headers opened.
                    for (int l = levels; l >= from; --l)
                        groupEnds(l);
                    L.current_ = row;
                }
                for (int l = from; l <= levels; ++l)
                    groupBegins(l);
            }
            band(L.Detail);
            previous = std::move(keys);
            first = false;
        } while (nextRow());
        for (int l = levels; l >= 1; --l)
            groupEnds(l);
    }
    band(L.ReportFooter);
    closePage();
    // A page opened by a break that nothing was laid out on afterwards is not a page.
    if (doc.pages.size() > 1 && startedByBreak && !pageHasBody)
        doc.pages.pop_back();

    // Done after an empty last page has been dropped, so that the total counts only the pages that
    // remain. The flag saves a walk over every item when no text asks for it.
    if (pageCountUsed) {
        const QString total = QString::number(doc.pageCount());
        for (Page& p : doc.pages)
            for (Item& it : p.items)
                if (it.kind == Item::Text && it.text.contains(pageCountMark))
                    it.text.replace(pageCountMark, total);
    }
    L.ActiveReport_ReportEnd();
    doc.title = L.title_;
    // One key gives "Title A1", several give "Title A1～A9".
    if (!L.title_.isEmpty() && !L.firstKey_.isEmpty()) {
        doc.title += u' ' + L.firstKey_;
        if (L.lastKey_ != L.firstKey_)
            doc.title += u'～' + L.lastKey_;
    }
    // A member is not moved out by a plain return; without std::move all pages would be copied.
    // The engine is not used again after this.
    return std::move(doc);
}

// Called for each pass of a band and for each page started, so it stops both a section that keeps
// setting again_ and breaks that never let a page fill. The count runs over the whole layout, not
// per section.
void Engine::guard()
{
    if (++bands > 20'000'000 || doc.pages.size() > 200'000)
        throw Error(QStringLiteral("%1 does not come to an end (a section asks to be laid out again for ever)")
                        .arg(L.name_));
}

// Lays a section out once, and again for as long as a handler sets again_. The flags are cleared
// before each pass, or one request would repeat for ever. bind() comes before Format so that the
// handler sees the row's values and may replace them. A cancelled pass prints nothing and, for a
// Detail, adds nothing to the totals.
void Engine::band(Section& s)
{
    do {
        guard();
        s.again_ = false;
        s.cancelled_ = false;
        beforeFormat(s);
        bind(s);
        fireFormat(s);
        if (!s.cancelled_)
            place(s);
    } while (s.again_);
}

// A break asked for earlier is taken before the next band with a height is formatted, so
// that the band's handlers already run on the new page.
void Engine::beforeFormat(Section& s)
{
    // A page without a body band is already a fresh one; breaking again would leave it blank.
    const bool before = breaksBefore(s.newPage_) && pageHasBody;
    if (!pendingBreak && !before)
        return;
    // A hidden or flat section cannot start a page itself, so its break is passed on to the next
    // band that has a height.
    if (s.visible_ && s.height_ > 0)
        breakPage();
    else if (before)
        pendingBreak = true;
}

// Puts a formatted section on the page. The break tests of beforeFormat are repeated because
// Format may have changed the height, visibility or break setting; a break already taken there is
// not taken twice, as the new page has no body yet.
void Engine::place(Section& s)
{
    grown.clear();
    // Returns before accumulate(): a hidden Detail row stays out of counts and sums, while a
    // visible one of zero height is included.
    if (!s.visible_)
        return;
    const int h = std::max(0, s.height_) + grow(s);
    // The growth is this band's own: a page break taken for it closes the page and repeats
    // the headings on the next one, and those bands keep their designed heights.
    std::vector<Grown> own;
    own.swap(grown);
    if (breaksBefore(s.newPage_) && pageHasBody) {
        if (h > 0)
            breakPage();
        else
            pendingBreak = true;
    } else if (pendingBreak && h > 0) {
        breakPage();
    }
    // With bodyBottom at 14400, a band of 600 at y 14000 would end at 14600 and moves to the next
    // page; one of 400 ends exactly at the limit and stays. The first band of a page without
    // repeated headers is placed whatever its height, since another page would offer no more room.
    if (h > 0 && pageHasBand && y + h > bodyBottom) {
        // A page holding only the repeated headers is as empty as a page gets.
        if (!pageHasBody)
            doesNotFit(s, h);
        // The new page may carry repeated headers that take the room the band needs. Breaking
        // again would only repeat them, so this ends in an error.
        breakPage();
        if (pageHasBand && y + h > bodyBottom)
            doesNotFit(s, h);
    }

    const int top = y;
    y += h;
    const bool after = breaksAfter(s.newPage_); // read before BeforePrint may change it
    if (h > 0)
        pageHasBand = pageHasBody = true;
    // Counted only after the breaks above: the footer of the page just closed must not include
    // this row, and startPage has by then cleared the page totals it belongs to.
    if (s.kind_ == Section::Detail)
        accumulate();
    fireBeforePrint(s);
    if (s.kind_ == Section::Detail)
        bindSummaries(s); // running summaries of a detail include its own row
    grown.swap(own);
    capture(s, top, false);
    grown.clear();
    // The page header goes in after the first band with a height, so its BeforePrint runs once
    // that band's values are set.
    if (h > 0 && headerPending)
        capturePageHeader();
    if (after)
        pendingBreak = true;
}

// The extra height of a band whose fields can grow: the most any of them needs beyond its
// box, and a grown field below another grown one adds to it. Noted per field for capture,
// which lengthens the field and moves what lies below it.
int Engine::grow(Section& s)
{
    int most = 0;
    for (const auto& cp : s.controls_) {
        const Control& c = *cp;
        if (!c.canGrow_ || !c.visible_ || (c.kind_ != Control::Field && c.kind_ != Control::Label))
            continue;
        // A field that starts below the designed height is not printed, so its text must not
        // stretch the band.
        if (c.rect_.top() >= std::max(0, s.height_))
            continue; // not printed
        const bool wrap = c.wrap_.value_or(s.wrap_);
        const int width = c.rect_.width() - c.padLeft_ - c.padRight_;
        // Most values of a growing column take one line: those are known without laying them out.
        if (staysOneLine(c.effectiveFont(), width, c.rect_.height(), c.text_, wrap))
            continue;
        const int need = textHeight(c.effectiveFont(), width, c.text_, wrap);
        // Text needing 480 twips in a box of 240 gives an extra of 240. A field never shrinks
        // below its box.
        const int extra = need - c.rect_.height();
        if (extra <= 0)
            continue;
        grown.push_back({&c, extra, extra});
    }
    const auto bottomOf = [](const Grown& g) { return g.control->rect_.top() + g.control->rect_.height(); };
    // By bottom edge, so that a field standing above another has its final reach before the lower
    // one adds to it.
    std::sort(grown.begin(), grown.end(), [&](const Grown& a, const Grown& b) { return bottomOf(a) < bottomOf(b); });
    for (size_t i = 0; i < grown.size(); ++i) {
        // Fields side by side do not add up, stacked ones do. A field from 0 to 240 growing by 240
        // over one from 240 to 480 growing by 480 gives the lower a reach of 720, and the band
        // grows by 720.
        for (size_t j = 0; j < i; ++j)
            if (bottomOf(grown[j]) <= grown[i].control->rect_.top())
                grown[i].reach = std::max(grown[i].reach, grown[j].reach + grown[i].extra);
        most = std::max(most, grown[i].reach);
    }
    return most;
}

void Engine::doesNotFit(const Section& s, int height) const
{
    throw Error(QStringLiteral("%1: %2 (%3 twips) does not fit on a page below its headings; the margins leave too little room")
                    .arg(L.name_, s.name_)
                    .arg(height));
}

// Closes the page, opens the next and repeats the headers of the open groups, outermost first.
// openLevels must be right at this point; groupBegins and groupEnds set it around their bands.
void Engine::breakPage()
{
    closePage();
    startPage(true);
    for (int l = 1; l <= openLevels; ++l)
        if (L.groups_[l - 1].repeat_)
            repeatHeader(l);
}

// Opens a page and reserves the header's space. The page is added before any handler or capture
// runs, because capture() writes to the last page of the document.
void Engine::startPage(bool byBreak)
{
    guard();
    Page p;
    p.number = doc.pageCount() + 1;
    // Pages of one layout hold about as many items as the page before.
    p.items.reserve(doc.pages.empty() ? 64 : doc.pages.back().items.size() + 16);
    doc.pages.push_back(std::move(p));
    L.pageNumber_ = doc.pageCount();
    y = doc.page.topMargin;
    pageHasBand = pageHasBody = pendingBreak = false;
    pageBands = 0;
    startedByBreak = byBreak;
    // Page totals start anew here, after closePage has bound the old page's footer with them.
    resetSummaries(Scope::Page, 0);
    L.ActiveReport_PageStart();

    const Section& f = L.PageFooter;
    // Read after PageStart, so that the handler can still hide or resize the footer. Paper 16838
    // high with a bottom margin of 720 and a footer of 400 leaves bands down to 15718.
    bodyBottom = paper.height() - doc.page.bottomMargin - (f.visible_ ? std::max(0, f.height_) : 0);

    Section& h = L.PageHeader;
    h.again_ = h.cancelled_ = false;
    bind(h);
    fireFormat(h);
    // The height is taken after Format, which may change it. Only the space is claimed now; the
    // items follow in capturePageHeader.
    headerPending = !h.cancelled_ && h.visible_ && h.height_ > 0;
    if (headerPending) {
        headerTop = y;
        y += h.height_;
    }
}

void Engine::capturePageHeader()
{
    headerPending = false;
    fireBeforePrint(L.PageHeader);
    capture(L.PageHeader, headerTop, true);
}

// Finishes the page: a header still waiting because no band with a height came is put in first,
// then the footer is laid out up from the bottom margin. The page totals must still stand here, so
// this runs before startPage.
void Engine::closePage()
{
    if (headerPending)
        capturePageHeader();
    Section& f = L.PageFooter;
    f.again_ = f.cancelled_ = false;
    bind(f);
    fireFormat(f);
    if (!f.cancelled_ && f.visible_ && f.height_ > 0) {
        const int top = paper.height() - doc.page.bottomMargin - f.height_;
        fireBeforePrint(f);
        capture(f, top, false);
    }
    L.ActiveReport_PageEnd();
}

// Prints an open group's header again at the top of a new page. Its Format and BeforePrint
// handlers run again, and the group's totals are not reset, so they go on across the break.
void Engine::repeatHeader(int level)
{
    Section& h = *L.headers_[level - 1];
    h.again_ = h.cancelled_ = false;
    bind(h);
    fireFormat(h);
    if (h.cancelled_ || !h.visible_ || h.height_ <= 0)
        return;
    const int top = y;
    y += h.height_;
    // Only pageHasBand is set, not pageHasBody: a page with nothing but repeated headers still
    // counts as empty when breaks are decided and when run() drops a last page.
    pageHasBand = true;
    fireBeforePrint(h);
    capture(h, top, false);
}

// Loads the current row into the bound controls. Text a handler set on such a control is
// overwritten at the next pass, so it has to be set in each Format. Controls without a column keep
// what they have.
void Engine::bind(Section& s)
{
    for (const auto& c : s.controls_) {
        if (!c->column_.isEmpty()) {
            QVariant v;
            if (mode == Mode::Records) {
                // Without rows current_ is -1, and the control gets an invalid value instead of a
                // read outside the table.
                if (L.current_ >= 0 && L.current_ < L.records_.rowCount())
                    v = L.records_.at(c->columnIndex_, L.current_);
            } else {
                v = L.fields_.value(c->column_);
            }
            c->value_ = v;
            c->text_ = formatMask(v, c->mask_);
        }
    }
    bindSummaries(s);
}

// Shows the totals as they stand at this moment. A group total in its own group's header is
// therefore 0 at first, as groupBegins has just cleared it, and is complete only in the footer.
void Engine::bindSummaries(Section& s)
{
    for (SummaryState& st : summaries) {
        if (&st.control->section_ != &s)
            continue;
        const QVariant v = st.control->summary_.func == Control::Summary::Count
                               ? QVariant(qlonglong(st.count))
                               : st.sum.sum();
        st.control->setValue(v);
    }
}

// Adds the current row to every summary, whatever its scope or section; scopes differ only in when
// resetSummaries clears them. A summed detail control is read after bind and Format, so a value
// Format has set is the one added.
void Engine::accumulate()
{
    for (SummaryState& st : summaries) {
        ++st.count;
        if (st.control->summary_.func != Control::Summary::Sum)
            continue;
        if (st.column >= 0)
            st.sum.add(L.records_.at(st.column, L.current_));
        else if (st.source)
            st.sum.add(st.source->value_);
        else
            st.sum.add(L.fields_.value(st.field));
    }
}

void Engine::resetSummaries(Scope scope, int level)
{
    for (SummaryState& st : summaries) {
        const auto& sm = st.control->summary_;
        if (sm.scope != scope)
            continue;
        // Only the level that begins is cleared; an outer level's totals run on. A summary with
        // level 0 belongs to level 1.
        if (scope == Scope::Group && std::max(1, sm.level) != level)
            continue;
        st.sum.reset();
        st.count = 0;
    }
}

// Turns the section's visible controls into items at their place on the page, applying the growth
// noted in grown, which must belong to this band or be empty.
void Engine::capture(Section& s, int top, bool atFront)
{
    int extraHeight = 0;
    for (const Grown& g : grown)
        extraHeight = std::max(extraHeight, g.reach);
    const int h = std::max(0, s.height_) + extraHeight;
    // What moves down below a grown field, and how far a grown field itself reaches. A rule
    // moves by its ends: one drawn down beside a grown field (a cell's side) lengthens with it,
    // and so does a box's side.
    const auto shiftAt = [&](const Control& c, int y) {
        // The largest reach of the grown fields that end at or above this height. With a field
        // from 0 to 240 reaching 240 further, a rule at 240 moves to 480, and an upright from 0 to
        // 240 keeps its top and ends at 480.
        int shift = 0;
        for (const Grown& g : grown)
            if (g.control != &c && y >= g.control->rect_.top() + g.control->rect_.height())
                shift = std::max(shift, g.reach);
        return shift;
    };
    // The field's own extra only; what grown fields above add to its reach has already moved it
    // through shiftAt.
    const auto extraOf = [&](const Control& c) {
        for (const Grown& g : grown)
            if (g.control == &c)
                return g.extra;
        return 0;
    };
    const int bottom = top + h;
    const int left = doc.page.leftMargin;
    const QRect bandArea(0, top, paper.width(), h);
    // A number shared by all items of this band and unique on the page, by which the fit check
    // tells bands apart. The page header is numbered when captured, not by its position.
    const int band = ++pageBands;
    std::vector<Item> front;
    std::vector<Item>& out = atFront ? front : doc.pages.back().items;
    // Where this band's items begin, so that the spacing steps at the end leave earlier bands
    // alone. A header going to the front is built in a list of its own and starts at 0.
    const size_t first = out.size();
    for (const auto& cp : s.controls_) {
        const Control& c = *cp;
        if (!c.visible_)
            continue;
        Item it;
        it.name = c.name_;
        it.section = s.name_;
        it.weight = c.weight_;
        it.color = c.color_;
        it.penStyle = c.style_;
        it.band = band;
        switch (c.kind_) {
        case Control::Label:
        case Control::Field: {
            QString text = c.text_;
            if (c.pagePattern_) {
                text = *c.pagePattern_;
                text.replace(QStringLiteral("%1"), QString::number(L.pageNumber_));
                if (text.contains(QStringLiteral("%2"))) {
                    // The total is not known before the last page, so a mark stands in for it and
                    // run() replaces it.
                    text.replace(QStringLiteral("%2"), QString(pageCountMark));
                    pageCountUsed = true;
                }
            }
            // Comes before the test for empty text, so the key is noted even when the control
            // prints nothing.
            if (!L.keyControl_.isEmpty() && c.name_ == L.keyControl_)
                L.noteKey(text);
            // An empty text is still printed when it has a border or a background, which a table
            // cell needs.
            if (text.isEmpty() && c.borderSides_ == NoSides && !c.back_.isValid())
                continue;
            it.kind = Item::Text;
            it.rect = c.rect_.translated(left, top);
            it.text = text;
            // The value and mask go along for values that are not strings, so that the number
            // check can compare the printed text with what they would give.
            if (!c.pagePattern_ && c.value_.isValid() && !c.value_.isNull() && c.value_.typeId() != QMetaType::QString) {
                it.value = c.value_;
                it.mask = c.mask_;
            }
            it.font = c.effectiveFont();
            it.align = c.align_;
            it.wrap = c.wrap_.value_or(c.section_.wrap_);
            it.fitWidth = c.fitWidth_;
            it.padLeft = c.padLeft_;
            it.padRight = c.padRight_;
            it.back = c.back_;
            it.sides = c.borderSides_;
            break;
        }
        case Control::Line:
            it.kind = Item::Line;
            it.p1 = c.p1_ + QPoint(left, top);
            it.p2 = c.p2_ + QPoint(left, top);
            it.rect = QRect(it.p1, it.p2).normalized();
            break;
        case Control::Box:
            it.kind = Item::Box;
            it.rect = c.rect_.translated(left, top);
            it.back = c.fill_;
            it.sides = c.borderSides_ == NoSides ? AllSides : c.borderSides_;
            it.shape = c.shape_;
            it.radius = c.radius_;
            break;
        case Control::Picture:
            if (c.image_.isNull())
                continue;
            it.kind = Item::Picture;
            it.rect = c.rect_.translated(left, top);
            // QImage shares its pixels, so a picture repeated on every band does not copy them.
            it.image = std::make_shared<const QImage>(c.image_);
            it.sizing = c.sizing_;
            break;
        }
        if (!grown.empty() && c.kind_ == Control::Line) {
            it.p1.ry() += shiftAt(c, c.p1_.y());
            it.p2.ry() += shiftAt(c, c.p2_.y());
            it.rect = QRect(it.p1, it.p2).normalized();
        } else if (!grown.empty()) {
            const int shift = shiftAt(c, c.rect_.top());
            it.rect.translate(0, shift);
            // A box round a grown field holds it: its bottom moves as the rules' ends do.
            const int longer = c.kind_ == Control::Box ? shiftAt(c, c.rect_.top() + c.rect_.height()) - shift : extraOf(c);
            it.rect.setHeight(it.rect.height() + longer);
        }
        // What lies below the band is not printed; what reaches past it is cut at its bottom.
        if (it.rect.top() >= bottom)
            continue;
        // Done after growth has set the final box, since the text is shrunk to that size.
        if (c.shrinkFloor_ > 0 && it.isText())
            shrinkToFit(it, c.shrinkFloor_);
        if (it.rect.top() + it.rect.height() > bottom)
            it.clip = bandArea;
        out.push_back(std::move(it));
    }
    // Two texts of the band on one line keep a blank between them.
    keepApart(out, first);
    keepOffRules(out, first);
    if (atFront) {
        // The header is captured after the first band but stands ahead of the page's other items
        // in the list.
        auto& items = doc.pages.back().items;
        items.insert(items.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
    }
}

// The Format and BeforePrint handlers of a section (pointers to the virtual functions).
Engine::Handlers Engine::handlersOf(const Section& s)
{
    using L = Layout;
    static const Handlers headers[Layout::maxGroups] = {
        {&L::GroupHeader1_Format, &L::GroupHeader1_BeforePrint}, {&L::GroupHeader2_Format, &L::GroupHeader2_BeforePrint},
        {&L::GroupHeader3_Format, &L::GroupHeader3_BeforePrint}, {&L::GroupHeader4_Format, &L::GroupHeader4_BeforePrint}};
    static const Handlers footers[Layout::maxGroups] = {
        {&L::GroupFooter1_Format, &L::GroupFooter1_BeforePrint}, {&L::GroupFooter2_Format, &L::GroupFooter2_BeforePrint},
        {&L::GroupFooter3_Format, &L::GroupFooter3_BeforePrint}, {&L::GroupFooter4_Format, &L::GroupFooter4_BeforePrint}};
    switch (s.kind_) {
    case Section::ReportHeader: return {&L::ReportHeader_Format, &L::ReportHeader_BeforePrint};
    case Section::PageHeader: return {&L::PageHeader_Format, &L::PageHeader_BeforePrint};
    case Section::Detail: return {&L::Detail_Format, &L::Detail_BeforePrint};
    case Section::PageFooter: return {&L::PageFooter_Format, &L::PageFooter_BeforePrint};
    case Section::ReportFooter: return {&L::ReportFooter_Format, &L::ReportFooter_BeforePrint};
    case Section::GroupHeader: return headers[s.level_ - 1];
    case Section::GroupFooter: return footers[s.level_ - 1];
    }
    return {};
}

void Engine::fireFormat(Section& s) { (L.*handlersOf(s).format)(); }

void Engine::fireBeforePrint(Section& s) { (L.*handlersOf(s).beforePrint)(); }

// Each run gets a new engine, so a layout can be run again with other records: nothing of the
// previous pages, totals or breaks carries over.
Document Layout::run()
{
    Engine e(*this);
    return e.run();
}

} // namespace report
