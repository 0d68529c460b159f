#pragma once
// What the tests of every detail-grid window over a whole small table share (Invoicemonths,
// Markchart): the window opened and its first activation waited for, a cell typed and
// ended with Enter, and the cases that hold for each of them: closing saves nothing, and
// after a failed load the save is refused without a word.
#include "platform/grid/sheetgrid.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

namespace detailtest {

template <class Window>
std::unique_ptr<Window> openWindow()
{
    auto w = std::make_unique<Window>();
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest(QStringLiteral("the window never loaded"));
    return w;
}

template <class Window>
void enter(Window* w, int row, int col, const QString& text)
{
    w->fml明細->setCurrentCell(row, col);
    w->fml明細->setFocus();
    testing::type(w->fml明細, text);
    testing::press(w->fml明細, Qt::Key_Return);
}

// The three ways out, as a test's data: Esc, the toolbar's 離開, the close box.
inline void closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("exit") << "exit";
    QTest::newRow("close box") << "close";
}

// Text typed into row 2, then the window closed the data's way: it goes without a box and
// the table (dump) still holds what it held (stored).
template <class Window>
void checkClosingSavesNothing(const QString& typed, const std::function<QStringList()>& dump,
                              const QStringList& stored)
{
    QFETCH(QString, way);
    testing::MsgResponder boxes;
    auto w = openWindow<Window>();
    enter(w.get(), 2, 1, typed);
    if (way == u"esc")
        testing::press(w.get(), Qt::Key_Escape);
    else if (way == u"exit")
        w->DispatchToolbarButton("exit");
    else
        w->close();
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(dump(), stored);
}

// The window's table is away while it loads (the load's error box, titled 錯誤); back
// again, neither F8 nor the save button says or writes anything: the table holds stored.
template <class Window>
void checkFailedLoadRefusesTheSave(const testing::TempDataFolder& data, const QString& table,
                                   const std::function<QStringList()>& dump, const QStringList& stored)
{
    const QString away = db::Connection::quoteIdentifier(table + QStringLiteral("_away"));
    const QString home = db::Connection::quoteIdentifier(table);
    data.open().exec(QStringLiteral("alter table %1 rename to %2").arg(home, away));
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    auto w = openWindow<Window>();
    QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
    data.open().exec(QStringLiteral("alter table %1 rename to %2").arg(away, home));
    boxes.clearLog();
    testing::press(w.get(), Qt::Key_F8);
    w->DispatchToolbarButton("save");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(dump(), stored);
}

} // namespace detailtest
