#include "platform/ui/fonts.h"

#include <QLabel>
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

QString shownCaption(const QLabel* label)
{
    QString text = label->text();
    if (label->buddy()) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return text;
}

void fitCaption(QLabel* label)
{
    const QString text = shownCaption(label);
    if (text.isEmpty() || text.contains(u'\n') || label->wordWrap())
        return;
    const int grow = label->fontMetrics().horizontalAdvance(text) - label->contentsRect().width();
    if (grow <= 0)
        return;
    QRect g = label->geometry();
    const Qt::Alignment a = label->alignment();
    if (a & Qt::AlignRight)
        g.setLeft(g.left() - grow);
    else if (a & Qt::AlignHCenter)
        g.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else
        g.setRight(g.right() + grow);
    label->setGeometry(g);
}

} // namespace ui
