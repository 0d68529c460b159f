// The template's document-window extensions on a small purchase-order instance: opening in
// the add mode, the drawn number, the guards, the copy, the neighbour moves, the query
// boxes and the print panel's report choice, sink and preview.
#include "orderform.h"

#include "platform/report/preview.h"
#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"
#include "shared/recordform/roster.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using testing::press;

namespace {

const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 0)); // ROC 113/03: prefix "11303"

struct Fixture {
    testing::TempDataFolder data;
    // Holds the date still, since drawn numbers and the default query dates follow it: with
    // another month the expected 113030004 and the start date 1130101 would no longer hold.
    orvane::FixedClock clock{kNow};
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
    }
    // 種類 is fixed at 物料, which keptComboAndEmptyTableReturn reads back from the combo. An order
    // counts as not received unless a test passes "Y", and ReceivedRoster leaves such orders out.
    void order(const QString& key, const QString& date, const QString& vendor = QStringLiteral("V1"),
               const QString& received = QStringLiteral("N"), const QString& buyer = QString()) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "採購資料" ("採購單號","採購日期","廠商代號","入庫","業務員名稱","種類") values (?,?,?,?,?,'物料'))",
               {key, date, vendor, received, buyer});
    }
    void line(const QString& key, int seq) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "採購明細" ("物料代號","數量","序","採購單號") values ('M1', 2, ?, ?))", {seq, key});
    }
    // A row here is what makes the order's guard refuse an edit or a deletion. The order number
    // serves as the payment number too, so one argument is enough.
    void payment(const QString& key) const
    {
        db::Connection c = data.open();
        c.exec(R"(insert into "付款銷帳明細" ("採購單號","原資料","序","付款單號") values (?, 'Y', 1, ?))", {key, key});
    }
    // Opens its own connection for the query, so the tests check what was committed and not what a
    // window shows.
    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(sql, p);
    }
};

// Browsing over an instance's own key list.
class ListedForm : public OrderForm {
public:
    QStringList keys;

protected:
    // The list takes the place of the browsing order by date and number. With 113010007 and
    // 113010001 in it, Page Down goes from one to the other, and 113010005 is passed over although
    // it is stored.
    std::optional<QStringList> browseKeys(db::Connection&) override { return keys; }
};

// A roster whose own row query prints only received orders.
class ReceivedRoster : public orvane::RosterLayout {
public:
    explicit ReceivedRoster(const orvane::PrintRequest& request)
        : RosterLayout(request, QStringLiteral("rpt測試"), QStringLiteral("採購資料"), QStringLiteral("採購單號"),
                       QStringLiteral("採購單"), {{QStringLiteral("採購單號"), QStringLiteral("採購單號"), 180, 1500}},
                       [] {
                           // The base class takes the geometry in the initializer list, so a
                           // lambda called on the spot changes the one value and leaves the other
                           // defaults.
                           orvane::RosterGeometry g;
                           g.footerHeight = 0;
                           return g;
                       }())
    {
    }
    orvane::RowQuery rowQuery() const override
    {
        // The base query is wrapped, not rewritten, so the range conditions it holds stay in force
        // and the new condition adds no placeholder to bind. The inner query must yield 入庫, though
        // it is not a printed column, or the outer condition could not name it.
        orvane::RowQuery q = RosterLayout::rowQuery();
        q.sql = QStringLiteral(R"(select * from (%1) as r where "入庫" = 'Y')").arg(q.sql);
        return q;
    }
};

class PrintingForm : public OrderForm {
public:
    // Static because it runs to supply the argument of the base constructor, before there is an
    // object to call it on.
    static orvane::RecordFormSpec printSpec()
    {
        orvane::RecordFormSpec s = orderSpec();
        // Lets a click on 列印 go straight to the print sink, with no print dialog for the test to
        // answer.
        s.options.printWithoutDialog = true;
        return s;
    }
    PrintingForm() : OrderForm(printSpec()) {}

protected:
    // Takes printRequest at the moment of the call, so the roster follows the range chosen in the
    // panel by then.
    std::unique_ptr<report::Layout> makeRoster() override { return std::make_unique<ReceivedRoster>(printRequest()); }
};

} // namespace

class TestRecordFormDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void opensInAddModeOnTheNewestKey();
    void addSaveDrawsTheNumberAndShowsTheNewest();
    void uncommittedSaveDrawsAgain();
    void failedDrawStopsTheSave();
    void engineTroubleIsToldInTheSuitesWords_data();
    void engineTroubleIsToldInTheSuitesWords();
    void guardRefusesBeforeAnyQuestion();
    void guardRunsAgainInTheTransaction();
    void copySaveWritesHeaderAndLines();
    void movesByNeighbour_data();
    void movesByNeighbour();
    void movesOverTheInstancesKeyList();
    void keptComboAndEmptyTableReturn();
    void queryBoxesDropDownAndCodeOrName();
    void longListReadsAsItIsScrolled();
    void printPanelReportsRangesAndSink();
    void previewTellsWhetherPrinted();
};

void TestRecordFormDocuments::opensInAddModeOnTheNewestKey()
{
    Fixture f;
    // Number and date disagree on purpose: 113030001 is dated a day later than 113030002, so
    // ordering by number alone would give the wrong newest order.
    f.order("113030001", "1130302");
    f.order("113030002", "1130301");
    testing::MsgResponder boxes;
    OrderForm w;
    QVERIFY(open(w));
    QCOMPARE(w.FormMode(), orvane::kModeAdd);
    QCOMPARE(w.CurrentKey(), QStringLiteral("113030001")); // newest by date, then number
    // CurrentKey already names the newest order, yet the box stays empty: the new order's number
    // is drawn when it is saved, and the box is locked against typing one.
    QVERIFY(w.keyBox()->text().isEmpty());
    QVERIFY(orvane::fields::isLocked(w.keyBox()));
    QCOMPARE(w.keyBox()->palette().color(QPalette::Base), ui::vbColor(0xC0FFFF));
    // The hooks around the first mode run once each, and in this order.
    QCOMPARE(w.calls, (QStringList{"before first mode", "after first mode:新增"}));
    QCOMPARE(boxes.count(), 0);
}

void TestRecordFormDocuments::addSaveDrawsTheNumberAndShowsTheNewest()
{
    Fixture f;
    // The highest number with the prefix 11303 is 113030003, so the draw gives 113030004. Counting
    // 113020009 as well would give a sequence of 0010.
    f.order("113030003", "1130301");
    f.order("113020009", "1130201"); // an earlier month does not count
    OrderForm w;
    QVERIFY(open(w));
    // Drops the entries made while opening, so the comparison at the end holds the hooks of the
    // save alone.
    w.calls.clear();
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V2"));
    edit(&w, "txt採購日期")->setText(QStringLiteral("1130315"));
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    press(&w, Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
    QCOMPARE(f.scalar(R"(select "廠商代號" from "採購資料" where "採購單號" = '113030004')").toString(), QStringLiteral("V2"));
    QCOMPARE(w.FormMode(), orvane::kModeEdit);
    QCOMPARE(w.CurrentKey(), QStringLiteral("113030004"));
    QCOMPARE(w.keyBox()->text(), QStringLiteral("113030004"));
    // The guard is heard twice: before the record is prepared and checked, and again inside the
    // transaction. "saved" comes last, so a hook there can rely on the stored record.
    QCOMPARE(w.calls, (QStringList{"guard", "prepare", "check", "guard in transaction", "saved"}));
}

void TestRecordFormDocuments::uncommittedSaveDrawsAgain()
{
    Fixture f;
    f.order("113030001", "1130301");
    OrderForm w;
    QVERIFY(open(w));
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V2"));
    // The first save draws 113030002 and fails after the header, before its commit.
    w.linesFail = true;
    {
        // The block ends this responder before the next one is installed for the second save.
        testing::MsgResponder boxes;
        boxes.expect(QStringLiteral("暫時無法寫入"));
        w.SaveRecord();
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
    }
    // The number drawn for the failed save still stands in the box although nothing was committed.
    // It must not be taken for a number that belongs to this order.
    QCOMPARE(w.keyBox()->text(), QStringLiteral("113030002"));
    QCOMPARE(w.FormMode(), orvane::kModeAdd);
    // The header had been written when the lines failed, so a count of 1 shows that it was rolled
    // back with them.
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
    // Meanwhile another workstation stores that number: the next save draws afresh.
    w.linesFail = false;
    f.order("113030002", "1130301");
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w.SaveRecord();
    // Reusing the 113030002 in the box would collide with the other workstation's order. The fresh
    // draw finds that number stored and gives 113030003.
    QCOMPARE(f.scalar(R"(select "廠商代號" from "採購資料" where "採購單號" = '113030003')").toString(), QStringLiteral("V2"));
}

void TestRecordFormDocuments::failedDrawStopsTheSave()
{
    Fixture f;
    OrderForm w;
    QVERIFY(open(w));
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V2"));
    w.drawFails = true;
    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Ok);
    w.SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("取得採購單號流水號錯誤"));
    QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    // A failed draw leaves things as they were: no row, no number in the box, and still the add
    // mode, so the same typing can be saved again.
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
    QVERIFY(w.keyBox()->text().isEmpty());
    QCOMPARE(w.FormMode(), orvane::kModeAdd);
    if (!testing::TempDataFolder::onServer())
        return;
    // A draw refused over a lost server connection: the sentence, the server's text as detail.
    w.drawFails = false;
    // The same kind of failure with another cause: here the box must say that the connection was
    // lost, under the title of the number draw.
    w.drawLosesServer = true;
    boxes.expect(QStringLiteral("與資料庫伺服器的連線中斷了，這次的操作沒有完成，請再試一次。"));
    w.SaveRecord();
    QCOMPARE(boxes.last().title, QStringLiteral("取得採購單號流水號錯誤"));
    QVERIFY2(!boxes.last().detail.isEmpty(), "the server's text is missing");
}

void TestRecordFormDocuments::engineTroubleIsToldInTheSuitesWords_data()
{
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("another workstation writes") << false << QStringLiteral("資料庫正由其他工作站寫入，請稍後再試。");
    QTest::newRow("the server connection breaks off")
        << true << QStringLiteral("與資料庫伺服器的連線中斷了，這次的操作沒有完成，請再試一次。");
}

// The clerk reads the suite's sentence; the engine's own English text is only the box's
// detail. The next save opens a new connection and goes through.
void TestRecordFormDocuments::engineTroubleIsToldInTheSuitesWords()
{
    QFETCH(bool, lost);
    QFETCH(QString, sentence);
    if (lost && !testing::TempDataFolder::onServer())
        QSKIP("a server connection only");
    Fixture f;
    OrderForm w;
    QVERIFY(open(w));
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V2"));
    // Runs in the middle of the save, on the save's own connection, so the trouble comes after the
    // number was drawn and before the commit.
    w.duringLines = [&](db::Connection& conn) {
        if (lost) {
            // The PostgreSQL session ends itself, so the save fails at the latest with its next
            // statement on this connection.
            conn.scalar(QStringLiteral("select pg_terminate_backend(pg_backend_pid())"));
            return;
        }
        // The save holds what it drew from: a second writer drawing a number of the same
        // series times out on it (on the file at its start, for the file's one writer).
        db::Connection other = f.data.open();
        // The save waits in this same thread for the hook to return, so the lock cannot come free
        // meanwhile. The short wait turns that standstill into a quick time-out.
        other.setLockWait(100);
        db::Transaction tx(other);
        // Same table, key column, month prefix and four digits as the order window's own draw, so
        // it meets the same series. The time-out is not caught here: it has to pass through the
        // hook and fail the save.
        orvane::NextDocumentNumber(other, {QStringLiteral("採購資料"), QStringLiteral("採購單號"),
                                           orvane::DocumentNumbering::Prefix::Month, 4, QString()});
    };
    {
        testing::MsgResponder boxes;
        boxes.expect(sentence);
        w.SaveRecord();
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QVERIFY2(!boxes.last().detail.isEmpty(), "the engine's text is missing");
        // The sentence is for the clerk, so the engine's text may stand in the detail but must not
        // be mixed into the message.
        QVERIFY2(!boxes.last().text.contains(boxes.last().detail), qPrintable(boxes.last().text));
    }
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 0);
    // Without this the second save would run into the same trouble again.
    w.duringLines = nullptr;
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    w.SaveRecord();
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
}

void TestRecordFormDocuments::guardRefusesBeforeAnyQuestion()
{
    Fixture f;
    f.order("113030001", "1130301");
    // Recorded before the order is shown, so the display itself finds the payment and sets
    // paymentLocked.
    f.payment("113030001");
    OrderForm w;
    QVERIFY(open(w));
    w.ShowRecordByKey(QStringLiteral("113030001"));
    QVERIFY(w.paymentLocked);
    const QString refusal = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
    testing::MsgResponder boxes;
    // One refusal for F8 and one for F3. No confirmation is expected, since a question that ends
    // in a refusal anyway would be pointless.
    boxes.expect(refusal).expect(refusal);
    press(&w, Qt::Key_F8);
    press(&w, Qt::Key_F3);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("警告"));
    QCOMPARE(boxes.boxes()[1].icon, QStringLiteral("exclamation"));
    // Zero shows that both attempts were stopped by the first guard, before a transaction was
    // reached.
    QCOMPARE(w.guardsInTransaction, 0);
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
}

void TestRecordFormDocuments::guardRunsAgainInTheTransaction()
{
    Fixture f;
    f.order("113030001", "1130301");
    OrderForm w;
    QVERIFY(open(w));
    w.ShowRecordByKey(QStringLiteral("113030001"));
    edit(&w, "txt廠商代號")->setText(QStringLiteral("V9"));
    f.payment("113030001"); // recorded by another workstation after the display
    const QString refusal = QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!");
    testing::MsgResponder boxes;
    // The payment is newer than the display, so the first guard lets the save pass and the clerk
    // is asked. The guard inside the transaction then finds the payment and refuses.
    boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(refusal);
    press(&w, Qt::Key_F8);
    QCOMPARE(boxes.last().title, QStringLiteral("警告"));
    // The typed V9 must not be stored: the refusal inside the transaction leaves V1.
    QCOMPARE(f.scalar(R"(select "廠商代號" from "採購資料")").toString(), QStringLiteral("V1"));
    boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes).expect(refusal);
    press(&w, Qt::Key_F3);
    QCOMPARE(f.scalar(R"(select count(*) from "採購資料")").toInt(), 1);
    // One guard inside a transaction for the save and one for the delete; both read the payment
    // anew instead of trusting the display.
    QCOMPARE(w.guardsInTransaction, 2);
}

void TestRecordFormDocuments::copySaveWritesHeaderAndLines()
{
    Fixture f;
    f.order("113030001", "1130301");
    f.line("113030001", 1);
    f.line("113030001", 2);
    OrderForm w;
    QVERIFY(open(w));
    w.ShowRecordByKey(QStringLiteral("113030001"));
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("資料複製完畢!"));
    // The copy takes the number it is given and draws none.
    w.SaveCopy(QStringLiteral("113039999"), QStringLiteral("1130315"));
    QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
    // Both lines have to arrive under the new number; a copy of the header alone would pass the
    // vendor check below but fail here.
    QCOMPARE(f.scalar(R"(select count(*) from "採購明細" where "採購單號" = '113039999')").toInt(), 2);
    QCOMPARE(f.scalar(R"(select "廠商代號" from "採購資料" where "採購單號" = '113039999')").toString(), QStringLiteral("V1"));
    QCOMPARE(w.FormMode(), orvane::kModeEdit);
    // The window moves on to the copy, so what is typed next goes to 113039999 and not to the
    // order it was copied from.
    QCOMPARE(w.CurrentKey(), QStringLiteral("113039999"));
    QCOMPARE(w.keyBox()->text(), QStringLiteral("113039999"));
}

void TestRecordFormDocuments::movesByNeighbour_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("deletedMeanwhile");
    QTest::addColumn<QString>("reached"); // empty: the edge message
    // Browsing order (date, number): Y 1130101/…05, Z 1130101/…07, X 1130102/…01.
    QTest::newRow("next in the same date") << "113010005" << "next" << false << "113010007";
    // The next order has the lower number but the later date, so a move by number alone would go
    // wrong here.
    QTest::newRow("next crosses the date") << "113010007" << "next" << false << "113010001";
    QTest::newRow("next at the last") << "113010001" << "next" << false << "";
    QTest::newRow("previous at the first") << "113010005" << "previous" << false << "";
    QTest::newRow("previous crosses back") << "113010001" << "previous" << false << "113010007";
    QTest::newRow("first") << "113010001" << "first" << false << "113010005";
    QTest::newRow("last") << "113010005" << "last" << false << "113010001";
    // The row the window stands on is gone, so the neighbour has to be found from the position it
    // had, between 113010005 and 113010001.
    QTest::newRow("deleted, next") << "113010007" << "next" << true << "113010001";
    QTest::newRow("deleted, previous") << "113010007" << "previous" << true << "113010005";
}

void TestRecordFormDocuments::movesByNeighbour()
{
    QFETCH(QString, from);
    QFETCH(QString, move);
    QFETCH(bool, deletedMeanwhile);
    QFETCH(QString, reached);
    Fixture f;
    f.order("113010001", "1130102");
    f.order("113010005", "1130101");
    f.order("113010007", "1130101");
    OrderForm w;
    QVERIFY(open(w));
    w.ShowRecordByKey(from);
    // Deleted after the display and over another connection, so the window does not know of it
    // when the key is pressed.
    if (deletedMeanwhile) {
        db::Connection c = f.data.open();
        c.exec(R"(delete from "採購資料" where "採購單號" = ?)", {from});
    }
    testing::MsgResponder boxes;
    if (reached.isEmpty())
        boxes.answer(ui::Answer::Ok);
    if (move == u"next")
        press(&w, Qt::Key_PageDown);
    else if (move == u"previous")
        press(&w, Qt::Key_PageUp);
    else if (move == u"first")
        press(&w, Qt::Key_Home, Qt::ControlModifier);
    else
        press(&w, Qt::Key_End, Qt::ControlModifier);
    if (reached.isEmpty()) {
        // At an edge the window stays on its record and only tells the clerk.
        QCOMPARE(w.CurrentKey(), from);
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
    } else {
        QCOMPARE(w.CurrentKey(), reached);
        QCOMPARE(w.keyBox()->text(), reached);
    }
}

void TestRecordFormDocuments::movesOverTheInstancesKeyList()
{
    Fixture f;
    f.order("113010001", "1130102");
    f.order("113010005", "1130101");
    f.order("113010007", "1130101");
    ListedForm w;
    w.keys = {QStringLiteral("113010007"), QStringLiteral("113010001")};
    QVERIFY(open(w));
    w.ShowRecordByKey(QStringLiteral("113010007"));
    press(&w, Qt::Key_PageDown);
    // Next in the list. By date and number 113010001 would follow as well, but the list also makes
    // it the last one, which the next key press confirms.
    QCOMPARE(w.CurrentKey(), QStringLiteral("113010001"));
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("目前的資料錄位置在最後一筆!"));
    press(&w, Qt::Key_PageDown);
}

void TestRecordFormDocuments::keptComboAndEmptyTableReturn()
{
    Fixture f;
    f.order("113010001", "1130102");
    OrderForm w;
    QVERIFY(open(w));
    QCOMPARE(w.kind->count(), 2); // its list stays through the clearing of the add mode
    QVERIFY(!orvane::fields::isLocked(w.kind));
    w.ShowRecordByKey(QStringLiteral("113010001"));
    QCOMPARE(w.kind->currentText(), QStringLiteral("物料"));
    QVERIFY(!orvane::fields::isLocked(w.kind));
    {
        testing::MsgResponder boxes;
        // The boxes must come in this order: the question, the end of the deletion, then the
        // notice that the table is empty, as the only order was deleted.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        press(&w, Qt::Key_F3);
    }
    QVERIFY(w.calls.contains(QStringLiteral("no record")));
    QVERIFY(orvane::fields::isLocked(w.kind)); // LockAllFields passes over no tag
    // The query can still be opened with no record left. Coming back from it must not revive a
    // record: the mode is edit, but save and delete stay disabled.
    w.DispatchToolbarButton(QStringLiteral("search"));
    testing::find<QPushButton>(&w, QStringLiteral("scmd回前畫面_查詢"))->click();
    QCOMPARE(w.FormMode(), orvane::kModeEdit);
    QVERIFY(!w.button(QStringLiteral("save"))->isEnabled());
    QVERIFY(!w.button(QStringLiteral("del"))->isEnabled());
}

void TestRecordFormDocuments::queryBoxesDropDownAndCodeOrName()
{
    Fixture f;
    f.order("113030001", "1130301", "V1", "Y");
    f.order("113030002", "1130310", "V2", "N", "王小明");
    f.order("112120001", "1121201", "V1", "Y"); // before the default start date 1130101
    OrderForm w;
    QVERIFY(open(w));
    press(&w, Qt::Key_F2);
    QCOMPARE(w.chosenQueryField(), 0);
    // 60 days before 15 March 2024 is 15 January, and the first of that month is 1130101. The
    // range ends with the current month, 1130331, so the order of 1121201 is left out and 2 rows
    // remain.
    QCOMPARE(w.queryBox(1)->text(), QStringLiteral("1130101")); // 60 days back, from the 1st
    QCOMPARE(w.queryBox(2)->text(), QStringLiteral("1130331"));
    QCOMPARE(w.resultList()->rowCount(), 2);
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("2"));

    // A code or a name: 業務員名稱 begins with the text.
    w.ShowQueryConditions();
    w.ChooseQueryField(1);
    w.queryBox()->setText(QStringLiteral("王"));
    w.ConfirmQueryCondition();
    QCOMPARE(w.resultList()->rowCount(), 1);
    // A typed "_" or "%" is no wildcard: it matches only itself.
    for (const QString& typed : {QStringLiteral("_"), QStringLiteral("%")}) {
        // As a wildcard either character would find 王小明 and give at least one row. Taken
        // literally, no name begins with it.
        w.ShowQueryConditions();
        w.ChooseQueryField(1);
        w.queryBox()->setText(typed);
        w.ConfirmQueryCondition();
        QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("0"));
    }

    // The drop-down stands in place of box 0.
    w.ShowQueryConditions();
    w.ChooseQueryField(2);
    QVERIFY(w.queryDropDown()->isVisible());
    QVERIFY(!w.queryBox()->isVisible());
    w.queryDropDown()->setCurrentText(QStringLiteral("Y"));
    w.queryDropDown()->setCurrentIndex(0);
    // The earlier start date lets in 112120001 of 1121201. With 113030001 that makes the two
    // received orders; 113030002 has N and stays out.
    w.queryBox(1)->setText(QStringLiteral("1121101"));
    w.ConfirmQueryCondition();
    QCOMPARE(w.resultList()->rowCount(), 2);

    // A condition without the date boxes; a 6-digit date is padded on leaving.
    w.ShowQueryConditions();
    w.ChooseQueryField(3);
    QVERIFY(!w.queryBox(1)->isVisible());
    QVERIFY(!w.queryLabel(2)->isVisible());
    w.ChooseQueryField(0);
    // The padding happens when the box loses the focus, so it must have the focus first and the
    // text must be set before the focus moves on.
    w.queryBox(1)->setFocus();
    w.queryBox(1)->setText(QStringLiteral("980101"));
    w.queryBox(2)->setFocus();
    // Dates are kept as text of seven digits. Unpadded, "980101" would sort after "1130301"
    // although the year 98 comes before 113.
    QCOMPARE(w.queryBox(1)->text(), QStringLiteral("0980101"));
    w.CancelQueryCondition();

    // Opening a row and coming back keeps every box; a quick search sets its own.
    w.ViewSelectedRow();
    press(&w, Qt::Key_F2);
    // This is the start date of the last confirmed condition. The 0980101 typed afterwards was
    // cancelled and must not come back.
    QCOMPARE(w.queryBox(1)->text(), QStringLiteral("1121101"));
    w.QuickSearch(0, QStringLiteral("11303"));
    QCOMPARE(w.FormMode(), orvane::kModeQuery);
    QCOMPARE(w.queryBox()->text(), QStringLiteral("11303"));
    // Both orders of 11303 and not 112120001, whose number begins differently.
    QCOMPARE(w.resultList()->rowCount(), 2);
}

// A list longer than a screen shows its first rows and reads the rest as it is scrolled:
// every row once, in the list's order, the count the server's, and a row read late chosen
// shows its record.
void TestRecordFormDocuments::longListReadsAsItIsScrolled()
{
    Fixture f;
    const int orders = 700;
    {
        db::Connection c = f.data.open();
        // One transaction for the 700 rows, which spares a commit for each insert.
        db::Transaction t(c);
        for (int i = 1; i <= orders; ++i)
            c.exec(R"(insert into "採購資料" ("採購單號","採購日期","廠商代號","入庫","種類") values (?, '1130301', 'V1', 'N', '物料'))",
                   {QStringLiteral("11303%1").arg(i, 4, 10, QChar(u'0'))});
        t.commit();
    }
    OrderForm w;
    QVERIFY(open(w));
    press(&w, Qt::Key_F2);
    grid::ListGrid* list = w.resultList();
    QCOMPARE(w.statusPanel(2)->text(), QString::number(orders));
    // The panel already gives the full 700 while the list holds fewer rows, so the count cannot be
    // taken from the rows read so far.
    QVERIFY(list->rowCount() < orders);
    QCOMPARE(list->text(1, list->columnCount() - 1), QStringLiteral("113030700"));
    // The bound keeps the test from hanging: if the list claimed more rows without ever reading
    // them, the loop would end and the row count below would fail.
    for (int i = 0; i < orders && list->hasMoreRows(); ++i) {
        QScrollBar* bar = list->view()->verticalScrollBar();
        // Scrolling to the end is what makes the list read on. The maximum grows with the rows, so
        // it is asked for again in each pass.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(list->rowCount(), orders);
    QCOMPARE(w.statusPanel(2)->text(), QString::number(orders));
    // The dates are equal, so the number decides, highest first: row 1 is 113030700 and row 700 is
    // 113030001. A row skipped or read twice would shift the ones after it.
    for (int row = 1; row <= orders; ++row)
        QCOMPARE(list->text(row, list->columnCount() - 1), QStringLiteral("11303%1").arg(orders + 1 - row, 4, 10, QChar(u'0')));

    // 701 - 650 = 51, so this row is 113030051. It lies far down the list, where a row must lead
    // to its record as well as one read at the start.
    list->setCurrentRow(650);
    w.ViewSelectedRow();
    QCOMPARE(w.keyBox()->text(), QStringLiteral("113030051"));
}

void TestRecordFormDocuments::printPanelReportsRangesAndSink()
{
    Fixture f;
    f.order("113030001", "1130301", "V1", "Y");
    f.order("113030002", "1130302", "V1", "N");
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('測試製版'))");
    }
    int sunk = 0;
    // The sink receives the document in place of a printer. The previous one is kept, because the
    // setting is global and is put back at the end.
    const report::PrintSink previous = report::setPrintSink([&](const report::Document&) { ++sunk; });
    PrintingForm w;
    QVERIFY(open(w));
    press(&w, Qt::Key_F4);
    QCOMPARE(w.reportOption(0)->palette().color(QPalette::WindowText), ui::vbColor(0xFF0000));
    // Choosing report 1 takes the choice from report 0, whose caption changes its colour with it.
    w.reportOption(1)->click();
    QCOMPARE(w.chosenReport(), 1);
    QCOMPARE(w.reportOption(0)->palette().color(QPalette::WindowText), ui::vbColor(0x808080));
    QVERIFY(w.rangeBox(3) != nullptr);

    // Every order: the roster's own query prints the received one only, at once.
    testing::find<QPushButton>(&w, QStringLiteral("ssc列印"))->click();
    QCOMPARE(sunk, 1);
    QCOMPARE(w.printedDocuments, 1);

    // A range from a typed "-8" is a range like any other, and counts as the roster prints.
    w.ChoosePrintRange(2);
    // The range takes in 113030002, which the base query would find, but it is not received. The
    // check for an empty result must therefore use the roster's own query, or an empty report
    // would be printed.
    w.rangeBox(0)->setText(QStringLiteral("113030002"));
    w.rangeBox(1)->setText(QStringLiteral("zzzzzzzzz"));
    testing::MsgResponder boxes;
    boxes.expect(QStringLiteral("查無任何資料!"));
    testing::find<QPushButton>(&w, QStringLiteral("ssc列印"))->click();
    w.rangeBox(0)->setText(QStringLiteral("-8"));
    testing::find<QPushButton>(&w, QStringLiteral("ssc列印"))->click();
    // With the lower bound "-8" the range reaches from below the digits to "zzzzzzzzz", so the
    // received 113030001 falls in it and a second document is printed.
    QCOMPARE(sunk, 2); // 113030001 lies above "-8"
    QCOMPARE(w.printRequest().codeKind, orvane::PrintRange::Range); // the typed "-8" is a bound
    QCOMPARE(w.printRequest().codeFrom, QStringLiteral("-8"));
    report::setPrintSink(previous);
}

void TestRecordFormDocuments::previewTellsWhetherPrinted()
{
    Fixture f;
    f.order("113030001", "1130301", "V1", "Y");
    {
        db::Connection c = f.data.open();
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('測試製版'))");
    }
    PrintingForm w;
    QVERIFY(open(w));
    press(&w, Qt::Key_F4);
    const QString pdf = f.data.dataFolder() + QStringLiteral("/preview.pdf");
    testing::ModalDriver dialogs;
    // Queued before the click, because the click does not return until the modal preview is
    // closed.
    dialogs.next([](QDialog& d) { d.reject(); }); // looked at, not printed
    testing::find<QPushButton>(&w, QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(w.printedDocuments, 0);
    dialogs.next([](QDialog& d) { // Esc closes it as 關閉 does
        testing::press(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    testing::find<QPushButton>(&w, QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(w.printedDocuments, 0);
    // printPages opens the print dialog while the preview is still open, so the handler for that
    // second dialog has to be queued before the click too.
    dialogs.next([](QDialog& d) { static_cast<report::PreviewWindow&>(d).printPages(); });
    dialogs.next([&](QDialog& d) {
        // Writes to a PDF file, so the test needs no real printer and can check the result on
        // disk.
        static_cast<QPrintDialog&>(d).printer()->setOutputFormat(QPrinter::PdfFormat);
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
        // Accepted as it stands: the dialog's own accept would reapply its printer choice.
        d.setResult(QDialog::Accepted);
        // Hiding a modal dialog ends its exec, which returns the result set just before; in the
        // other order a rejected dialog could be reported.
        d.hide();
    });
    testing::find<QPushButton>(&w, QStringLiteral("ssc預覽列印"))->click();
    // Three previews were opened and one was printed: looking at a preview or closing it with Esc
    // does not count the order as printed.
    QCOMPARE(w.printedDocuments, 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(TestRecordFormDocuments)
#include "tst_recordform_documents.moc"
