/*
 * Turns the text of the file DSN into an install kind and a data folder, builds the connection
 * string from that folder, and writes the file anew. The overloads with parameters do the work;
 * those without take the program folder and ctx. ctx.DataFolder must be set, as ReadDsnFile()
 * does, before BuildConnectionString() or WriteDsnFile() runs. A data folder here ends with its
 * separator, because the database name is appended to it directly.
 */
#include "shared/core/session/dsn.h"

#include "shared/core/session/context.h"
#include "shared/core/session/settings.h"

#include "platform/db/db.h"
#include "platform/text/big5.h"

#include <QSaveFile>
#include <QSysInfo>

namespace orvane {

DsnSettings ParseDsnText(const std::optional<QString>& text, const QString& programFolder)
{
    DsnSettings r;
    const QString fallback = WithSeparator(programFolder);
    // A leading apostrophe makes the whole text count as missing; SiteKind then stays empty.
    if (!text || text->isEmpty() || text->startsWith(u'\'')) {
        r.DataFolder = fallback;
        return r;
    }
    const QString& t = *text;
    // The first match counts and case matters. One character is taken, so "Site=Client" also gives
    // "C".
    const qsizetype site = t.indexOf(QLatin1String("Site="));
    if (site >= 0)
        r.SiteKind = t.mid(site + 5, 1);
    QString folder;
    const qsizetype dbq = t.indexOf(QLatin1String("DBQ="));
    if (dbq >= 0) {
        // The value ends with its line: a database name further down belongs to another key.
        qsizetype end = t.indexOf(u'\n', dbq);
        if (end < 0)
            end = t.size();
        const QString value = t.mid(dbq + 4, end - dbq - 4);
        // "DBQ=D:\Data\Orvane.mdb" gives name = 8 and the folder "D:\Data\". A carriage return at
        // the end of the line falls away with the name.
        const qsizetype name = value.indexOf(QLatin1String(kDatabaseFileName));
        if (name < 0) {
            // SiteKind keeps what was read; only the folder falls back.
            r.DataFolder = fallback;
            return r;
        }
        folder = value.left(name);
    }
    // For a kind other than "C" the DBQ folder is ignored, even when one was found.
    r.DataFolder = r.SiteKind == QLatin1String("C") && !folder.isEmpty() ? folder : fallback;
    return r;
}

DsnSettings ReadDsnFile(const QString& programFolder)
{
    return ParseDsnText(text::readBig5File(WithSeparator(programFolder) + QLatin1String(kDsnFileName)), programFolder);
}

void ReadDsnFile()
{
    const DsnSettings s = ReadDsnFile(ProgramFolder());
    ctx.SiteKind = s.SiteKind;
    ctx.DataFolder = s.DataFolder;
}

QString BuildConnectionString(const QString& dbPassword, const QString& dataFolder)
{
    // The path is one value whatever it holds: a folder with a ";" in its name is quoted.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + dbPassword + u';'
           + db::dataSourceEntry(dataFolder + QLatin1String(kDatabaseFileName));
}

QString BuildConnectionString(const QString& dbPassword, const QString& dataFolder, const DatabaseServerSettings& server)
{
    if (!server.used())
        return BuildConnectionString(dbPassword, dataFolder);
    return db::serverConnectionString({server.Host, server.Port, server.Name, server.User, QString()}, dbPassword);
}

void BuildConnectionString()
{
    ctx.ConnectionString = BuildConnectionString(ctx.DbPassword, ctx.DataFolder, ctx.DatabaseServer);
}

// Of these lines ParseDsnText uses just DBQ= and Site=, and it gets the same folder back from
// them.
QString DsnFileText(const QString& dataFolder)
{
    const QString file = dataFolder + QLatin1String(kDatabaseFileName);
    const QStringList lines = {
        QStringLiteral("[ODBC]"),
        QStringLiteral("DRIVER=Microsoft Access Driver (*.mdb)"),
        QStringLiteral("UID=admin"),
        QStringLiteral("UserCommitSync=Yes"),
        QStringLiteral("Threads=3"),
        QStringLiteral("SafeTransactions=0"),
        QStringLiteral("PageTimeout=5"),
        QStringLiteral("MaxScanRows=8"),
        QStringLiteral("MaxBufferSize=2048"),
        QStringLiteral("FIL=MS Access"),
        QStringLiteral("DriverId=25"),
        QStringLiteral("DefaultDir=") + file,
        QStringLiteral("DBQ=") + file,
        QStringLiteral("Site=C"),
    };
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

bool WriteDsnFile(const QString& programFolder, const QString& dataFolder)
{
    QSaveFile f(WithSeparator(programFolder) + QLatin1String(kDsnFileName));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text::toBig5(DsnFileText(dataFolder));
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a short write
    // is cancelled before it can touch the old file.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool WriteDsnFile()
{
    return WriteDsnFile(ProgramFolder(), ctx.DataFolder);
}

QString ReadComputerName()
{
    const QString name = QSysInfo::machineHostName();
    // The name ends at the first zero character, if it holds one.
    const qsizetype nul = name.indexOf(QChar(0));
    return nul < 0 ? name : name.left(nul);
}

} // namespace orvane
