/*
 * Sets up the plate issue window on top of the shared movement form, adding a customer code box, a
 * lookup button and a short name label. The label doubles as the confirmation flag: a change to
 * the code empties it, and only a found customer or a loaded row fills it again. Enter in the code
 * box and a click on the button both go through chooseCustomer. On saving, prepareSave drops a
 * code without a name, and extraValues adds the name to the stored columns. The spec also supplies
 * the printed list.
 */
#include "frmplateissue.h"

#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"

#include "platform/db/db.h"
#include "platform/ui/keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace plateissue {

using orvane::MovementCondition;
using orvane::TrimBlanks;

// The order of the conditions is the option number by which the query mode picks them, so a new
// one in the middle renumbers those after it.
orvane::MovementSpec PlateIssueSpec()
{
    orvane::MovementSpec m;
    m.program = QStringLiteral("Plateissue");
    m.window = QStringLiteral("frmPlateissue");
    m.size = {11100, 6600};
    m.table = orvane::PlateIssues();
    m.word = QStringLiteral("出庫");
    // The table holds no job number: that option lists nothing. No window writes 印件名稱;
    // its option compares the whole text.
    m.conditions = {{"出庫單號", "出  庫  單  號:", 10, "出庫單號", MovementCondition::Match::BeginsWith},
                    {"版材規格", "版  材  規  格:", 20, "版材規格", MovementCondition::Match::BeginsWith},
                    {"工單單號", "工  單  單  號:", 10, nullptr, MovementCondition::Match::Nothing},
                    {"用版客戶代號", "用版客戶代號:", 10, "客戶代號", MovementCondition::Match::BeginsWith},
                    {"用版客戶名稱", "用版客戶名稱:", 20, "客戶簡稱", MovementCondition::Match::Contains},
                    {"印件名稱", "印  件  名  稱:", 20, "印件名稱", MovementCondition::Match::Equals}};
    m.listColumns = {{QStringLiteral("出庫單號"), 1300}, {QStringLiteral("出庫日期"), 1100},
                     {QStringLiteral("代號"), 1200},     {QStringLiteral("版材規格"), 2700},
                     {QStringLiteral("出庫數量"), 1200, Qt::AlignRight}, {QStringLiteral("客戶簡稱"), 1200},
                     {QStringLiteral("備註"), 1200}};
    // Matched to listColumns by position: the sixth entry heads the 客戶簡稱 column.
    m.listHeadings = {{}, {}, {}, {}, {}, QStringLiteral("用版客戶"), {}};
    m.reportCaption = QStringLiteral("出庫明細表");
    m.rangeColumn = QStringLiteral("版材規格");
    m.rangeCaption = QStringLiteral("版材規格:");
    m.makeList = [](const orvane::PrintRequest& r) { return std::make_unique<rpt版材出庫明細表>(r); };
    return m;
}

frmPlateissue::frmPlateissue(QWidget* parent) : PlateMovementForm(PlateIssueSpec(), true, parent)
{
    QLineEdit* code = addRowField(QStringLiteral("客戶代號"), QStringLiteral("用版客戶:"), 10, kExtraRow, 1500);
    scmd客戶代號 = orvane::MakeLookupButton(recordPanel(), QStringLiteral("scmd客戶代號"), QStringLiteral("客戶輔助視窗"),
                                           {kBoxLeft + 1560, kExtraRow, 360, 360});
    lbl客戶簡稱 = orvane::MakeNameLabel(recordPanel(), QStringLiteral("lbl客戶簡稱"), {kBoxLeft + 2040, kExtraRow, 2400, 360},
                                       true);
    // A code counts as confirmed only while its short name is shown.
    connect(code, &QLineEdit::textChanged, lbl客戶簡稱, &QLabel::clear);
    // A click passes false, so the list opens even when the box already holds a valid code.
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { chooseCustomer(false); });
    setTabOrder(box(QStringLiteral("出庫數量")), code);
    setTabOrder(code, text("txt備註"));
}

void frmPlateissue::setAddDefaults()
{
    PlateMovementForm::setAddDefaults();
    lbl客戶簡稱->clear();
}

void frmPlateissue::prepareDisplay()
{
    PlateMovementForm::prepareDisplay();
    lbl客戶簡稱->clear();
}

// The name is set after the base call, since a change to the code box during loading would empty
// the label again.
bool frmPlateissue::showRow(const db::Connection& conn, const db::Row& row)
{
    if (!PlateMovementForm::showRow(conn, row))
        return false;
    lbl客戶簡稱->setText(TrimBlanks(row.text(QStringLiteral("客戶簡稱"))));
    return true;
}

void frmPlateissue::prepareSave()
{
    PlateMovementForm::prepareSave();
    // A customer code never confirmed is not saved.
    if (lbl客戶簡稱->text().isEmpty())
        text("txt客戶代號")->clear();
}

void frmPlateissue::extraValues(orvane::ColumnValues& values)
{
    values.emplace_back(QStringLiteral("客戶簡稱"), TrimBlanks(lbl客戶簡稱->text()));
}

// The customer is looked up before the focus leaves the box. Enter moves on even if the list was
// cancelled, which leaves the code unconfirmed.
bool frmPlateissue::handleKey(ui::KeyDown& k)
{
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && focusWidget() == text("txt客戶代號")) {
        chooseCustomer(true);
        return false; // Enter moves on
    }
    return PlateMovementForm::handleKey(k);
}

// Enter first tries the typed text directly and opens the list only if nobody is found; the button
// goes straight to the list. A cancelled list gives an empty row, and code and name stay as they
// were.
void frmPlateissue::chooseCustomer(bool byEnter)
{
    QLineEdit* code = text("txt客戶代號");
    const QString typed = TrimBlanks(code->text());
    orvane::LookupRow r;
    // An empty box names nobody: the list opens on every customer.
    if (byEnter && !typed.isEmpty())
        r = orvane::FindCustomer(typed, QStringLiteral("依客戶代號取得客戶資料錯誤"));
    if (!orvane::RowFound(r))
        r = orvane::OpenLookup<frm客戶輔助視窗>(typed, this).value_or(orvane::LookupRow{});
    if (!orvane::RowFound(r))
        return;
    // Code first, then name: setting a different code fires textChanged, which would wipe a name
    // set before it.
    code->setText(TrimBlanks(r[0]));
    lbl客戶簡稱->setText(TrimBlanks(r[1]));
    // After Enter the normal key handling moves the focus, so only the button has to do it here.
    if (!byEnter)
        text("txt備註")->setFocus(Qt::OtherFocusReason);
}

rpt版材出庫明細表::rpt版材出庫明細表(const orvane::PrintRequest& request)
    : MovementList(request, QStringLiteral("rpt版材出庫明細表"), QStringLiteral("版材出庫明細表"), orvane::PlateIssues(),
                   QStringLiteral("出庫"), QStringLiteral("版材規格"),
                   orvane::PlateListColumns(orvane::PlateIssues(), true))
{
}

} // namespace plateissue
