/*
 * Breaks a text into lines with QTextLayout, stacks them from the top and returns the widest
 * natural width and the total height, both rounded up to whole pixels.
 */
#include "wrap.h"

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

namespace ui {

QSize wrappedTextSize(const QFont& font, const QString& text, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    qreal height = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes first: setting it breaks the line, which settles its height, its natural
        // width and where the next one starts.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {qCeil(widest), qCeil(height)};
}

} // namespace ui
