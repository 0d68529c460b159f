/*
 * Runs the sign-in window and the small dialog that creates the first administrator in an empty
 * user table. The constructor lays out the window; the user list is read and the administrator
 * offered at the first show. SignIn tests that the database can be reached, counts the attempt,
 * checks name and password, and after an engine failure offers a repair and checks once more.
 * answer() turns the result into a message, an accepted dialog or the end of the program. The
 * outcome is left in ctx.LoginAccepted, ctx.CurrentUser and EndProgram.
 */
#include "frmsignin.h"

#include "hotlabel.h"
#include "pictures.h"
#include "repair.h"
#include "signin.h"

#include "platform/db/db.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/settings.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvane;

namespace mainpanel {

namespace {

const QString kTitleSignIn = QStringLiteral("登入錯誤");

QLabel* label(QWidget* parent, const char16_t* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf16(name));
    l->setGeometry(geometry);
    return l;
}

} // namespace

QString MainProgramVersionText()
{
    return QStringLiteral("v") + QStringLiteral(ORVANE_VERSION_TEXT);
}

frm登入畫面::frm登入畫面(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm登入畫面"));
    setWindowTitle(QStringLiteral("登入畫面"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    // The size must be fixed before the background takes rect() as its geometry, or the picture
    // would not fill the window.
    setFixedSize(mainpanel::kSignInPictureSize);
    // The window's own labels stand on the dark background picture; the child selector
    // keeps the white from the dialogs and boxes the window opens.
    setStyleSheet(QStringLiteral("#frm登入畫面 > QLabel { color: white; background: transparent; }"));

    // Created before the other children, because Qt stacks later siblings on top: labels, boxes
    // and hot areas must lie over the picture.
    auto* background = new mainpanel::HotLabel(this);
    background->setObjectName(QStringLiteral("pic登入畫面"));
    background->setGeometry(rect());
    // Off the two buttons, neither is lit.
    background->onHover = [this] {
        Picture1->hide();
        Picture2->hide();
    };
    pic登入畫面 = background;

    Label4 = label(this, u"Label4", QStringLiteral("請輸入名稱："), QRect(130, 120, 120, 26));
    cbo名稱 = new QComboBox(this);
    cbo名稱->setObjectName(QStringLiteral("cbo名稱"));
    // Editable, so a name can be typed when the list is empty or could not be read; NoInsert keeps
    // typed names out of the list.
    cbo名稱->setEditable(true);
    cbo名稱->setInsertPolicy(QComboBox::NoInsert);
    cbo名稱->setGeometry(250, 120, 180, 26);
    cbo名稱->setFont(font());
    cbo名稱->lineEdit()->setFont(font());

    Label3 = label(this, u"Label3", QStringLiteral("請輸入密碼："), QRect(130, 160, 120, 26));
    txt密碼 = new QLineEdit(this);
    txt密碼->setObjectName(QStringLiteral("txt密碼"));
    txt密碼->setGeometry(250, 160, 180, 26);
    txt密碼->setFont(font());
    txt密碼->setEchoMode(QLineEdit::Password);
    txt密碼->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    txt密碼->setAttribute(Qt::WA_InputMethodEnabled, false);
    txt密碼->setMaxLength(20);
    fields::selectAllOnFocus(txt密碼);

    // The two buttons are drawn on the background; over each lies a transparent area that
    // shows the lit button while the mouse is on it.
    auto hotArea = [this](const char16_t* name, QRect r) {
        auto* a = new mainpanel::HotLabel(this);
        a->setObjectName(QString::fromUtf16(name));
        a->setGeometry(r);
        a->setCursor(Qt::PointingHandCursor);
        return a;
    };
    auto* ok = hotArea(u"Label1", mainpanel::kSignInOkArea);
    auto* cancel = hotArea(u"Label2", mainpanel::kSignInCancelArea);
    Label1 = ok;
    Label2 = cancel;
    // Picture1 and Picture2 cover the same rectangles as Label1 and Label2 and are created after
    // them, so once shown they lie on top and take the mouse. Entering Label1 shows Picture1;
    // moving off to the background hides it again.
    Picture1 = hotArea(u"Picture1", mainpanel::kSignInOkArea);
    Picture1->setPixmap(QPixmap::fromImage(mainpanel::DrawSignInButton(QStringLiteral("確定"), true, Picture1->size())));
    Picture1->hide();
    Picture2 = hotArea(u"Picture2", mainpanel::kSignInCancelArea);
    Picture2->setPixmap(QPixmap::fromImage(mainpanel::DrawSignInButton(QStringLiteral("取消"), true, Picture2->size())));
    Picture2->hide();
    ok->onHover = [this] { showOk(true); };
    cancel->onHover = [this] { showOk(false); };
    // A click on the area itself (a touch without a move before it) counts as on the picture.
    ok->onClick = [this] { SignIn(); };
    cancel->onClick = [this] { Cancel(); };
    Picture1->onClick = [this] { SignIn(); };
    Picture2->onClick = [this] { Cancel(); };

    lbl名稱 = label(this, u"lbl名稱", QStringLiteral("◆  電 腦 名 稱 ："), QRect(24, 262, 150, 22));
    lbl電腦名稱 = label(this, u"lbl電腦名稱", QString(), QRect(176, 262, 330, 22));
    lbl路徑 = label(this, u"lbl路徑", QStringLiteral("◆  資料庫路徑："), QRect(24, 286, 150, 22));
    lbl資料庫路徑 = label(this, u"lbl資料庫路徑", QString(), QRect(176, 286, 330, 22));
    // Plain text keeps a path with markup characters from being read as rich text.
    lbl資料庫路徑->setTextFormat(Qt::PlainText);
    lbl版本 = label(this, u"lbl版本", QString(), QRect(360, 18, 140, 22));
    lbl版本->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVER = label(this, u"lblVER", QString(), QRect(24, 312, 150, 22));

    scmd變更資料庫路徑 = MakeButton(this, QStringLiteral("scmd變更資料庫路徑"), QStringLiteral("變更資料庫路徑"));
    scmd變更資料庫路徑->setGeometry(376, 310, 130, 26);
    QObject::connect(scmd變更資料庫路徑, &QPushButton::clicked, this, [this] { ChangeDatabasePath(); });

    setTabOrder(cbo名稱, txt密碼);
    setTabOrder(txt密碼, scmd變更資料庫路徑);

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        if (k.ch != U'\r')
            return;
        // Enter in the password box signs in; elsewhere it moves on like Tab. The character is
        // cleared first, so that the same key press is not handled further.
        if (focusWidget() == txt密碼) {
            k.ch = 0;
            SignIn();
        } else {
            ui::enterAsTab(k);
        }
    };

    // Loading the window.
    SignInAttempts = 0;
    orvane::CenterForm(this);
    fields::ClearForm(this);
    pic登入畫面->setPixmap(mainpanel::SignInPicture(ProgramFolder()));
    // The button for changing the path stays visible only for kind "C" with a file database: "S"
    // and the other kinds hide it here, and the test below hides it for a server. Kinds other than
    // "C" and "S" also lose the computer name and path lines, though their texts are still set.
    if (ctx.SiteKind == QLatin1String("C")) {
        lbl版本->setText(QStringLiteral("Client Edition"));
    } else if (ctx.SiteKind == QLatin1String("S")) {
        lbl版本->setText(QStringLiteral("Server Edition"));
        scmd變更資料庫路徑->hide();
    } else {
        lbl版本->clear();
        for (QWidget* w : {static_cast<QWidget*>(lbl電腦名稱), static_cast<QWidget*>(lbl資料庫路徑),
                           static_cast<QWidget*>(lbl名稱), static_cast<QWidget*>(lbl路徑),
                           static_cast<QWidget*>(scmd變更資料庫路徑)})
            w->hide();
    }
    // A server database has no path to change.
    if (!db::isFileDatabase(ctx.ConnectionString))
        scmd變更資料庫路徑->hide();
    lbl電腦名稱->setText(ReadComputerName());
    showDatabasePath();
    lblVER->setText(MainProgramVersionText());
}

// DataFolder is joined to the file name without a separator, so it must end with one.
void frm登入畫面::showDatabasePath()
{
    // A long path keeps its start and its file name; the whole path is in the tip. A server
    // database shows the server and the database name (never the password).
    const QString path = db::isFileDatabase(ctx.ConnectionString) ? ctx.DataFolder + QLatin1String(kDatabaseFileName)
                                                                  : db::describeDatabase(ctx.ConnectionString);
    lbl資料庫路徑->setText(lbl資料庫路徑->fontMetrics().elidedText(path, Qt::ElideMiddle, lbl資料庫路徑->width()));
    lbl資料庫路徑->setToolTip(path);
}

// Later shows skip the start-up work. The flag is set before that work because it can open a modal
// dialog, and another show event meanwhile must not start it again.
void frm登入畫面::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        firstActivation();
    }
}

void frm登入畫面::firstActivation()
{
    FillUserList();
    if (offerFirstAdministrator())
        txt密碼->setFocus();
    else
        cbo名稱->setFocus();
}

// Clears before filling, as it runs at the first show and again after the administrator dialog.
// The first name is selected, if there is one.
void frm登入畫面::FillUserList()
{
    ui::WaitCursor wait;
    cbo名稱->clear();
    QStringList names;
    try {
        names = mainpanel::ReadUserList(ctx.ConnectionString, &names);
    } catch (const db::Error&) {
        // A list that cannot be read leaves the name to be typed.
    }
    cbo名稱->addItems(names);
    if (cbo名稱->count() > 0)
        cbo名稱->setCurrentIndex(0);
}

// Returns true only when the name entered in the dialog stands in the refilled list and has been
// selected. An unreachable database, a filled user table, a cancelled dialog or an error returns
// false, and the user signs in by name as usual.
bool frm登入畫面::offerFirstAdministrator()
{
    if (!mainpanel::DatabaseReachable(ctx.ConnectionString))
        return false;
    try {
        // The connection lives only inside this try block, so it is not held while the dialog
        // waits for the user.
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        if (!mainpanel::UsersTableEmpty(conn))
            return false;
    } catch (const db::Error&) {
        return false;
    }
    frm建立管理者 dialog(this);
    if (ui::execModal(dialog) != QDialog::Accepted)
        return false;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        ui::WaitCursor wait;
        // The table may have been filled while the dialog was open; false means another
        // workstation was first. The list is still read again below, so that its users can be
        // chosen.
        if (!mainpanel::CreateFirstAdministrator(conn, dialog.name(), dialog.password())) {
            wait.restore();
            ui::msgBox(QStringLiteral("已有其他工作站建立使用者，請以該使用者登入!"), ui::Information,
                       QStringLiteral("訊息"));
        }
    } catch (const db::Error& e) {
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
        return false;
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    FillUserList();
    const int at = cbo名稱->findText(dialog.name());
    if (at < 0)
        return false;
    cbo名稱->setCurrentIndex(at);
    return true;
}

void frm登入畫面::showOk(bool ok)
{
    Picture1->setVisible(ok);
    Picture2->setVisible(!ok);
}

void frm登入畫面::SignIn()
{
    QString why, detail;
    if (!db::isFileDatabase(ctx.ConnectionString) && !mainpanel::DatabaseReachable(ctx.ConnectionString, &why, &detail)) {
        ui::msgBox(QStringLiteral("無法連上資料庫伺服器!!\n%1").arg(why), ui::Exclamation, QStringLiteral("警告"), detail);
        return;
    }
    if (db::isFileDatabase(ctx.ConnectionString) && !mainpanel::DatabaseReachable(ctx.ConnectionString)) {
        ui::msgBox(ctx.SiteKind == QLatin1String("C")
                       ? QStringLiteral("找不到資料庫檔案, 請執行『變更資料庫路徑』按鈕更改資料庫路徑!!")
                       : QStringLiteral("找不到資料庫檔案!!"),
                   ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    // Counted only once the database was reached, so an unreachable one uses up no attempt, but
    // before the check, so that answer() sees this attempt included. The second check after a
    // repair does not count again.
    ++SignInAttempts;
    const QString name = cbo名稱->currentText();
    const QString password = txt密碼->text();
    const int r = mainpanel::CheckSignIn(ctx, name, password);
    if (r != DataStatus::EngineFailure) {
        answer(r, false);
        return;
    }
    // A successful repair returns DataStatus::Done, compared here with 0; any other result ends
    // this attempt without an answer.
    if (利用DAO修復資料庫() != 0)
        return;
    // Uses the name and password read before the repair, so the user need not enter them again.
    const int r2 = mainpanel::CheckSignIn(ctx, name, password);
    if (r2 != DataStatus::EngineFailure)
        answer(r2, true);
}

// SignInAttempts already includes the attempt being answered: the first two failures give 1 and 2
// and allow another try, the third gives 3 and ends the program. A correct third attempt is still
// accepted, because Done is handled without looking at the count. Unknown names and wrong
// passwords share the counter.
void frm登入畫面::answer(int result, bool afterRepair)
{
    const bool third = SignInAttempts >= 3;
    switch (result) {
    case DataStatus::Done:
        ctx.CurrentUser = TrimBlanks(cbo名稱->currentText());
        ctx.LoginAccepted = true;
        accept();
        return;
    case DataStatus::NothingToDo:
        if (third) {
            ui::msgBox(QStringLiteral("已錯誤三次, 跳離!"), ui::Information, kTitleSignIn);
            endProgram();
            return;
        }
        ui::msgBox(QStringLiteral("無此使用者, 請重新輸入!"), ui::Information, kTitleSignIn);
        cbo名稱->setFocus();
        return;
    default:
        if (third) {
            ui::msgBox(afterRepair ? QStringLiteral("密碼己錯誤三次, 跳離!") : QStringLiteral("已錯誤三次, 跳離!"),
                       ui::Information, kTitleSignIn);
            endProgram();
            return;
        }
        ui::msgBox(QStringLiteral("密碼錯誤, 請再試一次!"), ui::Information, kTitleSignIn);
        // After a repair the password stays in the box, selected, ready to be sent again or
        // overtyped.
        if (!afterRepair)
            txt密碼->clear();
        txt密碼->setFocus();
        txt密碼->selectAll();
        return;
    }
}

// Shared by Cancel and the third failure. Both flags are set before reject() ends the dialog, so
// that code running after it finds them final.
void frm登入畫面::endProgram()
{
    EndProgram = true;
    ctx.LoginAccepted = false;
    reject();
}

void frm登入畫面::Cancel()
{
    endProgram();
}

// Returns Done only after a repair that succeeded; a server database, a refused question and a
// failed repair return Failed. The second button, No, is the default, so Enter alone does not
// start a repair.
int frm登入畫面::利用DAO修復資料庫()
{
    if (!db::isFileDatabase(ctx.ConnectionString)) {
        // The server keeps its own data sound; there is no file here to compact.
        ui::msgBox(QStringLiteral("資料庫伺服器自行維護資料的完整性，無法由本程式修復；請洽資料庫伺服器的管理者。"),
                   ui::Critical, QStringLiteral("利用DAO修復資料庫錯誤"));
        return DataStatus::Failed;
    }
    // Other workstations work in the same file: the repair waits for the user's consent.
    if (ui::msgBox(QStringLiteral("資料庫檔案已損壞，是否修復資料庫檔案？\n"
                                  "修復前請確定其他工作站都已離開系統。"),
                   ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("詢問"))
        != ui::Answer::Yes)
        return DataStatus::Failed;
    ui::WaitCursor wait;
    const mainpanel::RepairResult r = mainpanel::RepairDatabaseFile(ctx.DataFolder);
    if (r.ok)
        return DataStatus::Done;
    wait.restore();
    ui::msgBox(r.error, ui::Critical, QStringLiteral("利用DAO修復資料庫錯誤"), r.detail);
    return DataStatus::Failed;
}

void frm登入畫面::ChangeDatabasePath()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("伺服器資料庫(Orvane.mdb)"));
    dialog.setDirectory(ctx.DataFolder);
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The qualified name calls the free function; unqualified, lookup would find this member of
    // the same name. Only Changed redraws the path, and NotDatabase is passed over without a
    // message.
    switch (mainpanel::ChangeDatabasePath(ctx, ProgramFolder(), dialog.selectedFiles().first())) {
    case mainpanel::PathChange::Changed:
        showDatabasePath();
        break;
    case mainpanel::PathChange::FileMissing:
        ui::msgBox(QStringLiteral("找不到資料庫檔案!!"), ui::Exclamation, QStringLiteral("警告"));
        break;
    case mainpanel::PathChange::NotDatabase:
        break;
    case mainpanel::PathChange::DsnNotWritten:
        ui::msgBox(QStringLiteral("無法寫入 Orvane.DSN, 資料庫路徑未變更!"), ui::Exclamation, QStringLiteral("警告"));
        break;
    }
}

// ---------------------------------------------------------------- first administrator

frm建立管理者::frm建立管理者(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm建立管理者"));
    setWindowTitle(QStringLiteral("建立系統管理者"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    setFixedSize(380, 220);

    lbl說明 = new QLabel(QStringLiteral("資料庫中還沒有任何使用者。\n請設定系統管理者的名稱與密碼："), this);
    lbl說明->setObjectName(QStringLiteral("lbl說明"));
    lbl說明->setGeometry(20, 12, 340, 44);
    // Adds one captioned row and returns its box. A secret box is masked and limited to 15
    // characters, the name to 10 bytes, so a Chinese name reaches its limit in fewer than 10
    // characters.
    auto row = [this](const QString& caption, int y, const char16_t* name, bool secret) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(20, y, 110, 26);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf16(name));
        e->setGeometry(130, y, 220, 26);
        if (secret) {
            e->setEchoMode(QLineEdit::Password);
            e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
            e->setMaxLength(15);
        } else {
            ui::limitBytes(e, 10);
        }
        return e;
    };
    txt名稱 = row(QStringLiteral("管理者名稱："), 64, u"txt名稱", false);
    txt密碼 = row(QStringLiteral("密　　碼："), 98, u"txt密碼", true);
    txt確認密碼 = row(QStringLiteral("確認密碼："), 132, u"txt確認密碼", true);

    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    scmd確定->setGeometry(90, 176, 90, 30);
    scmd取消 = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    scmd取消->setGeometry(200, 176, 90, 30);
    auto* keys = new ui::KeyPreview(this);
    keys->onKeyPress = [this](ui::KeyChar& k) {
        if (k.ch != U'\r')
            return;
        if (focusWidget() == txt確認密碼) {
            k.ch = 0;
            confirm();
        } else {
            ui::enterAsTab(k);
        }
    };
    QObject::connect(scmd確定, &QPushButton::clicked, this, [this] { confirm(); });
    QObject::connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });
    orvane::CenterForm(this);
}

// Trimmed here, so that the check in confirm(), the new user and the search in the list use the
// same name.
QString frm建立管理者::name() const
{
    return TrimBlanks(txt名稱->text());
}

// Returned exactly as typed, so that confirm() can detect blanks around it.
QString frm建立管理者::password() const
{
    return txt密碼->text();
}

// The tests stop at the first failure and leave the dialog open with the refused box focused and
// its text selected. For " abc" the trimmed "abc" differs from what was typed, so it is refused
// before the two passwords are compared. A password of blanks alone passes the empty test but
// fails this one.
void frm建立管理者::confirm()
{
    auto refuse = [](const QString& text, QLineEdit* field) {
        ui::msgBox(text, ui::Exclamation, QStringLiteral("錯誤"));
        field->setFocus();
        field->selectAll();
    };
    if (name().isEmpty())
        return refuse(QStringLiteral("請輸入管理者名稱!"), txt名稱);
    if (password().isEmpty())
        return refuse(QStringLiteral("請輸入密碼!"), txt密碼);
    // The sign-in compares the password exactly as typed; blanks around it would be lost
    // the way the rights editor stores passwords.
    if (TrimBlanks(password()) != password())
        return refuse(QStringLiteral("密碼前後不可有空白!"), txt密碼);
    if (password() != txt確認密碼->text())
        return refuse(QStringLiteral("兩次輸入的密碼不同, 請重新輸入!"), txt確認密碼);
    accept();
}

} // namespace mainpanel
