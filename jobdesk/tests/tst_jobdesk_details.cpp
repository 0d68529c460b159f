// The job window's entry details: layouts and their drawings, the layout a stored job
// without one reads as, the plate material of a line with its stock, the phrase and register-mark
// pickers and what a chosen customer brings.
#include "jobfixture.h"

#include "jobdesk/diagram.h"
#include "jobdesk/frmjobdesk.h"
#include "jobdesk/platestock.h"

#include "shared/core/exchange.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/sheetgrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QAbstractItemView>
#include <QtTest>

#include <tuple>

using jobdesk::frmJobdesk;

using recordtest::edit;
using testing::MsgResponder;

namespace {

// Return goes to the dialog without moving the selection first, so what gets picked is the row the
// picker itself has current when it opens.
void chooseFirstRow(QDialog& d) { testing::press(&d, Qt::Key_Return); }

} // namespace

// Drives the job window against rows each test stores for itself. Except for the pure layout
// table, a test fills its own JobFixture first and opens the window afterwards, because the window
// reads its lists, jobs and flags while opening. Locals are destroyed in reverse order, so the
// window, declared last, goes before the message responder and the fixture it works with. The
// fixed clock, the current user and the password flags are process-wide and shared by all tests.
class TestJobdeskDetails : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init()
    {
        // Runs before each test function and each data row, so no test inherits a clock or user
        // that an earlier one changed.
        orvane::SetFixedNow(QDateTime(QDate(2024, 12, 5), QTime(10, 15)));
        orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = QStringLiteral("李小華");
    }
    // Runs after a failed test too; the null date-time takes the place of the fixed moment.
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void diagramLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");   // 0: no layout
        QTest::addColumn<int>("rows");
        // Each pair is columns, then rows, and its position must match the name at the same index
        // of DiagramLayouts(). Index 7 is {4, 2}, eight cells, which is the grid the trimmed row
        // below expects for 八模. Reordering the names breaks this table and the drawing indexes
        // used further down.
        const int grids[10][2] = {{1, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}};
        for (int i = 0; i < 10; ++i)
            QTest::addRow("%d", i) << jobdesk::DiagramLayouts()[i] << grids[i][0] << grids[i][1];
        QTest::addRow("trimmed") << QStringLiteral(" 八模 ") << 4 << 2;
        QTest::addRow("empty") << QString() << 0 << 0;
        QTest::addRow("other") << QStringLiteral("二十模") << 0 << 0;
    }
    void diagramLayout()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto g = jobdesk::DiagramLayout(text);
        // A column count of 0 stands for "no layout", so this one comparison covers both outcomes.
        // The grid itself is compared only when there is one, since an empty optional must not be
        // dereferenced.
        QCOMPARE(g.has_value(), columns > 0);
        if (g)
            QCOMPARE(*g, (jobdesk::DiagramGrid{columns, rows}));
    }

    void openingReadsItsListsFlagsAndLayouts()
    {
        // What the window's first reads bring, sent together: the two phrase lists in code
        // order and the password flags.
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        {
            // The inner scope closes this connection before the window opens and does its own
            // reading.
            db::Connection c = f.open();
            // The first element names std::tuple and so fixes the type the other braced rows are
            // built as. P2 is stored before P1, so the expected order 分色, 打樣 can come only from
            // sorting by code and not from the order of insertion. P4 has a category that belongs
            // to neither list and must show up in neither.
            for (const auto& [code, category, text] :
                 {std::tuple{"P2", "O-工作內容", "打樣"}, {"P1", "O-工作內容", "分色"}, {"P3", "I-成品規格", "A4"}, {"P4", "X-其他", "無關"}})
                c.exec(R"(insert into "片語資料" ("代號","類別","內容") values (?, ?, ?))", {code, category, text});
            c.exec(R"(insert into "密碼檔" ("製版儲存","批價") values ('hash', ''))");
            c.exec(R"(update "製版資料" set "圖解" = null)");
        }
        // Both flags start as the opposite of what the stored row says: a hash for saving gives
        // true, an empty pricing entry gives false. The checks below therefore pass only if the
        // opening really set both.
        orvane::SavePasswordSet = false;
        orvane::PricingPasswordSet = true;
        auto w = recordtest::openWindow<frmJobdesk>();
        auto items = [](const QComboBox* b) {
            QStringList l;
            for (int i = 0; i < b->count(); ++i)
                l << b->itemText(i);
            return l;
        };
        QCOMPARE(items(w->cbo工作內容), (QStringList{"分色", "打樣"}));
        QCOMPARE(items(w->cbo成品規格), QStringList{"A4"});
        QVERIFY(orvane::SavePasswordSet);
        QVERIFY(!orvane::PricingPasswordSet);
        // The flag outlives this test; left true it would carry over into later ones, among them
        // the test that saves a job.
        orvane::SavePasswordSet = false;
    }

    // A job stored without a layout reads as "一模": the opening writes nothing into the
    // stored jobs, the window shows the default, and a save stores what it showed.
    void storedLayoutReadsAsShown_data()
    {
        // The value brings its own quotes, or is the bare word null, because arg() pastes it into
        // the statement text instead of binding it.
        QTest::addColumn<QString>("stored"); // SQL literal
        QTest::addColumn<QString>("shown");
        QTest::newRow("null") << QStringLiteral("null") << QStringLiteral("一模");
        QTest::newRow("empty") << QStringLiteral("''") << QStringLiteral("一模");
        QTest::newRow("a layout") << QStringLiteral("'四模'") << QStringLiteral("四模");
    }
    void storedLayoutReadsAsShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        f.store(QStringLiteral("113120002"));
        {
            db::Connection c = f.open();
            c.exec(QStringLiteral(R"(update "製版資料" set "圖解" = %1)").arg(stored));
        }
        // Counts the jobs whose layout still equals the stored literal, leaving out one job
        // number. A plain = with null is never true in SQL, so both sides turn null into '-'; an
        // empty text stays '' and is thus told apart from null.
        const QString unchanged =
            QStringLiteral(R"(select count(*) from "製版資料" where coalesce("圖解", '-') = coalesce(%1, '-') and "工單單號" <> ?)")
                .arg(stored);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        // The empty key excludes neither job, so 2 means that opening the window changed no
        // layout. After the save the same query leaves out the saved job and must still find the
        // other one.
        QCOMPARE(f.scalar(unchanged, {QString()}).toInt(), 2);
        QCOMPARE(w->cbo圖解->currentText(), shown);
        // isHidden() reports only a widget's own hidden state. A drawing on a tab page that is not
        // in front still counts as shown here, which isVisible() would deny.
        QVERIFY(!w->pic圖解[jobdesk::DiagramIndex(shown)]->isHidden());
        // The answers are queued before the save because the boxes come up while
        // DispatchToolbarButton is still running. Pending 0 afterwards proves that both were
        // asked.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        w->DispatchToolbarButton(QStringLiteral("save"));
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(f.scalar(QStringLiteral(R"(select "圖解" from "製版資料" where "工單單號" = ?)"), {w->CurrentKey()}).toString(),
                 shown);
        // The other job keeps what it had.
        QCOMPARE(f.scalar(unchanged, {w->CurrentKey()}).toInt(), 1);
    }

    void windowDrawsTheLayout()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        {
            db::Connection c = f.open();
            c.exec(R"(update "製版資料" set "圖解" = null)");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        // A job without a layout shows the default one.
        QCOMPARE(w->cbo圖解->currentText(), QStringLiteral("一模"));
        // Every row of the drop-down leaves room around its name.
        QCOMPARE(w->cbo圖解->count(), 10);
        // A row must be at least 6 pixels higher than the font: with a font 16 pixels high, 22 or
        // more.
        for (int i = 0; i < w->cbo圖解->count(); ++i)
            QVERIFY2(w->cbo圖解->view()->sizeHintForRow(i) >= w->cbo圖解->fontMetrics().height() + 6, qPrintable(w->cbo圖解->itemText(i)));
        QVERIFY(!w->pic圖解[0]->isHidden());
        // The text is set as if typed, without choosing a row, so the drawing has to follow the
        // edit text and not just the selected index.
        w->cbo圖解->setEditText(QStringLiteral("八模"));
        QVERIFY(!w->pic圖解[7]->isHidden());
        // Exactly one drawing may show; 八模 is index 7, and the default's drawing at index 0 must
        // have gone.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(w->pic圖解[i]->isHidden(), i != 7);
        // Clearing the box hides every drawing. The default is put in when a stored job is read,
        // not when the text is emptied on screen.
        w->cbo圖解->setEditText(QString());
        for (QWidget* p : w->pic圖解)
            QVERIFY(p->isHidden());

        // The printing size is copied to the paper size; letters stay out of the paper box.
        edit(w.get(), "txt印刷尺寸1")->setText(QStringLiteral("31 "));
        QCOMPARE(edit(w.get(), "txt紙大1")->text(), QStringLiteral("31"));
        edit(w.get(), "txt紙大1")->setFocus();
        QTest::keyClicks(edit(w.get(), "txt紙大1"), QStringLiteral("x5"));
        // Only the last character and the absence of x are checked, so the result holds whether
        // focus selected the old text, giving "5", or left it, giving "315".
        QCOMPARE(edit(w.get(), "txt紙大1")->text().right(1), QStringLiteral("5"));
        QVERIFY(!edit(w.get(), "txt紙大1")->text().contains(u'x'));
    }

    void plateMaterialAndStock()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"))});
        {
            db::Connection c = f.open();
            QCOMPARE(jobdesk::ReadPlateStock(c, QStringLiteral("P02")).stock, QStringLiteral("20"));
            // An unknown plate code yields the text "0", not an empty string or an error.
            QCOMPARE(jobdesk::ReadPlateStock(c, QStringLiteral("ZZ")).safety, QStringLiteral("0"));
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        grid::SheetGrid* g = w->fml明細;
        QCOMPARE(testing::continuedColumns(g), (QStringList{"類別", "輸出尺寸", "拼版方式", "版材", "註"}));
        // The k constants are one lower than the grid's column numbers, hence the + 1 wherever a
        // cell is addressed.
        const int plate = jobdesk::kPlate + 1, note = jobdesk::kNote + 1, code = jobdesk::kPlateCode + 1;

        // An exact specification typed into the line is found without a window.
        g->setCurrentCell(2, plate);
        g->setCellText(2, plate, QStringLiteral("CTP 745"));
        {
            // No dialog is queued here: the exact text must be resolved without one.
            testing::ModalDriver none;
            // click() does nothing on a disabled button, so the button is enabled before each use.
            w->scmd輔助->setEnabled(true);
            w->scmd輔助->click();
        }
        QCOMPARE(g->cellText(2, note), QStringLiteral("柯達"));
        QCOMPARE(g->cellText(2, code), QStringLiteral("P02"));
        QCOMPARE(g->currentCol(), note);   // moved on as after Enter

        // A beginning opens the window with it; the choice is written whole.
        g->setCurrentCell(1, plate);
        g->setCellText(1, plate, QStringLiteral("PS"));
        {
            testing::ModalDriver dialogs;
            dialogs.next(QStringLiteral("frm版材輔助視窗"), chooseFirstRow);
            w->scmd輔助->setEnabled(true);
            w->scmd輔助->click();
        }
        QCOMPARE(g->cellText(1, plate), QStringLiteral("PS版 1030"));
        QCOMPARE(g->cellText(1, note), QStringLiteral("富士"));
        // No choice leaves the line as it is.
        {
            testing::ModalDriver dialogs;
            dialogs.reject(QStringLiteral("frm版材輔助視窗"));
            // The typed text is neither undone nor cleared after the rejection, and the line keeps
            // its plate code P01 although "QQ" names no such material.
            g->setCellText(1, plate, QStringLiteral("QQ"));
            w->scmd輔助->setEnabled(true);
            w->scmd輔助->click();
        }
        QCOMPARE(g->cellText(1, plate), QStringLiteral("QQ"));
        QCOMPARE(g->cellText(1, code), QStringLiteral("P01"));

        // The stock panel follows the plate column and the hidden count column.
        g->setCurrentCell(2, plate);
        // Called directly, so these checks don't depend on the grid reporting the move itself;
        // plateStockAfterAPick covers that path.
        g->onSelChange();
        QVERIFY(!w->pic版材數->isHidden());
        QCOMPARE(w->lbl規格->text(), QStringLiteral("CTP 745"));
        QCOMPARE(w->lbl目前庫存->text(), QStringLiteral("20"));
        QCOMPARE(w->lbl安全存量->text(), QStringLiteral("2"));
        g->setCurrentCell(2, note);
        g->onSelChange();
        QVERIFY(w->pic版材數->isHidden());
        // The cell still reads "CTP 745", yet the stock drops from 20 to 0 once the code is gone:
        // the figures are looked up by plate code, not by the visible text.
        g->setCellText(2, code, QString());
        g->setCurrentCell(2, jobdesk::kPlateCount + 1);
        g->onSelChange();
        QVERIFY(!w->pic版材數->isHidden());
        QCOMPARE(w->lbl目前庫存->text(), QStringLiteral("0"));
        QCOMPARE(boxes.pending(), 0);
    }

    // Picked by F9 as a clerk does it, in the cell of a new line: the stock panel shows the
    // picked material's figures at once.
    void plateStockAfterAPick()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"))});
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        grid::SheetGrid* g = w->fml明細;
        const int plate = jobdesk::kPlate + 1;
        g->setFocus(Qt::MouseFocusReason);
        g->setCurrentCell(2, plate);
        // Moving to the cell is enough to show the panel, and a new line without a code starts at
        // 0. This is the state the pick has to replace.
        QVERIFY(!w->pic版材數->isHidden());
        QCOMPARE(w->lbl目前庫存->text(), QStringLiteral("0"));
        testing::type(g, QStringLiteral("CT"));
        {
            testing::ModalDriver dialogs;
            dialogs.next(QStringLiteral("frm版材輔助視窗"), chooseFirstRow);
            // F9 goes to whatever holds the focus after typing, which may be a cell editor and not
            // the grid.
            testing::press(QApplication::focusWidget(), Qt::Key_F9);
            QCOMPARE(dialogs.pending(), 0);
        }
        QCOMPARE(g->cellText(2, plate), QStringLiteral("CTP 745"));
        // The current cell isn't moved and onSelChange isn't called here, so the pick itself has
        // to refresh the panel.
        QVERIFY(!w->pic版材數->isHidden());
        QCOMPARE(w->lbl規格->text(), QStringLiteral("CTP 745"));
        QCOMPARE(w->lbl目前庫存->text(), QStringLiteral("20"));
        QCOMPARE(w->lbl安全存量->text(), QStringLiteral("2"));
    }

    void phraseAndRegisterMarkPickers()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        {
            db::Connection c = f.open();
            // 25 Big5 bytes: twelve two-byte characters and a letter.
            c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('M01','M-校對方式','一二三四五六七八九十甲乙A'))");
            c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('T01','T-格式','PDF'))");
            c.exec(R"(insert into "Markchart" ("開數","公分") values ('菊八','0.3'))");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        struct Case {
            const char* button;
            const char* box;
            const char* expected;
        };
        // The 25-byte phrase comes back as its first ten characters, 20 bytes in Big5; 甲乙A is cut
        // off, in both boxes. The register mark brings the 公分 value 0.3, not the 開數 it is listed
        // under.
        const Case cases[] = {
            {"scmd校對方式", "txt校對方式", "一二三四五六七八九十"},
            {"scmd校對方式2", "txt校對方式2", "一二三四五六七八九十"},
            {"scmd格式", "txt格式", "PDF"},
            {"scmd十字線", "txt十字線", "0.3"},
        };
        for (const Case& c : cases) {
            testing::ModalDriver dialogs;
            // No window name is given, so the same step serves the different pickers.
            dialogs.next(chooseFirstRow);
            auto* b = w->findChild<QToolButton*>(QString::fromUtf8(c.button));
            QVERIFY2(b, c.button);
            b->click();
            QCOMPARE(edit(w.get(), c.box)->text(), QString::fromUtf8(c.expected));
        }
        // No choice keeps the box.
        {
            // The box still holds "PDF" from the loop above, which is what a rejected picker must
            // leave in place.
            testing::ModalDriver dialogs;
            dialogs.reject();
            w->findChild<QToolButton*>(QStringLiteral("scmd格式"))->click();
        }
        QCOMPARE(edit(w.get(), "txt格式")->text(), QStringLiteral("PDF"));
        // The lookahead leaves out the staff and customer buttons. Adding or removing another tool
        // button whose name starts with scmd changes this count.
        QCOMPARE(w->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^scmd(?!員工|客戶)"))).size(), 12);
    }

    void typedKeys()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        struct Case {
            // The tab page to bring forward first, or -1 to leave the tabs alone. A box on a page
            // that is not in front can't take the focus.
            int page;
            const char* box;
            const char* typed;
            const char* expected;
        };
        // Number boxes drop letters but keep the decimal point, so "a1.5" becomes "1.5"; the date
        // box turns "1a2" into "12". A staff name is raised to capitals. The customer's order
        // number and txtDPI take the keys unchanged, so "a300" stays.
        const Case cases[] = {
            {1, "txt彩色頁數", "a1.5", "1.5"}, {1, "txtMO", "2x", "2"},        {1, "txt內附樣張", "b3", "3"},
            {1, "txt員工姓名0", "ab", "AB"},   {-1, "txt客戶單號", "po1", "po1"}, {2, "txtDPI", "a300", "a300"},
            {3, "txt紙大2", "x5.5", "5.5"},    {-1, "txt收件日期", "1a2", "12"},
        };
        for (const Case& c : cases) {
            if (c.page >= 0)
                w->tab工單明細->setCurrentIndex(c.page);
            QLineEdit* e = edit(w.get(), c.box);
            e->clear();
            e->setFocus();
            // Real key events are needed, since setText() would hand over the whole text without
            // passing through the key handling under test.
            QTest::keyClicks(e, QString::fromUtf8(c.typed));
            QCOMPARE(e->text(), QString::fromUtf8(c.expected));
        }
    }

    void focusSelectsAllButCodesAndRemarks()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        const struct {
            int page;
            const char* box;
            bool selects;
        } cases[] = {{-1, "txt印件名稱", true}, {1, "txt員工姓名1", true}, {1, "txt員工代號1", false}, {4, "txt備註", false}};
        for (const auto& c : cases) {
            if (c.page >= 0)
                w->tab工單明細->setCurrentIndex(c.page);
            QLineEdit* e = edit(w.get(), c.box);
            // The box needs some text, as an empty one never reports a selection. Deselecting then
            // makes sure that a selection found later comes from the focus.
            e->setText(QStringLiteral("ABC"));
            e->deselect();
            e->setFocus();
            // Lets a selection that is posted to the event loop on focus take place before the
            // check.
            QCoreApplication::processEvents();
            QCOMPARE(e->hasSelectedText(), c.selects);
        }
    }

    void customerReplacesStaffRows()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        QCOMPARE(edit(w.get(), "txt員工代號1")->text(), QString());
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("A01"));
        w->ChooseCustomer(false);
        QCOMPARE(edit(w.get(), "txt員工姓名1")->text(), QStringLiteral("李業務"));
        QCOMPARE(edit(w.get(), "txt員工代號2")->text(), QStringLiteral("E03"));
        // A customer without staff of its own empties both rows.
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("小林彩印"));
        w->ChooseCustomer(false);
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("B02"));
        // Both rows must be blank; otherwise the staff brought by A01 would stay on a job that now
        // belongs to B02.
        for (const char* b : {"txt員工姓名1", "txt員工代號1", "txt員工姓名2", "txt員工代號2"})
            QCOMPARE(edit(w.get(), b)->text(), QString());
        QCOMPARE(w->onScreen().taxRate, 0.0);

        // Enter in an empty staff name box does nothing (no window).
        edit(w.get(), "txt員工姓名3")->clear();
        {
            testing::ModalDriver none;
            w->ChooseStaff(3, false);
        }
    }
};

// Starts a QApplication, which the widgets need, and runs the slots. The moc file is included
// after it because a Q_OBJECT class declared in a .cpp has no header for its generated code to
// include.
QTEST_MAIN(TestJobdeskDetails)
#include "tst_jobdesk_details.moc"
