#include "calc/BalancePath.h"

#include <stdexcept>
#include <string>

namespace vorek {

BalancePath::BalancePath(Money income, Money balance, Money goal, DayNumber day, double factor)
    : income_(income)
    , start_(balance)
    , factor_(factor)
    , first_(day)
    , reach_(ReachDay(income, balance, goal, day, factor)) {
    last_ = LastDayOfWeek(reach_);
    firstWeekStart_ = NextWeekStart(first_);
    if (factor_ == 1.0) {
        return;
    }
    // Every week start of the path is on or before the goal day, so the balance before it is
    // below the goal and WeekStart gets the 32-bit balance it needs.
    const std::int64_t count = WeekStartCount();
    afterWeekStart_.reserve(static_cast<std::size_t>(count));
    Balance b = start_;
    if (count > 0) {
        b += DaysBetween(first_, firstWeekStart_ - 1) * income_;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        b = WeekStart(b, income_, factor_);
        afterWeekStart_.push_back(b);
        b += 6 * Balance{income_};
    }
}

std::int64_t BalancePath::WeekStartCount() const {
    if (firstWeekStart_ > last_) {
        return 0;
    }
    return (last_ - firstWeekStart_) / 7 + 1;
}

Balance BalancePath::BalanceOn(DayNumber d) const {
    if (d < first_ || d > last_) {
        throw std::out_of_range("День " + std::to_string(d) + " вне пути от " +
                                std::to_string(first_) + " до " + std::to_string(last_));
    }
    // With a factor of 1 a week start adds the income like any other day.
    if (factor_ == 1.0 || d < firstWeekStart_) {
        return start_ + DaysBetween(first_, d) * income_;
    }
    const Balance sinceFirstStart = DaysBetween(firstWeekStart_, d);
    return afterWeekStart_[sinceFirstStart / 7] + (sinceFirstStart % 7) * income_;
}

BalancePath::WeekStartStep BalancePath::WeekStartAt(std::int64_t index) const {
    if (index < 0 || index >= WeekStartCount()) {
        throw std::out_of_range("Нет начала недели с номером " + std::to_string(index));
    }
    const DayNumber day = firstWeekStart_ + 7 * index;
    return {day, BalanceOn(day - 1), BalanceOn(day)};
}

} // namespace vorek
