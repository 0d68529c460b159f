// orvane-gendata: a shop with realistic volumes, in a data folder or on a shop's server (to
// try the server with a full database). Run with --help for the forms.
#include "bench/common/benchshop.h"
#include "bench/datagen/datagen.h"
#include "bench/datagen/shopcheck.h"
#include "platform/db/db.h"
#include "schema/schema.h"
#include "shared/core/values/clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cmath>
#include <cstdio>

namespace {

// Printed on standard output for --help and on standard error after a refusal's reason. The text
// states defaults that live elsewhere: the 200,000 jobs are Volumes::jobs at scale 1, and the
// fallback name orvane is set in main. A change there has to be made here too.
const char* const kForms =
    "usage: orvane-gendata [--replace] [--today YYYY-MM-DD] [--check] <data folder> [scale]\n"
    "       orvane-gendata [--replace] [--today YYYY-MM-DD] [--check] --server [--host <host>] [--port <port>]\n"
    "                      [--database <name>] [--user <role>] [--password-stdin] [scale]\n"
    "Scale 1 is the shop of 200,000 jobs. Its today is the machine's date unless --today names\n"
    "one: the newest month is today's, in progress. --check makes nothing: it holds the database\n"
    "there against the programs' rules on that today and lists every kind of breach (exit 1 when\n"
    "there is one). A database that holds data already is left alone\n"
    "unless --replace is given, which makes it anew. The server's address defaults to PGHOST,\n"
    "PGPORT, PGDATABASE and PGUSER (else the database and role orvane); ORVANE_BENCH_ENGINE=\n"
    "postgresql (or ORVANE_TEST_ENGINE) stands for --server. The password is the database\n"
    "password setting: ORVANE_DB_PASSWORD, else kvor7158; with --password-stdin the first line\n"
    "of standard input instead.\n";

// Hands back the exit code, so a caller ends with one return statement. Code 2 marks a command
// line that was not understood, apart from the 1 of a breach or a database error.
int refuse(const QString& why)
{
    std::fprintf(stderr, "orvane-gendata: %s\n%s", qPrintable(why), kForms);
    return 2;
}

} // namespace

// The command line is checked in full before a connection string is made, so a mistyped argument
// ends the run before a database is touched.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption server(QStringLiteral("server"));
    const QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("port"));
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("name"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("role"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption todayOption(QStringLiteral("today"), QString(), QStringLiteral("date"));
    const QCommandLineOption check(QStringLiteral("check"));
    p.addOptions({help, replace, server, host, port, database, user, passwordStdin, todayOption, check});
    // parse() leaves the error to this program. process() would print Qt's own message and exit
    // with its own code.
    if (!p.parse(app.arguments()))
        return refuse(p.errorText());
    // Answered ahead of the argument checks, since --help comes without a data folder.
    if (p.isSet(help)) {
        std::printf("%s", kForms);
        return 0;
    }
    // The environment can choose the server as well, and then a lone positional argument is read
    // as the scale, not as a folder.
    const bool onServer = p.isSet(server) || benchtime::benchOnServer();
    QStringList args = p.positionalArguments();
    if (!onServer && (p.isSet(host) || p.isSet(port) || p.isSet(database) || p.isSet(user) || p.isSet(passwordStdin)))
        return refuse(QStringLiteral("--host, --port, --database, --user and --password-stdin go with --server"));
    // With a server the one optional argument is the scale; with a file the folder comes first and
    // the scale second. A folder given along with --server passes this count and is refused below,
    // as it does not read as a number.
    if (onServer ? args.size() > 1 : args.isEmpty() || args.size() > 2)
        return refuse(onServer ? QStringLiteral("the server needs no data folder") : QStringLiteral("a data folder, and at most a scale"));
    double scale = 1.0;
    if (args.size() == (onServer ? 1 : 2)) {
        bool ok = false;
        scale = args.last().toDouble(&ok);
        if (!ok || !std::isfinite(scale) || scale <= 0)
            return refuse(QStringLiteral("scale: a number above 0, not \"%1\"").arg(args.last()));
    }

    QDate today = orvane::Today();
    if (p.isSet(todayOption)) {
        // A text that is not an ISO date gives an invalid QDate. The bounds 2020 and 2100 are the
        // ROC years 109 and 189, so today's year has the three digits that the shop's numbers
        // begin with.
        today = QDate::fromString(p.value(todayOption), Qt::ISODate);
        if (!today.isValid() || today.year() < 2020 || today.year() > 2100)
            return refuse(QStringLiteral("--today: a date YYYY-MM-DD, not \"%1\"").arg(p.value(todayOption)));
    }

    QString cs;
    if (onServer) {
        QString password;
        if (!schema::toolPassword(p.isSet(passwordStdin), &password)) {
            std::fprintf(stderr, "standard input cannot be read\n");
            return 2;
        }
        db::ServerAddress a;
        // An option wins over its environment variable. Host and port stay empty when neither is
        // given. The default orvane of the next two stands in for an unset variable, not for one
        // set to an empty text.
        a.host = p.isSet(host) ? p.value(host) : qEnvironmentVariable("PGHOST");
        a.port = p.isSet(port) ? p.value(port) : qEnvironmentVariable("PGPORT");
        a.name = p.isSet(database) ? p.value(database) : qEnvironmentVariable("PGDATABASE", QStringLiteral("orvane"));
        a.user = p.isSet(user) ? p.value(user) : qEnvironmentVariable("PGUSER", QStringLiteral("orvane"));
        cs = db::serverConnectionString(a, password);
    } else {
        cs = db::dataSourceEntry(QDir(args.first()).filePath(QStringLiteral("Orvane.mdb")));
    }
    try {
        // The scale and --replace are accepted along with --check but have no effect on it.
        if (p.isSet(check)) {
            const std::vector<benchdata::Breach> breaches = benchdata::checkShop(cs, today);
            std::printf("%s: %d kinds of breach on %s\n", qPrintable(db::describeDatabase(cs)), int(breaches.size()),
                        qPrintable(today.toString(Qt::ISODate)));
            if (!breaches.empty())
                std::printf("%s\n", qPrintable(benchdata::breachTable(breaches)));
            return breaches.empty() ? 0 : 1;
        }
        // The day is set on the scaled copy, so it holds whatever scaled() does with that field.
        benchdata::Volumes v = benchdata::Volumes().scaled(scale);
        v.today = today;
        benchdata::generateShop(cs, v, p.isSet(replace),
                                [](const QString& s) { std::printf("%s\n", qPrintable(s)); });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        if (!e.detail().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(e.detail()));
        return 1;
    }
    std::printf("filled %s\n", qPrintable(db::describeDatabase(cs)));
    return 0;
}
