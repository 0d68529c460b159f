/*
 * Builds push buttons through a chain of overloads: the icon form calls the placed form, which
 * calls the plain one, so a setting made there reaches all three.
 */
#include "buttons.h"

#include "platform/ui/units.h"

#include <QPushButton>

namespace orvane {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes buttons inside a QDialog auto-default, and Enter could then press one.
    b->setAutoDefault(false);
    return b;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    QPushButton* b = MakeButton(parent, name, caption);
    b->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return b;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                        QStyle::StandardPixmap icon)
{
    QPushButton* b = MakeButton(parent, name, caption, twips);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

} // namespace orvane
