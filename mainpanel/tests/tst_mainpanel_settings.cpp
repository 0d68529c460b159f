// The two settings windows of the menu: the operation passwords and the payroll item
// captions. Each keeps its table at exactly one row.
#include "fixture.h"

#include "mainpanel/frmpasswordsettings.h"
#include "mainpanel/frmpaycaptions.h"

#include "platform/ui/bytelimit.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using mainpanel::frm加項自訂項目;
using mainpanel::frm密碼設定;
using mainpanel::frm減項自訂項目;

using namespace orvane;
using mptest::Boxes;
using mptest::DataFolder;

namespace {

// Drives the password window and the two caption windows through their real widgets against a
// scratch database, then reads the table back over a separate connection to see what was stored.
// Every test makes its DataFolder before the window, and where messages matter also a Boxes, whose
// log collects them. Rows, triggers or a dropped table are put in place before the window opens,
// since it reads its table on opening. The caption tests run once for additions and once for
// deductions, taking table, columns and titles from the kind's record.
db::Rows rowsOf(const DataFolder& f, const QString& table)
{
    db::Connection c = f.data.open();
    return c.query(QStringLiteral("select * from %1").arg(db::Connection::quoteIdentifier(table)));
}

// A save that fails after the old row is gone: the insert is refused.
void refuseInserts(const DataFolder& f, const QString& table)
{
    // The trigger lives in the database schema, so it also binds the window's own connection. In
    // SQLite raise(abort) undoes just the failing statement and leaves the transaction open, so
    // the former row comes back only if the save rolls its delete back.
    db::Connection c = f.data.open();
    c.exec(QStringLiteral("create trigger refuse before insert on %1 begin select raise(abort, 'refused'); end")
               .arg(db::Connection::quoteIdentifier(table)));
}

// Typed key by key, Chinese characters included.
void typeInto(QLineEdit* box, const QString& text)
{
    // The box is emptied by a Delete key and not by clear(), so that the window sees an edit by
    // the user.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar ch : text) {
        // QTest's key functions take ASCII characters, so the events are built by hand. An ASCII
        // letter or digit gets its upper-case code as key, so 'x' has the key of X and the text
        // "x"; a blank or 交 gets key 0 and is carried by the text alone.
        QKeyEvent press(QEvent::KeyPress, ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : 0,
                        Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        // sendEvent delivers at once, so the box has accepted or refused the character before the
        // next one is sent.
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table of rows for the slot it is named after and is not a test itself.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ operation passwords

    void passwordWindowLooks()
    {
        DataFolder f;
        frm密碼設定 w;
        w.show();
        w.activateWindow();
        // The focus check further down holds only in an active window, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("密碼設定"));
        // Setting ORVANE_GRAB to a folder stores a picture of the window there; without it nothing
        // is written.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w.grab().save(qEnvironmentVariable("ORVANE_GRAB") + QStringLiteral("/frm密碼設定.png"));
        QCOMPARE(w.Label1[0]->text(), QStringLiteral("登入密碼設定:"));
        QCOMPARE(w.Label1[3]->text(), QStringLiteral("注意：大小寫英文字母需完全符合。"));
        const QList<QAction*> buttons = w.Toolbar1->actions();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->objectName(), QStringLiteral("exit"));
        QCOMPARE(buttons[0]->toolTip(), QStringLiteral("離開(ESC)"));
        QCOMPARE(buttons[1]->objectName(), QStringLiteral("save"));
        QCOMPARE(buttons[1]->toolTip(), QStringLiteral("儲存(F8)"));
        // With no row in the table there is neither text nor placeholder. A placeholder would mean
        // that a password is set, as passwordsKeepOneRow shows.
        for (QLineEdit* e : {w.txt密碼設定, w.txt製版儲存, w.txt批價}) {
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            QVERIFY(e->text().isEmpty());
            QVERIFY(e->placeholderText().isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), w.txt密碼設定);
        // Fourteen digits are typed and the box stops at ten.
        QTest::keyClicks(w.txt密碼設定, QStringLiteral("12345678901234"));
        QCOMPARE(w.txt密碼設定->text(), QStringLiteral("1234567890"));
    }

    void passwordsKeepOneRow()
    {
        DataFolder f;
        {
            db::Connection c = f.data.open();
            // The columns run 製版儲存, 批價, 密碼設定, so this row sets the first and third password and
            // leaves 批價 empty.
            c.exec(QStringLiteral(R"(insert into "密碼檔" values (?, '', ?))"),
                   {StoredOperationPassword(QStringLiteral("Save1")), StoredOperationPassword(QStringLiteral("Open1"))});
            // A surplus row whose values must neither show in the window nor survive the save.
            c.exec(QStringLiteral(R"(insert into "密碼檔" values ('x', 'y', 'z'))"));
        }
        Boxes boxes;
        frm密碼設定 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The first row counts; set passwords show as set, their text stays unknown.
        QVERIFY(!w.txt製版儲存->placeholderText().isEmpty());
        QVERIFY(w.txt批價->placeholderText().isEmpty());
        QVERIFY(!w.txt密碼設定->placeholderText().isEmpty());

        typeInto(w.txt批價, QStringLiteral("  Price "));
        // The key goes to the window and not to a box, which exercises the shortcut; the later
        // saves go through the action.
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
        QCOMPARE(boxes.log[0].title, QStringLiteral("資料儲存"));
        db::Rows rows = rowsOf(f, QStringLiteral("密碼檔"));
        // Two rows went in and one is left, so a save replaces the whole table and not just the
        // row it read.
        QCOMPARE(rows.size(), 1);
        const db::Row& r = rows.first();
        QVERIFY(VerifyPassword(r.text("製版儲存"), QStringLiteral("Save1")));   // untouched: kept
        QVERIFY(VerifyPassword(r.text("密碼設定"), QStringLiteral("Open1")));
        QVERIFY(VerifyPassword(r.text("批價"), QStringLiteral("Price")));       // stored trimmed
        QVERIFY(!VerifyPassword(r.text("批價"), QStringLiteral("price")));
        QCOMPARE(w.txt批價->text(), QStringLiteral("  Price "));               // boxes as typed

        // Erasing the empty box removes its password; saving again still leaves one row.
        w.txt製版儲存->setFocus();
        QTest::keyClick(w.txt製版儲存, Qt::Key_Backspace);
        QVERIFY(w.txt製版儲存->placeholderText().isEmpty());
        w.saveAction->trigger();
        rows = rowsOf(f, QStringLiteral("密碼檔"));
        QCOMPARE(rows.size(), 1);
        // QCOMPARE holds a null and an empty QString equal, so this proves that no text is stored,
        // not which of the two the column has.
        QCOMPARE(rows.first().text("製版儲存"), QString());
        QVERIFY(VerifyPassword(rows.first().text("批價"), QStringLiteral("Price")));
        w.saveAction->trigger();
        QCOMPARE(rowsOf(f, QStringLiteral("密碼檔")).size(), 1);
    }

    void allEmptyStoresOneEmptyRow()
    {
        DataFolder f;
        Boxes boxes;
        frm密碼設定 w;
        w.show();
        // Called directly to get its answer: true for a finished save, false for a refused one as
        // in failedPasswordSaveKeepsFormerRow.
        QVERIFY(w.SavePasswordSettings());
        const db::Rows rows = rowsOf(f, QStringLiteral("密碼檔"));
        QCOMPARE(rows.size(), 1);
        for (const QString& col : kOperationPasswordColumns)
            QCOMPARE(rows.first().text(col), QString());
        db::Connection c = f.data.open();
        // Where no password is set, empty input matches. A single blank does not, so the typed
        // side is not trimmed before comparing.
        QVERIFY(OperationPasswordMatches(c, QStringLiteral("密碼設定"), QString()));
        QVERIFY(!OperationPasswordMatches(c, QStringLiteral("密碼設定"), QStringLiteral(" ")));
    }

    void failedPasswordSaveKeepsFormerRow()
    {
        DataFolder f;
        const QString old = StoredOperationPassword(QStringLiteral("Old"));
        {
            db::Connection c = f.data.open();
            c.exec(QStringLiteral(R"(insert into "密碼檔" values ('', '', ?))"), {old});
        }
        // Comes after the old row is in, as the trigger would refuse that insert too.
        refuseInserts(f, QStringLiteral("密碼檔"));
        Boxes boxes;
        frm密碼設定 w;
        w.show();
        typeInto(w.txt密碼設定, QStringLiteral("New"));
        QVERIFY(!w.SavePasswordSettings());
        QCOMPARE(boxes.log.size(), size_t(1));
        QCOMPARE(boxes.log[0].title, QStringLiteral("儲存錯誤"));
        // The mask cuts the style down to its icon bits; the cast gives QCOMPARE the same type on
        // both sides.
        QCOMPARE(boxes.log[0].style & ui::IconMask, unsigned(ui::Critical));
        const db::Rows rows = rowsOf(f, QStringLiteral("密碼檔"));
        QCOMPARE(rows.size(), 1);
        // Compares the stored text itself and not just whether "Old" verifies, so the column must
        // be exactly as before.
        QCOMPARE(rows.first().text("密碼設定"), old);
        QCOMPARE(w.txt密碼設定->text(), QStringLiteral("New"));
    }

    void passwordReadFailure()
    {
        DataFolder f;
        {
            db::Connection c = f.data.open();
            // The table goes before the window is built, so the failure arises while opening and
            // has been reported by the time show() returns.
            c.exec(QStringLiteral(R"(drop table "密碼檔")"));
        }
        Boxes boxes;
        frm密碼設定 w;
        w.show();
        QCOMPARE(boxes.log.size(), size_t(1));
        QCOMPARE(boxes.log[0].title, QStringLiteral("取得密碼資料錯誤"));
        QVERIFY(w.isEnabled());
    }

    void escapeClosesWithoutSaving()
    {
        DataFolder f;
        frm密碼設定 w;
        w.show();
        typeInto(w.txt批價, QStringLiteral("x"));
        QTest::keyClick(w.txt批價, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // No row at all: opening the window does not create the empty one either, that takes a
        // save.
        QCOMPARE(rowsOf(f, QStringLiteral("密碼檔")).size(), 0);
    }

    // ------------------------------------------------------------ payroll item captions

    void captions_data()
    {
        // The three other caption tests call this function for their rows, so a row added here
        // runs in all four.
        QTest::addColumn<bool>("additions");
        QTest::newRow("additions") << true;
        QTest::newRow("deductions") << false;
    }

    void captions()
    {
        QFETCH(bool, additions);
        const mainpanel::PayCaptionKind& kind = additions ? mainpanel::kAdditionCaptions : mainpanel::kDeductionCaptions;
        DataFolder f;
        Boxes boxes;
        // Here the two named window classes are tested through their common base; the later tests
        // build the base directly from a kind.
        std::unique_ptr<mainpanel::PayCaptionWindow> w;
        if (additions)
            w = std::make_unique<frm加項自訂項目>();
        else
            w = std::make_unique<frm減項自訂項目>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->windowTitle(), kind.title);
        QCOMPARE(w->objectName(), kind.window);
        QCOMPARE(w->labels[0]->text(), kind.label1);
        QCOMPARE(w->boxes[1]->objectName(), kind.box + QStringLiteral("(1)"));
        QCOMPARE(w->Toolbar1->actions().first()->objectName(), QStringLiteral("save"));
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbl系統日期")));
        // An empty table opens two empty boxes; saving makes the one row.
        QVERIFY(w->boxes[0]->text().isEmpty() && w->boxes[1]->text().isEmpty());
        typeInto(w->boxes[0], QStringLiteral(" 交通 "));
        QTest::keyClick(w->boxes[0], Qt::Key_Return);   // Enter moves on
        QCOMPARE(QApplication::focusWidget(), w->boxes[1]);
        // Sent to the second box, so F8 must work while a box has the focus.
        QTest::keyClick(w->boxes[1], Qt::Key_F8);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("資料儲存完畢!")});
        db::Rows rows = rowsOf(f, kind.table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(kind.column1), QStringLiteral("交通"));
        QCOMPARE(rows.first().text(kind.column2), QString());
        QCOMPARE(rows.first().isNull(kind.column2), false);   // empty text, not NULL
        w->saveAction->trigger();
        QCOMPARE(rowsOf(f, kind.table).size(), 1);

        // Ten Big5 bytes: five Chinese characters.
        typeInto(w->boxes[1], QStringLiteral("一二三四五六"));
        // Each of these characters takes two bytes in Big5, so the sixth would make twelve and is
        // refused whole.
        QCOMPARE(w->boxes[1]->text(), QStringLiteral("一二三四五"));
        // Esc closes at once without saving.
        QTest::keyClick(w->boxes[1], Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(rowsOf(f, kind.table).first().text(kind.column2), QString());
    }

    void captionsFirstOfSeveralRows_data() { captions_data(); }

    void captionsFirstOfSeveralRows()
    {
        QFETCH(bool, additions);
        const mainpanel::PayCaptionKind& kind = additions ? mainpanel::kAdditionCaptions : mainpanel::kDeductionCaptions;
        DataFolder f;
        {
            db::Connection c = f.data.open();
            const QString t = db::Connection::quoteIdentifier(kind.table);
            // The first row has blanks to trim and a NULL; the second must be ignored on reading
            // and gone after the save.
            c.exec(QStringLiteral("insert into %1 values (' 甲 ', null)").arg(t));
            c.exec(QStringLiteral("insert into %1 values ('乙', '丙')").arg(t));
        }
        Boxes boxes;
        mainpanel::PayCaptionWindow w(kind);
        w.show();
        QCOMPARE(w.boxes[0]->text(), QStringLiteral("甲"));
        QCOMPARE(w.boxes[1]->text(), QString());
        QVERIFY(w.SavePayItemCaptions());
        const db::Rows rows = rowsOf(f, kind.table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(kind.column1), QStringLiteral("甲"));
    }

    void captionsFailedSaveKeepsRow_data() { captions_data(); }

    void captionsFailedSaveKeepsRow()
    {
        QFETCH(bool, additions);
        const mainpanel::PayCaptionKind& kind = additions ? mainpanel::kAdditionCaptions : mainpanel::kDeductionCaptions;
        DataFolder f;
        {
            db::Connection c = f.data.open();
            c.exec(QStringLiteral("insert into %1 values ('舊一', '舊二')").arg(db::Connection::quoteIdentifier(kind.table)));
        }
        // The old captions must already be stored, or the trigger would stop them as well.
        refuseInserts(f, kind.table);
        Boxes boxes;
        mainpanel::PayCaptionWindow w(kind);
        w.show();
        typeInto(w.boxes[0], QStringLiteral("新"));
        QVERIFY(!w.SavePayItemCaptions());
        QCOMPARE(boxes.log.size(), size_t(1));
        QCOMPARE(boxes.log[0].title, QStringLiteral("儲存錯誤"));
        const db::Rows rows = rowsOf(f, kind.table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(kind.column1), QStringLiteral("舊一"));
        // The typed caption stays in its box after the failure, so the user can save again without
        // retyping.
        QCOMPARE(w.boxes[0]->text(), QStringLiteral("新"));
    }

    void captionsReadFailure_data() { captions_data(); }

    void captionsReadFailure()
    {
        QFETCH(bool, additions);
        const mainpanel::PayCaptionKind& kind = additions ? mainpanel::kAdditionCaptions : mainpanel::kDeductionCaptions;
        DataFolder f;
        {
            db::Connection c = f.data.open();
            c.exec(QStringLiteral("drop table %1").arg(db::Connection::quoteIdentifier(kind.table)));
        }
        Boxes boxes;
        mainpanel::PayCaptionWindow w(kind);
        w.show();
        QCOMPARE(boxes.log.size(), size_t(1));
        // The title comes from the kind, so additions and deductions report their own failure.
        QCOMPARE(boxes.log[0].title, kind.readErrorTitle);
        QVERIFY(w.isEnabled());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and must be known by then.
QTEST_MAIN(TestSettings)
#include "tst_mainpanel_settings.moc"
