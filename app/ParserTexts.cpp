/*
 * Gives Russian for QCommandLineParser's texts through a QTranslator override. It matches the
 * English source text exactly and returns the paired Russian, where %1 remains for the parser to
 * fill. Any other context or text gets an empty result.
 */
#include "app/ParserTexts.h"

#include <QString>

#include <cstring>

namespace vorek {
namespace {

struct Text {
    const char* English;
    const char* Russian;
};

// QCommandLineParser's texts as Qt 6 writes them, with the program's words for them.
constexpr Text kParserTexts[] = {
    {"Usage: %1", "Использование: %1"},
    {"[options]", "[параметры]"},
    {"Options:", "Параметры:"},
    {"Arguments:", "Аргументы:"},
    {"Missing value after '%1'.", "после «%1» нет значения; список параметров даёт vorek --help"},
    {"Unexpected value after '%1'.",
     "«%1» пишется без значения; список параметров даёт vorek --help"},
    {"Unknown option '%1'.", "неизвестный параметр «%1»; список параметров даёт vorek --help"},
    {"Unknown options: %1.", "неизвестные параметры: %1; список параметров даёт vorek --help"},
};

} // namespace

QString RussianParserTexts::translate(const char* context, const char* sourceText,
                                      const char* /*disambiguation*/, int /*n*/) const {
    // Null arguments and other contexts return an empty text without calling strcmp on them.
    if (context == nullptr || sourceText == nullptr ||
        std::strcmp(context, "QCommandLineParser") != 0)
        return {};
    for (const Text& text : kParserTexts)
        if (std::strcmp(sourceText, text.English) == 0)
            return QString::fromUtf8(text.Russian);
    return {};
}

} // namespace vorek
