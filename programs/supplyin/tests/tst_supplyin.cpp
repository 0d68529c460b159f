// Supplyin on the offscreen platform, on either engine: the item entry by code or name with
// the supplies lookup, the stored document's locked item, receipts posting from the stored
// row through the window, stale windows and the print choice.
#include "programs/supplyin/frmsupplyin.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/report/fit.h"
#include "platform/report/preview.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QToolButton>
#include <QtTest>

using platetest::PlateFixture;
using recordtest::edit;
using supplyin::frmSupplyin;
using testing::MsgResponder;

namespace {

void enter(QWidget* w, const char* box, const QString& text)
{
    QLineEdit* e = edit(w, box);
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

} // namespace

class TestSupplyin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void entry();
    void typedCode_data();
    void typedCode();
    void receipts();
    void staleWindows();
    void printChoice();
    void voucherLongTexts_data();
    void voucherLongTexts();
};

void TestSupplyin::entry()
{
    PlateFixture f;
    f.supply(QStringLiteral("S01"), QStringLiteral("油墨"), 4, QStringLiteral("罐"));
    f.data.open().exec(R"(insert into "片語資料" ("代號","類別","內容") values ('1','J-單位','罐'), ('2','J-單位','包'))");
    MsgResponder boxes;
    testing::ModalDriver dialogs;
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmSupplyin>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplyin"));
    testing::press(w.get(), Qt::Key_F1);
    QVERIFY(edit(w.get(), "txt入庫單號")->isReadOnly());
    QCOMPARE(edit(w.get(), "txt入庫日期")->text(), QStringLiteral("1000315"));
    QCOMPARE(edit(w.get(), "txt原入庫數量")->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt入庫日期"));
    QVERIFY(w->scmd物料代號->isEnabled());
    QCOMPARE(w->cbo單位->count(), 2);
    // By name: code, name and unit filled.
    enter(w.get(), "txt物料代號", QStringLiteral("油墨"));
    QCOMPARE(edit(w.get(), "txt物料代號")->text(), QStringLiteral("S01"));
    QCOMPARE(edit(w.get(), "txt物料名稱")->text(), QStringLiteral("油墨"));
    QCOMPARE(w->cbo單位->currentText(), QStringLiteral("罐"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt物料名稱"));
    // No match: the lookup on the text; Esc leaves the name empty.
    QString key;
    dialogs.next(QStringLiteral("frm物料輔助視窗"), [&](QDialog& d) {
        key = static_cast<orvane::LookupWindow&>(d).input().key;
        testing::press(&d, Qt::Key_Escape);
    });
    enter(w.get(), "txt物料代號", QStringLiteral("紙"));
    QCOMPARE(key, QStringLiteral("紙"));
    QCOMPARE(edit(w.get(), "txt物料名稱")->text(), QString());
    enter(w.get(), "txt物料代號", QStringLiteral("S01"));
    edit(w.get(), "txt入庫數量")->setText(QStringLiteral("007"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w->SaveRecord();
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 11.0);
    QCOMPARE(f.column(R"(select "入庫單號" || '/' || "物料名稱" || '/' || "單位" from "物料入庫資料")"),
             QStringList{"100030001/油墨/罐"});
    // The stored receipt keeps its item: Enter in the locked box refreshes the name only.
    w->ShowRecordByKey(QStringLiteral("100030001"));
    QVERIFY(edit(w.get(), "txt物料代號")->isReadOnly());
    QVERIFY(!w->scmd物料代號->isEnabled());
    f.data.open().exec(R"(update "物料資料" set "物料名稱" = '新油墨')");
    edit(w.get(), "txt物料代號")->setFocus();
    testing::press(edit(w.get(), "txt物料代號"), Qt::Key_Return);
    QCOMPARE(edit(w.get(), "txt物料代號")->text(), QStringLiteral("S01"));
    QCOMPARE(edit(w.get(), "txt物料名稱")->text(), QStringLiteral("新油墨"));
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplyin::typedCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << "s01a";
    QTest::newRow("upper case") << "S01A";
}

// Typed as a clerk types it: the letters go upper case, Enter matches the item without the
// lookup and moves on to the name, and the next two Enters bring the quantity's box.
void TestSupplyin::typedCode()
{
    QFETCH(QString, typed);
    PlateFixture f;
    f.supply(QStringLiteral("S01A"), QStringLiteral("油墨"), 4, QStringLiteral("罐"));
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    testing::ModalDriver dialogs;
    auto w = recordtest::openWindow<frmSupplyin>();
    w->EnterAddMode();
    QLineEdit* code = edit(w.get(), "txt物料代號");
    code->setFocus();
    QTest::keyClicks(code, typed);
    QCOMPARE(code->text(), QStringLiteral("S01A"));
    testing::press(code, Qt::Key_Return);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(edit(w.get(), "txt物料名稱")->text(), QStringLiteral("油墨"));
    QCOMPARE(w->cbo單位->currentText(), QStringLiteral("罐"));
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt物料名稱"));
    testing::press(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt入庫數量"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(edit(w.get(), "txt入庫數量")->text(), QStringLiteral("5"));
    QCOMPARE(w->cbo單位->currentText(), QStringLiteral("罐"));
}

void TestSupplyin::receipts()
{
    // 庫存 10: new 5 → 15; 3 → 13; unchanged → 13; delete → 10.
    PlateFixture f;
    f.supply(QStringLiteral("S01"), QStringLiteral("油墨"), 10);
    MsgResponder boxes;
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmSupplyin>();
    w->EnterAddMode();
    edit(w.get(), "txt物料代號")->setText(QStringLiteral("S01"));
    edit(w.get(), "txt入庫數量")->setText(QStringLiteral("5"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w->SaveRecord();
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 15.0);
    w->ShowRecordByKey(QStringLiteral("100030001"));
    QCOMPARE(edit(w.get(), "txt原入庫數量")->text(), QStringLiteral("5"));
    for (const char* qty : {"3", "3"}) {
        edit(w.get(), "txt入庫數量")->setText(QString::fromUtf8(qty));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->SaveRecord();
        QCOMPARE(f.supplyStock(QStringLiteral("S01")), 13.0);
    }
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 10.0);
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplyin::staleWindows()
{
    // Two windows on one receipt of 10: each save posts from the stored row; one deleted
    // elsewhere refuses and posts nothing.
    PlateFixture f;
    f.supply(QStringLiteral("S01"), QStringLiteral("油墨"), 100);
    f.data.open().exec(R"(insert into "物料入庫資料" ("入庫單號","入庫日期","物料代號","物料名稱","入庫數量","原入庫數量")
                          values ('100030001','1000315','S01','油墨',10,10))");
    MsgResponder boxes;
    auto a = recordtest::openWindow<frmSupplyin>();
    auto b = recordtest::openWindow<frmSupplyin>();
    edit(a.get(), "txt入庫數量")->setText(QStringLiteral("12"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    a->SaveRecord();
    // b still shows the 10 that a changed: it asks, and 是 writes over a's 12.
    edit(b.get(), "txt入庫數量")->setText(QStringLiteral("15"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes)
        .answer(ui::Answer::Yes)
        .expect(QStringLiteral("資料更新完畢!"));
    b->SaveRecord();
    QVERIFY(boxes.texts().at(boxes.count() - 2).startsWith(QStringLiteral("這筆資料在您修改期間已被其他工作站變更。")));
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 105.0);
    // a still shows its own 12 that b changed: the delete asks too.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .answer(ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    a->DeleteRecord(a->CurrentKey());
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 90.0);
    edit(b.get(), "txt入庫數量")->setText(QStringLiteral("3"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
    b->SaveRecord();
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 90.0);
    QCOMPARE(f.scalar(R"(select count(*) from "物料入庫資料")").toInt(), 0);
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplyin::printChoice()
{
    // The report option shows its ranges; the choice stays, the boxes are refilled on entry;
    // each layout's own rows decide "查無任何資料!".
    PlateFixture f;
    f.data.open().exec(R"(insert into "物料入庫資料" ("入庫單號","入庫日期","物料代號","物料名稱","入庫數量","原入庫數量")
                          values ('100030001','1000315','S01','油墨',10,10))");
    MsgResponder boxes;
    testing::ModalDriver dialogs; // no preview unless queued
    auto w = recordtest::openWindow<frmSupplyin>();
    w->EnterPrintMode();
    QWidget* panel = w->printPanel();
    auto* voucher = panel->findChild<QGroupBox*>(QStringLiteral("span入庫單"));
    auto* list = panel->findChild<QGroupBox*>(QStringLiteral("span明細表"));
    QVERIFY(voucher && list);
    QCOMPARE(w->reportOption(0)->text(), QStringLiteral("入庫單"));
    QCOMPARE(w->reportOption(1)->text(), QStringLiteral("入庫明細表"));
    QVERIFY(voucher->isVisibleTo(panel) && !list->isVisibleTo(panel));
    QCOMPARE(w->chosenPrintOption(), 0);
    QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("100030001"));
    QCOMPARE(w->rangeBox(1)->text(), QString(10, u'z'));
    QTest::mouseClick(w->reportOption(1), Qt::LeftButton, {}, QPoint(8, w->reportOption(1)->height() / 2));
    QVERIFY(!voucher->isVisibleTo(panel) && list->isVisibleTo(panel));
    QCOMPARE(w->dateRange(0)->text(), QStringLiteral("1000301"));
    QCOMPARE(w->dateRange(1)->text(), QStringLiteral("1000331"));
    QCOMPARE(w->textRange(0)->text(), QString());
    QCOMPARE(w->textRange(1)->text(), QString(15, u'z'));
    w->textRange(0)->setFocus();
    QTest::keyClicks(w->textRange(0), QStringLiteral("s0a"));
    QCOMPARE(w->textRange(0)->text(), QStringLiteral("S0A"));
    w->textRange(0)->clear();

    // The list: an empty end date selects nothing.
    w->dateRange(1)->clear();
    boxes.expect(QStringLiteral("查無任何資料!"));
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(w->printRequest().dateTo, QString());

    // Back in the panel the list stays chosen, its boxes refilled.
    w->ReturnFromPanel();
    w->EnterPrintMode();
    QCOMPARE(w->chosenReport(), 1);
    QVERIFY(list->isVisibleTo(panel));
    QCOMPARE(w->dateRange(1)->text(), QStringLiteral("1000331"));

    // The voucher by numbers only, whatever the dates: a typed "-9" is an ordinary bound,
    // the single number on screen prints.
    w->ChooseReport(0);
    QTest::mouseClick(w->reportOption(0), Qt::LeftButton, {}, QPoint(8, w->reportOption(0)->height() / 2));
    QVERIFY(voucher->isVisibleTo(panel));
    w->ChoosePrintRange(2);
    w->rangeBox(0)->setText(QStringLiteral("-9"));
    w->rangeBox(1)->setText(QStringLiteral("-9"));
    boxes.expect(QStringLiteral("查無任何資料!"));
    w->StartPrint(QStringLiteral("預覽列印"));
    w->ChoosePrintRange(0);
    report::Document shown;
    dialogs.next("PreviewWindow", [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
    w->StartPrint(QStringLiteral("預覽列印"));
    QVERIFY(w->printRequest().isSingle());
    QCOMPARE(shown.name, QStringLiteral("rpt物料入庫單"));
    QCOMPARE(shown.pageCount(), 1);
    QCOMPARE(shown.pages[0].text(QStringLiteral("txt入庫單號")), QStringLiteral("100030001"));
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplyin::voucherLongTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("ordinary") << QStringLiteral("油墨") << QStringLiteral("急件") << false;
    // The longest the window takes: 40 and 100 Big5 bytes.
    QTest::newRow("longest") << QString(20, QChar(0x570B)) << QString(50, QChar(0x570B)) << true;
}

void TestSupplyin::voucherLongTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, remark);
    QFETCH(bool, wraps);
    PlateFixture f;
    f.data.open().exec(R"(insert into "物料入庫資料" ("入庫單號","入庫日期","物料代號","物料名稱","入庫數量","單位","備註")
                          values ('100030001','1000315','S01',?,9999999999.99,'罐',?))",
                       {name, remark});
    supplyin::rpt物料入庫單 layout(orvane::PrintRequest::single(QStringLiteral("100030001")));
    const report::Document doc = layout.run();
    QCOMPARE(report::fitFaults(doc), QStringList());
    const report::Page& p = doc.pages.at(0);
    // A text longer than its box takes two lines inside its row of the grid; a short one
    // stands on its caption's line.
    for (const char* column : {"物料名稱", "備註"}) {
        const report::Item* caption = p.item(QStringLiteral("lbl") + QString::fromUtf8(column));
        const report::Item* value = p.item(QStringLiteral("txt") + QString::fromUtf8(column));
        QVERIFY(caption && value);
        QCOMPARE(value->wrap, wraps);
        QCOMPARE(value->rect.top() < caption->rect.top(), wraps);
        QCOMPARE(value->rect.height() > caption->rect.height(), wraps);
    }
}

QTEST_MAIN(TestSupplyin)
#include "tst_supplyin.moc"
