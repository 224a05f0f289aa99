#include "Application.h"

#include "Fonts.h"
#include "MessageBox.h"

#include <QStyleFactory>

namespace vorek {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    LoadFonts();
    // One look on every desktop, whatever style the desktop prefers.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

void Application::ShowException(const std::exception_ptr& failure) noexcept {
    try {
        QString text;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
            text = QStringLiteral("Неизвестная ошибка");
        }
        ShowErrorBox(activeWindow(), text, applicationDisplayName());
    } catch (...) {
        // Nothing is left to report a failure of the box itself with.
    }
}

} // namespace vorek
