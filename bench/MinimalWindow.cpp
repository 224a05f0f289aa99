// The smallest Qt Widgets program with a titled window, the yardstick of the program's start-up:
// an application object, one label with a title, show() and the event loop.
// Usage: minimal_window [TITLE]

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString title = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Minimal");
    QLabel label(title);
    label.setWindowTitle(title);
    label.show();
    return app.exec();
}
