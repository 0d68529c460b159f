#pragma once
// A folder of a test moved onto a small file system of its own (a tmpfs), so that the test
// can fill the disk under a database and see what the clerk is told. The files already in
// the folder are carried over, with `room` bytes free beside them; at the end the folder is
// put back as it was. Mounting needs the right to mount (root): without it isMounted() is
// false and why() says so, for the test to skip. Header only: the database layer's own
// tests use it without the rest of the test helpers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, qint64 room = 256 * 1024) : folder_(QDir(folder).absolutePath())
    {
        if (!aside_.isValid()) {
            why_ = QStringLiteral("no temporary folder for the folder's files");
            return;
        }
        qint64 used = 0;
        const QStringList files = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
        for (const QString& f : files) {
            used += QFileInfo(folder_ + u'/' + f).size();
            QFile::copy(folder_ + u'/' + f, aside_.filePath(f));
        }
        // Whole pages, and some over for the file system's own keeping.
        const qint64 size = ((used + room) / 4096 + 16) * 4096;
        const QByteArray options = "size=" + QByteArray::number(size);
        if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) != 0) {
            why_ = QStringLiteral("mounting a small file system is not permitted here: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
        for (const QString& f : files)
            QFile::copy(aside_.filePath(f), folder_ + u'/' + f);
    }
    ~SmallDisk()
    {
        // Lazily: a connection a test left open must not keep the disk from going.
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    QString why() const { return why_; }
    QString folder() const { return folder_; }

    // Takes every byte left with a file of its own; release() gives them back.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (size_t n = sizeof block; n > 0; n /= 2)
            while (::write(fd, block, n) == ssize_t(n)) {
            }
        ::close(fd);
    }
    void release() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return folder_ + QStringLiteral("/.filler"); }

    QString folder_;
    QTemporaryDir aside_;
    QString why_;
    bool mounted_ = false;
};

} // namespace testing
