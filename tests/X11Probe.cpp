// Looks at and types into a top-level X11 window with the given name, as a user or a launcher
// would, for the tests that start the real program.
// Usage:
//   x11_probe NAME SECONDS window                 prints "geometry X Y WIDTH HEIGHT" (on the
//                                                 root), "screen WIDTH HEIGHT" and
//                                                 "class INSTANCE CLASS" (WM_CLASS)
//   x11_probe NAME SECONDS keys KEYSYM...         presses and releases each key in the window
//   x11_probe NAME SECONDS count X Y W H RRGGBB   prints how many pixels of the rectangle of the
//                                                 window have that colour
//   x11_probe NAME SECONDS seen X Y W H RRGGBB    the same for what the screen shows there, the
//                                                 windows above it included
// Exit status 0 when done, 1 when the window did not appear or the request failed, 2 on a usage
// error.

#include "tests/X11Windows.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s NAME SECONDS window | keys KEYSYM... | count|seen X Y W H RRGGBB\n",
                 program);
    return 2;
}

void PrintWindow(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("geometry %d %d %d %d\n", x, y, attributes.width, attributes.height);
    std::printf("screen %d %d\n", DisplayWidth(display, DefaultScreen(display)),
                DisplayHeight(display, DefaultScreen(display)));
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        std::printf("class %s %s\n", hint.res_name, hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    } else {
        std::printf("class - -\n");
    }
}

// A key typed into the window as the X server reports it; Qt takes such events like real ones.
bool SendKey(Display* display, Window window, const char* name) {
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!code) {
        std::fprintf(stderr, "no key %s\n", name);
        return false;
    }
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.subwindow = None;
        event.xkey.time = CurrentTime;
        event.xkey.x = event.xkey.y = 1;
        event.xkey.x_root = event.xkey.y_root = 1;
        event.xkey.same_screen = True;
        event.xkey.keycode = code;
        event.xkey.state = 0;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XSync(display, False);
    return true;
}

// Counts in the window's own pixels, or, onScreen, in the root window's at the same place: a
// window's image leaves out the windows that cover it.
bool CountColour(Display* display, Window window, char** rect, bool onScreen) {
    int x = std::atoi(rect[0]), y = std::atoi(rect[1]);
    const auto w = static_cast<unsigned>(std::atoi(rect[2]));
    const auto h = static_cast<unsigned>(std::atoi(rect[3]));
    const unsigned long wanted = std::strtoul(rect[4], nullptr, 16);
    if (onScreen) {
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &x, &y, &child);
        window = DefaultRootWindow(display);
    }
    XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "cannot read the window's pixels\n");
        return false;
    }
    long count = 0;
    for (unsigned j = 0; j < h; ++j)
        for (unsigned i = 0; i < w; ++i)
            count +=
                (XGetPixel(image, static_cast<int>(i), static_cast<int>(j)) & 0xFFFFFF) == wanted;
    XDestroyImage(image);
    std::printf("%ld\n", count);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return Usage(argv[0]);
    const std::string command = argv[3];
    if (((command == "count" || command == "seen") && argc != 9) ||
        (command == "keys" && argc < 5) || (command == "window" && argc != 4))
        return Usage(argv[0]);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window window = vorek::x11::WaitForWindow(display, argv[1], std::atoi(argv[2]));
    bool done = window != 0;
    if (!window)
        std::fprintf(stderr, "no window named \"%s\" appeared\n", argv[1]);
    else if (command == "window")
        PrintWindow(display, window);
    else if (command == "keys")
        for (int i = 4; i < argc && done; ++i)
            done = SendKey(display, window, argv[i]);
    else if (command == "count" || command == "seen")
        done = CountColour(display, window, argv + 4, command == "seen");
    else
        done = false;
    XCloseDisplay(display);
    return done ? 0 : 1;
}
