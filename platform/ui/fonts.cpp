#include "platform/ui/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QStyle>

#include <algorithm>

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

namespace {

// A padded caption's runs: its glyphs and its blanks, in order.
QStringList paddedRuns(const QString& text)
{
    QStringList runs;
    for (const QChar c : text) {
        if (runs.isEmpty() || (c == u' ') != (runs.last().front() == u' '))
            runs << QString(c);
        else
            runs.last() += c;
    }
    return runs;
}

int quarterGlyph(const QFontMetrics& m) { return (m.horizontalAdvance(QChar(0x3000)) + 2) / 4; }

int paddedWidth(const QFontMetrics& m, const QString& text)
{
    int width = 0;
    for (const QString& run : paddedRuns(text))
        width += run.front() == u' ' ? int(run.size()) * quarterGlyph(m) : m.horizontalAdvance(run);
    return width;
}

bool drawnPadded(const QLabel* l)
{
    return !l->wordWrap() && l->textFormat() != Qt::RichText && l->pixmap().isNull() && l->frameShape() == QFrame::NoFrame &&
           isPaddedCaption(shownCaption(l));
}

// Draws a padded caption in place of the label.
class PaddedCaptionPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* l = qobject_cast<QLabel*>(o);
        if (e->type() != QEvent::Paint || !l || !drawnPadded(l))
            return false;
        QPainter p(l);
        p.setFont(l->font());
        const QFontMetrics m = l->fontMetrics();
        const QRect r = captionRect(l);
        int x = r.left();
        for (const QString& run : paddedRuns(shownCaption(l))) {
            if (run.front() == u' ') {
                x += int(run.size()) * quarterGlyph(m);
                continue;
            }
            const int w = m.horizontalAdvance(run);
            l->style()->drawItemText(&p, QRect(x, r.top(), w, r.height()), Qt::AlignLeft | Qt::AlignVCenter, l->palette(),
                                     l->isEnabled(), run, l->foregroundRole());
            x += w;
        }
        return true;
    }
};

} // namespace

bool isPaddedCaption(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.contains(u' ') || t.contains(u'\n'))
        return false;
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

int captionWidth(const QLabel* label)
{
    const QString text = shownCaption(label);
    return drawnPadded(label) ? paddedWidth(label->fontMetrics(), text) : label->fontMetrics().horizontalAdvance(text);
}

QRect captionRect(const QLabel* label)
{
    const QRect box = label->contentsRect();
    const int w = captionWidth(label);
    const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int left = a & Qt::AlignRight ? box.right() + 1 - w : a & Qt::AlignHCenter ? box.left() + (box.width() - w) / 2 : box.left();
    const QRect line = label->fontMetrics().boundingRect(box, int(label->alignment()), shownCaption(label));
    return QRect(left, line.top(), w, line.height());
}

void fitCaption(QLabel* label)
{
    const QString text = shownCaption(label);
    if (text.isEmpty() || text.contains(u'\n') || label->wordWrap())
        return;
    if (isPaddedCaption(text)) {
        static PaddedCaptionPainter* painter = new PaddedCaptionPainter(QCoreApplication::instance());
        label->installEventFilter(painter);
    }
    const int grow = captionWidth(label) - label->contentsRect().width();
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
