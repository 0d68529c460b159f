// Clientbook's window offscreen: proposals, defaults and checks of the add mode, the staff
// pairs and their lookup, the quick search, the return from a panel, the side toolbar's
// state and rights, and the silent 還原.
#include "shared/partybook/tests/partyfixture.h"

#include "programs/clientbook/frmclientbook.h"

#include "shared/core/session/rights.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QToolBar>
#include <QtTest>

using clientbook::frmClientbook;

using recordtest::edit;
using testing::press;
using ui::Answer;

namespace {

std::unique_ptr<frmClientbook> openWindow()
{
    return recordtest::openWindow<frmClientbook>();
}

// Not the opposite of sideOff: with just one of the two buttons enabled both helpers give false,
// so a half-switched toolbar fails either check.
bool sideOn(frmClientbook* w)
{
    return w->sideButton("明細")->isEnabled() && w->sideButton("牌價")->isEnabled();
}
bool sideOff(frmClientbook* w)
{
    return !w->sideButton("明細")->isEnabled() && !w->sideButton("牌價")->isEnabled();
}

} // namespace

// Each test builds its own ClientFixture and opens its own window, so the tests do not depend on
// one another's customers. What they share is the session context, which cleanup() puts back.
class TestClientbook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // Qt Test runs this after every test and every data row, so the rights set by priceListRights
    // do not reach the next one.
    void cleanup() { orvane::ctx.DetailRights = {}; }

    void proposals_data();
    void proposals();
    void aProposalWithoutDigitsFailsAsDuplicate();
    void addedButtonsHavePictures();
    void addDefaultsAndChecks();
    void staffPairs();
    void staffPairsInTabOrderAndLeftWithTab();
    void quickSearch();
    void hotKeyPanelReturnsToAddMode();
    void sideToolbarFollowsTheModes();
    void priceListRights_data();
    void priceListRights();
    void detailsTakeTheTypedCodeDuringARename();
    void reloadOfACustomerDeletedElsewhereShowsNoBox();
    void escClosesAtOnce();
    void mailListOpensTheBulkMailWindow();
};

void TestClientbook::proposals_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposal");
    // The number keeps its width while it fits: 0099 gives 0100. In the next row 9999 has no room
    // left and grows to 10000.
    QTest::newRow("C0099") << QStringList{"C0099"} << "C0100";
    QTest::newRow("C9999 grows") << QStringList{"C9999"} << "C10000";
    QTest::newRow("0815") << QStringList{"0815"} << "0816";
    // The leading digits 12 count up to 13, which is padded to the three characters of 12B; the B
    // is not carried over.
    QTest::newRow("12B reads the leading digits") << QStringList{"12B"} << "013";
    // Without digits there is nothing to count up, so the proposal is the stored code itself.
    // aProposalWithoutDigitsFailsAsDuplicate follows this case into the save.
    QTest::newRow("ABC unchanged") << QStringList{"ABC"} << "ABC";
    QTest::newRow("none") << QStringList{} << "";
    // As text C999 sorts after C1000, so the code following it, C1000, is already stored; the
    // proposal has to move on to C1001.
    QTest::newRow("C999 and C1000 step past the stored") << QStringList{"C999", "C1000"} << "C1001";
}

void TestClientbook::proposals()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposal);
    ClientFixture f;
    f.customers(stored);
    testing::MsgResponder boxes;
    // The row without customers brings up the empty-table box on opening and the others do not, so
    // whatever box comes is answered with OK.
    boxes.answerOthersWith(Answer::Ok);
    auto w = openWindow();
    w->button("add")->trigger();
    QCOMPARE(w->keyBox()->text(), proposal);
}

// The buttons the window adds to the toolbars have their pictures.
void TestClientbook::addedButtonsHavePictures()
{
    ClientFixture f;
    testing::MsgResponder boxes;
    // No customer is stored here, so the window opens with the empty-table box.
    boxes.answerOthersWith(Answer::Ok);
    auto w = openWindow();
    for (QAction* a : {w->sideButton("明細"), w->sideButton("牌價"), w->button("list")})
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
}

// The lone code ABC is proposed again as it stands. Both names are filled in so that the save gets
// past the blank-field check and reaches the duplicate code; afterwards the window must still be
// in 新增.
void TestClientbook::aProposalWithoutDigitsFailsAsDuplicate()
{
    ClientFixture f;
    f.customer("ABC");
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->button("add")->trigger();
    edit(w.get(), "txt客戶簡稱")->setText("新客戶");
    edit(w.get(), "txt客戶全銜")->setText("新客戶有限公司");
    // Queued before the trigger, because the box comes up and is answered while that call runs.
    boxes.expect("客戶代號重複!");
    w->button("save")->trigger();
    QCOMPARE(boxes.last().title, QString("儲存錯誤"));
    QCOMPARE(w->FormMode(), QString("新增"));
}

// Walks one new customer through the add mode in order: the defaults, a save refused for blank
// names, the proposals made by Enter, a save refused for the date, and the save that succeeds.
// Each step builds on the boxes as the step before left them.
void TestClientbook::addDefaultsAndChecks()
{
    ClientFixture f;
    f.customer("C001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->button("add")->trigger();
    QCOMPARE(w->keyBox()->text(), QString("C002"));
    QCOMPARE(edit(w.get(), "txt建檔日期")->text(), orvane::TodayRoc());
    QCOMPARE(edit(w.get(), "txt發票稅率")->text(), QString("5"));
    QCOMPARE(edit(w.get(), "txt結帳日")->text(), QString("31"));
    QVERIFY(sideOff(w.get()));

    // Enter in the short name proposes the full name; the save itself fills in nothing.
    QLineEdit* name = edit(w.get(), "txt客戶簡稱");
    name->setText("大同");
    boxes.expect("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!");
    w->button("save")->trigger();
    // Blank required fields are reported as critical, the wrong date further down as an
    // exclamation.
    QCOMPARE(boxes.last().icon, QString("critical"));
    name->setFocus();
    press(name, Qt::Key_Return);
    QCOMPARE(edit(w.get(), "txt客戶全銜")->text(), QString("大同有限公司"));
    // Enter in the mailing address copies it to the first delivery address, just as the short name
    // proposed the full name.
    QLineEdit* address = edit(w.get(), "txt通訊地址");
    address->setText("台北市中山路1號");
    address->setFocus();
    press(address, Qt::Key_Return);
    QCOMPARE(edit(w.get(), "txt送貨地址1")->text(), QString("台北市中山路1號"));

    QLineEdit* date = edit(w.get(), "txt建檔日期");
    // Year 115 of the ROC calendar, month 02, day 30: seven digits as wanted, but no such day.
    date->setText("1150230");
    boxes.expect("「建檔日期」日期輸入錯誤!");
    w->button("save")->trigger();
    QCOMPARE(boxes.last().icon, QString("exclamation"));
    date->setText("950309"); // six digits: padded to seven
    edit(w.get(), "txt發票稅率")->clear();
    boxes.expect("資料儲存完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.value("建檔日期", "C002"), QString("0950309"));
    // The emptied rate reads back as 0; the default of 5 is not put in again by the save.
    QCOMPARE(f.value("發票稅率", "C002").toDouble(), 0.0);
    QCOMPARE(f.value("客戶全銜", "C002"), QString("大同有限公司"));
    // After the save the window stays in 新增 and already proposes the code that follows C002.
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(w->keyBox()->text(), QString("C003"));
}

// Tries the ways a staff code can be entered: by code, by full name, by part of a name through the
// lookup, and with nothing chosen. Index 0 of the boxes and labels is saved as 業務, index 1 as 廠務.
void TestClientbook::staffPairs()
{
    ClientFixture f;
    f.customer("C001");
    f.employee("E01", "王大明");
    f.employee("E02", "李小華", "1100101"); // has left
    f.employee("E03", "王小美");
    testing::MsgResponder boxes;
    auto w = openWindow();
    QLineEdit* code = w->txt員工代號[0];
    QLabel* name = w->lbl員工姓名[0];
    // Sends a real Enter after setting the text, because setText alone looks up no name, as the
    // factory person below shows.
    auto enter = [&](const QString& text) {
        testing::showActive(w.get()); // active again after a lookup window
        code->setFocus();
        code->setText(text);
        press(code, Qt::Key_Return);
    };
    enter("E01");
    QCOMPARE(name->text(), QString("王大明"));
    enter("李小華"); // a leaver's full name: taken without the lookup
    QCOMPARE(code->text(), QString("E02"));
    QCOMPARE(name->text(), QString("李小華"));
    {
        testing::ModalDriver dialogs;
        // The driver is told what to do before enter() runs, since the modal lookup would
        // otherwise hold that call.
        dialogs.next("frm員工輔助視窗", [](QDialog& d) { press(&d, Qt::Key_Return); });
        enter("小美"); // part of a name: the lookup, its first row chosen
        QCOMPARE(code->text(), QString("E03"));
        QCOMPARE(name->text(), QString("王小美"));
        dialogs.reject("frm員工輔助視窗");
        enter("zz"); // closed without a choice: both empty
        QCOMPARE(code->text(), QString());
        QCOMPARE(name->text(), QString());
    }
    // The factory person typed without Enter is saved with an empty name.
    enter("E01");
    w->txt員工代號[1]->setText("E03");
    QCOMPARE(w->lbl員工姓名[1]->text(), QString());
    // Two boxes in this order: the question, answered with Yes, and then the message that the
    // update is done.
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.value("業務代號", "C001"), QString("E01"));
    QCOMPARE(f.value("業務人員", "C001"), QString("王大明"));
    QCOMPARE(f.value("廠務代號", "C001"), QString("E03"));
    QCOMPARE(f.value("廠務人員", "C001"), QString());
    // Shown again, the stored names come back beside the codes.
    w->ShowRecordByKey("C001");
    QCOMPARE(name->text(), QString("王大明"));
}

// The staff pairs follow the record panel's last box in the tab order, before the quick
// search beside the panel; a code left with Tab gets its name as with Enter.
void TestClientbook::staffPairsInTabOrderAndLeftWithTab()
{
    ClientFixture f;
    f.customer("C001");
    f.employee("E03", "王小美");
    testing::MsgResponder boxes;
    auto w = openWindow();
    // Follows Qt's focus chain, a ring that also holds widgets Tab does not stop at, and skips
    // those without Tab focus, hidden or disabled. If nothing qualifies the walk ends back at the
    // start and returns it, so the comparison fails instead of looping for ever.
    auto nextStop = [&](QWidget* from) {
        for (QWidget* n = from->nextInFocusChain(); n != from; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(w.get()) && n->isEnabled())
                return n;
        return from;
    };
    QWidget* remark = w->box(QStringLiteral("備註"));
    QCOMPARE(nextStop(remark), static_cast<QWidget*>(w->txt員工代號[0]));
    QCOMPARE(nextStop(w->txt員工代號[0]), static_cast<QWidget*>(w->txt員工代號[1]));
    QCOMPARE(nextStop(w->txt員工代號[1]), static_cast<QWidget*>(w->txt電話));

    // The focus check below needs an active window; without one QApplication::focusWidget() would
    // be null.
    testing::showActive(w.get());
    QLineEdit* code = w->txt員工代號[1];
    code->setFocus();
    code->setText(QStringLiteral("E03"));
    press(code, Qt::Key_Tab);
    QCOMPARE(w->lbl員工姓名[1]->text(), QString("王小美"));
    // Filling in the name must not hold the focus back: Tab still moves on to the phone box.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txt電話));
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.value("廠務人員", "C001"), QString("王小美"));
}

void TestClientbook::quickSearch()
{
    ClientFixture f;
    f.customer("C001", "大同", "02-1111");
    f.customer("C002", "大同印刷", "02-2222");
    f.customer("C003", "光華", "02-3333");
    testing::MsgResponder boxes;
    auto w = openWindow();
    boxes.expect("請輸入欲查詢資料!");
    w->QuickSearchClicked();
    QCOMPARE(boxes.last().icon, QString("exclamation"));
    QCOMPARE(w->FormMode(), QString("修改"));
    // The window opened on the last code, C003, and the refused search leaves it there.
    QCOMPARE(w->CurrentKey(), QString("C003"));

    // A phone number alone is enough for a direct hit, without passing through the query panel.
    w->txt電話->setText("02-2222");
    w->txt電話->setFocus();
    press(w->txt電話, Qt::Key_Return);
    QCOMPARE(w->CurrentKey(), QString("C002"));
    QVERIFY(sideOn(w.get()));

    // The exact short name with a phone of another customer: no hit, the candidates by name.
    w->txt簡稱->setText("大同");
    w->txt電話->setText("02-3333");
    w->QuickSearchClicked();
    QCOMPARE(w->FormMode(), QString("查詢"));
    // The panel opens already filled in: the short name is the chosen field, its text is copied
    // over, and the query runs on that column.
    QCOMPARE(w->chosenQueryField(), 1);
    QCOMPARE(w->queryBox()->text(), QString("大同"));
    QVERIFY(w->QuerySql().contains("客戶簡稱"));
    w->ReturnFromPanel();
    QCOMPARE(w->FormMode(), QString("修改"));
    // Back from the panel the customer found earlier is shown again, not one of the candidates.
    QCOMPARE(w->CurrentKey(), QString("C002"));
}

// A panel opened by F2 or F4 has to go back to the mode it was opened from, here 新增 and not 修改,
// and the unsaved text has to survive both trips.
void TestClientbook::hotKeyPanelReturnsToAddMode()
{
    ClientFixture f;
    f.customer("C001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->button("add")->trigger();
    edit(w.get(), "txt客戶簡稱")->setText("打字中");
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->FormMode(), QString("查詢"));
    w->ReturnFromPanel();
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(edit(w.get(), "txt客戶簡稱")->text(), QString("打字中"));
    press(w.get(), Qt::Key_F4);
    QCOMPARE(w->FormMode(), QString("列印"));
    w->ReturnFromPanel();
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(edit(w.get(), "txt客戶簡稱")->text(), QString("打字中"));
}

void TestClientbook::sideToolbarFollowsTheModes()
{
    // The first window lives in its own block so that it and its responder are gone before a
    // customer is stored; the second window then opens on a table with one record.
    ClientFixture f;
    {
        testing::MsgResponder boxes;
        boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow();
        QVERIFY(sideOff(w.get())); // an empty table
    }
    f.customer("C001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    QVERIFY(sideOn(w.get()));
    testing::keepGrab(w.get(), QStringLiteral("frmClientbook"));
    // Joined into one text and compared with an empty one, so a failure names the buttons.
    QCOMPARE(testing::toolbarButtonsWanting(w.get()).join(u", "), QString());
    w->button("add")->trigger();
    QVERIFY(sideOff(w.get()));
    // Going from 新增 back to 修改 shows a stored record again, so both side buttons come on.
    w->button("edit")->trigger();
    QVERIFY(sideOn(w.get()));
    w->button("search")->trigger();
    QVERIFY(sideOff(w.get()));
    w->ReturnFromPanel();
    QVERIFY(sideOn(w.get()));
    w->button("print")->trigger();
    QVERIFY(sideOff(w.get()));
    w->ReturnFromPanel();
    QVERIFY(sideOn(w.get()));
}

void TestClientbook::priceListRights_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("allowed");
    // The fifth character decides. "1111" has none and is allowed, yet the wholly empty text two
    // rows down is refused.
    QTest::newRow("shorter than five") << "1111" << true;
    QTest::newRow("fifth is 0") << "11110" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("fifth is 1") << "11111" << true;
}

void TestClientbook::priceListRights()
{
    QFETCH(QString, rights);
    QFETCH(bool, allowed);
    ClientFixture f;
    f.customer("C001");
    // Set before the window opens, so the rights are in place from its start.
    orvane::ctx.DetailRights[size_t(orvane::Area::基本資料)] = rights;
    testing::MsgResponder boxes;
    auto w = openWindow();
    int opened = 0;
    QString owner;
    // Stands in for the real price dialog and records the call; the counter tells no call from one
    // or several.
    w->openPrices = [&](QWidget*, const QString& code) {
        ++opened;
        owner = code;
    };
    if (!allowed)
        boxes.expect("你的權限無法使用該項功能!");
    w->sideButton("牌價")->trigger();
    QCOMPARE(opened, allowed ? 1 : 0);
    if (allowed)
        QCOMPARE(owner, QString("C001"));
}

void TestClientbook::detailsTakeTheTypedCodeDuringARename()
{
    ClientFixture f;
    f.customers({"C001", "C002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    QString owner;
    w->openContacts = [&](QWidget*, const QString& code) { owner = code; };
    boxes.expect("確定修改客戶代號?", Answer::Yes);
    w->UnlockKeyForRename();
    // The blanks around the code show that it is trimmed before it is handed on. Nothing has been
    // saved at this point, so C777 can only come from the key box.
    w->keyBox()->setText(" C777 ");
    w->sideButton("明細")->trigger();
    QCOMPARE(owner, QString("C777"));
}

// The window stands on C002, the last code, when another connection deletes that row. The reload
// may ask its usual question but must not follow it with an error box, and with no record left to
// write, save is off.
void TestClientbook::reloadOfACustomerDeletedElsewhereShowsNoBox()
{
    ClientFixture f;
    f.customers({"C001", "C002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    {
        db::Connection c = f.data.open();
        c.exec(R"(delete from "客戶資料" where "客戶代號" = 'C002')");
    }
    boxes.expect("確定要還原此筆資料?", Answer::Yes);
    w->button("reload")->trigger();
    // The one box is the question itself; a second would mean the missing row was reported.
    QCOMPARE(boxes.count(), 1);
    QVERIFY(!w->button("save")->isEnabled());
}

void TestClientbook::escClosesAtOnce()
{
    ClientFixture f;
    f.customer("C001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_Escape);
    // Waits up to two seconds, as the window may close only after further events have run.
    QVERIFY(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    QCOMPARE(boxes.count(), 0);
}


void TestClientbook::mailListOpensTheBulkMailWindow()
{
    ClientFixture f;
    f.customer("C001");
    auto w = openWindow();
    QString opened;
    testing::ModalDriver dialogs;
    // Takes whichever dialog comes first and joins its object name and title, so a mismatch shows
    // both at once.
    dialogs.next([&](QDialog& d) { opened = d.objectName() + "|" + d.windowTitle(); });
    w->button("list")->trigger();
    QCOMPARE(opened, QString("frm列印大宗郵件明細_客戶|列印大宗郵件明細"));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestClientbook)
#include "tst_clientbook.moc"
