/*
 * Fills a window's entry boxes from a record found by the typed text or from a row picked in a
 * lookup window. The Enter functions hand the search result and the text to FoundOrChosen and
 * write whatever row comes back, even an empty one. The button functions go straight to the lookup
 * window and write only a found row, so their result tells the caller whether the boxes were
 * filled.
 */
#include "shared/lookups/entryhelpers.h"

#include "shared/core/session/context.h"
#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"

#include "platform/db/val.h"

#include <QLabel>
#include <QLineEdit>

namespace orvane {
namespace {

// Reads the vendor row by position: 0 code, 1 short name, 2 phone, 3 tax rate. The code box must
// be given; the other pointers are skipped when null.
void takeVendor(const VendorBoxes& b, const LookupRow& row)
{
    b.code->setText(row[0]);
    if (b.shortName)
        b.shortName->setText(row[1]);
    if (b.phone)
        b.phone->setText(row[2]);
    if (b.taxRate)
        *b.taxRate = db::val(row[3]).toDouble();
}

void takeCustomer(const CustomerBoxes& b, const LookupRow& row)
{
    // The code first: its change empties the label.
    b.code->setText(TrimBlanks(row[0]));
    if (b.shortName)
        b.shortName->setText(TrimBlanks(row[1]));
    // The customer row has its tax rate at index 5, where the vendor row has it at 3.
    if (b.taxRate)
        *b.taxRate = db::val(row[5]).toDouble();
}

// Both boxes must be given, as neither pointer is tested for null here.
void takeBuyer(const BuyerBoxes& b, const LookupRow& row)
{
    // The name first: its change empties the hidden code.
    b.name->setText(row[1]);
    b.code->setText(row[0]);
}

} // namespace

void ChooseVendorByEnter(const VendorBoxes& boxes, QWidget* parent)
{
    const QString text = TrimBlanks(boxes.code->text());
    takeVendor(boxes, FoundOrChosen<frm廠商輔助視窗>(FindVendor(text), text, parent));
}

bool ChooseVendorByButton(const VendorBoxes& boxes, QWidget* parent)
{
    const std::optional<LookupRow> row = OpenLookup<frm廠商輔助視窗>(QString(), parent);
    // Two cases end here: no row came back at all, or one came back that RowFound does not accept.
    if (!row || !RowFound(*row))
        return false;
    takeVendor(boxes, *row);
    return true;
}

void ChooseCustomerByEnter(const CustomerBoxes& boxes, QWidget* parent)
{
    const QString text = TrimBlanks(boxes.code->text());
    takeCustomer(boxes, FoundOrChosen<frm客戶輔助視窗>(FindCustomer(text, QStringLiteral("依客戶代號取得客戶資料錯誤")),
                                                     text, parent));
}

bool ChooseCustomerByButton(const CustomerBoxes& boxes, QWidget* parent)
{
    const std::optional<LookupRow> row = OpenLookup<frm客戶輔助視窗>(QString(), parent);
    if (!row || !RowFound(*row))
        return false;
    takeCustomer(boxes, *row);
    return true;
}

void ChooseBuyerByEnter(const BuyerBoxes& boxes, QWidget* parent)
{
    const QString text = TrimBlanks(boxes.name->text());
    takeBuyer(boxes, FoundOrChosen<frm員工輔助視窗>(FindEmployee(text), text, parent));
}

bool ChooseBuyerByButton(const BuyerBoxes& boxes, QWidget* parent)
{
    const std::optional<LookupRow> row = OpenLookup<frm員工輔助視窗>(TrimBlanks(boxes.code->text()), parent);
    if (!row || !RowFound(*row))
        return false;
    takeBuyer(boxes, *row);
    return true;
}

void ChooseStaffByEnter(QLineEdit* code, QLabel* name, QWidget* parent)
{
    // The box may hold a name instead of a code when Enter is pressed; the found row then puts the
    // code in its place.
    const QString text = TrimBlanks(code->text());
    const LookupRow row = FoundOrChosen<frm員工輔助視窗>(FindEmployee(text), text, parent);
    // The code first: its change empties the label.
    code->setText(TrimBlanks(row[0]));
    name->setText(TrimBlanks(row[1]));
}

bool ChooseStaffByButton(QLineEdit* code, QLabel* name, const QString& key, QWidget* parent)
{
    const std::optional<LookupRow> row = OpenLookup<frm員工輔助視窗>(key, parent);
    if (!row || !RowFound(*row))
        return false;
    // Same order as in ChooseStaffByEnter: the other way round, the label would be emptied right
    // after it was written.
    code->setText(TrimBlanks((*row)[0]));
    name->setText(TrimBlanks((*row)[1]));
    return true;
}

} // namespace orvane
