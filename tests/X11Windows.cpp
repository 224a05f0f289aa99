/*
 * Finds a window by its UTF-8 _NET_WM_NAME, walking the window tree depth first from the root.
 * WaitForWindow repeats that walk until a deadline, and Find checks each window's name through
 * NetWmName before going down into its children.
 */
#include "tests/X11Windows.h"

#include <chrono>
#include <thread>

namespace vorek::x11 {
namespace {

// Depth first through the tree under root; without a window manager the program's window is a
// child of the root itself.
Window Find(Display* display, Window under, const std::string& wanted) {
    if (NetWmName(display, under) == wanted)
        return under;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // When XQueryTree fails, this branch counts as not found.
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

std::string NetWmName(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string result;
    // The length is counted in 32-bit units, so at most 4096 bytes of the name are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &left, &data) == Success &&
        data) {
        // Only a UTF8_STRING property of 8-bit items counts; any other type leaves the name empty.
        if (type == utf8 && format == 8)
            result.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return result;
}

Window WaitForWindow(Display* display, const std::string& wanted, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Window window = 0;
    // The deadline is checked only after a failed walk, so zero seconds still searches once; each
    // retry comes 100 ms later.
    while (!(window = Find(display, DefaultRootWindow(display), wanted))) {
        if (std::chrono::steady_clock::now() > deadline)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return window;
}

} // namespace vorek::x11
