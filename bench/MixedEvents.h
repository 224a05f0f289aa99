#pragma once
// The events the benchmarks give a plan: a mix of what a plan holds that keeps its factor.

#include "calc/Events.h"

#include <cstdint>
#include <vector>

namespace vorek::bench {

// `count` events from `today` on: gifts of 100 incomes, a weekly bonus and a monthly rent of one
// income without end, a rise of the income by 1, a count set to what it is, in turn. They fall
// 11 days apart, so each starts or ends a stretch of its own.
inline std::vector<Event> MixedEvents(std::int32_t treasuries, Money income, DayNumber today,
                                      int count) {
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        const DayNumber day = today + 3 + 11 * i;
        switch (i % 5) {
        case 0:
            events.push_back(Event::Deposit(day, 100 * income));
            break;
        case 1:
            events.push_back(Event::Deposit(day, income).Repeated(Repeat::Weekly));
            break;
        case 2:
            events.push_back(Event::Withdrawal(day, income).Repeated(Repeat::Monthly));
            break;
        case 3:
            events.push_back(Event::IncomeFrom(day, income + 1));
            break;
        default:
            events.push_back(Event::TreasuriesFrom(day, treasuries));
            break;
        }
    }
    return events;
}

} // namespace vorek::bench
