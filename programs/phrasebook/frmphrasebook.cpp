/*
 * Enters, displays and queries phrases by overriding steps of the shared record form. A code is
 * proposed on two paths, through proposeKey when an add begins and through categoryChosen when the
 * user picks a category, and both end in NextPhraseCode. The flag filling_ mutes the combo's
 * change signal while code fills or presets it, so a displayed phrase keeps its stored code.
 * recordSaved remembers the category that setAddDefaults and focusNewRecord start from next time.
 * For queries by category a second combo replaces the condition box, and its text is copied there
 * before the base builds the query.
 */
#include "frmphrasebook.h"

#include "shared/core/records/phrasecategories.h"
#include "phrasecode.h"
#include "phraseroster.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recorddescription.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using orvane::QueryField;

namespace phrasebook {

orvane::RecordFormSpec frmPhrasebook::description()
{
    orvane::RecordFormSpec s =
        orvane::MasterSpec(QStringLiteral("Phrasebook"), QStringLiteral("片語資料"), QStringLiteral("代號"), 5,
                           {QStringLiteral("代號"), QStringLiteral("類別")}, QStringLiteral("內容"));
    s.size = {11100, 6000};
    s.captions = {QStringLiteral("片語代號"), QStringLiteral("片語代號"), QStringLiteral("片語代號"), QStringLiteral("代號")};
    // Field 0 chooses its category from cbo查詢類別, which stands in the condition box's place.
    s.queryFields = {
        {QStringLiteral("類　　別"), QStringLiteral("類　　別:"), 10, QStringLiteral("類別"), QueryField::BeginsWith},
        {QStringLiteral("代　　號"), QStringLiteral("代　　號:"), 5, QStringLiteral("代號"), QueryField::BeginsWith},
        {QStringLiteral("內　　容"), QStringLiteral("內　　容:"), 20, QStringLiteral("內容"), QueryField::Contains},
    };
    s.listColumns = {
        {QStringLiteral("類別"), 1500},
        {QStringLiteral("代號"), 1300},
        {QStringLiteral("內容"), 3800},
        {QStringLiteral("備註"), 3300},
    };
    // Without the question on Escape, an unsaved new phrase is dropped with no box.
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.keyRename = false; // a phrase keeps its code and its category once saved
    return s;
}

frmPhrasebook::frmPhrasebook(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmPhrasebook"));
    const orvane::FieldColumns at;
    const int top = 840, step = 720;
    // The first row: the category's combo box.
    addCaption(QStringLiteral("lbl類別"), QStringLiteral("類　　別:"), {at.captionLeft, top, at.captionWidth, at.height});
    cbo類別 = new QComboBox(recordPanel());
    cbo類別->setObjectName(QStringLiteral("cbo類別"));
    cbo類別->setGeometry(ui::twRect(at.boxLeft, top, 2400, at.height));
    addField({QStringLiteral("類別"), cbo類別, {}, {}, {}, true});
    // currentIndexChanged also fires when code changes the index, which is why categoryChosen has
    // to test filling_.
    connect(cbo類別, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });
    // The text fields begin one step below the combo's row, at 840 + 720 = 1560.
    addTextFields({{"代號", "txt代號", "代　　號:", 5, 1200},
                   {"內容", "txt內容", "內　　容:", 20, 3000},
                   {"備註", "txt備註", "備　　註:", 40, 5400}},
                  top + step, step);

    // The category list of the query panel, in the condition box's place.
    cbo查詢類別 = new QComboBox(conditionFrame());
    cbo查詢類別->setObjectName(QStringLiteral("cbo查詢類別"));
    cbo查詢類別->setGeometry(queryBox()->geometry());
    queryBox()->hide();
    if (auto* conditions = queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))) {
        // While field 0 is chosen the condition box is hidden and cannot take the focus, so the
        // click hands it to the combo.
        connect(conditions, &QPushButton::clicked, this, [this] {
            if (chosenQueryField() == 0)
                cbo查詢類別->setFocus(Qt::OtherFocusReason);
        });
    }
}

void frmPhrasebook::fillCategories(QComboBox* box)
{
    // Adding items to an empty combo makes the first one current and signals it. The flag keeps
    // that from proposing a code, and index -1 then undoes the choice.
    filling_ = true;
    box->clear();
    box->addItems(orvane::PhraseCategories());
    box->setCurrentIndex(-1);
    filling_ = false;
}

QString frmPhrasebook::NextPhraseCode(const QString& category)
{
    ui::WaitCursor wait;
    catchUp();
    try {
        const db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        return phrasebook::NextPhraseCode(conn, category);
    } catch (const std::exception& e) {
        // wait is still in scope here, so the normal cursor is brought back by hand before the box
        // opens. The empty result then clears the code box.
        wait.restore();
        orvane::showError(e, ui::Critical, message(QStringLiteral("nextKey")));
        return {};
    }
}

void frmPhrasebook::categoryChosen()
{
    // Outside add mode the code belongs to a stored phrase and must stay; index -1 means no
    // category to propose for.
    if (filling_ || FormMode() != orvane::kModeAdd || cbo類別->currentIndex() < 0)
        return;
    keyBox()->setText(NextPhraseCode(orvane::TrimBlanks(cbo類別->currentText())));
}

void frmPhrasebook::setAddDefaults()
{
    // lockKeyFields may have locked the combo for a displayed phrase; a new one needs it open.
    orvane::fields::UnlockField(cbo類別);
    fillCategories(cbo類別);
    // The preset is chosen quietly: its code is the template's proposal (proposeKey).
    filling_ = true;
    // Before the first save lastCategory_ matches no entry, indexOf gives -1 and the first
    // category is preset. After a save under J-單位 it gives 9.
    const qsizetype last = orvane::PhraseCategories().indexOf(lastCategory_);
    cbo類別->setCurrentIndex(last >= 0 ? int(last) : 0);
    filling_ = false;
}

QString frmPhrasebook::proposeKey()
{
    return NextPhraseCode(orvane::TrimBlanks(cbo類別->currentText()));
}

void frmPhrasebook::focusNewRecord()
{
    // With a category carried over from the last save, typing can go straight on in 內容; otherwise
    // the category has to be chosen first.
    if (orvane::PhraseCategories().contains(lastCategory_)) {
        QWidget* content = box(QStringLiteral("內容"));
        content->setFocus(Qt::OtherFocusReason);
        orvane::fields::SelectAllText(content);
    } else {
        cbo類別->setFocus(Qt::OtherFocusReason);
    }
}

void frmPhrasebook::prepareDisplay()
{
    fillCategories(cbo類別);
}

bool frmPhrasebook::showRow(const db::Connection& conn, const db::Row& row)
{
    // The category list holds only the thirty: a row filed otherwise cannot be shown.
    if (!orvane::IsPhraseCategory(orvane::TrimBlanks(row.text(QStringLiteral("類別")))))
        return false;
    // The base puts the row's category into the combo, which signals a change; the flag keeps it
    // from counting as a user's choice.
    filling_ = true;
    const bool shown = RecordForm::showRow(conn, row);
    filling_ = false;
    return shown;
}

void frmPhrasebook::lockKeyFields()
{
    RecordForm::lockKeyFields();
    orvane::fields::LockField(cbo類別);
}

// Runs after updates as well as after new phrases, so editing a phrase also moves the preset
// category.
void frmPhrasebook::recordSaved(const orvane::SaveRequest&)
{
    lastCategory_ = orvane::TrimBlanks(cbo類別->currentText());
}

void frmPhrasebook::queryPanelOpening()
{
    // Refilling drops the earlier choice, so a category query opened again starts with every
    // phrase.
    fillCategories(cbo查詢類別);
}

void frmPhrasebook::SetQueryLabels(int index)
{
    if (index == 0) {
        queryLabel()->setText(spec().queryFields[0].label);
        queryBox()->hide();
        cbo查詢類別->show();
        return;
    }
    cbo查詢類別->hide();
    RecordForm::SetQueryLabels(index);
}

void frmPhrasebook::BuildQuerySql()
{
    // The category query matches the chosen category; with none chosen every row.
    if (chosenQueryField() == 0)
        queryBox()->setText(cbo查詢類別->currentText());
    RecordForm::BuildQuerySql();
}

std::unique_ptr<report::Layout> frmPhrasebook::makeRoster()
{
    return std::make_unique<rpt片語名冊資料表>(printRequest());
}

} // namespace phrasebook
