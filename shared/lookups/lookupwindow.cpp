#include "shared/lookups/lookupwindow.h"

#include "platform/db/db.h"
#include "platform/grid/listcursor.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/lookups/dialogparts.h"
#include "shared/widgets/errorbox.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>

namespace orvane {

namespace {

constexpr int kPanelHeight = 6315;
constexpr int kListMargin = 120;
constexpr int kListHeight = 6075;
constexpr int kStatusHeight = 360;

QColor colourOf(const QString& decimal)
{
    return ui::vbColor(decimal.trimmed().toUInt());
}

} // namespace

LookupWindow::LookupWindow(const LookupSpec& spec, const lookup::Input& input, QWidget* parent)
    : QDialog(parent), spec_(spec), input_(input)
{
    // Esc closes a lookup without a choice.
    ui::keepEscape(*this);
    detail::SetUpDialog(this, spec.objectName, spec.caption, spec.clientWidth, spec.clientHeight);

    const int panelWidth = spec.clientWidth - spec.panelInset;
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->setGeometry(ui::twRect(0, 0, panelWidth, kPanelHeight));

    MSHFlexGrid1 = new grid::ListGrid(SSPanel1);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twRect(kListMargin, kListMargin, panelWidth - 2 * kListMargin, kListHeight));
    MSHFlexGrid1->setFont(ui::font(QStringLiteral("新細明體"), spec.listPoints));
    MSHFlexGrid1->setDoubleClickChooses(spec.doubleClickChooses);
    for (size_t c = 0; c < spec.widths.size(); ++c)
        MSHFlexGrid1->setColumnWidthTw(int(c), spec.widths[c]);
    for (int c : spec.rightAligned)
        MSHFlexGrid1->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    MSHFlexGrid1->onChoose = [this](int row) { choose(row); };

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(ui::twRect(0, spec.clientHeight - kStatusHeight, spec.clientWidth, kStatusHeight));
    statusText = new QLabel(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"), StatusBar1);
    statusText->setFont(ui::font(QStringLiteral("新細明體"), spec.statusPoints));
    StatusBar1->addWidget(statusText, 1);

    // The window sees every key first: Esc closes it without a choice wherever the focus is.
    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            reject();
        }
    };

    // Loading: placed, the list's colours.
    detail::PlaceOnScreen(this, spec.left, spec.top);
    MSHFlexGrid1->setColors({colourOf(GridColorBackdrop), colourOf(GridColorCells), colourOf(GridColorHeaderBack),
                             colourOf(GridColorHeaderText), colourOf(GridColorSelBack), colourOf(GridColorSelText),
                             colourOf(GridColorAccent)});
}

LookupWindow::~LookupWindow() = default;

bool RowFound(const LookupRow& row)
{
    return !TrimBlanks(row[0]).isEmpty();
}

void LookupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    // The list is filled once, when the window is first shown; it takes no input meanwhile.
    firstActivation_ = false;
    setEnabled(false);
    FillGrid(input_);
    setEnabled(true);
    MSHFlexGrid1->setFocus();
}

void LookupWindow::FillGrid(const lookup::Input& input)
{
    ui::WaitCursor wait;
    try {
        // A long list shows its first rows at once and reads the rest as it is scrolled.
        lookup::OpenRows rows =
            lookup::OpenFirstRows(ctx.ConnectionString, lookup::QueriesFor(spec_.kind, input), grid::kFirstListRows);
        const int remembered = qMax(1, MSHFlexGrid1->currentRow());
        MSHFlexGrid1->setTag(QString::number(remembered));
        MSHFlexGrid1->setRedraw(false);
        grid::showRows(*MSHFlexGrid1, rows.first, std::move(rows.cursor), [this](const db::Error& e) {
            orvane::showError(e, ui::Critical, spec_.errorTitle);
        });
        if (!rows.first.empty())
            MSHFlexGrid1->setCurrentRow(remembered);
        MSHFlexGrid1->setRedraw(true);
    } catch (const db::Error& e) {
        MSHFlexGrid1->setRedraw(true);
        wait.restore();
        orvane::showError(e, ui::Critical, spec_.errorTitle);
    }
}

void LookupWindow::choose(int row)
{
    if (row >= 1) {
        const QStringList texts = MSHFlexGrid1->rowTexts(row);
        for (int i = 0; i < texts.size() && i < kLookupResultSize; ++i)
            result_[size_t(i)] = texts[i];
        chosen_ = true;
        accept();
    } else {
        // An empty list closes with nothing chosen.
        reject();
    }
}

} // namespace orvane

namespace orvane::lookups {

namespace {

using lookup::Kind;

std::vector<int> widths(std::initializer_list<int> shown, int hidden = 0)
{
    std::vector<int> w(shown);
    w.insert(w.end(), size_t(hidden), 0);
    return w;
}

} // namespace

// name, caption, W, left, height, panel inset, list pt, status pt, double click, error title,
// kind, column widths, right-aligned columns
// 聯絡電話 at 2370 twips holds a phone of its full 19 bytes; the window wider by as much.
const LookupSpec 客戶{QStringLiteral("frm客戶輔助視窗"), QStringLiteral("客戶輔助視窗"), 6255, 6083, 6660, 30, 12, 12,
                    true, QStringLiteral("取得所有客戶資料錯誤"), Kind::Customer, widths({1300, 2000, 2370}, 11), {}};
const LookupSpec 廠商{QStringLiteral("frm廠商輔助視窗"), QStringLiteral("廠商輔助視窗"), 4125, 7650, 6660, 30, 12, 11.25,
                    true, QStringLiteral("取得所有廠商資料錯誤"), Kind::Vendor, widths({1400, 2100}, 5), {}};
const LookupSpec 員工{QStringLiteral("frm員工輔助視窗"), QStringLiteral("員工輔助視窗"), 3690, 8078, 6660, 15, 12, 9.75,
                    true, QStringLiteral("取得所有員工資料錯誤"), Kind::Employee, widths({1400, 1700}, 23), {}};
const LookupSpec 片語{QStringLiteral("frm片語輔助視窗"), QStringLiteral("片語輔助視窗"), 5850, 5918, 6660, 15, 12, 12,
                    true, QStringLiteral("取得所有片語資料錯誤"), Kind::Phrase, widths({1100, 3000, 1150}), {}};
const LookupSpec 十字線{QStringLiteral("frm十字線輔助視窗"), QStringLiteral("十字線輔助視窗"), 3690, 8078, 6660, 15, 12,
                      9.75, true, QStringLiteral("取得所有十字線資料錯誤"), Kind::RegisterMark, widths({1700, 1400}, 1),
                      {}};
// 版材規格, 安全存量 and 備註 wide enough for their longest values: the window as wide as
// the screen, the list scrolling sideways.
const LookupSpec 版材{QStringLiteral("frm版材輔助視窗"), QStringLiteral("版材輔助視窗"), 15360, 0, 6660, 15, 12, 12,
                    false, QStringLiteral("取得所有版材資料錯誤"), Kind::PlateMaterial,
                    widths({1500, 2495, 1100, 1130, 12090}), {2, 3}};
// Every column wide enough for its longest value: the window as wide as the screen, the
// list scrolling sideways.
const LookupSpec 牌價{QStringLiteral("frm牌價輔助視窗"), QStringLiteral("輔助視窗"), 15360, 0, 6660, 15, 11.25, 12,
                    false, QStringLiteral("取得所有資料錯誤"), Kind::ListPrice, widths({1220, 11340, 610, 1565, 4590}),
                    {3}};
const LookupSpec 物料{QStringLiteral("frm物料輔助視窗"), QStringLiteral("物料輔助視窗"), 10290, 1470, 6660, 15, 12, 12,
                    false, QStringLiteral("取得所有物料資料錯誤"), Kind::Supplies,
                    widths({1200, 5000, 1000, 1000, 1500}, 1), {2, 3}};
const LookupSpec 銀行{QStringLiteral("frm銀行輔助視窗"), QStringLiteral("銀行輔助視窗"), 5850, 5918, 6675, 15, 12, 12,
                    false, QStringLiteral("取得所有銀行資料錯誤"), Kind::Bank, widths({0, 2800, 2400}), {}};
// 科目 wide enough for its longest value, the window wider by as much.
const LookupSpec 科目{QStringLiteral("frm科目輔助視窗"), QStringLiteral("科目輔助視窗"), 6675, 7178, 6660, 15, 12, 12,
                    true, QStringLiteral("取得所有科目資料錯誤"), Kind::AccountSubject, widths({0, 6085}), {}};
// The invoice item names (Invoprint's code column). Every column wide enough for its
// longest value, the window wider by as much and by the 30 twips the list lacked, moved
// left to stay on the screen.
const LookupSpec 品名{QStringLiteral("frm品名輔助視窗"), QStringLiteral("品名輔助視窗"), 10515, 4845, 6660, 15, 12, 12,
                    true, QStringLiteral("取得所有品名資料錯誤"), Kind::ItemName, widths({2490, 6090, 1655}), {2}};
// The write-off windows' counterparties with an open balance: the leading columns of the
// general windows, placed a little apart from them.
const LookupSpec 客戶_帳款{QStringLiteral("frm客戶輔助視窗_帳款"), QStringLiteral("客戶輔助視窗"), 6255, 6100, 6660, 30, 12, 12,
                         true, QStringLiteral("取得所有客戶資料錯誤"), Kind::CustomerOpen, widths({1300, 2000, 2370}, 6),
                         {}, 1170};
const LookupSpec 廠商_帳款{QStringLiteral("frm廠商輔助視窗_帳款"), QStringLiteral("廠商輔助視窗"), 4125, 7643, 6660, 30, 12, 11.25,
                         true, QStringLiteral("取得所有廠商資料錯誤"), Kind::VendorOpen, widths({1400, 2100}, 2), {}, 1150};

} // namespace orvane::lookups
