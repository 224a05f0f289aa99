/*
 * Answers purchase and deadline questions by re-running projections with changed inputs, never by
 * stepping day by day. PriceRows calls BuyTreasuries once for each purchase count; each call takes
 * the cost out of the balance and raises the treasury count before asking for the reach day.
 * BreakEvenPrices first finds the reach day as typed. It then prices one more treasury against
 * that day, and against a week earlier, through BreakEvenPrice, which subtracts the least
 * sufficient balance from the actual one. AnswerByDate combines one BalancePath with the
 * least-balance, least-income and least-treasury searches.
 */
#include "calc/Decide.h"

#include "calc/BalancePath.h"

#include <stdexcept>
#include <string>

namespace vorek {

PurchaseRow BuyTreasuries(std::int32_t treasuries, Money income, Money balance, Money goal,
                          DayNumber day, Money price, std::int32_t bought) {
    if (bought < 0) {
        throw std::invalid_argument("Число покупаемых сокровищниц не может быть отрицательным: " +
                                    std::to_string(bought));
    }
    // The same inputs fail whether or not this purchase can be made.
    CheckGrowth(income, WeekFactor(treasuries));
    // Ten treasuries at a price near 2^32 cost more than 32 bits hold.
    const Balance cost = Balance{price} * static_cast<Balance>(bought);
    // The row starts as Reaches with ReachDay 0; only the affordable branch sets a real day.
    PurchaseRow row{bought, cost, PurchaseOutcome::Reaches, 0};
    // Summed in 64 bits, so treasuries + bought cannot overflow 32 bits.
    if (std::int64_t{treasuries} + bought > kMostTreasuries) {
        row.Outcome = PurchaseOutcome::Impossible;
    } else if (cost > balance) {
        row.Outcome = PurchaseOutcome::NotAffordable;
    } else {
        // Cost is at most the balance here, so balance - cost fits in Money.
        row.ReachDay = ReachDayWithTreasuries(treasuries + bought, income,
                                              static_cast<Money>(balance - cost), goal, day);
    }
    return row;
}

PriceTable PriceRows(std::int32_t treasuries, Money income, Money balance, Money goal,
                     DayNumber day, Money price) {
    PriceTable table{};
    for (std::size_t i = 0; i < kPurchaseCounts.size(); ++i) {
        table.Rows[i] =
            BuyTreasuries(treasuries, income, balance, goal, day, price, kPurchaseCounts[i]);
        // Best starts at row 0, so a row that does not reach can never replace it.
        const PurchaseRow& best = table.Rows[table.Best];
        if (table.Rows[i].Outcome == PurchaseOutcome::Reaches &&
            table.Rows[i].ReachDay < best.ReachDay) {
            table.Best = i; // strictly earlier: a tie keeps the fewer treasuries
        }
    }
    return table;
}

std::optional<Money> BreakEvenPrice(std::int32_t treasuries, Money income, Money balance,
                                    Money goal, DayNumber day, DayNumber targetDay) {
    CheckGrowth(income, WeekFactor(treasuries));
    if (treasuries == kMostTreasuries) {
        return std::nullopt;
    }
    // The least starting balance that reaches the goal by targetDay with one more treasury;
    // whatever is above it can go on the price.
    const auto least = LeastBalanceBy(income, goal, day, WeekFactor(treasuries + 1), targetDay);
    if (!least || *least > balance) {
        return std::nullopt;
    }
    // Example: a balance of 900 and a least of 600 give a price of 300.
    return balance - *least;
}

BreakEven BreakEvenPrices(std::int32_t treasuries, Money income, Money balance, Money goal,
                          DayNumber day) {
    const DayNumber reach = ReachDayWithTreasuries(treasuries, income, balance, goal, day);
    BreakEven prices{reach, BreakEvenPrice(treasuries, income, balance, goal, day, reach),
                     std::nullopt};
    // Only set when the reach day is at least seven days after today.
    if (const std::optional<DayNumber> target = WeeksBefore(reach, day)) {
        prices.WeekEarlier = BreakEvenPrice(treasuries, income, balance, goal, day, *target);
    }
    return prices;
}

std::optional<DateAnswer> AnswerByDate(std::int32_t treasuries, Money income, Money balance,
                                       Money goal, DayNumber day, DayNumber date) {
    const double factor = WeekFactor(treasuries);
    CheckGrowth(income, factor);
    if (date <= day) {
        return std::nullopt;
    }
    const BalancePath path(income, balance, goal, day, factor);
    DateAnswer answer{};
    answer.ReachDay = path.GoalDay();
    if (date < answer.ReachDay) {
        answer.BalanceOnDate = path.BalanceOn(date);
    }
    answer.LeastBalance = LeastBalanceBy(income, goal, day, factor, date);
    // With a least of 1000 and a balance of 700, Missing is 300; with a least of 500 it is 0.
    answer.Missing =
        answer.LeastBalance && *answer.LeastBalance > balance ? *answer.LeastBalance - balance : 0;
    answer.LeastIncome = LeastIncomeBy(balance, goal, day, factor, date);
    answer.LeastTreasuries = LeastTreasuriesBy(income, balance, goal, day, date);
    return answer;
}

} // namespace vorek
