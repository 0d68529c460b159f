/*
 * Lays out a fixed-size main window and runs compaction and backup against the connection string
 * held in the session context. The constructor builds the widgets, wires them, then reads the
 * stored stamps and proposes a backup target. A backup first goes through the same compaction
 * routine as the compaction button, so one click can renew both stamps. Each stamp goes to its
 * label first and is saved from there, once its operation has succeeded. Database errors are
 * caught where they arise and end in a message box.
 */
#include "frmsysmaint.h"

#include "frmclear.h"
#include "frmexport.h"
#include "frmimport.h"
#include "frmupgrade.h"
#include "maintenance.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/settings.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"
#include "shared/widgets/statuspanel.h"
#include "shared/widgets/toolbarbuilder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace sysmaint {

namespace {

using orvane::ctx;

// The constructor takes the action at index 0 of this table for closing the window, so the exit
// entry has to stay first.
const orvane::ToolbarButton kSysmaintButtons[] = {
    {"exit", u"   離開   ", u"離開(ESC)", QStyle::SP_DialogCloseButton},
};

// A backup that the disk stopped: the disk of the backup file is the one written, and its
// sentence follows the file's name, not only behind the details button.
QString backupFailure(const db::Error& e, const QString& target)
{
    // Any other failure, such as a refused login, has nothing to do with the target's disk and
    // keeps its message unchanged.
    if (!e.isDiskFull() && !e.isDiskError())
        return e.message();
    // The absolute path gives a folder even when the user typed a bare file name. The second error
    // is built from the same cause with that folder, and its sentence goes on a new line below the
    // first.
    const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    return e.message() + QStringLiteral("\r\n") + db::Error::fromEngine(QString(), e.cause(), folder).message();
}

// Makes one titled frame with its picture at the left; the rectangle is in twips (1440 to the
// inch). The bold font set here is inherited by child widgets, so those that should look normal
// have to switch it off themselves.
QGroupBox* upkeepFrame(QWidget* body, const QString& caption, const QRect& twips, QStyle::StandardPixmap icon)
{
    auto* f = new QGroupBox(caption, body);
    f->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QFont bold = f->font();
    bold.setBold(true);
    f->setFont(bold);
    auto* picture = new QLabel(f);
    picture->setPixmap(f->style()->standardIcon(icon).pixmap(ui::tw(720), ui::tw(720)));
    picture->setGeometry(ui::twRect(240, 420, 840, 840));
    return f;
}

// Bold is taken off explicitly because the parent frame's font is bold and a new label inherits
// it.
QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& twips)
{
    auto* l = new QLabel(text, parent);
    QFont normal = l->font();
    normal.setBold(false);
    l->setFont(normal);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

QLabel* stampLabel(QWidget* parent, const QString& name, const QRect& twips)
{
    QLabel* l = plainLabel(parent, QString(), twips);
    l->setObjectName(name);
    // A child label normally lets its parent show through; without this the Window colour set
    // below would not be painted.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::vbColor(0xC0FFFF));
    p.setColor(QPalette::WindowText, ui::vbColor(0x0000FF));
    l->setPalette(p);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

// The rectangle is in twips relative to the parent, and the icon is a square of 360 twips, a
// quarter of an inch.
QPushButton* iconButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                        QStyle::StandardPixmap icon)
{
    QPushButton* b = orvane::MakeButton(parent, name, caption, twips);
    b->setIcon(b->style()->standardIcon(icon));
    b->setIconSize(QSize(ui::tw(360), ui::tw(360)));
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    return b;
}

} // namespace

frmSysmaint::frmSysmaint(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSysmaint"));
    setWindowTitle(QStringLiteral("Sysmaint"));
    // The flags leave out the maximize button, in keeping with a body whose size is fixed.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));

    Toolbar1 = orvane::AddMainToolbar(this);
    QAction* exitAction = orvane::AddToolbarButtons(this, Toolbar1, kSysmaintButtons)[0];
    connect(exitAction, &QAction::triggered, this, [this] { close(); });
    QStatusBar* bar = orvane::MainStatusBar(this);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel1"), QString(), 6000, 1);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel2"), QStringLiteral("系統日期"), 1100);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel3"), orvane::TodayRocSlashed(), 1300);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(ui::twSize(11910, 6900));
    setCentralWidget(body);

    QGroupBox* f1 = upkeepFrame(body, QStringLiteral("資料重整"), QRect(240, 120, 11430, 1800), QStyle::SP_BrowserReload);
    plainLabel(f1, QStringLiteral("上次資料重整時間:"), QRect(1320, 420, 3600, 360));
    lbl重整時間 = stampLabel(f1, QStringLiteral("lbl重整時間"), QRect(1320, 900, 6240, 420));
    cmd資料重整 = iconButton(f1, QStringLiteral("cmd資料重整"), QStringLiteral("資料重整"), QRect(8280, 600, 2760, 840),
                             QStyle::SP_BrowserReload);

    QGroupBox* f2 = upkeepFrame(body, QStringLiteral("資料備份"), QRect(240, 2040, 11430, 2640), QStyle::SP_DriveHDIcon);
    plainLabel(f2, QStringLiteral("資料備份目錄名稱:"), QRect(1320, 420, 3600, 360));
    txt資料備份目錄名稱 = new QLineEdit(f2);
    txt資料備份目錄名稱->setObjectName(QStringLiteral("txt資料備份目錄名稱"));
    txt資料備份目錄名稱->setGeometry(ui::twRect(1320, 840, 9240, 420));
    // The text box sits in a bold frame too, so its font is set back in the same way as in
    // plainLabel.
    QFont normal = txt資料備份目錄名稱->font();
    normal.setBold(false);
    txt資料備份目錄名稱->setFont(normal);
    orvane::fields::selectAllOnFocus(txt資料備份目錄名稱);
    cmd瀏覽 = orvane::MakeButton(f2, QStringLiteral("cmd瀏覽"), QStringLiteral("..."), QRect(10620, 840, 480, 420));
    plainLabel(f2, QStringLiteral("上次資料備份時間:"), QRect(1320, 1440, 3600, 360));
    lbl備份時間 = stampLabel(f2, QStringLiteral("lbl備份時間"), QRect(1320, 1920, 6240, 420));
    cmd資料備份 = iconButton(f2, QStringLiteral("cmd資料備份"), QStringLiteral("資料備份"), QRect(8280, 1560, 2760, 840),
                             QStyle::SP_DialogSaveButton);

    QGroupBox* f3 = upkeepFrame(body, QStringLiteral("資料維護"), QRect(240, 4800, 11430, 1980), QStyle::SP_FileDialogDetailedView);
    scmd清除資料 = iconButton(f3, QStringLiteral("scmd清除資料"), QStringLiteral("清除資料"), QRect(1320, 540, 2280, 1080),
                              QStyle::SP_TrashIcon);
    scmd資料轉檔 = iconButton(f3, QStringLiteral("scmd資料轉檔"), QStringLiteral("資料轉檔"), QRect(3840, 540, 2280, 1080),
                              QStyle::SP_ArrowUp);
    scmd資料匯入 = iconButton(f3, QStringLiteral("scmd資料匯入"), QStringLiteral("資料匯入"), QRect(6360, 540, 2280, 1080),
                              QStyle::SP_ArrowRight);
    scmd資料匯出 = iconButton(f3, QStringLiteral("scmd資料匯出"), QStringLiteral("資料匯出"), QRect(8880, 540, 2280, 1080),
                              QStyle::SP_ArrowLeft);

    for (QPushButton* b : {scmd清除資料, scmd資料轉檔, scmd資料匯入, scmd資料匯出})
        ui::markOpensWindow(b);
    connect(cmd資料重整, &QPushButton::clicked, this, [this] { CompactDatabase(); });
    connect(cmd資料備份, &QPushButton::clicked, this, [this] { BackupDatabase(); });
    connect(cmd瀏覽, &QPushButton::clicked, this, [this] { Browse(); });
    // Each maintenance window lives on the stack of its click handler: it is built anew for every
    // click and destroyed when the modal run returns, so nothing typed in it carries over to the
    // next opening.
    connect(scmd清除資料, &QPushButton::clicked, this, [this] {
        frm資料庫資料清除 w(this);
        ui::execModal(w);
    });
    connect(scmd資料轉檔, &QPushButton::clicked, this, [this] {
        frm資料轉檔 w(this);
        ui::execModal(w);
    });
    connect(scmd資料匯入, &QPushButton::clicked, this, [this] {
        frm資料匯入 w(this);
        ui::execModal(w);
    });
    connect(scmd資料匯出, &QPushButton::clicked, this, [this] {
        frm資料匯出 w(this);
        ui::execModal(w);
    });
    // The window follows the size its layout asks for, which comes from the fixed body plus the
    // toolbar and status bar, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);

    // Load.
    orvane::CenterForm(this);
    txt資料備份目錄名稱->clear();
    std::optional<db::Error> failure;
    UpkeepStamps stamps;
    {
        // The inner block ends the wait cursor before a message box can appear.
        ui::WaitCursor wait;
        stamps = ReadUpkeepStamps(ctx.ConnectionString, &failure);
    }
    // A failed read is reported but does not keep the window from opening: the labels take
    // whatever the stamps hold, and a backup target is still proposed.
    if (failure)
        orvane::showError(*failure, ui::Critical, QStringLiteral("取得上次備份時間與重整時間錯誤"));
    lbl備份時間->setText(stamps.backup);
    lbl重整時間->setText(stamps.compaction);
    // The last argument is true for a server database and false for a file database, the same
    // distinction that Browse uses to pick its file filter.
    txt資料備份目錄名稱->setText(DefaultBackupTarget(orvane::BackupFolderSetting(orvane::ProgramFolder()),
                                                     stamps.companyName, orvane::Today(),
                                                     !db::isFileDatabase(ctx.ConnectionString)));
}

// Callers pass the new stamp for the operation that has just run and an empty text for the other
// one. A failure is shown but not returned, so the operation itself still counts as done.
void frmSysmaint::saveStamps(const QString& backup, const QString& compaction)
{
    try {
        // Declared inside the try block, the wait cursor is gone by the time the handler shows its
        // box.
        ui::WaitCursor wait;
        SaveUpkeepStamps(ctx.ConnectionString, backup, compaction);
    } catch (const db::Error& e) {
        orvane::showError(e, ui::Critical, QStringLiteral("儲存備份時間與重整時間錯誤"));
    }
}

// Returns true once the database is compacted, even if saving the stamp fails afterwards. On
// failure it has already shown the message, so callers just stop.
bool frmSysmaint::compactAndStamp()
{
    // This cursor is declared outside the try block and outlives it, so both the error path and
    // the success path restore it by hand before anything is shown.
    ui::WaitCursor wait;
    try {
        db::compactDatabase(ctx.ConnectionString);
    } catch (const db::Error& e) {
        wait.restore();
        // A database that is in use gets its own sentence instead of the general message; the
        // engine's detail goes along in either case.
        ui::msgBox(e.isInUse() ? sysmaint::InUseSentence(e) : e.message(), ui::Critical, QStringLiteral("錯誤"), e.detail());
        return false;
    }
    wait.restore();
    // The label is set first and its text is what gets saved, so the stored stamp and the
    // displayed one come from the same moment.
    lbl重整時間->setText(UpkeepStamp(orvane::ReadComputerName(), orvane::Now()));
    saveStamps(QString(), lbl重整時間->text());
    return true;
}

// The success message is kept here and not in compactAndStamp, so that a backup does not stop
// halfway for a box about its compaction.
void frmSysmaint::CompactDatabase()
{
    if (compactAndStamp())
        ui::msgBox(QStringLiteral("資料庫已重整成功!"), ui::Information, QStringLiteral("訊息"));
}

// Runs in a fixed order: check the target, find the dump program, compact, back up, stamp, report.
// Each step that fails shows its message and ends the run, so the backup stamp changes only after
// a finished backup.
void frmSysmaint::BackupDatabase()
{
    const QString target = txt資料備份目錄名稱->text().trimmed();
    // A target the backup would refuse is refused before the compaction does any work.
    try {
        db::checkBackupTarget(ctx.ConnectionString, target);
    } catch (const db::Error& e) {
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
        return;
    }
    // Stays empty for a file database. For a server database the program is looked up before the
    // compaction, so that a missing one is reported before the long work starts.
    QString pgDump;
    if (!db::isFileDatabase(ctx.ConnectionString)) {
        pgDump = PgDumpProgram(orvane::ProgramFolder());
        if (pgDump.isEmpty()) {
            ui::msgBox(QStringLiteral("找不到 pg_dump，無法備份伺服器資料庫：請在這部電腦安裝 postgresql-client 套件"
                                      "（以 root 執行 apt-get install postgresql-client）。"),
                       ui::Critical, QStringLiteral("錯誤"));
            return;
        }
    }
    // A failed compaction stops the backup. If the compaction succeeds and the backup then fails,
    // the new compaction stamp remains, since that work was done.
    if (!compactAndStamp())
        return;
    ui::WaitCursor wait;
    try {
        db::backupDatabase(ctx.ConnectionString, target, pgDump);
    } catch (const db::Error& e) {
        wait.restore();
        // The in-use case is tested first; other failures go through backupFailure, which adds the
        // sentence about the target's disk where the disk was the cause.
        ui::msgBox(e.isInUse() ? sysmaint::InUseSentence(e) : backupFailure(e, target), ui::Critical, QStringLiteral("錯誤"), e.detail());
        return;
    }
    wait.restore();
    lbl備份時間->setText(UpkeepStamp(orvane::ReadComputerName(), orvane::Now()));
    // The compaction stamp is passed empty because compactAndStamp has already handed its own over
    // for saving.
    saveStamps(lbl備份時間->text(), QString());
    ui::msgBox(BackupDoneMessage(!db::isFileDatabase(ctx.ConnectionString), ctx.DatabaseServer.User,
                                 ctx.DatabaseServer.Port, target),
               ui::Information, QStringLiteral("訊息"));
}

void frmSysmaint::Browse()
{
    ui::FileRequest r;
    // A new backup file may be named as well as an existing one.
    r.save = true;
    r.filter = db::isFileDatabase(ctx.ConnectionString)
                   ? QStringLiteral("Microsoft Access 資料庫(*.mdb)|*.mdb")
                   : QStringLiteral("資料庫備份(*.dump)|*.dump");
    const QString chosen = ui::chooseFile(this, r);
    // An empty answer means that no file was chosen, and the name already in the box stays.
    if (!chosen.isEmpty())
        txt資料備份目錄名稱->setText(chosen);
}

} // namespace sysmaint
