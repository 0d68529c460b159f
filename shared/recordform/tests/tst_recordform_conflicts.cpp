// Two workstations on one record: what another one changed between the display and this
// window's save or delete is asked about (是 over it, 否 the stored record, 取消 back to the
// typing), and nothing is asked when nobody else changed what the window writes.
#include "orderform.h"

#include "platform/db/tests/connectioncut.h"

#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/lostcommit.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLineEdit>
#include <QtTest>

using testing::press;

namespace {

// Just the opening sentence of the conflict box. The tests match it with startsWith, because the
// question after it differs: a save asks about 以我的資料覆蓋, a delete asks 仍要刪除嗎？.
const QString kChanged = QStringLiteral("這筆資料在您修改期間已被其他工作站變更。");

orvane::RecordFormSpec bankSpec(orvane::RecordFormSpec::EditWrite write)
{
    orvane::RecordFormSpec s;
    // The conflict box carries this as its title, and masterSaveAndDelete compares the titles it
    // collected with it.
    s.title = QStringLiteral("Bankbook");
    s.table = QStringLiteral("銀行資料");
    s.keyColumn = QStringLiteral("銀行代號");
    s.keyLimit = 4;
    s.captions = orvane::KeyCaptions::all(QStringLiteral("銀行代號"));
    s.requiredColumns = {QStringLiteral("銀行代號")};
    s.requiredMessage = QStringLiteral("「銀行代號」欄位不可為空白!");
    s.focusColumn = QStringLiteral("銀行名稱");
    // Decides what happens to a row deleted meanwhile: the in-place write is refused, the
    // replacing write stores the row anew.
    s.editWrite = write;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.renameShowsSaved = true;
    return s;
}

// Has fields for 銀行代號 and 銀行名稱 alone, so a change by another workstation to a column such as 通訊地址
// must not count as a conflict here.
class BankForm : public orvane::RecordForm {
public:
    explicit BankForm(orvane::RecordFormSpec::EditWrite write = orvane::RecordFormSpec::EditWrite::InPlace)
        : RecordForm(bankSpec(write))
    {
        addTextField(QStringLiteral("銀行代號"), QStringLiteral("txt銀行代號"), QStringLiteral("銀行代號:"), 4,
                     {600, 600, 1200, 360}, {1920, 600, 1200, 360});
        addTextField(QStringLiteral("銀行名稱"), QStringLiteral("txt銀行名稱"), QStringLiteral("銀行名稱:"), 20,
                     {600, 1200, 1200, 360}, {1920, 1200, 3600, 360});
    }
};

// The order window with its lines kept in the image, as a document window's hook does.
class LinedOrderForm : public OrderForm {
protected:
    orvane::StoredImage::Queries imageParts(const orvane::KeySql& key) override
    {
        // Adds the order's 採購明細 rows to the image compared at the save, picked by 採購單號. A changed
        // or added line of this order is then noticed, while a line of another order stays outside
        // the comparison.
        return {orvane::linesImage(QStringLiteral("採購明細"), QStringLiteral("採購單號"), key)};
    }
};

// The constructor sets the process-wide connection string, so a test declares the fixture before
// its window. Locals go in reverse order, so the window is also gone before its data folder.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        data.exec(QStringLiteral(R"(insert into "銀行資料" ("銀行代號","銀行名稱") values ('0001', '甲銀行'))"));
    }
    // Reads over a connection of its own, so a test sees what was committed and not what the
    // window holds. No row gives an invalid QVariant, which the tests turn into "-".
    QVariant stored(const QString& sql) const
    {
        db::Connection c = data.open();
        return c.scalar(sql);
    }
    QVariant storedName() const { return stored(QStringLiteral(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = '0001')")); }
};

// Counts the conflict boxes and runs `between` while the first is open: what a third
// workstation does before the clerk's answer takes effect. Without a MsgResponder under it,
// it answers every box itself: 是 where a box asks, else OK.
class ConflictAnswers {
public:
    explicit ConflictAnswers(std::function<void()> between = {}) : between_(std::move(between))
    {
        // The handler found here is kept and called for the answer. An object declared after a
        // MsgResponder therefore sits on top of it and sees a box before the queued answer is
        // taken.
        previous_ = ui::setMsgBoxHandler([this](const ui::MsgBoxRequest& r) {
            if (r.text.startsWith(kChanged)) {
                asked << r.title;
                // Emptied before it is called, so the change is made at the first conflict box
                // only. Otherwise the other workstation would write again at the second box and
                // the window would have to ask without end.
                if (between_)
                    std::exchange(between_, {})();
            }
            if (previous_)
                return previous_(r);
            return r.buttons() == ui::OkOnly ? ui::Answer::Ok : ui::Answer::Yes;
        });
    }
    // The handler captures this, so it must not outlive the object. Restoring the previous one
    // also means that stacked handlers have to go in the reverse order of their installation, as
    // locals do.
    ~ConflictAnswers() { ui::setMsgBoxHandler(previous_); }
    QStringList asked; // the titles of the conflict boxes shown

private:
    std::function<void()> between_;
    ui::MsgBoxHandler previous_;
};

} // namespace

class TestRecordFormConflicts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void masterSaveAndDelete_data();
    void masterSaveAndDelete();
    void noFalseAlarm_data();
    void noFalseAlarm();
    void documentLines_data();
    void documentLines();
    void commitUnanswered_data();
    void commitUnanswered();
};

void TestRecordFormConflicts::masterSaveAndDelete_data()
{
    QTest::addColumn<bool>("replacing");   // the edit write deletes and inserts the row
    QTest::addColumn<bool>("deleting");    // F3 instead of F8
    QTest::addColumn<QString>("between");  // what the other workstation does
    QTest::addColumn<int>("answer");       // to the conflict box; -1: no box expected
    QTest::addColumn<QString>("stored");   // the bank's name stored afterwards ("-": gone)
    QTest::addColumn<QString>("shown");    // the name box afterwards
    QTest::addColumn<QString>("lastBox");  // the box that ends the course ("": the conflict box)

    const QString rename = QStringLiteral(R"(update "銀行資料" set "銀行名稱" = '乙銀行' where "銀行代號" = '0001')");
    const QString gone = QStringLiteral(R"(delete from "銀行資料" where "銀行代號" = '0001')");
    const int yes = int(ui::Answer::Yes), no = int(ui::Answer::No), cancel = int(ui::Answer::Cancel);
    const QString updated = QStringLiteral("資料更新完畢!"), deleted = QStringLiteral("資料刪除完畢!");
    QTest::newRow("save, nobody else") << false << false << QString() << -1 << "我的銀行" << "我的銀行" << updated;
    // The window read 甲銀行, the other workstation stored 乙銀行 and the clerk typed 我的銀行. 是 puts the
    // typing over 乙銀行, and the usual closing box follows.
    QTest::newRow("save, changed: 是 writes mine") << false << false << rename << yes << "我的銀行" << "我的銀行" << updated;
    QTest::newRow("save, changed: 否 shows the stored") << false << false << rename << no << "乙銀行" << "乙銀行" << "";
    QTest::newRow("save, changed: 取消 keeps the typing") << false << false << rename << cancel << "乙銀行" << "我的銀行" << "";
    // A replacing write deletes the row before inserting it, so 取消 must leave that deletion
    // without effect: 乙銀行 has to be still stored afterwards.
    QTest::newRow("save, changed by replacing: 取消") << true << false << rename << cancel << "乙銀行" << "我的銀行" << "";
    // The row is written again with the 甲銀行 it already had. Differing values make a conflict, not
    // the mere fact that somebody wrote, so no box is expected.
    QTest::newRow("save, the same value written again")
        << false << false << QStringLiteral(R"(update "銀行資料" set "銀行名稱" = '甲銀行')") << -1 << "我的銀行"
        << "我的銀行" << updated;
    QTest::newRow("save, a column the window does not write")
        << false << false << QStringLiteral(R"(update "銀行資料" set "通訊地址" = '台北')") << -1 << "我的銀行" << "我的銀行"
        << updated;
    // A vanished row is not put as a conflict question: the in-place save ends with its own
    // refusal, and the typing stays in the box.
    QTest::newRow("save in place, deleted meanwhile: refused")
        << false << false << gone << -1 << "-" << "我的銀行" << "此筆資料已不存在, 無法更新!";
    QTest::newRow("save replacing, deleted meanwhile: written anew")
        << true << false << gone << -1 << "我的銀行" << "我的銀行" << updated;
    // The null QString for shown skips the check of the name box after the deletion. An empty but
    // non-null string would be compared.
    QTest::newRow("delete, nobody else") << false << true << QString() << -1 << "-" << QString() << deleted;
    QTest::newRow("delete, changed: 是 deletes") << false << true << rename << yes << "-" << QString() << deleted;
    QTest::newRow("delete, changed: 否 shows the stored") << false << true << rename << no << "乙銀行" << "乙銀行" << "";
    QTest::newRow("delete, changed: 取消 deletes nothing") << false << true << rename << cancel << "乙銀行" << "我的銀行" << "";
    QTest::newRow("delete, deleted meanwhile") << false << true << gone << -1 << "-" << "我的銀行"
                                               << "此筆資料已不存在, 無法刪除!";
}

// The order of steps makes the case: the window reads the record when it opens, the name is typed,
// and only then does the other workstation write. The key press has to find the difference from
// what was read earlier.
void TestRecordFormConflicts::masterSaveAndDelete()
{
    QFETCH(bool, replacing);
    QFETCH(bool, deleting);
    QFETCH(QString, between);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, lastBox);
    Fixture f;
    BankForm w(replacing ? orvane::RecordFormSpec::EditWrite::Replace : orvane::RecordFormSpec::EditWrite::InPlace);
    QVERIFY(open(w));
    edit(&w, "txt銀行名稱")->setText(QStringLiteral("我的銀行"));
    if (!between.isEmpty())
        f.data.exec(between);

    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Yes); // 確定更新此筆資料? / 確定要刪除此筆資料?
    // Queued second because the confirmation comes before the conflict box. With -1 nothing is
    // queued, and the remaining boxes get Ok.
    if (answer >= 0)
        boxes.answer(ui::Answer(answer));
    boxes.answerOthersWith(ui::Answer::Ok);
    // Has to come after the responder: it notes the conflict box and passes the request down, so
    // the answer queued above is the one that counts.
    ConflictAnswers conflicts;
    press(&w, deleting ? Qt::Key_F3 : Qt::Key_F8);

    QCOMPARE(conflicts.asked, answer >= 0 ? QStringList{QStringLiteral("Bankbook")} : QStringList());
    // Box 0 is the confirmation, so the conflict box is at index 1. Its wording must name what 是
    // would do, overwrite or delete.
    if (answer >= 0)
        QVERIFY(boxes.texts().at(1).contains(deleting ? QStringLiteral("仍要刪除嗎？") : QStringLiteral("以我的資料覆蓋")));
    const QVariant name = f.storedName();
    QCOMPARE(name.isValid() ? name.toString() : QStringLiteral("-"), stored);
    if (!shown.isNull())
        QCOMPARE(edit(&w, "txt銀行名稱")->text(), shown);
    // After 否 or 取消 the conflict box has to be the last one: a closing box such as 資料更新完畢! behind
    // it would mean that the write went on.
    if (lastBox.isEmpty())
        QVERIFY(boxes.last().text.startsWith(kChanged));
    else
        QVERIFY2(boxes.texts().contains(lastBox), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(w.FormMode(), orvane::kModeEdit);
    QVERIFY(!boxes.failed());
}

void TestRecordFormConflicts::noFalseAlarm_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<int>("conflicts"); // conflict boxes the course shows
    // The first save stores 第一次 where the window had read 甲銀行. The second save finds 第一次 and must
    // know it as its own, so the image has to be renewed after a save.
    QTest::newRow("a second save after the window's own") << "own save" << 0;
    QTest::newRow("a save after a rename") << "rename" << 0;
    QTest::newRow("a save after 還原 showed the other change") << "reload" << 0;
    QTest::newRow("a delete after the window's own save") << "own save, delete" << 0;
    // The window read 甲銀行 and finds 乙銀行: first box. While it is open 丙銀行 is stored, which the
    // given 是 did not cover: second box. The save after that meets its own 第一次 and asks nothing,
    // which makes 2.
    QTest::newRow("是, and a third change meanwhile: asked again") << "third change" << 2;
}

void TestRecordFormConflicts::noFalseAlarm()
{
    QFETCH(QString, course);
    QFETCH(int, conflicts);
    Fixture f;
    BankForm w;
    QVERIFY(open(w));
    QLineEdit* name = edit(&w, "txt銀行名稱");
    std::function<void()> third;
    if (course == u"third change")
        third = [&] { f.data.exec(QStringLiteral(R"(update "銀行資料" set "銀行名稱" = '丙銀行')")); };
    // No MsgResponder is used here, so this object answers the confirmations and conflict boxes
    // with 是 itself. Outside the third change course the function is empty and nothing happens
    // between.
    ConflictAnswers asked(third);

    if (course == u"rename") {
        w.UnlockKeyForRename();
        w.keyBox()->setText(QStringLiteral("0009"));
    }
    if (course == u"reload") {
        // Written and then shown by ReloadRecord before the typing starts. The clerk has seen 乙銀行,
        // so saving over it needs no question.
        f.data.exec(QStringLiteral(R"(update "銀行資料" set "銀行名稱" = '乙銀行')"));
        w.ReloadRecord();
        QCOMPARE(name->text(), QStringLiteral("乙銀行"));
    }
    if (course == u"third change")
        f.data.exec(QStringLiteral(R"(update "銀行資料" set "銀行名稱" = '乙銀行')"));
    name->setText(QStringLiteral("第一次"));
    press(&w, Qt::Key_F8);
    if (course == u"rename")
        QCOMPARE(w.CurrentKey(), QStringLiteral("0009"));
    name->setText(QStringLiteral("第二次"));
    press(&w, course.endsWith(u"delete") ? Qt::Key_F3 : Qt::Key_F8);

    QCOMPARE(asked.asked.size(), conflicts);
    // Asks without a key, as the table holds one row and the rename course has moved it from 0001
    // to 0009. storedName would find nothing there.
    const QVariant stored = f.stored(QStringLiteral(R"(select "銀行名稱" from "銀行資料")"));
    QCOMPARE(stored.isValid() ? stored.toString() : QStringLiteral("-"),
             course.endsWith(u"delete") ? QStringLiteral("-") : QStringLiteral("第二次"));
}

void TestRecordFormConflicts::documentLines_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("moved"); // shown by Page Up and Page Down, read with the move
    // The bool tells whether the window on 113030001 must ask. The last change goes to a line of
    // 113030002 and has to pass unnoticed.
    const std::pair<const char*, std::pair<QString, bool>> cases[] = {
        {"a line changed", {QStringLiteral(R"(update "採購明細" set "數量" = 5 where "採購單號" = '113030001')"), true}},
        {"a line added",
         {QStringLiteral(R"(insert into "採購明細" ("物料代號","數量","序","採購單號") values ('M2', 1, 2, '113030001'))"), true}},
        {"the header changed", {QStringLiteral(R"(update "採購資料" set "廠商代號" = 'V9')"), true}},
        {"another document's line",
         {QStringLiteral(R"(insert into "採購明細" ("物料代號","數量","序","採購單號") values ('M2', 1, 1, '113030002'))"), false}},
    };
    for (const auto& [name, c] : cases) {
        // Four changes in two ways of reaching the record give eight rows. The image must hold the
        // lines whether the record was shown on entering the edit mode or by a move.
        for (const bool moved : {false, true})
            QTest::newRow(qPrintable(QString::fromUtf8(name) + (moved ? QStringLiteral(", moved to") : QString())))
                << c.first << c.second << moved;
    }
}

void TestRecordFormConflicts::documentLines()
{
    QFETCH(QString, between);
    QFETCH(bool, conflict);
    QFETCH(bool, moved);
    Fixture f;
    f.data.exec(QStringLiteral(R"(insert into "採購資料" ("採購單號","採購日期","廠商代號","入庫","種類") values ('113030001','1130301','V1','N','物料'))"));
    f.data.exec(QStringLiteral(R"(insert into "採購明細" ("物料代號","數量","序","採購單號") values ('M1', 2, 1, '113030001'))"));
    f.data.exec(QStringLiteral(R"(insert into "採購資料" ("採購單號","採購日期","廠商代號","入庫","種類") values ('113020001','1130201','V1','N','物料'))"));
    // Quantity 7 against the 2 of 113030001: if a move back left this order's lines in the image,
    // the save would report a conflict that nobody caused.
    f.data.exec(QStringLiteral(R"(insert into "採購明細" ("物料代號","數量","序","採購單號") values ('M1', 7, 1, '113020001'))"));
    LinedOrderForm w;
    QVERIFY(open(w));
    // The order window opens in the add mode, where a save would store a new order. The edit mode
    // shows the newest one, 113030001.
    w.EnterEditMode();
    QCOMPARE(w.CurrentKey(), QStringLiteral("113030001"));
    if (moved) {
        w.MovePreviousRecord();
        QCOMPARE(w.CurrentKey(), QStringLiteral("113020001"));
        w.MoveNextRecord();
        QCOMPARE(w.CurrentKey(), QStringLiteral("113030001"));
    }
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V2"));
    f.data.exec(between);

    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Yes); // 確定更新此筆資料?
    if (conflict)
        boxes.answer(ui::Answer::Cancel);
    boxes.answerOthersWith(ui::Answer::Ok);
    ConflictAnswers asked;
    press(&w, Qt::Key_F8);
    QCOMPARE(asked.asked.size(), conflict ? 1 : 0);
    const QString vendor = f.stored(QStringLiteral(R"(select "廠商代號" from "採購資料" where "採購單號" = '113030001')")).toString();
    // Compared with V2 alone, because a refused save leaves different values: V1 when a line was
    // changed, V9 when the header was.
    QCOMPARE(vendor == u"V2", !conflict);
    QCOMPARE(edit(&w, "txt廠商代號")->text(), QStringLiteral("V2")); // 取消: the typing stays
}

// The connection breaks during an edit's commit: the window looks on a new connection and
// says whether the save was stored; stored, it is the window's own from then on.
void TestRecordFormConflicts::commitUnanswered_data()
{
    testing::lostCommitCases();
}

void TestRecordFormConflicts::commitUnanswered()
{
    QFETCH(bool, reachedServer);
    QFETCH(QString, said);
    if (!testing::TempDataFolder::onServer())
        QSKIP("a server connection only");
    Fixture f;
    dbtest::ConnectionCut relay;
    QVERIFY(relay.isValid());
    // Set after the fixture and before the window, so the window's connection runs through the
    // relay. The fixture's own reads go through f.data and do not depend on the connection that is
    // cut.
    orvane::ctx.ConnectionString = relay.route(f.data.connectionString());
    BankForm w;
    QVERIFY(open(w));
    edit(&w, "txt銀行名稱")->setText(QStringLiteral("我的銀行"));

    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Yes); // 確定更新此筆資料?
    boxes.answerOthersWith(ui::Answer::Ok);
    ConflictAnswers asked;
    // Armed only after the record is shown, so that the cut meets the commit of the save.
    // reachedServer separates a commit that took effect, 我的銀行 stored, from one that did not, 甲銀行
    // still there.
    relay.arm(dbtest::ConnectionCut::commitMarker(), reachedServer);
    press(&w, Qt::Key_F8);
    QVERIFY(relay.cut());
    QCOMPARE(boxes.last().text, said);
    QCOMPARE(f.storedName().toString(), reachedServer ? QStringLiteral("我的銀行") : QStringLiteral("甲銀行"));
    QCOMPARE(edit(&w, "txt銀行名稱")->text(), QStringLiteral("我的銀行"));
    QCOMPARE(w.FormMode(), orvane::kModeEdit);

    // The next save meets no change of another workstation: what is stored is the window's
    // own save, or the record it showed.
    edit(&w, "txt銀行名稱")->setText(QStringLiteral("第二次"));
    // The first Yes was used up by the broken save, so the confirmation of the second one needs
    // its own.
    boxes.answer(ui::Answer::Yes);
    press(&w, Qt::Key_F8);
    QCOMPARE(asked.asked, QStringList());
    QCOMPARE(f.storedName().toString(), QStringLiteral("第二次"));
}

QTEST_MAIN(TestRecordFormConflicts)
#include "tst_recordform_conflicts.moc"
