#pragma once
// The application object: the window thread's event loop, with the exception box for whatever an
// event handler throws.

#include <QApplication>
#include <QString>

#include <exception>

class QLocale;
class QTranslator;

namespace vorek {

// The program's name as screen readers and the Russian desktop's menu give it.
inline const QString kAccessibleAppName = QStringLiteral("Шпаргалка для шахтёров");

class Application : public QApplication {
public:
    // Registers the program's font, Qt's translations for the system's language and the
    // accessible names and roles, before any window exists. The desktop's style and font stay
    // the application's; only the main window's controls take a fixed look (Fonts.h).
    Application(int& argc, char** argv);

    // Delivers the event; a failure thrown by its handler is shown in the exception box and
    // delivery ends there, so that Qt never sees an exception.
    bool notify(QObject* receiver, QEvent* event) override;

    // The exception box: the failure's text, an error icon and one OK button.
    static void ShowException(const std::exception_ptr& failure) noexcept;
};

// Installs Qt's own translations (context menus, standard buttons) for the locale's languages,
// from Qt's translations folder. Returns the installed translator, owned by the application, or
// nullptr when there is none for that locale (English needs none).
QTranslator* InstallQtTranslations(const QLocale& locale);

// Runs the body of an event handler; whatever it throws goes to the exception box, not into Qt.
template <class Body> void RunHandler(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        Application::ShowException(std::current_exception());
    }
}

} // namespace vorek
