#pragma once
// One projection as a read-only path: the balance on any day from today to the end of the week in
// which the goal is reached, without materialising days. With a factor of 1 every answer is
// closed-form; above 1 the balances after the week starts are computed once (a few hundred at
// most, since a factor of at least 1.1 reaches any 32-bit goal within a few hundred weeks). The
// memory never grows with the number of days or of linear weeks. (A factor between 1 and 1.1, which
// no treasury count gives, grows slowly and keeps one balance per week start of its path.)

#include "calc/Calendar.h"
#include "calc/Projection.h"

#include <cstdint>
#include <vector>

namespace vorek {

class BalancePath {
public:
    // The projection of ReachDay(income, balance, goal, day, factor). Throws
    // std::invalid_argument for the inputs ReachDay rejects.
    BalancePath(Money income, Money balance, Money goal, DayNumber day, double factor);

    DayNumber FirstDay() const { return first_; } // today
    DayNumber GoalDay() const { return reach_; }  // the first day with balance >= goal, ReachDay
    // The last day of the week that holds GoalDay(); the path runs on to it.
    DayNumber LastDay() const { return last_; }

    // The balance at the end of day d, for FirstDay() <= d <= LastDay(). The projection goes on
    // past the goal to LastDay() by the same rules.
    Balance BalanceOn(DayNumber d) const;

    // The week starts in (FirstDay(), LastDay()], in order: day, balance the day before, and the
    // balance after the week start. WeekStartCount() can be about 3 * 10^8 with a factor of 1.
    struct WeekStartStep {
        DayNumber Day;
        Balance Before;
        Balance After;
        friend bool operator==(const WeekStartStep&, const WeekStartStep&) = default;
    };
    std::int64_t WeekStartCount() const;
    WeekStartStep WeekStartAt(std::int64_t index) const;

    Money Income() const { return income_; }
    double Factor() const { return factor_; }

private:
    Money income_;
    Balance start_;
    double factor_;
    DayNumber first_;
    DayNumber reach_;
    DayNumber last_;
    DayNumber firstWeekStart_; // the first week start after FirstDay()
    // Above a factor of 1: the balance after each week start in (FirstDay(), LastDay()].
    std::vector<Balance> afterWeekStart_;
};

} // namespace vorek
