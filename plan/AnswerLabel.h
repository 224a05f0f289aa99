#pragma once
// A label that shows one of the plan's answers: wrapped, reached with Tab, selectable with the
// mouse and the keys (Ctrl+C copies), and read whole by screen readers. Its accessible name says
// what it answers («Лучшая покупка»); the answer itself is its accessible description, which
// readers read after the name, kept equal to the text shown on every change. Show answers through
// setAnswer(), never QLabel::setText().

#include <QLabel>
#include <QString>

namespace vorek {

class AnswerLabel : public QLabel {
    Q_OBJECT
public:
    // An empty answer; objectName names it for the tests, accessibleName for screen readers.
    AnswerLabel(const QString& objectName, const QString& accessibleName,
                QWidget* parent = nullptr);

    // Shows the text, plain and whole, and gives it to screen readers.
    void setAnswer(const QString& text);
};

} // namespace vorek
