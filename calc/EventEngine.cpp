#include "calc/EventEngine.h"

#include "calc/WhatIf.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace vorek::detail {
namespace {

constexpr Balance kMaxMoney = std::numeric_limits<Money>::max();
constexpr std::int64_t kSaturation = std::int64_t{1} << 62;
// Blocks undone one by one in a backward pass before it leaves the answer to a bisection: far
// more than a factor of 1.1 or more needs to settle (a few hundred), far fewer than a purchase
// every week can make a target years ahead need.
constexpr std::int64_t kBackwardBlockBudget = 4096;
// How many chunks a backward pass keeps for the next one on its thread.
constexpr std::size_t kKeptChunks = 1 << 16;

// `days` days of `income` each, saturating.
Balance DaysOfIncome(std::uint64_t days, Money income) {
    return days != 0 && income > kBalanceCeiling / days ? kBalanceCeiling : days * income;
}

std::int64_t Saturated(Balance amount) {
    return amount >= static_cast<Balance>(kSaturation) ? kSaturation
                                                       : static_cast<std::int64_t>(amount);
}

// a + b for a and b within +-2^62, kept there. Compared before adding: two values at 2^62 would
// add up to 2^63, one past the largest int64.
std::int64_t SatAdd62(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > kSaturation - b) {
        return kSaturation;
    }
    if (b < 0 && a < -kSaturation - b) {
        return -kSaturation;
    }
    return a + b;
}

// The week start of any balance; a balance that has reached the ceiling stays there.
Balance Grow(Balance b, Money income, double factor) {
    if (factor == 1.0) {
        return SatAdd(b, income); // exactly what WeekStart gives, without its arithmetic
    }
    if (b <= kMaxMoney) {
        return WeekStart(b, income, factor);
    }
    return b == kBalanceCeiling ? b : WeekStartSaturating(b, income, factor);
}

// The order in which the events of one day act.
int RankOf(EventKind kind) {
    switch (kind) {
    case EventKind::Income:
    case EventKind::Treasuries:
        return 0;
    case EventKind::Deposit:
        return 1;
    case EventKind::Withdrawal:
    case EventKind::Purchase:
        break;
    }
    return 2;
}

DayNumber PeriodOf(Repeat every) {
    switch (every) {
    case Repeat::Weekly:
        return 7;
    case Repeat::Monthly:
        return kBlockDays;
    case Repeat::Once:
        break;
    }
    return 0;
}

// The last occurrence of a checked event: its day, the last repeat on or before Until, or kNoEnd.
DayNumber LastOccurrence(const Event& event) {
    const DayNumber period = PeriodOf(event.Every);
    if (period == 0) {
        return event.Day;
    }
    if (!event.Until) {
        return kNoEnd;
    }
    return event.Day + (*event.Until - event.Day) / period * period;
}

// The last week start on or before `day`.
DayNumber WeekStartOnOrBefore(DayNumber day) {
    return day - (WeekRemainder(day) + 6) % 7;
}

// The least balance at the end of from - 1 that holds `need` at the end of `to`, over plain days
// of `income` with week starts of `factor`.
Balance UndoPlainRun(Balance need, DayNumber from, DayNumber to, Money income, double factor) {
    if (factor == 1.0 || NextWeekStart(from - 1) > to) {
        const Balance added = DaysOfIncome(DaysBetween(from - 1, to), income);
        return need > added ? need - added : 0;
    }
    DayNumber day = to;
    while (need > 0) {
        const DayNumber start = WeekStartOnOrBefore(day);
        const DayNumber plainFrom = std::max(start + 1, from);
        if (plainFrom <= day) {
            const Balance added = DaysOfIncome(DaysBetween(plainFrom - 1, day), income);
            need = need > added ? need - added : 0;
        }
        if (start < from || need == 0) {
            break;
        }
        // The need is at most the goal here, below 2^32, and WeekStart(need) >= need.
        need = *LeastWeekStartBalance(need, income, factor);
        day = start - 1;
        if (day < from) {
            break;
        }
    }
    return need;
}

// The least balance before `item`'s days that holds `need` (capped at the goal: holding the goal
// at the end of a day is reaching it) after them; an event day undoes its step, then its events.
Balance UndoItem(const Item& item, const std::vector<Occurrence>& occurrences, Money goal,
                 Balance need) {
    need = std::min<Balance>(need, goal);
    if (!item.EventDay) {
        return UndoPlainRun(need, item.From, item.To, item.Income, item.Factor);
    }
    if (StartsWeek(item.From) && item.Factor != 1.0) {
        need = *LeastWeekStartBalance(need, item.Income, item.Factor);
    } else {
        need = need > item.Income ? need - item.Income : 0;
    }
    return UndoEvents(item, occurrences, need);
}

// The blocks after the start balance x before one where the goal is reached or a withdrawal fails,
// for a linear block; nullopt when no block ever changes anything.
std::optional<std::int64_t> BlocksBeforeChange(const BlockProfile& p, std::int64_t x) {
    if (x >= p.Reach || x < p.Survive) {
        return 0;
    }
    if (p.Delta > 0) {
        return (p.Reach - x + p.Delta - 1) / p.Delta;
    }
    if (p.Delta < 0) {
        return (x - p.Survive) / -p.Delta + 1;
    }
    return std::nullopt;
}

// Undoes `blocks` linear blocks of profile p from the need y at the end of the last: each block
// turns y into min(H, max(L, y - Delta)), H the least start that reaches the goal within the block
// (or at its start), L the least that pays the block's withdrawals.
Balance UndoLinearBlocks(const BlockProfile& p, Money goal, Balance need, std::int64_t blocks) {
    const std::int64_t high = std::min<std::int64_t>(goal, p.Reach);
    const std::int64_t low = std::max<std::int64_t>(p.Survive, 0);
    if (low >= high) {
        return static_cast<Balance>(std::max<std::int64_t>(high, 0));
    }
    const auto capped = static_cast<std::int64_t>(std::min<Balance>(need, goal));
    std::int64_t y = std::clamp(SatAdd62(capped, -p.Delta), low, high);
    const std::int64_t more = blocks - 1;
    if (p.Delta > 0) {
        y = (y - low) / p.Delta >= more ? y - more * p.Delta : low;
    } else if (p.Delta < 0) {
        y = (high - y) / -p.Delta >= more ? y + more * -p.Delta : high;
    }
    return static_cast<Balance>(std::max<std::int64_t>(y, 0));
}

// The summary of one block of a stretch, `length` days, whose event days are
// schedule.Days[begin, end).
Stretch::Summary SummaryOf(const Schedule& schedule, std::uint32_t begin, std::uint32_t end,
                           DayNumber length) {
    Stretch::Summary summary{true, false, 0, 0, 0, -kSaturation, -kSaturation};
    std::int64_t gained = 0; // money, and the incomes set, so far
    DayNumber done = 0;      // the block's days walked
    const auto steps = [&](DayNumber days) {
        if (days <= 0) {
            return;
        }
        if (summary.IncomeSet) {
            gained = SatAdd62(gained, Saturated(DaysOfIncome(static_cast<std::uint64_t>(days),
                                                             summary.SetIncome)));
        } else {
            summary.TypedSteps += days;
        }
        // Each day adds, so the last of them ends with the most.
        summary.MostGained = std::max(summary.MostGained, gained);
    };
    for (std::uint32_t k = begin; k < end; ++k) {
        const PatternDay& day = schedule.Days[k];
        steps(day.Offset - done);
        for (std::uint32_t i = day.OccurrencesBegin; i < day.OccurrencesEnd; ++i) {
            const Occurrence& o = schedule.Occurrences[i];
            const Run& run = schedule.Runs[o.Run];
            switch (o.What) {
            case Effect::Setting:
                if (run.Kind == EventKind::Income) {
                    summary.IncomeSet = true;
                    summary.SetIncome = run.Amount;
                } else if (run.Count > 0) {
                    summary.Linear = false;
                }
                break;
            case Effect::Add:
                gained = SatAdd62(gained, Saturated(o.Amount));
                break;
            case Effect::Take:
                summary.Linear = summary.Linear && o.Bought == 0;
                summary.MostNeeded =
                    std::max(summary.MostNeeded, SatAdd62(Saturated(o.Amount), -gained));
                gained = SatAdd62(gained, -Saturated(o.Amount));
                break;
            }
        }
        steps(1);
        // A day whose step adds nothing new still ends the day.
        summary.MostGained = std::max(summary.MostGained, gained);
        done = day.Offset + 1;
    }
    steps(length - done);
    summary.Gained = gained;
    return summary;
}

} // namespace

std::optional<Balance> PassedSummary(const Stretch::Summary& summary, Money income, Balance start,
                                     Money goal) {
    const std::int64_t typed =
        Saturated(DaysOfIncome(static_cast<std::uint64_t>(summary.TypedSteps), income));
    const std::int64_t x = Saturated(start);
    if (x < summary.MostNeeded || SatAdd62(SatAdd62(x, summary.MostGained), typed) >= goal) {
        return std::nullopt;
    }
    const std::int64_t end = SatAdd62(SatAdd62(x, summary.Gained), typed);
    if (end < 0) {
        return std::nullopt;
    }
    return static_cast<Balance>(end);
}

std::optional<Balance> UndoneSummary(const Stretch::Summary& summary, Money income, Balance need,
                                     Money goal) {
    const std::int64_t typed =
        Saturated(DaysOfIncome(static_cast<std::uint64_t>(summary.TypedSteps), income));
    const std::int64_t z =
        SatAdd62(SatAdd62(Saturated(std::min<Balance>(need, goal)), -summary.Gained), -typed);
    // z pays everything and reaches the goal on no day of the block: the least before is z.
    if (z < 0 || z < summary.MostNeeded || z > goal ||
        SatAdd62(SatAdd62(z, summary.MostGained), typed) > goal) {
        return std::nullopt;
    }
    return static_cast<Balance>(z);
}

Balance SatAdd(Balance a, Balance b) {
    return a > kBalanceCeiling - b ? kBalanceCeiling : a + b;
}

Balance PlainDays(Balance b, DayNumber from, DayNumber to, const Item& item) {
    if (from > to) {
        return b;
    }
    if (item.Factor == 1.0) {
        return SatAdd(b, DaysOfIncome(DaysBetween(from - 1, to), item.Income));
    }
    for (DayNumber day = from; day <= to; ++day) {
        b = StartsWeek(day) ? Grow(b, item.Income, item.Factor) : SatAdd(b, item.Income);
    }
    return b;
}

Balance StepOf(Balance b, const Item& item) {
    return StartsWeek(item.From) ? Grow(b, item.Income, item.Factor) : SatAdd(b, item.Income);
}

Item ItemOfBlock(const Item& item, std::int64_t block, std::int32_t countStep) {
    Item shifted = item;
    const DayNumber shift = kBlockDays * block;
    shifted.From += shift;
    shifted.To += shift;
    if (countStep != 0 && block != 0) {
        shifted.Treasuries += static_cast<std::int32_t>(countStep * block);
        shifted.Factor = WeekFactor(shifted.Treasuries);
    }
    return shifted;
}

std::uint32_t ApplyEvents(const Item& item, const std::vector<Occurrence>& occurrences,
                          Balance& balance) {
    for (std::uint32_t i = item.OccurrencesBegin; i < item.OccurrencesEnd; ++i) {
        const Occurrence& o = occurrences[i];
        if (o.What == Effect::Add) {
            balance = SatAdd(balance, o.Amount);
        } else if (o.What == Effect::Take) {
            if (i == item.OverflowAt || balance < o.Amount) {
                return i;
            }
            if (balance != kBalanceCeiling) {
                balance -= o.Amount;
            }
        }
    }
    return kNoOverflow;
}

Balance UndoEvents(const Item& item, const std::vector<Occurrence>& occurrences, Balance need) {
    if (item.OverflowAt != kNoOverflow) {
        return kBalanceCeiling; // no balance gets past that purchase
    }
    for (std::uint32_t i = item.OccurrencesEnd; i-- > item.OccurrencesBegin;) {
        const Occurrence& o = occurrences[i];
        if (o.What == Effect::Add) {
            need = need > o.Amount ? need - o.Amount : 0;
        } else if (o.What == Effect::Take) {
            need = SatAdd(need, o.Amount);
        }
    }
    return need;
}

Schedule Prepare(DayNumber today, std::vector<Event> events) {
    Schedule schedule;
    schedule.Today = today;
    if (events.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument("Слишком много событий: " + std::to_string(events.size()));
    }
    if (!events.empty() && (today < kEarliestPlanDay || today > kLatestPlanDay)) {
        throw std::invalid_argument(
            "С событиями сегодняшний день должен быть от " + std::to_string(kEarliestPlanDay) +
            " до " + std::to_string(kLatestPlanDay) + ", а не " + std::to_string(today));
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (const auto problem = EventProblem(events[i])) {
            throw std::invalid_argument("Событие " + std::to_string(i + 1) + ": " + *problem);
        }
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const auto first = FirstOccurrenceFrom(e, today);
        if (!first) {
            continue;
        }
        const Balance cost = e.Kind == EventKind::Purchase
                                 ? Balance{e.Amount} * static_cast<Balance>(e.Count)
                                 : Balance{e.Amount};
        const DayNumber last = LastOccurrence(e);
        schedule.Runs.push_back({*first, last, *first == last ? 0 : PeriodOf(e.Every), e.Kind,
                                 static_cast<std::uint32_t>(i), e.Amount, e.Count, cost});
    }
    std::stable_sort(schedule.Runs.begin(), schedule.Runs.end(),
                     [](const Run& a, const Run& b) { return RankOf(a.Kind) < RankOf(b.Kind); });
    schedule.Events = std::move(events);

    const auto& runs = schedule.Runs;
    // The occurrences of `day`, in a day's order, as one pattern day `offset` days into its block.
    std::vector<std::uint32_t> falling;
    const auto addDay = [&](DayNumber offset) {
        PatternDay pattern{offset, static_cast<std::uint32_t>(schedule.Occurrences.size()), 0,
                           false};
        std::sort(falling.begin(), falling.end());
        for (const std::uint32_t position : falling) {
            const Run& run = runs[position];
            const bool purchase = run.Kind == EventKind::Purchase;
            const Effect what = run.Kind == EventKind::Deposit                  ? Effect::Add
                                : run.Kind == EventKind::Withdrawal || purchase ? Effect::Take
                                                                                : Effect::Setting;
            schedule.Occurrences.push_back({run.Cost, position, what, purchase ? run.Count : 0});
            pattern.Changes = pattern.Changes || what == Effect::Setting || purchase;
        }
        pattern.OccurrencesEnd = static_cast<std::uint32_t>(schedule.Occurrences.size());
        falling.clear();
        return pattern;
    };
    for (std::uint32_t i = 0; i < runs.size(); ++i) {
        if (runs[i].First == today) {
            falling.push_back(i);
        }
    }
    schedule.TodayEvents = addDay(0);

    // From tomorrow on, each run's first occurrence; the stretches start where the runs in action
    // change: where a run starts, and the day after its last occurrence.
    const DayNumber tomorrow = today + 1;
    std::vector<DayNumber> starts{tomorrow};
    std::vector<std::pair<DayNumber, std::uint32_t>> byStart; // (first occurrence from tomorrow)
    for (std::uint32_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const DayNumber first = run.First > today ? run.First : run.First + run.Period;
        if (run.Period == 0 ? run.First == today : first > run.Last) {
            continue; // today's only
        }
        byStart.emplace_back(first, i);
        starts.push_back(first);
        if (run.Last != kNoEnd) {
            starts.push_back(run.Last + 1);
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::sort(byStart.begin(), byStart.end());
    std::vector<std::pair<DayNumber, std::uint32_t>> acting; // (next occurrence, run)
    std::size_t nextStart = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const DayNumber first = starts[k];
        const DayNumber end = k + 1 < starts.size() ? starts[k + 1] : kNoEnd;
        for (; nextStart < byStart.size() && byStart[nextStart].first == first; ++nextStart) {
            acting.push_back(byStart[nextStart]);
        }
        std::erase_if(acting, [&](const auto& a) { return runs[a.second].Last < first; });
        // One block of the stretch, or all of it when shorter.
        const DayNumber days = end == kNoEnd ? kBlockDays : std::min(end - first, kBlockDays);
        std::vector<std::pair<DayNumber, std::uint32_t>> block; // (offset, run)
        for (auto& [next, position] : acting) {
            const Run& run = runs[position];
            if (next < first) {
                next += (first - next + run.Period - 1) / run.Period * run.Period;
            }
            for (DayNumber day = next; day < first + days && day <= run.Last; day += run.Period) {
                block.emplace_back(day - first, position);
                if (run.Period == 0) {
                    break;
                }
            }
        }
        std::sort(block.begin(), block.end());
        const auto daysBegin = static_cast<std::uint32_t>(schedule.Days.size());
        for (std::size_t i = 0; i < block.size(); ++i) {
            falling.push_back(block[i].second);
            if (i + 1 == block.size() || block[i + 1].first != block[i].first) {
                schedule.Days.push_back(addDay(block[i].first));
            }
        }
        const auto daysEnd = static_cast<std::uint32_t>(schedule.Days.size());
        schedule.Stretches.push_back(
            {first, end, daysBegin, daysEnd, SummaryOf(schedule, daysBegin, daysEnd, days)});
    }
    return schedule;
}

Sweep::Sweep(const Schedule& schedule, const PlanInputs& inputs, DayNumber horizon,
             std::vector<Item>* kept, bool summaries)
    : schedule_(schedule)
    , horizon_(horizon)
    , items_(kept != nullptr ? kept : &own_)
    , income_(inputs.Income)
    , count_(inputs.Treasuries)
    , factor_(inputs.Treasuries == 0 ? 1.0 : WeekFactor(inputs.Treasuries))
    , summaries_(summaries)
    , cursor_(schedule.Today)
    , blockStart_(schedule.Today + 1)
    , patternDay_(schedule.Stretches.empty() ? 0 : schedule.Stretches.front().DaysBegin) {}

Sweep::Sweep(const Schedule& schedule, std::size_t stretch, DayNumber from, DayNumber to,
             Money income)
    : schedule_(schedule)
    , horizon_(to)
    , items_(&own_)
    , income_(income)
    , count_(0)
    , factor_(1.0)
    , todayDone_(true)
    , cursor_(from)
    , stretch_(stretch)
    , blockStart_(from)
    , patternDay_(schedule.Stretches[stretch].DaysBegin) {}

bool Sweep::EmitSummary(Chunk& chunk) {
    const Stretch& stretch = schedule_.Stretches[stretch_];
    // A stretch without events is one plain run, in closed form already.
    if (!summaries_ || count_ != 0 || stretch.DaysBegin == stretch.DaysEnd ||
        !stretch.Block.Linear || cursor_ == summarised_ ||
        (cursor_ - stretch.First) % kBlockDays != 0) {
        return false;
    }
    // The summary is of a whole block, or of the whole stretch when shorter.
    const DayNumber length =
        stretch.End == kNoEnd ? kBlockDays : std::min(stretch.End - stretch.First, kBlockDays);
    const DayNumber last = cursor_ + length - 1;
    if (last > horizon_ || (stretch.End != kNoEnd && last >= stretch.End)) {
        return false;
    }
    summarised_ = cursor_;
    chunk = {ChunkKind::Summary,
             {cursor_, last, income_, 0, 1.0, 0, 0, kNoOverflow, false},
             0,
             0,
             0,
             0,
             0,
             stretch_};
    return true;
}

void Sweep::PassSummary() {
    const Stretch& stretch = schedule_.Stretches[stretch_];
    const DayNumber length =
        stretch.End == kNoEnd ? kBlockDays : std::min(stretch.End - stretch.First, kBlockDays);
    cursor_ = summarised_ + length;
    if (stretch.Block.IncomeSet) {
        income_ = stretch.Block.SetIncome;
    }
    blockStart_ = cursor_;
    patternDay_ = stretch.DaysBegin;
}

void Sweep::EventDay(DayNumber day, const PatternDay& pattern, Item& item) {
    if (pattern.Changes) {
        const std::int32_t countBefore = count_;
        item.OverflowAt = kNoOverflow;
        for (std::uint32_t i = pattern.OccurrencesBegin; i < pattern.OccurrencesEnd; ++i) {
            const Occurrence& o = schedule_.Occurrences[i];
            if (o.What == Effect::Setting) {
                const Run& run = schedule_.Runs[o.Run];
                if (run.Kind == EventKind::Income) {
                    income_ = run.Amount;
                } else {
                    count_ = run.Count;
                    countSet_ = true;
                }
            } else if (o.Bought > 0) {
                if (!countSet_) {
                    purchasedOnTyped_ = std::min(purchasedOnTyped_ + o.Bought, kSaturation);
                }
                if (o.Bought > kMostTreasuries - count_) {
                    item.OverflowAt = i;
                    overflow_ = true;
                    break; // nothing after it happens
                }
                count_ += o.Bought;
            }
        }
        if (count_ != countBefore) {
            factor_ = WeekFactor(count_);
        }
    } else {
        item.OverflowAt = kNoOverflow;
    }
    // Field by field into the caller's item: a returned copy costs more than the day's events.
    item.From = day;
    item.To = day;
    item.Income = income_;
    item.Treasuries = count_;
    item.Factor = factor_;
    item.OccurrencesBegin = pattern.OccurrencesBegin;
    item.OccurrencesEnd = pattern.OccurrencesEnd;
    item.EventDay = true;
}

DayNumber Sweep::NextEventDay() {
    const Stretch& stretch = schedule_.Stretches[stretch_];
    if (stretch.DaysBegin == stretch.DaysEnd) {
        return kNoEnd;
    }
    // The block that holds the cursor: mostly the same one or the next.
    if (cursor_ - blockStart_ >= kBlockDays) {
        const DayNumber blocks = (cursor_ - blockStart_) / kBlockDays;
        blockStart_ += kBlockDays * blocks;
        patternDay_ = stretch.DaysBegin;
    }
    const DayNumber offset = cursor_ - blockStart_;
    while (patternDay_ < stretch.DaysEnd && schedule_.Days[patternDay_].Offset < offset) {
        ++patternDay_;
    }
    if (patternDay_ == stretch.DaysEnd) {
        return blockStart_ + kBlockDays + schedule_.Days[stretch.DaysBegin].Offset;
    }
    return blockStart_ + schedule_.Days[patternDay_].Offset;
}

void Sweep::EmitItem(DayNumber limit, Item& item) {
    const Stretch& stretch = schedule_.Stretches[stretch_];
    const DayNumber next = NextEventDay();
    if (next > cursor_ || next >= stretch.End) {
        const DayNumber to = std::min({next == kNoEnd ? kNoEnd : next - 1, limit, stretch.End - 1});
        item.From = cursor_;
        item.To = to;
        item.Income = income_;
        item.Treasuries = count_;
        item.Factor = factor_;
        item.OccurrencesBegin = 0;
        item.OccurrencesEnd = 0;
        item.OverflowAt = kNoOverflow;
        item.EventDay = false;
        cursor_ = to == kNoEnd ? kNoEnd : to + 1;
        return;
    }
    EventDay(cursor_, schedule_.Days[patternDay_], item);
    ++cursor_;
}

bool Sweep::EmitBlocks(Chunk& chunk) {
    const Stretch& stretch = schedule_.Stretches[stretch_];
    const DayNumber first = stretch.First + kBlockDays;
    if (cursor_ != first || stretch.DaysBegin == stretch.DaysEnd) {
        return false;
    }
    std::int64_t blocks = stretch.End == kNoEnd ? kEndless : (stretch.End - first) / kBlockDays;
    if (horizon_ != kNoEnd) {
        blocks = std::min(blocks, (horizon_ + 1 - first) / kBlockDays);
    }
    if (blocks < 2) {
        return false;
    }
    // The first block settled the income and the count; this one is every later block's pattern.
    const std::int32_t countBefore = count_;
    const auto begin = static_cast<std::uint32_t>(items_->size());
    while (cursor_ < first + kBlockDays && !overflow_) {
        EmitItem(first + kBlockDays - 1, items_->emplace_back());
    }
    const auto end = static_cast<std::uint32_t>(items_->size());
    const std::int32_t step = count_ - countBefore;
    if (!overflow_ && step > 0) {
        blocks = std::min<std::int64_t>(blocks, (kMostTreasuries - count_) / step + 1);
    }
    if (overflow_ || blocks < 2) {
        pendingBegin_ = begin;
        pendingEnd_ = end;
        return false;
    }
    chunk = {ChunkKind::Blocks, {}, first, blocks, step, begin, end, 0};
    if (blocks == kEndless) {
        ended_ = true;
        return true;
    }
    if (step > 0) {
        count_ += static_cast<std::int32_t>(step * (blocks - 1));
        factor_ = WeekFactor(count_);
        if (!countSet_) {
            purchasedOnTyped_ = std::min(purchasedOnTyped_ + step * (blocks - 1), kSaturation);
        }
    }
    cursor_ = first + kBlockDays * blocks;
    blockStart_ = cursor_;
    patternDay_ = stretch.DaysBegin;
    return true;
}

bool Sweep::Next(Chunk& chunk) {
    if (pendingBegin_ < pendingEnd_) {
        chunk = {ChunkKind::Single, (*items_)[pendingBegin_++], 0, 0, 0, 0, 0, 0};
        if (pendingBegin_ == pendingEnd_ && overflow_) {
            ended_ = true;
        }
        return true;
    }
    if (items_ == &own_) {
        own_.clear();
        pendingBegin_ = pendingEnd_ = 0;
    }
    if (ended_) {
        return false;
    }
    const DayNumber today = schedule_.Today;
    if (!todayDone_) {
        todayDone_ = true;
        chunk.Kind = ChunkKind::Today;
        EventDay(today, schedule_.TodayEvents, chunk.Days);
        cursor_ = today + 1;
        ended_ = overflow_ || horizon_ <= today;
        return true;
    }
    if (cursor_ > horizon_) {
        ended_ = true;
        return false;
    }
    while (cursor_ >= schedule_.Stretches[stretch_].End) {
        ++stretch_;
        blockStart_ = schedule_.Stretches[stretch_].First;
        patternDay_ = schedule_.Stretches[stretch_].DaysBegin;
    }
    if (cursor_ == schedule_.Stretches[stretch_].First + kBlockDays && EmitBlocks(chunk)) {
        return true;
    }
    if (pendingBegin_ == pendingEnd_ && EmitSummary(chunk)) {
        return true;
    }
    if (pendingBegin_ < pendingEnd_) {
        return Next(chunk);
    }
    const Stretch& stretch = schedule_.Stretches[stretch_];
    DayNumber limit = horizon_;
    if (cursor_ < stretch.First + kBlockDays) {
        limit = std::min(limit, stretch.First + kBlockDays - 1); // the Blocks start there
    }
    chunk.Kind = ChunkKind::Single;
    EmitItem(limit, chunk.Days);
    ended_ = overflow_ || chunk.Days.To == kNoEnd;
    return true;
}

BlockProfile ProfileOf(const Item* items, std::size_t count,
                       const std::vector<Occurrence>& occurrences, Money goal) {
    BlockProfile p{true, 0, -kSaturation, kSaturation};
    std::int64_t e = 0; // the balance at the end of each item, less the start balance
    for (std::size_t i = 0; i < count; ++i) {
        const Item& item = items[i];
        if (item.EventDay) {
            for (std::uint32_t k = item.OccurrencesBegin; k < item.OccurrencesEnd; ++k) {
                const Occurrence& o = occurrences[k];
                const std::int64_t amount = Saturated(o.Amount);
                if (o.What == Effect::Add) {
                    e = SatAdd62(e, amount);
                } else if (o.What == Effect::Take) {
                    p.Survive = std::max(p.Survive, SatAdd62(amount, -e));
                    e = SatAdd62(e, -amount);
                }
            }
            if (StartsWeek(item.From) && item.Factor != 1.0) {
                return {false, 0, 0, 0};
            }
            e = SatAdd62(e, item.Income);
        } else {
            if (item.Factor != 1.0 && NextWeekStart(item.From - 1) <= item.To) {
                return {false, 0, 0, 0};
            }
            e = SatAdd62(e,
                         Saturated(DaysOfIncome(DaysBetween(item.From - 1, item.To), item.Income)));
        }
        // Within a plain run the goal comes nearest at its end, and what must be paid stays.
        p.Reach = std::min(p.Reach, std::max(SatAdd62(goal, -e), p.Survive));
    }
    p.Delta = e;
    return p;
}

Walker::Walker(const Schedule& schedule, const PlanInputs& inputs, DayNumber horizon)
    : schedule_(schedule)
    , sweep_(schedule, inputs, horizon, nullptr, true)
    , goal_(inputs.Goal)
    , typed_(inputs.Balance)
    , balance_(inputs.Balance)
    , day_(schedule.Today - 1) {}

WalkStop Walker::Run(DayNumber until, bool toGoal, bool jumps, PathRecorder* recorder) {
    for (;;) {
        if (day_ >= until) {
            return WalkStop::Until;
        }
        if (!haveItem_) {
            WalkStop stop = WalkStop::Until;
            if (!NextItem(jumps, until, recorder, stop)) {
                return stop;
            }
            if (!haveItem_) {
                continue; // passed over blocks
            }
        }
        if (item_.EventDay) {
            haveItem_ = false;
            WalkStop stop = WalkStop::Until;
            if (WalkEventDay(toGoal, recorder, stop)) {
                return stop;
            }
        } else {
            if (WalkPlain(std::min(item_.To, until), toGoal, recorder)) {
                return WalkStop::Reached;
            }
            if (day_ == item_.To) {
                haveItem_ = false;
            }
        }
    }
}

bool Walker::NextItem(bool jumps, DayNumber until, PathRecorder* recorder, WalkStop& stop) {
    for (;;) {
        if (inBlocks_) {
            if (itemInBlock_ == chunk_.ItemsEnd - chunk_.ItemsBegin) {
                ++block_;
                itemInBlock_ = 0;
            }
            if (block_ == chunk_.BlockCount) {
                inBlocks_ = false;
                continue;
            }
            if (itemInBlock_ == 0) {
                if (!StartBlock(jumps, until, recorder, stop)) {
                    return false;
                }
                if (!inBlocks_ || day_ >= until) {
                    return true;
                }
            }
            item_ = ItemOfBlock(sweep_.Items()[chunk_.ItemsBegin + itemInBlock_], block_,
                                chunk_.CountStep);
            ++itemInBlock_;
            haveItem_ = true;
            return true;
        }
        if (ended_ || !sweep_.Next(chunk_)) {
            // Only a horizon ends the days, and the walk never goes past it.
            ended_ = true;
            stop = WalkStop::Until;
            return false;
        }
        if (chunk_.Kind == ChunkKind::Summary) {
            // Passed over whole when its summary shows that nothing happens within it; walked
            // otherwise, and always for a path, which keeps every day.
            if (jumps && recorder == nullptr && chunk_.Days.To < until) {
                const auto end = PassedSummary(schedule_.Stretches[chunk_.Stretch].Block,
                                               chunk_.Days.Income, balance_, goal_);
                if (end) {
                    balance_ = *end;
                    day_ = chunk_.Days.To;
                    sweep_.PassSummary();
                }
            }
            continue;
        }
        if (chunk_.Kind == ChunkKind::Blocks) {
            inBlocks_ = true;
            block_ = 0;
            itemInBlock_ = 0;
            profile_ = chunk_.CountStep == 0 ? ProfileOf(&sweep_.Items()[chunk_.ItemsBegin],
                                                         chunk_.ItemsEnd - chunk_.ItemsBegin,
                                                         schedule_.Occurrences, goal_)
                                             : BlockProfile{false, 0, 0, 0};
            continue;
        }
        item_ = chunk_.Days;
        haveItem_ = true;
        return true;
    }
}

bool Walker::StartBlock(bool jumps, DayNumber until, PathRecorder* recorder, WalkStop& stop) {
    if (jumps) {
        std::int64_t target = block_;
        if (profile_.Linear) {
            const auto blocks = BlocksBeforeChange(profile_, static_cast<std::int64_t>(balance_));
            target = blocks ? block_ + std::min(*blocks, kEndless - block_) : kEndless;
        } else if (block_ > 0 && balance_ == blockStart_ &&
                   (chunk_.CountStep == 0 || onlyZeroGrew_)) {
            // The block just walked left the balance as it found it and its counts did not
            // matter: every later one does the same.
            target = kEndless;
        }
        if (target > block_) {
            target = std::min(target, chunk_.BlockCount);
            if (until != kNoEnd) {
                target = std::min(target, (until - chunk_.First) / kBlockDays);
            }
            if (target == kEndless) {
                stop = WalkStop::Never;
                return false;
            }
        }
        if (target > block_) {
            const std::int64_t delta = profile_.Linear ? profile_.Delta : 0;
            if (recorder != nullptr) {
                recorder->Blocks(chunk_, sweep_, block_, target, balance_, delta);
            }
            balance_ = static_cast<Balance>(static_cast<std::int64_t>(balance_) +
                                            (target - block_) * delta);
            day_ = BlockStart(target) - 1;
            block_ = target;
            if (block_ == chunk_.BlockCount) {
                inBlocks_ = false;
                return true;
            }
        }
    }
    blockStart_ = balance_;
    onlyZeroGrew_ = true;
    return true;
}

bool Walker::WalkPlain(DayNumber to, bool toGoal, PathRecorder* recorder) {
    const DayNumber from = day_ + 1;
    const Balance start = balance_;
    const Money income = item_.Income;
    // Plain days from day_ up to `last`: true when the goal is reached on one of them.
    const auto plainDays = [&](DayNumber last) {
        const std::uint64_t days = DaysBetween(day_, last);
        if (toGoal) {
            const Balance need = goal_ - balance_; // the balance is below the goal
            const Balance toReach = need / income + (need % income != 0 ? 1 : 0);
            if (toReach <= days) {
                balance_ += toReach * income;
                day_ += static_cast<DayNumber>(toReach);
                return true;
            }
        }
        balance_ = SatAdd(balance_, DaysOfIncome(days, income));
        day_ = last;
        return false;
    };
    bool reached = false;
    if (item_.Factor == 1.0 || NextWeekStart(day_) > to) {
        reached = plainDays(to);
    } else {
        for (;;) {
            if (plainDays(std::min(to, LastDayOfWeek(day_)))) {
                reached = true;
                break;
            }
            if (day_ == to) {
                break;
            }
            ++day_;
            if (balance_ != 0) {
                onlyZeroGrew_ = false;
            }
            balance_ = Grow(balance_, income, item_.Factor);
            if (recorder != nullptr) {
                recorder->WeekStarted(balance_);
            }
            if (toGoal && balance_ >= goal_) {
                reached = true;
                break;
            }
        }
    }
    if (recorder != nullptr) {
        recorder->PlainDays(item_, from, day_, start);
    }
    return reached;
}

bool Walker::WalkEventDay(bool toGoal, PathRecorder* recorder, WalkStop& stop) {
    const DayNumber day = item_.From;
    const Balance before = balance_;
    const std::uint32_t failed = ApplyEvents(item_, schedule_.Occurrences, balance_);
    if (failed != kNoOverflow) {
        const Occurrence& o = schedule_.Occurrences[failed];
        // The count before it: the day's count less what its purchases from it on add.
        std::int32_t count = item_.Treasuries;
        for (std::uint32_t i = failed; i < std::min(item_.OccurrencesEnd, item_.OverflowAt); ++i) {
            count -= schedule_.Occurrences[i].Bought;
        }
        failure_ = {day,
                    schedule_.Runs[o.Run].Event,
                    failed == item_.OverflowAt ? FailureReason::TooManyTreasuries
                                               : FailureReason::NotEnoughMoney,
                    balance_,
                    o.Amount,
                    count};
        day_ = day - 1;
        stop = WalkStop::Failed;
        return true;
    }
    const Balance afterEvents = balance_;
    const bool today = day == schedule_.Today;
    if (!today) {
        if (StartsWeek(day) && balance_ != 0) {
            onlyZeroGrew_ = false;
        }
        balance_ = StepOf(balance_, item_);
    }
    day_ = day;
    if (recorder != nullptr) {
        if (today) {
            recorder->Today(item_, typed_, balance_);
        } else {
            recorder->EventDay(item_, before, afterEvents, balance_);
        }
    }
    if (toGoal && balance_ >= goal_) {
        stop = WalkStop::Reached;
        return true;
    }
    return false;
}

std::optional<Balance> NeedAtEndOfToday(const Schedule& schedule, const PlanInputs& inputs,
                                        DayNumber target) {
    // The chunks from today to the target, to undo from the last. Kept for the next pass on the
    // same thread, so that a pass allocates nothing once one as long has run.
    thread_local std::vector<Chunk> chunks;
    thread_local std::vector<Item> kept;
    chunks.clear();
    kept.clear();
    Sweep sweep(schedule, inputs, target, &kept, true);
    for (Chunk chunk{}; sweep.Next(chunk);) {
        if (chunk.Kind == ChunkKind::Summary) {
            sweep.PassSummary(); // undone whole, or walked from its start when it must be
        }
        chunks.push_back(chunk);
    }
    // A plan far longer than usual leaves no lasting store behind.
    const struct Release {
        ~Release() {
            if (chunks.capacity() > kKeptChunks) {
                std::vector<Chunk>().swap(chunks);
                std::vector<Item>().swap(kept);
            }
        }
    } release;
    const Money goal = inputs.Goal;
    const auto& items = sweep.Items();
    const auto& occurrences = schedule.Occurrences;
    Balance need = goal; // at the end of the last day walked: reaching the goal there is enough
    std::int64_t budget = kBackwardBlockBudget;
    // chunks[0] is today, whose events the caller undoes.
    for (std::size_t c = chunks.size(); c-- > 1;) {
        const Chunk& chunk = chunks[c];
        if (chunk.Kind == ChunkKind::Summary) {
            const Stretch::Summary& summary = schedule.Stretches[chunk.Stretch].Block;
            if (const auto before = UndoneSummary(summary, chunk.Days.Income, need, goal)) {
                need = *before;
                continue;
            }
            // Its days one by one, from the last.
            Sweep days(schedule, chunk.Stretch, chunk.Days.From, chunk.Days.To, chunk.Days.Income);
            std::vector<Item> walked;
            for (Chunk day{}; days.Next(day);) {
                walked.push_back(day.Days);
            }
            for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
                need = UndoItem(*it, occurrences, goal, need);
            }
            continue;
        }
        if (chunk.Kind != ChunkKind::Blocks) {
            need = UndoItem(chunk.Days, occurrences, goal, need);
            continue;
        }
        const Item* first = &items[chunk.ItemsBegin];
        const std::size_t count = chunk.ItemsEnd - chunk.ItemsBegin;
        if (chunk.CountStep == 0) {
            const BlockProfile profile = ProfileOf(first, count, occurrences, goal);
            if (profile.Linear) {
                need = UndoLinearBlocks(profile, goal, need, chunk.BlockCount);
                continue;
            }
        }
        for (std::int64_t block = chunk.BlockCount; block-- > 0;) {
            if (--budget < 0) {
                return std::nullopt;
            }
            const Balance after = std::min<Balance>(need, goal);
            for (std::size_t i = count; i-- > 0;) {
                need = UndoItem(ItemOfBlock(first[i], block, chunk.CountStep), occurrences, goal,
                                need);
            }
            // The same block in front undoes the same way: nothing changes any more.
            if (chunk.CountStep == 0 && std::min<Balance>(need, goal) == after) {
                break;
            }
        }
    }
    return std::min<Balance>(need, goal);
}

namespace {

// Today's events, with the counts they meet: the first chunk of the days.
struct TodayEvents {
    Sweep Days;
    Chunk First{};
    TodayEvents(const Schedule& schedule, const PlanInputs& inputs)
        : Days(schedule, inputs, schedule.Today) {
        Days.Next(First);
    }
};

} // namespace

Balance BeforeToday(const Schedule& schedule, const PlanInputs& inputs, Balance need) {
    if (schedule.TodayEvents.OccurrencesBegin == schedule.TodayEvents.OccurrencesEnd) {
        return need;
    }
    const TodayEvents today(schedule, inputs);
    return UndoEvents(today.First.Days, schedule.Occurrences, need);
}

std::optional<Balance> AfterToday(const Schedule& schedule, const PlanInputs& inputs) {
    const TodayEvents today(schedule, inputs);
    Balance balance = inputs.Balance;
    if (ApplyEvents(today.First.Days, schedule.Occurrences, balance) != kNoOverflow) {
        return std::nullopt;
    }
    return balance;
}

} // namespace vorek::detail
