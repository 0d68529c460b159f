// Supplyout on the offscreen platform, on either engine: issues posting from the stored
// row through the window, its query, the issue list and the issue voucher on the page model.
#include "programs/supplyout/frmsupplyout.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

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
using supplyout::frmSupplyout;
using testing::MsgResponder;

// The issues, lists, query and vouchers tests each build their own PlateFixture, so stock and
// documents don't carry over and the order of the tests doesn't matter. Message boxes are queued
// on MsgResponder before the call that raises them.
class TestSupplyout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void issues();
    void lists();
    void query();
    void vouchers();
};

void TestSupplyout::issues()
{
    // 庫存 3: new 5 → −2; 8 → −5; 2 → 1; delete → 3.
    PlateFixture f;
    f.supply(QStringLiteral("S01"), QStringLiteral("油墨"), 3);
    MsgResponder boxes;
    // The table is still empty, so opening the window already raises this box; it has to be queued
    // before openWindow.
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmSupplyout>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplyout"));
    w->EnterAddMode();
    edit(w.get(), "txt物料代號")->setText(QStringLiteral("S01"));
    edit(w.get(), "txt出庫數量")->setText(QStringLiteral("5"));
    // The issue window's own wording of a refused date; nothing is stored or posted.
    const QString today = edit(w.get(), "txt出庫日期")->text();
    // 1000231 has the usual seven digits but reads as 31 February, a day that doesn't exist.
    edit(w.get(), "txt出庫日期")->setText(QStringLiteral("1000231"));
    boxes.expect(QStringLiteral("「出庫日期」日期輸出錯誤!"));
    w->SaveRecord();
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 3.0);
    edit(w.get(), "txt出庫日期")->setText(today);
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    // The same entry goes through once the date is put back. 3 - 5 gives -2: an issue larger than
    // the stock is still posted, and the stock goes negative.
    w->SaveRecord();
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), -2.0);
    // Loads the issue just stored, so the saves below update it and ask for confirmation instead
    // of adding another.
    w->ShowRecordByKey(QStringLiteral("100030001"));
    // Each step posts only the difference from the stored quantity: 5 to 8 takes 3 more, -2 - 3 =
    // -5; 8 to 2 gives 6 back, -5 + 6 = 1.
    const struct {
        const char* qty;
        double stock;
    } steps[] = {{"8", -5}, {"2", 1}};
    for (const auto& s : steps) {
        edit(w.get(), "txt出庫數量")->setText(QString::fromUtf8(s.qty));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->SaveRecord();
        QCOMPARE(f.supplyStock(QStringLiteral("S01")), s.stock);
    }
    // The third box comes because the only issue is gone and the table is empty again.
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
        .expect(QStringLiteral("資料刪除完畢!"))
        .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    // The delete gives back the last stored quantity, 2, not the original 5: 1 + 2 = 3.
    QCOMPARE(f.supplyStock(QStringLiteral("S01")), 3.0);
    // pending() must be 0 as well, or a box that was expected but never shown would go unnoticed.
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestSupplyout::lists()
{
    PlateFixture f;
    // The rows run from 100030001 with S01 on 1000301 to 100030003 with S03 on 1000303.
    db::Connection c = f.data.open();
    for (int i = 1; i <= 3; ++i)
        c.exec(R"(insert into "物料出庫資料" ("出庫單號","出庫日期","物料代號","物料名稱","出庫數量","原出庫數量")
                  values (?, ?, ?, '油墨', 2, 2))",
               {QStringLiteral("10003000%1").arg(i), QStringLiteral("100030%1").arg(i, 1, 10), QStringLiteral("S0%1").arg(i)});
    // The dates set below cover all three issues, so only the code range S01 to S02 can keep S03
    // out.
    orvane::PrintRequest request = orvane::PrintRequest::codes(QStringLiteral("S01"), QStringLiteral("S02"));
    request.dateFrom = QStringLiteral("1000301");
    request.dateTo = QStringLiteral("1000331");
    supplyout::rpt物料出庫明細表 list(request);
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    QStringList printed;
    for (const report::Item* it : doc.pages.front().itemsNamed(QStringLiteral("txt物料代號")))
        printed << it->text;
    QCOMPARE(printed, QStringList({"S01", "S02"}));
    QVERIFY(doc.pages.front().contains(QStringLiteral("物料出庫明細表")));
    // An empty end date selects nothing.
    request.dateTo.clear();
    // The code range is unchanged and would still match two issues, so the empty date alone must
    // account for the missing rows.
    supplyout::rpt物料出庫明細表 none(request);
    int rows = 0;
    // Counts over however many pages come out, so the check holds whether the empty list has a
    // page or not.
    for (const report::Page& p : none.run().pages)
        rows += int(p.itemsNamed(QStringLiteral("txt物料代號")).size());
    QCOMPARE(rows, 0);
}

void TestSupplyout::query()
{
    // The issue window's captions; a name matches anywhere, "%" as itself; with both dates
    // emptied only undated issues are listed.
    PlateFixture f;
    db::Connection c = f.data.open();
    // The first two names differ only after "100": a "%" taken as a wildcard would find both. The
    // third issue has an empty date.
    const struct {
        const char* number;
        const char* date;
        const char* name;
    } rows[] = {{"100030001", "1000305", "油墨 100%"}, {"100030002", "1000306", "油墨 1000"}, {"100030003", "", "墨水"}};
    for (const auto& r : rows)
        c.exec(R"(insert into "物料出庫資料" ("出庫單號","出庫日期","物料代號","物料名稱","出庫數量","原出庫數量")
                  values (?, ?, 'S01', ?, 1, 1))",
               {QString::fromUtf8(r.number), QString::fromUtf8(r.date), QString::fromUtf8(r.name)});
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmSupplyout>();
    w->EnterQueryMode();
    const QStringList captions = {"出  庫  單  號:", "物  料  代  號:", "物  料  名  稱:"};
    // The loop ends on field 0, which is why the name field is chosen again before the search.
    for (int i = 2; i >= 0; --i) {
        w->ChooseQueryField(i);
        QCOMPARE(w->queryLabel(0)->text(), captions[i]);
    }
    QCOMPARE(w->queryLabel(2)->text(), QStringLiteral("起始出庫日期:"));
    QCOMPARE(w->queryLabel(3)->text(), QStringLiteral("結束出庫日期:"));
    // Reads the issue numbers now in the result list, in the order shown; grid rows count from 1
    // and the number is in column 0. It is called anew after each search.
    auto listed = [&] {
        QStringList out;
        for (int r = 1; r <= w->resultList()->rowCount(); ++r)
            out << w->resultList()->text(r, 0);
        return out;
    };
    w->ChooseQueryField(2);
    // Both 油墨 issues lie inside the dates, so only the literal "%" separates 100030001 from
    // 100030002.
    w->queryBox(0)->setText(QStringLiteral("100%"));
    w->queryBox(2)->setText(QStringLiteral("1000301"));
    w->queryBox(3)->setText(QStringLiteral("1000331"));
    w->ConfirmQueryCondition();
    QCOMPARE(listed(), QStringList({"100030001"}));
    // The name is cleared together with the dates; "100%" left in the box would rule out 墨水, the
    // undated issue.
    w->queryBox(0)->clear();
    w->queryBox(2)->clear();
    w->queryBox(3)->clear();
    w->ConfirmQueryCondition();
    QCOMPARE(listed(), QStringList({"100030003"}));
    // The remark and the key again are in the list, hidden.
    grid::ListGrid* list = w->resultList();
    QCOMPARE(list->columnCount(), 7);
    QCOMPARE(list->columnName(5), QStringLiteral("備註"));
    QCOMPARE(list->columnName(6), QStringLiteral("H出庫單號"));
    // Hidden means a width of 0: the columns still count in columnCount and keep their indexes.
    for (int col : {5, 6})
        QCOMPARE(list->columnWidthTw(col), 0);
    QVERIFY(!boxes.failed());
}

void TestSupplyout::vouchers()
{
    // 列印全部: one issue a page, ascending, the stored texts as they stand, the grid.
    PlateFixture f;
    db::Connection c = f.data.open();
    // Stored out of order on purpose for the check: the ascending pages can't come from the order
    // of insertion.
    for (const char* n : {"100030002", "100030001", "100030003"})
        c.exec(R"(insert into "物料出庫資料" ("出庫單號","出庫日期","物料代號","物料名稱","出庫數量","單位","備註","原出庫數量")
                  values (?, '1000305', 'S01', '油墨', 1.5, '罐', '急件', 1.5))",
               {QString::fromUtf8(n)});
    supplyout::rpt物料出庫單 voucher(orvane::PrintRequest::all());
    // The company is set before run(), and its name is then checked on every page.
    voucher.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = voucher.run();
    QCOMPARE(doc.paper, QSize(17008, 7936));
    QCOMPARE(doc.page.leftMargin, 300);
    QCOMPARE(doc.page.topMargin, 500);
    QCOMPARE(doc.page.rightMargin, 400);
    QCOMPARE(doc.page.bottomMargin, 350);
    QCOMPARE(doc.pageCount(), 3);
    QStringList numbers;
    for (const report::Page& p : doc.pages) {
        // One number item on each page shows that no two issues share a page. The size_t cast is
        // there because QCOMPARE wants both sides of the same type.
        QCOMPARE(p.itemsNamed(QStringLiteral("txt出庫單號")).size(), size_t(1));
        numbers << p.text(QStringLiteral("txt出庫單號"));
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("東方製版"));
        QVERIFY(p.contains(QStringLiteral("出 庫 單")));
        QCOMPARE(p.text(QStringLiteral("txt出庫日期")), QStringLiteral("1000305"));
        // A quantity of 1.5 prints without padding zeros.
        QCOMPARE(p.text(QStringLiteral("txt出庫數量")), QStringLiteral("1.5"));
        QCOMPARE(p.text(QStringLiteral("txt單位")), QStringLiteral("罐"));
        QCOMPARE(p.text(QStringLiteral("txt備註")), QStringLiteral("急件"));
        int lines = 0;
        // The comparison yields 1 for a line and 0 for any other item, so the sum is the number of
        // lines, 10 on each page.
        for (const report::Item& it : p.items)
            lines += it.kind == report::Item::Line;
        QCOMPARE(lines, 1 + 4 + 3 + 2); // the title's rule, the grid
    }
    QCOMPARE(numbers, QStringList({"100030001", "100030002", "100030003"}));
}

// The tests create widgets, so they need the QApplication that QTEST_MAIN sets up; the guiless
// variant would not do.
QTEST_MAIN(TestSupplyout)
#include "tst_supplyout.moc"
