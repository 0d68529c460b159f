/*
 * Takes in a plate movement and fills size and remark from the material. Enter in the code box
 * goes through handleKey to fetchPlate, the button to choosePlate, and a material chosen for a new
 * document ends in takePlate. The code box's change signal empties size and remark, so code that
 * fills all three must set the code first. PlateListColumns stands apart from the window and lays
 * out the printed list.
 */
#include "platemovementform.h"

#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"

#include "platform/ui/keys.h"

#include <QLineEdit>
#include <QToolButton>

namespace orvane {

PlateMovementForm::PlateMovementForm(MovementSpec spec, bool lookupBySize, QWidget* parent)
    : MovementForm(std::move(spec), parent), lookupBySize_(lookupBySize)
{
    int row = addNumberAndDate(kFirstRow);
    QLineEdit* code = addRowField(QStringLiteral("代號"), QStringLiteral("代　　號:"), 10, row, 1500);
    field(QStringLiteral("代號"))->keyFilter = UpperCaseKey;
    scmd版材規格 = MakeLookupButton(recordPanel(), QStringLiteral("scmd版材規格"), QStringLiteral("版材輔助視窗"),
                                    {kBoxLeft + 1560, row, 360, 360});
    row += kFieldStep;
    QLineEdit* plateSpec = addRowField(QStringLiteral("版材規格"), QStringLiteral("版材規格:"), 20, row, 3000);
    row = addQuantity(row + kFieldStep);
    // One step further than addQuantity's result: the row between stays free for an instance's own
    // boxes at kExtraRow.
    addRowField(QStringLiteral("備註"), QStringLiteral("備        註:"), 100, row + kFieldStep, 6600);
    // Whatever changes the code, typing or a fetch, the text of the former one goes.
    connect(code, &QLineEdit::textChanged, this, [this, plateSpec] {
        plateSpec->clear();
        text("txt備註")->clear();
    });
    connect(scmd版材規格, &QToolButton::clicked, this, [this] { choosePlate(); });
}

void PlateMovementForm::setAddDefaults()
{
    MovementForm::setAddDefaults();
    // The button works only while a document is being added; display and the empty state switch it
    // off again.
    scmd版材規格->setEnabled(true);
}

void PlateMovementForm::prepareDisplay()
{
    scmd版材規格->setEnabled(false);
}

void PlateMovementForm::noRecord()
{
    scmd版材規格->setEnabled(false);
}

void PlateMovementForm::lockKeyFields()
{
    MovementForm::lockKeyFields();
    lockField(text("txt代號"));
    lockField(text("txt版材規格"));
}

bool PlateMovementForm::handleKey(ui::KeyDown& k)
{
    // Both the main and the keypad Enter count, and only while the code box has the focus; false
    // leaves the key to its usual course.
    if ((k.key != Qt::Key_Return && k.key != Qt::Key_Enter) || focusWidget() != text("txt代號"))
        return false;
    return fetchPlate();
}

bool PlateMovementForm::fetchPlate()
{
    QLineEdit* code = text("txt代號");
    const QString typed = TrimBlanks(code->text());
    if (typed.isEmpty())
        return false; // Enter moves on
    LookupRow r = FindPlateMaterial(typed);
    // If the material is gone, the document keeps the size and remark it shows. The code is not
    // set here, so the change signal does not empty them.
    if (FormMode() != kModeAdd) {
        // A stored document keeps its material: only its text is refreshed.
        if (RowFound(r)) {
            text("txt版材規格")->setText(TrimBlanks(r[1]));
            text("txt備註")->setText(TrimBlanks(r[4]));
        }
        text("txt版材規格")->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!RowFound(r)) {
        // A lookup closed without a choice becomes an empty row, which the next test turns away.
        r = OpenLookup<frm版材輔助視窗>(typed, this).value_or(LookupRow{});
        if (!RowFound(r))
            return true; // the typed code stays
    }
    takePlate(r);
    return true;
}

void PlateMovementForm::choosePlate()
{
    const QString key = TrimBlanks(text(lookupBySize_ ? "txt版材規格" : "txt代號")->text());
    const std::optional<LookupRow> r = OpenLookup<frm版材輔助視窗>(key, this);
    if (r && RowFound(*r)) {
        takePlate(*r);
        // takePlate has just put the focus on the size box. With lookupBySize_ the size is settled
        // already, so the focus moves on to the quantity, selected so that typing replaces it.
        if (lookupBySize_) {
            box(movement().table.quantityColumn)->setFocus(Qt::OtherFocusReason);
            fields::SelectAllText(box(movement().table.quantityColumn));
        }
        return;
    }
    text("txt版材規格")->setFocus(Qt::OtherFocusReason);
}

void PlateMovementForm::takePlate(const LookupRow& r)
{
    // The code first: setting it empties the other two.
    text("txt代號")->setText(TrimBlanks(r[0]));
    // Entries 0, 1 and 4 are code, size and remark. FindPlateMaterial and the lookup window both
    // deliver rows to this method, so their order must agree.
    text("txt版材規格")->setText(TrimBlanks(r[1]));
    text("txt備註")->setText(TrimBlanks(r[4]));
    text("txt版材規格")->setFocus(Qt::OtherFocusReason);
}

std::vector<RosterColumn> PlateListColumns(const MovementTable& t, bool withCustomer)
{
    // The issue list makes room for the customer by narrowing size, quantity and remark.
    std::vector<RosterColumn> c{
        {t.dateColumn, t.dateColumn, 180, 1080, Qt::AlignLeft, QStringLiteral("###/##/##")},
        {t.keyColumn, t.keyColumn, 1350, 1260},
        {t.codeColumn, QStringLiteral("代　　號"), 2700, 1440},
        {QStringLiteral("版材規格"), QStringLiteral("版　材　規　格"), 4230, withCustomer ? 2520 : 2700},
        {t.quantityColumn, t.quantityColumn, withCustomer ? 6840 : 7020, withCustomer ? 1260 : 1440, Qt::AlignRight},
    };
    // Both layouts keep gaps of 90 and end at 11160: with the customer 8190 + 1260 = 9450, then
    // 9540 + 1620; without, 8550 + 2610. A changed width has to be made up in the columns after
    // it.
    if (withCustomer) {
        c.push_back({QStringLiteral("客戶簡稱"), QStringLiteral("用版客戶"), 8190, 1260});
        c.push_back({QStringLiteral("備註"), QStringLiteral("備　　註"), 9540, 1620});
    } else {
        c.push_back({QStringLiteral("備註"), QStringLiteral("備　　　　註"), 8550, 2610});
    }
    return c;
}

} // namespace orvane
