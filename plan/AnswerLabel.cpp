#include "plan/AnswerLabel.h"

namespace vorek {

AnswerLabel::AnswerLabel(const QString& objectName, const QString& accessibleName, QWidget* parent)
    : QLabel(parent) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab reaches each answer, as it reaches the fields it answers, and so does a reader's user.
    setFocusPolicy(Qt::StrongFocus);
}

void AnswerLabel::setAnswer(const QString& text) {
    setText(text);
    // The name alone is only the title: readers read the answer from the description.
    setAccessibleDescription(text);
}

} // namespace vorek
