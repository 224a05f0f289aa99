#pragma once
// A real small disk for the saves to fail on: a 64 KiB tmpfs mounted in a folder of the test's own
// while the object lives, and unmounted however the test ends. Mounting needs root (the test
// command runs as root in CI); elsewhere mounted() is false and skipReason() says why.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vorek::testing {

class SmallDisk {
public:
    SmallDisk() {
        if (::geteuid() != 0) {
            skipReason_ = "a full disk needs root, to mount a small tmpfs";
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                    "size=64k") != 0) {
            skipReason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return skipReason_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    QStringList entries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Fills the disk to the brim with a file named "filler".
    void fill() {
        QFile filler(filePath(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }
    // Makes the disk read-only.
    bool makeReadOnly() {
        return ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    std::string skipReason_;
};

} // namespace vorek::testing
