// The rules without windows: the department list statement, work-period stamps and
// durations, the time sheet's save with its postings, and the list's save of 工作內容.
#include "stagefixture.h"

#include "programs/stagecheck/departments.h"
#include "programs/stagecheck/timesheet.h"

#include <QtTest>

using namespace stagecheck;

namespace {

// Feeds rows and fields to the stagecheck rule functions and reads the stored tables back to see
// what they did. Each database test builds its own StageFixture, seeds jobs with process columns,
// and opens a connection for the call under test. The list tests run DepartmentListQuery into
// ReadDepartmentList; the stamp and total tests need no database. The save tests pass rows, a
// header and a TotalOfRows result to SaveTimeSheet, then check the period rows and the numbered
// step columns. In most of them the current time is passed in, so expected stamps are fixed.
QVariantMap flow4(const QVariant& wanted, const QVariant& state)
{
    return {{QStringLiteral("流程4"), wanted}, {QStringLiteral("完工4"), state}};
}

// Reduces list rows to their first column, the job number, so one comparison checks both which
// jobs were selected and their order.
QStringList jobsOf(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r[0];
    return out;
}

// A typed Null string. The tables can hold Null or an empty text in the same column, and several
// cases here depend on which of the two was seeded.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

} // namespace

// QtTest runs the private slots in declaration order and calls a slot once per row of its _data
// partner. listJobs stands outside the slots section, so it is a helper and not run as a test.
class TestStagecheckRules : public QObject {
    Q_OBJECT

    // About ten jobs over the 電腦 step: its state × the job's completion date × whether
    // the job needs the step.
    void listJobs(const StageFixture& f)
    {
        // Jobs 113050001 to 113050005 run through the step states Y, H, N, empty and Null. The two
        // with page counts also mix filled, empty and Null counts, which listColumns relies on.
        f.job("113050001", {}, flow4("1", "Y"));
        f.job("113050002", {}, flow4("1", "H"));
        f.job("113050003", {{"彩色頁數", "8"}, {"黑白頁數", ""}, {"套色頁數", "4"}}, flow4("1", "N"));
        f.job("113050004", {{"完工日期", ""}, {"彩色頁數", "8"}, {"黑白頁數", kNull}, {"套色頁數", "4"}}, flow4("1", ""));
        f.job("113050005", {}, flow4("1", kNull));
        // A Null state has to be listed as unfinished just like N, so a plain comparison with 'N'
        // in the statement would lose this job.
        f.job("113050006", {{"完工日期", "1130520"}}, flow4("1", "N"));
        // The same completion date with two different states: it moves the N job out of the
        // unfinished list, while the H job appears under both Y and H.
        f.job("113050007", {{"完工日期", "1130520"}}, flow4("1", "H"));
        f.job("113050008", {}, flow4("0", "N"));
        // No receipt date: the window's list leaves this job out, the printed list includes it.
        f.job("113050009", {{"收件日期", kNull}}, flow4("1", "N"));
        f.job("113060001", {{"收件日期", "1130601"}}, flow4("1", "N"));
        f.job("113060002", {{"完工日期", ""}}, flow4("1", "Y"));
        f.job("113060003", {{"客戶代號", "C999"}}, flow4("1", "N")); // no customer row
        f.job("113060004", {}, std::nullopt);                        // no process row
    }

private slots:
    // The expected lists are in exact order: descending job numbers for the window, ascending for
    // print. 113050008 is in none of them because its 流程4 is 0, so the step is not needed.
    void list_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("jobPrefix");
        QTest::addColumn<QString>("datePrefix");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QStringList>("jobs");
        // Y means the step is Y or the job has a completion date. 113050001 and 113060002 qualify
        // by state; 113050006 (N) and 113050007 (H) qualify by the date 1130520.
        QTest::newRow("已完工") << "Y" << "" << "" << false
                             << QStringList{"113060002", "113050007", "113050006", "113050001"};
        // H looks at the step state alone: 113050007 stays here although its completion date also
        // puts it in the Y list.
        QTest::newRow("外發") << "H" << "" << "" << false << QStringList{"113050007", "113050002"};
        QTest::newRow("未完工") << "N" << "" << "" << false
                             << QStringList{"113060001", "113050005", "113050004", "113050003"};
        QTest::newRow("one month") << "N" << "11305" << "" << false << QStringList{"113050005", "113050004", "113050003"};
        QTest::newRow("one day") << "N" << "" << "1130601" << false << QStringList{"113060001"};
        QTest::newRow("whole number") << "N" << "113050004" << "" << false << QStringList{"113050004"};
        // The typed text is matched as a prefix, character by character. If % or _ reached the
        // LIKE pattern unescaped, these two cases would return jobs instead of empty lists.
        QTest::newRow("wildcard is literal") << "N" << "1130%" << "" << false << QStringList{};
        QTest::newRow("underscore is literal") << "N" << "11305000_" << "" << false << QStringList{};
        QTest::newRow("print ascending, boxes ignored, no date too")
            << "N" << "11306" << "1130601" << true
            << QStringList{"113050003", "113050004", "113050005", "113050009", "113060001"};
    }
    void list()
    {
        QFETCH(QString, status);
        QFETCH(QString, jobPrefix);
        QFETCH(QString, datePrefix);
        QFETCH(bool, print);
        QFETCH(QStringList, jobs);
        StageFixture f;
        listJobs(f);
        db::Connection c = f.data.open();
        // The result is optional, hence the check before it is dereferenced. The use decides the
        // order and whether the two prefix boxes count.
        const auto q = DepartmentListQuery(QStringLiteral("電腦"), status, jobPrefix, datePrefix, print ? ListUse::Print : ListUse::Window);
        QVERIFY(q);
        QCOMPARE(jobsOf(ReadDepartmentList(c, *q)), jobs);
    }

    // Checks the content of the columns, where list() looks at the job numbers alone.
    void listColumns()
    {
        StageFixture f;
        listJobs(f);
        f.exec(R"(update "製版流程" set "耗時分4" = '2時30分' where "工單單號" = '113050003')");
        f.exec(R"(update "製版資料" set "工作內容" = '出片', "版數" = '6' where "工單單號" = '113050003')");
        db::Connection c = f.data.open();
        // Unfinished jobs come back in descending order: 113060001, 113050005, 113050004,
        // 113050003. The indexes 3, 2 and 1 below follow from that.
        const QList<QStringList> rows = ReadDepartmentList(c, *DepartmentListQuery("電腦", "N", "", ""));
        QCOMPARE(rows.size(), 4);
        // The seventh column is the sum of the three page counts: 8 + empty + 4 = 12. The fifth
        // comes from 耗時分4, the column of this department's step.
        QCOMPARE(rows[3], (QStringList{"113050003", "東方印刷", "型錄03", "出片", "2時30分", "N", "12", "6"}));
        QCOMPARE(rows[2][5], QStringLiteral("N")); // an empty state reads N
        QCOMPARE(rows[2][6], QStringLiteral("12")); // a Null page count counts 0
        QCOMPARE(rows[1][5], QStringLiteral("N")); // so does a missing one
        QCOMPARE(rows[1][6], QStringLiteral("0"));
    }

    // A department without a query yields an empty optional, not an empty list, so callers must
    // test it before use. 電拼 is refused here for print use.
    void unknownDepartment()
    {
        QVERIFY(!DepartmentListQuery(QStringLiteral("品管"), "N", "", ""));
        QVERIFY(!DepartmentListQuery(QString(), "N", "", ""));
        QVERIFY(!DepartmentListQuery(QStringLiteral("電拼"), "N", "", "", ListUse::Print));
        QVERIFY(DepartmentListQuery(QStringLiteral("外送"), "H", "", ""));
    }

    void stamps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        // Minutes are counted across the date change: 30 up to midnight plus 75 after it gives
        // 105, or 1時45分.
        QTest::newRow("over midnight") << "113/12/14-23:30" << "113/12/15-01:15" << int(RowDuration::Computed) << qint64(105) << "1時45分";
        QTest::newRow("same minute") << "113/12/14-09:05" << "113/12/14-09:05" << int(RowDuration::Computed) << qint64(0) << "0時0分";
        // A negative span is not rejected. -90 divided by 60 truncates toward zero to -1 with
        // remainder -30, so both parts of the text carry the minus sign.
        QTest::newRow("end before start") << "113/12/14-10:00" << "113/12/14-08:30" << int(RowDuration::Computed) << qint64(-90) << "-1時-30分";
        QTest::newRow("two-digit year") << "99/12/31-08:00" << "99/12/31-17:40" << int(RowDuration::Computed) << qint64(580) << "9時40分";
        // Parts must be zero-padded, so 113/1/5-8:00 is Invalid although a person could read it.
        // Invalid and Incomplete both leave 0 minutes and an empty text.
        QTest::newRow("short form") << "113/1/5-8:00" << "113/01/05-09:00" << int(RowDuration::Invalid) << qint64(0) << "";
        QTest::newRow("no such date") << "113/13/40-25:00" << "113/01/05-09:00" << int(RowDuration::Invalid) << qint64(0) << "";
        QTest::newRow("no such hour") << "113/01/05-25:00" << "113/01/05-09:00" << int(RowDuration::Invalid) << qint64(0) << "";
        QTest::newRow("letters") << "11a/01/05-08:00" << "113/01/05-09:00" << int(RowDuration::Invalid) << qint64(0) << "";
        // The start is the same malformed short form, yet the result is Incomplete: a blank end is
        // noticed before the format is judged. A half-filled row therefore counts as unfinished,
        // not wrong.
        QTest::newRow("no end") << "113/1/5-8:00" << "" << int(RowDuration::Incomplete) << qint64(0) << "";
    }
    void stamps()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, result);
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        // The enum travels through the data table as an int, so the result is cast the same way
        // here.
        const RowDuration d = ComputeRowDuration(start, end);
        QCOMPARE(int(d.result), result);
        QCOMPARE(d.minutes, minutes);
        QCOMPARE(d.text, text);
    }

    void stampOfNow()
    {
        // The year is the Gregorian year minus 1911: 2024 gives 113 and 2010 gives 99, with no
        // padding to three digits. The 42 seconds are dropped.
        QCOMPARE(WorkTimeStamp(QDateTime(QDate(2024, 12, 14), QTime(9, 5, 42))), QStringLiteral("113/12/14-09:05"));
        QCOMPARE(WorkTimeStamp(QDateTime(QDate(2010, 12, 31), QTime(17, 40))), QStringLiteral("99/12/31-17:40"));
        // Formatting and parsing must undo each other for whole minutes, because durations are
        // computed from the stored stamp texts.
        QCOMPARE(ParseWorkTimeStamp(WorkTimeStamp(QDateTime(QDate(2024, 1, 5), QTime(8, 0)))), QDateTime(QDate(2024, 1, 5), QTime(8, 0)));
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("minutes");
        QTest::addColumn<int>("entered");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("90 + 45") << QStringList{"90", "45"} << 2 << 2.25 << "2時15分";
        // 100 minutes are 1.666… hours, rounded to 1.67, while the text still gives the exact
        // 1時40分.
        QTest::newRow("100") << QStringList{"100"} << 1 << 1.67 << "1時40分";
        // Summing stops at the number of rows in use: with one entered row the 45 is ignored,
        // leaving 90 minutes.
        QTest::newRow("beyond the rows in use") << QStringList{"90", "45"} << 1 << 1.5 << "1時30分";
        QTest::newRow("150") << QStringList{"150"} << 1 << 2.5 << "2時30分";
        // An empty minutes cell counts 0 and a negative one is subtracted: 0 - 90 + 120 = 30
        // minutes, or 0.5 hours.
        QTest::newRow("empty and negative") << QStringList{"", "-90", "120"} << 3 << 0.5 << "0時30分";
    }
    void totals()
    {
        QFETCH(QStringList, minutes);
        QFETCH(int, entered);
        QFETCH(double, hours);
        QFETCH(QString, text);
        QList<QStringList> rows;
        // Only the seventh cell holds the minutes; the other six are blank because the total does
        // not depend on them.
        for (const QString& m : minutes)
            rows << QStringList{"", "", "", "", "", "", m};
        const SheetTotal t = TotalOfRows(rows, entered);
        QCOMPARE(t.hours, hours);
        QCOMPARE(t.text, text);
    }

    // ---- the save of a sheet

    void postingDone_data()
    {
        QTest::addColumn<QString>("done");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastEnd");
        QTest::addColumn<QVariant>("storedStamp");
        QTest::addColumn<QVariant>("stamp");
        // The completion stamp leaves out the year. This is the save time passed below, 2024-12-14
        // 09:05, in that form.
        const QVariant now = QStringLiteral("12/14-09:05");
        // With state Y the stamp comes from the last row's end, cut to 05/21-14:30, and replaces
        // the stored one. Without rows the save time takes its place.
        QTest::newRow("Y with rows") << "Y" << 3 << "113/05/21-14:30" << QVariant("01/01-00:00") << QVariant("05/21-14:30");
        QTest::newRow("Y without rows") << "Y" << 0 << "" << QVariant("01/01-00:00") << now;
        // Rows exist but the last end is blank: the stamp becomes empty and does not fall back to
        // the save time.
        QTest::newRow("Y, last end blank") << "Y" << 2 << " " << QVariant("01/01-00:00") << QVariant("");
        // H leaves a filled stamp and a Null alone; an empty text is the case that gets the save
        // time.
        QTest::newRow("H keeps a stamp") << "H" << 1 << "113/05/21-14:30" << QVariant("05/01-10:00") << QVariant("05/01-10:00");
        QTest::newRow("H stamps an empty one") << "H" << 1 << "113/05/21-14:30" << QVariant("") << now;
        QTest::newRow("H keeps Null") << "H" << 0 << "" << kNull << kNull;
        QTest::newRow("N clears") << "N" << 1 << "113/05/21-14:30" << QVariant("05/01-10:00") << kNull;
        QTest::newRow("blank clears") << " " << 1 << "113/05/21-14:30" << QVariant("05/01-10:00") << kNull;
    }
    void postingDone()
    {
        QFETCH(QString, done);
        QFETCH(int, rows);
        QFETCH(QString, lastEnd);
        QFETCH(QVariant, storedStamp);
        QFETCH(QVariant, stamp);
        StageFixture f;
        // The step starts with old values in each posted column checked below, so a column the
        // save failed to overwrite or clear would show up.
        f.job("113050012", {}, QVariantMap{{"流程4", "1"}, {"完成4", storedStamp}, {"內容4", "舊"}, {"耗時分4", "9時0分"}, {"耗時4", 9.0}});
        QList<QStringList> sheet;
        // Descriptions are padded with blanks to show that the save trims them. Only the last row
        // takes the end time under test, since that is the one the stamp is drawn from.
        for (int i = 1; i <= rows; ++i)
            sheet << QStringList{QStringLiteral(" 出片%1 ").arg(i), QStringLiteral("A00%1").arg(i), QStringLiteral("王%1").arg(i),
                                 "113/05/21-08:00", i == rows ? lastEnd : "113/05/21-09:00", "1時0分", "60"};
        SheetTotal total = TotalOfRows(sheet, rows);
        total.text = QStringLiteral(" ") + total.text;
        SheetHeader h;
        h.完工 = done;
        db::Connection c = f.data.open();
        // The job number is passed with blanks on both sides and still has to find the job.
        SaveTimeSheet(c, VariantFor("電腦"), " 113050012 ", sheet, h, total, QDateTime(QDate(2024, 12, 14), QTime(9, 5)));
        // Null and empty text must be told apart here: a cleared stamp is Null, and comparing
        // strings would accept either.
        if (stamp.isNull())
            QVERIFY(f.flow("113050012", "完成4").isNull());
        else
            QCOMPARE(f.flow("113050012", "完成4").toString(), stamp.toString());
        // A blank state is trimmed and stored as an empty text.
        QCOMPARE(f.flow("113050012", "完工4").toString(), done.trimmed());
        // A sheet without rows wipes the step's description, maker and time text to Null and sets
        // the hours to 0, so nothing of the earlier posting lingers.
        if (rows == 0) {
            for (const char* col : {"內容4", "製作代號4", "製作4", "耗時分4"})
                QVERIFY2(f.flow("113050012", col).isNull(), col);
            QCOMPARE(f.flow("113050012", "耗時4").toDouble(), 0.0);
        } else {
            // Of several rows the last one supplies description, maker code and maker name, while
            // hours and time text cover all rows: three rows of 60 minutes give 3 and 3時0分.
            QCOMPARE(f.flow("113050012", "內容4").toString(), QStringLiteral("出片%1").arg(rows));
            QCOMPARE(f.flow("113050012", "製作代號4").toString(), QStringLiteral("A00%1").arg(rows));
            QCOMPARE(f.flow("113050012", "製作4").toString(), QStringLiteral("王%1").arg(rows));
            QCOMPARE(f.flow("113050012", "耗時4").toDouble(), double(rows));
            QCOMPARE(f.flow("113050012", "耗時分4").toString(), QStringLiteral("%1時0分").arg(rows));
        }
        const QList<QStringList> stored = f.periods("113050012", "電腦");
        QCOMPARE(stored.size(), rows);
        // 序 is assigned from the row's position starting at 1, so the stored order is the order on
        // the sheet.
        for (int i = 0; i < rows; ++i) {
            QCOMPARE(stored[i][0], QString::number(i + 1));
            QCOMPARE(stored[i][1], QStringLiteral("出片%1").arg(i + 1));
        }
    }

    // The sheet as loaded, another workstation's write in between, then the save: a change
    // of what the sheet shows stops it with nothing written (the stored image it carries
    // lets a save over it through); the step group the rows post is no such change.
    void sheetMeetsAnotherWorkstationsChange_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("conflict");
        // The table separates what takes part in the conflict check from what does not. The 耗時 and
        // 內容 columns of the step are left out of it, since saving the rows overwrites them anyway.
        QTest::newRow("nobody else") << QString() << false;
        QTest::newRow("the step group posted again")
            << QString(R"(update "製版流程" set "耗時4" = 5, "內容4" = '別的' where "工單單號" = '113050012')") << false;
        QTest::newRow("a period changed")
            << QString(R"(update "製版時間" set "內容" = '改稿' where "工單單號" = '113050012')") << true;
        // A row added under a new 序 must count as a change too; comparing just the rows that were
        // loaded would miss it.
        QTest::newRow("a period added")
            << QString(R"(insert into "製版時間" ("工單單號", "流程", "序", "內容") values ('113050012', '電腦', 2, '加'))") << true;
        QTest::newRow("the job's work content") << QString(R"(update "製版資料" set "工作內容" = '別的')") << true;
        QTest::newRow("the step's 完工") << QString(R"(update "製版流程" set "完工4" = 'Y')") << true;
        QTest::newRow("plate line 1's output size") << QString(R"(update "製版明細" set "輸出尺寸" = 'A3')") << true;
    }
    void sheetMeetsAnotherWorkstationsChange()
    {
        QFETCH(QString, between);
        QFETCH(bool, conflict);
        StageFixture f;
        f.job("113050012", {{"工作內容", "描圖"}}, QVariantMap{{"流程4", "1"}, {"完工4", "N"}});
        f.line("113050012", 1, {{"輸出尺寸", "A4"}});
        f.data.open().exec(R"(insert into "製版時間" ("工單單號", "流程", "序", "內容") values ('113050012', '電腦', 1, '出片'))");
        const SheetVariant v = VariantFor("電腦");
        db::Connection c = f.data.open();
        // The load hands back an image of the stored data along with the rows and fields. It must
        // be taken before the other workstation's write for the comparison to mean anything.
        const LoadedSheet shown = LoadTimeSheet(c, v, "113050012");
        if (!between.isEmpty())
            f.data.open().exec(between);

        const QList<QStringList> sheet{{"我的", "", "", "", "", "", "0"}};
        SheetHeader h = shown.header;
        const QDateTime now(QDate(2024, 12, 14), QTime(9, 5));
        try {
            // The image is the last argument. The other save tests leave it out and expect no
            // conflict.
            SaveTimeSheet(c, v, "113050012", sheet, h, TotalOfRows(sheet, 1), now, shown.image);
            QVERIFY(!conflict);
        } catch (orvane::WriteConflict& e) {
            // The exception carries the image found at the time of the save. Passing e.now back
            // means the user has accepted overwriting that newer state, so the second save goes
            // through.
            QVERIFY(conflict);
            QVERIFY(f.periods("113050012", "電腦").at(0).at(1) != QStringLiteral("我的")); // nothing written
            SaveTimeSheet(c, v, "113050012", sheet, h, TotalOfRows(sheet, 1), now, e.now);
        }
        // One row is left even where the other workstation had added a second: the save replaces
        // the whole set of periods for the job and step.
        QCOMPARE(f.periods("113050012", "電腦").size(), 1);
        QCOMPARE(f.periods("113050012", "電腦").at(0).at(1), QStringLiteral("我的"));
    }

    void postingRowsAndFields()
    {
        StageFixture f;
        f.job("113050012", {{"檔案名稱", "舊檔名"}, {"工作內容", "舊"}}, QVariantMap{{"流程4", "1"}});
        f.line("113050012", 1, {{"輸出尺寸", "A4"}});
        f.line("113050012", 2, {{"輸出尺寸", "B4"}});
        // With no process row there is nowhere to post the step, yet the save must not fail and
        // still has to write periods and header fields. The loop below checks both jobs alike.
        f.job("113050013", {{"檔案名稱", "舊檔名"}}, std::nullopt); // no process row
        // The first row is entirely blank. It is still stored, keeps 序 1, and its empty minutes
        // become 0.
        const QList<QStringList> sheet = {{"", "", "", "", "", "", ""}, {"描圖", "A001", "王大明", "113/05/21-08:00", "113/05/21-10:30", "2時30分", "150"}};
        SheetHeader h;
        h.完工 = "N";
        h.工作內容 = " 出片 ";
        h.製作軟體 = "CTP";
        // A blank 檔名 is written as blank to the job's own 檔名 but must not erase 檔案名稱, which keeps
        // its old value.
        h.檔名 = "  ";
        h.成品規格 = "A4";
        h.輸出尺寸 = " A3 ";
        db::Connection c = f.data.open();
        const QDateTime now(QDate(2024, 12, 14), QTime(9, 5));
        SaveTimeSheet(c, VariantFor("電腦"), "113050012", sheet, h, TotalOfRows(sheet, 2), now);
        SaveTimeSheet(c, VariantFor("電腦"), "113050013", sheet, h, TotalOfRows(sheet, 2), now);
        for (const char* job : {"113050012", "113050013"}) {
            const QList<QStringList> stored = f.periods(job, "電腦");
            QCOMPARE(stored.size(), 2);
            QCOMPARE(stored[0], (QStringList{"1", "", "", "", "", "", "", "0"}));
            QCOMPARE(stored[1], (QStringList{"2", "描圖", "A001", "王大明", "113/05/21-08:00", "113/05/21-10:30", "2時30分", "150"}));
            QCOMPARE(f.header(job, "檔案名稱").toString(), QStringLiteral("舊檔名")); // a blank file name keeps it
            QCOMPARE(f.header(job, "檔名").toString(), QString());
            QCOMPARE(f.header(job, "製作軟體").toString(), QStringLiteral("CTP"));
            QCOMPARE(f.header(job, "工作內容").toString(), QStringLiteral("出片"));
        }
        // 0 + 150 minutes make 2.5 hours.
        QCOMPARE(f.flow("113050012", "耗時4").toDouble(), 2.5);
        QCOMPARE(f.flow("113050012", "耗時分4").toString(), QStringLiteral("2時30分"));
        QCOMPARE(f.flow("113050012", "流程4").toString(), QStringLiteral("1")); // not touched
        QCOMPARE(f.value("製版明細", "輸出尺寸", "113050012").toString(), QStringLiteral("A3"));
        db::Connection check = f.data.open();
        QCOMPARE(check.scalar(R"(select "輸出尺寸" from "製版明細" where "工單單號" = '113050012' and "序" = 2)").toString(), QStringLiteral("B4"));

        // Once 檔名 is filled, the trimmed text goes to both file name columns.
        h.檔名 = " CTP113050012 ";
        SaveTimeSheet(c, VariantFor("電腦"), "113050012", sheet, h, TotalOfRows(sheet, 2), now);
        QCOMPARE(f.header("113050012", "檔案名稱").toString(), QStringLiteral("CTP113050012"));
        QCOMPARE(f.header("113050012", "檔名").toString(), QStringLiteral("CTP113050012"));
    }

    // The department selects the window name and the number that completes the step's column
    // names. Three of these four departments share one window but write to different steps.
    void postingOfEachVariant_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<int>("step");
        QTest::newRow("分色") << "分色" << "frm分色時間" << 2;
        QTest::newRow("拼版") << "拼版" << "frm製版時間" << 5;
        QTest::newRow("校正") << "校正" << "frm製版時間" << 7;
        QTest::newRow("外送") << "外送" << "frm製版時間" << 9;
    }
    void postingOfEachVariant()
    {
        QFETCH(QString, department);
        QFETCH(QString, objectName);
        QFETCH(int, step);
        StageFixture f;
        // The process row exists with no columns set, so a value found in a step column afterwards
        // came from the save.
        f.job("113050012", {{"分色張數", "1"}}, QVariantMap{});
        const SheetVariant v = VariantFor(department);
        QCOMPARE(v.objectName, objectName);
        QCOMPARE(v.step, step);
        SheetHeader h;
        h.完工 = "Y";
        h.工作內容 = "改稿";
        h.分色張數 = " 12 ";
        const QList<QStringList> sheet = {{"改", "A001", "王", "113/05/21-08:00", "113/05/21-08:45", "0時45分", "45"}};
        db::Connection c = f.data.open();
        SaveTimeSheet(c, v, "113050012", sheet, h, TotalOfRows(sheet, 1), QDateTime(QDate(2024, 12, 14), QTime(9, 5)));
        QCOMPARE(f.flow("113050012", QStringLiteral("完成%1").arg(step)).toString(), QStringLiteral("05/21-08:45"));
        // 45 minutes are 0.75 hours, in the column numbered by the variant's step.
        QCOMPARE(f.flow("113050012", QStringLiteral("耗時%1").arg(step)).toDouble(), 0.75);
        QCOMPARE(f.header("113050012", "工作內容").toString(), QStringLiteral("改稿"));
        // The header always carries 分色張數, but the save writes it for 分色 alone; the other
        // departments must leave the stored 1 as it was.
        QCOMPARE(f.header("113050012", "分色張數").toString(), department == u"分色" ? QStringLiteral("12") : QStringLiteral("1"));
        QCOMPARE(f.periods("113050012", department).size(), 1);
        // Other steps stay.
        QVERIFY(f.flow("113050012", QStringLiteral("完成%1").arg(step == 2 ? 4 : 2)).isNull());
    }

    // Periods, job fields and step columns have to be saved in one transaction. If the last write
    // fails, the periods already replaced must come back.
    void failedSaveKeepsThePeriods()
    {
        StageFixture f;
        f.job("113050012", {}, QVariantMap{{"流程4", "1"}});
        const QList<QStringList> old = {{"舊", "A001", "王", "113/05/21-08:00", "113/05/21-09:00", "1時0分", "60"}};
        SheetHeader h;
        h.完工 = "N";
        db::Connection c = f.data.open();
        SaveTimeSheet(c, VariantFor("電腦"), "113050012", old, h, TotalOfRows(old, 1), QDateTime::currentDateTime());
        // The step write fails (its table is gone) after the periods were rewritten.
        f.exec(R"(alter table "製版流程" rename to "製版流程_移走")");
        // Two rows against the stored one, so both the count and the text would betray a partly
        // kept save.
        const QList<QStringList> fresh = {{"新", "", "", "", "", "", ""}, {"新2", "", "", "", "", "", ""}};
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveTimeSheet(c, VariantFor("電腦"), "113050012", fresh, h, TotalOfRows(fresh, 2), QDateTime::currentDateTime()));
        const QList<QStringList> stored = f.periods("113050012", "電腦");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][1], QStringLiteral("舊"));
        // The rollback must also end the transaction, or the connection could not be used for the
        // next save.
        QVERIFY(!c.inTransaction());
    }

    // Step 0 marks a department without process columns. Load and save must both throw for it, as
    // no numbered column exists to read or write.
    void unknownDepartmentCannotLoadOrSave()
    {
        StageFixture f;
        f.job("113050012");
        const SheetVariant v = VariantFor("品管");
        QCOMPARE(v.step, 0);
        db::Connection c = f.data.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, LoadTimeSheet(c, v, "113050012"));
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveTimeSheet(c, v, "113050012", {}, {}, {}, QDateTime::currentDateTime()));
    }

    void loading()
    {
        StageFixture f;
        f.job("113050012", {{"分色張數", " 3 "}, {"工作內容", "出片"}}, QVariantMap{{"流程2", "1"}, {"耗時分2", " 1時0分 "}, {"完工2", "H"}, {"內容2", " 上次 "}});
        // The row with 序 2 is inserted before 序 1, so the expected order can come only from
        // sorting by 序.
        f.insert("製版時間", {{"工單單號", "113050012"}, {"流程", "分色"}, {"序", 2}, {"內容", "二"}, {"分", 30.0}});
        f.insert("製版時間", {{"工單單號", "113050012"}, {"流程", "分色"}, {"序", 1}, {"內容", "一"}});
        // A period of the same job under another department, which the load must filter out.
        f.insert("製版時間", {{"工單單號", "113050012"}, {"流程", "電腦"}, {"序", 1}, {"內容", "別的"}});
        db::Connection c = f.data.open();
        // The job number has a leading blank, and the stored texts have blanks around them; the
        // fields come back trimmed.
        const LoadedSheet s = LoadTimeSheet(c, VariantFor("分色"), " 113050012");
        QVERIFY(s.hasFlow);
        QCOMPARE(s.耗時分, QStringLiteral("1時0分"));
        QCOMPARE(s.header.完工, QStringLiteral("H"));
        QCOMPARE(s.內容, QStringLiteral("上次"));
        QCOMPARE(s.header.分色張數, QStringLiteral("3"));
        QCOMPARE(s.header.工作內容, QStringLiteral("出片"));
        QCOMPARE(s.rows.size(), 2);
        // Minutes that were never stored load as an empty cell, while 30.0 loads as 30 without
        // decimals.
        QCOMPARE(s.rows[0], (QStringList{"一", "", "", "", "", "", ""}));
        QCOMPARE(s.rows[1][6], QStringLiteral("30"));
    }

    // ---- 儲存 of the list

    void listSaveKeepsWhatWasWrittenSince()
    {
        StageFixture f;
        f.job("113050001", {{"工作內容", " 出片 "}});
        f.job("113050002", {{"工作內容", "描圖"}});
        f.job("113050003", {{"工作內容", kNull}});
        f.job("113050004", {{"工作內容", "舊"}});
        // Each entry pairs a job with the text as it was listed. The save writes only where the
        // stored text still equals it, so the untrimmed text of 113050001 must be passed as it was
        // read.
        const std::vector<ListedWork> listed = {{"113050001 ", " 出片 "}, {"113050002", "描圖"}, {"113050003", ""},
                                                {"113050004", "舊"}, {"113059999", "沒有"}};
        f.exec(R"(update "製版資料" set "工作內容" = '另一台寫的' where "工單單號" = '113050004')");
        db::Connection c = f.data.open();
        // Three jobs are written: 1, 2 and 3. The fourth was changed meanwhile and the fifth does
        // not exist; both are skipped without an error. The second counts although its text stays
        // the same.
        QCOMPARE(SaveWorkContent(c, listed), 3);
        QCOMPARE(f.header("113050001", "工作內容").toString(), QStringLiteral("出片"));
        QCOMPARE(f.header("113050002", "工作內容").toString(), QStringLiteral("描圖"));
        // A Null work content is listed as an empty text, still matches its row, and is written as
        // an empty text.
        QCOMPARE(f.header("113050003", "工作內容"), QVariant(QString("")));
        QCOMPARE(f.header("113050004", "工作內容").toString(), QStringLiteral("另一台寫的"));
    }
};

QTEST_GUILESS_MAIN(TestStagecheckRules)
#include "tst_stagecheck_rules.moc"
