// The sign-in: the check of name and password, the three attempts, the user list, the
// first administrator of an empty database, the repair of a damaged file and the change
// of the database path.
#include "fixture.h"

#include "mainpanel/frmsignin.h"
#include "mainpanel/hotlabel.h"
#include "mainpanel/repair.h"
#include "mainpanel/signin.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/settings.h"
#include "shared/testing/boxface.h"
#include "shared/testing/controls.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using mainpanel::frm建立管理者;
using mainpanel::frm登入畫面;

using namespace orvane;
using mptest::Boxes;
using mptest::DataFolder;
using mptest::Modals;

namespace {

// Overwrites the first b-tree page of a table or index, so that every read through it
// fails as a damaged file while the rest of the file stays readable.
void breakPageOf(const QString& path, const QString& object)
{
    qint64 root = 0, pageSize = 0;
    {
        // The block ends this connection before the file is written to directly.
        db::Connection c = db::Connection::openFile(path);
        // SQLite lists tables and indexes alike here. An unknown name gives no value, which
        // becomes 0 and is caught by the check on root below.
        root = c.scalar(QStringLiteral("select rootpage from sqlite_master where name = ?"), {object}).toLongLong();
        pageSize = c.scalar(QStringLiteral("pragma page_size")).toLongLong();
    }
    // Written behind the layer's back: the handles this process keeps go first.
    db::Connection::dropKept(path);
    // Page 1 holds the file header and the schema, so overwriting it would spoil the whole file
    // and not one object. A failed QVERIFY leaves this helper only, and the calling test runs on.
    QVERIFY(root > 1);
    // SQLite reads newer copies of pages from the -wal file first, so a log left behind could hide
    // the damage.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Pages count from 1: with pages of 4096 bytes, root page 5 starts at (5 - 1) * 4096 = 16384.
    QVERIFY(f.seek((root - 1) * pageSize));
    // The first byte of a b-tree page gives its type, and 0xff is none of the valid ones, so
    // SQLite reports the page as malformed.
    f.write(QByteArray(int(pageSize), '\xff'));
}

// A file that cannot be opened gives an empty array, so one that is absent both before and after
// compares as unchanged.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// SQLite's own name for the first automatic index of the users table. Breaking it makes lookups
// through the index fail while the rows stay readable, so a repair can succeed.
const QString kUserIndex = QStringLiteral("sqlite_autoindex_使用者資料_1");

// One attempt as a user makes it: the name is put in, the password typed, and Return in the
// password box signs in. The box is cleared first because text from an earlier attempt may still
// be there.
void typeAndEnter(frm登入畫面& w, const QString& name, const QString& password)
{
    w.cbo名稱->setEditText(name);
    w.txt密碼->setFocus();
    w.txt密碼->clear();
    QTest::keyClicks(w.txt密碼, password);
    QTest::keyClick(w.txt密碼, Qt::Key_Return);
}

} // namespace

// The tests work on two levels: the functions behind the sign-in are called directly with ctx, and
// the window is driven by keys and clicks. ctx and the launch ticket are shared by the whole
// process, so a test sets what it needs in ctx after making its DataFolder and before building the
// window.
class TestSignIn : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row. A ticket left from an earlier
    // sign-in would otherwise upset acceptedSignInMintsTicket, which expects none after a wrong
    // password.
    void init() { SetLaunchTicket(QString()); }

    void passwordCheck_data()
    {
        QTest::addColumn<QString>("stored");   // as the users table holds it
        QTest::addColumn<bool>("raw");         // stored verbatim, not as the hash of it
        QTest::addColumn<QString>("typed");
        // 0 is DataStatus::Done and 9 is DataStatus::Failed.
        QTest::addColumn<int>("result");
        const QString pwHash = HashPassword(QStringLiteral("pw"));
        // Blanks are dropped on the stored side only: ' pw ' is met by 'pw', while typing the same
        // blanks is refused in the next row.
        QTest::newRow("stored ' pw ', typed 'pw'") << " pw " << false << "pw" << 0;
        QTest::newRow("stored ' pw ', typed ' pw '") << " pw " << false << " pw " << 9;
        QTest::newRow("stored ' pw ', typed 'pw '") << " pw " << false << "pw " << 9;
        QTest::newRow("stored ' pw ', typed 'PW'") << " pw " << false << "PW" << 9;
        // Here the blanks stand around the hash in the column, not in the password, and must not
        // spoil the comparison.
        QTest::newRow("hash with blanks around it") << " " + pwHash + " " << true << "pw" << 0;
        QTest::newRow("empty stored, empty typed") << "" << false << "" << 0;
        QTest::newRow("empty stored, blank typed") << "" << false << " " << 9;
        // The column holds 'pw' itself. Typing the same text fails, since what is stored has to be
        // a hash.
        QTest::newRow("clear text in the column is no password") << "pw" << true << "pw" << 9;
    }

    void passwordCheck()
    {
        QFETCH(QString, stored);
        QFETCH(bool, raw);
        QFETCH(QString, typed);
        QFETCH(int, result);
        DataFolder f;
        // The last argument puts the text into the column as it is instead of its hash.
        f.addUser(QStringLiteral("王小明"), stored, QStringLiteral("N"), QStringLiteral("1"), {}, raw);
        Boxes boxes;
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), typed), result);
        QCOMPARE(ctx.CurrentUser, result == 0 ? QStringLiteral("王小明") : QString());
        // The check itself stays silent about a wrong password; the message comes from the window,
        // see threeAttempts.
        QVERIFY(boxes.log.empty());
    }

    void noSuchUser()
    {
        DataFolder f;
        f.addUser(QStringLiteral("Admin"), QStringLiteral("pw"), QStringLiteral("Y"));
        // A status of its own, different from a wrong password, which lets the window word the two
        // cases differently.
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("陳大文"), QStringLiteral("pw")), DataStatus::NothingToDo);
        // Names compare as the database compares text: letter case counts.
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("admin"), QStringLiteral("pw")), DataStatus::NothingToDo);
        // Blanks around the typed name are dropped, and the context receives the name without
        // them.
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral(" Admin "), QStringLiteral("pw")), DataStatus::Done);
        QCOMPARE(ctx.CurrentUser, QStringLiteral("Admin"));
    }

    void contextOfAcceptedUser_data()
    {
        QTest::addColumn<QString>("adminFlag");
        QTest::addColumn<bool>("withDetails");
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << "Y" << true << true;
        QTest::newRow("administrator with blanks") << " Y " << false << true;
        // The flag is trimmed but compared with its letter case, so " Y " makes an administrator
        // and "y" does not.
        QTest::newRow("lower-case y is no administrator") << "y" << true << false;
        QTest::newRow("ordinary user with details") << "N" << true << false;
        QTest::newRow("ordinary user without details") << "N" << false << false;
    }

    void contextOfAcceptedUser()
    {
        QFETCH(QString, adminFlag);
        QFETCH(bool, withDetails);
        QFETCH(bool, isAdmin);
        DataFolder f;
        // The employee carries the same name as the user, and that is how the sign-in arrives at
        // code E001.
        f.addEmployee(QStringLiteral("E001"), QStringLiteral("王小明"));
        // The area flag and the details are stored with blanks around them, so the checks below
        // also show that they are trimmed.
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"), adminFlag, QStringLiteral(" 2 "),
                  withDetails ? mptest::allDetails(QStringLiteral(" 1101 ")) : QStringList());
        // Whatever an earlier check or the start-up loaded does not survive.
        ctx.DetailRights.fill(QStringLiteral("111"));
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("pw")), DataStatus::Done);
        QCOMPARE(ctx.CurrentEmployeeCode, QStringLiteral("E001"));
        QCOMPARE(ctx.CurrentAdmin, isAdmin ? QStringLiteral("王小明") : QString());
        for (int i = 0; i < kAreaCount; ++i) {
            QCOMPARE(ctx.AreaRight[size_t(i)], QStringLiteral("2"));   // stored flags, trimmed
            QString expected = withDetails ? QStringLiteral("1101") : QString();
            // An administrator's details do not come from the table, so the row without stored
            // details expects the same strings. 基本資料 gets eight ones and a closing zero, the other
            // areas thirty ones. The area flag is still the stored 2.
            if (isAdmin)
                expected = i == Area::基本資料 ? QStringLiteral("111111110") : QString(30, u'1');
            QCOMPARE(ctx.DetailRights[size_t(i)], expected);
        }
    }

    void employeeCodeEmptyWithoutEmployee()
    {
        DataFolder f;
        // No employee has this name, and the password is empty on both sides. The sign-in is
        // accepted all the same and the employee code stays empty.
        f.addUser(QStringLiteral("訪客"), QString());
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("訪客"), QString()), DataStatus::Done);
        QVERIFY(ctx.CurrentEmployeeCode.isEmpty());
    }

    void acceptedSignInMintsTicket()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        // The wrong password comes first, so the empty ticket after it shows that a refused check
        // issues none.
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("wrong")), DataStatus::Failed);
        QVERIFY(LaunchTicket().isEmpty());
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("pw")), DataStatus::Done);
        const QString ticket = LaunchTicket();
        QVERIFY(!ticket.isEmpty());
        db::Connection c = f.data.open();
        // The ticket is bound to the user it was made for: the same ticket under another name does
        // not verify.
        QVERIFY(VerifyTicket(c, ticket, QStringLiteral("王小明")));
        QVERIFY(!VerifyTicket(c, ticket, QStringLiteral("陳大文")));
        // Only the hash is kept.
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "登入憑證" where "憑證雜湊" = ?)"), {ticket}).toInt(), 0);
    }

    void otherErrorIsShownAndAnsweredAsWrongPassword()
    {
        DataFolder f;
        {
            db::Connection c = f.data.open();
            // Name and password will be right, so the failure can come only from reading the
            // rights out of the dropped table.
            c.exec(QStringLiteral(R"(drop table "使用者資料明細")"));
        }
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        Boxes boxes;
        QCOMPARE(mainpanel::CheckSignIn(ctx, QStringLiteral("王小明"), QStringLiteral("pw")), DataStatus::Failed);
        QCOMPARE(boxes.log.size(), size_t(1));
        QCOMPARE(boxes.log[0].title, QStringLiteral("檢查使用者密碼錯誤"));
        // The error withholds the whole acceptance; the user is not left half signed in with the
        // rights missing.
        QVERIFY(ctx.CurrentUser.isEmpty());
    }

    // ------------------------------------------------------------ the database's version

    // Before anyone signs in, an older database is brought up to the suite's version, only
    // while no other workstation works in it; a failed step is undone and said.
    void olderDatabaseIsUpdated_data()
    {
        QTest::addColumn<QString>("sql");        // the sample migration to the version after the suite's
        QTest::addColumn<bool>("otherWorking");  // another connection in a transaction
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("raised");        // the version afterwards is the sample's
        QTest::addColumn<QString>("box");        // title and text, empty for none
        const QString addColumn = QStringLiteral(R"(alter table "銀行資料" add column "簡稱" TEXT;)");
        QTest::newRow("updated") << addColumn << false << true << true << QString();
        QTest::newRow("another workstation is working")
            << addColumn << true << false << false
            << QStringLiteral("警告: 資料庫需要更新版本，但仍有其他工作站使用中，請所有工作站離開系統後再登入。");
        // The first statement succeeds and the second fails. The new column must be gone again
        // afterwards, so the migration has to run as one transaction.
        QTest::newRow("a failing migration") << QStringLiteral(R"(alter table "銀行資料" add column "簡稱" TEXT;
insert into "沒有這個表" values (1);)") << false << false << false << QStringLiteral("錯誤: 資料庫版本更新失敗，請洽系統管理者。");
    }
    void olderDatabaseIsUpdated()
    {
        QFETCH(QString, sql);
        QFETCH(bool, otherWorking);
        QFETCH(bool, goesOn);
        QFETCH(bool, raised);
        QFETCH(QString, box);
        DataFolder f;
        db::Connection other = f.data.open();
        // Declared after the connection, so it is destroyed first. The optional lets the test
        // begin and end the transaction at points of its choosing.
        std::optional<db::Transaction> tx;
        if (otherWorking) {
            tx.emplace(other);
            // The insert makes the other connection hold SQLite's write lock, which stands for a
            // workstation in the middle of its work.
            other.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values ('001'))"));
        }
        Boxes boxes;
        // Numbered after the suite's version, as the next one to ship will be.
        const int next = schema::knownVersion() + 1;
        // The number is padded to four digits, so version 12 gives 0012-sample.sql.
        const std::vector<schema::Migration> list = {{next, QStringLiteral("%1-sample.sql").arg(next, 4, 10, QLatin1Char('0')), sql}};
        QCOMPARE(mainpanel::UpdateDatabaseVersion(ctx.ConnectionString, list), goesOn);
        // The other connection lets go before the checks below look at the database.
        tx.reset();
        QStringList shown;
        for (const mptest::Box& b : boxes.log)
            shown << b.title + QStringLiteral(": ") + b.text;
        QCOMPARE(shown, box.isEmpty() ? QStringList() : QStringList{box});
        db::Connection c = f.data.open();
        QCOMPARE(schema::databaseVersion(c), raised ? next : schema::knownVersion());
        // Version and column must agree: either both have moved on or neither has.
        QCOMPARE(c.columns(QStringLiteral("銀行資料")).contains(QStringLiteral("簡稱")), raised);
        // A database already at the version needs nothing, not even the database to itself.
        if (goesOn) {
            tx.emplace(other);
            other.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號") values ('002'))"));
            QVERIFY(mainpanel::UpdateDatabaseVersion(ctx.ConnectionString, list));
        }
    }

    // ------------------------------------------------------------ the window

    void threeAttempts_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("accepted");
        const QString wrong = QStringLiteral("密碼錯誤, 請再試一次!");
        const QString noUser = QStringLiteral("無此使用者, 請重新輸入!");
        const QString out = QStringLiteral("已錯誤三次, 跳離!");
        // The third failure shows the leaving message in place of the usual one, not after it.
        QTest::newRow("three wrong passwords")
            << QStringList{"王小明", "王小明", "王小明"} << QStringList{"a", "b", "c"} << QStringList{wrong, wrong, out}
            << false;
        // The third attempt still counts if it is right; the program ends on the third failure,
        // not on reaching three.
        QTest::newRow("two wrong, then right")
            << QStringList{"王小明", "王小明", "王小明"} << QStringList{"a", "b", "pw"} << QStringList{wrong, wrong}
            << true;
        // An unknown name and a wrong password share one counter, so a mixture of them also leads
        // to the end.
        QTest::newRow("unknown names count too")
            << QStringList{"甲", "王小明", "乙"} << QStringList{"pw", "x", "pw"} << QStringList{noUser, wrong, out}
            << false;
    }

    void threeAttempts()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, passwords);
        QFETCH(QStringList, messages);
        QFETCH(bool, accepted);
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"), QStringLiteral("Y"));
        Boxes boxes;
        frm登入畫面 w;
        w.show();
        for (int i = 0; i < names.size(); ++i)
            typeAndEnter(w, names[i], passwords[i]);
        // Compares the whole list, so a surplus or missing message fails as well.
        QCOMPARE(boxes.texts(), messages);
        for (const mptest::Box& b : boxes.log) {
            QCOMPARE(b.title, QStringLiteral("登入錯誤"));
            QCOMPARE(b.style & ui::IconMask, unsigned(ui::Information));
        }
        // The accepted attempt is counted too: two wrong and one right also make three.
        QCOMPARE(w.SignInAttempts, 3);
        QCOMPARE(ctx.LoginAccepted, accepted);
        // EndProgram and LoginAccepted are opposites once the window has closed, and the dialog's
        // result says the same.
        QCOMPARE(w.EndProgram, !accepted);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void wrongPasswordEmptiesBox()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        Boxes boxes;
        frm登入畫面 w;
        w.show();
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("bad"));
        // The password box is emptied for the next try, and the window stays open as the limit is
        // not reached.
        QVERIFY(w.txt密碼->text().isEmpty());
        QVERIFY(w.isVisible());
        typeAndEnter(w, QStringLiteral("nobody"), QStringLiteral("bad"));
        QCOMPARE(w.cbo名稱->currentText(), QStringLiteral("nobody"));   // the name is kept
    }

    void missingDatabaseIsNoAttempt()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        Boxes boxes;
        frm登入畫面 w;
        w.show();
        const QString file = f.data.dbPath();
        // The file is moved only after the window has opened, so the user list could still be
        // read.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        // Five tries are more than the three allowed. If a missing file counted, the window would
        // have closed by now.
        for (int i = 0; i < 5; ++i)
            typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("bad"));
        QCOMPARE(boxes.log.size(), size_t(5));
        QCOMPARE(boxes.log[0].text, QStringLiteral("找不到資料庫檔案, 請執行『變更資料庫路徑』按鈕更改資料庫路徑!!"));
        QCOMPARE(boxes.log[0].title, QStringLiteral("警告"));
        QCOMPARE(w.SignInAttempts, 0);
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        // Two wrong and one right use up exactly three attempts, so the sign-in succeeds only if
        // the five before it were not counted.
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("bad"));
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("bad"));
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("pw"));
        QVERIFY(ctx.LoginAccepted);
    }

    void missingDatabaseOnServer()
    {
        DataFolder f;
        // Has to be set before the window is built, as its labels and the path button depend on
        // it.
        ctx.SiteKind = QStringLiteral("S");
        QFile::remove(f.data.dbPath());
        Boxes boxes;
        frm登入畫面 w;
        w.show();
        QVERIFY(w.scmd變更資料庫路徑->isHidden());
        QCOMPARE(w.lbl版本->text(), QStringLiteral("Server Edition"));
        w.SignIn();
        // The text differs from the workstation's, which points to the button for changing the
        // path; that button is hidden here.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("找不到資料庫檔案!!")});
    }

    void serverDatabaseHasNoFileToCheckChangeOrRepair()
    {
        DataFolder f;
        ctx.SiteKind = QStringLiteral("C");
        // A socket folder that does not exist makes the connection fail on this machine, with no
        // server or network needed.
        ctx.ConnectionString = db::serverConnectionString(
            {QStringLiteral("/nonexistent-socket-folder"), QString(), QStringLiteral("orvane"), QString(), QString()},
            QStringLiteral("kvor7158"));
        Boxes boxes;
        frm登入畫面 w;
        w.show();
        // With a database file this site kind shows the button, see windowLabels; a server
        // database has no path to choose.
        QVERIFY(w.scmd變更資料庫路徑->isHidden());
        QVERIFY(w.lbl資料庫路徑->toolTip().startsWith(QStringLiteral("PostgreSQL /nonexistent-socket-folder")));
        // The second argument of serverConnectionString is part of the connection but must not
        // appear in the tooltip.
        QVERIFY(!w.lbl資料庫路徑->toolTip().contains(QStringLiteral("kvor7158")));
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("pw"));
        QCOMPARE(boxes.log.size(), size_t(1));
        QVERIFY(boxes.log[0].text.startsWith(QStringLiteral("無法連上資料庫伺服器!!")));
        // The server's own text only in the detail.
        QVERIFY(!boxes.log[0].text.contains(QStringLiteral("No such file")));
        QVERIFY(boxes.log[0].detail.contains(QStringLiteral("No such file")));
        QCOMPARE(w.SignInAttempts, 0); // as a missing file, no attempt
        // There is no file to repair on a server. The method answers Failed with a message of its
        // own and does not ask first.
        QCOMPARE(w.利用DAO修復資料庫(), DataStatus::Failed);
        QCOMPARE(boxes.log.size(), size_t(2));
        QVERIFY(boxes.log[1].text.contains(QStringLiteral("資料庫伺服器自行維護")));
    }

    void cancelEndsProgram()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        frm登入畫面 w;
        w.show();
        // Moving onto the label brings up its picture, and the picture takes the click. Without
        // the move there would be nothing visible to click.
        QTest::mouseMove(w.Label2);
        QVERIFY(w.Picture2->isVisible());
        QVERIFY(!w.Picture1->isVisible());
        QTest::mouseClick(w.Picture2, Qt::LeftButton);
        QVERIFY(w.EndProgram);
        QVERIFY(!ctx.LoginAccepted);
        QVERIFY(!w.isVisible());
    }

    void okPictureSignsIn()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        frm登入畫面 w;
        w.show();
        w.cbo名稱->setEditText(QStringLiteral("王小明"));
        w.txt密碼->setText(QStringLiteral("pw"));
        // The same pairing as for cancelling: Label1 brings up Picture1, whose click signs in with
        // what the boxes hold.
        QTest::mouseMove(w.Label1);
        QVERIFY(w.Picture1->isVisible());
        QTest::mouseClick(w.Picture1, Qt::LeftButton);
        QVERIFY(ctx.LoginAccepted);
    }

    void userListAdministratorsFirst()
    {
        DataFolder f;
        f.addUser(QStringLiteral("Amy"), QStringLiteral("pw"), QStringLiteral("N"));
        f.addUser(QStringLiteral("Zoe"), QStringLiteral("pw"), QStringLiteral("Y"));
        f.addUser(QStringLiteral("Bob"), QStringLiteral("pw"), QStringLiteral("y"));
        // The blank before the Y is ignored, so Kim is an administrator, while Bob's lower-case y
        // leaves him among the ordinary users.
        f.addUser(QStringLiteral("Kim"), QStringLiteral("pw"), QStringLiteral(" Y"));
        frm登入畫面 w;
        w.show();
        QStringList listed;
        for (int i = 0; i < w.cbo名稱->count(); ++i)
            listed << w.cbo名稱->itemText(i);
        // Administrators come first and the names are sorted within both groups: Kim and Zoe, then
        // Amy and Bob.
        QCOMPARE(listed, (QStringList{"Kim", "Zoe", "Amy", "Bob"}));
        // The first entry is preselected, so an administrator is offered when there is one.
        QCOMPARE(w.cbo名稱->currentText(), QStringLiteral("Kim"));
    }

    void windowLabels_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("pathShown");
        QTest::addColumn<bool>("buttonShown");
        // The button needs a workstation; the path and the computer name are shown on both known
        // kinds, and an unknown kind hides all three.
        QTest::newRow("workstation") << "C" << "Client Edition" << true << true;
        QTest::newRow("server") << "S" << "Server Edition" << true << false;
        QTest::newRow("other") << "" << "" << false << false;
    }

    void windowLabels()
    {
        QFETCH(QString, site);
        QFETCH(QString, edition);
        QFETCH(bool, pathShown);
        QFETCH(bool, buttonShown);
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        // The DataFolder comes first and the window last, so the window is built with the kind of
        // this row.
        ctx.SiteKind = site;
        frm登入畫面 w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("登入畫面"));
        QCOMPARE(w.lbl版本->text(), edition);
        QCOMPARE(w.lbl資料庫路徑->isVisible(), pathShown);
        QCOMPARE(w.lbl電腦名稱->isVisible(), pathShown);
        QCOMPARE(w.scmd變更資料庫路徑->isVisible(), buttonShown);
        // The tooltip carries the full path even where the label itself is hidden.
        QCOMPARE(w.lbl資料庫路徑->toolTip(), f.data.dbPath());
        QVERIFY(w.lblVER->text().startsWith(u'v'));
        QCOMPARE(w.lblVER->text().count(u'.'), 2);
        QVERIFY(!w.pic登入畫面->pixmap().isNull());
    }

    // The window's white labels stand on its picture; the boxes it opens keep the
    // palette's text colour.
    void boxesReadable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong password") << "密碼錯誤, 請再試一次!";
        QTest::newRow("no such user") << "無此使用者, 請重新輸入!";
    }

    void boxesReadable()
    {
        QFETCH(QString, text);
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        frm登入畫面 w;
        QVERIFY(testing::showActive(&w));
        // White is right on the picture but would be unreadable on a plain box, which is why the
        // box is measured next.
        QCOMPARE(w.Label4->palette().color(w.Label4->foregroundRole()), QColor(Qt::white));
        // The picture is named after the data row with blanks turned into hyphens, such as
        // signin-wrong-password.
        const testing::BoxFace face =
            testing::grabRealBox(text, QStringLiteral("signin-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        // Gives a description of what cannot be read; an empty one means that the box passes, and
        // otherwise it becomes the failure message.
        const QString wrong = testing::unreadableText(face);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // ------------------------------------------------------------ no user yet

    void firstStartCreatesAdministrator()
    {
        DataFolder f;
        Boxes boxes;
        Modals modals;
        // The dialog opens while the window is being shown, so the step that fills it in has to be
        // queued before show().
        modals.steps.push_back([](QDialog& d) {
            auto& a = static_cast<frm建立管理者&>(d);
            // The blanks around the name must be gone in the list below and in the sign-in at the
            // end.
            a.txt名稱->setText(QStringLiteral(" 系統管理員 "));
            a.txt密碼->setText(QStringLiteral("s3cret"));
            a.txt確認密碼->setText(QStringLiteral("s3cret"));
            a.scmd確定->click();
        });
        frm登入畫面 w;
        w.show();
        QCOMPARE(modals.shown, QStringList{QStringLiteral("frm建立管理者")});
        // The list is read after the dialog has closed, so the new administrator is already there
        // and selected.
        QCOMPARE(w.cbo名稱->count(), 1);
        QCOMPARE(w.cbo名稱->currentText(), QStringLiteral("系統管理員"));
        QVERIFY(boxes.log.empty());

        db::Connection c = f.data.open();
        const db::Rows u = c.query(QStringLiteral(R"(select * from "使用者資料")"));
        QCOMPARE(u.size(), 1);
        QCOMPARE(u.first().text("管理者"), QStringLiteral("Y"));
        // The column holds a hash, in line with passwordCheck, where clear text in it is refused.
        QVERIFY(IsPasswordHash(u.first().text("密碼")));
        // Goes through the rights catalogue instead of naming columns, so an area added there is
        // checked without a change here.
        for (const RightsArea& a : RightsCatalog)
            QCOMPARE(u.first().text(QString::fromUtf16(a.flagColumn)), QStringLiteral("1"));
        const db::Rows d = c.query(QStringLiteral(R"(select * from "使用者資料明細")"));
        QCOMPARE(d.size(), 1);
        for (const RightsArea& a : RightsCatalog) {
            QCOMPARE(d.first().text(QString::fromUtf16(a.name)), QStringLiteral("1"));
            // What is stored are twenty ones per area. They differ from the strings
            // contextOfAcceptedUser expects after sign-in, as those are not read from here for an
            // administrator.
            QCOMPARE(d.first().text(QString::fromUtf16(a.detailColumn)), QString(20, u'1'));
        }

        // Signs in with the account just made, to show that the stored rows are enough for the
        // real check.
        typeAndEnter(w, QStringLiteral("系統管理員"), QStringLiteral("s3cret"));
        QVERIFY(ctx.LoginAccepted);
        QCOMPARE(ctx.CurrentAdmin, QStringLiteral("系統管理員"));
    }

    void firstStartDeclined()
    {
        DataFolder f;
        Boxes boxes;
        Modals modals;   // no step: the question is cancelled
        frm登入畫面 w;
        w.show();
        QCOMPARE(modals.shown.size(), 1);
        // Declining leaves the window open with an empty list, and any name typed is then unknown.
        QCOMPARE(w.cbo名稱->count(), 0);
        QVERIFY(w.cbo名稱->currentText().isEmpty());
        typeAndEnter(w, QStringLiteral("誰"), QStringLiteral("x"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("無此使用者, 請重新輸入!")});
        // Asked once per start, not again at every activation.
        w.hide();
        w.show();
        QCOMPARE(modals.shown.size(), 1);
        db::Connection c = f.data.open();
        // Neither cancelling the dialog nor the failed attempt has left a user behind.
        QVERIFY(mainpanel::UsersTableEmpty(c));
    }

    void firstAdministratorDialogRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        // A name made of blanks counts as no name.
        QTest::newRow("no name") << " " << "pw" << "pw" << "請輸入管理者名稱!";
        QTest::newRow("no password") << "甲" << "" << "" << "請輸入密碼!";
        // Both boxes hold the same text, so it is the blank at the end that is refused and not a
        // difference.
        QTest::newRow("blank around") << "甲" << "pw " << "pw " << "密碼前後不可有空白!";
        // The two differ in letter case alone, so the comparison is exact.
        QTest::newRow("not the same twice") << "甲" << "pw" << "pW" << "兩次輸入的密碼不同, 請重新輸入!";
    }

    void firstAdministratorDialogRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        Boxes boxes;
        // The dialog is built without a DataFolder, as these refusals come before a database is
        // needed.
        frm建立管理者 d;
        d.show();
        d.txt名稱->setText(name);
        d.txt密碼->setText(password);
        d.txt確認密碼->setText(confirm);
        d.scmd確定->click();
        QCOMPARE(boxes.texts(), QStringList{message});
        // The dialog stays open after a refusal, so the input can be corrected.
        QVERIFY(d.isVisible());
    }

    void createFirstAdministratorOnlyIntoEmptyTable()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        db::Connection c = f.data.open();
        // The function looks at the table itself and refuses if a user exists, whatever its caller
        // has checked.
        QVERIFY(!mainpanel::CreateFirstAdministrator(c, QStringLiteral("甲"), QStringLiteral("pw")));
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "使用者資料")")).toInt(), 1);
    }

    // ------------------------------------------------------------ repair

    void damagedFileRepairedWithinTheClick()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"), QStringLiteral("Y"));
        // A second user, so the count at the end shows that the repair kept the rows and not just
        // the one signing in.
        f.addUser(QStringLiteral("陳大文"), QStringLiteral("x"));
        breakPageOf(f.data.dbPath(), kUserIndex);
        QVERIFY(!mainpanel::DatabaseIntact(f.data.dbPath()));
        Boxes boxes;
        // The answer is queued before the window opens and is given to the first question asked.
        boxes.answers.push_back(ui::Answer::Yes);
        frm登入畫面 w;
        w.show();
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("pw"));
        QCOMPARE(boxes.log.size(), size_t(1));   // the question only
        QCOMPARE(boxes.log[0].title, QStringLiteral("詢問"));
        // One press of Return covered the question, the repair and the sign-in; the password was
        // not asked for again.
        QVERIFY(ctx.LoginAccepted);
        QVERIFY(mainpanel::DatabaseIntact(f.data.dbPath()));
        // The repair builds its copy in a work file, which must not stay behind.
        QVERIFY(!QFile::exists(mainpanel::RepairWorkFile(f.data.dataFolder())));
        db::Connection c = f.data.open();
        QCOMPARE(c.scalar(QStringLiteral(R"(select count(*) from "使用者資料")")).toInt(), 2);
    }

    void repairDeclinedCountsAsAttempt()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        breakPageOf(f.data.dbPath(), kUserIndex);
        // Taken after the damage, so the check below compares with the damaged file and not with
        // the sound one.
        const QByteArray before = fileHash(f.data.dbPath());
        Boxes boxes;
        boxes.answers.push_back(ui::Answer::No);
        frm登入畫面 w;
        w.show();
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("pw"));
        QCOMPARE(boxes.log.size(), size_t(1));
        // Unlike a missing file, a damaged one left unrepaired uses up an attempt.
        QCOMPARE(w.SignInAttempts, 1);
        QVERIFY(!ctx.LoginAccepted);
        QCOMPARE(fileHash(f.data.dbPath()), before);
    }

    void failedRepairKeepsTheDatabase()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        // This time the page of the table itself is broken. The user rows cannot be read from it,
        // so the repair has to fail.
        breakPageOf(f.data.dbPath(), QStringLiteral("使用者資料"));
        const QByteArray before = fileHash(f.data.dbPath());
        Boxes boxes;
        boxes.answers.push_back(ui::Answer::Yes);
        frm登入畫面 w;
        w.show();
        typeAndEnter(w, QStringLiteral("王小明"), QStringLiteral("pw"));
        // The question first, then the error. The failure adds no wrong-password message.
        QCOMPARE(boxes.log.size(), size_t(2));
        QCOMPARE(boxes.log[1].title, QStringLiteral("利用DAO修復資料庫錯誤"));
        QCOMPARE(boxes.log[1].style & ui::IconMask, unsigned(ui::Critical));
        QCOMPARE(w.SignInAttempts, 1);
        QVERIFY(!ctx.LoginAccepted);
        QVERIFY(w.isVisible());
        // After a failed repair the damaged file is still there byte for byte, so nothing is lost
        // to another way of rescue.
        QCOMPARE(fileHash(f.data.dbPath()), before);
        QVERIFY(!QFile::exists(mainpanel::RepairWorkFile(f.data.dataFolder())));
    }

    void repairLeavesSoundFileAlone()
    {
        DataFolder f;
        db::Connection::dropKept(f.data.dbPath()); // the file whole, its log folded in
        const QByteArray before = fileHash(f.data.dbPath());
        const mainpanel::RepairResult r = mainpanel::RepairDatabaseFile(f.data.dataFolder());
        QVERIFY(r.ok);
        // ok without replaced means that the file was found intact and no new one put in its
        // place.
        QVERIFY(!r.replaced);
        QCOMPARE(fileHash(f.data.dbPath()), before);
    }

    void repairRefusedWhileFileInUse()
    {
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        breakPageOf(f.data.dbPath(), kUserIndex);
        // Another workstation holds the file open with its log.
        db::Connection other = f.data.open();
        other.exec(QStringLiteral(R"(insert into "自訂加項" values ('a', 'b'))"));
        // The other connection must stay in scope until after this call; if it closed earlier, the
        // file would be free and the repair could go ahead.
        const mainpanel::RepairResult r = mainpanel::RepairDatabaseFile(f.data.dataFolder());
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("其他工作站")), qPrintable(r.error));
        // The refusal leaves the database under its name, without a half-finished work file beside
        // it.
        QVERIFY(QFile::exists(f.data.dbPath()));
        QVERIFY(!QFile::exists(mainpanel::RepairWorkFile(f.data.dataFolder())));
    }

    // ------------------------------------------------------------ database path

    void pathChange_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("dsnBlocked");
        QTest::addColumn<int>("outcome");
        QTest::newRow("another database") << "Orvane.mdb" << false << int(mainpanel::PathChange::Changed);
        QTest::newRow("other file name") << "Other.mdb" << false << int(mainpanel::PathChange::NotDatabase);
        // The name is compared with its letter case, so the same name in capitals is not accepted.
        QTest::newRow("other letter case") << "ORVANE.MDB" << false << int(mainpanel::PathChange::NotDatabase);
        // The empty name is a sign for the test: the path chosen still ends in Orvane.mdb, but no
        // file is copied there.
        QTest::newRow("missing file") << "" << false << int(mainpanel::PathChange::FileMissing);
        QTest::newRow("file DSN cannot be written") << "Orvane.mdb" << true << int(mainpanel::PathChange::DsnNotWritten);
    }

    void pathChange()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, dsnBlocked);
        QFETCH(int, outcome);
        DataFolder f;
        QTemporaryDir other;
        const QString otherFolder = other.path() + u'/';
        // Ends in the right name even for the missing file, so that row fails on the file's
        // absence and not on its name.
        const QString chosen = otherFolder + (fileName.isEmpty() ? QStringLiteral("Orvane.mdb") : fileName);
        if (!fileName.isEmpty())
            QFile(f.data.dbPath()).copy(chosen);
        const QString dsn = f.data.programFolder() + QStringLiteral("/Orvane.DSN");
        QString program = f.data.programFolder();
        if (dsnBlocked) {
            // A folder where the file DSN should be: it cannot be replaced, not even by root.
            program = other.path() + QStringLiteral("/bin");
            // mkpath makes the bin folder and, inside it, a folder bearing the name of the DSN
            // file.
            QDir().mkpath(program + QStringLiteral("/Orvane.DSN"));
        }
        // A copy by value, since the call below changes ctx itself when it succeeds.
        const SignInContext before = ctx;
        const QByteArray dsnBefore = fileHash(dsn);

        QCOMPARE(int(mainpanel::ChangeDatabasePath(ctx, program, chosen)), outcome);
        if (outcome == int(mainpanel::PathChange::Changed)) {
            QCOMPARE(ctx.DataFolder, otherFolder);
            // Folder and connection string have to move together, or the program would look for
            // its files in one place and its data in another.
            QCOMPARE(db::dataSourceOf(ctx.ConnectionString), otherFolder + QStringLiteral("Orvane.mdb"));
            // Read back from the disk, as the choice has to hold for the next start and not just
            // in ctx.
            const DsnSettings read = ReadDsnFile(program);
            QCOMPARE(read.SiteKind, QStringLiteral("C"));
            QCOMPARE(read.DataFolder, otherFolder);
        } else {
            // Whatever the reason for the refusal, context and DSN file stay as they were, so the
            // former database remains in use.
            QCOMPARE(ctx.DataFolder, before.DataFolder);
            QCOMPARE(ctx.ConnectionString, before.ConnectionString);
            QCOMPARE(fileHash(dsn), dsnBefore);
        }
    }

    void pathChangeInWindow_data()
    {
        QTest::addColumn<bool>("dsnBlocked");
        QTest::newRow("written") << false;
        QTest::newRow("not written") << true;
    }

    void pathChangeInWindow()
    {
        QFETCH(bool, dsnBlocked);
        DataFolder f;
        f.addUser(QStringLiteral("王小明"), QStringLiteral("pw"));
        QTemporaryDir other;
        const QString chosen = other.path() + QStringLiteral("/Orvane.mdb");
        QVERIFY(QFile(f.data.dbPath()).copy(chosen));
        if (dsnBlocked) {
            // The file has to go first, since a folder cannot be made under a name that a file
            // already has.
            QFile::remove(f.data.programFolder() + QStringLiteral("/Orvane.DSN"));
            QDir().mkpath(f.data.programFolder() + QStringLiteral("/Orvane.DSN"));
        }
        Boxes boxes;
        Modals modals;
        frm登入畫面 w;
        w.show();
        // Queued after show(), as a database with a user opens no dialog by itself, but before the
        // click that opens the file dialog.
        modals.steps.push_back([chosen](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            fd.selectFile(chosen);
            // accept() is protected in QFileDialog and public in QDialog, hence the cast. The
            // function is virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(fd).accept();
        });
        const QString oldPath = w.lbl資料庫路徑->toolTip();
        w.scmd變更資料庫路徑->click();
        QCOMPARE(modals.shown, QStringList{QStringLiteral("CommonDialog1")});
        if (dsnBlocked) {
            QCOMPARE(boxes.log.size(), size_t(1));
            QCOMPARE(boxes.log[0].title, QStringLiteral("警告"));
            // If the DSN file cannot be written, the window goes on showing the old path, in step
            // with ctx.
            QCOMPARE(w.lbl資料庫路徑->toolTip(), oldPath);
            QCOMPARE(ctx.DataFolder, f.data.dataFolder());
        } else {
            QVERIFY(boxes.log.empty());
            QCOMPARE(w.lbl資料庫路徑->toolTip(), chosen);
            QCOMPARE(ctx.DataFolder, other.path() + u'/');
        }
    }
};

// Supplies main() with a QApplication for the windows; the moc output follows because it needs the
// class declared above.
QTEST_MAIN(TestSignIn)
#include "tst_mainpanel_signin.moc"
