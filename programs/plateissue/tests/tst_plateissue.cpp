// Plateissue on the offscreen platform, on either engine: issues taking stock by the
// stored row, the using customer (confirmed only while its short name shows), the plate
// button's search by size, the query options and the issue list.
#include "programs/plateissue/frmplateissue.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using plateissue::frmPlateissue;
using platetest::PlateFixture;
using recordtest::edit;
using testing::MsgResponder;

namespace {

// The focus must be on the box before Return, because the form's key handling asks which box has
// it. Setting a different text already drops a confirmed customer name, before the key arrives.
void enter(QWidget* w, const char* box, const QString& text)
{
    QLineEdit* e = edit(w, box);
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

// The cast is unchecked, so call this only from a handler queued for one of the lookup windows.
QString lookupKey(QDialog& d)
{
    return static_cast<orvane::LookupWindow&>(d).input().key;
}

// P01 starts with a stock of 20, the figure the stock checks count from. Its remark 富士 is what the
// plate lookup later copies into the form.
struct IssueFixture : PlateFixture {
    IssueFixture()
    {
        material(QStringLiteral("P01"), QStringLiteral("CTP 0.3mm"), 20, 0, QStringLiteral("富士"));
        db::Connection c = data.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C01','大同印刷'), ('C02','東興'))");
    }
};

} // namespace

// Each test builds its own fixture, so stock and issue numbers start afresh; query() does so for
// each data row.
class TestPlateissue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void issueMovements();
    void customer();
    void plateButtonSearchesBySize();
    void query_data();
    void query();
    void issueList();
};

// Follows the stock of P01 through one issue's life: 20, 15 after adding, 12 and 17 after edits,
// -10 when overdrawn, and 20 again after the delete.
void TestPlateissue::issueMovements()
{
    IssueFixture f;
    MsgResponder boxes;
    // Queued before the window is created, because opening it on an empty table already shows this
    // message.
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmPlateissue>();
    w->EnterAddMode();
    enter(w.get(), "txt代號", QStringLiteral("P01"));
    edit(w.get(), "txt出庫數量")->setText(QStringLiteral("5"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w->SaveRecord(); // no question before a save, in either mode
    QCOMPARE(f.stock(QStringLiteral("P01")), 15.0);
    // 原出庫數量 keeps the quantity already taken from stock, from which the next edit works out its
    // difference.
    QCOMPARE(f.scalar(R"(select "原出庫數量" from "版材出庫資料")").toDouble(), 5.0);
    w->EnterEditMode();
    QCOMPARE(w->CurrentKey(), QStringLiteral("100030001"));
    // Only the change is booked: from 5 to 8 takes 3 more, 15 - 3 = 12; from 8 to 3 gives 5 back,
    // 12 + 5 = 17.
    for (const auto& [typed, stock] : {std::pair{"8", 12.0}, std::pair{"3", 17.0}}) {
        edit(w.get(), "txt出庫數量")->setText(QString::fromLatin1(typed));
        boxes.expect(QStringLiteral("資料更新完畢!"));
        w->SaveRecord();
        QCOMPARE(f.stock(QStringLiteral("P01")), stock);
        QCOMPARE(edit(w.get(), "txt原出庫數量")->text(), QString::fromLatin1(typed));
    }
    // 30 February does not exist.
    edit(w.get(), "txt出庫日期")->setText(QStringLiteral("1000230"));
    boxes.expect(QStringLiteral("「出庫日期」日期輸入錯誤!"));
    w->SaveRecord();
    // The refused save must not have touched the stock.
    QCOMPARE(f.stock(QStringLiteral("P01")), 17.0);
    // Overdrawn: the stock goes below zero, nothing refuses.
    edit(w.get(), "txt出庫日期")->setText(QStringLiteral("1000315"));
    edit(w.get(), "txt出庫數量")->setText(QStringLiteral("30"));
    boxes.expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    // From 3 to 30 takes 27 more: 17 - 27 = -10.
    QCOMPARE(f.stock(QStringLiteral("P01")), -10.0);
    // The last message comes because the deleted issue was the only one and the table is empty
    // again.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    // The delete gives back the whole stored quantity: -10 + 30 = 20.
    QCOMPARE(f.stock(QStringLiteral("P01")), 20.0);
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestPlateissue::customer()
{
    IssueFixture f;
    MsgResponder boxes;
    // Messages are not the subject here, so whatever box appears is answered with Ok.
    boxes.answerOthersWith(ui::Answer::Ok);
    testing::ModalDriver dialogs;
    auto w = recordtest::openWindow<frmPlateissue>();
    w->EnterAddMode();
    enter(w.get(), "txt代號", QStringLiteral("P01"));
    // By its code or its short name.
    enter(w.get(), "txt客戶代號", QStringLiteral("東興"));
    // The short name was typed, yet the box ends up with the code: the row found replaces the
    // text. No dialog is queued at this point, as a direct hit opens none.
    QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C02"));
    QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("東興"));
    // An empty box opens the list on every customer; unknown text on itself.
    QStringList keys;
    // The key is read before Escape, while the dialog is still open.
    auto escape = [&](QDialog& d) {
        keys << lookupKey(d);
        testing::press(&d, Qt::Key_Escape);
    };
    // Both answers are queued beforehand, since the modal list holds up the call that opens it.
    dialogs.next(QStringLiteral("frm客戶輔助視窗"), escape).next(QStringLiteral("frm客戶輔助視窗"), escape);
    enter(w.get(), "txt客戶代號", QString());
    enter(w.get(), "txt客戶代號", QStringLiteral("C9"));
    QCOMPARE(keys, QStringList({"", "C9"}));
    QCOMPARE(w->lbl客戶簡稱->text(), QString()); // the change emptied it
    // The button: a choice fills code and name and goes on to the remark.
    dialogs.next(QStringLiteral("frm客戶輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
    // The box still holds C9 from the cancelled list. The choice replaces it with C01, and the
    // name must survive that change of code.
    w->scmd客戶代號->click();
    QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C01"));
    QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同印刷"));
    QCOMPARE(w->focusWidget(), edit(w.get(), "txt備註"));
    w->SaveRecord();
    QCOMPARE(f.column(R"(select "客戶代號" || '/' || "客戶簡稱" from "版材出庫資料")"), QStringList{"C01/大同印刷"});

    // A code typed but never confirmed is saved empty.
    enter(w.get(), "txt代號", QStringLiteral("P01"));
    // Set without Return, so chooseCustomer never runs. C01 does exist, but the label is empty and
    // prepareSave clears the code.
    edit(w.get(), "txt客戶代號")->setText(QStringLiteral("C01"));
    w->SaveRecord();
    // The window was still adding after the first save, so this is the second issue, 100030002.
    // The coalesce tells an empty text from a null, which would read 'null'.
    QCOMPARE(f.column(R"(select coalesce("客戶代號", 'null') from "版材出庫資料" where "出庫單號" = '100030002')"),
             QStringList{""});
    // A stored issue shows its customer; the button stays open in the edit mode.
    w->ShowRecordByKey(QStringLiteral("100030001"));
    // The name comes from the issue's own row through showRow, without a lookup.
    QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同印刷"));
    QVERIFY(w->scmd客戶代號->isEnabled());
    QVERIFY(!w->scmd版材規格->isEnabled());
    QCOMPARE(dialogs.pending(), 0);
}

// A part of a size is enough to open the list on it; the chosen plate then fills code and remark
// and sends the focus to the quantity.
void TestPlateissue::plateButtonSearchesBySize()
{
    IssueFixture f;
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    testing::ModalDriver dialogs;
    auto w = recordtest::openWindow<frmPlateissue>();
    w->EnterAddMode();
    edit(w.get(), "txt版材規格")->setText(QStringLiteral("CTP"));
    QString key;
    dialogs.next(QStringLiteral("frm版材輔助視窗"), [&](QDialog& d) {
        // The key shows what the list was opened with, so it is taken before Return closes the
        // dialog.
        key = lookupKey(d);
        testing::press(&d, Qt::Key_Return);
    });
    w->scmd版材規格->click();
    QCOMPARE(key, QStringLiteral("CTP"));
    QCOMPARE(edit(w.get(), "txt代號")->text(), QStringLiteral("P01"));
    QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("富士"));
    QCOMPARE(w->focusWidget(), edit(w.get(), "txt出庫數量"));
    // Nothing chosen: the focus goes back to the size.
    dialogs.next(QStringLiteral("frm版材輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
    w->scmd版材規格->click();
    QCOMPARE(w->focusWidget(), edit(w.get(), "txt版材規格"));
}

// The option is the position in the spec's conditions, from 0. The expected numbers stand in list
// order, the highest first.
void TestPlateissue::query_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("number begins with") << 0 << "100030002" << QStringList{"100030002"};
    QTest::newRow("size begins with") << 1 << "CTP" << QStringList{"100030003", "100030001"};
    // 0.3 occurs inside "CTP 0.3mm" but does not begin it.
    QTest::newRow("size's middle does not match") << 1 << "0.3" << QStringList{};
    QTest::newRow("job number lists nothing") << 2 << "" << QStringList{};
    // The third issue has no customer, so C0 finds only C01 and C02.
    QTest::newRow("customer code begins with") << 3 << "C0" << QStringList{"100030002", "100030001"};
    QTest::newRow("customer name contains") << 4 << "同" << QStringList{"100030001"};
    QTest::newRow("job name equals") << 5 << "月刊" << QStringList{"100030003"};
    // 月 is only a part of 月刊, and this option compares the whole text.
    QTest::newRow("job name, a part") << 5 << "月" << QStringList{};
}

// The rows are written straight into the table, which allows a job name that the window itself
// never stores.
void TestPlateissue::query()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    IssueFixture f;
    db::Connection c = f.data.open();
    c.exec(R"(insert into "版材出庫資料" ("出庫單號","出庫日期","代號","版材規格","出庫數量","客戶代號","客戶簡稱","印件名稱")
              values ('100030001','1000301','P01','CTP 0.3mm',2,'C01','大同印刷',''),
                     ('100030002','1000302','P01','富士',3,'C02','東興',''),
                     ('100030003','1000303','P01','CTP',4,'','','月刊'))");
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlateissue>();
    w->EnterQueryMode();
    // Columns count from 0, so 5 is 客戶簡稱 under its own heading, and 7 comes after the seven
    // columns of the spec.
    QCOMPARE(w->resultList()->columnName(5), QStringLiteral("用版客戶"));
    QCOMPARE(w->resultList()->columnName(7), QStringLiteral("H出庫單號"));
    // The seven column widths add up to 9900, inside the window's 11100.
    QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
    w->ChooseQueryField(option);
    w->queryBox(0)->setText(text);
    w->ConfirmQueryCondition();
    QStringList out;
    // Rows count from 1, unlike the columns, so the loop includes rowCount().
    for (int r = 1; r <= w->resultList()->rowCount(); ++r)
        out << w->resultList()->text(r, 0);
    QCOMPARE(out, listed);
}

// The two issues share a date and are stored in reverse, so the printed order has to come from
// their numbers.
void TestPlateissue::issueList()
{
    IssueFixture f;
    f.movement("出庫", QStringLiteral("100030002"), QStringLiteral("1000305"), QStringLiteral("P01"), 2.5, QStringLiteral("富士版"));
    f.movement("出庫", QStringLiteral("100030001"), QStringLiteral("1000305"), QStringLiteral("P01"), 1, QStringLiteral("CTP"));
    // The movement helper is given no customer, so the name is added afterwards, to one issue
    // only.
    f.data.open().exec(R"(update "版材出庫資料" set "客戶簡稱" = '大同印刷' where "出庫單號" = '100030001')");
    // From an empty size to fifteen letters z stands for no limit: the size 富士版 is expected on the
    // list as well as CTP.
    orvane::PrintRequest request = orvane::PrintRequest::codes(QString(), QString(15, u'z'));
    request.dateFrom = QStringLiteral("1000301");
    request.dateTo = QStringLiteral("1000331");
    plateissue::rpt版材出庫明細表 list(request);
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    QCOMPARE(doc.pageCount(), 1);
    const report::Page& p = doc.pages.front();
    QVERIFY(p.contains(QStringLiteral("版材出庫明細表")));
    QVERIFY(p.contains(QStringLiteral("出庫日期起迄：")));
    QVERIFY(p.contains(QStringLiteral("用版客戶")));
    QStringList numbers, customers, quantities;
    for (const report::Item* it : p.itemsNamed(QStringLiteral("txt出庫單號")))
        numbers << it->text;
    for (const report::Item* it : p.itemsNamed(QStringLiteral("txt客戶簡稱")))
        customers << it->text;
    for (const report::Item* it : p.itemsNamed(QStringLiteral("txt出庫數量")))
        quantities << it->text;
    QCOMPARE(numbers, QStringList({"100030001", "100030002"}));
    // The first name printed belongs to 100030001, the issue that was given one.
    QCOMPARE(customers.first(), QStringLiteral("大同印刷"));
    // A whole quantity prints without decimals, and a fraction keeps its own.
    QCOMPARE(quantities, QStringList({"1", "2.5"}));
    QCOMPARE(p.text(QStringLiteral("txt筆數")), QStringLiteral("2"));
}

QTEST_MAIN(TestPlateissue)
#include "tst_plateissue.moc"
