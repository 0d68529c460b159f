// The record-form template through its reference window: modes, keys, messages, saving,
// renaming, deleting, navigation and the two panels, on the offscreen platform.
#include "bankfixture.h"

#include "programs/bankbook/frmbankbook.h"

#include "platform/grid/listgrid.h"
#include "platform/report/preview.h"
#include "platform/ui/units.h"
#include "shared/core/exchange.h"
#include "shared/core/session/dsn.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/program.h"
#include "shared/testing/boxface.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest>

using bankbook::frmBankbook;


using orvane::fields::isLocked;
using orvane::fields::inTabOrder;
using testing::find;
using testing::press;
using testing::type;
using ui::Answer;

namespace {

// In lower case, as QColor::name() writes it, so that the text from back() compares equal.
const QString grey = QStringLiteral("#c0c0c0");

// The Base role is the background of an edit box; its name has the form #rrggbb.
QString back(QWidget* w)
{
    return w->palette().color(QPalette::Base).name();
}

// Control names hold Chinese characters, so the name is read as UTF-8. The toolbar keys in
// clickButton are plain ASCII and do with Latin-1.
QLineEdit* edit(QWidget* w, const char* name)
{
    return find<QLineEdit>(w, QString::fromUtf8(name));
}

// Shows the window and lets its first activation run.
bool activate(orvane::RecordForm& w)
{
    testing::showActive(&w);
    // Runs the event loop until the flag is set or QtTest's default time is over; false means the
    // activation never finished.
    return QTest::qWaitFor([&] { return w.firstActivationDone(); });
}

// The first activation can raise a box, as it does on an empty table, so a test that expects one
// queues its answer before calling this.
std::unique_ptr<frmBankbook> openWindow()
{
    auto w = std::make_unique<frmBankbook>();
    if (!activate(*w))
        testing::failTest(QStringLiteral("the window's first activation did not run"));
    return w;
}

// Goes through the action, not the mouse. A failed QVERIFY leaves only this helper; the calling
// test is marked as failed but goes on to its next line.
void clickButton(frmBankbook* w, const char* key)
{
    QAction* a = w->button(QString::fromLatin1(key));
    QVERIFY(a && a->isEnabled());
    a->trigger();
}

// The result keeps the order of recordButtons(). With a bank on screen in edit mode the tests
// expect seven keys, in add mode just "save", and in the two panels none.
QStringList enabledRecordButtons(frmBankbook* w)
{
    QStringList on;
    for (const QString& k : orvane::RecordForm::recordButtons()) {
        if (w->button(k)->isEnabled())
            on << k;
    }
    return on;
}

// Whether another workstation could write now: no transaction holds the database.
bool databaseFree(const BankFixture& f)
{
    db::Connection c = f.data.open();
    // Without waiting, a lock held by the window shows at once as a db::Error. With a wait, the
    // test would stand still on a transaction of its own thread.
    c.setLockWait(0);
    try {
        // The attempt writes nothing; beginning the transaction is the whole question, and it goes
        // out of scope with the answer.
        db::Transaction tx(c);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

// A Bankbook window whose save and delete run a step of the test inside their transaction.
class ProbedBankbook : public frmBankbook {
public:
    // Called on the window's own thread in the middle of a save, so a test can press keys at a
    // moment no user could time.
    std::function<void()> duringSave;
    // An exception thrown from here leaves through deleteDependents, which makes it the way to
    // have a delete fail half way.
    std::function<void()> duringDelete;
    // The number of saves that got as far as writing; a save stopped earlier does not count.
    int saves = 0;

protected:
    void writeDetailLines(db::Batch& batch, const orvane::SaveRequest& s) override
    {
        // Counted before the base class and the probe run, so a save that fails in either of them
        // is counted too.
        ++saves;
        frmBankbook::writeDetailLines(batch, s);
        if (duringSave)
            duringSave();
    }
    void deleteDependents(db::Connection& conn, const QString& key) override
    {
        // The base class does its part first, so the probe finds the dependent rows already dealt
        // with.
        frmBankbook::deleteDependents(conn, key);
        if (duringDelete)
            duringDelete();
    }
};

} // namespace

// A test makes its BankFixture first, then the box responder, then the window. Locals go in the
// reverse order, so the window closes while its database and the responder are still there. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row with
// a fresh fixture.
class TestBankbook : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void opensInEditModeOnTheNewestBank();
    void emptyTableLocksAndProposesTheFirstCode();
    void hotKeys_data();
    void hotKeys();
    void listEdgesKeepTheRecordAndLockTheKey();
    void addSavesAndProposesTheNextCode();
    void requiredFields_data();
    void requiredFields();
    void duplicateCodeWhenAdding();
    void editSaveAsksAndKeepsTheRecord();
    void renameShowsTheFirstBank();
    void renameToAnExistingCodeChangesNothing();
    void deleteShowsTheNewestRemaining();
    void deleteOfARowGoneMeanwhileIsAFailure();
    void reloadRestoresTheStoredValues();
    void failedDisplayDisablesSave();
    void failedDisplayTellsWhy_data();
    void failedDisplayTellsWhy();
    void escAndCloseBoxAsk();
    void enterMovesOnAsTab();
    void inputHeldBackWhileTheDatabaseWorks();
    void errorBoxesComeAfterTheRollback();
    void queryPanelListsAndRepeats();
    void hotKeysLeaveTheReturnPlace();
    void queryConditions_data();
    void queryConditions();
    void emptyResultListOpensNothing();
    void printPanelFillsTheRange();
    void printRangeWithNothingToPrint();
    void previewAndPrinterDialog();
    void printWithoutCompanyRow();
    void boxesReadable();
};

// 0005 is both the highest code and the last one stored; the gap after 0002 shows that codes need
// not be consecutive. The record is there to be edited, but its key is not: the key box is grey,
// locked and out of the tab order.
void TestBankbook::opensInEditModeOnTheNewestBank()
{
    BankFixture f;
    f.banks({"0001", "0002", "0005"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Bankbook"));
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0005"));
    QVERIFY(w->button("edit")->isChecked());
    QVERIFY(!w->button("add")->isChecked());
    QCOMPARE(enabledRecordButtons(w.get()).size(), 7);
    QVERIFY(w->recordPanel()->isVisible());
    QVERIFY(!w->queryPanel()->isVisible() && !w->printPanel()->isVisible());

    QLineEdit* key = edit(w.get(), "txt銀行代號");
    QCOMPARE(key->text(), QStringLiteral("0005"));
    QVERIFY(isLocked(key) && !inTabOrder(key));
    QCOMPARE(back(key), grey);
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0005"));
    QCOMPARE(edit(w.get(), "txt聯絡電話")->text(), QStringLiteral("02-23450005"));
    QVERIFY(!isLocked(edit(w.get(), "txt銀行名稱")));
    // With the key out of the tab order the cursor starts in the name, whose text is selected so
    // that typing replaces it.
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt銀行名稱"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->selectedText(), QStringLiteral("銀行0005"));

    QCOMPARE(w->statusPanel(6)->text(), QStringLiteral("系統日期"));
    QCOMPARE(w->statusPanel(7)->text(), orvane::TodayRocSlashed());
    QCOMPARE(w->statusPanel(1)->text(), QString());
    // Toolbar texts as the window shows them.
    QCOMPARE(w->button("add")->text(), QStringLiteral("新增  "));
    QCOMPARE(w->button("first")->text(), QStringLiteral("  第一筆  "));
    QCOMPARE(w->button("next")->toolTip(), QStringLiteral("下一筆(Page Down)"));
    // Opening on a filled table raises no box.
    QCOMPARE(boxes.count(), 0);
}

void TestBankbook::emptyTableLocksAndProposesTheFirstCode()
{
    BankFixture f;
    testing::MsgResponder boxes;
    // Queued before the window opens, since the box comes during the first activation.
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow();
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    QCOMPARE(boxes.last().icon, QStringLiteral("information"));
    // The window stays in edit mode with no bank to edit, so the record buttons go off while the
    // mode buttons below stay on. Adding is the way out.
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QVERIFY(enabledRecordButtons(w.get()).isEmpty());
    for (const char* k : {"add", "edit", "search", "print", "exit"})
        QVERIFY(w->button(k)->isEnabled());
    QVERIFY(isLocked(edit(w.get(), "txt銀行名稱")));
    QVERIFY(edit(w.get(), "txt銀行名稱")->text().isEmpty());

    press(w.get(), Qt::Key_F1);
    QCOMPARE(w->FormMode(), QStringLiteral("新增"));
    QLineEdit* key = edit(w.get(), "txt銀行代號");
    // With nothing stored to count on from, the proposal is 0001. It is selected, so typing a code
    // of one's own replaces it.
    QCOMPARE(key->text(), QStringLiteral("0001"));
    QVERIFY(!isLocked(key) && inTabOrder(key));
    QCOMPARE(back(key), ui::vbColor(0x80000005).name());
    QCOMPARE(QApplication::focusWidget(), key);
    QCOMPARE(key->selectedText(), QStringLiteral("0001"));
    QCOMPARE(enabledRecordButtons(w.get()), QStringList{"save"});
}

// The rows start from bank 0003 among 0001, 0002, 0003 and 0005. Page Down therefore lands on
// 0005, across the gap, and a key that does nothing leaves 0003. F1, F2 and F4 change the mode but
// not the current key.
void TestBankbook::hotKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("current");

    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    // QtTest checks the type of each value against its column, hence the casts of the key codes to
    // int; string literals are taken as QString.
    QTest::newRow("Ctrl+Home first") << int(Qt::Key_Home) << ctrl << "修改" << "0001";
    QTest::newRow("Ctrl+End last") << int(Qt::Key_End) << ctrl << "修改" << "0005";
    QTest::newRow("Ctrl+Shift+Home nothing") << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                             << "修改" << "0003";
    QTest::newRow("Home alone nothing") << int(Qt::Key_Home) << none << "修改" << "0003";
    QTest::newRow("Page Up previous") << int(Qt::Key_PageUp) << none << "修改" << "0002";
    QTest::newRow("Page Down next") << int(Qt::Key_PageDown) << none << "修改" << "0005";
    QTest::newRow("F1 add") << int(Qt::Key_F1) << none << "新增" << "0003";
    QTest::newRow("F2 query") << int(Qt::Key_F2) << none << "查詢" << "0003";
    QTest::newRow("F4 print") << int(Qt::Key_F4) << none << "列印" << "0003";
}

void TestBankbook::hotKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, mode);
    QFETCH(QString, current);
    BankFixture f;
    f.banks({"0001", "0002", "0003", "0005"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    // The window opens on 0005, the last bank; from 0003 there is a neighbour on both sides, so a
    // move in the wrong direction would show.
    w->ShowRecordByKey("0003");
    press(w.get(), key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->FormMode(), mode);
    QCOMPARE(w->CurrentKey(), current);
    // Compared in edit mode only: in add mode the box holds a proposed code, while the current key
    // is still 0003.
    if (mode == "修改")
        QCOMPARE(edit(w.get(), "txt銀行代號")->text(), current);
    QCOMPARE(boxes.count(), 0);

    // F8 in the panels does nothing: save is disabled there.
    if (mode == "查詢" || mode == "列印") {
        QVERIFY(!w->button("save")->isEnabled());
        // Neither save nor delete may reach the record behind the panel: no question is asked and
        // the four banks remain.
        press(w.get(), Qt::Key_F8);
        press(w.get(), Qt::Key_F3);
        QCOMPARE(w->FormMode(), mode);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.codes().size(), 4);
    }
}

// Running into either end of the list shows a message and leaves the current bank. It also ends a
// rename in progress, which is why the test begins one first.
void TestBankbook::listEdgesKeepTheRecordAndLockTheKey()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    // A rename begun and then dropped at the list edge.
    boxes.expect("確定修改銀行代號?", Answer::Yes);
    // A click on the locked key box is what asks for a rename; Yes unlocks the box.
    QTest::mouseClick(edit(w.get(), "txt銀行代號"), Qt::LeftButton);
    QVERIFY(w->KeyRenamed());
    QVERIFY(!isLocked(edit(w.get(), "txt銀行代號")));
    boxes.expect("目前的資料錄位置在最後一筆!");
    press(w.get(), Qt::Key_PageDown);
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0002"));
    // The bank did not change, yet the rename is over. Were it left on, a later save could still
    // treat the key as changed.
    QVERIFY(!w->KeyRenamed());
    QVERIFY(isLocked(edit(w.get(), "txt銀行代號")));
    QCOMPARE(back(edit(w.get(), "txt銀行代號")), grey);

    press(w.get(), Qt::Key_PageUp);
    QCOMPARE(w->CurrentKey(), QStringLiteral("0001"));
    boxes.expect("目前的資料錄位置在第一筆!");
    // The first Page Up went from 0002 to 0001; this second one has nowhere to go.
    press(w.get(), Qt::Key_PageUp);
    QCOMPARE(w->CurrentKey(), QStringLiteral("0001"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0001"));
}

// Follows a new bank from the proposed code to the stored row, then checks how the next code is
// found with both lettered and plain numeric codes in the table.
void TestBankbook::addSavesAndProposesTheNextCode()
{
    BankFixture f;
    testing::MsgResponder boxes;
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow();
    clickButton(w.get(), "add");
    QCOMPARE(edit(w.get(), "txt銀行代號")->text(), QStringLiteral("0001"));
    // A code typed in lower case is entered in capitals.
    type(w.get(), "b1");
    // The proposed 0001 was selected, so the two letters typed replace it and do not follow it.
    QCOMPARE(edit(w.get(), "txt銀行代號")->text(), QStringLiteral("B1"));
    press(w.get(), Qt::Key_Tab);
    type(w.get(), " First Bank ");
    edit(w.get(), "txt通訊地址")->setText("  台北市  ");
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
    // Spaces around the name and the address are gone from the stored row, while those inside the
    // name stay. Boxes left untouched are stored as empty text.
    QCOMPARE(f.row("B1"), (QStringList{"B1", "First Bank", "", "", "", "台北市"}));
    // Ready for the next bank, the next code proposed.
    QCOMPARE(w->FormMode(), QStringLiteral("新增"));
    // Only the digits at the end count on, so B1 leads to B2.
    QCOMPARE(edit(w.get(), "txt銀行代號")->text(), QStringLiteral("B2"));
    QVERIFY(edit(w.get(), "txt銀行名稱")->text().isEmpty());

    // After 999 and 1000 the proposal passes over the stored 1000.
    f.banks({"999", "1000"});
    clickButton(w.get(), "add");
    // As long as B1 is stored the proposal follows it, whatever numeric codes there are. With B1
    // removed it follows 999: one more would be 1000, which is taken, so it comes to 1001.
    QCOMPARE(edit(w.get(), "txt銀行代號")->text(), QStringLiteral("B2"));
    f.removeElsewhere("B1");
    clickButton(w.get(), "add");
    QCOMPARE(edit(w.get(), "txt銀行代號")->text(), QStringLiteral("1001"));
}

// A field of spaces counts as empty, in the code as well as in the name.
void TestBankbook::requiredFields_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty code") << "" << "First";
    QTest::newRow("blank name") << "0007" << "   ";
    QTest::newRow("both blank") << " " << "";
}

void TestBankbook::requiredFields()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    BankFixture f;
    f.bank("0001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F1);
    // Overwrites the code that add mode proposed; without this the code would never be empty.
    edit(w.get(), "txt銀行代號")->setText(code);
    edit(w.get(), "txt銀行名稱")->setText(name);
    // One sentence names both fields, whichever of them is missing.
    boxes.expect("「銀行代號」、「銀行名稱」欄位不可為空白!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    // The refused save stored nothing, and the window stays in add mode for the correction.
    QCOMPARE(f.codes(), QStringList{"0001"});
    QCOMPARE(w->FormMode(), QStringLiteral("新增"));
}

// A code already in use is refused without touching the bank that has it. The typed values stay on
// screen, so only the code has to be corrected.
void TestBankbook::duplicateCodeWhenAdding()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F1);
    edit(w.get(), "txt銀行代號")->setText("0001");
    edit(w.get(), "txt銀行名稱")->setText("Another");
    boxes.expect("銀行代號重複!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    QCOMPARE(w->FormMode(), QStringLiteral("新增"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("Another"));
    // The bank that owns the code keeps its name; the save did not turn into an update.
    QCOMPARE(f.row("0001").value(1), QStringLiteral("銀行0001"));
    // Corrected and saved again.
    edit(w.get(), "txt銀行代號")->setText("0009");
    boxes.expect("資料儲存完畢!");
    // The same window saves at the second attempt, so the refusal left nothing behind that blocks
    // it.
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.row("0009").value(1), QStringLiteral("Another"));
}

// An update asks first, unlike the saving of a new bank. No leaves the table as it was; Yes writes
// the row and stays on the same bank.
void TestBankbook::editSaveAsksAndKeepsTheRecord()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    edit(w.get(), "txt銀行名稱")->setText("  Renamed Bank ");
    boxes.expect("確定更新此筆資料?", Answer::No);
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("詢問"));
    QCOMPARE(f.row("0002").value(1), QStringLiteral("銀行0002"));

    // The two boxes are queued in the order they must come: the question, then the report of
    // success.
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    clickButton(w.get(), "save");
    QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
    // Only the name differs from what the fixture stored; the other columns are written back with
    // the values on screen.
    QCOMPARE(f.row("0002"), (QStringList{"0002", "Renamed Bank", "ACC0002", "02-23450002", "02-87650002", ""}));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0002"));
    // The trimming applies to what is stored. The box keeps the spaces as typed, since the record
    // is not read again after a plain update.
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("  Renamed Bank "));
    QVERIFY(w->toolbar()->isEnabled());
}

// Changing a key takes two confirmations: one to unlock the box, one to save. Afterwards the
// window goes to the first bank, where a save without a rename stays on its record.
void TestBankbook::renameShowsTheFirstBank()
{
    BankFixture f;
    f.banks({"0001", "0002", "0005"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    QLineEdit* key = edit(w.get(), "txt銀行代號");
    boxes.expect("確定修改銀行代號?", Answer::No);
    QTest::mouseClick(key, Qt::LeftButton);
    // No leaves the key as it was, and the next click may ask again.
    QVERIFY(!w->KeyRenamed() && isLocked(key));
    boxes.expect("確定修改銀行代號?", Answer::Yes);
    QTest::mouseClick(key, Qt::LeftButton);
    QCOMPARE(boxes.last().title, QStringLiteral("詢問"));
    QVERIFY(w->KeyRenamed());
    QVERIFY(!isLocked(key) && inTabOrder(key));
    QCOMPARE(QApplication::focusWidget(), key);
    // Asked once only.
    QTest::mouseClick(key, Qt::LeftButton);
    // The code must be selected by hand here, because the last click only placed the cursor;
    // typing would otherwise add to 0005.
    key->selectAll();
    type(w.get(), "a009");
    QCOMPARE(key->text(), QStringLiteral("A009"));
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    press(w.get(), Qt::Key_F8);
    // 0005 is gone and A009 has taken its place: the row was renamed, not copied. The name in the
    // next check is still the one made from 0005.
    QCOMPARE(f.codes(), (QStringList{"0001", "0002", "A009"}));
    QCOMPARE(f.row("A009").value(1), QStringLiteral("銀行0005"));
    // The first bank in code order, its key locked again.
    QCOMPARE(w->CurrentKey(), QStringLiteral("0001"));
    QCOMPARE(key->text(), QStringLiteral("0001"));
    QVERIFY(isLocked(key) && !w->KeyRenamed());
}

// A rename onto a code in use must alter neither bank. The name is changed as well, so that an
// update carried out in part would show in one of the two rows.
void TestBankbook::renameToAnExistingCodeChangesNothing()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    boxes.expect("確定修改銀行代號?", Answer::Yes);
    QTest::mouseClick(edit(w.get(), "txt銀行代號"), Qt::LeftButton);
    edit(w.get(), "txt銀行代號")->setText("0001");
    edit(w.get(), "txt銀行名稱")->setText("Changed");
    // The clash is reported after the user has agreed to the update, not while the code is being
    // typed.
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("銀行代號重複!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(f.codes(), (QStringList{"0001", "0002"}));
    QCOMPARE(f.row("0002").value(1), QStringLiteral("銀行0002"));
    QCOMPARE(f.row("0001").value(1), QStringLiteral("銀行0001"));
    // The typed text stays for another attempt, still in edit mode.
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("Changed"));
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
}

// Deletes three banks one after another, from the middle of the list down to an empty table, and
// checks which bank comes up after a deletion.
void TestBankbook::deleteShowsTheNewestRemaining()
{
    BankFixture f;
    f.banks({"0001", "0002", "0003"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    // Starts in the middle, so that one bank is left on either side: after the deletion 0003 is
    // shown, not 0001.
    w->ShowRecordByKey("0002");
    boxes.expect("確定要刪除此筆資料?", Answer::No);
    press(w.get(), Qt::Key_F3);
    QCOMPARE(boxes.last().title, QStringLiteral("刪除詢問"));
    QCOMPARE(f.codes().size(), 3);

    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
    press(w.get(), Qt::Key_F3);
    QCOMPARE(boxes.last().title, QStringLiteral("資料刪除"));
    QCOMPARE(f.codes(), (QStringList{"0001", "0003"}));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0003"));

    // This one removes 0003 and leaves 0001 on screen for the last deletion.
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
    clickButton(w.get(), "del");
    // Deleting the last bank brings a third box, the same one as on opening an empty table, and
    // the window ends in the same locked state.
    boxes.expect("確定要刪除此筆資料?", Answer::Yes)
        .expect("資料刪除完畢!")
        .expect("資料庫無任何資料, 請先新增資料!");
    clickButton(w.get(), "del");
    QVERIFY(f.codes().isEmpty());
    QVERIFY(enabledRecordButtons(w.get()).isEmpty());
    QVERIFY(isLocked(edit(w.get(), "txt銀行名稱")));
}

// The bank vanishes between being shown and being deleted. A delete that finds no row is reported
// as an error and not as done, and the screen keeps the values it had.
void TestBankbook::deleteOfARowGoneMeanwhileIsAFailure()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    f.removeElsewhere("0002");
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("此筆資料已不存在, 無法刪除!");
    press(w.get(), Qt::Key_F3);
    QCOMPARE(boxes.last().title, QStringLiteral("刪除錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0002"));
}

// Reload drops what was typed and reads the stored row again, after a question that can still be
// declined.
void TestBankbook::reloadRestoresTheStoredValues()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    edit(w.get(), "txt銀行名稱")->setText("typed");
    boxes.expect("確定要還原此筆資料?", Answer::No);
    clickButton(w.get(), "reload");
    QCOMPARE(boxes.last().title, QStringLiteral("還原詢問"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("typed"));
    boxes.expect("確定要還原此筆資料?", Answer::Yes);
    clickButton(w.get(), "reload");
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0002"));

    // A bank deleted by another workstation is written anew by a save of the screen.
    f.removeElsewhere("0002");
    // The reload has just put the stored values back on screen, so they are what this save writes:
    // the update finds no row of that code and a new one is made.
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.row("0002").value(1), QStringLiteral("銀行0002"));
}

// A display that fails for a reason the database gave says that reason after the fixed
// sentence, the engine's own text behind the details button.
void TestBankbook::failedDisplayTellsWhy_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("reason");
    // Tells whether the box carries text of the engine. A missing file is explained by the
    // sentence alone; a server that does not answer also has the engine's own words to show.
    QTest::addColumn<bool>("detail");
    QTest::newRow("the data file gone")
        << orvane::BuildConnectionString(QStringLiteral("pw"), QStringLiteral("/nonexistent/folder/")) << "找不到資料庫檔案" << false;
    orvane::DatabaseServerSettings server{QStringLiteral("postgresql"), QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                          QStringLiteral("orvane"), QStringLiteral("orvane")};
    QTest::newRow("the server not answering")
        << orvane::BuildConnectionString(QStringLiteral("pw"), QString(), server) << "資料庫伺服器沒有回應" << true;
}

void TestBankbook::failedDisplayTellsWhy()
{
    QFETCH(QString, connection);
    QFETCH(QString, reason);
    QFETCH(bool, detail);
    BankFixture f;
    f.banks({"0001"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    // The window is opened on the good database first; only the reload meets the broken
    // connection. The context is shared by the whole program, so the guard puts the string back
    // even if a check returns early, and does so before the window is destroyed.
    const QString kept = orvane::ctx.ConnectionString;
    const auto restore = qScopeGuard([&] { orvane::ctx.ConnectionString = kept; });
    orvane::ctx.ConnectionString = connection;
    // The second box is answered without naming its text, because only the beginning is known in
    // advance. The checks below look at it afterwards.
    boxes.expect("確定要還原此筆資料?", Answer::Yes).answer(Answer::Ok);
    clickButton(w.get(), "reload");
    QCOMPARE(boxes.count(), 2);
    const testing::Box shown = boxes.last();
    // The fixed sentence, a line break, then the reason; whatever follows the reason is left open.
    QVERIFY2(shown.text.startsWith(QStringLiteral("依銀行代號顯示資料發生錯誤!\r\n") + reason), qPrintable(shown.text));
    QCOMPARE(shown.title, QStringLiteral("錯誤"));
    QCOMPARE(!shown.detail.isEmpty(), detail);
    QVERIFY(!w->button("save")->isEnabled());
}

// A reload that finds no row clears and locks the boxes. Save has to go off with them, or F8 would
// offer to write a bank of empty values.
void TestBankbook::failedDisplayDisablesSave()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    f.removeElsewhere("0002");
    // The row is missing but the database answers, so the error is the fixed sentence with no
    // reason after it.
    boxes.expect("確定要還原此筆資料?", Answer::Yes).expect("依銀行代號顯示資料發生錯誤!");
    clickButton(w.get(), "reload");
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    QVERIFY(isLocked(edit(w.get(), "txt銀行名稱")));
    QVERIFY(edit(w.get(), "txt銀行名稱")->text().isEmpty());
    // Nothing of the bank is on screen: saving the empty boxes is not offered.
    QVERIFY(!w->button("save")->isEnabled());
    press(w.get(), Qt::Key_F8);
    // The two boxes are those of the reload; F8 added none.
    QCOMPARE(boxes.count(), 2);
    // Moving on shows a bank again, and save with it.
    press(w.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w->CurrentKey(), QStringLiteral("0001"));
    QVERIFY(w->button("save")->isEnabled());
    QVERIFY(!isLocked(edit(w.get(), "txt銀行名稱")));
}

// Esc and the close box share one question, and No keeps the window open in the mode it had. The
// exit button is the one way out that does not ask.
void TestBankbook::escAndCloseBoxAsk()
{
    BankFixture f;
    f.bank("0001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    boxes.expect("確定離開系統嗎？", Answer::No);
    press(w.get(), Qt::Key_Escape);
    QCOMPARE(boxes.last().title, QStringLiteral("Bankbook"));
    QCOMPARE(boxes.last().icon, QStringLiteral("question"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));

    boxes.expect("確定離開系統嗎？", Answer::No);
    // close() sends the same close event as the close box of the window frame.
    w->close(); // the close box
    QVERIFY(w->isVisible());
    boxes.expect("確定離開系統嗎？", Answer::Yes);
    press(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    // One box for each of the two refusals and one for the Yes.
    QCOMPARE(boxes.count(), 3); // Yes on Esc does not ask a second time on closing

    // The exit button closes without a question.
    auto w2 = openWindow();
    clickButton(w2.get(), "exit");
    QVERIFY(!w2->isVisible());
    QCOMPARE(boxes.count(), 3);
}

// Return is the main key and Enter the one on the number pad; both must move on. The box reached
// has its text selected, as after Tab.
void TestBankbook::enterMovesOnAsTab()
{
    BankFixture f;
    f.bank("0001");
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt銀行名稱"));
    press(w.get(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt帳號"));
    QCOMPARE(edit(w.get(), "txt帳號")->selectedText(), QStringLiteral("ACC0001"));
    press(w.get(), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt聯絡電話"));
}

// Keys and clicks made while a save is writing must be dropped, not kept for later. The probe
// makes them from inside the transaction, where a second save or a change of mode would do the
// most harm.
void TestBankbook::inputHeldBackWhileTheDatabaseWorks()
{
    BankFixture f;
    testing::MsgResponder boxes;
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    // Built here and not by openWindow, which makes the plain window without the probes.
    ProbedBankbook w;
    QVERIFY(activate(w));
    press(&w, Qt::Key_F1);
    // The code stays the proposed 0001.
    edit(&w, "txt銀行名稱")->setText("Bank");
    // The user presses F8 and F1 again while the first save is writing.
    w.duringSave = [&] {
        w.duringSave = nullptr;
        press(&w, Qt::Key_F8);
        press(&w, Qt::Key_F2);
        // A real click on the tool button. Triggering the action would go past the input handling
        // that is being tested.
        QTest::mouseClick(w.toolbar()->widgetForAction(w.button("search")), Qt::LeftButton);
    };
    boxes.expect("資料儲存完畢!");
    press(&w, Qt::Key_F8);
    // The second F8 did not start another save. The two boxes below are the one on opening and the
    // one after saving.
    QCOMPARE(w.saves, 1);
    QCOMPARE(f.codes(), QStringList{"0001"});
    QCOMPARE(boxes.count(), 2);
    // Had F2 or the click been held and replayed after the save, the window would now be in the
    // query panel.
    QCOMPARE(w.FormMode(), QStringLiteral("新增"));
    QCOMPARE(edit(&w, "txt銀行代號")->text(), QStringLiteral("0002"));
    // Keys work again once the save is done.
    press(&w, Qt::Key_F2);
    QCOMPARE(w.FormMode(), QStringLiteral("查詢"));
}

// A box waits for the user, and a transaction left open behind it would lock out other
// workstations for as long. The test therefore tries the database from a second connection each
// time a box appears.
void TestBankbook::errorBoxesComeAfterTheRollback()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    ProbedBankbook w;
    {
        // This responder is needed for the opening only. It ends with the block, before the test
        // puts in its own handler.
        testing::MsgResponder boxes;
        QVERIFY(activate(w));
    }
    // Every box of a failed save or delete finds the database free again.
    QStringList seen;
    const ui::MsgBoxHandler previous = ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
        // Notes title and text, and adds a mark if the database was held at that moment. The
        // comparison at the end then checks the boxes, their order and the locks together.
        seen << r.title + u':' + r.text + (databaseFree(f) ? QString() : QStringLiteral(" (locked)"));
        // Questions get Yes so that the delete goes ahead; error boxes are just closed.
        return r.icon() == ui::Question ? Answer::Yes : Answer::Ok;
    });
    press(&w, Qt::Key_F1);
    edit(&w, "txt銀行代號")->setText("0001");
    edit(&w, "txt銀行名稱")->setText("Dup");
    press(&w, Qt::Key_F8); // duplicate code
    // A refusal from inside the delete transaction, standing for a bank that other records still
    // refer to.
    w.duringDelete = [] { throw orvane::Refusal(QStringLiteral("因為此筆資料包含相關其它資料紀錄, 故無法刪除紀錄!")); };
    w.ShowRecordByKey("0002");
    press(&w, Qt::Key_F3);
    // The handler refers to locals of this test, so it has to be taken out before they go.
    ui::setMsgBoxHandler(previous);
    QCOMPARE(seen, (QStringList{"儲存錯誤:銀行代號重複!", "刪除詢問:確定要刪除此筆資料?",
                                "刪除錯誤:因為此筆資料包含相關其它資料紀錄, 故無法刪除紀錄!"}));
    // Both banks are still there: neither the refused save nor the refused delete left a change.
    QCOMPARE(f.codes(), (QStringList{"0001", "0002"}));
}

// Follows the query panel through a round of use: the full list, a condition, opening a row in
// three ways, coming back to the same place, and starting afresh once edit mode is chosen from the
// toolbar.
void TestBankbook::queryPanelListsAndRepeats()
{
    BankFixture f;
    f.banks({"0001", "0002", "0003", "0004"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
    QVERIFY(w->button("search")->isChecked());
    QVERIFY(w->queryPanel()->isVisible() && !w->recordPanel()->isVisible());
    QVERIFY(enabledRecordButtons(w.get()).isEmpty());
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
    grid::ListGrid* list = w->resultList();
    QCOMPARE(list->objectName(), QStringLiteral("MSHFlexGrid1"));
    QCOMPARE(list->rowCount(), 4);
    // Rows count from 1, and the first is current when the list is filled.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(list->columnName(5), QStringLiteral("H銀行代號"));
    // The bank code sits in a column of no width: out of sight, but there to tell which bank a row
    // stands for.
    QCOMPARE(list->columnWidthTw(5), 0);
    QCOMPARE(list->columnWidthTw(1), 2500);
    QCOMPARE(list->text(3, 5), QStringLiteral("0003"));
    QVERIFY(!w->conditionFrameInFront());
    QVERIFY(w->QuerySql().contains("like"));

    // A name condition; the chosen option red, the others grey.
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd查詢條件"), Qt::LeftButton);
    QVERIFY(w->conditionFrameInFront());
    // While the condition frame covers the list, the current row cannot be seen and so cannot be
    // opened.
    QVERIFY(!find<QPushButton>(w.get(), "scmd看此資料")->isEnabled());
    QTest::mouseClick(w->queryOption(1), Qt::LeftButton);
    QCOMPARE(w->queryLabel()->text(), QStringLiteral("銀行名稱:"));
    QCOMPARE(w->queryOption(1)->palette().color(QPalette::WindowText), ui::vbColor(0xFF));
    QCOMPARE(w->queryOption(0)->palette().color(QPalette::WindowText), ui::vbColor(0x808080));
    // The spaces around the text are dropped on confirming, as the box shows further down: 銀行000
    // is what comes back, and it matches the four names.
    w->queryBox()->setText(" 銀行000 ");
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd確定"), Qt::LeftButton);
    QVERIFY(!w->conditionFrameInFront());
    QCOMPARE(list->rowCount(), 4);
    // A row other than the first, so that a list filled anew would be noticed on the return.
    list->setCurrentRow(3);

    // Open a row, come back with F2: the same condition, list and row.
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd看此資料"), Qt::LeftButton);
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0003"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0003"));
    QCOMPARE(enabledRecordButtons(w.get()).size(), 7);
    press(w.get(), Qt::Key_F2);
    // Field, text and row are as they were left, because the bank was opened from the panel and no
    // mode button was clicked in between.
    QCOMPARE(w->chosenQueryField(), 1);
    QCOMPARE(w->queryBox()->text(), QStringLiteral("銀行000"));
    QCOMPARE(list->currentRow(), 3);
    // Enter in the list opens the row as well.
    list->setCurrentRow(2);
    press(w.get(), Qt::Key_Return);
    QCOMPARE(w->CurrentKey(), QStringLiteral("0002"));
    // The right button opens the current row (not the one under the pointer).
    press(w.get(), Qt::Key_F2);
    list->setCurrentRow(4);
    // The click lands on row 1 while row 4 is current; 0004 opens, so the button acts like Enter
    // and does not select.
    testing::clickRow(list, 1, Qt::RightButton);
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QCOMPARE(w->CurrentKey(), QStringLiteral("0004"));

    // After the edit mode the panel starts afresh.
    clickButton(w.get(), "edit");
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->chosenQueryField(), 0);
    QVERIFY(w->queryBox()->text().isEmpty());
    QCOMPARE(w->queryLabel()->text(), QStringLiteral("銀行代號:"));

    // 回前畫面 goes back to the mode of the last toolbar click, the record as it was left.
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd回前畫面_查詢"), Qt::LeftButton);
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QVERIFY(w->recordPanel()->isVisible());
    // 0004 was the last bank opened from the list, and the visit to the panel left it on screen.
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0004"));
    QCOMPARE(enabledRecordButtons(w.get()).size(), 7);
    QCOMPARE(boxes.count(), 0);
}

// The place to return to is recorded by toolbar clicks, and by a hot key only when nothing is
// recorded yet. Here it goes from 修改 with F4 to 列印 with the click on add, and F2 leaves it alone.
void TestBankbook::hotKeysLeaveTheReturnPlace()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    // Before any toolbar click a hot key records the place itself.
    press(w.get(), Qt::Key_F4);
    QCOMPARE(w->PanelReturnMode(), QStringLiteral("修改"));
    clickButton(w.get(), "add");     // the toolbar records 列印
    press(w.get(), Qt::Key_F2);      // F2 leaves it
    QCOMPARE(w->PanelReturnMode(), QStringLiteral("列印"));
    // 回前畫面 leads to the print panel, whose 回前畫面 leads back to the query panel.
    QTest::mouseClick(find<QPushButton>(w.get(), "scmd回前畫面_查詢"), Qt::LeftButton);
    QCOMPARE(w->FormMode(), QStringLiteral("列印"));
    QVERIFY(w->printPanel()->isVisible());
    QTest::mouseClick(find<QPushButton>(w.get(), "ssc回前畫面_列印"), Qt::LeftButton);
    QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
    QVERIFY(w->queryPanel()->isVisible());
    QCOMPARE(boxes.count(), 0);
}

// The code is matched from its beginning, name and address anywhere. So 1 finds 1000 but not 0010,
// which has a 1 further in, while Trust is found both at the end of First Trust and at the start
// of Trust 1000.
void TestBankbook::queryConditions_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("code begins with 00") << 0 << "00" << QStringList{"0010", "0020"};
    QTest::newRow("code 1 is a prefix only") << 0 << "1" << QStringList{"1000"};
    QTest::newRow("name anywhere") << 1 << "Trust" << QStringList{"0020", "1000"};
    QTest::newRow("address anywhere") << 2 << "信義" << QStringList{"0010"};
    // Bank 1000 was stored without an address and is listed all the same: an empty text sets no
    // condition.
    QTest::newRow("empty text lists all") << 2 << "" << QStringList{"0010", "0020", "1000"};
}

void TestBankbook::queryConditions()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    BankFixture f;
    f.bank("0010", "Land Bank", "台北市信義路");
    f.bank("0020", "First Trust", "台中市");
    f.bank("1000", "Trust 1000");
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F2);
    // The calls follow the buttons of the panel: bring up the conditions, choose the field, enter
    // the text, confirm. The list is filled on confirming.
    w->ShowQueryConditions();
    w->ChooseQueryField(field);
    w->queryBox()->setText(text);
    w->ConfirmQueryCondition();
    QStringList keys;
    // Reads the hidden code column from row 1 on, in the order listed.
    for (int r = 1; r <= w->resultList()->rowCount(); ++r)
        keys << w->resultList()->text(r, 5);
    QCOMPARE(keys, found);
    QCOMPARE(w->statusPanel(2)->text(), QString::number(found.size()));
}

// With no rows there is no current row, so the button, Enter and the right mouse button must each
// do nothing, without a message.
void TestBankbook::emptyResultListOpensNothing()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F2);
    w->ShowQueryConditions();
    w->ChooseQueryField(1);
    QCOMPARE(w->queryBox()->text(), QString());
    w->queryBox()->setText("no such bank");
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 0);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0"));
    QVERIFY(!find<QPushButton>(w.get(), "scmd看此資料")->isEnabled());
    // Return has to reach the list; in a box of the panel it would test something else.
    w->resultList()->setFocus();
    press(w.get(), Qt::Key_Return);
    QTest::mouseClick(w->resultList()->view()->viewport(), Qt::RightButton);
    QCOMPARE(w->FormMode(), QStringLiteral("查詢"));
    QCOMPARE(boxes.count(), 0);
}

// The panel takes its starting values from the bank on screen and offers three choices: 0 for that
// bank alone, 1 for all banks and 2 for a range. 1 is chosen at first.
void TestBankbook::printPanelFillsTheRange()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    clickButton(w.get(), "print");
    QCOMPARE(w->FormMode(), QStringLiteral("列印"));
    QVERIFY(w->printPanel()->isVisible());
    QVERIFY(w->button("print")->isChecked());
    QVERIFY(enabledRecordButtons(w.get()).isEmpty());
    QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("0002"));
    // The range starts at the current bank and ends at zzzz, so left as it is it means from here
    // onwards.
    QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("0002"));
    QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzz"));
    QVERIFY(w->printOption(1)->isChecked());
    QCOMPARE(w->printOption(1)->palette().color(QPalette::WindowText), ui::vbColor(0xFF0000));
    QCOMPARE(w->statusPanel(1)->text(), QString());

    QTest::mouseClick(w->printOption(0), Qt::LeftButton);
    QCOMPARE(w->singleKeyLabel()->palette().color(QPalette::WindowText), ui::vbColor(0xFF));
    // Printing a single bank closes the range: one box is checked for the lock, the other for
    // leaving the tab order. Choosing the range opens both again and puts the cursor in the first.
    QVERIFY(isLocked(w->rangeBox(0)) && !inTabOrder(w->rangeBox(1)));
    QTest::mouseClick(w->printOption(2), Qt::LeftButton);
    QCOMPARE(w->singleKeyLabel()->palette().color(QPalette::Window), ui::vbColor(0xC0C0C0));
    QVERIFY(!isLocked(w->rangeBox(0)) && inTabOrder(w->rangeBox(1)));
    QCOMPARE(QApplication::focusWidget(), w->rangeBox(0));
    QCOMPARE(w->rangeBox(0)->selectedText(), QStringLiteral("0002"));

    // 回前畫面: back to the record panel as it was left.
    QTest::mouseClick(find<QPushButton>(w.get(), "ssc回前畫面_列印"), Qt::LeftButton);
    QCOMPARE(w->FormMode(), QStringLiteral("修改"));
    QCOMPARE(edit(w.get(), "txt銀行名稱")->text(), QStringLiteral("銀行0002"));
    QCOMPARE(enabledRecordButtons(w.get()).size(), 7);
    // The chosen option stays for the next visit.
    press(w.get(), Qt::Key_F4);
    // Unlike the query conditions, the choice was not reset by going back to the record.
    QCOMPARE(w->chosenPrintOption(), 2);
    QCOMPARE(boxes.count(), 0);
}

// Nothing to print is found out before a preview or a printer dialog opens, for an empty range as
// well as for a single bank.
void TestBankbook::printRangeWithNothingToPrint()
{
    BankFixture f;
    f.banks({"0001", "0002"});
    f.company();
    testing::MsgResponder boxes;
    testing::ModalDriver dialogs; // no dialog may open
    auto w = openWindow();
    press(w.get(), Qt::Key_F4);
    w->ChoosePrintRange(2);
    // The bounds are the wrong way round, 0009 to 0005. They go into the request as typed and are
    // not exchanged, so no code can lie between them.
    w->rangeBox(0)->setText("0009");
    w->rangeBox(1)->setText("0005");
    boxes.expect("查無任何資料!");
    QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    QCOMPARE(w->printRequest().codeFrom, QStringLiteral("0009"));
    QCOMPARE(w->printRequest().codeTo, QStringLiteral("0005"));

    // A single bank that another workstation deleted meanwhile.
    f.removeElsewhere("0001");
    f.removeElsewhere("0002");
    // The single bank is the one the window still holds as current, 0002, although its row is
    // gone.
    w->ChoosePrintRange(0);
    boxes.expect("查無任何資料!");
    w->StartPrint("列印");
    QVERIFY(w->printRequest().isSingle());
    QCOMPARE(w->printRequest().codeFrom, QStringLiteral("0002"));
    QVERIFY(dialogs.opened().isEmpty());
}

// The same request goes to the screen or to the printer, depending on the button. Both windows are
// modal and would stop the test, so what to do in them is queued before the click.
void TestBankbook::previewAndPrinterDialog()
{
    BankFixture f;
    f.banks({"0001", "0002", "0003"});
    f.company();
    testing::MsgResponder boxes;
    auto w = openWindow();
    press(w.get(), Qt::Key_F4);
    testing::ModalDriver dialogs;
    report::Document shown;
    // The click below returns only when the preview has closed, so its document is copied out
    // while the window is open.
    dialogs.next("PreviewWindow", [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
    QTest::mouseClick(find<QPushButton>(w.get(), "ssc預覽列印"), Qt::LeftButton);
    QCOMPARE(w->PrintKind(), QStringLiteral("預覽列印"));
    // No range was chosen, so the panel's first choice applies.
    QVERIFY(w->printRequest().isAll());
    QCOMPARE(shown.pageCount(), 1);
    // The last of the three banks is on the only page, under the company's name.
    QVERIFY(shown.pages[0].contains("銀行0003"));
    QVERIFY(shown.pages[0].contains("東方製版股份有限公司"));

    // 列印: the printer dialog first; cancelled, nothing is printed.
    bool printerDialog = false;
    dialogs.next([&](QDialog& d) {
        // The kind of dialog is kept in a flag and checked after the click; a failed check in here
        // would only leave the lambda, and the dialog would stay open.
        printerDialog = qobject_cast<QPrintDialog*>(&d) != nullptr;
        d.reject();
    });
    QTest::mouseClick(find<QPushButton>(w.get(), "ssc列印"), Qt::LeftButton);
    QCOMPARE(w->PrintKind(), QStringLiteral("列印"));
    QVERIFY(printerDialog);
    // Both queued steps were used, so the preview and the printer dialog did open.
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(boxes.count(), 0);
}

// The heading needs the company's name, so without a company row printing stops with an error and
// no preview opens, even though there is a bank to print.
void TestBankbook::printWithoutCompanyRow()
{
    BankFixture f;
    f.bank("0001");
    testing::MsgResponder boxes;
    testing::ModalDriver dialogs;
    auto w = openWindow();
    press(w.get(), Qt::Key_F4);
    boxes.expect("查無公司基本資料!");
    w->StartPrint("預覽列印");
    QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    QVERIFY(dialogs.opened().isEmpty());
}

// A box the window opens draws its text in the palette's colour.
void TestBankbook::boxesReadable()
{
    BankFixture f;
    f.bank("0001");
    // No responder is set up here, because a real box is to be drawn. With one bank stored the
    // opening raises none that would wait for an answer.
    auto w = openWindow();
    const testing::BoxFace face = testing::grabRealBox(QStringLiteral("確定離開系統嗎？"), QStringLiteral("bankbook-box"));
    const QString wrong = testing::unreadableText(face);
    // An empty result means readable; otherwise the text itself is the failure message.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Makes the application object and runs the slots. The include after it is needed because a class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestBankbook)
#include "tst_bankbook.moc"
