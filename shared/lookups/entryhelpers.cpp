#include "shared/lookups/entryhelpers.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"

#include "platform/db/val.h"

#include <QLabel>
#include <QLineEdit>

namespace orvane {
namespace {

void takeVendor(const VendorBoxes& b)
{
    b.code->setText(LookupResult[0]);
    if (b.shortName)
        b.shortName->setText(LookupResult[1]);
    if (b.phone)
        b.phone->setText(LookupResult[2]);
    TaxRate = db::val(LookupResult[3]).toDouble();
}

void takeBuyer(const BuyerBoxes& b)
{
    // The name first: its change empties the hidden code.
    b.name->setText(LookupResult[1]);
    b.code->setText(LookupResult[0]);
}

bool chosen() { return !TrimBlanks(LookupResult[0]).isEmpty(); }

} // namespace

void ChooseVendorByEnter(const VendorBoxes& boxes, QWidget* parent)
{
    const QString text = TrimBlanks(boxes.code->text());
    FindVendor(text);
    if (!chosen())
        OpenLookup<frm廠商輔助視窗>(text, parent);
    takeVendor(boxes);
}

bool ChooseVendorByButton(const VendorBoxes& boxes, QWidget* parent)
{
    if (!OpenLookup<frm廠商輔助視窗>(QString(), parent) || !chosen())
        return false;
    takeVendor(boxes);
    return true;
}

void ChooseBuyerByEnter(const BuyerBoxes& boxes, QWidget* parent)
{
    const QString text = TrimBlanks(boxes.name->text());
    FindEmployee(text);
    if (!chosen())
        OpenLookup<frm員工輔助視窗>(text, parent);
    takeBuyer(boxes);
}

bool ChooseBuyerByButton(const BuyerBoxes& boxes, QWidget* parent)
{
    if (!OpenLookup<frm員工輔助視窗>(TrimBlanks(boxes.code->text()), parent) || !chosen())
        return false;
    takeBuyer(boxes);
    return true;
}

void ChooseStaffByEnter(QLineEdit* code, QLabel* name, QWidget* parent)
{
    const QString text = TrimBlanks(code->text());
    FindEmployee(text);
    if (!chosen())
        OpenLookup<frm員工輔助視窗>(text, parent);
    // The code first: its change empties the label.
    code->setText(TrimBlanks(LookupResult[0]));
    name->setText(TrimBlanks(LookupResult[1]));
}

} // namespace orvane
