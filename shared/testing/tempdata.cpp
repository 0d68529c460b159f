#include "tempdata.h"

#include "platform/text/big5.h"
#include "schema/schema.h"

#include <QDir>

namespace testing {

TempDataFolder::TempDataFolder()
{
    if (!dir_.isValid())
        return;
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("bin"));
    dataFolder_ = root.filePath(QStringLiteral("data")) + u'/';
    programFolder_ = root.filePath(QStringLiteral("bin"));
    dbPath_ = dataFolder_ + QStringLiteral("Orvane.mdb");
    schema::createDatabase(dbPath_);
    writeDsn();
}

QString TempDataFolder::connectionString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=kvor7158;Data Source=") + dbPath_;
}

void TempDataFolder::writeDsn() const
{
    const QString p = dataFolder_ + QStringLiteral("Orvane.mdb");
    const QStringList lines = {QStringLiteral("[ODBC]"), QStringLiteral("DRIVER=Microsoft Access Driver (*.mdb)"),
                               QStringLiteral("UID=admin"), QStringLiteral("UserCommitSync=Yes"),
                               QStringLiteral("Threads=3"), QStringLiteral("SafeTransactions=0"),
                               QStringLiteral("PageTimeout=5"), QStringLiteral("MaxScanRows=8"),
                               QStringLiteral("MaxBufferSize=2048"), QStringLiteral("FIL=MS Access"),
                               QStringLiteral("DriverId=25"), QStringLiteral("DefaultDir=") + p,
                               QStringLiteral("DBQ=") + p, QStringLiteral("Site=C")};
    text::writeBig5File(QDir(programFolder_).filePath(QStringLiteral("Orvane.DSN")),
                        lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace testing
