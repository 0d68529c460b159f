/*
 * Sets up the leave window on the shared attendance base. LeaveKind() describes the records, their
 * list and their three prints, and the constructor adds the leave type, days, hours and remark in
 * the order in which they appear. The type box is refilled through fillTypes() whenever the base
 * sets defaults for a new record or prepares the display, so an earlier entry does not stay
 * behind.
 */
#include "frmleavedesk.h"

#include "rptleave.h"

#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"

#include "platform/db/db.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/units.h"

#include <QComboBox>
#include <QLineEdit>

namespace leavedesk {

using orvane::attendance::AttendanceForm;
using orvane::attendance::AttendanceKind;

const QStringList& LeaveTypes()
{
    static const QStringList t{QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("婚假"), QStringLiteral("產假"),
                               QStringLiteral("喪假"), QStringLiteral("公假"), QStringLiteral("特休假")};
    return t;
}

const AttendanceKind& LeaveKind()
{
    static const AttendanceKind k = [] {
        AttendanceKind k = orvane::attendance::BasicKind(QStringLiteral("Leavedesk"), QStringLiteral("請假資料"),
                                                         QStringLiteral("請假"));
        k.codeLimit = 8;
        k.remarkColumn = QStringLiteral("說明");
        // The first day of the current month: 1140315 gives 1140301.
        k.queryStart = [] { return orvane::TodayRoc().left(5) + QStringLiteral("01"); };
        k.monthQueryLimit = 5;
        using orvane::attendance::TextColumn;
        // In the hours column, coalesce is needed because joining with a null gives null in SQL: a
        // record with days but no hours would otherwise show an empty cell.
        k.listColumns = {
            {QStringLiteral("請假單號"), QStringLiteral(R"("請假單號")"), 1400},
            orvane::attendance::EmployeeColumn(2500),
            TextColumn(QStringLiteral("請假日期"), 1200),
            TextColumn(QStringLiteral("發薪月份"), 1200),
            TextColumn(QStringLiteral("請假類別"), 1600),
            {QStringLiteral("請假工時"),
             QStringLiteral(R"(coalesce("請假工時1", '') || '　天　' || coalesce("請假工時2", '') || '　時')"), 2000,
             Qt::AlignRight},
            TextColumn(QStringLiteral("說明"), 0),
        };
        k.reports = {QStringLiteral("請假單"), QStringLiteral("請假明細表"), QStringLiteral("請假確認單")};
        // The number is the position in k.reports: 1 is the list, 2 the confirmation sheet, and 0
        // or any other value the leave form.
        k.makeLayout = [](int report, const orvane::attendance::AttendanceRequest& request) -> std::unique_ptr<report::Layout> {
            if (report == 1)
                return std::make_unique<rpt請假明細表>(request);
            if (report == 2)
                return std::make_unique<rpt請假確認單>(request);
            return std::make_unique<rpt請假單>(request);
        };
        return k;
    }();
    return k;
}

frmLeavedesk::frmLeavedesk(QWidget* parent) : AttendanceForm(LeaveKind(), parent)
{
    const int typeRow = nextRow();
    addCaption(QStringLiteral("lbl請假類別"), QStringLiteral("請假類別:"), captionAt(typeRow));
    cbo請假類別 = new QComboBox(recordPanel());
    cbo請假類別->setObjectName(QStringLiteral("cbo請假類別"));
    cbo請假類別->setEditable(true);
    // Typed text is accepted as the type of this record, but Return does not add it to the list.
    cbo請假類別->setInsertPolicy(QComboBox::NoInsert);
    const QRect r = boxAt(typeRow, 1800);
    cbo請假類別->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
    addField(orvane::RecordField::of(QStringLiteral("請假類別"), cbo請假類別));
    // The combo box was placed by hand and not by addRow, so the row has to be passed over here or
    // the hours would land on top of it.
    skipRow();

    const int hoursRow = nextRow();
    txt請假工時1 = addRow(QStringLiteral("請假工時1"), QStringLiteral("txt請假工時1"), QStringLiteral("請假工時:"), 10, 1000);
    addUnitCaption(QStringLiteral("lbl天"), QStringLiteral("天"), hoursRow, 3450);
    // The hours follow the days on the same row, without a caption of their own.
    const QRect h2 = boxAt(hoursRow, 1000, 3900);
    txt請假工時2 = new QLineEdit(recordPanel());
    txt請假工時2->setObjectName(QStringLiteral("txt請假工時2"));
    txt請假工時2->setGeometry(ui::twRect(h2.x(), h2.y(), h2.width(), h2.height()));
    // The box is made by hand, so it needs the limit of 10 that addRow was given for the days box.
    ui::limitBytes(txt請假工時2, 10);
    addField(orvane::RecordField::of(QStringLiteral("請假工時2"), txt請假工時2));
    addUnitCaption(QStringLiteral("lbl時"), QStringLiteral("時"), hoursRow, 4950);
    // Runs after both fields are registered, since field() finds them by column name.
    for (const char* c : {"請假工時1", "請假工時2"}) {
        field(QString::fromUtf8(c))->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
        storeAsNumber(QString::fromUtf8(c));
    }
    txt說明 = addRow(QStringLiteral("說明"), QStringLiteral("txt說明"), QStringLiteral("說　　明:"), 50, 6000);
    // Chains the boxes from the pay month to the remark, so that Tab follows the order on screen.
    setTabOrder(txt發薪月份, cbo請假類別);
    setTabOrder(cbo請假類別, txt請假工時1);
    setTabOrder(txt請假工時1, txt請假工時2);
    setTabOrder(txt請假工時2, txt說明);
}

void frmLeavedesk::fillTypes()
{
    // The method runs again and again on the same box, so the old entries must go first or the
    // seven types would pile up.
    cbo請假類別->clear();
    cbo請假類別->addItems(LeaveTypes());
    // Qt selects the first entry when an empty combo box is filled; without this step a new record
    // would start out as 事假.
    cbo請假類別->setCurrentIndex(-1);
    cbo請假類別->setEditText(QString());
}

void frmLeavedesk::setAddDefaults()
{
    AttendanceForm::setAddDefaults();
    fillTypes();
}

void frmLeavedesk::prepareDisplay()
{
    AttendanceForm::prepareDisplay();
    fillTypes();
}

} // namespace leavedesk
