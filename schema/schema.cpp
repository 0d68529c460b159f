#include "schema.h"

#include "schema/version.h"

#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace schema {

std::vector<std::pair<QString, QString>> scripts()
{
    std::vector<std::pair<QString, QString>> out;
    QDir dir(QStringLiteral(":/schema"));
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out.emplace_back(n, QString::fromUtf8(f.readAll()));
    }
    return out;
}

namespace {

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80;
}

// Where each CREATE VIEW statement of a script lies: [from, to) spans, to after its ";".
std::vector<std::pair<qsizetype, qsizetype>> viewSpans(const QString& s)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    const qsizetype n = s.size();
    qsizetype i = 0, start = -1;
    QStringList words; // the first words of the statement
    bool inTriggerBody = false;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            const qsizetype e = s.indexOf(u'\n', i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (start < 0) {
            start = i;
            words.clear();
            inTriggerBody = false;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && !(s[j] == c && !(j + 1 < n && s[j + 1] == c)))
                j += s[j] == c ? 2 : 1;
            i = j + 1;
            continue;
        }
        if (c == u'$') {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetter() || s[j] == u'_'))
                ++j;
            if (j < n && s[j] == u'$') {
                const QString tag = s.mid(i, j - i + 1);
                const qsizetype e = s.indexOf(tag, j + 1);
                i = e < 0 ? n : e + tag.size();
                continue;
            }
        }
        if (wordChar(c)) {
            qsizetype j = i;
            while (j < n && wordChar(s[j]))
                ++j;
            const QString w = s.mid(i, j - i).toLower();
            if (words.size() < 4)
                words << w;
            if (words.size() >= 2 && words[0] == u"create" && words.contains(QStringLiteral("trigger"))) {
                if (w == u"begin")
                    inTriggerBody = true;
                else if (w == u"end")
                    inTriggerBody = false;
            }
            i = j;
            continue;
        }
        if (c == u';' && !inTriggerBody) {
            const bool view = words.size() >= 2 && words[0] == u"create"
                              && (words[1] == u"view" || (words.size() >= 3 && words[2] == u"view"));
            if (view)
                spans.emplace_back(start, i + 1);
            start = -1;
        }
        ++i;
    }
    return spans;
}

// The script with only the spans kept (keep = true) or only the spans blanked; lines
// that mark a part for one engine stay in both, so the parts still apply.
QString part(const QString& s, const std::vector<std::pair<qsizetype, qsizetype>>& spans, bool keep)
{
    QString out = s;
    std::vector<bool> inSpan(size_t(s.size()), false);
    for (const auto& [from, to] : spans)
        for (qsizetype k = from; k < to; ++k)
            inSpan[size_t(k)] = true;
    for (qsizetype k = 0; k < s.size(); ++k)
        if (inSpan[size_t(k)] != keep && s[k] != u'\n')
            out[k] = u' ';
    if (keep) {
        // Put the engine marker lines back.
        const QStringList original = s.split(u'\n');
        QStringList lines = out.split(u'\n');
        for (int l = 0; l < original.size() && l < lines.size(); ++l)
            if (original[l].trimmed().startsWith(QLatin1String("-- engine:")))
                lines[l] = original[l];
        out = lines.join(u'\n');
    }
    return out;
}

void load(db::Connection& c, bool migrated = true)
{
    db::Transaction tx(c);
    const auto all = scripts();
    // Every table before any view: the server checks a view's tables when it is created.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [name, sql] : all) {
            try {
                c.executeScript(part(sql, viewSpans(sql), pass == 1));
            } catch (const db::Error& e) {
                throw e.withPrefix(name + QStringLiteral(": "));
            }
        }
    }
    // A new database is made as version 1 and brought up by the migrations a shop's
    // database gets, so the two never differ.
    if (migrated)
        applyMigrationsInTransaction(c);
    tx.commit();
}

void noteColumns(const QString& sql, QHash<QString, ColumnNote>& out)
{
    static const QRegularExpression table(QStringLiteral(R"x(^\s*CREATE\s+TABLE\s+"([^"]+)")x"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral(R"x(^\s*"([^"]+)"\s+([A-Za-z]+(?: PRECISION)?)\b[^-\n]*(?:--\s*(.*))?$)x"));
    static const QRegularExpression added(QStringLiteral(R"x(^\s*ALTER\s+TABLE\s+"([^"]+)"\s+ADD\s+(?:COLUMN\s+)?"([^"]+)"\s+([A-Za-z]+(?: PRECISION)?)\b[^-\n]*(?:--\s*(.*))?$)x"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString current;
    for (const QString& line : sql.split(u'\n')) {
        if (const auto m = added.match(line); m.hasMatch()) {
            out.insert(m.captured(1) + u'|' + m.captured(2), {m.captured(3).toUpper(), m.captured(4).trimmed()});
            continue;
        }
        if (const auto m = table.match(line); m.hasMatch()) {
            current = m.captured(1);
            continue;
        }
        if (current.isEmpty())
            continue;
        if (line.trimmed().startsWith(u')')) {
            current.clear();
            continue;
        }
        if (const auto m = column.match(line); m.hasMatch())
            out.insert(current + u'|' + m.captured(1), {m.captured(2).toUpper(), m.captured(3).trimmed()});
    }
}

} // namespace

void createDatabase(const QString& path)
{
    // Never touch a file that is already there, not even to clean up after a failure.
    db::Connection c = db::Connection::create(path);
    try {
        load(c);
    } catch (...) {
        c = db::Connection(); // close before removing
        db::Connection::dropKept(path);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

void createDatabaseFor(const QString& connectionString)
{
    if (db::isFileDatabase(connectionString)) {
        createDatabase(db::dataSourceOf(connectionString));
        return;
    }
    db::Connection c = db::Connection::createDatabase(connectionString);
    load(c); // one transaction: a failure leaves the database as empty as it was
}

void createVersionOneFor(const QString& connectionString)
{
    if (db::isFileDatabase(connectionString)) {
        db::Connection c = db::Connection::create(db::dataSourceOf(connectionString));
        load(c, false);
        return;
    }
    db::Connection c = db::Connection::createDatabase(connectionString);
    load(c, false);
}

QHash<QString, ColumnNote> columnNotes(const std::vector<Migration>& list)
{
    QHash<QString, ColumnNote> out;
    for (const auto& [name, sql] : scripts())
        noteColumns(sql, out);
    for (const Migration& m : list)
        noteColumns(m.sql, out);
    return out;
}

bool toolPassword(bool fromInput, QString* password)
{
    *password = qEnvironmentVariable("ORVANE_DB_PASSWORD", QStringLiteral("kvor7158"));
    if (!fromInput)
        return true;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return false;
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    return true;
}

} // namespace schema
