// The company card window on the offscreen platform: the one row read and written in
// place, the Big5 limits, the Enter copy of the company name, the keys, and a roster that
// prints the name just saved.
#include "programs/companycard/frmcompanycard.h"

#include "platform/report/preview.h"
#include "shared/core/session/context.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/testing/boxface.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using companycard::frmCompanycard;

using testing::find;
using testing::press;
using testing::type;

namespace {

const QStringList kColumns = {"公司名稱", "請款名稱", "公司地址", "電話", "傳真", "統一編號", "稅籍編號"};
// Same order as kColumns and as the columns in insert() and rows(); shown() and setAll() pair box
// and value by this index alone. It is also the tab order that windowFaceAndKeys walks through.
const QStringList kBoxes = {"txt公司名稱", "txt請款名稱", "txt公司地址", "txt電話",
                            "txt傳真",     "txt統一編號", "txt稅籍編號"};

// A data folder of its own for each test, with the global connection string pointed at it. It has
// to exist before the window is built, since the window reads its row while opening.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }
    // QStringList::value() gives a null string past the end of the list, so a short list is
    // allowed: insert({"東方製版"}) sets the company name and leaves the other six without text.
    void insert(const QStringList& values) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "Companycard" ("公司名稱","請款名稱","公司地址","電話","傳真","統一編號","稅籍編號")
                  values (?, ?, ?, ?, ?, ?, ?))",
               {values.value(0), values.value(1), values.value(2), values.value(3), values.value(4),
                values.value(5), values.value(6)});
    }
    // Reads through a connection of its own, so it sees what the window really stored. The query
    // has no order by, so a test with several rows must not rely on their order.
    QList<QStringList> rows() const
    {
        db::Connection c = data.open();
        QList<QStringList> out;
        for (const db::Row& r : c.query(R"(select "公司名稱","請款名稱","公司地址","電話","傳真","統一編號","稅籍編號"
                                           from "Companycard")")) {
            QStringList v;
            for (int i = 0; i < r.size(); ++i)
                v << r.text(i);
            out << v;
        }
        return out;
    }
};

QLineEdit* box(QWidget* w, const QString& name)
{
    return find<QLineEdit>(w, name);
}

// The texts as the boxes hold them, in the order of kBoxes, so that they compare directly with a
// list from rows().
QStringList shown(QWidget* w)
{
    QStringList out;
    for (const QString& b : kBoxes)
        out << box(w, b)->text();
    return out;
}

// The window must be active, because QApplication::focusWidget() gives null while no window of the
// program is, and both the focus checks and the Enter copy depend on it.
std::unique_ptr<frmCompanycard> openWindow()
{
    auto w = std::make_unique<frmCompanycard>();
    if (!testing::showActive(w.get()))
        testing::failTest(QStringLiteral("the window did not become active"));
    return w;
}

// Missing values become empty text, so setAll(w, {}) clears the seven boxes. The text is set
// directly, without key presses, so neither the Enter copy nor a change of focus takes part.
void setAll(QWidget* w, const QStringList& values)
{
    for (int i = 0; i < kBoxes.size(); ++i)
        box(w, kBoxes[i])->setText(values.value(i));
}

} // namespace

// The window tests create the Fixture first, then the MsgResponder, then the window. Locals are
// destroyed in reverse order, so the window goes while its database and the responder are still
// there; keep that order in new tests. The answers to message boxes are queued before the step
// that raises them.
class TestCompanycard : public QObject {
    Q_OBJECT

private slots:
    // The shared start-up of every program: the window layer and Qt's translation.
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void qtTextsInChinese();
    void windowFaceAndKeys();
    void emptyTableThenSaveAddsOneRowThenChangesIt();
    void twoRowsOnlyTheFirstShownAndChanged();
    void storedValuesCutToTheLimits();
    void typingStopsAtTheLimit();
    void enterCopiesTheNameIntoTheBillingName_data();
    void enterCopiesTheNameIntoTheBillingName();
    void tabCopiesNothing();
    void escClosesWithoutSaving();
    void readAndSaveFailures();
    void rosterPrintsTheSavedName();
};

void TestCompanycard::qtTextsInChinese()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("詢問"), QStringLiteral("確定?"),
                    QMessageBox::Yes | QMessageBox::No);
    const QString yes = box.button(QMessageBox::Yes)->text();
    // Without a loaded translation Qt labels the button "&Yes". Only the character is looked for,
    // as the translated label may carry a shortcut mark as well.
    QVERIFY2(yes != QLatin1String("&Yes") && yes.contains(u'是'), qPrintable(yes));
    QVERIFY(box.button(QMessageBox::No)->text().contains(u'否'));
    // A box of the suite: its OK speaks Chinese too, and its text keeps the palette.
    const testing::BoxFace face = testing::grabRealBox(QStringLiteral("資料儲存完畢!"), QStringLiteral("companycard-box"));
    QVERIFY(testing::unreadableText(face).isEmpty());
}

// Checks the title, the fixed size, the two toolbar actions and the first focus, then walks the
// boxes by keyboard and saves once from the toolbar. The table starts empty, so that single save
// must leave exactly one row.
void TestCompanycard::windowFaceAndKeys()
{
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Companycard"));
    QCOMPARE(w->objectName(), QStringLiteral("frmCompanycard"));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what setFixedSize leaves behind; a window that could be
    // resized would differ here.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QAction* save = testing::findAction(w.get(), "save");
    QAction* exit = testing::findAction(w.get(), "exit");
    QCOMPARE(save->text(), QStringLiteral("儲存"));
    QCOMPARE(save->toolTip(), QStringLiteral("儲存(F8)"));
    QCOMPARE(exit->text(), QStringLiteral("   離開   "));
    QCOMPARE(exit->toolTip(), QStringLiteral("離開(ESC)"));
    QCOMPARE(w->Toolbar1->actions().size(), 2);
    QVERIFY(w->StatusBar1->findChild<QLabel*>("lbl系統日期"));
    QCOMPARE(QApplication::focusWidget(), w->txt公司名稱);
    QVERIFY(w->isEnabled());
    // A picture is written only when the variable names a folder. The two texts set for it stay in
    // the boxes and are saved further down, which is why the last check counts rows and does not
    // compare their contents.
    if (const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR"); !dir.isEmpty()) {
        w->txt公司名稱->setText("東方製版股份有限公司");
        w->txt公司地址->setText("台北市中山區民生東路三段一百二十號十二樓之三");
        w->grab().save(QDir(dir).filePath("companycard.png"));
    }
    // Enter and Tab move through the boxes in their order.
    for (int i = 1; i < kBoxes.size(); ++i) {
        // Odd steps use Enter and even ones Tab: step 1 leaves the company name by Enter, step 2
        // leaves the billing name by Tab, and so on to the seventh box.
        press(w.get(), i % 2 ? Qt::Key_Return : Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), kBoxes[i]);
    }
    // The toolbar's save saves as F8 does.
    boxes.expect("資料儲存完畢!");
    save->trigger();
    QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
    QCOMPARE(boxes.last().icon, QStringLiteral("information"));
    QCOMPARE(f.rows().size(), 1);
}

// Follows one row from an empty table through three saves: the first must insert, the later two
// must update. A save that always inserted would show up as extra rows in the last comparison.
void TestCompanycard::emptyTableThenSaveAddsOneRowThenChangesIt()
{
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(boxes.count(), 0); // an empty table says nothing
    QCOMPARE(shown(w.get()), QStringList(7, QString()));

    // Three values carry blanks at their ends to show the trimming; the last one begins with a
    // full-width space, which has to survive while the ordinary blank after it goes.
    const QStringList typed = {"  東方製版股份有限公司  ", " 東方製版 ", "台北市中山區民生東路 1 號",
                               "02-2345-6789", "02-2345-6790", "12345678", "　稅籍 "};
    setAll(w.get(), typed);
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    // Stored without the ordinary blanks around it; a full-width space stays.
    QCOMPARE(f.rows(), (QList<QStringList>{{"東方製版股份有限公司", "東方製版", "台北市中山區民生東路 1 號",
                                             "02-2345-6789", "02-2345-6790", "12345678", "　稅籍"}}));
    QCOMPARE(shown(w.get()), typed); // the boxes keep what was typed

    // A second save, every box empty, changes that row and adds none; nothing changed
    // still saves and says so.
    setAll(w.get(), {});
    // One expectation for each of the two saves below; both are queued in advance because each box
    // appears while its key press is still being handled.
    boxes.expect("資料儲存完畢!").expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    press(w.get(), Qt::Key_F8);
    // QString compares null and empty as equal, so this proves that the seven columns hold no
    // text, but not whether they hold NULL or an empty string.
    QCOMPARE(f.rows(), (QList<QStringList>{QStringList(7, QString())}));
}

// With two rows in the table the window must show the first and change that one alone. The two
// rows share no value, so a save that hit both, or the wrong one, cannot pass the comparison.
void TestCompanycard::twoRowsOnlyTheFirstShownAndChanged()
{
    Fixture f;
    f.insert({"第一公司", "第一請款", "地址一", "1", "2", "3", "4"});
    f.insert({"第二公司", "第二請款", "地址二", "5", "6", "7", "8"});
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(shown(w.get()), (QStringList{"第一公司", "第一請款", "地址一", "1", "2", "3", "4"}));
    w->txt公司名稱->setText("新名稱");
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    const QList<QStringList> rows = f.rows();
    QCOMPARE(rows.size(), 2);
    // Looked up with contains() because rows() reads without an order.
    QVERIFY(rows.contains(QStringList{"新名稱", "第一請款", "地址一", "1", "2", "3", "4"}));
    QVERIFY(rows.contains(QStringList{"第二公司", "第二請款", "地址二", "5", "6", "7", "8"}));
    // Every reader takes the same row.
    db::Connection c = f.data.open();
    QCOMPARE(orvane::ReadCompanyCard(c)->name, QStringLiteral("新名稱"));
}

// Each stored value is one or more characters over its box's limit. Limits count bytes and a
// Chinese character takes two: 36 bytes keep 18 of 20 characters, 30 keep 15 of 16, 80 keep 40 of
// 41 and 14 keep 7 of 8, while digits count one each.
void TestCompanycard::storedValuesCutToTheLimits()
{
    Fixture f;
    const QString longName = QString(20, QChar(u'製'));               // 40 bytes
    f.insert({longName, QString(16, QChar(u'請')), QString(41, QChar(u'址')), QString(20, QChar(u'1')),
              QString(20, QChar(u'2')), QString(15, QChar(u'3')), QString(8, QChar(u'稅'))});
    testing::MsgResponder boxes;
    auto w = openWindow();
    QCOMPARE(shown(w.get()), (QStringList{QString(18, QChar(u'製')), QString(15, QChar(u'請')),
                                          QString(40, QChar(u'址')), QString(19, QChar(u'1')),
                                          QString(19, QChar(u'2')), QString(14, QChar(u'3')),
                                          QString(7, QChar(u'稅'))}));
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    // Saving writes the shortened texts back, so what was cut off on reading is then gone from the
    // table too.
    QCOMPARE(f.rows().first(), shown(w.get()));
}

void TestCompanycard::typingStopsAtTheLimit()
{
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    // Goes to the company name, which has the focus when the window opens; 36 bytes take 18 of the
    // 20 characters.
    type(w.get(), QString(20, QChar(u'東')));
    QCOMPARE(w->txt公司名稱->text(), QString(18, QChar(u'東')));
    w->txt電話->setFocus();
    type(w.get(), QStringLiteral("02-2345-6789 ext 12345"));
    // The limit is 19 bytes: "02-2345-6789" is 12, " ext " makes 17 and "12" fills it, so the
    // remaining "345" is dropped.
    QCOMPARE(w->txt電話->text(), QStringLiteral("02-2345-6789 ext 12"));
}

void TestCompanycard::enterCopiesTheNameIntoTheBillingName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("billing");   // typed before
    QTest::addColumn<QString>("expected");
    // The name of 18 characters is 36 bytes and fits its own box, but the billing name takes 30
    // bytes, which is 15 characters.
    QTest::newRow("18 Chinese characters, the first 15") << QString(18, QChar(u'光')) << "" << QString(15, QChar(u'光'));
    QTest::newRow("a typed billing name is replaced") << "東方製版" << "別的請款名稱" << "東方製版";
    QTest::newRow("an empty name empties it") << "" << "別的請款名稱" << "";
}

// Sets both boxes directly, presses Enter in the company name and checks the billing name against
// the expected text of the data row. What stood there before is replaced, even by an empty name.
void TestCompanycard::enterCopiesTheNameIntoTheBillingName()
{
    QFETCH(QString, name);
    QFETCH(QString, billing);
    QFETCH(QString, expected);
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->txt請款名稱->setText(billing);
    w->txt公司名稱->setText(name);
    w->txt公司名稱->setFocus();
    press(w.get(), Qt::Key_Return);
    QCOMPARE(w->txt請款名稱->text(), expected);
    QCOMPARE(QApplication::focusWidget(), w->txt請款名稱);
    // The selection covers the copied text, which shows that the copy was made before the focus
    // arrived; the next key typed would replace it.
    QCOMPARE(w->txt請款名稱->selectedText(), expected);
}

// The counterpart of the Enter test: leaving the name by Tab must keep a billing name that was
// typed separately.
void TestCompanycard::tabCopiesNothing()
{
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->txt請款名稱->setText("別的請款名稱");
    w->txt公司名稱->setText("東方製版");
    press(w.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txt請款名稱);
    QCOMPARE(w->txt請款名稱->text(), QStringLiteral("別的請款名稱"));
    // Enter elsewhere copies nothing either.
    press(w.get(), Qt::Key_Return);
    QCOMPARE(w->txt請款名稱->text(), QStringLiteral("別的請款名稱"));
}

// Typed text is dropped without a question: no box may appear and the table must still be empty
// after the window has closed.
void TestCompanycard::escClosesWithoutSaving()
{
    Fixture f;
    testing::MsgResponder boxes;
    auto w = openWindow();
    type(w.get(), "東方");
    press(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(f.rows().isEmpty());
    QCOMPARE(boxes.count(), 0);
}

// Two separate cases: a table that cannot be read, then a row that can be read but not changed. In
// both the window must report the error and keep the contents of its boxes.
void TestCompanycard::readAndSaveFailures()
{
    {
        Fixture f;
        // Dropped before the window opens, so that its first read fails.
        f.data.open().exec(R"(drop table "Companycard")");
        testing::MsgResponder boxes;
        // Queued before openWindow() because the error box already comes up while the window is
        // opening.
        boxes.answer(ui::Answer::Ok);
        auto w = openWindow();
        QCOMPARE(boxes.last().title, QStringLiteral("取得Companycard錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QVERIFY(w->isEnabled()); // usable with what the boxes hold
        QCOMPARE(shown(w.get()), QStringList(7, QString()));
    }
    // A new folder for the second case; the block above has ended, so the first window and its
    // data are gone, and the constructor points the connection string here.
    Fixture f;
    f.insert({"東方製版"});
    // The trigger aborts updates only, so the window still reads the row normally and the failure
    // comes with the save. Its text must reach the user inside the error box.
    f.data.open().exec(R"(create trigger "no_change" before update on "Companycard"
                          begin select raise(abort, '不可變更'); end)");
    testing::MsgResponder boxes;
    auto w = openWindow();
    w->txt公司名稱->setText("新名稱");
    boxes.answer(ui::Answer::Ok);
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    QVERIFY2(boxes.last().text.contains("不可變更"), qPrintable(boxes.last().text));
    // The typed name stays in the box for another try, while the table keeps the old one.
    QCOMPARE(w->txt公司名稱->text(), QStringLiteral("新名稱"));
    QCOMPARE(f.rows().size(), 1);
    QCOMPARE(f.rows().first().first(), QStringLiteral("東方製版"));
}

void TestCompanycard::rosterPrintsTheSavedName()
{
    // Every roster takes its heading from ReadCompanyCard (Bankbook's own test shows its
    // roster printing what that reader gives): the name just saved is what it reads.
    Fixture f;
    testing::MsgResponder boxes;
    {
        // The window lives only inside this block, so the name read afterwards can come from
        // nowhere but the table.
        auto card = openWindow();
        card->txt公司名稱->setText("光華製版有限公司");
        boxes.expect("資料儲存完畢!");
        press(card.get(), Qt::Key_F8);
    }
    db::Connection c = f.data.open();
    const std::optional<orvane::CompanyCard> read = orvane::ReadCompanyCard(c);
    // Checked first, because dereferencing an empty optional below would be undefined.
    QVERIFY(read);
    QCOMPARE(read->name, QStringLiteral("光華製版有限公司"));
}

QTEST_MAIN(TestCompanycard)
#include "tst_companycard.moc"
