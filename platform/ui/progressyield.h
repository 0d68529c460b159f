#pragma once
// A long piece of work on the window's own thread that keeps the window painted: under
// ui::WaitCursor (input held back), the window's events are let through at least every
// 50 ms, so its bars and labels show where the work stands, and its close box is refused
// until the work ends.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class ProgressYield : public QObject {
public:
    explicit ProgressYield(QWidget* window);
    ~ProgressYield() override;
    ProgressYield(const ProgressYield&) = delete;
    ProgressYield& operator=(const ProgressYield&) = delete;
    // Lets pending paints and timers run when 50 ms have passed since the last time, or
    // at once with force.
    void yield(bool force = false);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> window_;
    QElapsedTimer since_;
};

} // namespace ui
