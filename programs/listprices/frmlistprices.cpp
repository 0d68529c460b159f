/*
 * Builds the list-price window on RecordForm. description() supplies the table, key, queries and
 * list columns, the constructor adds the boxes and the price's conversions, and the overrides hook
 * into the base's save, delete and print. An edit that keeps its code reaches the customers'
 * copies through writeRecord and carryKey, on the connection handed in, so record and copies share
 * one transaction. FillUnitList empties the unit text, so a record's own unit has to be filled in
 * after it.
 */
#include "frmlistprices.h"

#include "listpricedata.h"
#include "listpriceroster.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/recordform/fieldops.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using orvane::QueryField;

namespace listprices {

orvane::RecordFormSpec frmListprices::description()
{
    // An empty table has no first code: the user types it.
    orvane::RecordFormSpec s =
        orvane::MasterSpec(QStringLiteral("Listprices"), QStringLiteral("牌價資料"), QStringLiteral("代號"), 10,
                           {QStringLiteral("代號"), QStringLiteral("內容")}, QStringLiteral("內容"));
    s.queryFields = {
        {QStringLiteral("代　　號"), QStringLiteral("代　　號:"), 10, QStringLiteral("代號"), QueryField::BeginsWith},
        {QStringLiteral("內　　容"), QStringLiteral("內　　容:"), 20, QStringLiteral("內容"), QueryField::Contains},
    };
    s.listColumns = {
        {QStringLiteral("代號"), 1300},
        {QStringLiteral("內容"), 6200},
        {QStringLiteral("單位"), 1000},
        {QStringLiteral("單價"), 1400, Qt::AlignRight},
    };
    // Letters typed into the query box turn upper case, so "p001" looks for P001.
    s.queryKeyFilter = orvane::UpperCaseKey;
    s.rangeKeyFilter = orvane::UpperCaseKey;
    // Esc closes the window at once and drops unsaved typing without a question.
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    return s;
}

frmListprices::frmListprices(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmListprices"));
    const orvane::FieldColumns at;
    // Rows lie 720 apart from 840: code 840, description 1560, unit 2280, price 3000, remark 3720.
    const int top = 840, step = 720;
    addTextFields({{"代號", "txt代號", "代　　號:", 10, 1800}, {"內容", "txt內容", "內　　容:", 100, 7800}}, top, step);
    // The third row: the unit's combo box.
    const int unitTop = top + 2 * step;
    addCaption(QStringLiteral("lbl單位"), QStringLiteral("單　　位:"), {at.captionLeft, unitTop, at.captionWidth, at.height});
    cbo單位 = new QComboBox(recordPanel());
    cbo單位->setObjectName(QStringLiteral("cbo單位"));
    cbo單位->setEditable(true);
    // Otherwise Enter would add a typed unit to the list; this way it stays text of the one
    // record.
    cbo單位->setInsertPolicy(QComboBox::NoInsert);
    cbo單位->setGeometry(ui::twRect(at.boxLeft, unitTop, 1800, at.height));
    addField({QStringLiteral("單位"), cbo單位, {}, {}, {}, true});
    addTextFields({{"單價", "txt單價", "單　　價:", 10, 1800}, {"備註", "txt備註", "備　　註:", 40, 5400}}, unitTop + step,
                  step);
    qobject_cast<QLineEdit*>(box(QStringLiteral("單價")))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    orvane::RecordField* p = field(QStringLiteral("單價"));
    p->display = ListPriceText;
    p->store = ListPriceValue;
    // The filter judges single keys, not the number's form: "1.2.3" can still be typed, and
    // ListPriceValue stores it as 1.2.
    p->keyFilter = [](int key) { return orvane::FilterKey(key, 5); };
}

void frmListprices::FillUnitList()
{
    ui::WaitCursor wait;
    catchUp();
    cbo單位->clear();
    cbo單位->addItem(QString());
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        cbo單位->addItems(orvane::PhrasesOfCategory(conn, orvane::PhraseCategory(orvane::phrase::單位)));
    } catch (const std::exception& e) {
        // The wait cursor has to go before the message box waits for the user. After a failed read
        // the list holds just the blank entry, and a unit can still be typed.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有單位資料錯誤"));
    }
    // Adding the first item to an empty combo box makes it current, so that choice is undone here.
    cbo單位->setCurrentIndex(-1);
    cbo單位->clearEditText();
}

void frmListprices::carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey)
{
    // Description and unit come from the boxes, not from arguments, so the boxes must still hold
    // the values being saved.
    CarryListPriceIntoCustomers(conn, oldKey,
                                        {newKey, orvane::TrimBlanks(boxText(QStringLiteral("內容"))),
                                         orvane::TrimBlanks(boxText(QStringLiteral("單位")))});
}

void frmListprices::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    // The record goes first; if that throws, no copy is touched here. An added record has nothing
    // to carry, and a changed code is left to the base's own carryKey call.
    RecordForm::writeRecord(conn, s);
    // A save that keeps the code still brings the copies' description and unit up to date.
    if (!s.adding && s.oldKey == s.newKey)
        carryKey(conn, s.oldKey, s.newKey);
}

void frmListprices::deleteDependents(db::Connection& conn, const QString& key)
{
    DeleteCustomerCopies(conn, key);
}

std::unique_ptr<report::Layout> frmListprices::makeRoster()
{
    return std::make_unique<rpt牌價名冊資料表>(printRequest());
}

} // namespace listprices
