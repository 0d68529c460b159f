/*
 * Starts a program as a child process over a temporary data folder and judges it from outside, by
 * its exit code, its stderr and a file it writes. start() builds the child's environment and, on
 * the server engine, an ini file; the Check functions first add a user and a ticket where the case
 * needs them. QVERIFY and QCOMPARE return only from the Check function they stand in, so a caller
 * goes on after a failure.
 */
#include "shared/testing/programrun.h"

#include "shared/core/session/security.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace testing {

void ProgramRun::start(const QString& program, const QStringList& args, const QString& ticket)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), data_.programFolder());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // A ticket inherited from the test's own environment must not reach the child, or an empty
    // ticket would not mean a start without one.
    env.remove(QStringLiteral("ORVANE_TICKET"));
    if (!ticket.isEmpty())
        env.insert(QStringLiteral("ORVANE_TICKET"), ticket);
    if (TempDataFolder::onServer()) {
        // The program finds the server through its folder's setting; the test's own
        // schema goes by the client library's session options.
        QSettings ini(QDir(data_.programFolder()).filePath(QStringLiteral("Orvane.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database"));
        ini.setValue(QStringLiteral("Engine"), QStringLiteral("postgresql"));
        ini.setValue(QStringLiteral("Host"), qEnvironmentVariable("PGHOST", QStringLiteral("localhost")));
        ini.setValue(QStringLiteral("Port"), qEnvironmentVariable("PGPORT"));
        ini.setValue(QStringLiteral("Name"), data_.serverDatabase());
        ini.setValue(QStringLiteral("User"), qEnvironmentVariable("PGUSER"));
        // The child reads these values from disk, so they are written before it starts.
        ini.sync();
        // The connection string carries the option percent-encoded, hence %3D for "=". A string
        // holding search_path%3Dt12_0_34 gives PGOPTIONS the value -csearch_path=t12_0_34.
        static const QRegularExpression schema(QStringLiteral("search_path%3D(\\w+)"));
        env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-csearch_path=") + schema.match(data_.connectionString()).captured(1));
    }
    // Added last, so a setting of the test replaces one of the same name set above.
    for (const QString& name : extra_.keys())
        env.insert(name, extra_.value(name));
    p.setProcessEnvironment(env);
    // The tests run with ORVANE_PROGRAM_DIR naming the build's program folder.
    const QString bin = qEnvironmentVariable("ORVANE_PROGRAM_DIR", QStringLiteral(QT_TESTCASE_BUILDDIR "/bin"));
    // The binary comes from the folder named in the test's own environment, while the child is
    // told the temporary one. The call does not wait for the program to be up.
    p.start(QDir(bin).filePath(program), args);
}

void CheckRefusedWithoutToken(const QString& program)
{
    // data comes before run because run keeps a reference to it. Destruction goes the other way:
    // the QProcess ends a child still running before the folder and its database are removed.
    TempDataFolder data;
    ProgramRun run(data);
    run.start(program, {}, {});
    QVERIFY(run.p.waitForFinished(30000));
    QCOMPARE(run.p.exitCode(), 1);
    const QString err = run.errors();
    QVERIFY2(err.contains(QStringLiteral("引數錯誤")), qPrintable(err));
}

namespace {

// Starts the program with the ticket of a user holding, in the area, the flag and the detail rights.
void startWithRights(ProgramRun& run, const TempDataFolder& data, const QString& program, const QString& area,
                     const QString& detailRights)
{
    QString ticket;
    {
        // The block gives the connection back before the program starts on the same database.
        db::Connection c = data.open();
        const QString user = QStringLiteral("李小華");
        // A column name cannot be a bound parameter, so it is quoted into the text: the area
        // "製版作業" gives the column "製版作業權限". The values themselves are bound.
        c.exec(QStringLiteral(R"(insert into "使用者資料" ("使用者", "管理者", %1) values (?, '', '1'))")
                   .arg(db::Connection::quoteIdentifier(area + QStringLiteral("權限"))),
               {user});
        c.exec(QStringLiteral(R"(insert into "使用者資料明細" ("使用者", %1) values (?, ?))")
                   .arg(db::Connection::quoteIdentifier(area + QStringLiteral("細部"))),
               {user, detailRights});
        ticket = orvane::MintTicket(c, user);
    }
    run.start(program, {QStringLiteral("-qtz5081"), QStringLiteral("-AD="), QStringLiteral("-NAME=李小華"), QStringLiteral("-ID=")},
              ticket);
}

} // namespace

void CheckTicketOpensWindow(const QString& program, const QString& area, const QString& detailRights)
{
    TempDataFolder data;
    ProgramRun run(data);
    // The program says when its window is up and its first work done; until then it must
    // not end.
    QTemporaryDir dir;
    // Only the path is made here. Until the program writes the file, its size reads as 0, the same
    // as for an empty one.
    const QString shown = dir.filePath(QStringLiteral("shown.txt"));
    run.setEnvironment(QStringLiteral("ORVANE_SHOWN"), shown);
    startWithRights(run, data, program, area, detailRights);
    QVERIFY(run.p.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    bool ended = false;
    // waitForFinished(20) is also the pause between two looks at the file. The QFileInfo is made
    // anew each round because one object would keep the size it first read.
    while (!ended && QFileInfo(shown).size() == 0 && clock.elapsed() < 60000)
        ended = run.p.waitForFinished(20);
    const bool announced = QFileInfo(shown).size() > 0;
    // waitForFinished also returns false for a process that is no longer running, so the state is
    // asked as well.
    ended = ended || run.p.state() == QProcess::NotRunning;
    // Ending the child here is the normal course: a program that passes keeps its window open and
    // would not stop by itself.
    if (!ended) {
        run.p.kill();
        run.p.waitForFinished(10000);
    }
    // Read once the program is gone: all it wrote before it said its window was up.
    const QString err = run.errors();
    // An early end is reported before a missing window, so the failure shows the program's own
    // stderr instead of a timeout.
    QVERIFY2(!ended, qPrintable(err));
    QVERIFY2(announced, qPrintable(QStringLiteral("no window shown within a minute: ") + err));
    // Broader than the refusal text checked below: any stderr output naming "權限" fails the test,
    // even with the window up.
    QVERIFY2(!err.contains(QStringLiteral("引數錯誤")) && !err.contains(QStringLiteral("權限")), qPrintable(err));
}

void CheckRefusedWithoutRight(const QString& program, const QString& area, const QString& detailRights)
{
    TempDataFolder data;
    ProgramRun run(data);
    // The area flag is still '1' here, so only detailRights can bring about the refusal.
    startWithRights(run, data, program, area, detailRights);
    QVERIFY(run.p.waitForFinished(30000));
    QCOMPARE(run.p.exitCode(), 1);
    const QString err = run.errors();
    QVERIFY2(err.contains(QStringLiteral("你的權限無法使用該項功能!")), qPrintable(err));
}

} // namespace testing
