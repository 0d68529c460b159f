/*
 * Lets the user pick an older database file and refills the current database from it, and holds
 * the prompt that asks for the administrator's password. The start button checks the path, locks
 * the buttons and calls the private upgrade method, which opens the old file and hands it to the
 * upgrade routine with a set of callbacks. Through these callbacks the routine reports tables and
 * rows to the window and can ask for the password in the middle of the run. On success the session
 * context takes over the administrator that the result names; on failure it stays as it was.
 */
#include "frmupgrade.h"

#include "maintenance.h"
#include "upgrade.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"
#include "platform/legacy/legacydatabase.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progressyield.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/session/settings.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/widgets/buttons.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace sysmaint {

namespace {

// A whole of zero gives 0 instead of a division by zero. For example, 3 of 12 is 0.25 times 100,
// shown as "25 %" without decimals.
QString percent(double part, double whole)
{
    return orvane::FormatFixed(whole > 0 ? part / whole * 100.0 : 0.0, 0) + QStringLiteral(" %");
}

// Blocks until the prompt has been accepted, so the upgrade routine waits inside its callback for
// the answer.
QString askAdminPassword(QWidget* parent)
{
    frm管理者密碼 prompt(parent);
    ui::execModal(prompt);
    return prompt.password();
}

} // namespace

frm管理者密碼::frm管理者密碼(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm管理者密碼"));
    setWindowTitle(QStringLiteral("管理者密碼"));
    // The flags leave out the close button, and closeEvent refuses the other ways of closing the
    // window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(5400, 2160));
    auto* caption = new QLabel(QStringLiteral("請輸入管理者 admin 的密碼:"), this);
    caption->setGeometry(ui::twRect(360, 240, 4680, 360));
    txt密碼 = new QLineEdit(this);
    txt密碼->setObjectName(QStringLiteral("txt密碼"));
    txt密碼->setEchoMode(QLineEdit::Password);
    txt密碼->setGeometry(ui::twRect(360, 720, 4680, 420));
    cmd確定 = orvane::MakeButton(this, QStringLiteral("cmd確定"), QStringLiteral("確定"), QRect(1980, 1380, 1440, 540));
    // The button and the Enter key both lead to the overridden accept(), so neither can get past
    // its check for an empty entry.
    connect(cmd確定, &QPushButton::clicked, this, [this] { accept(); });
    connect(txt密碼, &QLineEdit::returnPressed, this, [this] { accept(); });
}

// Blanks around the password are dropped, as in the check in accept(). A prompt that was not
// accepted gives an empty text.
QString frm管理者密碼::password() const
{
    return result() == QDialog::Accepted ? txt密碼->text().trimmed() : QString();
}

void frm管理者密碼::accept()
{
    // An entry of blanks only counts as empty: the prompt stays open and the cursor returns to the
    // field.
    if (txt密碼->text().trimmed().isEmpty()) {
        txt密碼->setFocus();
        return;
    }
    QDialog::accept();
}

// QDialog::accept does not pass through this handler, so ignoring the event here does not block a
// valid password.
void frm管理者密碼::closeEvent(QCloseEvent* e)
{
    // Only a password leaves the prompt (Esc is dropped by every modal window).
    e->ignore();
}

frm資料轉檔::frm資料轉檔(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料轉檔"));
    setWindowTitle(QStringLiteral("資料轉檔"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(8400, 4800));

    auto* Label2 = new QLabel(QStringLiteral("將舊資料庫轉換成目前資料庫格式"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(ui::font(QStringLiteral("新細明體"), 14, true));
    Label2->setGeometry(ui::twRect(1320, 240, 6600, 480));
    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(ui::tw(720), ui::tw(720)));
    Picture1->setGeometry(ui::twRect(360, 180, 840, 840));
    auto* Label1 = new QLabel(QStringLiteral("來源檔路徑:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twRect(360, 1140, 1500, 420));
    txt舊資料庫路徑 = new QLineEdit(this);
    txt舊資料庫路徑->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    txt舊資料庫路徑->setGeometry(ui::twRect(1860, 1140, 5580, 420));
    cmd開啟舊資料庫檔案 = orvane::MakeButton(this, QStringLiteral("cmd開啟舊資料庫檔案"), QStringLiteral("..."),
                                             QRect(7500, 1140, 480, 420));
    auto* Frame2 = new QGroupBox(QStringLiteral("完成進度"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::twRect(360, 1740, 7620, 1080));
    ProgressBar1 = new QProgressBar(Frame2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(ui::twRect(240, 420, 5880, 420));
    lbl總進度 = new QLabel(QStringLiteral("100 %"), Frame2);
    lbl總進度->setObjectName(QStringLiteral("lbl總進度"));
    lbl總進度->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl總進度->setGeometry(ui::twRect(6240, 420, 1200, 420));
    scmd開始 = orvane::MakeButton(this, QStringLiteral("scmd開始"), QStringLiteral("開始轉檔"), QRect(1800, 3060, 1920, 600));
    scmd離開 = orvane::MakeButton(this, QStringLiteral("scmd離開"), QStringLiteral("回前畫面"), QRect(4680, 3060, 1920, 600));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(ui::twRect(0, 4380, 8400, 420));
    // Widths in twips. The first panel holds the standing notice and takes the spare width; the
    // second shows the current table's name and the third the progress through its rows.
    const int widths[3] = {4800, 2100, 1200};
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(StatusBar1);
        panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels[i]->setMinimumWidth(ui::tw(widths[i]));
        StatusBar1->addPermanentWidget(panels[i], i == 0 ? 1 : 0);
    }

    connect(cmd開啟舊資料庫檔案, &QPushButton::clicked, this, [this] {
        ui::FileRequest r;
        r.filter = QStringLiteral("Microsoft Access 資料庫(*.mdb)|*.mdb");
        const QString chosen = ui::chooseFile(this, r);
        if (!chosen.isEmpty())
            txt舊資料庫路徑->setText(chosen);
    });
    connect(scmd開始, &QPushButton::clicked, this, [this] { StartClicked(); });
    connect(scmd離開, &QPushButton::clicked, this, [this] { close(); });

    orvane::CenterForm(this);
    panels[0]->setText(QStringLiteral("執行轉檔前請先確認其他電腦已經退出軟體!"));
    // The label is created with the text "100 %"; it is emptied here so that no progress shows
    // before a run.
    lbl總進度->clear();
}

// Needs a path before it starts. After a run the window closes whether or not the upgrade
// succeeded, since the outcome has been shown by then.
void frm資料轉檔::StartClicked()
{
    const QString path = txt舊資料庫路徑->text().trimmed();
    if (path.isEmpty()) {
        ui::msgBox(QStringLiteral("請選擇來源檔路徑!"), ui::Critical, QStringLiteral("訊息"));
        return;
    }
    // The run yields to the event loop to keep the window painted, so without this a second click
    // on start could begin another upgrade inside the first.
    scmd開始->setEnabled(false);
    scmd離開->setEnabled(false);
    UpgradeFromOldDatabase(path);
    scmd開始->setEnabled(true);
    scmd離開->setEnabled(true);
    close();
}

void frm資料轉檔::UpgradeFromOldDatabase(const QString& path)
{
    using orvane::ctx;
    lbl總進度->clear();
    const QString current = db::dataSourceOf(ctx.ConnectionString);
    // Refilling a database from itself has to be stopped before anything is opened. The comparison
    // applies only to a file database, because a server database has no file path to compare with.
    if (db::isFileDatabase(ctx.ConnectionString) && (db::sameFile(path, current) || db::namesDatabaseFile(path, current))) {
        ui::msgBox(QStringLiteral("來源檔不可以是目前使用中的資料庫!"), ui::Critical, QStringLiteral("資料庫轉檔錯誤"));
        return;
    }
    UpgradeResult result;
    // Errors are kept as text and shown after the block below, when the wait cursor, the yielding
    // and the old database are gone.
    QString failure, failureDetail;
    {
        ui::WaitCursor wait;
        ui::ProgressYield yield(this);
        UpgradeHooks hooks;
        // The callbacks capture locals by reference, which works because the upgrade call finishes
        // inside this block. With 12 tables, the third sets the bar to 3 in a range of 1 to 12 and
        // the label to "25 %".
        hooks.onTable = [&](int k, int n, const QString& name) {
            ProgressBar1->setMinimum(1);
            // At least 1, so that the range stays valid and the percentage has a divisor even when
            // the table count is 0.
            ProgressBar1->setMaximum(std::max(1, n));
            ProgressBar1->setValue(k);
            lbl總進度->setText(percent(k, ProgressBar1->maximum()));
            panels[1]->setText(name);
            yield.yield(true);
        };
        hooks.onRow = [&](qint64 row, qint64 rows) {
            panels[2]->setText(percent(double(row), double(rows)));
            yield.yield();
        };
        hooks.askAdminPassword = [this] { return askAdminPassword(this); };
        try {
            const std::unique_ptr<legacy::LegacyDatabase> old = legacy::openLegacyDatabase(path);
            // The current administrator's name is passed on, or the current user's when no
            // administrator is set.
            result = sysmaint::UpgradeFromOldDatabase(ctx.ConnectionString, *old, ctx.CurrentAdmin.isEmpty() ? ctx.CurrentUser : ctx.CurrentAdmin,
                                                      orvane::DefaultOperationPasswordSetting(orvane::ProgramFolder()), hooks);
        } catch (const db::Error& e) {
            failure = e.isInUse() ? sysmaint::InUseSentence(e) : e.message();
            failureDetail = e.detail();
        } catch (const legacy::LegacyError& e) {
            failure = e.message();
            failureDetail = e.detail();
        }
    }
    // A non-empty text is the only sign of failure. Returning here leaves the session's user and
    // administrator untouched.
    if (!failure.isEmpty()) {
        ui::msgBox(failure, ui::Critical, QStringLiteral("資料庫轉檔錯誤"), failureDetail);
        return;
    }
    // The user and the administrator both become the name in the result, so that the session goes
    // on under an account the refilled database has.
    ctx.CurrentUser = result.adminInForce;
    ctx.CurrentAdmin = result.adminInForce;
    QString done = QStringLiteral("資料轉檔完畢！");
    // Missing tables and skipped rows do not make the run a failure; they are added to the closing
    // message, each only when there is something to tell.
    if (!result.missingTables.isEmpty())
        done += QStringLiteral("\r\n\r\n舊資料庫沒有的資料表（已清空）：") + result.missingTables.join(QStringLiteral("、"));
    if (result.refusedRows > 0)
        done += QStringLiteral("\r\n\r\n無法轉入而略過的資料：%1 筆").arg(result.refusedRows);
    ui::msgBox(done, ui::Information, QStringLiteral("訊息"));
    if (result.detailRowCreated)
        ui::msgBox(RightsNotice(), ui::Information, QStringLiteral("訊息"));
}

} // namespace sysmaint
