#pragma once
// Comma-delimited Big5 text files, one record a line.
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace text {

// Writes records as lines ended by CR LF, entries joined by ",". An entry that holds a
// comma, a CR or an LF, or that begins with a double quote, is written in double quotes
// with its inner quotes doubled, so the line reads back as written; every other entry
// goes as it stands.
//
// The lines go into a new file beside the name, which replaces the name by one rename when
// the writer closes (or goes): whatever the name was, a file or a symbolic link, it then
// holds what was written, and nothing else is written to (a link's target stays as it
// was). Lines written before a failed write are kept.
class DelimitedWriter {
public:
    DelimitedWriter() = default;
    DelimitedWriter(const DelimitedWriter&) = delete;
    DelimitedWriter& operator=(const DelimitedWriter&) = delete;
    ~DelimitedWriter();
    // Starts the file of that name. False when the folder cannot take it.
    bool open(const QString& path);
    bool writeRecord(const QStringList& entries);
    // Puts the file in place of its name; false when a write or the rename failed.
    bool close();
    QString errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

private:
    QFile file_;
    QString target_;
    QString part_; // the file being written, beside target_
    QString error_;
    bool ok_ = true;
};

// The line of one record, without its line end (also for tests).
QString delimitedLine(const QStringList& entries);

// Reads records from Big5 text (UTF-8 when it begins with a byte order mark): lines ended
// by CR LF or LF, entries separated by ",", an entry in double quotes taken whole (a
// doubled quote inside stands for one, commas and line ends inside belong to it).
// *ok (when given) is false for bytes that are no such text: bytes that are not Big5 (not
// UTF-8 after the mark), or a NUL character (as UTF-16 text has them).
std::vector<QStringList> readDelimited(const QByteArray& bytes, bool* ok = nullptr);
// The records of a file; nullopt when it cannot be read. *ok as readDelimited's.
std::optional<std::vector<QStringList>> readDelimitedFile(const QString& path, bool* ok = nullptr);

} // namespace text
