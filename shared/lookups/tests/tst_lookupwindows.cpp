// The ten lookup windows over a small fixture, driven as a user drives them: what each
// lists for a key (match, fallback), how a row is taken (Enter, double click, right
// button) and what Esc and the close box leave.
#include "platform/grid/listgrid.h"
#include "platform/ui/units.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/lookups/lookupqueries.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QtTest>

using namespace orvane;

namespace {

// Finds the specification whose object name equals the given one. An unknown name gives a null
// pointer, which runLookup turns into a test failure.
const LookupSpec* specNamed(const QString& name)
{
    for (const LookupSpec* s : {&lookups::客戶, &lookups::廠商, &lookups::員工, &lookups::片語, &lookups::十字線,
                                &lookups::版材, &lookups::牌價, &lookups::物料, &lookups::銀行, &lookups::科目}) {
        if (s->objectName == name)
            return s;
    }
    return nullptr;
}

// The ten windows use the same object name for their list, so one helper serves them all.
grid::ListGrid* listOf(QDialog& d)
{
    return testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1"));
}

// Gives one column from row 1 to the last in display order; a list showing just its header gives
// an empty result.
QStringList column(grid::ListGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->text(r, col);
    return out;
}

// What the last lookup handed back.
LookupRow lastRow;

// Opens the window as a caller does and hands it to drive while it is shown.
void runLookup(const QString& name, const lookup::Input& input, const std::function<void(QDialog&)>& drive)
{
    // A failed QVERIFY2 leaves by a plain return, which needs a void function. That is why the row
    // is handed over in lastRow and not returned.
    const LookupSpec* spec = specNamed(name);
    QVERIFY2(spec, qPrintable(name));
    testing::ModalDriver dialogs;
    dialogs.next(name, drive);
    LookupWindow w(*spec, input);
    ui::execModal(w);
    lastRow = w.result();
}
void runLookup(const QString& name, const QString& key, const std::function<void(QDialog&)>& drive)
{
    // The short form leaves mode and customer empty, for lookups that depend on the key alone.
    runLookup(name, lookup::Input{key, {}, {}}, drive);
}

// The count must not exceed kLookupResultSize, as the elements are indexed without a check.
QStringList resultElements(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << lastRow[size_t(i)];
    return out;
}

// Looks at every element, not just the code in front, so that a leftover in a later column is
// noticed.
bool resultEmpty()
{
    for (const QString& s : lastRow) {
        if (!s.isEmpty())
            return false;
    }
    return true;
}

} // namespace

class TestLookupWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lists_data();
    void lists();
    void enterTakesEveryColumnOfTheCurrentRow();
    void rightButtonTakesTheHighlightedRow();
    void doubleClick_data();
    void doubleClick();
    void nothingChosen_data();
    void nothingChosen();
    void emptyTableShowsTheHeaderOnly();
    void fillErrorIsShownAndTheWindowStaysOpen();
    void layout_data();
    void layout();
    void openLookupSetsTheKeyAndTellsTheChoice();
    void customerBoxes_data();
    void customerBoxes();
    void openListsAreThePartiesOfTheOpenViews_data();
    void openListsAreThePartiesOfTheOpenViews();

private:
    testing::TempDataFolder folder_;
};

// Fills the ten lookups' tables once for the whole class. Tests that change a table here must put
// it back, because later ones read the same database.
void TestLookupWindows::initTestCase()
{
    QVERIFY(folder_.isValid());
    ctx.ConnectionString = folder_.connectionString();
    SetGridColors();
    db::Connection c = folder_.open();
    // Runs the statement once for each parameter list.
    auto insert = [&](const QString& sql, const QList<db::Params>& rows) {
        for (const db::Params& p : rows)
            c.exec(sql, p);
    };
    // A1 is the one customer with all fourteen columns filled, so that a swapped or missing column
    // shows when its row is taken.
    insert(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱", "電話1", "傳真號碼", "聯絡人", "發票稅率",)"
                          R"( "統一編號", "送貨地址1", "結帳日", "業務代號", "業務人員", "廠務代號", "廠務人員", "客戶全銜"))"
                          R"( values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
           {{"A1", "大同", "02-1234", "02-5678", "王", 5.0, "12345678", "台北", "25", "E1", "張三", "E3", "李小明",
             "大同股份有限公司"}});
    // The names come in pairs that a wildcard would confuse: "5%折" with "50號", and X_1 with XY1.
    // O'Neil puts an apostrophe into the search.
    for (auto [code, name] : {std::pair{"B1", "Alpha"}, {"BA", "美華"}, {"C1", "BA"}, {"D1", "5%折"}, {"D2", "50號"},
                              {"X_1", "星"}, {"XY1", "宇"}, {"Q1", "O'Neil"}})
        c.exec(QStringLiteral(R"(insert into "客戶資料" ("客戶代號", "客戶簡稱") values (?, ?))"),
               {QString::fromUtf8(code), QString::fromUtf8(name)});
    insert(QStringLiteral(R"(insert into "廠商資料" ("廠商代號", "廠商簡稱", "電話1", "發票稅率") values (?, ?, ?, ?))"),
           {{"V1", "紙業", "03-1", 5.0}, {"V2", "Vx", "03-2", 0.0}});
    // Current staff appear with both an empty and a null leaving date, and both must count as
    // still employed. E2 has a date and is the leaver.
    insert(QStringLiteral(R"(insert into "員工資料" ("員工代號", "員工姓名", "離職日期", "月薪") values (?, ?, ?, ?))"),
           {{"E1", "張三", "", 30000}, {"E2", "王小明", "1100101", 0}, {"E3", "李小明", QVariant(), 28000.5},
            {"E4", "陳大文", "", 0}});
    insert(QStringLiteral(R"(insert into "片語資料" ("代號", "類別", "內容", "備註") values (?, ?, ?, ?))"),
           {{"P1", "E-印刷紙大", "全開", "x"}, {"P2", "E-印刷紙小", "對開", ""}, {"P3", "A-製版類別", "製版", ""}});
    insert(QStringLiteral(R"(insert into "Markchart" ("開數", "公分", "備註") values (?, ?, ?))"),
           {{"4", "20x30", "a"}, {"8", "40x50", "b"}, {"16", "4x6", "c"}});
    insert(QStringLiteral(R"(insert into "版材資料" ("代號", "版材規格", "庫存", "安全存量") values (?, ?, ?, ?))"),
           {{"PL1", "PS版", 12.0, 5.0}, {"PL2", "CTP版", 3.5, 1.0}});
    insert(QStringLiteral(R"(insert into "牌價資料" ("代號", "內容", "單位", "單價", "備註") values (?, ?, ?, ?, ?))"),
           {{"L01", "打樣費", "張", 100, "牌價備註"}, {"L02", "製版費", "套", 200, ""}, {"M01", "運費 打樣", "次", 50, ""}});
    // X99 is a price of the customer without a row in the general price list, so the pricing mode
    // must leave it out.
    insert(QStringLiteral(R"(insert into "客戶牌價" ("客戶代號", "序", "代號", "內容", "單位", "單價") values (?, ?, ?, ?, ?, ?))"),
           {{"A1", 1, "L01", "打樣費(大同)", "張", 80}, {"A1", 2, "X99", "已刪牌價", "張", 1}});
    insert(QStringLiteral(R"(insert into "物料資料" ("物料代號", "物料名稱", "進價", "庫存", "單位") values (?, ?, ?, ?, ?))"),
           {{"S001", "紙", 1.5, 10, "令"}, {"S002", "膠片", 2, 0, "張"}, {"S003", "顯影液 紙", 3, 1, "桶"}});
    insert(QStringLiteral(R"(insert into "銀行資料" ("銀行代號", "銀行名稱", "帳號") values (?, ?, ?))"),
           {{"B01", "台灣銀行", "123"}, {"B02", "土地銀行", "456"}});
    insert(QStringLiteral(R"(insert into "科目資料" ("代號", "科目") values (?, ?))"), {{"1101", "現金"}, {"1102", "銀行存款"}});
}

// Runs before each test function and each of its data rows, so no test starts with the row an
// earlier one had taken.
void TestLookupWindows::init()
{
    ClearLookupRow(lastRow);
}

// The expected codes are given in list order. Windows differ in what a miss does: most fall back
// to all their rows, while phrases and general list prices stay empty.
void TestLookupWindows::lists_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QStringList>("codes");
    // XY1 stands before X_1 because the codes sort by character value, where "Y" (0x59) comes
    // before "_" (0x5F).
    const QStringList allCustomers{"A1", "B1", "BA", "C1", "D1", "D2", "Q1", "XY1", "X_1"};
    const QString c = QStringLiteral("frm客戶輔助視窗");
    // A1 matches by its code and B1 by its short name, Alpha.
    QTest::newRow("customers: code or short name begins with the key") << c << "A" << "" << "" << QStringList{"A1", "B1"};
    QTest::newRow("customers: the letter case does not count") << c << "a" << "" << "" << QStringList{"A1", "B1"};
    QTest::newRow("customers: empty key") << c << "" << "" << "" << allCustomers;
    QTest::newRow("customers: no match lists all") << c << "Z" << "" << "" << allCustomers;
    // As a wildcard the key would match "50號" as well and list D2 too.
    QTest::newRow("customers: % is matched literally") << c << "5%" << "" << "" << QStringList{"D1"};
    QTest::newRow("customers: _ is matched literally") << c << "X_" << "" << "" << QStringList{"X_1"};
    QTest::newRow("customers: an apostrophe") << c << "O'" << "" << "" << QStringList{"Q1"};
    const QString v = QStringLiteral("frm廠商輔助視窗");
    QTest::newRow("vendors: code") << v << "V" << "" << "" << QStringList{"V1", "V2"};
    QTest::newRow("vendors: short name") << v << "紙" << "" << "" << QStringList{"V1"};
    QTest::newRow("vendors: no match lists all") << v << "Q" << "" << "" << QStringList{"V1", "V2"};
    const QString e = QStringLiteral("frm員工輔助視窗");
    // 王小明 contains the key too, but he has a leaving date.
    QTest::newRow("employees: name contains, leavers never") << e << "小明" << "" << "" << QStringList{"E3"};
    QTest::newRow("employees: code contains") << e << "4" << "" << "" << QStringList{"E4"};
    QTest::newRow("employees: empty key, current staff") << e << "" << "" << "" << QStringList{"E1", "E3", "E4"};
    QTest::newRow("employees: no match, current staff") << e << "zz" << "" << "" << QStringList{"E1", "E3", "E4"};
    // The key fits E2 alone, and he may not be listed. That counts as no match, and the fallback
    // shows the current staff without him.
    QTest::newRow("employees: a leaver by name: fallback") << e << "王小明" << "" << "" << QStringList{"E1", "E3", "E4"};
    const QString p = QStringLiteral("frm片語輔助視窗");
    QTest::newRow("phrases: one category") << p << "E-印刷紙大" << "" << "" << QStringList{"P1"};
    // The key is a beginning of the category, so "E" covers both paper categories and skips
    // "A-製版類別".
    QTest::newRow("phrases: category prefix") << p << "E" << "" << "" << QStringList{"P1", "P2"};
    QTest::newRow("phrases: empty key, every phrase") << p << "" << "" << "" << QStringList{"P1", "P2", "P3"};
    QTest::newRow("phrases: no match stays empty") << p << "Q-營業性質" << "" << "" << QStringList{};
    const QString m = QStringLiteral("frm十字線輔助視窗");
    QTest::newRow("register marks: 開數 begins") << m << "1" << "" << "" << QStringList{"16"};
    QTest::newRow("register marks: 公分 begins") << m << "2" << "" << "" << QStringList{"4"};
    // The sizes sort as text, which puts "16" before "4" and "8".
    QTest::newRow("register marks: no match lists all") << m << "9" << "" << "" << QStringList{"16", "4", "8"};
    const QString pl = QStringLiteral("frm版材輔助視窗");
    QTest::newRow("plates: specification") << pl << "C" << "" << "" << QStringList{"PL2"};
    QTest::newRow("plates: no match lists all") << pl << "X" << "" << "" << QStringList{"PL1", "PL2"};
    const QString lp = QStringLiteral("frm牌價輔助視窗");
    // Neither code begins with the key; L01 is found by "打樣費" and M01 by "運費 打樣", where the key
    // stands at the end.
    QTest::newRow("list prices: code begins or text contains") << lp << "打樣" << "" << "" << QStringList{"L01", "M01"};
    QTest::newRow("list prices: the key is trimmed") << lp << " L0 " << "" << "" << QStringList{"L01", "L02"};
    QTest::newRow("list prices: no match stays empty") << lp << "ZZ" << "" << "" << QStringList{};
    // The blanks around the customer code are dropped as well. Of A1's two prices L01 remains,
    // since X99 is not in the general list.
    QTest::newRow("customer prices: only those with a list price") << lp << "" << "批價" << " A1 " << QStringList{"L01"};
    // A1 has no price of its own for this text, so the search goes on in the general list and
    // finds "運費".
    QTest::newRow("customer prices: none match, the general ones") << lp << "運" << "批價" << "A1"
                                                                   << QStringList{"M01"};
    QTest::newRow("customer prices: nothing anywhere") << lp << "ZZ" << "批價" << "A1" << QStringList{};
    const QString s = QStringLiteral("frm物料輔助視窗");
    QTest::newRow("supplies: name contains") << s << "紙" << "" << "" << QStringList{"S001", "S003"};
    QTest::newRow("supplies: code begins") << s << "S002" << "" << "" << QStringList{"S002"};
    // Matches are listed upwards, as in the case of S001 and S003 above, but the fallback runs
    // downwards.
    QTest::newRow("supplies: no match, descending") << s << "Q" << "" << "" << QStringList{"S003", "S002", "S001"};
    QTest::newRow("banks: every row whatever the key") << "frm銀行輔助視窗" << "ZZ" << "" << ""
                                                       << QStringList{"B01", "B02"};
    QTest::newRow("account subjects: every row whatever the key") << "frm科目輔助視窗" << "ZZ" << "" << ""
                                                                   << QStringList{"1101", "1102"};
}

void TestLookupWindows::lists()
{
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(QString, mode);
    QFETCH(QString, customer);
    QFETCH(QStringList, codes);
    testing::MsgResponder boxes;
    QStringList listed;
    // Starts at -1, a value neither expectation uses, so a callback that never ran cannot pass for
    // an empty list's row 0.
    int current = -1;
    runLookup(window, lookup::Input{key, mode, customer}, [&](QDialog& d) {
        grid::ListGrid* g = listOf(d);
        listed = column(g, 0);
        current = g->currentRow();
    });
    QCOMPARE(listed, codes);
    // The first data row is current as soon as the list has rows.
    QCOMPARE(current, codes.isEmpty() ? 0 : 1);
    // A failing query would show a message box, so the count proves that odd keys such as the
    // apostrophe reach the database without an error.
    QCOMPARE(boxes.count(), 0);
}

void TestLookupWindows::enterTakesEveryColumnOfTheCurrentRow()
{
    // The marker must be gone afterwards, also from the elements beyond the columns this window
    // has.
    lastRow.fill(QStringLiteral("stale"));
    runLookup(QStringLiteral("frm客戶輔助視窗"), QStringLiteral("大同"), [](QDialog& d) {
        QCOMPARE(listOf(d)->columnName(2), QStringLiteral("聯絡電話"));
        testing::press(&d, Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    // The rate was stored as 5.0 and comes back as the text "5".
    QCOMPARE(resultElements(14), (QStringList{"A1", "大同", "02-1234", "02-5678", "王", "5", "12345678", "台北", "25",
                                              "E1", "張三", "E3", "李小明", "大同股份有限公司"}));
    for (int i = 14; i < kLookupResultSize; ++i)
        QVERIFY(lastRow[size_t(i)].isEmpty());

    // The customer's own price in the pricing mode, with the list price's remark.
    runLookup(QStringLiteral("frm牌價輔助視窗"), lookup::Input{QString(), QStringLiteral("批價"), QStringLiteral("A1")},
              [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
    // Name and price come from the customer's own row, 80 instead of the general 100. The remark
    // is taken from the general list.
    QCOMPARE(resultElements(6), (QStringList{"L01", "打樣費(大同)", "張", "80", "牌價備註", ""}));

    // Hidden columns come back too: the bank's code and the employee's pay.
    runLookup(QStringLiteral("frm銀行輔助視窗"), QString(), [](QDialog& d) {
        // Hiding a column affects the view alone: the code B01 or B02 is still part of the row.
        QVERIFY(listOf(d)->view()->isColumnHidden(0));
        // The first row is current on opening, so one Down leads to B02.
        testing::press(&d, Qt::Key_Down);
        testing::press(&d, Qt::Key_Return);
    });
    QCOMPARE(resultElements(3), (QStringList{"B02", "土地銀行", "456"}));
    runLookup(QStringLiteral("frm員工輔助視窗"), QStringLiteral("李"), [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
    // The third element is the pay, with its fraction kept.
    QCOMPARE(resultElements(3), (QStringList{"E3", "李小明", "28000.5"}));
    QCOMPARE(lastRow[24], QString());
}

// The fallback order is S003, S002, S001. Down highlights S002 and the right click lands on S001,
// yet S002 comes back: in these windows the button confirms the highlight, unlike the plate list
// of the two-list lookup.
void TestLookupWindows::rightButtonTakesTheHighlightedRow()
{
    runLookup(QStringLiteral("frm物料輔助視窗"), QStringLiteral("Q"), [](QDialog& d) {
        grid::ListGrid* g = listOf(d);
        testing::press(&d, Qt::Key_Down);
        QCOMPARE(g->currentRow(), 2);
        testing::clickRow(g, 3, Qt::RightButton);
    });
    QCOMPARE(resultElements(6), (QStringList{"S002", "膠片", "2", "0", "", "張"}));
}

// Six windows take the row on a double click. The other four just move the highlight and wait for
// Enter or the right button.
void TestLookupWindows::doubleClick_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("chooses");
    QTest::addColumn<QString>("secondCode");
    QTest::newRow("customers") << "frm客戶輔助視窗" << "A" << true << "B1";
    QTest::newRow("vendors") << "frm廠商輔助視窗" << "" << true << "V2";
    QTest::newRow("employees") << "frm員工輔助視窗" << "" << true << "E3";
    QTest::newRow("phrases") << "frm片語輔助視窗" << "E" << true << "P2";
    // With an empty key the marks are listed as 16, 4, 8, which makes "4" the second row.
    QTest::newRow("register marks") << "frm十字線輔助視窗" << "" << true << "4";
    QTest::newRow("account subjects") << "frm科目輔助視窗" << "" << true << "1102";
    QTest::newRow("plates") << "frm版材輔助視窗" << "" << false << "PL2";
    QTest::newRow("list prices") << "frm牌價輔助視窗" << "L0" << false << "L02";
    QTest::newRow("supplies") << "frm物料輔助視窗" << "紙" << false << "S003";
    QTest::newRow("banks") << "frm銀行輔助視窗" << "" << false << "B02";
}

void TestLookupWindows::doubleClick()
{
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(bool, chooses);
    QFETCH(QString, secondCode);
    bool openAfter = false;
    runLookup(window, key, [&](QDialog& d) {
        grid::ListGrid* g = listOf(d);
        // A plain click comes first, as in real use, and must not close the window by itself.
        testing::clickRow(g, 2);
        testing::doubleClickRow(g, 2);
        openAfter = d.isVisible();
        if (openAfter) {
            // Only the highlight moved; Enter takes the row.
            QCOMPARE(g->currentRow(), 2);
            // Enter closes the windows that stayed open, so the same check of the second row's
            // code serves both kinds.
            testing::press(&d, Qt::Key_Return);
        }
    });
    QCOMPARE(openAfter, !chooses);
    QCOMPARE(lastRow[0], secondCode);
}

void TestLookupWindows::nothingChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestLookupWindows::nothingChosen()
{
    // Both ways out must report no choice and hand back an empty row, whatever an earlier lookup
    // had returned.
    QFETCH(QString, how);
    // What the previous lookup of the program had chosen.
    lastRow.fill(QStringLiteral("earlier"));
    // Starts as true so that the final check depends on what the window reports.
    bool chosen = true;
    {
        // The window is built here and not through runLookup, because chosen() has to be asked
        // while the window still exists.
        testing::ModalDriver dialogs;
        dialogs.next(QStringLiteral("frm客戶輔助視窗"), [&](QDialog& d) {
            if (how == QLatin1String("esc"))
                testing::press(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        });
        // The braces matter: with round brackets the line would declare a function instead of a
        // window.
        frm客戶輔助視窗 w(QString{});
        ui::execModal(w);
        chosen = w.chosen();
        lastRow = w.result();
    }
    QVERIFY(!chosen);
    QVERIFY(resultEmpty());
}

void TestLookupWindows::emptyTableShowsTheHeaderOnly()
{
    // The saved rows live in a temporary table, which belongs to this connection. The same
    // connection must therefore stay open until they are copied back at the end.
    db::Connection c = folder_.open();
    c.exec(QStringLiteral(R"(create temp table saved as select * from "科目資料")"));
    c.exec(QStringLiteral(R"(delete from "科目資料")"));
    // Both ways of taking a row are tried. With nothing to take, each still closes the window and
    // leaves an empty result.
    for (const QString how : {"enter", "right"}) {
        lastRow.fill(QStringLiteral("earlier"));
        runLookup(QStringLiteral("frm科目輔助視窗"), QString(), [&](QDialog& d) {
            grid::ListGrid* g = listOf(d);
            QCOMPARE(g->rowCount(), 0);
            QCOMPARE(g->columnName(1), QStringLiteral("科目"));
            if (how == QLatin1String("enter"))
                testing::press(&d, Qt::Key_Return);
            else
                QTest::mouseClick(g->view()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
            QVERIFY(!d.isVisible());
        });
        QVERIFY(resultEmpty());
    }
    c.exec(QStringLiteral(R"(insert into "科目資料" select * from temp.saved)"));
}

void TestLookupWindows::fillErrorIsShownAndTheWindowStaysOpen()
{
    // With the table renamed, the window's query fails in the database, which is how the error
    // path is reached.
    db::Connection c = folder_.open();
    c.exec(QStringLiteral(R"(alter table "科目資料" rename to "科目資料_暫")"));
    testing::MsgResponder boxes;
    // The answer is queued before the window opens, because the box appears while the list is
    // being filled.
    boxes.answer(ui::Answer::Ok);
    runLookup(QStringLiteral("frm科目輔助視窗"), QString(), [&](QDialog& d) {
        // The box has come and gone by the time the callback runs, so it can be checked right
        // away.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("取得所有科目資料錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QVERIFY(d.isVisible());
        QVERIFY(d.isEnabled());
        // Without rows Enter closes the window, and the result stays empty just as with an empty
        // table.
        testing::press(&d, Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    // The name is restored before the last check, since a failed check returns at once and later
    // tests need the table.
    c.exec(QStringLiteral(R"(alter table "科目資料_暫" rename to "科目資料")"));
    QVERIFY(resultEmpty());
}

// Sizes and positions are in the units of the ui::tw functions, while the status bar's font size
// is in points. Six of the ten windows are measured.
void TestLookupWindows::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<double>("statusPoints");
    QTest::newRow("customers") << "frm客戶輔助視窗" << "客戶輔助視窗" << 6255 << 6660 << 6083 << 6225 << 12.0;
    QTest::newRow("vendors") << "frm廠商輔助視窗" << "廠商輔助視窗" << 4125 << 6660 << 7650 << 4095 << 11.25;
    QTest::newRow("employees") << "frm員工輔助視窗" << "員工輔助視窗" << 3690 << 6660 << 8078 << 3675 << 9.75;
    QTest::newRow("list prices") << "frm牌價輔助視窗" << "輔助視窗" << 15360 << 6660 << 0 << 15345 << 12.0;
    QTest::newRow("supplies") << "frm物料輔助視窗" << "物料輔助視窗" << 10290 << 6660 << 1470 << 10275 << 12.0;
    QTest::newRow("banks") << "frm銀行輔助視窗" << "銀行輔助視窗" << 5850 << 6675 << 5918 << 5835 << 12.0;
}

// The expected values pass through the ui::tw conversions, so both sides of a comparison are in
// pixels with the same rounding.
void TestLookupWindows::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, panelWidth);
    QFETCH(double, statusPoints);
    runLookup(window, QString(), [&](QDialog& d) {
        QCOMPARE(d.windowTitle(), caption);
        QCOMPARE(d.size(), ui::twSize(width, height));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The position is taken relative to the primary screen, whose corner need not be at 0, 0.
        // The top is the same for all the windows measured.
        QCOMPARE(d.pos() - screen.topLeft(), ui::twPoint(left, 1150));
        QWidget* panel = testing::find<QWidget>(&d, QStringLiteral("SSPanel1"));
        QCOMPARE(panel->geometry(), ui::twRect(0, 0, panelWidth, 6315));
        grid::ListGrid* g = listOf(d);
        // The list keeps a margin of 120 on each side of the panel: for customers 6225 - 240 =
        // 5985 wide, and 6315 - 240 = 6075 high.
        QCOMPARE(g->geometry(), ui::twRect(120, 120, panelWidth - 240, 6075));
        QWidget* status = testing::find<QWidget>(&d, QStringLiteral("StatusBar1"));
        // The status bar fills the lowest 360 units: in a window 6660 high it starts at 6300.
        QCOMPARE(status->geometry(), ui::twRect(0, height - 360, width, 360));
        auto* text = status->findChild<QLabel*>();
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"));
        QCOMPARE(text->font().pointSizeF(), statusPoints);
        const grid::ListColors colors = g->colors();
        QCOMPARE(colors.backdrop, ui::vbColor(0xC0C000));
        QCOMPARE(colors.cells, QColor(253, 254, 239));
        QCOMPARE(colors.headerBack, QColor(0, 0, 217));
        QCOMPARE(colors.headerText, QColor(255, 255, 255));
        QCOMPARE(colors.selBack, QColor(62, 139, 255));
        QCOMPARE(colors.selText, QColor(255, 255, 255));
        QCOMPARE(colors.accent, QColor(255, 74, 74));
    });
}

// Two openings are queued in order: the first is answered with Enter, the second with Esc.
void TestLookupWindows::openLookupSetsTheKeyAndTellsTheChoice()
{
    testing::ModalDriver dialogs;
    QString key;
    dialogs
        .next(QStringLiteral("frm廠商輔助視窗"),
              [&key](QDialog& d) {
                  // The key is read inside the callback because OpenLookup creates the window
                  // itself and returns just the choice.
                  key = static_cast<LookupWindow&>(d).input().key;
                  testing::press(&d, Qt::Key_Return);
              })
        .next(QStringLiteral("frm廠商輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
    const std::optional<LookupRow> chosen = OpenLookup<frm廠商輔助視窗>(QStringLiteral("紙"));
    // An empty optional means that nothing was chosen, so the caller need not inspect the row to
    // find out.
    QVERIFY(chosen);
    lastRow = *chosen;
    QCOMPARE(key, QStringLiteral("紙"));
    QCOMPARE(resultElements(4), (QStringList{"V1", "紙業", "03-1", "5"}));
    // The same key would find V1 again; Esc alone makes the difference.
    QVERIFY(!OpenLookup<frm廠商輔助視窗>(QStringLiteral("紙")));
}

// The customer pair of a document window: Enter finds by code or short name, else the
// lookup opens on the text; the button opens it on all. "-" in the lookup column: no lookup;
// "esc": closed without a choice; "first": Enter on its first row.
void TestLookupWindows::customerBoxes_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("lookupKey");
    QTest::addColumn<QStringList>("after"); // code, short name, rate
    QTest::addColumn<bool>("taken");        // the button: a row was taken
    QTest::newRow("code") << true << "A1" << "-" << "" << QStringList{"A1", "大同", "5"} << true;
    // The rate becomes 0 because this customer has none stored; the 9 set before the call must not
    // survive.
    QTest::newRow("short name") << true << "美華" << "-" << "" << QStringList{"BA", "美華", "0"} << true;
    // After Enter, a lookup closed without a choice empties code and name and sets the rate to 0,
    // so no unknown code stays in the box.
    QTest::newRow("unknown, no choice") << true << "ZZ" << "esc" << "ZZ" << QStringList{"", "", "0"} << true;
    // The typed text is trimmed before the lookup opens on it. B1 is the first of the customers
    // beginning with "B".
    QTest::newRow("prefix, chosen") << true << " B " << "first" << "B" << QStringList{"B1", "Alpha", "0"} << true;
    QTest::newRow("empty box") << true << "" << "esc" << "" << QStringList{"", "", "0"} << true;
    // The button differs from Enter here: without a choice the code, name and rate stay as they
    // were.
    QTest::newRow("button, no choice") << false << "XY" << "esc" << "" << QStringList{"XY", "舊", "9"} << false;
    // The typed "XY" plays no part, since the button opens the full list, whose first row is A1.
    QTest::newRow("button, chosen") << false << "XY" << "first" << "" << QStringList{"A1", "大同", "5"} << true;
}

void TestLookupWindows::customerBoxes()
{
    QFETCH(bool, byEnter);
    QFETCH(QString, typed);
    QFETCH(QString, lookup);
    QFETCH(QString, lookupKey);
    QFETCH(QStringList, after);
    QFETCH(bool, taken);
    QLineEdit code;
    QLabel name;
    // The rate 9 and the name "舊" are values no customer has, so the checks can tell untouched
    // fields from filled ones.
    double rate = 9;
    code.setText(typed);
    name.setText(QStringLiteral("舊"));
    testing::ModalDriver dialogs;
    // The marker shows up in the comparison if an expected lookup never opened.
    QString key = QStringLiteral("?");
    // A callback is queued just for the cases that expect a window; for the others the driver's
    // list of opened windows must stay empty.
    if (lookup != u"-")
        dialogs.next(QStringLiteral("frm客戶輔助視窗"), [&](QDialog& d) {
            key = static_cast<LookupWindow&>(d).input().key;
            testing::press(&d, lookup == u"esc" ? Qt::Key_Escape : Qt::Key_Return);
        });
    // Enter's result is not looked at, so its data rows carry true to match this starting value.
    bool took = true;
    if (byEnter)
        ChooseCustomerByEnter({&code, &name, &rate}, nullptr);
    else
        took = ChooseCustomerByButton({&code, &name, &rate}, nullptr);
    QCOMPARE((QStringList{code.text(), name.text(), QString::number(rate)}), after);
    QCOMPARE(took, taken);
    if (lookup != u"-")
        QCOMPARE(key, lookupKey);
    else
        QCOMPARE(dialogs.opened(), QStringList());
}

// The write-offs' lists name the parties the open-item views hold, and no others: the
// open rule lives in the views alone (narrowed here to show that the lists follow it).
void TestLookupWindows::openListsAreThePartiesOfTheOpenViews_data()
{
    QTest::addColumn<bool>("vendors");
    QTest::newRow("customers") << false;
    QTest::newRow("vendors") << true;
}

// One body serves both sides: the flag picks the table, number, paid and view names, and the steps
// stay the same. The data is local to the test because a view is replaced in it.
void TestLookupWindows::openListsAreThePartiesOfTheOpenViews()
{
    QFETCH(bool, vendors);
    testing::TempDataFolder data;
    db::Connection c = data.open();
    const QString party = vendors ? QStringLiteral("廠商") : QStringLiteral("客戶");
    const QString items = vendors ? QStringLiteral("採購資料") : QStringLiteral("製版資料");
    const QString number = vendors ? QStringLiteral("採購單號") : QStringLiteral("工單單號");
    const QString paid = vendors ? QStringLiteral("已付金額") : QStringLiteral("已收金額");
    const QString view = vendors ? QStringLiteral("採購未付明細") : QStringLiteral("製版未銷明細");
    // Code and short name are the same text, which is enough here, as just the codes are compared.
    for (const char* code : {"A1", "B1", "C1"})
        c.exec(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                   .arg(db::q(party + QStringLiteral("資料")), db::q(party + QStringLiteral("代號")),
                        db::q(party + QStringLiteral("簡稱"))),
               {QString::fromUtf8(code), QString::fromUtf8(code)});
    // Open items of A1 and B1; C1's is settled.
    for (auto [n, code, total, done] : {std::tuple{"I1", "A1", 500, 0}, {"I2", "B1", 300, 100}, {"I3", "C1", 200, 200}})
        c.exec(QStringLiteral("insert into %1 (%2, %3, %4, %5) values (?, ?, ?, ?)")
                   .arg(db::q(items), db::q(number), db::q(party + QStringLiteral("代號")), db::q(QStringLiteral("總計")),
                        db::q(paid)),
               {QString::fromUtf8(n), QString::fromUtf8(code), total, done});
    const lookup::Kind kind = vendors ? lookup::Kind::VendorOpen : lookup::Kind::CustomerOpen;
    // Queries the database anew on each call, so the same helper shows the list before and after
    // the view changes.
    auto listed = [&] {
        QStringList codes;
        for (const db::Row& r : lookup::FetchRows(c, lookup::QueriesFor(kind, {})))
            codes << r.text(0);
        return codes;
    };
    QCOMPARE(listed(), QStringList({QStringLiteral("A1"), QStringLiteral("B1")}));
    // Whether a party has an open item is asked of the index of the open items alone.
    const lookup::Query every = lookup::QueriesFor(kind, {}).front();
    // The plan's lines are joined into one text to search for the index name, which is the item
    // table's name plus a suffix for the side under test.
    const QString plan = c.plan(every.sql, every.params).join(u'\n');
    const QString index = items + (vendors ? QStringLiteral("_未付_廠商代號") : QStringLiteral("_未收_客戶代號"));
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // The new view lets B1 through and nobody else. A1 still has 500 open in the table, so its
    // absence from the next list shows that the view decides.
    c.executeScript(QStringLiteral("drop view %1; create view %1 as select %2 from %3 where %2 = 'B1';")
                        .arg(db::q(view), db::q(party + QStringLiteral("代號")), db::q(items)));
    QCOMPARE(listed(), QStringList({QStringLiteral("B1")}));
}

QTEST_MAIN(TestLookupWindows)
#include "tst_lookupwindows.moc"
