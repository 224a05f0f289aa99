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
#else
#include <algorithm>
#include <utility>

#include <io.h>
#include <windows.h>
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

// The reason that a Windows error code (GetLastError()) names, in Russian for those a save meets;
// Qt's text of the code for the rest, and fallback where the code is 0.
QString WindowsErrorText(DWORD error, const QString& fallback = {}) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("Нет места на диске");
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_FAULT:
        return QStringLiteral("Нет прав на запись");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("Файл открыт в другой программе");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Диск доступен только для чтения");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_BAD_NETPATH:
        return QStringLiteral("Папка не найдена");
    case ERROR_DIRECTORY:
        return QStringLiteral("Часть пути — не папка");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("Недопустимое имя файла");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
        return QStringLiteral("Ошибка ввода-вывода: диск не смог записать данные");
    case ERROR_FILE_TOO_LARGE:
        return QStringLiteral("Файл слишком велик для этого диска");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("Слишком длинное имя файла");
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return QStringLiteral("Читающая программа закрыла канал");
    case ERROR_PIPE_BUSY:
        return QStringLiteral("Канал никто не читает, или устройства нет");
    case ERROR_SUCCESS:
        return fallback.isEmpty() ? qt_error_string(int(error)) : fallback;
    default:
        return qt_error_string(int(error));
    }
}

const wchar_t* NativeName(const QString& native) {
    return reinterpret_cast<const wchar_t*>(native.utf16());
}

// A device or a pipe that a name reaches: \\.\… and the names that are devices in every folder
// (NUL, CON, COM1, …). Such a name is opened where it is, never created beside and renamed.
bool IsDeviceName(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QStringLiteral("\\\\.\\")) ||
        native.startsWith(QStringLiteral("\\\\?\\")))
        return true;
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(QFileInfo(path).fileName().trimmed()).hasMatch();
}

ExportReport WriteStraight(const QString& path, const ExportWriter& write) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle =
        ::CreateFileW(NativeName(native), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Failed(WindowsErrorText(::GetLastError()));
    OutputDevice device(handle, true);
    return Finished(device, write(device));
}

ExportReport WriteBeside(const QString& path, const ExportWriter& write) {
    // A read-only file would be refused only at the rename, after the whole file was written.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const DWORD attributes = ::GetFileAttributesW(NativeName(native));
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return Failed(QStringLiteral("Это папка, а не файл"));
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return Failed(QStringLiteral("Нет прав на запись"));
    }
    QSaveFile file(path);
    ::SetLastError(ERROR_SUCCESS);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(WindowsErrorText(::GetLastError(), file.errorString()));
    // Written through the handle, so that each failure is seen with its code; QSaveFile names the
    // file beside and renames it. Not committed, it takes the file away with it.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE)
        return Failed(file.errorString());
    OutputDevice device(handle, false);
    const ExportReport report = Finished(device, write(device));
    if (report.Result != ExportResult::Written)
        return report;
    // A disk that takes the blocks but cannot keep them says so here.
    if (!::FlushFileBuffers(handle))
        return Failed(WindowsErrorText(::GetLastError()));
    ::SetLastError(ERROR_SUCCESS);
    if (!file.commit())
        return Failed(WindowsErrorText(::GetLastError(), file.errorString()));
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

std::unique_ptr<OutputDevice> OutputDevice::StandardError() {
    return std::make_unique<OutputDevice>(STDERR_FILENO, false);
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

OutputDevice::OutputDevice(void* handle, bool owned)
    : handle_(handle)
    , owned_(owned) {
    DWORD mode = 0;
    console_ = handle != nullptr && ::GetConsoleMode(handle, &mode);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

std::unique_ptr<OutputDevice> OutputDevice::StandardOutput() {
    return std::make_unique<OutputDevice>(::GetStdHandle(STD_OUTPUT_HANDLE), false);
}

std::unique_ptr<OutputDevice> OutputDevice::StandardError() {
    return std::make_unique<OutputDevice>(::GetStdHandle(STD_ERROR_HANDLE), false);
}

OutputDevice::~OutputDevice() {
    if (owned_ && handle_ != nullptr)
        ::CloseHandle(handle_);
}

namespace {

// Bytes taken from the front of text up to the last whole UTF-8 character; what is left is the
// start of a character that later bytes end.
qsizetype WholeCharacters(const QByteArray& text) {
    for (qsizetype back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? text.size() - back : text.size();
        }
    }
    return text.size();
}

} // namespace

bool OutputDevice::writeConsole(const QString& text) {
    const auto* units = reinterpret_cast<const wchar_t*>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<qsizetype>(left, 16 * 1024));
        if (!::WriteConsoleW(handle_, units, chunk, &written, nullptr) || written == 0) {
            fail(WindowsErrorText(::GetLastError()));
            return false;
        }
        units += written;
        left -= written;
    }
    return true;
}

bool OutputDevice::writeOut(const char* data, qint64 size) {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
        fail(WindowsErrorText(ERROR_INVALID_HANDLE));
        return false;
    }
    if (console_) {
        // A console shows UTF-16 whatever its code page; a character cut between two blocks waits
        // for its end.
        consoleTail_.append(data, size);
        const qsizetype whole = WholeCharacters(consoleTail_);
        const QString text = QString::fromUtf8(consoleTail_.constData(), whole);
        consoleTail_.remove(0, whole);
        return writeConsole(text);
    }
    while (size > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<qint64>(size, 1 << 30));
        if (!::WriteFile(handle_, data, chunk, &written, nullptr) || written == 0) {
            const DWORD error = ::GetLastError();
            fail(WindowsErrorText(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT));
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
    // A character cut at the very end shows as the replacement character.
    if (!failed_ && !consoleTail_.isEmpty())
        writeConsole(QString::fromUtf8(std::exchange(consoleTail_, {})));
    if (owned_ && handle_ != nullptr) {
        if (!::CloseHandle(handle_) && !failed_)
            fail(WindowsErrorText(::GetLastError()));
        handle_ = nullptr;
    }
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

bool WritesBeside(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode) && !DescriptorLinkOf(path);
#else
    return !IsDeviceName(path);
#endif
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
    if (IsDeviceName(path))
        return WriteStraight(path, write);
    return WriteBeside(path, write);
#endif
}

} // namespace vorek
