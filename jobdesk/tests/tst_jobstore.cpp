// The job rules without a window: numbering, file names, save, rename cascade, stock,
// delete and the cell rules of the plate lines.
#include "jobfixture.h"

#include "jobdesk/jobcolumns.h"

#include "shared/core/values/clock.h"
#include "shared/core/records/numbering.h"
#include "shared/testing/writelog.h"

#include <QtTest>
#include <thread>

using namespace jobdesk;

namespace {

// The seconds count: the serial row stores 20241205101530, while the receipt time and the step
// stamps stop at 10:15. The year 2024 becomes 113 in numbers and dates by taking off 1911, so the
// expected job numbers begin with 11312.
const QDateTime kNow(QDate(2024, 12, 5), QTime(10, 15, 30)); // ROC 113/12/05

// The twelve tables that carry a renumbered job.
const QStringList kRenamed = {"製版批價明細", "製版批價明細報表", "製版流程",     "製版時間",
                              "製版校正",     "分色外發明細",     "電腦外發明細", "打樣外發明細",
                              "晒版外發明細", "送版資料",         "錯誤記錄資料", "收款銷帳明細"};

// Builds the edit request the tests pass to SaveJobOrder. With newNumber empty the order keeps the
// old number; keyRenamed is set apart from it, so a test can raise the flag and still send the
// same number.
SaveRequest editOf(const QString& number, std::vector<PlateLine> lines, bool renamed = false,
                   const QString& newNumber = QString())
{
    SaveRequest r;
    r.kind = SaveKind::Edit;
    r.oldKey = number;
    r.keyRenamed = renamed;
    // The order replaces the whole job, lines included: an empty lines vector means the edit
    // removes every plate line.
    r.order = JobFixture::order(newNumber.isEmpty() ? number : newNumber, lines);
    return r;
}

} // namespace

// Every test that touches the database makes its own JobFixture, and the expected figures count on
// its starting stock of 50 plates of P01 and 20 of P02. Tests check results by SQL or the
// fixture's counters, so they see what was stored and not what the request held.
class TestJobStore : public QObject {
    Q_OBJECT

private slots:
    // The job's column list against what it names: each a column of 製版資料 with a box of
    // its own, each the ticket prints as stored a column of the ticket's view, the limits
    // the schema's notes, the save's columns the list's.
    void columnList()
    {
        JobFixture f;
        db::Connection c = f.open();
        const QStringList table = c.columns(QStringLiteral("製版資料"));
        const QStringList view = c.columns(QStringLiteral("製版交製單"));
        QSet<QString> boxes;
        // These seven dates, times and the number are added by hand because HeaderColumns does not
        // bring them; together the two must give exactly the names in JobColumns.
        QStringList written{QStringLiteral("工單單號"), QStringLiteral("收件日期"), QStringLiteral("收件時間"),
                            QStringLiteral("交件日期"), QStringLiteral("交件時間"), QStringLiteral("完工日期"),
                            QStringLiteral("完工時間")};
        written << HeaderColumns();
        QStringList listed;
        for (const JobColumn& col : JobColumns()) {
            listed << col.name;
            QVERIFY2(table.contains(col.name), qPrintable(col.name));
            // Two columns sharing a box would show and save one text for both, so a name already
            // in the set fails here.
            QVERIFY2(!boxes.contains(col.box.name), qPrintable(col.box.name));
            boxes.insert(col.box.name);
            // An empty ticketField means the ticket does not print the column as stored, so only
            // the others have to exist in the view.
            QVERIFY2(col.ticketField.isEmpty() || view.contains(col.name), qPrintable(col.name));
        }
        listed.sort();
        written.sort();
        // Both lists are sorted, so order does not matter, but they stay lists and not sets: a
        // column named twice on one side fails as surely as a missing one.
        QCOMPARE(listed, written);
        QCOMPARE(FindJobColumn(QStringLiteral("印件名稱"))->limit, 40);
        QCOMPARE(FindJobColumn(QStringLiteral("完工日期"))->limit, 7);
        // A limit of 0 is the value of a column without a length note, while a name outside the
        // list gives a null pointer, as the next check shows.
        QCOMPARE(FindJobColumn(QStringLiteral("成品規格"))->limit, 0);
        QCOMPARE(FindJobColumn(QStringLiteral("交代")), nullptr);
    }

    void numbering()
    {
        JobFixture f;
        orvane::FixedClock clock(kNow);
        db::Connection c = f.open();
        QCOMPARE(NextJobNumber(c, orvane::Today()), QStringLiteral("113120001"));
        f.store(QStringLiteral("113120041"));
        f.store(QStringLiteral("113110099"));
        // Only the month's own numbers count: 0041 leads to 0042, and the 0099 stored under 11311
        // has no effect.
        QCOMPARE(NextJobNumber(c, orvane::Today()), QStringLiteral("113120042"));
        f.store(QStringLiteral("11312A001"));   // a typed number does not reset the serial
        QCOMPARE(NextJobNumber(c, orvane::Today()), QStringLiteral("113120042"));
        // 2010 less 1911 is 99, padded to three digits so that numbers keep nine characters and
        // sort by date as text.
        QCOMPARE(NextJobNumber(c, QDate(2010, 3, 1)), QStringLiteral("099030001"));
        // The serial has four digits, so once 9999 is stored the month has no next number and the
        // draw must throw instead of running into a fifth digit or starting over.
        f.store(QStringLiteral("113129999"));
        try {
            NextJobNumber(c, orvane::Today());
            QFAIL("a draw past 9999 gave a number");
        } catch (const orvane::SerialsUsedUp& e) {
            QCOMPARE(e.message(), QStringLiteral("本月工單單號流水號已用完!"));
        }

        // A new job with an empty box is numbered inside the save.
        orvane::DrawnNumber drawn;
        SaveRequest r;
        r.order = JobFixture::order(QString());
        // An empty number needs somewhere to keep the draw: drawn points to an object owned by the
        // caller, which has to outlive the save.
        r.drawn = &drawn;
        try {
            SaveJobOrder(c, r);
            QFAIL("a save past 9999 was numbered");
        } catch (const NumberDrawFailed& e) {
            QCOMPARE(e.message(), QStringLiteral("本月工單單號流水號已用完!"));
        }
        // Four jobs were stored above: 0041, 0099 of the month before, A001 and 9999. A fifth
        // would mean the refused save left a row behind.
        QCOMPARE(f.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt(), 4);
    }

    // Two workers each save 50 new jobs with empty numbers at the same time, so both keep asking
    // for the next free number and a clash has to be settled inside SaveJobOrder.
    void concurrentNewJobs()
    {
        JobFixture f;
        // Set before the threads start and kept until both have joined, so that all hundred
        // numbers fall in the same month.
        orvane::FixedClock clock(kNow);
        std::atomic<int> failures{0};
        auto worker = [&]() {
            // Each worker opens a connection of its own, as two workstations would, and keeps one
            // DrawnNumber across its 50 saves.
            db::Connection c = f.open();
            orvane::DrawnNumber drawn;
            for (int i = 0; i < 50; ++i) {
                SaveRequest r;
                r.order = JobFixture::order(QString());
                r.drawn = &drawn;
                try {
                    SaveJobOrder(c, r);
                } catch (...) {
                    // An exception leaving a thread function would end the whole test program, so
                    // failures are counted in an atomic and compared after the joins.
                    ++failures;
                }
            }
        };
        std::thread a(worker), b(worker);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // A hundred different numbers with the highest at 0100 can only be 0001 to 0100, so the
        // two checks together show that no number was used twice and none was skipped.
        QCOMPARE(f.scalar(QStringLiteral(R"(select count(distinct "工單單號") from "製版資料")")).toInt(), 100);
        QCOMPARE(f.scalar(QStringLiteral(R"(select max("工單單號") from "製版資料")")).toString(),
                 QStringLiteral("113120100"));
    }

    void fileName()
    {
        JobFixture f;
        db::Connection c = f.open();
        const QDate day(2024, 12, 5);
        // With no serial stored yet the name starts at 001: year 113, customer A01, month and day
        // 1205, then the three-digit serial.
        QCOMPARE(NextJobFileName(c, QStringLiteral("A01"), QStringLiteral("製版"), day), QStringLiteral("113-A01-1205001"));
        // Writes serial rows directly, without saving jobs, so that customer, date and kind can
        // each be varied alone.
        const auto serial = [&](const QString& cust, const QString& date, const QString& s, const QString& kind) {
            c.exec(R"(insert into "客戶檔案流水號資料檔" ("客戶代號","日期","流水號","工單單號","類別") values (?,?,?,'X',?))",
                   {cust, date, s, kind});
        };
        serial(QStringLiteral("A01"), QStringLiteral("1131205"), QStringLiteral("001"), QStringLiteral("製版"));
        serial(QStringLiteral("A01"), QStringLiteral("1131205"), QStringLiteral("002"), QStringLiteral("製版"));
        // This row and the next two differ from the wanted one in a single value each: the
        // customer, the date, the kind. Counting any of them would give 008, 009 or 010 instead of
        // 003.
        serial(QStringLiteral("B02"), QStringLiteral("1131205"), QStringLiteral("007"), QStringLiteral("製版"));
        serial(QStringLiteral("A01"), QStringLiteral("1131204"), QStringLiteral("008"), QStringLiteral("製版"));
        serial(QStringLiteral("A01"), QStringLiteral("1131205"), QStringLiteral("009"), QStringLiteral("報價"));
        QCOMPARE(NextJobFileName(c, QStringLiteral("A01"), QStringLiteral("製版"), day), QStringLiteral("113-A01-1205003"));
    }

    void newJobRows()
    {
        JobFixture f;
        orvane::FixedClock clock(kNow);
        // Two front plates and one back plate make a count of 3, which is what leaves 47 of the 50
        // in stock at the end of this part.
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"), QStringLiteral("1"))});
        QCOMPARE(f.scalar(R"(select "合計" from "製版資料" where "工單單號" = ?)", {n}).toInt(), 0);
        // A new job stores null here, not an empty string; a query that compares with '' would
        // miss it.
        QVERIFY(f.scalar(R"(select "交代" from "製版資料" where "工單單號" = ?)", {n}).isNull());
        QCOMPARE(f.scalar(R"(select "流程5" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("0"));
        QCOMPARE(f.scalar(R"(select "流水號" from "客戶檔案流水號資料檔" where "工單單號" = ?)", {n}).toString(),
                 QStringLiteral("001"));
        QCOMPARE(f.scalar(R"(select "日期" from "客戶檔案流水號資料檔" where "工單單號" = ?)", {n}).toString(),
                 QStringLiteral("1131205"));
        QCOMPARE(f.scalar(R"(select "時間" from "客戶檔案流水號資料檔" where "工單單號" = ?)", {n}).toString(),
                 QStringLiteral("20241205101530"));
        QCOMPARE(f.scalar(R"(select "送版" from "製版明細" where "工單單號" = ?)", {n}).toString(), QStringLiteral("N"));
        QCOMPARE(f.stock(QStringLiteral("P01")), 47.0);

        // A short file name records no serial; the edit still removes the old one.
        db::Connection c = f.open();
        SaveRequest e = editOf(n, {});
        e.order.fields[QStringLiteral("檔案名稱")] = QStringLiteral("SHORT");
        SaveJobOrder(c, e);
        // The first save recorded one serial row for this job. Zero now shows both halves: the old
        // row went and the short name brought no new one.
        QCOMPARE(f.count(QStringLiteral("客戶檔案流水號資料檔"), n), 0);
    }

    void stock_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("plates");
        QTest::addColumn<double>("p01");
        QTest::addColumn<double>("p02");
        // The job starts with one line of 4 plates on P01 (50 → 46).
        QTest::newRow("unchanged") << "P01" << "4" << 46.0 << 20.0;
        // The 4 stored plates go back first and the 6 new ones are taken: 46 + 4 - 6 = 44.
        QTest::newRow("4 to 6") << "P01" << "6" << 44.0 << 20.0;
        // Both codes move: P01 gets its 4 back and stands at 50, P02 gives 4 and falls from 20 to
        // 16.
        QTest::newRow("material changed") << "P02" << "4" << 50.0 << 16.0;
        QTest::newRow("no material") << "" << "4" << 50.0 << 20.0;
        // Stock is not held in whole plates: 50 - 2.5 = 47.5.
        QTest::newRow("fractional") << "P01" << "2.5" << 47.5 << 20.0;
    }
    void stock()
    {
        QFETCH(QString, code);
        QFETCH(QString, plates);
        QFETCH(double, p01);
        QFETCH(double, p02);
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        QCOMPARE(f.stock(QStringLiteral("P01")), 46.0);
        db::Connection c = f.open();
        // The edit replaces the one stored line with the row's code and plate count, so the stock
        // checks below cover the return of the old line and the taking of the new one together.
        SaveJobOrder(c, editOf(n, {JobFixture::line(code, plates)}));
        QCOMPARE(f.stock(QStringLiteral("P01")), p01);
        QCOMPARE(f.stock(QStringLiteral("P02")), p02);
    }

    // The lines of a save go to the table in one statement: each keeps its place and its
    // values, and a plate code on two lines takes both lines' plates from its stock.
    void linesKeepTheirOrderAndValues()
    {
        JobFixture f;
        std::vector<PlateLine> lines = {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2")),
                                        JobFixture::line(QStringLiteral("P02"), QStringLiteral("3"), QStringLiteral("1")),
                                        JobFixture::line(QStringLiteral("P01"), QStringLiteral("1"))};
        // The first and third lines share the code P01, so their notes make a swap of the two
        // visible.
        lines[0][kNote] = QStringLiteral("封面");
        lines[1][kKind] = QStringLiteral("PS");
        lines[2][kNote] = QStringLiteral("內頁");
        const QString n = f.store(QStringLiteral("113120001"), lines);
        db::Connection c = f.open();
        const std::vector<PlateLine> stored = ReadPlateLines(c, n);
        QCOMPARE(stored.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            for (int col : {int(kKind), int(kNote), int(kFrontPlates), int(kBackPlates), int(kPlateCount), int(kPlateCode)})
                QCOMPARE(stored[i][size_t(col)], lines[i][size_t(col)]);
        // Three lines numbered up to 3 means the places run from 1 without a gap.
        QCOMPARE(f.scalar(R"(select max("序") from "製版明細" where "工單單號" = ?)", {n}).toInt(), 3);
        // The lines with P01 take 2 and 1, so 50 becomes 47. If the update applied just one line
        // per code, this would read 48 or 49. P02 takes 3 front and 1 back: 20 - 4 = 16.
        QCOMPARE(f.stock(QStringLiteral("P01")), 47.0);
        QCOMPARE(f.stock(QStringLiteral("P02")), 16.0);
    }

    void stockFromStoredLines()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4")),
                                                                 JobFixture::line(QStringLiteral("P01"), QStringLiteral("1"))});
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
        // Another workstation saved the job with 10 plates after this one loaded it.
        db::Connection other = f.open();
        // The stored 4 + 1 go back before the 10 are taken: 45 + 5 - 10 = 40.
        SaveJobOrder(other, editOf(n, {JobFixture::line(QStringLiteral("P01"), QStringLiteral("10"))}));
        QCOMPARE(f.stock(QStringLiteral("P01")), 40.0);
        // This save removes a line: the stock comes back for what is stored, not for what it loaded.
        db::Connection c = f.open();
        // The 10 plates now stored come back and give 50. Returning the 5 plates of the first save
        // would leave 45, so the save has to read the old lines from the table within its own
        // work.
        SaveJobOrder(c, editOf(n, {}));
        QCOMPARE(f.stock(QStringLiteral("P01")), 50.0);
    }

    void failedSaveChangesNothing()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        f.store(QStringLiteral("113120002"));
        db::Connection c = f.open();
        // A duplicate typed number of a new job.
        SaveRequest r;
        // Nine plates would bring the stock down to 37 if any part of the refused save stayed.
        r.order = JobFixture::order(QStringLiteral("113120002"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("9"))});
        try {
            SaveJobOrder(c, r);
            QFAIL("saved a duplicate");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(f.stock(QStringLiteral("P01")), 46.0);
        // An edit of a job deleted elsewhere.
        try {
            // The stock and line checks after this show that an edit finding no job to update
            // takes no plates for its lines, nor disturbs another job's.
            SaveJobOrder(c, editOf(QStringLiteral("113120009"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("9"))}));
            QFAIL("updated a missing job");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("此筆資料已不存在, 無法更新!"));
        }
        QCOMPARE(f.stock(QStringLiteral("P01")), 46.0);
        QCOMPARE(f.count(QStringLiteral("製版明細"), n), 1);
    }

    void renameCascade()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2")),
                                                                 JobFixture::line(QStringLiteral("P01"), QStringLiteral("3"))});
        f.store(QStringLiteral("113120005"));
        // After this each table in kRenamed holds one row under the old number, which the counts
        // below rely on.
        f.otherRows(n);
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
        db::Connection c = f.open();

        // Onto an existing number: nothing changes, stock included.
        SaveRequest dup = editOf(n, {JobFixture::line(QStringLiteral("P01"), QStringLiteral("9"))}, true,
                                 QStringLiteral("113120005"));
        // The duplicate has to be refused as a whole. Were it stored in part, the 9 plates would
        // change the stock or some of the twelve tables would have lost their row under the old
        // number.
        try {
            SaveJobOrder(c, dup);
            QFAIL("renamed onto an existing job");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
        for (const QString& t : kRenamed)
            QVERIFY2(f.count(t, n) == 1, qPrintable(t));

        const QString renamed = QStringLiteral("113120077");
        // SaveJobOrder returns the number the job is stored under, here the new one; a caller has
        // to go on with that value, since the old number no longer finds the job.
        const QString stored = SaveJobOrder(c, editOf(n, {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2")),
                                                      JobFixture::line(QStringLiteral("P01"), QStringLiteral("3"))},
                                                      true, renamed));
        QCOMPARE(stored, renamed);
        for (const QString& t : kRenamed) {
            QVERIFY2(f.count(t, renamed) == 1, qPrintable(t));
            QVERIFY2(f.count(t, n) == 0, qPrintable(t));
        }
        // The report table is not among the renamed ones: its row stays under the old number,
        // while the job's own lines, header and serial row move.
        QCOMPARE(f.count(QStringLiteral("製版明細報表"), n), 1);
        QCOMPARE(f.count(QStringLiteral("製版明細"), renamed), 2);
        QCOMPARE(f.count(QStringLiteral("製版資料"), renamed), 1);
        QCOMPARE(f.count(QStringLiteral("客戶檔案流水號資料檔"), renamed), 1);
        // The same 2 + 3 plates go back and out again, so a rename alone leaves the stock at 45.
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
    }

    // An edit that keeps the number, the box unlocked or not, writes the job's own rows only.
    void editWithoutRenameCarriesNothing()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"))});
        f.otherRows(n);
        db::Connection c = f.open();
        // The log watches the twelve tables over a connection of its own. Row counts alone could
        // not show an update that writes the same value back.
        testing::WriteLog log(f.open(), kRenamed);
        // With true the flag says renamed but the number is unchanged, so the save has to compare
        // the numbers before it carries anything over.
        for (bool unlocked : {false, true}) {
            SaveJobOrder(c, editOf(n, {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"))}, unlocked));
            QVERIFY2(log.written().isEmpty(), qPrintable(log.written().join(", ")));
        }
        for (const QString& t : kRenamed)
            QVERIFY2(f.count(t, n) == 1, qPrintable(t));
    }

    void completionStamps()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"));
        db::Connection c = f.open();
        // Steps 2 and 8 are marked as part of this job; step 3 is left unmarked to show that
        // completion skips it.
        c.exec(R"(update "製版流程" set "流程2" = '1', "流程8" = '1' where "工單單號" = ?)", {n});
        SaveRequest e = editOf(n, {});
        e.order.fields[QStringLiteral("完工日期")] = QStringLiteral("1131206");
        {
            orvane::FixedClock clock(kNow);
            SaveJobOrder(c, e);
        }
        // The stamp is the moment of the save, 12/05-10:15, and not the completion date 1131206
        // typed in the order.
        QCOMPARE(f.scalar(R"(select "完成2" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("12/05-10:15"));
        QCOMPARE(f.scalar(R"(select "完工8" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("Y"));
        QCOMPARE(f.scalar(R"(select "完工3" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("N"));
        {
            orvane::FixedClock clock(kNow.addSecs(3600));
            SaveJobOrder(c, e);   // renewed
        }
        // An hour later the same save writes 11:15 over the earlier stamp, so saving a finished
        // job again moves its completion times.
        QCOMPARE(f.scalar(R"(select "完成8" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("12/05-11:15"));

        // A job stored without its process row saves and gets the new job's row.
        c.exec(R"(delete from "製版流程" where "工單單號" = ?)", {n});
        // The recreated row has lost the mark on step 2, so although the order still carries a
        // completion date the step reads N.
        SaveJobOrder(c, e);
        QCOMPARE(f.scalar(R"(select "完工2" from "製版流程" where "工單單號" = ?)", {n}).toString(), QStringLiteral("N"));

        // A renumbering with a completion date stamps the steps under the new number.
        c.exec(R"(update "製版流程" set "流程2" = '1' where "工單單號" = ?)", {n});
        const QString renamed = QStringLiteral("113120009");
        SaveRequest r = editOf(n, {}, true, renamed);
        r.order.fields[QStringLiteral("完工日期")] = QStringLiteral("1131206");
        {
            orvane::FixedClock clock(kNow.addSecs(7200));
            // The stamp must land on the row that carries the new number. Two hours after kNow
            // gives 12:15, and the old number keeps no process row.
            SaveJobOrder(c, r);
        }
        QCOMPARE(f.scalar(R"(select "完成2" from "製版流程" where "工單單號" = ?)", {renamed}).toString(),
                 QStringLiteral("12/05-12:15"));
        QCOMPARE(f.count(QStringLiteral("製版流程"), n), 0);
    }

    void lockedLinesKeepTheirFlags()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"))});
        db::Connection c = f.open();
        c.exec(R"(update "製版明細" set "送版" = 'Y' where "工單單號" = ?)", {n});  // dispatched elsewhere
        PlateLine l = JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"));
        l[kDispatched] = QStringLiteral("N");   // the window loaded it before the dispatch
        // The request says N but the table says Y, and the stored flag wins; otherwise saving a
        // window loaded earlier would undo the dispatch.
        SaveJobOrder(c, editOf(n, {l}));
        QCOMPARE(f.scalar(R"(select "送版" from "製版明細" where "工單單號" = ?)", {n}).toString(), QStringLiteral("Y"));
        QCOMPARE(f.scalar(R"(select "晒版外發" from "製版明細" where "工單單號" = ?)", {n}).toString(), QStringLiteral("N"));
    }

    void copy()
    {
        JobFixture f;
        orvane::FixedClock clock(kNow);
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("4"))});
        db::Connection c = f.open();
        c.exec(R"(update "製版流程" set "流程3" = '1', "完工3" = 'Y' where "工單單號" = ?)", {n});
        c.exec(R"(update "製版明細" set "送版" = 'Y' where "工單單號" = ?)", {n});
        c.exec(R"(update "製版資料" set "合計" = 500, "交件日期" = '1131210' where "工單單號" = ?)", {n});
        SaveRequest r;
        r.kind = SaveKind::Copy;
        r.oldKey = n;
        // The lines are read after 送版 was set to Y, so the copy receives a dispatched line and has
        // to clear the flag itself.
        r.order = JobFixture::order(n, ReadPlateLines(c, n));
        // Proposal and number are equal, which tells the save that nobody typed a number; it may
        // then draw another one when the proposal is taken, here 0003 in place of 0002.
        r.copyProposed = QStringLiteral("113120002");
        r.copyNumber = QStringLiteral("113120002");
        r.copyDate = QStringLiteral("1131206");
        f.store(QStringLiteral("113120002"));   // another workstation took the proposal meanwhile
        const QString copied = SaveJobOrder(c, r);
        QCOMPARE(copied, QStringLiteral("113120003"));
        QCOMPARE(f.scalar(R"(select "收件日期" from "製版資料" where "工單單號" = ?)", {copied}).toString(), QStringLiteral("1131206"));
        // The receipt date comes from copyDate, but the time comes from the clock. The file name
        // below also uses the clock's day, 1205, and not the 1206 of the copy.
        QCOMPARE(f.scalar(R"(select "收件時間" from "製版資料" where "工單單號" = ?)", {copied}).toString(), QStringLiteral("10:15"));
        QVERIFY(f.scalar(R"(select "交件日期" from "製版資料" where "工單單號" = ?)", {copied}).isNull());
        QCOMPARE(f.scalar(R"(select "合計" from "製版資料" where "工單單號" = ?)", {copied}).toInt(), 0);
        QCOMPARE(f.scalar(R"(select "檔案名稱" from "製版資料" where "工單單號" = ?)", {copied}).toString(),
                 QStringLiteral("113-A01-1205002"));
        // The plan of steps is copied but not the progress: 流程3 stays 1 while 完工3 goes back to N.
        QCOMPARE(f.scalar(R"(select "流程3" from "製版流程" where "工單單號" = ?)", {copied}).toString(), QStringLiteral("1"));
        QCOMPARE(f.scalar(R"(select "完工3" from "製版流程" where "工單單號" = ?)", {copied}).toString(), QStringLiteral("N"));
        QCOMPARE(f.scalar(R"(select "送版" from "製版明細" where "工單單號" = ?)", {copied}).toString(), QStringLiteral("N"));
        // The copy takes its own plates from stock: 50 - 4 for the source and - 4 for the copy
        // gives 42.
        QCOMPARE(f.stock(QStringLiteral("P01")), 42.0);

        // A typed copy number is kept; onto an existing one it fails as a duplicate.
        r.copyNumber = QStringLiteral("113120001");
        // The typed number now differs from the proposal, so it is not replaced by a fresh draw
        // and the clash comes back to the caller.
        try {
            SaveJobOrder(c, r);
            QFAIL("copied onto an existing job");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicateKey());
        }
    }

    void deleteJob()
    {
        JobFixture f;
        // The third line names a code that is not in stock. It must not stop the save or the later
        // delete, and the P01 lines alone account for 50 - 5 = 45.
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2")),
                                                                 JobFixture::line(QStringLiteral("P01"), QStringLiteral("3")),
                                                                 JobFixture::line(QStringLiteral("NOPE"), QStringLiteral("3"))});
        const QString other = f.store(QStringLiteral("113120002"));
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
        db::Connection c = f.open();

        // Money received after the job was shown.
        c.exec(R"(update "製版資料" set "已收金額" = 100 where "工單單號" = ?)", {n});
        try {
            // The amount received is read from the table at the time of the delete, so a receipt
            // entered after the window loaded the job still refuses it.
            DeleteJobOrder(c, n);
            QFAIL("deleted a job with receipts");
        } catch (const DeleteRefused& e) {
            QCOMPARE(e.message, ReceiptsRefusalText());
        }
        c.exec(R"(update "製版資料" set "已收金額" = 0 where "工單單號" = ?)", {n});

        // A defect record alone refuses with the outsourcing-or-dispatch text.
        c.exec(R"(insert into "錯誤記錄資料" ("單號","工單單號") values ('F1', ?))", {n});
        try {
            DeleteJobOrder(c, n);
            QFAIL("deleted a job in use");
        } catch (const DeleteRefused& e) {
            QCOMPARE(e.message, InUseRefusalText());
        }
        // Both refusals come before any plates are returned; a partial delete would show here as
        // 50.
        QCOMPARE(f.stock(QStringLiteral("P01")), 45.0);
        c.exec(R"(delete from "錯誤記錄資料")");

        c.exec(R"(insert into "製版批價明細" ("工單單號","序號") values (?, 1))", {n});
        // A settlement row by itself does not refuse the delete, as the amount received is 0; the
        // row is removed with the job.
        c.exec(R"(insert into "收款銷帳明細" ("銷帳單號","序","工單單號") values ('W1', 1, ?))", {n});
        // This report row belongs to the other job, yet the count after the delete is 0: the
        // delete empties the whole report table, not just the rows of its own job.
        c.exec(R"(insert into "製版明細報表" ("工單單號","序") values (?, 1))", {other});
        c.exec(R"(insert into "客戶檔案流水號資料檔" ("客戶代號","工單單號","類別") values ('A01', ?, '報價'))", {n});
        DeleteJobOrder(c, n);
        QCOMPARE(f.stock(QStringLiteral("P01")), 50.0);
        for (const QString& t : {QStringLiteral("製版資料"), QStringLiteral("製版流程"), QStringLiteral("製版明細"),
                                 QStringLiteral("製版批價明細"), QStringLiteral("收款銷帳明細")})
            QVERIFY2(f.count(t, n) == 0, qPrintable(t));
        QCOMPARE(f.scalar(R"(select count(*) from "製版明細報表")").toInt(), 0);
        // Of the job's serial rows the one of kind 報價 stays and the one the save recorded goes, so
        // the delete has to match on kind as well as number.
        QCOMPARE(f.scalar(R"(select count(*) from "客戶檔案流水號資料檔" where "工單單號" = ?)", {n}).toInt(), 1);
        QCOMPARE(f.count(QStringLiteral("製版資料"), other), 1);
        try {
            DeleteJobOrder(c, n);
            QFAIL("deleted a missing job");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("此筆資料已不存在, 無法刪除!"));
        }
    }

    void readJob()
    {
        JobFixture f;
        const QString n = f.store(QStringLiteral("113120001"), {JobFixture::line(QStringLiteral("P01"), QStringLiteral("2"), QStringLiteral("1"))});
        db::Connection c = f.open();
        // Covers three readings at once: blanks alone count as no delivery instruction, an amount
        // of 0 counts as no receipts, and a text loses the spaces around it.
        c.exec(R"(update "製版資料" set "交代" = '  ', "已收金額" = 0, "印件名稱" = ' 型錄 ' where "工單單號" = ?)", {n});
        JobView v = ReadJob(c, n);
        QVERIFY(v.found && v.customerFound);
        QCOMPARE(v.customerName, QStringLiteral("大同印刷"));
        QCOMPARE(v.taxRatePercent, 5.0);
        QCOMPARE(v.closingDay, QStringLiteral("25"));
        QCOMPARE(v.fields.value(QStringLiteral("印件名稱")), QStringLiteral("型錄"));
        QCOMPARE(v.fields.value(QStringLiteral("CD")), QString());
        // An empty column is still in the map. value() returns an empty string for a missing key
        // too, so this check is what tells the two apart.
        QVERIFY(v.fields.contains(QStringLiteral("CD")));
        QVERIFY(!v.hasReceipts && !v.priced && v.deliveryInstruction.isEmpty());
        QCOMPARE(int(v.lines.size()), 1);
        QCOMPARE(v.lines[0][kPlateCount], QStringLiteral("3"));
        c.exec(R"(insert into "製版批價明細" ("工單單號","序號") values (?, 1))", {n});
        c.exec(R"(update "製版資料" set "已收金額" = 1, "客戶代號" = 'ZZ' where "工單單號" = ?)", {n});
        v = ReadJob(c, n);
        // A customer code that matches nobody does not hide the job: found stays true and just
        // customerFound turns false.
        QVERIFY(v.found && !v.customerFound && v.hasReceipts);
        QVERIFY(!ReadJob(c, QStringLiteral("999999999")).found);
    }

    void cells_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused"); // no number in a count: the cell keeps its text
        // Chinese characters count as two toward the limit of 10, so the sixth is cut and five
        // remain.
        QTest::newRow("類別 six characters") << "類別" << "一二三四五六" << "一二三四五" << "最多只可輸入10個字元!" << false;
        QTest::newRow("類別 fits") << "類別" << "CTP" << "CTP" << "" << false;
        QTest::newRow("組 2.50") << "組" << "2.50" << "2.5" << "" << false;
        // Counts are rounded to two decimals and lose trailing zeros: 3.456 gives 3.46, and 2.50
        // above gives 2.5.
        QTest::newRow("組 3.456") << "組" << "3.456" << "3.46" << "" << false;
        QTest::newRow("組 empty") << "組" << "" << "0" << "" << false;
        // Text over the limit is cut and still written along with the message, unlike the refused
        // rows below, where nothing is written.
        QTest::newRow("組 9 bytes cut, no number") << "組" << "123456789" << "12345678" << "最多只可輸入8個字元!" << false;
        QTest::newRow("咬口 long") << "咬口" << QString(60, u'x') << QString(50, u'x') << "最多只可輸入50個字元!" << false;
        // Five characters fit the limit of 8, yet the message is the one about length: a count
        // that is no number is refused with the same text as one too long.
        QTest::newRow("組 1.2.3 refused") << "組" << "1.2.3" << "" << "最多只可輸入8個字元!" << true;
        QTest::newRow("正版 5-2 refused") << "正版" << "5-2" << "" << "最多只可輸入10個字元!" << true;
        // The captions are narrow strings so that addRow can format them into the row name;
        // fromUtf8 turns them into the QString the column expects.
        for (const char* count : {"正色", "反色", "反版", "輪轉"})
            QTest::addRow("%s 1.5x refused", count) << QString::fromUtf8(count) << "1.5x" << "" << "最多只可輸入10個字元!" << true;
        QTest::newRow("正色 2.5") << "正色" << "2.5" << "2.5" << "" << false;
    }
    void cells()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        const CellEdit e = EndCellEdit(caption, typed);
        QCOMPARE(e.text, cell);
        QCOMPARE(e.message, message);
        QCOMPARE(e.refused, refused);
        QCOMPARE(e.written, !refused);
        // The vendor code column refuses typing whatever the text, so this runs with each row's
        // text.
        QVERIFY(!EndCellEdit(QStringLiteral("廠商代號"), typed).written);
        QVERIFY(EndCellEdit(QStringLiteral("正版"), QStringLiteral("1")).recomputeTotal);
        QCOMPARE(LinePlateTotal(QStringLiteral("1.5"), QStringLiteral("1"), QString()), QStringLiteral("2.5"));
        // A part that is no number counts as 0, like the empty one above: 2 + 1 + 0 = 3, written
        // without decimals.
        QCOMPARE(LinePlateTotal(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("x")), QStringLiteral("3"));
    }
};

// The rules need no window, so the test runs on a core application and works without a display.
QTEST_GUILESS_MAIN(TestJobStore)
#include "tst_jobstore.moc"
