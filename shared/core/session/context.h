#pragma once
// The sign-in context: who the user is, what the user may do and where the database is.
// One per process, filled at start-up and read everywhere as orvane::ctx.
#include <QString>
#include <array>

namespace orvane {

constexpr int kAreaCount = 11;
using AreaTexts = std::array<QString, kAreaCount>;

// The shop's database server named in Orvane.ini ([Database] Engine=postgresql, Host,
// Port, Name, User); Engine empty means the embedded file in the data folder.
struct DatabaseServerSettings {
    QString Engine, Host, Port, Name, User;
    bool used() const { return !Engine.isEmpty(); }
};

struct SignInContext {
    bool LoginAccepted = false;   // the main program's sign-in accepted a user
    QString DbPassword;           // the database password setting
    QString DataFolder;           // folder of Orvane.mdb, always ending in the separator
    QString SiteKind;             // "C" workstation, "S" server, or anything else
    DatabaseServerSettings DatabaseServer;
    QString ConnectionString;
    QString CurrentUser;
    QString CurrentAdmin;         // equal to CurrentUser for the administrator, else empty
    QString CurrentEmployeeCode;
    AreaTexts AreaRight;          // area flags, in the order of the rights catalogue
    AreaTexts DetailRights;       // detail strings, same order
    // The command line carried the launch token and a ticket that vouches for its user.
    // A started program that lacks this behaves as one started without the token.
    bool LaunchAccepted = false;
    // Why the start-up could not connect to the database server, in the suite's words, and
    // the engine's text; empty when it connected (or the database is a file).
    QString ServerFailure;
    QString ServerFailureDetail;
};

extern SignInContext ctx;

// The one administrator test of the suite: an administrator name that is not empty and
// equals the user name. Two empty names are never the administrator.
bool IsAdministrator(const QString& admin, const QString& user);
inline bool IsAdministrator(const SignInContext& c) { return IsAdministrator(c.CurrentAdmin, c.CurrentUser); }
inline bool IsAdministrator() { return IsAdministrator(ctx); }

// Results of the data procedures.
namespace DataStatus {
constexpr int Done = 0;
constexpr int NothingToDo = 1;   // empty table, list edge, no such user
constexpr int EngineFailure = 8; // the sign-in check's general engine failure
constexpr int Failed = 9;        // failed: reported, or the error handed back to the caller
} // namespace DataStatus

// Trim as the suite trims stored and typed values: leading and trailing blanks (U+0020)
// only; tabs, line breaks and ideographic spaces stay.
QString TrimBlanks(const QString& s);

} // namespace orvane
