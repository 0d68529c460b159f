/*
 * Checks how a business program starts: building and reading its command line, finding the
 * database through the file DSN or Orvane.ini, and settling who is signed in. The first tests hand
 * texts and temporary folders to single functions; later ones run InitGlobals and ApplyCommandLine
 * over a fixture database. The last ones start LAUNCHEE as a child process and judge it by its
 * exit code and output. The global ctx, the startProgram hook and the environment variables
 * outlive a test, so tests set or clear the ones they depend on.
 */
#include "corefixture.h"

#include "shared/core/session/commandline.h"
#include "shared/core/exchange.h"
#include "shared/core/session/hooks.h"
#include "shared/core/session/security.h"
#include "shared/core/session/settings.h"
#include "shared/core/session/startup.h"

#include "platform/text/big5.h"
#include "shared/testing/silentserver.h"
#include "schema/version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace orvane;

namespace {

// Has no closing slash, while the data folders expected from it do: the slash is added by the code
// under test.
const QString kProgram = QStringLiteral("/opt/orvane");

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    MessageLog log;

    // Fills the two tables that sign-in reads, linked by the person's name: 使用者資料 for the rights
    // and 員工資料 for the employee code. The blanks around ' Y ' and ' E09 ' are deliberate, as both
    // values must be trimmed when read. 王小明 and 老闆 are administrators, 李四 is not.
    void addUsers(db::Connection& c)
    {
        c.exec(QStringLiteral(R"(insert into "使用者資料" ("使用者","管理者","製版作業權限") values ('王小明',' Y ','1'),
                                ('李四','N','2'), ('老闆','Y','1'))"));
        c.exec(QStringLiteral(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'), ('E02','李四'),
                                (' E09 ','老闆'))"));
    }

private slots:
    // Installed anew for each test function and data row, so the boxes a test counts are its own.
    void init() { log.install(); }

    // ---- the command line

    void parseCommandLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::newRow("administrator") << QStringLiteral("-qtz5081 -AD=王小明 -NAME=王小明 -ID=E01") << true
                                       << QStringLiteral("王小明") << QStringLiteral("王小明") << QStringLiteral("E01");
        QTest::newRow("no administrator") << QStringLiteral("-qtz5081 -AD= -NAME=李四 -ID=E02") << true << QString()
                                          << QStringLiteral("李四") << QStringLiteral("E02");
        QTest::newRow("empty employee code") << QStringLiteral("-qtz5081 -AD= -NAME=李四 -ID=") << true << QString()
                                             << QStringLiteral("李四") << QString();
        QTest::newRow("token inside a word") << QStringLiteral("x-qtz5081y -AD= -NAME=李四 -ID=E02") << true << QString()
                                             << QStringLiteral("李四") << QStringLiteral("E02");
        // The token is matched by exact case. Without it nothing else is read, so user and code
        // stay empty although the line carries both.
        QTest::newRow("token in other case") << QStringLiteral("-QTZ5081 -AD= -NAME=李四 -ID=E02") << false << QString()
                                             << QString() << QString();
        // A value ends at the next marker, not at a blank, so "Wang Da" stays whole. The blank
        // before that marker and those at the end of the line are dropped.
        QTest::newRow("blanks inside names, trailing blank lost")
            << QStringLiteral("  -qtz5081 -AD=Wang Da -NAME=Wang Da -ID=E 01  ") << true << QStringLiteral("Wang Da")
            << QStringLiteral("Wang Da") << QStringLiteral("E 01");
        QTest::newRow("no -NAME= leaves all empty") << QStringLiteral("-qtz5081 -AD=王小明 -ID=E01") << true << QString()
                                                   << QString() << QString();
        // The user runs from -NAME= to -ID=, so without -ID= it has no end and stays empty. The
        // administrator lies between -AD= and -NAME= and is still read.
        QTest::newRow("no -ID cuts the administrator only")
            << QStringLiteral("-qtz5081 -AD=王小明 -NAME=王小明") << true << QStringLiteral("王小明") << QString() << QString();
        // With -AD= behind -NAME=, user and code come back empty too, although -NAME= and -ID= are
        // both there and in order.
        QTest::newRow("markers out of order") << QStringLiteral("-qtz5081 -NAME=李四 -AD= -ID=E02") << true << QString()
                                              << QString() << QString();
        // The administrator then begins at index 3, which is -1 for "not found" plus the four
        // characters of -AD=. From "-qtz5081" that leaves "z5081". User and code do not depend on
        // -AD= and are read as usual.
        QTest::newRow("no -AD= reads from the start")
            << QStringLiteral("-qtz5081 -NAME=李四 -ID=E02") << true << QStringLiteral("z5081") << QStringLiteral("李四")
            << QStringLiteral("E02");
        QTest::newRow("empty") << QString() << false << QString() << QString() << QString();
    }
    void parseCommandLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, token);
        QFETCH(QString, admin);
        QFETCH(QString, user);
        QFETCH(QString, code);
        const CommandLineValues v = ParseCommandLine(text);
        QCOMPARE(v.tokenFound, token);
        QCOMPARE(v.admin, admin);
        QCOMPARE(v.user, user);
        QCOMPARE(v.employeeCode, code);
    }

    void launchArgumentsReadBack()
    {
        // The builder and the parser must agree on one format, so the result is read back below.
        // The blank in the folder stays as it is, and the extension is dropped: Phrasebook.EXE
        // becomes Phrasebook.
        const LaunchCommand cmd = BuildLaunchArguments(QStringLiteral("/opt/my programs"), QStringLiteral("Phrasebook.EXE"),
                                                       QString(), QStringLiteral("Wang Da"), QStringLiteral("E01"));
        QCOMPARE(cmd.program, QStringLiteral("/opt/my programs/Phrasebook"));
        // "-NAME=Wang Da" is one element of the list. Joined with blanks it looks like two words,
        // and only the markers tell the parser where the name ends.
        QCOMPARE(cmd.arguments.join(u' '), QStringLiteral("-qtz5081 -AD= -NAME=Wang Da -ID=E01"));
        const CommandLineValues v = ParseCommandLine(cmd.arguments.join(u' '));
        QVERIFY(v.tokenFound);
        QCOMPARE(v.user, QStringLiteral("Wang Da"));
        QCOMPARE(v.employeeCode, QStringLiteral("E01"));
        // A folder that already ends in a slash gets no second one. The extension goes in small
        // letters as well, and a name without one stays as it is.
        QCOMPARE(ProgramPath(QStringLiteral("/"), QStringLiteral("listprices.exe")), QStringLiteral("/listprices"));
        QCOMPARE(ProgramPath(kProgram, QStringLiteral("Clientbook")), QStringLiteral("/opt/orvane/Clientbook"));
    }

    void runProgram()
    {
        QTemporaryDir programs;
        // An empty file is enough, because the hook below stands in for the real start. It has to
        // exist, though: RunProgram refuses a missing program before it calls the hook, as Nothere
        // shows.
        QFile f(programs.filePath(QStringLiteral("Phrasebook")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // RunProgram is given only a program name. It takes the folder from this variable and the
        // identity from the global ctx, so both are set before the call.
        qputenv("ORVANE_PROGRAM_DIR", programs.path().toUtf8());
        ctx.CurrentAdmin = QString();
        ctx.CurrentUser = QStringLiteral("李四");
        ctx.CurrentEmployeeCode = QStringLiteral("E02");
        QString started;
        QStringList args;
        // The hook belongs to the whole process, and the lambda refers to the locals started and
        // args. It has to be put back before they go out of scope, or a later start would write
        // into dead variables.
        const StartProgramHook saved = startProgram;
        startProgram = [&](const QString& p, const QStringList& a, QString*) {
            started = p;
            args = a;
            return true;
        };
        QVERIFY(RunProgram(QStringLiteral("Phrasebook.EXE")));
        QCOMPARE(started, programs.filePath(QStringLiteral("Phrasebook")));
        QCOMPARE(args, QStringList({QStringLiteral("-qtz5081"), QStringLiteral("-AD="), QStringLiteral("-NAME=李四"),
                                    QStringLiteral("-ID=E02")}));
        QVERIFY(log.boxes.empty());

        // Cleared so that an empty value afterwards proves the hook was not called.
        started.clear();
        QVERIFY(!RunProgram(QStringLiteral("Nothere.EXE")));
        QVERIFY(started.isEmpty());
        QCOMPARE(log.boxes.size(), size_t(1));
        QCOMPARE(log.boxes[0].title, QStringLiteral("錯誤"));
        QCOMPARE(log.boxes[0].icon, MessageIcon::Exclamation);
        QVERIFY(log.boxes[0].text.contains(QStringLiteral("Nothere")));
        startProgram = saved;
        qunsetenv("ORVANE_PROGRAM_DIR");
    }

    // ---- the file DSN

    void readDsn_data()
    {
        // The data folder comes from DBQ only if Site is exactly "C" and DBQ names Orvane.mdb, in
        // that spelling, within a folder. Otherwise it falls back to the program folder with a
        // closing slash. The site is reported as read even where the folder falls back.
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("dataFolder");
        const QString own = QStringLiteral("/opt/orvane/");
        QTest::newRow("no file") << kProgram << false << QString() << QString() << own;
        QTest::newRow("empty file") << kProgram << true << QString() << QString() << own;
        // An apostrophe at the very start switches the whole text off: Site=C three lines down is
        // not read either, so the site is empty.
        QTest::newRow("switched off") << kProgram << true << QStringLiteral("'[ODBC]\r\nDBQ=/srv/data/Orvane.mdb\r\nSite=C\r\n")
                                      << QString() << own;
        QTest::newRow("server") << kProgram << true << QStringLiteral("DBQ=/srv/data/Orvane.mdb\r\nSite=S\r\n")
                                << QStringLiteral("S") << own;
        QTest::newRow("lower-case c is no workstation") << kProgram << true
                                                        << QStringLiteral("DBQ=/srv/data/Orvane.mdb\r\nSite=c\r\n")
                                                        << QStringLiteral("c") << own;
        QTest::newRow("workstation on a share") << kProgram << true
                                                << QStringLiteral("[ODBC]\r\nDBQ=//server/share/data/Orvane.mdb\r\nSite=C\r\n")
                                                << QStringLiteral("C") << QStringLiteral("//server/share/data/");
        QTest::newRow("another file name") << kProgram << true << QStringLiteral("DBQ=/srv/data/Other.mdb\r\nSite=C\r\n")
                                           << QStringLiteral("C") << own;
        QTest::newRow("name in another case") << kProgram << true << QStringLiteral("DBQ=/srv/data/orvane.mdb\r\nSite=C\r\n")
                                              << QStringLiteral("C") << own;
        QTest::newRow("no folder before the name") << kProgram << true << QStringLiteral("DBQ=Orvane.mdb\r\nSite=C\r\n")
                                                   << QStringLiteral("C") << own;
        QTest::newRow("no DBQ") << kProgram << true << QStringLiteral("[ODBC]\r\nSite=C\r\n") << QStringLiteral("C") << own;
        // The text ends right after the equals sign, with no value and no line end. That must read
        // as an empty site, and since this is not "C", the valid DBQ is not used.
        QTest::newRow("Site= at the very end") << kProgram << true << QStringLiteral("DBQ=/srv/data/Orvane.mdb\r\nSite=")
                                               << QString() << own;
        // The search for Orvane.mdb must stop at the end of the DBQ line. Going on into DefaultDir
        // would take a folder that DBQ does not name.
        QTest::newRow("database name on a later line does not count")
            << kProgram << true << QStringLiteral("DBQ=/srv/a/Other.mdb\r\nDefaultDir=/srv/b/Orvane.mdb\r\nSite=C\r\n")
            << QStringLiteral("C") << own;
        // The root already ends in a slash, so the result is "/" and not "//".
        QTest::newRow("program folder at the root") << QStringLiteral("/") << false << QString() << QString()
                                                    << QStringLiteral("/");
        QTest::newRow("chinese folder") << kProgram << true << QStringLiteral("DBQ=/srv/資料/Orvane.mdb\r\nSite=C\r\n")
                                        << QStringLiteral("C") << QStringLiteral("/srv/資料/");
    }
    void readDsn()
    {
        QFETCH(QString, programFolder);
        QFETCH(bool, exists);
        QFETCH(QString, text);
        QFETCH(QString, site);
        QFETCH(QString, dataFolder);
        // std::nullopt stands for a file that is not there, an empty text for a file with nothing
        // in it. As the parser takes the text and not a path, the rows need no files on disk.
        const DsnSettings s = ParseDsnText(exists ? std::optional<QString>(text) : std::nullopt, programFolder);
        QCOMPARE(s.SiteKind, site);
        QCOMPARE(s.DataFolder, dataFolder);
    }

    void dsnFileRoundTrip()
    {
        QTemporaryDir programs;
        // No DSN has been written yet; reading still gives usable settings, with the program
        // folder as the data folder.
        QVERIFY(ReadDsnFile(programs.path()).DataFolder == programs.path() + u'/');
        // Chinese characters and a blank in the path: the file is kept in Big5, so the folder has
        // to come through encoding and decoding unchanged.
        const QString data = QStringLiteral("/srv/共用 資料/");
        QVERIFY(WriteDsnFile(programs.path(), data));
        const DsnSettings s = ReadDsnFile(programs.path());
        QCOMPARE(s.SiteKind, QStringLiteral("C"));
        QCOMPARE(s.DataFolder, data);
        const std::optional<QString> written = text::readBig5File(programs.filePath(QStringLiteral("Orvane.DSN")));
        QVERIFY(written);
        const QStringList lines = written->split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 15); // fourteen lines, each ended by CR LF
        QCOMPARE(lines[0], QStringLiteral("[ODBC]"));
        QCOMPARE(lines[11], QStringLiteral("DefaultDir=/srv/共用 資料/Orvane.mdb"));
        QCOMPARE(lines[12], QStringLiteral("DBQ=/srv/共用 資料/Orvane.mdb"));
        QCOMPARE(lines[13], QStringLiteral("Site=C"));
        // The folder is not created on the way: the write fails and reports it by returning false.
        QVERIFY(!WriteDsnFile(programs.filePath(QStringLiteral("missing/folder")), data));
    }

    void connectionString()
    {
        // The folder is passed with its closing slash, the form in which DsnSettings holds
        // DataFolder, and the file name follows it directly.
        QCOMPARE(BuildConnectionString(QStringLiteral("secret"), QStringLiteral("//server/share/")),
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=secret;"
                                "Data Source=//server/share/Orvane.mdb"));
        // dataSourceOf is the way back: it takes the file's path out of the connection string
        // again.
        QCOMPARE(db::dataSourceOf(BuildConnectionString(QStringLiteral("x"), QStringLiteral("/d/"))),
                 QStringLiteral("/d/Orvane.mdb"));
    }

    // A data folder with a ";" in its name: the connection string keeps its path whole.
    void dataFolderWithASemicolon()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("shop;v2")));
        const QString folder = root.filePath(QStringLiteral("shop;v2")) + u'/';
        const QString cs = BuildConnectionString(QStringLiteral("pw"), folder);
        QCOMPARE(db::dataSourceOf(cs), folder + QStringLiteral("Orvane.mdb"));
        // The file is made through its plain path, written through the connection string and
        // counted through the plain path again. A count of 1 shows that both ways lead to the same
        // file.
        db::Connection::create(folder + QStringLiteral("Orvane.mdb")).exec(QStringLiteral("create table t (x integer)"));
        db::Connection::open(cs).exec(QStringLiteral("insert into t values (1)"));
        QCOMPARE(db::Connection::openFile(folder + QStringLiteral("Orvane.mdb")).scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
        // A path cut at the semicolon would end in "shop" directly under root, and opening it
        // could leave a new file there. The empty list rules that out.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList());
        // Comes before root is destroyed, since QTemporaryDir then deletes the folder with the
        // database in it.
        db::Connection::dropKept(cs);
    }

    void databasePasswordSetting()
    {
        QTemporaryDir programs;
        // The variable wins over the other sources, so a value set outside the test would hide
        // them. The checks then climb from the weakest source to the strongest: the built-in
        // default, Orvane.ini, the environment.
        qunsetenv("ORVANE_DB_PASSWORD");
        QCOMPARE(DbPasswordSetting(programs.path()), QStringLiteral("kvor7158"));
        QFile ini(programs.filePath(QStringLiteral("Orvane.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\nPassword=fromfile\n");
        ini.close();
        QCOMPARE(DbPasswordSetting(programs.path()), QStringLiteral("fromfile"));
        // Orvane.ini still holds its own password at this point, so the result shows which of the
        // two wins.
        qputenv("ORVANE_DB_PASSWORD", "fromenv");
        QCOMPARE(DbPasswordSetting(programs.path()), QStringLiteral("fromenv"));
        qunsetenv("ORVANE_DB_PASSWORD");
    }

    // Orvane.ini's password as the shop wrote it; a quoted one as it always read.
    void databasePasswordAsWritten_data()
    {
        // Semicolon, comma and backslash have a meaning of their own in the INI format of
        // QSettings. In a password they are plain characters and must all come through.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("password");
        QTest::newRow("semicolon") << QByteArray("[Database]\nPassword=pw;x\n") << "pw;x";
        QTest::newRow("comma") << QByteArray("[Database]\nPassword=a,b\n") << "a,b";
        // Blanks around the equals sign and at the end of the line are dropped, as is the CR. The
        // blank between c and d belongs to the password and stays.
        QTest::newRow("both, a blank, CRLF") << QByteArray("[Database]\r\nPassword = a,b;c d \r\n") << "a,b;c d";
        QTest::newRow("backslash") << QByteArray("[Database]\nPassword=a\\b\n") << "a\\b";
        QTest::newRow("Chinese") << QByteArray("[Database]\nPassword=王小明;密碼\n") << "王小明;密碼";
        // The surrounding quotes are taken off; the comma and the semicolon between them remain.
        QTest::newRow("quoted") << QByteArray("[Database]\nPassword=\"a,b;c\"\n") << "a,b;c";
        // A Password key counts only under [Database]. That group has none here, so the built-in
        // default applies and not the value from [Other].
        QTest::newRow("another group's key") << QByteArray("[Other]\nPassword=x;y\n[Database]\nEngine=postgresql\n")
                                             << "kvor7158";
    }
    void databasePasswordAsWritten()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, password);
        QTemporaryDir programs;
        // If it were set, the variable would win over the file and each row would compare the
        // wrong source.
        qunsetenv("ORVANE_DB_PASSWORD");
        QFile f(programs.filePath(QStringLiteral("Orvane.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        f.close();
        QCOMPARE(DbPasswordSetting(programs.path()), password);
    }

    void databaseServerSetting()
    {
        QTemporaryDir programs;
        QCOMPARE(DatabaseServerSetting(programs.path()).used(), false); // no Orvane.ini: the file
        QFile ini(programs.filePath(QStringLiteral("Orvane.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The engine is recognised in any case: "PostgreSQL" here, "postgresql" in other tests.
        // Database name and user are left out so that their defaults show below.
        ini.write("[Database]\nEngine=PostgreSQL\nHost=db.shop\nPort=5433\nPassword=pw;x\n");
        ini.close();
        qunsetenv("ORVANE_DB_PASSWORD");
        SignInContext c;
        // The command line and the ticket are empty, because only the server settings matter here.
        InitGlobals(c, programs.path(), QString(), QString());
        QVERIFY(c.DatabaseServer.used());
        QCOMPARE(c.DatabaseServer.Name, QStringLiteral("orvane")); // the defaults
        QCOMPARE(c.DatabaseServer.User, QStringLiteral("orvane"));
        QVERIFY(!db::isFileDatabase(c.ConnectionString));
        QCOMPARE(db::describeDatabase(c.ConnectionString), QStringLiteral("PostgreSQL db.shop:5433/orvane"));
        // A ";" of the password cannot end its key early: it travels encoded.
        QVERIFY(!c.ConnectionString.contains(QStringLiteral("pw;x")));
        // The description carries engine, host, port and database name, and the password must not
        // appear in it.
        QVERIFY(!db::describeDatabase(c.ConnectionString).contains(QStringLiteral("pw")));
        // Any other engine is the embedded file.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Opening with WriteOnly has emptied the file, so nothing of the server settings is left.
        // The Host line stays in to show that it has no effect without the server engine.
        ini.write("[Database]\nEngine=sqlite\nHost=db.shop\n");
        ini.close();
        QVERIFY(!DatabaseServerSetting(programs.path()).used());
    }

    // An Orvane.ini that cannot be used as it stands is said as such, naming the file and
    // the setting, instead of reading as no setting (the file beside the programs) or as a
    // server that does not answer.
    void unusableSettingsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said"); // a part of the box's text; empty: no box
        const QString server = QStringLiteral("[Database]\r\nEngine=postgresql\r\nHost=db.shop\r\nPort=5433\r\n");
        // The UTF-16 texts are put together byte by byte, starting with the mark. Little-endian
        // takes the low byte of each character first, big-endian the high byte: "[" is 0x5B, so it
        // becomes 5B 00 in the one and 00 5B in the other.
        QByteArray le("\xff\xfe");
        for (QChar ch : server)
            le.append(char(ch.unicode() & 0xff)).append(char(ch.unicode() >> 8));
        QByteArray be("\xfe\xff");
        for (QChar ch : server)
            be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xff));
        QTest::newRow("UTF-16, little-endian") << le << "Unicode（UTF-16）";
        QTest::newRow("UTF-16, big-endian") << be << "Unicode（UTF-16）";
        // Cuts off the two bytes of the mark, so the encoding has to be recognised from the text
        // itself.
        QTest::newRow("UTF-16 without its mark") << le.mid(2) << "Unicode（UTF-16）";
        QTest::newRow("Port=abc") << QByteArray("[Database]\nEngine=postgresql\nPort=abc\n") << "Port 設定「abc」";
        // Too large for a 32-bit integer. It must be refused as written and not wrap round to some
        // other port.
        QTest::newRow("Port=99999999999") << QByteArray("[Database]\nEngine=postgresql\nPort=99999999999\n")
                                          << "Port 設定「99999999999」";
        // A valid number but no port one can connect to, so it is refused just like text.
        QTest::newRow("Port=0") << QByteArray("[Database]\nEngine=postgresql\nPort=0\n") << "Port 設定「0」";
        QTest::newRow("Port=5433") << server.toUtf8() << "";
        QTest::newRow("no Port") << QByteArray("[Database]\nEngine=postgresql\n") << "";
        // The three bytes of the UTF-8 mark stand before [Database]. They must neither hide the
        // group nor be taken for the mark of UTF-16.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf[Database]\nEngine=postgresql\nPort=5432\n") << "";
        // Port is judged only when a server engine uses it; with the embedded file, "abc" does no
        // harm.
        QTest::newRow("the file's Port unused") << QByteArray("[Database]\nEngine=sqlite\nPort=abc\n") << "";
    }

    void unusableSettingsAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        QTemporaryDir programs;
        QFile ini(programs.filePath(QStringLiteral("Orvane.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(text);
        ini.close();
        // The function returns true when it has refused the settings, so true is expected exactly
        // for the rows that name a text for the box.
        QCOMPARE(RefusedUnusableSettings(programs.path(), QStringLiteral("製版作業")), !said.isEmpty());
        if (said.isEmpty()) {
            QVERIFY(log.boxes.empty());
            return;
        }
        QCOMPARE(log.boxes.size(), size_t(1));
        QVERIFY2(log.boxes[0].text.contains(said), qPrintable(log.boxes[0].text));
        // The box shows the path in the platform's own spelling. On Windows a comparison with Qt's
        // forward slashes would fail.
        QVERIFY(log.boxes[0].text.contains(QDir::toNativeSeparators(ini.fileName())));
        QCOMPARE(log.boxes[0].title, QStringLiteral("製版作業"));
        QCOMPARE(log.boxes[0].icon, MessageIcon::Critical);
    }

    void computerName()
    {
        // The name differs from machine to machine, so only a rule can be checked: no NUL
        // character in it, as there would be if a fixed-size buffer were taken over whole.
        QVERIFY(!ReadComputerName().contains(QChar(0)));
    }

    // ---- the start-up over a database

    void startUpWithTicket()
    {
        CoreFixture f;
        db::Connection c = f.open();
        addUsers(c);
        QTemporaryDir programs;
        // Leads from the program folder to the fixture's database: the DSN written here has
        // Site=C, so the start-up takes its data folder from DBQ.
        QVERIFY(WriteDsnFile(programs.path(), f.dataFolder));
        // No time is given, because InitGlobals takes none either and judges the ticket by the
        // present. One minted for a fixed past date would have expired.
        const QString ticket = MintTicket(c, QStringLiteral("王小明"));

        SignInContext s;
        // -ID= is left empty on purpose, so the employee code expected below can come only from
        // the database.
        InitGlobals(s, programs.path(), QStringLiteral("-qtz5081 -AD=王小明 -NAME=王小明 -ID="), ticket);
        // Being started with a valid ticket and having signed in are kept apart: the ticket sets
        // LaunchAccepted and leaves LoginAccepted false.
        QVERIFY(!s.LoginAccepted);
        QCOMPARE(s.DbPassword, QStringLiteral("kvor7158"));
        QCOMPARE(s.SiteKind, QStringLiteral("C"));
        QCOMPARE(s.DataFolder, f.dataFolder);
        QCOMPARE(db::dataSourceOf(s.ConnectionString), f.dbPath);
        QVERIFY(s.LaunchAccepted);
        QCOMPARE(s.CurrentUser, QStringLiteral("王小明"));
        QCOMPARE(s.CurrentAdmin, QStringLiteral("王小明")); // 管理者 " Y " counts once trimmed
        QCOMPARE(s.CurrentEmployeeCode, QStringLiteral("E01")); // filled by the rights loader
        QCOMPARE(s.AreaRight[0], QStringLiteral("1"));
        QVERIFY(log.boxes.empty());
    }

    void identityNeedsTheTicket_data()
    {
        // There are two outcomes. If the token is present and the ticket belongs to the user named
        // on the line, that user becomes the current one. Otherwise the launch is not accepted and
        // the default administrator is loaded in place of the name on the line.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ticketUser"); // "" = no ticket at all
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("admin");
        QTest::newRow("valid") << QStringLiteral("-qtz5081 -AD= -NAME=李四 -ID=E02") << QStringLiteral("李四") << true
                               << QStringLiteral("李四") << QString();
        QTest::newRow("forged user") << QStringLiteral("-qtz5081 -AD=王小明 -NAME=王小明 -ID=E01") << QStringLiteral("李四")
                                     << false << QStringLiteral("老闆") << QStringLiteral("老闆");
        QTest::newRow("no ticket") << QStringLiteral("-qtz5081 -AD= -NAME=李四 -ID=E02") << QString() << false
                                   << QStringLiteral("老闆") << QStringLiteral("老闆");
        QTest::newRow("no token") << QStringLiteral("-AD= -NAME=李四 -ID=E02") << QStringLiteral("李四") << false
                                  << QStringLiteral("老闆") << QStringLiteral("老闆");
        // The administrator on the line is only a claim, checked against 使用者資料. 李四 has N there, so
        // the start is accepted but the administrator stays empty.
        QTest::newRow("administrator claimed by a non-administrator")
            << QStringLiteral("-qtz5081 -AD=李四 -NAME=李四 -ID=E02") << QStringLiteral("李四") << true
            << QStringLiteral("李四") << QString();
        // 老闆 is an administrator, but not the user this ticket was minted for. The claim is
        // dropped and 李四 starts without it.
        QTest::newRow("administrator name of another user")
            << QStringLiteral("-qtz5081 -AD=老闆 -NAME=李四 -ID=E02") << QStringLiteral("李四") << true
            << QStringLiteral("李四") << QString();
    }
    void identityNeedsTheTicket()
    {
        QFETCH(QString, line);
        QFETCH(QString, ticketUser);
        QFETCH(bool, accepted);
        QFETCH(QString, user);
        QFETCH(QString, admin);
        CoreFixture f;
        db::Connection c = f.open();
        addUsers(c);
        c.exec(QStringLiteral(R"(delete from "使用者資料" where "使用者" = '王小明')")); // 老闆 is the default admin
        const QString ticket = ticketUser.isEmpty() ? QString() : MintTicket(c, ticketUser);
        SignInContext s = f.context();
        // Called directly on a context from the fixture, so this test needs neither a DSN file nor
        // an Orvane.ini.
        ApplyCommandLine(s, line, ticket);
        QCOMPARE(s.LaunchAccepted, accepted);
        QCOMPARE(s.CurrentUser, user);
        QCOMPARE(s.CurrentAdmin, admin);
        if (!accepted)
            QCOMPARE(s.CurrentEmployeeCode, QStringLiteral("E09")); // the default admin's, trimmed
        // A launch that is not accepted stays silent at this level. The message about wrong
        // arguments comes from the started program, as startedProgram checks.
        QVERIFY(log.boxes.empty());
    }

    void defaultAdminWithoutAdministrator()
    {
        CoreFixture f;
        SignInContext s = f.context();
        // The fixture has no users, as addUsers is not called, so no administrator can be found.
        // The old name shows that LoadDefaultAdmin then clears the identity and does not keep the
        // one from before.
        s.CurrentUser = QStringLiteral("stale");
        LoadDefaultAdmin(s);
        QVERIFY(s.CurrentUser.isEmpty());
        QVERIFY(s.CurrentAdmin.isEmpty());
        QVERIFY(s.CurrentEmployeeCode.isEmpty());
        QVERIFY(log.boxes.empty());
    }

    void unreachableDatabase()
    {
        SignInContext s;
        s.ConnectionString = BuildConnectionString(QStringLiteral("pw"), QStringLiteral("/nonexistent/folder/"));
        // The line has its token but there is no ticket, so the default administrator is wanted.
        // Looking that name up needs the database, and its failure must give one box, not one for
        // each step.
        ApplyCommandLine(s, QStringLiteral("-qtz5081 -AD= -NAME=李四 -ID=E02"), QString());
        QVERIFY(!s.LaunchAccepted);
        QCOMPARE(log.boxes.size(), size_t(1));
        QCOMPARE(log.boxes[0].title, QStringLiteral("取得管理者名稱錯誤"));
        QCOMPARE(log.boxes[0].icon, MessageIcon::Critical);
    }

    void gridColors()
    {
        SetGridColors();
        QCOMPARE(GridColorBackdrop, QString::number(0xC0C000));
        // Colours are decimal strings of three bytes, lowest first, the layout of a Windows
        // COLORREF. The cells come to 253 + 65024 + 15663104 = 15728381.
        QCOMPARE(GridColorCells, QString::number(253 + 256 * 254 + 65536 * 239));
        QCOMPARE(GridColorHeaderBack, QString::number(65536 * 217));
        QCOMPARE(GridColorHeaderText, QString::number(0xFFFFFF));
        QCOMPARE(GridColorSelBack, QString::number(62 + 256 * 139 + 65536 * 255));
        QCOMPARE(GridColorSelText, QString::number(0xFFFFFF));
        QCOMPARE(GridColorAccent, QString::number(255 + 256 * 74 + 65536 * 74));
    }

    // ---- a business program started as a process

    void startedProgram_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("ticketUser");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("version");     // the database's, 0 for as made
        QTest::addColumn<QString>("refusal"); // what a refused start shows
        // Four separate arguments, as a process receives them. The program has to put them
        // together before it can look for the markers.
        const QStringList accepted = {QStringLiteral("-qtz5081"), QStringLiteral("-AD="), QStringLiteral("-NAME=李四"),
                                      QStringLiteral("-ID=E02")};
        const QString badArguments = QStringLiteral("錯誤: 引數錯誤");
        QTest::newRow("accepted") << accepted << QStringLiteral("李四") << true << 0 << QString();
        QTest::newRow("no arguments") << QStringList() << QStringLiteral("李四") << false << 0 << badArguments;
        QTest::newRow("forged user") << QStringList({QStringLiteral("-qtz5081"), QStringLiteral("-AD=王小明"),
                                                     QStringLiteral("-NAME=王小明"), QStringLiteral("-ID=E01")})
                                     << QStringLiteral("李四") << false << 0 << badArguments;
        // Under the program's own title.
        QTest::newRow("a newer database") << accepted << QStringLiteral("李四") << false << schema::knownVersion() + 1
                                          << QStringLiteral("tst_core_launchee: 資料庫版本較新，請更新程式。");
    }
    void startedProgram()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, ticketUser);
        QFETCH(bool, shown);
        QFETCH(int, version);
        QFETCH(QString, refusal);
        CoreFixture f;
        db::Connection c = f.open();
        addUsers(c);
        // 0 leaves the version as the fixture made it. The row for a newer database uses
        // knownVersion() + 1, so it stays one step ahead whenever the schema moves on.
        if (version)
            c.exec(QStringLiteral("update %1 set %2 = ?").arg(db::q(schema::kVersionTable), db::q(QStringLiteral("版本"))),
                   {version});
        QTemporaryDir programs;
        QVERIFY(WriteDsnFile(programs.path(), f.dataFolder));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets its program folder and ticket through its own copy of the environment;
        // the variables of this process are left as they are.
        env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), programs.path());
        env.insert(QStringLiteral("ORVANE_TICKET"), MintTicket(c, ticketUser));
        // The offscreen platform lets a Qt program with windows run on a machine without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LAUNCHEE), args);
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (shown) {
            QCOMPARE(p.exitCode(), 0);
            // User, administrator and employee code, separated by bars. The middle one is empty
            // because 李四 is not an administrator.
            QCOMPARE(out.trimmed(), QStringLiteral("shown 李四||E02"));
            QVERIFY2(!err.contains(QStringLiteral("引數錯誤")), qPrintable(err));
        } else {
            QCOMPARE(p.exitCode(), 1);
            // Nothing on standard output means that a refused start did not get as far as the
            // "shown" line. Its message goes to standard error, checked next.
            QVERIFY2(out.isEmpty(), qPrintable(out));
            QVERIFY2(err.contains(refusal), qPrintable(err));
        }
    }

    // A server that takes the connection and never answers: the start waits for it once,
    // says so once under the program's title and ends.
    void silentServerIsWaitedForOnce()
    {
        testing::SilentServer server;
        // Port 0 would mean that nothing is listening. The child would then be turned away at once
        // and the waiting would not be tested.
        QVERIFY(server.port());
        QTemporaryDir programs;
        QFile ini(programs.filePath(QStringLiteral("Orvane.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(server.settings());
        ini.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_PROGRAM_DIR"), programs.path());
        // This ticket was never minted. That makes no difference, as the server gives no answer by
        // which it could be checked.
        env.insert(QStringLiteral("ORVANE_TICKET"), QStringLiteral("t"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LAUNCHEE), {QStringLiteral("-qtz5081"), QStringLiteral("-AD="), QStringLiteral("-NAME=李四"),
                                           QStringLiteral("-ID=E02")});
        // Twice the limit used in startedProgram, because the child first has to sit out its own
        // wait for the server.
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(err.count(QStringLiteral("資料庫伺服器沒有回應")), 1);
        QVERIFY2(err.contains(QStringLiteral("tst_core_launchee: 資料庫伺服器沒有回應，這次的操作沒有完成")), qPrintable(err));
        // Without an answer the ticket cannot be confirmed, but that must not be reported as wrong
        // arguments on top of the server message.
        QVERIFY2(!err.contains(QStringLiteral("引數錯誤")), qPrintable(err));
        // A second connection would mean a second full wait for the user, even if only one message
        // came of it.
        QCOMPARE(server.connections(), 1);
    }
};

// A QCoreApplication is enough: MessageLog catches the message boxes in this process, and the
// program with a window runs as a child.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
