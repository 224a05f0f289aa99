/*
 * Shows the table of when to buy a count of treasuries at the price showPlan gave, along with a
 * one-line answer naming the best time; the count is typed into this panel's own field. showPlan
 * and every edit of the count refill through fill(). fill asks WhenToBuy for the rows, writes one
 * row for not buying and one per purchase date, and words the best row against not buying.
 * textTable hands the same table and answer to a printed page while they are shown.
 */
#include "plan/decide/WhenToBuyPanel.h"

#include "calc/PlanAnswers.h"
#include "command/EventTexts.h"
#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/scenarios/ShownPlan.h"
#include "platform/Application.h"
#include "platform/DigitsOnly.h"
#include "platform/DigitsText.h"
#include "platform/Placement.h"
#include "report/PlanTexts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

namespace vorek {
namespace {

// Week 0 reads as today. Later rows give the weeks to wait and then the date, e.g. «через 2 нед.,
// …».
QString When(const BuyLaterRow& row) {
    return row.Weeks == 0
               ? QStringLiteral("сегодня, %1").arg(DateText(row.Day))
               : QStringLiteral("через %1 нед., %2").arg(row.Weeks).arg(DateText(row.Day));
}

// «так же, как без покупки», «на 3 дн. раньше, чем без покупки».
QString AgainstNotBuying(const ReachOutcome& row, const ReachOutcome& without) {
    // With no date to compare against, the difference text gives way to saying the goal is not
    // reached without buying.
    if (!without.Reached())
        return QStringLiteral("а без покупки цель не наберётся");
    const QString difference = DifferenceText(row, without);
    return row.Day == without.Day ? difference + QStringLiteral(", как без покупки")
                                  : difference + QStringLiteral(", чем без покупки");
}

} // namespace

WhenToBuyPanel::WhenToBuyPanel(QWidget* parent)
    : QWidget(parent)
    , count_(new QLineEdit)
    , table_(new SmallTable(
          QStringLiteral("Когда купить"),
          {QStringLiteral("Купить"), QStringLiteral("Дата цели"), QStringLiteral("Разница")}))
    , best_(
          new AnswerLabel(QStringLiteral("BuyLaterBestL"), QStringLiteral("Когда купить лучше"))) {
    count_->setObjectName(QStringLiteral("BuyCountE"));
    count_->setAccessibleName(QStringLiteral("Когда купить: сколько сокровищниц"));
    count_->setPlaceholderText(QStringLiteral("сколько"));
    // The field takes digits only, up to kMostTreasuries, with a hint naming that largest number.
    MakeDigitsOnly(count_, static_cast<std::uint64_t>(kMostTreasuries),
                   LargestNumberHint(static_cast<std::uint64_t>(kMostTreasuries)));
    table_->setObjectName(QStringLiteral("BuyLaterV"));
    table_->showAllRows();

    auto* row = new QFormLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Когда купить, штук:"));
    label->setBuddy(count_);
    row->addRow(label, count_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(table_);
    layout->addWidget(best_);
    table_->hide();
    best_->hide();
    // Every edit refills, and a table that is shown is scrolled into sight together with its
    // answer.
    connect(count_, &QLineEdit::textChanged, this, [this] {
        RunHandler([&] {
            fill();
            if (!table_->isHidden()) {
                BringIntoSight(table_);
                BringIntoSight(best_);
            }
        });
    });
}

// Returns none for any text DigitsValue gives no value for within kMostTreasuries, and for 0, so
// fill treats all of these as no count.
std::optional<std::int32_t> WhenToBuyPanel::count() const {
    const std::optional<std::uint64_t> count =
        DigitsValue(count_->text(), static_cast<std::uint64_t>(kMostTreasuries));
    if (!count || *count == 0)
        return std::nullopt;
    return static_cast<std::int32_t>(*count);
}

void WhenToBuyPanel::showPlan(std::shared_ptr<const ShownPlan> plan, Money price) {
    plan_ = std::move(plan);
    price_ = price;
    fill();
}

void WhenToBuyPanel::fill() {
    const std::optional<std::int32_t> count = this->count();
    const bool shown = plan_ && count;
    // The field takes no number past the largest: a text that gives none is 0.
    const bool zero = !count_->text().isEmpty() && !count;
    table_->setVisible(shown);
    // Without the table, the answer stays visible only for typed text that gives no count, where
    // it says at least one must be bought. An empty field hides both.
    best_->setVisible(shown || zero);
    if (!shown) {
        best_->setAnswer(QStringLiteral("Купить можно одну сокровищницу или больше."));
        return;
    }
    const ShownPlan& plan = *plan_;
    const BuyLaterTable table = WhenToBuy(plan.Plan, price_, *count);
    // The guard fits the columns once the rows are in, on either return below.
    const auto fit = qScopeGuard([this] { table_->fitColumns(); });
    table_->setRowCount(0);
    // The first row is always not buying, with no difference against itself.
    table_->addRow(
        {QStringLiteral("не покупать"), plan.ReachWords(table.WithoutBuying), QStringLiteral("—")});
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const BuyLaterRow& row = table.Rows[i];
        const QString reach = plan.ReachWords(row.Reach, Event::Purchase(row.Day, *count, price_));
        // table.Best is an optional index; comparing i with it is true only for the row it holds.
        const bool best = i == table.Best;
        table_->addRow(
            {When(row),
             row.Made || !row.Reach.Reached() ? reach : QStringLiteral("до покупки: %1").arg(reach),
             DifferenceText(row.Reach, table.WithoutBuying)},
            best);
        if (best)
            table_->markRow(table_->rowCount() - 1);
    }
    const QString what = QStringLiteral("%1 по %2 $")
                             .arg(TreasuriesToBuy(*count, RussianLocale()), NumberText(price_));
    // With no best row, the answer says none of the listed dates reaches the goal, and the table
    // still shows every row.
    if (!table.Best) {
        best_->setAnswer(
            QStringLiteral("Купить %1 — ни в один из этих сроков цель не наберётся.").arg(what));
        return;
    }
    const BuyLaterRow& best = table.Rows[*table.Best];
    best_->setAnswer(QStringLiteral("Лучше всего купить %1 %2: цель %3 — %4.")
                         .arg(what, When(best), DayText(best.Reach.Day, RussianLocale()),
                              AgainstNotBuying(best.Reach, table.WithoutBuying)));
}

// None while this panel or its table is hidden, so a page prints the table only when a count is
// shown for a plan; the answer text goes with it as a note.
std::optional<TextTable> WhenToBuyPanel::textTable() const {
    if (isHidden() || table_->isHidden())
        return std::nullopt;
    TextTable table = table_->textTable(QStringLiteral("Когда купить"));
    table.Notes << best_->text();
    return table;
}

} // namespace vorek
