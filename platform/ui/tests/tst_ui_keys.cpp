/*
 * Checks how keys travel through a window with a ui::KeyPreview and how byte limits hold in its
 * fields. A preview is tied to a window and given handlers, which see a key before the control
 * does and may change or drop it; the tests then compare a log, a counter or the control's text.
 * The limits are set on the controls themselves and need no preview. They count a letter as one
 * byte and a Chinese character as two. The window must be active before keys are sent, because
 * focus depends on it.
 */
#include "platform/ui/bytelimit.h"
#include "platform/ui/keys.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Records the keys that reach a widget.
class KeyLog : public QObject {
public:
    // Not owned. The test's key handler writes to the same list, which is what makes the order of
    // window and widget visible.
    QStringList* log;
    explicit KeyLog(QStringList* l) : log(l) {}
    // Returning false passes the event on, so the filter watches without changing what the widget
    // gets. Key releases are not recorded.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            log->append(QStringLiteral("widget %1").arg(static_cast<QKeyEvent*>(e)->key()));
        return false;
    }
};

// The two edits are made without a parent; adding them to the layout of w makes them its children,
// and w deletes them.
struct Window {
    QWidget w;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    Window()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(first);
        l->addWidget(second);
    }
    // Gives false when the window does not become active or the focus does not arrive. Tests wrap
    // the call in QVERIFY, so they stop there and do not send keys to a window that cannot take
    // them.
    bool show()
    {
        w.show();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        first->setFocus();
        return first->hasFocus();
    }
};

// Delivers finished text the way an input method does, with no key event. sendEvent() handles it
// before returning and does not take ownership, so the event can live on the stack.
void commit(QWidget* target, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(target, &e);
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void windowSeesKeysFirst()
    {
        Window win;
        QStringList log;
        KeyLog filter(&log);
        win.first->installEventFilter(&filter);
        ui::KeyPreview preview(&win.w);
        preview.onKeyDown = [&](ui::KeyDown& k) { log << QStringLiteral("window %1").arg(k.key); };
        QVERIFY(win.show());
        QTest::keyClick(win.first, Qt::Key_F8);
        // Comparing the whole list checks two things: the window comes before the widget, and each
        // sees the key one time. Sent through the window system, the key passes the window's
        // handle as well as the widget, which must not add an entry.
        const QStringList once = {QStringLiteral("window %1").arg(Qt::Key_F8), QStringLiteral("widget %1").arg(Qt::Key_F8)};
        QCOMPARE(log, once);
        // The same through the window system, as the user's keys arrive.
        log.clear();
        QTest::keyClick(win.w.windowHandle(), Qt::Key_F8);
        QCOMPARE(log, once);
    }

    void consumedKeyNeverReachesTheControl()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        // The test is on the key, not the character. Both presses of A in "abca" are consumed,
        // which leaves "bc".
        preview.onKeyDown = [](ui::KeyDown& k) { k.consumed = (k.key == Qt::Key_A); };
        QVERIFY(win.show());
        QTest::keyClicks(win.first, QStringLiteral("abca"));
        QCOMPARE(win.first->text(), QStringLiteral("bc"));
    }

    void changedAndDroppedCharacters()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        // Setting the character to 0 drops it. Small letters move to capitals by their distance
        // from a, so b is 1 past a and becomes B; the 1 matches neither branch and passes
        // unchanged.
        preview.onKeyPress = [](ui::KeyChar& k) {
            if (k.ch >= U'a' && k.ch <= U'z')
                k.ch = k.ch - U'a' + U'A';
            else if (k.ch == U'.')
                k.ch = 0;
        };
        QVERIFY(win.show());
        QTest::keyClicks(win.first, QStringLiteral("a1.b"));
        QCOMPARE(win.first->text(), QStringLiteral("A1B"));
        // Text composed by an input method goes through the same handler.
        commit(win.first, QStringLiteral("x.中"));
        // The composed text is handled character by character: x becomes X, the point is dropped
        // and 中 stays.
        QCOMPARE(win.first->text(), QStringLiteral("A1BX中"));
    }

    void characterCodes()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        std::u32string seen;
        preview.onKeyPress = [&](ui::KeyChar& k) { seen.push_back(k.ch); };
        QVERIFY(win.show());
        QTest::keyClick(win.first, Qt::Key_Return);
        QTest::keyClick(win.first, Qt::Key_Backspace);
        QTest::keyClick(win.first, Qt::Key_F9);     // no character
        QTest::keyClick(win.first, Qt::Key_Delete); // no character
        // Ctrl+C is expected to give no character either: after the backspace the next code seen
        // is that of Escape.
        QTest::keyClick(win.first, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(win.first, Qt::Key_Escape);
        QCOMPARE(seen, std::u32string(U"\r\b\x1b"));
    }

    // A key that the control does not take travels on to its parents; the window still
    // sees it once.
    void previewedOnceOnTheWayUp()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        int downs = 0;
        preview.onKeyDown = [&](ui::KeyDown& k) {
            if (k.key == Qt::Key_F5)
                ++downs;
        };
        QVERIFY(win.show());
        // A line edit has no use for F5, so Qt offers the key to the parent next. Counting at each
        // stop would give more than 2 for two presses, while ignoring a repeat of the same key
        // would give 1.
        QTest::keyClick(win.first, Qt::Key_F5);
        QTest::keyClick(win.first, Qt::Key_F5);
        QCOMPARE(downs, 2);
    }

    void otherWindowsAreNotPreviewed()
    {
        Window win;
        Window other;
        // The preview belongs to the first window, and the key goes to the second one in the same
        // program.
        ui::KeyPreview preview(&win.w);
        int downs = 0;
        preview.onKeyDown = [&](ui::KeyDown&) { ++downs; };
        QVERIFY(other.show());
        QTest::keyClick(other.first, Qt::Key_F8);
        QCOMPARE(downs, 0);
    }

    void enterMovesOnAsTab()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        preview.setEnterAsTab(true);
        QVERIFY(win.show());
        QTest::keyClick(win.first, Qt::Key_Return);
        QVERIFY(win.second->hasFocus());
        // The same from a handler that decides itself.
        ui::KeyPreview own(&win.w);
        // Both previews watch the same window, so the first one's own Enter handling is switched
        // off; otherwise it could not be told which of them moved the focus. Tab from the last
        // field wraps round to the first.
        preview.setEnterAsTab(false);
        own.onKeyPress = [](ui::KeyChar& k) { ui::enterAsTab(k); };
        QTest::keyClick(win.second, Qt::Key_Enter);
        QVERIFY(win.first->hasFocus());
        QCOMPARE(win.first->text(), QString());
    }

    // A key the program sends goes through the window like a typed one.
    void pressedByTheProgram()
    {
        Window win;
        ui::KeyPreview preview(&win.w);
        std::u32string seen;
        preview.onKeyPress = [&](ui::KeyChar& k) { seen.push_back(k.ch); };
        QVERIFY(win.show());
        // No target is named, so the key goes to the control with the focus. Return is seen as a
        // carriage return and adds nothing to the text, and the a that follows arrives in the same
        // field.
        ui::pressKey(Qt::Key_Return);
        ui::pressKey(Qt::Key_A, win.first);
        QCOMPARE(seen, std::u32string(U"\ra"));
        QCOMPARE(win.first->text(), QStringLiteral("a"));
        ui::pressTab();
        QVERIFY(win.second->hasFocus());
    }

    void typingStopsAtTheByteLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("4 bytes") << 4 << QStringLiteral("ab中文") << QStringLiteral("ab中");
        // After ab中 one byte is left and 文 needs two, so it is refused whole.
        QTest::newRow("5 bytes: no half character") << 5 << QStringLiteral("ab中文") << QStringLiteral("ab中");
        // A refused character does not end the typing: c still takes the fifth byte.
        QTest::newRow("5 bytes: a letter still fits") << 5 << QStringLiteral("ab中文c") << QStringLiteral("ab中c");
        QTest::newRow("exactly the limit") << 6 << QStringLiteral("ab中文") << QStringLiteral("ab中文");
        // 0 is a real limit that lets nothing in; the row below uses -1 for a field without one.
        QTest::newRow("limit 0 takes nothing") << 0 << QStringLiteral("a") << QString();
        QTest::newRow("no limit") << -1 << QStringLiteral("ab中文中文") << QStringLiteral("ab中文中文");
    }
    void typingStopsAtTheByteLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window win;
        ui::limitBytes(win.first, limit);
        QCOMPARE(ui::byteLimit(win.first), limit);
        QVERIFY(win.show());
        // keyClicks() goes through Latin-1 codes, which Chinese characters lack, so the text is
        // put in the key event itself. One event per character makes the limit decide on each in
        // turn.
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, win.first, Qt::Key(0), QString(c), Qt::NoModifier);
        QCOMPARE(win.first->text(), kept);
    }

    void programTextIsNeverCut()
    {
        Window win;
        ui::limitBytes(win.first, 4);
        // Five characters are 10 bytes, well over the limit of 4, and stay whole because the
        // program set them.
        win.first->setText(QStringLiteral("很長的文字"));
        QVERIFY(win.show());
        QCOMPARE(win.first->text(), QStringLiteral("很長的文字"));
        // The cursor goes to the end with nothing selected, so x would be added and could not
        // replace anything.
        win.first->end(false);
        QTest::keyClicks(win.first, QStringLiteral("x"));
        QCOMPARE(win.first->text(), QStringLiteral("很長的文字")); // no room for more
        // What is left is 8 bytes, still over the limit: an edit that shortens the text is allowed
        // even then.
        QTest::keyClick(win.first, Qt::Key_Backspace);
        QCOMPARE(win.first->text(), QStringLiteral("很長的文"));  // taking away still works
    }

    void replacingASelectionFreesItsBytes()
    {
        Window win;
        ui::limitBytes(win.first, 4);
        win.first->setText(QStringLiteral("中文"));
        QVERIFY(win.show());
        // The field is full at 4 bytes. Replacing 文 gives back 2, so a brings it to 3 and b to 4.
        win.first->setSelection(1, 1); // 文
        QTest::keyClicks(win.first, QStringLiteral("ab"));
        QCOMPARE(win.first->text(), QStringLiteral("中ab"));
    }

    void pasteAndInputMethodAreCut()
    {
        Window win;
        ui::limitBytes(win.first, 5);
        QVERIFY(win.show());
        QGuiApplication::clipboard()->setText(QStringLiteral("中文中文"));
        // Some platforms do not keep what is put on the clipboard. Reading it back first skips the
        // test there, where the paste would fail for another reason.
        if (QGuiApplication::clipboard()->text() != QStringLiteral("中文中文"))
            QSKIP("no clipboard on this platform");
        QTest::keyClicks(win.first, QStringLiteral("a"));
        QTest::keyClick(win.first, Qt::Key_V, Qt::ControlModifier);
        // The a leaves 4 of 5 bytes, so the 8 bytes pasted are cut to two characters.
        QCOMPARE(win.first->text(), QStringLiteral("a中文"));
        win.first->clear();
        commit(win.first, QStringLiteral("中文中"));
        // Three characters need 6 bytes. Two take 4, and the byte left over cannot hold half of
        // the third.
        QCOMPARE(win.first->text(), QStringLiteral("中文"));
    }

    void multiLineAndComboFields()
    {
        QWidget w;
        auto* memo = new QPlainTextEdit(&w);
        auto* combo = new QComboBox(&w);
        combo->setEditable(true);
        combo->move(0, 120);
        ui::limitBytes(memo, 5);
        ui::limitBytes(combo, 3);
        QCOMPARE(ui::byteLimit(combo), 3);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        memo->setFocus();
        for (const QString& c : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("z")})
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key(0), c, Qt::NoModifier);
        // 甲 and 乙 take 4 of the 5 bytes, 丙 is refused and z fills the last one.
        QCOMPARE(memo->toPlainText(), QStringLiteral("甲乙z"));
        memo->setPlainText(QStringLiteral("程式寫入的長文字"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("程式寫入的長文字"));
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("abcd"));
        QCOMPARE(combo->currentText(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestKeys)
#include "tst_ui_keys.moc"
