#include "mainprogram.h"

#include "frmmainpanel.h"
#include "frmsignin.h"
#include "pictures.h"
#include "signin.h"

#include "platform/ui/modal.h"
#include "shared/core/session/menutable.h"
#include "shared/core/session/security.h"
#include "shared/core/session/settings.h"
#include "shared/core/session/startup.h"

#include <QApplication>
#include <memory>

namespace mainpanel {

int StartMainProgram()
{
    // Started without arguments, the start-up takes the first administrator; the sign-in
    // replaces that user and the rights.
    orvane::InitGlobals();
    if (orvane::AnotherInstanceRunning())
        return 0;
    if (orvane::RefusedUnusableSettings(orvane::ProgramFolder(), QCoreApplication::applicationName()))
        return 1;
    if (orvane::RefusedUnreachableServer(QCoreApplication::applicationName()))
        return 1;
    // A newer suite's database is refused; an older one is brought up to this suite's
    // version before anyone signs in, while no other workstation works in it.
    if (orvane::RefusedNewerDatabase(orvane::ctx.ConnectionString, QCoreApplication::applicationName()))
        return 1;
    if (!UpdateDatabaseVersion(orvane::ctx.ConnectionString))
        return 1;
    WriteMissingPictures(orvane::ProgramFolder(), orvane::PageItemNames());

    QCoreApplication::processEvents();
    {
        frm登入畫面 signIn;
        ui::execModal(signIn);
    }
    QCoreApplication::processEvents();
    if (!orvane::ctx.LoginAccepted) {
        DropSignInTickets();
        return 0;
    }

    orvane::LoadPasswordFlags();
    auto menu = std::make_unique<frmMainpanel>();
    menu->show();
    const int code = QApplication::exec();
    DropSignInTickets();
    return code;
}

} // namespace mainpanel
