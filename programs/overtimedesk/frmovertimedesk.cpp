/*
 * Sets up the shared attendance window for overtime records and adds the category, the time boxes,
 * the hours, the hidden minutes and the remark. A change in a time box runs the member
 * ComputeOvertime, which passes the four texts to the free function of that name and shows its two
 * results. The overridden steps for adding, displaying, saving and checking call the base class
 * first and then do their own part. The category list is refilled before a record is added or
 * displayed, because showing a record can extend it.
 */
#include "frmovertimedesk.h"

#include "overtime.h"
#include "rptovertime.h"

#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace overtimedesk {

using orvane::attendance::AttendanceForm;
using orvane::attendance::AttendanceKind;

namespace {

// A time box left: one digit gains a leading "0", an empty box stays empty.
QString twoDigits(const QString& text)
{
    // The length is taken after trimming, so " 7" becomes "07" while "12" stays as it is.
    const QString t = orvane::TrimBlanks(text);
    return t.size() == 1 ? u'0' + t : t;
}

} // namespace

const QStringList& OvertimeCategories()
{
    static const QStringList c{QStringLiteral("加班費1"), QStringLiteral("加班費2"), QStringLiteral("加班費3")};
    return c;
}

const AttendanceKind& OvertimeKind()
{
    // Built once, by the first call; later calls return the same object, so references to it stay
    // valid.
    static const AttendanceKind k = [] {
        AttendanceKind k = orvane::attendance::BasicKind(QStringLiteral("Overtimedesk"), QStringLiteral("加班資料"),
                                                         QStringLiteral("加班"));
        k.codeLimit = 10;
        k.remarkColumn = QStringLiteral("備註");
        // The query starts on the first day of the month that lay 60 days ago: the first five
        // digits are year and month, so 1130517 gives 1130501. As a lambda it reads the date when
        // called, not once when the kind is built.
        k.queryStart = [] { return orvane::TodayMinus60Roc().left(5) + QStringLiteral("01"); };
        k.monthQueryLimit = 5;
        using orvane::attendance::TextColumn;
        // Joins an hour and a minute column into one list column in SQL. Without coalesce a null
        // in either would make the whole text null; with it, 18 and null show as "18：".
        const auto time = [](const char* heading, const char* hour, const char* minute) {
            return orvane::attendance::AttendanceListColumn{
                QString::fromUtf8(heading),
                QStringLiteral(R"(coalesce("%1", '') || '：' || coalesce("%2", ''))")
                    .arg(QString::fromUtf8(hour), QString::fromUtf8(minute)),
                1000};
        };
        k.listColumns = {
            {QStringLiteral("加班單號"), QStringLiteral(R"("加班單號")"), 1400},
            orvane::attendance::EmployeeColumn(2100),
            TextColumn(QStringLiteral("加班日期"), 1100),
            TextColumn(QStringLiteral("發薪月份"), 1100),
            TextColumn(QStringLiteral("加班類別"), 1100),
            time("開始", "開始時", "開始分"),
            time("結束", "結束時", "結束分"),
            TextColumn(QStringLiteral("加班工時"), 1100, Qt::AlignRight),
        };
        k.queryCaptions = {QStringLiteral("加  班  單  號:"), QStringLiteral("員  工  代  號:"),
                           QStringLiteral("員  工  姓  名:"), QStringLiteral("發  薪  月  份:")};
        k.reports = {QStringLiteral("加班明細表")};
        k.makeLayout = [](int, const orvane::attendance::AttendanceRequest& request) -> std::unique_ptr<report::Layout> {
            return std::make_unique<rpt加班明細表>(request);
        };
        // A typed "%" keeps its wildcard meaning in the query and in the print.
        k.queryWildcards = true;
        k.printWildcards = true;
        k.printBeginsWith = true;
        k.lookupOnTypedText = true;
        k.lookupTip = QStringLiteral("員工視窗");
        k.keyTyped = false;
        k.lockedColumns = {QStringLiteral("加班工時")};
        k.monthRequired = false;
        k.printMonthCaption = QStringLiteral("薪資月份:");
        k.printEmployeeLimit = 10;
        k.printRangeOptions = true;
        return k;
    }();
    return k;
}

frmOvertimedesk::frmOvertimedesk(QWidget* parent) : AttendanceForm(OvertimeKind(), parent)
{
    QWidget* panel = recordPanel();
    const int typeRow = nextRow();
    addCaption(QStringLiteral("lbl加班類別"), QStringLiteral("加班類別:"), captionAt(typeRow));
    cbo加班類別 = new QComboBox(panel);
    cbo加班類別->setObjectName(QStringLiteral("cbo加班類別"));
    const QRect r = boxAt(typeRow, 1500);
    cbo加班類別->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
    addField(orvane::RecordField::of(QStringLiteral("加班類別"), cbo加班類別));
    orvane::RecordField* category = field(QStringLiteral("加班類別"));
    // A stored category outside the three shows as a fourth entry, so a save keeps it.
    category->display = [this](const QVariant& v) {
        const QString t = orvane::TrimBlanks(db::valueText(v));
        // An empty category adds no entry, and the search keeps a category already in the list
        // from being added twice.
        if (!t.isEmpty() && cbo加班類別->findText(t) < 0)
            cbo加班類別->addItem(t);
        return t;
    };
    // The category box was placed by hand, so the row is moved on here; otherwise the start time
    // would land on top of it.
    skipRow();

    // Hour and minute boxes, each followed by its unit, on one row.
    auto timeRow = [&](const QString& caption, const char* hour, const char* minute, const char* hourUnit,
                       const char* minuteUnit) {
        // Read before addRow uses the row, so that the minute box and both unit captions can be
        // put beside the hour box.
        const int row = nextRow();
        QLineEdit* h = addRow(QString::fromUtf8(hour), QStringLiteral("txt") + QString::fromUtf8(hour), caption, 2, 480);
        addUnitCaption(QString::fromUtf8(hourUnit), QStringLiteral("時"), row, 2940);
        const QRect mr = boxAt(row, 480, 3330);
        auto* m = new QLineEdit(panel);
        m->setObjectName(QStringLiteral("txt") + QString::fromUtf8(minute));
        m->setGeometry(ui::twRect(mr.x(), mr.y(), mr.width(), mr.height()));
        m->setMaxLength(2);
        addField(orvane::RecordField::of(QString::fromUtf8(minute), m));
        addUnitCaption(QString::fromUtf8(minuteUnit), QStringLiteral("分"), row, 3870);
        for (QLineEdit* e : {h, m}) {
            e->setAlignment(Qt::AlignCenter);
            orvane::fields::selectAllOnFocus(e);
            // Padding "8" to "08" changes the text and so computes once more, with the same
            // result.
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(twoDigits(e->text())); });
            // textChanged also fires when code sets the text, not just on typing. The handler
            // reads all four time boxes and writes both result boxes, so no time box may be given
            // a text before the constructor has created them all.
            connect(e, &QLineEdit::textChanged, this, [this] { ComputeOvertime(); });
        }
        field(QString::fromUtf8(hour))->keyFilter = [](int k) { return orvane::FilterKey(k, 1); };
        field(QString::fromUtf8(minute))->keyFilter = [](int k) { return orvane::FilterKey(k, 1); };
        return std::pair{h, m};
    };
    std::tie(txt開始時, txt開始分) = timeRow(QStringLiteral("開始時間:"), "開始時", "開始分", "lbl開始時", "lbl開始分");
    std::tie(txt結束時, txt結束分) = timeRow(QStringLiteral("結束時間:"), "結束時", "結束分", "lbl結束時", "lbl結束分");

    txt加班工時 = addRow(QStringLiteral("加班工時"), QStringLiteral("txt加班工時"), QStringLiteral("加班工時:"), 10, 1290);
    // The minutes only carry the value the save writes: box and caption stay hidden, and
    // the remark takes their row.
    const int minutesRow = nextRow();
    txt加班時間 = addTextField(QStringLiteral("加班時間"), QStringLiteral("txt加班時間"), QStringLiteral("加班時間:"), 10,
                               captionAt(minutesRow), boxAt(minutesRow, 1200));
    txt加班時間->hide();
    if (auto* l = panel->findChild<QLabel*>(QStringLiteral("lbl加班時間")))
        l->hide();
    txt備註 = addTextField(QStringLiteral("備註"), QStringLiteral("txt備註"), QStringLiteral("備　　註:"), 50,
                           captionAt(minutesRow), boxAt(minutesRow, 6000));

    // Each call puts the second box right after the first, so the calls must stay in this order
    // and come after the boxes exist. The hidden minutes are left out.
    setTabOrder(txt發薪月份, cbo加班類別);
    setTabOrder(cbo加班類別, txt開始時);
    setTabOrder(txt開始時, txt開始分);
    setTabOrder(txt開始分, txt結束時);
    setTabOrder(txt結束時, txt結束分);
    setTabOrder(txt結束分, txt加班工時);
    setTabOrder(txt加班工時, txt備註);
}

void frmOvertimedesk::ComputeOvertime()
{
    // The namespace is needed: the bare name would find this member function instead of the free
    // one.
    const auto o = overtimedesk::ComputeOvertime(txt開始時->text(), txt開始分->text(), txt結束時->text(), txt結束分->text());
    if (!o)
        return;
    // Both boxes change together or not at all: 18:00 to 20:30 puts 150 in the minutes and 2.5 in
    // the hours.
    txt加班時間->setText(o->minutes);
    txt加班工時->setText(o->hours);
}

void frmOvertimedesk::fillCategories()
{
    // Clearing also drops a category that was added to show an earlier record.
    cbo加班類別->clear();
    cbo加班類別->addItems(OvertimeCategories());
}

void frmOvertimedesk::setAddDefaults()
{
    AttendanceForm::setAddDefaults();
    orvane::fields::UnlockField(cbo加班類別);
    fillCategories();
    cbo加班類別->setCurrentIndex(0);
}

void frmOvertimedesk::prepareDisplay()
{
    AttendanceForm::prepareDisplay();
    fillCategories();
    // Qt selects the first item when an empty combo box is filled, so the selection is taken back;
    // otherwise 加班費1 would look chosen before any record is shown.
    cbo加班類別->setCurrentIndex(-1);
}

void frmOvertimedesk::prepareSave()
{
    AttendanceForm::prepareSave();
    // A box is otherwise padded when editing ends, which may not have happened if the save starts
    // while the cursor is still in it.
    for (QLineEdit* e : {txt開始時, txt開始分, txt結束時, txt結束分})
        e->setText(twoDigits(e->text()));
}

bool frmOvertimedesk::checkRecord()
{
    if (!AttendanceForm::checkRecord())
        return false;
    const struct {
        QLineEdit *hour, *minute;
        const char* message;
    } times[] = {{txt開始時, txt開始分, "「開始時間」時間輸入錯誤!"}, {txt結束時, txt結束分, "「結束時間」時間輸入錯誤!"}};
    for (const auto& t : times) {
        // The start pair is checked before the end pair and the first fault ends the check. With
        // "18" and "x" the fault is 1, so the minute box is the one pointed out.
        if (const auto fault = overtimedesk::TimeBoxFault(t.hour->text(), t.minute->text()))
            return orvane::RefuseAt(QString::fromUtf8(t.message), ui::Exclamation, *fault == 0 ? t.hour : t.minute, true);
    }
    // Brings minutes and hours in line with the times about to be saved. If a time box is empty
    // they stay unchanged and the record still passes.
    ComputeOvertime();
    return true;
}

} // namespace overtimedesk
