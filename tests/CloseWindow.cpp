// Waits for a top-level X11 window with the given name and asks it to close the way a window
// manager does: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Usage: close_window NAME SECONDS. Exit status 0 once the message is sent, 1 otherwise.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string NetWmName(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string result;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &left, &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            result.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return result;
}

// Depth first through the tree under root; without a window manager the program's window is a
// child of the root itself.
Window Find(Display* display, Window under, const std::string& wanted) {
    if (NetWmName(display, under) == wanted)
        return under;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = Find(display, children[i], wanted);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME SECONDS\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    Window window = 0;
    while (!(window = Find(display, DefaultRootWindow(display), wanted))) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "no window named \"%s\" appeared\n", wanted.c_str());
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
