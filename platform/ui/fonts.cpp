#include "platform/ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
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
    preferTraditionalFaces();
}

const QStringList& traditionalFaces()
{
    static const QStringList faces = {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")};
    return faces;
}

void preferTraditionalFaces()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The application's face keeps its Latin letters; Chinese that face lacks comes from the
    // installed Traditional Chinese faces, not from whatever the system's fallback picks
    // (a mainland face whose glyph shapes differ). Menus and message boxes take this font.
    QFont f = QGuiApplication::font();
    QStringList families = f.families();
    if (families.isEmpty())
        families << f.family();
    for (const QString& face : traditionalFaces()) {
        if (!families.contains(face))
            families << face;
    }
    f.setFamilies(families);
    // QApplication's also drops the class fonts of the platform's theme (QMenu's …).
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(f);
    else
        QGuiApplication::setFont(f);
}

QFont font(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString quarterEmBlanks(QString text)
{
    return text.replace(u' ', QChar(0x2005));
}

int titleBarWidth(const QString& title)
{
    // The icon (16 px) and the close button (46 px) of the shop's screens, with the bar's
    // margins on either side and between them.
    constexpr int kIconAndClose = 16 + 46 + 3 * 8;
    return QFontMetrics(QApplication::font()).horizontalAdvance(title) + kIconAndClose;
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
    // A caption padded with blanks to a longer one's width ("合        計:", "加 班 費1:") was drawn for a
    // face whose blank is a quarter of an em; the substitute's is half an em, which would
    // push the caption past its neighbours. Its blanks are drawn as quarter-em spaces.
    static const QRegularExpression padded(QStringLiteral("[\\x{4E00}-\\x{9FFF}] "));
    if (text.contains(padded)) {
        const QFontMetrics fm = label->fontMetrics();
        if (fm.horizontalAdvance(QChar(0x2005)) < fm.horizontalAdvance(u' '))
            label->setText(quarterEmBlanks(label->text()));
    }
    const int grow = label->fontMetrics().horizontalAdvance(shownCaption(label)) - label->contentsRect().width();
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
