// A shop of N workstations on one database: N processes, each a clerk with Jobdesk,
// Collectdesk's receipts, Clientbook and Paydesk open offscreen, working in a bounded loop on
// customers of its own: a new 6-line job (the store's save the F8 of Jobdesk runs),
// Collectdesk's 確定 (the open items listed) and F8 of the 10-line receipt, a customer edit
// saved with F8, an employee chosen in Paydesk, Jobdesk's query panel listing the newest
// month's jobs, and the report centre's count of 進度流程表 over
// that month. Prints each step's p50 / p95 / p99, the errors the stations
// met, and the lock waits the server logged (log_lock_waits, in ORVANE_BENCH_SERVER_LOG as
// bench/on-server sets it).
//   bench_stations [stations] [rounds] [paced|together|shared] [scale]
//     stations and mode may be lists ("1,5,10,20", "paced,together"): each mode at each
//     count, one after the other on the one generated shop
//     paced:    a step every 0.2 s per station, the stations spread over the 0.2 s
//     together: the same, every station's step in the same moment (F8 pressed together)
//     shared:   stations 0 and 1 edit the same customers and write off the same jobs: the
//               write-conflict box appears, no edit and no posting is lost
// ORVANE_BENCH_SCHEMA (bench/common/benchshop.h) measures a kept shop again, generated once.
//   bench_stations --station <index> <stations> <rounds> <mode> <start ms> <customer> <month> <employees> <run>
// Ends non-zero on an error, a lost edit or posting, or a goal missed (p95 100 ms, p99 200 ms).
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"
#include "bench/datagen/datagen.h"
#include "jobdesk/frmjobdesk.h"
#include "jobdesk/jobstore.h"
#include "mainpanel/reports/reports.h"
#include "programs/clientbook/frmclientbook.h"
#include "programs/paydesk/frmpaydesk.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/msgbox.h"
#include "shared/core/records/numbering.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/program.h"
#include "shared/writeoff/writeoffform.h"
#include "shared/writeoff/writeoffkind.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kStepMs = 200; // a clerk's step every 0.2 s
const char* const kSteps[] = {"new 6-line job, F8 -> saved", "Collectdesk 確定: open items listed",
                              "10-line write-off, F8 -> saved", "customer edit, F8 -> saved",
                              "Paydesk employee chosen (a read)", "Jobdesk query panel: a month listed",
                              "report centre: count 進度流程表, a month"};
constexpr int kStepCount = int(std::size(kSteps));

jobdesk::JobOrder plateJob(const QString& customer, int seed)
{
    jobdesk::JobOrder o;
    o.fields.insert(QStringLiteral("客戶代號"), customer);
    o.fields.insert(QStringLiteral("印件名稱"), QStringLiteral("型錄"));
    o.fields.insert(QStringLiteral("收件日期"), QStringLiteral("1141215"));
    o.fields.insert(QStringLiteral("檔案名稱"), QStringLiteral("114-%1-1215001").arg(customer));
    for (int i = 0; i < 6; ++i) {
        jobdesk::PlateLine l;
        l[jobdesk::kKind] = QStringLiteral("CTP");
        l[jobdesk::kFrontPlates] = QString::number(1 + (seed + i) % 4);
        l[jobdesk::kPlateCount] = l[jobdesk::kFrontPlates];
        l[jobdesk::kPlateCode] = QStringLiteral("P%1").arg(1 + i, 4, 10, QChar(u'0'));
        o.lines.push_back(l);
    }
    return o;
}

// One workstation: prints "T <step> <ms>" per step, "E <step> <text>" per error,
// "S <saved edits>" and "C <conflict boxes>" at the end.
int station(int index, int stations, int rounds, const QString& mode, qint64 start, const QString& customer,
            const QString& month, const QStringList& employees)
{
    orvane::ConnectWindowLayer();
    orvane::SetGridColors();
    orvane::ctx.CurrentUser = orvane::ctx.CurrentAdmin = QStringLiteral("bench");
    int step = -1, saved = 0, conflicts = 0;
    QElapsedTimer timer;
    bool timing = false;
    QString awaited; // the notice that ends the step being timed
    // Beside the wall clock, the step's CPU time in this process and its round trips.
    double cpuAt = 0;
    qint64 tripsAt = 0;
    const auto begin = [&] {
        cpuAt = benchtime::cpuNow();
        tripsAt = db::roundTrips();
        timer.start();
        timing = true;
    };
    const auto done = [&] {
        if (timing) {
            std::printf("T %d %.3f %.3f %lld\n", step, double(timer.nsecsElapsed()) / 1e6, benchtime::cpuNow() - cpuAt,
                        static_cast<long long>(db::roundTrips() - tripsAt));
            timing = false;
        }
    };
    ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
        if (r.text.startsWith(QStringLiteral("這筆資料在您修改期間已被其他工作站變更"))) {
            ++conflicts;
            return ui::Answer::No; // reload: the clerk's edit is given up, knowingly
        }
        if (r.icon() == ui::Critical || r.icon() == ui::Exclamation)
            std::printf("E %d %s\n", step, qPrintable(QString(r.text).replace(u'\n', u' ')));
        if (r.text == awaited) {
            done();
            if (step == 3)
                ++saved;
        }
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });

    orvane::writeoff::WriteOffForm receipts(orvane::writeoff::Receipts());
    receipts.show();
    benchtime::settle([&] { return receipts.firstActivationDone(); });
    clientbook::frmClientbook book;
    book.show();
    book.ShowFirstRecordOnce();
    paydesk::frmPaydesk pay;
    pay.show();
    benchtime::settle([&] { return pay.firstActivationDone(); });
    pay.txt薪資月份->setText(month);
    jobdesk::frmJobdesk jobs;
    jobs.show();
    jobs.ShowFirstRecordOnce();
    benchtime::settle([&] { return jobs.firstActivationDone(); });
    auto* contact = book.findChild<QLineEdit*>(QStringLiteral("txt聯絡人"));
    auto* cash = receipts.findChild<QLineEdit*>(QStringLiteral("txt現金"));
    QString name, jobMonth;
    {
        db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
        name = c.scalar(QStringLiteral(R"(select "客戶簡稱" from "客戶資料" where "客戶代號" = ?)"), {customer}).toString();
        // The last whole month of the generated jobs: the one before the newest, which the
        // shop's today ends part way (the benchmark's own jobs are received 1141215).
        const QString newest =
            c.scalar(QStringLiteral(R"(select substr(max("收件日期"), 1, 5) from "製版資料" where "收件日期" < ?)"),
                     {QStringLiteral("1141215")})
                .toString();
        jobMonth = c.scalar(QStringLiteral(R"(select substr(max("收件日期"), 1, 5) from "製版資料" where "收件日期" < ?)"),
                            {newest + QStringLiteral("01")})
                       .toString();
    }
    // The report centre's selection of that month.
    mainpanel::reports::ProgressRequest progress;
    progress.dateFrom = jobMonth + QStringLiteral("01");
    progress.dateTo = jobMonth + QStringLiteral("31");
    const mainpanel::reports::Selection flow = mainpanel::reports::ProgressFlowSelection(progress);
    std::fflush(stdout);

    const qint64 offset = mode == QLatin1String("paced") ? qint64(index) * kStepMs / std::max(1, stations) : 0;
    int slot = 0;
    const auto waitForSlot = [&] {
        const qint64 at = start + offset + qint64(slot++) * kStepMs;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (at > now)
            QThread::msleep(ulong(at - now));
        QCoreApplication::processEvents();
    };
    for (int round = 0; round < rounds; ++round) {
        waitForSlot();
        step = 0;
        begin();
        try {
            db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
            orvane::DrawnNumber drawn;
            jobdesk::SaveRequest r;
            r.order = plateJob(customer, round);
            r.drawn = &drawn;
            jobdesk::SaveJobOrder(c, r);
            done();
        } catch (const std::exception& e) {
            std::printf("E 0 %s\n", e.what());
            timing = false;
        }

        waitForSlot();
        step = 1;
        receipts.EnterAddMode();
        receipts.txtCode->setText(customer);
        receipts.lblName->setText(name);
        begin();
        receipts.LoadOpenItems();
        done();
        if (receipts.LineCount() != 10)
            std::printf("E 1 %d open items listed, not 10\n", receipts.LineCount());

        waitForSlot();
        step = 2;
        cash->setText(QStringLiteral("1"));
        receipts.RecomputeWriteOffTotals();
        receipts.BatchWriteOff();
        awaited = QStringLiteral("資料儲存完畢!");
        begin();
        receipts.SaveRecord();
        if (timing)
            std::printf("E 2 no saved notice\n");
        timing = false;
        awaited.clear();

        waitForSlot();
        step = 3;
        book.ShowRecordByKey(customer);
        contact->setText(QString::number(contact->text().toLongLong() + 1));
        awaited = QStringLiteral("資料更新完畢!");
        begin();
        book.SaveRecord();
        if (timing && mode != QLatin1String("shared"))
            std::printf("E 3 no saved notice\n");
        timing = false;
        awaited.clear();

        waitForSlot();
        step = 4;
        pay.txt員工代號->setText(employees[(index + round) % employees.size()]);
        begin();
        pay.ChooseEmployeeByEnter();
        done();

        // The query panel on 工單單號 (field 0) with no key over the month's receipt dates:
        // the month's jobs listed, as the panel opens.
        waitForSlot();
        step = 5;
        jobs.ShowQueryConditions();
        jobs.ChooseQueryField(0);
        jobs.queryBox()->setText(QString());
        jobs.queryBox(2)->setText(progress.dateFrom);
        jobs.queryBox(3)->setText(progress.dateTo);
        begin();
        jobs.ConfirmQueryCondition();
        done();
        if (jobs.resultList()->rowCount() == 0)
            std::printf("E 5 the query panel listed nothing\n");
        jobs.ReturnFromPanel();

        waitForSlot();
        step = 6;
        begin();
        try {
            db::Connection c = db::Connection::open(orvane::ctx.ConnectionString);
            const qint64 n = c.scalar(flow.countSql(), flow.params).toLongLong();
            done();
            if (n == 0)
                std::printf("E 6 the count found nothing\n");
        } catch (const std::exception& e) {
            std::printf("E 6 %s\n", e.what());
            timing = false;
        }
        std::fflush(stdout);
    }
    std::printf("S %d\nC %d\n", saved, conflicts);
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// The lock waits over 100 ms the server logged since offset: how many ("still waiting
// for"), and the longest of those that ended ("acquired … after N ms").
std::pair<int, double> lockWaits(const QString& log, qint64 offset)
{
    QFile f(log);
    if (log.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {-1, 0};
    f.seek(offset);
    int n = 0;
    double longest = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine());
        if (line.contains(QLatin1String("still waiting for")))
            ++n;
        const qsizetype at = line.indexOf(QLatin1String(" acquired "));
        const qsizetype after = at < 0 ? -1 : line.indexOf(QLatin1String(" after "), at);
        if (after > 0)
            longest = std::max(longest, line.mid(after + 7).section(u' ', 0, 0).toDouble());
    }
    return {n, longest};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15), QTime(10, 0))); // 1141215, the shop's today
    if (argc > 10 && QByteArray(argv[1]) == "--station") {
        // Each run its own day: a day's receipts number 999 at most.
        orvane::SetFixedNow(QDateTime(QDate(2025, 12, 15).addDays(std::atoi(argv[10])), QTime(10, 0)));
        orvane::ctx.ConnectionString = qEnvironmentVariable("ORVANE_BENCH_STATION_DB");
        return station(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), QString::fromUtf8(argv[5]),
                       QByteArray(argv[6]).toLongLong(), QString::fromUtf8(argv[7]), QString::fromUtf8(argv[8]),
                       QString::fromUtf8(argv[9]).split(u','));
    }
    // Lists run one after the other on the one generated shop: "1,5,10,20" stations,
    // "paced,together" modes, each mode at each count.
    std::vector<int> counts;
    for (const QString& n : QString::fromUtf8(argc > 1 ? argv[1] : "20").split(u','))
        counts.push_back(std::max(1, n.toInt()));
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const QStringList modes = QString::fromUtf8(argc > 3 ? argv[3] : "paced").split(u',');
    const double scale = argc > 4 ? std::atof(argv[4]) : 1.0;
    for (const QString& mode : modes)
        if (mode != u"paced" && mode != u"together" && mode != u"shared") {
            std::fprintf(stderr, "mode: paced, together or shared\n");
            return 2;
        }
    const int most = *std::max_element(counts.begin(), counts.end());
    benchtime::Shop shop;
    QElapsedTimer gen;
    gen.start();
    if (shop.kept && benchdata::holdsData(shop.fillConnectionString))
        std::printf("bench_stations: the kept shop; %d rounds\n", rounds);
    else {
        benchdata::generateAt(shop.fillConnectionString, benchdata::Volumes().scaled(scale));
        std::printf("bench_stations: data scale %.2f generated in %lld ms; %d rounds\n", scale, gen.elapsed(), rounds);
    }

    // Each station's customer: one with ten billed jobs at least, exactly ten of them open, so
    // 確定 lists ten. The generated shop settles all but its last months, so the newest
    // settled jobs are opened again (their totals raised above what they received, their
    // postings as they were) and the open items after the first ten closed (totals brought
    // down to what they received).
    db::Connection c = shop.openForFill();
    QStringList allCustomers;
    for (const db::Row& r : c.query(QStringLiteral(R"(select "客戶代號" from "製版資料" where "請款年月" is not null and "總計" > 0)"
                                                   R"( group by "客戶代號" having count(*) >= 10 order by "客戶代號")")))
        allCustomers << r.text(0);
    if (allCustomers.size() < most) {
        std::printf("only %lld customers with ten billed jobs for %d stations\n", qint64(allCustomers.size()), most);
        return 1;
    }
    allCustomers = allCustomers.mid(0, most);
    {
        db::Transaction tx(c);
        for (const QString& code : allCustomers) {
            const int open = c.scalar(QStringLiteral(R"(select count(*) from "製版未銷明細" where "客戶代號" = ?)"), {code}).toInt();
            const db::Rows settled = c.query(
                QStringLiteral(R"(select "工單單號" from "製版資料" where "客戶代號" = ? and "請款年月" is not null and "總計" > 0)"
                               R"( and "總計" - "已收金額" <= 0 order by "請款年月" desc, "工單單號" desc)"),
                {code});
            for (int i = 0; i < 10 - open && i < settled.size(); ++i)
                c.exec(QStringLiteral(R"(update "製版資料" set "總計" = "已收金額" + 100000 where "工單單號" = ?)"), {settled[i].text(0)});
            const db::Rows items = c.query(
                QStringLiteral(R"(select "工單單號" from "製版未銷明細" where "客戶代號" = ? order by "請款年月", "工單單號")"),
                {code});
            for (int i = 10; i < items.size(); ++i)
                c.exec(QStringLiteral(R"(update "製版資料" set "總計" = "已收金額" where "工單單號" = ?)"), {items[i].text(0)});
        }
        tx.commit();
    }
    const QString month = c.scalar(QStringLiteral(R"(select max("發薪月份") from "加班資料")")).toString();
    QStringList employees;
    for (const db::Row& r : c.query(QStringLiteral(R"(select "員工代號" from "員工資料" order by "員工代號" limit 50)")))
        employees << r.text(0);

    // The runs before this one, each on a day of its own from the shop's today; a kept shop
    // goes on from the day after its newest receipt.
    int runs = 0;
    if (shop.kept) {
        const QString newest = c.scalar(QStringLiteral(R"(select substr(max("銷帳單號"), 1, 7) from "收款銷帳資料")")).toString();
        runs = std::max(0, int(orvane::Today().daysTo(orvane::DateFromRoc(newest))) + 1);
    }
    const auto run = [&](int stations, const QString& mode) {
        std::printf("\n%d stations, %d rounds, %s\n", stations, rounds, qPrintable(mode));
        const int distinct = mode == u"shared" ? std::max(1, stations - 1) : stations;
        const QStringList customers = allCustomers.mid(0, distinct);
        // Each run counts its customer edits from 0.
        for (const QString& code : customers)
            c.exec(QStringLiteral(R"(update "客戶資料" set "聯絡人" = '0' where "客戶代號" = ?)"), {code});
        // The stations' customers' jobs whose received amount is not what their write-off lines posted.
        const auto postedOff = [&] {
            int off = 0;
            for (const QString& code : customers)
                off += c.scalar(QStringLiteral(R"(select count(*) from "製版資料" j where j."客戶代號" = ? and coalesce(j."已收金額", 0) <>)"
                                               R"( (select coalesce(sum(d."原本次沖帳" + d."原折讓金額"), 0) from "收款銷帳明細" d)"
                                               R"( where d."工單單號" = j."工單單號"))"),
                                {code})
                           .toInt();
            return off;
        };
        const int offBefore = postedOff();

        const QString log = qEnvironmentVariable("ORVANE_BENCH_SERVER_LOG");
        const qint64 logAt = log.isEmpty() ? 0 : QFile(log).size();
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 3000 + 150 * stations; // after every window opened
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int i = 0; i < stations; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ORVANE_BENCH_STATION_DB"), shop.connectionString);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString customer = customers[mode == u"shared" ? std::max(0, i - 1) % distinct : i];
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--station"), QString::number(i), QString::number(stations), QString::number(rounds), mode,
                      QString::number(start), customer, month, employees.join(u','), QString::number(runs)});
            procs.push_back(std::move(p));
        }
        std::map<int, std::vector<double>> times, cpu, trips;
        std::map<QString, int> errors;
        int saved = 0, conflicts = 0, failed = 0;
        for (auto& p : procs) {
            p->waitForFinished(-1);
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                ++failed;
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.startsWith("T ")) {
                    const QList<QByteArray> f = line.split(' ');
                    times[f[1].toInt()].push_back(f[2].toDouble());
                    cpu[f[1].toInt()].push_back(f[3].toDouble());
                    trips[f[1].toInt()].push_back(f[4].toDouble());
                }
                else if (line.startsWith("E "))
                    ++errors[QString::fromUtf8(line.mid(2))];
                else if (line.startsWith("S "))
                    saved += line.mid(2).toInt();
                else if (line.startsWith("C "))
                    conflicts += line.mid(2).toInt();
            }
        }
        int failures = failed;
        std::printf("%-40s %6s %8s %8s %8s %8s %6s\n", "step (ms)", "n", "p50", "p95", "p99", "cpu p50", "trips");
        for (int s = 0; s < kStepCount; ++s) {
            const std::vector<double>& v = times[s];
            const double p95 = percentile(v, 0.95), p99 = percentile(v, 0.99);
            std::printf("%-40s %6zu %8.1f %8.1f %8.1f %8.1f %6.0f%s\n", kSteps[s], v.size(), percentile(v, 0.5), p95, p99,
                        percentile(cpu[s], 0.5), percentile(trips[s], 0.5), p95 > 100 || p99 > 200 ? "  (goal p95 100, p99 200)" : "");
            // A step that handled nothing measured nothing.
            if (v.empty() || (mode != u"shared" && v.size() != size_t(stations * rounds)) || p95 > 100 || p99 > 200)
                ++failures;
        }
        int errorCount = 0;
        for (const auto& [text, n] : errors) {
            std::printf("  error x%d: %s\n", n, qPrintable(text));
            errorCount += n;
        }
        const auto [waits, longest] = lockWaits(log, logAt);
        std::printf("errors %d, stations failed %d; lock waits logged %d (longest %.0f ms)\n", errorCount, failed, waits,
                    longest);
        failures += errorCount;
        // Nothing lost: every edit saved counted once in the customers' counters, every posting
        // equal to its lines.
        qint64 counted = 0;
        for (const QString& code : customers)
            counted += c.scalar(QStringLiteral(R"(select "聯絡人" from "客戶資料" where "客戶代號" = ?)"), {code}).toLongLong();
        const int offAfter = postedOff();
        std::printf("customer edits saved %d, counted in the records %lld; conflict boxes %d; jobs off their postings %d (%d before)\n",
                    saved, counted, conflicts, offAfter, offBefore);
        if (counted != saved || offAfter != offBefore)
            ++failures;
        if (mode == u"shared" && conflicts == 0)
            std::printf("  (no conflict box appeared)\n");
        return failures;
    };
    int failures = 0;
    for (const QString& mode : modes)
        for (int n : counts)
            failures += run(n, mode), ++runs;
    return failures == 0 ? 0 : 1;
}
