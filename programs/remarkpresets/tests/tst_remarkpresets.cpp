// The default quotation remark on the offscreen platform: the first row shown as stored,
// a save that leaves exactly one row (trimmed, lines ending CR LF), Enter in the box, and
// a failed save that keeps the old remark.
#include "programs/remarkpresets/frmremarkpresets.h"

#include "platform/db/db.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

using remarkpresets::frmRemarkpresets;

using testing::press;
using testing::type;

namespace {

// Points the global session at a fresh data folder. It has to be made before the window, which
// reads its row through that connection string while it opens.
struct Fixture {
    testing::TempDataFolder data;
    Fixture() { orvane::ctx.ConnectionString = data.connectionString(); }
    void insert(const QString& remark) const
    {
        data.open().exec(R"(insert into "Remarkpresets" ("備註") values (?))", {remark});
    }
    // Reads over a new connection, so it sees what a save has committed, not what the window's own
    // connection has pending.
    QStringList rows() const
    {
        QStringList out;
        for (const db::Row& r : data.open().query(R"(select "備註" from "Remarkpresets")"))
            out << r.text(0);
        return out;
    }
};

// A test makes its MsgResponder before calling this, because a read error already brings up a box
// while the window opens.
std::unique_ptr<frmRemarkpresets> openWindow()
{
    auto w = std::make_unique<frmRemarkpresets>();
    if (!testing::showActive(w.get()))
        testing::failTest(QStringLiteral("the window did not become active"));
    return w;
}

} // namespace

class TestRemarkpresets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    // An empty table is no error: the window opens with an empty box and no message. The first
    // save goes through F8 and the second through the toolbar action, so both ways are covered.
    void emptyTableThenF8StoresOneRow()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Remarkpresets"));
        QCOMPARE(w->txt備註->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), w->txt備註);
        QCOMPARE(w->txt備註->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(w->txt備註->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        w->txt備註->setPlainText("  報價有效期限三十天 ");
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(f.rows(), QStringList{"報價有效期限三十天"});
        // the box keeps the text as typed; a second save still leaves one row
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("  報價有效期限三十天 "));
        boxes.expect("資料儲存完畢!");
        w->saveAction->trigger();
        QCOMPARE(f.rows().size(), 1);
        // A picture of the window is written only when the variable names a folder; an ordinary
        // run skips it.
        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + "/frmRemarkpresets.png");
    }

    // The box shows the first row as stored, its trailing blank included. The save then trims that
    // blank and removes the second row, although the window never showed it.
    void twoRowsFirstShownOneAfterSave()
    {
        Fixture f;
        f.insert("第一行\r\n第二行 ");
        f.insert("另一筆");
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("第一行\n第二行 "));
        QCOMPARE(w->txt備註->textCursor().hasSelection(), false);
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.rows(), QStringList{"第一行\r\n第二行"});
    }

    // Only ordinary blanks at the two ends go. In the second row the leading blank is dropped, but
    // the final line break stays and becomes CR LF, and a full-width space counts as text. An
    // empty remark still leaves one row.
    void blanksTrimmedLineBreaksKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("spaces around") << "  一 二  " << "一 二";
        QTest::newRow("final line break kept") << " 甲\n乙\n" << "甲\r\n乙\r\n";
        QTest::newRow("full-width space kept") << "　丙 " << "　丙";
        QTest::newRow("empty") << "" << "";
    }
    void blanksTrimmedLineBreaksKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Fixture f;
        db::Connection c = f.data.open();
        remarkpresets::WriteDefaultRemark(c, text);
        QCOMPARE(f.rows(), QStringList{stored});
    }

    // The "b" has to land behind the new line: that shows the focus came back with the cursor
    // where it was and with nothing selected that typing would replace.
    void enterEndsTheLineAndComesBack()
    {
        Fixture f;
        testing::MsgResponder boxes;
        auto w = openWindow();
        type(w.get(), "a");
        press(w.get(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txt備註);
        type(w.get(), "b");
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("a\nb"));
        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.rows(), QStringList{"a\r\nb"});
    }

    // Changed text is dropped without a question, hence the box count of 0. The wait allows for a
    // close that takes effect only after events have run.
    void escClosesWithoutSaving()
    {
        Fixture f;
        f.insert("舊");
        testing::MsgResponder boxes;
        auto w = openWindow();
        w->txt備註->setPlainText("新");
        press(w.get(), Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.rows(), QStringList{"舊"});
    }

    // The refused insert must take the delete back with it, so the old row is still there, while
    // the box keeps the new text for another try.
    void failedSaveKeepsTheOldRemark()
    {
        Fixture f;
        // A column the insert does not fill: the delete runs, the insert is refused.
        {
            db::Connection c = f.data.open();
            c.exec(R"(drop table "Remarkpresets")");
            c.exec(R"(create table "Remarkpresets" ("備註" TEXT, "必填" TEXT NOT NULL))");
            c.exec(R"(insert into "Remarkpresets" values ('舊的備註', 'x'))");
        }
        testing::MsgResponder boxes;
        auto w = openWindow();
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("舊的備註"));
        w->txt備註->setPlainText("新的備註");
        // The answer is set before the key press, since the error box comes up during the save and
        // waits for it.
        boxes.answer(ui::Answer::Ok);
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QCOMPARE(f.rows(), QStringList{"舊的備註"});
        QCOMPARE(w->txt備註->toPlainText(), QStringLiteral("新的備註"));
    }

    // The table is gone before the window opens, so the error appears during openWindow() and its
    // answer has to be ready by then. Afterwards the window stays usable, with an empty box.
    void readFailure()
    {
        Fixture f;
        f.data.open().exec(R"(drop table "Remarkpresets")");
        testing::MsgResponder boxes;
        boxes.answer(ui::Answer::Ok);
        auto w = openWindow();
        QCOMPARE(boxes.last().title, QStringLiteral("取得Remarkpresets錯誤"));
        QVERIFY(w->isEnabled());
        QCOMPARE(w->txt備註->toPlainText(), QString());
    }
};

// The window needs a QApplication, which QTEST_MAIN creates; the guiless form would not do for
// widgets.
QTEST_MAIN(TestRemarkpresets)
#include "tst_remarkpresets.moc"
