#pragma once
// «К дате»: a date typed as month, week and day, and what the plan says about it: the balance on
// that day with the inputs and the events as they are (or the event before it that cannot
// happen), and what, each alone, would reach the goal by then (the balance today, the daily
// income, the number of treasuries).

#include "calc/Events.h"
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

    void showPlan(const SavingsPlan& plan);
    // The plan of a calculation, without events.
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

    std::optional<SavingsPlan> plan_;
    QLineEdit* month_;
    QLineEdit* week_;
    QLineEdit* day_;
    AnswerLabel* answer_;
};

} // namespace vorek
