/*
 * Supplies the vendor-specific parts of the shared party form. The base constructor receives the
 * specification that description() builds, and the constructor body then adds the trade box, two
 * side buttons and the default window openers. After that the overrides refill the phrase lists,
 * route the side buttons and pick the roster layout. The three openers are public std::function
 * members, so a caller may replace them once the window exists; each handler tests its opener
 * before calling it.
 */
#include "frmvendorbook.h"

#include "shared/partybook/bulkmail.h"

#include "platform/ui/modal.h"
#include "platform/ui/units.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/partybook/partydetails.h"
#include "shared/partybook/partyrosters.h"
#include "frmgripper.h"

#include <QComboBox>
#include <QLineEdit>

using orvane::QueryField;

namespace vendorbook {

namespace {
// One phrase group feeds both the record's combo and the query's, so the two offer the same
// choices.
const QString kTrade = QStringLiteral("Q-營業性質");
}

orvane::RecordFormSpec frmVendorbook::description()
{
    // Starts from the common party specification; each assignment below replaces the whole member,
    // so nothing PartySpec() put in that member survives.
    orvane::RecordFormSpec s = orvane::PartySpec(orvane::PartyNames::vendor());
    s.title = QStringLiteral("Vendorbook");
    const auto B = QueryField::BeginsWith, C = QueryField::Contains;
    s.queryFields = {
        {QStringLiteral("廠商代號"), QStringLiteral("廠商代號:"), 10, QStringLiteral("廠商代號"), B},
        {QStringLiteral("廠商簡稱"), QStringLiteral("廠商簡稱:"), 20, QStringLiteral("廠商簡稱"), C},
        {QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), 19, QStringLiteral("電話1"), B},
        {QStringLiteral("統一編號"), QStringLiteral("統一編號:"), 14, QStringLiteral("統一編號"), B},
        {QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 20, QStringLiteral("通訊地址"), C},
        {QStringLiteral("營業性質"), QStringLiteral("營業性質:"), 0, QStringLiteral("營業性質"), B},
    };
    // Index 5 is 營業性質, the sixth entry above. The flag goes by position, so a field inserted ahead
    // of it moves the index.
    s.queryFields[5].dropDown = true;
    s.queryDropDown = {QStringLiteral("cbo營業性質查詢"), {}};
    s.listColumns = {
        {QStringLiteral("廠商代號"), 1100}, {QStringLiteral("廠商簡稱"), 1400}, {QStringLiteral("聯絡人"), 1100},
        {QStringLiteral("電話1"), 1800},    {QStringLiteral("傳真號碼"), 1600}, {QStringLiteral("行動電話"), 1600},
        {QStringLiteral("營業性質"), 1300},
    };
    s.queryKeyFilter = orvane::UpperCaseKey;
    s.rangeKeyFilter = orvane::UpperCaseKey;
    s.reports = {QStringLiteral("簡易報表"), QStringLiteral("詳細報表")};
    return s;
}

frmVendorbook::frmVendorbook(QWidget* parent) : PartyForm(description(), orvane::PartyNames::vendor(), parent)
{
    setObjectName(QStringLiteral("frmVendorbook"));
    addCaption(QStringLiteral("lbl營業性質"), QStringLiteral("營業性質:"), {captionLeft, ownRowTop(), 1200, 360});
    cbo營業性質 = new QComboBox(recordPanel());
    cbo營業性質->setObjectName(QStringLiteral("cbo營業性質"));
    cbo營業性質->setEditable(true);
    // By default an editable combo adds typed text to its list on Enter; NoInsert keeps the list
    // to the phrases.
    cbo營業性質->setInsertPolicy(QComboBox::NoInsert);
    cbo營業性質->setGeometry(ui::twRect(boxLeft, ownRowTop(), 2400, 360));
    orvane::RecordField f;
    f.column = QStringLiteral("營業性質");
    f.box = cbo營業性質;
    addField(f);
    // The query's line of business is picked from the phrases or typed.
    if (QComboBox* c = queryDropDown()) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    addSideButton(QStringLiteral("明細"), QStringLiteral("  明細  "), QStringLiteral("廠商明細資料"),
                  QStyle::SP_FileDialogDetailedView);
    addSideButton(QStringLiteral("咬口"), QStringLiteral("咬口"), QStringLiteral("咬口資料"), QStyle::SP_ArrowRight);
    openContacts = [](QWidget* parent, const QString& code) {
        auto w = orvane::MakeContactWindow(orvane::PartyNames::vendor(), code, parent);
        ui::execModal(*w);
    };
    openBulk = [](QWidget* owner) {
        orvane::BulkMailWindow w(orvane::PartyNames::vendor(), owner);
        ui::execModal(w);
    };
    openGrippers = [](QWidget* parent, const QString& code) {
        // The window lives on the stack, so it has to run modally and close before the lambda
        // returns.
        frm咬口資料 w(code, parent);
        ui::execModal(w);
    };
}

void frmVendorbook::setAddDefaults()
{
    PartyForm::setAddDefaults();
    orvane::FillPhraseCombo(kTrade, cbo營業性質);
}

void frmVendorbook::prepareDisplay()
{
    // Only the list is renewed here. A record's trade need not be among the phrases: the box can
    // show "印刷廠-平版" while the list holds just two other entries.
    orvane::FillPhraseCombo(kTrade, cbo營業性質);
}

void frmVendorbook::queryPanelOpening()
{
    if (QComboBox* c = queryDropDown())
        orvane::FillPhraseCombo(kTrade, c);
}

void frmVendorbook::sideCommand(const QString& key)
{
    if (key == QStringLiteral("明細")) {
        // During a rename this is the new code as typed, before any save.
        if (openContacts)
            openContacts(this, typedKey());
    } else if (key == QStringLiteral("咬口")) {
        if (openGrippers)
            openGrippers(this, typedKey());
    }
}

void frmVendorbook::openBulkMail()
{
    if (openBulk)
        openBulk(this);
}

std::unique_ptr<report::Layout> frmVendorbook::makeRoster()
{
    // Report 1 gets the first layout; any other value falls through to the second.
    if (chosenReport() == 1)
        return std::make_unique<orvane::rpt廠商名冊資料表>(printRequest());
    return std::make_unique<orvane::rpt廠商名冊資料表2>(printRequest());
}

} // namespace vendorbook
