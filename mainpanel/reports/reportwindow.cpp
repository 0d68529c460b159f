/*
 * Turns a report description into a criteria window and runs its report. The constructor lays out
 * one row after another from the description and remembers the code boxes and option buttons in
 * vectors parallel to it, so positions there must keep matching. The first showing loads the code
 * lists and fills the defaults when the description asks for an activation step. A print button
 * then checks the boxes, copies them into the request, counts the selection and builds the layout
 * on one connection, and shows or prints it after that connection is closed.
 */
#include "mainpanel/reports/reportwindow.h"

#include "platform/db/db.h"
#include "platform/report/error.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recorddescription.h"
#include "shared/reports/reporttext.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"
#include "shared/widgets/statuspanel.h"
#include "shared/widgets/teardown.h"
#include "shared/widgets/toolbarbuilder.h"

#include <algorithm>
#include <map>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// Columns of the criteria rows, in twips inside Frame1.
constexpr int kCaptionX = 240, kCaptionW = 1080;
// The columns must follow one another without overlap: the lower box ends at 1380 + 1260 = 2640,
// its name runs from 2700 to 4485, the "～" from 4500 to 4800, the upper box from 4860 to 6120 and
// its name from 6180 to 7965, just inside the 8040 of the frame. Widening one column means moving
// those after it.
constexpr int kBoxX = 1380, kBoxW = 1260;
constexpr int kNameX = 2700, kNameW = 1785; // a short name of seven wide glyphs and a digit, as the frame indents it
constexpr int kTildeX = 4500, kTildeW = 300;
constexpr int kBox2X = 4860, kName2X = 6180;
// A window without a code range keeps the narrower columns: its "～" and upper boxes sit
// this much further left and its frame is twice as much narrower.
constexpr int kNoNamesShift = 240;
// Row n starts at 480 + n * 540, so boxes 360 high leave a gap of 180 between rows.
constexpr int kRowTop = 480, kRowStep = 540, kRowH = 360;
constexpr int kFrameW = 8040;

struct ListInfo {
    const char* emptyMessage;
    const char* errorTitle;
};
// The customer lists share the default texts. The literals are UTF-8 bytes and have to go through
// QString::fromUtf8 before they are shown.
ListInfo infoOf(CodeList l)
{
    switch (l) {
    case CodeList::Vendors: return {"請先新增「廠商資料」!", "取得所有廠商資料錯誤"};
    case CodeList::Employees: return {"請先新增「員工資料」!", "取得所有員工資料錯誤"};
    default: return {"請先新增「客戶資料」!", "取得所有客戶資料錯誤"};
    }
}

// Each query must give the code as column 0 and the name as column 1, because fillDefaults reads
// them by position. The order by code matters too: the first and last rows become the default
// bounds of a code range.
QString listSql(CodeList l)
{
    switch (l) {
    case CodeList::Customers:
        return QStringLiteral(R"(select "客戶代號", "客戶簡稱", "電話1" as "聯絡電話", "傳真號碼", "聯絡人", "發票稅率",
 "統一編號", "送貨地址1", "結帳日" from "客戶資料" order by "客戶代號")");
    case CodeList::CustomerNames:
        return QStringLiteral(R"(select "客戶代號", "客戶簡稱" from "客戶資料" order by "客戶代號")");
    case CodeList::CustomersBut0000:
        return QStringLiteral(R"(select "客戶代號", "客戶簡稱" from "客戶資料" where "客戶代號" <> '0000' order by "客戶代號")");
    case CodeList::Vendors:
        return QStringLiteral(R"(select "廠商代號", "廠商簡稱" from "廠商資料" order by "廠商代號")");
    case CodeList::Employees:
        return QStringLiteral(R"(select "員工代號", "員工姓名" from "員工資料" order by "員工代號")");
    }
    return QString();
}

// An empty result means nothing was chosen; the callers turn it into a default LookupRow and test
// it with RowFound. All customer lists open the same window, whichever of them filled the row's
// own list.
std::optional<LookupRow> lookupOf(CodeList l, const QString& key, QWidget* parent)
{
    switch (l) {
    case CodeList::Vendors: return OpenLookup<frm廠商輔助視窗>(key, parent);
    case CodeList::Employees: return OpenLookup<frm員工輔助視窗>(key, parent);
    default: return OpenLookup<frm客戶輔助視窗>(key, parent);
    }
}

// The digits a complete value has: 7 for a day such as 1130501, 5 for a month such as 11305. -1
// means that the kind is not padded by width; MonthDay is among these because padded() handles it
// by itself.
int padWidth(DateKind k)
{
    return k == DateKind::Day ? 7 : k == DateKind::Month ? 5 : -1;
}
// A padTo above zero in the description takes precedence over the width of the kind.
int padWidth(const DateRow& r)
{
    return r.padTo > 0 ? r.padTo : padWidth(r.kind);
}

// A day date of the defaults in the form of the row's boxes.
QString dayIn(const DateRow& r, const QString& roc)
{
    // Only a full seven-digit date is split: 1130501 becomes 113-05-01 for a dashed row. Other
    // kinds and other lengths come back unchanged.
    if (r.kind != DateKind::Dashed || roc.size() != 7)
        return roc;
    return roc.left(3) + QLatin1Char('-') + roc.mid(3, 2) + QLatin1Char('-') + roc.right(2);
}

// A box's text as it is padded: one leading zero for a date or month one digit short, a
// month-day of fewer than four digits zero-filled to four ("101" is 0101), an empty box
// left empty.
QString padded(const QString& text, DateKind k, int width)
{
    if (k == DateKind::MonthDay) {
        bool ok = false;
        const int n = text.toInt(&ok);
        // Text that is no number, including an empty box, fails toInt and stays as typed, as does
        // a negative one. "12" becomes "0012", which dateValid then refuses under the MonthDay
        // check because its month is 00.
        return ok && text.size() < 4 && n >= 0 ? QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) : text;
    }
    return width > 0 ? PadRocDate(text, width) : text;
}

int maxLengthOf(DateKind k)
{
    // The lengths are those of the finished text, separators included: 9 for 113-05-01 and 15 for
    // the pattern 000/00/00-00:00 that buildDates measures.
    switch (k) {
    case DateKind::Day: return 7;
    case DateKind::Month: return 5;
    case DateKind::MonthDay: return 4;
    case DateKind::DateTime: return 15;
    case DateKind::Dashed: return 9;
    }
    return 7;
}

// The check is chosen apart from the row's kind, so a description has to pair them sensibly.
// CheckRocDate answers 0 for a valid date; a month is tested through its first day, 11305 as
// 1130501. checkDates never passes an empty text here.
bool dateValid(const QString& text, DateCheck check)
{
    switch (check) {
    case DateCheck::Day: return CheckRocDate(text) == 0;
    case DateCheck::MonthPlus01: return CheckRocDate(text + QStringLiteral("01")) == 0;
    case DateCheck::MonthDay: {
        // The length test comes first because left(2) and right(2) would overlap in a shorter
        // text: "101" would be read as month 10, day 01.
        if (text.size() != 4)
            return false;
        bool okM = false, okD = false;
        const int m = text.left(2).toInt(&okM), d = text.right(2).toInt(&okD);
        return okM && okD && QDate(2000, m, d).isValid(); // a leap year: 0229 is a birthday too
    }
    case DateCheck::None: return true;
    }
    return true;
}

QLabel* criteriaCaption(QWidget* parent, const QString& name, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(x, y, w, kRowH));
    return l;
}

} // namespace

// The order is fixed: build() creates the controls that the later steps find by name, ClearForm
// empties them, and what must survive the clearing is written afterwards. With an activation step
// the defaults wait for showEvent, since code defaults need the loaded lists.
ReportWindow::ReportWindow(ReportDescription d, QWidget* parent) : QMainWindow(parent), d_(std::move(d))
{
    setObjectName(d_.name);
    setWindowTitle(d_.caption);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    build();
    fields::ClearForm(this);
    // A cleared drop-down has lost its list too: the items go in after the clearing.
    for (const DropDown& r : d_.dropDowns)
        dropDown(r.name)->addItems(r.items);
    // Without an activation step the defaults are there from the load.
    if (!d_.activation)
        fillDefaults();
}

ReportWindow::~ReportWindow()
{
    // Qt deletes the child widgets in the base class destructor, when d_ and the box vectors are
    // already gone. Their connections to this window are therefore cut here, while the members
    // that the handlers use still exist.
    DisconnectChildrenFrom(this);
}

// The criteria rows as they are laid out: the row reached, the next Label1 index, the
// columns of the upper boxes, and what the option groups and the frame's width need.
struct ReportWindow::Rows {
    QFrame* frame = nullptr;
    // labelIndex counts on through all row kinds, while row moves only where a builder has
    // finished a row.
    int row = 0, labelIndex = 0;
    int tildeX = kTildeX, box2X = kBox2X, frameW = kFrameW;
    // In pixels, unlike the twips of the fields above it, because it is compared with button
    // widths measured from the font.
    int widest = 0;
    // Option buttons that caption the date rows they choose, by group.
    std::map<QString, std::map<int, QAbstractButton*>> captionButtons;
    std::vector<QFrame*> panels;

    int top() const { return kRowTop + row * kRowStep; }
    QLabel* caption(const QString& text, int x, int w)
    {
        // The index follows the order in which captions are created. chooseOption finds labels by
        // object name, so adding or moving a row with a caption renumbers the Label1 names after
        // it, and captionsPerOption entries that use them must follow.
        return criteriaCaption(frame, QStringLiteral("Label1(%1)").arg(labelIndex++), text, x, top(), w);
    }
    // Places the box in the current row but does not move on; the builder raises row once
    // everything in that row is placed.
    QLineEdit* box(const QString& name, int x, int maxLength) const
    {
        auto* e = new QLineEdit(frame);
        e->setObjectName(name);
        e->setGeometry(ui::twRect(x, top(), kBoxW, kRowH));
        e->setMaxLength(maxLength);
        fields::selectAllOnFocus(e);
        return e;
    }
};

void ReportWindow::build()
{
    static const ToolbarButton kExit[] = {{"exit", u"   離開   ", u"離開(ESC)", QStyle::SP_DialogCloseButton}};
    Toolbar1 = AddMainToolbar(this);
    QAction* exit = AddToolbarButtons(this, Toolbar1, kExit).front();
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });

    container = new QFrame(this);
    container->setObjectName(d_.container);
    setCentralWidget(container);
    Frame1 = new QFrame(container);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    criteriaCaption(Frame1, QStringLiteral("Label21"), QStringLiteral("條件設定"), 120, 60, 1200);

    Rows at;
    at.frame = Frame1;
    // One code range is enough to give the whole window the wide columns. Without one the shift is
    // 240: the "～" goes to 4260, the upper boxes to 4620 and the frame shrinks to 7560, for all
    // rows alike.
    const bool names = std::any_of(d_.codes.begin(), d_.codes.end(), [](const CodeRow& r) { return r.elements.size() == 2; });
    const int shift = names ? 0 : kNoNamesShift;
    at.tildeX = kTildeX - shift;
    at.box2X = kBox2X - shift;
    at.frameW = kFrameW - 2 * shift;
    at.widest = ui::tw(at.frameW);

    // The rows top to bottom, which is the tab order too.
    if (d_.rangesFirst)
        buildRanges(at);
    buildDates(at);
    if (d_.rangesAfterDates && !d_.rangesFirst)
        buildRanges(at);
    buildCodes(at);
    if (!d_.rangesFirst && !d_.rangesAfterDates)
        buildRanges(at);
    buildTexts(at);
    buildDropDowns(at);
    buildChecks(at);
    // The options come after all other rows, because choosing the initial option may rewrite
    // captions that must already exist. It also needs the radio buttons that buildDates created.
    // buildButtons has to be last, as it sizes the frame from the final row count and width.
    buildOptions(at);
    buildButtons(at);

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyDown = [this](ui::KeyDown& k) { keyDown(k); };
    keys_->onKeyPress = [this](ui::KeyChar& k) { keyPress(k); };
}

// Called once per window, at the place among the rows that rangesFirst and rangesAfterDates select
// in build().
void ReportWindow::buildRanges(Rows& at)
{
    for (const TextRange& r : d_.ranges) {
        at.caption(r.caption, kCaptionX, kCaptionW);
        at.box(r.from, kBoxX, r.maxLength);
        at.caption(QStringLiteral("～"), at.tildeX, kTildeW);
        at.box(r.to, at.box2X, r.maxLength);
        ++at.row;
    }
}

void ReportWindow::buildDates(Rows& at)
{
    // Gives the option group whose buttons stand in place of date captions, or null when the name
    // belongs to no such group; the row then gets an ordinary caption.
    auto captionGroup = [this](const QString& name) -> const OptionGroup* {
        for (const OptionGroup& o : d_.options)
            if (o.asRowCaptions && o.name == name)
                return &o;
        return nullptr;
    };
    for (const DateRow& r : d_.dates) {
        // A button with its circle is wider than a caption: its row's first box steps right.
        int boxX = kBoxX;
        // An index outside the group's options falls back to the plain caption. Otherwise the
        // first box starts at 1500 instead of 1380 and the button fills 60 to 1470.
        if (const OptionGroup* o = captionGroup(r.chosenBy); o && r.chosenIndex >= 0 && r.chosenIndex < o->options.size()) {
            boxX += 120;
            auto* b = new QRadioButton(o->options[r.chosenIndex], Frame1);
            b->setObjectName(QStringLiteral("%1(%2)").arg(o->name).arg(r.chosenIndex));
            b->setGeometry(ui::twRect(60, at.top(), boxX - 60 - 30, kRowH));
            // The button is only stored here. buildOptions later joins the buttons of a group,
            // connects them and checks the initial one.
            at.captionButtons[o->name][r.chosenIndex] = b;
        } else {
            at.caption(r.caption, kCaptionX, kCaptionW);
        }
        std::vector<QLineEdit*> boxes{at.box(r.from, boxX, maxLengthOf(r.kind))};
        if (!r.to.isEmpty()) {
            at.caption(QStringLiteral("～"), at.tildeX, kTildeW);
            boxes.push_back(at.box(r.to, at.box2X, maxLengthOf(r.kind)));
        }
        // A date with its time is wider than a date: the box grows to show it whole, up to
        // the "～" of its row.
        if (r.kind == DateKind::DateTime)
            for (QLineEdit* e : boxes) {
                const int shown = e->fontMetrics().horizontalAdvance(QStringLiteral("000/00/00-00:00")) + ui::tw(150);
                e->setFixedWidth(std::clamp(shown, ui::tw(kBoxW), ui::tw(kTildeX - kBoxX - 60)));
            }
        // Copies for the handler below, which runs long after this loop and so takes plain values
        // rather than the description row.
        const DateKind kind = r.kind;
        const int width = padWidth(r);
        // MonthDay needs its own test because its width is -1 although padded() does fill it to
        // four digits. This padding runs when a box is left; padAtPrint repeats it in checkDates
        // for a box that was not left before printing.
        if (r.padOnLeave && (width > 0 || kind == DateKind::MonthDay))
            for (QLineEdit* e : boxes)
                QObject::connect(e, &QLineEdit::editingFinished, this,
                                 [e, kind, width] { e->setText(padded(e->text(), kind, width)); });
        ++at.row;
    }
}

void ReportWindow::buildCodes(Rows& at)
{
    for (const CodeRow& r : d_.codes) {
        CodeBoxes cb;
        // Exactly two elements make a range with both boxes in one row. Any other number gives
        // single boxes below each other, where the first carries the caption and the rest an empty
        // label.
        const bool range = r.elements.size() == 2;
        // A range shares its row; single boxes take a row each.
        for (size_t k = 0; k < r.elements.size(); ++k) {
            const int element = r.elements[k];
            const bool upper = range && k == 1;
            if (!upper)
                at.caption(range ? r.caption : (k == 0 ? r.caption : QString()), kCaptionX, kCaptionW);
            else
                at.caption(QStringLiteral("～"), at.tildeX, kTildeW);
            QLineEdit* e = at.box(QStringLiteral("%1(%2)").arg(r.box).arg(element), upper ? at.box2X : kBoxX, r.maxLength);
            auto* name = new QLabel(Frame1);
            name->setObjectName(QStringLiteral("%1(%2)").arg(r.label).arg(element));
            name->setGeometry(ui::twRect(upper ? kName2X : kNameX, at.top(), range ? kNameW : 3000, kRowH));
            name->setFrameShape(QFrame::Panel);
            name->setFrameShadow(QFrame::Sunken);
            // A changed code makes the name beside it stale, so it is cleared at once. Code that
            // sets both must therefore write the box first and the name second, as fillDefaults,
            // ResolveCode and resolveAtRun do; the other way round the name would vanish.
            QObject::connect(e, &QLineEdit::textChanged, name, [name] { name->clear(); });
            cb.boxes.push_back(e);
            cb.labels.push_back(name);
            if (!range)
                ++at.row;
        }
        if (range)
            ++at.row;
        // Pushed once per description row, which keeps codeBoxes_[k] matched to d_.codes[k].
        codeBoxes_.push_back(std::move(cb));
    }
}

void ReportWindow::buildTexts(Rows& at)
{
    for (const TextBox& r : d_.texts) {
        if (r.captionName.isEmpty())
            at.caption(r.caption, kCaptionX, kCaptionW);
        else
            criteriaCaption(Frame1, r.captionName, r.caption, kCaptionX, at.top(), kCaptionW);
        QLineEdit* e = at.box(r.name, kBoxX, r.maxLength);
        e->setFixedWidth(ui::tw(2400));
        if (!r.button.isEmpty()) {
            QToolButton* b = MakeLookupButton(Frame1, r.button, r.tip, {kBoxX + 2460, at.top(), 360, kRowH});
            const CodeList list = r.lookup;
            QObject::connect(b, &QToolButton::clicked, this, [this, e, list] {
                // An empty key lists every current master row; the choice writes its name.
                const LookupRow chosen = lookupOf(list, QString(), this).value_or(LookupRow{});
                // Leaving the lookup without a choice keeps the text that was in the box. The
                // name, column 1, is written here and not the code.
                if (RowFound(chosen))
                    e->setText(TrimBlanks(chosen[1]));
            });
        }
        ++at.row;
    }
}

void ReportWindow::buildDropDowns(Rows& at)
{
    for (const DropDown& r : d_.dropDowns) {
        at.caption(r.caption, kCaptionX, kCaptionW);
        auto* c = new QComboBox(Frame1);
        c->setObjectName(r.name);
        c->setGeometry(ui::twRect(kBoxX, at.top(), 2400, kRowH));
        ++at.row;
    }
}

void ReportWindow::buildChecks(Rows& at)
{
    for (const CheckRow& r : d_.checks) {
        auto* c = new QCheckBox(r.caption, Frame1);
        c->setObjectName(r.name);
        c->setChecked(r.initial);
        c->setGeometry(ui::twRect(kBoxX, at.top(), 3000, kRowH));
        ++at.row;
    }
}

void ReportWindow::buildOptions(Rows& at)
{
    // Each group in a panel of its own, so that its buttons exclude one another.
    auto wire = [this](size_t g, int i, QAbstractButton* b) {
        // clicked is sent for the user's click but not for setChecked, so setting the initial
        // option in code does not move the focus. The handler captures the group and option
        // numbers by value and looks the rest up in d_ when it runs.
        QObject::connect(b, &QAbstractButton::clicked, this, [this, g, i] {
            chooseOption(int(g), i);
            const QStringList& focus = d_.options[g].focusOnChoice;
            if (QLineEdit* e = i < focus.size() ? box(focus[i]) : nullptr) {
                e->setFocus();
                e->selectAll();
            }
        });
    };
    for (size_t g = 0; g < d_.options.size(); ++g) {
        const OptionGroup& o = d_.options[g];
        if (o.asRowCaptions) {
            // These buttons all sit directly in Frame1, where radio buttons of one parent exclude
            // each other. The button group limits that to the options of this group, so a second
            // group in the frame keeps its own choice.
            auto* exclusive = new QButtonGroup(Frame1);
            std::vector<QAbstractButton*> buttons;
            // The map yields the buttons by rising option index, and chosen() later returns the
            // position in the vector. Both agree only when every option of the group has its date
            // row: with rows for options 0 and 2 alone, option 2 would be reported as 1.
            for (const auto& [i, b] : at.captionButtons[o.name]) {
                exclusive->addButton(b, i);
                wire(g, i, b);
                buttons.push_back(b);
            }
            optionButtons_.push_back(std::move(buttons));
            continue;
        }
        // The panel starts 60 above the row and its buttons 60 inside it, so the buttons line up
        // with the row grid.
        const int top = at.top() - 60;
        auto* panel = new QFrame(Frame1);
        panel->setObjectName(o.panel.isEmpty() ? o.name + QStringLiteral("_panel") : o.panel);
        if (!o.panel.isEmpty()) {
            panel->setFrameShape(QFrame::Panel);
            panel->setFrameShadow(QFrame::Raised);
        }
        const QString head = !o.heading.isEmpty() ? o.heading : o.caption;
        if (!head.isEmpty()) {
            auto* l = new QLabel(head, panel);
            l->setObjectName(!o.heading.isEmpty() ? QStringLiteral("Label22") : o.name + QStringLiteral("_caption"));
            l->setGeometry(ui::twRect(kCaptionX, 60, kCaptionW, kRowH));
        }
        int x = ui::tw(kBoxX);
        std::vector<QAbstractButton*> buttons;
        for (int i = 0; i < o.options.size(); ++i) {
            auto* b = new QRadioButton(o.options[i], panel);
            b->setObjectName(QStringLiteral("%1(%2)").arg(o.name).arg(i));
            // A caption longer than the usual button widens its button, and the row.
            const int w = std::max(ui::tw(1200), b->sizeHint().width());
            b->setGeometry(x, ui::tw(60), w, ui::tw(kRowH));
            x += w + ui::tw(60);
            // Rows that fit leave the width alone: three usual buttons reach 1380 + 3 * 1260 =
            // 5160 twips, 5280 with the margin, well below the narrow frame of 7560. Longer
            // captions push widest up, and buildButtons widens frame and panels to it.
            at.widest = std::max(at.widest, x + ui::tw(120));
            wire(g, i, b);
            buttons.push_back(b);
        }
        panel->setGeometry(ui::twRect(60, top, at.frameW - 120, kRowH + 120));
        at.panels.push_back(panel);
        optionButtons_.push_back(std::move(buttons));
        ++at.row;
    }
    // A second pass, since chooseOption reads optionButtons_ and that must be filled for the group
    // first. It is called directly because setChecked does not trigger the click handler. initial
    // has to be a valid position in the group's buttons.
    for (size_t g = 0; g < d_.options.size(); ++g) {
        optionButtons_[g][size_t(d_.options[g].initial)]->setChecked(true);
        chooseOption(int(g), d_.options[g].initial);
    }
}

// Sizes everything that depends on the finished rows. With three rows top() is 2100 and the frame
// 2160 high, the button panel starts at 2280 and the container needs 3000, all in twips.
void ReportWindow::buildButtons(const Rows& at)
{
    const int frameW = at.frameW, widest = at.widest;
    const int frameH = at.top() + 60;
    Frame1->setGeometry(ui::twRect(120, 60, frameW, frameH));
    // The twips geometry sets position and height; the width is then replaced by the pixel value
    // that the option buttons may have raised. The panels and the container below follow the same
    // width.
    Frame1->resize(widest, Frame1->height());
    for (QFrame* p : at.panels)
        p->resize(widest - ui::tw(120), p->height());
    auto* buttons = new QFrame(container);
    buttons->setObjectName(QStringLiteral("SSPanel10"));
    buttons->setFrameShape(QFrame::Panel);
    buttons->setFrameShadow(QFrame::Raised);
    buttons->setGeometry(ui::twRect(120, 60 + frameH + 60, frameW, 660));
    buttons->resize(widest, buttons->height());
    ssc列印 = MakeButton(buttons, QStringLiteral("ssc列印"), QStringLiteral("列印"), {900, 105, 1500, 450});
    ssc預覽列印 = MakeButton(buttons, QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), {3030, 105, 1500, 450});
    ssc回前畫面_列印 = MakeButton(buttons, QStringLiteral("ssc回前畫面_列印"), QStringLiteral("離　　開"), {5160, 105, 1500, 450});
    QObject::connect(ssc列印, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("列印")); });
    QObject::connect(ssc預覽列印, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("預覽列印")); });
    QObject::connect(ssc回前畫面_列印, &QPushButton::clicked, this, [this] { close(); });

    StatusBar1 = MainStatusBar(this);
    AddStatusPanel(StatusBar1, QStringLiteral("Panel1"), QString(), 3000, 1);
    AddStatusPanel(StatusBar1, QStringLiteral("Panel2"), QStringLiteral("系統日期"), 1000);
    AddStatusPanel(StatusBar1, QStringLiteral("lbl系統日期"), TodayRocSlashed(), 1100);

    container->setMinimumSize(ui::twSize(frameW + 240, 60 + frameH + 60 + 660 + 60));
    container->setMinimumWidth(widest + ui::tw(240));
    // Comes last so that the size hint includes the container's minimum size, the toolbar and the
    // status bar.
    setFixedSize(sizeHint());
}

// Null when no box has that name. The names come from the description, so they must be unique
// within the window for this to find the intended one.
QLineEdit* ReportWindow::box(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}
QLabel* ReportWindow::nameLabel(const QString& name) const
{
    return findChild<QLabel*>(name);
}
QAbstractButton* ReportWindow::option(const QString& name) const
{
    return findChild<QAbstractButton*>(name);
}
QComboBox* ReportWindow::dropDown(const QString& name) const
{
    return findChild<QComboBox*>(name);
}
QCheckBox* ReportWindow::checkBox(const QString& name) const
{
    return findChild<QCheckBox*>(name);
}

// The position of the checked button. 0 also stands for an unknown group and for a group with
// nothing checked, so callers cannot tell these from the first option.
int ReportWindow::chosen(const QString& group) const
{
    for (size_t g = 0; g < d_.options.size(); ++g)
        if (d_.options[g].name == group)
            for (size_t i = 0; i < optionButtons_[g].size(); ++i)
                if (optionButtons_[g][i]->isChecked())
                    return int(i);
    return 0;
}

// The captions serve as values unless the description gives separate ones. A values list shorter
// than the options yields an empty string for the missing ones, as does an unknown group.
QString ReportWindow::optionValue(const QString& group) const
{
    for (const OptionGroup& o : d_.options)
        if (o.name == group)
            return (o.values.isEmpty() ? o.options : o.values).value(chosen(group));
    return QString();
}

// Dates come before codes and codes before texts, whatever the order on screen, and text ranges
// are not considered. A window that should start elsewhere names its box in focusBox.
QLineEdit* ReportWindow::firstBox() const
{
    if (!d_.dates.empty())
        return box(d_.dates.front().from);
    if (!codeBoxes_.empty())
        return codeBoxes_.front().boxes.front();
    if (!d_.texts.empty())
        return box(d_.texts.front().name);
    return nullptr;
}

// The button goes into the panel that buildButtons created, so this can only be called once
// build() has run; the rectangle is relative to that panel.
QPushButton* ReportWindow::addModalButton(const QString& name, const QString& caption, const QRect& twips,
                                          std::function<void()> open)
{
    QPushButton* b = MakeButton(findChild<QFrame*>(QStringLiteral("SSPanel10")), name, caption, twips);
    QObject::connect(b, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
    return b;
}

void ReportWindow::chooseOption(int group, int index)
{
    const OptionGroup& o = d_.options[size_t(group)];
    const auto& buttons = optionButtons_[size_t(group)];
    // The palette is set on all buttons of the group, so the former choice turns grey again. Both
    // text roles get the colour, whichever of them the style draws with.
    if (o.coloured)
        for (size_t i = 0; i < buttons.size(); ++i) {
            QPalette p = buttons[i]->palette();
            p.setColor(QPalette::WindowText, ui::vbColor(int(i) == index ? 0xFF0000 : 0x808080));
            p.setColor(QPalette::ButtonText, ui::vbColor(int(i) == index ? 0xFF0000 : 0x808080));
            buttons[i]->setPalette(p);
        }
    for (const auto& [label, captions] : o.captionsPerOption)
        if (QLabel* l = findChild<QLabel*>(label); l && index < captions.size())
            l->setText(captions[index]);
}

// ---------------------------------------------------------------- activation and lists

void ReportWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Showing the window again after hiding it neither centres it, reloads the lists nor
    // overwrites what the user typed.
    if (!FirstActivation)
        return;
    FirstActivation = false;
    CenterForm(this);
    if (!d_.activation)
        return;
    ui::WaitCursor wait;
    // Lets the window paint before the queries hold up the event loop, while clicks and keys stay
    // queued. The window is then disabled until the lists are in, and each way out below has to
    // enable it again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setEnabled(false);
    firstActivationStep();
    for (const CodeRow& r : d_.codes) {
        const int i = int(r.list);
        // Rows that share a list read it once. A list that firstActivationStep has already loaded
        // through LoadCodeList is skipped as well.
        if (loaded_[i])
            continue;
        const int result = LoadCodeList(r.list);
        if (result == DataStatus::NothingToDo && r.listRequired) {
            wait.restore();
            ui::msgBox(QString::fromUtf8(infoOf(r.list).emptyMessage), ui::Information, QStringLiteral("訊息"));
        }
        // A required list that is empty or failed ends the activation without defaults or focus; a
        // failure was already shown by LoadCodeList. An optional list lets the loop go on, and its
        // boxes stay empty.
        if (result != DataStatus::Done && r.listRequired) {
            setEnabled(true);
            return;
        }
    }
    fillDefaults();
    setEnabled(true);
    wait.restore();
    if (QLineEdit* first = d_.focusBox.isEmpty() ? firstBox() : box(d_.focusBox)) {
        first->setFocus();
        first->selectAll();
    }
}

int ReportWindow::LoadCodeList(CodeList list)
{
    const int i = int(list);
    // Set before the query, so a failed or empty list counts as loaded and showEvent does not ask
    // for it again. A direct call always reads afresh.
    loaded_[i] = true;
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(listSql(list));
        // The list is kept by column: lists_[i][0] holds all codes and lists_[i][1] all names,
        // with the same index for the same record.
        FieldRows fields(size_t(std::max(1, int(rows.columns().size()))));
        if (rows.empty()) {
            // An empty list becomes one column holding a single null value instead of nothing, so
            // column 0 can still be indexed. fillDefaults recognises it by its having fewer than
            // two columns.
            lists_[i] = FieldRows{{QVariant()}};
            return DataStatus::NothingToDo;
        }
        for (auto& f : fields)
            f.reserve(rows.size());
        for (const db::Row& r : rows)
            for (size_t c = 0; c < fields.size(); ++c)
                fields[c].push_back(r.value(int(c)));
        // The list is replaced only after every row was read, so an error midway never leaves
        // columns of unequal length.
        lists_[i] = std::move(fields);
        return DataStatus::Done;
    } catch (const db::Error& e) {
        wait.restore();
        lists_[i] = FieldRows{{QVariant()}};
        orvane::showError(e, ui::Critical, QString::fromUtf8(infoOf(list).errorTitle));
        return DataStatus::Failed;
    }
}

const FieldRows& ReportWindow::codeList(CodeList list) const
{
    return lists_[int(list)];
}

void ReportWindow::fillDefaults()
{
    for (const DateRow& r : d_.dates) {
        QString from, to;
        switch (r.defaults) {
        case DateDefault::MonthFirstLast:
            // With today at 1130514 the month is 11305, so the range runs from 1130501 to the
            // month's end, dashed when the row's kind is Dashed.
            from = dayIn(r, TodayRoc().left(5) + QStringLiteral("01"));
            to = dayIn(r, MonthEndRoc());
            break;
        case DateDefault::CurrentMonth: from = to = TodayRoc().left(5); break;
        case DateDefault::TodayToNow:
            from = MaskedRocDate(TodayRoc()) + QStringLiteral("-00:00");
            to = MaskedRocDate(TodayRoc()) + QLatin1Char('-') + TimeNow().toString(QStringLiteral("HH:mm"));
            break;
        case DateDefault::Today: from = to = TodayRoc(); break;
        case DateDefault::Year: from = to = TodayRoc().left(3); break;
        // Both texts stay empty and are still written below, so a date row without a default is
        // cleared.
        case DateDefault::None: break;
        case DateDefault::WholeYear:
            from = TodayRoc().left(3) + QStringLiteral("0101");
            to = TodayRoc().left(3) + QStringLiteral("1231");
            break;
        // Month and day without the year: in May the boxes get 0501 and 0531.
        case DateDefault::MonthDays: from = TodayRoc().mid(3, 2) + QStringLiteral("01"); to = MonthEndRoc().right(4); break;
        }
        box(r.from)->setText(from);
        if (!r.to.isEmpty())
            box(r.to)->setText(to);
    }
    for (const TextRange& r : d_.ranges) {
        // Unlike the dates, a text range without a default keeps what its boxes hold.
        if (!r.defaultFrom.isEmpty())
            box(r.from)->setText(r.defaultFrom);
        if (!r.defaultTo.isEmpty())
            box(r.to)->setText(r.defaultTo);
    }
    for (size_t k = 0; k < d_.codes.size(); ++k) {
        const CodeRow& r = d_.codes[k];
        CodeBoxes& cb = codeBoxes_[k];
        const FieldRows& list = lists_[int(r.list)];
        // Needs both the code and the name column, which also rules out the single-column
        // placeholder of an empty or failed list.
        const bool rows = list.size() >= 2 && !list[0].empty();
        for (size_t e = 0; e < cb.boxes.size(); ++e) {
            if (!r.defaultsFirstLast || !rows) {
                cb.boxes[e]->clear();
                cb.labels[e]->clear();
                continue;
            }
            // The lower box takes the first code and the upper the last, which span the whole list
            // because the queries sort by code. A list with one record puts it in both.
            const size_t at = e == 0 ? 0 : list[0].size() - 1;
            cb.boxes[e]->setText(db::valueText(list[0][at]).trimmed());
            cb.labels[e]->setText(db::valueText(list[1][at]).trimmed());
        }
    }
}

// ---------------------------------------------------------------- keys and codes

void ReportWindow::keyDown(ui::KeyDown& k)
{
    if (k.key == Qt::Key_Escape) {
        k.consumed = true;
        close();
        return;
    }
    // Enter resolves the code box that has the focus. The key is not marked consumed here, unlike
    // Escape, because Enter also serves as Tab in this window.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return;
    QWidget* focus = QApplication::focusWidget();
    for (size_t r = 0; r < codeBoxes_.size(); ++r)
        for (size_t e = 0; e < codeBoxes_[r].boxes.size(); ++e)
            if (codeBoxes_[r].boxes[e] == focus)
                ResolveCode(int(r), int(e));
}

void ReportWindow::keyPress(ui::KeyChar& k)
{
    if (d_.escOnKeyPress && k.ch == 27) {
        k.ch = 0;
        close();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // A focused date box is handled completely by its own key filter and ends the search. The
    // other boxes are only changed to upper case where their description asks for it.
    for (const DateRow& r : d_.dates)
        if (focus->objectName() == r.from || (!r.to.isEmpty() && focus->objectName() == r.to)) {
            k.ch = char32_t(FilterKey(int(k.ch), r.keyFilter));
            return;
        }
    for (size_t r = 0; r < codeBoxes_.size(); ++r)
        for (QLineEdit* e : codeBoxes_[r].boxes)
            if (e == focus && d_.codes[r].upperCase)
                k.ch = char32_t(UpperCaseKey(int(k.ch)));
    for (const TextRange& r : d_.ranges)
        if (r.upperCase && (focus->objectName() == r.from || focus->objectName() == r.to))
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
    for (const TextBox& r : d_.texts)
        if (r.upperCase && focus->objectName() == r.name)
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
}

// The caption followed by the first range that has content, searched in the order dates, codes,
// text ranges. RunReport uses it only for a layout that has no title of its own.
QString ReportWindow::documentTitle() const
{
    auto text = [](const QLineEdit* e) { return e ? TrimBlanks(e->text()) : QString(); };
    auto range = [&](const std::vector<QLineEdit*>& boxes) {
        const QString from = boxes.empty() ? QString() : text(boxes.front());
        // A single box counts as both bounds of its range.
        const QString to = boxes.size() < 2 ? from : text(boxes.back());
        return orvane::AskedRange(from, to);
    };
    std::vector<std::vector<QLineEdit*>> ranges;
    for (const DateRow& r : d_.dates)
        if (rowCounts(r))
            ranges.push_back(r.to.isEmpty() ? std::vector<QLineEdit*>{box(r.from)} : std::vector<QLineEdit*>{box(r.from), box(r.to)});
    for (const CodeBoxes& c : codeBoxes_)
        ranges.push_back(c.boxes);
    for (const TextRange& r : d_.ranges)
        ranges.push_back({box(r.from), box(r.to)});
    for (const std::vector<QLineEdit*>& boxes : ranges)
        if (const QString given = range(boxes); !given.isEmpty())
            return d_.caption + u' ' + given;
    return d_.caption;
}

// A row tied to an option counts only while that option is chosen. checkDates, fillRequest and
// documentTitle all ask here, so a row that is not chosen is neither checked, requested nor named
// in the title.
bool ReportWindow::rowCounts(const DateRow& r) const
{
    return r.chosenBy.isEmpty() || chosen(r.chosenBy) == r.chosenIndex;
}

void ReportWindow::ResolveCode(int row, int element)
{
    const CodeRow& r = d_.codes[size_t(row)];
    QLineEdit* e = codeBoxes_[size_t(row)].boxes[size_t(element)];
    QLabel* name = codeBoxes_[size_t(row)].labels[size_t(element)];
    const QString typed = TrimBlanks(e->text());
    // The loaded list is tried first, and the lookup window opens only when the typed text matches
    // nothing there, starting from that text.
    LookupRow found = MatchRowInArray(lists_[int(r.list)], typed);
    if (RowFound(found)) {
        e->setText(TrimBlanks(found[0]));
    } else {
        found = lookupOf(r.list, typed, this).value_or(LookupRow{});
        if (RowFound(found)) {
            // A name still showing means the text has not changed since it was resolved, because
            // typing clears the name. Leaving the lookup then keeps both, unless
            // alwaysClearUnchosen is set; in the remaining cases the box is emptied.
            e->setText(TrimBlanks(found[0]));
        } else if (!name->text().isEmpty() && !r.alwaysClearUnchosen) {
            return;
        } else {
            e->clear();
        }
    }
    // Also reached with an unfound row after the box was cleared. The box had to be written before
    // this, since its change clears the label.
    name->setText(TrimBlanks(found[1]));
}

// ---------------------------------------------------------------- the run

void ReportWindow::StartPrint(const QString& kind)
{
    // The date check goes first and may pad the boxes, so checkCriteria sees the padded texts.
    // PrintKind is read at the end of RunReport to choose between preview and printer.
    if (!checkDates() || !checkCriteria())
        return;
    PrintKind = kind;
    RunReport();
}

bool ReportWindow::checkDates()
{
    for (const DateRow& r : d_.dates) {
        if (!rowCounts(r))
            continue;
        std::vector<QLineEdit*> boxes{box(r.from)};
        if (!r.to.isEmpty())
            boxes.push_back(box(r.to));
        // Padding precedes the check, so a day typed as 990101 is judged and later requested as
        // 0990101.
        if (r.padAtPrint)
            for (QLineEdit* e : boxes)
                e->setText(padded(e->text(), r.kind, padWidth(r)));
        for (QLineEdit* e : boxes) {
            const QString t = e->text();
            // An empty box is decided by emptyAllowed alone. The first box that fails shows the
            // row's message, takes the focus and ends the check, so one message appears per
            // attempt.
            const bool ok = t.isEmpty() ? r.emptyAllowed : dateValid(t, r.check);
            if (!ok) {
                ui::msgBox(r.message, ui::Exclamation, QStringLiteral("錯誤"));
                e->setFocus();
                return false;
            }
        }
    }
    return true;
}

void ReportWindow::resolveAtRun()
{
    // A text that is no code of the list stays the bound as typed: a request the user
    // narrowed never widens to every code.
    for (size_t r = 0; r < codeBoxes_.size(); ++r)
        for (size_t e = 0; e < codeBoxes_[r].boxes.size() && d_.codes[r].resolveAtRun; ++e) {
            QLineEdit* box = codeBoxes_[r].boxes[e];
            const QString typed = TrimBlanks(box->text());
            const LookupRow found = MatchRowInArray(lists_[int(d_.codes[r].list)], typed);
            // A code found in the list is written back as the list spells it. No lookup window
            // opens here, unlike in ResolveCode, so a run is not interrupted by a choice.
            box->setText(RowFound(found) ? TrimBlanks(found[0]) : typed);
            codeBoxes_[r].labels[e]->setText(TrimBlanks(found[1]));
        }
}

void ReportWindow::fillRequest()
{
    // The openUpper text replaces an empty upper bound only. A typed bound is kept, and without an
    // openUpper the empty text goes into the request.
    auto upper = [](const QString& text, const QString& open) { return text.isEmpty() && !open.isEmpty() ? open : text; };
    // Starts from a fresh request, so a date row that is no longer chosen does not leave its
    // bounds from the previous run.
    request_ = orvane::PrintRequest();
    for (const DateRow& r : d_.dates) {
        if (!rowCounts(r))
            continue;
        // requestFrom and requestTo are pointers to members of the request; a null one means that
        // the box is not copied. The text ranges below are written without such a test, so their
        // descriptions must give both.
        if (r.requestFrom)
            request_.*r.requestFrom = TrimBlanks(box(r.from)->text());
        if (!r.to.isEmpty() && r.requestTo)
            request_.*r.requestTo = upper(TrimBlanks(box(r.to)->text()), r.openUpper);
    }
    for (size_t k = 0; k < d_.codes.size(); ++k) {
        const CodeRow& r = d_.codes[k];
        const CodeBoxes& cb = codeBoxes_[k];
        if (r.requestFrom)
            request_.*r.requestFrom = TrimBlanks(cb.boxes[0]->text());
        if (cb.boxes.size() == 2 && r.requestTo)
            request_.*r.requestTo = upper(TrimBlanks(cb.boxes[1]->text()), r.openUpper);
    }
    for (const TextRange& r : d_.ranges) {
        request_.*r.requestFrom = TrimBlanks(box(r.from)->text());
        request_.*r.requestTo = upper(TrimBlanks(box(r.to)->text()), r.openUpper);
    }
    for (const TextBox& r : d_.texts)
        if (r.request)
            request_.*r.request = TrimBlanks(box(r.name)->text());
    // Called when all boxes are copied, so an override finds the request filled and what it sets
    // is not overwritten.
    setRequest();
}

orvane::CompanyCard ReportWindow::readCompany(db::Connection& conn)
{
    // Reads on the run's own connection, and so inside its transaction when the window uses work
    // tables.
    return RequireCompanyCard(conn);
}

// The first option group marked for the layout decides. Without one the answer is 0, which
// makeLayout receives as its choice.
int ReportWindow::layoutChoice() const
{
    for (const OptionGroup& o : d_.options)
        if (o.use == OptionUse::Layout)
            return chosen(o.name);
    return 0;
}

void ReportWindow::stopRun(std::function<void()> afterwards)
{
    // Only raises a flag: the calling code runs on, and RunReport tests the flag after prepareRun.
    // The given action waits until the connection is closed and the cursor restored, so it may
    // open a window.
    stopped_ = true;
    afterStop_ = std::move(afterwards);
}

void ReportWindow::RunReport()
{
    ui::WaitCursor wait;
    std::unique_ptr<report::Layout> layout;
    // Cleared before anything that could call stopRun, so a stop from the previous run does not
    // end this one.
    stopped_ = false;
    afterStop_ = nullptr;
    try {
        // Must precede fillRequest, which copies the box texts that this step may rewrite.
        resolveAtRun();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        fillRequest();
        // Taken after fillRequest, because a selection is built from the request.
        const Selection sel = selection();
        bool none = false;
        {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            // Declared after the connection and therefore destroyed before it: without a commit
            // the transaction ends while its connection is still open.
            std::optional<db::Transaction> tx;
            if (d_.workTables)
                tx.emplace(conn);
            prepareRun(conn);
            // Counted after prepareRun, which may fill the tables that the selection reads. A
            // stopped run skips the query. A count of zero avoids building a layout and leads to
            // the empty message below.
            none = !stopped_ && conn.scalar(sel.countSql(), sel.params).toLongLong() == 0;
            if (!none && !stopped_) {
                const orvane::CompanyCard company = d_.companyCard ? readCompany(conn) : orvane::CompanyCard();
                layout = makeLayout(layoutChoice());
                if (layout->title().isEmpty())
                    layout->setTitle(documentTitle());
                if (d_.companyCard)
                    HandCompany(*layout, company);
                auto* list = dynamic_cast<ReportListLayout*>(layout.get());
                // The connection is lent for initialize() only and taken back afterwards, because
                // it closes at the end of this block while the layout lives on for preview or
                // printing. Layouts of another type are not lent one.
                if (list)
                    list->useConnection(&conn);
                // The rows are handed over before initialize(), while the connection is open and
                // the work tables hold this run's data.
                handRows(*layout, conn);
                layout->initialize();
                if (list)
                    list->useConnection(nullptr);
                // The work is kept only when commitRun agrees. An empty or stopped run, or an
                // exception, never gets here, so its changes are undone when tx is destroyed.
                if (tx && commitRun())
                    tx->commit();
            }
        } // rolled back and closed before any box
        wait.restore();
        if (stopped_) {
            if (afterStop_)
                afterStop_();
            return;
        }
        if (none) {
            ui::msgBox(d_.emptyMessage, d_.emptyStyle, d_.emptyTitle);
            return;
        }
        // Runs without a connection, on what the layout took in above. Errors raised while
        // previewing or printing reach the same handlers as those of the queries.
        if (PrintKind == u"預覽列印")
            report::preview(*layout, this);
        else
            report::printWithDialog(*layout, this);
    } catch (const db::Error& e) {
        // By now leaving the inner block has ended the transaction and closed the connection, so
        // no lock is held while the message waits for the user.
        wait.restore();
        orvane::showError(e, ui::Critical, d_.errorTitle);
    } catch (const report::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, d_.errorTitle);
    }
}

} // namespace mainpanel::reports
