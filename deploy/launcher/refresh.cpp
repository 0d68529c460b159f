#include "refresh.h"

#include "platform/process/process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <vector>

namespace deploy {

namespace {

QString launcherName() { return QFileInfo(proc::programFile(QStringLiteral("Orvane.exe"), QDir::tempPath())).fileName(); }
QString mainpanelName() { return QFileInfo(proc::programFile(QStringLiteral("Mainpanel.exe"), QDir::tempPath())).fileName(); }

bool startsWithElf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(4) == QByteArray("\x7f" "ELF", 4);
}

struct Staged {
    QString staged;  // "<destination>.new"
    QString target;
};

// The source copied to "<target>.new" with its modification time and permissions.
bool stage(const QFileInfo& source, const QString& target, std::vector<Staged>& staged, QString& failure)
{
    const QString tmp = target + QStringLiteral(".new");
    QFile::remove(tmp);
    if (!QFile::copy(source.filePath(), tmp)) {
        failure = QStringLiteral("copy %1 → %2").arg(source.filePath(), tmp);
        return false;
    }
    staged.push_back({tmp, target});
    QFile f(tmp);
    if (!f.setPermissions(source.permissions()) || !f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(source.lastModified(), QFileDevice::FileModificationTime)) {
        failure = QStringLiteral("times of %1").arg(tmp);
        return false;
    }
    return true;
}

void removeStaged(const std::vector<Staged>& staged)
{
    for (const Staged& s : staged)
        QFile::remove(s.staged);
}

bool putInPlace(const Staged& s, QString& failure)
{
    std::error_code ec;
    // A rename that replaces the file there (QFile::rename refuses to).
    std::filesystem::rename(s.staged.toStdString(), s.target.toStdString(), ec);
    if (ec) {
        failure = QStringLiteral("rename %1: %2").arg(s.staged, QString::fromStdString(ec.message()));
        return false;
    }
    return true;
}

// Renames every staged file into place, the one named `last` after all others; on a
// failure the staged files left over are removed.
bool putAllInPlace(std::vector<Staged>& staged, const QString& last, QString& failure)
{
    std::stable_partition(staged.begin(), staged.end(), [&](const Staged& s) { return QFileInfo(s.target).fileName() != last; });
    for (size_t i = 0; i < staged.size(); ++i) {
        if (!putInPlace(staged[i], failure)) {
            removeStaged(std::vector<Staged>(staged.begin() + qsizetype(i), staged.end()));
            return false;
        }
    }
    return true;
}

} // namespace

bool IsWindowsProgramName(const QString& name)
{
    return name.endsWith(QLatin1String("exe"), Qt::CaseSensitive) && name != QLatin1String("Orvane.exe");
}

bool IsProgramFile(const QFileInfo& file)
{
    if (!file.isFile())
        return false;
#ifdef Q_OS_WIN
    return IsWindowsProgramName(file.fileName());
#else
    return file.fileName() != launcherName() && startsWithElf(file.filePath());
#endif
}

bool DataFolderIsNewer(const QString& dataFolder, const QString& localFolder)
{
    const QFileInfo data(proc::programFile(QStringLiteral("Mainpanel.exe"), dataFolder));
    const QFileInfo local(proc::programFile(QStringLiteral("Mainpanel.exe"), localFolder));
    if (!data.isFile() || !local.isFile())
        return false;
    const QDateTime d = data.lastModified(), l = local.lastModified();
    if (!d.isValid() || !l.isValid())
        return false;
    // Whole seconds, as the times are compared: a share that keeps finer times must not
    // look newer on every start.
    return d.toSecsSinceEpoch() > l.toSecsSinceEpoch();
}

RefreshOutcome RefreshPrograms(const QString& dataFolder, const QString& localFolder,
                               const std::function<void(const QString&)>& progress)
{
    RefreshOutcome out;
    const QDir data(dataFolder), local(localFolder);
    std::vector<Staged> staged;
    const auto fail = [&](const QString& why) {
        removeStaged(staged);
        out.failure = why;
        return out;
    };
    if (!data.exists())
        return fail(QStringLiteral("no data folder %1").arg(dataFolder));
    for (const QFileInfo& f : data.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!IsProgramFile(f))
            continue;
        if (progress)
            progress(f.fileName());
        if (!stage(f, local.filePath(f.fileName()), staged, out.failure))
            return fail(out.failure);
    }
    const QDir pictures(data.filePath(QStringLiteral("pic")));
    const bool hasPictures = pictures.exists();
    if (hasPictures) {
        if (!local.exists(QStringLiteral("pic")) && !local.mkdir(QStringLiteral("pic")))
            return fail(QStringLiteral("cannot make %1/pic").arg(localFolder));
        const QDir localPictures(local.filePath(QStringLiteral("pic")));
        for (const QFileInfo& f : pictures.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (progress)
                progress(f.fileName());
            if (!stage(f, localPictures.filePath(f.fileName()), staged, out.failure))
                return fail(out.failure);
        }
    }
    if (!putAllInPlace(staged, mainpanelName(), out.failure))
        return out;
    // The programs stand in place; a data folder without pictures still fails the refresh.
    if (!hasPictures) {
        out.failure = QStringLiteral("no picture folder in %1").arg(dataFolder);
        return out;
    }
    out.ok = true;
    return out;
}

QString RefreshFailedText()
{
    return QStringLiteral("更新軟體版本發生錯誤!\r\n請確實【完全退出軟體】後請再執行!\r\n"
                          "若還是一樣發生錯誤請【重新啟動電腦】後再執行!\r\n若錯誤還是一樣發生請與本公司聯絡, 謝謝!");
}

} // namespace deploy
