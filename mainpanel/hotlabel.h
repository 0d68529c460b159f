#pragma once
// A picture label that tells its owner when the mouse moves over it and when it is
// clicked (pressed and released over it with the left button).
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace mainpanel {

class HotLabel : public QLabel {
public:
    explicit HotLabel(QWidget* parent = nullptr) : QLabel(parent) { setMouseTracking(true); }

    std::function<void()> onHover;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (onHover)
            onHover();
        QLabel::mouseMoveEvent(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        if (onHover)
            onHover();
        QLabel::enterEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            pressed_ = true;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        QLabel::mouseReleaseEvent(e);
        if (click && onClick)
            onClick();
    }

private:
    bool pressed_ = false;
};

} // namespace mainpanel
