#include "big5.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace text {
namespace {

// Bytes one code point takes in Big5: 1 for ASCII, the encoder's length for a
// character it can map, and 1 (the substitute "?") for one it cannot.
int codePointBytes(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    thread_local QStringEncoder enc("Big5", QStringConverter::Flag::Stateless);
    thread_local QStringDecoder dec("Big5", QStringConverter::Flag::Stateless);
    const QString one = QString::fromUcs4(&cp, 1);
    const QByteArray bytes = enc.encode(one);
    if (enc.hasError() || bytes.isEmpty()) {
        // The converter keeps its error once set; start a fresh one.
        enc = QStringEncoder("Big5", QStringConverter::Flag::Stateless);
        return 1;
    }
    // An unmappable character may come back as a substitute; only a true round trip counts.
    const QString back = dec.decode(bytes);
    if (dec.hasError() || back != one) {
        dec = QStringDecoder("Big5", QStringConverter::Flag::Stateless);
        return 1;
    }
    return int(bytes.size());
}

template <typename F>
void forEachCodePoint(const QString& s, F&& f)
{
    for (qsizetype i = 0; i < s.size();) {
        char32_t cp = s.at(i).unicode();
        qsizetype len = 1;
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            len = 2;
        }
        if (!f(i, len, cp))
            return;
        i += len;
    }
}

} // namespace

int big5Length(const QString& s)
{
    int n = 0;
    forEachCodePoint(s, [&](qsizetype, qsizetype, char32_t cp) {
        n += codePointBytes(cp);
        return true;
    });
    return n;
}

QString truncateToBytes(const QString& s, int limit)
{
    if (limit <= 0)
        return QString();
    int n = 0;
    qsizetype end = 0;
    forEachCodePoint(s, [&](qsizetype i, qsizetype len, char32_t cp) {
        const int b = codePointBytes(cp);
        if (n + b > limit)
            return false;
        n += b;
        end = i + len;
        return n < limit;
    });
    return s.left(end);
}

QByteArray toBig5(const QString& s)
{
    QStringEncoder enc("Big5");
    return enc.encode(s);
}

QString fromBig5(const QByteArray& bytes, bool* ok)
{
    // The decoder keeps a lead byte at the end for the bytes that would follow it; an
    // ASCII line end after the last byte makes such a byte the error it is.
    QStringDecoder dec("Big5");
    QString s = dec.decode(bytes + '\n');
    s.chop(1);
    if (ok)
        *ok = !dec.hasError();
    return s;
}

std::optional<QString> readBig5File(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromBig5(data);
}

bool writeBig5File(const QString& path, const QString& content)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = toBig5(content);
    if (f.write(data) != data.size())
        return false;
    return f.commit();
}

} // namespace text
