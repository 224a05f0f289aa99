// Times one start of a program from outside, as a launcher meets it: from the moment it is spawned
// until the X server maps its top-level window with the given title.
// Usage: startup_probe TITLE SECONDS PROGRAM [ARGUMENT...]
// Prints one line, "WALL_MS CPU_MS HWM_KIB": the time until the window was mapped; the CPU time
// (user and system, every thread) the process had used by then; and its peak resident memory by
// then. The program is then killed. Exit status 0 when the window was mapped, 1 when the program
// ended or the time ran out first, 2 on a usage error.
//
// The probe listens to the root window's map events before it spawns the program, so no polling
// stands between the map and the reading: without a window manager the server maps the window the
// moment the program asks, and tells the probe at once. The CPU time is the process's CPU clock
// (clock_getcpuclockid: all its threads, ended ones included, to the nanosecond), read as soon as
// the map is reported while the program runs on; the peak memory is the kernel's high-water mark
// (VmHWM) at the same moment. Only then is the program killed: what the kernel counts for tearing
// it down is no part of its start.

#include "tests/X11Windows.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time the process has used so far, every thread's, those ended included, in nanoseconds.
long long ProcessCpuNs(pid_t pid) {
    clockid_t clock = 0;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
}

// The process's peak resident memory so far, in KiB.
long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

pid_t Spawn(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const auto limit = std::chrono::seconds(std::atoi(argv[2]));
    // A busy server may refuse a connection for a moment; the clock has not started yet.
    Display* display = nullptr;
    for (int tries = 0; display == nullptr && tries < 50; ++tries) {
        if (tries > 0)
            usleep(100'000);
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(argv + 3);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 1;
    }
    bool mapped = false;
    bool ended = false;
    Clock::time_point mappedAt;
    long long cpuNs = -1;
    long peak = -1;
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            // Read before the title is asked for: that takes a round trip to the server, while
            // the program goes on to paint its window.
            const Clock::time_point at = Clock::now();
            const long long cpu = ProcessCpuNs(pid);
            const long kib = PeakKib(pid);
            if (vorek::x11::NetWmName(display, event.xmap.window) == title) {
                mappedAt = at;
                cpuNs = cpu;
                peak = kib;
                mapped = true;
            }
        }
        if (mapped || Clock::now() - start > limit)
            break;
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            ended = true;
            break;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 50);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "no window \"%s\" was mapped\n", title.c_str());
        return 1;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    std::printf("%.2f %.2f %ld\n", wallMs, cpuNs / 1e6, peak);
    return 0;
}
