#pragma once
// The pay record as Paydesk computes it, without a window: the texts of the pay boxes, the
// chosen employee's rates, the custom item names, and one operation per thing that changes
// a box (a typed quantity, the lateness, the days worked, the pay basis, an amount, the
// employee choice with the month's gathered attendance, a new record, a stored record).
//
// Every operation applies its rules whenever it is called, also when the box gets its own
// text again, and returns the names of the boxes whose texts it wrote (the box itself
// included), so that the window copies exactly those. The window calls them on the user's
// edits and where it writes a box itself, never through change signals of its own writes.
//
// Values are Money (ten-thousandths), read from a box by its leading number. Amounts of a
// quantity are rounded to whole units, the gathered hours and leave days to hundredths; the
// days worked and a day-paid base pay keep Money's four decimals; each total is rounded
// to whole units. Nothing goes through a double.
#include "programs/paydesk/captions.h"

#include "platform/db/db.h"
#include "shared/core/records/lookuprow.h"
#include "shared/core/values/numbers.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace paydesk {

using orvane::Money;

// The employee's rates and fixed amounts, each named after its 員工資料 column; all 0
// while no employee is known.
struct EmployeeRates {
    Money 月薪 = 0, 日薪 = 0, 伙食津貼 = 0, 加班伙食 = 0, 全勤獎金 = 0, 加班費1 = 0, 加班費2 = 0, 加班費3 = 0,
          職務加給 = 0, 扣勞保費 = 0, 扣健保費 = 0, 所得稅 = 0, 事假 = 0, 病假 = 0, 福利金 = 0, 遲到扣款 = 0,
          曠職 = 0, 停車費 = 0;
    bool operator==(const EmployeeRates&) const = default;
};

// The rates of an employee row in the order of the employee lookup (FetchEmployeeRates).
EmployeeRates RatesOfEmployeeRow(const orvane::LookupRow& row);

// The first 員工資料 row whose 員工代號 or 員工姓名 equals the text exactly (leavers
// included; the lowest code first), as the 25 columns of the employee lookup, each trimmed;
// every element empty when none. Throws db::Error.
orvane::LookupRow FetchEmployeeRates(db::Connection& conn, const QString& text);

// The month's attendance of one employee, summed exactly.
struct OvertimeAndLateness {
    Money minutes[3] = {0, 0, 0}; // 加班時間 of 加班費1, 加班費2, 加班費3
    Money lateMinutes = 0;        // 遲到時間
};
struct LeaveSums {
    Money days[3] = {0, 0, 0};    // 請假工時1 of 事假, 病假, 特休假
    Money hours[3] = {0, 0, 0};   // 請假工時2
};
// Four single-row sums (three overtime categories, the lateness), read in one round trip;
// throws db::Error.
OvertimeAndLateness GatherOvertimeAndLateness(db::Connection& conn, const QString& code, const QString& month);
// Three single-row sums of days and hours (事假, 病假, 特休假), read in one round trip;
// throws db::Error.
LeaveSums GatherLeave(db::Connection& conn, const QString& code, const QString& month);

// The custom item names: the first rows of 自訂加項 and 自訂減項, trimmed; a table
// without a row leaves its two names empty. Throws db::Error.
CustomItemCaptions LoadCustomItemCaptions(db::Connection& conn);

// The 52 columns of 發薪資料 in the order the save writes them.
const QStringList& PayColumns();
// The columns that hold numbers (stored as the number text of the box's leading number).
bool IsNumberColumn(const QString& column);

class PayModel {
public:
    using Changed = QStringList;

    PayModel();

    // Every box the model keeps: the record's text boxes by object name and "cbo日月薪".
    static const QStringList& Boxes();
    // The box's typing limit in Big5 bytes.
    static int TypingLimit(const QString& box);

    QString text(const QString& box) const { return texts_.value(box); }
    const EmployeeRates& rates() const { return rates_; }
    const QString& employeeName() const { return name_; } // lbl員工姓名
    const QString& lateUnit() const { return lateUnit_; } // lbl遲到扣款3
    CustomItemCaptions captions;

    // The user typed into a box (or the window put text into it): the box's rules.
    Changed edit(const QString& box, const QString& text);
    // An entry of cbo日月薪 was chosen.
    Changed choosePayBasis(const QString& text);
    // Every box empty, rates 0, no employee, as the window's clearing leaves it.
    void clear();
    // A new record: cleared, 30 days due and worked, the month proposed, "月薪".
    Changed enterAddMode(const QString& month);
    // A stored record (every column of 發薪資料) with its employee's present code, name and
    // rates (an employee row gone: empty and 0): the boxes show the stored texts.
    Changed showStored(const db::Row& record, const QString& code, const QString& name, const EmployeeRates& rates);
    // The chosen employee (a row of the employee lookup): code, name, key, rates, fixed
    // amounts, lateness unit and the custom items in use. The gatherings follow.
    Changed applyEmployee(const orvane::LookupRow& row);
    Changed applyOvertimeAndLateness(const OvertimeAndLateness& g);
    Changed applyLeave(const LeaveSums& g);
    Changed computeTotals();

    // The values the save writes, in the order of PayColumns: numbers as the number text of
    // their box's leading number ("" → "0"), texts trimmed, the custom names from captions.
    QVariantList storedValues() const;

private:
    void write(const QString& box, const QString& text, Changed& changed);
    void runRules(const QString& box, Changed& changed);
    void itemAmount(const QString& quantityBox, Changed& changed);
    void basePay(bool onlyDayPaid, Changed& changed);
    void bonusRule(Changed& changed);
    void totals(Changed& changed);
    Money value(const QString& box) const;

    QHash<QString, QString> texts_;
    EmployeeRates rates_;
    QString name_;
    QString lateUnit_;
};

} // namespace paydesk
