#pragma once
// Helpers of the record-window tests: a window shown as the program shows it, with its
// first record on screen, and its boxes by name.
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace recordtest {

template <class Window>
std::unique_ptr<Window> openWindow()
{
    auto w = std::make_unique<Window>();
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest(QStringLiteral("the window never showed its first record"));
    return w;
}

inline QLineEdit* edit(QWidget* w, const char* name)
{
    return testing::find<QLineEdit>(w, QString::fromUtf8(name));
}

} // namespace recordtest
