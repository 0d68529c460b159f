// The employee window's writes on the test engine: the columns as stored, the date checks,
// the proposed code, the rename cascade, the delete check, the password and what Staffbook
// keeps of the values it does not show.
#include "stafffixture.h"

#include "shared/staff/employeeform.h"

#include "shared/core/session/security.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/writelog.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using testing::press;
using ui::Answer;

namespace {

// Boxes are found by object name, "txt" and then a name that mostly equals the column's; dates()
// relies on this when it cuts three characters off the box name to get the column.
QLineEdit* box(QWidget* w, const QString& name)
{
    return testing::find<QLineEdit>(w, name);
}

// An edit save of what is on screen, answered Yes.
void saveEdit(QWidget* w)
{
    // The responder has to stand before F8 is pressed, because the question and the notice come up
    // while the key press is being handled.
    testing::MsgResponder boxes;
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("資料更新完畢!");
    press(w, Qt::Key_F8);
    // Zero pending means both boxes really appeared. A failed check here marks the test as failed
    // but returns from this helper only, so the calling test still runs its own checks.
    QCOMPARE(boxes.pending(), 0);
}

// A freshly opened window stands on the highest code, so with E001 and E002 in the table it would
// show E002. Tests that edit E001 beside a second employee open through here.
template <class Window>
std::unique_ptr<Window> openOn(const QString& code)
{
    auto w = recordtest::openWindow<Window>();
    w->ShowRecordByKey(code);
    return w;
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name and "_data" behind it. Each
// test builds its own StaffFixture, so no test counts on rows left by another or on the order of
// the slots.
class TestStaffRecords : public QObject {
    Q_OBJECT

private slots:
    void dailyPay_data();
    void dailyPay();
    void numberColumns_data();
    void numberColumns();
    void nullAmountsShowEmptyAndSaveZero();
    void dates_data();
    void dates();
    void nextCode_data();
    void nextCode();
    void nameChangeReachesEveryReference();
    void plainEditWritesOnlyTheRecord();
    void codeChangeMovesReferencesAndPayKeys();
    void codeOfAnotherEmployeeChangesNothing();
    void deleteRefused_data();
    void deleteRefused();
    void deleteWithOnlyAnOutsourcingHeader();
    void password();
    void staffbookKeepsWhatItDoesNotShow();
    void staffbookAdd();
};

// The daily pay is the monthly pay over 30, rounded to a whole number: 45 / 30 = 1.5 gives 2,
// where cutting off would give 1. Text is read up to where it stops being a number, so "300.5.1"
// counts as 300.5, and 300.5 / 30 = 10.02 gives 10. Text without a leading number counts as 0.
void TestStaffRecords::dailyPay_data()
{
    QTest::addColumn<QString>("monthly");
    QTest::addColumn<QString>("daily");
    QTest::newRow("45") << "45" << "2";
    QTest::newRow("30000") << "30000" << "1000";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("two points") << "300.5.1" << "10";
    QTest::newRow("no number") << "abc" << "0";
}

// The same expectation is put to the bare calculation and then to the window, where a change of
// the monthly box has to refill the daily one.
void TestStaffRecords::dailyPay()
{
    QFETCH(QString, monthly);
    QFETCH(QString, daily);
    QCOMPARE(staff::EmployeeForm::DailyPay(monthly), daily);
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    // The fixture's monthly pay is Null and shows as an empty box, and QLineEdit reports no change
    // when the same text is set again. Without this step the "empty" row would never trigger the
    // calculation.
    box(w.get(), "txt月薪")->setText("1");
    box(w.get(), "txt月薪")->setText(monthly);
    QCOMPARE(box(w.get(), "txt日薪")->text(), daily);
}

// Three kinds of column meet here: amounts are stored as numbers with 0 for an empty box, day
// counts as text with "0" for an empty box, and plain text trimmed with "" for an empty box. The
// type inside the QVariant tells numberColumns() which comparison to use.
void TestStaffRecords::numberColumns_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("amount empty") << "txt伙食津貼" << "伙食津貼" << "" << QVariant(0);
    // Reading stops at the second point, so "12.5.3" is stored as 12.5; the day count below
    // follows the same rule but ends up as the text "12.5".
    QTest::newRow("amount two points") << "txt伙食津貼" << "伙食津貼" << "12.5.3" << QVariant(12.5);
    QTest::newRow("amount point") << "txt停車費" << "停車費" << "." << QVariant(0);
    // The box is named after 減項2 but the column is 其他減項2, which is why the rows carry both names
    // instead of deriving one from the other.
    QTest::newRow("custom item") << "txt減項2" << "其他減項2" << "7" << QVariant(7);
    QTest::newRow("days empty") << "txt特休天數" << "特休天數" << "" << QVariant("0");
    QTest::newRow("days two points") << "txt已休天數" << "已休天數" << "12.5.3" << QVariant("12.5");
    QTest::newRow("unit empty") << "txt遲到扣款2" << "遲到扣款2" << "" << QVariant("");
    QTest::newRow("text trimmed") << "txt轉帳帳號" << "轉帳帳號" << "  ACC-1 " << QVariant("ACC-1");
}

void TestStaffRecords::numberColumns()
{
    QFETCH(QString, boxName);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    box(w.get(), boxName)->setText(typed);
    saveEdit(w.get());
    const QVariant v = f.column("E001", column);
    // A Null would turn into "" or 0 in the conversions below and pass as an empty value, so it is
    // ruled out first.
    QVERIFY(!v.isNull());
    // QVariant("0") holds a QString and is compared as text, so "0" and "0.0" would differ;
    // QVariant(0) and QVariant(12.5) are compared as numbers.
    if (stored.typeId() == QMetaType::QString)
        QCOMPARE(v.toString(), stored.toString());
    else
        QCOMPARE(v.toDouble(), stored.toDouble());
}

// Opening shows Null amounts as empty boxes, not as 0. A save without any typing then turns them
// into 0, so the first edit of such a record changes its amounts from Null to numbers.
void TestStaffRecords::nullAmountsShowEmptyAndSaveZero()
{
    StaffFixture f;
    f.employee("E001"); // every amount Null
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QCOMPARE(box(w.get(), "txt全勤獎金")->text(), QString());
    QCOMPARE(box(w.get(), "txt月薪")->text(), QString());
    saveEdit(w.get());
    for (const char* c : {"月薪", "日薪", "全勤獎金", "加班費3", "其他加項1", "停車費"})
        QCOMPARE(f.column("E001", QString::fromUtf8(c)).toDouble(), 0.0);
    QCOMPARE(f.column("E001", "加班費3").isNull(), false);
}

// Dates are typed as year, month and day in digits, with the year counted from 1911: 1130230 is 30
// February of 113 + 1911 = 2024, a day that even this leap year lacks. Six digits get a leading
// zero, so 990101 becomes 0990101, while five digits are refused.
void TestStaffRecords::dates_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("stored");
    QTest::newRow("30 February") << "txt離職日期" << "1130230" << "「離職日期」輸入錯誤!" << "";
    QTest::newRow("joining, no month 13") << "txt到職日期" << "1131301" << "「到職日期」輸入錯誤!" << "";
    QTest::newRow("birth, five digits") << "txt出生日期" << "65010" << "「出生日期」輸入錯誤!" << "";
    QTest::newRow("six digits padded") << "txt離職日期" << "990101" << "" << "0990101";
    // The birth date is the one of these three dates that the fixture fills, so this row also
    // proves that emptying the box clears a stored date.
    QTest::newRow("empty passes") << "txt出生日期" << "" << "" << "";
}

void TestStaffRecords::dates()
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    box(w.get(), boxName)->setText(typed);
    // An empty message stands for a date that is accepted; the row then goes through the normal
    // save and is checked in the column.
    if (message.isEmpty()) {
        saveEdit(w.get());
        QCOMPARE(f.column("E001", boxName.mid(3)).toString(), stored);
        return;
    }
    testing::MsgResponder boxes;
    // Only the error is expected here, without the update question before it: the date is checked
    // before the user is asked to confirm.
    boxes.expect(message);
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QString("錯誤"));
    QCOMPARE(boxes.last().icon, QString("exclamation"));
    // The cursor goes back to the wrong box with its whole text selected, so that the next key
    // typed replaces it.
    QCOMPARE(QApplication::focusWidget(), box(w.get(), boxName));
    QCOMPARE(box(w.get(), boxName)->selectedText(), box(w.get(), boxName)->text());
    // A refused save leaves the stored value alone. The fixture's employee has the birth date
    // 0650101 and no joining or leaving date, hence the two expected values.
    QCOMPARE(f.column("E001", boxName.mid(3)).toString(), boxName == "txt出生日期" ? QString("0650101") : QString());
}

// The proposal takes the highest code, keeps its leading letter and adds one to the number behind
// it, padded to the old width. For A12B3 the number read is 12, so 13 is padded to the four places
// behind the A: A0013. When the number outgrows its width the code gets longer, as 9999 becomes
// 10000. A code without a digit comes back unchanged, and an empty table proposes nothing.
void TestStaffRecords::nextCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table") << QStringList{} << "";
    QTest::newRow("E0099") << QStringList{"E0012", "E0099"} << "E0100";
    QTest::newRow("digits inside") << QStringList{"A12B3"} << "A0013";
    QTest::newRow("past the width") << QStringList{"9999"} << "10000";
    QTest::newRow("leading zero") << QStringList{"0999"} << "1000";
    QTest::newRow("no digit") << QStringList{"Z"} << "Z";
}

void TestStaffRecords::nextCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, proposed);
    StaffFixture f;
    f.employees(codes);
    testing::MsgResponder boxes;
    // The notice comes up while the window is opening, so the answer has to be ready before
    // openWindow() in the "empty table" row; the other rows don't need it.
    boxes.answerOthersWith(Answer::Ok); // the empty table's notice
    auto w = recordtest::openWindow<frmPersonnelbook>();
    press(w.get(), Qt::Key_F1);
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(box(w.get(), "txt員工代號")->text(), proposed);
}

namespace {

// Employee E001 王大明 named once in every reference column, E002 李小華 once in each too;
// an outsourcing header and a user row that must stay as they are.
void referenceEveryColumn(const StaffFixture& f)
{
    f.employee("E001", "王大明");
    f.employee("E002", "李小華");
    // Several reference columns may lie in one table, so each row gets a number of its own:
    // reference 0 uses 1 and 2, reference 1 uses 3 and 4. E002 is there to show that a change to
    // E001 doesn't spill over to a colleague.
    for (size_t i = 0; i < kStaffReferences.size(); ++i) {
        f.reference(i, int(2 * i + 1), "E001", "王大明");
        f.reference(i, int(2 * i + 2), "E002", "李小華");
    }
    f.exec(R"(insert into "晒版外發資料" ("單號","員工代號","員工姓名") values ('113010001','E001','王大明'))");
    f.exec(R"(insert into "使用者資料" ("使用者") values ('王大明'))");
}

// A snapshot of the reference rows as text, with the index in front so that a failed comparison
// shows which reference differs.
QStringList everyReference(const StaffFixture& f)
{
    QStringList all;
    for (size_t i = 0; i < kStaffReferences.size(); ++i)
        all << QString::number(i) + ":" + f.referenceRows(i).join(",");
    return all;
}

// Both tables hold the employee's name, but neither follows a rename. The tests compare them with
// the values that referenceEveryColumn() put in.
QStringList untouched(const StaffFixture& f)
{
    return {f.value(R"(select "員工代號" || '/' || "員工姓名" from "晒版外發資料")").toString(),
            f.value(R"(select "使用者" from "使用者資料")").toString()};
}

} // namespace

void TestStaffRecords::nameChangeReachesEveryReference()
{
    StaffFixture f;
    referenceEveryColumn(f);
    auto w = openOn<frmPersonnelbook>("E001");
    // The blanks around the name are typed on purpose: both the record and the references must get
    // the trimmed name.
    box(w.get(), "txt員工姓名")->setText(" 王小明 ");
    saveEdit(w.get());
    for (size_t i = 0; i < kStaffReferences.size(); ++i) {
        // Some references store the code alone; their rows read "E001/" with nothing behind the
        // slash and must stay that way.
        const bool named = kStaffReferences[i].nameColumn;
        QCOMPARE(f.referenceRows(i), QStringList({named ? "E001/王小明" : "E001/", named ? "E002/李小華" : "E002/"}));
    }
    // The pay key is the month and the employee code joined, 11301 and E001. A change of name
    // alone must not touch it.
    QCOMPARE(f.value(R"(select "薪資單號" from "發薪資料" where "員工代號" = 'E001')").toString(), QString("11301E001"));
    QCOMPARE(untouched(f), QStringList({"E001/王大明", "王大明"}));
    QCOMPARE(f.column("E001", "員工姓名").toString(), QString("王小明"));
}

// Neither code nor name changes here, so the save has no reason to write to a reference table; the
// log would list any that was written.
void TestStaffRecords::plainEditWritesOnlyTheRecord()
{
    StaffFixture f;
    referenceEveryColumn(f);
    QStringList tables{"員工資料"};
    // A table with more than one reference column occurs repeatedly in the list but is to be
    // watched only once.
    for (const StaffReference& r : kStaffReferences)
        if (!tables.contains(QString::fromUtf8(r.table)))
            tables << QString::fromUtf8(r.table);
    auto w = openOn<frmPersonnelbook>("E001");
    // Logging starts after the fixture has inserted its rows and the window is open, so that only
    // the save is counted.
    testing::WriteLog log(f.data.open(), tables);
    box(w.get(), "txt伙食津貼")->setText("120");
    saveEdit(w.get());
    // The record is replaced: its row goes and comes back.
    QCOMPARE(log.written(), QStringList({"員工資料 2"}));
}

void TestStaffRecords::codeChangeMovesReferencesAndPayKeys()
{
    StaffFixture f;
    referenceEveryColumn(f);
    // A pay record of another month, and one whose key is of another form, move their code
    // too; only the key of the month-and-code form is re-formed.
    f.exec(R"(insert into "發薪資料" ("薪資單號","薪資月份","員工代號") values ('11302E001','11302','E001'))");
    // The month is 11303, so a key of the usual form would be 11303E001. X-OLD doesn't match that,
    // and the key stays while the code in the row moves to E009.
    f.exec(R"(insert into "發薪資料" ("薪資單號","薪資月份","員工代號") values ('X-OLD','11303','E001'))");
    auto w = openOn<frmPersonnelbook>("E001");
    {
        // This responder lives only for the unlock question; the inner block ends it before
        // saveEdit() sets up its own.
        testing::MsgResponder boxes;
        boxes.expect("確定修改員工代號?", Answer::Yes);
        w->UnlockKeyForRename();
    }
    box(w.get(), "txt員工代號")->setText("E009");
    saveEdit(w.get());
    for (size_t i = 0; i < kStaffReferences.size(); ++i) {
        // Reference 12 is 發薪資料, which holds the two rows added above and is checked by its keys
        // below. The skip goes by position, so reordering kStaffReferences means changing this
        // number too.
        if (i == 12)
            continue;
        const bool named = kStaffReferences[i].nameColumn;
        // E002 now comes first: the rows are compared in order of their content, and E009 sorts
        // behind it.
        QCOMPARE(f.referenceRows(i), QStringList({named ? "E002/李小華" : "E002/", named ? "E009/王大明" : "E009/"}));
    }
    const db::Rows pay = f.data.open().query(R"(select "薪資單號", "員工代號" from "發薪資料" order by "薪資單號")");
    QStringList keys;
    for (const db::Row& r : pay)
        keys << r.text(0) + "/" + r.text(1);
    QCOMPARE(keys, QStringList({"11301E002/E002", "11301E009/E009", "11302E009/E009", "X-OLD/E009"}));
    QCOMPARE(untouched(f), QStringList({"E001/王大明", "王大明"}));
    QCOMPARE(f.codes(), QStringList({"E002", "E009"}));
    // After a code change the window shows the lowest code.
    QCOMPARE(w->CurrentKey(), QString("E002"));
}

// The code typed already belongs to E002, so the save has to fail as a whole: no reference may end
// up with the new code or the new name.
void TestStaffRecords::codeOfAnotherEmployeeChangesNothing()
{
    StaffFixture f;
    referenceEveryColumn(f);
    const QStringList before = everyReference(f);
    auto w = openOn<frmPersonnelbook>("E001");
    {
        testing::MsgResponder boxes;
        boxes.expect("確定修改員工代號?", Answer::Yes);
        w->UnlockKeyForRename();
    }
    box(w.get(), "txt員工代號")->setText("E002");
    // The name is changed along with the code, so that a name cascade that got through despite the
    // refused code would show up in the snapshot.
    box(w.get(), "txt員工姓名")->setText("王小明");
    testing::MsgResponder boxes;
    // Unlike a wrong date, a duplicate code is reported only after the user has confirmed the
    // update.
    boxes.expect("確定更新此筆資料?", Answer::Yes).expect("員工代號重複!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QString("更新錯誤"));
    QCOMPARE(boxes.last().icon, QString("critical"));
    QCOMPARE(everyReference(f), before);
    QCOMPARE(f.codes(), QStringList({"E001", "E002"}));
    QCOMPARE(f.column("E001", "員工姓名").toString(), QString("王大明"));
    QCOMPARE(box(w.get(), "txt員工姓名")->text(), QString("王小明")); // the typed values stay
}

// The rows are built from kStaffReferences itself, so a reference added to the list gets its
// delete check tested without a change here. The tag names table and column, because a table can
// occur more than once.
void TestStaffRecords::deleteRefused_data()
{
    QTest::addColumn<int>("reference");
    for (size_t i = 0; i < kStaffReferences.size(); ++i) {
        const auto& r = kStaffReferences[i];
        QTest::newRow(qPrintable(QString::fromUtf8(r.table) + "." + QString::fromUtf8(r.codeColumn))) << int(i);
    }
}

void TestStaffRecords::deleteRefused()
{
    QFETCH(int, reference);
    StaffFixture f;
    f.employee("E001", "王大明");
    // One single row refers to the employee, so the refusal can only come from the column under
    // test.
    f.reference(size_t(reference), 1, "E001", "王大明");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    testing::MsgResponder boxes;
    // The references are looked at after the Yes, not before the question.
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("因為此筆員工資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    press(w.get(), Qt::Key_F3);
    QCOMPARE(boxes.last().title, QString("刪除錯誤"));
    QCOMPARE(boxes.last().icon, QString("critical"));
    QCOMPARE(f.codes(), QStringList({"E001"}));
}

// The outsourcing header is no reference in this sense: it doesn't block the delete, and it keeps
// the code and name of the employee who is gone.
void TestStaffRecords::deleteWithOnlyAnOutsourcingHeader()
{
    StaffFixture f;
    f.employee("E001", "王大明");
    f.employee("E002", "李小華");
    f.exec(R"(insert into "晒版外發資料" ("單號","員工代號","員工姓名") values ('113010001','E002','李小華'))");
    auto w = recordtest::openWindow<frmPersonnelbook>();
    // F3 deletes the record on screen, so this makes sure that it is E002, the one named in the
    // header.
    QCOMPARE(w->CurrentKey(), QString("E002"));
    testing::MsgResponder boxes;
    boxes.expect("確定要刪除此筆資料?", Answer::Yes).expect("資料刪除完畢!");
    press(w.get(), Qt::Key_F3);
    QCOMPARE(f.codes(), QStringList({"E001"}));
    QCOMPARE(f.value(R"(select "員工代號" || '/' || "員工姓名" from "晒版外發資料")").toString(), QString("E002/李小華"));
    QCOMPARE(w->CurrentKey(), QString("E001"));
}

void TestStaffRecords::password()
{
    StaffFixture f;
    f.employee("E001");
    f.exec(R"(update "員工資料" set "密碼" = ? where "員工代號" = 'E001')", {orvane::HashPassword("secret")});
    const QString hash = f.column("E001", "密碼").toString();
    auto w = recordtest::openWindow<frmPersonnelbook>();
    QLineEdit* pw = box(w.get(), "txt密碼");
    QCOMPARE(pw->echoMode(), QLineEdit::Password);
    QCOMPARE(pw->text(), QString()); // never shown

    saveEdit(w.get()); // empty box: the stored hash stays
    // An identical hash shows that the column was left alone: hashing again with a fresh random
    // salt would give another text.
    QCOMPARE(f.column("E001", "密碼").toString(), hash);

    pw->setText("n3w pass");
    saveEdit(w.get());
    const QString typedHash = f.column("E001", "密碼").toString();
    // The whole typed text: a random salt may hold any three letters of it.
    QVERIFY(!typedHash.contains("n3w pass"));
    QVERIFY(orvane::VerifyPassword(typedHash, "n3w pass"));
    QCOMPARE(pw->text(), QString()); // not left on screen

    testing::MsgResponder boxes;
    // This responder serves the add below. It is created after both edit saves, which bring their
    // own.
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F1);
    box(w.get(), "txt員工代號")->setText("E002");
    box(w.get(), "txt員工姓名")->setText("李小華");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.column("E002", "密碼").toString(), QString());
    // A new employee without a password gets an empty text, not Null. The line above can't show
    // that, since a Null reads as "" too.
    QCOMPARE(f.column("E002", "密碼").isNull(), false);
}

// A save replaces the whole row, so values without a visible box would be lost unless the window
// carried them over. The columns filled here cover both cases: 加班費3 has no box at all in
// Staffbook, the others have hidden ones.
void TestStaffRecords::staffbookKeepsWhatItDoesNotShow()
{
    StaffFixture f;
    f.employee("E001", "王大明");
    // The daily pay of 999 is deliberately not 30000 / 30 = 1000, so a recalculation on loading or
    // saving would be noticed.
    f.exec(R"(update "員工資料" set "加班費3" = 150, "月薪" = 30000, "日薪" = 999, "轉帳帳號" = 'ACC1',
              "遲到扣款2" = '次', "其他加項1" = 12.5 where "員工代號" = 'E001')");
    auto w = recordtest::openWindow<frmStaffbook>();
    QVERIFY(!w->findChild<QWidget*>("txt加班費3"));
    QCOMPARE(box(w.get(), "txt日薪")->text(), QString("999")); // the stored daily pay, not 30000 / 30
    box(w.get(), "txt員工姓名")->setText("王小明");
    saveEdit(w.get());
    QCOMPARE(f.column("E001", "加班費3").toDouble(), 150.0);
    QCOMPARE(f.column("E001", "月薪").toDouble(), 30000.0);
    QCOMPARE(f.column("E001", "日薪").toDouble(), 999.0);
    QCOMPARE(f.column("E001", "其他加項1").toDouble(), 12.5);
    QCOMPARE(f.column("E001", "轉帳帳號").toString(), QString("ACC1"));
    QCOMPARE(f.column("E001", "遲到扣款2").toString(), QString("次"));
    QCOMPARE(f.column("E001", "員工姓名").toString(), QString("王小明"));
}

void TestStaffRecords::staffbookAdd()
{
    StaffFixture f;
    f.employee("E001");
    auto w = recordtest::openWindow<frmStaffbook>();
    press(w.get(), Qt::Key_F1);
    QCOMPARE(box(w.get(), "txt員工代號")->text(), QString("E002"));
    box(w.get(), "txt員工姓名")->setText("李小華");
    testing::MsgResponder boxes;
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QString("資料儲存"));
    // Without a box for 加班費3 there is nothing to write on an add, and the column stays Null; the
    // amounts with hidden boxes read as 0.
    QVERIFY(f.column("E002", "加班費3").isNull());
    QCOMPARE(f.column("E002", "月薪").toDouble(), 0.0);
    QCOMPARE(f.column("E002", "職務加給").toDouble(), 0.0);
    QCOMPARE(f.column("E002", "轉帳帳號").toString(), QString());
    QCOMPARE(f.column("E002", "遲到扣款2").toString(), QString());
    // After a saved add the window stays in the add mode and already proposes the next code, here
    // E003 after E002.
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(box(w.get(), "txt員工代號")->text(), QString("E003"));
}

// The test class is declared in a .cpp file, so its moc output has to be included below; without
// it the Q_OBJECT parts are not defined and the program doesn't link.
QTEST_MAIN(TestStaffRecords)
#include "tst_staff_records.moc"
