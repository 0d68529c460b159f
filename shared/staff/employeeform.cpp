/*
 * Maintains employee records in two window variants built from one table of boxes. kBoxes gives a
 * column its control, kind, tint and place in both windows; buildRecordPanel turns that into
 * registered fields with key filters and store functions. Columns a variant hides mostly keep a
 * hidden box, so their values pass through the same load and save. writeRecord supplies what no
 * box can: the password to store, handed to its field through passwordToStore_, and the 加班費3 that
 * Staffbook has no box for. The date columns are padded in prepareSave and tested in checkRecord.
 */
#include "employeeform.h"

#include "rptstaffroster.h"

#include "platform/db/val.h"
#include "schema/keyrefs.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/security.h"
#include "shared/recordform/fieldops.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <tuple>

using orvane::ListColumn;
using orvane::QueryField;

namespace staff {

namespace {

const QString kTable = QStringLiteral("員工資料");
const QString kKey = QStringLiteral("員工代號");

// The kind decides a box's width, alignment, key filter, and the value that is stored;
// buildRecordPanel applies it.
enum class Kind {
    Text,    // as typed
    Upper,   // letters upper case
    Date,    // digits and ".", padded to 7 digits on leaving
    Amount,  // digits and ".", right-aligned, stored as its leading number
    Days,    // as Amount, stored as the text of that number
    Password // masked, never shown, stored as a hash
};
enum class Tint { White, Addition, Deduction };

// One box of the record panel, in the column order of 員工資料 (the order of display and
// of the write). Its place is a row and a pair (0-2) of the window; Staffbook's row 0 is
// a box it keeps hidden, -1 a box it does not have.
struct Box {
    const char* column;
    const char* box;
    const char* caption;
    int limit;
    Kind kind;
    Tint tint;
    const char* unit; // the unit label after the box ("(元/天)"), or nullptr
    int row, pair;    // Personnelbook
    int sRow, sPair;  // Staffbook
};

// Reading a row: 轉帳帳號 stands in row 3, pair 0 of Personnelbook and is hidden in Staffbook, whose
// row is 0. 月薪 must stay ahead of 日薪, because filling the first recalculates the second. 遲到扣款 and
// 遲到扣款2 share a place on purpose: the second is the small unit box to the right of the amount.
const Box kBoxes[] = {
    {"員工代號", "txt員工代號", "員工代號:", 10, Kind::Upper, Tint::White, nullptr, 1, 0, 1, 0},
    {"員工姓名", "txt員工姓名", "員工姓名:", 10, Kind::Text, Tint::White, nullptr, 1, 1, 1, 1},
    {"到職日期", "txt到職日期", "到職日期:", 7, Kind::Date, Tint::White, nullptr, 1, 2, 1, 2},
    {"身份證號", "txt身份證號", "身份證號:", 15, Kind::Upper, Tint::White, nullptr, 2, 0, 2, 0},
    {"聯絡電話", "txt聯絡電話", "聯絡電話:", 20, Kind::Text, Tint::White, nullptr, 2, 1, 2, 1},
    {"離職日期", "txt離職日期", "離職日期:", 7, Kind::Date, Tint::White, nullptr, 2, 2, 2, 2},
    {"轉帳帳號", "txt轉帳帳號", "轉帳帳號:", 15, Kind::Upper, Tint::White, nullptr, 3, 0, 0, 0},
    {"出生日期", "txt出生日期", "出生日期:", 7, Kind::Date, Tint::White, nullptr, 3, 1, 3, 1},
    {"密碼", "txt密碼", "密　　碼:", 20, Kind::Password, Tint::White, nullptr, 3, 2, 3, 2},
    {"行動電話", "txt行動電話", "行動電話:", 15, Kind::Text, Tint::White, nullptr, 4, 0, 3, 0},
    {"月薪", "txt月薪", "月　　薪:", 10, Kind::Amount, Tint::White, nullptr, 4, 1, 0, 0},
    {"日薪", "txt日薪", "日　　薪:", 10, Kind::Amount, Tint::White, nullptr, 4, 2, 0, 0},
    {"特休天數", "txt特休天數", "特休天數:", 10, Kind::Days, Tint::White, nullptr, 5, 0, 4, 0},
    {"已休天數", "txt已休天數", "已休天數:", 10, Kind::Days, Tint::White, nullptr, 5, 1, 4, 1},
    {"伙食津貼", "txt伙食津貼", "伙食津貼:", 10, Kind::Amount, Tint::Addition, "(元/天)", 6, 1, 0, 0},
    {"加班伙食", "txt加班伙食", "加班伙食:", 10, Kind::Amount, Tint::Addition, "(元/天)", 8, 0, 0, 0},
    {"全勤獎金", "txt全勤獎金", "全勤獎金:", 10, Kind::Amount, Tint::Addition, nullptr, 6, 2, 0, 0},
    {"加班費1", "txt加班費1", "加班費１:", 10, Kind::Amount, Tint::Addition, "(元/時)", 7, 0, 0, 0},
    {"加班費2", "txt加班費2", "加班費２:", 10, Kind::Amount, Tint::Addition, "(元/時)", 7, 1, 0, 0},
    {"加班費3", "txt加班費3", "加班費３:", 10, Kind::Amount, Tint::Addition, "(元/時)", 7, 2, -1, -1},
    {"職務加給", "txt職務加給", "職務加給:", 10, Kind::Amount, Tint::Addition, nullptr, 6, 0, 0, 0},
    {"其他加項1", "txt加項1", "自訂加項:", 10, Kind::Amount, Tint::Addition, nullptr, 8, 1, 0, 0},
    {"其他加項2", "txt加項2", "自訂加項:", 10, Kind::Amount, Tint::Addition, nullptr, 8, 2, 0, 0},
    {"扣勞保費", "txt扣勞保費", "扣勞保費:", 10, Kind::Amount, Tint::Deduction, nullptr, 9, 0, 0, 0},
    {"扣健保費", "txt扣健保費", "扣健保費:", 10, Kind::Amount, Tint::Deduction, nullptr, 9, 1, 0, 0},
    {"所得稅", "txt所得稅", "所  得  稅:", 10, Kind::Amount, Tint::Deduction, nullptr, 9, 2, 0, 0},
    {"事假", "txt事假", "事　　假:", 10, Kind::Amount, Tint::Deduction, "(元/天)", 10, 0, 0, 0},
    {"病假", "txt病假", "病　　假:", 10, Kind::Amount, Tint::Deduction, "(元/天)", 10, 1, 0, 0},
    {"曠職", "txt曠職", "曠　　職:", 10, Kind::Amount, Tint::Deduction, "(元/天)", 10, 2, 0, 0},
    {"遲到扣款", "txt遲到扣款", "遲到扣款:", 10, Kind::Amount, Tint::Deduction, nullptr, 11, 0, 0, 0},
    {"遲到扣款2", "txt遲到扣款2", "", 2, Kind::Text, Tint::Deduction, nullptr, 11, 0, 0, 0},
    {"福利金", "txt福利金", "福  利  金:", 10, Kind::Amount, Tint::Deduction, nullptr, 11, 1, 0, 0},
    {"停車費", "txt停車費", "停  車  費:", 10, Kind::Amount, Tint::Deduction, nullptr, 11, 2, 0, 0},
    {"其他減項1", "txt減項1", "自訂減項:", 10, Kind::Amount, Tint::Deduction, nullptr, 12, 0, 0, 0},
    {"其他減項2", "txt減項2", "自訂減項:", 10, Kind::Amount, Tint::Deduction, nullptr, 12, 1, 0, 0},
    {"通訊地址", "txt通訊地址", "通訊地址:", 100, Kind::Text, Tint::White, nullptr, 13, 0, 5, 0},
    {"戶籍地址", "txt戶籍地址", "戶籍地址:", 100, Kind::Text, Tint::White, nullptr, 14, 0, 6, 0},
};

// Goes by the column's prefix, so a new column beginning with 其他 would also start hidden and wait
// for LoadCustomItemCaptions to show it.
bool isCustomItem(const Box& b)
{
    return QString::fromUtf8(b.column).startsWith(u"其他");
}
bool isLatenessUnit(const Box& b)
{
    return qstrcmp(b.column, "遲到扣款2") == 0;
}
// Goes by the column's ending; such a box is stretched to kRight.
bool isAddress(const Box& b)
{
    return QString::fromUtf8(b.column).endsWith(u"地址");
}

// Geometry of the record panel, in twips.
constexpr int kTop = 240;         // the first row
constexpr int kRowStep = 450;
constexpr int kBoxHeight = 360;
// The second and third pairs leave a custom caption of ten bytes room to grow left.
constexpr int kPairLeft[] = {120, 3900, 7560};
constexpr int kCaptionWidth = 1200;
constexpr int kBoxGap = 60;       // between a caption and its box
constexpr int kTextWidth = 2220;  // a text or date box
constexpr int kAmountWidth = 1500;
constexpr int kUnitWidth = 840;
constexpr int kUnitBoxWidth = 360; // one wide glyph or two letters inside the box's frame
constexpr int kUnitGap = 45;     // between a unit caption's text and the box beside it
constexpr int kRight = 10860;     // the right edge of the address rows

// The number's bytes run blue, green, red, which is why 0xFF0000 is blue and not red.
const QColor kLabelText = ui::vbColor(0xFF0000); // blue
const QColor kLabelBack = ui::vbColor(0xC0C0C0);

QColor tintColour(Tint t, Variant v)
{
    // Staffbook shows no pay items, so its boxes are all white.
    if (v == Variant::Staffbook)
        return Qt::white;
    switch (t) {
    // Read as blue E8, green FF, red FE this is a pale yellow; the deductions' EF, E8, FF is a
    // pale pink.
    case Tint::Addition: return ui::vbColor(0x00E8FFFE);
    case Tint::Deduction: return ui::vbColor(0x00EFE8FF);
    case Tint::White: break;
    }
    return Qt::white;
}

void colourLabel(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kLabelText);
    p.setColor(QPalette::Window, kLabelBack);
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

QLabel* unitLabel(QWidget* parent, const QString& name, const QString& text, QRect twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fitting can leave the label with another width than the one asked for, so a caller that
    // places something beside it has to measure the label afterwards.
    ui::fitCaption(l);
    colourLabel(l);
    return l;
}

// Goes from text to number and back, which drops whatever follows the leading number: "12abc" is
// stored as 12.
QString leadingNumberText(const QString& text)
{
    return db::valueText(db::val(text));
}

} // namespace

// Runs while the base class is being constructed, when variant_ is not set yet, so the variant
// comes in as an argument.
orvane::RecordFormSpec EmployeeForm::description(Variant v)
{
    orvane::RecordFormSpec s;
    s.title = v == Variant::Personnelbook ? QStringLiteral("Personnelbook") : QStringLiteral("Staffbook");
    // Wide enough for the last pair's unit ("(元/時)") to end clear of the edge.
    s.size = v == Variant::Personnelbook ? QSize(11340, 7300) : QSize(11340, 4800);
    s.table = kTable;
    s.keyColumn = kKey;
    s.keyLimit = 10;
    s.captions = orvane::KeyCaptions::all(kKey);
    s.captions.nextKey = kKey;
    s.firstKey = QString(); // the first employee's code is typed
    s.requiredColumns = {kKey, QStringLiteral("員工姓名")};
    // The message spells out the required columns, so it has to change together with the list
    // above.
    s.requiredMessage = QStringLiteral("「員工代號」、「員工姓名」欄位不可為空白!");
    s.focusColumn = QStringLiteral("員工姓名");
    s.queryFields = {
        {QStringLiteral("員工代號"), QStringLiteral("員工代號:"), 10, QStringLiteral("員工代號"), QueryField::Contains},
        {QStringLiteral("員工姓名"), QStringLiteral("員工姓名:"), 10, QStringLiteral("員工姓名"), QueryField::Contains},
        {QStringLiteral("身份證號"), QStringLiteral("身份證號:"), 15, QStringLiteral("身份證號"), QueryField::Contains},
        {QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), 19, QStringLiteral("聯絡電話"), QueryField::Contains},
        {QStringLiteral("行動電話"), QStringLiteral("行動電話:"), 19, QStringLiteral("行動電話"), QueryField::Contains},
        {QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 100, QStringLiteral("通訊地址"), QueryField::Contains},
    };
    // Both indexes count from 0 into queryFields, so reordering that list means changing them too.
    s.queryField = 1;      // 員工姓名, on every fresh entry too
    s.queryResetField = 1;
    s.listColumns = {
        {QStringLiteral("員工代號"), 1500}, {QStringLiteral("員工姓名"), 1600}, {QStringLiteral("身份證號"), 1600},
        {QStringLiteral("聯絡電話"), 2000}, {QStringLiteral("行動電話"), 2000}, {QStringLiteral("出生日期"), 1200},
    };
    s.printOption = 1; // 列印全部
    // The code box of the record turns letters to upper case; the query and range boxes do the
    // same, so that a code typed there matches the stored one.
    s.queryKeyFilter = orvane::UpperCaseKey;
    s.rangeKeyFilter = orvane::UpperCaseKey;
    orvane::RecordFormOptions& o = s.options;
    o.escAsks = false;
    o.closeBoxAsks = false;
    o.f1ReleasesEdit = true;
    o.hotKeysRecordReturn = true;
    return s;
}

// The panel is built in the body because buildRecordPanel reads variant_, which is set only after
// the base class is complete.
EmployeeForm::EmployeeForm(Variant v, QWidget* parent) : RecordForm(description(v), parent), variant_(v)
{
    buildRecordPanel();
}

// Walks kBoxes once, and for each box works out the place, creates the control, attaches what its
// kind needs, tints it and hides it if the variant does not show it. The tab order is set at the
// end, when the boxes exist. A hidden box is still registered as a field; one with a negative row
// is not created at all.
void EmployeeForm::buildRecordPanel()
{
    recordPanel()->setFont(ui::font(QStringLiteral("新細明體"), 12));
    const bool staffbook = variant_ == Variant::Staffbook;
    if (staffbook) {
        // The custom items run unchanged, but inside a frame that is never shown.
        frame2_ = new QFrame(recordPanel());
        frame2_->setObjectName(QStringLiteral("Frame2"));
        frame2_->setGeometry(ui::twRect(0, 0, 11100, 1000));
        // A child of a hidden parent stays invisible even after show() is called on it.
        // LoadCustomItemCaptions can therefore run the same way in both variants.
        frame2_->hide();
    }

    struct Placed {
        int row, pair, order;
        QWidget* box;
    };
    std::vector<Placed> tabOrder;
    int order = 0;
    for (const Box& b : kBoxes) {
        const int row = staffbook ? b.sRow : b.row;
        const int pair = staffbook ? b.sPair : b.pair;
        // In Staffbook this skips 加班費3, so no field exists for that column there and writeRecord
        // has to carry its value over.
        if (row < 0)
            continue; // a box this variant does not have
        const bool hidden = row == 0;
        // Hidden boxes keep Personnelbook's places; Staffbook never shows them.
        const int placeRow = hidden ? b.row : row;
        const int placePair = hidden ? b.pair : pair;
        // Rows count from 1: row 3 starts at 240 + 2 * 450 = 1140. Personnelbook's last row, 14,
        // ends at 240 + 13 * 450 + 360 = 6450, so a further row must also be checked against the
        // height in description.
        const int top = kTop + (placeRow - 1) * kRowStep;
        const int left = kPairLeft[placePair];
        const int boxLeft = left + kCaptionWidth + kBoxGap;
        const QString column = QString::fromUtf8(b.column);
        const QString boxName = QString::fromUtf8(b.box);

        // Number boxes are narrower, which leaves room on their right for a unit label.
        int width = b.kind == Kind::Amount || b.kind == Kind::Days ? kAmountWidth : kTextWidth;
        QRect boxRect{boxLeft, top, width, kBoxHeight};
        QRect captionRect{left, top, kCaptionWidth, kBoxHeight};
        if (isAddress(b))
            boxRect.setWidth(kRight - boxLeft);
        // The 420 is the opening "(元/" label: it begins 30 after the amount box and is drawn 390
        // wide.
        if (isLatenessUnit(b))
            boxRect = {boxLeft + kAmountWidth + 420, top, kUnitBoxWidth, kBoxHeight};

        QLineEdit* e = nullptr;
        if (isLatenessUnit(b)) {
            // Created before its box because its fitted width decides where the box goes. A label
            // that comes out 480 twips wide moves the box by 480 - 390 + 45 = 135; one of 390 or
            // less moves it by the gap of 45.
            QLabel* open = unitLabel(recordPanel(), QStringLiteral("lbl遲到扣款單位1"), QStringLiteral("(元/"),
                                     {boxLeft + kAmountWidth + 30, top, 390, kBoxHeight});
            open->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The box follows its opening caption, which the suite's font makes wider, a few
            // pixels clear of its text, as the closing one follows the box.
            boxRect.translate(std::max(0, int(std::ceil(ui::toTwips(open->width()))) - 390) + kUnitGap, 0);
            // This box has no caption of its own, so it is created and registered by hand instead
            // of through addTextField. The search for a caption further down then finds none,
            // which is why caption is tested for null before each use.
            e = new QLineEdit(recordPanel());
            e->setObjectName(boxName);
            e->setGeometry(ui::twRect(boxRect.x(), boxRect.y(), boxRect.width(), boxRect.height()));
            ui::limitBytes(e, b.limit);
            e->setAlignment(Qt::AlignCenter);
            orvane::RecordField f;
            f.column = column;
            f.box = e;
            addField(std::move(f));
            QLabel* close = unitLabel(recordPanel(), QStringLiteral("lbl遲到扣款單位2"), QStringLiteral(")"),
                                      {boxRect.right() + 1 + kUnitGap, top, 120 - kUnitGap, kBoxHeight});
            if (hidden) {
                open->hide();
                close->hide();
            }
        } else {
            e = addTextField(column, boxName, QString::fromUtf8(b.caption), b.limit, captionRect, boxRect);
            if (b.unit) {
                QLabel* u = unitLabel(recordPanel(), QStringLiteral("lbl") + column + QStringLiteral("單位"),
                                      QString::fromUtf8(b.unit), {boxLeft + kAmountWidth + 30, top, kUnitWidth, kBoxHeight});
                // Its grey ends with its text, clear of a caption that grows toward it.
                u->resize(std::min(u->width(), u->fontMetrics().horizontalAdvance(u->text()) + 4), u->height());
                if (hidden)
                    u->hide();
            }
        }
        // Depends on captions being named after their boxes: txt月薪 leads to lbl月薪.
        QLabel* caption = recordPanel()->findChild<QLabel*>(QStringLiteral("lbl") + boxName.mid(3),
                                                            Qt::FindDirectChildrenOnly);
        if (caption)
            colourLabel(caption);

        orvane::RecordField* f = field(column);
        switch (b.kind) {
        case Kind::Upper: f->keyFilter = orvane::UpperCaseKey; break;
        case Kind::Date:
            f->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
            // editingFinished comes when the focus leaves the box or Enter is pressed, so the date
            // is left alone while it is being typed.
            connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(orvane::PadRocDate(e->text())); });
            break;
        case Kind::Amount:
            f->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
            f->store = [](const QString& t) { return db::val(t); };
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Kind::Days:
            f->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
            f->store = [](const QString& t) { return QVariant(leadingNumberText(t)); };
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Kind::Password:
            e->setEchoMode(QLineEdit::Password);
            f->display = [](const QVariant&) { return QString(); }; // a stored password is never shown
            // Ignores the text of the box and returns what writeRecord has prepared.
            // passwordToStore_ must therefore be set before RecordForm::writeRecord collects the
            // values.
            f->store = [this](const QString&) { return passwordToStore_; };
            break;
        case Kind::Text: break;
        }
        QPalette p = e->palette();
        p.setColor(QPalette::Base, tintColour(b.tint, variant_));
        e->setPalette(p);

        // Custom items start hidden in both variants, since whether they are used depends on the
        // names that LoadCustomItemCaptions reads.
        if (isCustomItem(b)) {
            e->hide();
            if (caption)
                caption->hide();
            if (frame2_) {
                // Changing the parent leaves the box registered as a field, and
                // LoadCustomItemCaptions still finds it because its search goes down through all
                // levels.
                e->setParent(frame2_);
                if (caption)
                    caption->setParent(frame2_);
            }
        } else if (hidden) {
            e->hide();
            if (caption)
                caption->hide();
        }
        // Boxes hidden for good stay out of the tab order. Personnelbook's custom items go in
        // although they are hidden at this point: they may be shown later, and Qt passes over
        // invisible widgets when Tab is pressed.
        if (!hidden)
            tabOrder.push_back({row, pair, order, e});
        ++order;
    }

    // The tab order runs along the window's rows, not the column order of the table.
    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const Placed& a, const Placed& b) {
        // order settles boxes that share a place, so Tab goes from 遲到扣款 to 遲到扣款2 and not the other
        // way.
        return std::tie(a.row, a.pair, a.order) < std::tie(b.row, b.pair, b.order);
    });
    for (size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].box, tabOrder[i].box);

    // textChanged also fires when the program sets the text, so showing a record recalculates 日薪
    // as well. With the boxes filled in the order of kBoxes, the stored 日薪 is set afterwards and
    // stands, even where it differs from the calculated one.
    if (auto* monthly = qobject_cast<QLineEdit*>(box(QStringLiteral("月薪")))) {
        auto* daily = qobject_cast<QLineEdit*>(box(QStringLiteral("日薪")));
        connect(monthly, &QLineEdit::textChanged, daily, [daily](const QString& t) { daily->setText(DailyPay(t)); });
    }
}

// A month counts as 30 days whatever its length, and the result has no decimals: 36000 gives 1200.
QString EmployeeForm::DailyPay(const QString& monthlyPay)
{
    return orvane::FormatFixed(db::val(monthlyPay).toDouble() / 30.0, 0);
}

// Hides all custom items, then reads the first row of each of the two name tables and shows the
// items whose name is not blank. Because it starts from hidden, calling it again also removes an
// item whose name has been emptied since.
void EmployeeForm::LoadCustomItemCaptions()
{
    struct Item {
        const char* table;
        const char* column;
        const char* label;
        const char* box;
    };
    static const Item items[] = {
        {"自訂加項", "加項1", "lbl加項1", "txt加項1"},
        {"自訂加項", "加項2", "lbl加項2", "txt加項2"},
        {"自訂減項", "減項1", "lbl減項1", "txt減項1"},
        {"自訂減項", "減項2", "lbl減項2", "txt減項2"},
    };
    // The names in items must be those given to the controls in buildRecordPanel, as the widgets
    // found are used straight away.
    auto widget = [this](const char* name) { return findChild<QWidget*>(QString::fromUtf8(name)); };
    ui::WaitCursor wait;
    // Lets the window repaint before the read, but holds back clicks and keys until it is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const Item& it : items) {
        widget(it.label)->hide();
        widget(it.box)->hide();
    }
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        for (const char* table : {"自訂加項", "自訂減項"}) {
            const db::Rows rows = conn.query(
                QStringLiteral("select * from %1 limit 1").arg(db::Connection::quoteIdentifier(QString::fromUtf8(table))));
            // A table without a row leaves its two items hidden.
            if (rows.empty())
                continue;
            for (const Item& it : items) {
                if (qstrcmp(it.table, table) != 0)
                    continue;
                const QString caption = orvane::TrimBlanks(rows.first().text(QString::fromUtf8(it.column)));
                auto* label = qobject_cast<QLabel*>(widget(it.label));
                label->setText(caption + QStringLiteral(":"));
                // A caption of its full ten bytes is wider than the design's: it grows
                // toward the left, from the box it was drawn at each time.
                const QVariant drawn = label->property("drawnGeometry");
                // The first call finds no remembered place and stores the present one; later calls
                // return to it before fitting. Without that, a long name followed by a short one
                // would be fitted from the already widened label.
                if (drawn.isValid())
                    label->setGeometry(drawn.toRect());
                else
                    label->setProperty("drawnGeometry", label->geometry());
                ui::fitCaption(label);
                if (!caption.isEmpty()) {
                    label->show();
                    widget(it.box)->show();
                }
            }
        }
    } catch (const std::exception& e) {
        // Items not reached before the failure stay hidden, while those already named stay
        // visible.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得加減項名稱錯誤"));
    }
}

// Repeats the padding done on leaving a date box, because a save can start while the focus is
// still in one and editingFinished has not come yet.
void EmployeeForm::prepareSave()
{
    for (const char* c : {"到職日期", "離職日期", "出生日期"}) {
        auto* e = qobject_cast<QLineEdit*>(box(QString::fromUtf8(c)));
        e->setText(orvane::PadRocDate(e->text()));
    }
}

// Stops at the first date that CheckRocDate does not answer with 0, names its column in the
// message, and leaves the focus there with the text selected for retyping. Later dates are not
// looked at until the next attempt.
bool EmployeeForm::checkRecord()
{
    for (const char* c : {"到職日期", "離職日期", "出生日期"}) {
        const QString column = QString::fromUtf8(c);
        auto* e = qobject_cast<QLineEdit*>(box(column));
        if (orvane::CheckRocDate(orvane::TrimBlanks(e->text())) != 0) {
            ui::msgBox(QStringLiteral("「%1」輸入錯誤!").arg(column), ui::Exclamation, QStringLiteral("錯誤"));
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
            return false;
        }
    }
    return true;
}

// Takes the employee's code over into the places that refer to it, along with the values they keep
// a copy of, which come from the boxes by column name. writeRecord also calls it with the same
// code twice; then just the copied values, such as a changed name, can differ.
void EmployeeForm::carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey)
{
    const schema::KeyReferences& refs = schema::EmployeeCodeReferences();
    schema::CarryKey(conn, refs, oldKey, newKey,
                     schema::CopyValuesOf(refs, [this](const QString& c) { return orvane::TrimBlanks(boxText(c)); }));
}

// The order of steps matters: the old row is read first, passwordToStore_ is settled next, then
// the base class writes the row, and after that the references and 加班費3 are brought up to date.
void EmployeeForm::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    // What the window does not show is read from the row it replaces, before that row goes.
    QVariant storedPassword;
    QVariant storedRate3;
    if (!s.adding) {
        const db::Rows old = conn.query(QStringLiteral(R"(select "密碼", "加班費3" from "員工資料" where "員工代號" = ?)"),
                                        {s.oldKey});
        if (!old.empty()) {
            storedPassword = old.first().value(0);
            storedRate3 = old.first().value(1);
        }
    }
    // A stored password is never displayed, so an empty box means it was left untouched, not that
    // it should be removed. Typed text is hashed; otherwise a changed record keeps its stored
    // hash, and a new one, or one with no stored password, gets an empty text.
    const QString typed = orvane::TrimBlanks(boxText(QStringLiteral("密碼")));
    if (!typed.isEmpty())
        passwordToStore_ = orvane::HashPassword(typed);
    else if (!s.adding && !storedPassword.isNull())
        passwordToStore_ = storedPassword;
    else
        passwordToStore_ = QString();

    RecordForm::writeRecord(conn, s);
    // A save that keeps the code still carries a changed name.
    if (!s.adding && s.oldKey == s.newKey)
        carryKey(conn, s.oldKey, s.newKey);

    // The base class cannot write a column that has no field, so replacing the row would lose this
    // value. It goes back under newKey because the code itself may just have changed; a Null needs
    // no update.
    if (variant_ == Variant::Staffbook && !s.adding && !storedRate3.isNull())
        conn.exec(QStringLiteral(R"(update "員工資料" set "加班費3" = ? where "員工代號" = ?)"), {storedRate3, s.newKey});
}

// Drops the hash as well, so that it does not linger in the window for the next record.
void EmployeeForm::recordSaved(const orvane::SaveRequest&)
{
    passwordToStore_.clear();
    // The typed password is stored; it does not stay on screen, even masked.
    if (auto* e = qobject_cast<QLineEdit*>(box(QStringLiteral("密碼"))))
        e->clear();
}

// Refuses a deletion by throwing the text of the first reference that forbids it. Returning
// normally means nothing stands in the way.
void EmployeeForm::checkDelete(db::Connection& conn, const QString& key)
{
    if (const schema::KeyReference* r = schema::FirstRefusal(conn, schema::EmployeeCodeReferences(), orvane::TrimBlanks(key)))
        throw orvane::Refusal(r->refusal);
}

void EmployeeForm::printPanelOpening()
{
    // Locked whatever option is chosen: choosing 列印範圍 opens them again.
    orvane::fields::LockControl(rangeBox(0));
    orvane::fields::LockControl(rangeBox(1));
}

std::unique_ptr<report::Layout> EmployeeForm::makeRoster()
{
    return std::make_unique<rpt員工名冊資料表>(printRequest());
}

// Returns false on each path: Enter is only watched here, never used up. An address made of blanks
// counts as empty and is replaced, while one already filled in is left alone.
bool EmployeeForm::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    // Enter in the mailing address fills an empty household address; the Enter then moves
    // on as everywhere.
    QWidget* mailing = box(QStringLiteral("通訊地址"));
    if (QApplication::focusWidget() == mailing) {
        auto* household = qobject_cast<QLineEdit*>(box(QStringLiteral("戶籍地址")));
        if (orvane::TrimBlanks(household->text()).isEmpty())
            household->setText(qobject_cast<QLineEdit*>(mailing)->text());
    }
    return false;
}

} // namespace staff

// The two window classes differ just in the variant they pass on and in their object name.
frmPersonnelbook::frmPersonnelbook(QWidget* parent) : EmployeeForm(staff::Variant::Personnelbook, parent)
{
    setObjectName(QStringLiteral("frmPersonnelbook"));
}

frmStaffbook::frmStaffbook(QWidget* parent) : EmployeeForm(staff::Variant::Staffbook, parent)
{
    setObjectName(QStringLiteral("frmStaffbook"));
}
