/*
 * Runs a modal window with two linked lists: jobs above, the plate lines of the current job below.
 * The first show fills the job list from the caller's key, and the filter box starts further
 * fills. A fill ends by loading the plates of the job row it landed on, and moving to another job
 * row loads them again. shownJobRow_ ties the lists together: it holds the job row whose plates
 * belong below, or -1 while the job list is being refilled. Only a line of the lower list can
 * yield a result, copied as text from both current rows just before the window closes.
 */
#include "shared/lookups/jobplatelookup.h"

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
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace orvane {

namespace {

constexpr int kMargin = 120;
constexpr int kFilterTop = 120;
constexpr int kFilterHeight = 360;
constexpr int kPlateStatusHeight = 360;

// Widths go by position, so a spec's width list has to follow the order of its select list;
// columns past its end are not touched.
void applyWidths(grid::ListGrid* g, const std::vector<int>& widths)
{
    for (size_t c = 0; c < widths.size(); ++c)
        g->setColumnWidthTw(int(c), widths[c]);
}

} // namespace

std::vector<lookup::Query> JobListQueries(const JobPlateLookupSpec& spec, const QString& filter)
{
    // Because of the distinct, many databases accept only selected columns in the ORDER BY, so
    // jobOrder should name a column that jobColumns also lists.
    const QString select = QStringLiteral("select distinct ") + spec.jobColumns + QStringLiteral(" from ") + spec.jobSource;
    const QString order = QStringLiteral(" order by ") + spec.jobOrder;
    // The parentheses keep the two tests together should another condition be joined with "and".
    // The placeholders take the number pattern first, then the name pattern, and the parameters
    // below follow that order.
    const QString where = QStringLiteral(" where (%1 like ? escape '\\' or %2 like ? escape '\\')")
                              .arg(spec.jobNumberColumn, spec.jobNameColumn);
    // For the filter A_1 the patterns are A\_1% for the number and %A\_1% for the name. The second
    // query has no placeholders and therefore no parameters; it is reached only when the first
    // gives no row.
    return {{select + where + order, {lookup::PrefixPattern(filter), lookup::ContainsPattern(filter)}},
            {select + order, {}}};
}

lookup::Query PlateListQuery(const JobPlateLookupSpec& spec, const QString& jobNumber)
{
    // The job number travels as a bound parameter, so plateSql must contain exactly one
    // placeholder.
    return {spec.plateSql, {jobNumber}};
}

JobPlateLookupWindow::JobPlateLookupWindow(const JobPlateLookupSpec& spec, const QString& key, QWidget* parent)
    : QDialog(parent), spec_(spec), key_(key)
{
    // Esc closes a lookup without a choice.
    ui::keepEscape(*this);
    detail::SetUpDialog(this, spec.objectName, spec.caption, spec.clientWidth, spec.clientHeight);
    const int panelWidth = spec.clientWidth - 15;
    // The panel ends where the status bar begins; both use kPlateStatusHeight, so they have to
    // change together.
    const int panelHeight = spec.clientHeight - kPlateStatusHeight;
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->setGeometry(ui::twRect(0, 0, panelWidth, panelHeight));

    Label1 = detail::AddControl<QLabel>(SSPanel1, QStringLiteral("Label1"), kMargin, kFilterTop + 45, 2400, 300);
    Label1->setText(spec.filterCaption);
    txt篩選 = detail::AddControl<QLineEdit>(SSPanel1, QStringLiteral("txt篩選"), kMargin + 2400, kFilterTop, 3000,
                                            kFilterHeight);
    scmd確定 = MakeButton(SSPanel1, QStringLiteral("scmd確定"), QStringLiteral("確定"),
                         QRect(kMargin + 5520, kFilterTop, 900, kFilterHeight));

    // With a client height of 7680 the panel is 7320 high, the lists start at 600 and share 6600.
    // The job list takes 11/20 of that, 3630, and the plate list 6600 - 3630 - 120 = 2850, which
    // ends at 7200, one margin above the panel's bottom.
    const int listTop = kFilterTop + kFilterHeight + kMargin;
    const int listsHeight = panelHeight - listTop - kMargin;
    const int jobHeight = listsHeight * 11 / 20;
    const int listWidth = panelWidth - 2 * kMargin;
    auto makeList = [&](const QString& name, int top, int height) {
        auto* g = new grid::ListGrid(SSPanel1);
        g->setObjectName(name);
        g->setGeometry(ui::twRect(kMargin, top, listWidth, height));
        g->setFont(ui::font(QStringLiteral("新細明體"), 12));
        g->setDoubleClickChooses(false);
        return g;
    };
    MSHFlexGrid1 = makeList(QStringLiteral("MSHFlexGrid1"), listTop, jobHeight);
    MSHFlexGrid2 = makeList(QStringLiteral("MSHFlexGrid2"), listTop + jobHeight + kMargin,
                            listsHeight - jobHeight - kMargin);
    applyWidths(MSHFlexGrid1, spec.jobWidths);
    applyWidths(MSHFlexGrid2, spec.plateWidths);
    // A choice is always taken from the plate list; the job list only selects.
    MSHFlexGrid1->onRowChange = [this](int row) { jobRowChanged(row); };
    // Plate lines are taken one after another: a right click takes the line it is on.
    MSHFlexGrid2->setRightButtonMovesHighlight(true);
    MSHFlexGrid2->onChoose = [this](int) { choose(); };

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(ui::twRect(0, spec.clientHeight - kPlateStatusHeight, spec.clientWidth, kPlateStatusHeight));
    statusText = new QLabel(spec.statusText, StatusBar1);
    statusText->setFont(ui::font(QStringLiteral("新細明體"), 12));
    StatusBar1->addWidget(statusText, 1);

    QObject::connect(scmd確定, &QPushButton::clicked, this, [this] { FillJobList(txt篩選->text().trimmed()); });

    keys_ = new ui::KeyPreview(this);
    // Enter refills the jobs only while the filter box has the focus. Elsewhere it is left
    // unconsumed, so that the plate list can still take it as a choice.
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            reject();
        } else if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && txt篩選->hasFocus()) {
            k.consumed = true;
            FillJobList(txt篩選->text().trimmed());
        }
    };

    detail::PlaceOnScreen(this, spec.left, spec.top);
    ApplyGridColors(MSHFlexGrid1);
    ApplyGridColors(MSHFlexGrid2);
}

JobPlateLookupWindow::~JobPlateLookupWindow() = default;

// Qt can deliver further show events to the same window, so the flag limits the initial fill to
// the first one; a later one would discard what the user has filtered since.
void JobPlateLookupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // The window takes no keys or clicks until both lists are filled.
    setEnabled(false);
    FillJobList(key_);
    setEnabled(true);
    // This has to follow the enabling, since a disabled widget cannot take the focus.
    MSHFlexGrid1->setFocus();
}

void JobPlateLookupWindow::FillJobList(const QString& filter)
{
    ui::WaitCursor wait;
    QString job;
    try {
        // The first jobs at once, the rest as the list is scrolled.
        lookup::OpenRows rows =
            lookup::OpenFirstRows(ctx.ConnectionString, JobListQueries(spec_, filter), grid::kFirstListRows);
        // List rows count from 1, so a list without a current row starts at the first one. The
        // number is kept, not the job: after a refill, row 5 may show a different job.
        const int remembered = qMax(1, MSHFlexGrid1->currentRow());
        MSHFlexGrid1->setTag(QString::number(remembered));
        MSHFlexGrid1->setRedraw(false);
        // The row change of the refill itself does not refill the plates; that follows once.
        shownJobRow_ = -1;
        grid::showRows(*MSHFlexGrid1, rows.first, std::move(rows.cursor), [this](const db::Error& e) {
            orvane::showError(e, ui::Critical, spec_.jobErrorTitle);
        });
        if (!rows.first.empty())
            MSHFlexGrid1->setCurrentRow(remembered); // reads on to it, and stops at the last row
        MSHFlexGrid1->setRedraw(true);
        // The row is read back because it can differ from the remembered one: with 40 remembered
        // and 12 rows found it is 12. Setting it also ends the suppression in jobRowChanged.
        shownJobRow_ = MSHFlexGrid1->currentRow();
        if (shownJobRow_ >= 1)
            job = MSHFlexGrid1->text(shownJobRow_, 0);
    } catch (const db::Error& e) {
        MSHFlexGrid1->setRedraw(true);
        // Leaving -1 here would make jobRowChanged ignore every later move in the job list.
        shownJobRow_ = qMax(1, MSHFlexGrid1->currentRow());
        // The normal cursor returns before the message box opens, which would otherwise wait for
        // the user under a busy cursor.
        wait.restore();
        orvane::showError(e, ui::Critical, spec_.jobErrorTitle);
        return;
    }
    // When no job was found, job is still empty here and the plate query runs all the same, so the
    // lower list is refilled along with the upper one.
    wait.restore();
    FillPlateList(job);
}

void JobPlateLookupWindow::FillPlateList(const QString& jobNumber)
{
    ui::WaitCursor wait;
    // During the first show the window is already disabled by showEvent. Restoring the earlier
    // state instead of plain true keeps it disabled until showEvent itself has finished.
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const lookup::Query q = PlateListQuery(spec_, jobNumber);
        const db::Rows rows = conn.query(q.sql, q.params);
        MSHFlexGrid2->setRedraw(false);
        // The gripper column is looked up by its heading in the result, so a spec that does not
        // select it simply skips the alignment.
        const grid::ListData plates = detail::ListDataOf(rows);
        MSHFlexGrid2->setData(plates);
        // The gripper's figures line up at the right.
        if (const int gripper = int(plates.columns.indexOf(QStringLiteral("咬口"))); gripper >= 0)
            MSHFlexGrid2->setColumnAlignment(gripper, Qt::AlignRight);
        MSHFlexGrid2->setRedraw(true);
    } catch (const db::Error& e) {
        MSHFlexGrid2->setRedraw(true);
        wait.restore();
        setEnabled(wasEnabled);
        orvane::showError(e, ui::Critical, spec_.plateErrorTitle);
        return;
    }
    setEnabled(wasEnabled);
}

void JobPlateLookupWindow::jobRowChanged(int row)
{
    // Three cases load nothing: a refill in progress (-1), a row that is no data row, and the row
    // whose plates were already requested.
    if (shownJobRow_ < 0 || row < 1 || row == shownJobRow_)
        return;
    // Recorded before the load, so a repeated notice for the same row does not start the query
    // again.
    shownJobRow_ = row;
    FillPlateList(MSHFlexGrid1->text(row, 0));
}

void JobPlateLookupWindow::choose()
{
    const int plate = MSHFlexGrid2->currentRow();
    // Enter on an empty plate list leaves the window open; the right button closes it
    // with nothing chosen.
    if (plate < 1) {
        if (QGuiApplication::mouseButtons() & Qt::RightButton)
            reject();
        return;
    }
    // Both rows are copied before accept(), because the caller reads the results after the modal
    // loop ends. Columns beyond kLookupResultSize are dropped, and elements without a column stay
    // empty.
    const int job = MSHFlexGrid1->currentRow();
    if (job >= 1) {
        const QStringList texts = MSHFlexGrid1->rowTexts(job);
        for (int i = 0; i < texts.size() && i < kLookupResultSize; ++i)
            jobRow_[size_t(i)] = texts[i];
    }
    const QStringList texts = MSHFlexGrid2->rowTexts(plate);
    for (int i = 0; i < texts.size() && i < kLookupResultSize; ++i)
        plateRow_[size_t(i)] = texts[i];
    // Column 0 of the plate list is the job number, hidden by width 0 in the spec below but still
    // part of the row's texts. A blank one closes the window without counting as a choice.
    chosen_ = !plateRow_[0].trimmed().isEmpty();
    accept();
}

namespace lookups {

// The values are positional and must keep the member order of JobPlateLookupSpec. The seven job
// widths and fifteen plate widths match their select lists one by one, so adding a column means
// adding a width at the same place. The left join keeps plate lines that have no matching vendor.
const JobPlateLookupSpec 製版晒版外發{
    QStringLiteral("frm製版輔助視窗_晒版外發"),
    QStringLiteral("製版輔助視窗(晒版外發)"),
    // As wide as the screen: the plate lines' columns at their longest values need more,
    // and the plate list scrolls sideways.
    15360,
    7680,
    0,
    1150,
    QStringLiteral("篩選單號或名稱："),
    QStringLiteral("選取工單後按滑鼠右鍵或按「ENTER」取出資料!"),
    QStringLiteral(R"("工單單號", "收件日期" as "日期", "客戶代號", "客戶簡稱", "印件名稱", "成品規格", "版數")"),
    QStringLiteral(R"("未外發查詢_晒版")"),
    QStringLiteral(R"("工單單號")"),
    QStringLiteral(R"("印件名稱")"),
    QStringLiteral(R"("工單單號" desc)"),
    {1300, 1000, 0, 1890, 4885, 1600, 0},
    QStringLiteral("依取得所有工單資料錯誤"),
    QStringLiteral(
        R"(select m."工單單號", m."序", m."拼版方式", m."版材", m."註", m."正版", m."反版", m."輪轉", m."咬口",)"
        R"( m."廠商代號", m."廠商簡稱" as "印刷廠", v."電話1", v."傳真號碼", v."通訊地址", v."備註")"
        R"( from "製版明細" m left join "廠商資料" v on v."廠商代號" = m."廠商代號")"
        R"( where m."工單單號" = ? and m."送版" = 'N' and m."晒版外發" = 'N' and coalesce(m."咬口", '') <> '')"
        R"( order by m."序")"),
    {0, 500, 2490, 2490, 1295, 0, 0, 0, 6095, 0, 1885, 0, 0, 0, 0},
    QStringLiteral("依工單取得晒版資料錯誤"),
};

} // namespace lookups

} // namespace orvane
