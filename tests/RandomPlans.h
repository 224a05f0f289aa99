#pragma once
// Random plans with events for the comparisons with the literal oracle: small enough that the
// literal projection and its one-unit searches stay short, and shaped so that every way a plan can
// end comes up often: reached, an event that cannot happen (money or the treasury limit), and never
// (a withdrawal that eats each week's income exactly, a purchase that empties the balance before
// each week start).

#include "calc/Events.h"
#include "calc/WhatIf.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace vorek {

// For the tests' messages.
inline std::ostream& operator<<(std::ostream& out, const Event& e) {
    static const char* const kinds[] = {"deposit", "withdrawal", "income", "treasuries",
                                        "purchase"};
    static const char* const repeats[] = {"once", "weekly", "monthly"};
    out << kinds[static_cast<int>(e.Kind)] << " day " << e.Day << " amount " << e.Amount
        << " count " << e.Count << " " << repeats[static_cast<int>(e.Every)];
    if (e.Until) {
        out << " until " << *e.Until;
    }
    return out;
}

inline void PrintTo(const ReachOutcome& outcome, std::ostream* out) {
    switch (outcome.Kind) {
    case ReachKind::Reached:
        *out << "reached on day " << outcome.Day;
        return;
    case ReachKind::Never:
        *out << "never reached";
        return;
    case ReachKind::Impossible:
        break;
    }
    const EventFailure& f = *outcome.Failure;
    *out << "impossible on day " << f.Day << ": event " << f.Event
         << (f.Reason == FailureReason::TooManyTreasuries ? " (too many treasuries)" : "")
         << " with " << f.OnAccount << " on the account, " << f.Amount << " to pay, "
         << f.Treasuries << " treasuries";
}

} // namespace vorek

namespace testinputs {

struct PlanCase {
    vorek::PlanInputs Inputs;
    std::vector<vorek::Event> Events;
};

inline std::ostream& operator<<(std::ostream& out, const PlanCase& c) {
    const vorek::PlanInputs& in = c.Inputs;
    out << "treasuries " << in.Treasuries << " income " << in.Income << " balance " << in.Balance
        << " goal " << in.Goal << " today " << in.Today << "; events:";
    for (const vorek::Event& e : c.Events) {
        out << " [" << e << "]";
    }
    return out;
}

class RandomPlans {
public:
    explicit RandomPlans(std::uint64_t seed)
        : rng_(seed) {}

    PlanCase Next() {
        PlanCase c;
        vorek::PlanInputs& in = c.Inputs;
        in.Treasuries = Pick(4) == 0 ? Uniform(1, 9) : Pick(20) == 0 ? BigCount() : 0;
        in.Income = static_cast<vorek::Money>(Pick(10) == 0 ? Uniform(21, 400) : Uniform(1, 20));
        in.Goal = static_cast<vorek::Money>(Pick(12) == 0 ? 0 : Uniform(1, 400));
        in.Balance = static_cast<vorek::Money>(Pick(6) == 0 ? in.Goal + Pick(3)
                                                            : Uniform(0, 1 + in.Goal / 2));
        in.Today = Uniform(-40, 60);
        if (Pick(6) == 0) {
            Stalling(c);
            return c;
        }
        const int events = Pick(5) == 0 ? 0 : Uniform(1, 6);
        for (int i = 0; i < events; ++i) {
            c.Events.push_back(AnEvent(in));
        }
        if (Pick(8) == 0) {
            // On a week start the whole balance of a week without growth, 7 * income, pays for a
            // purchase: the count grows, to the limit within a few weeks when each is large.
            const vorek::DayNumber weekStart = vorek::NextWeekStart(in.Today + Uniform(0, 40));
            const std::int32_t count = Pick(2) == 0 ? 1 << 28 : 1;
            c.Events.push_back(
                vorek::Event::Purchase(weekStart, count,
                                       7 * in.Income / static_cast<vorek::Money>(count))
                    .Repeated(vorek::Repeat::Weekly));
        }
        return c;
    }

    std::mt19937_64& Rng() { return rng_; }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int Pick(int n) { return Uniform(0, n - 1); }

private:
    std::int32_t BigCount() { return vorek::kMostTreasuries - Uniform(0, 3); }

    vorek::Event AnEvent(const vorek::PlanInputs& in) {
        using vorek::Event;
        const vorek::DayNumber day = in.Today + Uniform(-12, 70);
        Event e;
        switch (Pick(8)) {
        case 0:
        case 1:
            e = Event::Deposit(day, static_cast<vorek::Money>(Uniform(1, 150)));
            break;
        case 2:
        case 3:
            e = Event::Withdrawal(day, static_cast<vorek::Money>(Uniform(1, 150)));
            break;
        case 4:
            e = Event::IncomeFrom(day, static_cast<vorek::Money>(Uniform(1, 30)));
            break;
        case 5:
            e = Event::TreasuriesFrom(day, Pick(8) == 0 ? BigCount() : Uniform(0, 4));
            break;
        default:
            // Now and then a free purchase whose count passes the limit within a few.
            e = Pick(8) == 0 ? Event::Purchase(day, 1 << 30, 0)
                             : Event::Purchase(day, Uniform(1, 3),
                                               static_cast<vorek::Money>(Uniform(0, 40)));
            break;
        }
        return Repeated(e);
    }

    vorek::Event Repeated(const vorek::Event& e) {
        const int repeat = Pick(4);
        if (repeat < 2) {
            return e;
        }
        const vorek::Repeat every = repeat == 2 ? vorek::Repeat::Weekly : vorek::Repeat::Monthly;
        if (Pick(2) == 0) {
            return e.Repeated(every);
        }
        return e.Repeated(every, e.Day + Uniform(0, 150));
    }

    // A plan that stops growing: from the first week start on, a weekly withdrawal of what a week
    // brings without growth, 7 * income, on the day before it grows. The balance typed is what
    // leaves exactly that much on the eve, so that with treasuries every week start grows 0;
    // without them a few one-off events may move the level up or down.
    void Stalling(PlanCase& c) {
        vorek::PlanInputs& in = c.Inputs;
        in.Treasuries = Pick(2) == 0 ? 0 : Uniform(1, 3);
        in.Income = static_cast<vorek::Money>(Uniform(1, 20));
        const vorek::DayNumber first = vorek::NextWeekStart(in.Today);
        in.Balance = in.Income * static_cast<vorek::Money>(8 - (first - in.Today));
        in.Goal = static_cast<vorek::Money>(Uniform(1, 400)) + 8 * in.Income;
        c.Events.push_back(
            vorek::Event::Withdrawal(first, 7 * in.Income).Repeated(vorek::Repeat::Weekly));
        if (in.Treasuries == 0) {
            for (int i = Pick(3); i > 0; --i) {
                const vorek::DayNumber day = in.Today + Uniform(0, 60);
                const auto amount = static_cast<vorek::Money>(Uniform(1, 60));
                c.Events.push_back(Pick(2) == 0 ? vorek::Event::Deposit(day, amount)
                                                : vorek::Event::Withdrawal(day, amount));
            }
        }
    }

    std::mt19937_64 rng_;
};

} // namespace testinputs
