#include "delimited.h"

#include "big5.h"

#include <QStringDecoder>

namespace text {

QString delimitedLine(const QStringList& entries)
{
    QStringList out;
    out.reserve(entries.size());
    for (const QString& e : entries) {
        const bool quote = e.contains(u',') || e.contains(u'\r') || e.contains(u'\n') || e.startsWith(u'"');
        if (quote) {
            QString inner = e;
            inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out << u'"' + inner + u'"';
        } else {
            out << e;
        }
    }
    return out.join(u',');
}

bool DelimitedWriter::open(const QString& path)
{
    file_.setFileName(path);
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return ok_;
}

bool DelimitedWriter::writeRecord(const QStringList& entries)
{
    const QByteArray line = toBig5(delimitedLine(entries)) + "\r\n";
    if (file_.write(line) != line.size())
        ok_ = false;
    return ok_;
}

bool DelimitedWriter::close()
{
    if (file_.isOpen()) {
        if (!file_.flush())
            ok_ = false;
        file_.close();
    }
    return ok_;
}

std::vector<QStringList> readDelimited(const QByteArray& bytes, bool* ok)
{
    bool decoded = true;
    QString all;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        all = utf8.decode(bytes.mid(3));
        decoded = !utf8.hasError();
    } else {
        all = fromBig5(bytes, &decoded);
    }
    if (ok)
        *ok = decoded && !all.contains(QChar(u'\0'));
    std::vector<QStringList> records;
    QStringList record;
    QString entry;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < all.size() && all[i + 1] == u'"') {
                    entry += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                entry += c;
            }
            continue;
        }
        if (c == u'"' && entry.isEmpty()) {
            quoted = true;
            any = true;
        } else if (c == u',') {
            record << entry;
            entry.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
                ++i;
            if (any || !entry.isEmpty()) {
                record << entry;
                records.push_back(record);
            }
            record.clear();
            entry.clear();
            any = false;
        } else {
            entry += c;
            any = true;
        }
    }
    if (any || !entry.isEmpty()) {
        record << entry;
        records.push_back(record);
    }
    return records;
}

std::optional<std::vector<QStringList>> readDelimitedFile(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readDelimited(f.readAll(), ok);
}

} // namespace text
