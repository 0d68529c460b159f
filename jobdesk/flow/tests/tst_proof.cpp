// The proof rounds: durations and totals, the window's load and save over both tables,
// stamping by click, typing only for the administrator, a failed load and a job gone.
#include "jobdesk/pricing/tests/pricingfixture.h"

#include "jobdesk/flow/frmproof.h"
#include "jobdesk/flow/proofrules.h"

#include "shared/core/values/clock.h"
#include "shared/core/records/steps.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"

#include "platform/grid/sheetgrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace orvane;
using namespace jobdesk;
using namespace jobdesk::flow;
using testing::MsgResponder;

namespace {

// Every stored() query and both inserts bind this one number, so each test needs a fixture of its
// own; a second job could not be told apart.
const QString kJob = QStringLiteral("113030001");
// Stamps come out as 03/10-10:30 unless a narrower FixedClock replaces the time. The expected 90
// minutes below rest on this value.
const QDateTime kNow(QDate(2024, 3, 10), QTime(10, 30));

// Two values are chosen to be awkward: 內容7 is stored with blanks around it, so a test can see both
// the trimming at load and a row left untouched, and 校正2 holds 'Y' where a ticked box is stored as
// '1'. Without flowRow the save has to create the 製版流程 row itself.
void proofJob(const PricingFixture& f, bool flowRow = true)
{
    db::Connection c = f.open();
    c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期") values (?, 'A1', '1130301'))", {kJob});
    if (flowRow)
        c.exec(R"(insert into "製版流程" ("工單單號","內容7","完成7","校正1","校正2","校正備註1") values (?, ' 改字 ', '03/09-08:00', '1', 'Y', '客改'))",
               {kJob});
}

// The administrator is whoever has the name in CurrentAdmin, so the flag just decides whether the
// two names are equal. Both are set before the window is built, and on each call, because ctx is
// shared by the tests.
std::unique_ptr<frm校正資料> openProof(bool admin)
{
    ctx.CurrentUser = QStringLiteral("boss");
    ctx.CurrentAdmin = admin ? QStringLiteral("boss") : QStringLiteral("chief");
    auto w = std::make_unique<frm校正資料>(kJob, flow::StepEdit{});
    testing::showActive(w.get());
    return w;
}

// Table and column go into the text because SQL cannot bind identifiers; the job number stays a
// bound parameter.
QVariant stored(const PricingFixture& f, const QString& table, const QString& column)
{
    return f.scalar(QStringLiteral("select \"%1\" from \"%2\" where \"工單單號\" = ?").arg(column, table), {kJob});
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which surround every run, and
// minutes_data, which supplies the rows for minutes.
class TestProof : public QObject {
    Q_OBJECT

private slots:
    void init() { SetFixedNow(kNow); }
    void cleanup() { SetFixedNow(QDateTime()); }

    // The texts carry no year, so both ends are read in the year given. That is why the row over
    // new year is negative: 01/01-01:00 lies 365 * 24 - 2 = 8758 hours before 12/31-23:00 of the
    // same year. An empty text column skips the DurationText check for that row.
    void minutes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("year");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("59") << "03/10-09:00" << "03/10-09:59" << 2024 << qint64(59) << "0時59分";
        QTest::newRow("60") << "03/10-09:00" << "03/10-10:00" << 2024 << qint64(60) << "1時0分";
        QTest::newRow("125") << "03/10-09:00" << "03/10-11:05" << 2024 << qint64(125) << "2時5分";
        QTest::newRow("overnight") << "03/10-17:30" << "03/11-08:15" << 2024 << qint64(885) << "14時45分";
        // Hours and minutes each keep the sign, as C++ division cuts toward zero: -90 / 60 is -1
        // and -90 % 60 is -30.
        QTest::newRow("backwards") << "03/10-10:30" << "03/10-09:00" << 2024 << qint64(-90) << "-1時-30分";
        QTest::newRow("blank for dash") << "12/12 12:12" << "12/12-13:12" << 2024 << qint64(60) << "1時0分";
        QTest::newRow("over new year") << "12/31-23:00" << "01/01-01:00" << 2023 << qint64(-(365 * 24 - 2) * 60)
                                       << QString();
    }
    void minutes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, year);
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(ProofMinutes(start, end, year), std::optional<qint64>(minutes));
        if (!text.isEmpty())
            QCOMPARE(DurationText(minutes), text);
        // A date that does not exist in the given year yields no value instead of a shifted one.
        // With 2024 the same texts are valid and lie one day, 1440 minutes, apart. These two
        // checks do not depend on the row.
        QCOMPARE(ProofMinutes("02/29-10:00", "03/01-10:00", 2023), std::optional<qint64>());
        QCOMPARE(ProofMinutes("02/29-10:00", "03/01-10:00", 2024), std::optional<qint64>(1440));
    }

    // The four durations are added before anything is rounded: 45 + 90 = 135 minutes is 2.25
    // hours, and 100 / 60 = 1.666… is kept as 1.67. A negative sum is allowed, and with less than
    // an hour the sign shows in the minutes alone.
    void totals()
    {
        QCOMPARE(ComputeProofTotals({0, 0, 0, 0}).text, QStringLiteral("0時0分"));
        const ProofTotals t = ComputeProofTotals({45, 90, 0, 0});
        QCOMPARE(t.hours, 2.25);
        QCOMPARE(t.text, QStringLiteral("2時15分"));
        QCOMPARE(ComputeProofTotals({100, 0, 0, 0}).hours, 1.67);
        const ProofTotals back = ComputeProofTotals({-30, 0, 0, 0});
        QCOMPARE(back.hours, -0.5);
        QCOMPARE(back.text, QStringLiteral("0時-30分"));
    }

    void stampsAndSavesBothTables()
    {
        PricingFixture f;
        proofJob(f);
        MsgResponder boxes;
        auto w = openProof(false);
        grabIfAsked(w.get(), "frm校正資料");
        QCOMPARE(w->windowTitle(), QStringLiteral("校正資料"));
        QCOMPARE(w->txt內容->toPlainText(), QStringLiteral("改字"));
        QVERIFY(w->schk校正[0]->isChecked());
        QVERIFY(!w->schk校正[1]->isChecked()); // "Y" is no "1"
        QCOMPARE(w->txt校正備註[0]->text(), QStringLiteral("客改"));
        grid::SheetGrid* g = w->fml校正[0];
        // The end needs a start; then both stamp and the duration follows.
        g->setCurrentCell(1, 2);
        w->gridClick(0);
        QCOMPARE(g->cellText(1, 2), QString());
        {
            // The earlier clock holds just inside these braces. The start is stamped 09:00 here
            // and the end 10:30 after them, which gives the 90 minutes checked below.
            FixedClock at(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
            g->setCurrentCell(1, 1);
            w->gridClick(0);
        }
        g->setCurrentCell(1, 2);
        w->gridClick(0);
        QCOMPARE(g->cellText(1, 1), QStringLiteral("03/10-09:00"));
        QCOMPARE(g->cellText(1, 3), QStringLiteral("1時30分"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral("90"));
        // A user who is not the administrator types nothing into a time.
        ui::KeyChar k;
        // A typed character and a finished edit reach the window by separate handlers, so both are
        // tried: the key must come back as 0, and the text offered to gridEndEdit must leave the
        // stamped start in place.
        k.ch = U'1';
        w->gridKeyPress(0, k);
        QCOMPARE(int(k.ch), 0);
        grid::EditEvent e;
        e.row = 1;
        e.col = 1;
        e.text = QStringLiteral("01/01-00:00");
        w->gridEndEdit(0, e);
        QCOMPARE(g->cellText(1, 1), QStringLiteral("03/10-09:00"));
        // A second round of 45 minutes makes the saved total differ from the first round's 90: 135
        // minutes are stored as 2.25 and 2時15分.
        w->fml校正[1]->setCellText(1, 4, QStringLiteral("45"));
        w->txt完成->setText(QStringLiteral("03/10-10:30"));
        boxes.expect(QStringLiteral("資料更新完畢!"));
        w->scmd確定->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(w->step().內容, QStringLiteral("改字"));
        QCOMPARE(w->step().完成, QStringLiteral("03/10-10:30"));
        QCOMPARE(stored(f, "製版校正", "開始1").toString(), QStringLiteral("03/10-09:00"));
        QCOMPARE(stored(f, "製版校正", "分1").toDouble(), 90.0);
        QCOMPARE(stored(f, "製版校正", "結束3").toString(), QString());
        QCOMPARE(stored(f, "製版流程", "耗時7").toDouble(), 2.25);
        QCOMPARE(stored(f, "製版流程", "耗時分7").toString(), QStringLiteral("2時15分"));
        // The loaded 'Y' left the box unticked, so the save turns it into '0'.
        QCOMPARE(stored(f, "製版流程", "校正2").toString(), QStringLiteral("0"));
        QCOMPARE(stored(f, "製版流程", "完成7").toString(), QStringLiteral("03/10-10:30"));
    }

    void administratorTypesTimes()
    {
        PricingFixture f;
        proofJob(f);
        MsgResponder boxes;
        auto w = openProof(true);
        grid::SheetGrid* g = w->fml校正[2];
        grid::EditEvent e;
        e.row = 1;
        e.col = 1;
        e.text = QStringLiteral("03/10-10:30");
        w->gridEndEdit(2, e);
        e.col = 2;
        e.text = QStringLiteral("03/10-09:00");
        // The end lies before the start and is accepted: 09:00 less 10:30 gives -90 minutes.
        w->gridEndEdit(2, e);
        QCOMPARE(g->cellText(1, 3), QStringLiteral("-1時-30分"));
        boxes.expect(QStringLiteral("最多只可輸入12個字!"));
        // Fourteen characters are cut to twelve, "03/10-09:00:", and the cut text stays in the
        // cell while the minutes keep their last value of -90. The impossible 02/30 further down
        // leaves them alone as well, but with an error box.
        e.text = QStringLiteral("03/10-09:00:00");
        w->gridEndEdit(2, e);
        QCOMPARE(g->cellText(1, 2), QStringLiteral("03/10-09:00:"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral("-90"));
        boxes.expect(QStringLiteral("時間格式輸入錯誤!"));
        e.text = QStringLiteral("02/30-09:00");
        w->gridEndEdit(2, e);
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(g->cellText(1, 4), QStringLiteral("-90"));
    }

    void jobWithoutFlowRowGetsOne()
    {
        PricingFixture f;
        proofJob(f, false);
        MsgResponder boxes;
        auto w = openProof(false);
        w->txt內容->setPlainText(QStringLiteral("一校"));
        boxes.expect(QStringLiteral("資料更新完畢!"));
        w->scmd確定->click();
        QCOMPARE(stored(f, "製版流程", "內容7").toString(), QStringLiteral("一校"));
        // The row made by the save must also fill step columns this window does not edit, here
        // with 0.
        QCOMPARE(stored(f, "製版流程", "流程1").toString(), QStringLiteral("0"));
        QCOMPARE(stored(f, "製版校正", "分1").toDouble(), 0.0);
    }

    void jobGoneChangesNeitherTable()
    {
        PricingFixture f;
        proofJob(f);
        MsgResponder boxes;
        auto w = openProof(false);
        {
            // Deletes the job behind the open window through a connection of its own, closed
            // before the save starts.
            db::Connection c = f.open();
            c.exec(R"(delete from "製版資料")");
        }
        w->txt內容->setPlainText(QStringLiteral("不存"));
        boxes.expect(QStringLiteral("此筆資料已不存在, 無法更新!"));
        w->scmd確定->click();
        QVERIFY(w->isVisible());
        // The blanks around the old text prove that the flow row was not rewritten, not even with
        // the same words trimmed.
        QCOMPARE(stored(f, "製版流程", "內容7").toString(), QStringLiteral(" 改字 "));
        QCOMPARE(f.scalar(R"(select count(*) from "製版校正")").toInt(), 0);
    }

    void failedLoadLocks()
    {
        PricingFixture f;
        proofJob(f);
        // The rows exist in the fixture's database, but the window is pointed at a file that is
        // not there, so its load fails. It is opened as administrator to show that the locking
        // comes from the failed load and not from missing rights.
        ctx.ConnectionString = QStringLiteral("Data Source=") + f.data.dataFolder() + QStringLiteral("/missing.mdb");
        MsgResponder boxes;
        // The error box appears while the window is being opened, so its answer has to be arranged
        // before openProof.
        boxes.answerOthersWith(ui::Answer::Ok);
        auto w = openProof(true);
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QVERIFY(!w->scmd確定->isEnabled());
        QVERIFY(!w->fml校正[0]->isEnabled());
        QVERIFY(!w->schk校正[0]->isEnabled());
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestProof)
#include "tst_proof.moc"
