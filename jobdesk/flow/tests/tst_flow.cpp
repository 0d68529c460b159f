// The process flow window and the step detail window: the row shown and saved (only what
// changed, trimmed, step 3 kept), the proof-round lines, the detail window's finished
// state and stamp, a missing flow row and a job gone.
#include "jobdesk/pricing/tests/pricingfixture.h"

#include "jobdesk/flow/frmflow.h"
#include "jobdesk/flow/jobdeskwindows.h"

#include "shared/core/values/clock.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>

using jobdesk::flow::frm流程明細;
using jobdesk::flow::frm製版流程;

using namespace orvane;
using namespace jobdesk;
using testing::MsgResponder;

namespace {

const QString kJob = QStringLiteral("113050001");
// The stamp 05/21-14:30 expected in the tests below is this moment.
const QDateTime kNow(QDate(2024, 5, 21), QTime(14, 30));

// Adds the job and, unless values is empty, its flow row, with the map's keys as column names. An
// empty map therefore gives a job that has no flow row yet.
void flowJob(const PricingFixture& f, const QVariantMap& values)
{
    db::Connection c = f.open();
    c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期") values (?, 'A1', '1130520'))", {kJob});
    if (values.isEmpty())
        return;
    QStringList cols{QStringLiteral("\"工單單號\"")}, marks{QStringLiteral("?")};
    db::Params p{kJob};
    // One loop fills names, placeholders and values, which keeps the three in the same order.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << QStringLiteral("\"%1\"").arg(it.key());
        marks << QStringLiteral("?");
        p.push_back(it.value());
    }
    c.exec(QStringLiteral("insert into \"製版流程\" (%1) values (%2)").arg(cols.join(','), marks.join(',')), p);
}

// The caller owns the window. The tests declare it after the fixture, so it is destroyed first,
// while the database is still there.
std::unique_ptr<frm製版流程> openFlow()
{
    auto w = std::make_unique<frm製版流程>(kJob);
    testing::showActive(w.get());
    return w;
}

// Asks the database, not the window, so a test sees what was really saved.
QString stored(const PricingFixture& f, const QString& column)
{
    return f.scalar(QStringLiteral("select \"%1\" from \"製版流程\" where \"工單單號\" = ?").arg(column), {kJob}).toString();
}

} // namespace

// Each test builds its own fixture and job, so none depends on the rows of another. init and
// cleanup run around each of them, which gives them all the same fixed time.
class TestFlow : public QObject {
    Q_OBJECT

private slots:
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    // Each of the first four steps stands for one state: step 1 needed, with blanks around its
    // texts, step 2 finished (Y), step 3 empty and not offered, step 4 sent out (H).
    void showsAndSavesOnlyWhatChanged()
    {
        PricingFixture f;
        flowJob(f, {{"流程1", " 1 "}, {"內容1", " 描圖 "}, {"製作1", "王小明"}, {"製作代號1", "E01"},
                    {"流程2", "0"}, {"完工2", "Y"}, {"流程3", ""}, {"流程4", "1"}, {"內容4", "上次"},
                    {"完工4", "H"}, {"校正1", "1"}, {"校正2", "1"}, {"校正3", "0"}});
        {
            db::Connection c = f.open();
            // Round 2 is held but has no times, and round 3 has a start but is not held. The lines
            // checked below must follow the held flag and not the stamps.
            c.exec(R"(insert into "製版校正" ("工單單號","開始1","結束1","開始3") values (?, '05/20-09:00', '05/20-10:00', '05/21-08:00'))",
                   {kJob});
        }
        MsgResponder boxes;
        auto w = openFlow();
        grabIfAsked(w.get(), "frm製版流程");
        QCOMPARE(w->windowTitle(), QStringLiteral("製版流程"));
        // The job whose steps these are is named in the window: the job window behind is covered.
        QLabel* job = w->findChild<QLabel*>(QStringLiteral("lbl工單單號"));
        QVERIFY(job && job->isVisible());
        QCOMPARE(job->text(), kJob);
        QVERIFY(w->schk流程[0]->isChecked());
        QVERIFY(w->scmd流程[0]->isEnabled());
        QCOMPARE(w->Steps[0].內容, QStringLiteral("描圖"));
        QVERIFY(!w->schk流程[1]->isChecked());
        QCOMPARE(w->lbl流程[1]->text(), QStringLiteral("OK"));
        QVERIFY(!w->scmd流程[1]->isEnabled());
        QCOMPARE(w->lbl流程[3]->text(), QStringLiteral("外發"));
        QVERIFY(w->schk流程[2]->isHidden());
        QCOMPARE(w->lbl校正[0]->text(), QStringLiteral("一校：開始 05/20-09:00 結束 05/20-10:00"));
        QCOMPARE(w->lbl校正[1]->text(), QStringLiteral("二校："));
        QVERIFY(!w->lbl校正[1]->isHidden());
        QVERIFY(w->lbl校正[2]->isHidden());
        // Meanwhile a time sheet writes step 4's content; the user unticks step 1.
        {
            db::Connection c = f.open();
            // Written after the window has loaded 上次. The last check of this test shows that
            // saving does not put the old text back.
            c.exec(R"(update "製版流程" set "內容4" = '別人寫的' where "工單單號" = ?)", {kJob});
        }
        w->schk流程[0]->setChecked(false);
        QVERIFY(!w->scmd流程[0]->isEnabled());
        // Announced before the click, because the box comes up while the click is still being
        // handled.
        boxes.expect(QStringLiteral("資料更新完畢!"));
        w->scmd確定->click();
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        QVERIFY(!w->isVisible());
        QCOMPARE(stored(f, "流程1"), QStringLiteral("0"));
        QCOMPARE(stored(f, "內容1"), QStringLiteral("描圖")); // trimmed, kept when unticked
        QCOMPARE(stored(f, "製作1"), QStringLiteral("王小明"));
        // The empty value loaded for the hidden step comes back as 0.
        QCOMPARE(stored(f, "流程3"), QStringLiteral("0"));
        QCOMPARE(stored(f, "內容4"), QStringLiteral("別人寫的"));
    }

    // Opens the detail window twice from the flow window, once confirmed and once left with Esc,
    // and follows the texts into Steps and into the table.
    void detailWindowStampsAndHandsBack()
    {
        PricingFixture f;
        flowJob(f, {{"流程1", "1"}, {"內容1", "描圖"}, {"耗時分1", "105"}, {"完成1", "01/01-08:00"}, {"完工1", "N"},
                    {"流程9", "1"}});
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "片語資料" ("代號","類別","內容") values ('R01','R-設計說明','排版'))");
        }
        MsgResponder boxes;
        auto w = openFlow();
        testing::ModalDriver dialogs;
        // The handler has to be queued before scmd流程_Click, which does not return until the modal
        // window is closed.
        dialogs.next("frm流程明細", [](QDialog& d) {
            auto& s = static_cast<frm流程明細&>(d);
            QCOMPARE(s.lbl流程名稱->text(), QStringLiteral("設計"));
            QCOMPARE(s.cbo內容->count(), 1);
            // The stored content shows although the list holds only the phrase 排版.
            QCOMPARE(s.cbo內容->currentText(), QStringLiteral("描圖"));
            QCOMPARE(s.txt耗時->text(), QStringLiteral("105"));
            QCOMPARE(s.cbo完工->currentText(), QStringLiteral("N"));
            QCOMPARE(s.lbl製作者->text(), QStringLiteral("製作者:"));
            s.cbo內容->setEditText(QStringLiteral("排版"));
            s.txt員工姓名->setText(QStringLiteral("E01")); // a code becomes the name
            s.cbo完工->setEditText(QStringLiteral("Y"));
            s.scmd確定->click();
        });
        w->scmd流程_Click(0);
        QCOMPARE(w->Steps[0].製作, QStringLiteral("王小明"));
        QCOMPARE(w->Steps[0].內容, QStringLiteral("排版"));
        QCOMPARE(w->Steps[0].製作代號, QStringLiteral("E01"));
        // Read before the flow window's own 確定, so the finished state can only have come from the
        // detail window.
        QCOMPARE(stored(f, "完工1"), QStringLiteral("Y"));
        // The old stamp 01/01-08:00 gives way to the fixed time when N turns into Y.
        QCOMPARE(stored(f, "完成1"), QStringLiteral("05/21-14:30"));
        QCOMPARE(w->Steps[0].完成, QStringLiteral("05/21-14:30")); // re-read after the window
        QCOMPARE(w->lbl流程[0]->text(), QStringLiteral("OK"));
        // Esc hands nothing back.
        dialogs.next("frm流程明細", [](QDialog& d) {
            auto& s = static_cast<frm流程明細&>(d);
            QCOMPARE(s.lbl製作者->text(), QStringLiteral("外　務:"));
            s.txt完成->setText(QStringLiteral("不要"));
            testing::press(s.txt完成, Qt::Key_Escape);
        });
        // Index 8 is step 9, whose maker label reads differently from that of step 1.
        w->scmd流程_Click(8);
        QCOMPARE(w->Steps[8].完成, QString());
        boxes.expect(QStringLiteral("資料更新完畢!"));
        w->scmd確定->click();
        // Content and maker reach the table with the flow window's save, and that save must leave
        // the stamp from the detail window in place.
        QCOMPARE(stored(f, "內容1"), QStringLiteral("排版"));
        QCOMPARE(stored(f, "製作1"), QStringLiteral("王小明"));
        QCOMPARE(stored(f, "完成1"), QStringLiteral("05/21-14:30"));
    }

    // Y stamps the current time even over an older stamp (step 2). H keeps a stamp that is there
    // (step 4) and sets one where there is none (step 6). N clears it (step 5).
    void completionStates()
    {
        PricingFixture f;
        flowJob(f, {{"完成2", "01/01-08:00"}, {"完成4", "01/01-08:00"}, {"完成5", "01/01-08:00"}});
        db::Connection c = f.open();
        using flow::SaveStepCompletion;
        QCOMPARE(SaveStepCompletion(c, kJob, 2, "Y", kNow), flow::StoreOutcome::Saved);
        SaveStepCompletion(c, kJob, 4, "H", kNow);
        SaveStepCompletion(c, kJob, 6, "H", kNow);
        SaveStepCompletion(c, kJob, 5, "N", kNow);
        QCOMPARE(stored(f, "完成2"), QStringLiteral("05/21-14:30"));
        QCOMPARE(stored(f, "完成4"), QStringLiteral("01/01-08:00"));
        QCOMPARE(stored(f, "完工4"), QStringLiteral("H"));
        QCOMPARE(stored(f, "完成6"), QStringLiteral("05/21-14:30"));
        // Qt compares a null and an empty string as equal, so either would pass.
        QCOMPARE(stored(f, "完成5"), QString());
        QCOMPARE(stored(f, "完工5"), QStringLiteral("N"));
    }

    // Saving without a change reports success (0) and still adds no row; ticking step 5 is what
    // makes one necessary.
    void missingRowIsMadeWhenNeeded()
    {
        PricingFixture f;
        flowJob(f, {});
        MsgResponder boxes;
        auto w = openFlow();
        QVERIFY(!w->schk流程[0]->isChecked());
        boxes.expect(QStringLiteral("資料更新完畢!"));
        QCOMPARE(w->SaveProcessFlow(), 0);
        QCOMPARE(f.scalar(R"(select count(*) from "製版流程")").toInt(), 0); // nothing to store
        w->schk流程[4]->setChecked(true);
        w->scmd確定->click();
        QCOMPARE(stored(f, "流程5"), QStringLiteral("1"));
        QCOMPARE(stored(f, "完工5"), QStringLiteral("N")); // the schema's defaults
        // The step window makes the row too.
        db::Connection c = f.open();
        // Takes away the row just made, so that SaveStepCompletion also starts without one.
        c.exec(R"(delete from "製版流程")");
        QCOMPARE(flow::SaveStepCompletion(c, kJob, 1, "Y", kNow), flow::StoreOutcome::Saved);
        QCOMPARE(stored(f, "完成1"), QStringLiteral("05/21-14:30"));
    }

    // Two workstations saving the flow of a job that has no flow row yet: the second waits
    // for the first, then saves into the row the first made.
    void twoSavesMakeOneFlowRow()
    {
        PricingFixture f;
        flowJob(f, {});
        db::Connection a = f.open();
        db::Transaction ta(a);
        // The row is made inside a transaction that stays open, so the second connection meets it
        // uncommitted.
        QVERIFY(flow::EnsureFlowRow(a, kJob));
        // Replaced only when the thread has run to its end or caught an exception, so a thread
        // that never ran cannot pass.
        QString failure = QStringLiteral("not run");
        std::unique_ptr<QThread> second(QThread::create([&] {
            // An exception must not leave the thread function, which would end the whole test
            // program; its text is kept for the check instead.
            try {
                db::Connection b = f.open();
                flow::SaveStepCompletion(b, kJob, 1, "Y", kNow);
                failure.clear();
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
        }));
        second->start();
        QThread::msleep(300); // the second save is under way meanwhile
        ta.commit();
        // failure is written by the other thread without a lock, so it may be read only after that
        // thread has finished.
        QVERIFY(second->wait(15000));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(f.scalar(R"(select count(*) from "製版流程" where "工單單號" = ?)", {kJob}).toInt(), 1);
        QCOMPARE(stored(f, "完成1"), QStringLiteral("05/21-14:30"));
    }

    // The job is deleted while its flow window is open. Saving must say so, keep the window open
    // and leave the flow row alone.
    void jobGoneWritesNothing()
    {
        PricingFixture f;
        flowJob(f, {{"流程1", "1"}});
        MsgResponder boxes;
        auto w = openFlow();
        {
            db::Connection c = f.open();
            // Only the job's row goes; its flow row stays, and the last check reads the old value
            // 1 from it.
            c.exec(R"(delete from "製版資料")");
        }
        w->schk流程[0]->setChecked(false);
        boxes.expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        w->scmd確定->click();
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QVERIFY(w->isVisible());
        QCOMPARE(stored(f, "流程1"), QStringLiteral("1"));
    }

    // Opens the flow window through the installed interface. The driver waits for a dialog of that
    // name and dismisses it, as the call would otherwise not return.
    void installsTheWindows()
    {
        PricingFixture f;
        flowJob(f, {});
        SetJobWindows(MakeJobdeskWindows());
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        dialogs.next("frm製版流程", [](QDialog& d) { d.reject(); });
        Windows().openProcessFlow(nullptr, kJob);
        // The installation is global, so it is taken back before the test ends.
        SetJobWindows(nullptr);
    }
};

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
