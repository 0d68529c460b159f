#pragma once
// Password hashes and launch tickets.
//
// Passwords (使用者資料.密碼, the operation passwords of 密碼檔) are stored as salted
// password hashes, never as the password itself. A launch ticket vouches for the user a
// started program finds on its command line: the main program mints one per sign-in,
// keeps only its hash in 登入憑證 and hands the ticket to the programs it starts in the
// environment variable ORVANE_TICKET (not on the command line, which every user can read).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>

namespace db {
class Connection;
class Rows;
}

namespace orvane {

// A password hash string (crypto_pwhash_str, interactive limits). Throws
// std::runtime_error when the hash cannot be made (out of memory).
QString HashPassword(const QString& password);
// The hashes of many passwords, in their order, made on several threads at once (each
// hash takes a good part of a second of one processor). Throws as HashPassword does.
QStringList HashPasswords(const QStringList& passwords);
// Whether typed is exactly the password of the stored hash (nothing trimmed, letter case
// counts). A stored value that is not a hash matches nothing.
bool VerifyPassword(const QString& storedHash, const QString& typed);
bool IsPasswordHash(const QString& stored);

// ---- operation passwords (密碼檔)

inline const QStringList kOperationPasswordColumns = {
    QStringLiteral("製版儲存"), QStringLiteral("批價"), QStringLiteral("密碼設定")};

// The value to store for a password typed in the settings: trimmed, then hashed; an empty
// value stays empty, which leaves the operation unprotected.
QString StoredOperationPassword(const QString& typed);

// The password prompt's comparison: with no row in 密碼檔 an entry that is empty after
// trimming is accepted; otherwise the first row's value of the column decides: an empty
// value accepts only an empty entry, a hash the exact password. Throws db::Error when the
// table cannot be read or the column is not one of the three.
bool OperationPasswordMatches(db::Connection& conn, const QString& column, const QString& entry);
// The same on an own connection; a failure is shown titled "取得密碼錯誤" and refuses.
bool CheckOperationPassword(const QString& column, const QString& entry);

struct PasswordFlags {
    bool save = false;     // 製版儲存 set
    bool pricing = false;  // 批價 set
};
// Whether the job-save and pricing passwords are set. A value that cannot be read counts
// as set, so that the prompt is asked rather than skipped.
PasswordFlags ReadPasswordFlags(db::Connection& conn);
// Its read alone, for a window that sends it with its other first reads, and its answer.
QString PasswordFlagsStatement();
PasswordFlags PasswordFlagsOf(const db::Rows& rows);
// Sets SavePasswordSet and PricingPasswordSet; both stay false when no connection can be
// made. Reports nothing.
void LoadPasswordFlags();

// ---- launch tickets (登入憑證)

inline constexpr std::chrono::hours kTicketLifetime{12};

// SHA-256 of the ticket text, lower-case hex.
QString TicketHash(const QString& ticket);
// Mints a ticket for the user (random 32 bytes as hex), stores its hash with the user and
// the expiry, and deletes expired tickets. An empty user gets no ticket (empty text).
// Throws db::Error.
QString MintTicket(db::Connection& conn, const QString& user,
                   const QDateTime& nowUtc = QDateTime::currentDateTimeUtc(),
                   std::chrono::seconds lifetime = kTicketLifetime);
// Whether the ticket was minted for exactly this user and has not expired. Throws db::Error.
bool VerifyTicket(db::Connection& conn, const QString& ticket, const QString& user,
                  const QDateTime& nowUtc = QDateTime::currentDateTimeUtc());

// Drops every ticket of the user, so that a changed password ends what the old sign-in
// vouched for. Throws db::Error.
void DropUserTickets(db::Connection& conn, const QString& user);
// Drops one ticket; nothing when it is not stored. Throws db::Error.
void DropTicket(db::Connection& conn, const QString& ticket);

// The ticket this process was given, and the one it hands to the programs it starts.
QString LaunchTicket();
void SetLaunchTicket(const QString& ticket);

} // namespace orvane
