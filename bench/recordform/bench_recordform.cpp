// The record form over 5,000 banks: from constructing frmBankbook to the newest bank on
// screen, one navigation step (Page Up / Page Down, which reads the one neighbour afresh),
// the edit save of the bank on screen, and the query panel's first listing of every bank.
// bench_recordform [banks] [runs]
#include "programs/bankbook/frmbankbook.h"

#include "bench/common/benchtime.h"
#include "bench/common/windowbench.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bankbook::frmBankbook;

using benchtime::measure;
using benchtime::settle;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int banks = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
    benchtime::WindowBench bench;
    {
        db::Connection c = bench.openForFill();
        db::Transaction tx(c);
        for (int i = 1; i <= banks; ++i)
            c.exec(QStringLiteral(R"(insert into "銀行資料" values (?, ?, ?, ?, ?, ?))"),
                   {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("第%1商業銀行").arg(i),
                    QStringLiteral("0123-456-%1").arg(i), QStringLiteral("(02)2345-6789"),
                    QStringLiteral("(02)2345-6790"), QStringLiteral("台北市中正區重慶南路一段%1號").arg(i)});
        tx.commit();
    }
    std::printf("bench_recordform: %d banks, offscreen\n", banks);

    qint64 shown = 0;
    measure("construct frmBankbook to newest bank shown", runs, [&](int) {
        frmBankbook w;
        w.show();
        settle([&] { return w.firstActivationDone(); });
        if (w.keyBox()->text().isEmpty())
            std::printf("  no bank shown!\n");
        else
            ++shown;
    });
    benchtime::rowsHandled("banks shown", shown);

    frmBankbook w;
    w.show();
    settle([&] { return w.firstActivationDone(); });
    const int steps = std::min(banks - 1, 200);
    // A step that reached another bank than the one before it moved over one row.
    qint64 moved = 0;
    QString at = w.CurrentKey();
    const auto count = [&] {
        moved += w.CurrentKey() != at ? 1 : 0;
        at = w.CurrentKey();
    };
    measure("one navigation step back (Page Up)", steps, [&](int) { w.MovePreviousRecord(); count(); });
    benchtime::rowsHandled("banks reached", moved);
    moved = 0;
    measure("one navigation step on (Page Down)", steps, [&](int) { w.MoveNextRecord(); count(); });
    benchtime::rowsHandled("banks reached", moved);
    moved = 0;
    measure("  of which the neighbour read (MoveRecord)", steps, [&](int) { w.MoveRecord(QStringLiteral("上一筆")); count(); });
    benchtime::rowsHandled("banks reached", moved);
    qint64 displayed = 0;
    measure("  of which the display (ShowRecord)", steps, [&](int) {
        w.ShowRecord(w.CurrentKey());
        displayed += w.keyBox()->text() == w.CurrentKey() ? 1 : 0;
    });
    benchtime::rowsHandled("banks shown", displayed);
    // The edit save of a master: its row written in place, the stored row compared first.
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("txt銀行名稱"));
    w.EnterEditMode();
    measure("edit save of a bank", runs, [&](int i) {
        name->setText(QStringLiteral("第%1次更名銀行").arg(i));
        w.SaveRecord();
    });
    {
        db::Connection c = bench.open();
        const QString stored = c.scalar(QStringLiteral(R"(select "銀行名稱" from "銀行資料" where "銀行代號" = ?)"),
                                        {w.CurrentKey()}).toString();
        if (stored != name->text())
            std::printf("  the edit save stored nothing!\n");
        // The last save's name is stored: each run wrote the bank's row.
        benchtime::rowsHandled("banks saved", stored == name->text() ? runs : 0);
    }
    measure("query panel: list every bank", std::max(5, runs / 2), [&](int) {
        w.ShowRecordByKey(w.CurrentKey());
        w.EnterEditMode(); // the next entry starts afresh and lists every bank
        w.EnterQueryMode();
    });
    benchtime::rowsHandled("banks listed", benchtime::countedRows(w.statusPanel(2)->text()));
    std::printf("message boxes: %d\n", bench.boxes);
    return benchtime::benchExitCode();
}
