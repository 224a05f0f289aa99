/*
 * Supplies the program's arguments and stream bytes for each platform. On Windows the arguments
 * are reread from the wide command line, a desktop build may borrow its parent's console, and text
 * is encoded as UTF-8. Elsewhere argv is decoded from the locale and text is encoded back to it.
 */
#include "app/Console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace vorek {

#ifdef Q_OS_WIN

// argc and argv are ignored here; if the command line cannot be split, the list is empty.
QStringList ProgramArguments(int, char**) {
    QStringList arguments;
    int count = 0;
    if (wchar_t** const words = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        ::LocalFree(words);
    }
    return arguments;
}

void UseParentConsole() {
    const auto missing = [](DWORD stream) {
        const HANDLE handle = ::GetStdHandle(stream);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    // The parent's console is attached only when a stream leads nowhere, so redirected output
    // stays redirected.
    if (!missing(STD_OUTPUT_HANDLE) && !missing(STD_ERROR_HANDLE))
        return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // After attaching, only the streams still missing are pointed at the console output; one
    // already leading to a file or pipe keeps it.
    for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        if (!missing(stream))
            continue;
        const HANDLE console =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE)
            ::SetStdHandle(stream, console);
    }
}

QByteArray StreamBytes(const QString& text) {
    return text.toUtf8();
}

#else

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void UseParentConsole() {}

QByteArray StreamBytes(const QString& text) {
    return text.toLocal8Bit();
}

#endif

} // namespace vorek
