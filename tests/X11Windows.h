#pragma once
// Finding the program's top-level window on an X server by its name, for the tools that drive it
// as a window manager or a user would.

#include <X11/Xlib.h>

#include <string>

namespace vorek::x11 {

// The window's _NET_WM_NAME, empty when it has none.
std::string NetWmName(Display* display, Window window);

// Waits up to seconds for a window named wanted anywhere under the root; 0 when none appeared.
Window WaitForWindow(Display* display, const std::string& wanted, int seconds);

} // namespace vorek::x11
