/*
 * Builds a PlanPath by running the event engine's Walker once with a Recorder attached, and
 * answers day queries from what it kept. The Recorder turns each walker callback into a Piece
 * appended in day order, together with week-start balances for plain runs and copies of block
 * items. A query finds the piece holding a day by binary search on From. It then rebuilds that
 * day's balances from the piece's start with PlainDays, ApplyEvents and StepOf. A plan without
 * events skips this and hands every query to a BalancePath.
 */
#include "calc/PlanPath.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace vorek {

// Keeps what the walker goes through as pieces of the path.
class PlanPath::Recorder final : public detail::PathRecorder {
public:
    explicit Recorder(PlanPath& path)
        : path_(path) {}

    // Today has no step, so the balance after its events is also its end; a one-day piece.
    void Today(const detail::Item& item, Balance typed, Balance after) override {
        Add({item.From, item.From, PieceKind::Today, typed, after, after, item, 0, 0, 0, 0});
    }
    void PlainDays(const detail::Item& item, DayNumber from, DayNumber to, Balance start) override {
        // The week starts given since the last run are this run's.
        Add({from, to, PieceKind::Plain, start, 0, 0, item, claimed_, 0, 0, 0});
        // Marks the week starts recorded so far as claimed, so the next plain run's index starts
        // after them.
        claimed_ = path_.weekStarts_.size();
    }
    // Week starts of a plain run arrive before that run's PlainDays call, which claims them.
    void WeekStarted(Balance after) override { path_.weekStarts_.push_back(after); }
    void EventDay(const detail::Item& item, Balance before, Balance afterEvents,
                  Balance end) override {
        Add({item.From, item.From, PieceKind::EventDay, before, afterEvents, end, item, 0, 0, 0,
             0});
    }
    void Blocks(const detail::Chunk& chunk, const detail::Sweep& sweep, std::int64_t fromBlock,
                std::int64_t toBlock, Balance start, std::int64_t delta) override {
        // Each call keeps its own vector of the chunk's items, taken from the sweep's item list.
        path_.blocks_.push_back(
            {chunk.First,
             chunk.CountStep,
             {sweep.Items().begin() + chunk.ItemsBegin, sweep.Items().begin() + chunk.ItemsEnd}});
        // Blocks are numbered from chunk.First in kBlockDays steps: fromBlock 2 and toBlock 5 over
        // 28-day blocks cover First + 56 to First + 139.
        const DayNumber from = chunk.First + detail::kBlockDays * fromBlock;
        const DayNumber to = chunk.First + detail::kBlockDays * toBlock - 1;
        Add({from,
             to,
             PieceKind::Blocks,
             start,
             0,
             0,
             {},
             0,
             path_.blocks_.size() - 1,
             fromBlock,
             delta});
    }

private:
    void Add(const Piece& piece) { path_.pieces_.push_back(piece); }

    // The path under construction; the Recorder is a local of the constructor and lives only while
    // it runs.
    PlanPath& path_;
    // How many weekStarts_ entries earlier plain runs already own.
    std::size_t claimed_ = 0;
};

PlanPath::PlanPath(const SavingsPlan& plan)
    : plan_(plan)
    , first_(plan.Inputs().Today) {
    const PlanInputs& in = plan.Inputs();
    // No events: BalancePath answers every query, and pieces_ stays empty.
    if (!plan.HasEvents()) {
        plain_.emplace(in.Income, in.Balance, in.Goal, in.Today, plan.Factor());
        outcome_ = ReachOutcome::ReachedOn(plain_->GoalDay());
        last_ = plain_->LastDay();
        return;
    }
    // Walks with no day limit; the recorder fills pieces_ as it goes.
    detail::Walker walker(plan.Prepared(), in, detail::kNoEnd);
    Recorder recorder(*this);
    switch (walker.Run(detail::kNoEnd, true, true, &recorder)) {
    case detail::WalkStop::Reached:
        outcome_ = ReachOutcome::ReachedOn(walker.Day());
        // On to the end of the goal's week, where only an event that cannot happen stops it.
        if (walker.Run(LastDayOfWeek(walker.Day()), false, false, &recorder) ==
            detail::WalkStop::Failed) {
            tailFailure_ = walker.Failure();
        }
        break;
    case detail::WalkStop::Failed:
        outcome_ = ReachOutcome::FailedAt(walker.Failure());
        break;
    case detail::WalkStop::Never:
    // A walk with no end that stops anyway is taken as never reaching.
    case detail::WalkStop::Until:
        outcome_ = ReachOutcome::NeverReached();
        // The first of the blocks that repeat unchanged for ever, to the end of a week.
        walker.Run(LastDayOfWeek(walker.Day() + detail::kBlockDays), true, false, &recorder);
        break;
    }
    // Whichever case ran, the path ends where the walker's last run stopped.
    last_ = walker.Day();
}

void PlanPath::CheckDay(DayNumber d) const {
    if (d < first_ || d > last_) {
        throw std::out_of_range("День " + std::to_string(d) + " вне пути от " +
                                std::to_string(first_) + " до " + std::to_string(last_));
    }
}

const PlanPath::Piece& PlanPath::PieceOf(DayNumber d) const {
    CheckDay(d);
    // upper_bound finds the first piece that starts after d; the one before it holds d. This
    // relies on pieces_ being sorted by From and the first piece starting no later than first_.
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), d,
                                        [](DayNumber day, const Piece& p) { return day < p.From; });
    return *(after - 1);
}

PlanPath::DayState PlanPath::StateOn(DayNumber d) const {
    const Piece& piece = PieceOf(d);
    switch (piece.Kind) {
    case PieceKind::Today:
    case PieceKind::EventDay:
        // Today and event days kept their balances as recorded, so nothing is recomputed.
        return {piece.AfterEvents, piece.End, piece.Days.Income, piece.Days.Treasuries};
    case PieceKind::Plain: {
        const detail::Item& item = piece.Days;
        // The balance at the end of `day` of the run, from its recorded week starts.
        const auto endOf = [&](DayNumber day) {
            const DayNumber firstStart = NextWeekStart(piece.From - 1);
            // With factor 1, PlainDays can run from the piece's start straight to day. Otherwise
            // it can do so only before the first week start; later days start from a recorded week
            // start.
            if (item.Factor == 1.0 || day < firstStart) {
                return detail::PlainDays(piece.Start, piece.From, day, item);
            }
            // First week start 100 and day 116: since 16, so recorded start 2 (the end of day
            // 114), then PlainDays over days 115 to 116.
            const auto since = static_cast<std::size_t>(day - firstStart);
            const Balance start = weekStarts_[piece.WeekStarts + since / 7];
            return detail::PlainDays(start, day - static_cast<DayNumber>(since % 7) + 1, day, item);
        };
        // A plain day has no events, so its balance after events is the end of the day before,
        // which on From is the piece's Start.
        return {d == piece.From ? piece.Start : endOf(d - 1), endOf(d), item.Income,
                item.Treasuries};
    }
    case PieceKind::Blocks:
        break;
    }
    // Within passed-over blocks: the block's start balance, then its days.
    const Block& block = blocks_[piece.Block];
    // Start plus Delta per block gives the start of d's block: FirstBlock 3 and d 60 days past
    // From give block 5, Start + 2 * Delta.
    const std::int64_t number = piece.FirstBlock + (d - piece.From) / detail::kBlockDays;
    Balance balance = static_cast<Balance>(static_cast<std::int64_t>(piece.Start) +
                                           (number - piece.FirstBlock) * piece.Delta);
    // Replays only that block's items, each shifted to block number by ItemOfBlock with counts
    // raised by CountStep.
    for (const detail::Item& first : block.Items) {
        const detail::Item item = detail::ItemOfBlock(first, number, block.CountStep);
        if (!item.EventDay) {
            if (d <= item.To) {
                // A plain item holding d: the end of d - 1, then one more day for d's end.
                const Balance before = detail::PlainDays(balance, item.From, d - 1, item);
                return {before, detail::PlainDays(before, d, d, item), item.Income,
                        item.Treasuries};
            }
            balance = detail::PlainDays(balance, item.From, item.To, item);
            continue;
        }
        // Every event of a passed-over block happens: that is why it was passed over.
        detail::ApplyEvents(item, plan_.Prepared().Occurrences, balance);
        const Balance afterEvents = balance;
        balance = detail::StepOf(balance, item);
        if (item.From == d) {
            return {afterEvents, balance, item.Income, item.Treasuries};
        }
    }
    // Reached only if the block's items do not cover d.
    throw std::logic_error("Блок пути не покрывает день " + std::to_string(d));
}

Balance PlanPath::BalanceOn(DayNumber d) const {
    if (plain_) {
        return plain_->BalanceOn(d);
    }
    return StateOn(d).End;
}

Balance PlanPath::BalanceAfterEvents(DayNumber d) const {
    if (plain_) {
        // Without events, a day's balance after events is the end of the day before; today has no
        // step, so its own balance is used.
        return plain_->BalanceOn(d == first_ ? d : d - 1);
    }
    return StateOn(d).AfterEvents;
}

Money PlanPath::IncomeOn(DayNumber d) const {
    if (plain_) {
        // BalancePath's income does not depend on the day, so the range is checked here.
        CheckDay(d);
        return plain_->Income();
    }
    return StateOn(d).Income;
}

std::int32_t PlanPath::TreasuriesOn(DayNumber d) const {
    if (plain_) {
        CheckDay(d);
        return plan_.Inputs().Treasuries;
    }
    return StateOn(d).Treasuries;
}

std::int64_t PlanPath::WeekStartCount() const {
    // First week start on day 5 and last_ on day 20 give days 5, 12 and 19: (20 - 5) / 7 + 1 = 3.
    const DayNumber firstStart = NextWeekStart(first_);
    return firstStart > last_ ? 0 : (last_ - firstStart) / 7 + 1;
}

PlanPath::WeekStartStep PlanPath::WeekStartAt(std::int64_t index) const {
    if (index < 0 || index >= WeekStartCount()) {
        throw std::out_of_range("Нет начала недели с номером " + std::to_string(index));
    }
    const DayNumber day = NextWeekStart(first_) + 7 * index;
    // The first week start comes after first_, so the day before any week start is still on the
    // path.
    const Balance before = BalanceOn(day - 1);
    if (plain_) {
        // Without events nothing acts on the day, so after events equals Before.
        return {day, before, before, BalanceOn(day), plain_->Income(), plan_.Inputs().Treasuries};
    }
    const DayState state = StateOn(day);
    return {day, before, state.AfterEvents, state.End, state.Income, state.Treasuries};
}

std::vector<std::size_t> PlanPath::EventsBetween(DayNumber from, DayNumber to) const {
    std::vector<std::size_t> events;
    const DayNumber lo = std::max(from, first_);
    const DayNumber hi = std::min(to, last_);
    // No events, or the span lies wholly outside the path.
    if (plain_ || lo > hi) {
        return events;
    }
    // Each run's first occurrence in [lo, hi], with its place in a day's order.
    std::vector<std::tuple<DayNumber, std::size_t, std::size_t>> acting;
    const auto& runs = plan_.Prepared().Runs;
    for (std::size_t position = 0; position < runs.size(); ++position) {
        const detail::Run& run = runs[position];
        DayNumber day = run.First;
        if (day < lo) {
            // Period 0 is a single occurrence that came before lo.
            if (run.Period == 0) {
                continue;
            }
            // Rounds up to the first occurrence on or after lo: First 3, Period 7, lo 20 give (17
            // + 6) / 7 = 3 periods, day 24.
            const DayNumber periods = (lo - run.First + run.Period - 1) / run.Period;
            day = run.First + periods * run.Period;
        }
        // Kept only when that occurrence falls within both the span and the run's last day.
        if (day <= std::min(hi, run.Last)) {
            acting.emplace_back(day, position, run.Event);
        }
    }
    // Tuples sort by day, then by the run's position in the list.
    std::sort(acting.begin(), acting.end());
    for (const auto& [day, position, event] : acting) {
        events.push_back(event);
    }
    return events;
}

} // namespace vorek
