#pragma once
// «К дате»: a date typed as month, week and day, and what the plan says about it: the balance on
// that day with the inputs as they are, and what, each alone, would reach the goal by then (the
// balance today, the daily income, the number of treasuries).

#include "command/Calculation.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace vorek {

class AnswerLabel;

class ByDatePanel : public QWidget {
    Q_OBJECT
public:
    explicit ByDatePanel(QWidget* parent = nullptr);

    void showCalculation(const Calculation& calculation);

    QLineEdit* monthEdit() const { return month_; }
    QLineEdit* weekEdit() const { return week_; }
    QLineEdit* dayEdit() const { return day_; }
    // The answer as shown, one line a fact.
    QString answerText() const;
    // The date typed as a day number; none while a part is empty or no number. A part of 0
    // counts as 1, as in the main window.
    std::optional<DayNumber> date() const;

signals:
    void dateChanged();

private:
    void showAnswer();

    std::optional<Calculation> calculation_;
    QLineEdit* month_;
    QLineEdit* week_;
    QLineEdit* day_;
    AnswerLabel* answer_;
};

} // namespace vorek
