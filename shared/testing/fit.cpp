#include "shared/testing/fit.h"

#include "shared/core/session/security.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/programrun.h"
#include "schema/schema.h"

#include <QFile>
#include <algorithm>
#include <vector>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace testing {
namespace {

// Faults found and left to a later change: a pattern a fault line contains (a regular
// expression), and why it stands. The check skips them; the list shrinks as they are mended.
struct Unmended {
    const char* pattern;
    const char* reason;
};
// New entries go here, each with its reason; the list may stand empty.
const std::vector<Unmended> notYetMended = {
};

// The Big5 byte limit of each text column, as the schema notes it ("-- 9"), and the
// characters a number column's box takes ("-- 8 typed").
struct ColumnLimit {
    int bytes = -1;
    QString form; // a date or month text's form as the schema notes it ("YYY-MM-DD"), or empty
    bool digits = false; // a number kept as text ("-- 10 digits"): its box takes digits only
};

QHash<QString, ColumnLimit> columnLimits()
{
    QHash<QString, ColumnLimit> limits;
    static const QRegularExpression textLimit(QStringLiteral(R"x(^(\d+))x"));
    static const QRegularExpression typedLimit(QStringLiteral(R"x(^(\d+) (?:digits |characters )?typed)x"));
    // A text of one form only: "5, YYYMM", "20; "YYY/MM/DD-hh:nn"" (not a key that only
    // starts with one, "YYYMM" + a serial).
    static const QRegularExpression dateForm(QStringLiteral(R"x(^\d+[,;]\s*(?:ROC month )?"?(YYY[-/]?MM(?:[-/]DD)?(?:-hh:nn)?)"?(?:$|,))x"));
    static const QRegularExpression digits(QStringLiteral(R"x(^\d+ digits\b)x"));
    const QHash<QString, schema::ColumnNote> notes = schema::columnNotes();
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        const schema::ColumnNote& n = it.value();
        const bool text = n.type == u"TEXT";
        const bool number = n.type == u"NUMERIC" || n.type == u"DOUBLE PRECISION" || n.type == u"REAL";
        const QRegularExpressionMatch m = text ? textLimit.match(n.note) : number ? typedLimit.match(n.note) : QRegularExpressionMatch();
        if (!m.hasMatch())
            continue;
        const QRegularExpressionMatch f = dateForm.match(n.note);
        limits.insert(it.key(), {m.captured(1).toInt(), f.hasMatch() ? f.captured(1) : QString(), text && digits.match(n.note).hasMatch()});
    }
    return limits;
}

QVariant longestValue(const QString& name, const QString& type, const ColumnLimit& column)
{
    const int limit = column.bytes;
    if (!column.form.isEmpty()) {
        // The year's last day in the column's own form, which ranges of dates take in.
        QString v = column.form;
        return v.replace(QStringLiteral("YYY"), QStringLiteral("115"))
            .replace(QStringLiteral("MM"), QStringLiteral("12"))
            .replace(QStringLiteral("DD"), QStringLiteral("31"))
            .replace(QStringLiteral("hh:nn"), QStringLiteral("23:59"));
    }
    if (type.startsWith(u"INT"))
        return name.contains(u"數") ? QVariant(999999999) : name.contains(u"序") ? QVariant(999) : QVariant(1);
    if (type.startsWith(u"NUMERIC") || type.startsWith(u"DOUBLE") || type.startsWith(u"REAL")) {
        // A number typed into a box of fewer than ten characters never grows past them
        // (a stock of 8): its longest is that many nines.
        if (limit > 0 && limit < 10)
            return QString(limit, u'9').toDouble();
        return 9999999999.99;
    }
    if (name == u"工單單號")
        return QStringLiteral("115129999");
    // A document number is digits, its date and serial: nine digits are wider than the four
    // wide glyphs and a digit its nine bytes would otherwise take.
    if (name.endsWith(u"單號") && name != u"客戶單號" && (limit == 9 || limit == 10))
        return limit == 9 ? QStringLiteral("115129999") : QStringLiteral("1151231999");
    if (name.contains(u"日期") && (limit == 7 || limit <= 0))
        return QStringLiteral("1151231");
    if (name.contains(u"月份") && (limit == 5 || limit <= 0))
        return QStringLiteral("11512");
    if (name.contains(u"時間") && limit > 0 && limit <= 8)
        return QStringLiteral("23:59");
    if (limit <= 0)
        return QVariant();
    if (column.digits)
        return QString(limit, u'9');
    return QString(limit / 2, QChar(0x570B)) + (limit % 2 ? QStringLiteral("8") : QString());
}

// Columns a program's start fills where they are empty, before the self-check begins.
struct StartWrite {
    const char* table;
    const char* column;
};
const StartWrite startWrites[] = {
    {"採購資料", "入庫"}, // Purchdesk reads an order without 入庫 as "N" from then on
};

// Every row of every table as text, one line a row, each table's rows sorted: what the
// self-check may not change. The sign-in tickets are left out (a start takes its own), and
// so are the columns a start fills.
QStringList dataImage(const TempDataFolder& data)
{
    db::Connection c = data.open();
    QStringList out;
    for (const QString& table : c.tables()) {
        if (table == u"登入憑證")
            continue;
        // The columns of the table a start fills, found once for all its rows.
        std::vector<bool> filledByStart;
        QStringList rows;
        for (const db::Row& r : c.query(QStringLiteral("select * from %1").arg(db::Connection::quoteIdentifier(table)))) {
            if (filledByStart.empty()) {
                for (int i = 0; i < r.size(); ++i)
                    filledByStart.push_back(std::any_of(std::begin(startWrites), std::end(startWrites), [&](const StartWrite& w) {
                        return table == QString::fromUtf8(w.table) && r.columns().at(i) == QString::fromUtf8(w.column);
                    }));
                filledByStart.push_back(false); // not empty for a table of no columns
            }
            QString line = table + QStringLiteral(": ");
            for (int i = 0; i < r.size(); ++i) {
                if (i > 0)
                    line += u'|';
                line += filledByStart[size_t(i)] ? QStringLiteral("*") : r.isNull(i) ? QStringLiteral("NULL") : r.text(i);
            }
            rows << line;
        }
        rows.sort();
        out << rows;
    }
    return out;
}

// The image of each data folder as the last report left it, the next report's before:
// between two reports only the report writes to the folder (its user's row, the same each
// time, and a ticket, left out of the image), and reading every row twice a program took
// longer than most programs' checks.
QHash<QString, QStringList>& lastImages()
{
    static QHash<QString, QStringList> images;
    return images;
}

} // namespace

void fillLongestRows(const TempDataFolder& data)
{
    const QHash<QString, ColumnLimit> limits = columnLimits();
    db::Connection c = data.open();
    for (const QString& table : c.tables()) {
        if (table == u"資料庫版本")
            continue;
        QStringList columns;
        db::Params values;
        for (const db::Column& col : c.columnInfo(table)) {
            const QVariant v = longestValue(col.name, col.type.toUpper(), limits.value(table + u'|' + col.name));
            if (v.isNull() && !col.notNull)
                continue;
            columns << col.name;
            values.push_back(v.isNull() ? QVariant(QStringLiteral("8")) : v);
        }
        if (columns.isEmpty())
            continue; // texts without limits only: the initial rows stand
        // A settings table's initial row is replaced by the longest one.
        c.exec(QStringLiteral("delete from %1").arg(db::Connection::quoteIdentifier(table)));
        try {
            c.exec(db::insertStatement(table, columns), values);
        } catch (const db::Error& e) {
            failTest(QStringLiteral("%1: %2 %3").arg(table, e.message(), e.detail()));
        }
    }
}

QStringList fitReport(const TempDataFolder& data, const QString& program)
{
    const QString user = QStringLiteral("李小華");
    QString ticket;
    {
        db::Connection c = data.open();
        c.exec(QStringLiteral(R"(delete from "使用者資料" where "使用者" = ?)"), {user});
        c.exec(QStringLiteral(R"(insert into "使用者資料" ("使用者", "管理者") values (?, 'Y'))"), {user});
        ticket = orvane::MintTicket(c, user);
    }
    QStringList& last = lastImages()[data.connectionString()];
    if (last.isEmpty())
        last = dataImage(data);
    const QStringList before = last;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fit.txt"));
    ProgramRun run(data);
    run.setEnvironment(QStringLiteral("ORVANE_FITCHECK"), file);
    run.start(program, {QStringLiteral("-qtz5081"), QStringLiteral("-AD=") + user, QStringLiteral("-NAME=") + user, QStringLiteral("-ID=")},
              ticket);
    const bool ended = run.p.waitForFinished(90000);
    if (!ended) {
        run.p.kill();
        run.p.waitForFinished(10000);
    }
    const QString err = run.errors();
    QStringList lines;
    if (QFile f(file); f.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (!ended || run.p.exitCode() != 0 || std::none_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(u"# window "); }))
        failTest(QStringLiteral("%1 did not report its windows (%2): %3")
                     .arg(program, ended ? QStringLiteral("exit %1").arg(run.p.exitCode()) : QStringLiteral("no end in time"), err));
    // The check presses what opens windows, never what writes: the data stand as they were.
    const QStringList after = dataImage(data);
    last = after;
    if (after != before) {
        QStringList changed;
        for (const QString& row : before)
            if (!after.contains(row))
                changed << QStringLiteral("- ") + row;
        for (const QString& row : after)
            if (!before.contains(row))
                changed << QStringLiteral("+ ") + row;
        failTest(QStringLiteral("%1 changed the data while measuring:\n%2").arg(program, changed.join(u'\n')));
    }
    return lines;
}

QStringList unmendedFaults(const QStringList& report)
{
    static const std::vector<QRegularExpression> known = [] {
        std::vector<QRegularExpression> out;
        for (const Unmended& u : notYetMended)
            out.emplace_back(QString::fromUtf8(u.pattern));
        return out;
    }();
    QStringList out;
    for (const QString& line : report) {
        if (line.startsWith(u'#'))
            continue;
        if (std::none_of(known.begin(), known.end(), [&](const QRegularExpression& r) { return r.match(line).hasMatch(); }))
            out << line;
    }
    return out;
}

void checkFits(const QString& what, const QStringList& report)
{
    const QStringList faults = unmendedFaults(report);
    if (!faults.isEmpty())
        failTest(QStringLiteral("%1: %2 texts do not fit:\n%3").arg(what).arg(faults.size()).arg(faults.join(u'\n')));
}

} // namespace testing
