#pragma once
// «Сокровищницы»: what more or fewer treasuries would change, what buying some today at a price
// would do, and what one more is worth; with a price, «Когда купить» too. Every answer follows the
// plan's events, and names the event that cannot happen where one cannot. The counts table is as
// it was; the price rows show once a price is typed; the break-even prices always.

#include "calc/Projection.h"
#include "report/TextTable.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace vorek {

class AnswerLabel;
class SmallTable;
class WhenToBuyPanel;
struct ShownPlan;

class TreasuryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TreasuryPanel(QWidget* parent = nullptr);

    void showPlan(std::shared_ptr<const ShownPlan> plan);

    SmallTable* counts() const { return counts_; }
    SmallTable* purchases() const { return purchases_; }
    QLineEdit* priceEdit() const { return price_; }
    WhenToBuyPanel* whenToBuy() const { return whenToBuy_; }
    // The price typed, if any: the field takes none above the largest Money.
    std::optional<Money> price() const;

    // The tables as a page prints them: the counts, and the purchases and «Когда купить» when a
    // price (and a count) is typed.
    QList<TextTable> textTables() const;

signals:
    // The price's rows changed (a price typed or cleared).
    void priceChanged();

private:
    void fillCounts();
    void fillPurchases();
    void fillBreakEven();

    std::shared_ptr<const ShownPlan> plan_;
    SmallTable* counts_;
    QLineEdit* price_;
    SmallTable* purchases_;
    AnswerLabel* best_;
    AnswerLabel* breakEven_;
    WhenToBuyPanel* whenToBuy_;
};

} // namespace vorek
