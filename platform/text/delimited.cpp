/*
 * Turns records into comma-separated Big5 lines and parses such lines back. The writer appends
 * encoded lines to a part file beside the target and renames it over the target on close; ok_
 * carries a failure from one step to the next until the following open. The reader decodes the
 * bytes first and then walks the text once, keeping only whether it is inside quotes.
 */
#include "delimited.h"

#include "big5.h"
#include "platform/files/replace.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QStringDecoder>

namespace text {

QString delimitedLine(const QStringList& entries)
{
    QStringList out;
    out.reserve(entries.size());
    for (const QString& e : entries) {
        // A quote further in needs no quoting, since the reader opens a quoted entry only at its
        // start: 3" goes out bare and reads back the same.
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

DelimitedWriter::~DelimitedWriter()
{
    close();
}

bool DelimitedWriter::open(const QString& path)
{
    // Finishes a file still open under its old name before target_ changes, since close renames to
    // target_.
    close();
    target_ = path;
    error_.clear();
    ok_ = false;
    // A name of its own beside the target, made anew (O_EXCL: never through a link or a
    // file that is there), with the permissions a new file gets.
    for (int attempt = 0; attempt < 100; ++attempt) {
        part_ = path + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, u'0');
        const int fd = ::open(QFile::encodeName(part_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ok_ = file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            if (!ok_) {
                ::close(fd);
                QFile::remove(part_);
            }
            return ok_;
        }
        // Only a name clash leads to another random name; any other error ends the search with its
        // message.
        if (errno != EEXIST) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    error_ = QString::fromLocal8Bit(std::strerror(EEXIST));
    return false;
}

bool DelimitedWriter::writeRecord(const QStringList& entries)
{
    const QByteArray line = toBig5(delimitedLine(entries)) + "\r\n";
    // One short write keeps the result false for later records too, until the next open.
    if (file_.write(line) != line.size())
        ok_ = false;
    return ok_;
}

bool DelimitedWriter::close()
{
    // Without an open file this repeats the last result, so the destructor does nothing more after
    // an explicit close.
    if (!file_.isOpen())
        return ok_;
    // Flushed before closing so that buffered bytes that cannot be written still turn the result
    // false.
    if (!file_.flush())
        ok_ = false;
    file_.close();
    if (!files::renameOver(part_, target_, &error_)) {
        ok_ = false;
        QFile::remove(part_);
    }
    return ok_;
}

std::vector<QStringList> readDelimited(const QByteArray& bytes, bool* ok)
{
    bool decoded = true;
    QString all;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Stateless makes a sequence cut off at the end an error instead of holding it for more
        // input.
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
    // any tells a blank line, which gives no record, from a line holding one empty quoted entry,
    // which does.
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
    // The last line counts without a line end, and an unclosed quote ends here with what it
    // gathered.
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
