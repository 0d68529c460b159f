// The job window's query and print panels: field choice, the receipt-date range and the
// shifts, the listing and its remembered condition; the print panel's opening texts and
// the job ticket of the job on screen, of every job and of a range; and which job keys open
// their windows.
#include "jobfixture.h"

#include "jobdesk/printing/jobquery.h"

#include "jobdesk/frmjobdesk.h"
#include "jobdesk/jobwindows.h"

#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/report/preview.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

using jobdesk::frmJobdesk;

using testing::MsgResponder;

namespace {

const QDateTime kNow(QDate(2024, 12, 5), QTime(10, 15)); // ROC 1131205

QStringList listed(const frmJobdesk& w)
{
    QStringList keys;
    const grid::ListGrid* l = w.resultList();
    for (int r = 1; r <= l->rowCount(); ++r)
        keys << l->text(r, l->columnCount() - 1);
    return keys;
}

// Records which windows the job keys open.
struct CountingWindows final : jobdesk::JobWindows {
    int* pricing;
    int* flow;
    CountingWindows(int* p, int* f) : pricing(p), flow(f) {}
    void openPricing(QWidget*, jobdesk::JobOnScreen&, const std::function<void(bool)>&) override { ++*pricing; }
    QString openUnpriced(QWidget*) override { return {}; }
    void openProcessFlow(QWidget*, const QString&) override { ++*flow; }
    void printJobTicket(QWidget*, bool, const QString&) override {}
    void printProductionDetail(QWidget*, const QString&) override {}
};

} // namespace

class TestJobdeskPanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init()
    {
        orvane::SetFixedNow(kNow);
        orvane::ctx.CurrentUser = QStringLiteral("李小華");
        orvane::ctx.CurrentAdmin = QStringLiteral("李小華");
    }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void monthLongerThanAScreen()
    {
        // Three screens of jobs in the month, numbered out of their receipt order, one of them
        // without its customer: the list reads a screen at a time in number order, as the
        // whole statement lists them, and counts what it lists.
        JobFixture f;
        {
            db::Connection c = f.open();
            db::Transaction t(c);
            for (int i = 1; i <= 300; ++i)
                c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","收件日期","印件名稱") values (?, ?, ?, ?))",
                       {QStringLiteral("11312%1").arg((i * 37) % 1000, 4, 10, QChar(u'0')), i == 150 ? QStringLiteral("Z99") : QStringLiteral("A01"),
                        QStringLiteral("11312%1").arg(1 + i % 28, 2, 10, QChar(u'0')), QStringLiteral("型錄%1").arg(i)});
            t.commit();
        }
        QStringList expected;
        {
            const jobdesk::printing::JobQuerySql q = jobdesk::printing::BuildJobQuerySql({0, QString(), "1131201", "1131231"});
            db::Connection c = f.open();
            for (const db::Row& r : c.query(q.sql, q.params))
                expected << r.text(0) + u'|' + r.text(2);
        }
        QCOMPARE(expected.size(), 299);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        w->DispatchToolbarButton(QStringLiteral("search"));
        w->RunQuery();
        grid::ListGrid* l = w->resultList();
        QVERIFY(l->rowCount() < 299); // a screen read, the rest to come
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("299"));
        l->fetchAll();
        QStringList shown;
        for (int r = 1; r <= l->rowCount(); ++r)
            shown << l->text(r, 0) + u'|' + l->text(r, 2);
        QCOMPARE(shown, expected);
        QCOMPARE(l->text(l->rowCount(), 10), expected.back().section(u'|', 0, 0));
    }

    void queryPanel()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        f.store(QStringLiteral("113120002"));
        f.store(QStringLiteral("113110005"));
        f.store(QStringLiteral("113110009"));
        {
            db::Connection c = f.open();
            c.exec(R"(update "製版資料" set "收件日期" = '1131120', "客戶單號" = 'PO-7' where "工單單號" = '113110005')");
            c.exec(R"(update "製版資料" set "客戶單號" = 'PO-8', "印件名稱" = '海報' where "工單單號" = '113120002')");
            c.exec(R"(update "製版資料" set "中班廠務代號" = 'E09', "中班廠務人員" = '陳中班', "廠務代號" = 'E03',
                      "廠務人員" = '張廠務' where "工單單號" = '113120001')");
            c.exec(R"(update "製版資料" set "廠務代號" = 'E09', "廠務人員" = '陳中班', "中班廠務代號" = '',
                      "中班廠務人員" = '' where "工單單號" = '113120002')");
            // A job whose customer is gone is never listed.
            c.exec(R"(update "製版資料" set "客戶代號" = 'Z99' where "工單單號" = '113110009')");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        w->DispatchToolbarButton(QStringLiteral("search"));
        QCOMPARE(w->FormMode(), orvane::kModeQuery);
        QCOMPARE(w->chosenQueryField(), 0);
        QCOMPARE(w->queryLabel()->text(), QStringLiteral("工單單號:"));
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1131201"));
        QCOMPARE(w->queryBox(3)->text(), QStringLiteral("1131231"));
        QVERIFY(!w->queryBox(1)->isVisibleTo(w.get()));
        QVERIFY(!w->sopt選擇條件[0]->isVisibleTo(w.get()));
        QCOMPARE(listed(*w), (QStringList{"113120002", "113120001"}));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        const grid::ListGrid* l = w->resultList();
        QCOMPARE(l->columnCount(), 11);
        QCOMPARE(l->columnName(1), QStringLiteral("客戶"));
        QCOMPARE(l->columnName(10), QStringLiteral("H工單單號"));
        QCOMPARE(l->text(1, 1), QStringLiteral("大同印刷"));

        // The condition frame in front; each run takes the boxes' texts.
        struct Case {
            int field;
            int shift;        // -1: leave it
            QString key, from;
            QStringList jobs;
        };
        const std::vector<Case> cases = {
            {0, -1, "11311", "", {}},                            // last month's job: outside the range
            {0, -1, "11311", "1131101", {"113110005"}},           // ... until the start moves back
            {5, -1, "PO", "", {"113120002", "113110005"}},        // 客戶單號 ignores the dates
            {3, -1, "%報", "", {"113120002"}},                    // "%" is a wildcard
            {3, -1, "型_", "", {"113120001"}},                    // ... and "_"
            {8, 0, "E09", "", {"113120002"}},                     // 日班: the day-shift columns
            {8, 1, "E09", "", {"113120001"}},                     // 中班: only the middle shift's
            {8, 1, "陳", "", {"113120001"}},                      // ... by name too
            {9, -1, "李", "", {}},                                // nobody's salesman
            {1, -1, "", "", {"113120002", "113120001"}},          // an empty key: the whole range
        };
        for (const Case& c : cases) {
            w->ShowQueryConditions();
            QVERIFY(w->conditionFrame()->isVisible());
            QTest::mouseClick(w->queryOption(c.field), Qt::LeftButton);
            QCOMPARE(w->chosenQueryField(), c.field);
            if (c.shift >= 0)
                w->sopt選擇條件[c.shift]->setChecked(true);
            w->queryBox()->setText(c.key);
            if (!c.from.isEmpty())
                w->queryBox(2)->setText(c.from);
            w->ConfirmQueryCondition();
            QVERIFY2(listed(*w) == c.jobs, qPrintable(QStringLiteral("field %1 key %2: %3").arg(c.field).arg(c.key, listed(*w).join(','))));
            QCOMPARE(w->statusPanel(2)->text(), QString::number(c.jobs.size()));
        }

        // The field's boxes: 客戶單號 hides the dates and keeps their texts; 廠務人員 shows the
        // shifts and keeps the chosen one; choosing again resets the dates to this month.
        w->ShowQueryConditions();
        w->queryBox(2)->setText(QStringLiteral("1130101"));
        w->ChooseQueryField(5);
        QCOMPARE(w->queryLabel()->text(), QStringLiteral("客戶單號:"));
        QVERIFY(!w->queryBox(2)->isVisible());
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1130101"));
        w->ChooseQueryField(8);
        QVERIFY(w->queryBox(2)->isVisible());
        QVERIFY(w->lbl班次->isVisible());
        QCOMPARE(w->lbl班次->text(), QStringLiteral("班　　次:"));
        QVERIFY(w->sopt選擇條件[1]->isChecked());
        w->queryBox()->setText(QStringLiteral("E"));
        w->queryBox(2)->setText(QStringLiteral("1130101"));
        w->ChooseQueryField(8);
        QCOMPARE(w->queryBox()->text(), QString());
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1131201"));
        w->ChooseQueryField(0);
        QVERIFY(!w->lbl班次->isVisible());
        // Typed letters of the key become capitals; the date boxes take digits and pad six.
        testing::type(w->queryBox(), QStringLiteral("ab"));
        QCOMPARE(w->queryBox()->text(), QStringLiteral("AB"));
        w->queryBox(2)->clear();
        w->queryBox(2)->setFocus();
        testing::type(w->queryBox(2), QStringLiteral("9x31201"));
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("931201"));
        w->queryBox()->setFocus();
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("0931201"));
        w->queryBox(2)->setText(QStringLiteral("1131201"));
        w->queryBox()->setText(QStringLiteral("ZZZ"));
        w->ConfirmQueryCondition();
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0"));
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("scmd看此資料"))->isEnabled());

        // Opening a job and searching again brings back the condition and the row.
        w->queryBox()->setText(QString());
        w->ConfirmQueryCondition();
        w->resultList()->setCurrentRow(2);
        w->ViewSelectedRow();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(w->CurrentKey(), QStringLiteral("113120001"));
        w->DispatchToolbarButton(QStringLiteral("search"));
        QCOMPARE(w->resultList()->currentRow(), 2);
        QCOMPARE(w->chosenQueryField(), 0);
        // 回前畫面 to the edit mode; the edit mode afterwards starts the conditions afresh.
        w->ChooseQueryField(5);
        // Back in the edit mode only the administrator may delete.
        orvane::ctx.CurrentAdmin = QStringLiteral("王經理");
        w->ReturnFromPanel();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
        orvane::ctx.CurrentAdmin = orvane::ctx.CurrentUser;
        w->EnterEditMode();
        w->DispatchToolbarButton(QStringLiteral("search"));
        QCOMPARE(w->chosenQueryField(), 0);
        QCOMPARE(w->sopt選擇條件[1]->isChecked(), true); // the shift is never reset
        QCOMPARE(boxes.pending(), 0);

        if (qEnvironmentVariableIsSet("ORVANE_GRAB")) {
            w->ChooseQueryField(8);
            w->ShowQueryConditions();
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + QStringLiteral("/query.png"));
        }
    }

    void printPanel()
    {
        JobFixture f;
        std::vector<jobdesk::PlateLine> five;
        for (int i = 0; i < 5; ++i)
            five.push_back(JobFixture::line(QStringLiteral("P01"), QStringLiteral("1")));
        f.store(QStringLiteral("113120001"), five);
        f.store(QStringLiteral("113120002"));
        {
            db::Connection c = f.open();
            c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
        }
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        w->DispatchToolbarButton(QStringLiteral("print"));
        QCOMPARE(w->FormMode(), orvane::kModePrint);
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("113120002"));
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("113120002"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzz"));
        QCOMPARE(w->reportOption(0)->text(), QStringLiteral("製版交製單"));
        QCOMPARE(w->reportOption(2)->text(), QStringLiteral("預交明細表"));
        QCOMPARE(w->chosenReport(), 0);
        QCOMPARE(w->chosenPrintOption(), 0);
        QVERIFY(w->rangeBox(0)->isReadOnly() || !w->rangeBox(0)->isEnabled());

        if (qEnvironmentVariableIsSet("ORVANE_GRAB"))
            w->grab().save(qEnvironmentVariable("ORVANE_GRAB") + QStringLiteral("/print.png"));

        // Pages of the job ticket by the range choice; the report choice changes nothing.
        struct Case {
            int option;
            QString from, to;
            QStringList pages;   // the job of each page; none: no row
        };
        const std::vector<Case> cases = {
            {0, "", "", {"113120002"}},                            // the job on screen, no lines
            {1, "", "", {"113120001", "113120001", "113120002"}},  // every job
            {2, " 113120001", "113120001 ", {"113120001", "113120001"}}, // five lines: two pages
            {2, "113120003", "113120001", {}},                     // from after to
        };
        w->ChooseReport(1);
        for (const Case& c : cases) {
            w->ChoosePrintRange(c.option);
            if (c.option == 2) {
                w->rangeBox(0)->setText(c.from);
                w->rangeBox(1)->setText(c.to);
            }
            testing::ModalDriver dialogs;
            QStringList pages;
            if (!c.pages.isEmpty())
                dialogs.next("PreviewWindow", [&](QDialog& d) {
                    const report::Document& doc = static_cast<report::PreviewWindow&>(d).document();
                    for (const report::Page& p : doc.pages) {
                        pages << p.text(QStringLiteral("fld工單單號"));
                        QCOMPARE(p.text(QStringLiteral("fld公司名稱")), QStringLiteral("東方製版"));
                    }
                    d.reject();
                });
            else
                boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
            w->StartPrint(QStringLiteral("預覽列印"));
            QCOMPARE(pages, c.pages);
            QCOMPARE(boxes.pending(), 0);
            QCOMPARE(f.scalar(QStringLiteral(R"(select count(*) from "製版明細報表")")).toInt(), 0);
        }
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));

        // Opening the panel again starts on the job ticket of the job on screen.
        w->ReturnFromPanel();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        w->DispatchToolbarButton(QStringLiteral("print"));
        QCOMPARE(w->chosenReport(), 0);
        QCOMPARE(w->chosenPrintOption(), 0);
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzz"));
        QCOMPARE(boxes.pending(), 0);
    }

    void jobKeysFollowTheirButtons()
    {
        JobFixture f;
        f.store(QStringLiteral("113120001"));
        int pricing = 0, flow = 0;
        jobdesk::SetJobWindows(std::make_unique<CountingWindows>(&pricing, &flow));
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmJobdesk>();
        // F3 only while 流程 is enabled, F1 only while 複製 is.
        w->jobCommand(QStringLiteral("流程"))->setEnabled(false);
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(flow, 0);
        w->jobCommand(QStringLiteral("流程"))->setEnabled(true);
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(flow, 1);
        w->jobCommand(QStringLiteral("複製"))->setEnabled(false);
        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(pricing, 0);
        w->jobCommand(QStringLiteral("複製"))->setEnabled(true);
        testing::press(w.get(), Qt::Key_F1);
        QCOMPARE(pricing, 1);
        jobdesk::SetJobWindows(nullptr);
        QCOMPARE(boxes.pending(), 0);
    }
};

QTEST_MAIN(TestJobdeskPanels)
#include "tst_jobdesk_panels.moc"
