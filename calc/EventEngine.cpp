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

Balance SatAdd(Balance a, Balance b) {
    return a > kBalanceCeiling - b ? kBalanceCeiling : a + b;
}

// `days` days of `income` each, saturating.
Balance DaysOfIncome(std::uint64_t days, Money income) {
    return days != 0 && income > kBalanceCeiling / days ? kBalanceCeiling : days * income;
}

std::int64_t Saturated(Balance amount) {
    return amount >= static_cast<Balance>(kSaturation) ? kSaturation
                                                       : static_cast<std::int64_t>(amount);
}

// a + b for a and b within +-2^62, kept there.
std::int64_t SatAdd62(std::int64_t a, std::int64_t b) {
    return std::clamp(a + b, -kSaturation, kSaturation);
}

// The week start of any balance; a balance that has reached the ceiling stays there.
Balance Grow(Balance b, Money income, double factor) {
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

// The min-heap order of the repeats: by day, then by position, which is the order within a day.
bool Later(const auto& a, const auto& b) {
    return a.Day != b.Day ? a.Day > b.Day : a.Run > b.Run;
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
    for (std::uint32_t i = item.OccurrencesEnd; i-- > item.OccurrencesBegin;) {
        const Occurrence& o = occurrences[i];
        switch (o.What) {
        case Effect::Add:
            need = need > o.Amount ? need - o.Amount : 0;
            break;
        case Effect::Take:
            need = SatAdd(need, o.Amount);
            break;
        case Effect::TooMany:
            need = kBalanceCeiling;
            break;
        }
    }
    return need;
}

// Block j of a Blocks chunk: the first block's item, 28 * j days later, its count raised.
Item ItemOfBlock(const Chunk& chunk, const Item& item, std::int64_t block) {
    Item shifted = item;
    const DayNumber shift = kBlockDays * block;
    shifted.From += shift;
    shifted.To += shift;
    if (chunk.CountStep != 0 && block != 0) {
        shifted.Treasuries += static_cast<std::int32_t>(chunk.CountStep * block);
        shifted.Factor = WeekFactor(shifted.Treasuries);
    }
    return shifted;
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

} // namespace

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
    for (std::uint32_t i = 0; i < schedule.Runs.size(); ++i) {
        const Run& run = schedule.Runs[i];
        (run.Period == 0 ? schedule.Singles : schedule.Repeats).push_back(i);
        // A repeat in action from tomorrow on changes nothing there; one starting later does,
        // where it starts, and so does each one-off event, on its day and after it.
        if (run.First > today) {
            schedule.Breaks.push_back(run.First);
        }
        if (run.Period == 0 && run.First > today) {
            schedule.Breaks.push_back(run.First + 1);
        } else if (run.Period != 0 && run.Last != kNoEnd) {
            schedule.Breaks.push_back(run.Last + 1);
        }
    }
    std::stable_sort(schedule.Singles.begin(), schedule.Singles.end(),
                     [&](std::uint32_t a, std::uint32_t b) {
                         return schedule.Runs[a].First < schedule.Runs[b].First;
                     });
    auto& breaks = schedule.Breaks;
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.erase(breaks.begin(), std::upper_bound(breaks.begin(), breaks.end(), today + 1));
    schedule.Events = std::move(events);
    return schedule;
}

Sweep::Sweep(const Schedule& schedule, const PlanInputs& inputs, DayNumber horizon, bool keep)
    : schedule_(schedule)
    , horizon_(horizon)
    , keep_(keep)
    , income_(inputs.Income)
    , count_(inputs.Treasuries)
    , factor_(WeekFactor(inputs.Treasuries))
    , cursor_(schedule.Today)
    , segmentStart_(schedule.Today + 1) {
    heap_.reserve(schedule.Repeats.size());
    for (const std::uint32_t run : schedule.Repeats) {
        heap_.push_back({schedule.Runs[run].First, run});
    }
    std::make_heap(heap_.begin(), heap_.end(), Later<Pending, Pending>);
}

Sweep::Pending Sweep::NextOccurrence() const {
    Pending next{kNoEnd, 0};
    if (nextSingle_ < schedule_.Singles.size()) {
        const std::uint32_t run = schedule_.Singles[nextSingle_];
        next = {schedule_.Runs[run].First, run};
    }
    if (!heap_.empty() && Later(next, heap_.front())) {
        next = heap_.front();
    }
    return next;
}

void Sweep::TakeOccurrence(const Pending& next) {
    if (nextSingle_ < schedule_.Singles.size() && schedule_.Singles[nextSingle_] == next.Run) {
        ++nextSingle_;
        return;
    }
    std::pop_heap(heap_.begin(), heap_.end(), Later<Pending, Pending>);
    const Run& run = schedule_.Runs[next.Run];
    Pending& moved = heap_.back();
    if (moved.Day > run.Last - run.Period) {
        heap_.pop_back();
        return;
    }
    moved.Day += run.Period;
    std::push_heap(heap_.begin(), heap_.end(), Later<Pending, Pending>);
}

void Sweep::PopDay(DayNumber day) {
    const std::int32_t countBefore = count_;
    for (Pending next = NextOccurrence(); next.Day == day; next = NextOccurrence()) {
        TakeOccurrence(next);
        const Run& run = schedule_.Runs[next.Run];
        switch (run.Kind) {
        case EventKind::Income:
            income_ = run.Amount;
            break;
        case EventKind::Treasuries:
            count_ = run.Count;
            countSet_ = true;
            break;
        case EventKind::Deposit:
            occurrences_.push_back({run.Cost, next.Run, Effect::Add, count_});
            break;
        case EventKind::Withdrawal:
            occurrences_.push_back({run.Cost, next.Run, Effect::Take, count_});
            break;
        case EventKind::Purchase:
            if (!countSet_) {
                purchasedOnTyped_ = std::min(purchasedOnTyped_ + run.Count, kSaturation);
            }
            if (run.Count > kMostTreasuries - count_) {
                occurrences_.push_back({run.Cost, next.Run, Effect::TooMany, count_});
                overflow_ = true;
                return; // nothing after it happens
            }
            occurrences_.push_back({run.Cost, next.Run, Effect::Take, count_});
            count_ += run.Count;
            break;
        }
    }
    if (count_ != countBefore) {
        factor_ = WeekFactor(count_);
    }
}

void Sweep::EnterSegment() {
    const auto& breaks = schedule_.Breaks;
    while (nextBreak_ < breaks.size() && breaks[nextBreak_] <= cursor_) {
        segmentStart_ = breaks[nextBreak_];
        ++nextBreak_;
    }
    segmentEnd_ = nextBreak_ < breaks.size() ? breaks[nextBreak_] : kNoEnd;
}

bool Sweep::RepeatsInSegment() const {
    // A repeat that is not in action yet starts on a break, at or after the segment's end.
    return !heap_.empty() && heap_.front().Day < segmentEnd_;
}

Item Sweep::EmitItem(DayNumber limit) {
    const Pending next = NextOccurrence();
    Item item{cursor_, cursor_, income_, count_, factor_, 0, 0, false};
    if (next.Day > cursor_) {
        item.To = std::min(next.Day - 1, limit);
        cursor_ = item.To + 1;
        return item;
    }
    item.OccurrencesBegin = static_cast<std::uint32_t>(occurrences_.size());
    PopDay(cursor_);
    item.OccurrencesEnd = static_cast<std::uint32_t>(occurrences_.size());
    item.Income = income_;
    item.Treasuries = count_;
    item.Factor = factor_;
    item.EventDay = true;
    ++cursor_;
    return item;
}

bool Sweep::EmitBlocks(Chunk& chunk) {
    const DayNumber first = segmentStart_ + kBlockDays;
    if (cursor_ != first || !RepeatsInSegment()) {
        return false;
    }
    std::int64_t blocks = segmentEnd_ == kNoEnd ? kEndless : (segmentEnd_ - first) / kBlockDays;
    if (horizon_ != kNoEnd) {
        blocks = std::min(blocks, (horizon_ + 1 - first) / kBlockDays);
    }
    if (blocks < 2) {
        return false;
    }
    // The first block settled the income and the count; this one is every later block's pattern.
    const std::int32_t countBefore = count_;
    const auto begin = static_cast<std::uint32_t>(items_.size());
    while (cursor_ < first + kBlockDays && !overflow_) {
        items_.push_back(EmitItem(first + kBlockDays - 1));
    }
    const auto end = static_cast<std::uint32_t>(items_.size());
    const std::int32_t step = count_ - countBefore;
    if (!overflow_ && step > 0) {
        blocks = std::min<std::int64_t>(blocks, (kMostTreasuries - count_) / step + 1);
    }
    if (overflow_ || blocks < 2) {
        pendingBegin_ = begin;
        pendingEnd_ = end;
        return false;
    }
    chunk = {ChunkKind::Blocks, {}, first, blocks, step, begin, end};
    if (blocks == kEndless) {
        ended_ = true;
        return true;
    }
    // The repeats in action go on blocks - 1 blocks later.
    const DayNumber shift = kBlockDays * (blocks - 1);
    for (std::size_t i = 0; i < heap_.size();) {
        Pending& p = heap_[i];
        if (p.Day < segmentEnd_) {
            p.Day += shift;
            if (p.Day > schedule_.Runs[p.Run].Last) {
                p = heap_.back();
                heap_.pop_back();
                continue;
            }
        }
        ++i;
    }
    std::make_heap(heap_.begin(), heap_.end(), Later<Pending, Pending>);
    if (step > 0) {
        count_ += static_cast<std::int32_t>(step * (blocks - 1));
        factor_ = WeekFactor(count_);
        if (!countSet_) {
            purchasedOnTyped_ = std::min(purchasedOnTyped_ + step * (blocks - 1), kSaturation);
        }
    }
    cursor_ = first + kBlockDays * blocks;
    return true;
}

bool Sweep::Next(Chunk& chunk) {
    if (pendingBegin_ < pendingEnd_) {
        chunk = {ChunkKind::Single, items_[pendingBegin_++], 0, 0, 0, 0, 0};
        if (pendingBegin_ == pendingEnd_ && overflow_) {
            ended_ = true;
        }
        return true;
    }
    if (!keep_) {
        items_.clear();
        occurrences_.clear();
        pendingBegin_ = pendingEnd_ = 0;
    }
    if (ended_) {
        return false;
    }
    const DayNumber today = schedule_.Today;
    if (!todayDone_) {
        todayDone_ = true;
        const auto begin = static_cast<std::uint32_t>(occurrences_.size());
        PopDay(today);
        const auto end = static_cast<std::uint32_t>(occurrences_.size());
        chunk = {ChunkKind::Today,
                 {today, today, income_, count_, factor_, begin, end, true},
                 0,
                 0,
                 0,
                 0,
                 0};
        cursor_ = today + 1;
        ended_ = overflow_ || horizon_ <= today;
        return true;
    }
    if (cursor_ > horizon_) {
        ended_ = true;
        return false;
    }
    EnterSegment();
    if (NextOccurrence().Day == kNoEnd) {
        chunk = {ChunkKind::Single,
                 {cursor_, horizon_, income_, count_, factor_, 0, 0, false},
                 0,
                 0,
                 0,
                 0,
                 0};
        ended_ = true;
        return true;
    }
    if (EmitBlocks(chunk)) {
        return true;
    }
    if (pendingBegin_ < pendingEnd_) {
        return Next(chunk);
    }
    DayNumber limit = std::min(horizon_, segmentEnd_ - 1);
    const DayNumber blocksFrom = segmentStart_ + kBlockDays;
    if (cursor_ < blocksFrom && RepeatsInSegment()) {
        limit = std::min(limit, blocksFrom - 1); // so that the Blocks can start there
    }
    chunk = {ChunkKind::Single, EmitItem(limit), 0, 0, 0, 0, 0};
    ended_ = overflow_;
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
                } else {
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
    , sweep_(schedule, inputs, horizon, false)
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
                countShift_ = 0;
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
            item_ = ItemOfBlock(chunk_, sweep_.Items()[chunk_.ItemsBegin + itemInBlock_], block_);
            countShift_ = static_cast<std::int32_t>(chunk_.CountStep * block_);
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
        if (chunk_.Kind == ChunkKind::Blocks) {
            inBlocks_ = true;
            block_ = 0;
            itemInBlock_ = 0;
            profile_ = chunk_.CountStep == 0 ? ProfileOf(&sweep_.Items()[chunk_.ItemsBegin],
                                                         chunk_.ItemsEnd - chunk_.ItemsBegin,
                                                         sweep_.Occurrences(), goal_)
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
                countShift_ = 0;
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
    const auto& occurrences = sweep_.Occurrences();
    for (std::uint32_t i = item_.OccurrencesBegin; i < item_.OccurrencesEnd; ++i) {
        const Occurrence& o = occurrences[i];
        if (o.What == Effect::Add) {
            balance_ = SatAdd(balance_, o.Amount);
        } else if (o.What == Effect::TooMany || balance_ < o.Amount) {
            failure_ = {day,
                        schedule_.Runs[o.Run].Event,
                        o.What == Effect::TooMany ? FailureReason::TooManyTreasuries
                                                  : FailureReason::NotEnoughMoney,
                        balance_,
                        o.Amount,
                        o.Treasuries + countShift_};
            day_ = day - 1;
            stop = WalkStop::Failed;
            return true;
        } else if (balance_ != kBalanceCeiling) {
            balance_ -= o.Amount;
        }
    }
    const Balance afterEvents = balance_;
    const bool today = day == schedule_.Today;
    if (!today) {
        if (StartsWeek(day)) {
            if (balance_ != 0) {
                onlyZeroGrew_ = false;
            }
            balance_ = Grow(balance_, item_.Income, item_.Factor);
        } else {
            balance_ = SatAdd(balance_, item_.Income);
        }
    }
    day_ = day;
    if (recorder != nullptr) {
        if (today) {
            recorder->Today(typed_, balance_);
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
    Sweep sweep(schedule, inputs, target, true);
    std::vector<Chunk> chunks;
    for (Chunk chunk{}; sweep.Next(chunk);) {
        chunks.push_back(chunk);
    }
    const Money goal = inputs.Goal;
    const auto& items = sweep.Items();
    const auto& occurrences = sweep.Occurrences();
    Balance need = goal; // at the end of the last day walked: reaching the goal there is enough
    std::int64_t budget = kBackwardBlockBudget;
    // chunks[0] is today, whose events the caller undoes.
    for (std::size_t c = chunks.size(); c-- > 1;) {
        const Chunk& chunk = chunks[c];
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
                need = UndoItem(ItemOfBlock(chunk, first[i], block), occurrences, goal, need);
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
        : Days(schedule, inputs, schedule.Today, true) {
        Days.Next(First);
    }
};

} // namespace

Balance BeforeToday(const Schedule& schedule, const PlanInputs& inputs, Balance need) {
    const TodayEvents today(schedule, inputs);
    const auto& occurrences = today.Days.Occurrences();
    for (std::uint32_t i = today.First.Days.OccurrencesEnd;
         i-- > today.First.Days.OccurrencesBegin;) {
        const Occurrence& o = occurrences[i];
        switch (o.What) {
        case Effect::Add:
            need = need > o.Amount ? need - o.Amount : 0;
            break;
        case Effect::Take:
            need = SatAdd(need, o.Amount);
            break;
        case Effect::TooMany:
            return kBalanceCeiling;
        }
    }
    return need;
}

std::optional<Balance> AfterToday(const Schedule& schedule, const PlanInputs& inputs) {
    const TodayEvents today(schedule, inputs);
    const auto& occurrences = today.Days.Occurrences();
    Balance balance = inputs.Balance;
    for (std::uint32_t i = today.First.Days.OccurrencesBegin; i < today.First.Days.OccurrencesEnd;
         ++i) {
        const Occurrence& o = occurrences[i];
        if (o.What == Effect::Add) {
            balance = SatAdd(balance, o.Amount);
        } else if (o.What == Effect::TooMany || balance < o.Amount) {
            return std::nullopt;
        } else {
            balance -= o.Amount;
        }
    }
    return balance;
}

} // namespace vorek::detail
