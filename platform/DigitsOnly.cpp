#include "platform/DigitsOnly.h"

#include "platform/DigitsText.h"
#include "platform/FieldHint.h"

#include <QLineEdit>
#include <QValidator>

namespace vorek {
namespace {

class DigitsValidator : public QValidator {
public:
    explicit DigitsValidator(QLineEdit* edit)
        : QValidator(edit)
        , hint_(new FieldHint(edit)) {}

    // QLineEdit hands every edit's whole new text through here, a paste or a drop included; what
    // comes back Acceptable becomes the text, with the cursor where pos says. The rule is
    // DigitsOnlyText's; the cursor moves back over the blanks dropped before it.
    State validate(QString& input, int& pos) const override {
        QString digits;
        digits.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c >= u'0' && c <= u'9') {
                digits += c;
            } else if (IsBlankInNumber(c)) {
                if (i < pos)
                    --newPos;
            } else {
                hint_->showHint(kDigitsOnlyHint);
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
