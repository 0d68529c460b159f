// Platestock on the offscreen platform, on either engine: codes drawn at the save, the
// unique pair of size and remark, the edit save that refreshes every copy of
// the text and never writes the stock, the delete refused while the code is in use, the
// query and the stock list with its two filters.
#include "programs/platestock/frmplatestock.h"
#include "shared/stockdocs/tests/platefixture.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/ui/fit.h"
#include "shared/testing/documents.h"
#include "shared/recordform/program.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"
#include "shared/testing/writelog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using platestock::frmPlatestock;
using platetest::PlateFixture;
using recordtest::edit;
using testing::MsgResponder;

namespace {

void addMaterial(frmPlatestock* w, const QString& spec, const QString& remark, const QString& stock = QString())
{
    if (w->FormMode() != orvane::kModeAdd)
        w->EnterAddMode();
    edit(w, "txt版材規格")->setText(spec);
    edit(w, "txt備註")->setText(remark);
    edit(w, "txt庫存")->setText(stock);
    w->SaveRecord();
}

// A material held by a receipt, an issue, a job plate line and two purchase lines (a plate
// purchase's and a supplies purchase's) with the code P01, and its print row.
void holders(const PlateFixture& f)
{
    db::Connection c = f.data.open();
    f.movement("入庫", QStringLiteral("100030001"), QStringLiteral("1000301"), QStringLiteral("P01"), 1, QStringLiteral("舊"));
    f.movement("出庫", QStringLiteral("100030001"), QStringLiteral("1000301"), QStringLiteral("P01"), 1, QStringLiteral("舊"));
    c.exec(R"(insert into "製版資料" ("工單單號") values ('100030001'))");
    c.exec(R"(insert into "製版明細" ("工單單號","序","版材代號","版材","註") values ('100030001', 1, 'P01', '舊', '舊'))");
    c.exec(R"(insert into "採購資料" ("採購單號","種類") values ('100030001','版材'), ('100030002','物料'))");
    c.exec(R"(insert into "採購明細" ("採購單號","序","物料代號","物料名稱") values
              ('100030001', 1, 'P01', '舊 　舊'), ('100030002', 1, 'P01', '油墨'))");
    c.exec(R"(insert into "採購明細報表" ("採購單號","序","物料代號","物料名稱") values
              ('100030001', 1, 'P01', '舊 　舊'), ('100030002', 1, 'P01', '油墨'))");
}

} // namespace

class TestPlatestock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void codes_data();
    void codes();
    void addAndPair();
    void editRefreshesCopies();
    void editKeepsPostings();
    void stockShownAsItsFigure();
    void editSaveRoundTrips();
    void editOfGoneMaterialWritesNothing();
    void deleteRefused_data();
    void deleteRefused();
    void query();
    void stockList_data();
    void stockList();
    void stockListHeading();
    void stockListOfLongRows();
};

void TestPlatestock::codes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("drawn");
    QTest::newRow("empty table") << "" << QStringList{"00001", "00002"};
    QTest::newRow("all nines grow") << "99999" << QStringList{"100000"};
    QTest::newRow("a letter prefix stays") << "A0099" << QStringList{"A0100"};
}

void TestPlatestock::codes()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, drawn);
    PlateFixture f;
    if (!stored.isEmpty())
        f.material(stored, QStringLiteral("已有"), 0);
    MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = recordtest::openWindow<frmPlatestock>();
    // Two windows in the add mode at once: the codes are drawn by the saves, one each.
    auto other = recordtest::openWindow<frmPlatestock>();
    w->EnterAddMode();
    other->EnterAddMode();
    QCOMPARE(edit(w.get(), "txt代號")->text(), QString());
    for (int i = 0; i < drawn.size(); ++i)
        addMaterial(i == 0 ? w.get() : other.get(), QStringLiteral("規格%1").arg(i), QString());
    QStringList codes = f.column(R"(select "代號" from "版材資料" order by "代號")");
    codes.removeAll(stored);
    std::sort(codes.begin(), codes.end());
    QStringList want = drawn;
    std::sort(want.begin(), want.end());
    QCOMPARE(codes, want);
}

void TestPlatestock::addAndPair()
{
    PlateFixture f;
    MsgResponder boxes;
    boxes.expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto w = recordtest::openWindow<frmPlatestock>();
    testing::press(w.get(), Qt::Key_F1);
    QVERIFY(edit(w.get(), "txt代號")->isReadOnly());
    QVERIFY(!edit(w.get(), "txt庫存")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt版材規格"));
    // Everything empty: saved with stock and safety stock 0, the texts empty, not Null.
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    addMaterial(w.get(), QString(), QString());
    QCOMPARE(f.column(R"(select "代號" || '/' || "版材規格" || '/' || "備註" from "版材資料")"), QStringList{"00001//"});
    QCOMPARE(f.stock(QStringLiteral("00001")), 0.0);
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    // A second empty pair is a duplicate.
    boxes.expect(QStringLiteral("版材規格、備註重複!"));
    addMaterial(w.get(), QStringLiteral(" "), QString());
    QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
    // The same size with another remark is another material; the stock typed
    // once is its opening stock (digits and "." only).
    edit(w.get(), "txt版材規格")->setText(QStringLiteral("CTP"));
    edit(w.get(), "txt庫存")->setFocus();
    testing::type(edit(w.get(), "txt庫存"), QStringLiteral("12.5a"));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    addMaterial(w.get(), QStringLiteral("CTP"), QStringLiteral("富士"), edit(w.get(), "txt庫存")->text());
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    addMaterial(w.get(), QStringLiteral("CTP"), QStringLiteral("柯達"), QStringLiteral("3"));
    QCOMPARE(f.stock(QStringLiteral("00002")), 12.5);

    // In the edit mode the stock box is locked; an edit onto another's pair is refused.
    w->ShowRecordByKey(QStringLiteral("00003"));
    QVERIFY(edit(w.get(), "txt庫存")->isReadOnly());
    QVERIFY(edit(w.get(), "txt代號")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt版材規格"));
    holders(f);
    f.data.open().exec(R"(update "版材入庫資料" set "代號" = '00003')");
    edit(w.get(), "txt備註")->setText(QStringLiteral("富士"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("版材規格、備註重複!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(f.column(R"(select "備註" from "版材入庫資料")"), QStringList{""}); // no copy changed
    QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("富士"));
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestPlatestock::editRefreshesCopies()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("舊"), 5, 0, QStringLiteral("舊"));
    holders(f);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    QCOMPARE(w->CurrentKey(), QStringLiteral("P01"));
    edit(w.get(), "txt版材規格")->setText(QStringLiteral(" CTP 0.3 "));
    edit(w.get(), "txt備註")->setText(QStringLiteral("富士軟片一二三四五六七八")); // 12 characters
    edit(w.get(), "txt安全存量")->setText(QStringLiteral("7"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    const QString remark = QStringLiteral("富士軟片一二三四五六七八");
    QCOMPARE(f.column(R"(select "版材規格" || '/' || "備註" from "版材入庫資料")"), QStringList{"CTP 0.3/" + remark});
    QCOMPARE(f.column(R"(select "版材規格" || '/' || "備註" from "版材出庫資料")"), QStringList{"CTP 0.3/" + remark});
    QCOMPARE(f.column(R"(select "版材" || '/' || "註" from "製版明細")"), QStringList{"CTP 0.3/" + remark.left(10)});
    for (const char* table : {"採購明細", "採購明細報表"}) {
        // The plate purchase's line, with one full-width blank; the supplies line as it was.
        QCOMPARE(f.column(QStringLiteral(R"(select "物料名稱" from %1 order by "採購單號")").arg(db::q(QString::fromUtf8(table)))),
                 QStringList({QStringLiteral("CTP 0.3　") + remark, QStringLiteral("油墨")}));
    }
    QCOMPARE(f.scalar(R"(select "安全存量" from "版材資料")").toDouble(), 7.0);
    QCOMPARE(f.stock(QStringLiteral("P01")), 5.0);

    // Saved again with its text unchanged: the copies hold it already, only the material
    // is written.
    testing::WriteLog log(f.data.open(), {"版材資料", "版材入庫資料", "版材出庫資料", "製版明細", "採購明細", "採購明細報表"});
    edit(w.get(), "txt安全存量")->setText(QStringLiteral("8"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    QCOMPARE(log.written(), QStringList{"版材資料 1"});
}

void TestPlatestock::editKeepsPostings()
{
    // A receipt posted on another workstation while the material is shown stays.
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 5);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    QCOMPARE(edit(w.get(), "txt庫存")->text(), QStringLiteral("5"));
    f.data.open().exec(R"(update "版材資料" set "庫存" = 8)");
    edit(w.get(), "txt備註")->setText(QStringLiteral("新"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    w->SaveRecord();
    QCOMPARE(f.stock(QStringLiteral("P01")), 8.0);
    // Deleted on another workstation meanwhile: the edit fails and changes nothing.
    f.data.open().exec(R"(delete from "版材資料")");
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(f.scalar(R"(select count(*) from "版材資料")").toInt(), 0);
}

void TestPlatestock::stockShownAsItsFigure()
{
    // A stock that earlier postings left with a double's drift shows as its figure, and the
    // window's check finds no number shown as noise.
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 99999.9900000002);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    QCOMPARE(edit(w.get(), "txt庫存")->text(), QStringLiteral("99999.99"));
    testing::keepGrab(w.get(), QStringLiteral("frmPlatestock_stock"));
    const QStringList noise = ui::fitFaults(w.get()).filter(QStringLiteral("noise"));
    QVERIFY2(noise.isEmpty(), qPrintable(noise.join(u'\n')));
}

void TestPlatestock::editSaveRoundTrips()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("舊"), 5, 0, QStringLiteral("舊"));
    holders(f);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    edit(w.get(), "txt備註")->setText(QStringLiteral("新"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
    const qint64 before = db::roundTrips();
    w->SaveRecord();
    // On the server: the begin with the stored record compared, then the copies' refreshes
    // and the material's update with the commit and the record read back.
    if (testing::TempDataFolder::onServer())
        QCOMPARE(db::roundTrips() - before, 2);
    qInfo() << "round trips" << db::roundTrips() - before;
    QCOMPARE(f.column(R"(select "備註" from "版材入庫資料")"), QStringList{"新"});
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestPlatestock::editOfGoneMaterialWritesNothing()
{
    // Deleted on another workstation while shown: refused before any copy is touched.
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("舊"), 5, 0, QStringLiteral("舊"));
    holders(f);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    f.data.open().exec(R"(delete from "版材資料")");
    testing::WriteLog log(f.data.open(), {"版材資料", "版材入庫資料", "版材出庫資料", "製版明細", "採購明細", "採購明細報表"});
    edit(w.get(), "txt備註")->setText(QStringLiteral("新"));
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
    w->SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(log.written(), QStringList{});
    QCOMPARE(f.column(R"(select "註" from "製版明細")"), QStringList{"舊"});
    QVERIFY(!boxes.failed() && boxes.pending() == 0);
}

void TestPlatestock::deleteRefused_data()
{
    QTest::addColumn<QString>("keep");
    QTest::addColumn<bool>("refused");
    QTest::newRow("receipt") << "版材入庫資料" << true;
    QTest::newRow("issue") << "版材出庫資料" << true;
    QTest::newRow("job line") << "製版明細" << true;
    QTest::newRow("supplies line") << "supplies" << true;
    QTest::newRow("unused") << "" << false;
}

void TestPlatestock::deleteRefused()
{
    QFETCH(QString, keep);
    QFETCH(bool, refused);
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP"), 5);
    holders(f);
    // Only the holder of the row's kind keeps the code.
    db::Connection c = f.data.open();
    for (const char* t : {"版材入庫資料", "版材出庫資料"})
        if (keep != QString::fromUtf8(t))
            c.exec(QStringLiteral("delete from %1").arg(db::q(QString::fromUtf8(t))));
    if (keep != u"製版明細")
        c.exec(R"(delete from "製版明細")");
    c.exec(keep == u"supplies" ? R"(delete from "採購明細" where "採購單號" = '100030001')" : R"(delete from "採購明細")");
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes);
    if (refused)
        boxes.expect(QStringLiteral("此筆版材資料有出、入庫資料, 故無法刪除資料!"));
    else
        boxes.expect(QStringLiteral("資料刪除完畢!")).expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    w->DeleteRecord(w->CurrentKey());
    if (refused) {
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
    }
    QCOMPARE(f.scalar(R"(select count(*) from "版材資料")").toInt(), refused ? 1 : 0);
}

void TestPlatestock::query()
{
    PlateFixture f;
    f.material(QStringLiteral("P01"), QStringLiteral("CTP 0.3"), 5, 2, QStringLiteral("富士"));
    f.material(QStringLiteral("P02"), QStringLiteral("PS 0.3"), 1, 2, QStringLiteral("柯達"));
    f.material(QStringLiteral("P03"), QStringLiteral("CTP 0.24"), 0, 0, QStringLiteral("富士舊"));
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    w->EnterQueryMode();
    QCOMPARE(w->resultList()->rowCount(), 3);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));
    QCOMPARE(w->resultList()->columnName(5), QStringLiteral("H代號"));
    QCOMPARE(testing::gridsScrollingSideways(w.get()), QStringList());
    w->ChooseQueryField(0);
    w->queryBox(0)->setText(QStringLiteral("0.3"));
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->text(1, 0), QStringLiteral("P01"));
    QCOMPARE(w->resultList()->rowCount(), 2);
    w->ChooseQueryField(1);
    QCOMPARE(w->queryLabel(0)->text(), QStringLiteral("備　　註:"));
    w->queryBox(0)->setText(QStringLiteral("富士"));
    w->ConfirmQueryCondition();
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
    // The criteria stay for the next entry, after an add too.
    w->EnterAddMode();
    w->EnterQueryMode();
    QCOMPARE(w->queryBox(0)->text(), QStringLiteral("富士"));
}

void TestPlatestock::stockList_data()
{
    QTest::addColumn<bool>("belowSafety");
    QTest::addColumn<bool>("inStockOnly");
    QTest::addColumn<QStringList>("codes");
    // Stock −2, 0, 3, 6 (safety 5), and 4 (safety 0).
    QTest::newRow("all") << false << false << QStringList{"A1", "A2", "A3", "A4", "A5"};
    QTest::newRow("below safety") << true << false << QStringList{"A1", "A2", "A3"};
    QTest::newRow("in stock") << false << true << QStringList{"A3", "A4", "A5"};
    QTest::newRow("both") << true << true << QStringList{"A3"};
}

void TestPlatestock::stockList()
{
    QFETCH(bool, belowSafety);
    QFETCH(bool, inStockOnly);
    QFETCH(QStringList, codes);
    PlateFixture f;
    f.material(QStringLiteral("A1"), QStringLiteral("甲"), -2, 5);
    f.material(QStringLiteral("A2"), QStringLiteral("乙"), 0, 5);
    f.material(QStringLiteral("A3"), QStringLiteral("丙"), 3, 5);
    f.material(QStringLiteral("A4"), QStringLiteral("丁"), 6, 5);
    f.material(QStringLiteral("A5"), QStringLiteral("戊"), 4, 0);
    MsgResponder boxes;
    auto w = recordtest::openWindow<frmPlatestock>();
    w->EnterPrintMode();
    QCOMPARE(w->rangeBox(1)->text(), QString(10, u'z')); // the open upper bound as ten "z"
    QCOMPARE(w->chosenPrintOption(), 1);
    w->schk安全存量->setChecked(belowSafety);
    w->schk不印->setChecked(inStockOnly);
    // The panel's choice is the request the layout reads.
    f.data.open().exec(R"(delete from "Companycard")");
    boxes.expect(QStringLiteral("查無公司基本資料!"));
    w->StartPrint(QStringLiteral("預覽列印")); // counted, then the missing company card stops it
    QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
    QVERIFY(w->printRequest().isAll());
    const orvane::StockFilter filter = orvane::StockFilterOf({w->schk安全存量, w->schk不印});
    QCOMPARE(filter.belowSafetyOnly, belowSafety);
    QCOMPARE(filter.allLevels, !inStockOnly);
    platestock::rpt版材名冊資料表 list(w->printRequest(), filter);
    const report::Document doc = list.run();
    QStringList printed;
    for (const report::Item* it : doc.pages.front().itemsNamed(QStringLiteral("txt代號")))
        printed << it->text;
    QCOMPARE(printed, codes);
}

void TestPlatestock::stockListHeading()
{
    PlateFixture f;
    for (int i = 1; i <= 45; ++i)
        f.material(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("規格%1").arg(i), 1200 * i);
    struct Case {
        QString from, to;
        orvane::PrintRange kind;
        QString heading1, heading2;
        int rows;
    };
    const Case cases[] = {
        {"", "", orvane::PrintRange::All, "", "zzzzzzzzzz", 45}, // every code: blank to ten "z"
        {"00002", "00002", orvane::PrintRange::Single, "00002", "00002", 1},
        {"-9", "zzzzzzzzzz", orvane::PrintRange::Range, "-9", "zzzzzzzzzz", 45}, // a typed bound
        {"00040", "", orvane::PrintRange::Range, "00040", "", 6},
    };
    for (const Case& c : cases) {
        orvane::PrintRequest request = orvane::PrintRequest::codes(c.from, c.to);
        request.codeKind = c.kind;
        platestock::rpt版材名冊資料表 list(request);
        list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
        const report::Document doc = list.run();
        int rows = 0;
        for (const report::Page& p : doc.pages) {
            QCOMPARE(p.text(QStringLiteral("txt代號1")), c.heading1);
            QCOMPARE(p.text(QStringLiteral("txt代號2")), c.heading2);
            QVERIFY(p.contains(QStringLiteral("產品編號起迄：")));
            QVERIFY(p.contains(QStringLiteral("版材庫存表")));
            rows += int(p.itemsNamed(QStringLiteral("txt代號")).size());
        }
        QCOMPARE(rows, c.rows);
        QCOMPARE(doc.pages.back().text(QStringLiteral("txt筆數")), QString::number(c.rows));
    }
    // The stock prints "#,##0".
    platestock::rpt版材名冊資料表 one(orvane::PrintRequest::single(QStringLiteral("00002")));
    const report::Document printed = one.run();
    QCOMPARE(printed.pages.front().itemsNamed(QStringLiteral("txt庫存")).front()->text, QStringLiteral("2,400"));
    // Every heading prints whole, its blanks included.
    testing::keepPdf(printed, QStringLiteral("rpt版材名冊資料表"));
    QCOMPARE(report::fitFaults(printed).join(u'\n'), QString());
}

// Codes typed to their limit and remarks that take a second line and third: the pages break
// after grown rows and the heading stays above them.
void TestPlatestock::stockListOfLongRows()
{
    PlateFixture f;
    for (int i = 1; i <= 50; ++i)
        f.material(QStringLiteral("CTP%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("規格%1").arg(i), 99999, 0,
                   i % 4 ? QString() : QString(50, QChar(0x570B)));
    platestock::rpt版材名冊資料表 list(orvane::PrintRequest::all());
    list.setCompany(orvane::CompanyNamed(QStringLiteral("東方製版")));
    const report::Document doc = list.run();
    testing::keepPdf(doc, QStringLiteral("rpt版材名冊資料表_長列"));
    QVERIFY(doc.pageCount() >= 3);
    const QStringList faults = report::fitFaults(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestPlatestock)
#include "tst_platestock.moc"
