// The program: the command line, the application object, the one window, and the event loop until
// it is closed.

#include "app/AttachPlan.h"
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/HelpWindow.h"
#include "app/ParserTexts.h"
#include "app/PlanLibrary.h"
#include "platform/Application.h"
#include "platform/Termination.h"
#include "report/SaveFile.h"
#include "ui/UVorek.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Qt's own options, which the application object takes out of the command line; the parser
// accepts them so that it refuses only what neither knows. First those that take a value.
const char* const kQtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",      "geometry",           "name",          "title",  "visual",
    "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// A message on standard error, whole.
void PrintError(const QString& text) {
    const std::unique_ptr<vorek::OutputDevice> err = vorek::OutputDevice::StandardError();
    err->write(vorek::StreamBytes(text));
    err->finish();
}

// Standard output flushed to its end: an answer that did not arrive is no success. Returns the
// exit status, 1 after a message when standard output failed.
int Finish(vorek::OutputDevice& out, int status) {
    const bool written = out.finish();
    // Nothing is meant to go through the C library's buffer; whatever did is checked as well.
    const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (written && flushed)
        return status;
    if (status == 0)
        PrintError(QStringLiteral("vorek: не удалось записать в стандартный вывод: %1\n")
                       .arg(written ? vorek::SystemErrorText(errno) : out.errorString()));
    return status == 0 ? 1 : status;
}

// Where Qt would look for a display: a platform named by the command line or the environment,
// an X server, a Wayland compositor.
bool DisplayNamed([[maybe_unused]] const QCommandLineParser& parser) {
#ifdef Q_OS_WIN
    // Every Windows session has its desktop.
    return true;
#else
    return parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display")) ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

// Names an unknown option as it was typed, dashes included; other refusals in the parser's words.
QString RefusalText(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        for (const QString& argument : arguments.mid(1)) {
            const QString typed = argument.section(u'=', 0, 0);
            qsizetype dashes = 0;
            while (dashes < typed.size() && typed[dashes] == u'-')
                ++dashes;
            if (dashes > 0 && typed.mid(dashes) == name)
                return QStringLiteral("неизвестный параметр «%1»; список параметров даёт "
                                      "vorek --help")
                    .arg(typed);
        }
    }
    return parser.errorText();
}

// The program's options, with Qt's own (hidden) so that the parser refuses only what neither
// knows. Help and version are the program's own options, with Russian descriptions, rather than
// the parser's, whose --help-all would list nothing more than --help.
void BuildParser(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Шпаргалка для шахтёров: в какой день накопится нужная сумма, если в месяце четыре "
        "недели,\nи сколько денег не хватает, чтобы собрать её на неделю раньше."));
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                           QStringLiteral("Список параметров (эта справка).")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Название и версия программы.")));
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    vorek::AddAnswerOptions(parser);
}

// Everything the command line answers without a window: its errors, --help, --version and the
// calculation's answers. Returns the exit status.
int RunWithoutWindow(const QStringList& arguments) {
    // The core application object alone, for the translators: the parser's headings and refusals
    // in Russian, Qt's other texts in the desktop's language; named as the program is called,
    // whatever path started it.
    int argc = 1;
    char name[] = "vorek";
    char* argv[] = {name, nullptr};
    QCoreApplication core(argc, argv);
    vorek::InstallQtTranslations(QLocale::system());
    vorek::RussianParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);
    // Built and parsed again, so that the parser's own texts come in those translations.
    QCommandLineParser parser;
    BuildParser(parser);
    if (!parser.parse(arguments)) {
        PrintError(QStringLiteral("vorek: %1\n").arg(RefusalText(parser, arguments)));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        PrintError(QStringLiteral("vorek: лишний аргумент «%1»; программа не принимает файлов\n")
                       .arg(parser.positionalArguments().first()));
        return 2;
    }
    const std::unique_ptr<vorek::OutputDevice> out = vorek::OutputDevice::StandardOutput();
    if (parser.isSet(QStringLiteral("help"))) {
        out->write(vorek::StreamBytes(parser.helpText()));
        return Finish(*out, 0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out->write(vorek::StreamBytes(QStringLiteral("%1 %2\n").arg(
            QCoreApplication::applicationName(), QCoreApplication::applicationVersion())));
        return Finish(*out, 0);
    }
    const std::unique_ptr<vorek::OutputDevice> err = vorek::OutputDevice::StandardError();
    const int status = vorek::PrintAnswers(parser, *out, *err);
    err->finish();
    return Finish(*out, status);
}

} // namespace

int main(int argc, char** argv) {
    // The X11 window class, and the name --version gives.
    QCoreApplication::setApplicationName(QStringLiteral("Vorek"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VOREK_VERSION));

    // Read before the application object exists, which needs a display.
    QCommandLineParser parser;
    BuildParser(parser);
    const QStringList arguments = vorek::ProgramArguments(argc, argv);
    const bool parsed = parser.parse(arguments);
    if (!parsed || !parser.positionalArguments().isEmpty() ||
        parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
        vorek::AsksForAnswers(parser)) {
        vorek::UseParentConsole();
        return RunWithoutWindow(arguments);
    }
    if (!DisplayNamed(parser)) {
        PrintError(QStringLiteral("vorek: не удалось открыть дисплей: не заданы ни DISPLAY, "
                                  "ни WAYLAND_DISPLAY.\nЗапустите программу в графическом "
                                  "сеансе.\n"));
        return 1;
    }

#ifdef Q_OS_WIN
    // The window's glyphs from FreeType, as on Linux: Windows' own font engine drew the fields'
    // and buttons' bold as regular there (under Wine), beside bold labels. A platform the user
    // names stays theirs.
    if (!parser.isSet(QStringLiteral("platform")) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    vorek::Application app(argc, argv);
    // Lets the desktop match the window to the installed desktop entry and its icon.
    vorek::Application::setDesktopFileName(QStringLiteral("org.vorek.Vorek"));
    vorek::CloseWindowsOnTermination();
    try {
        vorek::TVorekF VorekF;
        vorek::AttachPlan(VorekF, vorek::LoadedPlanFactory);
        vorek::AttachGuide(VorekF);
        VorekF.show();
        return app.exec();
    } catch (...) {
        vorek::Application::ShowException(std::current_exception());
        return 1;
    }
}
