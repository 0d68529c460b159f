/*
 * Checks and formats a typed grid entry; a failed check shows its own message, and the caller only
 * acts on the false.
 */
#include "shared/widgets/cellentry.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"

#include "platform/db/val.h"
#include "platform/text/big5.h"
#include "platform/ui/msgbox.h"

namespace orvane {

bool CutToLimit(QString& text, int limit)
{
    // The limit counts bytes, and a Chinese character takes two in Big5: a limit of 8 holds four.
    if (text::big5Length(text) <= limit)
        return true;
    text = TruncateToBytes(text, limit);
    ui::msgBox(QStringLiteral("最多只可輸入%1個字!").arg(limit), ui::Exclamation, QStringLiteral("訊息"));
    return false;
}

bool NumberEntry(const QString& text, int limit)
{
    return NumberEntry(text, QStringLiteral("最多只可輸入%1個字!").arg(limit));
}

bool NumberEntry(const QString& text, const QString& message)
{
    // Blank passes, so a number cell can be emptied.
    if (TrimBlanks(text).isEmpty() || IsNumberText(text))
        return true;
    ui::msgBox(message, ui::Exclamation, QStringLiteral("訊息"));
    return false;
}

QString FormatTyped(const QString& text, int decimals)
{
    // Without this an empty cell would turn into a formatted zero.
    if (text.isEmpty())
        return text;
    return FormatFixed(db::val(text).toDouble(), decimals);
}

} // namespace orvane
