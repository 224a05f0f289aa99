#include "DigitsOnly.h"

#include "FieldHint.h"

#include <QLineEdit>
#include <QValidator>

namespace vorek {
namespace {

bool IsBlank(QChar c) {
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\u00A0':
    case u'\u202F':
    case u'\u2009':
        return true;
    default:
        return false;
    }
}

class DigitsValidator : public QValidator {
public:
    explicit DigitsValidator(QLineEdit* edit)
        : QValidator(edit)
        , hint_(new FieldHint(edit)) {}

    // QLineEdit hands every edit's whole new text through here, a paste or a drop included; what
    // comes back Acceptable becomes the text, with the cursor where pos says.
    State validate(QString& input, int& pos) const override {
        QString digits;
        digits.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c >= u'0' && c <= u'9') {
                digits += c;
            } else if (IsBlank(c)) {
                if (i < pos)
                    --newPos;
            } else {
                hint_->Show(kDigitsOnlyHint);
                return Invalid;
            }
        }
        input = digits;
        pos = newPos;
        return Acceptable;
    }

private:
    FieldHint* hint_;
};

} // namespace

void MakeDigitsOnly(QLineEdit* edit) {
    edit->setValidator(new DigitsValidator(edit));
}

const QLabel* DigitsOnlyHint(const QLineEdit* edit) {
    return edit->findChild<const FieldHint*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace vorek
