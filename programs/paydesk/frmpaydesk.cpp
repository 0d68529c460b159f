/*
 * Runs the pay record window on top of the shared record form, which calls the overrides here for
 * display, saving, queries and printing. The amounts live in the pay model: typed text goes to it,
 * and it answers with the names of the boxes that changed, which showBoxes then writes to the
 * screen. Choosing an employee loads the rates first, then overtime, lateness and leave for the
 * month, and the totals last. Saving takes the values from the model and not from the boxes, so a
 * box set without the model would be lost. The map of boxes by name ties both sides together.
 */
#include "frmpaydesk.h"

#include "paysheet.h"
#include "paystore.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/panelwidgets.h"
#include "shared/widgets/buttons.h"

#include "platform/ui/bytelimit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace paydesk {

using orvane::TrimBlanks;
namespace fields = orvane::fields;

namespace {

// The record panel's grid in twips: three columns, fourteen rows.
constexpr int kColumn[3] = {120, 3720, 7380};
// A box starts where its caption ends: in the second column that is 3720 + 1350 = 5070 twips.
constexpr int kCaptionWidth = 1350;
constexpr int kRowTop = 180;
constexpr int kRowStep = 450;
constexpr int kHeight = 360;

// Rows count from 1: row 1 lies at 180 twips, row 3 at 180 + 2 * 450 = 1080.
int rowTop(int row)
{
    return kRowTop + (row - 1) * kRowStep;
}

// Colours of the boxes, set once with the window.
constexpr quint32 kAdditionColour = 0x00E8FFFE;
// These values carry blue in the high byte and red in the low one: 0x00EFE8FF is red FF, green E8,
// blue EF.
constexpr quint32 kDeductionColour = 0x00EFE8FF;
constexpr quint32 kTotalColour = 0x00FCDBB6;
constexpr quint32 kWhite = 0x00FFFFFF;

// Changes the background role in a copy of the widget's palette, for its enabled and disabled
// state alike; the text colours stay as they were.
void setBack(QWidget* w, quint32 vb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::vbColor(vb));
    w->setPalette(p);
}

// Describes the window to the shared form: table, key, query fields, list columns and the
// behaviour switches. It runs before the form exists, so nothing here may touch a widget.
orvane::RecordFormSpec paySpec()
{
    orvane::RecordFormSpec s;
    s.title = QStringLiteral("Paydesk");
    s.size = QSize(11100, 7200);
    s.table = QStringLiteral("發薪資料");
    s.keyColumn = QStringLiteral("薪資單號");
    s.keyLimit = 15;
    s.captions = orvane::KeyCaptions{QStringLiteral("薪資單號"), QStringLiteral("薪資單號"), QStringLiteral("薪資單號"),
                                     QStringLiteral("薪資月份、員工"), QString()};
    s.focusColumn = QStringLiteral("薪資月份");
    // 0: the pay-month range in boxes 0 and 1; 1: the employee list in their place.
    orvane::QueryField months{QStringLiteral("發薪月份"), QStringLiteral("起始發薪月份:"), 5, QStringLiteral("薪資月份")};
    // The mask concerns the additional query boxes: the month range needs the end month declared
    // below as the first of them, the employee query needs none.
    months.boxes = 0x1;
    orvane::QueryField employee{QStringLiteral("員工名稱"), QStringLiteral("員  工  代  號:"), 10, QStringLiteral("員工代號")};
    employee.boxes = 0x0;
    s.queryFields = {months, employee};
    orvane::QueryBox to;
    to.label = QStringLiteral("結束發薪月份:");
    to.limit = 5;
    // Given as a function, so the day is read when the text is needed and not when the window was
    // built. The first five digits of the date are year and month: 1140315 gives 11403.
    to.defaultText = [] { return orvane::TodayRoc().left(5); };
    to.keyFilter = [](int k) { return k; };
    s.queryBoxes = {to};
    // The key column has width 0: it is in the list for the program to find the record, but takes
    // no room on screen.
    s.listColumns = {{QStringLiteral("薪資單號"), 0},
                     {QStringLiteral("薪資月份"), 1500},
                     {QStringLiteral("員工"), 3000},
                     {QStringLiteral("轉帳帳號"), 2900},
                     {QStringLiteral("實發金額"), 2500, Qt::AlignRight}};
    s.printOption = 0; // 列印單筆
    s.rangeLimit = 10;
    s.rangeKeyFilter = [](int k) { return orvane::UpperCaseKey(k); };
    orvane::RecordFormOptions& o = s.options;
    o.escAsks = false;
    o.closeBoxAsks = false;
    // The number comes from the model and its box stays hidden, so there is nothing for a user to
    // rename.
    o.keyRename = false;
    o.hotKeysRecordReturn = true;
    // Opening in add mode means that setAddDefaults is the first of the overrides with work to do,
    // which is why the first loading of captions and employees hangs there.
    o.openInAddMode = true;
    o.rememberOnlyAtReset = true;
    o.emptyReturnKeepsDisabled = true;
    return s;
}

// The rate items of the window's rows: quantity box, unit caption, amount box.
struct RateRow {
    const char* caption;
    const char* quantity;
    const char* unit; // nullptr: the lateness unit label
    const char* amount;
};

} // namespace

// Builds the controls but reads no data; captions and employee lists wait for the first
// activation. The record panel comes first, and the other two steps place their controls by those
// the base class has already made.
frmPaydesk::frmPaydesk(QWidget* parent) : RecordForm(paySpec(), parent)
{
    setObjectName(QStringLiteral("frmPaydesk"));
    buildRecordPanel();
    buildQueryCombo();
    buildPrintControls();
}

// The child boxes outlive this class's members: they are deleted by the base destructor, after the
// model and the map of boxes are gone. A late signal from the month box would then reach into
// destroyed members.
frmPaydesk::~frmPaydesk()
{
    // The boxes lose the focus while the window goes: no padding of the month then.
    txt薪資月份->disconnect(this);
}

// ---------------------------------------------------------------- building

QLabel* frmPaydesk::addLabel(const QString& name, const QString& caption, int left, int top, int width)
{
    return addCaption(name, caption, QRect(left, top, width, kHeight));
}

// The name does three jobs: it is the object name, the key in the map of boxes, and the name under
// which the model knows the value. A name the model does not know would make a box that is never
// filled.
QLineEdit* frmPaydesk::addPayBox(const QString& name, int left, int top, int width)
{
    auto* e = new QLineEdit(recordPanel());
    e->setObjectName(name);
    e->setGeometry(ui::twRect(left, top, width, kHeight));
    ui::limitBytes(e, PayModel::TypingLimit(name));
    fields::selectAllOnFocus(e);
    // These three hold text; the other boxes hold numbers, so they are right-aligned and filter
    // their keys. Month and employee code get filters of their own after this call.
    const bool text = name == u"txt薪資月份" || name == u"txt員工代號" || name == u"txt備註";
    if (!text) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setKeyFilter(e, [](int k) { return orvane::FilterKey(k, 3); });
    }
    // textEdited reports typing and not setText, so the values showBoxes writes back do not come
    // round again as new input.
    connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) { edited(name, t); });
    boxes_.insert(name, e);
    return e;
}

void frmPaydesk::buildRecordPanel()
{
    // The hidden key box: only the key of the record on screen.
    txt薪資單號 = addTextField(QStringLiteral("薪資單號"), QStringLiteral("txt薪資單號"), QStringLiteral("薪資單號:"), 15,
                               QRect(0, 0, 0, 0), QRect(0, 0, 0, 0));
    txt薪資單號->hide();
    txt薪資單號->setFocusPolicy(Qt::NoFocus);
    if (auto* l = recordPanel()->findChild<QLabel*>(QStringLiteral("lbl薪資單號")))
        l->hide();
    // Registered although it is hidden, so that showBoxes can fill it with the number the model
    // holds.
    boxes_.insert(QStringLiteral("txt薪資單號"), txt薪資單號);

    // The label takes the name of its box with another prefix: txt本薪 gives lbl本薪.
    const auto caption = [this](const char* box, const char* text, int col, int row) {
        QString name = QString::fromUtf8(box);
        name.replace(0, 3, QStringLiteral("lbl"));
        addLabel(name, QString::fromUtf8(text), kColumn[col], rowTop(row), kCaptionWidth);
    };
    const auto single = [&](const char* box, const char* text, int col, int row, int width = 1400) {
        caption(box, text, col, row);
        return addPayBox(QString::fromUtf8(box), kColumn[col] + kCaptionWidth, rowTop(row), width);
    };
    // Lays out quantity, unit, amount and currency label in one column. In the first column the
    // quantity starts at 1470, the unit at 2100, the amount at 2400 and the last label at 3430;
    // that one ends at 3700, just short of the next column at 3720. A wider part would overlap its
    // neighbour.
    const auto rate = [&](const RateRow& r, int col, int row) {
        caption(r.quantity, r.caption, col, row);
        const int x = kColumn[col] + kCaptionWidth;
        addPayBox(QString::fromUtf8(r.quantity), x, rowTop(row), 600);
        if (r.unit)
            addLabel(QStringLiteral("lbl%1單位").arg(QString::fromUtf8(r.quantity).mid(3)), QString::fromUtf8(r.unit), x + 630,
                     rowTop(row), 270);
        else {
            // This unit is no fixed text: the model supplies it and showBoxes writes it, hence the
            // member pointer.
            lbl遲到扣款3 = addLabel(QStringLiteral("lbl遲到扣款3"), QString(), x + 630, rowTop(row), 270);
            orvane::panels::setTextColour(lbl遲到扣款3, ui::vbColor(0xFF0000));
        }
        addPayBox(QString::fromUtf8(r.amount), x + 930, rowTop(row), 1000);
        addLabel(QStringLiteral("lbl%1元").arg(QString::fromUtf8(r.amount).mid(3)), QStringLiteral("元"), x + 1960, rowTop(row),
                 270);
    };

    // Row 1: month, employee with lookup and name, pay basis.
    txt薪資月份 = single("txt薪資月份", "薪資月份:", 0, 1, 900);
    setKeyFilter(txt薪資月份, [](int k) { return orvane::FilterKey(k, 1); });
    // When the month box is left, the padded month goes through the model, because a plain setText
    // would change the box and leave the model with the short one.
    connect(txt薪資月份, &QLineEdit::editingFinished, this, [this] {
        const QString padded = orvane::PadRocDate(txt薪資月份->text(), 5);
        if (padded != txt薪資月份->text())
            showBoxes(model_.edit(QStringLiteral("txt薪資月份"), padded));
    });
    txt員工代號 = single("txt員工代號", "員工代號:", 1, 1, 900);
    setKeyFilter(txt員工代號, [](int k) { return orvane::UpperCaseKey(k); });
    scmd員工代號 = orvane::MakeButton(recordPanel(), QStringLiteral("scmd員工代號"), QStringLiteral("員工視窗"),
                                      QRect(kColumn[1] + kCaptionWidth + 930, rowTop(1), 1080, kHeight));
    // Without the focus policy a click would pull the focus out of the code box before the lookup
    // opens.
    scmd員工代號->setFocusPolicy(Qt::NoFocus);
    connect(scmd員工代號, &QPushButton::clicked, this, [this] { ChooseEmployeeByButton(); });
    // The name needs room: the pay basis stands further right on this row.
    constexpr int basisLeft = 8400;
    // The name starts at 7140 twips and is 1260 wide, so it ends exactly at 8400, where the pay
    // basis begins.
    lbl員工姓名 = addLabel(QStringLiteral("lbl員工姓名"), QString(), kColumn[1] + kCaptionWidth + 2070, rowTop(1), 1260);
    lbl員工姓名->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    orvane::panels::setTextColour(lbl員工姓名, ui::vbColor(0xFF0000));
    addLabel(QStringLiteral("lbl日月薪"), QStringLiteral("日  月  薪:"), basisLeft, rowTop(1), kCaptionWidth);
    cbo日月薪 = new QComboBox(recordPanel());
    cbo日月薪->setObjectName(QStringLiteral("cbo日月薪"));
    cbo日月薪->setGeometry(ui::twRect(basisLeft + kCaptionWidth, rowTop(1), 1080, kHeight));
    {
        orvane::RecordField f = orvane::RecordField::of(QStringLiteral("日月薪"), cbo日月薪, false);
        f.kept = true;
        addField(std::move(f));
    }
    // activated comes from a user's choice and not from setCurrentIndex, so showing a record does
    // not count as choosing a basis.
    connect(cbo日月薪, &QComboBox::activated, this, [this](int) { showBoxes(model_.choosePayBasis(cbo日月薪->currentText())); });

    single("txt應到天數", "應到天數:", 0, 2, 600);
    single("txt實到天數", "實到天數:", 1, 2, 900); // the gathered days have decimals (29.62)
    single("txt本薪", "本　　薪:", 2, 2);

    rate({"伙食津貼:", "txt伙食津貼1", "天", "txt伙食津貼2"}, 0, 3);
    rate({"加班伙食:", "txt加班伙食1", "天", "txt加班伙食2"}, 1, 3);
    single("txt全勤獎金", "全勤獎金:", 2, 3);
    rate({"加 班 費1:", "txt加班費1時", "時", "txt加班費1元"}, 0, 4);
    rate({"加 班 費2:", "txt加班費2時", "時", "txt加班費2元"}, 1, 4);
    single("txt職務加給", "職務加給:", 2, 4);
    rate({"加 班 費3:", "txt加班費3時", "時", "txt加班費3元"}, 0, 5);
    single("txt津貼1", "津  貼  １:", 1, 5);
    single("txt津貼2", "津  貼  ２:", 2, 5);
    single("txt考績獎金", "考績獎金:", 0, 6);
    single("txt其他加項", "其他加項:", 1, 6);
    // The custom items: their captions are the names read at the first activation.
    const auto custom = [&](const char* box, QLabel*& label, int col, int row) {
        QString name = QString::fromUtf8(box);
        label = addLabel(QString(name).replace(0, 3, QStringLiteral("lbl")), QString(), kColumn[col], rowTop(row), kCaptionWidth);
        QLineEdit* e = addPayBox(name, kColumn[col] + kCaptionWidth, rowTop(row), 1400);
        // Label and box exist from the start but stay hidden until LoadCustomItemCaptions finds a
        // name for them.
        label->hide();
        e->hide();
    };
    custom("txt加項1", lbl加項[0], 2, 6);
    custom("txt加項2", lbl加項[1], 0, 7);

    single("txt所得稅", "所  得  稅:", 0, 8);
    single("txt勞保費", "勞  保  費:", 1, 8);
    single("txt健保費", "健  保  費:", 2, 8);
    rate({"事　　假:", "txt事假1", "天", "txt事假2"}, 0, 9);
    rate({"病　　假:", "txt病假1", "天", "txt病假2"}, 1, 9);
    single("txt特休", "特　　休:", 2, 9, 600);
    addLabel(QStringLiteral("lbl特休單位"), QStringLiteral("天"), kColumn[2] + kCaptionWidth + 630, rowTop(9), 300);
    rate({"遲到扣款:", "txt遲到扣款1", nullptr, "txt遲到扣款2"}, 0, 10);
    rate({"曠　　職:", "txt曠職1", "天", "txt曠職2"}, 1, 10);
    single("txt福利金", "福  利  金:", 2, 10);
    single("txt借支", "借　　支:", 0, 11);
    single("txt其他減項", "其他減項:", 1, 11);
    single("txt停車費", "停  車  費:", 2, 11);
    custom("txt減項1", lbl減項[0], 0, 12);
    custom("txt減項2", lbl減項[1], 1, 12);
    single("txt加項合計", "加項合計:", 0, 13);
    single("txt減項合計", "減項合計:", 1, 13);
    single("txt實發金額", "實發金額:", 2, 13);
    single("txt備註", "備　　註:", 0, 14, kColumn[2] + 2480 - kCaptionWidth);

    // Colours by the kind of the box; set once.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const QString& n = it.key();
        // Finds the row back from the box's position, the reverse of rowTop: 3330 twips give (3330
        // - 180) / 450 + 1 = 8. The lower bound of 1 keeps the divisor from being zero.
        const int row = (it.value()->geometry().y() - ui::tw(kRowTop)) / std::max(1, ui::tw(kRowStep)) + 1;
        // Named boxes are decided before the row is looked at. After that rows 3 to 7 hold
        // additions and rows 8 to 12 deductions, so moving a box to another row also changes its
        // colour. Boxes matching none of this keep the default.
        if (n == u"txt加項合計" || n == u"txt減項合計" || n == u"txt實發金額")
            setBack(it.value(), kTotalColour);
        else if (n == u"txt應到天數" || n == u"txt本薪" || n == u"txt備註")
            setBack(it.value(), kWhite);
        else if (row >= 3 && row <= 7)
            setBack(it.value(), kAdditionColour);
        else if (row >= 8 && row <= 12)
            setBack(it.value(), kDeductionColour);
    }

    // Tab order: row by row, left to right.
    QList<QWidget*> order{txt薪資月份, txt員工代號, cbo日月薪};
    // The names must match those given to addPayBox, since an unknown one yields a null widget.
    // The custom boxes have their places here while still hidden, so showing them later needs no
    // new order.
    for (const char* n : {"txt應到天數", "txt實到天數", "txt本薪", "txt伙食津貼1", "txt伙食津貼2", "txt加班伙食1",
                          "txt加班伙食2", "txt全勤獎金", "txt加班費1時", "txt加班費1元", "txt加班費2時", "txt加班費2元",
                          "txt職務加給", "txt加班費3時", "txt加班費3元", "txt津貼1", "txt津貼2", "txt考績獎金",
                          "txt其他加項", "txt加項1", "txt加項2", "txt所得稅", "txt勞保費", "txt健保費", "txt事假1",
                          "txt事假2", "txt病假1", "txt病假2", "txt特休", "txt遲到扣款1", "txt遲到扣款2", "txt曠職1",
                          "txt曠職2", "txt福利金", "txt借支", "txt其他減項", "txt停車費", "txt減項1", "txt減項2",
                          "txt加項合計", "txt減項合計", "txt實發金額", "txt備註"})
        order << boxes_.value(QString::fromUtf8(n));
    // Each call puts the second widget behind the first, so the pairs have to be linked from the
    // front to form one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Lays an editable combo over the first query box, with the same parent and the same left edge.
// SetQueryLabels decides which of the two is visible.
void frmPaydesk::buildQueryCombo()
{
    // The employee list stands in place of the month boxes for option 1; it keeps its
    // list and text (filled once) across the panel's openings.
    QLineEdit* box0 = queryBox(0);
    cbo員工代號 = new QComboBox(box0->parentWidget());
    cbo員工代號->setObjectName(QStringLiteral("cbo員工代號"));
    cbo員工代號->setEditable(true);
    QRect r = box0->geometry();
    r.setRight(box0->parentWidget()->width() - ui::tw(240)); // the entry shows code and name
    cbo員工代號->setGeometry(r);
    cbo員工代號->setProperty("Tag", QStringLiteral("-1"));
    cbo員工代號->hide();
}

// Adds the controls the pay sheet needs to the shared print panel. Positions are taken from the
// controls already there, so they follow if the shared layout moves.
void frmPaydesk::buildPrintControls()
{
    QWidget* panel = printPanel();
    QGroupBox* group = printRangeGroup();
    const QRect g = group->geometry();
    auto* caption = new QLabel(QStringLiteral("薪資月份:"), panel);
    caption->setObjectName(QStringLiteral("lbl薪資月份列印"));
    caption->setGeometry(g.x(), g.y() - ui::tw(540), ui::tw(1200), ui::tw(kHeight));
    txt薪資月份列印 = new QLineEdit(panel);
    txt薪資月份列印->setObjectName(QStringLiteral("txt薪資月份列印"));
    txt薪資月份列印->setGeometry(g.x() + ui::tw(1260), g.y() - ui::tw(540), ui::tw(900), ui::tw(kHeight));
    ui::limitBytes(txt薪資月份列印, 5);
    fields::selectAllOnFocus(txt薪資月份列印);
    setKeyFilter(txt薪資月份列印, [](int k) { return orvane::FilterKey(k, 3); });

    // The single record is the employee chosen in the combo: it takes the key label's place.
    QLabel* single = singleKeyLabel();
    single->hide();
    lbl員工[0] = new QLabel(QStringLiteral("員工:"), group);
    lbl員工[0]->setObjectName(QStringLiteral("lbl員工(0)"));
    lbl員工[0]->setGeometry(single->geometry().x(), single->geometry().y(), ui::tw(600), ui::tw(kHeight));
    cbo員工代號列印 = new QComboBox(group);
    cbo員工代號列印->setObjectName(QStringLiteral("cbo員工代號列印"));
    cbo員工代號列印->setEditable(true);
    // Wide enough for the longest entry: a code of five wide glyphs, its blanks and a name
    // of five.
    cbo員工代號列印->setGeometry(single->geometry().x() + ui::tw(600), single->geometry().y(), ui::tw(3660), ui::tw(kHeight));
    // The range boxes move right to make room for their caption.
    QLineEdit* from = rangeBox(0);
    QLineEdit* to = rangeBox(1);
    lbl員工[1] = new QLabel(QStringLiteral("員工:"), group);
    lbl員工[1]->setObjectName(QStringLiteral("lbl員工(1)"));
    // Takes the place of the first range box, so it has to be set before that box moves right in
    // the next step. The tilde and the second box are then placed by the new position.
    lbl員工[1]->setGeometry(from->geometry().x(), from->geometry().y(), ui::tw(600), ui::tw(kHeight));
    from->setGeometry(from->geometry().x() + ui::tw(600), from->geometry().y(), ui::tw(1560), from->height());
    if (auto* tilde = group->findChild<QLabel*>(QStringLiteral("lbl列印範圍")))
        tilde->move(from->geometry().right() + 1, tilde->y());
    to->setGeometry(from->geometry().right() + 1 + ui::tw(360), to->geometry().y(), ui::tw(1560), to->height());
    for (QLineEdit* e : {from, to})
        setBack(e, kWhite);
    // A panel may have fewer than three options, hence the null check.
    for (int i = 0; i < 3; ++i) {
        if (QRadioButton* o = printOption(i))
            connect(o, &QRadioButton::clicked, this, [this, i] { colourPrintLabels(i); });
    }
    colourPrintLabels(-1);
    // The starting colours fit the preset option, the single record: its label is blue and that of
    // the range grey.
    orvane::panels::setTextColour(lbl員工[0], ui::vbColor(0xFF0000));
    orvane::panels::setTextColour(lbl員工[1], ui::vbColor(0x808080));
}

// Returns null for a name that was never registered.
QLineEdit* frmPaydesk::payBox(const QString& name) const
{
    return boxes_.value(name);
}

// ---------------------------------------------------------------- the boxes and the model

void frmPaydesk::showBoxes(const PayModel::Changed& changed)
{
    // The list comes from the model and may name labels, the pay basis or boxes. A name that fits
    // none of them is passed over.
    for (const QString& n : changed) {
        if (n == u"lbl員工姓名") {
            lbl員工姓名->setText(model_.employeeName());
        } else if (n == u"lbl遲到扣款3") {
            lbl遲到扣款3->setText(model_.lateUnit());
        } else if (n == u"cbo日月薪") {
            const QString t = model_.text(n);
            int i = cbo日月薪->findText(t);
            // A stored basis outside the two standard ones is added to the list so that it can be
            // shown. An empty basis adds nothing and leaves the combo without a selection.
            if (i < 0 && !t.isEmpty()) {
                cbo日月薪->addItem(t);
                i = cbo日月薪->count() - 1;
            }
            cbo日月薪->setCurrentIndex(i);
        } else if (QLineEdit* e = boxes_.value(n)) {
            // The text is set only when it differs: setText moves the cursor to the end, which
            // would disturb typing in the very box that caused the change.
            const QString t = model_.text(n);
            if (e->text() != t)
                e->setText(t);
        }
    }
}

// One typed change can alter other boxes too, such as amounts and totals, so the model's whole
// answer is shown and not just this box.
void frmPaydesk::edited(const QString& box, const QString& text)
{
    showBoxes(model_.edit(box, text));
}

void frmPaydesk::fillPayBasisList()
{
    // Clearing also drops a basis that showBoxes added for an earlier record. Filling an empty
    // combo selects its first entry, so the selection is taken back at the end.
    cbo日月薪->clear();
    cbo日月薪->addItems({QStringLiteral("日薪"), QStringLiteral("月薪")});
    cbo日月薪->setCurrentIndex(-1);
}

// Empties the employee combo's list as well as its text; printPanelOpening fills it again.
void frmPaydesk::clearPrintBoxes()
{
    // The window's clearing reaches the print panel's boxes as well.
    txt薪資月份列印->clear();
    cbo員工代號列印->clear();
    rangeBox(0)->clear();
    rangeBox(1)->clear();
}

// ---------------------------------------------------------------- modes and display

void frmPaydesk::setAddDefaults()
{
    if (captionsPending_) {
        // Once, at the first activation, after the newest key was read.
        captionsPending_ = false;
        // The pending flag is already down at this point, so a failed read is reported once and
        // not repeated with every new record.
        LoadCustomItemCaptions();
        // Filling the list also writes the first and last code into the print range;
        // clearPrintBoxes a few lines below removes them again.
        FillEmployeeList(cbo員工代號);
    }
    shownLeave_ = 0;
    shownCode_.clear();
    clearPrintBoxes();
    fillPayBasisList();
    // A new record starts with the month of the record last shown or saved, which spares typing it
    // for each employee.
    showBoxes(model_.enterAddMode(lastPayMonth_));
}

QString frmPaydesk::proposeKey()
{
    return model_.text(QStringLiteral("txt薪資單號"));
}

void frmPaydesk::focusNewRecord()
{
    setEnabled(true); // a disabled window takes no focus
    txt薪資月份->setFocus(Qt::OtherFocusReason);
    fields::SelectAllText(txt薪資月份);
}

QWidget* frmPaydesk::displayFocus()
{
    return txt薪資月份;
}

// Runs ahead of reading a record, so that nothing of the previous one remains if the read brings
// no row. The remembered month goes too; showRow sets it anew.
void frmPaydesk::prepareDisplay()
{
    model_.clear();
    lastPayMonth_.clear();
    shownLeave_ = 0;
    shownCode_.clear();
    lbl員工姓名->clear();
    lbl遲到扣款3->clear();
    clearPrintBoxes();
    fillPayBasisList();
}

void frmPaydesk::noRecord()
{
    model_.clear();
}

// The prefix "e" keeps the employee's columns apart from those of the pay record, as p.* brings a
// column for the employee code as well. showRow relies on this prefix.
orvane::StoredImage::Queries frmPaydesk::displayReads(const orvane::KeySql& key)
{
    // The record with its employee's present code, name and rates, in one statement; a
    // record whose employee row is gone comes with empty ones.
    QString rates;
    // These 23 names plus code and name, which the statement selects itself, are the 25 columns
    // showRow reads. A column added there has to be added here too.
    for (const char* c : {"月薪", "日薪", "伙食津貼", "加班伙食", "全勤獎金", "加班費1", "加班費2", "職務加給", "扣勞保費",
                          "扣健保費", "所得稅", "事假", "病假", "福利金", "遲到扣款", "遲到扣款2", "曠職", "停車費",
                          "其他加項1", "其他加項2", "其他減項1", "其他減項2", "加班費3"})
        rates += QStringLiteral(R"(, e."%1" as "e%1")").arg(QString::fromUtf8(c));
    // Both texts are put in by a single arg call, so a percent sign inside one of them is not
    // taken for a place marker.
    return {{QStringLiteral(R"(select p.*, e."員工代號" as "e員工代號", e."員工姓名" as "e員工姓名"%1)"
                            R"( from "發薪資料" p left join "員工資料" e on e."員工代號" = p."員工代號")"
                            R"( where p."薪資單號" = %2)")
                 .arg(rates, key.sql),
             key.params}};
}

// Shows the stored amounts together with the employee's present rates, so the record appears as
// saved while the model has the current rates at hand.
bool frmPaydesk::showRow(const db::Connection&, const db::Row& row)
{
    // The employee's columns in the order of the employee lookup.
    orvane::LookupRow employee{};
    // The order is binding: RatesOfEmployeeRow picks the rates by position, and the same layout
    // comes from the lookup window.
    const char* columns[25] = {"員工代號", "員工姓名", "月薪", "日薪", "伙食津貼", "加班伙食", "全勤獎金", "加班費1", "加班費2",
                               "職務加給", "扣勞保費", "扣健保費", "所得稅", "事假", "病假", "福利金", "遲到扣款",
                               "遲到扣款2", "曠職", "停車費", "其他加項1", "其他加項2", "其他減項1", "其他減項2", "加班費3"};
    for (int i = 0; i < 25; ++i)
        employee[size_t(i)] = TrimBlanks(row.text(QStringLiteral("e") + QString::fromUtf8(columns[i])));
    showBoxes(model_.showStored(row, employee[0], employee[1], RatesOfEmployeeRow(employee)));
    lastPayMonth_ = TrimBlanks(model_.text(QStringLiteral("txt薪資月份")));
    shownCode_ = TrimBlanks(model_.text(QStringLiteral("txt員工代號")));
    shownLeave_ = orvane::MoneyOfText(model_.text(QStringLiteral("txt特休")));
    return true;
}

// ---------------------------------------------------------------- the employee

void frmPaydesk::ChooseEmployeeByEnter()
{
    // An exact code is fetched directly. Otherwise the lookup opens with the typed text.
    const QString typed = TrimBlanks(txt員工代號->text());
    orvane::LookupRow found{};
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            found = FetchEmployeeRates(conn, typed);
        } catch (const std::exception& e) {
            // The wait cursor is put back before the message, or it would stay over the message
            // box.
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("依員工代號取得員工資料錯誤"));
        }
    }
    // After a failed read the row is still empty, so the lookup opens in that case too, once the
    // error has been shown.
    if (TrimBlanks(found[0]).isEmpty()) {
        const auto chosen = orvane::OpenLookup<frm員工輔助視窗>(typed, this);
        if (!chosen || TrimBlanks((*chosen)[0]).isEmpty())
            return; // the box keeps the typed text
        found = *chosen;
    }
    ApplyChosenEmployee(found);
}

// The button opens the lookup even for a complete code. A locked code box means that the employee
// may not be changed, so the click does nothing then.
void frmPaydesk::ChooseEmployeeByButton()
{
    if (fields::isLocked(txt員工代號))
        return;
    const auto chosen = orvane::OpenLookup<frm員工輔助視窗>(txt員工代號->text(), this);
    if (chosen && !TrimBlanks((*chosen)[0]).isEmpty())
        ApplyChosenEmployee(*chosen);
}

// The order of the steps counts: the employee sets code and rates, the days and hours of the month
// are gathered for that code, and the totals come last because they need both.
void frmPaydesk::ApplyChosenEmployee(const orvane::LookupRow& row)
{
    showBoxes(model_.applyEmployee(row));
    // Code and month are read back from the model after the employee was applied, so the reads
    // below use the chosen code and not the typed text.
    const QString code = TrimBlanks(model_.text(QStringLiteral("txt員工代號")));
    const QString month = TrimBlanks(model_.text(QStringLiteral("txt薪資月份")));
    {
        ui::WaitCursor wait;
        OvertimeAndLateness g;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            g = GatherOvertimeAndLateness(conn, code, month);
            showBoxes(model_.applyOvertimeAndLateness(g));
        } catch (const std::exception& e) {
            // On an error empty figures replace those of the employee chosen before, which would
            // otherwise stay in the boxes.
            showBoxes(model_.applyOvertimeAndLateness({})); // the boxes read "0"
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("依員工代號取得加班遲到時間錯誤"));
        }
    }
    {
        // Leave has its own connection and error handling, so a failure in the overtime part does
        // not keep it from being read, and the totals are computed in either case.
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            showBoxes(model_.applyLeave(GatherLeave(conn, code, month)));
        } catch (const std::exception& e) {
            // The zeros go through the model as if they had been typed, so that the model and the
            // boxes agree.
            for (const char* b : {"txt事假1", "txt病假1", "txt特休"})
                showBoxes(model_.edit(QString::fromUtf8(b), QStringLiteral("0")));
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("依員工代號取得請假天數錯誤"));
        }
    }
    showBoxes(model_.computeTotals());
    cbo日月薪->setFocus(Qt::OtherFocusReason);
}

// Looks up the employee on Enter in the code box and returns false on every path, so the key is
// never used up here.
bool frmPaydesk::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    if (focusWidget() == txt員工代號 && !fields::isLocked(txt員工代號))
        ChooseEmployeeByEnter();
    return false; // Enter goes on as Tab
}

void frmPaydesk::LoadCustomItemCaptions()
{
    QLabel* labels[4] = {lbl加項[0], lbl加項[1], lbl減項[0], lbl減項[1]};
    const char* boxes[4] = {"txt加項1", "txt加項2", "txt減項1", "txt減項2"};
    // The custom items are hidden before the read: if it fails, they stay hidden and the captions
    // stay empty, and no old name survives.
    for (int i = 0; i < 4; ++i) {
        labels[i]->hide();
        boxes_.value(QString::fromUtf8(boxes[i]))->hide();
    }
    model_.captions = {};
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        // The namespace is needed here: the bare name would find this member function and not the
        // one that reads the database.
        model_.captions = paydesk::LoadCustomItemCaptions(conn);
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得加減項名稱錯誤"));
        return;
    }
    const QString names[4] = {model_.captions.加項1, model_.captions.加項2, model_.captions.減項1, model_.captions.減項2};
    for (int i = 0; i < 4; ++i) {
        labels[i]->setText(names[i] + u':');
        labels[i]->setVisible(!names[i].isEmpty());
        boxes_.value(QString::fromUtf8(boxes[i]))->setVisible(!names[i].isEmpty());
    }
}

// Fills the given combo, and with it the two range boxes of the print panel, whichever combo was
// passed. On a failed read the combo keeps what it had.
int frmPaydesk::FillEmployeeList(QComboBox* combo)
{
    EmployeeList list;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            list = ReadEmployeeList(conn);
        } catch (const std::exception& e) {
            wait.restore();
            orvane::showError(e, ui::Critical, QStringLiteral("取得所有員工代號資料錯誤"));
            return orvane::DataStatus::Failed;
        }
    }
    combo->clear();
    combo->addItems(list.entries);
    // The entry at index 0 does not count as an employee: with one entry or none there is nobody
    // to choose. From two entries on, index 1 is preselected.
    if (list.entries.size() <= 1) {
        combo->setCurrentIndex(0);
        return orvane::DataStatus::NothingToDo;
    }
    rangeBox(0)->setText(list.firstCode);
    rangeBox(1)->setText(list.lastCode);
    combo->setCurrentIndex(1);
    return orvane::DataStatus::Done;
}

// ---------------------------------------------------------------- save and delete

void frmPaydesk::prepareSave()
{
    // A save by key can come while the month box still has the focus, before leaving it would have
    // padded the month, so the padding is repeated here ahead of the checks.
    const QString padded = orvane::PadRocDate(txt薪資月份->text(), 5);
    if (padded != model_.text(QStringLiteral("txt薪資月份")))
        showBoxes(model_.edit(QStringLiteral("txt薪資月份"), padded));
}

bool frmPaydesk::checkRecord()
{
    // The name label is checked as well, because a code without a name means that no employee was
    // found for it.
    if (TrimBlanks(txt薪資月份->text()).isEmpty() || TrimBlanks(lbl員工姓名->text()).isEmpty()
        || TrimBlanks(txt員工代號->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「薪資月份」、「員工」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    // Any result other than 0 is a refusal. The focus returns to the month, which is the one box
    // that can be at fault here.
    if (orvane::CheckPayMonth(txt薪資月份->text()) != 0) {
        ui::msgBox(QStringLiteral("「薪資月份」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        txt薪資月份->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// A new record passes an empty old key, which tells the store that there is no earlier row to give
// days back. An edit passes the key under which the row was stored.
void frmPaydesk::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    // The stored row of the old key gives back its own days (read here, in the save's
    // transaction), not the copy this window showed.
    WritePayRecord(conn, s.adding ? QString() : s.oldKey, model_.storedValues());
}

QStringList frmPaydesk::imageColumns() const
{
    // The record's columns are the pay model's, not the template's fields.
    return PayColumns();
}

void frmPaydesk::recordSaved(const orvane::SaveRequest& s)
{
    // The saved month becomes the proposal for the next new record.
    lastPayMonth_ = TrimBlanks(model_.text(QStringLiteral("txt薪資月份")));
    shownCode_ = TrimBlanks(model_.text(QStringLiteral("txt員工代號")));
    shownLeave_ = orvane::MoneyOfText(model_.text(QStringLiteral("txt特休")));
    if (!s.adding)
        setCurrentKey(s.newKey); // reload, moves and delete act on the record saved
}

void frmPaydesk::deleteDependents(db::Connection& conn, const QString& key)
{
    // The days of the row as stored now; a row already gone takes nothing back, and the
    // template then reports it and rolls back.
    TakeBackAnnualLeave(conn, TrimBlanks(key));
}

// ---------------------------------------------------------------- query

void frmPaydesk::SetQueryLabels(int index)
{
    // The base class sets its labels and boxes first; the lines below then adjust them and would
    // be overwritten in the other order.
    RecordForm::SetQueryLabels(index);
    QLineEdit* from = queryBox(0);
    QLineEdit* to = queryBox(1);
    if (index == 0) {
        cbo員工代號->hide();
        from->show();
        queryLabel(1)->setText(QStringLiteral("結束發薪月份:"));
        // Choosing the month query sets the range afresh, so months typed earlier are replaced.
        // The cut to five digits leaves year and month.
        from->setText(orvane::TodayMinus60Roc().left(5));
        to->setText(orvane::TodayRoc().left(5));
        from->setFocus(Qt::OtherFocusReason);
    } else {
        // The combo stands in the same place as the first box, so one is hidden when the other is
        // shown. Its text is not touched and remains from the last time.
        from->hide();
        cbo員工代號->show();
    }
}

// Hands over the months and the employee regardless of the option; the query builder picks what
// the option needs. The values travel as parameters beside the statement.
void frmPaydesk::BuildQuerySql()
{
    PayQueryInput in;
    in.option = chosenQueryField();
    in.monthFrom = queryBox(0)->text();
    in.monthTo = queryBox(1)->text();
    in.employee = cbo員工代號->currentText();
    const PayQuery q = paydesk::BuildQuerySql(in);
    setQuery(q.sql, q.params, q.widths);
}

// ---------------------------------------------------------------- print

void frmPaydesk::colourPrintLabels(int option)
{
    if (option < 0)
        return;
    // The label of the chosen row blue on grey, the other grey on light grey.
    orvane::panels::setLabelColours(lbl員工[0], option == 0 ? 0xFF0000 : 0x808080, option == 0 ? 0x808080 : 0xC0C0C0);
    orvane::panels::setLabelColours(lbl員工[1], option == 2 ? 0xFF0000 : 0x808080, option == 2 ? 0x808080 : 0xC0C0C0);
    // The combo can be used for the single employee alone, so an entry left in it cannot be
    // changed while another option is chosen.
    cbo員工代號列印->setEnabled(option == 0);
}

void frmPaydesk::printPanelOpening()
{
    // The range boxes stay locked until their option is clicked, whatever is chosen.
    fields::LockControl(rangeBox(0));
    fields::LockControl(rangeBox(1));
    // A failed read was already reported inside FillEmployeeList, so the default branch adds no
    // message and unlocks nothing.
    switch (FillEmployeeList(cbo員工代號列印)) {
    case orvane::DataStatus::NothingToDo:
        // Without employees neither a record nor a pay sheet makes sense, so both panels are
        // locked before the message asks for employees to be entered.
        fields::LockAllFields(recordPanel());
        fields::LockAllFields(printPanel());
        ui::msgBox(QStringLiteral("請先新增「員工資料」!"), ui::Information, QStringLiteral("訊息"));
        break;
    case orvane::DataStatus::Done:
        fields::UnlockControl(txt薪資月份列印);
        fields::UnlockControl(cbo員工代號列印);
        txt薪資月份列印->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

// Collects the panel's entries into one request and leaves checking and building the sheets to
// PrintPaySheets. Nothing is read from the record panel apart from the custom captions in the
// model.
void frmPaydesk::PrintRecords()
{
    PaySheetPanel panel;
    panel.month = TrimBlanks(txt薪資月份列印->text());
    panel.option = chosenPrintOption();
    panel.entry = cbo員工代號列印->currentText();
    panel.rangeFrom = rangeBox(0)->text();
    panel.rangeTo = rangeBox(1)->text();
    panel.kind = PrintKind();
    // The window keeps the request's range, as every record window's print does.
    setPrintRequest(PaySheetRequestOf(panel).codes);
    // The captions go along because a custom item without a name is left off the sheet. The
    // finished document comes back through the callback, so this window's own output path handles
    // it.
    const PaySheetPrint p = PrintPaySheets(panel, model_.captions, this,
                                           [this](const report::Document& doc) { return outputDocument(doc); });
    // Other outcomes need nothing here; a refused month puts the user back into the box to be
    // corrected.
    if (p.outcome == PaySheetOutcome::MonthRefused)
        txt薪資月份列印->setFocus(Qt::OtherFocusReason);
}

} // namespace paydesk
