/*
 * Finds the folder of the running program and reads the installation's settings from Orvane.ini
 * there. The getters take that folder as an argument and keep nothing between calls. For the two
 * password settings an environment variable wins over the file and the file over a built-in value;
 * the other settings come from the file alone. A missing file is no error and leads to the
 * fallback. The database password is first parsed by hand, the rest goes straight to QSettings.
 */
#include "shared/core/session/settings.h"

#include "shared/core/session/context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace orvane {

// An empty variable counts as unset here, while the password variables below count once they
// exist, even when empty. Before an application object exists, the target of /proc/self/exe gives
// the folder. cleanPath turns "/opt/orvane/" into "/opt/orvane".
QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("ORVANE_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                              : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

namespace {

// The value of key in [group] of an INI file as its line holds it, trimmed (the last such
// line counts); nothing when no line has it. QSettings would read a "," as a list and a
// ";" as the start of a comment.
std::optional<QString> valueAsWritten(const QString& ini, QStringView group, QStringView key)
{
    QFile f(ini);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark left in place would hide a "[Database]" on the first line, which has to
    // start with the bracket.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::optional<QString> found;
    bool inGroup = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // This also takes off the CR of a file with CRLF line ends.
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inGroup = line.mid(1, line.size() - 2).trimmed() == group;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // The first "=" ends the key, so "Password=a=b;c" gives "a=b;c". "Password=" gives an
        // empty text, which still counts as found.
        if (inGroup && eq > 0 && !line.startsWith(u';') && !line.startsWith(u'#') && line.left(eq).trimmed() == key)
            found = line.mid(eq + 1).trimmed().toString();
    }
    return found;
}

} // namespace

QString DbPasswordSetting(const QString& programFolder)
{
    if (qEnvironmentVariableIsSet("ORVANE_DB_PASSWORD"))
        return qEnvironmentVariable("ORVANE_DB_PASSWORD");
    const QString ini = WithSeparator(programFolder) + QStringLiteral("Orvane.ini");
    if (QFileInfo::exists(ini)) {
        // As written, "," and ";" included; a value in double quotes as QSettings reads it,
        // so that a file quoted by hand or written by QSettings reads as it always did.
        const std::optional<QString> written = valueAsWritten(ini, u"Database", u"Password");
        if (written && !written->startsWith(u'"'))
            return *written;
        // Reached for a quoted value and also when the parse above found no line; an invalid
        // variant then means there is no such key.
        QSettings s(ini, QSettings::IniFormat);
        const QVariant v = s.value(QStringLiteral("Database/Password"));
        if (v.isValid())
            return v.toString();
    }
    return QString::fromLatin1(kDefaultDbPassword);
}

QString DefaultOperationPasswordSetting(const QString& programFolder)
{
    if (qEnvironmentVariableIsSet("ORVANE_DEFAULT_OPERATION_PASSWORD"))
        return qEnvironmentVariable("ORVANE_DEFAULT_OPERATION_PASSWORD");
    const QString ini = WithSeparator(programFolder) + QStringLiteral("Orvane.ini");
    if (QFileInfo::exists(ini)) {
        // Read by QSettings alone, so a value holding "," or ";" needs double quotes here.
        const QVariant v = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Database/DefaultOperationPassword"));
        if (v.isValid())
            return v.toString();
    }
    return QStringLiteral("8063");
}

DatabaseServerSettings DatabaseServerSetting(const QString& programFolder)
{
    DatabaseServerSettings r;
    const QString ini = WithSeparator(programFolder) + QStringLiteral("Orvane.ini");
    if (!QFileInfo::exists(ini))
        return r;
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Database"));
    // "PostgreSQL" matches too; any other engine returns the struct as constructed, with the
    // file's Host, Port, Name and User unread.
    if (s.value(QStringLiteral("Engine")).toString().trimmed().compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) != 0)
        return r;
    r.Engine = QStringLiteral("postgresql");
    // The defaults stand in for a missing key only: "Host=" gives an empty host. Port stays text
    // and is not checked here.
    r.Host = s.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString().trimmed();
    r.Port = s.value(QStringLiteral("Port")).toString().trimmed();
    r.Name = s.value(QStringLiteral("Name"), QStringLiteral("orvane")).toString().trimmed();
    r.User = s.value(QStringLiteral("User"), QStringLiteral("orvane")).toString().trimmed();
    return r;
}

QString OutsideProgramSetting(const QString& programFolder, const QString& name)
{
    const QString ini = WithSeparator(programFolder) + QStringLiteral("Orvane.ini");
    if (!QFileInfo::exists(ini))
        return QString();
    QSettings s(ini, QSettings::IniFormat);
    return s.value(QStringLiteral("Programs/") + name).toString().trimmed();
}

QString BackupFolderSetting(const QString& programFolder)
{
    const QString ini = WithSeparator(programFolder) + QStringLiteral("Orvane.ini");
    QString folder;
    if (QFileInfo::exists(ini))
        folder = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Backup/Folder")).toString().trimmed();
    // A blank value counts as unset and gives the home folder.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

} // namespace orvane
