/*
 * Takes in a supplies movement, fills name and unit from the item, and describes the window and
 * its printed list. Enter in the code box goes through handleKey to fetchSupply, the button to
 * chooseSupply, and an item chosen for a new document ends in takeSupply. Changing the code
 * empties the name, so the code must be set before it. Unlike the other boxes, the unit has a
 * list, which is loaded from the database on each add and display. SupplyMovementSpec and
 * SupplyListColumns derive their captions and columns from the table and the word they are given.
 */
#include "supplymovementform.h"

#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"

#include "platform/db/db.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvane {

SupplyMovementForm::SupplyMovementForm(MovementSpec spec, QWidget* parent) : MovementForm(std::move(spec), parent)
{
    int row = addNumberAndDate(kFirstRow);
    QLineEdit* code = addRowField(QStringLiteral("物料代號"), QStringLiteral("物料代號:"), 15, row, 2100);
    // The codes are upper case: a typed letter is too, so the match finds it.
    field(QStringLiteral("物料代號"))->keyFilter = UpperCaseKey;
    scmd物料代號 = MakeLookupButton(recordPanel(), QStringLiteral("scmd物料代號"), QStringLiteral("物料輔助視窗"),
                                    {kBoxLeft + 2160, row, 360, 360});
    row += kFieldStep;
    addRowField(QStringLiteral("物料名稱"), QStringLiteral("物料名稱:"), 40, row, 4890);
    row = addQuantity(row + kFieldStep);
    // The unit stands on the row addQuantity returns and the remark one step below. Since
    // addRowField makes a line edit, the label and the combo box are built by hand and registered
    // with addField.
    auto* unitLabel = new QLabel(QStringLiteral("單　　位:"), recordPanel());
    unitLabel->setObjectName(QStringLiteral("lbl單位"));
    unitLabel->setGeometry(ui::twRect(kCaptionLeft, row, kCaptionWidth, 360));
    unitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbo單位 = new QComboBox(recordPanel());
    cbo單位->setObjectName(QStringLiteral("cbo單位"));
    // Editable, so that a unit outside the phrase list can be typed and a stored one shown.
    cbo單位->setEditable(true);
    cbo單位->setGeometry(ui::twRect(kBoxLeft, row, 1500, 360));
    addField(RecordField::of(QStringLiteral("單位"), cbo單位));
    row += kFieldStep;
    addRowField(QStringLiteral("備註"), QStringLiteral("備　　註:"), 100, row, 6600);
    // Whatever changes the code, typing or a fetch, the former item's name goes.
    connect(code, &QLineEdit::textChanged, this, [this] { text("txt物料名稱")->clear(); });
    connect(scmd物料代號, &QToolButton::clicked, this, [this] { chooseSupply(); });
    // The list's code range is typed upper case, as the codes are.
    for (int i = 0; i < 2; ++i) {
        // textEdited fires for the user's typing but not for setText, so the correction below does
        // not call this handler again. setText moves the cursor to the end, hence the saved
        // position: a "b" typed into "AC" gives "ABC" with the cursor still behind the B. Text
        // that is upper case already is left alone, which also keeps the box's undo history.
        QLineEdit* e = textRange(i);
        connect(e, &QLineEdit::textEdited, e, [e](const QString& typed) {
            QString upper = typed;
            for (QChar& c : upper)
                c = QChar(UpperCaseKey(c.unicode()));
            if (upper != typed) {
                const int at = e->cursorPosition();
                e->setText(upper);
                e->setCursorPosition(at);
            }
        });
    }
}

void SupplyMovementForm::fillUnits()
{
    // The unit phrases, read afresh on every add and display; the shown text stays.
    const QString keep = cbo單位->currentText();
    // Clearing an editable combo box empties its text as well, which is why the text was saved
    // first.
    cbo單位->clear();
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        cbo單位->addItems(PhrasesOfCategory(conn, QStringLiteral("J-單位")));
    } catch (const db::Error& e) {
        showError(e, ui::Critical, QStringLiteral("取得所有單位資料錯誤"));
    }
    // Outside the try, so the text comes back even when the phrases could not be read. It must
    // follow addItems, because filling an empty combo box selects its first entry and would show
    // that unit instead.
    cbo單位->setEditText(keep);
}

void SupplyMovementForm::setAddDefaults()
{
    MovementForm::setAddDefaults();
    fillUnits();
    // The item can be picked only while adding; prepareDisplay and noRecord disable the button
    // again.
    scmd物料代號->setEnabled(true);
}

void SupplyMovementForm::prepareDisplay()
{
    fillUnits();
    scmd物料代號->setEnabled(false);
}

void SupplyMovementForm::noRecord()
{
    scmd物料代號->setEnabled(false);
}

void SupplyMovementForm::lockKeyFields()
{
    MovementForm::lockKeyFields();
    lockField(text("txt物料代號"));
    lockField(text("txt物料名稱"));
}

bool SupplyMovementForm::handleKey(ui::KeyDown& k)
{
    // Either Enter key counts, but only with the focus in the code box. The result of fetchSupply
    // decides whether the key is used up or, with an empty code, moves on as usual.
    if ((k.key != Qt::Key_Return && k.key != Qt::Key_Enter) || focusWidget() != text("txt物料代號"))
        return false;
    return fetchSupply();
}

// Works in two ways by mode. While adding, the code is looked up exactly, then through the lookup
// window, and the item found is taken over. Otherwise the code box is left as it is and only name
// and unit are read again.
bool SupplyMovementForm::fetchSupply()
{
    QLineEdit* code = text("txt物料代號");
    const QString typed = TrimBlanks(code->text());
    if (typed.isEmpty())
        return false; // Enter moves on
    if (FormMode() != kModeAdd) {
        // A stored document keeps its item: only name and unit of the same code are refreshed.
        db::Rows rows;
        // After an error rows stays empty, so name and unit remain as shown and the focus still
        // moves on. An item that no longer exists ends the same way, without a message.
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            rows = conn.query(QStringLiteral(R"(select "物料名稱", "單位" from "物料資料" where "物料代號" = ?)"), {typed});
        } catch (const db::Error& e) {
            showError(e, ui::Critical, QStringLiteral("依物料代號取得物料資料錯誤"));
        }
        if (!rows.empty()) {
            text("txt物料名稱")->setText(TrimBlanks(rows.first().text(0)));
            cbo單位->setEditText(TrimBlanks(rows.first().text(1)));
        }
        // Code and name are among the boxes lockKeyFields locks, so the quantity is the next one
        // worth entering.
        box(movement().table.quantityColumn)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    LookupRow r = FindSupply(typed);
    if (!RowFound(r)) {
        // Closing the window without a choice gives an empty row, treated like an item not found.
        r = OpenLookup<frm物料輔助視窗>(typed, this).value_or(LookupRow{});
        if (!RowFound(r)) {
            // The code did not change, so its signal has not emptied the name; a name typed by
            // hand must not stand beside a code that was not found.
            text("txt物料名稱")->clear();
            return true; // the typed code stays
        }
    }
    takeSupply(r);
    return true;
}

void SupplyMovementForm::chooseSupply()
{
    // The window opens on whatever the code box holds, even nothing. Closing it without a choice
    // leaves code, name and unit alone and only moves the focus.
    const std::optional<LookupRow> r = OpenLookup<frm物料輔助視窗>(TrimBlanks(text("txt物料代號")->text()), this);
    if (r && RowFound(*r))
        takeSupply(*r);
    else
        text("txt物料名稱")->setFocus(Qt::OtherFocusReason);
}

void SupplyMovementForm::takeSupply(const LookupRow& r)
{
    // The code first: setting it empties the name.
    text("txt物料代號")->setText(TrimBlanks(r[0]));
    // Entries 0, 1 and 5 are code, name and unit, in rows from FindSupply and from the lookup
    // window alike. The remark is not touched: here it belongs to the document, not to the item.
    text("txt物料名稱")->setText(TrimBlanks(r[1]));
    cbo單位->setEditText(TrimBlanks(r[5]));
    // On to the next box in the order of entry, as every Enter goes.
    text("txt物料名稱")->setFocus(Qt::OtherFocusReason);
}

MovementSpec SupplyMovementSpec(const QString& program, const MovementTable& t, const QString& word,
                                std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeList,
                                std::function<std::unique_ptr<report::Layout>(const PrintRequest&)> makeVoucher)
{
    // Any word other than 入庫 is treated as an issue, so word and table must belong together: a
    // receipt table with 出庫 would be searched by 出庫單號, a column it does not have.
    const bool receipt = word == u"入庫";
    MovementSpec m;
    m.program = program;
    m.window = QStringLiteral("frm") + program;
    m.size = {11100, 6600};
    m.table = t;
    m.word = word;
    // Number and code match from their beginning, the name anywhere: "A1" finds the code "A10" but
    // not "BA1", while part of a name is enough.
    m.conditions = {
        receipt ? MovementCondition{"入庫單號", "入  庫  單  號:", 10, "入庫單號", MovementCondition::Match::BeginsWith}
                : MovementCondition{"出庫單號", "出  庫  單  號:", 10, "出庫單號", MovementCondition::Match::BeginsWith},
        {"物料代號", "物  料  代  號:", 10, "物料代號", MovementCondition::Match::BeginsWith},
        {"物料名稱", "物  料  名  稱:", 20, "物料名稱", MovementCondition::Match::Contains}};
    m.listColumns = {{t.keyColumn, 1200}, {t.dateColumn, 1200}, {t.codeColumn, 1500},
                     {QStringLiteral("物料名稱"), 4800}, {t.quantityColumn, 1200, Qt::AlignRight},
                     {QStringLiteral("備註"), 0}};
    m.reportCaption = word + QStringLiteral("明細表");
    // The list's range is over the item code, the column whose range boxes the constructor turns
    // to upper case.
    m.rangeColumn = t.codeColumn;
    m.rangeCaption = QStringLiteral("物料代號:");
    m.rangeLimit = 15;
    // The makers arrive by value and are moved into the spec, so the parameters must not be used
    // after this.
    m.makeList = std::move(makeList);
    m.editSaveAsks = true;
    // So the issue window has always written it.
    if (!receipt)
        m.dateError = QStringLiteral("「出庫日期」日期輸出錯誤!");
    m.voucherCaption = word + QStringLiteral("單");
    m.makeVoucher = std::move(makeVoucher);
    return m;
}

std::vector<RosterColumn> SupplyListColumns(const MovementTable& t)
{
    // Positions and widths in twips, with 90 between columns: the code ends at 2700 + 1620 = 4320
    // and the name starts at 4410. The last column ends at 10530 + 630 = 11160, the same right
    // edge as the plate lists, so widening one column means narrowing another. The mask prints a
    // stored 1130205 as 113/02/05.
    return {
        {t.dateColumn, t.dateColumn, 180, 1080, Qt::AlignLeft, QStringLiteral("###/##/##")},
        {t.keyColumn, t.keyColumn, 1350, 1260},
        {t.codeColumn, QStringLiteral("物 料 代 號"), 2700, 1620},
        {QStringLiteral("物料名稱"), QStringLiteral("物           料           名           稱"), 4410, 4500},
        {t.quantityColumn, t.quantityColumn, 9000, 1440, Qt::AlignRight},
        {QStringLiteral("單位"), QStringLiteral("單位"), 10530, 630},
    };
}

} // namespace orvane
