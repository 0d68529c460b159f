/*
 * Finds jobs through queries built from a JobLookupSpec and lets the user pick one from a list
 * window. The spec gives the tables, columns, condition and order, and both the list and the
 * search by number select its columns in the same sequence, so a result index means the same field
 * in either. The window loads its list on the first show and again whenever a filter is entered.
 * Picking a row copies its texts into the result before the dialog is accepted; closing it
 * otherwise leaves no choice.
 */
#include "shared/lookups/joblookup.h"

#include "platform/db/db.h"
#include "platform/grid/listcursor.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/lookups/dialogparts.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/errorbox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <optional>
#include <QEvent>

namespace orvane {

namespace {

// All three are in twips. The two heights are taken off the bottom of the window to place the
// filter panel and the status bar.
constexpr double kJobTopTwips = 1150;
constexpr int kJobStatusHeight = 360;
constexpr int kJobPanelHeight = 480;

} // namespace

namespace lookup {

// Returns two queries in a fixed order, the filtered one first and the unfiltered one second. The
// spec's open condition, when there is one, limits both. The filter text travels only as bound
// parameters, while the spec's expressions go into the SQL text as they stand.
std::vector<Query> JobQueries(const JobLookupSpec& spec, const QString& filter)
{
    QStringList select;
    for (const JobLookupColumn& c : spec.columns)
        select << c.expression + QStringLiteral(" as ") + db::Connection::quoteIdentifier(c.heading);
    const QString head = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from ") + spec.from;
    const QString order = QStringLiteral(" order by ") + spec.order;
    // The first placeholder belongs to the number and the second to the name, so the parameters
    // below must keep this order. The outer parentheses hold the "or" together when an open
    // condition is joined on with "and".
    const QString match = QStringLiteral("(%1 like ? escape '\\' or %2 like ? escape '\\')").arg(spec.numberColumn, spec.nameColumn);
    // Parenthesised for the same reason: with a condition "a or b", an unbracketed "a or b and
    // match" would let every row with a through, whatever the filter.
    const QString open = spec.openCondition.isEmpty() ? QString() : QStringLiteral("(") + spec.openCondition + QStringLiteral(")");
    Query filtered{head + QStringLiteral(" where ") + (open.isEmpty() ? match : open + QStringLiteral(" and ") + match) + order,
                   {PrefixPattern(filter), ContainsPattern(filter)}};
    Query all{head + (open.isEmpty() ? QString() : QStringLiteral(" where ") + open) + order, {}};
    return {filtered, all};
}

} // namespace lookup

// Looks for the exact trimmed number under the same open condition as the list, so a job the list
// would not offer is not found here either. Without a match the returned row has only empty texts.
LookupRow FindJobByNumber(db::Connection& conn, const JobLookupSpec& spec, const QString& number)
{
    QStringList select;
    for (const JobLookupColumn& c : spec.columns)
        select << c.expression + QStringLiteral(" as ") + db::Connection::quoteIdentifier(c.heading);
    QString where = spec.numberColumn + QStringLiteral(" = ?");
    if (!spec.openCondition.isEmpty())
        where = QStringLiteral("(") + spec.openCondition + QStringLiteral(") and ") + where;
    const db::Rows rows = conn.query(QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                                         spec.from + QStringLiteral(" where ") + where,
                                     {TrimBlanks(number)});
    LookupRow out;
    if (!rows.empty()) {
        const db::Row& r = rows.first();
        // Stops at the shorter of the two sizes; columns beyond kLookupResultSize are dropped.
        for (int i = 0; i < int(spec.columns.size()) && i < kLookupResultSize; ++i)
            out[size_t(i)] = TrimBlanks(db::valueText(r.value(i)));
    }
    return out;
}

LookupRow FindJobByNumber(const JobLookupSpec& spec, const QString& number)
{
    LookupRow found;
    // The error is kept and shown only after the inner block, so that the wait cursor is gone
    // before the message box opens.
    std::optional<db::Error> failure;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            found = FindJobByNumber(conn, spec, number);
        } catch (const db::Error& e) {
            failure = e;
        }
    }
    if (failure)
        orvane::showError(*failure, ui::Critical, QStringLiteral("依工單單號取得製版資料錯誤"));
    // After a failure this is still the empty row, so a caller cannot tell a failed query from an
    // unknown number except by the message already shown.
    return found;
}

JobLookupWindow::JobLookupWindow(const JobLookupSpec& spec, const QString& key, QWidget* parent)
    : QDialog(parent), spec_(spec), key_(key)
{
    // Esc closes a lookup without a choice.
    ui::keepEscape(*this);
    detail::SetUpDialog(this, spec.objectName, spec.caption, spec.clientWidth, spec.clientHeight);

    const QRect l = spec.listTwips;
    MSHFlexGrid1 = new grid::ListGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twRect(l.x(), l.y(), l.width(), l.height()));
    // The list's widths fit the job numbers and dates in this size.
    MSHFlexGrid1->setFont(ui::font(QStringLiteral("新細明體"), 10));
    MSHFlexGrid1->setDoubleClickChooses(false);
    for (size_t c = 0; c < spec.columns.size(); ++c) {
        MSHFlexGrid1->setColumnWidthTw(int(c), spec.columns[c].width);
        if (spec.columns[c].rightAligned) {
            MSHFlexGrid1->setColumnAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
            MSHFlexGrid1->setHeaderAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    MSHFlexGrid1->onChoose = [this](int row) { choose(row); };

    // The filter panel under the list: label, box, button.
    const int panelTop = spec.clientHeight - kJobStatusHeight - kJobPanelHeight;
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->setGeometry(ui::twRect(0, panelTop, spec.clientWidth, kJobPanelHeight));
    Label1 = detail::AddControl<QLabel>(SSPanel1, QStringLiteral("Label1"), 120, 60, 2100, 360);
    Label1->setText(QStringLiteral("篩選單號或名稱："));
    txt篩選 = detail::AddControl<QLineEdit>(SSPanel1, QStringLiteral("txt篩選"), 2250, 60, 3000, 360);
    txt篩選->installEventFilter(this);
    scmd確定 = MakeButton(SSPanel1, QStringLiteral("scmd確定"), QStringLiteral("確定"), QRect(5370, 45, 1000, 390));
    connect(scmd確定, &QPushButton::clicked, this, [this] { FillGrid(txt篩選->text().trimmed()); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(ui::twRect(0, spec.clientHeight - kJobStatusHeight, spec.clientWidth, kJobStatusHeight));
    statusText = new QLabel(spec.hint, StatusBar1);
    StatusBar1->addWidget(statusText, 1);

    // The window sees every key first: Esc closes it without a choice; Enter in the filter
    // box searches.
    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        // The window is disabled while its first list loads; keys pressed then must neither close
        // it nor start a second search.
        if (!isEnabled())
            return;
        if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            reject();
        } else if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && focusWidget() == txt篩選) {
            // Marked as consumed so that the dialog does not act on the same Enter as well, which
            // in a QDialog can press a button.
            k.consumed = true;
            FillGrid(txt篩選->text().trimmed());
        }
    };

    detail::PlaceOnScreen(this, spec.left, kJobTopTwips);
    ApplyGridColors(MSHFlexGrid1);
}

JobLookupWindow::~JobLookupWindow() = default;

bool JobLookupWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txt篩選 && e->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, txt篩選, [this] { txt篩選->selectAll(); });
    }
    return QDialog::eventFilter(watched, e);
}

void JobLookupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show loads the list; a later one keeps the rows and the filter already there.
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // While this is off, the key handler and choose() both return at once, so no row can be picked
    // from a half-filled list.
    setEnabled(false);
    FillGrid(key_);
    setEnabled(true);
    // The list can take the focus only now that the window is enabled again.
    MSHFlexGrid1->setFocus();
}

void JobLookupWindow::FillGrid(const QString& filter)
{
    ui::WaitCursor wait;
    try {
        // Every job: the first rows at once, the rest as the list is scrolled.
        lookup::OpenRows rows =
            lookup::OpenFirstRows(ctx.ConnectionString, lookup::JobQueries(spec_, filter), grid::kFirstListRows);
        // Read before the new rows replace the old ones. Data rows count from 1, so a current row
        // of 0 becomes 1, while row 5 stays 5 after a new search.
        const int remembered = qMax(1, MSHFlexGrid1->currentRow());
        MSHFlexGrid1->setRedraw(false);
        // The callback outlives this call: it reports errors met while later rows are fetched
        // during scrolling, when the catch below no longer applies. Only the cursor is moved out
        // of rows, so rows.first can still be read afterwards.
        grid::showRows(*MSHFlexGrid1, rows.first, std::move(rows.cursor), [this](const db::Error& e) {
            orvane::showError(e, ui::Critical, spec_.errorTitle);
        });
        if (!rows.first.empty())
            MSHFlexGrid1->setCurrentRow(remembered);
        MSHFlexGrid1->setRedraw(true);
    } catch (const db::Error& e) {
        // An error may come while drawing is switched off, so it is switched on again here or the
        // list would stay frozen. The wait cursor is put back before the message box, which waits
        // for the user.
        MSHFlexGrid1->setRedraw(true);
        wait.restore();
        orvane::showError(e, ui::Critical, spec_.errorTitle);
    }
}

// Rows from 1 up are data. Anything lower closes the window as if nothing had been chosen, leaving
// chosen_ and result_ as they were.
void JobLookupWindow::choose(int row)
{
    if (!isEnabled())
        return;
    if (row >= 1) {
        const QStringList texts = MSHFlexGrid1->rowTexts(row);
        for (int i = 0; i < texts.size() && i < kLookupResultSize; ++i)
            result_[size_t(i)] = texts[i];
        chosen_ = true;
        accept();
    } else {
        reject();
    }
}

} // namespace orvane

namespace orvane::lookups {

// The empty open condition lists every job that has a customer record; the inner join drops jobs
// whose customer code matches none. 客戶代號 has width 0 but stays among the columns, so it keeps
// index 2 in a found row and 客戶簡稱 index 3. Adding or moving a column shifts these indexes for
// callers. 頁數 is the sum of three page counts: 16, 8 and 0 give 24.
const JobLookupSpec 錯誤記錄{
    QStringLiteral("frm製版輔助視窗_錯誤記錄"),
    QStringLiteral("製版輔助視窗(錯誤記錄)"),
    // 客戶簡稱 and 版數 wide enough for their longest values, the window and list wider by
    // as much.
    10955,
    6660,
    1245,
    {120, 120, 10700, 5655},
    QStringLiteral(R"("製版資料" j inner join "客戶資料" k on k."客戶代號" = j."客戶代號")"),
    QString(),
    QStringLiteral(R"(j."工單單號")"),
    QStringLiteral(R"(j."印件名稱")"),
    QStringLiteral(R"(j."工單單號" desc)"),
    {{QStringLiteral("工單單號"), QStringLiteral(R"(j."工單單號")"), 1200},
     {QStringLiteral("日期"), QStringLiteral(R"(j."收件日期")"), 1000},
     {QStringLiteral("客戶代號"), QStringLiteral(R"(j."客戶代號")"), 0},
     {QStringLiteral("客戶簡稱"), QStringLiteral(R"(k."客戶簡稱")"), 1560},
     {QStringLiteral("印件名稱"), QStringLiteral(R"(j."印件名稱")"), 4500},
     {QStringLiteral("頁數"), QStringLiteral(R"(Val(j."彩色頁數") + Val(j."黑白頁數") + Val(j."套色頁數"))"), 1000},
     {QStringLiteral("版數"), QStringLiteral(R"(j."版數")"), 1065, true}},
    QStringLiteral("取得所有製版資料錯誤"),
};

} // namespace orvane::lookups
