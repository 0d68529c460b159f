#include "buttons.h"

#include "platform/ui/units.h"

#include <QPushButton>

namespace orvane {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    b->setAutoDefault(false);
    return b;
}

} // namespace orvane
