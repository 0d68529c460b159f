#pragma once
// The named push button the windows place in twips: the record form's query and print
// panels, the line buttons of the document desks and the small dialogs' 確定 and 取消.
#include <QRect>
#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

namespace orvane {

// A button named `name` with its caption, placed at `twips` on parent. It is never a
// default button: Enter belongs to the box that has the focus, inside a dialog as well.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips);
// The same with the style's standard icon beside the caption.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                        QStyle::StandardPixmap icon);
// Not placed yet: for the windows laid out in pixels (the sign-in), which set its geometry.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);

} // namespace orvane
