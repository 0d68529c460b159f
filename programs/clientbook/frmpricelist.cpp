/*
 * Fills and edits a customer's price grid on top of the shared detail-grid dialog. description()
 * gives the template its table, columns and cell rules, and the constructor adds the seeding, two
 * buttons and key handling that runs ahead of the template's own. Seeding and 整批匯入 both copy the
 * list through copyListPrices, while the lookup fills a single row. Each of these paths changes
 * cells and row count together, and none of them writes to the database.
 */
#include "frmpricelist.h"

#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/recordform.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"

#include <QPushButton>

using orvane::TrimBlanks;
using orvane::TruncateToBytes;

namespace clientbook {

namespace {

const char* kListPrices = R"(select "代號", "內容", "單位", "單價", "備註" from "牌價資料" order by "代號")";

// Every list price into the grid; the row count their number.
int copyListPrices(db::Connection& conn, grid::SheetGrid* g)
{
    // The select order is the grid's column order; result columns count from 0 and grid columns
    // from 1, so 單價 is value 3 here and column 4 below.
    const db::Rows rows = conn.query(QString::fromUtf8(kListPrices));
    orvane::CopyArrayToGrid(g, rows);
    // Has to follow the bulk copy, because it writes over the price texts that the copy put in
    // column 4.
    for (int r = 1; r <= int(rows.size()); ++r)
        g->setCellText(r, 4, orvane::StoredNumberText(rows[size_t(r - 1)].value(3)));
    return int(rows.size());
}

// Lets only Enter and Backspace (8) through and turns every other key into 0, so 代號, 內容 and 單位 are
// filled by the lookup or a copied list, not by typing.
int dropAll(int k)
{
    return k == '\r' || k == 8 ? k : 0;
}

} // namespace

orvane::DetailGridSpec frm客戶牌價::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("客戶牌價");
    s.ownerColumn = QStringLiteral("客戶代號");
    s.sequenceColumn = QStringLiteral("序");
    s.columns = {QStringLiteral("代號"), QStringLiteral("內容"), QStringLiteral("單位"), QStringLiteral("單價"),
                 QStringLiteral("備註")};
    // Rows are read back by code and not by 序, so the order shown does not depend on the order
    // they were stored in.
    s.loadOrder = QStringLiteral("\"代號\"");
    s.dropF2 = false;
    // An empty list takes no typing; its first row has to come from the lookup or a copied list.
    s.typingNeedsRows = true;
    orvane::GridColumnRule price{QStringLiteral("單價"), 10, QStringLiteral("最多只可輸入10個字元!"), true,
                                 [](int k) { return orvane::FilterKey(k, 3); }};
    price.numeric = true;
    // Blank text and text that is no number come back unchanged; "12.5" becomes "12.50".
    price.format = [](const QString& t) {
        const QString v = TrimBlanks(t);
        if (v.isEmpty())
            return t;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? orvane::FormatFixed(d, 2) : t;
    };
    s.rules = {
        {QStringLiteral("代號"), 0, QString(), false, dropAll},
        {QStringLiteral("內容"), 0, QString(), false, dropAll},
        {QStringLiteral("單位"), 4, QStringLiteral("最多只可輸入4個字元!"), false, dropAll},
        price,
        {QStringLiteral("備註"), 50, QStringLiteral("最多只可輸入50個字元!")},
    };
    // Only a remark is extended by typing; a typed price or unit replaces the cell.
    for (orvane::GridColumnRule& r : s.rules)
        if (r.heading != u"備註")
            r.start = orvane::GridColumnRule::Start::AsGrid;
    // Columns count from 1 here, so 4 is 單價; the other columns are handed on as text.
    s.storeValue = [](int col, const QString& text) { return col == 4 ? db::val(text) : QVariant(text); };
    return s;
}

frm客戶牌價::frm客戶牌價(const QString& customer, QWidget* parent)
    : DetailGridDialog(description(),
                       {QStringLiteral("frm客戶牌價"), QStringLiteral("客戶牌價"), {11400, 6600},
                        {{QStringLiteral("代號"), 10.15}, {QStringLiteral("內容"), 40}, {QStringLiteral("單位"), 6},
                         {QStringLiteral("單價"), 13.15}, {QStringLiteral("備註"), 15}, {QString(), 8, true},
                         {QString(), 4, true}},
                        0,
                        1850},
                       [customer] { return customer; }, parent)
{
    // With no stored list, the list prices are offered; nothing is stored until 確定.
    rows().seed = [this](db::Connection& conn, const QString&) { rows().setRowCount(copyListPrices(conn, fml明細)); };
    const int top = 6600 - 660;
    scmd輔助 = orvane::MakeButton(this, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {1440, top, 1200, 495});
    scmd整批匯入 = orvane::MakeButton(this, QStringLiteral("scmd整批匯入"), QStringLiteral("整批匯入"), {2760, top, 1200, 495});
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        fml明細->setFocus();
        LookupListPrice();
    });
    connect(scmd整批匯入, &QPushButton::clicked, this, [this] { ReloadAllPrices(); });
    fml明細->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);

    // F9 in 代號 before the template's keys.
    auto templateKeys = fml明細->onKeyDown;
    // A key is swallowed while CheckPrevRowFilled fails. F9 is swallowed in every column, though
    // it opens the lookup only in column 1, so the template's handler never sees it.
    fml明細->onKeyDown = [this, templateKeys](ui::KeyDown& k) {
        if (!orvane::CheckPrevRowFilled(fml明細)) {
            k.consumed = true;
            return;
        }
        if (k.key == Qt::Key_F9) {
            k.consumed = true;
            if (fml明細->currentCol() == 1)
                LookupListPrice();
            return;
        }
        if (templateKeys)
            templateKeys(k);
    };
    auto templateSel = fml明細->onSelChange;
    fml明細->onSelChange = [this, templateSel] {
        if (templateSel)
            templateSel();
        refreshLookupButton();
    };
    // The hook above covers later moves only; the starting cell needs this call.
    refreshLookupButton();
}

void frm客戶牌價::refreshLookupButton()
{
    if (!orvane::CheckPrevRowFilled(fml明細))
        return;
    const bool on = fml明細->currentCol() == 1 && !rows().loadFailed();
    scmd輔助->setEnabled(on);
    QPalette p = scmd輔助->palette();
    p.setColor(QPalette::Button, ui::vbColor(on ? 0xC0C0FF : 0xC0C0C0));
    scmd輔助->setPalette(p);
}

void frm客戶牌價::LookupListPrice()
{
    if (rows().loadFailed())
        return;
    const int row = fml明細->currentRow();
    // A maxRow() of 0 counts as no cap; with a cap of 120, row 121 is turned away.
    if (fml明細->maxRow() > 0 && row > fml明細->maxRow())
        return;
    // The general list prices.
    const orvane::LookupRow price =
        orvane::OpenLookup<frm牌價輔助視窗>(fml明細->cellText(row, 1), this).value_or(orvane::LookupRow{});
    const QString code = TrimBlanks(price[0]);
    if (code.isEmpty())
        return;
    // The current row is compared too, so choosing the code it already holds is refused as well.
    for (int r = 1; r <= rows().rowCount(); ++r) {
        if (TrimBlanks(fml明細->cellText(r, 1)) == code) {
            ui::msgBox(QStringLiteral("此筆資料重複! 請重新點選資料!"), ui::Exclamation, QStringLiteral("警告"));
            return;
        }
    }
    // Limits in bytes, in column order from 代號 to 備註.
    const int limits[5] = {10, 100, 4, 10, 100};
    for (int c = 0; c < 5; ++c)
        fml明細->setCellText(row, c + 1, TruncateToBytes(TrimBlanks(price[size_t(c)]), limits[c]));
    int n = rows().rowCount();
    orvane::AdvanceRowCount(n, fml明細);
    rows().setRowCount(n);
    fml明細->setFocus();
}

void frm客戶牌價::ReloadAllPrices()
{
    if (ui::msgBox(QStringLiteral("確定要刪除目前資料，而重新匯入牌價資料？"), ui::YesNo | ui::Question,
                   QStringLiteral("刪除詢問"))
        != ui::Answer::Yes)
        return;
    ui::WaitCursor wait;
    try {
        // Emptied before the connection is opened, so a failed read leaves an empty grid with a
        // row count of 0 and not a count over blank rows.
        rows().setRowCount(0);
        orvane::ClearGrid(fml明細);
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        const int n = copyListPrices(conn, fml明細);
        // With no list prices n is 0, and the cap below is held at 1 because LookupListPrice reads
        // 0 as no cap.
        rows().setRowCount(n);
        // No row can be added below the reloaded list.
        fml明細->setMaxRow(std::max(n, 1));
    } catch (const std::exception& e) {
        // The wait cursor ends before the box opens, not after the clerk has answered it.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
    }
}

} // namespace clientbook
