#pragma once
// Random inputs of the week start for the differential tests: balances and incomes of every
// magnitude, and factors of few treasuries, of any count, of any double in [1, 2^31) and just
// above 1, so that both roundings get exercised.

#include "calc/Projection.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace testinputs {

// x rounded to double by a store to memory. With x87 arithmetic (32-bit x86), GCC 12 keeps C++
// double expressions in 80-bit registers, so a test's own arithmetic could see more bits than
// the double the calculation is given.
inline double AsDouble(double x) {
    volatile double stored = x;
    return stored;
}

struct WeekStartInputs {
    vorek::Balance balance;
    vorek::Money income;
    double factor;
};

class RandomWeekStarts {
public:
    explicit RandomWeekStarts(std::uint64_t seed)
        : rng_(seed) {}

    WeekStartInputs Next() {
        WeekStartInputs in{};
        in.balance = vorek::Balance{money_(rng_)} >> bits_(rng_);
        in.income = static_cast<vorek::Money>(vorek::Balance{money_(rng_)} >> bits_(rng_));
        switch (pick_(rng_)) {
        case 0:
            in.factor = vorek::WeekFactor(smallCount_(rng_));
            break;
        case 1:
            in.factor = vorek::WeekFactor(anyCount_(rng_));
            break;
        case 2:
            in.factor = AsDouble(anyFactor_(rng_));
            break;
        default:
            in.factor = AsDouble(1.0 + std::ldexp(static_cast<double>(money_(rng_)), -40));
            break;
        }
        return in;
    }

private:
    std::mt19937_64 rng_;
    std::uniform_int_distribution<vorek::Money> money_{0, std::numeric_limits<vorek::Money>::max()};
    std::uniform_int_distribution<std::int32_t> smallCount_{1, 40};
    std::uniform_int_distribution<std::int32_t> anyCount_{1,
                                                          std::numeric_limits<std::int32_t>::max()};
    std::uniform_real_distribution<double> anyFactor_{1.0, 2147483648.0};
    std::uniform_int_distribution<int> pick_{0, 3};
    std::uniform_int_distribution<int> bits_{0, 32};
};

} // namespace testinputs
