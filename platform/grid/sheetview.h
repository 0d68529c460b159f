#pragma once
// The sheet grid's table view. Inside the grid only.
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include <functional>

namespace grid {

// The table view: every key and mouse action goes to the grid first.
class SheetView : public QTableView {
public:
    explicit SheetView(QWidget* parent) : QTableView(parent) {}
    std::function<int(QKeyEvent*)> key;
    std::function<void()> keyRelease;
    std::function<void(QInputMethodEvent*)> inputMethod;
    std::function<bool(QMouseEvent*)> press;
    std::function<void(QMouseEvent*)> release;
    std::function<void(QMouseEvent*)> doubleClick;

    void baseKey(QKeyEvent* e) { QTableView::keyPressEvent(e); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && keyRelease)
            keyRelease();
        if (e->type() == QEvent::KeyPress && key) {
            // key() says: 1 dealt with, 0 not the grid's (the view's own handling), -1 on
            // its way up from the cell editor (not the view's either).
            const int r = key(static_cast<QKeyEvent*>(e));
            if (r > 0)
                return true;
            if (r < 0) {
                e->ignore();
                return false;
            }
        }
        return QTableView::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override { QTableView::keyPressEvent(e); }
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        if (inputMethod)
            inputMethod(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!press || press(e))
            QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTableView::mouseReleaseEvent(e);
        if (release)
            release(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (doubleClick)
            doubleClick(e);
    }
    // No keyboard search by typed letters: typing edits the cell.
    void keyboardSearch(const QString&) override {}
};

} // namespace grid
