#include "platform/ui/fonts.h"

#include <QStringList>

namespace ui {

void registerFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList ming = {QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC"),
                              QStringLiteral("Noto Sans CJK TC")};
    const QStringList kai = {QStringLiteral("AR PL UKai TW"), QStringLiteral("Noto Serif CJK TC"),
                             QStringLiteral("Noto Sans CJK TC")};
    for (const QString& face : {QStringLiteral("新細明體"), QStringLiteral("細明體"),
                                QStringLiteral("PMingLiU"), QStringLiteral("MingLiU")})
        QFont::insertSubstitutions(face, ming);
    for (const QString& face : {QStringLiteral("標楷體"), QStringLiteral("DFKai-SB")})
        QFont::insertSubstitutions(face, kai);
}

QFont font(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace ui
