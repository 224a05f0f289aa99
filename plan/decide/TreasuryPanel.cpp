/*
 * Shows the treasury answers for a shown plan: outcomes by treasury count, purchases made today at
 * a price the user types, the best of those purchases, the break-even prices, and the when-to-buy
 * panel. showPlan stores the shared plan and refills the counts, the purchases and the break-even
 * prices in that order. fillCounts and fillBreakEven read the plan without a check, so showPlan
 * needs a non-null plan. A price edit refills only the purchase part, which stays hidden together
 * with the best answer and the when-to-buy panel until both a plan and a price exist. textTables
 * gathers the same content as text.
 */
#include "plan/decide/TreasuryPanel.h"

#include "calc/Decide.h"
#include "calc/PlanAnswers.h"
#include "command/PlanTables.h"
#include "plan/AnswerLabel.h"
#include "plan/PlanLook.h"
#include "plan/SmallTable.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "platform/Application.h"
#include "platform/DigitsOnly.h"
#include "platform/DigitsText.h"
#include "platform/Placement.h"
#include "platform/RussianPlural.h"
#include "report/WeekRows.h"

#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace vorek {
namespace {

QTableWidgetItem* Item(const QString& text, bool bold = false) {
    return SmallTable::Cell(text, bold);
}

// Nominative forms after a number: 1 сокровищница, 2 сокровищницы, 5 сокровищниц.
QString Treasuries(std::int64_t count) {
    return RussianPlural(count, QStringLiteral("сокровищница"), QStringLiteral("сокровищницы"),
                         QStringLiteral("сокровищниц"));
}

// Zero bought reads as not buying. Otherwise it gives count and total cost, as in «3 за 1500 $»
// written with NumberText.
QString Purchase(std::int32_t bought, Balance cost) {
    if (bought == 0)
        return QStringLiteral("не покупать");
    // Two separate arg calls, so a digit sequence in the first value is never taken for a second
    // placeholder.
    return QStringLiteral("%1 за %2 $").arg(NumberText(bought)).arg(NumberText(cost));
}

} // namespace

TreasuryPanel::TreasuryPanel(QWidget* parent)
    : QWidget(parent)
    , counts_(new SmallTable(
          QStringLiteral("Сокровищницы"),
          {QStringLiteral("Сокровищниц"), QStringLiteral("Дата цели"), QStringLiteral("Разница")}))
    , price_(new QLineEdit)
    , purchases_(new SmallTable(QStringLiteral("Купить сегодня"),
                                {QStringLiteral("Купить сегодня"), QStringLiteral("Дата цели"),
                                 QStringLiteral("Разница")}))
    , best_(new AnswerLabel(QStringLiteral("BestL"), QStringLiteral("Лучшая покупка")))
    , breakEven_(new AnswerLabel(QStringLiteral("BreakEvenL"), QStringLiteral("Цены окупаемости")))
    , whenToBuy_(new WhenToBuyPanel) {
    counts_->setObjectName(QStringLiteral("TreasuriesV"));
    price_->setObjectName(QStringLiteral("PriceE"));
    price_->setAccessibleName(QStringLiteral("Цена одной сокровищницы, $"));
    price_->setPlaceholderText(QStringLiteral("не задана"));
    // Every price the calculation takes, and a word at the field for a larger one.
    MakeDigitsOnly(price_, std::numeric_limits<Money>::max(),
                   LargestNumberHint(std::numeric_limits<Money>::max()));
    purchases_->setObjectName(QStringLiteral("PurchasesV"));
    counts_->showAllRows();
    purchases_->showAllRows();

    auto* priceRow = new QFormLayout;
    priceRow->setContentsMargins(0, 0, 0, 0);
    auto* priceLabel = new QLabel(QStringLiteral("Цена одной, $:"));
    priceLabel->setBuddy(price_);
    priceRow->addRow(priceLabel, price_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(counts_);
    layout->addLayout(priceRow);
    layout->addWidget(purchases_);
    layout->addWidget(best_);
    layout->addWidget(breakEven_);
    layout->addWidget(whenToBuy_);
    layout->addStretch(1);
    // Hidden until a price is typed. The break-even answer stays visible, since it needs no price.
    purchases_->hide();
    best_->hide();
    whenToBuy_->hide();

    // Only the purchase part depends on the price; counts and break-even prices change only with
    // the plan.
    connect(price_, &QLineEdit::textChanged, this, [this] {
        RunHandler([&] {
            fillPurchases();
            // The answer the user asked for, in sight with the table it answers from.
            if (!purchases_->isHidden()) {
                BringIntoSight(purchases_);
                BringIntoSight(best_);
            }
            emit priceChanged();
        });
    });
}

std::optional<Money> TreasuryPanel::price() const {
    const std::optional<std::uint64_t> price =
        DigitsValue(price_->text(), std::numeric_limits<Money>::max());
    // Empty text, or anything DigitsValue rejects against the Money limit, means no price.
    if (!price)
        return std::nullopt;
    return static_cast<Money>(*price);
}

// The order matters only in that fillPurchases also hands the plan and price to the when-to-buy
// panel. All three parts read plan_, which must be set here.
void TreasuryPanel::showPlan(std::shared_ptr<const ShownPlan> plan) {
    plan_ = std::move(plan);
    fillCounts();
    fillPurchases();
    fillBreakEven();
}

void TreasuryPanel::fillCounts() {
    const ShownPlan& plan = *plan_;
    const ScenarioTables& tables = plan.Tables;
    // The guard fits the columns on both exits below, including the early one after the «can't cut
    // a week» note.
    const auto fit = qScopeGuard([this] { counts_->fitColumns(); });
    counts_->setRowCount(0);
    for (const TreasuryOutcomeRow& row : tables.Treasuries) {
        const int r = counts_->rowCount();
        counts_->insertRow(r);
        // The row of the plan's own count is bold and marked «(сейчас)», so the other rows read as
        // alternatives to it.
        counts_->setItem(r, 0,
                         Item(row.Typed ? QStringLiteral("%1 (сейчас)").arg(NumberText(row.Count))
                                        : NumberText(row.Count),
                              row.Typed));
        counts_->setItem(r, 1, Item(plan.ReachWords(row.Reach), row.Typed));
        counts_->setItem(r, 2, Item(DifferenceText(row.Reach, tables.Reach), row.Typed));
    }
    // Without a day a week earlier there is no target. The note tells apart a goal reached in
    // under a week from one never reached.
    if (!tables.WeekEarlierDay) {
        // A week before the goal lies before today: no count of treasuries can reach it.
        counts_->addNote(tables.Reach.Reached()
                             ? QStringLiteral("Неделю урезать нельзя: до цели меньше недели")
                             : QStringLiteral("Неделю урезать нельзя: цель не наберётся"));
        return;
    }
    const QString target = DateText(*tables.WeekEarlierDay);
    const Money balance = plan.Shown.Inputs.Balance;
    // With a least count, the note reads «от 3 сокровищниц» and similar, the genitive after «от».
    // Without one, no count of treasuries gains the week at today's balance.
    counts_->addNote(
        tables.LeastTreasuries
            ? QStringLiteral("На неделю раньше (к %1) с %2 $ на счёте: от %3 %4")
                  .arg(target)
                  .arg(balance)
                  .arg(*tables.LeastTreasuries)
                  .arg(RussianPlural(*tables.LeastTreasuries, QStringLiteral("сокровищницы"),
                                     QStringLiteral("сокровищниц"), QStringLiteral("сокровищниц")))
            : QStringLiteral("На неделю раньше (к %1) с %2 $ на счёте: ни с каким числом "
                             "сокровищниц")
                  .arg(target)
                  .arg(balance));
}

void TreasuryPanel::fillPurchases() {
    const std::optional<Money> price = this->price();
    // A plan and a price are both needed, since a price edit can come before any plan.
    const bool shown = plan_ && price;
    purchases_->setVisible(shown);
    best_->setVisible(shown);
    whenToBuy_->setVisible(shown);
    if (!shown)
        return;
    const ShownPlan& plan = *plan_;
    // Fed before the table is built, so it always matches the price the table shows.
    whenToBuy_->showPlan(plan_, *price);
    const PlanPriceTable table = PriceRows(plan.Plan, *price);
    const auto fit = qScopeGuard([this] { purchases_->fitColumns(); });
    purchases_->setRowCount(0);
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const PlanPurchaseRow& row = table.Rows[i];
        // Best is an optional index, so comparing with i is false for every row when no purchase
        // reaches the goal.
        const bool best = i == table.Best;
        const int r = purchases_->rowCount();
        purchases_->insertRow(r);
        purchases_->setItem(r, 0, Item(Purchase(row.Bought, row.Cost), best));
        switch (row.Outcome) {
        case PurchaseOutcome::Reaches:
            // The reach words get the purchase as an event on today's date, so they read the same
            // as on the plan that includes it.
            purchases_->setItem(
                r, 1,
                Item(plan.ReachWords(row.Reach,
                                     Event::Purchase(plan.Shown.Inputs.Today, row.Bought, *price)),
                     best));
            // Buying none is the plan itself, so a dash stands where the difference from its own
            // reach day would be zero.
            purchases_->setItem(r, 2,
                                Item(row.Bought == 0 ? QStringLiteral("—")
                                                     : DifferenceText(row.Reach, plan.Tables.Reach),
                                     best));
            break;
        case PurchaseOutcome::NotAffordable:
            // Rows that reach nothing are never bold, and they leave the difference cell empty.
            purchases_->setItem(r, 1, Item(QStringLiteral("Не хватает денег")));
            purchases_->setItem(r, 2, Item(QString()));
            break;
        case PurchaseOutcome::Impossible:
            purchases_->setItem(r, 1, Item(QStringLiteral("столько не бывает")));
            purchases_->setItem(r, 2, Item(QString()));
            break;
        }
        if (best)
            purchases_->markRow(r);
    }
    // No best means no row reaches the goal, whatever was bought.
    if (!table.Best) {
        best_->setAnswer(QStringLiteral("Ни с одной из этих покупок цель не наберётся."));
        return;
    }
    const PlanPurchaseRow& best = table.Rows[*table.Best];
    // A best of zero means no purchase moves the reach day earlier than the plan as it is.
    best_->setAnswer(best.Bought == 0
                         ? QStringLiteral("Лучше всего: не покупать — покупка цель не приближает.")
                         : QStringLiteral("Лучше всего: купить %1 %2 — цель %3, %4.")
                               .arg(NumberText(best.Bought))
                               .arg(Treasuries(best.Bought))
                               .arg(DayText(best.Reach.Day, RussianLocale()))
                               .arg(DifferenceText(best.Reach, plan.Tables.Reach)));
}

void TreasuryPanel::fillBreakEven() {
    // Computed from the plan alone, so it does not change with the typed price.
    const PlanBreakEven prices = BreakEvenPrices(plan_->Plan);
    // Without a reach day neither price means anything, so a single line stands for both.
    if (!prices.Reach.Reached()) {
        breakEven_->setAnswer(QStringLiteral("Цен окупаемости нет: цель не наберётся"));
        return;
    }
    QStringList lines;
    lines << (prices.ByReachDay ? QStringLiteral("Окупится, если стоит не больше %1 $")
                                      .arg(NumberText(*prices.ByReachDay))
                                : QStringLiteral("Ещё одну сокровищницу купить нельзя"));
    // Three cases: a price exists; no day a week earlier exists because the goal is under a week
    // away; or no price gains the week.
    if (prices.WeekEarlier)
        lines << QStringLiteral("На неделю раньше — если стоит не больше %1 $")
                     .arg(NumberText(*prices.WeekEarlier));
    else if (!plan_->Tables.WeekEarlierDay)
        lines << QStringLiteral("На неделю раньше — никак: до цели меньше недели");
    else
        lines << QStringLiteral("На неделю раньше — ни за какую цену");
    breakEven_->setAnswer(lines.join(u'\n'));
}

QList<TextTable> TreasuryPanel::textTables() const {
    QList<TextTable> tables{counts_->textTable(QStringLiteral("Сокровищницы"))};
    // Visible relative to this panel, so the table is exported even while the panel itself is off
    // screen. Visible also implies price() holds a value, since fillPurchases shows it only then.
    if (purchases_->isVisibleTo(this)) {
        TextTable bought = purchases_->textTable(
            QStringLiteral("Купить сегодня по %1 $").arg(NumberText(*price())));
        bought.Notes << best_->text();
        tables << bought;
    }
    // The break-even lines go onto the last table built so far: the purchases when shown,
    // otherwise the counts. The when-to-buy table is appended after, so it never carries them.
    tables.back().Notes << breakEven_->text().split(u'\n');
    if (const std::optional<TextTable> later = whenToBuy_->textTable())
        tables << *later;
    return tables;
}

} // namespace vorek
