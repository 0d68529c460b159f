/*
 * Starts programs detached, turns the names they use for each other into file paths, and lets one
 * SingleInstance at a time claim a program. startDetached checks the file before handing it to
 * QProcess and reports a failure in the returned Started. The lock path is settled in the
 * constructor, but nothing is claimed until acquire() succeeds; the QLockFile then kept in lock_
 * is both the claim and what held() reads.
 */
#include "platform/process/process.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace proc {

Started startDetached(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                      const QString& workingDirectory)
{
    Started s;
    const QFileInfo file(program);
    const auto fail = [&](const QString& why, const QString& detail = QString()) {
        s.error = QStringLiteral("無法啟動程式 %1：%2").arg(QDir::toNativeSeparators(program), why);
        s.detail = detail;
        return s;
    };
    if (!file.isFile())
        return fail(QStringLiteral("找不到檔案。"));
    if (!file.isExecutable())
        return fail(QStringLiteral("檔案沒有執行權限。"));
#ifdef Q_OS_WIN
    // The starting program is in the foreground; it lets the new one take the focus.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    QProcess p;
    // Absolute, so that a relative program still means the file just checked when the child gets
    // another working directory.
    p.setProgram(file.absoluteFilePath());
    p.setArguments(arguments);
    p.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.setStandardInputFile(QProcess::nullDevice());
    s.ok = p.startDetached(&s.pid);
    if (!s.ok)
        return fail(QStringLiteral("系統無法執行這個檔案。"), p.errorString());
    return s;
}

QString programFolder()
{
    QString folder = qEnvironmentVariable("ORVANE_PROGRAM_DIR");
    // applicationDirPath() needs an application object; without one, and with the variable unset,
    // the result is empty.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

QString programFile(const QString& name, const QString& folder)
{
    QString n = name.trimmed();
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n == QLatin1String("..") || n.contains(u':'))
        return QString();
#ifndef Q_OS_WIN
    if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        n.chop(4);
#else
    if (!n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        n += QLatin1String(".exe");
#endif
    return QDir(folder).filePath(n);
}

namespace {

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QString userName()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    return u;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFile)
{
    QString file = programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile;
    const QFileInfo info(file);
    // canonicalFilePath() is empty for a file that does not exist; the absolute path then stands
    // in.
    file = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
#ifdef Q_OS_WIN
    file = file.toLower();
#endif
    // The user name keeps users apart where the lock lands in a shared temp folder. The newline
    // keeps "/a/b" with user "c" from giving the same key as "/a/bc" with no user.
    const QByteArray key = (file + u'\n' + userName()).toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    path_ = QDir(runtimeFolder()).filePath(QStringLiteral("orvane-%1-%2.lock").arg(info.completeBaseName(), hash));
}

// Defined here, where QLockFile is complete, as unique_ptr needs; destroying the lock releases it.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    // A second QLockFile on this path would be refused by our own lock.
    if (lock_)
        return true;
    auto lock = std::make_unique<QLockFile>(path_);
    // A live holder is never taken for stale, however long it runs; a crashed one is.
    lock->setStaleLockTime(0);
    // The lock stays local until it is taken, so a refused try leaves lock_ null and held() false.
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

bool SingleInstance::held() const
{
    return lock_ != nullptr;
}

} // namespace proc
