/*
 * Checks events, counts and lists the days their repeats fall on, and builds SavingsPlan, whose
 * prepared schedule is shared between copies. EventProblem guards everything else:
 * FirstOccurrenceFrom gives no day for an event with a problem, so OccurrencesBetween and
 * OccurrenceDays count and list nothing for it. Reach answers with ReachDay when no event acts
 * from today on, and otherwise walks the prepared schedule with detail::Walker.
 */
#include "calc/Events.h"

#include "calc/EventEngine.h"
#include "calc/UInt128.h"
#include "calc/WhatIf.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace vorek {
namespace {

bool WithinPlanDays(DayNumber day) {
    return day >= kEarliestPlanDay && day <= kLatestPlanDay;
}

// The repeat step in days: 7 for weekly, detail::kBlockDays for monthly, and 0 for Once, which
// callers read as "no further occurrences".
DayNumber PeriodOf(Repeat every) {
    return every == Repeat::Weekly ? 7 : every == Repeat::Monthly ? detail::kBlockDays : 0;
}

} // namespace

// The kind's own field is checked first, then the repeat, then the days, and the first failing
// check gives the message; the default case catches a Kind outside the enum.
std::optional<std::string> EventProblem(const Event& event) {
    switch (event.Kind) {
    case EventKind::Deposit:
    case EventKind::Withdrawal:
        if (event.Amount == 0) {
            return "сумма должна быть больше нуля";
        }
        break;
    case EventKind::Income:
        if (event.Amount == 0) {
            return "доход должен быть больше нуля";
        }
        break;
    case EventKind::Treasuries:
        if (event.Count < 0) {
            return "число сокровищниц не может быть отрицательным: " + std::to_string(event.Count);
        }
        break;
    case EventKind::Purchase:
        if (event.Count < 1) {
            return "купить можно одну сокровищницу или больше, а не " + std::to_string(event.Count);
        }
        break;
    default:
        return "неизвестный вид события";
    }
    if (event.Every != Repeat::Once && event.Every != Repeat::Weekly &&
        event.Every != Repeat::Monthly) {
        return "неизвестный повтор";
    }
    if (!WithinPlanDays(event.Day)) {
        return "день " + std::to_string(event.Day) + " вне календаря плана";
    }
    // Until on a one-off is rejected before its range is checked, so that message wins even when
    // Until is also out of range.
    if (event.Until) {
        if (event.Every == Repeat::Once) {
            return "дата окончания бывает только у повторяющегося события";
        }
        if (*event.Until < event.Day) {
            return "повтор кончается раньше, чем начинается";
        }
        if (!WithinPlanDays(*event.Until)) {
            return "день " + std::to_string(*event.Until) + " вне календаря плана";
        }
    }
    return std::nullopt;
}

std::optional<DayNumber> FirstOccurrenceFrom(const Event& event, DayNumber day) {
    if (EventProblem(event)) {
        return std::nullopt;
    }
    // Any day on or before the start gives Day itself, for one-off and repeating events alike.
    if (day <= event.Day) {
        return event.Day;
    }
    const DayNumber period = PeriodOf(event.Every);
    if (period == 0) {
        return std::nullopt;
    }
    // Without Until, detail::kNoEnd bounds the repeats.
    const DayNumber last = event.Until ? *event.Until : detail::kNoEnd;
    if (day > last) {
        return std::nullopt;
    }
    // Counted unsigned: from a day near the bottom of the range to one near the top, the signed
    // difference would overflow.
    const auto step = static_cast<std::uint64_t>(period);
    const std::uint64_t since = DaysBetween(event.Day, day);
    // Periods are rounded up so the result lands on or after `day`: with Day 10, `day` 20 and a
    // weekly repeat, since = 10, periods = 2 and first = 24.
    const std::uint64_t periods = since / step + (since % step != 0 ? 1 : 0);
    // Rejects a period count whose day would pass kNoEnd, so the signed multiply below cannot
    // overflow.
    if (periods > DaysBetween(event.Day, detail::kNoEnd) / step) {
        return std::nullopt; // past the last day there is
    }
    const DayNumber first = event.Day + static_cast<DayNumber>(periods) * period;
    if (first > last) {
        return std::nullopt;
    }
    return first;
}

std::int64_t OccurrencesBetween(const Event& event, DayNumber from, DayNumber to) {
    if (from > to) {
        return 0;
    }
    const std::optional<DayNumber> first = FirstOccurrenceFrom(event, from);
    if (!first || *first > to) {
        return 0;
    }
    const DayNumber period = PeriodOf(event.Every);
    if (period == 0) {
        return 1;
    }
    // The count is floor((last - first) / period) + 1: with first 24, last 40 and a weekly repeat,
    // 16 / 7 = 2 gives 3 days (24, 31, 38).
    const DayNumber last = event.Until ? std::min(*event.Until, to) : to;
    return static_cast<std::int64_t>(DaysBetween(*first, last) /
                                     static_cast<std::uint64_t>(period)) +
           1;
}

std::vector<DayNumber> OccurrenceDays(const Event& event, DayNumber from, DayNumber to,
                                      std::size_t most) {
    const std::int64_t count = OccurrencesBetween(event, from, to);
    std::vector<DayNumber> days;
    if (count == 0 || most == 0) {
        return days;
    }
    // A count above zero means FirstOccurrenceFrom found a day, so the optional holds a value
    // here.
    const DayNumber first = *FirstOccurrenceFrom(event, from);
    const DayNumber period = PeriodOf(event.Every);
    const auto kept =
        static_cast<std::int64_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), most));
    days.reserve(static_cast<std::size_t>(kept));
    // Occurrence index (count - 1) * i / (kept - 1): with count 10 and kept 4 the indices are 0,
    // 3, 6 and 9, keeping the first and the last.
    for (std::int64_t i = 0; i < kept; ++i) {
        // The i-th of `kept` evenly among the `count`, in 128 bits: count * i may pass 2^63.
        const std::int64_t index =
            kept == 1
                ? 0
                : static_cast<std::int64_t>(UInt128::Multiply(static_cast<std::uint64_t>(count - 1),
                                                              static_cast<std::uint64_t>(i))
                                                .DividedBy(static_cast<std::uint64_t>(kept - 1))
                                                .Quotient.Low());
        days.push_back(first + index * period);
    }
    return days;
}

// The events are prepared against inputs.Today, so the schedule depends on today as well as on the
// list.
SavingsPlan::SavingsPlan(const PlanInputs& inputs, std::vector<Event> events)
    : SavingsPlan(inputs, std::make_shared<const detail::Schedule>(
                              detail::Prepare(inputs.Today, std::move(events)))) {}

// The factor is computed before CheckGrowth, which tests the income against it.
SavingsPlan::SavingsPlan(const PlanInputs& inputs, std::shared_ptr<const detail::Schedule> schedule)
    : inputs_(inputs)
    , factor_(WeekFactor(inputs.Treasuries))
    , schedule_(std::move(schedule)) {
    CheckGrowth(inputs.Income, factor_);
}

const std::vector<Event>& SavingsPlan::Events() const {
    return schedule_->Events;
}

bool SavingsPlan::HasEvents() const {
    return !schedule_->Runs.empty();
}

// With the same day the shared schedule is reused without preparing again; another day re-prepares
// the same events.
SavingsPlan SavingsPlan::WithInputs(const PlanInputs& inputs) const {
    if (inputs.Today == inputs_.Today) {
        return SavingsPlan(inputs, schedule_);
    }
    return SavingsPlan(inputs, schedule_->Events);
}

// The list is copied and the event appended, so its index in Events() is the old size; the whole
// schedule is prepared anew.
SavingsPlan SavingsPlan::WithEvent(const Event& event) const {
    std::vector<Event> events = schedule_->Events;
    events.push_back(event);
    return SavingsPlan(inputs_, std::move(events));
}

ReachOutcome Reach(const SavingsPlan& plan) {
    const PlanInputs& in = plan.Inputs();
    if (!plan.HasEvents()) {
        return ReachOutcome::ReachedOn(
            ReachDay(in.Income, in.Balance, in.Goal, in.Today, plan.Factor()));
    }
    // The walk runs up to kNoEnd; a stop at the limit (Until) counts as never reached, like Never.
    detail::Walker walker(plan.Prepared(), in, detail::kNoEnd);
    switch (walker.Run(detail::kNoEnd, true, true, nullptr)) {
    case detail::WalkStop::Reached:
        return ReachOutcome::ReachedOn(walker.Day());
    case detail::WalkStop::Failed:
        return ReachOutcome::FailedAt(walker.Failure());
    case detail::WalkStop::Never:
    case detail::WalkStop::Until:
        break;
    }
    return ReachOutcome::NeverReached();
}

} // namespace vorek
