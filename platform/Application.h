#pragma once
// The application object: the window thread's event loop, with the exception box for whatever an
// event handler throws.

#include <QApplication>

#include <exception>

namespace vorek {

class Application : public QApplication {
public:
    // Registers the program's font and style before any window exists.
    Application(int& argc, char** argv);

    // Delivers the event; a failure thrown by its handler is shown in the exception box and
    // delivery ends there, so that Qt never sees an exception.
    bool notify(QObject* receiver, QEvent* event) override;

    // The exception box: the failure's text, an error icon and one OK button.
    static void ShowException(const std::exception_ptr& failure) noexcept;
};

// Runs the body of an event handler; whatever it throws goes to the exception box, not into Qt.
template <class Body> void RunHandler(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        Application::ShowException(std::current_exception());
    }
}

} // namespace vorek
