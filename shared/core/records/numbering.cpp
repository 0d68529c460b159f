#include "shared/core/records/numbering.h"

#include <optional>

#include "shared/core/session/context.h"
#include "shared/core/session/hooks.h"
#include "shared/core/values/rocdate.h"

#include "platform/db/db.h"

#include <QSet>

#include <algorithm>

namespace orvane {
namespace {

using db::q;

// The number the text begins with (its leading digits), 0 when it begins with none.
qint64 leadingDigits(const QString& s)
{
    qint64 v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QString zeroPadded(qint64 v, qsizetype width)
{
    return QStringLiteral("%1").arg(v, int(width), 10, QLatin1Char('0'));
}

} // namespace

QString NextKeyAfter(const QString& key)
{
    qsizetype first = 0;
    while (first < key.size() && !(key[first] >= u'0' && key[first] <= u'9'))
        ++first;
    if (first == key.size())
        return key;
    const QString tail = key.mid(first);
    return key.left(first) + zeroPadded(leadingDigits(tail) + 1, tail.size());
}

std::optional<QString> ProposeNextKey(const std::optional<QString>& highest, const QString& firstKey)
{
    if (!highest)
        return firstKey;
    const QString key = NextKeyAfter(*highest);
    const bool hasDigit = std::any_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // (The two first differ where the new key holds an ASCII digit, so every engine's text
    // order agrees.)
    if (hasDigit && key > *highest)
        return key;
    return std::nullopt;
}

QString MakeNextKey(db::Connection& conn, const QString& table, const QString& keyColumn, const QString& firstKey)
{
    const QString column = q(keyColumn), from = q(table);
    // One statement reads the highest key and, should its number be all nines (the rollover
    // below, where text order puts "999" above "1000"), the run of wider keys after it as
    // well. h.p is the highest less its trailing digits; the bounds are read once from h, and
    // when the number is not all nines the range is empty, so the index seek finds nothing.
    const db::Rows head = conn.query(
        QStringLiteral("with h as (select %1 as top, rtrim(%1, '0123456789') as p from %2 order by %1 desc limit 1) "
                       "select (select top from h), count(*), max(%1) from %2 "
                       "where %1 >= (select p || '1' || replace(substr(top, length(p) + 1), '9', '0') from h) "
                       "and %1 < (select case when length(p) < length(top) and trim(substr(top, length(p) + 1), '9') = '' "
                       "then p || ':' else '' end from h) "
                       "and length(%1) = (select length(top) + 1 from h) "
                       "and trim(substr(%1, (select length(p) + 1 from h)), '0123456789') = ''")
            .arg(column, from));
    const bool empty = head.empty() || head.first().isNull(0);
    // Above the highest key nothing is taken: one statement for the usual proposal.
    if (const std::optional<QString> usual = ProposeNextKey(empty ? std::nullopt : std::optional(head.first().value(0).toString()), firstKey))
        return *usual;
    const QVariant highest = head.first().value(0);
    const QString key = NextKeyAfter(highest.toString());
    qsizetype first = 0;
    while (first < key.size() && !(key[first] >= u'0' && key[first] <= u'9'))
        ++first;
    if (first == key.size())
        return key; // without a digit there is no next key: it stays, taken or not
    // Text order puts "999" above "1000", so the key after the highest may be taken, and
    // the keys after it: each step adds one to the number and pads it to the width reached.
    // The keys such steps meet sort at or above the first of them and are at least as long;
    // only a rollover leaves any there, the highest being the highest.
    const QString prefix = key.left(first);
    const qsizetype width = key.size() - first;
    const qint64 start = leadingDigits(key.mid(first));
    const qsizetype length = key.toUcs4().size(), upTo = prefix.toUcs4().size() + 1;
    const QString range = QStringLiteral("%1 >= ? and %1 < ? and length(%1) ").arg(column);
    // Of the first key's width the keys in number order are in text order: as many taken (a
    // key is there once) as the numbers from the first key to the highest of them make an
    // unbroken run.
    // The first statement read that run already when the highest's number is all nines.
    const QString digits = highest.toString().mid(first);
    const bool allNines = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'9'; });
    const db::Rows same = allNines ? head
                                   : conn.query(QStringLiteral("select 0, count(*), max(%1) from %2 where %3 = ? and "
                                                               "trim(substr(%1, ?), '0123456789') = ''")
                                                    .arg(column, from, range),
                                                {key, prefix + u':', length, upTo});
    const qint64 count = same.first().integer(1);
    if (count == 0)
        return key;
    const qint64 top = leadingDigits(same.first().text(2).mid(first));
    if (count == top - start + 1 && zeroPadded(top + 1, width).size() == width)
        return prefix + zeroPadded(top + 1, width);
    // A gap in the run, or a run that grows a digit: the steps walk the keys read.
    QSet<qint64> taken;
    for (const db::Row& r : conn.query(QStringLiteral("select %1 from %2 where %3 >= ?").arg(column, from, range),
                                       {key, prefix + u':', length})) {
        const QString k = r.text(0);
        // Only a key a step writes: the prefix, then digits only, of the width or, longer,
        // without a leading zero.
        if (!k.startsWith(prefix) || k.size() - first < width || (k.size() - first > width && k[first] == u'0'))
            continue;
        bool digitsOnly = k.size() - first <= 18;
        for (qsizetype i = first; digitsOnly && i < k.size(); ++i)
            digitsOnly = k[i] >= u'0' && k[i] <= u'9';
        if (digitsOnly)
            taken.insert(leadingDigits(k.mid(first)));
    }
    qint64 n = start;
    while (taken.contains(n))
        ++n;
    return prefix + zeroPadded(n, width);
}

QString MakeNextKey(const QString& table, const QString& keyColumn, const QString& firstKey)
{
    BusyScope busy;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        return MakeNextKey(conn, table, keyColumn, firstKey);
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, QStringLiteral("取得代號流水號錯誤"), e.detail());
        return QString();
    }
}

QString DocumentPrefix(DocumentNumbering::Prefix prefix, const QDate& today)
{
    const QString roc = RocDate(today);
    return prefix == DocumentNumbering::Prefix::Month ? roc.left(5) : roc;
}

namespace {

QString seriesName(const DocumentNumbering& n)
{
    return QStringLiteral("numbering:%1.%2").arg(n.table, n.keyColumn);
}

// The series of today's prefix: its highest serial of the numbering's own shape (the prefix
// and serialWidth digits) as one expression, the key's index read backwards from the top of
// the prefix's range; 0 when the prefix holds none.
db::SerialClaim seriesOf(const DocumentNumbering& n, const QString& prefix)
{
    const QString key = q(n.keyColumn);
    const qint64 first = prefix.size() + 1;
    return {seriesName(n) + u':' + prefix, n.table, n.keyColumn, prefix, n.serialWidth,
            QStringLiteral("coalesce((select cast(substr(%1, ?) as bigint) from %2 where %1 >= ? and %1 <= ? and length(%1) = ? "
                           "and trim(substr(%1, ?), '0123456789') = '' order by %1 desc limit 1), 0)")
                .arg(key, q(n.table)),
            {first, prefix + QString(n.serialWidth, u'0'), prefix + QString(n.serialWidth, u'9'),
             qint64(prefix.size() + n.serialWidth), first}};
}

} // namespace

QString NextDocumentNumber(db::Connection& conn, const DocumentNumbering& n, const QDate& today)
{
    // Inside a save two workstations drawing from one series take turns until the commit:
    // the one that comes second finds the first one's number stored. Other series and
    // other writes go on meanwhile, and so do saves that draw with their commit, whose
    // numbers are held against this draw (db::Connection::claimSerial).
    conn.serialiseOn(seriesName(n));
    const QString drawn = conn.claimSerial(seriesOf(n, DocumentPrefix(n.prefix, today)));
    if (drawn.isEmpty())
        throw SerialsUsedUp(UsedUpText(n));
    return drawn;
}

QString LateDocumentNumber(db::Connection& conn, const DocumentNumbering& n, const QDate& today)
{
    const QString prefix = DocumentPrefix(n.prefix, today);
    // The series is not taken in turns: the number is held for this save alone
    // (db::Connection::lateClaimSerial), so that the series waits for no save.
    const QVariant drawn = conn.lateClaimSerial(seriesOf(n, prefix));
    if (drawn.isNull())
        throw SerialsUsedUp(UsedUpText(n));
    return drawn.toString();
}

QString NewestDocumentHolding(const db::Connection& conn, const DocumentNumbering& n, const QVariantMap& values,
                              const QDate& today)
{
    const QString prefix = DocumentPrefix(n.prefix, today);
    const QString key = q(n.keyColumn), table = q(n.table);
    QStringList where{QStringLiteral("%1 = (select max(%1) from %2 where %1 >= ? and %1 <= ?)").arg(key, table)};
    db::Params params{prefix + QString(n.serialWidth, u'0'), prefix + QString(n.serialWidth, u'9')};
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() == n.keyColumn || it.value().isNull())
            continue;
        where << q(it.key()) + QStringLiteral(" = ?");
        params.push_back(it.value());
    }
    const db::Rows rows =
        conn.query(QStringLiteral("select %1 from %2 where %3").arg(key, table, where.join(QStringLiteral(" and "))), params);
    return rows.empty() ? QString() : TrimBlanks(rows.first().text(0));
}

QString UsedUpText(const DocumentNumbering& n)
{
    if (!n.usedUpMessage.isEmpty())
        return n.usedUpMessage;
    return n.prefix == DocumentNumbering::Prefix::Month ? QStringLiteral("本月流水號已用完!")
                                                        : QStringLiteral("本日流水號已用完!");
}

QString NextDocumentNumber(const DocumentNumbering& n)
{
    BusyScope busy;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        return NextDocumentNumber(conn, n);
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, n.errorTitle, e.detail());
        return QString();
    }
}

const DocumentNumbering& PurchaseNumbering()
{
    static const DocumentNumbering n{QStringLiteral("採購資料"), QStringLiteral("採購單號"),
                                     DocumentNumbering::Prefix::Month, 4, QStringLiteral("取得採購單號流水號錯誤")};
    return n;
}

QString DrawnNumber::keyForSave(const QString& boxText, const std::function<QString()>& draw)
{
    const QString typed = TrimBlanks(boxText);
    if (!typed.isEmpty() && typed != last_)
        return typed;
    last_ = draw();
    return last_;
}

QString NumberForSave(DrawnNumber* drawn, const QString& boxText, const std::function<QString()>& draw)
{
    std::optional<db::Error> failure;
    auto guarded = [&]() -> QString {
        try {
            return draw();
        } catch (const db::Error& e) {
            failure = e;
        }
        return QString();
    };
    const QString typed = TrimBlanks(boxText);
    const QString number = drawn ? drawn->keyForSave(boxText, guarded) : typed.isEmpty() ? guarded() : typed;
    if (number.isEmpty())
        throw NumberDrawFailed(failure ? *failure : db::Error(QString()));
    return number;
}

} // namespace orvane
