/*
 * Puts a caught exception into a message box, its sentence and its detail passed separately.
 */
#include "shared/widgets/errorbox.h"

#include "platform/ui/msgbox.h"
#include "shared/core/records/saving.h"

namespace orvane {

void showError(const std::exception& e, unsigned style, const QString& title)
{
    ui::msgBox(describeError(e), style, title, errorDetail(e));
}

} // namespace orvane
