// The main menu: pages and menus opened by the area flags, items refused by the detail
// strings, the pictures of the items, the windows opened once, the programs started and
// the exit question.
#include "fixture.h"

#include "mainpanel/frmabout.h"
#include "mainpanel/frmmainpanel.h"
#include "mainpanel/hotlabel.h"
#include "shared/core/session/menutable.h"
#include "mainpanel/menuwindows.h"
#include "mainpanel/pictures.h"
#include "mainpanel/signin.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/hooks.h"
#include "shared/lookups/passwordprompt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace mainpanel;
using mptest::Boxes;
using mptest::DataFolder;
using mptest::Modals;

namespace {

// The whole text of the refusal box. The tests compare it exactly, down to the ASCII exclamation
// mark, so a change of wording in the menu has to be made here too.
const QString kRefused = QStringLiteral("你的權限無法使用該項功能!");

// Finds a page by its name, so the tests don't depend on the order of the page table. It gives -1
// for an unknown name, and callers use the result directly as an index, so the name must be one
// the table holds.
int pageIndex(const QString& name)
{
    for (int i = 0; i < kPageCount; ++i)
        if (MenuPages()[size_t(i)].name == name)
            return i;
    return -1;
}

// Takes over the global startProgram hook for as long as it lives and records each start instead
// of running it. Returning true tells the menu that the start succeeded. The hook holds a pointer
// to this object, so the object must stay where it was made until the destructor puts the earlier
// hook back.
struct Started {
    QStringList programs;
    QList<QStringList> arguments;
    StartProgramHook previous;
    Started()
    {
        // Kept before the hook is replaced, since the destructor has nothing else to restore from.
        previous = startProgram;
        startProgram = [this](const QString& p, const QStringList& a, QString*) {
            programs << p;
            arguments << a;
            return true;
        };
    }
    ~Started() { startProgram = previous; }
};

// A program file of that name in the program folder, as the installation has it.
void installProgram(const mptest::DataFolder& f, const QString& name)
{
    QFile file(f.data.programFolder() + u'/' + name);
    // A failed check in a helper returns from the helper only: the test goes on, already marked as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Adds the owner's execute bit to the permissions the new file already has, so that it counts
    // as a program and not just as a file.
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
}

// Closes and deletes what is still open, going by the registered names. The direct delete makes
// the window go at once, without waiting for the event loop; Qt drops events still posted to a
// deleted object, so a deferred delete queued by close() does no harm.
void closeMenuWindows()
{
    for (const QString& name : KnownMenuWindows())
        if (QWidget* w = OpenMenuWindow(name)) {
            w->close();
            delete w;
        }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share the global ctx, the startProgram hook and the table of
// menu windows, so whatever a test replaces there has to be put back before the next one.
class TestMenu : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and every data row, also after a failed one. Windows opened from the
    // menu can outlive the main window, as closeButtonAsks shows, and would otherwise be found
    // open by the next test.
    void cleanup() { closeMenuWindows(); }

    // ------------------------------------------------------------ the rights table

    void itemRights_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("allowed");   // one character per position 1..9
        // Empty and short are different cases: an empty string refuses positions 1 to 8, while a
        // string that merely ends too early allows the positions past its end. The exit item at 9
        // is allowed in both.
        QTest::newRow("empty string refuses all, exit stays") << "製版作業" << "" << "000000001";
        // Characters 1, 2 and 4 are 1 and character 3 is 0; positions 5 to 8 lie past the end and
        // are allowed, which gives 110111111.
        QTest::newRow("1101 refuses position 3") << "製版作業" << "1101" << "110111111";
        QTest::newRow("all refused by zeros") << "生產管理" << "00000000" << "000000001";
        QTest::newRow("position 8") << "帳務管理" << "11111110" << "111111101";
        QTest::newRow("short string allows beyond") << "物料管理" << "0" << "011111111";
        // 其它管理: the customer invoice register on the fifth character, the vendor's on the sixth.
        QTest::newRow("其它管理 fifth 0") << "其它管理" << "11110" << "111101111";
        // Five characters, all 1: the sixth position lies past the end and is allowed as well.
        QTest::newRow("其它管理 fifth 1") << "其它管理" << "11111" << "111111111";
        QTest::newRow("其它管理 sixth 0") << "其它管理" << "111110" << "111110111";
        // The fifth character refuses position 5 while the sixth allows position 6, so the two
        // registers are shown to be judged separately.
        QTest::newRow("其它管理 only fifth 0 of six") << "其它管理" << "111101" << "111101111";
    }

    // Asks ActionAllowed directly, without a window, for each item of one page and joins the
    // answers into a string of the same form as the expected one.
    void itemRights()
    {
        QFETCH(QString, page);
        QFETCH(QString, detail);
        QFETCH(QString, allowed);
        const MenuPage& p = MenuPages()[size_t(pageIndex(page))];
        // A context of its own, not the global ctx: only the string of this page's area is filled,
        // so an item judged by another area's string would meet an empty one.
        SignInContext c;
        c.DetailRights[size_t(p.area)] = detail;
        // Gets one character per item in table order, so index i stands for place i + 1 and a
        // failed compare shows which item was judged differently.
        QString got;
        for (const MenuAction& a : p.items)
            got += ActionAllowed(c, p.area, a) ? u'1' : u'0';
        // Empty positions count as allowed (they do nothing).
        for (int i = 0; i < kItemsPerPage; ++i)
            if (p.items[size_t(i)].kind == ActionKind::None)
                got[i] = allowed[i];
        QCOMPARE(got, allowed);
    }

    // Fills only the detail strings and then asks for every item of both tables. An area that the
    // fill left empty, or marked with 0 where an entry reads it, would fail here.
    void administratorAllowedEverything()
    {
        SignInContext c;
        ApplySignInAdministratorFill(c.DetailRights);
        for (const MenuPage& p : MenuPages())
            for (const MenuAction& a : p.items)
                QVERIFY(ActionAllowed(c, p.area, a));
        for (const AreaMenu& m : AreaMenus())
            for (const MenuAction& a : m.entries)
                QVERIFY(ActionAllowed(c, m.area, a));
    }

    void tablesAsTheMenuShowsThem()
    {
        // Every page ends in the exit item; the rights positions follow the places.
        for (const MenuPage& p : MenuPages()) {
            // Places count from 1 and indexes from 0, so index 8 is the ninth place, the one the
            // rights rows expect to stay allowed.
            QCOMPARE(p.items[8].kind, ActionKind::Back);
            for (int i = 0; i < 8; ++i)
                if (p.items[size_t(i)].kind != ActionKind::None)
                    QCOMPARE(p.items[size_t(i)].rightPos, i + 1);
        }
        QCOMPARE(MenuPages()[7].items[5].caption, QStringLiteral("Vendinvoice"));
        QCOMPARE(MenuPages()[7].items[5].rightPos, 6);
        const AreaMenu& pay = AreaMenus()[0];
        QCOMPARE(pay.entries.size(), size_t(11));
        // The positions run through all eleven entries without a break, including those shown in a
        // submenu. Entry index 4 has position 5, the first one of the submenu.
        for (int i = 0; i < 11; ++i)
            QCOMPARE(pay.entries[size_t(i)].rightPos, i + 1);
        // ProgramFileName gives the name with .EXE, whereas the path handed to startProgram ends
        // in the plain name, as programItemStartsWithLaunchLine checks.
        QCOMPARE(ProgramFileName(AreaMenus()[2].entries[0]), QStringLiteral("Companycard.EXE"));
        QCOMPARE(ProgramFileName(pay.entries[4]), QStringLiteral("Personnelbook.EXE"));
    }

    // ------------------------------------------------------------ the window

    void areaFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("0 closes") << "0" << false;
        QTest::newRow("1 opens") << "1" << true;
        QTest::newRow("2 opens") << "2" << true;
        // The opposite of the detail strings: an empty area flag opens the area, where an empty
        // detail string refuses its items. Of the values tried here only 0 closes.
        QTest::newRow("empty opens") << "" << true;
    }

    void areaFlags()
    {
        QFETCH(QString, flag);
        QFETCH(bool, enabled);
        DataFolder f;
        // All areas are opened first and then two get the flag under test, so a button disabled by
        // the wrong flag shows up. One of the two areas drives a page button, the other a menu.
        ctx.AreaRight.fill(QStringLiteral("1"));
        ctx.AreaRight[Area::帳務管理] = flag;
        ctx.AreaRight[Area::發票作業] = flag;
        frmMainpanel w;
        w.show();
        // Only the button of the changed area follows the row; each other page must stay enabled
        // whatever the flag is.
        for (int p = 0; p < kPageCount; ++p)
            QCOMPARE(w.pageButtons[size_t(p)]->isEnabled(), p == pageIndex(QStringLiteral("帳務管理")) ? enabled : true);
        QCOMPARE(w.m發票->menuAction()->isEnabled(), enabled);
        QVERIFY(w.m薪資->menuAction()->isEnabled());
        QVERIFY(w.m維護->menuAction()->isEnabled());
        QVERIFY(w.m離開->isEnabled());
        QVERIFY(w.m說明->menuAction()->isEnabled());
        // The rights view is fixed at the first activation.
        ctx.AreaRight[Area::帳務管理] = QStringLiteral("0");
        w.hide();
        w.show();
        // The flag in ctx is now 0. In the rows that open the area, a window that read it again on
        // show would disable the button here; in the row with 0 nothing changes.
        QCOMPARE(w.pageButtons[size_t(pageIndex(QStringLiteral("帳務管理")))]->isEnabled(), enabled);
    }

    void pagesAndStartScreen()
    {
        DataFolder f;
        // The site kind decides the edition text checked below. It is set, like the user, before
        // the window is made and shown.
        ctx.SiteKind = QStringLiteral("C");
        ctx.CurrentUser = QStringLiteral("王小明");
        frmMainpanel w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Orvane"));
        QCOMPARE(w.lbl版本->text(), QStringLiteral("Client Edition"));
        QCOMPARE(w.lbl資料庫路徑->toolTip(), f.data.dbPath());
        // The panels go in pairs, a caption followed by its value: 0 and 1 for the user, 2 for the
        // version, 3 for the caption of the date.
        QCOMPARE(w.panels[0]->text(), QStringLiteral("使用者名稱"));
        QCOMPARE(w.panels[1]->text(), QStringLiteral("王小明"));
        QVERIFY(w.panels[2]->text().startsWith(u'v'));
        QCOMPARE(w.panels[3]->text(), QStringLiteral("系統日期"));
        QVERIFY(w.imgMainpanel->isVisible());
        for (auto* img : w.Img功能)
            QVERIFY(!img->isVisible());

        // A real mouse click, so the connection from the button to the page change is tested too,
        // which a call of ChoosePage would skip.
        QTest::mouseClick(w.pageButtons[size_t(pageIndex(QStringLiteral("報價作業")))], Qt::LeftButton);
        QCOMPARE(w.CurrentPage, QStringLiteral("報價作業"));
        QVERIFY(!w.imgMainpanel->isVisible());
        // The page shows the items its table holds, and only those.
        const MenuPage& quotes = MenuPages()[size_t(pageIndex(QStringLiteral("報價作業")))];
        // The expected visibility is read from the table, so a page may gain or lose items without
        // a change here.
        for (int i = 0; i < kItemsPerPage; ++i)
            QCOMPARE(w.Img功能[size_t(i)]->isVisible(), quotes.items[size_t(i)].kind != ActionKind::None);
        QVERIFY(w.Img功能[0]->isVisible());

        // The exit item goes back to the start screen, without a rights test.
        Boxes boxes;
        QTest::mouseClick(w.Img功能[8], Qt::LeftButton);
        QVERIFY(w.CurrentPage.isEmpty());
        QVERIFY(w.imgMainpanel->isVisible());
        QVERIFY(boxes.log.empty());
    }

    void refusedItemShowsMessage()
    {
        DataFolder f;
        // The sixth character is 0 and the seventh is 1, so of two neighbouring items the first is
        // refused and the second is started.
        ctx.DetailRights[Area::基本資料] = QStringLiteral("11111011");
        // Both programs are put in place, so that the rights string is the only difference between
        // the two choices.
        installProgram(f, QStringLiteral("Bankbook"));
        installProgram(f, QStringLiteral("Markchart"));
        Started started;
        Boxes boxes;
        frmMainpanel w;
        w.show();
        w.ChoosePage(pageIndex(QStringLiteral("基本資料")));
        // ChooseItem counts places from 1, like the rights positions, whereas ChooseMenuEntry
        // counts menus and entries from 0.
        w.ChooseItem(6);   // Bankbook, refused
        QCOMPARE(boxes.texts(), QStringList{kRefused});
        QCOMPARE(boxes.log[0].title, QStringLiteral("訊息"));
        // The style holds icon and buttons in one number; the mask cuts out the icon part, so the
        // buttons don't disturb the compare.
        QCOMPARE(boxes.log[0].style & ui::IconMask, unsigned(ui::Exclamation));
        QVERIFY(started.programs.isEmpty());
        w.ChooseItem(7);   // Markchart, allowed
        QCOMPARE(started.programs.size(), 1);
        QVERIFY(started.programs[0].endsWith(QStringLiteral("/Markchart")));
    }

    void programItemStartsWithLaunchLine()
    {
        DataFolder f;
        ctx.CurrentUser = QStringLiteral("王小明");
        // An empty administrator must still appear on the line, as -AD= with nothing after it; the
        // check of the line's end below depends on that.
        ctx.CurrentAdmin = QString();
        ctx.CurrentEmployeeCode = QStringLiteral("E001");
        ctx.DetailRights.fill(QStringLiteral("1"));
        installProgram(f, QStringLiteral("Jobdesk"));
        Started started;
        frmMainpanel w;
        w.show();
        w.ChoosePage(pageIndex(QStringLiteral("製版作業")));
        QTest::mouseClick(w.Img功能[0], Qt::LeftButton);
        QCOMPARE(started.programs, QStringList{f.data.programFolder() + QStringLiteral("/Jobdesk")});
        // Joined with blanks, so that one compare covers the order of the last arguments as well
        // as their values.
        const QString line = started.arguments[0].join(u' ');
        QVERIFY(line.contains(QLatin1String(kLaunchToken)));
        QVERIFY(line.endsWith(QStringLiteral("-AD= -NAME=王小明 -ID=E001")));
        // The ticket is handed over in the environment variable of this name, as the launch tests
        // do it, and must not turn up among the arguments.
        QVERIFY(!line.contains(QStringLiteral("ORVANE_TICKET")));
    }

    void menuEntriesFollowTheirStrings()
    {
        DataFolder f;
        // Ten characters for eleven entries: position 9 is 0, position 10 is 1 and position 11
        // lies past the end. The entries chosen below cover a refused, an allowed and a missing
        // character.
        ctx.DetailRights[Area::薪資作業] = QStringLiteral("1111111101");
        ctx.DetailRights[Area::發票作業] = QString();
        Started started;
        Boxes boxes;
        frmMainpanel w;
        w.show();
        // Entry index 8 is rights position 9, the 0 in the string.
        w.ChooseMenuEntry(0, 8);   // 減項自訂項目, position 9
        QCOMPARE(boxes.texts(), QStringList{kRefused});
        QVERIFY(!OpenMenuWindow(QStringLiteral("frm減項自訂項目")));
        w.ChooseMenuEntry(0, 10);  // 薪資狀況表, beyond the string: allowed; it asks for employees first
        QVERIFY(OpenMenuWindow(QStringLiteral("frm薪資狀況表")));
        QCOMPARE(boxes.texts().value(1), QStringLiteral("請先新增「員工資料」!"));
        w.ChooseMenuEntry(0, 7);   // 加項自訂項目
        QVERIFY(OpenMenuWindow(QStringLiteral("frm加項自訂項目")));
        w.ChooseMenuEntry(1, 0);   // Invoprint with an empty string
        // Two refusals and the request for employees make three; opening 加項自訂項目 in between added
        // no box.
        QCOMPARE(boxes.log.size(), size_t(3));
        QVERIFY(started.programs.isEmpty());
        // The submenu holds positions 5 to 9.
        QMenu* sub = w.m薪資->findChild<QMenu*>(QStringLiteral("m薪資_Personnelbook"));
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 5);
        QCOMPARE(sub->actions().first()->text(), QStringLiteral("人事基本資料"));
    }

    void windowsOpenOnce()
    {
        DataFolder f;
        ctx.DetailRights.fill(QStringLiteral("1"));
        frmMainpanel w;
        w.show();
        w.ShowMenuForm(QStringLiteral("frm加項自訂項目"));
        QWidget* first = OpenMenuWindow(QStringLiteral("frm加項自訂項目"));
        QVERIFY(first && first->isVisible());
        w.ShowMenuForm(QStringLiteral("frm加項自訂項目"));
        QCOMPARE(OpenMenuWindow(QStringLiteral("frm加項自訂項目")), first);
        QCOMPARE(QApplication::topLevelWidgets().count(first), 1);
        // The opened window is not modal: the main window stays usable beside it.
        QVERIFY(w.isEnabled());
        // Closed, it is made anew the next time.
        first->close();
        // The window disappears only once the event loop has run, so the check is repeated for a
        // while instead of being made once.
        QTRY_VERIFY(!OpenMenuWindow(QStringLiteral("frm加項自訂項目")));
        w.ShowMenuForm(QStringLiteral("frm加項自訂項目"));
        // Only the presence of a window is checked, not that it differs from first: that pointer
        // may no longer lead to a live object, and a new window could get the same address.
        QVERIFY(OpenMenuWindow(QStringLiteral("frm加項自訂項目")));
    }

    // An action that fails is told in the suite's box, the engine's text behind its
    // details; the menu stays usable.
    void failedActionIsShown_data()
    {
        QTest::addColumn<bool>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        const db::Error lost = db::Error::fromEngine(QStringLiteral("server closed the connection unexpectedly"),
                                                     db::Error::Cause::ConnectionLost);
        // The expected text and detail come from the error object itself, so this row checks that
        // the box passes both on and not how db::Error words them.
        QTest::newRow("window, lost connection") << true << lost.message() << lost.detail();
        // A plain std::exception carries only its what() text, so the box must show that text with
        // an empty detail.
        QTest::newRow("program, other failure") << false << QStringLiteral("cannot start") << QString();
    }

    void failedActionIsShown()
    {
        QFETCH(bool, window);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        DataFolder f;
        ctx.DetailRights.fill(QStringLiteral("1"));
        installProgram(f, QStringLiteral("Jobdesk"));
        // Used here for its destructor: it keeps the real hook, the next statement replaces the
        // recording one with one that throws, and the real hook comes back at the end of the test.
        Started started;
        startProgram = [](const QString&, const QStringList&, QString*) -> bool {
            throw std::runtime_error("cannot start");
        };
        const QString about = QStringLiteral("frm關於系統");
        // Registering the name again replaces the maker of the window with one that throws, so the
        // failure comes from the opening itself.
        RegisterMenuWindow(about, [=]() -> QWidget* {
            throw db::Error(text, db::Error::Kind::Engine, db::Error::Cause::ConnectionLost, detail);
        });
        // Puts the real maker back even when a check fails and returns early; otherwise
        // aboutWindow, which runs later, would get the throwing one.
        const auto restore = qScopeGuard([&] { RegisterMenuWindow(about, [] { return new frm關於系統; }); });
        Boxes boxes;
        frmMainpanel w;
        w.show();
        if (window) {
            w.m說明->actions().first()->trigger();
        } else {
            w.ChoosePage(pageIndex(QStringLiteral("製版作業")));
            w.ChooseItem(1);
        }
        QCOMPARE(boxes.log.size(), size_t(1));
        QCOMPARE(boxes.log[0].text, text);
        QCOMPARE(boxes.log[0].title, QStringLiteral("錯誤"));
        QCOMPARE(boxes.log[0].style & ui::IconMask, unsigned(ui::Critical));
        QCOMPARE(boxes.log[0].detail, detail);
        // A failed opening must leave no entry behind, or the next choice would find a window that
        // was never made.
        QVERIFY(!OpenMenuWindow(about));
        QVERIFY(w.isEnabled());
        // No override cursor may be left over: had one been set for the start, an exception that
        // skipped its removal would leave it on the whole application.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void reportEntriesOpenOnlyBuiltWindows()
    {
        DataFolder f;
        ctx.DetailRights.fill(QStringLiteral("1"));
        Boxes boxes;
        frmMainpanel w;
        w.show();
        // Counted after the main window is shown, so that the difference at the end consists of
        // the report windows alone.
        const int before = QApplication::topLevelWidgets().size();
        w.ChoosePage(pageIndex(QStringLiteral("生產管理")));
        const MenuPage& page = MenuPages()[size_t(pageIndex(QStringLiteral("生產管理")))];
        size_t windows = 0;
        for (int pos = 1; pos <= kItemsPerPage; ++pos)
            if (page.items[size_t(pos - 1)].kind == ActionKind::Window) {
                w.ChooseItem(pos);
                ++windows;
            }
        // Without this, a page that had lost its windows would pass the checks below with nothing
        // tested.
        QVERIFY(windows > 0);
        // Every report window of this page is built: each opens (those with a code list
        // ask for customers or employees first, the data folder having none).
        std::vector<QPointer<QWidget>> opened;
        for (const MenuAction& a : page.items)
            if (a.kind == ActionKind::Window) {
                // Looked up only after all have been opened, so they must be open side by side; a
                // window that closed an earlier one would fail here.
                opened.emplace_back(OpenMenuWindow(a.target));
                QVERIFY2(opened.back(), qPrintable(a.target));
            }
        QCOMPARE(opened.size(), windows);
        QCOMPARE(QApplication::topLevelWidgets().size(), before + int(windows));
        for (const auto& b : boxes.log)
            QVERIFY2(b.text == u"請先新增「客戶資料」!" || b.text == u"請先新增「員工資料」!", qPrintable(b.text));
        for (QPointer<QWidget>& o : opened) {
            o->close();
            // The QPointer turns null when the window is deleted, so this waits for the real end
            // of the window and not just for its hiding.
            QTRY_VERIFY(o.isNull());
        }
        QVERIFY(w.isEnabled());
        // Each report window of the menu is reachable by its name once it registers.
        const QStringList names = MenuWindowNames();
        QVERIFY(names.contains(QStringLiteral("frm未做十字線明細")));
        QVERIFY(names.contains(QStringLiteral("frm薪資狀況表")));
        // The menu's windows are the built ones, each registered once.
        QStringList menu = names;
        menu.sort();
        // KnownMenuWindows has to give its names sorted for this to match. A window missing on one
        // side, or a name listed twice in the menu, makes the lists differ.
        QCOMPARE(menu, KnownMenuWindows());
        for (const QString& known : {QStringLiteral("frm密碼設定"), QStringLiteral("frm加項自訂項目"),
                                     QStringLiteral("frm減項自訂項目"), QStringLiteral("frm關於系統")})
            QVERIFY(IsMenuWindowKnown(known));
    }

    void hoverPictures()
    {
        DataFolder f;
        frmMainpanel w;
        w.show();
        w.ChoosePage(pageIndex(QStringLiteral("製版作業")));
        const QString folder = f.data.programFolder();
        // Compares the label's picture, pixel by pixel, with one fetched anew for the same item
        // and look. This works for drawn pictures too, as long as the same name and look give the
        // same drawing.
        auto looks = [&](int i, const QString& item, ItemLook look) {
            return w.Img功能[size_t(i)]->pixmap().toImage() == ItemPicture(folder, item, look).toImage();
        };
        QTest::mouseMove(w.Img功能[6]);
        QCOMPARE(w.HoveredItem, 6);
        QVERIFY(looks(6, QStringLiteral("Dispatchdesk"), ItemLook::Hover));
        QTest::mouseMove(w.Img功能[1]);
        QCOMPARE(w.HoveredItem, 1);
        // Item 6 has to go back to its normal picture when the mouse enters item 1, so no two
        // items look hovered at once.
        QVERIFY(looks(6, QStringLiteral("Dispatchdesk"), ItemLook::Normal));
        // Straight onto another page: nothing there shows a hover picture.
        w.ChoosePage(pageIndex(QStringLiteral("報價作業")));
        // The mouse has not moved, yet the page under it is another one: the index is cleared to
        // -1 so that it can't refer to an item of the page that was left.
        QCOMPARE(w.HoveredItem, -1);
        QVERIFY(looks(1, QStringLiteral("已成交明細表"), ItemLook::Normal));
        QTest::mouseMove(w.Img功能[0]);
        QCOMPARE(w.HoveredItem, 0);
        QTest::mouseMove(w.pic畫面外框, QPoint(3, 3));
        QCOMPARE(w.HoveredItem, -1);
        QVERIFY(looks(0, QStringLiteral("Quotedesk"), ItemLook::Normal));
    }

    void picturesFromTheFolderOrDrawn()
    {
        DataFolder f;
        const QString folder = f.data.programFolder();
        // Missing: drawn, of the item size.
        QCOMPARE(ItemPicture(folder, QStringLiteral("Jobdesk"), ItemLook::Normal).size(), kItemPictureSize);
        const QStringList written = WriteMissingPictures(folder, PageItemNames());
        // Two pictures for the window and the sign-in, plus a normal one ending in 1 and a hover
        // one ending in 2 for each item name.
        QCOMPARE(written.size(), 2 + 2 * PageItemNames().size());
        QVERIFY(QFile::exists(PictureFolder(folder) + QStringLiteral("Jobdesk1.jpg")));
        QVERIFY(QFile::exists(PictureFolder(folder) + QStringLiteral("離開2.jpg")));
        QVERIFY(QFile::exists(PictureFolder(folder) + QStringLiteral("Mainpanel.jpg")));
        QVERIFY(QFile::exists(PictureFolder(folder) + QStringLiteral("登入畫面.jpg")));
        // A shop's own picture is kept and shown.
        QImage own(kItemPictureSize, QImage::Format_RGB32);
        own.fill(Qt::red);
        QFile::remove(PictureFolder(folder) + QStringLiteral("Bankbook1.jpg"));
        QVERIFY(own.save(PictureFolder(folder) + QStringLiteral("Bankbook1.jpg"), "JPG"));
        // Nothing is written the second time, so a file already there is left alone whether the
        // program drew it or the shop supplied it.
        QCOMPARE(WriteMissingPictures(folder, PageItemNames()).size(), 0);
        const QImage shown = ItemPicture(folder, QStringLiteral("Bankbook"), ItemLook::Normal).toImage();
        // JPEG changes colours slightly, so the pixel is tested for being clearly red rather than
        // for the exact value.
        QVERIFY(qRed(shown.pixel(100, 20)) > 200 && qGreen(shown.pixel(100, 20)) < 60);
        // A file that cannot be read is drawn instead.
        QFile bad(PictureFolder(folder) + QStringLiteral("Jobdesk2.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("not a picture");
        bad.close();
        // A picture that failed to load would have an empty size, so the full item size shows that
        // one was drawn in its place.
        QCOMPARE(ItemPicture(folder, QStringLiteral("Jobdesk"), ItemLook::Hover).size(), kItemPictureSize);
    }

    // ------------------------------------------------------------ password settings entry

    void passwordSettingsEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right password") << "Key1" << true;
        QTest::newRow("other case") << "key1" << false;
    }

    void passwordSettingsEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        DataFolder f;
        {
            // The connection lives in this block only and is closed before the menu reads the
            // password.
            db::Connection c = f.data.open();
            c.exec(QStringLiteral(R"(insert into "密碼檔" values ('', '', ?))"), {StoredOperationPassword(QStringLiteral("Key1"))});
        }
        ctx.DetailRights[Area::系統維護] = QStringLiteral("1111");
        Boxes boxes;
        Modals modals;
        // Queued before the entry is chosen, because the prompt is modal: ChooseMenuEntry returns
        // only after this step has typed the password and pressed the button.
        modals.steps.push_back([typed](QDialog& d) {
            auto& p = static_cast<frm密碼&>(d);
            p.txt密碼->setText(typed);
            p.scmd確定->click();
        });
        frmMainpanel w;
        w.show();
        w.ChooseMenuEntry(2, 3);
        QCOMPARE(modals.shown, QStringList{QStringLiteral("frm密碼")});
        QCOMPARE(bool(OpenMenuWindow(QStringLiteral("frm密碼設定"))), opens);
        QCOMPARE(boxes.texts(), opens ? QStringList() : QStringList{QStringLiteral("密碼錯誤，請確認密碼後再行登入!!")});
        // Refused by the fourth character before any prompt.
        ctx.DetailRights[Area::系統維護] = QStringLiteral("1110");
        closeMenuWindows();
        // areaFlags shows a window keeping the area rights of its first activation, so the changed
        // string is tried with a fresh one.
        frmMainpanel again;
        again.show();
        again.ChooseMenuEntry(2, 3);
        // Still the one prompt from before: the rights are tested first, and a refused user is
        // never asked for the password.
        QCOMPARE(modals.shown.size(), 1);
        QCOMPARE(boxes.texts().last(), kRefused);
    }

    // ------------------------------------------------------------ about and exit

    void aboutWindow()
    {
        DataFolder f;
        frmMainpanel w;
        w.show();
        w.m說明->actions().first()->trigger();
        auto* about = qobject_cast<QDialog*>(OpenMenuWindow(QStringLiteral("frm關於系統")));
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("關於本系統"));
        auto* version = about->findChild<QLabel*>(QStringLiteral("lbl版本"));
        QCOMPARE(version->text(), QStringLiteral("版本:") + MainProgramVersionTextForTest());
        about->findChild<QPushButton*>(QStringLiteral("cmd確定"))->click();
        QTRY_VERIFY(!OpenMenuWindow(QStringLiteral("frm關於系統")));
    }

    void exitQuestion()
    {
        DataFolder f;
        Boxes boxes;
        frmMainpanel w;
        w.show();
        w.ShowMenuForm(QStringLiteral("frm加項自訂項目"));
        w.ShowMenuForm(QStringLiteral("frm減項自訂項目"));
        // The answer has to be waiting before the exit entry is triggered, since the question is
        // asked and answered within that call.
        boxes.answers.push_back(ui::Answer::No);
        w.m離開->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("確定離開系統嗎？")});
        QCOMPARE(boxes.log[0].style & ui::ButtonsMask, unsigned(ui::YesNo));
        QCOMPARE(boxes.log[0].style & ui::IconMask, unsigned(ui::Question));
        QVERIFY(w.isVisible());
        QVERIFY(OpenMenuWindow(QStringLiteral("frm加項自訂項目"))->isVisible());
        boxes.answers.push_back(ui::Answer::Yes);
        // Leaving by the menu entry takes the opened windows along, unlike the close button in
        // closeButtonAsks.
        w.m離開->trigger();
        QVERIFY(!w.isVisible());
        QTRY_VERIFY(!OpenMenuWindow(QStringLiteral("frm加項自訂項目")));
        QTRY_VERIFY(!OpenMenuWindow(QStringLiteral("frm減項自訂項目")));
    }

    void closeButtonAsks()
    {
        DataFolder f;
        Boxes boxes;
        frmMainpanel w;
        w.show();
        w.ShowMenuForm(QStringLiteral("frm加項自訂項目"));
        boxes.answers.push_back(ui::Answer::No);
        w.close();
        // Answered with No, the close is called off and the window stays; the second close asks
        // again, which makes two boxes in all.
        QVERIFY(w.isVisible());
        boxes.answers.push_back(ui::Answer::Yes);
        w.close();
        QVERIFY(!w.isVisible());
        // The windows opened from the menu stay open.
        QVERIFY(OpenMenuWindow(QStringLiteral("frm加項自訂項目"))->isVisible());
        QCOMPARE(boxes.log.size(), size_t(2));
    }

private:
    // Declared under plain private and not under private slots, so Qt Test does not run it as a
    // test.
    static QString MainProgramVersionTextForTest();
};

QString TestMenu::MainProgramVersionTextForTest()
{
    // The text comes from a build definition, so the about window has to show the same version
    // this test was built with.
    return QStringLiteral(ORVANE_VERSION_TEXT);
}

// Makes the QApplication that the widgets need and runs the test slots in the order of their
// declaration. The include after it brings in the moc code, needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestMenu)
#include "tst_mainpanel_menu.moc"
