#pragma once
// The fields of one event in «События»: its date (m/w/d), its kind, its numbers (the sum or the
// income, the count, or for a purchase the count and the price of one), its repeat and the last
// date a repeat may fall on. Reading them gives the event or, keeping what was typed, the reason
// it cannot be and the field to correct.

#include "calc/Events.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <variant>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vorek {

class EventEditor : public QWidget {
    Q_OBJECT
public:
    explicit EventEditor(QWidget* parent = nullptr);

    // Why the fields make no event, in Russian, and the field that says it.
    struct Problem {
        QString Text;
        QWidget* Field;
    };
    // The event of the fields as typed, or its problem.
    std::variant<Event, Problem> read() const;
    // Fills the fields from an event, as the user would have typed it.
    void fill(const Event& event);

    QLineEdit* dateEdit() const { return date_; }
    QComboBox* kindBox() const { return kind_; }
    QLineEdit* amountEdit() const { return amount_; }
    QLineEdit* countEdit() const { return count_; }
    QComboBox* repeatBox() const { return repeat_; }
    QLineEdit* untilEdit() const { return until_; }
    // The fields in the order they stand and Tab reaches them.
    QList<QWidget*> tabStops() const;

signals:
    // Enter in one of the fields.
    void submitted();

private:
    // The number fields and their labels as the kind asks: the sum, the income, the count, or the
    // count and the price.
    void followKind();
    EventKind kind() const;
    Repeat repeat() const;

    QLineEdit* date_;
    QComboBox* kind_;
    QLabel* amountLabel_;
    QLineEdit* amount_;
    QLabel* countLabel_;
    QLineEdit* count_;
    QComboBox* repeat_;
    QLabel* untilLabel_;
    QLineEdit* until_;
};

} // namespace vorek
