#pragma once
// SIGTERM, the request to end that a desktop session or a service manager sends, closes the
// program's windows as the user's close button would: the program then ends through its usual
// path, with its destructors run and exit status 0, rather than being cut off by the signal.

namespace vorek {

// Installs the SIGTERM handler; needs the application object to exist, and is called once.
// Where the handler cannot be installed, SIGTERM keeps its default action.
void CloseWindowsOnTermination();

} // namespace vorek
