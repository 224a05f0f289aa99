#pragma once
// A plan's projection as a read-only path, for the chart and the week table: the balance on any day
// from today to the end of the goal's week, the week starts by index, and the events of any span of
// days, without materialising days or weeks. It keeps what the projection walked through: runs of
// plain days and event days by their start balances, the few hundred week starts of a factor above
// 1, and a stretch of repeated 28-day blocks as one block and a start balance, so that a plan of
// 3 * 10^8 weeks with events repeating without end keeps a few hundred records. A balance is then
// found by a binary search and at most one block's events.
//
// Without events it is BalancePath over the same inputs, the path the plan had before events.

#include "calc/BalancePath.h"
#include "calc/Calendar.h"
#include "calc/EventEngine.h"
#include "calc/Events.h"
#include "calc/Projection.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorek {

class PlanPath {
public:
    explicit PlanPath(const SavingsPlan& plan);

    // The plan the path is of.
    const SavingsPlan& Plan() const { return plan_; }
    // Without events, the path the plan had before events (every answer above is its answer);
    // null with events.
    const BalancePath* Plain() const { return plain_ ? &*plain_ : nullptr; }

    // Reach(plan).
    const ReachOutcome& Outcome() const { return outcome_; }
    // An event after the reach day, within the goal's week, that cannot happen: the path ends on
    // the day before it, and the reach day stands.
    const std::optional<EventFailure>& TailFailure() const { return tailFailure_; }

    DayNumber FirstDay() const { return first_; } // today
    // Reached: the last day of the goal's week, or the day before an event in it that cannot happen
    // (TailFailure). Impossible: the day before the event that cannot happen, so that a failure
    // today leaves the path empty (LastDay() < FirstDay()). Never: the last day of the week that
    // holds the end of the first 28 days after which the days repeat unchanged for ever.
    DayNumber LastDay() const { return last_; }
    bool Empty() const { return last_ < first_; }

    // The balance at the end of day d, for FirstDay() <= d <= LastDay(); throws std::out_of_range
    // for any other day.
    Balance BalanceOn(DayNumber d) const;
    // The balance after d's events, before its step; for today, after today's events (there is no
    // step today), which is BalanceOn(today).
    Balance BalanceAfterEvents(DayNumber d) const;
    // The income and treasury count of d's step; for today, those in force from tomorrow on.
    Money IncomeOn(DayNumber d) const;
    std::int32_t TreasuriesOn(DayNumber d) const;

    // The week starts in (FirstDay(), LastDay()], in order.
    struct WeekStartStep {
        DayNumber Day;
        Balance Before;          // at the end of the day before
        Balance AfterEvents;     // after the day's events (Before when it has none)
        Balance After;           // at the end of the day, after its week start
        Money Income;            // the week start's income and count: After is
        std::int32_t Treasuries; // WeekStart(AfterEvents, Income, WeekFactor(Treasuries))
        friend bool operator==(const WeekStartStep&, const WeekStartStep&) = default;
    };
    std::int64_t WeekStartCount() const;
    // 0 <= index < WeekStartCount(); throws std::out_of_range otherwise.
    WeekStartStep WeekStartAt(std::int64_t index) const;

    // The events (indices in the plan's list) that act on a day of [from, to] within the path, in
    // the order they first act there: the events column of a week's row. The event that cannot
    // happen (Outcome().Failure, TailFailure()) acts after the path and is not among them.
    std::vector<std::size_t> EventsBetween(DayNumber from, DayNumber to) const;

private:
    class Recorder;
    enum class PieceKind : std::uint8_t { Today, Plain, EventDay, Blocks };
    // Days [From, To] as the projection went through them.
    struct Piece {
        DayNumber From;
        DayNumber To;
        PieceKind Kind;
        // Today and EventDay: before its events (the balance typed today), after them, at the end.
        // Plain: Start at the end of From - 1. Blocks: Start at the start of block FirstBlock.
        Balance Start;
        Balance AfterEvents;
        Balance End;
        detail::Item Days; // Plain and EventDay: the income, count and factor of their steps
        // Plain above the factor 1: where its week starts' balances begin in weekStarts_.
        std::size_t WeekStarts;
        // Blocks: which of blocks_, the first block's number in it, and the change per block.
        std::size_t Block;
        std::int64_t FirstBlock;
        std::int64_t Delta;
    };
    // A stretch of 28-day blocks, as the engine gives it: its first block's items, and its blocks'
    // start, 28 days apart, with counts raised by CountStep a block.
    struct Block {
        DayNumber First;
        std::int32_t CountStep;
        std::vector<detail::Item> Items;
    };
    struct DayState {
        Balance AfterEvents;
        Balance End;
        Money Income;
        std::int32_t Treasuries;
    };
    void CheckDay(DayNumber d) const;
    DayState StateOn(DayNumber d) const;
    const Piece& PieceOf(DayNumber d) const;

    std::optional<BalancePath> plain_; // without events
    SavingsPlan plan_;
    ReachOutcome outcome_;
    std::optional<EventFailure> tailFailure_;
    DayNumber first_;
    DayNumber last_;
    std::vector<Piece> pieces_;
    std::vector<Balance> weekStarts_; // the week starts of plain runs above the factor 1
    std::vector<Block> blocks_;
};

} // namespace vorek
