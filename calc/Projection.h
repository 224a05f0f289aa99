#pragma once
// The balance projection: a fixed income every day, and at the first day of every week the balance
// becomes truncate(balance * factor + income), evaluated as the x87 80-bit extended format does it.

#include "calc/Calendar.h"

#include <cstdint>

namespace vorek {

// Money as typed: 32-bit, compared unsigned. The balance of a projection is carried in 64 bits,
// so it never wraps; once it would pass 2^32 - 1 it has reached every possible goal.
using Money = std::uint32_t;
using Balance = std::uint64_t;

// (10 + treasuries) / 10 correctly rounded to double: exactly 1.0 for none, 1.7 for seven.
// This equals treasuries * 0.1L + 1 rounded to double for every 32-bit count.
// Throws std::invalid_argument for a negative count, whose factor would shrink the balance.
double WeekFactor(std::int32_t treasuries);

// truncate(round64(round64(balance * factor) + income)), where round64 rounds to a 64-bit
// significand, ties to even: the x87 result, computed in integers so that it is the same on every
// platform. Needs balance < 2^32 and a finite factor in [1, 2^31).
Balance WeekStart(Balance balance, Money income, double factor);

// WeekStart for any 64-bit balance: the same x87 result where it is below 2^64, and 2^64 - 1
// where it is not. Only a projection with deposits meets a balance of 2^32 or more before a week
// start, on the day it reaches every goal. Needs a finite factor in [1, 2^31).
Balance WeekStartSaturating(Balance balance, Money income, double factor);

// The first day, counting from `day` itself, on which the balance reaches `goal`: each following
// day adds `income`, except that a day starting a week applies WeekStart instead.
// Throws std::invalid_argument for an income of 0 or a factor that is below 1, not finite or not
// below 2^31, with which the goal might never be reached.
DayNumber ReachDay(Money income, Money balance, Money goal, DayNumber day, double factor);

// Throws the std::invalid_argument that ReachDay throws for these inputs; returns otherwise.
void CheckGrowth(Money income, double factor);

} // namespace vorek
