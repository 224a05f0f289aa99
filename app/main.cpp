// The program: the application object, the one window, and the event loop until it is closed.

#include "Application.h"
#include "Termination.h"
#include "UVorek.h"

#include <exception>

int main(int argc, char** argv) {
    vorek::Application app(argc, argv);
    // Lets the desktop match the window to the installed desktop entry and its icon.
    vorek::Application::setDesktopFileName(QStringLiteral("org.vorek.Vorek"));
    vorek::CloseWindowsOnTermination();
    try {
        vorek::TVorekF VorekF;
        VorekF.show();
        app.exec();
    } catch (...) {
        vorek::Application::ShowException(std::current_exception());
    }
    return 0;
}
