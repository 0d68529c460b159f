#include "dbasefile.h"

#include "platform/db/upkeep.h"
#include "platform/text/big5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <shapefil.h>

namespace legacy {

namespace {

// The library opens "<name>.dbf" whatever extension it is given; a link of that name in a
// folder of its own lets any file name be read as it stands.
class LinkedName {
public:
    explicit LinkedName(const QString& path)
    {
        if (dir_.isValid() && QFile::link(QFileInfo(path).absoluteFilePath(), dir_.filePath(QStringLiteral("source.dbf"))))
            name_ = dir_.filePath(QStringLiteral("source.dbf"));
    }
    const QString& name() const { return name_; }

private:
    QTemporaryDir dir_;
    QString name_;
};

quint32 littleEndian(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

// The header's figures against the file: the field descriptors within the header, the
// fields within a record, and the records exactly filling the rest of the file (an end
// mark after them allowed). A header that promises more, or less, than the file holds
// would otherwise yield empty records for the missing ones, or records read out of step.
bool addsUp(QFile& f)
{
    if (!f.seek(0))
        return false;
    const QByteArray head = f.read(32);
    if (head.size() < 32)
        return false;
    const qint64 records = littleEndian(head, 4, 4);
    const qint64 headerLength = littleEndian(head, 8, 2);
    const qint64 recordLength = littleEndian(head, 10, 2);
    const qint64 size = f.size();
    if (headerLength < 33 || headerLength > size || recordLength < 1)
        return false;
    const QByteArray fields = f.read(headerLength - 32);
    if (fields.size() != headerLength - 32)
        return false;
    qint64 widths = 1; // the deletion mark
    for (qsizetype at = 0; at + 32 <= fields.size() && fields[at] != '\x0D'; at += 32) {
        const char type = fields[at + 11];
        // As the library reads them: a character field's width may take the decimals byte too.
        widths += type == 'N' || type == 'F' ? uchar(fields[at + 16]) : littleEndian(fields, int(at) + 16, 2);
    }
    if (widths > recordLength)
        return false;
    const qint64 rest = size - headerLength - records * recordLength;
    if (rest == 0)
        return true;
    if (rest != 1 || !f.seek(size - 1))
        return false;
    return f.read(1) == "\x1A";
}

bool blank(const char* s)
{
    for (; s && *s; ++s)
        if (*s != ' ')
            return false;
    return true;
}

} // namespace

DbaseFile DbaseFile::read(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw DbaseError(DbaseError::Kind::NotFound, QStringLiteral("找不到檔案：%1").arg(path));
    {
        // Read through the database layer, and a database file refused before anything else
        // opens it: it may be one this process has open, whose locks a closed descriptor
        // would release (its first byte passes for a dBase version byte).
        const QByteArray head = db::fileHead(path, 32);
        if (head.isEmpty() && info.size() > 0)
            throw DbaseError(DbaseError::Kind::NotFound, QStringLiteral("無法讀取檔案：%1").arg(path));
        // dBase III and its successors begin with a version byte whose low bits are 3.
        if (head.size() < 32 || (uchar(head[0]) & 0x07) != 0x03 || head.startsWith(QByteArrayLiteral("SQLite format 3")))
            throw DbaseError(DbaseError::Kind::NotDbase, QStringLiteral("不是 dBase 檔案：%1").arg(path));
        // No database file gets this far, so this descriptor is nobody's lock holder.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !addsUp(f))
            throw DbaseError(DbaseError::Kind::Broken, QStringLiteral("dBase 檔案的表頭與檔案的大小不符：%1").arg(path));
    }
    const LinkedName linked(path);
    DBFHandle h = linked.name().isEmpty() ? nullptr : DBFOpen(QFile::encodeName(linked.name()).constData(), "rb");
    if (!h)
        throw DbaseError(DbaseError::Kind::NotDbase, QStringLiteral("不是 dBase 檔案：%1").arg(path));
    const auto fail = [&](const QString& message) {
        DBFClose(h);
        throw DbaseError(DbaseError::Kind::Broken, message);
    };
    DbaseFile out;
    const int n = DBFGetFieldCount(h);
    for (int i = 0; i < n; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(h, i, name, nullptr, nullptr);
        out.fields_ << QString::fromLatin1(name).trimmed();
        out.types_.push_back(DBFGetNativeFieldType(h, i));
    }
    const int records = DBFGetRecordCount(h);
    out.records_.reserve(size_t(records));
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(h, r))
            continue;
        Record rec;
        rec.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const char type = out.types_[size_t(i)];
            const char* raw = DBFReadStringAttribute(h, r, i);
            if (!raw)
                fail(QStringLiteral("dBase 檔案的第 %1 筆資料無法讀取：%2").arg(r + 1).arg(path));
            switch (type) {
            case 'C': {
                bool big5 = true;
                rec.push_back(text::fromBig5(QByteArray(raw), &big5));
                if (!big5)
                    fail(QStringLiteral("dBase 檔案的第 %1 筆資料的「%2」欄不是 Big5 文字：%3")
                             .arg(r + 1)
                             .arg(out.fields_[i], path));
                break;
            }
            case 'M':
                rec.push_back(QString());
                break;
            case 'D':
                if (blank(raw) || QByteArray(raw).trimmed() == "00000000")
                    rec.push_back(Value());
                else
                    rec.push_back(QString::fromLatin1(raw).trimmed());
                break;
            case 'L': {
                const char c = raw[0];
                if (c == '?' || c == ' ' || c == '\0')
                    rec.push_back(Value());
                else
                    rec.push_back(QString::fromLatin1(c == 'T' || c == 't' || c == 'Y' || c == 'y' ? "1" : "0"));
                break;
            }
            default: {
                const QString t = QString::fromLatin1(raw).trimmed();
                if (t.isEmpty() || t.startsWith(u'*'))
                    rec.push_back(Value());
                else
                    rec.push_back(t);
            }
            }
        }
        out.records_.push_back(std::move(rec));
    }
    DBFClose(h);
    return out;
}

} // namespace legacy
