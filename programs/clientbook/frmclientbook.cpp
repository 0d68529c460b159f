/*
 * Sets up the customer window on top of the general party form and adds what only customers need:
 * two staff pairs, two side buttons and a third roster with its own sales person box. The
 * constructor hands description() to the base form, then creates the extra controls and registers
 * them as record fields. Staff names are looked up from the codes on Enter or Tab, and a changed
 * code clears the name beside it. Side windows open through replaceable function members, and the
 * chosen print option decides both which boxes show and which roster is built.
 */
#include "frmclientbook.h"

#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/modal.h"
#include "platform/ui/bytelimit.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/session/rights.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/partybook/bulkmail.h"
#include "shared/partybook/partydetails.h"
#include "shared/partybook/partyrosters.h"
#include "frmpricelist.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using orvane::ListColumn;
using orvane::QueryField;

namespace clientbook {

// Static because the constructor calls it for the base class, before this object's own members
// exist. It starts from the specification common to parties and replaces the parts that differ for
// customers.
orvane::RecordFormSpec frmClientbook::description()
{
    orvane::RecordFormSpec s = orvane::PartySpec(orvane::PartyNames::customer());
    s.title = QStringLiteral("Clientbook");
    s.options.f1ReleasesEdit = true;
    const auto B = QueryField::BeginsWith, C = QueryField::Contains;
    s.queryFields = {
        {QStringLiteral("客戶代號"), QStringLiteral("客戶代號:"), 10, QStringLiteral("客戶代號"), B},
        {QStringLiteral("客戶簡稱"), QStringLiteral("客戶簡稱:"), 20, QStringLiteral("客戶簡稱"), C},
        {QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), 19, QStringLiteral("電話1"), B},
        {QStringLiteral("統一編號"), QStringLiteral("統一編號:"), 14, QStringLiteral("統一編號"), B},
        {QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 20, QStringLiteral("通訊地址"), C},
        {QStringLiteral("結 帳 日"), QStringLiteral("結 帳 日:"), 2, QStringLiteral("結帳日"), B},
        {QStringLiteral("業務人員"), QStringLiteral("業務人員:"), 20, QStringLiteral("業務代號"), B, QStringLiteral("業務人員")},
        {QStringLiteral("廠務人員"), QStringLiteral("廠務人員:"), 20, QStringLiteral("廠務代號"), B, QStringLiteral("廠務人員")},
    };
    s.listColumns = {
        {QStringLiteral("客戶代號"), 1100}, {QStringLiteral("客戶簡稱"), 1400}, {QStringLiteral("聯絡人"), 1100},
        {QStringLiteral("電話1"), 1800},    {QStringLiteral("傳真號碼"), 1600}, {QStringLiteral("行動電話"), 1700},
        {QStringLiteral("統一編號"), 1200}, {QStringLiteral("業務人員"), 0},    {QStringLiteral("廠務人員"), 0},
    };
    // The order is relied on elsewhere: showSalesPerson() and makeRoster() go by the position,
    // counted from 0, so 依業務列印 must stay at 2.
    s.reports = {QStringLiteral("簡易報表"), QStringLiteral("詳細報表"), QStringLiteral("依業務列印")};
    return s;
}

frmClientbook::frmClientbook(QWidget* parent) : PartyForm(description(), orvane::PartyNames::customer(), parent)
{
    setObjectName(QStringLiteral("frmClientbook"));
    // The staff pairs: a change of the code empties its name; the name is saved from the label.
    const char* captions[2] = {"業務人員:", "廠務人員:"};
    const char* codes[2] = {"業務代號", "廠務代號"};
    const char* names[2] = {"業務人員", "廠務人員"};
    // Both pairs share one row: pair 0 takes the left caption and box positions, pair 1 the right
    // ones.
    for (int i = 0; i < 2; ++i) {
        const int cl = i == 0 ? captionLeft : rightCaptionLeft;
        const int bl = i == 0 ? boxLeft : rightBoxLeft;
        addCaption(QStringLiteral("lbl員工(%1)").arg(i), QString::fromUtf8(captions[i]), {cl, ownRowTop(), 1200, 360});
        auto* code = new QLineEdit(recordPanel());
        code->setObjectName(QStringLiteral("txt員工代號(%1)").arg(i));
        code->setGeometry(ui::twRect(bl, ownRowTop(), 1200, 360));
        ui::limitBytes(code, 10);
        auto* name = new QLabel(recordPanel());
        name->setObjectName(QStringLiteral("lbl員工姓名(%1)").arg(i));
        name->setGeometry(ui::twRect(bl + 1260, ownRowTop(), 1500, 360));
        name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // textChanged also fires when the program sets the text, so code that fills both must set
        // the code first; a name set before it would be wiped.
        QObject::connect(code, &QLineEdit::textChanged, name, [name] { name->clear(); });
        txt員工代號[i] = code;
        lbl員工姓名[i] = name;
        orvane::RecordField f;
        f.column = QString::fromUtf8(codes[i]);
        f.box = code;
        f.keyFilter = orvane::UpperCaseKey;
        addField(f);
        orvane::RecordField n;
        n.column = QString::fromUtf8(names[i]);
        n.box = name;
        addField(n);
    }
    // The record panel's last row: the tab order runs through the staff pairs before the
    // quick search beside the panel (made before them) and the side.
    QWidget* before = txt電話->previousInFocusChain();
    while (before != txt電話 && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    QWidget::setTabOrder(before, txt員工代號[0]);
    QWidget::setTabOrder(txt員工代號[0], txt員工代號[1]);
    // The first argument is the key that sideCommand() compares, so the two places must change
    // together.
    addSideButton(QStringLiteral("明細"), QStringLiteral("  明細  "), QStringLiteral("客戶明細資料"),
                  QStyle::SP_FileDialogDetailedView);
    addSideButton(QStringLiteral("牌價"), QStringLiteral("牌價"), QStringLiteral("牌價資料設定"), QStyle::SP_FileDialogListView);

    // The print panel's sales person, shown with 依業務列印 only.
    lblSalesPerson = new QLabel(QStringLiteral("業務人員:"), printPanel());
    lblSalesPerson->setObjectName(QStringLiteral("Label2(1)"));
    lblSalesPerson->setGeometry(ui::twRect(2250, 240, 1200, 360));
    txtSalesPerson = new QLineEdit(printPanel());
    txtSalesPerson->setObjectName(QStringLiteral("txt列印範圍(2)"));
    txtSalesPerson->setGeometry(ui::twRect(3450, 240, 2400, 360));
    ui::limitBytes(txtSalesPerson, 20);
    for (int i = 0; i < 3; ++i) {
        // clicked comes from the user and not from setChecked(), so the state at the start needs
        // the direct call after the loop.
        if (QRadioButton* o = reportOption(i))
            QObject::connect(o, &QRadioButton::clicked, this, [this] { showSalesPerson(); });
    }
    showSalesPerson();

    // The window is held by w until the modal run returns, and is destroyed only then.
    openContacts = [](QWidget* parent, const QString& code) {
        auto w = orvane::MakeContactWindow(orvane::PartyNames::customer(), code, parent);
        ui::execModal(*w);
    };
    openBulk = [](QWidget* owner) {
        orvane::BulkMailWindow w(orvane::PartyNames::customer(), owner);
        ui::execModal(w);
    };
    openPrices = [](QWidget* parent, const QString& code) {
        frm客戶牌價 w(code, parent);
        ui::execModal(w);
    };
}

void frmClientbook::showSalesPerson()
{
    const bool on = chosenReport() == 2;
    lblSalesPerson->setVisible(on);
    txtSalesPerson->setVisible(on);
}

// Acts on the keys given to addSideButton() in the constructor; another key does nothing. Only the
// prices are guarded by a right here.
void frmClientbook::sideCommand(const QString& key)
{
    if (key == QStringLiteral("明細")) {
        // Calling an empty std::function throws, so an unset opener makes the button do nothing
        // instead.
        if (openContacts)
            openContacts(this, typedKey());
    } else if (key == QStringLiteral("牌價")) {
        // The fifth function of 基本資料 is the list prices.
        if (!orvane::RequireFunction(orvane::Area::基本資料, 5))
            return; // refused with "你的權限無法使用該項功能!"

        if (openPrices)
            openPrices(this, typedKey());
    }
}

void frmClientbook::openBulkMail()
{
    if (openBulk)
        openBulk(this);
}

// Returns true only when w is a staff code box open for editing, after the staff choice has run. A
// read-only code box gives false like a foreign widget, so Enter cannot change a record that is
// merely shown.
bool frmClientbook::enterIn(QWidget* w)
{
    for (int i = 0; i < 2; ++i) {
        if (w == txt員工代號[i] && !txt員工代號[i]->isReadOnly()) {
            orvane::ChooseStaffByEnter(txt員工代號[i], lbl員工姓名[i], this);
            return true;
        }
    }
    return false;
}

bool frmClientbook::handleKey(ui::KeyDown& k)
{
    // A code left with Tab gets its name as Enter gives it, so that no code is saved
    // without the name beside it.
    if ((k.key == Qt::Key_Tab || k.key == Qt::Key_Backtab) && !(k.modifiers & ~Qt::ShiftModifier)) {
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 2; ++i) {
            // The lookup runs only for a code without a name. Typing clears the name, so a changed
            // code is looked up, while an untouched pair keeps its name and a blank code asks for
            // nothing.
            if (focus == txt員工代號[i] && !txt員工代號[i]->isReadOnly() && lbl員工姓名[i]->text().isEmpty()
                && !orvane::TrimBlanks(txt員工代號[i]->text()).isEmpty())
                orvane::ChooseStaffByEnter(txt員工代號[i], lbl員工姓名[i], this);
        }
        return false; // the Tab then moves on
    }
    return PartyForm::handleKey(k);
}

// Builds a new layout from the current print range for each call and passes ownership to the
// caller. Option 0, 簡易報表, falls to the default branch and takes the class ending in 2, while
// option 1, 詳細報表, takes the one without a number. Only option 2 reads the sales person box,
// trimmed of blanks.
std::unique_ptr<report::Layout> frmClientbook::makeRoster()
{
    switch (chosenReport()) {
    case 1: return std::make_unique<orvane::rpt客戶名冊資料表>(printRequest());
    case 2: return std::make_unique<orvane::rpt客戶名冊資料表_業務>(printRequest(), orvane::TrimBlanks(txtSalesPerson->text()));
    default: return std::make_unique<orvane::rpt客戶名冊資料表2>(printRequest());
    }
}

} // namespace clientbook
