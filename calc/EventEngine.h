#pragma once
// The engine behind SavingsPlan, for calc/ alone: the windows build on calc/Events.h,
// calc/PlanPath.h and calc/PlanAnswers.h.
//
// The events are prepared once per plan (Prepare, Schedule): each becomes a Run of occurrences from
// today on, the Runs in the order the events of one day act. The days from tomorrow are cut into
// stretches where the repeats in action do not change (a repeat's first occurrence, the day after
// its last, and each one-off event start one), so that within a stretch every 28 days are alike;
// each stretch keeps its events once, as one 28-day block, with a summary of that block for the
// days without treasuries.
//
// A Sweep goes forward over the days from today, balance aside, with the income and count in
// force, and gives them as chunks: today, runs of plain days, event days, Blocks and Summaries.
// After the first block of a stretch has settled the income and the count, every later block is
// the same block again, its count raised by what the block's purchases add: the Sweep gives it once
// with how many times it comes (Blocks), so that a plan of 3 * 10^8 weeks with events that repeat
// without end costs a few blocks. A block without treasuries it can give as its Summary, which the
// consumer passes over whole or has the Sweep give day by day.
//
// The Walker goes forward with a balance over the chunks: runs of plain days in closed form (a week
// at a time above the factor 1), event days one by one, a Summary whole when it shows that the goal
// is not reached and every withdrawal is paid in it, and Blocks either in closed form, when every
// week start of the block has the factor 1 (the balance is then linear in the start balance, and
// the first block where the goal is reached or a withdrawal fails comes from a division), or block
// by block until a block leaves the balance as it found it (nothing changes any more) or the
// balance leaves the block's range, which a factor of at least 1.1 does within a few hundred
// blocks. Backward, NeedAtEndOfToday undoes the same chunks from a target day to today: the least
// balance that reaches the goal by the target. Both only read the Schedule, so plans that share it
// can be answered on any number of threads.

#include "calc/Calendar.h"
#include "calc/Events.h"
#include "calc/Projection.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vorek::detail {

inline constexpr DayNumber kNoEnd = std::numeric_limits<DayNumber>::max();
inline constexpr std::int64_t kEndless = std::numeric_limits<std::int64_t>::max();
inline constexpr DayNumber kBlockDays = 28;

// One event's occurrences on and after today: First, First + Period, ... up to Last.
struct Run {
    DayNumber First;
    DayNumber Last;   // kNoEnd without end; otherwise an occurrence itself
    DayNumber Period; // 0 for a single occurrence, 7 or 28
    EventKind Kind;
    std::uint32_t Event; // its index in the plan's list
    Money Amount;        // a deposit, a withdrawal or an income; a purchase's price
    std::int32_t Count;  // a count set, or the treasuries a purchase buys
    Balance Cost;        // what it takes or adds: the amount, or count * price
};

enum class Effect : std::uint8_t {
    Add,     // a deposit
    Take,    // a withdrawal, or a purchase's cost (Bought > 0)
    Setting, // a new income or count, no money
};

struct Occurrence {
    Balance Amount; // Add and Take
    std::uint32_t Run;
    Effect What;
    std::int32_t Bought; // the treasuries a purchase adds; 0 for anything else
};

// An event day of a stretch's 28-day block.
struct PatternDay {
    DayNumber Offset;               // from the block's first day, 0 to 27
    std::uint32_t OccurrencesBegin; // in Schedule::Occurrences, in the order they act
    std::uint32_t OccurrencesEnd;
    bool Changes; // holds a setting or a purchase
};

// The days [First, End) (End kNoEnd: without end), with the same repeats in action all along, so
// that every 28 days from First are alike: each block of them has the event days
// Schedule::Days[DaysBegin, DaysEnd) (those within the stretch).
struct Stretch {
    DayNumber First;
    DayNumber End;
    std::uint32_t DaysBegin;
    std::uint32_t DaysEnd;
    // One block of the stretch (all of it when shorter) without treasuries, so that its balance
    // is the start balance x plus money and income. With J the income it starts with, every day
    // ends at most x + MostGained + J * TypedSteps; the block pays every withdrawal when
    // x >= MostNeeded, and ends with x + Gained + J * TypedSteps, with the income SetIncome when
    // IncomeSet. Linear: no event of the block sets a count above 0 or buys treasuries. The values
    // saturate at +-2^62.
    struct Summary {
        bool Linear;
        bool IncomeSet;
        Money SetIncome;
        std::int64_t TypedSteps; // the days whose step has the income the block starts with
        std::int64_t Gained;     // money and the incomes set within the block, over it all
        std::int64_t MostGained; // the most of that at the end of any day of the block
        std::int64_t MostNeeded; // the most any withdrawal needs beyond what came before it
    } Block;
};

struct Schedule {
    DayNumber Today = 0;
    std::vector<Event> Events; // as given
    // The runs with an occurrence from today on, in the order the events of one day act:
    // settings, deposits, withdrawals and purchases, each kind in the order given.
    std::vector<Run> Runs;
    PatternDay TodayEvents{}; // today's occurrences (Offset 0)
    // From today + 1 on, one after the other; the last ends with kNoEnd. A one-off event is a
    // stretch of one day, and a repeat's first occurrence and the day after its last start one.
    std::vector<Stretch> Stretches;
    std::vector<PatternDay> Days;
    std::vector<Occurrence> Occurrences;
};

// Throws std::invalid_argument, as SavingsPlan documents.
Schedule Prepare(DayNumber today, std::vector<Event> events);

inline constexpr std::uint32_t kNoOverflow = std::numeric_limits<std::uint32_t>::max();

// A run of plain days, or one event day (From == To), with the income and count of its steps.
struct Item {
    DayNumber From;
    DayNumber To; // kNoEnd: without end
    Money Income;
    std::int32_t Treasuries;
    double Factor;
    std::uint32_t OccurrencesBegin; // an event day's events, in Schedule::Occurrences
    std::uint32_t OccurrencesEnd;
    // The purchase that would take the count past kMostTreasuries: the day ends there.
    std::uint32_t OverflowAt;
    bool EventDay;
};

enum class ChunkKind : std::uint8_t { Today, Single, Blocks, Summary };

struct Chunk {
    ChunkKind Kind;
    // Today (From == To == today; its Income and Treasuries are those from tomorrow on) or
    // Single.
    Item Days;
    // Blocks: BlockCount blocks of 28 days from First (kEndless: without end), the first of them
    // given as Sweep::Items() [ItemsBegin, ItemsEnd); block j is that one 28 * j days later, its
    // counts raised by j * CountStep.
    DayNumber First;
    std::int64_t BlockCount;
    std::int32_t CountStep;
    std::uint32_t ItemsBegin;
    std::uint32_t ItemsEnd;
    // Summary (with summaries on): the days [Days.From, Days.To], one block of stretch Stretch
    // (all of it when shorter) with no treasuries, starting with the income Days.Income. Whoever
    // takes it whole calls Sweep::PassSummary; otherwise the next chunks give its days.
    std::size_t Stretch;
};

// The days from today up to `horizon` (kNoEnd: without end) in chunks, with the income and
// count in force, for the inputs' income and count. Ends after the horizon, after a chunk without
// end, or after the day of a purchase past kMostTreasuries.
class Sweep {
public:
    // The items of Blocks go to `kept` when given, where they stay, and otherwise to the Sweep's
    // own store, where they last only until the next call of Next.
    Sweep(const Schedule& schedule, const PlanInputs& inputs, DayNumber horizon,
          std::vector<Item>* kept = nullptr, bool summaries = false);
    // The days [from, to] of block `from` of stretch `stretch`, within one block, without
    // treasuries and with `income` at the start: what a Summary chunk stands for.
    Sweep(const Schedule& schedule, std::size_t stretch, DayNumber from, DayNumber to,
          Money income);
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    bool Next(Chunk& chunk);
    // Goes past the days of the Summary chunk just given, as its summary says.
    void PassSummary();

    const std::vector<Item>& Items() const { return *items_; }
    // The treasuries bought from today up to the last chunk given, before the first count set by
    // an event (saturating at 2^62): what the typed count has to leave room for.
    std::int64_t PurchasedOnTypedCount() const { return purchasedOnTyped_; }

private:
    void EventDay(DayNumber day, const PatternDay& pattern, Item& item);
    void EmitItem(DayNumber limit, Item& item);
    bool EmitBlocks(Chunk& chunk);
    bool EmitSummary(Chunk& chunk);
    DayNumber NextEventDay();

    const Schedule& schedule_;
    DayNumber horizon_;
    std::vector<Item> own_;
    std::vector<Item>* items_;
    Money income_;
    std::int32_t count_;
    double factor_;
    bool countSet_ = false;
    bool overflow_ = false;
    bool summaries_ = false;
    DayNumber summarised_ = kNoEnd; // the block last given as a Summary
    bool ended_ = false;
    bool todayDone_ = false;
    std::int64_t purchasedOnTyped_ = 0;
    DayNumber cursor_;
    std::size_t stretch_ = 0;
    // The first day of the block that holds the cursor, and the next event day of the stretch's
    // pattern in it.
    DayNumber blockStart_;
    std::uint32_t patternDay_;
    std::size_t pendingBegin_ = 0; // items to give one by one before going on
    std::size_t pendingEnd_ = 0;
};

// A block's balance relative to its start balance x, when every week start of it has the factor
// 1: it ends with x + Delta, pays every withdrawal exactly when x >= Survive, and reaches the goal
// within it (paying what comes before) exactly when x >= Reach. The values saturate at +-2^62,
// far beyond any balance that can start a block.
struct BlockProfile {
    bool Linear;
    std::int64_t Delta;
    std::int64_t Survive;
    std::int64_t Reach;
};
BlockProfile ProfileOf(const Item* items, std::size_t count,
                       const std::vector<Occurrence>& occurrences, Money goal);

// a + b, or kBalanceCeiling when that is more.
Balance SatAdd(Balance a, Balance b);
// The balance after the plain days [from, to] of `item` (from > to: none) from `b`: the income each
// day, a week start above the factor 1 a week at a time.
Balance PlainDays(Balance b, DayNumber from, DayNumber to, const Item& item);
// The balance after the step of `item`'s event day (not today) from `b` after its events.
Balance StepOf(Balance b, const Item& item);
// Applies the events of `item`'s event day to `balance`, in order, up to one that cannot happen:
// its index in `occurrences`, or kNoOverflow when all happen.
std::uint32_t ApplyEvents(const Item& item, const std::vector<Occurrence>& occurrences,
                          Balance& balance);
// The least balance before the events of `item`'s event day that holds `need` after them;
// kBalanceCeiling when the day has a purchase past kMostTreasuries.
Balance UndoEvents(const Item& item, const std::vector<Occurrence>& occurrences, Balance need);
// Block `block` of Blocks whose first block holds `item`: 28 * block days later, its count raised
// by block * countStep.
Item ItemOfBlock(const Item& item, std::int64_t block, std::int32_t countStep);

// The balance at the end of a Summary chunk's days from `start`, when its summary shows that the
// goal is not reached within them and that every withdrawal is paid; nullopt when it cannot show
// that, and the days have to be walked.
std::optional<Balance> PassedSummary(const Stretch::Summary& summary, Money income, Balance start,
                                     Money goal);
// The least balance before a Summary chunk's days that holds `need` (at most the goal) after
// them, when its summary shows that this is need less what the days add; nullopt otherwise.
std::optional<Balance> UndoneSummary(const Stretch::Summary& summary, Money income, Balance need,
                                     Money goal);

// Receives what the Walker went through, for a path.
class PathRecorder {
public:
    virtual ~PathRecorder() = default;
    // Today (its item's income and count are those from tomorrow on): the balance typed and the
    // balance after today's events.
    virtual void Today(const Item& item, Balance typed, Balance after) = 0;
    // Days [from, to] of a plain run, from the balance `start` at the end of from - 1.
    virtual void PlainDays(const Item& item, DayNumber from, DayNumber to, Balance start) = 0;
    // A week start within the last plain run given, above the factor 1: its balance after.
    virtual void WeekStarted(Balance after) = 0;
    virtual void EventDay(const Item& item, Balance before, Balance afterEvents, Balance end) = 0;
    // Blocks [fromBlock, toBlock) of a Blocks chunk passed over without walking them: block j
    // starts with start + (j - fromBlock) * delta. `chunk` and `sweep` describe the blocks.
    virtual void Blocks(const Chunk& chunk, const Sweep& sweep, std::int64_t fromBlock,
                        std::int64_t toBlock, Balance start, std::int64_t delta) = 0;
};

enum class WalkStop : std::uint8_t { Reached, Failed, Never, Until };

// Forward with a balance, from the end of today - 1.
class Walker {
public:
    Walker(const Schedule& schedule, const PlanInputs& inputs, DayNumber horizon);

    // Goes on until the day `until` is done (Until), until the goal is reached when `toGoal`
    // (Reached), an event fails (Failed), or, with `jumps`, the days are found to repeat for ever
    // without reaching the goal (Never; the walk can then go on, without jumps). Without `jumps`
    // every day is walked, which is for short stretches only.
    WalkStop Run(DayNumber until, bool toGoal, bool jumps, PathRecorder* recorder);

    Balance BalanceNow() const { return balance_; }
    // The last day done: the reach day, `until`, the day before a failure, or the day before the
    // block that repeats for ever.
    DayNumber Day() const { return day_; }
    const EventFailure& Failure() const { return failure_; }

private:
    bool NextItem(bool jumps, DayNumber until, PathRecorder* recorder, WalkStop& stop);
    bool StartBlock(bool jumps, DayNumber until, PathRecorder* recorder, WalkStop& stop);
    bool WalkPlain(DayNumber to, bool toGoal, PathRecorder* recorder);
    bool WalkEventDay(bool toGoal, PathRecorder* recorder, WalkStop& stop);
    DayNumber BlockStart(std::int64_t block) const { return chunk_.First + kBlockDays * block; }

    const Schedule& schedule_;
    Sweep sweep_;
    Money goal_;
    Balance typed_;
    Balance balance_;
    DayNumber day_;
    EventFailure failure_{};
    Item item_{};
    bool haveItem_ = false;
    bool ended_ = false;
    // Within Blocks: the chunk, the block and the item in it, and the block's start balance.
    Chunk chunk_{};
    bool inBlocks_ = false;
    BlockProfile profile_{};
    std::int64_t block_ = 0;
    std::uint32_t itemInBlock_ = 0;
    Balance blockStart_ = 0;
    bool onlyZeroGrew_ = true; // every week start of the block so far began at 0
};

// The least balance at the end of today, after today's events, from which the plan reaches the
// goal on or before `target` (today or later): at most the goal, which reaches it today. nullopt
// when the blocks it would have to undo one by one are too many (a count that grows every week,
// for thousands of blocks); a bisection with the Walker then answers. Its chunks stay in a store of
// the calling thread for the next pass, so that a pass allocates nothing once one as long has run.
std::optional<Balance> NeedAtEndOfToday(const Schedule& schedule, const PlanInputs& inputs,
                                        DayNumber target);

// The least typed balance whose end of today, after today's events, holds `need`; kBalanceCeiling
// when today's events cannot all happen.
Balance BeforeToday(const Schedule& schedule, const PlanInputs& inputs, Balance need);

// The balance at the end of today after today's events, or nullopt when one of them fails.
std::optional<Balance> AfterToday(const Schedule& schedule, const PlanInputs& inputs);

} // namespace vorek::detail
