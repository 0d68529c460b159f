// Sepout over the step-order form: the job fill of its grid with the separation columns, the
// save with its purchase and step marks, an order of Compout's under the same number kept
// apart, and the printed form.
#include "shared/outsourcing/tests/stepfixture.h"

#include "programs/sepout/frmsepout.h"

#include "shared/recordform/program.h"

#include "platform/grid/sheetgrid.h"
#include "shared/testing/documents.h"

#include <QLabel>
#include <QTableView>
#include <QtTest>

using sepout::frmSepout;

using namespace orvane;
using namespace steptest;
using testing::MsgResponder;

namespace {

// What Compout leaves of its order 115120001 for J2: the order, its line, its purchase and
// the step mark of step 4.
void putComputerOrder(const StepFixture& f)
{
    // The purchase rows carry 流程 '電腦' beside the order number. That column is what distinguishes
    // them from Sepout's purchase rows with the same 外發單號.
    db::Connection c = f.open();
    c.exec(R"(insert into "電腦外發資料" ("單號","廠商代號","日期","金額") values ('115120001','V01','1151217',330))");
    c.exec(R"(insert into "電腦外發明細" ("工單單號","印件名稱","單號","序") values ('J2','海報','115120001',1))");
    c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","採購日期","流程","外發單號") values ('115120001','V01','1151217','電腦','115120001'))");
    c.exec(R"(insert into "採購明細" ("採購單號","序","物料名稱","流程","外發單號") values ('115120001',1,'海報','電腦','115120001'))");
    c.exec(R"(update "製版流程" set "完工4" = 'H', "完成4" = '12/17-09:30' where "工單單號" = 'J2')");
}

} // namespace

// Three of the tests open the window over a StepFixture of their own; printedForm prints straight
// from SepoutSpec() without opening it.
class TestSepout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ConnectWindowLayer(); }
    // The clock is pinned before each test because the step marks are compared with the literal
    // time 12/17-09:30.
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    void fillsColumnsFourAndFive()
    {
        StepFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmSepout>();
        // The quantity and DPI columns are missing from this list because the spec creates them
        // with continueEdit false.
        QCOMPARE(testing::continuedColumns(w->fml明細), (QStringList{"工單單號", "印件名稱", "工作內容", "備註"}));
        QCOMPARE(w->lbl彩色分色->text(), QStringLiteral("彩色分色"));
        QVERIFY(typeJob(*w, 1, "J1"));
        // Typing the job number alone fills name, work content, colour quantity 5 and DPI 350. The
        // black-and-white pair stays empty, since SepoutLayout() does not list it.
        QCOMPARE(rowText(*w, 1), (QStringList{"J1", "月曆", "排版", "5", "350", "", "", "", "Y"}));
        w->fml明細->setCellText(1, sepout::黑白數量, QStringLiteral("2"));
        chooseVendor(*w);
        // The expected message is registered before the key press, because the box appears while
        // F8 is being handled.
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        // Joins one filled and one typed value, so a single comparison shows that both pairs
        // reached their own database columns despite the equal headings.
        QCOMPARE(f.scalar(R"(select "彩色DPI" || '/' || "黑白數量" from "分色外發明細")").toString(), QStringLiteral("350/2"));
        QCOMPARE(f.mark("J1", 2), QStringLiteral("H|12/17-09:30"));
        // Step 4 of the same job must stay unmarked: the save may mark step 2 only.
        QCOMPARE(f.mark("J1", 4), QStringLiteral("N|"));
    }

    // Blue captions, white name labels, the grid inside its place, the drawn height, and
    // each red group caption over its pair of columns.
    void looksAsDrawn()
    {
        StepFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmSepout>();
        testing::keepGrab(w.get(), QStringLiteral("sepout"));
        const QStringList faults = lookFaults(*w, {11910, 8205});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
        // Gives the rectangle from the top left of the first column's cell to the bottom right of
        // the last one's, in recordPanel coordinates, so that it can be compared with the label's
        // geometry.
        auto span = [&](int first, int last) {
            QWidget* port = w->fml明細->view()->viewport();
            const QRect a = w->fml明細->cellRect(1, first), b = w->fml明細->cellRect(1, last);
            return QRect(port->mapTo(w->recordPanel(), a.topLeft()), port->mapTo(w->recordPanel(), b.bottomRight()));
        };
        const std::pair<QLabel*, QRect> groups[] = {{w->lbl彩色分色, span(sepout::彩色數量, sepout::彩色DPI)},
                                                    {w->lbl黑白掃描, span(sepout::黑白數量, sepout::黑白DPI)}};
        for (const auto& [label, columns] : groups) {
            // The middle only has to fall between the pair's outer edges; exact centring is not
            // demanded, so rounding in the placement does not fail the test.
            const int middle = label->geometry().center().x();
            QVERIFY2(middle > columns.left() && middle < columns.right(), qPrintable(label->objectName()));
            QVERIFY(label->geometry().bottom() < w->fml明細->y());
        }
    }

    void keepsComputerOrdersOfOneNumberApart()
    {
        StepFixture f;
        MsgResponder boxes;
        // The other program's order has to exist before the window saves its own, so that the two
        // meet under one number.
        putComputerOrder(f);
        auto s = recordtest::openWindow<frmSepout>();
        saveOrder(*s, boxes, "J1");
        // Two purchase headers now share 外發單號 115120001: the one inserted for 電腦 and the one this
        // save made.
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料" where "外發單號" = '115120001')").toInt(), 2);
        // The boxes are listed in the order they appear. The last one comes up because the deleted
        // order was the only Sepout order, which leaves the window without a record.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(s.get(), Qt::Key_F3);
        // Only the 電腦 purchase may survive the delete. Its single line, its order and the step 4
        // mark of J2 are checked next, so a delete that went by the number alone would be caught.
        QCOMPARE(f.scalar(R"(select "流程" from "採購資料")").toString(), QStringLiteral("電腦"));
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 1);
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發資料")").toInt(), 1);
        QCOMPARE(f.mark("J2", 4), QStringLiteral("H|12/17-09:30"));
    }

    void printedForm()
    {
        StepFixture f;
        putOrderToPrint(f, "分色");
        const report::Document sep = printOf(f, sepout::SepoutSpec());
        QCOMPARE(sep.pageCount(), 2);
        QCOMPARE(sep.paper, QSize(17008, 7920));
        QCOMPARE(sep.pages[0].text("lbl單別"), QStringLiteral("分色外發單"));
        QCOMPARE(sep.pages[0].text("lbl黑白掃描"), QStringLiteral("黑白掃描"));
        QCOMPARE(sep.pages[0].text("fld金額"), QStringLiteral("330"));
        QCOMPARE(sep.pages[0].text("fld外發備註"), QStringLiteral("急"));
        // The name fld備註 belongs to a detail field that can repeat for each printed line, so the
        // first item of that name is taken.
        QCOMPARE(sep.pages[0].itemsNamed("fld備註").front()->text, QStringLiteral("註"));
    }
};

QTEST_MAIN(TestSepout)
#include "tst_sepout.moc"
