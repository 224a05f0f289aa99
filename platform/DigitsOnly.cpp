#include "DigitsOnly.h"

#include <QLineEdit>
#include <QValidator>

namespace vorek {
namespace {

class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        return Acceptable;
    }
};

} // namespace

void MakeDigitsOnly(QLineEdit* edit) {
    edit->setValidator(new DigitsValidator(edit));
}

} // namespace vorek
