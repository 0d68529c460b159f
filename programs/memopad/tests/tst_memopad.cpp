// Memopad on the offscreen platform, on either engine: the number drawn per day at the
// save (also by two processes at once), the window's entries, renames and deletes, the
// query with its date range, the memo list on the page model, and the program's start.
#include "programs/memopad/frmmemopad.h"
#include "programs/memopad/rptmemopad.h"

#include "platform/grid/listgrid.h"
#include "platform/report/preview.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/programrun.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/rosterpages.h"
#include "shared/testing/tempdata.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <utility>

using memopad::frmMemopad;
using recordtest::edit;
using testing::MsgResponder;
using testing::press;

namespace {

// 15 March of ROC year 115.
const QDateTime kMarch15(QDate(2026, 3, 15), QTime(10, 0));

// Tests the memo window, its numbering and its printed list against a temporary database, with the
// clock held at one moment so that numbers and default dates are known. The fixture sets the
// connection string, grid colours and a company row, so it must exist before a window opens. Tests
// act through the window and read the stored rows back over separate connections. The same
// executable also serves as the second party in the two-process test: main() looks at the
// environment and either runs the tests or saves memos and ends.
struct MemoFixture {
    testing::TempDataFolder data;
    orvane::FixedClock clock{kMarch15};

    MemoFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        data.open().exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }

    void memo(const QString& number, const QString& date, const QString& party = QString(),
              const QString& summary = QString()) const
    {
        data.open().exec(R"(insert into "Memopad" ("代號","日期","對象","摘要") values (?, ?, ?, ?))",
                         {number, date, party, summary});
    }

    // Sorted by number, so first() is the lowest and last() the highest number stored.
    QStringList numbers() const
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select "代號" from "Memopad" order by "代號")"))
            out << r.text(0);
        return out;
    }

    // Gives date, party and summary in that order, or an empty list when the number is not stored.
    // Callers that index the result need the memo to exist.
    QStringList row(const QString& number) const
    {
        const db::Rows r =
            data.open().query(R"(select "日期","對象","摘要" from "Memopad" where "代號" = ?)", {number});
        return r.empty() ? QStringList() : QStringList{r[0].text(0), r[0].text(1), r[0].text(2)};
    }
};

// A new memo typed and saved with F8.
void addMemo(frmMemopad* w, const QString& party)
{
    // The window stays in the add mode after a save. Entering the mode again would set the
    // defaults anew and overwrite a date the test has already put in.
    if (w->FormMode() != orvane::kModeAdd)
        w->EnterAddMode();
    edit(w, "txt對象")->setText(party);
    w->SaveRecord();
}

// A window whose first save fails after its number was drawn, as a lost write would.
class FailingOnce : public frmMemopad {
public:
    bool fail = true;

protected:
    // The row is written first and the error thrown afterwards, so the test also shows that the
    // save takes the written row back. The flag is cleared before the throw, which lets the next
    // save succeed.
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override
    {
        frmMemopad::writeRecord(conn, s);
        if (std::exchange(fail, false))
            throw db::Error(QStringLiteral("寫入失敗"));
    }
};

// The other side of the two-process test: saves n memos through a window, then ends.
int saveMemos(int n)
{
    // This process has no fixture of its own. It works on the database of the test that started
    // it, whose connection string comes through the environment.
    orvane::ctx.ConnectionString = qEnvironmentVariable("ORVANE_MEMO_CONNECTION");
    orvane::SetGridColors();
    orvane::ConnectWindowLayer();
    MsgResponder boxes;
    // Nobody sits at this process, so each message box is answered at once; what the boxes said is
    // examined at the end.
    boxes.answerOthersWith(ui::Answer::Ok);
    frmMemopad w;
    testing::showActive(&w);
    // Saving starts only once the window has finished its first activation. Exit code 3 tells the
    // waiting test that this did not happen.
    if (!QTest::qWaitFor([&] { return w.firstActivationDone(); }))
        return 3;
    for (int i = 0; i < n; ++i)
        addMemo(&w, QStringLiteral("對象%1").arg(i));
    int failed = 0;
    // Two texts are expected: the confirmation of a save and the notice of an empty table, which a
    // process may meet when it opens before the first memo is stored. Any other box, such as a
    // failed draw, makes the exit code 4.
    for (const testing::Box& b : boxes.boxes())
        failed += b.text != QStringLiteral("資料儲存完畢!") && b.text != QStringLiteral("資料庫無任何資料, 請先新增資料!");
    return failed == 0 ? 0 : 4;
}

} // namespace

// Each test except start() builds its own MemoFixture, so the order of the tests carries no data
// from one to the next.
class TestMemopad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void numbersByTheDayOfSaving();
    void usedUpDayRefused();
    void failedSaveDrawsAfresh();
    void twoProcessesDrawDistinctNumbers();
    void window();
    void renameAndDeletes();
    void dates_data();
    void dates();
    void query_data();
    void query();
    void memoList();
    void printRange();
    void start();
};

void TestMemopad::numbersByTheDayOfSaving()
{
    MemoFixture f;
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmMemopad>();
    w->EnterAddMode();
    edit(w.get(), "txt日期")->setText(QStringLiteral("1150301")); // the memo's date does not number it
    addMemo(w.get(), QStringLiteral("王先生"));
    addMemo(w.get(), QStringLiteral("李小姐"));
    // The number is made from the day of the clock: 2026 is ROC year 115, so 15 March gives
    // 1150315, followed by the serials 01 and 02.
    QCOMPARE(f.numbers(), QStringList({"115031501", "115031502"}));
    QCOMPARE(f.row("115031501"), QStringList({"1150301", "王先生", ""}));
    // Only the first memo had its date typed over; the second shows that the defaults are set
    // again after a save, here with today's date.
    QCOMPARE(f.row("115031502").first(), QStringLiteral("1150315"));
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    // The number box is empty again, as the next number is drawn only when the next memo is saved.
    QCOMPARE(edit(w.get(), "txt代號")->text(), QString());
    {
        // The window stays open across the change of day. The draw has to read the clock at each
        // save, and with a new day in front the serial starts again at 01.
        orvane::FixedClock nextDay(kMarch15.addDays(1));
        addMemo(w.get(), QStringLiteral("張經理"));
    }
    QCOMPARE(f.numbers().last(), QStringLiteral("115031601"));
}

void TestMemopad::usedUpDayRefused()
{
    MemoFixture f;
    // 99 is the last serial that two digits can hold. Counting on to 100 would give a number of
    // ten characters, while the number box takes nine.
    f.memo(QStringLiteral("115031599"), QStringLiteral("1150315"));
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmMemopad>();
    w->EnterAddMode();
    edit(w.get(), "txt對象")->setText(QStringLiteral("王先生"));
    boxes.expect(QStringLiteral("本日流水號已用完!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("取得代號流水號錯誤"));
    QCOMPARE(f.numbers(), QStringList({"115031599"}));
    // The refusal loses nothing: the window is still adding and the typed party is still there to
    // be saved later.
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    QCOMPARE(edit(w.get(), "txt對象")->text(), QStringLiteral("王先生"));
    QVERIFY(edit(w.get(), "txt代號")->text().size() <= 9);
}

void TestMemopad::failedSaveDrawsAfresh()
{
    MemoFixture f;
    MsgResponder boxes;
    // Opening the window on an empty table raises this notice, so it has to be announced before
    // the window is made.
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<FailingOnce>();
    w->EnterAddMode();
    edit(w.get(), "txt對象")->setText(QStringLiteral("王先生"));
    boxes.expect(QStringLiteral("寫入失敗"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
    QVERIFY(f.numbers().isEmpty());
    // The box still shows the number drawn by the failed save although no such memo is stored. The
    // next save must not take it from there.
    QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("115031501"));
    // Another workstation saves meanwhile: the number the failed save drew is drawn again.
    f.memo(QStringLiteral("115031501"), QStringLiteral("1150315"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w->SaveRecord();
    // The second save drew again, found 01 taken by the other memo and went on to 02, so neither
    // memo was overwritten.
    QCOMPARE(f.numbers(), QStringList({"115031501", "115031502"}));
    QCOMPARE(f.row("115031502").at(1), QStringLiteral("王先生"));
}

void TestMemopad::twoProcessesDrawDistinctNumbers()
{
    MemoFixture f;
    QList<QProcess*> savers;
    // Both processes are started before either is waited for; otherwise the savers would run one
    // after the other and never compete for a number.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_MEMO_SAVES"), QStringLiteral("40"));
        env.insert(QStringLiteral("ORVANE_MEMO_CONNECTION"), f.data.connectionString());
        // Both savers get the same moment, so they draw from the same day's serials. The ISO text
        // written here is parsed again in main().
        env.insert(QStringLiteral("ORVANE_FIXED_NOW"), kMarch15.toString(Qt::ISODate));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // The test starts its own executable without arguments; the variables set above are what
        // turn it into a saver.
        p->start(QCoreApplication::applicationFilePath(), {});
        savers << p;
    }
    for (QProcess* p : savers) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    // 80 memos in one day: 99 serials are enough.
    const QStringList n = f.numbers();
    QCOMPARE(n.size(), 80);
    QCOMPARE(n.first(), QStringLiteral("115031501"));
    // Two processes with 40 memos each give 80 rows. The last serial being 80 shows that no draw
    // used up a number without storing its memo.
    QCOMPARE(n.last(), QStringLiteral("115031580"));
}

void TestMemopad::window()
{
    MemoFixture f;
    MsgResponder boxes;
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmMemopad>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Memopad"));
    // Without a record the boxes are locked until F1 enters the add mode.
    QVERIFY(edit(w.get(), "txt日期")->isReadOnly());

    press(w.get(), Qt::Key_F1);
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    QCOMPARE(edit(w.get(), "txt代號")->text(), QString());
    QVERIFY(edit(w.get(), "txt代號")->isReadOnly());
    QCOMPARE(edit(w.get(), "txt日期")->text(), QStringLiteral("1150315"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt日期"));
    // The proposed date is selected as a whole, so that typing replaces it without deleting first.
    QCOMPARE(edit(w.get(), "txt日期")->selectedText(), QStringLiteral("1150315"));

    // Digits only; six digits become seven on leaving.
    QLineEdit* date = edit(w.get(), "txt日期");
    date->clear();
    // The key filter drops the letter, which leaves 990315. Return then finishes the editing, and
    // the form's handler pads the date to 0990315.
    testing::type(date, QStringLiteral("99a0315"));
    QCOMPARE(date->text(), QStringLiteral("990315"));
    press(date, Qt::Key_Return);
    QCOMPARE(date->text(), QStringLiteral("0990315"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt對象"));

    // Esc with typed text ends the program at once, saving nothing.
    testing::type(edit(w.get(), "txt對象"), QStringLiteral("王先生"));
    press(w.get(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !w->isVisible(); }));
    // The one box counted is the notice of the empty table shown on opening, so Esc raised no
    // question of its own.
    QCOMPARE(boxes.count(), 1);
    QVERIFY(f.numbers().isEmpty());
}

void TestMemopad::renameAndDeletes()
{
    MemoFixture f;
    f.memo(QStringLiteral("115031001"), QStringLiteral("1150310"), QStringLiteral("甲"));
    f.memo(QStringLiteral("115031002"), QStringLiteral("1150310"), QStringLiteral("乙"));
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmMemopad>();
    QCOMPARE(w->CurrentKey(), QStringLiteral("115031002")); // the newest memo
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt日期"));

    // A rename onto another memo's number moves nothing.
    boxes.expect(QStringLiteral("確定修改代號?"), ui::Answer::Yes);
    w->UnlockKeyForRename();
    edit(w.get(), "txt代號")->setText(QStringLiteral("115031001"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("代號重複!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    // An edit is written as a delete followed by an insert. The old memo still being there shows
    // that the refused number did not cost the row it came from.
    QCOMPARE(f.row("115031002").at(1), QStringLiteral("乙"));
    QCOMPARE(f.numbers().size(), 2);

    // An emptied number in the edit mode is refused before the question.
    edit(w.get(), "txt代號")->clear();
    // Only the refusal is announced, not the question about updating: checkRecord() stops the save
    // before it is asked.
    boxes.expect(QStringLiteral("「代號」欄位不可為空白!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));

    // Deleted on another workstation, then edited: written anew.
    w->ShowRecordByKey(QStringLiteral("115031002"));
    // The row goes through a separate connection while the window still shows it, just as another
    // workstation would remove it.
    f.data.open().exec(R"(delete from "Memopad" where "代號" = '115031002')");
    boxes.clearLog();
    edit(w.get(), "txt摘要")->setText(QStringLiteral("改過"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    // Date and party come back from the boxes, not from the table, where the row no longer
    // existed; the edit stores the complete memo again.
    QCOMPARE(f.row("115031002"), QStringList({"1150310", "乙", "改過"}));

    // Deleted elsewhere, then deleted here.
    f.data.open().exec(R"(delete from "Memopad" where "代號" = '115031002')");
    // The question still comes first, as the window learns only from the delete itself that no row
    // is left.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
    w->DeleteRecord(w->CurrentKey());

    // Deleting the only memo leaves the window locked.
    w->ShowRecordByKey(QStringLiteral("115031001"));
    boxes.clearLog();
    // Three boxes in this order: the question, the confirmation, and then the notice of an empty
    // table, because the last memo is gone.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    QVERIFY(f.numbers().isEmpty());
    QVERIFY(edit(w.get(), "txt日期")->isReadOnly());
}

void TestMemopad::dates_data()
{
    // The date as typed; whether the save refuses it. Accepted dates are stored as typed.
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("refused");
    QTest::newRow("day 45") << "1151345" << true;
    // ROC year 115 is 2026, and even in a leap year February would end at 29.
    QTest::newRow("30 February") << "1150230" << true;
    QTest::newRow("month 13") << "1151315" << true;
    QTest::newRow("five digits") << "11503" << true;
    QTest::newRow("a valid date") << "1150316" << false;
    // Setting the text from code does not finish an editing, so the padding to seven digits does
    // not run and the six digits reach the table unchanged.
    QTest::newRow("six digits") << "990315" << false;
    // Undated memos pass because the form's check gets 0, its sign for no error, for an empty
    // text.
    QTest::newRow("undated") << "" << false;
}

void TestMemopad::dates()
{
    QFETCH(QString, date);
    QFETCH(bool, refused);
    MemoFixture f;
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmMemopad>();
    w->EnterAddMode();
    edit(w.get(), "txt日期")->setText(date);
    edit(w.get(), "txt對象")->setText(QStringLiteral("王先生"));
    w->SaveRecord();
    if (refused) {
        QCOMPARE(boxes.last().text, QStringLiteral("「日期」日期輸入錯誤!"));
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QVERIFY(f.numbers().isEmpty());
        // After a refusal the cursor stands in the date box with the wrong date still in it, ready
        // to be corrected.
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt日期"));
        QCOMPARE(edit(w.get(), "txt日期")->text(), date);
    } else {
        QCOMPARE(boxes.last().text, QStringLiteral("資料儲存完畢!"));
        QCOMPARE(f.row(QStringLiteral("115031501")).first(), date);
    }
}

void TestMemopad::query_data()
{
    // The option is the index of the query field: 0 for the number, 1 for the party, 2 for the
    // summary.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed");
    // Of the five memos stored, 115031503 has no date and 114010101 lies before the range, so
    // three remain.
    QTest::newRow("defaults, newest first") << 0 << "" << "1150101" << "1150331"
                                            << QStringList{"115031502", "115031501", "115020101"};
    QTest::newRow("number begins with") << 0 << "11503" << "1150101" << "1150331"
                                        << QStringList{"115031502", "115031501"};
    QTest::newRow("party contains") << 1 << "王" << "1150101" << "1150331" << QStringList{"115031501", "115020101"};
    QTest::newRow("summary contains") << 2 << "付款" << "1150101" << "1150331" << QStringList{"115031502"};
    // None of the summaries holds a percent sign. If it were passed on as a wildcard, all the
    // memos within the dates would be listed.
    QTest::newRow("a wildcard is a character") << 2 << "%" << "1150101" << "1150331" << QStringList{};
    // The dates are compared as text, and no date is both at least "1150101" and at most the empty
    // text.
    QTest::newRow("end date empty") << 0 << "" << "1150101" << "" << QStringList{};
    QTest::newRow("both dates empty") << 0 << "" << "" << "" << QStringList{"115031503"};
    // A memo with this party exists, but its date 1140101 is before the range: text and dates must
    // both match.
    QTest::newRow("outside the dates") << 1 << "老王" << "1150101" << "1150331" << QStringList{};
}

void TestMemopad::query()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    MemoFixture f;
    f.memo(QStringLiteral("115020101"), QStringLiteral("1150201"), QStringLiteral("王先生"), QStringLiteral("報價"));
    f.memo(QStringLiteral("115031501"), QStringLiteral("1150315"), QStringLiteral("小王"), QStringLiteral("送樣"));
    f.memo(QStringLiteral("115031502"), QStringLiteral("1150316"), QStringLiteral("李小姐"), QStringLiteral("付款"));
    f.memo(QStringLiteral("115031503"), QString(), QStringLiteral("無日期"));
    f.memo(QStringLiteral("114010101"), QStringLiteral("1140101"), QStringLiteral("老王"));
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmMemopad>();
    QWidget* focused = QApplication::focusWidget();
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->FormMode(), orvane::kModeQuery);
    QCOMPARE(QApplication::focusWidget(), focused); // the focus stays where it was
    // With the clock on 15 March 115, the proposed range runs from 1 January to 31 March of that
    // year.
    QCOMPARE(w->queryBox(1)->text(), QStringLiteral("1150101"));
    QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1150331"));

    // These leftovers are entered so that the reset by the choice below can be seen.
    w->queryBox(0)->setText(QStringLiteral("x"));
    w->queryBox(1)->setText(QStringLiteral("1"));
    w->ChooseQueryField(option); // every choice resets the text and both dates
    QCOMPARE(w->queryBox(0)->text(), QString());
    QCOMPARE(w->queryBox(1)->text(), QStringLiteral("1150101"));
    QCOMPARE(w->queryLabel()->text(), QStringList({"代　　號:", "對　　象:", "摘　　要:"}).at(option));
    // The test's own values have to follow the choice of the field, which would otherwise wipe
    // them out.
    w->queryBox(0)->setText(text);
    w->queryBox(1)->setText(from);
    w->queryBox(2)->setText(to);
    w->RunQuery();
    grid::ListGrid* list = w->resultList();
    QStringList shown;
    for (int r = 1; r <= list->rowCount(); ++r)
        shown << list->text(r, 0);
    QCOMPARE(shown, listed);
}

void TestMemopad::memoList()
{
    MemoFixture f;
    for (int i = 1; i <= 60; ++i)
        f.memo(QStringLiteral("1150315%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1150315"),
               QStringLiteral("對象%1").arg(i), QStringLiteral("摘要%1").arg(i));
    // The layout is printed directly, without a window; it finds the memos through the connection
    // string the fixture has set.
    const report::Document doc = rostertest::print<memopad::rptMemopad資料表>(
        orvane::PrintRequest::all(), orvane::CompanyNamed(QStringLiteral("東方製版")));
    QVERIFY(doc.pageCount() > 1);
    QStringList parties;
    // The expected order follows the numbers, so 對象10 comes after 對象9. Sorting by the party's text
    // would put it after 對象1.
    for (int i = 1; i <= 60; ++i)
        parties << QStringLiteral("對象%1").arg(i);
    rostertest::checkPages(doc, QStringLiteral("東方製版"), QStringLiteral("Memopad資料表"),
                           {QStringLiteral("日　　期"), QStringLiteral("對　　　　　　　　象"),
                            QStringLiteral("摘　　　　　　　　　　　　　要")},
                           QStringLiteral("txt對象"), parties);
    // The number itself is not printed.
    for (const report::Page& p : doc.pages)
        QVERIFY(!p.contains(QStringLiteral("115031501")));
    QCOMPARE(doc.pages.front().text(QStringLiteral("txt頁次")), QStringLiteral("1"));
}

void TestMemopad::printRange()
{
    MemoFixture f;
    f.memo(QStringLiteral("115031001"), QStringLiteral("1150310"), QStringLiteral("甲"));
    f.memo(QStringLiteral("115031501"), QStringLiteral("1150315"), QStringLiteral("乙"));
    f.memo(QStringLiteral("115031502"), QStringLiteral("1150315"), QStringLiteral("丙"));
    MsgResponder boxes;
    testing::ModalDriver dialogs;
    auto w = recordtest::openWindow<frmMemopad>();
    w->ShowRecordByKey(QStringLiteral("115031501"));
    press(w.get(), Qt::Key_F4);
    QCOMPARE(w->FormMode(), orvane::kModePrint);
    // The print mode starts with the option given in the form's description, and the range with
    // the memo on screen.
    QCOMPARE(w->chosenPrintOption(), 0); // 列印單筆
    QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("115031501"));
    // Nine letters z fill the width of a number and sort after each digit, so the upper end of the
    // proposed range leaves no memo out.
    QCOMPARE(w->rangeBox(1)->text(), QString(9, u'z'));

    // The default range: from the memo on screen to the highest.
    w->ChoosePrintRange(2);
    report::Document shown;
    // The preview is a dialog that holds up StartPrint(), so its handler is set beforehand. It
    // copies the document out while the dialog still exists.
    dialogs.next("PreviewWindow", [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
    w->StartPrint(QStringLiteral("預覽列印"));
    // 甲 has the number 115031001, below the start 115031501, and is left out; the other two follow
    // in number order.
    QCOMPARE(rostertest::fieldTexts(shown, QStringLiteral("txt對象")), QStringList({"乙", "丙"}));

    // A range without memos: no preview.
    w->rangeBox(0)->setText(QStringLiteral("115040101"));
    boxes.expect(QStringLiteral("查無任何資料!"));
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    // The count is still one, from the first print: the empty range ended with the message and
    // opened no second preview.
    QCOMPARE(dialogs.opened().size(), 1);
}

void TestMemopad::start()
{
    // The started program finds its database through the file DSN of a data folder.
    if (testing::TempDataFolder::onServer())
        QSKIP("the program's start is checked on the embedded file");
    testing::CheckRefusedWithoutToken(QStringLiteral("Memopad"));
    testing::CheckTicketOpensWindow(QStringLiteral("Memopad"), QStringLiteral("其它管理"), QStringLiteral("1"));
}

// Written out in place of Qt's ready-made test main, because this executable has two roles to
// choose between.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // An unset variable reads as 0, so an ordinary run goes on to the tests.
    if (const int n = qEnvironmentVariableIntValue("ORVANE_MEMO_SAVES"); n > 0) {
        // The moment has to be fixed before any memo is saved, as the number is taken from the
        // clock at the save.
        orvane::SetFixedNow(QDateTime::fromString(qEnvironmentVariable("ORVANE_FIXED_NOW"), Qt::ISODate));
        return saveMemos(n);
    }
    TestMemopad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_memopad.moc"
