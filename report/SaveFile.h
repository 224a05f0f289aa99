#pragma once
// The one way bytes leave the program. A regular file, or a name that does not exist yet, is
// written beside its place and renamed over it once whole (QSaveFile); anything else (a device, a
// named pipe, /dev/stdout, /dev/fd/N, a shell's >(…)) is written straight through, so that a node
// is never replaced. A symbolic link is followed. Every write, the flush to the disk and the rename
// are checked: on any failure the old file stays as it was, nothing new is left, and the report
// names the system's reason in Russian («Нет места на диске»).

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorek {

enum class ExportResult { Written, Cancelled, Failed };

struct ExportReport {
    ExportResult Result;
    QString Error; // the reason, when Failed
};

// Called now and then with what was written so far and the total; returning false cancels.
using ExportProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Puts a file's bytes into the device it is given: Written, Cancelled, or Failed with the reason
// (the device's errorString() when a write failed).
using ExportWriter = std::function<ExportReport(QIODevice& device)>;

// The reason that an error number of the system (errno) names, in Russian for those a save meets:
// a full disk, a quota, no permission, a read-only disk, a missing folder, a folder in the file's
// place, a failing disk, a file or name too long, a closed pipe. The system's own text for the
// rest.
QString SystemErrorText(int error);

// Writes all of bytes to device; Failed with the device's reason otherwise.
ExportReport WriteBytes(QIODevice& device, const QByteArray& bytes);

// A write-only device over an open file: small writes are gathered into blocks, each block is
// written in full, the first failure is kept with its reason (errorString()) and every write after
// it is refused. Nothing is lost silently: what is still gathered reaches the file in finish().
class OutputDevice : public QIODevice {
public:
    // Standard output, and standard error; each stays open after the device.
    static std::unique_ptr<OutputDevice> StandardOutput();
    static std::unique_ptr<OutputDevice> StandardError();
#ifdef Q_OS_UNIX
    // Over an open descriptor, closed by finish() (and the destructor) when owned.
    OutputDevice(int descriptor, bool owned);
#else
    // Over an open Windows handle, closed by finish() (and the destructor) when owned. A console
    // is written in UTF-16, so that it shows the text whatever its code page; anything else gets
    // the bytes as they are.
    OutputDevice(void* handle, bool owned);
#endif
    ~OutputDevice() override;

    // Writes what is gathered, and closes an owned descriptor. False when that or any earlier
    // write failed.
    bool finish();
    bool failed() const {
        return failed_;
    }
    bool isSequential() const override {
        return true;
    }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut(const char* data, qint64 size);
#ifndef Q_OS_UNIX
    bool writeConsole(const QString& text);
#endif
    void fail(const QString& reason);

    QByteArray gathered_;
    bool failed_ = false;
#ifdef Q_OS_UNIX
    int descriptor_;
    bool owned_;
#else
    void* handle_;
    bool owned_;
    bool console_ = false;
    QByteArray consoleTail_; // the start of a character that the next write ends
#endif
};

// What a save does at a named pipe (or a device) that no program has opened for reading: wait
// for one, as a command line does, or fail at once, as a window must, which would freeze.
enum class WithoutReader { Wait, Fail };

// Whether SaveFile(path, …) would write a file beside its place and rename it over (a regular file
// or a name that does not exist yet), rather than straight into a device, a pipe or a descriptor
// such as /dev/stdout; for what only a file should begin with (a byte-order mark).
bool WritesBeside(const QString& path);

// Writes the file at path with write, as the top of this file says. Written only when every byte
// arrived; Cancelled when write said so (a node written straight through keeps what reached it).
ExportReport SaveFile(const QString& path, const ExportWriter& write,
                      WithoutReader withoutReader = WithoutReader::Wait);

} // namespace vorek
