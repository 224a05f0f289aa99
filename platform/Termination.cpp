#include "platform/Termination.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include "platform/Logging.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace vorek {
namespace {

// Written by the signal handler, read by the event loop: a handler may do little more than
// write(), so the windows are closed from the loop.
int terminationFds[2] = {-1, -1};

extern "C" void OnTermination(int) {
    // The code the signal interrupted may be about to read errno.
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a request the loop has not read yet.
    [[maybe_unused]] const ssize_t written = ::write(terminationFds[1], &byte, 1);
    errno = saved;
}

} // namespace

void CloseWindowsOnTermination() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, terminationFds) != 0) {
        qCWarning(lcVorek,
                  "SIGTERM will end the program without closing its windows: no socket "
                  "pair (%s)",
                  std::strerror(errno));
        return;
    }
    auto* notifier = new QSocketNotifier(terminationFds[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (::read(terminationFds[0], bytes, sizeof bytes) > 0) {
        }
        QApplication::closeAllWindows();
    });
    struct sigaction action = {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0)
        qCWarning(lcVorek, "SIGTERM will end the program without closing its windows: %s",
                  std::strerror(errno));
}

} // namespace vorek

#else

namespace vorek {

// Windows asks a program to end by closing its windows (WM_CLOSE, WM_ENDSESSION), which Qt
// already turns into close events.
void CloseWindowsOnTermination() {}

} // namespace vorek

#endif
