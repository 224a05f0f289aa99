/*
 * Answers the plan's what-if questions when it has events. When it has none, each question goes to
 * the event-free overload for the same inputs. Two tools carry most answers: ReachesBy runs one
 * forward Walker up to a target day, and LeastWhere bisects a yes/no test that turns true from
 * some value on. The least balance and the break-even price first try the engine's backward pass
 * (NeedAtEndOfToday) and bisect only when it gives nullopt. A purchase is tried by appending it to
 * the plan's events with WithEvent, so its own failure is told apart from others by its index.
 */
#include "calc/PlanAnswers.h"

#include "calc/EventEngine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace vorek {
namespace {

// Upper end of every bisection over money, and the cap on a break-even price.
constexpr Balance kMaxMoney = std::numeric_limits<Money>::max();

// Whether the plan with these inputs reaches its goal on or before `target`.
bool ReachesBy(const detail::Schedule& schedule, const PlanInputs& inputs, DayNumber target) {
    // A target before today is never met, so no walker is started.
    if (target < inputs.Today) {
        return false;
    }
    detail::Walker walker(schedule, inputs, target);
    // Only a Reached stop counts: a failed event, a goal never reached or a walk that stops at
    // target without the goal all give false.
    return walker.Run(target, true, true, nullptr) == detail::WalkStop::Reached;
}

// The least x in [lo, hi] for which `holds`, true from some x on, holds; nullopt when not even hi.
template <class Holds>
std::optional<std::int64_t> LeastWhere(std::int64_t lo, std::int64_t hi, Holds holds) {
    // Testing hi first settles both an empty range and a range where nothing holds, so the loop
    // may take holds(hi) as given. Example: lo 0, hi 10, holds from 6 on; fails -1, mid 4 fails,
    // mid 7 holds, mid 5 fails, mid 6 holds, and the gap of 1 stops it at 6.
    if (lo > hi || !holds(hi)) {
        return std::nullopt;
    }
    // holds(hi); lo - 1 stands for "fails".
    std::int64_t fails = lo - 1;
    // Invariant: holds(hi) is true and fails is either below lo or false; the gap halves each
    // pass, so a range of 2^32 values takes about 32 probes.
    while (hi - fails > 1) {
        // Half the gap added to fails, not (fails + hi) / 2, so no sum of two large values is
        // formed; with a gap above 1, mid lies strictly between them.
        const std::int64_t mid = fails + (hi - fails) / 2;
        (holds(mid) ? hi : fails) = mid;
    }
    return hi;
}

// Takes the inputs by value, so each bisection probe leaves the caller's inputs as they were.
PlanInputs WithBalance(PlanInputs inputs, Money balance) {
    inputs.Balance = balance;
    return inputs;
}

// The plan with a purchase at the end of its events, failing or not, and the failure's index.
struct WithPurchase {
    SavingsPlan Plan;
    // The count of events before the purchase, which is the appended purchase's own index.
    std::size_t Index;
};
WithPurchase AddPurchase(const SavingsPlan& plan, DayNumber day, std::int32_t count, Money price) {
    return {plan.WithEvent(Event::Purchase(day, count, price)), plan.Events().size()};
}

// True only when the outcome failed on that very event; a failure of one of the plan's own events
// gives false.
bool FailedAt(const ReachOutcome& outcome, std::size_t event) {
    return outcome.Failure && outcome.Failure->Event == event;
}

// The most one more treasury bought today, after today's events, may cost and still have the goal
// reached by `target`.
std::optional<Money> BreakEvenPriceBy(const SavingsPlan& plan, DayNumber target) {
    const PlanInputs& in = plan.Inputs();
    const auto after = detail::AfterToday(plan.Prepared(), in);
    // A purchase at price 0, so only the treasury count can stop it, checked after today's events.
    const WithPurchase with = AddPurchase(plan, in.Today, 1, 0);
    if (!after || !detail::AfterToday(with.Plan.Prepared(), in)) {
        return std::nullopt; // today's events, or the count, do not allow it at any price
    }
    const auto need = detail::NeedAtEndOfToday(with.Plan.Prepared(), in, target);
    if (need) {
        // The price is what today's balance can spare above the need: 500 left after today's
        // events and a need of 380 give 120; a need above that balance leaves no price, not even
        // 0.
        if (*after < *need) {
            return std::nullopt;
        }
        // Deposits today can leave more to spare than the largest Money, so the answer is clamped.
        return static_cast<Money>(std::min(*after - *need, kMaxMoney));
    }
    // Past the backward pass's budget: a higher price never reaches the goal sooner.
    const auto paying = [&](std::int64_t price) {
        const WithPurchase priced =
            AddPurchase(plan, in.Today, 1, static_cast<Money>(kMaxMoney - price));
        return ReachesBy(priced.Plan.Prepared(), in, target);
    };
    const auto most = LeastWhere(0, static_cast<std::int64_t>(kMaxMoney), paying);
    if (!most) {
        return std::nullopt;
    }
    // The least x that reaches gives the highest price: if x = 30 is the least, the answer is
    // kMaxMoney - 30.
    return static_cast<Money>(kMaxMoney - static_cast<Balance>(*most));
}

// Turns a rejection from the event-free overload into the failure the event engine would report:
// dated today, at the would-be index, with the typed balance and count and the cost. Impossible
// maps to TooManyTreasuries and any other outcome to NotEnoughMoney.
PlanPurchaseRow Unbought(std::int32_t bought, Balance cost, PurchaseOutcome outcome,
                         const PlanInputs& in, std::size_t index) {
    const EventFailure failure{in.Today,
                               index,
                               outcome == PurchaseOutcome::Impossible
                                   ? FailureReason::TooManyTreasuries
                                   : FailureReason::NotEnoughMoney,
                               in.Balance,
                               cost,
                               in.Treasuries};
    return {bought, cost, outcome, ReachOutcome::FailedAt(failure)};
}

} // namespace

std::optional<Money> LeastBalanceBy(const SavingsPlan& plan, DayNumber targetDay) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        return LeastBalanceBy(in.Income, in.Goal, in.Today, plan.Factor(), targetDay);
    }
    if (targetDay < in.Today) {
        return std::nullopt;
    }
    const detail::Schedule& schedule = plan.Prepared();
    // The backward pass gives the least end-of-today balance; BeforeToday turns it into the
    // balance to type before today's events.
    if (const auto need = detail::NeedAtEndOfToday(schedule, in, targetDay)) {
        const Balance least = detail::BeforeToday(schedule, in, *need);
        // Past the largest Money there is no answer, the same range the bisection below searches.
        if (least > kMaxMoney) {
            return std::nullopt;
        }
        return static_cast<Money>(least);
    }
    // Fallback: one forward walk per probe over every Money balance.
    const auto least = LeastWhere(0, static_cast<std::int64_t>(kMaxMoney), [&](std::int64_t b) {
        return ReachesBy(schedule, WithBalance(in, static_cast<Money>(b)), targetDay);
    });
    if (!least) {
        return std::nullopt;
    }
    return static_cast<Money>(*least);
}

std::vector<EarlierRow> WeeksEarlier(const SavingsPlan& plan, int maxWeeks) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        return WeeksEarlier(in.Income, in.Balance, in.Goal, in.Today, plan.Factor(), maxWeeks);
    }
    std::vector<EarlierRow> rows;
    const ReachOutcome reach = Reach(plan);
    // Without a reach day there is nothing to count weeks back from.
    if (!reach.Reached()) {
        return rows;
    }
    for (int weeks = 1; weeks <= maxWeeks; ++weeks) {
        const std::optional<DayNumber> target = WeeksBefore(reach.Day, in.Today, weeks);
        if (!target) {
            break;
        }
        // Each row is its own LeastBalanceBy. A target that no balance reaches ends the table,
        // since an earlier target is harder still.
        const auto need = LeastBalanceBy(plan, *target);
        if (!need) {
            break;
        }
        // The balance typed misses the target, so whatever reaches it is more.
        rows.push_back({weeks, *target, *need, *need - in.Balance});
    }
    return rows;
}

std::optional<Money> LeastIncomeBy(const SavingsPlan& plan, DayNumber targetDay) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        return LeastIncomeBy(in.Balance, in.Goal, in.Today, plan.Factor(), targetDay);
    }
    // Each probe replaces only the typed income; events that set an income still take over from
    // their day.
    const auto reaches = [&](std::int64_t income) {
        PlanInputs trial = in;
        trial.Income = static_cast<Money>(income);
        return ReachesBy(plan.Prepared(), trial, targetDay);
    };
    // The search starts at 1, so an income of 0 is never tried.
    const auto least = LeastWhere(1, kMostIncome, reaches);
    if (!least) {
        return std::nullopt;
    }
    return static_cast<Money>(*least);
}

std::optional<std::int32_t> LeastTreasuriesBy(const SavingsPlan& plan, DayNumber targetDay) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        return LeastTreasuriesBy(in.Income, in.Balance, in.Goal, in.Today, targetDay);
    }
    if (targetDay < in.Today) {
        return std::nullopt;
    }
    PlanInputs trial = in;
    trial.Treasuries = 0;
    // A sweep to targetDay with a typed count of 0, run through only to learn how many treasuries
    // the plan's own purchases add to the typed count.
    detail::Sweep purchases(plan.Prepared(), trial, targetDay);
    // Empty body: the chunks are drained only so that PurchasedOnTypedCount is complete.
    for (detail::Chunk chunk{}; purchases.Next(chunk);) {
    }
    // Purchases adding 30 leave typed counts 0 to kMostTreasuries - 30, so that no purchase passes
    // the limit.
    const std::int64_t room = kMostTreasuries - purchases.PurchasedOnTypedCount();
    const auto least = LeastWhere(0, room, [&](std::int64_t count) {
        // Each probe overwrites only the count in the same trial inputs.
        trial.Treasuries = static_cast<std::int32_t>(count);
        return ReachesBy(plan.Prepared(), trial, targetDay);
    });
    if (!least) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*least);
}

ReachOutcome ReachWithTreasuries(const SavingsPlan& plan, std::int32_t treasuries) {
    PlanInputs inputs = plan.Inputs();
    inputs.Treasuries = treasuries;
    return Reach(plan.WithInputs(inputs));
}

PlanPurchaseRow BuyTreasuries(const SavingsPlan& plan, Money price, std::int32_t bought) {
    const PlanInputs& in = plan.Inputs();
    if (bought < 0) {
        throw std::invalid_argument("Число покупаемых сокровищниц не может быть отрицательным: " +
                                    std::to_string(bought));
    }
    const Balance cost = Balance{price} * static_cast<Balance>(bought);
    // The index the purchase takes when appended; Unbought also uses it for the event-free
    // failure.
    const std::size_t index = plan.Events().size();
    if (!plan.HasEvents()) {
        // The event-free overload decides, and a rejection becomes a failure at the would-be
        // index, so both paths report alike.
        const PurchaseRow row =
            BuyTreasuries(in.Treasuries, in.Income, in.Balance, in.Goal, in.Today, price, bought);
        if (row.Outcome != PurchaseOutcome::Reaches) {
            return Unbought(bought, cost, row.Outcome, in, index);
        }
        return {bought, cost, row.Outcome, ReachOutcome::ReachedOn(row.ReachDay)};
    }
    // Buying none adds no event; the row carries the plan's own outcome.
    if (bought == 0) {
        return {0, 0, PurchaseOutcome::Reaches, Reach(plan)};
    }
    const WithPurchase with = AddPurchase(plan, in.Today, bought, price);
    const ReachOutcome reach = Reach(with.Plan);
    // Only a failure of the appended purchase marks the row as not bought. A failure of one of the
    // plan's own events keeps Reaches, with that failure in Reach.
    if (FailedAt(reach, with.Index)) {
        const PurchaseOutcome outcome = reach.Failure->Reason == FailureReason::TooManyTreasuries
                                            ? PurchaseOutcome::Impossible
                                            : PurchaseOutcome::NotAffordable;
        return {bought, cost, outcome, reach};
    }
    return {bought, cost, PurchaseOutcome::Reaches, reach};
}

PlanPriceTable PriceRows(const SavingsPlan& plan, Money price) {
    PlanPriceTable table{};
    for (std::size_t i = 0; i < kPurchaseCounts.size(); ++i) {
        const PlanPurchaseRow row = BuyTreasuries(plan, price, kPurchaseCounts[i]);
        table.Rows[i] = row;
        // A row that was not bought, or was bought but does not reach the goal, cannot be best.
        if (row.Outcome != PurchaseOutcome::Reaches || !row.Reach.Reached()) {
            continue;
        }
        // Strictly earlier: a tie keeps the fewer treasuries.
        if (!table.Best || row.Reach.Day < table.Rows[*table.Best].Reach.Day) {
            table.Best = i;
        }
    }
    return table;
}

PlanBreakEven BreakEvenPrices(const SavingsPlan& plan) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        const BreakEven prices =
            BreakEvenPrices(in.Treasuries, in.Income, in.Balance, in.Goal, in.Today);
        return {ReachOutcome::ReachedOn(prices.ReachDay), prices.ByReachDay, prices.WeekEarlier};
    }
    PlanBreakEven prices{Reach(plan), std::nullopt, std::nullopt};
    if (!prices.Reach.Reached()) {
        return prices;
    }
    const DayNumber reach = prices.Reach.Day;
    prices.ByReachDay = BreakEvenPriceBy(plan, reach);
    // WeeksBefore gives nullopt when a week earlier falls before today, and WeekEarlier then stays
    // empty.
    if (const std::optional<DayNumber> target = WeeksBefore(reach, in.Today)) {
        prices.WeekEarlier = BreakEvenPriceBy(plan, *target);
    }
    return prices;
}

std::optional<PlanDateAnswer> AnswerByDate(const SavingsPlan& plan, DayNumber date) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        const auto answer =
            AnswerByDate(in.Treasuries, in.Income, in.Balance, in.Goal, in.Today, date);
        if (!answer) {
            return std::nullopt;
        }
        return PlanDateAnswer{ReachOutcome::ReachedOn(answer->ReachDay),
                              answer->BalanceOnDate,
                              answer->LeastBalance,
                              answer->Missing,
                              answer->LeastIncome,
                              answer->LeastTreasuries};
    }
    if (date <= in.Today) {
        return std::nullopt;
    }
    PlanDateAnswer answer{};
    answer.Reach = Reach(plan);
    // A Never outcome has no meaningful Day, so it counts as not ended. A reach or failure on or
    // before the date leaves BalanceOnDate empty.
    const bool endedBefore =
        answer.Reach.Kind == ReachKind::Never ? false : answer.Reach.Day <= date;
    if (!endedBefore) {
        detail::Walker walker(plan.Prepared(), in, date);
        // Only a walk that stops at the date itself gives a balance; reaching the goal or failing
        // first leaves it nullopt.
        if (walker.Run(date, true, true, nullptr) == detail::WalkStop::Until) {
            answer.BalanceOnDate = walker.BalanceNow();
        }
    }
    answer.LeastBalance = LeastBalanceBy(plan, date);
    // Never negative: 0 when no balance reaches the goal or the typed one is already enough.
    answer.Missing = answer.LeastBalance && *answer.LeastBalance > in.Balance
                         ? *answer.LeastBalance - in.Balance
                         : 0;
    answer.LeastIncome = LeastIncomeBy(plan, date);
    answer.LeastTreasuries = LeastTreasuriesBy(plan, date);
    return answer;
}

BuyLaterTable WhenToBuy(const SavingsPlan& plan, Money price, std::int32_t count) {
    if (count < 1) {
        throw std::invalid_argument("Купить можно одну сокровищницу или больше, а не " +
                                    std::to_string(count));
    }
    const DayNumber today = plan.Inputs().Today;
    BuyLaterTable table{};
    table.WithoutBuying = Reach(plan);
    for (int weeks = 0; weeks <= kMostWeeksOfWaiting; ++weeks) {
        // Week 0 buys today; week kMostWeeksOfWaiting buys 7 times that many days later.
        const DayNumber day = today + 7 * DayNumber{weeks};
        const WithPurchase with = AddPurchase(plan, day, count, price);
        const ReachOutcome reach = Reach(with.Plan);
        // The purchase is the last event of its day: the goal before its day, or a failure on or
        // before it (itself included), leaves it out.
        const bool made = reach.Kind == ReachKind::Never ||
                          (reach.Reached() ? reach.Day >= day : reach.Day > day);
        table.Rows[static_cast<std::size_t>(weeks)] = {weeks, day, reach, made};
        // Strict < keeps the earliest week among equal reach days.
        if (made && reach.Reached() &&
            (!table.Best || reach.Day < table.Rows[*table.Best].Reach.Day)) {
            table.Best = static_cast<std::size_t>(weeks);
        }
    }
    return table;
}

MoneyMoved MoneyMovedBy(const SavingsPlan& plan, DayNumber lastDay) {
    MoneyMoved moved;
    const DayNumber today = plan.Inputs().Today;
    for (const Event& event : plan.Events()) {
        // Counts occurrences from today to lastDay whether or not the plan gets that far; the
        // caller picks lastDay.
        const auto times = static_cast<std::uint64_t>(OccurrencesBetween(event, today, lastDay));
        switch (event.Kind) {
        case EventKind::Deposit:
            moved.Deposited += UInt128::Multiply(times, event.Amount);
            break;
        case EventKind::Withdrawal:
            moved.Withdrawn += UInt128::Multiply(times, event.Amount);
            break;
        case EventKind::Purchase:
            // One occurrence moves price times count, formed in Balance and then multiplied into
            // 128 bits.
            moved.Spent +=
                UInt128::Multiply(times, Balance{event.Amount} * static_cast<Balance>(event.Count));
            break;
        case EventKind::Income:
        // Income and treasury-count events move no money.
        case EventKind::Treasuries:
            break;
        }
    }
    return moved;
}

} // namespace vorek
