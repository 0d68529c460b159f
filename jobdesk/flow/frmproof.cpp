/*
 * Reads, edits and stores the four proof rounds of a job's step 7 along with the step's content
 * and completion text. LoadProofData and SaveProofData work on the database alone; the dialog
 * carries a ProofData between them and its controls. The first show loads the controls, grid
 * events then change the time cells, recompute derives the duration from them, and 確定 collects the
 * controls and saves. The minutes in a hidden grid column link these steps: recompute writes them,
 * collect reads them and the save sums them into the step's totals.
 */
#include "jobdesk/flow/frmproof.h"

#include "jobdesk/flow/flowstore.h"
#include "jobdesk/flow/proofrules.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/steps.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/text/big5.h"
#include "platform/ui/modal.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace orvane;
using namespace jobdesk;
using namespace jobdesk::flow;

namespace jobdesk::flow {

namespace {

// Gives a numbered column name in double quotes: the stem 校正 with 2 becomes "校正2". The result goes
// into the statement as text, not as a bound value, so the stem has to be a literal of this code.
QString col(const char16_t* stem, int n)
{
    return QStringLiteral("\"%1%2\"").arg(QString::fromUtf16(stem)).arg(n);
}

} // namespace

// A job without a row in one of the two tables is no error: that part of the result keeps its
// defaults, empty texts, zero minutes and rounds not held.
ProofData LoadProofData(db::Connection& conn, const QString& job)
{
    ProofData d;
    const db::Rows proof = conn.query(R"(select * from "製版校正" where "工單單號" = ?)", {TrimBlanks(job)});
    if (!proof.empty()) {
        const db::Row& r = proof.first();
        for (int n = 1; n <= 4; ++n) {
            // The columns are numbered 1 to 4, the arrays 0 to 3.
            ProofRound& p = d.rounds[size_t(n - 1)];
            p.開始 = TrimBlanks(r.text(QStringLiteral("開始%1").arg(n)));
            p.結束 = TrimBlanks(r.text(QStringLiteral("結束%1").arg(n)));
            p.耗時 = TrimBlanks(r.text(QStringLiteral("耗時%1").arg(n)));
            p.分 = db::val(r.text(QStringLiteral("分%1").arg(n))).toDouble();
        }
        d.說明2 = TrimBlanks(r.text(QStringLiteral("說明2")));
    }
    const db::Rows flow = conn.query(
        R"(select "內容7", "完成7", "校正1", "校正2", "校正3", "校正4", "校正備註1", "校正備註2", "校正備註3", "校正備註4"
           from "製版流程" where "工單單號" = ?)",
        {TrimBlanks(job)});
    if (!flow.empty()) {
        const db::Row& r = flow.first();
        // Read by position in the select list above: 0 and 1 are the texts, 2 to 5 the held flags,
        // 6 to 9 the remarks. A column added or moved there shifts these indexes.
        d.內容7 = TrimBlanks(r.text(0));
        d.完成7 = TrimBlanks(r.text(1));
        for (int n = 0; n < 4; ++n) {
            // Only the text 1, blanks aside, means held; 0 and an empty column both mean not held.
            d.held[size_t(n)] = TrimBlanks(r.text(2 + n)) == u"1";
            d.remarks[size_t(n)] = TrimBlanks(r.text(6 + n));
        }
    }
    return d;
}

// Computes the totals, makes sure of the flow row, updates it, then adds the 製版校正 row if needed
// and updates that. The commit comes last, so an exception on the way leaves neither table
// changed.
ProofSave SaveProofData(db::Connection& conn, const QString& job, const ProofData& d)
{
    std::array<double, 4> minutes{};
    for (int n = 0; n < 4; ++n)
        minutes[size_t(n)] = d.rounds[size_t(n)].分;
    // The minutes of the four rounds count whether or not a round is marked as held. Rounds of 30,
    // 45, 0 and 0 give 75 minutes, stored as 1.25 hours and as the text 1時15分.
    const ProofTotals totals = ComputeProofTotals(minutes);
    db::Transaction t(conn);
    // Has to come before the update, which would change no row, and report no error, if the flow
    // row were missing. False means that the job is gone, and the save ends here.
    if (!EnsureFlowRow(conn, job)) {
        t.rollback();
        return ProofSave::JobGone;
    }
    QStringList sets;
    db::Params p;
    for (int n = 1; n <= 4; ++n) {
        // The parameters are bound by position, so the two values pushed below must follow the
        // order of the two assignments here.
        sets << col(u"校正", n) + QStringLiteral(" = ?") << col(u"校正備註", n) + QStringLiteral(" = ?");
        p.push_back(d.held[size_t(n - 1)] ? QStringLiteral("1") : QStringLiteral("0"));
        p.push_back(TrimBlanks(d.remarks[size_t(n - 1)]));
    }
    sets << QStringLiteral("\"內容7\" = ?") << QStringLiteral("\"完成7\" = ?") << QStringLiteral("\"耗時7\" = ?")
         << QStringLiteral("\"耗時分7\" = ?");
    // The hours go to 耗時7 and the duration text to 耗時分7. The job comes last because its
    // placeholder stands in the where clause, after the assignments.
    p.insert(p.end(), {TrimBlanks(d.內容7), TrimBlanks(d.完成7), totals.hours, totals.text, job});
    conn.exec(QStringLiteral("update \"製版流程\" set %1 where \"工單單號\" = ?").arg(sets.join(QStringLiteral(", "))), p);

    // Only the key is inserted; the update below then fills new and existing rows alike.
    if (conn.query(R"(select 1 from "製版校正" where "工單單號" = ?)", {job}).empty())
        conn.exec(R"(insert into "製版校正" ("工單單號") values (?))", {job});
    // Both lists are used again for the second table and must start empty, or the flow columns and
    // their values would end up in its update.
    sets.clear();
    p.clear();
    for (int n = 1; n <= 4; ++n) {
        const ProofRound& r = d.rounds[size_t(n - 1)];
        sets << col(u"開始", n) + QStringLiteral(" = ?") << col(u"結束", n) + QStringLiteral(" = ?")
             << col(u"耗時", n) + QStringLiteral(" = ?") << col(u"分", n) + QStringLiteral(" = ?");
        p.insert(p.end(), {r.開始, r.結束, r.耗時, r.分});
    }
    sets << QStringLiteral("\"說明2\" = ?");
    p.push_back(TrimBlanks(d.說明2));
    p.push_back(job);
    conn.exec(QStringLiteral("update \"製版校正\" set %1 where \"工單單號\" = ?").arg(sets.join(QStringLiteral(", "))), p);
    t.commit();
    return ProofSave::Saved;
}

namespace {

// Grid columns, counted from 1. They must agree with the order of the column headings set in the
// constructor, since the handlers find a column by its heading but address the cells by these
// numbers.
constexpr int 開始 = 1, 結束 = 2, 耗時 = 3, 分 = 4;
const QString kRounds[4] = {QStringLiteral("一校"), QStringLiteral("二校"), QStringLiteral("三校"),
                            QStringLiteral("四校")};

QLabel* proofLabel(QWidget* parent, const QString& text, double left, double top, double width, double height = 300)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(left, top, width, height));
    return l;
}

} // namespace

// Builds and wires the controls without touching the database; the load waits for the first
// showEvent. The step's texts are kept in step_, while the fields are filled from the tables.
frm校正資料::frm校正資料(const QString& job, const StepEdit& step, QWidget* parent)
    : QDialog(parent), job_(job), step_(step)
{
    // Esc closes the window without saving.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm校正資料"));
    setWindowTitle(QStringLiteral("校正資料"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(7560, 5520));
    // Asked once per window; the grid handlers go by this value for as long as the window is open.
    admin_ = IsAdministrator();

    lbl流程名稱 = proofLabel(this, QStringLiteral("校正"), 120, 120, 900, 900);
    lbl流程名稱->setObjectName(QStringLiteral("lbl流程名稱"));
    lbl流程名稱->setAlignment(Qt::AlignCenter);
    lbl流程名稱->setFont(ui::font(QStringLiteral("新細明體"), 14));
    lbl流程名稱->setFrameStyle(QFrame::Panel | QFrame::Raised);
    proofLabel(this, QStringLiteral("說明:"), 1080, 150, 600)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txt內容 = new QPlainTextEdit(this);
    txt內容->setObjectName(QStringLiteral("txt內容"));
    txt內容->setGeometry(ui::twRect(1740, 120, 2580, 840));
    // The limit counts bytes, so Chinese text reaches it well before 255 characters.
    ui::limitBytes(txt內容, 255);
    txt說明2 = new QPlainTextEdit(this);
    txt說明2->setObjectName(QStringLiteral("txt說明2"));
    txt說明2->setGeometry(ui::twRect(4440, 120, 3000, 840));
    ui::limitBytes(txt說明2, 255);

    const double top = 1140;
    proofLabel(this, QStringLiteral("開始"), 2760, top, 1500)->setAlignment(Qt::AlignCenter);
    proofLabel(this, QStringLiteral("結束"), 4260, top, 1500)->setAlignment(Qt::AlignCenter);
    proofLabel(this, QStringLiteral("耗時"), 5760, top, 1500)->setAlignment(Qt::AlignCenter);
    for (int n = 0; n < 4; ++n) {
        // Rounds stand 600 apart below the heading line: the first at 1500, the last at 3300.
        const double y = top + 360 + n * 600;
        schk校正[size_t(n)] = new QCheckBox(kRounds[n], this);
        schk校正[size_t(n)]->setObjectName(QStringLiteral("schk校正%1").arg(n));
        schk校正[size_t(n)]->setGeometry(ui::twRect(240, y + 60, 900, 300));
        txt校正備註[size_t(n)] = new QLineEdit(this);
        txt校正備註[size_t(n)]->setObjectName(QStringLiteral("txt校正備註%1").arg(n));
        txt校正備註[size_t(n)]->setGeometry(ui::twRect(1200, y + 30, 1500, 360));
        ui::limitBytes(txt校正備註[size_t(n)], 10);
        fields::selectAllOnFocus(txt校正備註[size_t(n)]);
        auto* g = new grid::SheetGrid(this);
        fml校正[size_t(n)] = g;
        // The grids' object names count from 1, those of the check boxes and remarks from 0.
        g->setObjectName(QStringLiteral("fml校正%1").arg(n + 1));
        g->setGeometry(ui::twRect(2760, y, 4560, 480));
        g->setMaxRow(1);
        g->setMaxCol(4);
        // Not shown, as the next line hides them, but needed: the handlers tell the columns apart
        // by these texts.
        g->setColumnHeadings({QStringLiteral("開始"), QStringLiteral("結束"), QStringLiteral("耗時"), QStringLiteral("分")});
        g->setColumnHeadingsVisible(false);
        g->setRowHeadingsVisible(false);
        for (int c = 1; c <= 3; ++c)
            g->setColumnWidthChars(c, 12.5);
        // Out of sight, this column holds the plain minutes, so that the save need not read them
        // back out of the duration text.
        g->setColumnHidden(分, true);
        g->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SetGridRowHeight(400, g);
        ClearGrid(g);
        // n is captured by value, so each grid's handlers keep the number of their own round after
        // the loop has moved on.
        g->onClick = [this, n](int, int) { gridClick(n); };
        g->onKeyDown = [this, n](ui::KeyDown& k) { gridKeyDown(n, k); };
        g->onStartEdit = [this, n](grid::EditEvent& e) { gridStartEdit(n, e); };
        g->onEndEdit = [this, n](grid::EditEvent& e) { gridEndEdit(n, e); };
    }
    proofLabel(this, QStringLiteral("完成:"), 120, 4140, 600)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt完成 = new QLineEdit(this);
    txt完成->setObjectName(QStringLiteral("txt完成"));
    txt完成->setGeometry(ui::twRect(780, 4110, 1800, 360));
    ui::limitBytes(txt完成, 12);
    fields::selectAllOnFocus(txt完成);
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {5940, 4800, 1500, 540},
                          QStyle::SP_DialogOkButton);
    connect(scmd確定, &QPushButton::clicked, this, [this] { scmd確定_Click(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* focus = QApplication::focusWidget();
        // Comes first and returns, so that Esc also closes the window from a grid cell, where
        // gridKeyPress would drop the character.
        if (k.ch == 27) {
            k.ch = 0;
            reject();
            return;
        }
        // While a cell is edited the focus may be on a widget inside the grid, hence the test for
        // descendants. Enter gets through gridKeyPress and goes on to the test below.
        for (int n = 0; n < 4; ++n)
            if (focus && (focus == fml校正[size_t(n)] || fml校正[size_t(n)]->isAncestorOf(focus))) {
                gridKeyPress(n, k);
                break;
            }
        // Enter moves on like Tab, except in the two multi-line texts, where it has to start a new
        // line.
        if (k.ch == U'\r' && focus != txt內容 && focus != txt說明2)
            ui::enterAsTab(k);
    };
    CenterForm(this);
    fields::ClearForm(this);
}

frm校正資料::~frm校正資料() = default;

// Loads on the first show only; a later show must not overwrite what the user has entered. The
// window is disabled meanwhile, so that nothing is typed into fields about to be filled.
void frm校正資料::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setEnabled(false);
    if (LoadProofCorrections(job_) != DataStatus::Done) {
        // Nothing half-loaded may be saved over the stored rounds.
        fields::LockAllFields(this);
        for (QPlainTextEdit* t : {txt內容, txt說明2})
            t->setReadOnly(true);
        for (int n = 0; n < 4; ++n) {
            schk校正[size_t(n)]->setEnabled(false);
            fml校正[size_t(n)]->setEnabled(false);
        }
        scmd確定->setEnabled(false);
    }
    // Needed after a failed load too, so that the window can be closed. Controls disabled one by
    // one above stay disabled.
    setEnabled(true);
}

int frm校正資料::LoadProofCorrections(const QString& job)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The whole record is read before the first control is set, so a database error here
        // leaves the controls as they were.
        const ProofData d = LoadProofData(conn, job);
        for (int n = 0; n < 4; ++n) {
            const ProofRound& r = d.rounds[size_t(n)];
            grid::SheetGrid* g = fml校正[size_t(n)];
            g->setCellText(1, 開始, r.開始);
            g->setCellText(1, 結束, r.結束);
            g->setCellText(1, 耗時, r.耗時);
            g->setCellText(1, 分, DecimalText(r.分));
            schk校正[size_t(n)]->setChecked(d.held[size_t(n)]);
            txt校正備註[size_t(n)]->setText(d.remarks[size_t(n)]);
        }
        txt說明2->setPlainText(d.說明2);
        txt內容->setPlainText(d.內容7);
        txt完成->setText(d.完成7);
        return DataStatus::Done;
    } catch (const db::Error& e) {
        // The normal pointer has to be back before the message box waits for the user.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
        return DataStatus::Failed;
    }
}

// The reverse of the load. Texts are taken as typed, since SaveProofData trims the remarks and the
// three step texts itself; the minutes come from the hidden column as the load or recompute left
// them.
ProofData frm校正資料::collect() const
{
    ProofData d;
    for (int n = 0; n < 4; ++n) {
        ProofRound& r = d.rounds[size_t(n)];
        const grid::SheetGrid* g = fml校正[size_t(n)];
        r.開始 = g->cellText(1, 開始);
        r.結束 = g->cellText(1, 結束);
        r.耗時 = g->cellText(1, 耗時);
        r.分 = db::val(g->cellText(1, 分)).toDouble();
        d.held[size_t(n)] = schk校正[size_t(n)]->isChecked();
        d.remarks[size_t(n)] = txt校正備註[size_t(n)]->text();
    }
    d.說明2 = txt說明2->toPlainText();
    d.內容7 = txt內容->toPlainText();
    d.完成7 = txt完成->text();
    return d;
}

// A vanished job and a database error each show their own message, and both return Failed, so the
// caller has nothing more to report.
int frm校正資料::SaveProofCorrections(const QString& job)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        if (SaveProofData(conn, job, collect()) == ProofSave::JobGone) {
            wait.restore();
            ui::msgBox(QStringLiteral("此筆資料已不存在, 無法更新!"), ui::Critical, QStringLiteral("儲存錯誤"));
            return DataStatus::Failed;
        }
        return DataStatus::Done;
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return DataStatus::Failed;
    }
}

// The texts for the flow window are trimmed just as SaveProofData trims them, so both hold the
// same. A failed save leaves the window open with its input; accept() is reached only once the
// data are stored.
void frm校正資料::scmd確定_Click()
{
    step_.內容 = TrimBlanks(txt內容->toPlainText());
    step_.完成 = TrimBlanks(txt完成->text());
    if (SaveProofCorrections(job_) != DataStatus::Done)
        return;
    ui::msgBox(QStringLiteral("資料更新完畢!"), ui::Information, QStringLiteral("資料更新"));
    accept();
}

// Works out a round's duration once it has both stamps. The stamps carry no year, so the current
// one is used for both. From 05/20-09:00 to 05/20-10:30 the hidden cell gets 90 and the visible
// one 1時30分.
void frm校正資料::recompute(int n)
{
    grid::SheetGrid* g = fml校正[size_t(n)];
    const QString s = TrimBlanks(g->cellText(1, 開始)), e = TrimBlanks(g->cellText(1, 結束));
    if (s.isEmpty() || e.isEmpty())
        return;
    const std::optional<qint64> minutes = ProofMinutes(s, e, Today().year());
    if (!minutes) {
        ui::msgBox(QStringLiteral("時間格式輸入錯誤!"), ui::Critical, QStringLiteral("錯誤"));
        return;
    }
    // These two cells belong together: 分 feeds the totals, 耗時 is what the user sees.
    g->setCellText(1, 分, QString::number(*minutes));
    g->setCellText(1, 耗時, DurationText(*minutes));
}

// A click on the start cell stamps the current time over what is there; the end cell takes a stamp
// only when a start exists. Recomputing follows in either case, so a new start also corrects the
// duration of a round that already has its end.
void frm校正資料::gridClick(int n)
{
    grid::SheetGrid* g = fml校正[size_t(n)];
    const QString h = g->currentHeading();
    if (h == u"開始")
        g->setCellText(1, 開始, CompletionStamp(Now()));
    else if (h == u"結束" && !g->cellText(1, 開始).isEmpty())
        g->setCellText(1, 結束, CompletionStamp(Now()));
    recompute(n);
}

// F2 is swallowed for everybody. Delete is swallowed on the duration, which is derived, and on the
// stamps unless the user is an administrator.
void frm校正資料::gridKeyDown(int n, ui::KeyDown& k)
{
    const QString h = fml校正[size_t(n)]->currentHeading();
    if (k.key == Qt::Key_F2)
        k.consumed = true;
    else if (k.key == Qt::Key_Delete && (h == u"耗時" || (!admin_ && (h == u"開始" || h == u"結束"))))
        k.consumed = true;
}

// Setting the character to 0 drops it, which keeps the derived and the stamped cells from being
// typed over. Enter (13) is spared because the key preview still has to turn it into Tab.
void frm校正資料::gridKeyPress(int n, ui::KeyChar& k)
{
    const QString h = fml校正[size_t(n)]->currentHeading();
    const bool time = h == u"開始" || h == u"結束";
    if ((h == u"耗時" || (time && !admin_)) && k.ch != 13)
        k.ch = 0;
}

// Puts the present stamp into the editor, so that an administrator can correct it instead of
// typing it anew.
void frm校正資料::gridStartEdit(int n, grid::EditEvent& e)
{
    const QString h = fml校正[size_t(n)]->columnHeading(e.col);
    if (admin_ && (h == u"開始" || h == u"結束"))
        e.text = fml校正[size_t(n)]->cellText(e.row, e.col);
}

void frm校正資料::gridEndEdit(int n, grid::EditEvent& e)
{
    grid::SheetGrid* g = fml校正[size_t(n)];
    const QString h = g->columnHeading(e.col);
    // The grid's own taking over of the text is called off for all columns; what is allowed is
    // written into the cell below, and text for other columns is dropped.
    e.cancel = true;
    if (admin_ && (h == u"開始" || h == u"結束")) {
        // Measured in Big5 bytes. A stamp such as 05/21-14:30 has 11 and fits.
        if (text::big5Length(e.text) > 12) {
            g->setCellText(e.row, e.col, TruncateToBytes(e.text, 12));
            ui::msgBox(QStringLiteral("最多只可輸入12個字!"), ui::Exclamation, QStringLiteral("訊息"));
        } else {
            g->setCellText(e.row, e.col, e.text);
            recompute(n);
        }
    }
    g->setFocus(Qt::OtherFocusReason);
}

} // namespace jobdesk::flow
