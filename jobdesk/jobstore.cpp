/*
 * Saves, copies, reads and deletes jobs together with the rows that hang on them: plate lines,
 * process row, file serial and plate stock. A save runs in one transaction, reads what is stored,
 * gathers most of its changes in a Writes batch and sends them in the order they were added. The
 * stock of the stored lines is given back before that of the new ones is taken, so both the delete
 * and the edit depend on reading the stored lines first. Reading goes the other way: one function
 * builds the queries, another turns their rows into a JobView. The last functions check what is
 * typed in a plate line's cell.
 */
#include "jobstore.h"

#include "jobcolumns.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/stock.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"

#include "platform/db/val.h"
#include "schema/keyrefs.h"

#include <optional>

namespace jobdesk {

using namespace orvane;

using orvane::TrimBlanks;

namespace {

// The 類別 this code gives a job's file serial row. Deleting by it leaves serial rows of another
// category under the same job number alone.
const QString kCategory = QStringLiteral("製版");

using db::q;

double leading(const QString& text)
{
    return db::val(TrimBlanks(text)).toDouble();
}

QString nOrValue(const QString& text)
{
    const QString t = TrimBlanks(text);
    return t.isEmpty() ? QStringLiteral("N") : t;
}

// The order counts: a copy fills these six by position, and the save lists them between the job
// number and HeaderColumns.
const QStringList& dateColumns()
{
    static const QStringList c{QStringLiteral("收件日期"), QStringLiteral("收件時間"), QStringLiteral("交件日期"),
                               QStringLiteral("交件時間"), QStringLiteral("完工日期"), QStringLiteral("完工時間")};
    return c;
}

// A save's writes that need no answer before the next, sent to the database together.
struct Writes {
    std::vector<std::pair<QString, db::Params>> statements;
    // The place of the statement in the batch, for its count of changed rows.
    size_t add(QString sql, db::Params params = {})
    {
        statements.emplace_back(std::move(sql), std::move(params));
        // The index holds because statements are only appended; run returns its counts in the same
        // order.
        return statements.size() - 1;
    }
    std::vector<int> run(db::Connection& conn) const { return conn.execAll(statements); }
};

// What an edit needs from a line before it is deleted: the plates to give back to stock, and the
// two flags that the new line of the same 序 takes over.
struct StoredLine {
    int seq = 0;
    double plates = 0;
    QString plateCode, dispatched, exposureOut;
};

// The stored lines of a job inside the caller's transaction: what its stock was taken for.
const QString kStoredLinesSql = QStringLiteral(R"(select "序", "計", "版材代號", "送版", "晒版外發")"
                                               R"( from "製版明細" where "工單單號" = ? order by "序")");

// Reads by position, so the fields here and the column list of kStoredLinesSql must change
// together.
std::vector<StoredLine> storedLinesOf(const db::Rows& rows)
{
    std::vector<StoredLine> out;
    for (const db::Row& r : rows)
        out.push_back({int(r.integer(0)), leading(r.text(1)), TrimBlanks(r.text(2)), TrimBlanks(r.text(3)),
                       TrimBlanks(r.text(4))});
    return out;
}

std::vector<StoredLine> storedLines(const db::Connection& conn, const QString& key)
{
    return storedLinesOf(conn.query(kStoredLinesSql, {key}));
}

// Stock changes by plate code, posted in one statement (what PostStock does a code at a
// time): a save costs the same few round trips to a server whatever its number of lines.
struct PlateStockDeltas {
    QStringList codes;
    std::vector<double> deltas;
    // One entry a code, with its changes summed: lines of 4 and 6 plates of the same code become a
    // single −10. The sum is needed because an SQL case stops at its first matching branch, so a
    // second entry for the code would have no effect.
    void add(const QString& code, double delta)
    {
        const qsizetype at = codes.indexOf(code);
        if (at < 0) {
            codes << code;
            deltas.push_back(delta);
        } else {
            deltas[size_t(at)] += delta;
        }
    }
    void post(Writes& w) const
    {
        // With no codes the statement would end in an empty "in ()", which is not valid SQL.
        if (codes.isEmpty())
            return;
        QString cases;
        db::Params p;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            cases += QStringLiteral(" when ? then cast(? as double precision)");
            p.push_back(codes[i]);
            p.push_back(deltas[size_t(i)]);
        }
        // The parameters follow the question marks in the text: a code and its change for each
        // branch of the case, then the codes once more for the "in" list.
        p.insert(p.end(), codes.begin(), codes.end());
        w.add(QStringLiteral(R"(update "版材資料" set "庫存" = %1 where "代號" in (%2))")
                  .arg(orvane::StockSumSql(QStringLiteral(R"(case "代號"%1 end)").arg(cases)),
                       QStringList(codes.size(), QStringLiteral("?")).join(u", ")),
              p);
    }
};

// Reverses what the stored lines took. In an edit the new lines are then subtracted: 10 plates
// stored and 8 in the grid give +10 and −8, so the stock ends 2 higher.
void giveBackStock(Writes& w, const std::vector<StoredLine>& lines)
{
    PlateStockDeltas stock;
    for (const StoredLine& l : lines)
        stock.add(l.plateCode, l.plates);
    stock.post(w);
}

// An edit replaces these rows instead of updating them; the save inserts the lines and the serial
// row afresh later in the same batch.
void deleteOwnRows(Writes& w, const QString& key)
{
    w.add(QStringLiteral(R"(delete from "製版明細" where "工單單號" = ?)"), {key});
    w.add(QStringLiteral(R"(delete from "客戶檔案流水號資料檔" where "工單單號" = ? and "類別" = ?)"), {key, kCategory});
}

QString stepStamp()
{
    // One reading of the clock serves both halves, so date and time agree even at midnight. The
    // result looks like 03/07-14:05 and carries no year.
    const QDateTime now = orvane::Now();
    return now.toString(QStringLiteral("MM/dd")) + u'-' + now.toString(QStringLiteral("HH:mm"));
}

// The new job's process row; a copy takes the step flags of its source (none without a
// source row).
void insertProcessRow(const db::Connection& conn, Writes& w, const QString& number, const QString& source)
{
    // A job without a source starts with all nine steps at "0", not needed.
    std::vector<QVariant> flags(9, QStringLiteral("0"));
    if (!source.isEmpty()) {
        QStringList flagCols;
        for (int n = 1; n <= 9; ++n)
            flagCols << q(QStringLiteral("流程%1").arg(n));
        // This read runs at once, while the insert below waits in the batch. Without a source row
        // the nine flags become null, and a flag that is null in the source stays null.
        const db::Rows r = conn.query(
            QStringLiteral(R"(select %1 from "製版流程" where "工單單號" = ?)").arg(flagCols.join(u", ")), {source});
        for (int n = 0; n < 9; ++n)
            flags[size_t(n)] = r.empty() || r.first().isNull(n) ? QVariant() : QVariant(TrimBlanks(r.first().text(n)));
    }
    QStringList cols{q(QStringLiteral("工單單號"))};
    QStringList marks{QStringLiteral("?")};
    db::Params p{number};
    // Names and marks grow in step, eight to a step. Only the 流程 flag is a parameter; the rest are
    // literals, so the parameters are the job number followed by the nine flags. A column added
    // here needs its mark at the same place.
    for (int n = 1; n <= 9; ++n) {
        cols << q(QStringLiteral("流程%1").arg(n)) << q(QStringLiteral("完成%1").arg(n)) << q(QStringLiteral("完工%1").arg(n))
             << q(QStringLiteral("耗時%1").arg(n)) << q(QStringLiteral("耗時分%1").arg(n)) << q(QStringLiteral("內容%1").arg(n))
             << q(QStringLiteral("製作%1").arg(n)) << q(QStringLiteral("製作代號%1").arg(n));
        marks << QStringLiteral("?") << QStringLiteral("null") << QStringLiteral("'N'") << QStringLiteral("0")
              << QStringLiteral("null") << QStringLiteral("null") << QStringLiteral("null") << QStringLiteral("null");
        p.push_back(flags[size_t(n - 1)]);
    }
    for (int n = 1; n <= 4; ++n) {
        cols << q(QStringLiteral("校正%1").arg(n)) << q(QStringLiteral("校正備註%1").arg(n));
        marks << QStringLiteral("'0'") << QStringLiteral("null");
    }
    w.add(QStringLiteral(R"(insert into "製版流程" (%1) values (%2))").arg(cols.join(u", "), marks.join(u", ")), p);
}

// The steps a job needs (流程1 … 流程9) as its process row holds them.
QString processFlagsSql()
{
    // Steps 1 to 9 in order, because stampSteps takes step n from position n − 1.
    QStringList cols;
    for (int n = 1; n <= 9; ++n)
        cols << q(QStringLiteral("流程%1").arg(n));
    return QStringLiteral(R"(select %1 from "製版流程" where "工單單號" = ?)").arg(cols.join(u", "));
}

// A saved completion date marks every step the job needs done, stamped now; r is the job's
// process flags as read before the save's writes (processFlagsSql).
void stampSteps(const db::Connection& conn, Writes& w, const db::Rows& r, const QString& number)
{
    if (r.empty()) {
        // A job stored without its process row gets the new job's row: no step to stamp.
        insertProcessRow(conn, w, number, QString());
        return;
    }
    QStringList sets;
    db::Params p;
    const QString stamp = stepStamp();
    for (int n = 1; n <= 9; ++n) {
        // Steps not flagged "1" keep what they hold. With steps 1 and 3 flagged, the update sets
        // 完成1, 完工1, 完成3 and 完工3, and the stamp goes in twice as a parameter.
        if (TrimBlanks(r.first().text(n - 1)) != u"1")
            continue;
        sets << QStringLiteral("%1 = ?, %2 = 'Y'").arg(q(QStringLiteral("完成%1").arg(n)), q(QStringLiteral("完工%1").arg(n)));
        p.push_back(stamp);
    }
    // No step is needed, and an update with nothing to set would not be valid SQL.
    if (sets.isEmpty())
        return;
    // The job's number after the save, not the one the flags were read under: in the batch this
    // update follows the header update that writes the new number.
    p.push_back(number);
    w.add(QStringLiteral(R"(update "製版流程" set %1 where "工單單號" = ?)").arg(sets.join(u", ")), p);
}

// Takes the date and serial back out of a name built like NextJobFileName's. From 113-A01-0307005
// the date is 113 plus 0307, so 1130307, and the serial is 005. The customer code in the middle
// may have any length because the tail is counted from the end.
void insertSerialRow(Writes& w, const QString& fileName, const QString& customer, const QString& number)
{
    // Names of 11 characters or fewer get no serial row. A blank file name ends here too.
    if (fileName.size() <= 11)
        return;
    const QString date = fileName.left(3) + fileName.mid(fileName.size() - 7, 4);
    w.add(db::insertStatement(QStringLiteral("客戶檔案流水號資料檔"),
                              {QStringLiteral("客戶代號"), QStringLiteral("日期"), QStringLiteral("流水號"),
                               QStringLiteral("工單單號"), QStringLiteral("類別"), QStringLiteral("時間")}),
              {customer, date, fileName.right(3), number, kCategory,
               orvane::Now().toString(QStringLiteral("yyyyMMddHHmmss"))});
}

// late: drawn with the writes (orvane::LateDocumentNumber), a stand-in until the commit.
QString drawJobNumber(db::Connection& conn, orvane::DrawnNumber* drawn, const QString& box, bool late = false)
{
    return orvane::NumberForSave(drawn, box, [&] {
        return late ? orvane::LateDocumentNumber(conn, JobNumbering(), orvane::Today()) : NextJobNumber(conn, orvane::Today());
    });
}

} // namespace

// This order is the index of a cell in a PlateLine. The selects and the insert of 製版明細 are built
// from it and plateLinesOf reads by position, so a change of order must go along with the
// constants such as kQuantity and kPlateCode.
const QStringList& LineColumnNames()
{
    static const QStringList c{QStringLiteral("類別"), QStringLiteral("數量"), QStringLiteral("輸出尺寸"),
                               QStringLiteral("拼版方式"), QStringLiteral("正色"), QStringLiteral("反色"),
                               QStringLiteral("版材"), QStringLiteral("註"), QStringLiteral("正版"),
                               QStringLiteral("反版"), QStringLiteral("輪轉"), QStringLiteral("計"),
                               QStringLiteral("咬口"), QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"),
                               QStringLiteral("咬口規格"), QStringLiteral("送版"), QStringLiteral("晒版外發"),
                               QStringLiteral("版材代號")};
    return c;
}

// Differs from the column names in one place: 數量 is captioned 組. CellLimit and EndCellEdit go by
// the caption, so they know 組 and not 數量.
const QStringList& LineCaptions()
{
    static const QStringList c = [] {
        QStringList l = LineColumnNames();
        l[kQuantity] = QStringLiteral("組");
        return l;
    }();
    return c;
}

// The fields a save writes, in the save's order, without the job number. The list is a copy, so
// appending does not touch the shared one.
QStringList JobImageColumns()
{
    return QStringList(dateColumns()) << HeaderColumns();
}

orvane::StoredImage::Queries JobImageLines(const orvane::KeySql& key)
{
    QStringList cols;
    // These two flags are left out because an edit keeps them from the stored line of the same 序
    // and does not write the grid's.
    for (const QString& c : LineColumnNames())
        if (c != u"送版" && c != u"晒版外發")
            cols << q(c);
    return {{QStringLiteral(R"(select %1 from "製版明細" where "工單單號" = %2 order by "序")").arg(cols.join(u", "), key.sql),
             key.params}};
}

// Follows JobColumns, so a column added there is saved without a change here. The job number and
// the six date columns are left out because the save names them itself, and an SQL statement may
// not set the same column twice.
const QStringList& HeaderColumns()
{
    static const QStringList c = [] {
        QStringList out;
        for (const JobColumn& col : JobColumns())
            if (col.name != u"工單單號" && !dateColumns().contains(col.name))
                out << col.name;
        return out;
    }();
    return c;
}

// Shared by the early draw, the late draw and FindDrawnJob, so that they work on the same series.
const orvane::DocumentNumbering& JobNumbering()
{
    static const orvane::DocumentNumbering n{QStringLiteral("製版資料"), QStringLiteral("工單單號"),
                                             orvane::DocumentNumbering::Prefix::Month, 4,
                                             QStringLiteral("取得工單單號流水號錯誤"),
                                             QStringLiteral("本月工單單號流水號已用完!")};
    return n;
}

QString NextJobNumber(db::Connection& conn, const QDate& today)
{
    return orvane::NextDocumentNumber(conn, JobNumbering(), today);
}

QString ReceiptsRefusalText()
{
    return QStringLiteral("此筆資料已有相關收款資料, 故無法「刪除」!");
}

// The text of the first reference in the list that refuses a delete, without looking at any job;
// empty when none refuses. DeleteJobOrder instead shows the text of the reference it found for its
// job.
QString InUseRefusalText()
{
    for (const schema::KeyReference& r : schema::JobNumberReferences())
        if (r.onDelete == schema::OnDelete::Refuses)
            return r.refusal;
    return QString();
}

QString NextJobFileName(db::Connection& conn, const QString& customerCode, const QString& category,
                        const QDate& today)
{
    const QString roc = orvane::TodayRoc(today);
    // Inside a save the customer's serials of the day are drawn one save at a time.
    conn.serialiseOn(QStringLiteral("job files:") + customerCode);
    // The newest serial of this customer, day and category. It is sorted as text, which gives the
    // order of the numbers because serials are padded to the same width.
    const db::Rows r = conn.query(QStringLiteral(R"(select "流水號" from "客戶檔案流水號資料檔")"
                                                 R"( where "客戶代號" = ? and "日期" = ? and "類別" = ?)"
                                                 R"( order by "流水號" desc nulls last limit 1)"),
                                  {customerCode, roc, category});
    // No serial yet counts as 0, so the first file of the day gets 001; after 004 comes 005. For
    // customer A01 on 1130307 the name is then 113-A01-0307005.
    const QString serial = r.empty() ? QStringLiteral("0") : TrimBlanks(r.first().text(0));
    const qint64 next = qint64(leading(serial)) + 1;
    return roc.left(3) + u'-' + customerCode + u'-' + roc.right(4) + QStringLiteral("%1").arg(next, 3, 10, QChar(u'0'));
}

namespace {

// late: a new job's number drawn in the writes' own round trip, with the commit.
// drewLate: set once the number was drawn so.
QString saveJobOrderOnce(db::Connection& conn, const SaveRequest& req, bool late, bool* drewLate = nullptr)
{
    const JobOrder& o = req.order;
    // The caller's beforeWrites runs inside the transaction, ahead of the number draw and the
    // reads, so an exception from it ends the save before anything is written.
    db::Transaction tx(conn);
    if (req.beforeWrites)
        req.beforeWrites(conn);
    // For an edit the number the job is stored under; for a copy the number of the job it is
    // copied from.
    const QString oldKey = TrimBlanks(req.oldKey);
    QString number;
    switch (req.kind) {
    case SaveKind::New:
        number = drawJobNumber(conn, req.drawn, o.number, late);
        // Getting back the number from the box means that none was drawn, so there is no late
        // value to fetch after the commit.
        late = late && number != TrimBlanks(o.number);
        if (drewLate)
            *drewLate = late;
        break;
    case SaveKind::Edit:
        number = TrimBlanks(o.number);
        break;
    case SaveKind::Copy:
        number = TrimBlanks(req.copyNumber);
        // A number the user typed is kept. A blank one, or the proposal left as it was, is drawn
        // anew, since another save may have used the proposal in the meantime.
        if (number.isEmpty() || number == TrimBlanks(req.copyProposed))
            number = drawJobNumber(conn, nullptr, QString());
        break;
    }
    const QString customer = TrimBlanks(o.field(QStringLiteral("客戶代號")));

    // The reads come first, together; every write after them goes to the database as one batch.
    Writes w;
    std::vector<StoredLine> stored;
    const bool stamping = req.kind == SaveKind::Edit && !TrimBlanks(o.field(QStringLiteral("完工日期"))).isEmpty();
    db::Rows processFlags;
    if (req.kind == SaveKind::Edit) {
        // The lines are always the first result; the process flags are the second, and are there
        // only when the steps are to be stamped.
        std::vector<std::pair<QString, db::Params>> reads{{kStoredLinesSql, {oldKey}}};
        if (stamping)
            reads.push_back({processFlagsSql(), {oldKey}});
        std::vector<db::Rows> read = conn.queryAll(reads);
        stored = storedLinesOf(read[0]);
        if (stamping)
            processFlags = std::move(read[1]);
        // Carried only when the number did change (an unlocked box left as it was carries nothing).
        if (req.keyRenamed)
            for (auto& [sql, params] : schema::CarryKeyStatements(schema::JobNumberReferences(), oldKey, number))
                w.add(std::move(sql), std::move(params));
        // Both must come before the new lines in the batch. Were the delete to follow the insert,
        // a job that keeps its number would lose the lines just written.
        giveBackStock(w, stored);
        deleteOwnRows(w, oldKey);
    }

    QString fileName = TrimBlanks(o.field(QStringLiteral("檔案名稱")));
    // A copy does not share its source's file name: it draws the next serial of its customer for
    // today.
    if (req.kind == SaveKind::Copy)
        fileName = NextJobFileName(conn, customer, kCategory, orvane::Today());

    // From here the values are lined up with names below: job number, six dates, HeaderColumns.
    // The two orders must stay the same.
    db::Params values{number};
    if (req.kind == SaveKind::Copy) {
        values.push_back(TrimBlanks(req.copyDate));
        values.push_back(orvane::TimeNow().toString(QStringLiteral("HH:mm")));
        // 交件日期, 交件時間, 完工日期 and 完工時間 start as null: a copy is neither due nor completed yet.
        for (int i = 0; i < 4; ++i)
            values.push_back(QVariant());
    } else {
        for (const QString& c : dateColumns())
            values.push_back(TrimBlanks(o.field(c)));
    }
    for (const QString& c : HeaderColumns())
        values.push_back(c == u"檔案名稱" ? fileName : TrimBlanks(o.field(c)));

    QStringList names{QStringLiteral("工單單號")};
    names << dateColumns() << HeaderColumns();

    std::optional<size_t> headerUpdate;
    if (req.kind == SaveKind::Edit) {
        // The old number comes last, for the where clause. The number among the set columns is the
        // new one, so this update also carries out a rename.
        values.push_back(oldKey);
        headerUpdate = w.add(db::updateStatement(QStringLiteral("製版資料"), names, {QStringLiteral("工單單號")}), values);
        if (stamping)
            stampSteps(conn, w, processFlags, number);
    } else {
        QStringList cols;
        for (const QString& c : names)
            cols << q(c);
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        // The columns named here start at null or zero for a new job and for a copy, whatever the
        // source holds. None of them may be listed in JobColumns too, or the insert would name it
        // twice.
        w.add(QStringLiteral(R"(insert into "製版資料" (%1, "交代", "製作軟體", "檔名", "請款年月", "合計", "稅額",)"
                             R"( "總計", "已收金額") values (%2, null, null, null, null, 0, 0, 0, 0))")
                  .arg(cols.join(u", "), marks.join(u", ")),
              values);
        insertProcessRow(conn, w, number, req.kind == SaveKind::Copy ? oldKey : QString());
    }

    // Needed for an edit as well, because deleteOwnRows has already put the removal of its serial
    // row in the batch.
    insertSerialRow(w, fileName, customer, number);

    // The lines go as one statement, and their plate stock as one.
    db::Params lineValues;
    PlateStockDeltas stock;
    for (size_t j = 0; j < o.lines.size(); ++j) {
        const PlateLine& l = o.lines[j];
        db::Params p;
        for (int c = 0; c < kLineColumns; ++c)
            p.push_back(TrimBlanks(l[size_t(c)]));
        if (req.kind == SaveKind::Copy) {
            // A copy's plates have not been sent anywhere, so the source's flags are not taken
            // over.
            p[kDispatched] = QStringLiteral("N");
            p[kExposureOut] = QStringLiteral("N");
        } else {
            // Dispatch and exposure records point at the stored line of this 序: what they
            // say stays, whatever the grid holds.
            const StoredLine* s = nullptr;
            // Matched by place: the first line of the grid takes the flags stored under 序 1, the
            // second those under 序 2.
            for (const StoredLine& st : stored)
                if (st.seq == int(j) + 1)
                    s = &st;
            // A line beyond the stored ones, and each line of a new job, has no match and takes
            // the grid's flag, with blank turned into N.
            p[kDispatched] = nOrValue(s ? s->dispatched : l[kDispatched]);
            p[kExposureOut] = nOrValue(s ? s->exposureOut : l[kExposureOut]);
        }
        // Number and 序 close each line's values, as they close the column list of the insert. 序 is
        // counted afresh from 1 at each save, so there are no gaps after a line is removed.
        p.push_back(number);
        p.push_back(int(j) + 1);
        lineValues.insert(lineValues.end(), p.begin(), p.end());
        // Stock goes by the line's 計 as it stands, not by a new sum of its plates. The next edit
        // or delete gives back that same stored figure.
        stock.add(TrimBlanks(l[kPlateCode]), -leading(l[kPlateCount]));
    }
    if (!o.lines.empty())
        w.add(db::insertStatement(QStringLiteral("製版明細"),
                                  QStringList(LineColumnNames()) << QStringLiteral("工單單號") << QStringLiteral("序"),
                                  int(o.lines.size())),
              lineValues);
    stock.post(w);
    if (headerUpdate) {
        const std::vector<int> changed = w.run(conn);
        // Any count but one means the job is no longer stored under the old number. The exception
        // comes before the commit, so the stock and line changes of this batch are not committed.
        if (changed[*headerUpdate] != 1)
            throw db::Error(QStringLiteral("此筆資料已不存在, 無法更新!"));
    } else {
        // A new job's writes need no answer: they go with the commit, so that the number's
        // series is held for one round trip.
        db::Batch batch(conn);
        batch.add(std::move(w.statements));
        batch.sendWithCommit();
    }
    // A caller's commit takes the place of tx.commit() and has to commit itself. It is handed a
    // real number, because SaveJobOrder does not draw late when one is given.
    if (req.commit)
        req.commit(tx, number);
    else
        tx.commit();
    if (late && req.kind == SaveKind::New)
        number = conn.lateValue().toString(); // the number the server drew
    // Reached only after the commit, so a save that throws does not mark its drawn number as used.
    if (req.kind == SaveKind::New && req.drawn)
        req.drawn->committed();
    return number;
}

} // namespace

QString SaveJobOrder(db::Connection& conn, const SaveRequest& req)
{
    // A new job's number is drawn with its writes and commit, so that the series waits for
    // no workstation. Should that save fail on anything but a busy or lost server (the
    // serials used up leave the number null), it runs once more the long way, which draws
    // first and says what is wrong.
    const bool late = req.kind == SaveKind::New && !req.commit;
    return db::retriedOnce([&] {
        if (!late)
            return saveJobOrderOnce(conn, req, false);
        bool drewLate = false;
        try {
            return saveJobOrderOnce(conn, req, true, &drewLate);
        } catch (const db::Error& e) {
            // If no number was drawn late, the long way would only repeat the same failure. A busy
            // or lost server is passed on to retriedOnce instead of being tried again here.
            if (!drewLate || e.isBusy() || e.isConnectionLost())
                throw;
        }
        // Stands after the catch, when the failed attempt's transaction object is gone, so the
        // second attempt opens its own.
        return saveJobOrderOnce(conn, req, false);
    });
}

// Looks a job up by its contents when its number is not known. The values are trimmed as the save
// trims them, or a padded field would not match; the plate lines are not compared.
QString FindDrawnJob(const db::Connection& conn, const JobOrder& order, const QDate& today)
{
    // The header as a new job's save writes it.
    QVariantMap values;
    for (const QString& c : dateColumns())
        values.insert(c, TrimBlanks(order.field(c)));
    for (const QString& c : HeaderColumns())
        values.insert(c, TrimBlanks(order.field(c)));
    return orvane::NewestDocumentHolding(conn, JobNumbering(), values, today);
}

void DeleteJobOrder(db::Connection& conn, const QString& keyText,
                    const std::function<void(db::Connection&)>& beforeWrites)
{
    const QString key = TrimBlanks(keyText);
    db::Transaction tx(conn);
    if (beforeWrites)
        beforeWrites(conn);
    // A missing job gives no value here and passes this check; the delete of the header below then
    // reports it.
    const QVariant received =
        conn.scalar(QStringLiteral(R"(select "已收金額" from "製版資料" where "工單單號" = ?)"), {key});
    if (received.isValid() && leading(db::valueText(received)) > 0)
        throw DeleteRefused(ReceiptsRefusalText());
    if (const schema::KeyReference* r = schema::FirstRefusal(conn, schema::JobNumberReferences(), key))
        throw DeleteRefused(r->refusal);
    Writes back;
    // Must come before the rows are deleted, since the stored lines are the record of how many
    // plates the job took.
    giveBackStock(back, storedLines(conn, key));
    back.run(conn);
    // No row deleted means the job is already gone. Throwing before the commit keeps its plates
    // from being given back a second time.
    if (conn.exec(QStringLiteral(R"(delete from "製版資料" where "工單單號" = ?)"), {key}) == 0)
        throw db::Error(QStringLiteral("此筆資料已不存在, 無法刪除!"));
    schema::DeleteWithOwner(conn, schema::JobNumberReferences(), key);
    // The plate lines' report table holds one printout's rows: it is emptied whole.
    conn.exec(QStringLiteral(R"(delete from "製版明細報表")"));
    tx.commit();
}

bool JobExists(const db::Connection& conn, const QString& number)
{
    return conn.scalar(QStringLiteral(R"(select 1 from "製版資料" where "工單單號" = ?)"), {number}).isValid();
}

namespace {

// key is SQL text that goes into the statement as it is, a parameter mark or the expression of a
// KeySql. The job number itself belongs in the parameters.
QString plateLinesSql(const QString& key = QStringLiteral("?"))
{
    QStringList cols;
    for (const QString& c : LineColumnNames())
        cols << q(c);
    return QStringLiteral(R"(select %1 from "製版明細" where "工單單號" = %2 order by "序")").arg(cols.join(u", "), key);
}

std::vector<PlateLine> plateLinesOf(const db::Rows& rows)
{
    std::vector<PlateLine> out;
    out.reserve(size_t(rows.size()));
    for (const db::Row& r : rows) {
        PlateLine l;
        // Cell c is column c of LineColumnNames, the order plateLinesSql selects in, so the k
        // constants fit the result.
        for (int c = 0; c < kLineColumns; ++c)
            l[size_t(c)] = TrimBlanks(r.text(c));
        out.push_back(l);
    }
    return out;
}

} // namespace

std::vector<PlateLine> ReadPlateLines(const db::Connection& conn, const QString& key)
{
    return plateLinesOf(conn.query(plateLinesSql(), {key}));
}

orvane::StoredImage::Queries JobReads(const orvane::KeySql& key)
{
    // The customer's columns get names starting with C to keep them apart from those of j.*. The
    // left join returns a job whose customer is missing, with C客戶代號 null. ReadJobRows relies on
    // the header coming first and the lines second.
    return {// Whether the job is priced comes with its header: one round trip fewer a record.
            {QStringLiteral(R"(select j.*, c."客戶簡稱" as "C客戶簡稱", c."發票稅率" as "C發票稅率", c."結帳日" as "C結帳日",)"
                            R"( c."客戶代號" as "C客戶代號", case when exists (select 1 from "製版批價明細" p)"
                            R"( where p."工單單號" = j."工單單號") then 1 else 0 end as "C批價")"
                            R"( from "製版資料" j left join "客戶資料" c on c."客戶代號" = j."客戶代號" where j."工單單號" = %1)")
                 .arg(key.sql),
             key.params},
            {plateLinesSql(key.sql), key.params}};
}

JobRows ReadJobRows(const db::Connection& conn, const QString& key)
{
    std::vector<db::Rows> read = conn.queryAll(JobReads(TrimBlanks(key)));
    return {std::move(read[0]), std::move(read[1])};
}

JobView ReadJob(const db::Connection& conn, const QString& key)
{
    const JobRows r = ReadJobRows(conn, key);
    return r.header.empty() ? JobView{} : JobFromRows(r.header.first(), r.lines);
}

JobView JobFromRows(const db::Row& r, const db::Rows& lines)
{
    JobView v;
    v.found = true;
    const QStringList& names = r.columns();
    // Keeps the joined columns out of the job's own fields. A further C column in JobReads has to
    // be excluded here as well.
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].startsWith(QStringLiteral("C客戶")) && names[i] != u"C發票稅率" && names[i] != u"C結帳日"
            && names[i] != u"C批價")
            v.fields.insert(names[i], TrimBlanks(r.text(i)));
    v.number = v.fields.value(QStringLiteral("工單單號"));
    v.deliveryInstruction = v.fields.value(QStringLiteral("交代"));
    // The same test as DeleteJobOrder's: an amount received above zero.
    v.hasReceipts = leading(r.text(QStringLiteral("已收金額"))) > 0;
    v.customerFound = !r.isNull(QStringLiteral("C客戶代號"));
    // Without its customer the view ends here, with lines, priced, tax rate and closing day at
    // their defaults. Callers have to look at customerFound before they use those.
    if (!v.customerFound)
        return v;
    v.customerName = TrimBlanks(r.text(QStringLiteral("C客戶簡稱")));
    v.closingDay = TrimBlanks(r.text(QStringLiteral("C結帳日")));
    const double rate = leading(r.text(QStringLiteral("C發票稅率")));
    // A negative rate counts as 0. The figure is a percentage, so 5 stands for 5 %.
    v.taxRatePercent = rate > 0 ? rate : 0;
    v.lines = plateLinesOf(lines);
    v.priced = r.integer(QStringLiteral("C批價")) != 0;
    return v;
}

// Front, back and rotary plates added up: 4, 4 and 1 give 9.
QString LinePlateTotal(const QString& front, const QString& back, const QString& rotary)
{
    return orvane::DecimalText(leading(front) + leading(back) + leading(rotary));
}

QString PlateTotal(const std::vector<PlateLine>& lines)
{
    double sum = 0;
    // Adds up the three plate counts of each line and not its 計, so a 計 that differs from their
    // sum does not show in this total.
    for (const PlateLine& l : lines)
        sum += leading(l[kFrontPlates]) + leading(l[kBackPlates]) + leading(l[kRotary]);
    return orvane::DecimalText(sum);
}

int CellLimit(const QString& caption)
{
    static const QHash<QString, int> limits{
        {QStringLiteral("類別"), 10}, {QStringLiteral("組"), 8},     {QStringLiteral("輸出尺寸"), 20},
        {QStringLiteral("拼版方式"), 20}, {QStringLiteral("正色"), 10}, {QStringLiteral("反色"), 10},
        {QStringLiteral("版材"), 20}, {QStringLiteral("正版"), 10},  {QStringLiteral("反版"), 10},
        {QStringLiteral("輪轉"), 10}, {QStringLiteral("計"), 10},    {QStringLiteral("註"), 10},
        {QStringLiteral("咬口"), 50}};
    // 0 marks a caption that is not in the table, such as 送版 or 版材代號; EndCellEdit then writes
    // nothing.
    return limits.value(caption, 0);
}

CellEdit EndCellEdit(const QString& caption, const QString& text)
{
    CellEdit e;
    const int limit = CellLimit(caption);
    if (limit == 0) {
        e.written = false;
        return e;
    }
    static const QStringList totals{QStringLiteral("正版"), QStringLiteral("反版"), QStringLiteral("輪轉"),
                                    QStringLiteral("計"), QStringLiteral("註")};
    // Depends on the caption alone and is set before the checks, so the result of a cut or refused
    // entry carries it too.
    e.recomputeTotal = totals.contains(caption);
    const QString cut = orvane::TruncateToBytes(text, limit);
    // The limit is in bytes, not characters. In 類別, with a limit of 10, twelve Latin letters are
    // cut to the first ten and the message names the 10.
    if (cut != text) {
        e.text = cut;
        e.message = QStringLiteral("最多只可輸入%1個字元!").arg(limit);
        return e;
    }
    static const QStringList counts{QStringLiteral("組"),   QStringLiteral("正色"), QStringLiteral("反色"),
                                    QStringLiteral("正版"), QStringLiteral("反版"), QStringLiteral("輪轉")};
    // A blank count is accepted. Other text that is not a number is refused, which sets refused
    // besides clearing written, unlike a caption without a limit.
    if (counts.contains(caption) && !TrimBlanks(text).isEmpty() && !orvane::IsNumberText(text)) {
        e.written = false;
        e.refused = true;
        e.message = QStringLiteral("最多只可輸入%1個字元!").arg(limit);
        return e;
    }
    if (caption == u"組") {
        // Two decimals are kept, so 1.256 becomes 1.26; text that cannot be rounded becomes 0.
        const std::optional<QString> rounded = orvane::RoundDecimalText(TrimBlanks(text), 2);
        e.text = rounded ? orvane::DecimalText(rounded->toDouble()) : QStringLiteral("0");
        return e;
    }
    e.text = text;
    return e;
}

} // namespace jobdesk
