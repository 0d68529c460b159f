/*
 * Lets the user pick one job that has no completion date yet, filtered by receipt-date range and
 * customer code. On first show the window loads the customer codes and names, fills in a default
 * or remembered date range and runs the first listing; the filter button runs it again. The list
 * is read through a cursor in pieces, and choosing a row copies its texts into result_ and accepts
 * the dialog. Leaving by Esc or the close box clears result_. The window is disabled during the
 * initial load, and the key handlers and choose() test for that.
 */
#include "jobdesk/pricing/frmunpriced.h"

#include "jobdesk/jobexchange.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/db.h"
#include "platform/grid/listcursor.h"
#include "platform/ui/modal.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

using namespace orvane;
using namespace jobdesk;

namespace jobdesk::pricing {

// Builds the text and its parameters apart from running them, so the full read in UnpricedJobs and
// the cursor in ListUnpricedJobs select the same jobs. Both date bounds are inclusive. An empty
// prefix becomes '%', which passes every customer code but not a null one. The left join keeps a
// job whose code has no customer record, with a null name.
std::pair<QString, db::Params> UnpricedJobsQuery(const QString& customerPrefix, const QString& from, const QString& to)
{
    return {QStringLiteral(R"(select d."工單單號", d."收件日期", d."檔案名稱", c."客戶簡稱" as "客戶", d."印件名稱"
           from "製版資料" d left join "客戶資料" c on c."客戶代號" = d."客戶代號"
           where (d."完工日期" is null or d."完工日期" = '')
             and d."客戶代號" like ?
             and d."收件日期" >= ? and d."收件日期" <= ?
           order by d."工單單號" desc)"),
            {customerPrefix + QLatin1Char('%'), from, to}};
}

// Reads the whole result in one go, unlike the window's own listing, which fetches rows as the
// list is scrolled.
grid::ListData UnpricedJobs(db::Connection& conn, const QString& customerPrefix, const QString& from,
                            const QString& to)
{
    const auto [sql, params] = UnpricedJobsQuery(customerPrefix, from, to);
    return grid::listDataOf(conn.query(sql, params));
}

namespace {

// One width per selected column, in the query's order. They add up to 10000, inside the grid's
// width of 10680, so a wider column has to take its room from another.
const int kUnpricedWidths[] = {1200, 1200, 2200, 1200, 4200};

// The 30 added to top centres the 300-high label on a 360-high box given the same top: with top
// 240 the label spans 270 to 570 and the box 240 to 600.
QLabel* caption(QWidget* parent, const QString& text, double left, double top, double width)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(left, top + 30, width, 300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* unpricedBox(QWidget* parent, const QString& name, double left, double top, double width, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twRect(left, top, width, 360));
    e->setMaxLength(maxLength);
    fields::selectAllOnFocus(e);
    return e;
}

} // namespace

frm製版批價輔助視窗::frm製版批價輔助視窗(QWidget* parent) : QDialog(parent)
{
    // Esc closes the list without a choice.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm製版批價輔助視窗"));
    setWindowTitle(QStringLiteral("製版批價輔助視窗"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(10800, 6900));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(ui::twRect(0, 0, 10800, 900));
    caption(panel, QStringLiteral("收件日期:"), 60, 240, 960);
    txt日期_起 = unpricedBox(panel, QStringLiteral("txt日期_起"), 1080, 240, 1000, 7);
    auto* dash = new QLabel(QStringLiteral("～"), panel);
    dash->setGeometry(ui::twRect(2120, 270, 240, 300));
    txt日期_末 = unpricedBox(panel, QStringLiteral("txt日期_末"), 2400, 240, 1000, 7);
    caption(panel, QStringLiteral("客　　戶:"), 3540, 240, 960);
    txt客戶代號 = unpricedBox(panel, QStringLiteral("txt客戶代號"), 4560, 240, 1200, 10);
    scmd客戶代號 = new QPushButton(QStringLiteral("..."), panel);
    scmd客戶代號->setObjectName(QStringLiteral("scmd客戶代號"));
    scmd客戶代號->setGeometry(ui::twRect(5790, 240, 360, 360));
    // Click focus keeps the button out of the Tab chain, so Tab from the customer box goes on to
    // the filter button.
    scmd客戶代號->setFocusPolicy(Qt::ClickFocus);
    lbl客戶簡稱 = new QLabel(panel);
    lbl客戶簡稱->setObjectName(QStringLiteral("lbl客戶簡稱"));
    lbl客戶簡稱->setGeometry(ui::twRect(6240, 240, 2000, 360));
    lbl客戶簡稱->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scmd篩選 = MakeButton(panel, QStringLiteral("scmd篩選"), QStringLiteral("篩選"), {8640, 180, 1500, 480},
                          QStyle::SP_FileDialogContentsView);

    MSHFlexGrid1 = new grid::ListGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twRect(60, 960, 10680, 5520));
    MSHFlexGrid1->setDoubleClickChooses(false);
    ApplyGridColors(MSHFlexGrid1);
    MSHFlexGrid1->onChoose = [this](int row) { choose(row); };

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(ui::twRect(0, 6540, 10800, 360));

    // This order is also the path of the Enter key, which the key-press handler below turns into
    // Tab.
    setTabOrder(txt日期_起, txt日期_末);
    setTabOrder(txt日期_末, txt客戶代號);
    setTabOrder(txt客戶代號, scmd篩選);
    setTabOrder(scmd篩選, MSHFlexGrid1);

    for (QLineEdit* e : {txt日期_起, txt日期_末})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(PadRocDate(e->text())); });
    // Any change of the code drops the name beside it, so a name never stays next to a code it was
    // not looked up for. Code that fills both must therefore set the code first.
    connect(txt客戶代號, &QLineEdit::textChanged, this, [this] { lbl客戶簡稱->clear(); });
    connect(scmd篩選, &QPushButton::clicked, this, [this] { ListUnpricedJobs(); });
    connect(scmd客戶代號, &QPushButton::clicked, this, [this] { chooseCustomer(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_Escape && isEnabled()) {
            k.consumed = true;
            ClearLookupRow(result_);
            reject();
            return;
        }
        // The key is not marked consumed here, so after the lookup Enter can still reach the
        // key-press handler and move the focus on.
        if (QApplication::focusWidget() == txt客戶代號 && (k.key == Qt::Key_Return || k.key == Qt::Key_Enter))
            findCustomer();
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* focus = QApplication::focusWidget();
        if (!isEnabled())
            return;
        if (focus == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(focus))
            return; // Enter on the list chooses
        if (focus == txt日期_起 || focus == txt日期_末)
            k.ch = char32_t(FilterKey(int(k.ch), 1));
        else if (focus == txt客戶代號)
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
        if (k.ch == U'\r')
            ui::enterAsTab(k);
    };

    fields::ClearForm(this);
    move(ui::tw(1080), ui::tw(1150));
}

frm製版批價輔助視窗::~frm製版批價輔助視窗() = default;

// Loads on the first show only; a later show keeps the rows and filters as they are. With no
// customers, or after a failed load, the dates stay unfilled and nothing is listed, but the window
// is enabled again so it can be closed.
void frm製版批價輔助視窗::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setEnabled(false);
    const int loaded = LoadCustomerRows();
    if (loaded == DataStatus::NothingToDo)
        ui::msgBox(QStringLiteral("請先新增「客戶資料」!"), ui::Information, QStringLiteral("訊息"));
    if (loaded == DataStatus::Done) {
        // Without a remembered start the range begins on the first of the current month: 1130517
        // gives 11305 and then 1130501.
        txt日期_起->setText(UnpricedDateFrom.isEmpty() ? TodayRoc().left(5) + QStringLiteral("01") : UnpricedDateFrom);
        txt日期_末->setText(UnpricedDateTo.isEmpty() ? MonthEndRoc() : UnpricedDateTo);
        ListUnpricedJobs();
    }
    setEnabled(true);
}

// chosen_ is set only by choose(), so closing after a choice keeps the result.
void frm製版批價輔助視窗::closeEvent(QCloseEvent* e)
{
    if (!chosen_)
        ClearLookupRow(result_);
    QDialog::closeEvent(e);
}

// CustomerRows is stored by column: [0] holds the codes and [1] the names, and the same index in
// both is one customer. If the query fails, the previous contents remain.
int frm製版批價輔助視窗::LoadCustomerRows()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(R"(select "客戶代號", "客戶簡稱" from "客戶資料" order by "客戶代號")");
        CustomerRows.assign(2, {});
        for (const db::Row& r : rows)
            for (int f = 0; f < 2; ++f)
                CustomerRows[size_t(f)].push_back(r.value(f));
        return rows.empty() ? DataStatus::NothingToDo : DataStatus::Done;
    } catch (const db::Error& e) {
        // The normal cursor comes back before the message box opens, since the box waits for the
        // user.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有客戶資料錯誤"));
        return DataStatus::Failed;
    }
}

// Tries the loaded customers first and opens the lookup window, started with the typed text, only
// when no code is found. Cancelling leaves the typed text in place, where it still works as a
// prefix filter.
void frm製版批價輔助視窗::findCustomer()
{
    const QString key = TrimBlanks(txt客戶代號->text());
    LookupRow found = MatchRowInArray(CustomerRows, key);
    if (TrimBlanks(found[0]).isEmpty()) {
        const std::optional<LookupRow> chosen = OpenLookup<frm客戶輔助視窗>(key, this);
        if (!chosen)
            return;
        found = *chosen;
    }
    // The code goes in before the name, because changing the code clears the name label.
    txt客戶代號->setText(TrimBlanks(found[0]));
    lbl客戶簡稱->setText(TrimBlanks(found[1]));
}

// Goes straight to the lookup window, whatever is typed in the box. Cancelling changes neither the
// code nor the name.
void frm製版批價輔助視窗::chooseCustomer()
{
    const std::optional<LookupRow> chosen = OpenLookup<frm客戶輔助視窗>(QString(), this);
    if (!chosen)
        return;
    const LookupRow& found = *chosen;
    txt客戶代號->setText(TrimBlanks(found[0]));
    lbl客戶簡稱->setText(TrimBlanks(found[1]));
}

void frm製版批價輔助視窗::ListUnpricedJobs()
{
    // Padded again here because dates set by code, as on the first show, do not raise
    // editingFinished.
    txt日期_起->setText(PadRocDate(txt日期_起->text()));
    txt日期_末->setText(PadRocDate(txt日期_末->text()));
    UnpricedDateFrom = TrimBlanks(txt日期_起->text());
    UnpricedDateTo = TrimBlanks(txt日期_末->text());
    // An open end becomes the highest seven-digit text, so the upper bound lets every seven-digit
    // date through. The box itself stays empty.
    if (UnpricedDateTo.isEmpty())
        UnpricedDateTo = QStringLiteral("9999999");
    const QString filter = TrimBlanks(txt客戶代號->text());
    ui::WaitCursor wait;
    try {
        // The first rows show at once; the rest are read as the list is scrolled.
        const auto [sql, params] = pricing::UnpricedJobsQuery(filter, UnpricedDateFrom, UnpricedDateTo);
        // The cursor takes over the connection and is then handed to the grid, so later rows can
        // be read after this method has returned. Errors in those reads fall outside the try
        // block, hence the separate handler passed to showRows.
        auto cursor = std::make_unique<db::Cursor>(db::Connection::open(ctx.ConnectionString), sql, params);
        const db::Rows first = cursor->next(grid::kFirstListRows);
        // Taken before the new rows replace the old ones. It is a position, not a job: row 40
        // becomes row 12 when the new list has only 12 rows, and under another filter the same row
        // may hold a different job.
        const int remembered = std::max(1, MSHFlexGrid1->currentRow());
        MSHFlexGrid1->setTag(QString::number(remembered));
        MSHFlexGrid1->setRedraw(false);
        grid::showRows(*MSHFlexGrid1, first, std::move(cursor), [this](const db::Error& e) {
            orvane::showError(e, ui::Critical, QStringLiteral("取得所有製版資料錯誤"));
        });
        if (MSHFlexGrid1->rowCount() > 0)
            MSHFlexGrid1->setCurrentRow(remembered); // reads on to it, and stops at the last row
        for (int c = 0; c < 5; ++c)
            MSHFlexGrid1->setColumnWidthTw(c, kUnpricedWidths[c]);
        MSHFlexGrid1->setRedraw(true);
    } catch (const db::Error& e) {
        // Redraw is switched on here too, or an error after it was switched off would leave the
        // grid frozen.
        MSHFlexGrid1->setRedraw(true);
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有製版資料錯誤"));
    }
}

// Copies as many cells as both the row and result_ can hold, in the query's column order, so the
// job number comes first. A row of 0 or less still accepts the dialog, with result_ cleared.
void frm製版批價輔助視窗::choose(int row)
{
    if (!isEnabled())
        return;
    ClearLookupRow(result_);
    if (row > 0) {
        const QStringList texts = MSHFlexGrid1->rowTexts(row);
        for (int i = 0; i < texts.size() && i < kLookupResultSize; ++i)
            result_[size_t(i)] = texts[i];
    }
    // Set before accept(), so that a close event raised by closing the dialog does not wipe the
    // result.
    chosen_ = true;
    accept();
}

} // namespace jobdesk::pricing
