/*
 * Defines the process-wide sign-in context, the administrator comparison, which is exact and heeds
 * letter case, and the blank trimmer.
 */
#include "shared/core/session/context.h"

namespace orvane {

SignInContext ctx;

bool IsAdministrator(const QString& admin, const QString& user)
{
    return !admin.isEmpty() && admin == user;
}

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    // Stopping at b keeps the length from going negative when the text is all blanks.
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace orvane
