// The expense and income vouchers: the numbering and totals of the store, the voucher window
// of both programs (its line grid, saves, deletes, query and print panels) and the detail
// list's pages, on the database of the test engine.
#include "shared/vouchers/rptvoucherlist.h"
#include "shared/vouchers/voucherform.h"
#include "shared/vouchers/voucherstore.h"

#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "schema/keyrefs.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/detailgrid/detailgrid.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QRadioButton>
#include <QtTest>

using namespace orvane::vouchers;
using testing::press;

namespace {

const VoucherKind& kindNamed(const QString& program)
{
    return program == u"Sideincome" ? IncomeVouchers() : ExpenseVouchers();
}

struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0))); // 1141215
        db::Connection c = data.open();
        for (const auto& [code, name, left] : {std::tuple{"E001", "王大明", ""}, std::tuple{"E002", "李小華", ""},
                                               std::tuple{"E010", "陳美玲", ""}, std::tuple{"E020", "林老李", "1100101"}})
            c.exec(R"(insert into "員工資料" ("員工代號","員工姓名","離職日期") values (?, ?, ?))",
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(left)});
        c.exec(R"(insert into "科目資料" ("代號","科目") values ('1101', '文具用品'), ('1102', '水電費'))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('大華製版有限公司'))");
    }
    // A voucher with its lines (科目, 金額, 經辦, 業務員代號).
    void voucher(const VoucherKind& k, const QString& number, const QString& date,
                 const QList<QStringList>& lines = {}) const
    {
        db::Connection c = data.open();
        double sum = 0;
        QList<QStringList> rows;
        for (const QStringList& l : lines) {
            rows << QStringList{l.value(0), l.value(1), l.value(2), QStringLiteral("說明"), l.value(3)};
            sum += l.value(1).toDouble();
        }
        c.exec(QStringLiteral(R"(insert into %1 ("單號","日期","合計","稅額","總計") values (?, ?, ?, 0, ?))")
                   .arg(db::q(k.tables.header)),
               {number, date, sum, sum});
        WriteVoucherLines(c, k.tables, QString(), number, rows);
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(QStringLiteral("select count(*) from %1 where %2").arg(db::q(table), where), p).toInt();
    }
    QStringList lineTexts(const VoucherKind& k, const QString& number) const
    {
        db::Connection c = data.open();
        QStringList out;
        for (const db::Row& r : c.query(QStringLiteral(R"(select "序","科目","金額","經辦","業務員代號" from %1 where "單號" = ? order by "序")")
                                            .arg(db::q(k.tables.lines)),
                                        {number}))
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4));
        return out;
    }
    QStringList header(const VoucherKind& k, const QString& number) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(QStringLiteral(R"(select "日期","合計","稅額","總計" from %1 where "單號" = ?)")
                                       .arg(db::q(k.tables.header)),
                                   {number});
        if (r.empty())
            return {};
        return {r[0].text(0), r[0].text(1), r[0].text(2), r[0].text(3)};
    }
};

std::unique_ptr<VoucherForm> openWindow(const VoucherKind& k)
{
    auto w = std::make_unique<VoucherForm>(k);
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest(QStringLiteral("the window never showed its first voucher"));
    return w;
}

QLineEdit* box(VoucherForm& w, const char* name) { return testing::find<QLineEdit>(&w, QString::fromUtf8(name)); }

// Types text into a cell and ends the entry with Enter.
void enter(VoucherForm& w, int row, int col, const QString& text)
{
    // As the user clicks into the grid: the window's keys follow the focus.
    w.fml明細->setFocus(Qt::MouseFocusReason);
    w.fml明細->setCurrentCell(row, col);
    testing::type(w.fml明細, text);
    press(w.fml明細, Qt::Key_Return);
}

grid::ListGrid* listOf(QDialog& d) { return testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1")); }

// The rows of the query list, each its shown columns joined by "|".
QStringList listed(VoucherForm& w)
{
    QStringList out;
    grid::ListGrid* g = w.resultList();
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->rowTexts(r).mid(0, 5).join(u'|');
    return out;
}

} // namespace

class TestVouchers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void numbering_data();
    void numbering();
    void totals_data();
    void totals();
    void cells_data();
    void cells();
    void handler();
    void saves_data();
    void saves();
    void saveTripsStayWithTheLines_data();
    void saveTripsStayWithTheLines();
    void failedDrawStoresNothing();
    void renameAndStaleSaves();
    void anotherWorkstationsChange_data();
    void anotherWorkstationsChange();
    void windowRules();
    void query();
    void listPages();
    void listPrintPanel();
    void twinsAndStaff();
};

// ---------------------------------------------------------------- store

void TestVouchers::numbering_data()
{
    QTest::addColumn<QStringList>("expense"); // stored expense numbers
    QTest::addColumn<QStringList>("income");
    QTest::addColumn<QString>("nextIncome"); // "" when the draw fails
    QTest::newRow("none today") << QStringList{} << QStringList{"1141214005"} << "1141215001";
    QTest::newRow("today's 007, yesterday's 020") << QStringList{} << QStringList{"1141214020", "1141215007"}
                                                  << "1141215008";
    QTest::newRow("…999 used up") << QStringList{} << QStringList{"1141215999"} << "";
    QTest::newRow("the kinds count apart") << QStringList{"1141215001", "1141215002", "1141215003"} << QStringList{}
                                           << "1141215001";
}

void TestVouchers::numbering()
{
    QFETCH(QStringList, expense);
    QFETCH(QStringList, income);
    QFETCH(QString, nextIncome);
    Fixture f;
    for (const QString& n : expense)
        f.voucher(ExpenseVouchers(), n, n.left(7));
    for (const QString& n : income)
        f.voucher(IncomeVouchers(), n, n.left(7));
    db::Connection c = f.data.open();
    if (nextIncome.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(orvane::SerialsUsedUp, NextVoucherNumber(c, IncomeVouchers().tables));
        return;
    }
    QCOMPARE(NextVoucherNumber(c, IncomeVouchers().tables), nextIncome);
    // Today's highest deleted: its number comes again.
    f.voucher(IncomeVouchers(), nextIncome, QString());
    QCOMPARE(NextVoucherNumber(c, IncomeVouchers().tables).right(3), QStringLiteral("%1").arg(nextIncome.right(3).toInt() + 1, 3, 10, QChar(u'0')));
    c.exec(R"(delete from "其它收入資料" where "單號" = ?)", {nextIncome});
    QCOMPARE(NextVoucherNumber(c, IncomeVouchers().tables), nextIncome);
}

void TestVouchers::totals_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("expected"); // 合計, 稅額, 總計
    QTest::newRow("100 + 150") << QStringList{"100", "150"} << QStringList{"250", "13", "263"};
    QTest::newRow("10") << QStringList{"10"} << QStringList{"10", "1", "11"};
    QTest::newRow("0") << QStringList{"0"} << QStringList{"0", "0", "0"};
    QTest::newRow("blank and none") << QStringList{"", "abc"} << QStringList{"0", "0", "0"};
    QTest::newRow("no lines") << QStringList{} << QStringList{"0", "0", "0"};
}

void TestVouchers::totals()
{
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, expected);
    const VoucherTotals t = TotalsOf(amounts);
    QCOMPARE((QStringList{t.sum, t.tax, t.total}), expected);
}

// ---------------------------------------------------------------- the line grid

void TestVouchers::cells_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message"); // "" none
    QTest::newRow("007") << 2 << "007" << "7" << "";
    QTest::newRow("nine digits") << 2 << "123456789" << "12345678" << "最多只可輸入8個字元!";
    QTest::newRow("sign and point dropped") << 2 << "-1.5" << "15" << "";
    QTest::newRow("16 Chinese in 科目") << 1 << QString(16, QChar(0x6587)) << QString(15, QChar(0x6587))
                                       << "最多只可輸入30個字元!";
    QTest::newRow("51 bytes in 說明") << 4 << QString(51, u'x') << QString(50, u'x') << "最多只可輸入50個字元!";
}

void TestVouchers::cells()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    Fixture f;
    testing::MsgResponder boxes;
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow(ExpenseVouchers());
    press(w.get(), Qt::Key_F1);
    if (!message.isEmpty())
        boxes.expect(message);
    enter(*w, 1, col, typed);
    QCOMPARE(w->fml明細->cellText(1, col), cell);
    QCOMPARE(w->LineCount(), 1);
    QCOMPARE(boxes.pending(), 0);
}

void TestVouchers::handler()
{
    Fixture f;
    testing::MsgResponder boxes;
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow(ExpenseVouchers());
    press(w.get(), Qt::Key_F1);
    testing::ModalDriver dialogs;
    // A code: the name in the cell, the code in column 5 (typed letters upper-cased).
    enter(*w, 1, 3, QStringLiteral("e002"));
    QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("李小華"));
    QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("E002"));
    // Part of a name: the lookup on it; the row chosen.
    dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) {
        QCOMPARE(listOf(d)->rowCount(), 1);
        press(&d, Qt::Key_Return);
    });
    enter(*w, 1, 3, QStringLiteral("美"));
    QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("陳美玲"));
    QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("E010"));
    // Nothing typed: every employee still working; closed without a choice, the cell and
    // the code stay as they were.
    dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) {
        QCOMPARE(listOf(d)->rowCount(), 3);
        press(&d, Qt::Key_Escape);
    });
    w->fml明細->setCurrentCell(1, 3);
    testing::type(w->fml明細, QStringLiteral("x"));
    press(w->fml明細, Qt::Key_Backspace);
    press(w->fml明細, Qt::Key_Return);
    QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("陳美玲"));
    QCOMPARE(w->fml明細->cellText(1, 5), QStringLiteral("E010"));
    // F9 in 經辦 and in 科目: the lookups' choices.
    dialogs.next(QStringLiteral("frm員工輔助視窗"), [](QDialog& d) { press(&d, Qt::Key_Return); });
    w->fml明細->setCurrentCell(2, 2);
    QVERIFY(!w->scmd輔助->isEnabled()); // the button follows the cell's column
    w->fml明細->setCurrentCell(2, 1);
    QVERIFY(w->scmd輔助->isEnabled());
    w->fml明細->setCurrentCell(2, 3);
    press(w->fml明細, Qt::Key_F9);
    QCOMPARE(w->fml明細->cellText(2, 3), QStringLiteral("王大明"));
    QCOMPARE(w->fml明細->cellText(2, 5), QStringLiteral("E001"));
    QCOMPARE(w->LineCount(), 2);
    QCOMPARE(w->fml明細->currentCol(), 4); // the Enter moved on
    dialogs.next(QStringLiteral("frm科目輔助視窗"), [](QDialog& d) {
        press(&d, Qt::Key_Down);
        press(&d, Qt::Key_Return);
    });
    w->fml明細->setCurrentCell(2, 1);
    w->scmd輔助->click();
    QCOMPARE(w->fml明細->cellText(2, 1), QStringLiteral("水電費"));
    // F9 in 說明 does nothing; the button is off there.
    w->fml明細->setCurrentCell(2, 4);
    QVERIFY(!w->scmd輔助->isEnabled());
    press(w->fml明細, Qt::Key_F9);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.opened().size(), 4);
}

// ---------------------------------------------------------------- saves

void TestVouchers::saves_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Overheadcost") << "Overheadcost";
    QTest::newRow("Sideincome") << "Sideincome";
}

void TestVouchers::saves()
{
    QFETCH(QString, program);
    const VoucherKind& k = kindNamed(program);
    Fixture f;
    testing::MsgResponder boxes;
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow(k);
    QVERIFY(!w->fml明細->isEnabled());
    QVERIFY(!w->scmd刪除->isEnabled() && !w->scmd輔助->isEnabled());

    // An untouched add: a header 0/0/0 with today's number and date, no lines.
    press(w.get(), Qt::Key_F1);
    QVERIFY(w->fml明細->isEnabled());
    QCOMPARE(box(*w, "txt日期")->text(), QStringLiteral("1141215"));
    QVERIFY(box(*w, "txt日期")->hasFocus());
    QVERIFY(box(*w, "txt單號")->text().isEmpty());
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.header(k, "1141215001"), (QStringList{"1141215", "0", "0", "0"}));
    QCOMPARE(f.count(k.tables.lines), 0);

    // Lines 100 and 150 with a blank line between, the date cleared: totals as shown,
    // the blank line stored with 金額 0.
    QCOMPARE(w->FormMode(), orvane::kModeAdd);
    box(*w, "txt日期")->clear();
    enter(*w, 1, 1, QStringLiteral("文具"));
    enter(*w, 1, 2, QStringLiteral("100"));
    enter(*w, 2, 4, QStringLiteral("暫"));
    enter(*w, 3, 2, QStringLiteral("150"));
    // Row 2 emptied again: a blank line within the voucher's lines.
    w->fml明細->setCurrentCell(2, 4);
    press(w->fml明細, Qt::Key_Delete);
    QCOMPARE(w->LineCount(), 3);
    QCOMPARE(box(*w, "txt合計")->text(), QStringLiteral("250"));
    QCOMPARE(box(*w, "txt稅額")->text(), QStringLiteral("13"));
    QCOMPARE(box(*w, "txt總計")->text(), QStringLiteral("263"));
    boxes.expect("資料儲存完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.header(k, "1141215002"), (QStringList{"", "250", "13", "263"}));
    QCOMPARE(f.lineTexts(k, "1141215002"), (QStringList{"1|文具|100||", "2||0||", "3||150||"}));

    // Edit: line 1 of the three deleted; the rest renumbered, the totals follow.
    w->ShowRecordByKey(QStringLiteral("1141215002"));
    QCOMPARE(w->LineCount(), 3);
    QCOMPARE(box(*w, "txt合計")->text(), QStringLiteral("250"));
    w->fml明細->setCurrentCell(1, 1);
    QVERIFY(w->scmd刪除->isEnabled());
    w->scmd刪除->click();
    QCOMPARE(w->LineCount(), 2);
    QCOMPARE(box(*w, "txt合計")->text(), QStringLiteral("150"));
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("資料更新完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.lineTexts(k, "1141215002"), (QStringList{"1||0||", "2||150||"}));
    QCOMPARE(f.header(k, "1141215002"), (QStringList{"", "150", "8", "158"}));
    QCOMPARE(boxes.pending(), 0);
}

void TestVouchers::saveTripsStayWithTheLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("thirty lines") << 30;
}

void TestVouchers::saveTripsStayWithTheLines()
{
    // The header's write and the lines go together: a save costs as many round trips
    // whatever its number of lines.
    QFETCH(int, lines);
    const VoucherKind& k = ExpenseVouchers();
    Fixture f;
    f.voucher(k, "1141201001", "1141201", {{"A", "100"}});
    testing::MsgResponder boxes;
    auto w = openWindow(k);
    auto fill = [&](int amount) {
        for (int r = 1; r <= lines; ++r) {
            w->fml明細->setCellText(r, 1, QStringLiteral("文具用品"));
            w->fml明細->setCellText(r, 2, QString::number(amount + r));
        }
        w->lines().setRowCount(lines);
    };
    const bool server = testing::TempDataFolder::onServer();
    press(w.get(), Qt::Key_F1);
    qint64 before = 0;
    for (int add = 0; add < 3; ++add) {
        fill(100);
        boxes.expect("資料儲存完畢!");
        before = db::roundTrips();
        press(w.get(), Qt::Key_F8);
    }
    // The number (the begin travels with it on the server), then the header with its lines
    // and the commit with the newest key for the add mode.
    QCOMPARE(db::roundTrips() - before, server ? 2 : 6);
    QCOMPARE(f.count(k.tables.lines, QStringLiteral(R"("單號" = '1141215003')")), lines);

    w->ShowRecordByKey(QStringLiteral("1141215003"));
    fill(200);
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("資料更新完畢!");
    before = db::roundTrips();
    press(w.get(), Qt::Key_F8);
    // The stored record compared (with the begin on the server), then the header with its
    // lines and the commit with the record read back.
    QCOMPARE(db::roundTrips() - before, server ? 2 : 9);
    QCOMPARE(f.lineTexts(k, "1141215003").value(lines - 1), QStringLiteral("%1|文具用品|%2||").arg(lines).arg(200 + lines));
    QCOMPARE(boxes.pending(), 0);
}

void TestVouchers::failedDrawStoresNothing()
{
    Fixture f;
    f.voucher(ExpenseVouchers(), "1141215999", "1141215");
    testing::MsgResponder boxes;
    auto w = openWindow(ExpenseVouchers());
    press(w.get(), Qt::Key_F1);
    enter(*w, 1, 2, QStringLiteral("5"));
    boxes.expect("本日流水號已用完!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("取得單號流水號錯誤"));
    QCOMPARE(f.count(ExpenseVouchers().tables.header), 1);
    QCOMPARE(f.count(ExpenseVouchers().tables.lines), 0);
    QVERIFY(box(*w, "txt單號")->text().isEmpty());
}

void TestVouchers::anotherWorkstationsChange_data()
{
    QTest::addColumn<bool>("savedBefore");   // the window saved the voucher once before
    QTest::addColumn<bool>("changed");       // another workstation changed line 1 to 120 meanwhile
    QTest::addColumn<int>("answer");         // to the conflict box; -1: none expected
    QTest::addColumn<QStringList>("stored"); // the lines stored afterwards
    QTest::addColumn<QString>("shown");      // line 2's amount in the window afterwards
    const QStringList mine{"1|A|100||", "2|B|70||"}, theirs{"1|A|120||", "2|B|50||"};
    QTest::newRow("a line changed: 是 writes mine") << false << true << int(ui::Answer::Yes) << mine << "70";
    QTest::newRow("a line changed: 否 shows the stored") << false << true << int(ui::Answer::No) << theirs << "50";
    QTest::newRow("a line changed: 取消 keeps the typing") << false << true << int(ui::Answer::Cancel) << theirs << "70";
    QTest::newRow("a second save after the window's own") << true << false << -1 << mine << "70";
}

void TestVouchers::anotherWorkstationsChange()
{
    QFETCH(bool, savedBefore);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    const VoucherKind& k = ExpenseVouchers();
    Fixture f;
    f.voucher(k, "1141201001", "1141201", {{"A", "100"}, {"B", "50"}});
    testing::MsgResponder boxes;
    auto w = openWindow(k);
    if (savedBefore) {
        enter(*w, 2, 2, QStringLiteral("60"));
        boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
    }
    enter(*w, 2, 2, QStringLiteral("70"));
    if (changed)
        f.data.open().exec(QStringLiteral(R"(update %1 set "金額" = 120 where "序" = 1)").arg(db::q(k.tables.lines)));
    boxes.clearLog();
    boxes.answer(ui::Answer::Yes); // 確定更新此筆資料?
    if (answer >= 0)
        boxes.answer(ui::Answer(answer));
    boxes.answerOthersWith(ui::Answer::Ok);
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.texts().size() > 1 && boxes.texts().at(1).startsWith(QStringLiteral("這筆資料在您修改期間已被其他工作站變更。")),
             answer >= 0);
    QCOMPARE(boxes.texts().contains(QStringLiteral("資料更新完畢!")), answer < 0 || answer == int(ui::Answer::Yes));
    QCOMPARE(f.lineTexts(k, "1141201001"), stored);
    QCOMPARE(w->fml明細->cellText(2, 2), shown);
    QVERIFY(!boxes.failed());
}

void TestVouchers::renameAndStaleSaves()
{
    const VoucherKind& k = ExpenseVouchers();
    Fixture f;
    f.voucher(k, "1141201001", "1141201", {{"A", "100", "王大明", "E001"}, {"B", "50"}});
    f.voucher(k, "1141201002", "1141201", {{"C", "30"}});
    testing::MsgResponder boxes;
    auto w = openWindow(k);
    QCOMPARE(w->CurrentKey(), QStringLiteral("1141201002"));

    // Renamed onto another voucher's number: refused, nothing changed.
    w->ShowRecordByKey(QStringLiteral("1141201001"));
    boxes.expect("確定修改單號?", ui::Answer::Yes);
    QTest::mouseClick(box(*w, "txt單號"), Qt::LeftButton);
    box(*w, "txt單號")->setText(QStringLiteral("1141201002"));
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("單號重複!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(f.lineTexts(k, "1141201001").size(), 2);
    QCOMPARE(f.lineTexts(k, "1141201002"), QStringList{"1|C|30||"});

    // Renamed to a free number: the lines follow, the old number is gone from both tables.
    box(*w, "txt單號")->setText(QStringLiteral("1141130009"));
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("資料更新完畢!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(f.lineTexts(k, "1141130009"), (QStringList{"1|A|100|王大明|E001", "2|B|50||"}));
    QCOMPARE(f.count(k.tables.header, R"("單號" = ?)", {QStringLiteral("1141201001")}), 0);
    QCOMPARE(f.count(k.tables.lines, R"("單號" = ?)", {QStringLiteral("1141201001")}), 0);
    QCOMPARE(w->CurrentKey(), QStringLiteral("1141130009")); // the first voucher in number order

    // Deleted by another workstation meanwhile: the update finds no header and writes nothing.
    {
        db::Connection c = f.data.open();
        c.exec(R"(delete from "間接費用資料" where "單號" = '1141130009')");
        DeleteVoucherLines(c, k.tables, QStringLiteral("1141130009"));
    }
    enter(*w, 1, 2, QStringLiteral("7"));
    boxes.expect("確定更新此筆資料?", ui::Answer::Yes).expect("此筆資料已不存在, 無法更新!");
    press(w.get(), Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
    QCOMPARE(f.count(k.tables.lines, R"("單號" = ?)", {QStringLiteral("1141130009")}), 0);

    // A delete takes the lines with the header.
    w->ShowRecordByKey(QStringLiteral("1141201002"));
    boxes.expect("確定要刪除此筆資料?", ui::Answer::Yes).expect("資料刪除完畢!").expect("資料庫無任何資料, 請先新增資料!");
    press(w.get(), Qt::Key_F3);
    QCOMPARE(f.count(k.tables.lines), 0);
    QVERIFY(!w->fml明細->isEnabled());
    QCOMPARE(boxes.pending(), 0);
}

// ---------------------------------------------------------------- window rules

void TestVouchers::windowRules()
{
    Fixture f;
    f.voucher(ExpenseVouchers(), "1141201001", "1141201", {{"A", "100"}});
    testing::MsgResponder boxes;
    auto w = openWindow(ExpenseVouchers());
    QCOMPARE(w->windowTitle(), QStringLiteral("Overheadcost"));
    QCOMPARE(w->LineCount(), 1);
    QVERIFY(box(*w, "txt日期")->hasFocus());
    // Typing in row 3 under an empty row 2: the message, nothing entered; the delete
    // button is off below the last line.
    w->fml明細->setFocus(Qt::MouseFocusReason);
    w->fml明細->setCurrentCell(3, 1);
    QVERIFY(!w->scmd刪除->isEnabled());
    QVERIFY(!w->scmd輔助->isEnabled());
    boxes.expect("前一列資料尚未輸入!");
    testing::type(w->fml明細, QStringLiteral("x"));
    QVERIFY(!w->fml明細->isEditing());
    QCOMPARE(w->fml明細->cellText(3, 1), QString());
    QCOMPARE(w->LineCount(), 1);
    // Arrows on that row do nothing, and say nothing; Enter is a typed key: the message,
    // and the cell stays.
    press(w->fml明細, Qt::Key_Right);
    QCOMPARE(w->fml明細->currentCol(), 1);
    boxes.expect("前一列資料尚未輸入!");
    press(w->fml明細, Qt::Key_Return);
    QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    QCOMPARE(w->fml明細->currentRow(), 3);
    QCOMPARE(w->fml明細->currentCol(), 1);
    QVERIFY(!w->fml明細->isEditing());
    w->fml明細->setCurrentCell(2, 1);
    QVERIFY(!w->scmd刪除->isEnabled());
    // F4 does nothing; F2 opens the query panel, never the grid's edit.
    press(w->fml明細, Qt::Key_F4);
    QCOMPARE(w->FormMode(), orvane::kModeEdit);
    press(w->fml明細, Qt::Key_F2);
    QCOMPARE(w->FormMode(), orvane::kModeQuery);
    QVERIFY(!w->fml明細->isEditing());
    w->ReturnFromPanel();
    // Esc with changes closes at once, without a box.
    enter(*w, 1, 2, QStringLiteral("9"));
    boxes.clearLog();
    press(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(boxes.count(), 0);
}

// ---------------------------------------------------------------- query

void TestVouchers::query()
{
    const VoucherKind& k = ExpenseVouchers();
    Fixture f;
    f.voucher(k, "1141001001", "1141001", {{"舊", "1"}});                      // before the range
    f.voucher(k, "1141015001", "1141015", {{"A", "100", "王大明", "E001"}, {"B", "50", "李小華", "E002"}});
    f.voucher(k, "1141201001", "1141201", {{"C", "30", "陳美玲", "E010"}});
    f.voucher(k, "1141202001", "1141202");                                      // no lines
    f.voucher(IncomeVouchers(), "1141202009", "1141202", {{"I", "5"}});
    testing::MsgResponder boxes;
    auto w = openWindow(k);
    QWidget* before = w->focusWidget();

    // The first entry: 單號, from the first of the month 60 days back to the month's end;
    // newest number first, lines in 序 order, the count in panel 2; the focus stays.
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->queryText(1), QStringLiteral("1141001"));
    QCOMPARE(w->queryText(2), QStringLiteral("1141231"));
    QCOMPARE(listed(*w), (QStringList{"1141202001|1141202|||", "1141201001|1141201|C|30|陳美玲",
                                      "1141015001|1141015|A|100|王大明", "1141015001|1141015|B|50|李小華",
                                      "1141001001|1141001|舊|1|"}));
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("5"));
    QCOMPARE(w->focusWidget(), before);
    QCOMPARE(w->resultList()->rowTexts(1).last(), QStringLiteral("1141202001"));

    // 經辦 "E0" finds the code or the name; a voucher without lines is not listed. A click
    // on an option puts the focus into the search box.
    w->ShowQueryConditions();
    w->queryOption(2)->click();
    QCOMPARE(QApplication::focusWidget(), w->queryBox());
    w->queryBox()->setText(QStringLiteral("E01"));
    w->ConfirmQueryCondition();
    QCOMPARE(listed(*w), QStringList{"1141201001|1141201|C|30|陳美玲"});
    w->ShowQueryConditions();
    w->queryBox()->setText(QStringLiteral("李"));
    w->ConfirmQueryCondition();
    QCOMPARE(listed(*w), QStringList{"1141015001|1141015|B|50|李小華"});
    w->ShowQueryConditions();
    w->ChooseQueryField(1);
    w->queryBox()->setText(QString());
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 4);

    // An emptied end date lists nothing.
    w->ShowQueryConditions();
    w->queryBox(2)->clear();
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 0);

    // After an add and the edit mode the criteria stay.
    w->ShowQueryConditions();
    w->ChooseQueryField(0);
    w->queryBox()->setText(QStringLiteral("11412"));
    w->ConfirmQueryCondition();
    QCOMPARE(w->resultList()->rowCount(), 2);
    w->ReturnFromPanel();
    press(w.get(), Qt::Key_F1);
    w->EnterEditMode();
    press(w.get(), Qt::Key_F2);
    QCOMPARE(w->queryText(0), QStringLiteral("11412"));
    QCOMPARE(w->resultList()->rowCount(), 2);
    // A listed row opens its voucher.
    w->resultList()->setCurrentRow(2);
    w->ViewSelectedRow();
    QCOMPARE(w->CurrentKey(), QStringLiteral("1141201001"));
    QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("C"));
    QVERIFY(w->fml明細->isEnabled());
}

// ---------------------------------------------------------------- the list

namespace {

report::Document printList(const VoucherKind& k, const orvane::PrintRequest& request)
{
    db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
    rptVoucherList r(k, request);
    r.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
    r.取得欲列印陣列資料(ReadListRows(c, k.tables, request));
    return r.run();
}

QStringList texts(const report::Document& d, const char* name)
{
    QStringList out;
    for (const report::Page& p : d.pages)
        for (const report::Item* it : p.itemsNamed(QString::fromUtf8(name)))
            out << it->text;
    return out;
}

} // namespace

void TestVouchers::listPages()
{
    const VoucherKind& k = ExpenseVouchers();
    Fixture f;
    f.voucher(k, "1141201001", "0900514", {{"B", "30"}, {"A ", "100"}});
    f.voucher(k, "1141201002", "1141201", {{"A", "50"}});
    f.voucher(IncomeVouchers(), "1141201001", "1141201", {{"收入", "9870"}});

    const report::Document d = printList(k, orvane::PrintRequest::all());
    // Trimmed 科目, then number and line: A (100), A (50), B (30).
    QStringList subjects;
    for (const QString& t : texts(d, "txt科目"))
        subjects << t.trimmed();
    QCOMPARE(subjects, (QStringList{"A", "A", "B"}));
    QCOMPARE(texts(d, "txt日期"), (QStringList{"90/05/14", "114/12/01", "90/05/14"}));
    QCOMPARE(texts(d, "txt小計"), (QStringList{"150", "30"}));
    const auto subtotals = d.pages[0].itemsNamed(QStringLiteral("txt小計"));
    const auto lines = d.pages[0].itemsNamed(QStringLiteral("txt科目"));
    QCOMPARE(subtotals[0]->rect.top(), lines[1]->rect.top());
    QCOMPARE(subtotals[1]->rect.top(), lines[2]->rect.top());
    QCOMPARE(texts(d, "txt件數"), QStringList{"3"});
    QCOMPARE(texts(d, "txt總計"), QStringList{"180"});
    QVERIFY(texts(d, "txt代號1").join(QString()).isEmpty());
    QCOMPARE(texts(d, "txt代號2"), QStringList{"zzzzzzzzzz"});
    QVERIFY(d.pages[0].contains(QStringLiteral("間接費用明細表")));
    QVERIFY(d.pages[0].contains(QStringLiteral("科　　　　　目")));
    QCOMPARE(d.page.paperSize, report::paper::Letter);
    QCOMPARE(d.page.leftMargin, 300);

    // One voucher: its number twice in the heading. Sideincome: its title, its lines only.
    const report::Document one = printList(k, orvane::PrintRequest::single("1141201002"));
    QCOMPARE(texts(one, "txt代號1"), QStringList{"1141201002"});
    QCOMPARE(texts(one, "txt單號"), QStringList{"1141201002"});
    const report::Document income = printList(IncomeVouchers(), orvane::PrintRequest::all());
    QVERIFY(income.pages[0].contains(QStringLiteral("間接收入明細表")));
    QVERIFY(income.pages[0].contains(QStringLiteral("科           目")));
    QCOMPARE(texts(income, "txt金額"), QStringList{"9,870"});

    // 60 lines: the heading and the page number on every page.
    {
        QList<QStringList> many;
        for (int i = 0; i < 60; ++i)
            many << QStringList{QStringLiteral("S%1").arg(i / 7), QStringLiteral("1")};
        f.voucher(k, "1141202001", "1141202", many);
    }
    const report::Document big = printList(k, orvane::PrintRequest::codes("1141202001", "1141202001"));
    QVERIFY(big.pages.size() >= 2);
    for (const report::Page& p : big.pages) {
        QCOMPARE(p.text(QStringLiteral("fld頁次")), QString::number(p.number));
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("大華製版有限公司"));
        QVERIFY(p.contains(QStringLiteral("單號起迄：")));
    }
    QCOMPARE(texts(big, "txt單號").size(), 60);
    QCOMPARE(texts(big, "txt件數"), QStringList{"60"});
}

void TestVouchers::listPrintPanel()
{
    Fixture f;
    f.voucher(ExpenseVouchers(), "1141201001", "1141201", {{"A", "100"}});
    testing::MsgResponder boxes;
    auto w = openWindow(ExpenseVouchers());
    w->DispatchToolbarButton(QStringLiteral("print"));
    QCOMPARE(w->chosenPrintOption(), 0); // 列印單筆 at the first opening
    QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("1141201001"));
    QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzzz"));
    // A range whose lower bound is above its upper one finds nothing.
    w->ChoosePrintRange(2);
    w->rangeBox(0)->setText(QStringLiteral("1141202"));
    w->rangeBox(1)->setText(QStringLiteral("1141201"));
    boxes.expect("查無任何資料!");
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    // The preview of the whole list.
    w->ChoosePrintRange(1);
    testing::ModalDriver dialogs;
    report::Document shown;
    dialogs.next(QStringLiteral("PreviewWindow"), [&](QDialog& d) { shown = static_cast<report::PreviewWindow&>(d).document(); });
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(dialogs.opened().size(), 1);
    QCOMPARE(shown.pages.size(), size_t(1));
    QVERIFY(shown.pages[0].contains(QStringLiteral("大華製版有限公司")));
    // The choice stays as left.
    w->ReturnFromPanel();
    w->DispatchToolbarButton(QStringLiteral("print"));
    QCOMPARE(w->chosenPrintOption(), 1);
    // No company card: the print's error.
    {
        db::Connection c = f.data.open();
        c.exec(R"(delete from "Companycard")");
    }
    boxes.expect("查無公司基本資料!");
    w->StartPrint(QStringLiteral("預覽列印"));
    QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
}

// ---------------------------------------------------------------- twins and staff

void TestVouchers::twinsAndStaff()
{
    Fixture f;
    f.voucher(ExpenseVouchers(), "1141201001", "1141201", {{"A", "100", "王大明", "E001"}});
    f.voucher(IncomeVouchers(), "1141201001", "1141201", {{"B", "50", "王大明", "E001"}});
    f.voucher(IncomeVouchers(), "1141201002", "1141201", {{"C", "5", "李小華", "E002"}});
    {
        testing::MsgResponder boxes;
        auto w = openWindow(IncomeVouchers());
        QCOMPARE(w->windowTitle(), QStringLiteral("Sideincome"));
        w->ShowRecordByKey(QStringLiteral("1141201001"));
        QCOMPARE(w->fml明細->cellText(1, 1), QStringLiteral("B"));
        boxes.expect("確定要刪除此筆資料?", ui::Answer::Yes).expect("資料刪除完畢!");
        press(w.get(), Qt::Key_F3);
    }
    QCOMPARE(f.count(QStringLiteral("其它收入資料")), 1);
    QCOMPARE(f.lineTexts(ExpenseVouchers(), "1141201001"), QStringList{"1|A|100|王大明|E001"});

    // The employee master: a rename carries the code and the name into both line tables;
    // a handler cannot be deleted.
    db::Connection c = f.data.open();
    const schema::KeyReferences& refs = schema::EmployeeCodeReferences();
    const schema::KeyReference* refusal = schema::FirstRefusal(c, refs, QStringLiteral("E002"));
    QVERIFY(refusal);
    QCOMPARE(refusal->table, QStringLiteral("其它收入明細"));
    schema::CarryKey(c, refs, QStringLiteral("E001"), QStringLiteral("E009"),
                     schema::CopyValuesOf(refs, [](const QString& col) {
                         return col == u"員工姓名" ? QVariant(QStringLiteral("王小明")) : QVariant();
                     }));
    QCOMPARE(f.lineTexts(ExpenseVouchers(), "1141201001"), QStringList{"1|A|100|王小明|E009"});
}

QTEST_MAIN(TestVouchers)
#include "tst_vouchers.moc"
