#include "shared/widgets/errorbox.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

namespace orvane {

void showDbError(const db::Error& e, unsigned style, const QString& title)
{
    ui::msgBox(e.message(), style, title, e.detail());
}

} // namespace orvane
