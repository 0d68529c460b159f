/*
 * Shows a job's process steps side by side in one window and edits a single step in a second one.
 * The flow window keeps two copies of the steps: loaded_, the stored texts that a save compares
 * with, and Steps, the trimmed working texts. A step's button hands a copy of its StepEdit to a
 * detail window and takes the result back into Steps. The step window writes the finished state
 * and stamp at once, while its other texts wait in Steps for the flow window's OK. After such a
 * write rereadStep brings both copies in line with the database.
 */
#include "jobdesk/flow/frmflow.h"

#include "jobdesk/flow/frmproof.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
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
#include <QHash>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace orvane;
using namespace jobdesk;

namespace jobdesk::flow {

namespace {

// The columns of the window from left to right: every step but 電拼 (3), which is
// loaded and saved but not shown.
constexpr int kShown[] = {0, 1, 3, 4, 5, 6, 7, 8};

QLabel* label(QWidget* parent, const QString& text, double left, double top, double width, double height = 300)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(left, top, width, height));
    return l;
}

void showJobGone()
{
    ui::msgBox(QStringLiteral("此筆資料已不存在, 無法更新!"), ui::Critical, QStringLiteral("儲存錯誤"));
}

} // namespace

// Only builds the controls and the two window openers; the data is loaded by the first showEvent.
frm製版流程::frm製版流程(const QString& job, QWidget* parent) : QDialog(parent), job_(job)
{
    setObjectName(QStringLiteral("frm製版流程"));
    setWindowTitle(QStringLiteral("製版流程"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(8400, 4200));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(ui::twRect(120, 120, 8160, 1980));
    label(frame, QStringLiteral("流程"), 120, 480, 660);
    label(frame, QStringLiteral("完工"), 120, 900, 660);
    label(frame, QStringLiteral("明細"), 120, 1380, 660);
    for (int i = 0; i < 9; ++i) {
        // The place among the shown columns: i = 3 is third in kShown, so pos is 2 and left 2640.
        // For i = 2 the search ends at 8, a place past the last shown column that does not matter
        // because those controls are hidden.
        const int pos = int(std::find(std::begin(kShown), std::end(kShown), i) - std::begin(kShown));
        const double left = 840 + pos * 900;
        Label6[size_t(i)] = label(frame, orvane::StepName(i + 1), left, 120, 840);
        Label6[size_t(i)]->setAlignment(Qt::AlignCenter);
        schk流程[size_t(i)] = new QCheckBox(frame);
        schk流程[size_t(i)]->setObjectName(QStringLiteral("schk流程%1").arg(i));
        schk流程[size_t(i)]->setGeometry(ui::twRect(left + 300, 480, 300, 300));
        lbl流程[size_t(i)] = label(frame, QString(), left, 900, 840);
        lbl流程[size_t(i)]->setObjectName(QStringLiteral("lbl流程%1").arg(i));
        lbl流程[size_t(i)]->setAlignment(Qt::AlignCenter);
        lbl流程[size_t(i)]->setStyleSheet(QStringLiteral("color: #0000FF;"));
        scmd流程[size_t(i)] = MakeButton(frame, QStringLiteral("scmd流程%1").arg(i), QString(), {left + 150, 1320, 540, 480},
                                       QStyle::SP_FileDialogDetailedView);
        scmd流程[size_t(i)]->setEnabled(false);
        // The hidden step still gets its controls, so the loops over all nine need no exception
        // and its check box carries 流程3 from load to save.
        const bool shown = i != 2;
        for (QWidget* w : std::initializer_list<QWidget*>{Label6[size_t(i)], schk流程[size_t(i)], lbl流程[size_t(i)],
                                                           scmd流程[size_t(i)]})
            w->setVisible(shown);
        // Details can be opened only for a step that is ticked.
        connect(schk流程[size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { scmd流程[size_t(i)]->setEnabled(on); });
        connect(scmd流程[size_t(i)], &QPushButton::clicked, this, [this, i] { scmd流程_Click(i); });
    }
    for (int r = 0; r < 4; ++r) {
        lbl校正[size_t(r)] = label(this, QString(), 240, 2220 + r * 330, 7800);
        lbl校正[size_t(r)]->setObjectName(QStringLiteral("lbl校正%1").arg(r + 1));
        lbl校正[size_t(r)]->hide();
    }
    // The job whose steps these are, named beside the buttons: the job window behind is covered.
    label(this, QStringLiteral("工單單號:"), 240, 3690, 1000)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* number = label(this, job_, 1260, 3660, 1300, 360);
    number->setObjectName(QStringLiteral("lbl工單單號"));
    number->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {5160, 3600, 1440, 480},
                          QStyle::SP_DialogOkButton);
    scmd取消 = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取消"), {6720, 3600, 1440, 480},
                          QStyle::SP_DialogCancelButton);
    connect(scmd確定, &QPushButton::clicked, this, [this] { scmd確定_Click(); });
    connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    // The step is taken back on cancel too; the result only says whether the window was confirmed.
    // openStepWindow below differs: a cancel there leaves the caller's step as it was.
    openProofWindow = [this](QWidget* parent, StepEdit& step) {
        frm校正資料 w(job_, step, parent);
        const bool confirmed = ui::execModal(w) == QDialog::Accepted;
        step = w.step();
        return confirmed;
    };
    openStepWindow = [this](QWidget* parent, int index, StepEdit& step) {
        frm流程明細 w(job_, index, step, parent);
        if (ui::execModal(w) != QDialog::Accepted)
            return false;
        step = w.step();
        return true;
    };

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    CenterForm(this);
}

frm製版流程::~frm製版流程() = default;

// Loads once. A window can get further show events, and loading again then would replace edits not
// yet saved.
void frm製版流程::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // No input reaches the controls until both loads have ended.
    setEnabled(false);
    ShowProcessFlow();
    ShowProofRounds();
    setEnabled(true);
}

// Goes by loaded_ and not by Steps, so loaded_ must be up to date before the call. "Y" shows OK,
// "H" shows 外發, and other states show nothing.
void frm製版流程::showStatus(int i)
{
    const QString state = TrimBlanks(loaded_.steps[size_t(i)].完工);
    lbl流程[size_t(i)]->setText(state == u"Y" ? QStringLiteral("OK") : state == u"H" ? QStringLiteral("外發") : QString());
}

void frm製版流程::ShowProcessFlow()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        loaded_ = LoadFlowRow(conn, job_);
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("顯示資料錯誤"));
        // Without a read the controls and Steps stay as they were.
        return;
    }
    for (int i = 0; i < 9; ++i) {
        const StepTexts& s = loaded_.steps[size_t(i)];
        StepEdit& e = Steps[size_t(i)];
        // Steps gets trimmed texts while loaded_ keeps them as stored, since SaveFlow needs the
        // stored form to see what differs.
        e.needed = TrimBlanks(s.流程) == u"1";
        e.內容 = TrimBlanks(s.內容);
        e.製作代號 = TrimBlanks(s.製作代號);
        e.製作 = TrimBlanks(s.製作);
        e.完成 = TrimBlanks(s.完成);
        schk流程[size_t(i)]->setChecked(e.needed);
        // Set here as well, because setChecked() emits toggled only when the state changes.
        scmd流程[size_t(i)]->setEnabled(e.needed);
        showStatus(i);
    }
}

// Reads the row afresh for the current round flags but keeps it out of loaded_: moving the
// baseline here would change what the next save takes for an edit.
void frm製版流程::ShowProofRounds()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const FlowRow now = LoadFlowRow(conn, job_);
        const std::array<QString, 4> lines = ProofRoundLines(conn, job_, now);
        for (int r = 0; r < 4; ++r) {
            lbl校正[size_t(r)]->setText(lines[size_t(r)]);
            lbl校正[size_t(r)]->setVisible(!lines[size_t(r)].isEmpty());
        }
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("顯示校正資料錯誤"));
    }
}

// Follows a detail window that may have written to the row. Only 完成 and 完工 move into the baseline;
// the other texts keep the old one, so that edits still waiting in Steps go on counting as
// differences.
void frm製版流程::rereadStep(int i)
{
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const FlowRow now = LoadFlowRow(conn, job_);
        const StepTexts& s = now.steps[size_t(i)];
        loaded_.steps[size_t(i)].完成 = s.完成;
        loaded_.steps[size_t(i)].完工 = s.完工;
        if (now.exists && !loaded_.exists) {
            // The detail window made the row: compare with what it holds from now on.
            loaded_ = now;
        }
        // The working text must follow the stored stamp. If the baseline became the new stamp
        // while Steps still held "", the flow window's OK would see a change and write "" over the
        // stamp.
        Steps[size_t(i)].完成 = TrimBlanks(s.完成);
        showStatus(i);
    } catch (const db::Error& e) {
        orvane::showError(e, ui::Critical, QStringLiteral("顯示資料錯誤"));
    }
}

void frm製版流程::scmd流程_Click(int i)
{
    StepEdit& e = Steps[size_t(i)];
    // Index 6 is step 7, whose details are the proof rounds. Only 內容 and 完成 are taken back from
    // that window, confirmed or not.
    if (i == 6) {
        StepEdit handed = e;
        const bool confirmed = openProofWindow && openProofWindow(this, handed);
        e.內容 = handed.內容;
        e.完成 = handed.完成;
        if (confirmed)
            rereadStep(i);
        // The lines are read again after a cancel as well.
        ShowProofRounds();
        return;
    }
    // The window works on a copy, so a cancel leaves Steps untouched.
    StepEdit handed = e;
    for (QString* t : {&handed.內容, &handed.製作代號, &handed.製作, &handed.完成})
        *t = TrimBlanks(*t);
    if (!openStepWindow || !openStepWindow(this, i, handed))
        return;
    e.內容 = handed.內容;
    e.製作代號 = handed.製作代號;
    e.製作 = handed.製作;
    e.完成 = handed.完成;
    // Has to come after the copies above: it replaces 完成 with the text now stored, and in the
    // other order the window's text would cover the new stamp.
    rereadStep(i);
}

// Done also when nothing differed and so nothing was written. Failed means the user has already
// seen a message.
int frm製版流程::SaveProcessFlow()
{
    // Ticks are not followed as they change; they enter Steps only here.
    for (int i = 0; i < 9; ++i)
        Steps[size_t(i)].needed = schk流程[size_t(i)]->isChecked();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        if (SaveFlow(conn, job_, loaded_, Steps) == StoreOutcome::JobGone) {
            // The cursor goes back to normal before the message, which waits for the user.
            wait.restore();
            showJobGone();
            return DataStatus::Failed;
        }
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return DataStatus::Failed;
    }
    return DataStatus::Done;
}

void frm製版流程::scmd確定_Click()
{
    // After a failure the window stays open with its edits, and OK can be pressed again.
    if (SaveProcessFlow() != DataStatus::Done)
        return;
    ui::msgBox(QStringLiteral("資料更新完畢!"), ui::Information, QStringLiteral("資料更新"));
    accept();
}

// ---------------------------------------------------------------------------------------

namespace {

// The phrase category that fills the 說明 list, chosen by step name. A name outside the table gives
// an empty text, and the list then stays unfilled.
QString categoryOf(const QString& step)
{
    static const QHash<QString, int> categories = {
        {QStringLiteral("設計"), phrase::設計說明}, {QStringLiteral("分色"), phrase::分色說明},
        {QStringLiteral("電腦"), phrase::電腦說明}, {QStringLiteral("拼版"), phrase::拼版說明},
        {QStringLiteral("打樣"), phrase::打樣說明}, {QStringLiteral("晒版"), phrase::晒版說明},
        {QStringLiteral("外送"), phrase::外送說明}};
    const auto it = categories.find(step);
    return it == categories.end() ? QString() : PhraseCategory(*it);
}

// A one-line field that selects its text on focus. limit is in bytes, and 0 sets none, as for
// txt耗時.
QLineEdit* box(QWidget* parent, const QString& name, double left, double top, double width, int limit)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twRect(left, top, width, 360));
    if (limit > 0)
        ui::limitBytes(e, limit);
    fields::selectAllOnFocus(e);
    return e;
}

} // namespace

// index counts from 0, so the step's name and columns are those of index + 1. The window edits its
// own copy in step_, which the caller reads back through step() after an accept.
frm流程明細::frm流程明細(const QString& job, int index, const StepEdit& step, QWidget* parent)
    : QDialog(parent), job_(job), index_(index), step_(step)
{
    // Esc closes the step without saving.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm流程明細"));
    setWindowTitle(QStringLiteral("流程明細"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(5400, 3360));

    lbl流程名稱 = label(this, QString(), 120, 180, 900, 1200);
    lbl流程名稱->setObjectName(QStringLiteral("lbl流程名稱"));
    lbl流程名稱->setAlignment(Qt::AlignCenter);
    lbl流程名稱->setFont(ui::font(QStringLiteral("新細明體"), 14));
    lbl流程名稱->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const double lx = 1080, fx = 2040;
    label(this, QStringLiteral("說明:"), lx, 210, 900)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbo內容 = new QComboBox(this);
    cbo內容->setObjectName(QStringLiteral("cbo內容"));
    cbo內容->setEditable(true);
    cbo內容->setInsertPolicy(QComboBox::NoInsert);
    cbo內容->setGeometry(ui::twRect(fx, 180, 3180, 360));
    lbl製作者 = label(this, QStringLiteral("製作者:"), lx, 690, 900);
    lbl製作者->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt員工姓名 = box(this, QStringLiteral("txt員工姓名"), fx, 660, 1500, 10);
    scmd員工代號 = MakeButton(this, QStringLiteral("scmd員工代號"), QString(), {fx + 1530, 660, 360, 360},
                            QStyle::SP_FileDialogContentsView);
    // Never shown: it carries the code that belongs to the name in txt員工姓名.
    txt員工代號 = box(this, QStringLiteral("txt員工代號"), fx + 1920, 660, 900, 10);
    txt員工代號->hide();
    label(this, QStringLiteral("完成:"), lx, 1170, 900)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt完成 = box(this, QStringLiteral("txt完成"), fx, 1140, 1500, 12);
    label(this, QStringLiteral("完工:"), lx, 1650, 900)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbo完工 = new QComboBox(this);
    cbo完工->setObjectName(QStringLiteral("cbo完工"));
    cbo完工->setEditable(true);
    cbo完工->setInsertPolicy(QComboBox::NoInsert);
    cbo完工->setGeometry(ui::twRect(fx, 1620, 900, 360));
    label(this, QStringLiteral("耗　時:"), lx, 2130, 900)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt耗時 = box(this, QStringLiteral("txt耗時"), fx, 2100, 1500, 0);
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {3720, 2640, 1500, 540},
                          QStyle::SP_DialogOkButton);
    // Tab runs through the fields to 確定 and reaches the lookup button last; txt耗時 takes no focus.
    setTabOrder(cbo內容, txt員工姓名);
    setTabOrder(txt員工姓名, txt完成);
    setTabOrder(txt完成, cbo完工);
    setTabOrder(cbo完工, scmd確定);
    setTabOrder(scmd確定, scmd員工代號);
    txt耗時->setFocusPolicy(Qt::NoFocus);

    // A changed name drops the code, so that a code does not stay beside another person's name.
    // Code that fills both fields must therefore set the name first and the code second; the other
    // way round the code would be cleared again.
    connect(txt員工姓名, &QLineEdit::textChanged, this, [this] { txt員工代號->clear(); });
    connect(scmd員工代號, &QPushButton::clicked, this, [this] { scmd員工代號_Click(); });
    connect(scmd確定, &QPushButton::clicked, this, [this] { scmd確定_Click(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        // Enter in the name field looks the employee up instead of acting as Tab; findMaker moves
        // the focus itself.
        if (QApplication::focusWidget() == txt員工姓名 && (k.key == Qt::Key_Return || k.key == Qt::Key_Enter)) {
            k.consumed = true;
            findMaker();
        }
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        // 27 is the Esc character; it is set to 0 before the window closes.
        if (k.ch == 27) {
            k.ch = 0;
            reject();
            return;
        }
        // Letters typed into the name field become upper case; the other fields take them as
        // typed.
        if (QApplication::focusWidget() == txt員工姓名)
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
        if (k.ch == U'\r')
            ui::enterAsTab(k);
    };

    CenterForm(this);
    // Before the fields are filled below, or it would empty them again.
    fields::ClearForm(this);
    const QString name = orvane::StepName(index_ + 1);
    const QString category = categoryOf(name);
    // The list is filled before the stored text is set, so that filling it cannot replace that
    // text.
    if (!category.isEmpty())
        FillPhraseList(category, cbo內容);
    if (name == u"外送")
        lbl製作者->setText(QStringLiteral("外　務:"));
    lbl流程名稱->setText(name);
    cbo內容->setEditText(step_.內容);
    // Name before code, since the name's change clears the code.
    txt員工姓名->setText(step_.製作);
    txt員工代號->setText(step_.製作代號);
    txt完成->setText(step_.完成);
    fields::LockField(txt耗時);
    ShowStepTime(job_);
}

frm流程明細::~frm流程明細() = default;

// Fills 耗時 and 完工 from the database and not from step_, which carries neither. The list offers
// only N and Y, but the box is editable, so a stored "H" is shown and can be typed.
void frm流程明細::ShowStepTime(const QString& job)
{
    ui::WaitCursor wait;
    cbo完工->clear();
    cbo完工->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const StepTime t = ReadStepTime(conn, job, index_ + 1);
        txt耗時->setText(t.exists ? t.minutes : QString());
        // After addItems, which makes the first item, N, current in an empty box.
        cbo完工->setEditText(t.exists ? t.state : QStringLiteral("N"));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得耗時資料錯誤"));
    }
}

// Element 0 of a lookup row is the employee's code and element 1 the name. An empty name starts no
// search and only moves the focus on.
void frm流程明細::findMaker()
{
    const QString name = TrimBlanks(txt員工姓名->text());
    if (!name.isEmpty()) {
        const LookupRow found = FoundOrChosen<frm員工輔助視窗>(FindEmployee(name), name, this);
        txt員工姓名->setText(found[1]);
        txt員工代號->setText(found[0]);
    }
    txt完成->setFocus();
}

void frm流程明細::scmd員工代號_Click()
{
    // A closed lookup, or a row with a blank code, leaves name and code as they are; the focus
    // moves on either way.
    if (const auto chosen = OpenLookup<frm員工輔助視窗>(txt員工姓名->text(), this); chosen && !TrimBlanks((*chosen)[0]).isEmpty()) {
        const LookupRow& found = *chosen;
        txt員工姓名->setText(found[1]);
        txt員工代號->setText(found[0]);
    }
    txt完成->setFocus();
}

void frm流程明細::scmd確定_Click()
{
    // The name is looked up again, because it may have been typed without Enter and then has no
    // code. Both fields take what this search returns, so the code handed back belongs to the name
    // beside it.
    const LookupRow found = FindEmployee(TrimBlanks(txt員工姓名->text()));
    txt員工姓名->setText(TrimBlanks(found[1]));
    txt員工代號->setText(TrimBlanks(found[0]));
    // step_ is filled before the save. 內容, 製作代號 and 製作 are not written here; they reach the
    // database through the flow window's own OK.
    step_.內容 = TrimBlanks(cbo內容->currentText());
    step_.製作代號 = TrimBlanks(txt員工代號->text());
    step_.製作 = TrimBlanks(txt員工姓名->text());
    step_.完成 = TrimBlanks(txt完成->text());
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // Writes 完工 as chosen and lets SaveStepCompletion decide on 完成 from it: Y stamps the
        // current time, whatever txt完成 holds.
        if (SaveStepCompletion(conn, job_, index_ + 1, cbo完工->currentText(), Now()) ==
            StoreOutcome::JobGone) {
            wait.restore();
            showJobGone();
        }
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
    }
    accept();
}

} // namespace jobdesk::flow
