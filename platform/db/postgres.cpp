// A shop's server: PostgreSQL through libpq. The statements the programs write in the
// common dialect are translated once per text (placeholders, LIKE) and sent with untyped
// text parameters, so the server infers each value's type from its place as SQLite does.
#include "driver.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <libpq-fe.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

namespace db::detail {

namespace {

// Every call made through trip() waits for the server's answer: one round trip each
// (db::roundTrips()). A pipeline's batch counts one at its sync.
template <class F, class... A>
auto trip(F f, A&&... a)
{
    countRoundTrip();
    return f(std::forward<A>(a)...);
}

// Every writer's share of the shop's lock (driver.h): only Sysmaint's exclusive use waits for it.
const QByteArray kWriterLock =
    QByteArray("select pg_advisory_xact_lock_shared(7158, ") + kServerShopKey + ")";
// The same lock whole: a transaction that holds every other writer off (a migration).
const QByteArray kAloneLock = QByteArray("select pg_advisory_xact_lock(7158, ") + kServerShopKey + ")";
// A name's lock (Connection::serialiseOn), within the database and schema of the connection.
const QString kNameLock = QStringLiteral(
    "select pg_advisory_xact_lock(hashtextextended(? || '/' || current_database() || '.' || "
    "coalesce(current_schema(), ''), 7158))");
// A server that does not answer: as it is said when connecting fails and when a statement's
// answer does not come.
const QString kNoAnswer = QStringLiteral("資料庫伺服器沒有回應，這次的操作沒有完成：請確認伺服器已開機、資料庫服務正在執行、"
                                         "網路連通，再試一次。");
// How long a statement's answer may be silent before the server is asked whether it still
// answers, and how long that question waits: a server that stopped is given up within both.
constexpr int kSilentMs = 10000;
constexpr int kProbeSeconds = 5;
// A connection waits this long for the server to answer it.
const char* const kConnectSeconds = "8";
// Keep-alives on both ends of the connection: a peer whose machine is gone (a workstation
// without power, a cable pulled) is noticed after about 25 s of an idle connection, and a
// workstation's session on the server ends with it, rather than when TCP gives up hours later.
// The workstation's side also gives up data its server's machine has not taken for 15 s.
const char* const kKeepAliveIdle = "10";
const char* const kKeepAliveInterval = "5";
const char* const kKeepAliveCount = "3";
const char* const kUserTimeoutMs = "15000";
const QByteArray kServerKeepAlives = QByteArray("-c tcp_keepalives_idle=") + kKeepAliveIdle
                                     + " -c tcp_keepalives_interval=" + kKeepAliveInterval
                                     + " -c tcp_keepalives_count=" + kKeepAliveCount;
// A commit the server turned into a rollback: the transaction had failed.
const QString kRolledBack = QStringLiteral("交易已被資料庫伺服器復原，資料沒有存入。");

// Val(text) as the programs read a number typed into a text field (see val.h); numbers
// pass through. Installed in every new database, and put in place of an older text when a
// connection finds one (installCurrentFunctions).
const char* const kValBody = R"SQL(
DECLARE
    s text := translate(coalesce(t, ''), E' \t\r\n', '');
    m text;
    x text;
    base int;
    v numeric := 0;
    d int;
    neg boolean;
    p int;
    lead int;
    e bigint;
    n numeric;
BEGIN
    -- &H and &O: an unsigned whole number of 64 bits at most; a wider one reads as 0.
    IF length(s) > 1 AND substr(s, 1, 1) = '&' AND upper(substr(s, 2, 1)) IN ('H', 'O') THEN
        base := CASE upper(substr(s, 2, 1)) WHEN 'H' THEN 16 ELSE 8 END;
        FOR i IN 3 .. length(s) LOOP
            d := strpos('0123456789ABCDEFabcdef', substr(s, i, 1)) - 1;
            IF d >= 16 THEN
                d := d - 6;
            END IF;
            EXIT WHEN d < 0 OR d >= base;
            v := v * base + d;
            IF v >= 18446744073709551616 THEN
                RETURN 0;
            END IF;
        END LOOP;
        RETURN v;
    END IF;
    m := substring(s from '^[+-]?[0-9]*(?:\.[0-9]*)?');
    IF m IS NULL OR m !~ '[0-9]' THEN
        RETURN 0;
    END IF;
    x := substring(substr(s, length(m) + 1) from '^[eEdD]([+-]?[0-9]+)');
    IF x IS NULL AND length(m) <= 300 THEN
        RETURN cast(m AS double precision) + 0;
    END IF;
    -- A number beyond the range of doubles reads as 0 rather than failing the statement:
    -- the digits without leading and trailing zeros, the power of ten of the first one.
    neg := substr(m, 1, 1) = '-';
    m := ltrim(m, '+-');
    p := coalesce(nullif(strpos(m, '.'), 0) - 1, length(m));
    m := replace(m, '.', '');
    lead := length(m) - length(ltrim(m, '0'));
    m := rtrim(ltrim(m, '0'), '0');
    IF m = '' THEN
        RETURN 0;
    END IF;
    x := coalesce(x, '0');
    IF length(ltrim(ltrim(x, '+-'), '0')) > 10 THEN
        RETURN 0;
    END IF;
    e := cast(x AS bigint) + p - lead - 1;
    IF e > 308 OR e < -324 THEN
        RETURN 0;
    END IF;
    -- 800 digits and a last non-zero one round as all of them would.
    m := '0.' || left(m, 800) || CASE WHEN length(m) > 800 THEN '1' ELSE '' END || 'e' || (e + 1);
    IF neg THEN
        m := '-' || m;
    END IF;
    IF e BETWEEN -307 AND 307 THEN
        RETURN cast(m AS double precision) + 0;
    END IF;
    -- At the ends of the range: from the halfway point above the largest double up, and
    -- down to half the smallest one, the double would be infinite or 0.
    n := abs(cast(m AS numeric));
    IF n >= 2::numeric ^ 1024 - 2::numeric ^ 970 OR n * 2::numeric ^ 1075 <= 1 THEN
        RETURN 0;
    END IF;
    RETURN cast(m AS double precision) + 0;
END )SQL";
const char* const kValHead = R"SQL(
CREATE OR REPLACE FUNCTION val(t text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$)SQL";
const char* const kValTail = R"SQL($$;
CREATE OR REPLACE FUNCTION val(n double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(n, 0) $$;
)SQL";

QByteArray functionsScript()
{
    return QByteArray(kValHead) + kValBody + kValTail;
}

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80;
}

// The statement as the server reads it: "?" numbered $1, $2 …; LIKE as ILIKE (blind to
// ASCII case, as the file's LIKE) with no escape character unless one is named.
struct Translated {
    QByteArray sql;
    int params = 0;
    // Kept on the server under this name once the same text runs a second time (empty
    // until then, or for good when it is not a statement the server can keep).
    QByteArray name;
    int uses = 0;
};

Translated translate(const QString& in, bool placeholders)
{
    static const QStringList likeEnds = {
        QStringLiteral("and"),    QStringLiteral("or"),     QStringLiteral("not"),   QStringLiteral("is"),
        QStringLiteral("in"),     QStringLiteral("between"), QStringLiteral("then"), QStringLiteral("else"),
        QStringLiteral("end"),    QStringLiteral("when"),   QStringLiteral("order"), QStringLiteral("group"),
        QStringLiteral("limit"),  QStringLiteral("offset"), QStringLiteral("having"), QStringLiteral("union"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("from"), QStringLiteral("where"),
        QStringLiteral("as"),     QStringLiteral("like"),   QStringLiteral("ilike"), QStringLiteral("on"),
        QStringLiteral("join"),   QStringLiteral("left"),   QStringLiteral("inner"), QStringLiteral("cross"),
        QStringLiteral("asc"),    QStringLiteral("desc"),   QStringLiteral("set"),   QStringLiteral("values")};
    QString out;
    out.reserve(in.size() + 16);
    int n = 0, depth = 0;
    qsizetype lastEnd = 0;          // where the last significant token ended in out
    std::vector<int> pendingLike;   // depths of LIKE operands not yet closed
    auto closeLikes = [&](int atDepth) {
        while (!pendingLike.empty() && pendingLike.back() >= atDepth) {
            out.insert(lastEnd, QStringLiteral(" escape ''"));
            lastEnd += 10;
            pendingLike.pop_back();
        }
    };
    const qsizetype len = in.size();
    qsizetype i = 0;
    auto copyQuoted = [&](QChar q) {
        qsizetype j = i + 1;
        for (; j < len; ++j) {
            if (in[j] == q) {
                if (j + 1 < len && in[j + 1] == q) {
                    ++j;
                    continue;
                }
                break;
            }
        }
        out.append(QStringView(in).mid(i, std::min(j + 1, len) - i));
        i = std::min(j + 1, len);
        lastEnd = out.size();
    };
    while (i < len) {
        const QChar c = in[i];
        if (c == u'\'' || c == u'"') {
            copyQuoted(c);
        } else if (c == u'-' && i + 1 < len && in[i + 1] == u'-') {
            qsizetype j = in.indexOf(u'\n', i);
            j = j < 0 ? len : j;
            out.append(QStringView(in).mid(i, j - i));
            i = j;
        } else if (c == u'/' && i + 1 < len && in[i + 1] == u'*') {
            qsizetype j = in.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? len : j + 2;
            out.append(QStringView(in).mid(i, j - i));
            i = j;
        } else if (c == u'$' && (i == 0 || !wordChar(in[i - 1]))) {
            // A dollar-quoted body ($$ … $$ or $tag$ … $tag$) passes as it is.
            qsizetype j = i + 1;
            while (j < len && (in[j].isLetter() || in[j] == u'_'))
                ++j;
            if (j < len && in[j] == u'$') {
                const QString tag = in.mid(i, j - i + 1);
                qsizetype e = in.indexOf(tag, j + 1);
                e = e < 0 ? len : e + tag.size();
                out.append(QStringView(in).mid(i, e - i));
                i = e;
                lastEnd = out.size();
            } else {
                out.append(c);
                ++i;
                lastEnd = out.size();
            }
        } else if (c == u'?' && placeholders) {
            out.append(u'$').append(QString::number(++n));
            ++i;
            lastEnd = out.size();
        } else if (wordChar(c)) {
            qsizetype j = i;
            while (j < len && (wordChar(in[j]) || in[j] == u'$'))
                ++j;
            const QString word = in.mid(i, j - i).toLower();
            if (!pendingLike.empty() && pendingLike.back() == depth && likeEnds.contains(word))
                closeLikes(depth);
            if (word == QLatin1String("escape") && !pendingLike.empty() && pendingLike.back() == depth) {
                pendingLike.pop_back();
                out.append(QStringView(in).mid(i, j - i));
            } else if (word == QLatin1String("like")) {
                out.append(QStringLiteral("ilike"));
                pendingLike.push_back(depth);
            } else {
                out.append(QStringView(in).mid(i, j - i));
            }
            i = j;
            lastEnd = out.size();
        } else if (c.isSpace()) {
            out.append(c);
            ++i;
        } else {
            if (c == u')' ) {
                closeLikes(depth);
                --depth;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u',' || c == u';' || c == u'=' || c == u'<' || c == u'>' || c == u'!') {
                closeLikes(depth);
            }
            out.append(c);
            ++i;
            lastEnd = out.size();
        }
    }
    closeLikes(0);
    return {out.toUtf8(), n};
}

Error::Cause causeOf(PGconn* conn, const PGresult* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray s = state ? QByteArray(state) : QByteArray();
    if (PQstatus(conn) != CONNECTION_OK || s.startsWith("08") || s.startsWith("57P0"))
        return Error::Cause::ConnectionLost;
    if (s == "23505")
        return Error::Cause::DuplicateKey;
    if (s == "55P03")
        return Error::Cause::Busy;
    if (s == "40P01" || s == "40001")
        return Error::Cause::Deadlock;
    if (s == "XX001" || s == "XX002")
        return Error::Cause::DamagedFile;
    return Error::Cause::Other;
}

// Why a connection could not be made or made again, in the suite's words; libpq's own text
// (English, naming host and port) is the detail.
Error connectFailure(PGconn* c)
{
    const QString text = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    if (PQconnectionNeedsPassword(c))
        return Error(QStringLiteral("資料庫伺服器要求資料庫密碼，這部電腦卻沒有設定：請在程式資料夾的 Orvane.ini 的 "
                                    "[Database] 寫上 Password=伺服器上設定的密碼（照原樣寫，不加引號），"
                                    "或設定環境變數 ORVANE_DB_PASSWORD。"),
                     Error::Kind::Engine, Error::Cause::Other, text);
    if (text.contains(QLatin1String("password authentication failed")))
        return Error(QStringLiteral("資料庫伺服器不接受資料庫密碼：請確認 Orvane.ini 的 Password（或環境變數 "
                                    "ORVANE_DB_PASSWORD）與伺服器上設定的密碼相同。"),
                     Error::Kind::Engine, Error::Cause::Other, text);
    // A server that answered with a refusal of its own, other than while it starts or stops.
    if ((PQconnectionUsedPassword(c) || text.contains(QLatin1String("FATAL")))
        && !text.contains(QLatin1String("the database system is")))
        return Error(QStringLiteral("資料庫伺服器拒絕了連線：請確認 Orvane.ini 的 Host、Port、Name、User "
                                    "與伺服器的設定相符，伺服器也允許這部電腦連線。"),
                     Error::Kind::Engine, Error::Cause::Other, text);
    return Error(kNoAnswer, Error::Kind::Engine, Error::Cause::ConnectionLost, text);
}

// The connection this thread last gave up on because the server stopped answering (awaitAnswer),
// until its next wait: its failure is said as the server's silence, not as a closed connection.
thread_local const PGconn* gaveUpOn = nullptr;

// Whether the server that c is connected to still answers a new connection within
// kProbeSeconds (a refusal is an answer too).
bool serverAnswers(PGconn* c)
{
    PQconninfoOption* options = PQconninfo(c);
    if (!options)
        return true;
    std::vector<const char*> keys, values;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, "connect_timeout") != 0) {
            keys.push_back(o->keyword);
            values.push_back(o->val);
        }
    const QByteArray wait = QByteArray::number(kProbeSeconds);
    keys.push_back("connect_timeout");
    values.push_back(wait.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const PGPing p = PQpingParams(keys.data(), values.data(), 0);
    PQconninfoFree(options);
    return p != PQPING_NO_RESPONSE;
}

// Whether the connection's TLS layer holds data it has read and not handed on: the socket
// no longer shows it, so a wait on the socket alone would never see it.
bool tlsHoldsInput(PGconn* c)
{
    const auto* tls = static_cast<const SSL*>(PQsslStruct(c, "OpenSSL"));
    return tls && SSL_pending(tls) > 0;
}

// Waits until the answer to what was sent on c can be read without waiting more. A server
// whose kernel still keeps the connection while the server itself is stopped (a paused
// machine, a frozen service) never closes it: after kSilentMs without a byte, the server
// is asked on a connection of its own whether it answers at all. One that works (a long
// report, a wait for another station's lock) answers, and the wait goes on; one that does
// not is given up: the connection is shut, and the statement fails as a lost connection.
void awaitAnswer(PGconn* c)
{
    if (gaveUpOn == c && PQstatus(c) == CONNECTION_OK)
        gaveUpOn = nullptr; // opened anew since
    while (PQisBusy(c)) {
        if (tlsHoldsInput(c)) {
            if (PQconsumeInput(c) == 0)
                return;
            continue;
        }
        pollfd p{PQsocket(c), POLLIN, 0};
        const int ready = ::poll(&p, 1, kSilentMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (ready > 0 && PQconsumeInput(c) == 0))
            return; // libpq's own read says what went wrong
        if (ready > 0 || serverAnswers(c))
            continue;
        gaveUpOn = c;
        ::shutdown(PQsocket(c), SHUT_RDWR);
        PQconsumeInput(c); // the end of the stream: the connection is bad from here on
        return;
    }
}

// The next result on c, awaited as awaitAnswer waits.
PGresult* answer(PGconn* c)
{
    awaitAnswer(c);
    return PQgetResult(c);
}

// A statement sent with one of libpq's send functions and its last result awaited: what
// PQexec and its kin do, one round trip (db::roundTrips()), but bounded on the server's
// silence. Null when it could not be sent (the connection's error says why).
template <class Send, class... A>
PGresult* ask(Send send, PGconn* c, A&&... a)
{
    countRoundTrip();
    while (PGresult* left = answer(c)) // a result no one read holds the next statement back
        PQclear(left);
    if (!send(c, std::forward<A>(a)...))
        return nullptr;
    PGresult* last = nullptr;
    while (PGresult* r = answer(c)) {
        PQclear(last);
        last = r;
        if (PQstatus(c) == CONNECTION_BAD)
            break;
    }
    return last;
}

// A failed statement's error in the suite's words where it has them.
Error engineFailure(PGconn* conn, const PGresult* r)
{
    QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    if (msg.isEmpty())
        msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (conn == gaveUpOn && PQstatus(conn) != CONNECTION_OK)
        return Error(kNoAnswer, Error::Kind::Engine, Error::Cause::ConnectionLost,
                     QStringLiteral("伺服器超過 %1 秒沒有回應這個連線的指令，另開的連線 %2 秒內也沒有回應。")
                         .arg(kSilentMs / 1000)
                         .arg(kProbeSeconds));
    return Error::fromEngine(msg, causeOf(conn, r));
}

struct Result {
    PGresult* r = nullptr;
    ~Result() { PQclear(r); }
};

[[noreturn]] void fail(PGconn* conn, const PGresult* r)
{
    throw engineFailure(conn, r);
}

// The result of a statement, or its error thrown (the result freed).
PGresult* checked(PGconn* conn, PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        Result owner{r};
        fail(conn, r);
    }
    return r;
}

// Parameters in text form, untyped; bytes go in binary as bytea.
struct Bound {
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
    explicit Bound(const Params& params)
    {
        const size_t n = params.size();
        data.resize(n);
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        types.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = params[i];
            types[i] = 0;
            formats[i] = 0;
            switch (kindOf(v)) {
            case ValueKind::Null:
                values[i] = nullptr;
                lengths[i] = 0;
                continue;
            case ValueKind::Integer:
                data[i] = v.typeId() == QMetaType::Bool ? QByteArray(v.toBool() ? "1" : "0")
                                                         : QByteArray::number(v.toLongLong());
                break;
            case ValueKind::Double: {
                const double d = v.toDouble();
                // A whole number goes without ".0", so that it also fits an integer column.
                if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                    data[i] = QByteArray::number(qint64(d));
                else
                    data[i] = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
                break;
            }
            case ValueKind::Bytes:
                data[i] = v.toByteArray();
                types[i] = kBytea;
                formats[i] = 1;
                break;
            default:
                data[i] = v.toString().toUtf8();
            }
            values[i] = data[i].constData();
            lengths[i] = int(data[i].size());
        }
    }
};

QVariant valueOf(const PGresult* r, int row, int col, Oid type)
{
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char* v = PQgetvalue(r, row, col);
    const int n = PQgetlength(r, row, col);
    switch (type) {
    case kBool:
        return QVariant(qlonglong(v[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return QVariant(qlonglong(QByteArray::fromRawData(v, n).toLongLong()));
    case kFloat4:
    case kFloat8:
        return QVariant(QByteArray::fromRawData(v, n).toDouble());
    case kNumeric: {
        // A whole numeric reads as the file's NUMERIC column does: an integer.
        const QByteArray t = QByteArray::fromRawData(v, n);
        bool ok = false;
        if (!t.contains('.') && !t.contains('e') && !t.contains('N')) {
            const qlonglong i = t.toLongLong(&ok);
            if (ok)
                return QVariant(i);
        }
        return QVariant(t.toDouble());
    }
    case kBytea: {
        size_t len = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
        QByteArray b(reinterpret_cast<const char*>(raw), qsizetype(len));
        PQfreemem(raw);
        return QVariant(b);
    }
    default:
        return QVariant(QString::fromUtf8(v, n));
    }
}

Rows rowsOf(const PGresult* r)
{
    const int cols = PQnfields(r), n = PQntuples(r);
    auto d = std::make_shared<RowsData>();
    auto names = std::make_shared<QStringList>();
    std::vector<Oid> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        names->append(QString::fromUtf8(PQfname(r, c)));
        types[size_t(c)] = PQftype(r, c);
    }
    d->columns = std::move(names);
    d->values.reserve(size_t(n) * size_t(cols));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < cols; ++c)
            d->values.push_back(valueOf(r, i, c, types[size_t(c)]));
    return Rows(std::move(d));
}

int changesOf(const PGresult* r)
{
    return QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toInt();
}

void quiet(void*, const char*) {}

class PgHandle;

class PgPrepared : public Prepared {
public:
    PgPrepared(PGconn* c, QByteArray name, int params, int* live, std::function<void()> beforeRun)
        : c_(c), name_(std::move(name)), params_(params), live_(live), beforeRun_(std::move(beforeRun))
    {
        ++*live_;
    }
    ~PgPrepared() override
    {
        --*live_;
        if (PQstatus(c_) == CONNECTION_OK && PQtransactionStatus(c_) != PQTRANS_INERROR)
            PQclear(ask(PQsendQuery, c_, ("deallocate " + name_).constData()));
    }
    PGresult* run(const Params& p)
    {
        if (int(p.size()) != params_)
            throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(params_).arg(p.size()));
        beforeRun_();
        Bound b(p);
        return ask(PQsendQueryPrepared, c_, name_.constData(), int(p.size()), b.values.data(), b.lengths.data(),
                              b.formats.data(), 0);
    }
    Rows query(const Params& p) override
    {
        Result r{checked(c_, run(p))};
        return rowsOf(r.r);
    }
    int exec(const Params& p) override
    {
        Result r{checked(c_, run(p))};
        return changesOf(r.r);
    }

private:
    PGconn* c_;
    QByteArray name_;
    int params_;
    int* live_; // the handle's count of prepared statements in use
    std::function<void()> beforeRun_; // sends a transaction's begin still held back
};

// A query's rows fetched from a server-side cursor a part at a time: the first screen of
// a long list arrives before the rest is read, and leaving it early costs no more than its
// transaction's end (the rows the server has not sent are never sent).
class PgReader : public Reader {
public:
    PgReader(PGconn* c, QByteArray name) : c_(c), name_(std::move(name)) {}
    ~PgReader() override
    {
        if (PQstatus(c_) == CONNECTION_OK && PQtransactionStatus(c_) != PQTRANS_IDLE)
            PQclear(ask(PQsendQuery, c_, "rollback"));
    }
    Rows next(int n) override
    {
        Result r{checked(c_, ask(PQsendQuery, c_, ("fetch forward " + QByteArray::number(n) + " from " + name_).constData()))};
        return rowsOf(r.r);
    }

private:
    PGconn* c_;
    QByteArray name_;
};

class PgHandle : public Handle {
public:
    explicit PgHandle(PGconn* c) : c_(c) {}
    ~PgHandle() override { PQfinish(c_); }
    const char* engine() const override { return "postgresql"; }

    Translated& translated(const QString& sql)
    {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            if (cache_.size() >= 512 && !forgetKept())
                return scratch_ = translate(sql, true);
            it = cache_.insert(sql, translate(sql, true));
        }
        return *it;
    }

    // Empties the cache, taking the statements kept on the server with it; not possible
    // (false) within a transaction that failed, which takes no statement.
    bool forgetKept()
    {
        if (PQtransactionStatus(c_) == PQTRANS_INERROR)
            return false;
        for (const Translated& t : std::as_const(cache_))
            if (!t.name.isEmpty())
                PQclear(ask(PQsendQuery, c_, ("deallocate " + t.name).constData()));
        cache_.clear();
        return true;
    }

    // Statements run again and again (a record's read, a line's insert) are kept on the
    // server by name, parsed and planned once per connection; the first run of a text goes
    // unnamed, so that a statement run once costs no extra round trip.
    // A statement planned for its values (kPlannedForValues) is never kept by name: the
    // server plans a named one for any values after five runs.
    static bool keepable(const Translated& t)
    {
        const QByteArray head = t.sql.left(8).trimmed().toLower();
        return (head.startsWith("select") || head.startsWith("insert") || head.startsWith("update")
                || head.startsWith("delete") || head.startsWith("with"))
               && !t.sql.contains(kPlannedForValues);
    }

    PGresult* run(const QString& sql, const Params& params)
    {
        Translated& t = translated(sql);
        if (t.params != int(params.size()))
            throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(t.params).arg(params.size()));
        Bound b(params);
        const bool bytes = std::find(b.formats.begin(), b.formats.end(), 1) != b.formats.end();
        if (t.name.isEmpty() && t.uses >= 0 && !bytes && ++t.uses >= 2 && &t != &scratch_) {
            if (!keepable(t)) {
                t.uses = -1;
            } else {
                const QByteArray name = "orvane_k" + QByteArray::number(++prepared_);
                // A text the server cannot parse fails here as it would when run.
                Result r{ask(PQsendPrepare, c_, name.constData(), t.sql.constData(), 0, nullptr)};
                if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
                    fail(c_, r.r);
                t.name = name;
            }
        }
        if (!t.name.isEmpty() && !bytes) {
            PGresult* r = ask(PQsendQueryPrepared, c_, t.name.constData(), int(params.size()), b.values.data(), b.lengths.data(),
                                         b.formats.data(), 0);
            // A table changed under a kept "select *" ends the kept plan: outside a
            // transaction the text runs afresh, unnamed, and is kept again next time.
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            if (!state || qstrcmp(state, "0A000") != 0 || PQtransactionStatus(c_) != PQTRANS_IDLE)
                return r;
            PQclear(r);
            PQclear(ask(PQsendQuery, c_, ("deallocate " + t.name).constData()));
            t.name.clear();
            t.uses = 0;
        }
        return ask(PQsendQueryParams, c_, t.sql.constData(), int(params.size()), b.types.data(), b.values.data(),
                            b.lengths.data(), b.formats.data(), 0);
    }
    Rows query(const QString& sql, const Params& params) override
    {
        if (sendsAhead()) {
            std::vector<Rows> out;
            pipeline({{sql, params}}, [&](const PGresult* r) { out.push_back(rowsOf(r)); });
            return std::move(out.front());
        }
        Result r{checked(c_, run(sql, params))};
        return rowsOf(r.r);
    }
    int exec(const QString& sql, const Params& params) override
    {
        if (sendsAhead()) {
            int changed = 0;
            pipeline({{sql, params}}, [&](const PGresult* r) { changed = changesOf(r); });
            return changed;
        }
        Result r{checked(c_, run(sql, params))};
        return changesOf(r.r);
    }
    // Every statement sent before the first result is read: one round trip for all of them.
    std::vector<int> execAll(const std::vector<std::pair<QString, Params>>& statements) override
    {
        if (statements.size() < 2)
            return Handle::execAll(statements);
        std::vector<int> out;
        pipeline(statements, [&](const PGresult* r) { out.push_back(changesOf(r)); });
        return out;
    }
    std::vector<Rows> queryAll(const std::vector<std::pair<QString, Params>>& statements) override
    {
        if (statements.size() < 2)
            return Handle::queryAll(statements);
        std::vector<Rows> out;
        pipeline(statements, [&](const PGresult* r) { out.push_back(rowsOf(r)); });
        return out;
    }
    // Sends the statements in pipeline mode and hands each one's result to take, in order;
    // the first statement's error is thrown once the batch is over (the later ones were skipped).
    // A writer's transaction not begun yet goes in front, and the locks asked for since the
    // last statement: they run first, so the statements run under them, or are skipped when
    // a wait runs out.
    void pipeline(const std::vector<std::pair<QString, Params>>& given, const std::function<void(const PGresult*)>& take)
    {
        std::vector<std::pair<QString, Params>> withBegin;
        if (beginPending())
            beginStatements(withBegin);
        for (auto& lock : std::exchange(ahead_, {}))
            withBegin.push_back(std::move(lock));
        const size_t ahead = withBegin.size();
        if (ahead)
            withBegin.insert(withBegin.end(), given.begin(), given.end());
        const std::vector<std::pair<QString, Params>>& statements = ahead ? withBegin : given;
        struct Sent {
            QString text;
            QByteArray sql, name; // copies: the cache may grow while the batch is built
            bool prepare = false; // kept by name from this batch on: its Parse goes first
            Bound bound;
        };
        std::vector<Sent> sent;
        sent.reserve(statements.size());
        for (const auto& [sql, params] : statements) {
            Translated& t = translated(sql);
            if (t.params != int(params.size()))
                throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(t.params).arg(params.size()));
            Bound b(params);
            const bool bytes = std::find(b.formats.begin(), b.formats.end(), 1) != b.formats.end();
            // Kept from its second run, as run() keeps a statement.
            bool prepare = false;
            if (t.name.isEmpty() && t.uses >= 0 && !bytes && ++t.uses >= 2 && &t != &scratch_) {
                if (!keepable(t)) {
                    t.uses = -1;
                } else {
                    t.name = "orvane_k" + QByteArray::number(++prepared_);
                    prepare = true;
                }
            }
            sent.push_back({sql, t.sql, t.name, prepare, std::move(b)});
        }
        // A name whose Parse did not go through is forgotten, so that the text runs unnamed next time.
        const auto forgetUnconfirmed = [&](const std::vector<bool>& confirmed) {
            for (size_t i = 0; i < sent.size(); ++i)
                if (sent[i].prepare && !confirmed[i]) {
                    auto it = cache_.find(sent[i].text);
                    if (it != cache_.end() && it->name == sent[i].name) {
                        it->name.clear();
                        it->uses = 0;
                    }
                }
        };
        std::vector<bool> confirmed(sent.size(), false);
        if (PQenterPipelineMode(c_) != 1) {
            forgetUnconfirmed(confirmed);
            fail(c_, nullptr);
        }
        bool queued = true;
        for (Sent& s : sent) {
            const Bound& b = s.bound;
            const bool bytes = std::find(b.formats.begin(), b.formats.end(), 1) != b.formats.end();
            const int n = int(b.values.size());
            if (s.prepare && !PQsendPrepare(c_, s.name.constData(), s.sql.constData(), 0, nullptr)) {
                queued = false;
                break;
            }
            queued = !s.name.isEmpty() && !bytes
                         ? PQsendQueryPrepared(c_, s.name.constData(), n, b.values.data(), b.lengths.data(),
                                               b.formats.data(), 0)
                         : PQsendQueryParams(c_, s.sql.constData(), n, b.types.data(), b.values.data(),
                                             b.lengths.data(), b.formats.data(), 0);
            if (!queued)
                break;
        }
        size_t taken = 0;
        PGresult* failed = nullptr;
        sentWhole_ = false;
        if (queued && trip(PQpipelineSync, c_) == 1) {
            sentWhole_ = true;
            for (size_t i = 0; i < sent.size(); ++i) {
                if (sent[i].prepare) {
                    PGresult* p = answer(c_);
                    if (!p)
                        break;
                    if (PQresultStatus(p) == PGRES_COMMAND_OK)
                        confirmed[i] = true;
                    if (PQresultStatus(p) == PGRES_COMMAND_OK || failed)
                        PQclear(p);
                    else
                        failed = p;
                    while (PGresult* rest = answer(c_))
                        PQclear(rest);
                }
                PGresult* r = answer(c_);
                if (!r)
                    break;
                const ExecStatusType st = PQresultStatus(r);
                if ((st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) && !failed) {
                    Result owner{r};
                    if (i >= ahead)
                        take(r);
                    else if (i == 0)
                        pendingWait_ = -1; // begun: what follows fails inside the transaction
                    ++taken;
                } else if (!failed) {
                    failed = r;
                } else {
                    PQclear(r);
                }
                while (PGresult* rest = answer(c_)) // the end of this statement's results
                    PQclear(rest);
            }
            // The sync's own result closes the batch.
            while (PGresult* r = answer(c_)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync)
                    break;
            }
        }
        PQexitPipelineMode(c_);
        forgetUnconfirmed(confirmed);
        // A statement the server answered with an error of its own ended the batch there.
        if (failed && PQresultErrorField(failed, PG_DIAG_SQLSTATE))
            sentWhole_ = false;
        if (failed) {
            Result owner{failed};
            fail(c_, failed);
        }
        if (taken != sent.size())
            fail(c_, nullptr);
    }
    std::unique_ptr<Reader> read(const QString& sql, const Params& params) override
    {
        const Translated& t = translated(sql);
        if (t.params != int(params.size()))
            throw Error(QStringLiteral("Statement expects %1 parameters, %2 given").arg(t.params).arg(params.size()));
        // The cursor lives in a read-only transaction of the reader's own connection.
        simple("begin read only");
        const QByteArray name = "orvane_c" + QByteArray::number(++cursors_);
        const QByteArray declare = "declare " + name + " no scroll cursor for " + t.sql;
        Bound b(params);
        auto reader = std::make_unique<PgReader>(c_, name);
        Result r{checked(c_, ask(PQsendQueryParams, c_, declare.constData(), int(params.size()), b.types.data(), b.values.data(),
                                          b.lengths.data(), b.formats.data(), 0))};
        return reader;
    }
    std::unique_ptr<Prepared> prepare(const QString& sql) override
    {
        const Translated t = translate(sql, true);
        const QByteArray name = "orvane_" + QByteArray::number(++prepared_);
        Result r{ask(PQsendPrepare, c_, name.constData(), t.sql.constData(), 0, nullptr)};
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
            fail(c_, r.r);
        return std::make_unique<PgPrepared>(c_, name, t.params, &livePrepared_, [this] { sendPendingBegin(); });
    }
    void simple(const QByteArray& sql)
    {
        sendPendingBegin();
        Result r{ask(PQsendQuery, c_, sql.constData())};
        const ExecStatusType s = PQresultStatus(r.r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK && s != PGRES_EMPTY_QUERY)
            fail(c_, r.r);
    }
    void executeScript(const QString& sql) override { simple(translate(sql, false).sql); }

    QStringList objects(bool views) override
    {
        QStringList out;
        const QString sql = QStringLiteral(
                                "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                "where n.nspname = current_schema() and c.relkind in (%1) order by c.relname")
                                .arg(views ? QStringLiteral("'v', 'm'") : QStringLiteral("'r', 'p'"));
        for (const Row& r : query(sql, {}))
            out << r.text(0);
        return out;
    }
    std::vector<Column> columnInfo(const QString& table) override
    {
        std::vector<Column> out;
        const QString sql = QStringLiteral(
            "select a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "exists (select 1 from pg_index x where x.indrelid = c.oid and x.indisprimary and a.attnum = any (x.indkey)), "
            "pg_get_expr(d.adbin, d.adrelid) "
            "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
            "join pg_attribute a on a.attrelid = c.oid "
            "left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum "
            "where n.nspname = current_schema() and c.relname = ? and a.attnum > 0 and not a.attisdropped "
            "order by a.attnum");
        for (const Row& r : query(sql, {table}))
            out.push_back({r.text(0), r.text(1).toUpper(), r.integer(2) != 0, r.integer(3) != 0, r.text(4)});
        return out;
    }
    std::vector<IndexDefinition> plainIndexes(const QString& table) override
    {
        std::vector<IndexDefinition> out;
        const QString sql = QStringLiteral(
            "select i.relname, pg_get_indexdef(i.oid) from pg_index x "
            "join pg_class i on i.oid = x.indexrelid join pg_class c on c.oid = x.indrelid "
            "join pg_namespace n on n.oid = c.relnamespace "
            "where n.nspname = current_schema() and c.relname = ? and not x.indisunique and not x.indisprimary "
            "and not exists (select 1 from pg_constraint k where k.conindid = i.oid) order by i.relname");
        for (const Row& r : query(sql, {table}))
            out.push_back({r.text(0), r.text(1)});
        return out;
    }
    QStringList plan(const QString& sql, const Params& params) override
    {
        // The plan for a table of a shop's size: on the few rows of a test the planner
        // would rightly prefer a scan.
        simple("set enable_seqscan = off");
        QStringList out;
        try {
            for (const Row& r : query(QStringLiteral("explain ") + sql, params))
                out << r.text(0);
        } catch (...) {
            if (PQtransactionStatus(c_) != PQTRANS_INERROR)
                simple("reset enable_seqscan");
            throw;
        }
        simple("reset enable_seqscan");
        return out;
    }
    bool inTransaction() override
    {
        const PGTransactionStatusType s = PQtransactionStatus(c_);
        return beginPending() || s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }
    // The file's BEGIN IMMEDIATE: one writer at a time, waiting at most waitMs (the server
    // reads 0 as "wait for ever"). The begin costs no round trip of its own: it is sent with
    // the transaction's first statement (pipeline), whose answer then waits for the lock and
    // which fails as busy when the wait runs out; nothing runs before the lock is held.
    void beginWrite(int waitMs, bool alone) override
    {
        pendingWait_ = std::max(1, waitMs);
        alone_ = alone;
    }
    bool beginPending() const { return pendingWait_ > 0; }
    // Something to go in front of the next statement: a begin, locks.
    bool sendsAhead() const { return beginPending() || !ahead_.empty(); }
    void serialiseOn(const QString& name) override { ahead_.emplace_back(kNameLock, Params{name}); }
    // A number is held by a lock of its own, taken if free: the series is read from the
    // highest + 1 up, the first number no other transaction holds is held, and the limit
    // ends the read there (no order asked for: the series comes in its own), so no number
    // after it is held.
    std::optional<std::pair<QString, Params>> lateClaim(const SerialClaim& c) override
    {
        const qint64 tens = c.tens();
        Params p{c.prefix, tens};
        p.insert(p.end(), c.highestParams.begin(), c.highestParams.end());
        p.insert(p.end(), {tens - 1, QStringLiteral("claim:%1:").arg(c.name), c.prefix, tens});
        return std::pair{QStringLiteral("select ? || substr(cast(? + n as text), 2) from generate_series((%1) + 1, ?) n where "
                                        "pg_try_advisory_xact_lock(hashtextextended(? || ? || substr(cast(? + n as text), 2) || '/' || "
                                        "current_database() || '.' || coalesce(current_schema(), ''), 7158)) limit 1")
                             .arg(c.highestSql),
                         std::move(p)};
    }
    // The number held, and in the same round trip whether it is stored: a save that
    // committed it as the series was read lets go of it after that read, and a statement of
    // its own sees every commit before it. One stored is held past, the series read again.
    std::optional<QString> claimSerial(const SerialClaim& c) override
    {
        auto [claim, params] = *lateClaim(c);
        const std::vector<std::pair<QString, Params>> both{
            {QStringLiteral("select set_config('orvane.claim', coalesce((%1), ''), true)").arg(claim), params},
            {QStringLiteral("select nullif(current_setting('orvane.claim'), ''), case when exists (select 1 from %1 where %2 = "
                            "current_setting('orvane.claim')) then 1 else 0 end")
                 .arg(Connection::quoteIdentifier(c.table), Connection::quoteIdentifier(c.keyColumn)),
             {}}};
        for (;;) {
            const std::vector<Rows> r = queryAll(both);
            const Row& drawn = r[1].first();
            if (drawn.isNull(0))
                return QString();
            if (drawn.integer(1) == 0)
                return drawn.text(0);
        }
    }
    // A transaction-local setting: gone with the transaction; a query that found nothing
    // keeps "", which the use gives back as null (a key written with it is refused).
    QString lateKeep() const override
    {
        return QStringLiteral("select set_config('orvane.late', coalesce(cast((%1) as text), ''), true)");
    }
    QString lateUse() const override { return QStringLiteral("nullif(current_setting('orvane.late'), '')"); }
    void lockRow(const QString& table, const QString& keyColumn, const QVariant& key) override
    {
        ahead_.emplace_back(QStringLiteral("select 1 from %1 where %2 = ? for update")
                                .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(keyColumn)),
                            Params{key});
    }
    // The begin and the lock as statements of a pipeline, appended to out; their count.
    size_t beginStatements(std::vector<std::pair<QString, Params>>& out) const
    {
        out.emplace_back(QStringLiteral("begin"), Params{});
        out.emplace_back(QStringLiteral("select set_config('lock_timeout', ?, true)"),
                         Params{QStringLiteral("%1ms").arg(pendingWait_)});
        out.emplace_back(QString::fromLatin1(alone_ ? kAloneLock : kWriterLock), Params{});
        return 3;
    }
    // A step that cannot travel in a pipeline (a script, a statement prepared for a bulk
    // load) begins a transaction held back on its own round trip first.
    void sendPendingBegin()
    {
        if (!ahead_.empty()) {
            pipeline({}, [](const PGresult*) {});
            return;
        }
        if (!beginPending())
            return;
        const int waitMs = pendingWait_;
        pendingWait_ = -1;
        try {
            beginNow(waitMs);
        } catch (const Error&) {
            pendingWait_ = waitMs; // still the transaction's: nothing goes on until its rollback
            throw;
        }
    }
    void beginNow(int waitMs)
    {
        const QByteArray sql = "begin; set local lock_timeout = '" + QByteArray::number(std::max(1, waitMs)) + "ms'; "
                               + (alone_ ? kAloneLock : kWriterLock);
        Result r{ask(PQsendQuery, c_, sql.constData())};
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK) {
            const Error e = engineFailure(c_, r.r);
            rollback();
            throw e;
        }
    }
    void commit() override
    {
        // A transaction that ran nothing still waits for the lock as it would have at its start.
        ahead_.clear(); // locks asked for after the last statement hold nothing back
        if (beginPending()) {
            commitReading({}, {});
            return;
        }
        Result r{ask(PQsendQuery, c_, "commit")};
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
            // Sent, and the connection gone (or given up as silent) before the server's
            // answer: it may have committed.
            if (r.r && PQstatus(c_) != CONNECTION_OK && !PQresultErrorField(r.r, PG_DIAG_SQLSTATE))
                throw Error::fromEngine(QString::fromUtf8(PQerrorMessage(c_)).trimmed(), Error::Cause::CommitUnknown);
            fail(c_, r.r);
        }
        // A transaction that had failed ends in a rollback even when asked to commit.
        if (QByteArray(PQcmdStatus(r.r)) == "ROLLBACK")
            throw Error(kRolledBack);
    }
    // The writes, the reads and the commit in one pipelined batch: the commit is skipped, and
    // the transaction left to be rolled back, when a write or a read fails.
    std::vector<Rows> commitReading(const Statements& writes, const std::vector<std::pair<QString, Params>>& queries) override
    {
        std::vector<std::pair<QString, Params>> batch = writes;
        batch.insert(batch.end(), queries.begin(), queries.end());
        batch.emplace_back(QStringLiteral("commit"), Params{});
        std::vector<Rows> out;
        out.reserve(queries.size());
        size_t written = 0;
        bool rolledBack = false;
        try {
            pipeline(batch, [&](const PGresult* r) {
                if (written < writes.size())
                    ++written;
                else if (out.size() < queries.size())
                    out.push_back(rowsOf(r));
                else
                    rolledBack = QByteArray(PQcmdStatus(const_cast<PGresult*>(r))) == "ROLLBACK";
            });
        } catch (const Error& e) {
            // The commit went out with the batch and the connection broke before its answer:
            // stored or not, nobody here can tell. Lost before it went, nothing was stored.
            if (e.cause() == Error::Cause::ConnectionLost && sentWhole_)
                throw Error::fromEngine(e.detail().isEmpty() ? e.message() : e.detail(), Error::Cause::CommitUnknown);
            throw;
        }
        if (rolledBack)
            throw Error(kRolledBack);
        return out;
    }
    void rollback() noexcept override
    {
        pendingWait_ = -1;
        ahead_.clear();
        if (PQstatus(c_) == CONNECTION_OK && PQtransactionStatus(c_) != PQTRANS_IDLE)
            PQclear(ask(PQsendQuery, c_, "rollback"));
    }
    bool reset() noexcept override
    {
        if (PQstatus(c_) != CONNECTION_OK)
            return false;
        rollback();
        return PQtransactionStatus(c_) == PQTRANS_IDLE;
    }
    bool current() const override { return PQstatus(c_) == CONNECTION_OK; }

    // An idle connection that the server closed meanwhile (a restart of the server, an
    // administrator ending sessions) has the server's last message and the end of the
    // stream waiting on its socket: seen there before anything is sent, it is opened anew,
    // so the operation runs once on the new one. Inside a transaction nothing is done: what
    // the transaction wrote is gone, and the operation fails as a lost connection.
    void reviveIfClosed() override
    {
        if (livePrepared_ > 0 || !closedWhileIdle())
            return;
        trip(PQreset, c_);
        // The statements kept by name went with the old session.
        for (Translated& t : cache_) {
            t.name.clear();
            t.uses = 0;
        }
        if (PQstatus(c_) != CONNECTION_OK)
            throw connectFailure(c_);
    }
    bool closedWhileIdle()
    {
        if (PQstatus(c_) != CONNECTION_OK || PQtransactionStatus(c_) != PQTRANS_IDLE)
            return false;
        // An idle session is sent nothing unasked but its closing; a few reads take that
        // and the end of the stream after it.
        for (int i = 0; i < 8 && PQstatus(c_) == CONNECTION_OK; ++i) {
            pollfd p{PQsocket(c_), POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0)
                return false;
            if (PQconsumeInput(c_) == 0)
                break;
        }
        return PQstatus(c_) != CONNECTION_OK;
    }

    void prepareNewDatabase() override
    {
        const QString collation =
            query(QStringLiteral("select datcollate from pg_database where datname = current_database()"), {})
                .first()
                .text(0);
        if (collation != QLatin1String("C") && collation != QLatin1String("POSIX"))
            throw Error(QStringLiteral("伺服器上的資料庫必須以二進位排序 (LC_COLLATE 'C') 建立，目前是 %1。").arg(collation));
        if (query(QStringLiteral("select current_schema()"), {}).first().isNull(0)) {
            // The schema the connection names does not exist yet: the first name of its path.
            QString first = query(QStringLiteral("select current_setting('search_path')"), {}).first().text(0);
            first = first.section(u',', 0, 0).trimmed();
            if (first.startsWith(u'"') && first.endsWith(u'"'))
                first = first.mid(1, first.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            simple(("create schema " + Connection::quoteIdentifier(first)).toUtf8());
        }
        if (!objects(false).isEmpty())
            throw Error(QStringLiteral("伺服器上的資料庫已經有資料表，不是新的資料庫。"));
        simple(functionsScript());
    }

    // A database made by an older build keeps the Val it was made with: a connection that
    // finds another text in place puts the current one there, one connection at a time so
    // that workstations starting together do not replace it at once (the views that use
    // it follow). A role that may not replace it carries on with the older one.
    void installCurrentFunctions()
    {
        const QString sql = QStringLiteral(
            "select p.prosrc from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
            " where n.nspname = current_schema() and p.proname = 'val' and p.pronargs = 1"
            " and p.proargtypes[0] = 'text'::regtype");
        const auto stale = [&] {
            const Rows r = query(sql, {});
            return !r.empty() && r.first().text(0) != QLatin1String(kValBody);
        };
        try {
            if (!stale())
                return;
            beginWrite(10000, false);
            serialiseOn(QStringLiteral("functions"));
            if (stale())
                simple(functionsScript());
            commit();
        } catch (const Error&) {
            rollback();
        }
    }

    void dropOwnSchema() override
    {
        const Rows r = query(QStringLiteral("select current_schema()"), {});
        if (!r.empty() && !r.first().isNull(0))
            simple(("drop schema " + Connection::quoteIdentifier(r.first().text(0)) + " cascade").toUtf8());
    }

private:
    PGconn* c_;
    QHash<QString, Translated> cache_;
    Translated scratch_; // a text translated when the cache is full and cannot be emptied
    int prepared_ = 0;
    int cursors_ = 0;
    int livePrepared_ = 0;
    int pendingWait_ = -1; // > 0: a writer's transaction begun, its begin not sent yet (its lock wait)
    bool alone_ = false;   // the transaction holds every other writer off
    Statements ahead_;     // locks to send in front of the next statement
    bool sentWhole_ = false; // the last batch went out whole and the server refused none of it
};

} // namespace

std::unique_ptr<Handle> openPostgres(const Target& t)
{
    const QByteArray address = t.address.toUtf8(), password = t.password.toUtf8();
    // The server's keep-alives go with the settings the address gives the session (its
    // schema), or else the client library's default ones (PGOPTIONS), which they replace.
    const auto optionsOf = [](PQconninfoOption* all) {
        QByteArray found;
        for (const PQconninfoOption* o = all; o && o->keyword; ++o)
            if (o->val && qstrcmp(o->keyword, "options") == 0)
                found = o->val;
        PQconninfoFree(all);
        return found;
    };
    QByteArray options = optionsOf(PQconninfoParse(address.constData(), nullptr));
    if (options.isEmpty())
        options = optionsOf(PQconndefaults());
    options = (options + ' ' + kServerKeepAlives).trimmed();
    std::vector<const char*> keys = {"dbname", "connect_timeout", "application_name", "client_encoding", "keepalives",
                                     "keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout",
                                     "options"};
    std::vector<const char*> values = {address.constData(), kConnectSeconds, connectionName().constData(), "UTF8", "1", kKeepAliveIdle,
                                       kKeepAliveInterval, kKeepAliveCount, kUserTimeoutMs, options.constData()};
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(password.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* c = trip(PQconnectdbParams, keys.data(), values.data(), 1);
    if (!c)
        throw Error(QStringLiteral("out of memory"));
    if (PQstatus(c) != CONNECTION_OK) {
        const Error e = connectFailure(c);
        PQfinish(c);
        throw e;
    }
    PQsetNoticeProcessor(c, quiet, nullptr);
    auto h = std::make_unique<PgHandle>(c);
    h->installCurrentFunctions();
    return h;
}

} // namespace db::detail
