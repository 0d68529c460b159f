// The operation-password prompt over 密碼檔 (hashes as the settings store them) and the
// copy dialog, driven through their boxes and buttons.
#include "shared/core/session/context.h"
#include "shared/core/session/hooks.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/security.h"
#include "shared/lookups/copydialog.h"
#include "shared/lookups/passwordprompt.h"
#include "platform/ui/fonts.h"
#include "platform/ui/fit.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace orvane;

namespace {

// The stored form of a value, made once per value (hashing takes its time on purpose).
QString stored(const QString& v)
{
    // The static table keeps its entries between calls: "abc" is hashed for the first data row
    // that stores it and looked up for the later ones.
    static QHash<QString, QString> made;
    auto it = made.find(v);
    if (it == made.end())
        it = made.insert(v, StoredOperationPassword(v));
    return *it;
}

// 密碼檔 rows as the settings window leaves them: each value trimmed and hashed, an empty
// one stored empty. A null QString is stored as NULL.
void storePasswords(db::Connection& c, const QList<QStringList>& rows)
{
    // The old rows go first, so the table ends up with exactly the rows given. An empty list
    // leaves it empty, which the "no row" cases rely on.
    c.exec(QStringLiteral(R"(delete from "密碼檔")"));
    for (const QStringList& r : rows) {
        db::Params p;
        for (const QString& v : r)
            p.push_back(v.isNull() ? QVariant() : QVariant(stored(v)));
        // The values bind by position, so each inner list needs exactly three, in this column
        // order: {"abc", "Price9", " blank "} puts "abc" under 製版儲存 and "Price9" under 批價.
        c.exec(QStringLiteral(R"(insert into "密碼檔" ("製版儲存", "批價", "密碼設定") values (?, ?, ?))"), p);
    }
}

} // namespace

// The calls that open a dialog return only once it has closed, so each test queues a handler with
// ModalDriver beforehand. The handler checks and drives the open dialog and has to close it; the
// returned answer is compared afterwards. A slot with a _data partner runs once per data row.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void password_data();
    void password();
    void passwordButtons_data();
    void passwordButtons();
    void enterOutsideThePasswordBoxMovesOn();
    void passwordReadErrorIsShownAndRefuses();
    void copyDialogOpens_data();
    void copyDialogOpens();
    void copyDialogTyping();
    void copyDialogEscCancels();
    void copyDialogAnswers_data();
    void copyDialogAnswers();

private:
    // One database serves all the tests, so rows in 密碼檔 outlive the test that stored them. A test
    // whose outcome depends on them calls storePasswords first.
    testing::TempDataFolder folder_;
};

void TestDialogs::initTestCase()
{
    // When this check fails, Qt Test runs none of the other test functions, so they can count on
    // the folder and the connection string.
    QVERIFY(folder_.isValid());
    ctx.ConnectionString = folder_.connectionString();
    // Messages raised through the hook end in ui::msgBox, where MsgResponder counts them. The icon
    // argument is left unused: each message comes up as Critical.
    showMessage = [](const QString& text, MessageIcon, const QString& title, const QString& detail) {
        ui::msgBox(text, ui::Critical, title, detail);
    };
}

void TestDialogs::password_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("confirmed");
    // Three states of the table: no row at all, one row with all three passwords set, and one row
    // holding NULL, an empty value and "x".
    const QList<QStringList> none;
    const QList<QStringList> set{{"abc", "Price9", " blank "}};
    const QList<QStringList> empty{{QString(), "", "x"}};
    QTest::newRow("no row: empty entry") << none << "密碼設定" << "" << true;
    // Without a row, blanks pass just as an empty entry does. This differs from a row with an
    // empty value, where a single blank is refused.
    QTest::newRow("no row: blanks") << none << "密碼設定" << "   " << true;
    QTest::newRow("no row: anything else") << none << "密碼設定" << "x" << false;
    QTest::newRow("right password") << set << "製版儲存" << "abc" << true;
    QTest::newRow("other case refused") << set << "製版儲存" << "ABC" << false;
    // Trimming applies to the stored side only. " blank " is stored as the hash of "blank" and so
    // matches "blank" typed, while " abc" typed does not match a stored "abc".
    QTest::newRow("the entry is not trimmed") << set << "製版儲存" << " abc" << false;
    QTest::newRow("empty entry for a set password") << set << "製版儲存" << "" << false;
    QTest::newRow("the column named counts") << set << "批價" << "abc" << false;
    QTest::newRow("pricing password") << set << "批價" << "Price9" << true;
    QTest::newRow("stored with blanks around, typed without") << set << "密碼設定" << "blank" << true;
    QTest::newRow("null stored: empty entry") << empty << "製版儲存" << "" << true;
    QTest::newRow("empty stored: empty entry") << empty << "批價" << "" << true;
    QTest::newRow("empty stored: a blank is refused") << empty << "批價" << " " << false;
    // The two rows differ only in 製版儲存, and the pair of cases tries each value in turn: "one" from
    // the row inserted first is accepted, "two" is not.
    QTest::newRow("two rows: the first counts") << QList<QStringList>{{"one", "", ""}, {"two", "", ""}} << "製版儲存"
                                                << "one" << true;
    QTest::newRow("two rows: the second does not") << QList<QStringList>{{"one", "", ""}, {"two", "", ""}}
                                                   << "製版儲存" << "two" << false;
}

// Runs one data row through the Enter key: the table is filled, the entry typed, and the answer of
// AskOperationPassword compared with the expected one.
void TestDialogs::password()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, column);
    QFETCH(QString, entry);
    QFETCH(bool, confirmed);
    db::Connection c = folder_.open();
    storePasswords(c, rows);
    testing::MsgResponder boxes;
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm密碼"), [&](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("密碼"));
        QCOMPARE(static_cast<frm密碼&>(d).column(), column);
        QCOMPARE(ui::fitFaults(&d), QStringList{}); // "密      碼:" shows its colon
        auto* box = testing::find<QLineEdit>(&d, QStringLiteral("txt密碼"));
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        // The caption's colon stands before the box, not under it.
        auto* caption = testing::find<QLabel>(&d, QStringLiteral("lbl代號"));
        QVERIFY(caption->alignment() & Qt::AlignLeft);
        // Left edge of the label, plus its inner margin, plus the width of the text gives where
        // the caption ends. Label and box are both children of Frame1, so their x values compare
        // directly; the sum holds only for left-aligned text, hence the check before it.
        QVERIFY(caption->x() + caption->contentsRect().left() +
                    caption->fontMetrics().horizontalAdvance(ui::shownCaption(caption)) <= box->x());
        // The box needs the focus before Return is pressed: on any other control the prompt treats
        // Enter as Tab and would stay open.
        box->setFocus();
        testing::type(&d, entry);
        // Shows that the entry arrived unchanged, blanks included. Otherwise the refusal of " abc"
        // could come from the box and not from the password check.
        QCOMPARE(box->text(), entry);
        testing::press(&d, Qt::Key_Return);  // Enter in the box is OK
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(AskOperationPassword(column), confirmed);
    QCOMPARE(boxes.count(), 0);  // the prompt says nothing of its own
}

void TestDialogs::passwordButtons_data()
{
    // Holds either the object name of a button to click or one of the words "close" and "esc",
    // which passwordButtons handles separately.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK with the right password") << "scmd確定" << true;
    QTest::newRow("cancel with the right password") << "scmd取消" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("Esc") << "esc" << false;
}

void TestDialogs::passwordButtons()
{
    QFETCH(QString, how);
    QFETCH(bool, confirmed);
    db::Connection c = folder_.open();
    storePasswords(c, {{"", "", "Secret"}});
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm密碼"), [&](QDialog& d) {
        auto* box = testing::find<QLineEdit>(&d, QStringLiteral("txt密碼"));
        box->setFocus();
        // The right password is typed in every case, so a false answer can come only from the way
        // the prompt was left.
        testing::type(&d, QStringLiteral("Secret"));
        if (how == QLatin1String("close"))
            d.close();
        else if (how == QLatin1String("esc"))
            testing::press(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(testing::find<QPushButton>(&d, how), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(AskOperationPassword(QStringLiteral("密碼設定")), confirmed);
}

void TestDialogs::enterOutsideThePasswordBoxMovesOn()
{
    db::Connection c = folder_.open();
    // With no row stored an empty entry counts as right. Had Enter on the OK button confirmed, the
    // prompt would have closed and answered true, so this setup makes the difference visible.
    storePasswords(c, {});
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm密碼"), [&](QDialog& d) {
        auto* ok = testing::find<QPushButton>(&d, QStringLiteral("scmd確定"));
        ok->setFocus();
        testing::press(&d, Qt::Key_Return);
        QVERIFY(d.isVisible());
        // Enter follows the tab order set in the constructor, which leads from 確定 to 取消.
        QCOMPARE(QApplication::focusWidget(), testing::find<QWidget>(&d, QStringLiteral("scmd取消")));
        d.reject();
    });
    QVERIFY(!AskOperationPassword(QStringLiteral("密碼設定")));
}

void TestDialogs::passwordReadErrorIsShownAndRefuses()
{
    testing::MsgResponder boxes;
    // The reply is queued before the prompt opens, because the error box appears while the click
    // on OK is still being handled.
    boxes.answer(ui::Answer::Ok);
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm密碼"), [&](QDialog& d) {
        QTest::mouseClick(testing::find<QPushButton>(&d, QStringLiteral("scmd確定")), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    // 密碼檔 has no column of this name, so reading the password fails. One error box is expected,
    // and the prompt still closes with a refusal.
    QVERIFY(!AskOperationPassword(QStringLiteral("不是欄位")));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("取得密碼錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
}

void TestDialogs::copyDialogOpens_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("numberLabel");
    QTest::addColumn<QString>("dateLabel");
    // The kind handed to AskCopy decides both captions. The blanks inside the defect record's
    // captions are part of the expected text.
    QTest::newRow("job") << "工單" << "新工單單號:" << "新工單日期:";
    QTest::newRow("quotation") << "報價" << "新報價單號:" << "新報價日期:";
    QTest::newRow("defect record") << "錯誤記錄" << "新  單  號:" << "新  日  期:";
}

void TestDialogs::copyDialogOpens()
{
    QFETCH(QString, kind);
    QFETCH(QString, numberLabel);
    QFETCH(QString, dateLabel);
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm複製資料"), [&](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("複製資料"));
        QCOMPARE(testing::find<QLabel>(&d, QStringLiteral("lbl代號"))->text(), numberLabel);
        QCOMPARE(testing::find<QLabel>(&d, QStringLiteral("lbl日期"))->text(), dateLabel);
        // The number passed to AskCopy is proposed unchanged, and the date starts as today's from
        // TodayRoc().
        QCOMPARE(testing::find<QLineEdit>(&d, QStringLiteral("txt代號"))->text(), QStringLiteral("1120300012"));
        QCOMPARE(testing::find<QLineEdit>(&d, QStringLiteral("txt日期"))->text(), TodayRoc());
        QCOMPARE(testing::find<QPushButton>(&d, QStringLiteral("scmd複製"))->text(), QStringLiteral("複 製"));
        QCOMPARE(testing::find<QPushButton>(&d, QStringLiteral("scmd取消"))->text(), QStringLiteral("取 消"));
        d.reject();
    });
    QVERIFY(!AskCopy(kind, QStringLiteral("1120300012")));
}

void TestDialogs::copyDialogEscCancels()
{
    // Esc closes the dialog as 取消 does, with nothing to copy.
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm複製資料"), [&](QDialog& d) {
        // The number is changed before Esc, so the test also shows that typed text is dropped and
        // not returned.
        testing::type(&d, QStringLiteral("AB12"));
        testing::press(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(!AskCopy(QStringLiteral("工單"), QStringLiteral("1120300012")));
}

void TestDialogs::copyDialogTyping()
{
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm複製資料"), [&](QDialog& d) {
        auto* number = testing::find<QLineEdit>(&d, QStringLiteral("txt代號"));
        auto* date = testing::find<QLineEdit>(&d, QStringLiteral("txt日期"));
        QCOMPARE(QApplication::focusWidget(), number);
        // The selection is polled for, since it may be set only after the focus has arrived and
        // events have run.
        QTRY_COMPARE(number->selectedText(), number->text());  // the whole text, ready to be typed over
        // The typed text replaces the selected proposal, and the small letters come out as
        // capitals.
        testing::type(&d, QStringLiteral("ab12"));
        QCOMPARE(number->text(), QStringLiteral("AB12"));
        testing::press(&d, Qt::Key_Return);  // Enter moves on
        QCOMPARE(QApplication::focusWidget(), date);
        QTRY_COMPARE(date->selectedText(), date->text());
        // Only digits get through: from "1x20a30" the x and the a are dropped, leaving the five
        // digits 12030.
        testing::type(&d, QStringLiteral("1x20a30"));
        QCOMPARE(date->text(), QStringLiteral("12030"));
        // The sixth digit makes 120301. Leaving the box then puts one zero in front, giving the
        // seven digits 0120301.
        testing::type(&d, QStringLiteral("1"));
        testing::press(&d, Qt::Key_Tab);  // leaving pads a 6-digit date
        QCOMPARE(date->text(), QStringLiteral("0120301"));
        date->setFocus();
        date->setText(QStringLiteral("1120301"));
        testing::press(&d, Qt::Key_Return);
        QCOMPARE(date->text(), QStringLiteral("1120301"));  // 7 digits stay as typed
        d.reject();
    });
    AskCopy(QStringLiteral("工單"), QStringLiteral("1"));
}

void TestDialogs::copyDialogAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    // The expected values are the cleaned ones: the handler enters the number with blanks around
    // it and the date as 120301, and the answer carries neither the blanks nor the six-digit form.
    QTest::newRow("copy") << "scmd複製" << true << "Q1120300013" << "0120301";
    QTest::newRow("cancel") << "scmd取消" << false << "Q1120300012" << "";
    QTest::newRow("close box") << "close" << false << "Q1120300012" << "";
}

void TestDialogs::copyDialogAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, confirmed);
    QFETCH(QString, number);
    QFETCH(QString, date);
    testing::ModalDriver dialogs;
    dialogs.next(QStringLiteral("frm複製資料"), [&](QDialog& d) {
        testing::find<QLineEdit>(&d, QStringLiteral("txt代號"))->setText(QStringLiteral(" Q1120300013 "));
        // The test never puts the focus in the date box itself, yet a confirmed copy must still
        // return the padded 0120301.
        testing::find<QLineEdit>(&d, QStringLiteral("txt日期"))->setText(QStringLiteral("120301"));
        if (how == QLatin1String("close"))
            d.close();
        else
            QTest::mouseClick(testing::find<QPushButton>(&d, how), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    // Unconfirmed, the dialog answers nothing: the caller keeps its proposal and no date.
    const std::optional<CopyAnswer> answer = AskCopy(QStringLiteral("報價"), QStringLiteral("Q1120300012"));
    QCOMPARE(answer.has_value(), confirmed);
    // The fallback stands in for a caller that keeps its own number, so the same two comparisons
    // serve every row. For the unconfirmed rows, has_value() above is the check that tells.
    const CopyAnswer got = answer.value_or(CopyAnswer{QStringLiteral("Q1120300012"), QString()});
    QCOMPARE(got.number, number);
    QCOMPARE(got.date, date);
}

// QTEST_MAIN supplies the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
