// The options an instance sets and the hooks it overrides, on a small instance over the
// bank table: no exit question, no key rename, no F4, F1 releasing `edit`, hot keys that
// record the place to return to, writing in place, an empty first key.
#include "shared/recordform/recordform.h"

#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/fieldops.h"
#include "shared/core/records/printrange.h"
#include "shared/recordform/program.h"
#include "platform/grid/listgrid.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "platform/db/tests/smalldisk.h"
#include "shared/testing/tempdata.h"

#include <stdexcept>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testing::press;

namespace {

// Gives the base spec for the forms in these tests, either directly or through laterSpec. It is
// returned by value, so a test can change one option on its own copy before building the form.
orvane::RecordFormSpec optionSpec()
{
    orvane::RecordFormSpec s;
    s.title = QStringLiteral("Optionbook");
    s.table = QStringLiteral("銀行資料");
    s.keyColumn = QStringLiteral("銀行代號");
    // This length also shows up as the open upper end of a print range: with 4,
    // openUpperBoundShownBlank expects zzzz.
    s.keyLimit = 4;
    s.captions = {QStringLiteral("代號"), QStringLiteral("代號"), QStringLiteral("代號"), QStringLiteral("代號")};
    s.requiredColumns = {QStringLiteral("銀行代號")};
    s.requiredMessage = QStringLiteral("「代號」欄位不可為空白!");
    s.focusColumn = QStringLiteral("銀行名稱");
    // writesInPlace depends on this: only an update of the existing row keeps a column that the
    // form does not show.
    s.editWrite = orvane::RecordFormSpec::EditWrite::InPlace;
    s.queryFields = {{QStringLiteral("代號"), QStringLiteral("代號:"), 4, QStringLiteral("銀行代號")}};
    s.listColumns = {{QStringLiteral("銀行名稱"), 2000}};
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.keyRename = false;
    s.options.f4Print = false;
    s.options.f1ReleasesEdit = true;
    s.options.hotKeysRecordReturn = true;
    return s;
}

class OptionForm : public orvane::RecordForm {
public:
    // The spec is taken by value and moved on, so a test can pass an altered copy. The fields are
    // added here because the base class gets only the spec.
    explicit OptionForm(orvane::RecordFormSpec s = optionSpec()) : RecordForm(std::move(s))
    {
        // The object names given here are the ones that box() searches for, so the two must change
        // together.
        addTextField(QStringLiteral("銀行代號"), QStringLiteral("txt代號"), QStringLiteral("代號:"), 4, {600, 600, 1200, 360},
                     {1920, 600, 1200, 360});
        addTextField(QStringLiteral("銀行名稱"), QStringLiteral("txt名稱"), QStringLiteral("名稱:"), 20,
                     {600, 1200, 1200, 360}, {1920, 1200, 3600, 360});
    }
    // Collects the reported modes in order, so a test can check both the latest one and that none
    // came twice.
    QStringList notified;

    bool commandThrows = false;

protected:
    void NotifyRecordShown(const QString& mode) override { notified << mode; }
    // Does nothing unless commandThrows is set, so the same command can be run once failing and
    // once ending normally.
    void toolbarCommand(const QString&) override
    {
        if (commandThrows)
            throw std::runtime_error("command failed");
    }
};

// Gives each test its own temporary database. It must be built before the form, because its
// constructor points the session at that database, and declaring it first also makes it outlive
// the form.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        // The connection string sits in the shared session context, so each new Fixture replaces
        // the one left by the test before.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }
    // Stores a row with only these two columns filled, which leaves the address free for mark().
    void bank(const QString& code, const QString& name) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values (?, ?))", {code, name});
    }
    // A column the form does not show: a row written in place keeps it, a row deleted
    // and inserted anew loses it.
    void mark(const QString& code) const
    {
        db::Connection c = data.open();
        c.exec(R"(update "銀行資料" set "通訊地址" = 'marked' where "銀行代號" = ?)", {code});
    }
    // Reads back what mark() wrote, through a connection of its own and not through the form, so
    // it shows what is really stored.
    QString marked(const QString& code) const
    {
        db::Connection c = data.open();
        return c.scalar(R"(select "通訊地址" from "銀行資料" where "銀行代號" = ?)", {code}).toString();
    }
};

// Shows the window and runs the event loop until its first activation is over. It returns false
// when the wait times out, so callers wrap it in QVERIFY and do not go on with a half-opened form.
bool open(OptionForm& w)
{
    testing::showActive(&w);
    return QTest::qWaitFor([&] { return w.firstActivationDone(); });
}

// The name is decoded as UTF-8 because the field names contain Chinese characters.
QLineEdit* box(OptionForm& w, const char* name)
{
    return testing::find<QLineEdit>(&w, QString::fromUtf8(name));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself but supplies the rows for the slot of the same name.
class TestRecordFormOptions : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so all the forms below are opened with the window layer
    // connected.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void escAndCloseBoxCloseAtOnce();
    void keyCannotBeRenamedAndF4IsAbsent();
    void f1ReleasesEditFirst();
    void hotKeysRecordTheReturnPlace();
    void writesInPlace();
    void fullDiskIsSaidAndLosesNothing_data();
    void fullDiskIsSaidAndLosesNothing();
    void emptyFirstKey();
    void exitAsksAndEditSavesWithoutQuestion();
    void nextCodeErrorTitleFromTheCaptions();
    void queryKeepsFocusCountAndRemembersAtReset();
    void ownPrintPanelWithoutTheRangeGroup();
    void queryResetsOnce_data();
    void queryResetsOnce();
    void openUpperBoundShownBlank_data();
    void openUpperBoundShownBlank();
    void toolbarComesBackAfterAFailedCommand();
};

// Closes the same window twice, first as the close box does and then with Escape. The box count at
// the end covers both ways.
void TestRecordFormOptions::escAndCloseBoxCloseAtOnce()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    OptionForm w;
    QVERIFY(open(w));
    // Comparing the whole list also checks that opening reports the mode once only.
    QCOMPARE(w.notified, QStringList{"修改"});
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(open(w));
    press(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(boxes.count(), 0);
}

void TestRecordFormOptions::keyCannotBeRenamedAndF4IsAbsent()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    OptionForm w;
    QVERIFY(open(w));
    // The click lands on the key box itself, which must neither start a rename nor unlock the box.
    QTest::mouseClick(box(w, "txt代號"), Qt::LeftButton);
    QVERIFY(!w.KeyRenamed());
    QVERIFY(orvane::fields::isLocked(box(w, "txt代號")));
    // With f4Print off the key must leave the mode as it was and bring up no box.
    press(&w, Qt::Key_F4);
    QCOMPARE(w.FormMode(), QStringLiteral("修改"));
    QCOMPARE(boxes.count(), 0);
}

void TestRecordFormOptions::f1ReleasesEditFirst()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    OptionForm w;
    QVERIFY(open(w));
    QAction* edit = w.button("edit");
    QAction* add = w.button("add");
    QVERIFY(edit->isChecked());
    // Starts as true so that the test also fails if edit never reports its release.
    bool addPressedWhenEditReleased = true;
    // Reads the state of add at the very moment edit goes up. The end state alone, with add down
    // and edit up, would not show which of the two changed first.
    QObject::connect(edit, &QAction::toggled, &w, [&](bool on) {
        if (!on)
            addPressedWhenEditReleased = add->isChecked();
    });
    press(&w, Qt::Key_F1);
    QVERIFY(!addPressedWhenEditReleased);
    QVERIFY(add->isChecked() && !edit->isChecked());
    QCOMPARE(w.FormMode(), QStringLiteral("新增"));
    QCOMPARE(w.notified.last(), QStringLiteral("新增"));
}

// Records two return places in turn and checks that the later one wins: going back from the query
// panel must lead to the add mode with the typed name still there, not to the edit mode recorded
// first.
void TestRecordFormOptions::hotKeysRecordTheReturnPlace()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    OptionForm w;
    QVERIFY(open(w));
    w.button("edit")->trigger(); // the toolbar records 修改
    press(&w, Qt::Key_F1);
    box(w, "txt名稱")->setText("typed");
    press(&w, Qt::Key_F2);       // and F2 records 新增 over it
    QCOMPARE(w.PanelReturnMode(), QStringLiteral("新增"));
    QTest::mouseClick(testing::find<QPushButton>(&w, "scmd回前畫面_查詢"), Qt::LeftButton);
    QCOMPARE(w.FormMode(), QStringLiteral("新增"));
    QCOMPARE(box(w, "txt名稱")->text(), QStringLiteral("typed"));
    // Save enabled and delete disabled are the buttons of the add mode, so the toolbar has come
    // back along with the mode text.
    QVERIFY(w.button("save")->isEnabled());
    QVERIFY(!w.button("del")->isEnabled());
}

void TestRecordFormOptions::writesInPlace()
{
    Fixture f;
    f.bank("0001", "A");
    f.bank("0002", "B");
    testing::MsgResponder boxes;
    OptionForm w;
    QVERIFY(open(w));
    // The form is not moved to another record in this test, and with 0001 and 0002 stored it
    // stands on 0002. The marker therefore goes on the row that F8 is about to write.
    f.mark("0002");
    box(w, "txt名稱")->setText("B2");
    // The answers are queued before the key press because the boxes come up while press() is still
    // running.
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("資料更新完畢!");
    press(&w, Qt::Key_F8);
    // A save that deleted the row and inserted it again would pass the name check below but lose
    // this marker.
    QCOMPARE(f.marked("0002"), QStringLiteral("marked"));
    db::Connection c = f.data.open();
    QCOMPARE(c.scalar(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = '0002')").toString(), QStringLiteral("B2"));

    // The row was deleted meanwhile: nothing to overwrite is a failure, not a success.
    c.exec(R"(delete from "銀行資料" where "銀行代號" = '0002')");
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("此筆資料已不存在, 無法更新!");
    press(&w, Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    // Makes sure the failed update did not quietly put the deleted row back.
    QVERIFY(c.scalar(R"(select count(*) from "銀行資料" where "銀行代號" = '0002')").toInt() == 0);
}

// A full disk under the database: a save over the window's open connection, and a display
// that needs a new one, say so in the suite's sentence naming the folder (the engine's text
// behind the details button); the stored record stays as it was.
void TestRecordFormOptions::fullDiskIsSaidAndLosesNothing_data()
{
    QTest::addColumn<bool>("saving");
    QTest::addColumn<QString>("before"); // the operation's own sentence in front, if any
    QTest::addColumn<QString>("title");
    // Saving shows the disk sentence alone, so its prefix is empty, while the display case puts
    // its own sentence and a line break in front.
    QTest::newRow("save") << true << QString() << "更新錯誤";
    QTest::newRow("display") << false << "依代號顯示資料發生錯誤!\r\n" << "錯誤";
}

void TestRecordFormOptions::fullDiskIsSaidAndLosesNothing()
{
    QFETCH(bool, saving);
    QFETCH(QString, before);
    QFETCH(QString, title);
    Fixture f;
    f.bank("0001", "A");
    f.bank("0002", "B");
    // Lets go of the connection kept from storing the rows before the small disk takes over the
    // data folder.
    db::Connection::dropKept(f.data.connectionString());
    testing::SmallDisk disk(f.data.dataFolder(), 64 * 1024);
    // A machine that cannot mount the small disk skips the test with the reason given, as nothing
    // about the form would be proved there.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    testing::MsgResponder boxes;
    // The disk message is not queued with expect(). It is answered with Ok and then read from the
    // log through last().
    boxes.answerOthersWith(ui::Answer::Ok);
    OptionForm w;
    QVERIFY(open(w));
    if (saving) {
        // The disk is filled only after the window has opened, so the failure comes from the save
        // and not from the opening.
        disk.fill();
        box(w, "txt名稱")->setText(QString(20, u'乙'));
        boxes.expect("確定更新此筆資料?", ui::Answer::Yes);
        press(&w, Qt::Key_F8);
    } else {
        // The file closed everywhere, as when the window's display is the first to open it:
        // the engine has to make its companions anew, on a disk without room for them.
        db::Connection::dropKept(f.data.connectionString());
        disk.fill();
        boxes.expect("確定要還原此筆資料?", ui::Answer::Yes);
        w.button("reload")->trigger();
    }
    const testing::Box shown = boxes.last();
    const QString folder = QDir::toNativeSeparators(QDir(f.data.dataFolder()).absolutePath());
    QCOMPARE(shown.text, before + QStringLiteral("磁碟空間不足，資料無法寫入資料夾 %1，這次的操作沒有完成。"
                                                  "請清出磁碟空間後再試一次。").arg(folder));
    QCOMPARE(shown.title, title);
    QVERIFY(!shown.detail.isEmpty());
    QVERIFY(!boxes.failed());
    // The space is given back before the check, which opens a connection of its own to read the
    // stored row.
    disk.release();
    db::Connection c = f.data.open();
    // Holds for both rows: the save must not have written its new name, and the display had
    // nothing to write.
    QCOMPARE(c.scalar(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = '0002')").toString(), QStringLiteral("B"));
}

void TestRecordFormOptions::emptyFirstKey()
{
    Fixture f;
    testing::MsgResponder boxes;
    // Queued before the form is built, since an empty table is announced during opening.
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    OptionForm w;
    QVERIFY(open(w));
    press(&w, Qt::Key_F1);
    // With no stored key to count on from, F1 leaves the box blank, so F8 is stopped by the
    // required column's message.
    QCOMPARE(box(w, "txt代號")->text(), QString());
    boxes.expect("「代號」欄位不可為空白!");
    press(&w, Qt::Key_F8);
}

namespace {

// The later programs' options, over the bank table.
orvane::RecordFormSpec laterSpec()
{
    // Whatever is not changed below stays as in optionSpec: escAsks, for one, remains false while
    // exitAsks adds the question to the exit command.
    orvane::RecordFormSpec s = optionSpec();
    s.options.exitAsks = true;
    s.options.editSaveAsks = false;
    s.options.queryKeepsFocus = true;
    s.options.queryShowsCount = false;
    s.options.rememberOnlyAtReset = true;
    s.options.printRangeGroup = false;
    return s;
}

// Differs from OptionForm only in its default spec, and a test may still pass a changed copy.
class LaterForm : public OptionForm {
public:
    explicit LaterForm(orvane::RecordFormSpec s = laterSpec()) : OptionForm(std::move(s)) {}
};

} // namespace

void TestRecordFormOptions::exitAsksAndEditSavesWithoutQuestion()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    LaterForm w;
    QVERIFY(open(w));
    box(w, "txt名稱")->setText("A2");
    // Only the closing message is queued, with no question before it, which is what editSaveAsks
    // set to false means.
    boxes.expect("資料更新完畢!");
    press(&w, Qt::Key_F8);
    db::Connection c = f.data.open();
    QCOMPARE(c.scalar(R"(select "銀行名稱" from "銀行資料")").toString(), QStringLiteral("A2"));
    boxes.expect("確定離開系統嗎？", ui::Answer::No);
    w.DispatchToolbarButton("exit");
    QVERIFY(w.isVisible());
    // Answering No must leave the window open and its toolbar usable, so that exit can be chosen
    // again.
    QVERIFY(w.toolbar()->isEnabled());
    boxes.expect("確定離開系統嗎？", ui::Answer::Yes);
    w.DispatchToolbarButton("exit");
    QVERIFY(!w.isVisible());
}

void TestRecordFormOptions::nextCodeErrorTitleFromTheCaptions()
{
    Fixture f;
    orvane::RecordFormSpec s = laterSpec();
    // The table does not exist, so looking up the next key on F1 fails and raises the error box
    // whose title is checked.
    s.table = QStringLiteral("沒有這個表");
    // The caption goes into the middle of the title: 客戶代號 here gives 取得客戶代號流水號錯誤.
    s.captions.nextKey = QStringLiteral("客戶代號");
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    LaterForm w(s);
    QVERIFY(open(w));
    // Opening over the missing table may log boxes too. Clearing them makes sure last() comes from
    // F1.
    boxes.clearLog();
    press(&w, Qt::Key_F1);
    QCOMPARE(boxes.last().title, QStringLiteral("取得客戶代號流水號錯誤"));
}

void TestRecordFormOptions::queryKeepsFocusCountAndRemembersAtReset()
{
    Fixture f;
    f.bank("0001", "A");
    f.bank("0002", "B");
    testing::MsgResponder boxes;
    LaterForm w;
    QVERIFY(open(w));
    w.button("search")->trigger();
    // Checked straight after the search opens, before any other step could move the focus or fill
    // the status panels.
    QVERIFY(!w.resultList()->hasFocus());
    QVERIFY(w.statusPanel(1)->text().isEmpty());
    QVERIFY(w.statusPanel(2)->text().isEmpty());
    w.ShowQueryConditions();
    w.queryBox()->setText("0002");
    w.ConfirmQueryCondition();
    QCOMPARE(w.resultList()->rowCount(), 1);
    // Back from a shown row: the entry of the reset (empty), not the last run's.
    w.ViewSelectedRow();
    // The run had narrowed the list to one of the two rows. Since only the reset is remembered, F2
    // must bring back a blank entry and both rows.
    press(&w, Qt::Key_F2);
    QCOMPARE(w.queryBox()->text(), QString());
    QCOMPARE(w.resultList()->rowCount(), 2);
}

void TestRecordFormOptions::ownPrintPanelWithoutTheRangeGroup()
{
    Fixture f;
    f.bank("0001", "A");
    testing::MsgResponder boxes;
    LaterForm w;
    QVERIFY(open(w));
    w.button("print")->trigger();
    QVERIFY(w.printPanel()->isVisible());
    // Only the range group is hidden; the panel itself and its print button must still be there.
    QVERIFY(!w.printRangeGroup()->isVisible());
    QVERIFY(testing::find<QPushButton>(&w, "ssc列印")->isVisible());
}

void TestRecordFormOptions::queryResetsOnce_data()
{
    QTest::addColumn<bool>("once");
    QTest::addColumn<QString>("afterAdd");
    QTest::newRow("off: reset after the add mode") << false << QString();
    QTest::newRow("on: the criteria stay") << true << QStringLiteral("0002");
}

// Narrows the query to 0002, returns, enters the add mode and opens the query again. With the
// option off, the entry is blank and both rows are listed; with it on, 0002 stays and one row is
// listed.
void TestRecordFormOptions::queryResetsOnce()
{
    QFETCH(bool, once);
    QFETCH(QString, afterAdd);
    Fixture f;
    f.bank("0001", "A");
    f.bank("0002", "B");
    testing::MsgResponder boxes;
    orvane::RecordFormSpec s = optionSpec();
    s.options.queryResetsOnce = once;
    OptionForm w(s);
    QVERIFY(open(w));
    press(&w, Qt::Key_F2);
    w.ShowQueryConditions();
    w.queryBox()->setText("0002");
    w.ConfirmQueryCondition();
    QCOMPARE(w.resultList()->rowCount(), 1);
    w.ReturnFromPanel();
    press(&w, Qt::Key_F1);
    press(&w, Qt::Key_F2);
    QCOMPARE(w.queryBox()->text(), afterAdd);
    QCOMPARE(w.resultList()->rowCount(), once ? 1 : 2);
}

void TestRecordFormOptions::openUpperBoundShownBlank_data()
{
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("upper");
    QTest::newRow("off: the key's length of z") << false << QStringLiteral("zzzz");
    QTest::newRow("on: the open end blank") << true << QString();
}

void TestRecordFormOptions::openUpperBoundShownBlank()
{
    // Either way the upper end left as the panel shows it covers every key from the lower one.
    QFETCH(bool, blank);
    QFETCH(QString, upper);
    Fixture f;
    for (const char* code : {"0001", "0002", "0003"})
        f.bank(QString::fromLatin1(code), QStringLiteral("甲"));
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    orvane::RecordFormSpec s = optionSpec();
    s.options.openUpperBlank = blank;
    OptionForm w(s);
    QVERIFY(open(w));
    w.button("print")->trigger();
    // The upper box is never typed into, so the text checked here is also what must arrive in
    // codeTo further down.
    QCOMPARE(w.rangeBox(1)->text(), upper);
    w.ChoosePrintRange(2);
    // Only the lower end is set. Of 0001, 0002 and 0003 the last two match, so the count at the
    // end is 2 whether the upper end reads zzzz or blank.
    w.rangeBox(0)->setText(QStringLiteral("0002"));
    w.StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(w.printRequest().codeTo, upper);
    // Runs the condition against the real table, so the where text and its parameters are tested
    // together.
    const orvane::KeyCondition c = orvane::PrintKeyCondition(QStringLiteral("銀行代號"), w.printRequest());
    db::Connection conn = f.data.open();
    QCOMPARE(conn.scalar(QStringLiteral(R"(select count(*) from "銀行資料" where )") + c.where, c.params).toInt(), 2);
}

// A command that throws leaves the toolbar usable, as one that ends normally does.
void TestRecordFormOptions::toolbarComesBackAfterAFailedCommand()
{
    Fixture f;
    OptionForm w;
    QVERIFY(open(w));
    w.commandThrows = true;
    // The exception must reach the caller and not be swallowed, and the toolbar must be enabled
    // again on that path as well.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.DispatchToolbarButton(QStringLiteral("own")));
    QVERIFY(w.toolbar()->isEnabled());
    w.commandThrows = false;
    w.DispatchToolbarButton(QStringLiteral("own"));
    QVERIFY(w.toolbar()->isEnabled());
}

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRecordFormOptions)
#include "tst_recordform_options.moc"
