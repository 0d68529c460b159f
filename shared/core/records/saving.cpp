/*
 * Turns a caught exception into the message and the details of an error box. Both functions probe
 * the dynamic type, db::Error first and then Refusal, and fall back to the standard exception's
 * text or to no details.
 */
#include "shared/core/records/saving.h"

#include "platform/db/db.h"

namespace orvane {

QString describeError(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::Error*>(&e))
        return d->message();
    if (auto* r = dynamic_cast<const Refusal*>(&e))
        return r->message();
    return QString::fromStdString(e.what());
}

QString errorDetail(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::Error*>(&e))
        return d->detail();
    if (auto* r = dynamic_cast<const Refusal*>(&e))
        return r->detail();
    return QString();
}

} // namespace orvane
