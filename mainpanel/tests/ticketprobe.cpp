// A business program in miniature for the launch tests: it runs the shared start-up and
// writes whether its launch was accepted, and for whom, into
// <program folder>/<its file name>.result.
#include "shared/core/session/context.h"
#include "shared/core/session/settings.h"
#include "shared/core/session/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    orvane::InitGlobals();
    const orvane::SignInContext& c = orvane::ctx;
    QFile out(orvane::ProgramFolder() + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName()
              + QStringLiteral(".result"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    out.write((QStringList{c.LaunchAccepted ? QStringLiteral("accepted") : QStringLiteral("refused"), c.CurrentUser,
                           c.CurrentAdmin}
                   .join(u'\n')
               + u'\n')
                  .toUtf8());
    return 0;
}
