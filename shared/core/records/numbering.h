#pragma once
// New keys: the next code of a master table, and the date-prefixed document numbers.
#include "shared/core/values/clock.h"

#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace orvane {

// The key after a key: the characters before its first digit stay, the rest becomes the
// number of its leading digits + 1, at least as wide as that rest ("009" → "010",
// "B099" → "B100", "A12X" → "A013", "999" → "1000"). A key without a digit comes back
// unchanged.
QString NextKeyAfter(const QString& key);

// The key proposed over the highest key alone (nullopt: an empty table): firstKey for an
// empty table, else the key after the highest when it holds a digit and sorts above the
// highest, so nothing can hold it yet. nullopt when the table must be asked (a key after the
// highest that text order puts below it, "99999" → "100000", or one without a digit).
std::optional<QString> ProposeNextKey(const std::optional<QString>& highest, const QString& firstKey);

// The key proposed for a new record: firstKey for an empty table, else the key after the
// highest key in text order, stepped on while that key is taken (after "999" and "1000"
// are stored the proposal is "1001", not the stored "1000"). Table and column come from a
// fixed list in code. Throws db::Error.
QString MakeNextKey(db::Connection& conn, const QString& table, const QString& keyColumn, const QString& firstKey);
// The same on an own connection; a failure is shown titled "取得代號流水號錯誤" and gives "".
QString MakeNextKey(const QString& table, const QString& keyColumn, const QString& firstKey);

// A document numbering: today's ROC date as prefix ("YYYMM" by month, "YYYMMDD" by day)
// and a zero-padded serial.
struct DocumentNumbering {
    enum class Prefix { Month, Day };
    QString table;
    QString keyColumn;
    Prefix prefix = Prefix::Month;
    int serialWidth = 4;
    QString errorTitle;   // e.g. "取得工單單號流水號錯誤"
    // The text of a draw past the last serial; empty: UsedUpText()'s by the prefix.
    QString usedUpMessage = {};
};

// "本月流水號已用完!" for a month prefix, "本日流水號已用完!" for a day prefix, unless the
// numbering names its own.
QString UsedUpText(const DocumentNumbering& n);

// Every serial of today's prefix is taken: a failed draw, shown as any other under the
// numbering's error title. A number one digit longer would sort before the last one, be
// drawn again on every later save and be refused as a duplicate for the rest of the month.
class SerialsUsedUp : public db::Error {
public:
    explicit SerialsUsedUp(const QString& message) : db::Error(message) {}
};

QString DocumentPrefix(DocumentNumbering::Prefix prefix, const QDate& today);

// The next free number of today's prefix: prefix + serial 1 when there is none, else the
// highest serial of the prefix + 1 (a serial is a number's last serialWidth characters,
// all digits, right after the prefix; a renamed number of another shape is passed over).
// One read of the key's index, however many numbers the prefix holds.
// Nothing is reserved; drawn inside a save's transaction on its connection the number
// cannot be taken by another workstation meanwhile: the draw holds the series
// (db::Connection::serialiseOn) until the save ends, and on the server it also claims the
// number against saves that draw late (below): a number one of them holds is passed over.
// Throws SerialsUsedUp when the highest serial is the widest one (9999 of four digits), or
// on the server when every serial above the highest is held, db::Error.
QString NextDocumentNumber(db::Connection& conn, const DocumentNumbering& n, const QDate& today = Today());
// The same draw as late as the engine allows (db::Connection::late), for a save whose
// writes then go with its commit: on the file the number itself; on the server a stand-in
// for the writes' parameters, the number once committed in conn.lateValue() — null there
// when the serials are used up, and the write with it refused. On the server the series is
// not held: the lowest number above the highest that no other save holds is claimed for
// this save alone, so that saves of one series run side by side; one that fails leaves a
// gap only when a later number was drawn meanwhile. Throws SerialsUsedUp (on the file),
// db::Error.
QString LateDocumentNumber(db::Connection& conn, const DocumentNumbering& n, const QDate& today = Today());
// The same on an own connection; a failure is shown under n.errorTitle and gives "".
QString NextDocumentNumber(const DocumentNumbering& n);
// After a save that drew its number with the commit (LateDocumentNumber) and got no answer
// to it, on a new connection: the number of today's newest document when its row holds
// these values (by column; a NULL is passed over), else empty. Stored, the save's document
// is the newest (unless another workstation saved one in the moment since), and values
// that tell documents apart say whether it is this one. Throws db::Error.
QString NewestDocumentHolding(const db::Connection& conn, const DocumentNumbering& n, const QVariantMap& values,
                              const QDate& today = Today());

// The number a new document is saved under. A number box left empty gets a drawn number;
// a box that still shows the number this object drew for an earlier save that did not
// commit (refused as a duplicate, say) gets a fresh draw instead of failing forever. A
// number the user typed is kept. An empty result means the draw failed (it has been
// reported) and the save stops. Call committed() after a successful save.
class DrawnNumber {
public:
    QString keyForSave(const QString& boxText, const std::function<QString()>& draw);
    void committed() { last_.clear(); }
    const QString& last() const { return last_; }

private:
    QString last_;
};

// A new document's number could not be drawn: the draw's error, its detail kept.
class NumberDrawFailed : public db::Error {
public:
    explicit NumberDrawFailed(const db::Error& e) : db::Error(e) {}
};
// The number a save writes: drawn's keyForSave (without one, the box's number, or a draw
// when the box is empty). A failed draw throws NumberDrawFailed.
QString NumberForSave(DrawnNumber* drawn, const QString& boxText, const std::function<QString()>& draw);

// The purchase sequence that Purchdesk and the four outsourcing programs share: "YYYMM"
// and a four-digit serial over 採購資料.採購單號, following the month's highest numeric
// serial ("…0003" and a renamed "…A005" give "…0004").
const DocumentNumbering& PurchaseNumbering();
inline QString NextPurchaseNumber(db::Connection& conn, const QDate& today = Today())
{
    return NextDocumentNumber(conn, PurchaseNumbering(), today);
}
// On an own connection; a failure is shown titled "取得採購單號流水號錯誤" and gives "".
inline QString NextPurchaseNumber() { return NextDocumentNumber(PurchaseNumbering()); }

} // namespace orvane
