#include "refresh.h"

#include "platform/process/process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Where the refresh stages its copies: a folder of its own inside the program folder (on
// the same file system, so that a rename puts a copy in place). No file of the data folder
// lands there under its own name, so a stray "Mainpanel.new" on the share stays a file of
// its own and never stands in for Mainpanel.
class Staging {
public:
    explicit Staging(const QString& localFolder, const QDir& data)
    {
        // A name the data folder does not hold: a program of that name could not be put in place.
        for (int attempt = 0; attempt < 8 && !dir_; ++attempt) {
            dir_ = std::make_unique<QTemporaryDir>(QDir(localFolder).filePath(QStringLiteral(".refresh-XXXXXX")));
            if (!dir_->isValid() || data.exists(QFileInfo(dir_->path()).fileName()))
                dir_.reset();
        }
    }
    bool valid() const { return dir_ != nullptr; }
    QString path() const { return dir_->path(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

struct Staged {
    QString staged; // in the staging folder
    QString target;
};

#ifndef Q_OS_WIN
mode_t fileCreationMask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
#endif

// The modes a new file of the program folder gets, whatever the share's were: a program
// is executable for its owner, and nothing is writable by everyone.
void setLocalModes(const QString& path, bool program)
{
#ifndef Q_OS_WIN
    mode_t mode = (program ? 0777 : 0666) & ~fileCreationMask() & ~mode_t(S_IWOTH);
    if (program)
        mode |= S_IRUSR | S_IXUSR;
    ::chmod(QFile::encodeName(path).constData(), mode);
#else
    Q_UNUSED(path);
    Q_UNUSED(program);
#endif
}

// The source's bytes copied to `staged` with the source's modification time and the
// program folder's own modes.
bool stage(const QFileInfo& source, const QString& staged, bool program, QString& failure)
{
    QFile in(source.filePath());
    QFile out(staged);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        failure = QStringLiteral("copy %1 → %2: %3").arg(source.filePath(), staged, in.isOpen() ? out.errorString() : in.errorString());
        return false;
    }
    char block[64 * 1024];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0 || (n > 0 && out.write(block, n) != n)) {
            failure = QStringLiteral("copy %1 → %2").arg(source.filePath(), staged);
            return false;
        }
        if (n == 0)
            break;
    }
    // The time after the last write, which would stamp it anew.
    if (!out.flush() || !out.setFileTime(source.lastModified(), QFileDevice::FileModificationTime)) {
        failure = QStringLiteral("times of %1").arg(staged);
        return false;
    }
    out.close();
    setLocalModes(staged, program);
    return true;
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

// Whether every staged file can be renamed to its target: its folder is there and open
// for writing, and no folder stands where the file goes. Checked before the first rename,
// so that a refresh that cannot finish leaves the old programs as they were.
bool allCanBePut(const std::vector<Staged>& staged, QString& failure)
{
    for (const Staged& s : staged) {
        const QFileInfo target(s.target);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir() || folder.isSymLink()) {
            failure = QStringLiteral("%1 is not a folder").arg(folder.filePath());
            return false;
        }
        if (!folder.isWritable()) {
            failure = QStringLiteral("%1 cannot be written").arg(folder.filePath());
            return false;
        }
        if (target.isDir() && !target.isSymLink()) {
            failure = QStringLiteral("a folder stands at %1").arg(target.filePath());
            return false;
        }
    }
    return true;
}

// Renames every staged file into place, the one named `last` after all others; what is
// left staged after a failure goes with the staging folder.
bool putAllInPlace(std::vector<Staged>& staged, const QString& last, QString& failure)
{
    std::stable_partition(staged.begin(), staged.end(), [&](const Staged& s) { return QFileInfo(s.target).fileName() != last; });
    for (const Staged& s : staged)
        if (!putInPlace(s, failure))
            return false;
    return true;
}

} // namespace

QString ProgramRunningFrom(const QString& localFolder)
{
#ifdef Q_OS_LINUX
    const QString folder = QFileInfo(localFolder).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || pid.front() < u'0' || pid.front() > u'9')
            continue;
        // Empty for a process of another user or one that has ended meanwhile.
        QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        // A file renamed over or removed since the start is still the one running.
        exe.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
        const QFileInfo program(exe);
        if (!exe.isEmpty() && program.path() == folder && program.fileName() != launcherName())
            return QStringLiteral("%1 (process %2)").arg(exe, pid);
    }
#else
    Q_UNUSED(localFolder);
#endif
    return QString();
}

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
    const auto fail = [&](const QString& why) {
        out.failure = why;
        return out;
    };
    if (!data.exists())
        return fail(QStringLiteral("no data folder %1").arg(dataFolder));
    const Staging staging(localFolder, data);
    if (!staging.valid())
        return fail(QStringLiteral("cannot stage in %1").arg(localFolder));
    const QDir stagingDir(staging.path());
    std::vector<Staged> staged;
    for (const QFileInfo& f : data.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!IsProgramFile(f))
            continue;
        if (progress)
            progress(f.fileName());
        staged.push_back({stagingDir.filePath(f.fileName()), local.filePath(f.fileName())});
        if (!stage(f, staged.back().staged, true, out.failure))
            return out;
    }
    const QDir pictures(data.filePath(QStringLiteral("pic")));
    const bool hasPictures = pictures.exists();
    if (hasPictures) {
        if (!local.exists(QStringLiteral("pic")) && !local.mkdir(QStringLiteral("pic")))
            return fail(QStringLiteral("cannot make %1/pic").arg(localFolder));
        if (!stagingDir.mkdir(QStringLiteral("pic")))
            return fail(QStringLiteral("cannot stage pictures in %1").arg(staging.path()));
        const QDir localPictures(local.filePath(QStringLiteral("pic")));
        const QDir stagedPictures(stagingDir.filePath(QStringLiteral("pic")));
        for (const QFileInfo& f : pictures.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            // Regular files only, and no link followed: a FIFO would hold the refresh for
            // ever, a device has no end or no content, and a link could bring a file of this
            // workstation into a folder everyone reads.
            if (f.isSymLink() || !f.isFile())
                continue;
            if (progress)
                progress(f.fileName());
            staged.push_back({stagedPictures.filePath(f.fileName()), localPictures.filePath(f.fileName())});
            if (!stage(f, staged.back().staged, false, out.failure))
                return out;
        }
    }
    // Here a program of the suite left open keeps running its old file while the new one
    // takes its name (Windows refuses the copy instead): the refresh fails as that copy does.
    if (const QString running = ProgramRunningFrom(localFolder); !running.isEmpty())
        return fail(QStringLiteral("still running: %1").arg(running));
    if (!allCanBePut(staged, out.failure) || !putAllInPlace(staged, mainpanelName(), out.failure))
        return out;
    // The programs stand in place; a data folder without pictures still fails the refresh.
    if (!hasPictures)
        return fail(QStringLiteral("no picture folder in %1").arg(dataFolder));
    out.ok = true;
    return out;
}

QString RefreshFailedText()
{
    return QStringLiteral("更新軟體版本發生錯誤!\r\n請確實【完全退出軟體】後請再執行!\r\n"
                          "若還是一樣發生錯誤請【重新啟動電腦】後再執行!\r\n若錯誤還是一樣發生請與本公司聯絡, 謝謝!");
}

} // namespace deploy
