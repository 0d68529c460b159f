/*
 * Reads, computes and saves the working periods recorded for one production step of a job. The
 * department picks a SheetVariant, whose step number in turn picks the step's own columns in 製版流程.
 * LoadTimeSheet returns the periods and header fields together with an image of the stored values.
 * SaveTimeSheet compares such an image with the database before it writes, so a sheet changed
 * elsewhere in the meantime is not silently overwritten. Both build the image through
 * SheetImageQueries and must keep doing so. Times travel as text stamps, which WorkTimeStamp
 * writes and ParseWorkTimeStamp reads.
 */
#include "timesheet.h"

#include "shared/core/session/context.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/steps.h"

#include "platform/db/val.h"

namespace stagecheck {

using orvane::TrimBlanks;

// Formats a moment with the ROC year: 21 May 2024, 08:00 becomes 113/05/21-08:00. SaveTimeSheet
// cuts the last 11 characters from such stamps, so the layout must not change.
QString WorkTimeStamp(const QDateTime& at)
{
    return orvane::TodayRocSlashed(at.date()) + u'-' + at.time().toString(QStringLiteral("HH:mm"));
}

namespace {

// Accepts only the digits 0 to 9. toInt alone would also take a sign, so a part such as +5 would
// pass as a number.
std::optional<int> digits(const QString& s)
{
    if (s.isEmpty())
        return std::nullopt;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return s.toInt();
}

} // namespace

// Reads a stamp back, giving nullopt for a wrong length, a part that is not a number, or an
// impossible date or time. The length alone decides the year's width: 15 characters mean three
// digits, 14 mean two.
std::optional<QDateTime> ParseWorkTimeStamp(const QString& stamp)
{
    int yearLength = 0;
    if (stamp.size() == 15)
        yearLength = 3;
    else if (stamp.size() == 14)
        yearLength = 2;
    else
        return std::nullopt;
    // In 113/05/21-08:00 the year takes positions 0 to 2, the month starts at 4 and the day at 7.
    // The time is counted from the right, so it needs no adjustment for the year's width.
    const auto year = digits(stamp.left(yearLength));
    const auto month = digits(stamp.mid(yearLength + 1, 2));
    const auto day = digits(stamp.mid(yearLength + 4, 2));
    const QString time = stamp.right(5);
    const auto hour = digits(time.left(2));
    const auto minute = digits(time.right(2));
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    // ROC years count from 1911, so 113 gives 2024. Each part may be numeric and still impossible,
    // such as 02/30 or 24:00, hence the validity checks.
    const QDate d(*year + 1911, *month, *day);
    const QTime t(*hour, *minute);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

// Whole minutes; a remainder of seconds is dropped.
qint64 MinutesBetween(const QDateTime& start, const QDateTime& end)
{
    return start.secsTo(end) / 60;
}

// Tells three cases apart: a period not yet complete keeps the default result, an unreadable stamp
// gives Invalid, and two readable stamps give Computed with minutes and text. From 113/05/21-08:00
// to 113/05/21-09:30 is 90 minutes.
RowDuration ComputeRowDuration(const QString& start, const QString& end)
{
    RowDuration r;
    if (start.isEmpty() || end.isEmpty())
        return r;
    const auto s = ParseWorkTimeStamp(start), e = ParseWorkTimeStamp(end);
    if (!s || !e) {
        r.result = RowDuration::Invalid;
        return r;
    }
    r.result = RowDuration::Computed;
    r.minutes = MinutesBetween(*s, *e);
    r.text = orvane::DurationText(r.minutes);
    return r;
}

// Sums column 6, the minutes, over the first enteredRows rows, and skips rows that are too short
// to have that column. Hours and text both derive from the same sum, so they cannot disagree.
SheetTotal TotalOfRows(const QList<QStringList>& rows, int enteredRows)
{
    SheetTotal t;
    for (int i = 0; i < enteredRows && i < rows.size(); ++i)
        if (rows[i].size() >= kSheetColumns)
            t.minutes += db::val(rows[i][6]).toDouble();
    t.hours = orvane::HoursFromMinutes(t.minutes);
    t.text = orvane::DurationText(qint64(t.minutes));
    return t;
}

// Maps a department to its sheet. 分色 and 電腦 have kinds of their own with extra header fields; the
// others share the general sheet and differ in step and phrase category.
SheetVariant VariantFor(const QString& department)
{
    using orvane::PhraseCategory;
    namespace ph = orvane::phrase;
    SheetVariant v;
    v.department = department;
    if (department == u"分色") {
        v.kind = SheetKind::Separation;
        v.objectName = QStringLiteral("frm分色時間");
        v.caption = QStringLiteral("分色時間");
        v.step = 2;
        v.height = 5130;
        v.phraseCategory = PhraseCategory(ph::分色說明);
        return v;
    }
    if (department == u"電腦") {
        v.kind = SheetKind::Prepress;
        v.objectName = QStringLiteral("frm電腦時間");
        v.caption = QStringLiteral("電腦時間");
        v.step = 4;
        v.height = 5580;
        v.top = 900;
        v.phraseCategory = PhraseCategory(ph::電腦說明);
        return v;
    }
    // An unknown department also arrives here and keeps the default step, since no table entry
    // matches.
    v.objectName = QStringLiteral("frm製版時間");
    v.caption = QStringLiteral("製版時間");
    v.employeeLookupFromCell = true;
    static const struct {
        const char16_t* name;
        int step;
        int category; // -1: none of its own
    } general[] = {{u"設計", 1, ph::設計說明}, {u"拼版", 5, ph::拼版說明}, {u"打樣", 6, ph::打樣說明},
                   {u"校正", 7, -1},           {u"晒版", 8, ph::晒版說明}, {u"外送", 9, ph::外送說明}};
    for (const auto& g : general) {
        if (department == QStringView(g.name)) {
            v.step = g.step;
            // 校正 carries -1, so its phrase category stays at the default.
            if (g.category >= 0)
                v.phraseCategory = PhraseCategory(g.category);
        }
    }
    return v;
}

namespace {

// Finds the columns of the variant's step, and throws if there are none so that no SQL is built
// with missing column names.
const orvane::StepColumns& columnsOf(const SheetVariant& v)
{
    const orvane::StepColumns* c = orvane::StepColumnsOf(v.step);
    if (!c)
        throw db::Error(QStringLiteral("「%1」沒有對應的製版流程欄位").arg(v.department));
    return *c;
}

QString trimmedText(const db::Row& r, const QString& column)
{
    return TrimBlanks(r.text(column));
}

} // namespace

// Lists the reads that make up the image of a sheet. A value belongs here if a change to it by
// someone else should stop the save. Column names are inserted into the text, while the job and
// department are bound.
orvane::StoredImage::Queries SheetImageQueries(const SheetVariant& v, const QString& job)
{
    const orvane::StepColumns& s = columnsOf(v);
    const QString key = TrimBlanks(job);
    QString header = QStringLiteral(R"("工作內容")");
    if (v.kind == SheetKind::Separation)
        header += QStringLiteral(R"(, "分色張數", "分色MB", "小尺寸")");
    else if (v.kind == SheetKind::Prepress)
        header += QStringLiteral(R"(, "製作軟體", "檔名", "成品規格")");
    orvane::StoredImage::Queries q{
        {QStringLiteral(R"(select %1 from "製版資料" where "工單單號" = ?)").arg(header), {key}},
        {QStringLiteral(R"(select %1 from "製版流程" where "工單單號" = ?)").arg(s.完工), {key}},
        {QStringLiteral(R"(select "序", "內容", "製作代號", "製作人員", "開始", "結束", "耗時", "分" from "製版時間")"
                        R"( where "工單單號" = ? and "流程" = ? order by "序")"),
         {key, v.department}}};
    if (v.kind == SheetKind::Prepress)
        q.push_back({QStringLiteral(R"(select "輸出尺寸" from "製版明細" where "工單單號" = ? and "序" = 1)"), {key}});
    return q;
}

// Collects what the sheet shows. A missing row is not an error: its fields stay empty, and hasFlow
// is set only when the job has a process row.
LoadedSheet LoadTimeSheet(db::Connection& conn, const SheetVariant& v, const QString& job)
{
    const orvane::StepColumns& s = columnsOf(v);
    const QString key = TrimBlanks(job);
    LoadedSheet out;
    // Each step has its own column names, so they are aliased to fixed ones and the code below can
    // read any step alike.
    const db::Rows flow = conn.query(QStringLiteral(R"(select %1 as "耗時分", %2 as "內容", %3 as "完工" from "製版流程" where "工單單號" = ?)")
                                         .arg(s.耗時分, s.內容, s.完工),
                                     {key});
    if (!flow.empty()) {
        out.hasFlow = true;
        out.耗時分 = trimmedText(flow.first(), QStringLiteral("耗時分"));
        out.內容 = trimmedText(flow.first(), QStringLiteral("內容"));
        out.header.完工 = trimmedText(flow.first(), QStringLiteral("完工"));
    }
    const db::Rows job_ = conn.query(QStringLiteral(R"(select * from "製版資料" where "工單單號" = ?)"), {key});
    if (!job_.empty()) {
        const db::Row& r = job_.first();
        SheetHeader& h = out.header;
        h.工作內容 = trimmedText(r, QStringLiteral("工作內容"));
        if (v.kind == SheetKind::Separation) {
            h.分色張數 = trimmedText(r, QStringLiteral("分色張數"));
            h.分色MB = trimmedText(r, QStringLiteral("分色MB"));
            h.小尺寸 = trimmedText(r, QStringLiteral("小尺寸"));
        } else if (v.kind == SheetKind::Prepress) {
            h.製作軟體 = trimmedText(r, QStringLiteral("製作軟體"));
            h.檔名 = trimmedText(r, QStringLiteral("檔名"));
            h.成品規格 = trimmedText(r, QStringLiteral("成品規格"));
        }
    }
    if (v.kind == SheetKind::Prepress) {
        const db::Rows line = conn.query(QStringLiteral(R"(select "輸出尺寸" from "製版明細" where "工單單號" = ? and "序" = 1)"), {key});
        if (!line.empty())
            out.header.輸出尺寸 = trimmedText(line.first(), QStringLiteral("輸出尺寸"));
    }
    // The select order is the sheet's column order, because the cells are read by position. 分
    // comes last, at index 6, where TotalOfRows expects it.
    const db::Rows periods = conn.query(
        QStringLiteral(R"(select "內容", "製作代號", "製作人員", "開始", "結束", "耗時", "分" from "製版時間")"
                       R"( where "工單單號" = ? and "流程" = ? order by "序")"),
        {key, v.department});
    for (const db::Row& r : periods) {
        QStringList line;
        for (int i = 0; i < kSheetColumns; ++i)
            line << r.text(i);
        out.rows << line;
    }
    out.image = orvane::StoredImage::read(conn, SheetImageQueries(v, job));
    return out;
}

// Replaces the step's periods, updates its column group in 製版流程 and stores the header fields of
// the variant, all in one transaction. Texts are trimmed on the way in.
void SaveTimeSheet(db::Connection& conn, const SheetVariant& v, const QString& job, const QList<QStringList>& rows,
                   const SheetHeader& header, const SheetTotal& total, const QDateTime& now,
                   const orvane::StoredImage& shown)
{
    const orvane::StepColumns& s = columnsOf(v);
    const QString key = TrimBlanks(job);
    // A row may have fewer cells than the table has columns; a missing cell is stored as empty
    // text.
    auto cell = [&rows](int i, int c) { return c < rows[i].size() ? TrimBlanks(rows[i][c]) : QString(); };

    db::Transaction tx(conn);
    // The sheet held from this compare to the commit (checkUnchanged).
    orvane::checkUnchanged(conn, shown, SheetImageQueries(v, job));
    // Old periods are deleted and the rows inserted anew, so 序 runs from 1 without gaps even after
    // rows were removed on the sheet.
    conn.exec(QStringLiteral(R"(delete from "製版時間" where "工單單號" = ? and "流程" = ?)"), {key, v.department});
    for (int i = 0; i < rows.size(); ++i)
        conn.exec(db::insertStatement(QStringLiteral("製版時間"),
                                      {QStringLiteral("內容"), QStringLiteral("製作代號"), QStringLiteral("製作人員"),
                                       QStringLiteral("開始"), QStringLiteral("結束"), QStringLiteral("耗時"), QStringLiteral("分"),
                                       QStringLiteral("序"), QStringLiteral("工單單號"), QStringLiteral("流程")}),
                  {cell(i, 0), cell(i, 1), cell(i, 2), cell(i, 3), cell(i, 4), cell(i, 5),
                   db::val(i < rows.size() && rows[i].size() > 6 ? rows[i][6] : QString()).toDouble(), i + 1, key, v.department});

    // The step group. Cleared columns hold no value; an outsourced step keeps its stamp,
    // a stored Null included, and only an empty one is stamped now.
    const QString done = TrimBlanks(header.完工);
    // An invalid QVariant, bound as SQL NULL.
    const QVariant none;
    const bool any = !rows.isEmpty();
    // This is -1 for an empty sheet, so each use of last must be guarded by any.
    const int last = int(rows.size()) - 1;
    QString doneSet;
    db::Params doneParam;
    if (done == u"Y") {
        doneSet = QStringLiteral("?");
        // A step done in house is finished when its last period ends: of 113/05/21-09:30 the right
        // 11 characters, 05/21-09:30, are kept. With no periods, the time of saving is stamped
        // instead.
        doneParam.push_back(any ? cell(last, 4).right(11) : orvane::CompletionStamp(now));
    } else if (done == u"H") {
        // In SQL, NULL = '' is not true, so a NULL stamp falls to the else branch and stays NULL.
        doneSet = QStringLiteral("case when %1 = '' then ? else %1 end").arg(s.完成);
        doneParam.push_back(orvane::CompletionStamp(now));
    } else {
        // A literal null has no placeholder, so doneParam must stay empty in this branch.
        doneSet = QStringLiteral("null");
    }
    // The order must match the placeholders of the update below: six step values, then the
    // optional completion stamp, then the key. With no periods the hours become 0 and the other
    // work columns NULL, but 完工 is still written.
    db::Params p = {any ? QVariant(cell(last, 0)) : none, any ? QVariant(cell(last, 1)) : none,
                    any ? QVariant(cell(last, 2)) : none, any ? total.hours : 0.0,
                    any ? QVariant(TrimBlanks(total.text)) : none, done};
    p.insert(p.end(), doneParam.begin(), doneParam.end());
    p.push_back(key);
    conn.exec(QStringLiteral(R"(update "製版流程" set %1 = ?, %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = %8 where "工單單號" = ?)")
                  .arg(s.內容, s.製作代號, s.製作, s.耗時, s.耗時分, s.完工, s.完成, doneSet),
              p);

    // The job's own fields of the variant.
    const QString work = TrimBlanks(header.工作內容);
    // Each kind writes only the fields its own sheet shows, so the fields of other kinds are left
    // untouched.
    switch (v.kind) {
    case SheetKind::General:
        conn.exec(QStringLiteral(R"(update "製版資料" set "工作內容" = ? where "工單單號" = ?)"), {work, key});
        break;
    case SheetKind::Separation:
        conn.exec(db::updateStatement(QStringLiteral("製版資料"),
                                      {QStringLiteral("工作內容"), QStringLiteral("分色張數"), QStringLiteral("分色MB"),
                                       QStringLiteral("小尺寸")},
                                      {QStringLiteral("工單單號")}),
                  {work, TrimBlanks(header.分色張數), TrimBlanks(header.分色MB), TrimBlanks(header.小尺寸), key});
        break;
    case SheetKind::Prepress: {
        const QString file = TrimBlanks(header.檔名);
        QStringList columns{QStringLiteral("製作軟體"), QStringLiteral("檔名")};
        db::Params values{TrimBlanks(header.製作軟體), file};
        // 檔案名稱 follows the file name only when one was given.
        if (!file.isEmpty()) {
            columns << QStringLiteral("檔案名稱");
            values.push_back(file);
        }
        columns << QStringLiteral("成品規格") << QStringLiteral("工作內容");
        // Values follow the order in which the columns were added, with the key last for the where
        // clause.
        values.insert(values.end(), {TrimBlanks(header.成品規格), work, key});
        conn.exec(db::updateStatement(QStringLiteral("製版資料"), columns, {QStringLiteral("工單單號")}), values);
        conn.exec(QStringLiteral(R"(update "製版明細" set "輸出尺寸" = ? where "工單單號" = ? and "序" = 1)"),
                  {TrimBlanks(header.輸出尺寸), key});
        break;
    }
    }
    // Throwing anywhere above skips this commit, so a failed compare or statement leaves no
    // half-saved sheet.
    tx.commit();
}

} // namespace stagecheck
