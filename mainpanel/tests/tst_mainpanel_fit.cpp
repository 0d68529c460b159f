// Every window of the main program's menu over a shop of longest values, and every layout
// of the report centre's windows laid out over them: each text shows and prints whole (the
// business programs' windows and documents are checked by tst_fit).
#include "fixture.h"

#include "bench/datagen/datagen.h"

#include "mainpanel/frmmainpanel.h"
#include "mainpanel/frmsignin.h"
#include "mainpanel/menuwindows.h"
#include "mainpanel/reports/reportwindow.h"
#include "platform/report/fit.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"
#include "shared/core/session/menutable.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"

#include <QtTest>
#include <memory>

namespace {

// A copy of a table's row, with the columns given set anew (its key among them).
void copyRow(db::Connection& c, const QString& table, const QString& where, const std::vector<std::pair<QString, QVariant>>& changed)
{
    const db::Rows rows = c.query(QStringLiteral("select * from %1 where %2").arg(db::q(table), where));
    QVERIFY2(!rows.empty(), qPrintable(table));
    QStringList columns;
    db::Params values;
    for (const db::Column& col : c.columnInfo(table)) {
        columns << col.name;
        const auto to = std::find_if(changed.begin(), changed.end(), [&](const auto& p) { return p.first == col.name; });
        values.push_back(to != changed.end() ? to->second : rows.first().value(col.name));
    }
    c.exec(db::insertStatement(table, columns), values);
}

// The longest rows as the report runs select them: the flags and states the runs ask for,
// and an unpriced and an open job beside the longest one (their amounts 0, so that no total
// adds two longest amounts).
void addRowsTheRunsSelect(const testing::TempDataFolder& data)
{
    db::Connection c = data.open();
    const QString job = QStringLiteral(R"("工單單號" = '115129999')");
    const QVariant none = QString();
    const std::vector<std::pair<QString, QVariant>> unpriced = {
        {QStringLiteral("合計"), 0}, {QStringLiteral("稅額"), 0}, {QStringLiteral("總計"), 0}, {QStringLiteral("已收金額"), 0}, {QStringLiteral("請款年月"), none}};
    auto with = [](std::vector<std::pair<QString, QVariant>> list, std::vector<std::pair<QString, QVariant>> more) {
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };
    // Finished and not yet priced, without register marks.
    copyRow(c, QStringLiteral("製版資料"), job, with(unpriced, {{QStringLiteral("工單單號"), QStringLiteral("115129998")}, {QStringLiteral("十字線"), none}}));
    // Open, its first step required and not done.
    copyRow(c, QStringLiteral("製版資料"), job, with(unpriced, {{QStringLiteral("工單單號"), QStringLiteral("115129997")}, {QStringLiteral("完工日期"), none}}));
    copyRow(c, QStringLiteral("製版流程"), job, {{QStringLiteral("工單單號"), QStringLiteral("115129997")}, {QStringLiteral("流程1"), QStringLiteral("1")}, {QStringLiteral("完工1"), QStringLiteral("N")}});
    // A quotation won beside the open one.
    c.exec(QStringLiteral(R"(update "報價資料" set "成交狀態" = 'N')"));
    copyRow(c, QStringLiteral("報價資料"), QStringLiteral("1 = 1"), {{QStringLiteral("報價單號"), QStringLiteral("國國國國7")}, {QStringLiteral("成交狀態"), QStringLiteral("Y")}});
    for (const char* sql : {
             // Part of the job's total still open: both ten digits wide.
             R"(update "製版資料" set "已收金額" = 8888888888.88 where "工單單號" = '115129999')",
             // An employee still employed, with annual leave left.
             R"(update "員工資料" set "離職日期" = '', "特休天數" = '99', "已休天數" = '9')",
             // A valid taxed invoice, the last number of a roll of the year's last period.
             R"(update "Invoicemonths" set "發票月份" = '1151112', "發票號碼" = 'WW99999950')",
             R"(update "Invoprint" set "發票號碼" = 'WW99999999', "發票月份" = '1151112', "作廢" = 'N', "課稅別" = '應稅')",
             R"(update "發票明細" set "發票號碼" = 'WW99999999')",
             // Taxes at the shop's rate: a ten-digit amount's tax has fewer digits than it.
             R"(update "客戶資料" set "發票稅率" = 5)",
             R"(update "廠商資料" set "發票稅率" = 5)",
         })
        c.exec(QString::fromUtf8(sql));
}

} // namespace

class TestMainpanelFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }

    void menuWindowsFit()
    {
        mptest::DataFolder folder;
        testing::fillLongestRows(folder.data);
        testing::checkFits(QStringLiteral("Mainpanel"), measureMenuWindows(true));
    }

    // The same over a small generated shop dated to today, nothing typed: the code lists
    // and defaults as a shop's own records fill them.
    void menuWindowsFitOnOrdinaryData()
    {
        ordinaryShop();
        testing::checkFits(QStringLiteral("Mainpanel (ordinary data)"), measureMenuWindows(false));
    }

    // The sign-in window and the main window on each of its pages, as a user of the
    // longest name with every right meets them.
    void mainWindowAndSignInFit()
    {
        mptest::DataFolder folder;
        testing::fillLongestRows(folder.data);
        mptest::Boxes boxes;
        mptest::Modals modals;
        QStringList report;
        {
            mainpanel::frm登入畫面 signIn;
            signIn.show();
            QVERIFY(QTest::qWaitForWindowExposed(&signIn));
            QTest::qWait(50);
            testing::keepGrab(&signIn, QStringLiteral("frm登入畫面"));
            report << ui::fitFaults(&signIn);
        }
        orvane::ctx.CurrentUser = folder.data.open().scalar(QStringLiteral(R"(select "使用者" from "使用者資料")")).toString();
        orvane::ctx.AreaRight.fill(QStringLiteral("1"));
        orvane::ctx.DetailRights.fill(QStringLiteral("1"));
        mainpanel::frmMainpanel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        testing::keepGrab(&w, QStringLiteral("frmMainpanel"));
        report << ui::fitFaults(&w);
        for (int p = 0; p < orvane::kPageCount; ++p) {
            w.ChoosePage(p);
            QTest::qWait(20);
            const QString page = orvane::MenuPages()[size_t(p)].name;
            testing::keepGrab(&w, QStringLiteral("frmMainpanel-") + page);
            report << QStringLiteral("# page ") + page << ui::fitFaults(&w);
        }
        testing::checkFits(QStringLiteral("Mainpanel"), report);
    }

    // Each report window at its default criteria, each of its layouts previewed and the
    // preview measured instead of shown.
    void reportLayoutsFit()
    {
        mptest::DataFolder folder;
        // The runs read the database the test made, the server's too.
        orvane::ctx.ConnectionString = folder.data.connectionString();
        testing::fillLongestRows(folder.data);
        addRowsTheRunsSelect(folder.data);
        // The default criteria (this month, today until now …) take in the longest rows'
        // dates and times, the year's last minute.
        const orvane::FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
        QStringList report, unreached;
        layOutEveryReport(report, unreached, true);
        testing::checkFits(QStringLiteral("the report centre"), report);
        // Every layout has rows to lay out: a run that finds none measures nothing.
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u'\n')));
    }

    // The same over a small generated shop dated to today, as a shop tries the suite: its
    // ordinary codes, names and amounts, and totals added from its own rows.
    void reportLayoutsFitOnOrdinaryData()
    {
        orvane::ctx.ConnectionString = ordinaryShop().data.connectionString();
        QStringList report, unreached;
        // The pages as printed; the breaks after grown rows are the longest rows' part.
        layOutEveryReport(report, unreached, false);
        testing::checkFits(QStringLiteral("the report centre (ordinary data)"), report);
        // A shop this small has months without some kinds of work: those layouts print
        // nothing and are only named.
        if (!unreached.isEmpty())
            qInfo().noquote() << "no rows on ordinary data:\n" + unreached.join(u'\n');
    }

    void cleanupTestCase() { ordinary_.reset(); }

private:
    // The small generated shop of the checks on ordinary data, generated at the first that
    // asks: they only show and print it, none writes to it.
    mptest::DataFolder& ordinaryShop()
    {
        if (!ordinary_) {
            ordinary_ = std::make_unique<mptest::DataFolder>();
            benchdata::generateAt(ordinary_->data.connectionString(), benchdata::Volumes().scaled(0.002));
        }
        ordinary_->makeCurrent();
        return *ordinary_;
    }

    // Each window of the menu shown, typed to its boxes' limits when asked, and measured.
    QStringList measureMenuWindows(bool typeLongest)
    {
        mptest::Boxes boxes;
        mptest::Modals modals;
        QStringList report;
        for (const QString& name : mainpanel::KnownMenuWindows()) {
            QWidget* w = mainpanel::ShowNamedWindow(name);
            if (!w)
                return {QStringLiteral("%1 did not open").arg(name)};
            if (!QTest::qWaitForWindowExposed(w))
                return {QStringLiteral("%1 was not shown").arg(name)};
            QTest::qWait(50);
            if (typeLongest)
                ui::fillLongest(w);
            testing::keepGrab(w, name);
            report << ui::fitFaults(w);
            w->close();
            delete mainpanel::OpenMenuWindow(name);
        }
        return report;
    }

    void layOutEveryReport(QStringList& report, QStringList& unreached, bool repeatRows)
    {
        mptest::Boxes boxes;
        mptest::Modals modals;
        int documents = 0;
        // Each layout laid out again with its rows repeated, as the self-check does.
        int repeated = 0;
        const report::LayoutHook previousHook = report::setLayoutHook([&](report::Layout& l) {
            if (!repeatRows)
                return;
            report << orvane::RepeatedRowFaults(l);
            ++repeated;
        });
        const report::ModalRunner previous = report::setModalRunner([&](QDialog& d) {
            if (auto* preview = qobject_cast<report::PreviewWindow*>(&d)) {
                report << QStringLiteral("# document %1").arg(preview->document().name) << report::fitFaults(preview->document());
                testing::keepPdf(preview->document(), preview->document().name);
                report::keepFirstPage(preview->document(), QStringLiteral("Mainpanel"));
                ++documents;
            }
            return int(QDialog::Rejected);
        });
        int windows = 0;
        for (const QString& name : mainpanel::KnownMenuWindows()) {
            auto* w = dynamic_cast<mainpanel::reports::ReportWindow*>(mainpanel::ShowNamedWindow(name));
            if (w) {
                ++windows;
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QTest::qWait(20);
                QString group;
                int layouts = 1;
                for (const mainpanel::reports::OptionGroup& o : w->description().options)
                    if (o.use == mainpanel::reports::OptionUse::Layout) {
                        group = o.name;
                        layouts = int(o.options.size());
                    }
                for (int i = 0; i < layouts; ++i) {
                    if (!group.isEmpty())
                        w->option(QStringLiteral("%1(%2)").arg(group).arg(i))->click();
                    boxes.log.clear();
                    const int before = documents;
                    w->StartPrint(QStringLiteral("預覽列印"));
                    if (documents == before)
                        unreached << QStringLiteral("%1 %2: %3").arg(name).arg(i).arg(boxes.texts().join(u' '));
                }
            }
            if (QWidget* open = mainpanel::OpenMenuWindow(name)) {
                open->close();
                delete mainpanel::OpenMenuWindow(name);
            }
        }
        report::setModalRunner(previous);
        report::setLayoutHook(previousHook);
        QVERIFY(windows > 0);
        qInfo().noquote() << windows << "report windows," << documents << "documents," << repeated
                          << "laid out with their rows repeated; not laid out:\n" + unreached.join(u'\n');
    }

    std::unique_ptr<mptest::DataFolder> ordinary_;
};

QTEST_MAIN(TestMainpanelFit)
#include "tst_mainpanel_fit.moc"
