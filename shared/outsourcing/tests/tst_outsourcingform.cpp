// The outsourcing template through an instance of its own kind: a typed 金額 with tax on
// it, the whole amount on the first purchase line, and a 製版流程 step-4 posting. The same
// skeleton saves, edits and deletes it as it does Exposeout.
#include "shared/outsourcing/outsourcingform.h"
#include "shared/outsourcing/stepmark.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"

#include <QLabel>
#include <QtTest>

using namespace orvane;
using recordtest::edit;
using testing::MsgResponder;

namespace {

// Pinned so that the default date, the 11512 at the front of new numbers and the stamp 12/17-14:05
// on a job can be compared as literals.
const QDateTime kNow(QDate(2026, 12, 17), QTime(14, 5)); // ROC 1151217

OutsourcingSpec stepFourSpec()
{
    OutsourcingSpec s;
    s.program = QStringLiteral("Stepout");
    s.objectName = QStringLiteral("frmStepout");
    s.headerTable = QStringLiteral("電腦外發資料");
    s.lineTable = QStringLiteral("電腦外發明細");
    // Month numbering with four digits: on 1151217 the prefix is 11512 and the first order becomes
    // 115120001.
    s.numbering = {s.headerTable, QStringLiteral("單號"), DocumentNumbering::Prefix::Month, 4,
                   QStringLiteral("取得單號流水號錯誤")};
    s.process = QStringLiteral("電腦");
    s.purchaseRemark = QStringLiteral("電腦外發 ");
    auto text = [](const char* heading, int limit) {
        OutsourcingColumn c;
        c.heading = QString::fromUtf8(heading);
        c.limit = limit;
        c.continueEdit = true;
        return c;
    };
    OutsourcingColumn settled = text("結案", 1);
    settled.keys = OutsourcingColumn::Keys::UpperFlag;
    settled.settledFlag = true;
    s.grid.columns = {text("工單單號", 9), text("印件名稱", 100), text("工作內容", 50), text("成品規格", 20),
                      text("頁數", 10),   text("裝釘方式", 20), text("備註", 50),     settled};
    // The same eight names in the same order as the grid's headings. Grid columns count from 1 and
    // a line's values from 0, so column 1, 工單單號, is line.value(0) and column 8, 結案, is
    // line.value(7).
    s.lineColumns = {"工單單號", "印件名稱", "工作內容", "成品規格", "頁數", "裝釘方式", "備註", "結案"};
    s.queryFrom = QStringLiteral(R"("電腦外發資料" h inner join "廠商資料" v on v."廠商代號" = h."廠商代號")");
    s.conditions = {{QStringLiteral("單　　號"), QStringLiteral("單　　號:"), 10, {QStringLiteral(R"(h."單號")")}}};
    s.queryDateColumn = QStringLiteral(R"(h."日期")");
    s.listColumns = {{QStringLiteral(R"(h."單號")"), QStringLiteral("單號"), 1000},
                     {QStringLiteral(R"(h."單號")"), QStringLiteral("H單號"), 0}};
    s.queryOrder = QStringLiteral(R"(h."單號" desc)");
    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    return s;
}

class frmStepout : public OutsourcingForm {
public:
    frmStepout() : OutsourcingForm(stepFourSpec())
    {
        addNumberBox({120, 150, 1000, 330}, {1140, 120, 1500, 360});
        addDateBox({7260, 150, 1000, 330}, {8280, 120, 1200, 360});
        addVendorBoxes({120, 630, 1000, 330}, {1140, 600, 1140, 360}, {2310, 600, 330, 360}, {2700, 600, 1800, 360});
        addEmployeeBoxes(QStringLiteral("外發人員:"), {5700, 630, 1000, 330}, {6720, 600, 1140, 360},
                         {7890, 600, 330, 360}, {8280, 600, 1500, 360});
        addRemarkBox({120, 1110, 1000, 330}, {1140, 1080, 6000, 360});
        addAmountBox({7260, 1110, 1000, 330}, {8280, 1080, 1200, 360}, true);
        addLinesGrid({120, 1620, 11160, 4560}, {120, 6300, 1320, 420}, {1560, 6300, 1320, 420});
    }

protected:
    // Runs for a stored line being taken back as well as for a new line being posted. Step 4 is
    // switched on by Posting::Flag together with 結案 Y; a flag with N and a take-back both pass
    // false. Thus J1 with Y gets H and the time, while J2 with N keeps N and no time.
    void postLine(db::Connection& conn, const QStringList& line, Posting p) override
    {
        MarkJobStep(conn, line.value(0), 4, p == Posting::Flag && TrimBlanks(line.value(7)) == u"Y");
    }
};

// A temporary database for one test function, with a vendor, an employee and two jobs. The data
// member is built before the constructor's body runs, so the connection string is ready when ctx
// takes it; a window must be opened after that.
struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        ctx.ConnectionString = data.connectionString();
        SetGridColors();
        db::Connection c = data.open();
        // The phone is stored with blanks round it, so 02-1111 in the window and in the purchase
        // proves the trimming. The rate 5 is what puts tax on the typed amount.
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","發票稅率") values ('V01','大華',' 02-1111 ','5'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        for (const char* job : {"J1", "J2"})
            c.exec(R"(insert into "製版流程" ("工單單號","完工4") values (?, 'N'))", {QString::fromUtf8(job)});
    }
    QVariant scalar(const char* sql, const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(QString::fromUtf8(sql), p);
    }
    // Joins mark and time with a bar: a job sent out reads H|12/17-14:05, one taken back N|
    // because its time is empty. The job must exist, since first() is taken without a check.
    QString mark(const char* job) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(R"(select "完工4", "完成4" from "製版流程" where "工單單號" = ?)", {QString::fromUtf8(job)});
        return r.first().text(0) + QStringLiteral("|") + r.first().text(1);
    }
};

// Cells set by code bypass the typing path, so the row is made current and afterFill called;
// LineCount is expected to count the row afterwards. Rows start at 1 and are filled from the top.
void fillLine(frmStepout& w, int row, const QString& job, const QString& name, const QString& settled)
{
    w.fml明細->setCellText(row, 1, job);
    w.fml明細->setCellText(row, 2, name);
    w.fml明細->setCellText(row, 8, settled);
    w.fml明細->setCurrentCell(row, 1);
    w.lines().afterFill();
}

void chooseVendor(frmStepout& w)
{
    QLineEdit* v = edit(&w, "txt廠商代號");
    v->setFocus();
    v->setText(QStringLiteral("V01"));
    testing::press(v, Qt::Key_Return);
}

} // namespace

class TestOutsourcingForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ConnectWindowLayer(); }
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    // One order goes through its whole life in one window: added with an amount, edited with a
    // line removed, edited to no amount, deleted. Each stage starts from the rows the one before
    // left, so their order matters.
    void savesEditsAndDeletesThroughTheSkeleton()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmStepout>();
        QCOMPARE(w->FormMode(), kModeAdd);
        QVERIFY(edit(w.get(), "txt單號")->isReadOnly());
        QCOMPARE(edit(w.get(), "txt日期")->text(), QStringLiteral("1151217"));
        chooseVendor(*w);
        QCOMPARE(QApplication::focusWidget(), edit(w.get(), "txt日期"));
        QCOMPARE(w->VendorPhone(), QStringLiteral("02-1111"));
        QLineEdit* e = edit(w.get(), "txt員工代號");
        e->setFocus();
        e->setText(QStringLiteral("E01"));
        testing::press(e, Qt::Key_Return);
        QCOMPARE(w->lbl員工姓名->text(), QStringLiteral("王小明"));
        // 330 at 5 % is 16.5 of tax and 346.5 in total; whole amounts are stored, hence 17 and 347
        // below.
        edit(w.get(), "txt金額")->setText(QStringLiteral("330"));
        fillLine(*w, 1, QStringLiteral("J1"), QStringLiteral("月曆"), QStringLiteral("Y"));
        fillLine(*w, 2, QStringLiteral("J2"), QStringLiteral("海報"), QStringLiteral("N"));
        QCOMPARE(w->LineCount(), 2);

        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        QCOMPARE(w->FormMode(), kModeEdit);
        QCOMPARE(w->CurrentKey(), QStringLiteral("115120001"));
        QCOMPARE(w->PurchaseNumber, QStringLiteral("115120001"));
        // The header, the purchase at 5 %: 330 → 17 / 347, the whole amount on line 1.
        QCOMPARE(f.scalar(R"(select "員工姓名" from "電腦外發資料" where "單號" = '115120001')").toString(),
                 QStringLiteral("王小明"));
        db::Connection c = f.data.open();
        const db::Rows p = c.query(R"(select "合計", "稅額", "總計", "已付金額", "流程", "外發單號", "備註", "聯絡電話",)"
                                   R"( "入庫", "交貨日期" from "採購資料")");
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.first().number(0), 330.0);
        QCOMPARE(p.first().number(1), 17.0);
        QCOMPARE(p.first().number(2), 347.0);
        QCOMPARE(p.first().number(3), 0.0);
        QCOMPARE(p.first().text(4), QStringLiteral("電腦"));
        QCOMPARE(p.first().text(6), QStringLiteral("電腦外發 115120001"));
        QCOMPARE(p.first().text(7), QStringLiteral("02-1111"));
        QVERIFY(p.first().value(8).isNull());
        QVERIFY(p.first().value(9).isNull());
        const db::Rows pl = c.query(R"(select "物料名稱", "數量", "單價", "小計", "序" from "採購明細" order by "序")");
        QCOMPARE(pl.size(), 2);
        QCOMPARE(pl[0].text(0), QStringLiteral("月曆"));
        QCOMPARE(pl[0].number(1), 1.0);
        QCOMPARE(pl[0].number(3), 330.0);
        QCOMPARE(pl[1].number(1), 0.0);
        QCOMPARE(pl[1].number(3), 0.0);
        QCOMPARE(f.mark("J1"), QStringLiteral("H|12/17-14:05"));
        QCOMPARE(f.mark("J2"), QStringLiteral("N|"));

        // An edit: line 1 removed, the purchase rewritten under the same number, not doubled.
        w->fml明細->setCurrentCell(1, 1);
        // With row 1 gone, 海報 (J2) moves up into its place, which is why the next write to row 1,
        // column 8 settles J2 and not J1.
        w->lines().cmd刪除_Click();
        QCOMPARE(w->LineCount(), 1);
        w->fml明細->setCellText(1, 8, QStringLiteral("Y"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
        QCOMPARE(f.scalar(R"(select "採購單號" from "電腦外發資料")").toString(), QStringLiteral("115120001"));
        QCOMPARE(f.scalar(R"(select count(*) from "採購明細")").toInt(), 1);
        // J1 is no longer in the grid, so its mark can come off only through the stored lines,
        // which the save takes back before posting the new ones.
        QCOMPARE(f.mark("J1"), QStringLiteral("N|"));
        QCOMPARE(f.mark("J2"), QStringLiteral("H|12/17-14:05"));

        // The amount down to 0: no purchase, 採購單號 Null.
        edit(w.get(), "txt金額")->setText(QStringLiteral("0"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
        QVERIFY(f.scalar(R"(select "採購單號" from "電腦外發資料")").isNull());

        // The delete takes the marks back and leaves nothing.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.mark("J2"), QStringLiteral("N|"));
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發明細")").toInt(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發資料")").toInt(), 0);
    }

    // Grid and database disagree about the job on purpose: the window is loaded with J1, then the
    // stored line is moved to J2. Taking marks back by the grid would leave J2 at H.
    void anEditTakesBackWhatIsStoredNotWhatWasShown()
    {
        Fixture f;
        {
            db::Connection c = f.data.open();
            c.exec(R"(insert into "電腦外發資料" ("單號","廠商代號","日期","金額") values ('115120001','V01','1151217',0))");
            c.exec(R"(insert into "電腦外發明細" ("工單單號","結案","單號","序") values ('J1','Y','115120001',1))");
            MarkJobStep(c, QStringLiteral("J1"), 4, true);
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmStepout>();
        w->EnterEditMode();
        QCOMPARE(w->LineCount(), 1);
        // Meanwhile another workstation moved the order onto J2.
        {
            db::Connection c = f.data.open();
            c.exec(R"(update "電腦外發明細" set "工單單號" = 'J2')");
            MarkJobStep(c, QStringLiteral("J2"), 4, true);
        }
        // The row still shows J1. On saving, the stored J2 is reset and J1 posted with N, so both
        // marks end at N|.
        w->fml明細->setCellText(1, 8, QStringLiteral("N"));
        // The save asks about that change; 是 writes over it.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes)
            .answer(ui::Answer::Yes)
            .expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QVERIFY(boxes.texts().at(boxes.count() - 2).startsWith(QStringLiteral("這筆資料在您修改期間已被其他工作站變更。")));
        QCOMPARE(f.mark("J2"), QStringLiteral("N|"));
        QCOMPARE(f.mark("J1"), QStringLiteral("N|"));

        // A header deleted meanwhile: the edit updates nothing and fails, rolled back.
        {
            db::Connection c = f.data.open();
            // The lines are left in place, so the count of 1 at the end shows that the failed save
            // removed none of them.
            c.exec(R"(delete from "電腦外發資料")");
        }
        w->fml明細->setCellText(1, 8, QStringLiteral("Y"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.mark("J1"), QStringLiteral("N|"));
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發明細")").toInt(), 1);
    }

    // The same refusal is reached at two points: through PaymentLocked, set when the order is
    // displayed, and through a check within the save for a payment that came in since.
    void aPaymentRefusesBeforeAnyQuestionAndInsideTheSave()
    {
        Fixture f;
        {
            db::Connection c = f.data.open();
            c.exec(R"(insert into "電腦外發資料" ("單號","廠商代號","金額","採購單號") values ('115120001','V01',100,'115120009'))");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmStepout>();
        w->EnterEditMode();
        QVERIFY(!w->PaymentLocked);
        // The payment is written after the display: the save's own check refuses.
        {
            db::Connection c = f.data.open();
            c.exec(R"(insert into "付款銷帳明細" ("採購單號","序","付款單號") values ('115120009', 1, 'P1'))");
        }
        const QString locked = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
        // PaymentLocked is still false here, so the question comes first and the refusal follows
        // the 是.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(locked);
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("警告"));
        // Shown again: refused before any question.
        w->EnterEditMode();
        QVERIFY(w->PaymentLocked);
        // One refusal for F8 and one for F3, with no question queued before either.
        boxes.expect(locked).expect(locked);
        testing::press(w.get(), Qt::Key_F8);
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.scalar(R"(select count(*) from "電腦外發資料")").toInt(), 1);
    }
};

// QTEST_MAIN sets up a widget application, which the windows need; the .moc is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOutsourcingForm)
#include "tst_outsourcingform.moc"
