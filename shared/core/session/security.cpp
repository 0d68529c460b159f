/*
 * Hashes and checks passwords, and issues short-lived tickets that let one program vouch for the
 * signed-in user to another. Passwords go through libsodium's crypto_pwhash_str; tickets are
 * random hex texts of which the database keeps only a SHA-256 hash, with user and expiry.
 * MintTicket stores a ticket and returns its text, SetLaunchTicket puts it into the environment,
 * and the receiving side reads it with LaunchTicket and passes it to VerifyTicket. Functions that
 * call libsodium first go through ensureSodium, directly or through a helper.
 */
#include "shared/core/session/security.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/session/hooks.h"

#include "platform/db/db.h"

#include <sodium.h>
#include <algorithm>
#include <thread>
#include <atomic>
#include <stdexcept>

namespace orvane {
namespace {

void ensureSodium()
{
    // The static runs sodium_init once, even when several threads arrive together. It returns 1
    // when the library was already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot be initialised");
}

QString hex(const unsigned char* bytes, size_t n)
{
    // sodium_bin2hex also writes a closing zero: 32 bytes need 65 places, and chop leaves 64
    // characters.
    QByteArray out(qsizetype(n * 2 + 1), '\0');
    sodium_bin2hex(out.data(), size_t(out.size()), bytes, n);
    out.chop(1);
    return QString::fromLatin1(out);
}

// Fixed width with the largest unit first, so that comparing two texts in SQL orders them by time.
// This holds only while all of them are in UTC, which utcText ensures.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString utcText(const QDateTime& t)
{
    return t.toUTC().toString(kTimeFormat);
}

// Accepts just the form hex() gives for 32 bytes: 64 characters, lower case.
bool isTicketText(const QString& t)
{
    if (t.size() != 64)
        return false;
    for (QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

} // namespace

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The result carries its own random salt and cost settings. Hashing the same password twice
    // gives different texts, so a check must use VerifyPassword and not compare hashes.
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash cannot be made");
    return QString::fromLatin1(out);
}

QStringList HashPasswords(const QStringList& passwords)
{
    ensureSodium();
    QStringList out(passwords.size());
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        // Taking the index is atomic, so each element of out is written by one thread only. After
        // a failure the threads finish their current hash and take no more.
        for (qsizetype i = next++; i < passwords.size() && !failed; i = next++) {
            // An exception that left a thread's function would end the process; the flag carries
            // the failure to the calling thread instead.
            try {
                out[i] = HashPassword(passwords[i]);
            } catch (const std::runtime_error&) {
                failed = true;
            }
        }
    };
    // A few threads: each hash holds its own block of memory.
    const qsizetype threads = std::min<qsizetype>(passwords.size(), std::clamp(int(std::thread::hardware_concurrency()), 1, 8));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: one password needs no extra thread, and an
    // empty list starts none.
    for (qsizetype t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    // Tested after the joins, since a thread still running could yet set it and uses the locals by
    // reference.
    if (failed)
        throw std::runtime_error("password hash cannot be made");
    return out;
}

bool IsPasswordHash(const QString& stored)
{
    // The limit counts the closing zero, so a hash text must be shorter than it.
    return stored.startsWith(QLatin1String("$argon2")) && stored.size() < crypto_pwhash_STRBYTES;
}

bool VerifyPassword(const QString& storedHash, const QString& typed)
{
    if (!IsPasswordHash(storedHash))
        return false;
    ensureSodium();
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

QString StoredOperationPassword(const QString& typed)
{
    // Blanks alone count as no password and are stored as an empty text, not as a hash.
    const QString v = TrimBlanks(typed);
    return v.isEmpty() ? QString() : HashPassword(v);
}

bool OperationPasswordMatches(db::Connection& conn, const QString& column, const QString& entry)
{
    // A column name cannot be bound as a query parameter, so it must be one of the known columns
    // before it goes into the statement.
    if (!kOperationPasswordColumns.contains(column))
        throw db::Error(QStringLiteral("密碼檔沒有「%1」欄位").arg(column));
    const db::Rows rows = conn.query(QStringLiteral("select %1 from \"密碼檔\" limit 1")
                                         .arg(db::Connection::quoteIdentifier(column)));
    if (rows.empty())
        return TrimBlanks(entry).isEmpty();
    const QString stored = TrimBlanks(rows.first().text(0));
    // An empty column means that no password is set, and then only an empty entry matches.
    if (stored.isEmpty())
        return entry.isEmpty();
    return VerifyPassword(stored, entry);
}

bool CheckOperationPassword(const QString& column, const QString& entry)
{
    BusyScope busy;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        return OperationPasswordMatches(conn, column, entry);
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, QStringLiteral("取得密碼錯誤"), e.detail());
        // A check that could not be carried out counts as a wrong password. The second handler
        // covers libsodium's start-up failure, which is not a db::Error.
        return false;
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()), MessageIcon::Critical, QStringLiteral("取得密碼錯誤"), {});
        return false;
    }
}

QString PasswordFlagsStatement()
{
    return QStringLiteral("select * from \"密碼檔\" limit 1");
}

PasswordFlags PasswordFlagsOf(const db::Rows& rows)
{
    if (rows.empty())
        return {};
    const db::Row& r = rows.first();
    auto isSet = [&](const QString& column) {
        // A column missing from the row counts as a set password.
        return r.indexOf(column) < 0 || !TrimBlanks(r.text(column)).isEmpty();
    };
    return {isSet(QStringLiteral("製版儲存")), isSet(QStringLiteral("批價"))};
}

PasswordFlags ReadPasswordFlags(db::Connection& conn)
{
    db::Rows rows;
    try {
        rows = conn.query(PasswordFlagsStatement());
    } catch (const db::Error&) {
        // When the query fails, both passwords count as set.
        return {true, true};
    }
    return PasswordFlagsOf(rows);
}

void LoadPasswordFlags()
{
    BusyScope busy;
    SavePasswordSet = false;
    PricingPasswordSet = false;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const PasswordFlags f = ReadPasswordFlags(conn);
        SavePasswordSet = f.save;
        PricingPasswordSet = f.pricing;
    } catch (const db::Error&) {
    }
}

QString TicketHash(const QString& ticket)
{
    ensureSodium();
    const QByteArray t = ticket.toUtf8();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(t.constData()), quint64(t.size()));
    return hex(digest, sizeof digest);
}

QString MintTicket(db::Connection& conn, const QString& user, const QDateTime& nowUtc, std::chrono::seconds lifetime)
{
    // Without a user no ticket is made and the database is not touched.
    if (user.isEmpty())
        return QString();
    ensureSodium();
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    const QString ticket = hex(raw, sizeof raw);
    sodium_memzero(raw, sizeof raw);
    // Clearing the expired tickets of all users and adding the new one take effect together or not
    // at all.
    db::Transaction tx(conn);
    conn.exec(QStringLiteral(R"(delete from "登入憑證" where "到期時間" <= ?)"), {utcText(nowUtc)});
    // Only the hash is stored, so the ticket's text cannot be read back from the table. Minted at
    // 10:00:00 with 60 seconds, it expires at 10:01:00.
    conn.exec(db::insertStatement(QStringLiteral("登入憑證"), {QStringLiteral("憑證雜湊"), QStringLiteral("使用者"), QStringLiteral("到期時間")}),
              {TicketHash(ticket), user, utcText(nowUtc.addSecs(lifetime.count()))});
    tx.commit();
    return ticket;
}

bool VerifyTicket(db::Connection& conn, const QString& ticket, const QString& user, const QDateTime& nowUtc)
{
    if (user.isEmpty() || !isTicketText(ticket))
        return false;
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select "使用者", "到期時間" from "登入憑證" where "憑證雜湊" = ?)"), {TicketHash(ticket)});
    // A ticket counts only for the user it was minted for, compared with case.
    if (rows.empty() || rows.first().text(0) != user)
        return false;
    QDateTime expiry = QDateTime::fromString(rows.first().text(1), kTimeFormat);
    // The text has no zone and is parsed as local time. This relabels it as UTC without moving the
    // clock; otherwise the expiry would be off by the local offset.
    expiry.setTimeSpec(Qt::UTC);
    // At the exact expiry time the ticket no longer counts, which agrees with the "<=" of the
    // delete in MintTicket. The row stays, so a ticket can be verified again until it expires or
    // is dropped.
    return expiry.isValid() && nowUtc.toUTC() < expiry;
}

void DropUserTickets(db::Connection& conn, const QString& user)
{
    conn.exec(QStringLiteral(R"(delete from "登入憑證" where "使用者" = ?)"), {user});
}

void DropTicket(db::Connection& conn, const QString& ticket)
{
    // A text that is not a ticket cannot have a row, so the database is left alone.
    if (isTicketText(ticket))
        conn.exec(QStringLiteral(R"(delete from "登入憑證" where "憑證雜湊" = ?)"), {TicketHash(ticket)});
}

QString LaunchTicket()
{
    return qEnvironmentVariable("ORVANE_TICKET");
}

void SetLaunchTicket(const QString& ticket)
{
    qputenv("ORVANE_TICKET", ticket.toLatin1());
}

} // namespace orvane
