#include "platform/DigitsOnly.h"

#include "platform/DigitsText.h"
#include "platform/FieldHint.h"

#include <QLineEdit>
#include <QValidator>

#include <optional>
#include <utility>

namespace vorek {
namespace {

// The largest number a field takes, and what its hint says of a larger one.
struct Limit {
    std::uint64_t Most;
    QString TooLarge;
};

class DigitsValidator : public QValidator {
public:
    DigitsValidator(QLineEdit* edit, std::optional<Limit> limit)
        : QValidator(edit)
        , hint_(new FieldHint(edit))
        , limit_(std::move(limit)) {}

    // QLineEdit hands every edit's whole new text through here, a paste or a drop included; what
    // comes back Acceptable becomes the text, with the cursor where pos says.
    State validate(QString& input, int& pos) const override {
        int newPos = pos;
        const std::optional<QString> digits = DigitsOnlyText(input, &newPos);
        if (!digits) {
            hint_->showHint(kDigitsOnlyHint);
            return Invalid;
        }
        if (limit_ && !digits->isEmpty() && !DigitsValue(*digits, limit_->Most)) {
            hint_->showHint(limit_->TooLarge);
            return Invalid;
        }
        input = *digits;
        pos = newPos;
        return Acceptable;
    }

private:
    FieldHint* hint_;
    std::optional<Limit> limit_;
};

} // namespace

void MakeDigitsOnly(QLineEdit* edit) {
    edit->setValidator(new DigitsValidator(edit, std::nullopt));
}

void MakeDigitsOnly(QLineEdit* edit, std::uint64_t most, const QString& tooLarge) {
    edit->setValidator(new DigitsValidator(edit, Limit{most, tooLarge}));
}

const QLabel* DigitsOnlyHint(const QLineEdit* edit) {
    return edit->findChild<const FieldHint*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace vorek
