#pragma once
// Big5 byte counting and Big5 text files. Field limits of the suite count Big5 bytes:
// an ASCII character is one byte, a Chinese character two, and a character with no Big5
// form counts as the one byte of the "?" that stands in for it.
#include <QString>
#include <QByteArray>
#include <optional>

namespace text {

// Length of the text in Big5 bytes.
int big5Length(const QString& s);

// The longest leading part of s whose Big5 length is at most limit. A double-byte
// character that would cross the limit is dropped whole; limit <= 0 gives "".
QString truncateToBytes(const QString& s, int limit);

QByteArray toBig5(const QString& s);
// A byte that is not Big5, a lead byte among them that ends the bytes without its second
// byte, gives U+FFFD and sets *ok (when given) to false; otherwise *ok is true.
QString fromBig5(const QByteArray& bytes, bool* ok = nullptr);

// Whole text file in Big5 (bytes that are not Big5 as U+FFFD); nullopt when the file is
// missing or unreadable.
std::optional<QString> readBig5File(const QString& path);
// Writes (replacing) the file in Big5; false when it cannot be written.
bool writeBig5File(const QString& path, const QString& content);

} // namespace text
