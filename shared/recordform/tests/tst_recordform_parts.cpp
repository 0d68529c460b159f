// The pieces of the record form that stand on their own: the print range condition and
// the window-wide field operations.
#include "shared/recordform/fieldops.h"
#include "shared/core/records/printrange.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace orvane::fields;

// These tests need no database: they work on bare widgets or compare condition text, so each slot
// builds all it uses.
class TestRecordFormParts : public QObject {
    Q_OBJECT

private slots:
    void printKeyCondition_data();
    void printKeyCondition();
    void clearSkipsTaggedFields();
    void lockAllIgnoresTheTag();
    void lockFieldColoursAndTabOrder();
    void lockedComboKeepsItsChoice();
    void sheetGridWidgetsAreNoFields();
    void shownTextStartsAtItsFirstCharacter();
};

// A record's text shown in a box, a drop-down taking typing or one of items, stands with its
// cursor before its first character, so a text longer than the box shows its beginning.
void TestRecordFormParts::shownTextStartsAtItsFirstCharacter()
{
    const QString text(40, QChar(0x570B));
    QLineEdit box;
    namespace fields = orvane::fields;
    // The same call is tried on three targets: a line edit, an editable drop-down whose list lacks
    // the text, and one whose list holds it.
    fields::setFieldText(&box, text);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.cursorPosition(), 0);
    QComboBox typed;
    typed.setEditable(true);
    fields::setFieldText(&typed, text);
    QCOMPARE(typed.currentText(), text);
    QCOMPARE(typed.lineEdit()->cursorPosition(), 0);
    // The extra 8 makes the item differ from the text typed before, so the next call has to show
    // the new text and not just keep the old one.
    typed.addItem(text + QStringLiteral("8"));
    fields::setFieldText(&typed, text + QStringLiteral("8"));
    QCOMPARE(typed.currentIndex(), 0);
    QCOMPARE(typed.lineEdit()->cursorPosition(), 0);
}

// Each row gives the two ends and the kind, with the condition and parameters expected from them.
// In a range, an upper end that is empty or made only of z or Z adds no condition, while the lower
// end is kept.
void TestRecordFormParts::printKeyCondition_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<int>("kind"); // PrintRange
    // The kinds travel through the table as int and are cast back to PrintRange in the test.
    const int single = int(orvane::PrintRange::Single), all = int(orvane::PrintRange::All),
              range = int(orvane::PrintRange::Range);
    QTest::newRow("one key") << "0003" << "0003" << R"("K" = ?)" << QVariantList{"0003"} << single;
    QTest::newRow("all") << "" << "" << "1 = 1" << QVariantList{} << all;
    QTest::newRow("range") << "0002" << "0009" << R"("K" >= ? and "K" <= ?)" << QVariantList{"0002", "0009"} << range;
    QTest::newRow("zzzz is open") << "0002" << "zzzz" << R"("K" >= ?)" << QVariantList{"0002"} << range;
    QTest::newRow("ZZ is open") << "0002" << "ZZ" << R"("K" >= ?)" << QVariantList{"0002"} << range;
    // Has the same two empty ends as the "all" row but a different kind, so the condition must
    // follow the kind and not the empty text.
    QTest::newRow("empty is open") << "" << "" << R"("K" >= ?)" << QVariantList{""} << range;
    // A key starting with a minus sign is plain text in a range and is passed on unchanged.
    QTest::newRow("typed -8 in a range") << "-8" << "0003" << R"("K" >= ? and "K" <= ?)" << QVariantList{"-8", "0003"} << range;
    QTest::newRow("typed -9 in a range") << "-9" << "" << R"("K" >= ?)" << QVariantList{"-9"} << range;
    // Starting with z is not enough to be open: the 9 makes z9 an ordinary bound, so both ends
    // stay in the condition.
    QTest::newRow("z9 is a bound") << "A" << "z9" << R"("K" >= ? and "K" <= ?)" << QVariantList{"A", "z9"} << range;
}

void TestRecordFormParts::printKeyCondition()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, where);
    QFETCH(QVariantList, params);
    QFETCH(int, kind);
    orvane::PrintRequest request = orvane::PrintRequest::codes(from, to);
    // Set after codes() so that the row's kind decides, whatever the two ends look like.
    request.codeKind = orvane::PrintRange(kind);
    const orvane::KeyCondition c = orvane::PrintKeyCondition(QStringLiteral("K"), request);
    QCOMPARE(c.where, where);
    QCOMPARE(QVariantList(c.params.begin(), c.params.end()), params);
}

void TestRecordFormParts::clearSkipsTaggedFields()
{
    QWidget w;
    auto* a = new QLineEdit("a", &w);
    auto* tagged = new QLineEdit("keep", &w);
    // This tag exempts a field from clearing and, in the next test, from unlocking.
    tagged->setProperty("Tag", "-1");
    auto* memo = new QPlainTextEdit("memo", &w);
    auto* combo = new QComboBox(&w);
    combo->addItems({"x", "y"});
    ClearForm(&w);
    QCOMPARE(a->text(), QString());
    QCOMPARE(tagged->text(), QStringLiteral("keep"));
    QCOMPARE(memo->toPlainText(), QString());
    QCOMPARE(combo->count(), 0); // the list goes, not only the text
}

void TestRecordFormParts::lockAllIgnoresTheTag()
{
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* tagged = new QLineEdit(&w);
    tagged->setProperty("Tag", "-1");
    LockAllFields(&w);
    QVERIFY(isLocked(a) && isLocked(tagged));
    // Unlocking does respect the tag, unlike locking, so a tagged field that was locked with the
    // others stays locked.
    UnlockAllFields(&w);
    QVERIFY(!isLocked(a));
    QVERIFY(isLocked(tagged));
}

void TestRecordFormParts::lockFieldColoursAndTabOrder()
{
    QWidget w;
    auto* e = new QLineEdit(&w);
    LockField(e);
    QVERIFY(isLocked(e) && !inTabOrder(e));
    QCOMPARE(e->palette().color(QPalette::Base), ui::vbColor(0xC0C0C0));
    QVERIFY(e->focusPolicy() & Qt::ClickFocus); // still reached by the mouse
    UnlockField(e);
    QVERIFY(!isLocked(e) && inTabOrder(e));
    QCOMPARE(e->palette().color(QPalette::Base), ui::vbColor(0x80000005));
    // The field was unlocked just before and has its normal colour, so any recolouring by
    // LockControl would show here.
    LockControl(e);
    QCOMPARE(e->palette().color(QPalette::Base), ui::vbColor(0x80000005)); // colour left alone

    // A locked field's text stays as dark while its window is disabled (a window opened over
    // it), where the disabled grey would vanish into the locked grey; an unlocked field's
    // text greys as any disabled control's.
    LockField(e);
    // Disabling the parent disables the field too, which brings the Disabled colours of its
    // palette into use.
    w.setEnabled(false);
    QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Text), e->palette().color(QPalette::Active, QPalette::Text));
    UnlockField(e);
    QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Text), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

// Tries the three ways a user could change the choice: an arrow key, typing an item's first letter
// and a mouse click. Item 0 is current from the start, so B would jump to index 1 if it got
// through.
void TestRecordFormParts::lockedComboKeepsItsChoice()
{
    QWidget w;
    auto* combo = new QComboBox(&w);
    combo->addItems({"A-製版類別", "B-附樣", "C-輸出尺寸"});
    w.show();
    LockField(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_B);
    QCOMPARE(combo->currentIndex(), 0);
    QTest::mouseClick(combo, Qt::LeftButton);
    QCOMPARE(combo->currentIndex(), 0);
    UnlockField(combo);
    // The same key works once the field is unlocked, which shows that the lock, and not a lost key
    // press, stopped it before.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
}

void TestRecordFormParts::sheetGridWidgetsAreNoFields()
{
    QWidget w;
    auto* box = new QLineEdit("a", &w);
    auto* sheet = new grid::SheetGrid(&w);
    sheet->setMaxRow(2);
    sheet->setMaxCol(2);
    const QList<QLineEdit*> inner = sheet->findChildren<QLineEdit*>();
    // Without an inner editor the loops below would run zero times and prove nothing.
    QVERIFY(!inner.isEmpty()); // the cell editor
    for (QLineEdit* e : inner)
        e->setText("cell");
    ClearForm(&w);
    LockAllFields(&w);
    QVERIFY(box->text().isEmpty());
    QVERIFY(isLocked(box));
    // The grid's own editors must keep their text and stay unlocked, though they are line edits
    // below the same window as the plain box.
    for (QLineEdit* e : inner) {
        QCOMPARE(e->text(), QStringLiteral("cell"));
        QVERIFY(!isLocked(e));
    }
    // A colour passed in replaces the default locked grey, even on a box that is already locked.
    LockField(box, 0xC0FFFF);
    QCOMPARE(box->palette().color(QPalette::Base), ui::vbColor(0xC0FFFF));
}

QTEST_MAIN(TestRecordFormParts)
#include "tst_recordform_parts.moc"
