#include "platform/Application.h"

#include "platform/Fonts.h"
#include "platform/Logging.h"
#include "platform/MessageBox.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace vorek {
namespace {

class AccessibleApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? kAccessibleAppName : QAccessibleApplication::text(t);
    }
};

// Qt gives the application object its file name as accessible name, and a top-level widget of a
// class of its own the role of a client area; a screen reader announces a window.
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object) {
    if (object == QCoreApplication::instance())
        return new AccessibleApplication;
    if (className == QLatin1String("QWidget") && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    LoadFonts();
    InstallQtTranslations(QLocale::system());
    QAccessible::installFactory(AccessibleFactory);
}

QTranslator* InstallQtTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    qCInfo(lcVorek) << "no Qt translations for" << locale.name() << "in"
                    << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    delete translator;
    return nullptr;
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
        // Only the log is left to report a failure of the box itself with, if even that works.
        try {
            qCCritical(lcVorek, "an error could not be shown in its box");
        } catch (...) {
        }
    }
}

} // namespace vorek
