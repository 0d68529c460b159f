/*
 * Keeps the description of a banded report and the state its handlers read while it runs. A Layout
 * holds its sections and groups, each Section owns its controls and finds them by name, and a
 * Control stores how it looks and what it shows. Most setters just store and return the object for
 * chaining; values are turned into text at once, through formatMask. Nothing is placed or drawn
 * here. The data calls at the end answer from the current row of the records or, for unbound
 * layouts, from the fields set in code.
 */
#include "layout.h"

#include "error.h"
#include "format.h"

#include <algorithm>

namespace report {

// ---- Control

Control::Control(Section& section, Kind kind, QString name)
    : section_(section), kind_(kind), name_(std::move(name))
{
}

Control& Control::at(const QRect& r)
{
    rect_ = r;
    return *this;
}

Control& Control::font(const QString& family, double size)
{
    family_ = family;
    size_ = size;
    return *this;
}

// Zero or less means no size of its own: effectiveFont then uses the layout's default.
Control& Control::size(double points)
{
    size_ = points;
    return *this;
}

Control& Control::bold(bool on)
{
    bold_ = on;
    return *this;
}

Control& Control::italic(bool on)
{
    italic_ = on;
    return *this;
}

Control& Control::underline(bool on)
{
    underline_ = on;
    return *this;
}

// An axis the argument leaves out keeps its present setting, so left(), center() and right() do
// not disturb the vertical alignment: align(Qt::AlignVCenter) followed by right() gives right and
// vertically centred.
Control& Control::align(Qt::Alignment a)
{
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= align_ & Qt::AlignHorizontal_Mask;
    if (!(a & Qt::AlignVertical_Mask))
        a |= align_ & Qt::AlignVertical_Mask;
    align_ = a;
    return *this;
}

Control& Control::left() { return align(Qt::AlignLeft); }
Control& Control::center() { return align(Qt::AlignHCenter); }
Control& Control::right() { return align(Qt::AlignRight); }

Control& Control::color(const QColor& c)
{
    color_ = c;
    return *this;
}

Control& Control::back(const QColor& c)
{
    back_ = c;
    return *this;
}

// Shares weight_ with weight(), so the later of the two calls decides the thickness.
Control& Control::border(int weight, int sides)
{
    weight_ = weight;
    borderSides_ = sides;
    return *this;
}

// Once called, with true or false, the control no longer follows its section's setWrap.
Control& Control::wrap(bool on)
{
    wrap_ = on;
    return *this;
}

// Negative widths become 0, the value a control has when no limit was set.
Control& Control::fitWidth(int twips)
{
    fitWidth_ = std::max(0, twips);
    return *this;
}

Control& Control::keepClear(int left, int right)
{
    padLeft_ = std::max(0, left);
    padRight_ = std::max(0, right);
    return *this;
}

// The floor is kept at 1 or more because a shrinkFloor_ above 0 is also what marks the control as
// shrinking; shrinkToFit(0) stores 1.
Control& Control::shrinkToFit(double minPoints)
{
    shrinkFloor_ = std::max(1.0, minPoints);
    return *this;
}

Control& Control::canGrow(bool on)
{
    canGrow_ = on;
    return *this;
}

Control& Control::weight(int lineWeight)
{
    weight_ = lineWeight;
    return *this;
}

Control& Control::style(Qt::PenStyle s)
{
    style_ = s;
    return *this;
}

Control& Control::fill(const QColor& c)
{
    fill_ = c;
    return *this;
}

Control& Control::shape(Shape s, int radius)
{
    shape_ = s;
    radius_ = radius;
    return *this;
}

Control& Control::sizing(PictureSizing s)
{
    sizing_ = s;
    return *this;
}

// Formats a value already present again, so mask() and setValue() may come in either order.
Control& Control::mask(const QString& m)
{
    mask_ = m;
    if (value_.isValid())
        text_ = formatMask(value_, mask_);
    return *this;
}

Control& Control::bind(const QString& column)
{
    column_ = column;
    return *this;
}

// A control has one summary: a later sum() or count() replaces the earlier one.
Control& Control::sum(const QString& source, Scope scope, int level)
{
    summary_ = {Summary::Sum, scope, level, source};
    return *this;
}

Control& Control::count(Scope scope, int level)
{
    summary_ = {Summary::Count, scope, level, QString()};
    return *this;
}

Control& Control::pageNumber(const QString& pattern)
{
    pagePattern_ = pattern;
    return *this;
}

Control& Control::hide()
{
    visible_ = false;
    return *this;
}

Control& Control::show()
{
    visible_ = true;
    return *this;
}

// Bypasses the mask but also stores the text as the value. A mask() call made afterwards formats
// that value, so set the mask first when the text must stay as given.
void Control::setText(const QString& t)
{
    text_ = t;
    value_ = t;
}

// The text is made now with the mask in force; a null value clears it.
void Control::setValue(const QVariant& v)
{
    value_ = v;
    text_ = formatMask(v, mask_);
}

// A line lives in its two end points; rect_ is not touched and says nothing about where it runs.
void Control::setLine(QPoint from, QPoint to)
{
    p1_ = from;
    p2_ = to;
}

// Worked out on each call, so a later setDefaultFont still reaches controls without their own face
// or size. The two fall back separately: size(14) alone keeps the default family. Bold, italic and
// underline come from the control, not from the default font.
Font Control::effectiveFont() const
{
    Font f = section_.layout().defaultFont();
    if (!family_.isEmpty())
        f.family = family_;
    if (size_ > 0)
        f.size = size_;
    f.bold = bold_;
    f.italic = italic_;
    f.underline = underline_;
    return f;
}

// ---- Section

Section::Section(Layout& owner, Kind kind, int level, QString name)
    : owner_(owner), kind_(kind), level_(level), name_(std::move(name))
{
}

// Names must be unique within a section, though two sections may share one. The check comes before
// the control is made, so a duplicate leaves the section unchanged.
Control& Section::add(Control::Kind kind, const QString& name)
{
    if (byName_.contains(name))
        throw Error(QStringLiteral("%1 already has a control named %2").arg(name_, name));
    // Each control is allocated on its own, so the references handed out and the pointers in
    // byName_ stay valid when the vector grows.
    controls_.push_back(std::make_unique<Control>(*this, kind, name));
    Control& c = *controls_.back();
    byName_.insert(name, &c);
    return c;
}

Control& Section::label(const QString& name, const QString& caption, const QRect& r)
{
    Control& c = add(Control::Label, name).at(r);
    c.setText(caption);
    return c;
}

Control& Section::field(const QString& name, const QRect& r)
{
    return add(Control::Field, name).at(r);
}

Control& Section::label(const char* name, const char* caption, const QRect& r)
{
    return label(QString::fromUtf8(name), QString::fromUtf8(caption), r);
}

Control& Section::label(const char* name, const QString& caption, const QRect& r)
{
    return label(QString::fromUtf8(name), caption, r);
}

Control& Section::field(const char* name, const QRect& r)
{
    return field(QString::fromUtf8(name), r);
}

Control& Section::field(const char* name, const char* column, const QRect& r)
{
    return field(QString::fromUtf8(name), r).bind(QString::fromUtf8(column));
}

Control& Section::line(const QString& name, QPoint from, QPoint to, int weight)
{
    Control& c = add(Control::Line, name).weight(weight);
    c.setLine(from, to);
    return c;
}

Control& Section::box(const QString& name, const QRect& r, int weight)
{
    return add(Control::Box, name).at(r).weight(weight);
}

// The image may be null, as it is by default, and be supplied later with setPicture.
Control& Section::picture(const QString& name, const QRect& r, const QImage& image)
{
    Control& c = add(Control::Picture, name).at(r);
    c.setPicture(image);
    return c;
}

// For names that must exist; use find() where a missing control is acceptable, as it returns
// nullptr instead of throwing.
Control& Section::operator[](const QString& name) const
{
    Control* c = find(name);
    if (!c)
        throw Error(QStringLiteral("%1 has no control named %2").arg(name_, name));
    return *c;
}

// ---- Group

Group& Group::key(const QString& column)
{
    column_ = column;
    // A group breaks on a column or on an expression, not both: each key() clears the other kind,
    // so the last call wins.
    expression_ = nullptr;
    used_ = true;
    return *this;
}

// The function is stored, not called, here. Whatever it captures by reference must live as long as
// the group uses it.
Group& Group::key(std::function<QVariant()> expression)
{
    expression_ = std::move(expression);
    column_.clear();
    used_ = true;
    return *this;
}

Group& Group::repeatHeader(bool on)
{
    repeat_ = on;
    used_ = true;
    return *this;
}

// ---- Layout

Layout::Layout(QString name)
    : ReportHeader(*this, Section::ReportHeader, 0, QStringLiteral("ReportHeader")),
      PageHeader(*this, Section::PageHeader, 0, QStringLiteral("PageHeader")),
      GroupHeader1(*this, Section::GroupHeader, 1, QStringLiteral("GroupHeader1")),
      GroupHeader2(*this, Section::GroupHeader, 2, QStringLiteral("GroupHeader2")),
      GroupHeader3(*this, Section::GroupHeader, 3, QStringLiteral("GroupHeader3")),
      GroupHeader4(*this, Section::GroupHeader, 4, QStringLiteral("GroupHeader4")),
      Detail(*this, Section::Detail, 0, QStringLiteral("Detail")),
      GroupFooter1(*this, Section::GroupFooter, 1, QStringLiteral("GroupFooter1")),
      GroupFooter2(*this, Section::GroupFooter, 2, QStringLiteral("GroupFooter2")),
      GroupFooter3(*this, Section::GroupFooter, 3, QStringLiteral("GroupFooter3")),
      GroupFooter4(*this, Section::GroupFooter, 4, QStringLiteral("GroupFooter4")),
      PageFooter(*this, Section::PageFooter, 0, QStringLiteral("PageFooter")),
      ReportFooter(*this, Section::ReportFooter, 0, QStringLiteral("ReportFooter")),
      name_(std::move(name)),
      headers_{&GroupHeader1, &GroupHeader2, &GroupHeader3, &GroupHeader4},
      footers_{&GroupFooter1, &GroupFooter2, &GroupFooter3, &GroupFooter4}
{
}

Layout::~Layout() = default;

void Layout::setDefaultFont(const QString& family, double size)
{
    defaultFont_.family = family;
    defaultFont_.size = size;
}

// Levels count from 1 while the arrays behind them start at 0, so a level outside 1..4 would index
// past them.
static void checkLevel(int level)
{
    if (level < 1 || level > Layout::maxGroups)
        throw Error(QStringLiteral("group level %1 is outside 1..%2").arg(level).arg(Layout::maxGroups));
}

// Asking for a group already marks it as used, even if the caller only reads a setting from it.
Group& Layout::group(int level)
{
    checkLevel(level);
    groups_[level - 1].used_ = true;
    return groups_[level - 1];
}

// Unlike group(), this does not mark the level as used.
Section& Layout::groupHeader(int level)
{
    checkLevel(level);
    return *headers_[level - 1];
}

Section& Layout::groupFooter(int level)
{
    checkLevel(level);
    return *footers_[level - 1];
}

// hasRecords_ is set for an empty table too, which keeps a query without rows apart from a layout
// that was given no records.
void Layout::setRecords(Table rows)
{
    records_ = std::move(rows);
    hasRecords_ = true;
}

// With three rows this holds up to index 1 and fails at 2; before the first row, at -1, it holds
// if there is any row. Unbound layouts get false, whatever records are stored.
bool Layout::hasMoreRecords() const
{
    return hasRecords_ && !unbound_ && current_ + 1 < records_.rowCount();
}

// Unbound mode wins over stored records. Before the first row and past the last the result is an
// invalid QVariant, which text() turns into "".
QVariant Layout::value(const QString& column) const
{
    if (hasRecords_ && !unbound_) {
        if (current_ < 0 || current_ >= records_.rowCount())
            return {};
        return records_.value(current_, column);
    }
    return fields_.value(column);
}

QString Layout::text(const QString& column) const { return plainText(value(column)); }

// The first key stays and the last one moves on: after "A1", "A2" and "A3" they are "A1" and "A3".
// With a single document both are equal.
void Layout::noteKey(const QString& key)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return;
    if (firstKey_.isEmpty())
        firstKey_ = k;
    lastKey_ = k;
}

void Layout::initialize()
{
    if (initialized_)
        return;
    // Set before the handler runs, so that a handler which leads back here does not start itself
    // again. A handler that throws is not repeated by a later call either.
    initialized_ = true;
    ActiveReport_Initialize();
}

} // namespace report
