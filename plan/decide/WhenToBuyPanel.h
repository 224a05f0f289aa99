#pragma once
// «Когда купить»: with a price typed in «Сокровищницы» and a count typed here, the reach day if
// that many treasuries are bought today, in a week, in two, and so on up to eight weeks, against
// not buying, and the best of them (WhenToBuy). Every row follows the plan's events; a purchase
// the balance cannot pay for when its day comes is named.

#include "calc/Projection.h"
#include "report/TextTable.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;

namespace vorek {

class AnswerLabel;
class SmallTable;
struct ShownPlan;

class WhenToBuyPanel : public QWidget {
    Q_OBJECT
public:
    explicit WhenToBuyPanel(QWidget* parent = nullptr);

    // The plan and the price of one treasury; the rows follow the count typed.
    void showPlan(std::shared_ptr<const ShownPlan> plan, Money price);

    QLineEdit* countEdit() const { return count_; }
    SmallTable* table() const { return table_; }
    AnswerLabel* best() const { return best_; }
    // The count typed, from 1; none while the field is empty or 0.
    std::optional<std::int32_t> count() const;

    // The table as a page prints it, with its best choice; none while it is not shown.
    std::optional<TextTable> textTable() const;

private:
    void fill();

    std::shared_ptr<const ShownPlan> plan_;
    Money price_ = 0;
    QLineEdit* count_;
    SmallTable* table_;
    AnswerLabel* best_;
};

} // namespace vorek
