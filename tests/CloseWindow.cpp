// Waits for a top-level X11 window with the given name and asks it to close the way a window
// manager does: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Usage: close_window NAME SECONDS. Exit status 0 once the message is sent, 1 otherwise.

#include "tests/X11Windows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME SECONDS\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window window = vorek::x11::WaitForWindow(display, wanted, std::atoi(argv[2]));
    if (!window) {
        std::fprintf(stderr, "no window named \"%s\" appeared\n", wanted.c_str());
        XCloseDisplay(display);
        return 1;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    std::printf("window 0x%lx \"%s\" %dx%d\n", window, wanted.c_str(), attributes.width,
                attributes.height);

    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
    XCloseDisplay(display);
    std::printf("sent WM_DELETE_WINDOW\n");
    return 0;
}
