// Rightsdesk on the offscreen platform: the user editor's saves read back from the
// database (rights, flags, hashed passwords, renames, the session's own name), and the
// list's cells, buttons and deletes (with the user's launch tickets), and both meeting
// another workstation's change of the user.
#include "programs/rightsdesk/frmrightsdesk.h"
#include "programs/rightsdesk/frmusersettings.h"
#include "programs/rightsdesk/userstore.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/session/rights.h"
#include "shared/core/session/security.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

using rightsdesk::frm使用者設定;
using rightsdesk::frmRightsdesk;
using testing::press;
using ui::Answer;

namespace {

// The name each Fixture signs in as administrator. Signing in adds no row: a test that needs the
// administrator in the tables calls user(kAdmin, ...) itself.
const QString kAdmin = QStringLiteral("管理員");

QString fill(const QString& c, int n)
{
    return QString(n, c.at(0));
}

// A temporary database and a fresh session for one test. The windows read the connection string
// from orvane::ctx, so the fixture has to exist before a window is opened.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        // The session is global and some tests rename or clear its user, so nothing may be left
        // over from the test before.
        orvane::ctx = orvane::SignInContext{};
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::ctx.CurrentUser = kAdmin;
        orvane::ctx.CurrentAdmin = kAdmin;
        db::Connection c = data.open();
        // Entered against the order of the codes and with blanks around one name, so that sorting
        // and trimming both show in the editor's name list.
        c.exec(R"(insert into "員工資料" ("員工代號", "員工姓名") values ('E02', ' 李小華 '), ('E01', '王大明'))");
    }
    // A user with a row in both tables; detail: 製版作業細部.
    void user(const QString& name, const QString& admin, const QString& flag = "1", const QString& detail = "11111111")
    {
        // flag and detail are stored as given and are not matched to each other. The area box 製版作業
        // is '1' in any case, and the columns of the other ten areas are left out.
        db::Connection c = data.open();
        c.exec(R"(insert into "使用者資料" ("管理者", "使用者", "密碼", "製版作業權限") values (?, ?, '', ?))",
               {admin, name, flag});
        c.exec(R"(insert into "使用者資料明細" ("使用者", "製版作業", "製版作業細部") values (?, '1', ?))", {name, detail});
    }
    // Table and column go into the text as quoted identifiers, the user name as a bound value,
    // which lets a name hold an apostrophe.
    QVariant value(const QString& table, const QString& column, const QString& name)
    {
        return data.open().scalar(
            QStringLiteral(R"(select %1 from %2 where "使用者" = ?)").arg(db::q(column), db::q(table)), {name});
    }
    int count(const QString& table, const QString& name)
    {
        return data.open()
            .scalar(QStringLiteral(R"(select count(*) from %1 where "使用者" = ?)").arg(db::q(table)), {name})
            .toInt();
    }
    // Takes an area number and looks its column up in the catalogue, as box and flag do. A column
    // that was never written reads as an empty string, not as "0".
    QString detail(int area, const QString& name)
    {
        return value("使用者資料明細", QString::fromUtf16(orvane::RightsCatalog[size_t(area)].detailColumn), name).toString();
    }
    QString box(int area, const QString& name)
    {
        return value("使用者資料明細", QString::fromUtf16(orvane::RightsCatalog[size_t(area)].boxColumn), name).toString();
    }
    QString flag(int area, const QString& name)
    {
        return value("使用者資料", QString::fromUtf16(orvane::RightsCatalog[size_t(area)].flagColumn), name).toString();
    }
};

// Showing the window runs its showEvent, so the editor comes back with its names and, in an edit,
// its user already loaded. A window that did not become active fails the test but is still
// returned.
std::unique_ptr<frm使用者設定> openEditor(const QString& mode, const QString& user = {})
{
    auto w = std::make_unique<frm使用者設定>(mode, user);
    if (!testing::showActive(w.get()))
        testing::failTest(QStringLiteral("the editor did not become active"));
    return w;
}

std::unique_ptr<frmRightsdesk> openList()
{
    auto w = std::make_unique<frmRightsdesk>();
    if (!testing::showActive(w.get()))
        testing::failTest(QStringLiteral("the list did not become active"));
    return w;
}

// F8 with the save question answered Yes and the saved message expected.
void saveOk(testing::MsgResponder& boxes, QWidget* w)
{
    // The answers are queued before the key press, because the boxes open and close inside press.
    boxes.expect("確定儲存此筆資料?", Answer::Yes).expect("資料儲存完畢!");
    press(w, Qt::Key_F8);
}

// The grid row of a user name (0: none).
int rowOf(grid::SheetGrid* g, const QString& name)
{
    // Grid rows count from 1, which leaves 0 free to mean that the name is not in the list.
    for (int r = 1; r <= g->maxRow(); ++r)
        if (g->cellText(r, 2) == name)
            return r;
    return 0;
}

// The thirteen cells of one row as text: the administrator mark, the name, then the eleven areas
// in order.
QStringList gridRow(grid::SheetGrid* g, int row)
{
    QStringList out;
    for (int c = 1; c <= 13; ++c)
        out << g->cellText(row, c);
    return out;
}

} // namespace

// Each private slot is one test with its own Fixture. Qt Test runs a slot ending in _data first
// and then calls the slot of the same name once for each of its rows.
class TestRightsdesk : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test and so before any window is made.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    // ---------------------------------------------------------------- editor

    void newUserPartialArea()
    {
        // An add with one area ticked and a single position taken out again, followed from the
        // boxes to the stored strings.
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeAdd);
        QVERIFY(w->fra權限設定->isVisible());
        QCOMPARE(w->cbo使用者名稱->count(), 2);
        QCOMPARE(w->cbo使用者名稱->itemText(0), QStringLiteral("王大明")); // by code, trimmed
        QCOMPARE(w->cbo使用者名稱->itemText(1), QStringLiteral("李小華"));
        QCOMPARE(QApplication::focusWidget(), w->cbo使用者名稱);
        // The field stays hidden in an add, and it is empty there too.
        QVERIFY(!w->txt管理者->isVisible());
        QCOMPARE(w->txt密碼->echoMode(), QLineEdit::Password);
        QCOMPARE(w->txt密碼->maxLength(), 15);
        QVERIFY(!w->txt密碼->testAttribute(Qt::WA_InputMethodEnabled));
        for (const auto& area : w->positionBoxes)
            for (QCheckBox* b : area)
                QVERIFY(!b->isChecked());
        // Typed with blanks around it; the rows are looked up below under the trimmed name.
        w->cbo使用者名稱->setEditText(" 李小華 ");
        w->areaBoxes[orvane::Area::製版作業]->click();
        for (QCheckBox* b : w->positionBoxes[orvane::Area::製版作業])
            QVERIFY(b->isChecked());
        // Index 2 is the third position, so the detail string expected below has its third
        // character as "0".
        w->positionBoxes[orvane::Area::製版作業][2]->click();
        QVERIFY(w->areaBoxes[orvane::Area::製版作業]->isChecked()); // position boxes change nothing else
        // ORVANE_GRAB names a folder; when it is set, a picture of the window is saved there. The
        // checks do not depend on it.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frm使用者設定.png");
        saveOk(boxes, w.get());
        QVERIFY(!w->isVisible());
        const QString u = QStringLiteral("李小華");
        // Nothing was entered for 管理者, and the stored row still carries a definite "N".
        QCOMPARE(f.value("使用者資料", "管理者", u).toString(), QStringLiteral("N"));
        QCOMPARE(f.value("使用者資料", "密碼", u).toString(), QString()); // empty boxes: empty password
        QCOMPARE(f.box(orvane::Area::製版作業, u), QStringLiteral("1"));
        QCOMPARE(f.detail(orvane::Area::製版作業, u), QStringLiteral("11011111"));
        // The flag sums up the area: "1" for all positions, "2" for some of them, "0" for none.
        // Seven of eight ticked gives "2".
        QCOMPARE(f.flag(orvane::Area::製版作業, u), QStringLiteral("2"));
        // Starts at 1 because 製版作業 is area 0. An area left alone is written out in full as zeros,
        // one for each position, and not left empty.
        for (int a = 1; a < orvane::kAreaCount; ++a) {
            const int n = orvane::RightsCatalog[size_t(a)].positionCount;
            QCOMPARE(f.box(a, u), QStringLiteral("0"));
            QCOMPARE(f.detail(a, u), QString(n, u'0'));
            QCOMPARE(f.flag(a, u), QStringLiteral("0"));
        }
        // One character a position, as many as the area has (not the twenty of the administrator).
        QCOMPARE(f.detail(orvane::Area::其它管理, u).size(), orvane::RightsCatalog[orvane::Area::其它管理].positionCount);
    }

    void passwordHashedAndKept()
    {
        // Saves a password in an add, then edits the same user without touching the password
        // boxes.
        Fixture f;
        testing::MsgResponder boxes;
        {
            auto w = openEditor(rightsdesk::kModeAdd);
            w->cbo使用者名稱->setEditText("王大明");
            // The leading blank is in both boxes, so they match, and it is gone from what is
            // hashed: the check below verifies "abc".
            w->txt密碼->setText(" abc");
            w->txt確認密碼->setText(" abc");
            saveOk(boxes, w.get());
        }
        const QString stored = f.value("使用者資料", "密碼", "王大明").toString();
        QVERIFY(orvane::IsPasswordHash(stored));
        QVERIFY(orvane::VerifyPassword(stored, "abc"));
        // The plain password must not appear anywhere inside the stored text.
        QVERIFY(!stored.contains("abc"));
        {
            // 修改: the boxes open empty, and an empty pair keeps the stored hash
            auto w = openEditor(rightsdesk::kModeEdit, "王大明");
            QCOMPARE(w->cbo使用者名稱->currentText(), QStringLiteral("王大明"));
            QCOMPARE(w->txt密碼->text(), QString());
            QCOMPARE(w->txt確認密碼->text(), QString());
            saveOk(boxes, w.get());
        }
        // The whole stored string is compared, so even a new hash of the same password would fail
        // here.
        QCOMPARE(f.value("使用者資料", "密碼", "王大明").toString(), stored);
    }

    // A new password ends the tickets of the user's sign-ins; a save that keeps the
    // password, and the other users' tickets, leave them.
    void passwordChangeDropsTickets()
    {
        // Two users with a ticket each, so that a save that dropped everybody's tickets would
        // show.
        Fixture f;
        f.user("甲", "N", "1", "11111111");
        f.user("乙", "N", "1", "11111111");
        QString mine, other;
        {
            db::Connection c = f.data.open();
            mine = orvane::MintTicket(c, "甲");
            other = orvane::MintTicket(c, "乙");
        }
        testing::MsgResponder boxes;
        // A successful save closes the editor, so each save opens a new one.
        const auto save = [&](const QString& password) {
            auto w = openEditor(rightsdesk::kModeEdit, "甲");
            w->txt密碼->setText(password);
            w->txt確認密碼->setText(password);
            saveOk(boxes, w.get());
        };
        // Both boxes empty: the password is kept, and the ticket still verifies afterwards.
        save(QString());
        {
            db::Connection c = f.data.open();
            QVERIFY(orvane::VerifyTicket(c, mine, "甲"));
        }
        save("new");
        db::Connection c = f.data.open();
        QVERIFY(!orvane::VerifyTicket(c, mine, "甲"));
        // The ticket does not merely fail to verify; its row is gone.
        QCOMPARE(f.count("登入憑證", "甲"), 0);
        QVERIFY(orvane::VerifyTicket(c, other, "乙"));
    }

    void refusedBeforeWriting()
    {
        // Three refusals one after another in the same editor, which each of them has to leave
        // open.
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeAdd);
        w->cbo使用者名稱->setEditText("王大明");
        w->txt密碼->setText("abc");
        // Differs from the first entry by a trailing blank only; the comparison is made before any
        // trimming.
        w->txt確認密碼->setText("abc ");
        boxes.expect("密碼與確認密碼不符合! 請重新輸入密碼!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(w->txt密碼->text(), QString());
        QCOMPARE(w->txt確認密碼->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->txt密碼);

        // The refusal above emptied both password boxes. They match now, so the save gets as far
        // as the name check.
        w->cbo使用者名稱->setEditText("  ");
        boxes.expect("「使用者名稱」欄位不可為空白!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));

        w->cbo使用者名稱->setEditText("王大明");
        // The last way out before the write: the answer No. This round goes through the save
        // button instead of F8.
        boxes.expect("確定儲存此筆資料?", Answer::No);
        w->saveAction->trigger();
        QVERIFY(w->isVisible());
        // Counted in both tables, since a save writes a row in each.
        QCOMPARE(f.count("使用者資料", "王大明"), 0);
        QCOMPARE(f.count("使用者資料明細", "王大明"), 0);
    }

    void renameOntoExistingName()
    {
        // The two users have different rights, so the details at the end show whether either row
        // was touched by the refused rename.
        Fixture f;
        f.user("甲", "N", "1", "11111111");
        f.user("乙", "N", "0", "00000000");
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "甲");
        QCOMPARE(w->OpenedUserName(), QStringLiteral("甲"));
        w->cbo使用者名稱->setEditText("乙");
        // The name clash comes to light only in the write, so the save question is still asked
        // first.
        boxes.expect("確定儲存此筆資料?", Answer::Yes).expect("使用者名稱重複!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        // The editor stays open with the entries, so another name can be tried.
        QVERIFY(w->isVisible());
        // Both rows of 甲 must still be there under the old name: the refused write leaves no half
        // of the rename behind.
        QCOMPARE(f.count("使用者資料", "甲"), 1);
        QCOMPARE(f.count("使用者資料明細", "甲"), 1);
        QCOMPARE(f.detail(orvane::Area::製版作業, "甲"), QStringLiteral("11111111"));
        QCOMPARE(f.detail(orvane::Area::製版作業, "乙"), QStringLiteral("00000000"));
    }

    void renameCarriesBothRowsAndDropsTickets()
    {
        Fixture f;
        // The first and third positions set out of eight, with the matching flag "2".
        f.user("甲", "N", "2", "10100000");
        QString ticket;
        {
            db::Connection c = f.data.open();
            ticket = orvane::MintTicket(c, "甲");
        }
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "甲");
        // the stored string shown: the area box ticked, then each position as stored
        QVERIFY(w->areaBoxes[orvane::Area::製版作業]->isChecked());
        const auto& job = w->positionBoxes[orvane::Area::製版作業];
        // Ticking the area box ticks all eight positions, so the unticked second and eighth show
        // that the detail string was applied after it.
        QVERIFY(job[0]->isChecked() && !job[1]->isChecked() && job[2]->isChecked() && !job[7]->isChecked());
        w->cbo使用者名稱->setEditText("丙");
        saveOk(boxes, w.get());
        QCOMPARE(f.count("使用者資料", "甲"), 0);
        QCOMPARE(f.count("使用者資料明細", "甲"), 0);
        // The rights go along unchanged, though nothing but the name was edited.
        QCOMPARE(f.detail(orvane::Area::製版作業, "丙"), QStringLiteral("10100000"));
        QCOMPARE(f.flag(orvane::Area::製版作業, "丙"), QStringLiteral("2"));
        QCOMPARE(f.count("登入憑證", "甲"), 0);
        db::Connection c = f.data.open();
        QVERIFY(!orvane::VerifyTicket(c, ticket, "甲"));
        // The ticket is not carried over to the new name either: after a rename the user has to
        // sign in again.
        QVERIFY(!orvane::VerifyTicket(c, ticket, "丙"));
    }

    void missingDetailRowIsCreated()
    {
        Fixture f;
        // A row in 使用者資料 alone, with no partner in 使用者資料明細 and no area flags.
        f.data.open().exec(R"(insert into "使用者資料" ("管理者", "使用者", "密碼") values ('N', '丁', ''))");
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "丁");
        // With no detail row to read, the editor opens with all its boxes clear.
        for (QCheckBox* b : w->findChildren<QCheckBox*>())
            QVERIFY(!b->isChecked());
        w->areaBoxes[orvane::Area::系統維護]->click();
        saveOk(boxes, w.get());
        // The save has to insert the detail row here, where other edits change an existing one.
        // The same save also sets the flag in the user row that was there before.
        QCOMPARE(f.count("使用者資料明細", "丁"), 1);
        QCOMPARE(f.detail(orvane::Area::系統維護, "丁"), QStringLiteral("1111"));
        QCOMPARE(f.flag(orvane::Area::系統維護, "丁"), QStringLiteral("1"));
        QCOMPARE(f.value("使用者資料", "管理者", "丁").toString(), QStringLiteral("N"));
    }

    void ownAdministratorRowAllRightsAndRename()
    {
        Fixture f;
        // Stored without any rights, so the ticks seen below cannot come from the database.
        f.user(kAdmin, "Y", "0", "00000000");
        {
            db::Connection c = f.data.open();
            // Kept until the rename in the second half, which has to remove it.
            orvane::MintTicket(c, kAdmin);
        }
        testing::MsgResponder boxes;
        {
            auto w = openEditor(rightsdesk::kModeEdit, kAdmin);
            // The frame is hidden, but its boxes still exist and are ticked; the save reads them
            // like any others.
            QVERIFY(!w->fra權限設定->isVisible());
            for (QCheckBox* b : w->findChildren<QCheckBox*>())
                QVERIFY(b->isChecked());
            saveOk(boxes, w.get());
        }
        // Saving his own row gives the administrator every position of every area, whatever was
        // stored before.
        for (int a = 0; a < orvane::kAreaCount; ++a) {
            QCOMPARE(f.detail(a, kAdmin), QString(orvane::RightsCatalog[size_t(a)].positionCount, u'1'));
            QCOMPARE(f.box(a, kAdmin), QStringLiteral("1"));
            QCOMPARE(f.flag(a, kAdmin), QStringLiteral("1"));
        }
        QCOMPARE(f.value("使用者資料", "管理者", kAdmin).toString(), QStringLiteral("Y"));
        // Saved under the same name, so the session's name stays as it was.
        QCOMPARE(orvane::ctx.CurrentAdmin, kAdmin);

        // he renames himself: the session follows, and the list still refuses his delete
        {
            // A new editor, opened for the name the session still holds; the frame is hidden and
            // everything ticked once more.
            auto w = openEditor(rightsdesk::kModeEdit, kAdmin);
            w->cbo使用者名稱->setEditText("總管");
            saveOk(boxes, w.get());
        }
        // Both names of the session follow the rename.
        QCOMPARE(orvane::ctx.CurrentUser, QStringLiteral("總管"));
        QCOMPARE(orvane::ctx.CurrentAdmin, QStringLiteral("總管"));
        QCOMPARE(f.count("登入憑證", kAdmin), 0);
        auto list = openList();
        QCOMPARE(list->fml資料->cellText(1, 2), QStringLiteral("總管"));
        list->fml資料->setCurrentCell(1, 2);
        // The question comes first and the refusal only after Yes.
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("此使用者是系統管理者, 所以無法刪除!");
        list->button("del")->trigger();
        QCOMPARE(boxes.last().title, QStringLiteral("刪除訊息"));
        QCOMPARE(f.count("使用者資料", "總管"), 1);
    }

    // Editing another administrator leaves the signed-in one the session's user.
    void otherAdministratorEditedSessionStays()
    {
        // Two administrators: one is signed in, the other is renamed.
        Fixture f;
        f.user(kAdmin, "Y");
        f.user("副管", "Y", "2", "10000000");
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "副管");
        // The other administrator's mark does not make this the signed-in user's own row, so the
        // rights can be seen and edited.
        QVERIFY(w->fra權限設定->isVisible());
        QCOMPARE(w->txt管理者->text(), QStringLiteral("Y"));
        w->cbo使用者名稱->setEditText("副總管");
        saveOk(boxes, w.get());
        // The edited user is marked "Y" too, so it is the opened name alone that keeps the session
        // from taking over the new name.
        QCOMPARE(orvane::ctx.CurrentUser, kAdmin);
        QCOMPARE(orvane::ctx.CurrentAdmin, kAdmin);
        QCOMPARE(f.value("使用者資料", "管理者", "副總管").toString(), QStringLiteral("Y"));
        QCOMPARE(f.flag(orvane::Area::製版作業, "副總管"), QStringLiteral("2")); // derived, not all "1"
    }

    void userDeletedElsewhereWritesNothing()
    {
        // The user disappears from both tables while the editor is open on it.
        Fixture f;
        f.user("戊", "N");
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "戊");
        {
            db::Connection c = f.data.open();
            c.exec(R"(delete from "使用者資料" where "使用者" = '戊')");
            c.exec(R"(delete from "使用者資料明細" where "使用者" = '戊')");
        }
        // A deleted user brings a plain refusal, not the conflict box with its three answers.
        boxes.expect("確定儲存此筆資料?", Answer::Yes).expect("此筆資料已不存在, 無法更新!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        // The entries stay on the screen after the refusal.
        QVERIFY(w->isVisible());
        QCOMPARE(f.count("使用者資料明細", "戊"), 0); // no orphan detail row
        QCOMPARE(f.count("使用者資料", "戊"), 0);
    }

    // Another workstation changes the user after the editor showed it; this one ticks
    // 系統維護 and saves.
    void editorMeetsAnotherWorkstationsChange_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("answer"); // the conflict box's; 0: no box
        QTest::addColumn<QString>("detail"); // 製版作業細部 stored afterwards
        QTest::addColumn<QString>("maintenance"); // 系統維護's box stored afterwards
        // Changes the detail row only and leaves the flag in 使用者資料 as it was, so the difference
        // has to be found in the second table.
        const QString rights = R"(update "使用者資料明細" set "製版作業細部" = '00000000' where "使用者" = '乙')";
        QTest::newRow("nobody else") << QString() << 0 << "11111111" << "1";
        // A change to 丙 must not count: only the rows of the edited user are compared.
        QTest::newRow("another user changed") << QString(R"(update "使用者資料" set "製版作業權限" = '0' where "使用者" = '丙')")
                                              << 0 << "11111111" << "1";
        // The editor still holds the eight ticks it loaded, so writing over turns the other
        // workstation's zeros back into "11111111".
        QTest::newRow("是: written over") << rights << int(Answer::Yes) << "11111111" << "1";
        // The maintenance column is expected empty, not "0": the fixture never filled it, and a
        // save that is called off writes nothing.
        QTest::newRow("否: the stored user shown") << rights << int(Answer::No) << "00000000" << "";
        QTest::newRow("取消: back to the editor") << rights << int(Answer::Cancel) << "00000000" << "";
        // The counterpart to the rows above: the detail is untouched and the flag in 使用者資料 alone
        // brings up the box.
        QTest::newRow("the user row changed")
            << QString(R"(update "使用者資料" set "製版作業權限" = '0' where "使用者" = '乙')") << int(Answer::Cancel)
            << "11111111" << "";
    }
    void editorMeetsAnotherWorkstationsChange()
    {
        QFETCH(QString, between);
        QFETCH(int, answer);
        QFETCH(QString, detail);
        QFETCH(QString, maintenance);
        Fixture f;
        f.user("乙", "N");
        f.user("丙", "N");
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeEdit, "乙");
        // An entry of this editor's own, not yet saved; what becomes of it tells the three answers
        // apart.
        w->areaBoxes[orvane::Area::系統維護]->click();
        // Runs after the editor has read the user and before it saves, which is the gap the
        // conflict check covers.
        if (!between.isEmpty())
            f.data.open().exec(between);

        boxes.expect("確定儲存此筆資料?", Answer::Yes);
        // Queued by its answer alone; the text and title of the conflict box are checked once the
        // save has run.
        if (answer != 0)
            boxes.answer(Answer(answer));
        // The saved message follows only if the write went through, without a conflict or written
        // over with Yes.
        if (answer == 0 || answer == int(Answer::Yes))
            boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.pending(), 0);
        if (answer != 0) {
            // Box 0 is the save question, so the conflict box is number 1.
            QVERIFY(boxes.boxes().at(1).text.startsWith("這筆資料在您修改期間已被其他工作站變更。"));
            QCOMPARE(boxes.boxes().at(1).title, QStringLiteral("使用者設定"));
        }
        QCOMPARE(f.detail(orvane::Area::製版作業, "乙"), detail);
        QCOMPARE(f.box(orvane::Area::系統維護, "乙"), maintenance);
        const bool saved = answer == 0 || answer == int(Answer::Yes);
        QCOMPARE(w->isVisible(), !saved);
        if (answer == int(Answer::No)) {
            // The stored rights in the boxes, the ticked box dropped; a save now asks nothing more.
            QVERIFY(!w->areaBoxes[orvane::Area::系統維護]->isChecked());
            QVERIFY(!w->positionBoxes[orvane::Area::製版作業][0]->isChecked());
            // The reload also renewed the image the save compares with; with the old one the
            // conflict box would come up again.
            saveOk(boxes, w.get());
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(!w->isVisible());
        } else if (answer == int(Answer::Cancel)) {
            // Cancel leaves the editor's own tick in place, ready for another try.
            QVERIFY(w->areaBoxes[orvane::Area::系統維護]->isChecked());
        }
    }

    void escClosesWithoutQuestion()
    {
        // Escape drops a typed name without a question and without a row being written.
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openEditor(rightsdesk::kModeAdd);
        w->cbo使用者名稱->setEditText("王大明");
        press(w.get(), Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.count("使用者資料", "王大明"), 0);
    }

    // ---------------------------------------------------------------- list

    void listCellsAndOrder()
    {
        // Entered as B, A and then the administrator, the reverse of the order the list has to
        // show.
        Fixture f;
        f.user("B", "N", "2");
        f.user("A", "N", "0");
        f.user(kAdmin, "Y", "1");
        {
            db::Connection c = f.data.open();
            // No where clause: all three users get these flags. In the list "1" shows as Y, "2" as
            // * and "0" as an empty cell.
            c.exec(R"(update "使用者資料" set "生產管理權限" = '1', "帳務管理權限" = '2', "物料管理權限" = '0')");
        }
        testing::MsgResponder boxes;
        auto w = openList();
        QCOMPARE(w->windowTitle(), QStringLiteral("Rightsdesk"));
        grid::SheetGrid* g = w->fml資料;
        QCOMPARE(g->maxRow(), 3);
        QCOMPARE(g->columnHeading(1), QStringLiteral("管理者"));
        QCOMPARE(g->columnHeading(13), QStringLiteral("維護"));
        QCOMPARE(g->rowHeightTw(1), 400);
        // The administrator comes first with the mark V. The areas that were never filled in show
        // as empty, just like a "0".
        QCOMPARE(gridRow(g, 1), (QStringList{"V", kAdmin, "Y", "Y", "*", "", "", "", "", "", "", "", ""}));
        QCOMPARE(gridRow(g, 2), (QStringList{"", "A", "", "Y", "*", "", "", "", "", "", "", "", ""}));
        QCOMPARE(gridRow(g, 3), (QStringList{"", "B", "*", "Y", "*", "", "", "", "", "", "", "", ""}));
        QCOMPARE(w->lbl查詢名稱->text(), QStringLiteral("「Y」=有全部權限，「 *」=有部份權限，「  」=無任何權限"));
        QCOMPARE(w->button("add")->text(), QStringLiteral("   新增   "));
        for (const char* k : {"add", "edit", "del", "exit"})
            QVERIFY(w->button(k)->isEnabled());
        // read-only: an edit is refused before it begins
        g->setCurrentCell(2, 2);
        g->startEdit();
        QVERIFY(!g->isEditing());
        QCOMPARE(g->cellText(2, 2), QStringLiteral("A"));
        // Moving the current cell moves the highlighted row along.
        QCOMPARE(w->HighlightedRow(), 2);
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmRightsdesk.png");
        press(w.get(), Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
    }

    void nonAdministratorOnlyExits()
    {
        Fixture f;
        f.user("A", "N");
        orvane::ctx.CurrentUser = "A";
        // An empty CurrentAdmin is what makes this session that of an ordinary user; the name in
        // CurrentUser is not enough to tell.
        orvane::ctx.CurrentAdmin.clear();
        testing::MsgResponder boxes;
        auto w = openList();
        // The list itself is still filled; only the buttons that change something are disabled.
        QCOMPARE(w->fml資料->maxRow(), 1);
        QVERIFY(!w->button("add")->isEnabled());
        QVERIFY(!w->button("edit")->isEnabled());
        QVERIFY(!w->button("del")->isEnabled());
        QVERIFY(w->button("exit")->isEnabled());
    }

    void deleteUserWithRowsAndTickets()
    {
        Fixture f;
        f.user(kAdmin, "Y");
        // The apostrophe would break any statement that put the name straight into its text.
        f.user("O'Brien", "N");
        f.user("副管", "Y");
        {
            db::Connection c = f.data.open();
            orvane::MintTicket(c, "O'Brien");
        }
        testing::MsgResponder boxes;
        auto w = openList();
        // administrators first, each group by name
        QCOMPARE(w->fml資料->cellText(1, 2), QStringLiteral("副管"));
        QCOMPARE(w->fml資料->cellText(2, 2), kAdmin);
        QCOMPARE(w->fml資料->cellText(3, 2), QStringLiteral("O'Brien"));
        w->fml資料->setCurrentCell(3, 2);
        // First the answer No, which has to leave the rows alone, then the same delete with Yes.
        boxes.expect("確定要刪除此筆資料?", Answer::No);
        w->button("del")->trigger();
        QCOMPARE(f.count("使用者資料", "O'Brien"), 1);
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        w->button("del")->trigger();
        QCOMPARE(boxes.last().title, QStringLiteral("資料刪除"));
        QCOMPARE(f.count("使用者資料", "O'Brien"), 0);
        QCOMPARE(f.count("使用者資料明細", "O'Brien"), 0);
        QCOMPARE(f.count("登入憑證", "O'Brien"), 0);
        // The list has read the table again, so rows found before the delete may have moved.
        QCOMPARE(w->fml資料->maxRow(), 2);
        // another administrator's row is no protected row
        w->fml資料->setCurrentCell(rowOf(w->fml資料, "副管"), 2);
        // The row was looked up by name because of that reload.
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
        w->button("del")->trigger();
        QCOMPARE(f.count("使用者資料", "副管"), 0);
    }

    // Another workstation changes a user after the list showed it; this one deletes it.
    void deleteMeetsAnotherWorkstationsChange_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("answer"); // the conflict box's; 0: no box
        QTest::addColumn<int>("left");   // the user's rows of 使用者資料 afterwards
        QTest::addColumn<QString>("mark"); // the list's 製版 cell of the user afterwards
        // Changes a flag that the list shows, unlike the detail string in the second row of data.
        const QString flag = R"(update "使用者資料" set "製版作業權限" = '0' where "使用者" = '辛')";
        QTest::newRow("nobody else") << QString() << 0 << 0 << QString();
        // The list does not read the detail string, so this change brings no box and the delete
        // goes through.
        QTest::newRow("its rights detail changed: not in the list")
            << QString(R"(update "使用者資料明細" set "製版作業細部" = '0' where "使用者" = '辛')") << 0 << 0 << QString();
        QTest::newRow("是: deleted all the same") << flag << int(Answer::Yes) << 0 << QString();
        // The user stays, and the list read again shows the new flag "0" as an empty cell.
        QTest::newRow("否: the list read again") << flag << int(Answer::No) << 1 << QString();
        // The list is not read again, so the cell keeps its old Y although "0" is stored by now.
        QTest::newRow("取消: the list as it was") << flag << int(Answer::Cancel) << 1 << "Y";
    }
    void deleteMeetsAnotherWorkstationsChange()
    {
        QFETCH(QString, between);
        QFETCH(int, answer);
        QFETCH(int, left);
        QFETCH(QString, mark);
        Fixture f;
        f.user(kAdmin, "Y");
        f.user("辛", "N");
        testing::MsgResponder boxes;
        auto w = openList();
        if (!between.isEmpty())
            f.data.open().exec(between);
        // The row is found in the list as it was read before the change, so the delete starts from
        // outdated values.
        w->fml資料->setCurrentCell(rowOf(w->fml資料, "辛"), 2);
        boxes.expect("確定要刪除此筆資料?", Answer::Yes);
        if (answer != 0)
            boxes.answer(Answer(answer));
        if (answer == 0 || answer == int(Answer::Yes))
            boxes.expect("資料刪除完畢!");
        w->button("del")->trigger();
        QCOMPARE(boxes.pending(), 0);
        if (answer != 0) {
            // The delete has a wording of its own that asks whether to delete all the same, and
            // the box carries the list window's title.
            QVERIFY(boxes.boxes().at(1).text.contains("仍要刪除嗎？"));
            QCOMPARE(boxes.boxes().at(1).title, QStringLiteral("Rightsdesk"));
        }
        QCOMPARE(f.count("使用者資料", "辛"), left);
        // Both tables must agree: the user is gone from both or still in both.
        QCOMPARE(f.count("使用者資料明細", "辛"), left);
        const int row = rowOf(w->fml資料, "辛");
        // The list has to match the table in all five cases, whether or not it was read again.
        QCOMPARE(row != 0, left != 0);
        if (row != 0)
            QCOMPARE(w->fml資料->cellText(row, 3), mark);
    }

    void deleteOfUserGoneMeanwhile()
    {
        Fixture f;
        f.user(kAdmin, "Y");
        f.user("己", "N");
        testing::MsgResponder boxes;
        auto w = openList();
        // Removes the user row alone; the detail row stays behind to show whether the refused
        // delete undid its own work.
        f.data.open().exec(R"(delete from "使用者資料" where "使用者" = '己')");
        w->fml資料->setCurrentCell(rowOf(w->fml資料, "己"), 2);
        boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("此筆資料已不存在, 無法刪除!");
        w->button("del")->trigger();
        QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
        // The refusal still brings a reload, so the vanished user leaves the list.
        QCOMPARE(w->fml資料->maxRow(), 1); // reloaded
        QCOMPARE(f.count("使用者資料明細", "己"), 1); // rolled back with the refusal
    }

    void editFromTheListThenReload()
    {
        Fixture f;
        f.user(kAdmin, "Y");
        f.user("庚", "N", "0", "00000000");
        testing::MsgResponder boxes;
        auto w = openList();
        // The cell lies in the mark column: the row decides which user is edited, not the column.
        w->fml資料->setCurrentCell(rowOf(w->fml資料, "庚"), 1);
        testing::ModalDriver dialogs;
        // The edit button runs the editor modally and returns only when it has closed, so the
        // steps to take inside are queued beforehand.
        dialogs.next("frm使用者設定", [&](QDialog& d) {
            // A static_cast because the editor class has no Q_OBJECT macro, which qobject_cast
            // needs.
            auto& e = static_cast<frm使用者設定&>(d);
            QCOMPARE(e.cbo使用者名稱->currentText(), QStringLiteral("庚"));
            QVERIFY(!w->Toolbar1->isEnabled()); // the list waits
            e.areaBoxes[orvane::Area::系統維護]->click();
            saveOk(boxes, &e);
        });
        w->button("edit")->trigger();
        // Shows that the dialog really opened; otherwise the checks inside the lambda would be
        // skipped without a word.
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(w->Toolbar1->isEnabled());
        // Column 13 is the last of the eleven areas. Ticking the area box ticked all its
        // positions, hence Y and not *.
        QCOMPARE(w->fml資料->cellText(rowOf(w->fml資料, "庚"), 13), QStringLiteral("Y"));
        // an add closed without saving reloads what is stored
        dialogs.next("frm使用者設定", [](QDialog& d) { press(&d, Qt::Key_Escape); });
        w->button("add")->trigger();
        QCOMPARE(w->fml資料->maxRow(), 2);
    }

    // The reload after an add holds one row more than the list did: the new row is filled,
    // and 修改 on it opens the new user.
    void addThenEditTheNewRow()
    {
        Fixture f;
        f.user(kAdmin, "Y");
        testing::MsgResponder boxes;
        auto w = openList();
        // The starting size, against which the growth by one row is measured below.
        QCOMPARE(w->fml資料->maxRow(), 1);
        testing::ModalDriver dialogs;
        dialogs.next("frm使用者設定", [&](QDialog& d) {
            auto& e = static_cast<frm使用者設定&>(d);
            e.cbo使用者名稱->setEditText("王大明");
            e.areaBoxes[orvane::Area::製版作業]->click();
            saveOk(boxes, &e);
        });
        w->button("add")->trigger();
        QCOMPARE(dialogs.pending(), 0);
        grid::SheetGrid* g = w->fml資料;
        QCOMPARE(g->maxRow(), 2);
        // The new user carries no mark and so stands below the administrator, in row 2. One area
        // is ticked in full, and the zeros of the others show as empty cells.
        QCOMPARE(gridRow(g, 2), (QStringList{"", "王大明", "Y", "", "", "", "", "", "", "", "", "", ""}));
        g->setCurrentCell(2, 2);
        dialogs.next("frm使用者設定", [&](QDialog& d) {
            auto& e = static_cast<frm使用者設定&>(d);
            // The editor must open on the user now in row 2, which did not exist when the list was
            // first read.
            QCOMPARE(e.cbo使用者名稱->currentText(), QStringLiteral("王大明"));
            QVERIFY(e.areaBoxes[orvane::Area::製版作業]->isChecked());
            // Closed without saving: what counts here is which user was opened.
            press(&d, Qt::Key_Escape);
        });
        w->button("edit")->trigger();
        QCOMPARE(dialogs.pending(), 0);
    }

    void emptyTableEmptyList()
    {
        // The fixture adds employees but no users, so the list has nothing to show. That is no
        // error: no rows and no message box.
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openList();
        QCOMPARE(w->fml資料->maxRow(), 0);
        QCOMPARE(boxes.count(), 0);
    }
};

// TestRightsdesk declares Q_OBJECT inside a .cpp, so the moc file included below is needed;
// without it the class has no meta-object and does not link.
QTEST_MAIN(TestRightsdesk)
#include "tst_rightsdesk.moc"
