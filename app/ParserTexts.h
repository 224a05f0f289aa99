#pragma once
// The command line's parser speaks Russian, as the program's own texts do, whatever the desktop's
// language: QCommandLineParser's headings of --help and its refusals (a value missing after an
// option, a value after one that takes none, an unknown option) come from this translator, which
// stands above Qt's own translations once installed. Qt's translations would give them only under
// a Russian locale, and only where Debian's qt6-translations-l10n is installed.

#include <QTranslator>

namespace vorek {

class RussianParserTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    // The Russian text of one of QCommandLineParser's texts; an empty one for anything else, which
    // the translators below then answer.
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};

} // namespace vorek
