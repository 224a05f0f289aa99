#include "report/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorek {
namespace {

// Writes below this are gathered, so that a writer's many small writes cost few system calls.
constexpr qint64 kBlock = 64 * 1024;

ExportReport Failed(const QString& reason) {
    return {ExportResult::Failed, reason};
}

// What a writer reported, once the rest of its bytes have gone out: a writer that let a failed
// write pass (a painter does) still fails.
ExportReport Finished(OutputDevice& device, const ExportReport& report) {
    if (!device.finish() && report.Result == ExportResult::Written)
        return Failed(device.errorString());
    return report;
}

#ifdef Q_OS_UNIX

// The reason errno names right after a Qt call that failed, where Qt's own text is the fallback
// (Qt may fail before any system call, leaving errno at 0).
QString ReasonAfter(int error, const QString& qtText) {
    return error != 0 ? SystemErrorText(error) : qtText;
}

// The descriptor that path reaches through a /proc/<pid>/fd/N link, as /dev/stdout, /dev/fd/N and
// a shell's >(…) do: N when the link is this process's own, -1 when another's; nothing when the
// path reaches none. Reopening such a link as a file, or renaming over it, would go behind the
// back of whoever opened it.
std::optional<int> DescriptorLinkOf(const QString& path) {
    static const QRegularExpression link(QStringLiteral("^/proc/(\\d+)(?:/task/\\d+)?/fd/(\\d+)$"));
    QString at = QFileInfo(path).absoluteFilePath();
    // As many links as the system follows.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(at);
        // /dev/fd and /proc/self are links themselves: the folder resolved shows the process.
        if (const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
            !folder.isEmpty())
            at = QDir(folder).filePath(info.fileName());
        if (const QRegularExpressionMatch match = link.match(at); match.hasMatch())
            return match.captured(1).toLongLong() == ::getpid() ? match.captured(2).toInt() : -1;
        const QFileInfo resolved(at);
        if (!resolved.isSymLink())
            return std::nullopt;
        at = resolved.symLinkTarget();
    }
    return std::nullopt;
}

// A node, a pipe or a descriptor link: opened where it is, never created or replaced. A regular
// file reached through another process's descriptor is emptied first, as a shell's > would.
ExportReport WriteStraight(const QByteArray& name, const std::optional<int> link, bool regular,
                           WithoutReader withoutReader, const ExportWriter& write) {
    // Without a reader, a pipe opened without waiting refuses with ENXIO.
    const int noWait = withoutReader == WithoutReader::Wait ? 0 : O_NONBLOCK;
    const int descriptor = link && *link >= 0
                               ? ::fcntl(*link, F_DUPFD_CLOEXEC, 0)
                               : ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | noWait |
                                                              (regular ? O_TRUNC : 0));
    if (descriptor < 0)
        return Failed(SystemErrorText(errno));
    OutputDevice device(descriptor, true);
    // Once open, the writes wait for a slow reader rather than fail.
    if (noWait != 0 &&
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
        return Failed(SystemErrorText(errno));
    return Finished(device, write(device));
}

ExportReport WriteBeside(const QString& path, const QByteArray& name, bool exists,
                         const ExportWriter& write) {
    // Qt refuses a file it may not write with a text of its own, before any system call.
    if (exists && ::access(name.constData(), W_OK) != 0)
        return Failed(SystemErrorText(errno));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(ReasonAfter(errno, file.errorString()));
    // Written through the descriptor, so that each failure is seen with its errno; QSaveFile
    // names the file beside and renames it. Not committed, it takes the file away with it.
    OutputDevice device(file.handle(), false);
    const ExportReport report = Finished(device, write(device));
    if (report.Result != ExportResult::Written)
        return report;
    // A disk that takes the blocks but cannot keep them says so here. A file system that has
    // nothing to flush may not support it (EINVAL).
    while (::fdatasync(file.handle()) != 0) {
        if (errno == EINVAL)
            break;
        if (errno != EINTR)
            return Failed(SystemErrorText(errno));
    }
    errno = 0;
    if (!file.commit())
        return Failed(ReasonAfter(errno, file.errorString()));
    return report;
}

#else

ExportReport WriteStraight(const QString& path, const ExportWriter& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(file.errorString());
    OutputDevice device(file);
    return Finished(device, write(device));
}

ExportReport WriteBeside(const QString& path, const ExportWriter& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(file.errorString());
    OutputDevice device(file);
    const ExportReport report = Finished(device, write(device));
    if (report.Result != ExportResult::Written)
        return report;
    if (!file.commit())
        return Failed(file.errorString());
    return report;
}

#endif

} // namespace

QString SystemErrorText(int error) {
#ifdef Q_OS_UNIX
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Нет места на диске");
    case EDQUOT:
        return QStringLiteral("Превышена дисковая квота");
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет прав на запись");
    case EROFS:
        return QStringLiteral("Диск доступен только для чтения");
    case ENOENT:
        return QStringLiteral("Папка не найдена");
    case ENOTDIR:
        return QStringLiteral("Часть пути — не папка");
    case EISDIR:
        return QStringLiteral("Это папка, а не файл");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода: диск не смог записать данные");
    case EFBIG:
        return QStringLiteral("Файл слишком велик для этого диска");
    case ENAMETOOLONG:
        return QStringLiteral("Слишком длинное имя файла");
    case EPIPE:
        return QStringLiteral("Читающая программа закрыла канал");
    case ENXIO:
        return QStringLiteral("Канал никто не читает, или устройства нет");
    default:
        break;
    }
#endif
    return qt_error_string(error);
}

ExportReport WriteBytes(QIODevice& device, const QByteArray& bytes) {
    if (device.write(bytes) != bytes.size())
        return Failed(device.errorString());
    return {ExportResult::Written, {}};
}

#ifdef Q_OS_UNIX

OutputDevice::OutputDevice(int descriptor, bool owned)
    : descriptor_(descriptor)
    , owned_(owned) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

std::unique_ptr<OutputDevice> OutputDevice::StandardOutput() {
    return std::make_unique<OutputDevice>(STDOUT_FILENO, false);
}

OutputDevice::~OutputDevice() {
    if (owned_ && descriptor_ >= 0)
        ::close(descriptor_);
}

bool OutputDevice::writeOut(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            fail(SystemErrorText(written < 0 ? errno : EIO));
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool OutputDevice::finish() {
    if (!failed_ && !gathered_.isEmpty())
        writeOut(gathered_.constData(), gathered_.size());
    gathered_.clear();
    if (owned_ && descriptor_ >= 0) {
        // A network file system may report a lost write only here.
        if (::close(descriptor_) != 0 && errno != EINTR && !failed_)
            fail(SystemErrorText(errno));
        descriptor_ = -1;
    }
    return !failed_;
}

#else

OutputDevice::OutputDevice(QFileDevice& file)
    : file_(&file) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

std::unique_ptr<OutputDevice> OutputDevice::StandardOutput() {
    auto file = std::make_unique<QFile>();
    file->open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    auto device = std::make_unique<OutputDevice>(*file);
    device->ownedFile_ = std::move(file);
    return device;
}

OutputDevice::~OutputDevice() = default;

bool OutputDevice::writeOut(const char* data, qint64 size) {
    if (file_->write(data, size) != size || !file_->flush()) {
        fail(file_->errorString());
        return false;
    }
    return true;
}

bool OutputDevice::finish() {
    if (!failed_ && !gathered_.isEmpty())
        writeOut(gathered_.constData(), gathered_.size());
    gathered_.clear();
    return !failed_;
}

#endif

void OutputDevice::fail(const QString& reason) {
    failed_ = true;
    setErrorString(reason);
}

qint64 OutputDevice::readData(char*, qint64) {
    return -1;
}

qint64 OutputDevice::writeData(const char* data, qint64 size) {
    if (failed_)
        return -1;
    if (gathered_.size() + size > kBlock) {
        if (!gathered_.isEmpty() && !writeOut(gathered_.constData(), gathered_.size()))
            return -1;
        gathered_.clear();
        if (size >= kBlock)
            return writeOut(data, size) ? size : -1;
    }
    gathered_.append(data, size);
    return size;
}

ExportReport SaveFile(const QString& path, const ExportWriter& write,
                      [[maybe_unused]] WithoutReader withoutReader) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        // A new name; a missing folder is named when the file is made.
        if (errno == ENOENT)
            return WriteBeside(path, name, false, write);
        return Failed(SystemErrorText(errno));
    }
    const bool regular = S_ISREG(status.st_mode);
    if (const std::optional<int> link = DescriptorLinkOf(path); link || !regular)
        return WriteStraight(name, link, regular, withoutReader, write);
    return WriteBeside(path, name, true, write);
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return WriteStraight(path, write);
    return WriteBeside(path, write);
#endif
}

} // namespace vorek
