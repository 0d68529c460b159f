#pragma once
// The two ends of a save whose commit goes unanswered (platform/db/tests/connectioncut.h
// breaks the connection at the commit): the commit reached the server and its answer was
// lost, or it never got there; and what the window says after looking.
#include <QtTest>

namespace testing {

inline void lostCommitCases()
{
    QTest::addColumn<bool>("reachedServer");
    QTest::addColumn<QString>("said");
    QTest::newRow("answer lost") << true
                                 << "這筆資料已經儲存：存入的時候與資料庫伺服器的連線中斷了，重新連線查看後確定已經存入。";
    QTest::newRow("commit lost on its way")
        << false << "這筆資料沒有儲存：存入的時候與資料庫伺服器的連線中斷了，重新連線查看後確定沒有存入，請再試一次。";
}

} // namespace testing
