/*
 * Builds a record window from an AttendanceKind, which supplies the table, columns, captions and
 * switches that differ between programs. The constructor turns the kind into a spec for
 * RecordForm, lays out four rows and the print criteria, and leaves rows_ at the next free row for
 * a derived program. From then on the work is done in overrides that RecordForm calls: defaults
 * for a new record, completion and checks before a save, the list query, and the print. A print
 * passes through request_, which setPrintRange fills and both countPrintRows and makeRoster read,
 * so it has to run before them.
 */
#include "attendanceform.h"

#include "attendanceprint.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/panelwidgets.h"
#include "shared/widgets/buttons.h"

#include "platform/report/layout.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace orvane::attendance {

namespace {

using db::q;

// Positions are in twips. Row r starts at 480 + r * 600, so row 2 is at 1680 and a box of 360
// leaves 240 free before row 3.
constexpr int kRowTop = 480;
constexpr int kRowStep = 600;
constexpr int kBoxHeight = 360;
const QString kCode = QStringLiteral("員工代號");
const QString kName = QStringLiteral("員工姓名");
const QString kMonth = QStringLiteral("發薪月份");

// Fixes the second argument of FilterKey, so the result fits where a filter taking one key is
// expected, as UpperCaseKey does.
int digitsOnly(int k) { return FilterKey(k, 1); }

// The boxes argument is a bit mask: 0x3 adds the date range to the condition, 0 leaves it out.
// BuildQuerySql tests the same bits when it writes the where clause.
QueryField condition(const QString& option, int limit, const QString& column, unsigned boxes)
{
    QueryField f;
    f.option = option;
    f.label = option + u':';
    f.limit = limit;
    f.column = column;
    f.match = QueryField::Contains;
    f.boxes = boxes;
    return f;
}

// A last date of nines (or none) leaves the query's range open upwards, as in the print.
bool openUpper(const QString& to)
{
    // An empty text never enters the loop and so counts as open. "9999999" passes too, while
    // "1130430" is refused at its first character.
    for (QChar c : to) {
        if (c != u'9')
            return false;
    }
    return true;
}

} // namespace

// The caption starts 30 twips below the box's top and is 30 shorter, so both end at the same
// height: in row 0 the box spans 480 to 840 and the caption 510 to 840.
QRect AttendanceForm::captionAt(int row)
{
    return {1080, kRowTop + row * kRowStep + 30, 1260, kBoxHeight - 30};
}

QRect AttendanceForm::boxAt(int row, int width, int left)
{
    return {left, kRowTop + row * kRowStep, width, kBoxHeight};
}

// Static and given the kind as an argument, because the constructor calls it for the base class
// before kind_ is bound.
RecordFormSpec AttendanceForm::description(const AttendanceKind& kind)
{
    RecordFormSpec s = NumberedDocumentSpec(kind.program, {10800, 6000}, kind.table, kind.keyColumn(), 10, kCode);
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.exitAsks = false;
    s.options.f1ReleasesEdit = true;
    s.options.queryKeepsFocus = true;
    s.options.queryShowsCount = true;
    s.options.queryChoiceFocusesBox = true;
    s.options.printRangeGroup = false;
    s.options.emptyReturnKeepsDisabled = true;
    // The order matters: SetQueryLabels recognises the pay month by its index 3, and the kind's
    // captions are matched to these fields by position.
    s.queryFields = {condition(kind.keyColumn(), 10, kind.keyColumn(), 0x3), condition(kCode, 10, kCode, 0x3),
                     condition(kName, 20, kName, 0x3), condition(kMonth, kind.monthQueryLimit, kMonth, 0)};
    // Replaces just the visible labels; option names and columns stay. A kind with two captions
    // relabels the first two fields, and surplus captions are ignored.
    for (int i = 0; i < int(kind.queryCaptions.size()) && i < int(s.queryFields.size()); ++i)
        s.queryFields[size_t(i)].label = kind.queryCaptions[i];
    // The starting values are functions, not texts, so the month's end is worked out when the
    // function is called and not when the spec is built.
    s.queryBoxes = {{QStringLiteral("起始日期:"), true, 7, kind.queryStart, {}},
                    {QStringLiteral("結束日期:"), true, 7, [] { return MonthEndRoc(); }, {}}};
    s.queryDateColumn = kind.dateColumn();
    for (const AttendanceListColumn& c : kind.listColumns)
        s.listColumns.push_back({c.heading, c.width, c.align});
    s.reports = kind.reports;
    return s;
}

// The form keeps a reference to the kind, not a copy, so the kind has to outlive the window.
AttendanceForm::AttendanceForm(const AttendanceKind& kind, QWidget* parent)
    : RecordForm(description(kind), parent), kind_(kind)
{
    setObjectName(kind.window);
    QWidget* panel = recordPanel();
    const QString key = kind.keyColumn();
    const QString date = kind.dateColumn();

    txtKey = addRow(key, QStringLiteral("txt") + key, key + u':', 10, 1500);
    // This row is claimed by hand because it holds a box, a button and a label, which addRow does
    // not place.
    const int r = rows_++;
    txt員工代號 = addTextField(kCode, QStringLiteral("txt員工代號"), QStringLiteral("員工姓名:"), kind.codeLimit, captionAt(r),
                               boxAt(r, 1500));
    field(kCode)->keyFilter = UpperCaseKey;
    const QRect codeBox = boxAt(r, 1500);
    // QRect::right() is left + width - 1, here 2400 + 1500 - 1 = 3899. The button therefore runs
    // from 3929 to 4259 and the name label starts 30 further on, at 4289.
    scmd員工代號 = MakeLookupButton(panel, QStringLiteral("scmd員工代號"), kind.lookupTip,
                                    {codeBox.right() + 30, codeBox.top(), 330, kBoxHeight});
    // A change of the code clears this label, so whatever fills both has to set the code first and
    // the name after it.
    lbl員工姓名 = MakeNameLabel(panel, QStringLiteral("lbl員工姓名"), {codeBox.right() + 390, codeBox.top(), 2400, kBoxHeight}, true);
    // The name is saved as the label shows it; only a search or a choice puts it there.
    addField(RecordField::of(kName, lbl員工姓名));
    txtDate = addRow(date, QStringLiteral("txt") + date, date + u':', 7, 1200);
    txt發薪月份 = addRow(kMonth, QStringLiteral("txt發薪月份"), kMonth + u':', 5, 1200);
    field(date)->keyFilter = digitsOnly;
    field(kMonth)->keyFilter = digitsOnly;
    // Seven digits make a full date and five a pay month. The lambda takes box and length by value
    // because it runs long after the loop has ended.
    for (auto [box, length] : {std::pair{txtDate, 7}, std::pair{txt發薪月份, 5}})
        connect(box, &QLineEdit::editingFinished, box, [box, length] { box->setText(PadRocDate(box->text(), length)); });
    // An employee counts as entered only while the label shows the name of the code.
    connect(txt員工代號, &QLineEdit::textChanged, lbl員工姓名, &QLabel::clear);
    connect(scmd員工代號, &QToolButton::clicked, this, [this] { ChooseEmployeeByButton(); });
    setTabOrder(txtKey, txt員工代號);
    // Puts the date directly after the code, so Tab does not stop at the lookup button between
    // them.
    setTabOrder(txt員工代號, txtDate);
    setTabOrder(txtDate, txt發薪月份);

    buildCriteria();
}

AttendanceForm::~AttendanceForm() = default;

QLineEdit* AttendanceForm::addRow(const QString& column, const QString& boxName, const QString& caption, int limit,
                                  int width)
{
    // Takes the current row and moves the counter on. The number gets row 0, the employee 1, the
    // date 2 and the month 3, so nextRow() answers 4 once the constructor is done.
    const int r = rows_++;
    return addTextField(column, boxName, caption, limit, captionAt(r), boxAt(r, width));
}

void AttendanceForm::storeAsNumber(const QString& column)
{
    // The column's field must have been added before this call. Both directions go through
    // DecimalOfText, so a value reads the same when typed and when loaded again.
    RecordField* f = field(column);
    f->store = [](const QString& t) { return QVariant(DecimalOfText(t)); };
    f->display = [](const QVariant& v) { return DecimalOfText(TrimBlanks(db::valueText(v))); };
}

QLabel* AttendanceForm::addUnitCaption(const QString& name, const QString& caption, int row, int left)
{
    // Uses the same offset and height as captionAt, so the unit lines up with the box it follows.
    // It does not claim a row.
    QLabel* l = addCaption(name, caption, {left, kRowTop + row * kRowStep + 30, 360, kBoxHeight - 30});
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void AttendanceForm::buildCriteria()
{
    // The template's range boxes stay hidden; these four criteria take their names.
    for (int i = 0; i < 4; ++i) {
        if (QLineEdit* e = rangeBox(i))
            e->setObjectName(QString());
    }
    QWidget* p = printPanel();
    // With the range options their row comes first and the criteria move down under it.
    const int top = kind_.printRangeOptions ? 540 : 0;
    // The option row adds 540 to the height, which makes it 2400 or 2940. The boxes below add the
    // same top to their positions, and the shift at the end is derived from gh.
    const int gw = 6600, gh = 2400 + top;
    const int left = (spec().size.width() - gw) / 2;
    fra條件設定 = new QGroupBox(QStringLiteral("條件設定"), p);
    fra條件設定->setObjectName(QStringLiteral("fra條件設定"));
    fra條件設定->setGeometry(ui::twRect(left, 480, gw, gh));
    auto caption = [&](const char* name, const QString& text, QRect r) {
        auto* l = new QLabel(text, fra條件設定);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
        return l;
    };
    // The index is the box's meaning in the rest of the class: 0 is the pay month, 1 and 2 the
    // first and last date, 3 the employee.
    auto box = [&](int i, QRect r, int limit) {
        auto* e = new QLineEdit(fra條件設定);
        e->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        e->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
        ui::limitBytes(e, limit);
        fields::selectAllOnFocus(e);
        criteria_[i] = e;
        return e;
    };
    const int capLeft = 360, capWidth = 1320, boxLeft = 1800;
    caption("Label2(0)", kind_.printMonthCaption, {capLeft, top + 450, capWidth, 360});
    box(0, {boxLeft, top + 420, 900, 360}, 5);
    caption("Label2(1)", kind_.dateColumn() + u':', {capLeft, top + 1050, capWidth, 360});
    box(1, {boxLeft, top + 1020, 1200, 360}, 7);
    // The mark fills the gap between the dates: box 1 ends at 1800 + 1200 = 3000, the mark takes
    // 360, and box 2 starts at 3360.
    caption("Label2(2)", QStringLiteral("～"), {boxLeft + 1200, top + 1050, 360, 360})->setAlignment(Qt::AlignCenter);
    box(2, {boxLeft + 1560, top + 1020, 1200, 360}, 7);
    caption("Label2(3)", QStringLiteral("員工姓名:"), {capLeft, top + 1650, capWidth, 360});
    box(3, {boxLeft, top + 1620, 1500, 360}, kind_.printEmployeeLimit);
    scmd員工 = MakeLookupButton(fra條件設定, QStringLiteral("scmd員工"), kind_.lookupTip,
                                {boxLeft + 1530, top + 1620, 330, 360});
    if (kind_.printRangeOptions) {
        // The template's own options stay hidden with its range group; these take their names.
        for (int i = 0; i < 3; ++i) {
            if (QRadioButton* o = printOption(i))
                o->setObjectName(QString());
        }
        const QString captions[3] = {QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
        for (int i = 0; i < 3; ++i) {
            auto* o = new QRadioButton(captions[i], fra條件設定);
            o->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
            o->setGeometry(ui::twRect(capLeft + i * 2040, 360, 1800, 360));
            rangeOptions_[i] = o;
            connect(o, &QRadioButton::clicked, this, [this, i] {
                colourRangeOptions(i);
                if (i == 2)
                    criteria_[0]->setFocus(Qt::OtherFocusReason);
            });
        }
        // setChecked does not emit clicked, so the colours of the initial choice have to be set by
        // a call of their own.
        rangeOptions_[1]->setChecked(true);
        colourRangeOptions(1);
    }
    connect(scmd員工, &QToolButton::clicked, this, [this] { ChoosePrintEmployee(); });
    // Stops before criterion 3, which holds a name or code and must be neither padded nor limited
    // to digits.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = criteria_[i];
        const int length = i == 0 ? 5 : 7;
        setKeyFilter(e, digitsOnly);
        connect(e, &QLineEdit::editingFinished, e, [e, length] { e->setText(PadRocDate(e->text(), length)); });
    }
    setKeyFilter(criteria_[3], UpperCaseKey);
    for (int i = 0; i < 3; ++i)
        setTabOrder(criteria_[i], criteria_[i + 1]);

    // The report choice and the buttons follow under the criteria.
    const int shift = ui::tw(gh + 240);
    // isVisibleTo asks whether a widget would show if the panel did, so this works while the panel
    // is still closed. Hidden template controls stay put, and the new group is excluded because it
    // already stands in its place. A second run would move everything again.
    for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != fra條件設定 && w->isVisibleTo(p))
            w->move(w->x(), w->y() + shift);
    }
}

void AttendanceForm::colourRangeOptions(int chosen)
{
    // Needs the three buttons to exist, so it may be called only for a kind with
    // printRangeOptions.
    for (int j = 0; j < 3; ++j)
        panels::setTextColour(rangeOptions_[j], ui::vbColor(j == chosen ? 0xFF0000 : 0x808080));
}

// ---------------------------------------------------------------- the employee

void AttendanceForm::ChooseEmployeeByButton()
{
    // The typed text goes to the lookup as it stands.
    const QString key = kind_.lookupOnTypedText ? txt員工代號->text() : QString();
    // The focus moves on only after a choice was made; a cancelled lookup leaves it alone.
    if (ChooseStaffByButton(txt員工代號, lbl員工姓名, key, this) && kind_.lookupFocusesDate) {
        txtDate->setFocus(Qt::OtherFocusReason);
        fields::SelectAllText(txtDate);
    }
}

void AttendanceForm::ChoosePrintEmployee()
{
    // The lookup fills a code box and a name label, but the print has one box for the employee.
    // Two temporary widgets take the result and just the name is carried over; a cancelled lookup
    // leaves the criterion as it was.
    QLineEdit* name = criteria_[3];
    QLabel chosen;
    QLineEdit code;
    if (!ChooseStaffByButton(&code, &chosen, QString(), this))
        return;
    name->setText(chosen.text());
    name->setFocus(Qt::OtherFocusReason);
}

bool AttendanceForm::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    // The search runs before the key is passed on, so the name is in place when the focus leaves.
    // A locked code box is not searched.
    if (focusWidget() == txt員工代號 && !fields::isLocked(txt員工代號))
        ChooseStaffByEnter(txt員工代號, lbl員工姓名, this);
    return false; // the Enter goes on to the date
}

void AttendanceForm::lockKeyFields()
{
    RecordForm::lockKeyFields();
    lockComputedFields();
}

void AttendanceForm::lockComputedFields()
{
    // The kind may list a column that has no box on this form; it is skipped.
    for (const QString& c : kind_.lockedColumns) {
        if (QWidget* w = box(c))
            fields::LockField(w);
    }
}

// ---------------------------------------------------------------- modes and display

void AttendanceForm::setAddDefaults()
{
    // The number may be typed; left empty, the save draws it.
    if (kind_.keyTyped) {
        fields::UnlockField(txtKey);
        fields::HighlightField(txtKey);
    }
    lockComputedFields();
    lbl員工姓名->clear();
    // The pay month is the first five digits of the date: "1130415" gives "11304".
    const QString today = TodayRoc();
    txtDate->setText(today);
    txt發薪月份->setText(today.left(5));
}

void AttendanceForm::focusNewRecord()
{
    // Entry starts at the employee and not at the number, which may stay empty in a new record.
    txt員工代號->setFocus(Qt::OtherFocusReason);
    fields::SelectAllText(txt員工代號);
}

void AttendanceForm::prepareDisplay()
{
    lbl員工姓名->clear();
}

// ---------------------------------------------------------------- save

void AttendanceForm::prepareSave()
{
    // The completions of leaving the boxes, which a toolbar click or F8 does not do.
    txtDate->setText(PadRocDate(txtDate->text(), 7));
    txt發薪月份->setText(PadRocDate(txt發薪月份->text(), 5));
    // A code typed without a search or a choice names nobody.
    if (TrimBlanks(lbl員工姓名->text()).isEmpty())
        txt員工代號->clear();
}

bool AttendanceForm::checkRecord()
{
    const QString date = kind_.dateColumn();
    // A new record may lack its number, since drawNumber supplies one; an existing record needs
    // it.
    if (FormMode() == kModeEdit && TrimBlanks(txtKey->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「%1」欄位不可為空白!").arg(kind_.keyColumn()), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    // This is also where an unconfirmed employee is caught: prepareSave has emptied the code box
    // when the label showed no name.
    if (TrimBlanks(txt員工代號->text()).isEmpty() || TrimBlanks(txtDate->text()).isEmpty()
        || (kind_.monthRequired && TrimBlanks(txt發薪月份->text()).isEmpty())) {
        ui::msgBox(kind_.monthRequired ? QStringLiteral("「員工」、「%1」、「發薪月份」欄位不可為空白!").arg(date)
                                       : QStringLiteral("「員工」、「%1」欄位不可為空白!").arg(date),
                   ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    if (CheckRocDate(TrimBlanks(txtDate->text())) != 0)
        return RefuseAt(QStringLiteral("「%1」日期輸入錯誤!").arg(date), ui::Exclamation, txtDate, true);
    // Runs even when the kind does not require a month, so CheckPayMonth also decides about an
    // empty one.
    if (CheckPayMonth(TrimBlanks(txt發薪月份->text())) != 0)
        return RefuseAt(QStringLiteral("「發薪月份」日期輸入錯誤!"), ui::Exclamation, txt發薪月份, true);
    return true;
}

QString AttendanceForm::drawNumber(db::Connection& conn)
{
    return DrawDocumentNumber(conn, kind_.numbering());
}

// ---------------------------------------------------------------- query

void AttendanceForm::SetQueryLabels(int index)
{
    // The base class goes first, so that its own handling of the boxes cannot overwrite the month
    // set here.
    RecordForm::SetQueryLabels(index);
    if (index == 3)
        queryBox(0)->setText(TodayRoc().left(5));
}

void AttendanceForm::BuildQuerySql()
{
    QStringList columns;
    std::vector<int> widths;
    for (const AttendanceListColumn& c : kind_.listColumns) {
        // The expression enters the SQL as it stands, so it must come from the kind's definition
        // and never from typed text. Each column pushes one width, which keeps the two lists in
        // step.
        columns << QStringLiteral("%1 as %2").arg(c.expression, q(c.heading));
        widths.push_back(c.width);
    }
    const QString key = q(kind_.keyColumn());
    // The number is selected once more as the last column with width 0, under its name with an "H"
    // in front, so it is there whichever columns the kind lists.
    columns << QStringLiteral("%1 as %2").arg(key, q(QStringLiteral("H") + kind_.keyColumn()));
    widths.push_back(0);

    QStringList where;
    db::Params params;
    const int chosen = chosenQueryField();
    // Without a chosen condition nothing is added to where, and the query returns the whole table.
    if (chosen >= 0 && chosen < int(spec().queryFields.size())) {
        const QueryField& f = spec().queryFields[size_t(chosen)];
        const QString text = queryText(0);
        if (!text.isEmpty()) {
            // With wildcards a typed % or _ keeps its meaning in LIKE, so "A_1" also finds "AB1".
            // Otherwise the text is escaped and "A_1" finds just those three characters.
            if (kind_.queryWildcards) {
                where << QStringLiteral("%1 like ?").arg(q(f.column));
                params.push_back(u'%' + text + u'%');
            } else {
                where << QStringLiteral("%1 like ? escape '\\'").arg(q(f.column));
                params.push_back(u'%' + db::likeLiteral(text) + u'%');
            }
        }
        // The date range of boxes 1 and 2 with the conditions that show them; an empty
        // first date or a last date of nines or none leaves that end open.
        if (f.boxes & 0x3u) {
            const QString date = q(kind_.dateColumn());
            // Parameters are bound by position, so each one is pushed together with its condition.
            // From "1130401" to "9999999" yields the lower bound alone; with "1130430" as the last
            // date both are written.
            if (!queryText(1).isEmpty()) {
                where << date + QStringLiteral(" >= ?");
                params.push_back(queryText(1));
            }
            if (!openUpper(queryText(2))) {
                where << date + QStringLiteral(" <= ?");
                params.push_back(queryText(2));
            }
        }
    }
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // One arg call with four values replaces the markers in a single pass, so a percent sign and
    // digit inside a column expression is not taken for a marker. The order puts the highest
    // numbers first.
    setQuery(QStringLiteral("select %1 from %2%3 order by %4 desc").arg(columns.join(u", "), q(kind_.table), condition, key),
             params, std::move(widths));
}

// ---------------------------------------------------------------- print

void AttendanceForm::printPanelOpening()
{
    // Every entry starts afresh: every month and employee, the dates of this month.
    const QString today = TodayRoc();
    for (QLineEdit* e : criteria_)
        fields::UnlockControl(e);
    criteria_[0]->clear();
    // The first of the current month: "1130415" becomes "1130401".
    criteria_[1]->setText(today.left(5) + QStringLiteral("01"));
    criteria_[2]->setText(MonthEndRoc());
    criteria_[3]->clear();
    criteria_[0]->setFocus(Qt::OtherFocusReason);
}

void AttendanceForm::setPrintRange()
{
    // Completes the texts again, because a print can be started without the focus having left the
    // box being typed in.
    criteria_[0]->setText(PadRocDate(criteria_[0]->text(), 5));
    criteria_[1]->setText(PadRocDate(criteria_[1]->text(), 7));
    criteria_[2]->setText(PadRocDate(criteria_[2]->text(), 7));
    request_.month = TrimBlanks(criteria_[0]->text());
    request_.dateFrom = TrimBlanks(criteria_[1]->text());
    request_.dateTo = TrimBlanks(criteria_[2]->text());
    // An empty last date becomes nines, the value that stands for no upper limit.
    if (request_.dateTo.isEmpty())
        request_.dateTo = QStringLiteral("9999999");
    request_.employee = TrimBlanks(criteria_[3]->text());
}

int AttendanceForm::countPrintRows(db::Connection& conn)
{
    // Built from the same request_ that makeRoster hands to the layout, so the count answers for
    // the criteria being printed.
    const AttendanceSelection s = AttendancePrintCondition(
        request_, kind_.table, kind_.dateColumn(), kind_.printWildcards,
        kind_.printBeginsWith ? CriterionMatch::BeginsWith : CriterionMatch::Contains);
    return conn.scalar(s.countSql(), s.params).toInt();
}

std::unique_ptr<report::Layout> AttendanceForm::makeRoster()
{
    // A kind without a makeLayout function yields a null pointer here.
    return kind_.makeLayout ? kind_.makeLayout(chosenReport(), request_) : nullptr;
}

} // namespace orvane::attendance
