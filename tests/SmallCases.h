#pragma once
// Random inputs for the comparisons with the literal oracle, and a tally of the kinds of answer
// they met.

#include "calc/Calendar.h"
#include "calc/Projection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>

namespace testinputs {

using vorek::DayNumber;
using vorek::Money;

// The calculation's inputs for one random case of the literal comparisons: small enough that the
// one-unit searches stay short, with factors of 1 and above and days on both sides of 0.
struct SmallCase {
    int treasuries;
    Money income;
    Money balance;
    Money goal;
    DayNumber day;
};

inline std::ostream& operator<<(std::ostream& out, const SmallCase& c) {
    return out << "treasuries " << c.treasuries << " income " << c.income << " balance "
               << c.balance << " goal " << c.goal << " day " << c.day;
}

class SmallCases {
public:
    explicit SmallCases(std::uint64_t seed)
        : rng_(seed) {}

    SmallCase Next() {
        SmallCase c{};
        c.treasuries = pick_(rng_) == 0 ? 0 : treasuries_(rng_);
        c.income = income_(rng_);
        c.goal = pick_(rng_) == 0 && pick_(rng_) == 0 ? 0 : goal_(rng_);
        // Balances at, below and above the goal: a goal already reached must behave too.
        c.balance = pick_(rng_) == 0 ? c.goal + static_cast<Money>(pick_(rng_)) : goal_(rng_) / 3;
        c.day = day_(rng_);
        return c;
    }

    // A target day around the span of the projection: before today, today, within it and far on.
    DayNumber Target(DayNumber day, DayNumber reach) {
        switch (pick_(rng_)) {
        case 0:
            return day - 1 - std::uniform_int_distribution<DayNumber>(0, 9)(rng_);
        case 1:
            return pick_(rng_) == 0 ? day : std::numeric_limits<DayNumber>::max();
        default:
            return std::uniform_int_distribution<DayNumber>(day, reach + 8)(rng_);
        }
    }

    // The generator, for a test's own further choices in the same sequence.
    std::mt19937_64& Rng() { return rng_; }

private:
    std::mt19937_64 rng_;
    std::uniform_int_distribution<int> pick_{0, 3};
    std::uniform_int_distribution<int> treasuries_{1, 9};
    std::uniform_int_distribution<Money> income_{1, 20};
    std::uniform_int_distribution<Money> goal_{1, 300};
    std::uniform_int_distribution<DayNumber> day_{-30, 60};
};

// The kinds of answer a differential test met: none, the least answer there can be (0 unless
// told), and more. Each must have come up often enough, usually in a tenth of the cases, for the
// comparison to mean anything.
template <class Answer> class AnswerKinds {
public:
    explicit AnswerKinds(Answer least = 0)
        : least_(least) {}

    void Count(const std::optional<Answer>& answer) {
        (!answer ? none_ : *answer == least_ ? leastCount_ : above_)++;
    }
    void ExpectEachInATenthOf(int cases) const { ExpectEachMoreThan(cases / 10); }
    // For kinds that are rarer by nature, such as an answer that only a coincidence makes 0.
    void ExpectEachMoreThan(int times) const {
        EXPECT_GT(none_, times) << "answers of none";
        EXPECT_GT(leastCount_, times) << "answers of " << least_;
        EXPECT_GT(above_, times) << "answers above " << least_;
    }

private:
    Answer least_;
    int none_ = 0;
    int leastCount_ = 0;
    int above_ = 0;
};

} // namespace testinputs
