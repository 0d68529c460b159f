// Makes a fresh, empty database: a new file for a data folder, or the tables of a new
// database on a shop's server.
//   orvane-createdb <path of Orvane.mdb>
//   orvane-createdb --server <host> <port> <database> <role>
//       the password is the database password setting: ORVANE_DB_PASSWORD, else kvor7158;
//       with --password-stdin the first line of standard input instead
//   add --check to run every view once after loading
//   orvane-createdb --sign-in [--password-stdin] --server <host> <port> <database> <role>
//       only signs in, as a program of the suite would: nothing is created; a refusal is
//       said in the suite's words (the server's own text after it)
#include "schema/schema.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

int checkViews(const QString& cs)
{
    db::Connection c = db::Connection::open(cs);
    int bad = 0;
    const QStringList views = c.views();
    for (const QString& v : views) {
        try {
            c.query(QStringLiteral("select * from %1 limit 1").arg(db::Connection::quoteIdentifier(v)));
        } catch (const db::Error& e) {
            std::fprintf(stderr, "view %s: %s\n", qPrintable(v), qPrintable(e.message()));
            ++bad;
        }
    }
    std::printf("%lld tables, %lld views, %d problems\n", qlonglong(c.tables().size()), qlonglong(views.size()), bad);
    return bad ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    const bool signInOnly = args.removeAll(QStringLiteral("--sign-in")) > 0;
    const bool passwordOnInput = args.removeAll(QStringLiteral("--password-stdin")) > 0;
    const bool server = !args.isEmpty() && args[0] == QLatin1String("--server");
    // An option it does not know (--help, a misspelt --check) is no file name to create.
    const bool unknownOption = std::any_of(args.cbegin() + (server ? 1 : 0), args.cend(),
                                           [](const QString& a) { return a.startsWith(u'-'); });
    QString cs;
    if (!unknownOption && server && args.size() == 5) {
        QString password;
        if (!schema::toolPassword(passwordOnInput, &password)) {
            std::fprintf(stderr, "standard input cannot be read\n");
            return 2;
        }
        cs = db::serverConnectionString({args[1], args[2], args[3], args[4], QString()}, password);
    } else if (!unknownOption && !server && args.size() == 1 && !signInOnly) {
        const QString path = args[0];
        if (QFileInfo::exists(path)) {
            std::fprintf(stderr, "%s already exists; nothing done\n", qPrintable(path));
            return check ? checkViews(db::dataSourceEntry(path)) : 0;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        cs = db::dataSourceEntry(path);
    } else {
        std::fprintf(stderr, "usage: orvane-createdb [--check] <path of Orvane.mdb>\n"
                             "       orvane-createdb [--check | --sign-in] [--password-stdin] --server <host> <port> <database> <role>\n");
        return 2;
    }
    try {
        if (signInOnly) {
            db::Connection::open(cs).scalar(QStringLiteral("select 1"));
            std::printf("signed in to %s\n", qPrintable(db::describeDatabase(cs)));
            return 0;
        }
        schema::createDatabaseFor(cs);
        std::printf("created %s\n", qPrintable(db::describeDatabase(cs)));
        return check ? checkViews(cs) : 0;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        if (!e.detail().isEmpty())
            std::fprintf(stderr, "(%s)\n", qPrintable(e.detail()));
        return 1;
    }
}
