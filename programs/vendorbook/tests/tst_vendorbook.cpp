// Vendorbook's window offscreen: F1 and the defaults, the side toolbar and its codes, the
// query on the line of business, upper-cased query and range boxes, the quick search.
#include "shared/partybook/tests/partyfixture.h"

#include "programs/vendorbook/frmgripper.h"
#include "programs/vendorbook/frmvendorbook.h"

#include "platform/grid/sheetgrid.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"

#include "platform/grid/listgrid.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using vendorbook::frmVendorbook;
using vendorbook::frm咬口資料;

using recordtest::edit;
using testing::press;
using ui::Answer;

namespace {

// Three vendors and two trade phrases. The tests lean on the details: V003 is the highest code,
// its trade is null, and each phone number is different.
void vendors(const ClientFixture& f)
{
    db::Connection c = f.data.open();
    c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","廠商全銜","電話1","營業性質") values
              ('V001','大興','大興紙業','02-1111','紙行'), ('V002','永豐','永豐印刷','02-2222','印刷廠'),
              ('V003','光明','光明','02-3333',null))");
    c.exec(R"(insert into "片語資料" values ('Q-001', 'Q-營業性質', '印刷廠', ''), ('Q-002', 'Q-營業性質', '紙行', ''))");
}

} // namespace

class TestVendorbook : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot once, before the first test opens a window.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void addModeDefaultsAndSideButtons();
    void sideButtonsHandOverTheTypedCode();
    void queryOnTheLineOfBusiness();
    void queryAndRangeBoxesUpperCase();
    void quickSearchByPhone();
    void gripperMarginsCutStandsAndRenumber();
    void mailListOpensTheBulkMailWindow();
};

void TestVendorbook::addModeDefaultsAndSideButtons()
{
    ClientFixture f;
    vendors(f);
    testing::MsgResponder boxes;
    auto w = recordtest::openWindow<frmVendorbook>();
    QCOMPARE(w->windowTitle(), QString("Vendorbook"));
    // The window opens on the last of the three vendors, V003, which is why the code proposed
    // after F1 is V004.
    QCOMPARE(w->CurrentKey(), QString("V003"));
    QVERIFY(w->sideButton("明細")->isEnabled() && w->sideButton("咬口")->isEnabled());
    testing::keepGrab(w.get(), QStringLiteral("frmVendorbook"));
    // The wanting buttons are joined into one string, so a failure prints their names instead of a
    // bare count.
    QCOMPARE(testing::toolbarButtonsWanting(w.get()).join(u", "), QString());
    press(w.get(), Qt::Key_F1);
    QCOMPARE(w->FormMode(), QString("新增"));
    QCOMPARE(w->keyBox()->text(), QString("V004"));
    QCOMPARE(edit(w.get(), "txt發票稅率")->text(), QString("5"));
    QCOMPARE(edit(w.get(), "txt結帳日")->text(), QString("31"));
    // Both phrases from vendors() are offered, but a new record starts with no trade chosen.
    QCOMPARE(w->cbo營業性質->count(), 2);
    QCOMPARE(w->cbo營業性質->currentText(), QString());
    QVERIFY(!w->sideButton("明細")->isEnabled() && !w->sideButton("咬口")->isEnabled());
    edit(w.get(), "txt廠商簡稱")->setText("新廠");
    edit(w.get(), "txt廠商全銜")->setText("新廠股份有限公司");
    // "外發" is not one of the two phrases; the count at the end shows that typed text is stored as
    // it stands.
    w->cbo營業性質->setEditText("外發");
    // The expected box is registered before the trigger, because it appears while the save is
    // still running.
    boxes.expect("資料儲存完畢!");
    w->button("save")->trigger();
    QCOMPARE(f.count("廠商資料", "營業性質", "外發"), 1);
}

void TestVendorbook::sideButtonsHandOverTheTypedCode()
{
    ClientFixture f;
    vendors(f);
    testing::MsgResponder boxes;
    auto w = recordtest::openWindow<frmVendorbook>();
    QString contacts, margins;
    // Replacing the default openers keeps real dialogs from opening and captures the code each one
    // would receive.
    w->openContacts = [&](QWidget*, const QString& code) { contacts = code; };
    w->openGrippers = [&](QWidget*, const QString& code) { margins = code; };
    boxes.expect("確定修改廠商代號?", Answer::Yes);
    w->UnlockKeyForRename();
    // V100 is never saved and exists only in the key box, so receiving it proves that the code
    // comes from the box and not from the stored record.
    w->keyBox()->setText("V100");
    w->sideButton("明細")->trigger();
    w->sideButton("咬口")->trigger();
    QCOMPARE(contacts, QString("V100"));
    QCOMPARE(margins, QString("V100"));
}

void TestVendorbook::queryOnTheLineOfBusiness()
{
    ClientFixture f;
    vendors(f);
    testing::MsgResponder boxes;
    auto w = recordtest::openWindow<frmVendorbook>();
    w->button("search")->trigger();
    // Field numbers count from zero: 1 is 廠商簡稱, and 5 below is 營業性質.
    QCOMPARE(w->chosenQueryField(), 1);
    QComboBox* trade = w->queryDropDown();
    QVERIFY(trade);
    QCOMPARE(trade->count(), 2);
    w->ChooseQueryField(5);
    QVERIFY(!trade->isHidden() && w->queryBox()->isHidden());
    // A partial trade is enough because the field matches by its beginning: "印刷" finds V002's 印刷廠,
    // while V001's 紙行 and V003's null do not match.
    trade->setEditText("印刷");
    w->RunQuery();
    QVERIFY(w->QuerySql().contains("營業性質"));
    QCOMPARE(w->resultList()->rowCount(), 1); // V002 only
}

void TestVendorbook::queryAndRangeBoxesUpperCase()
{
    ClientFixture f;
    vendors(f);
    testing::MsgResponder boxes;
    auto w = recordtest::openWindow<frmVendorbook>();
    w->button("search")->trigger();
    w->ChooseQueryField(0);
    w->queryBox()->setFocus();
    // The text is typed into the focused box instead of being set, since the upper-casing is a key
    // filter and acts on keystrokes.
    testing::type(w->queryBox(), "v0");
    QCOMPARE(w->queryBox()->text(), QString("V0"));
    w->ReturnFromPanel();
    w->button("print")->trigger();
    // The upper bound starts as ten lower-case z, so the filter leaves preset text alone and
    // changes only what is typed.
    QCOMPARE(w->rangeBox(1)->text(), QString(10, u'z'));
    w->ChoosePrintRange(2);
    w->rangeBox(0)->clear();
    w->rangeBox(0)->setFocus();
    testing::type(w->rangeBox(0), "ab");
    QCOMPARE(w->rangeBox(0)->text(), QString("AB"));
}

void TestVendorbook::quickSearchByPhone()
{
    ClientFixture f;
    vendors(f);
    testing::MsgResponder boxes;
    auto w = recordtest::openWindow<frmVendorbook>();
    // A whole stored number goes straight to its record.
    w->QuickSearch(QString(), "02-1111");
    QCOMPARE(w->CurrentKey(), QString("V001"));
    // "02-1" is only the start of V001's number. Even with a single possible match the window goes
    // to the query panel, with field 2, the phone, chosen and the text carried over.
    w->QuickSearch(QString(), "02-1");
    QCOMPARE(w->FormMode(), QString("查詢"));
    QCOMPARE(w->chosenQueryField(), 2);
    QCOMPARE(w->queryBox()->text(), QString("02-1"));
}

void TestVendorbook::gripperMarginsCutStandsAndRenumber()
{
    ClientFixture f;
    // The last value is 序, the row's number within its vendor: V001 has 1 to 3, and V002 has one
    // row that must stay untouched.
    f.data.open().exec(R"(insert into "咬口資料" values ('A','1','','V001',1), ('B','2','','V001',2), ('C','3','','V001',3),
                          ('Z','9','','V002',1))");
    // The blanks around the code are deliberate: the three rows of V001 must still be found.
    frm咬口資料 w(QStringLiteral(" V001 "));
    testing::showActive(&w);
    // The row count below is read only once the first activation is done.
    QVERIFY(QTest::qWaitFor([&] { return w.firstActivationDone(); }));
    QCOMPARE(w.windowTitle(), QString("咬口資料"));
    QCOMPARE(w.rows().rowCount(), 3);
    grid::SheetGrid* g = w.fml明細;
    QCOMPARE(testing::continuedColumns(g), (QStringList{"規格", "咬口", "備註"}));
    // Row 2 of 3 deleted; a 60-byte 規格 in the new row is cut to 50 and counts.
    g->setCurrentCell(2, 1);
    w.scmd刪除->click();
    testing::MsgResponder boxes;
    boxes.expect("最多只可輸入50個字!");
    // Two rows remain after the deletion, so row 3 is the blank line where a new entry begins.
    g->setCurrentCell(3, 1);
    g->setFocus();
    testing::type(g, QString(30, QChar(0x738b)));
    press(g, Qt::Key_Return);
    // Each of these characters counts as two bytes, so the 50-byte limit leaves 25 of the 30
    // typed.
    QCOMPARE(g->cellText(3, 1), QString(25, QChar(0x738b)));
    QCOMPARE(w.rows().rowCount(), 3);
    w.Confirm();
    QStringList stored;
    for (const db::Row& r : f.data.open().query(
             R"(select "序", "規格" from "咬口資料" where "廠商代號" = 'V001' order by "序")"))
        stored << r.text(0) + "|" + r.text(1).left(1);
    // The stored numbers close the gap: A stays 1, C moves from 3 to 2 and the new row takes 3.
    // The query shortens 規格 to its first character to keep the comparison readable.
    QCOMPARE(stored, (QStringList{"1|A", "2|C", "3|" + QString(QChar(0x738b))}));
    QCOMPARE(f.count("咬口資料", "廠商代號", "V002"), 1);
}

void TestVendorbook::mailListOpensTheBulkMailWindow()
{
    ClientFixture f;
    vendors(f);
    auto w = recordtest::openWindow<frmVendorbook>();
    QString opened;
    testing::ModalDriver dialogs;
    // The handler is queued before the button is triggered, because the modal window blocks until
    // it is closed. The openers are not replaced here, so the default openBulk runs.
    dialogs.next([&](QDialog& d) { opened = d.objectName(); });
    w->button("list")->trigger();
    QCOMPARE(opened, QString("frm列印大宗郵件明細_廠商"));
}

QTEST_MAIN(TestVendorbook)
#include "tst_vendorbook.moc"
