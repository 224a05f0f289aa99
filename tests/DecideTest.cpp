#include "calc/Decide.h"
#include "tests/Oracle.h"
#include "tests/SmallCases.h"
#include "tests/TestScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using testinputs::AnswerKinds;
using testinputs::SmallCase;
using testinputs::SmallCases;
using vorek::AnswerByDate;
using vorek::Balance;
using vorek::BreakEven;
using vorek::BreakEvenPrice;
using vorek::BreakEvenPrices;
using vorek::BuyTreasuries;
using vorek::DateAnswer;
using vorek::DayNumber;
using vorek::kMostTreasuries;
using vorek::kPurchaseCounts;
using vorek::Money;
using vorek::PriceRows;
using vorek::PriceTable;
using vorek::PurchaseOutcome;
using vorek::PurchaseRow;
using vorek::ReachDay;
using vorek::WeekFactor;

constexpr Money kMaxMoney = std::numeric_limits<Money>::max();

// The seed's example: one treasury, 10 a day, 300 on 1/1/1 (day 1), towards 600. Worked by hand
// from the rules, with the factors as doubles: 1.1, 1.3, 1.6 and 2.1 lie just above their decimal
// values and 1.2 and 1.4 just below, so that a product whose decimal value is whole truncates one
// lower with 1.2 and 1.4.
//
// As typed (1.1): 300 on day 1, 360 on day 7, trunc(360 * 1.1 + 10) = 406 on day 8, 466 on day 14,
// trunc(466 * 1.1 + 10) = 522 on day 15, 582 on day 21 and trunc(582 * 1.1 + 10) = 650 on day 22:
// the goal on day 22 (1/4/1). Without treasuries 300 + 10 * 30 gives it on day 31.
//
// Buying n at price P (the balance 300 - n * P, the factor of 1 + n treasuries):
//   P = 0:   n = 1 (1.2): 360 on day 7, 360 * 1.2 + 10 just below 442 gives 441 on day 8, 501 on
//            day 14, 611 on day 15. n = 2 (1.3): 478, 538, 709: day 15. n = 3 (1.4): 513 (just
//            below 514), 573, 812: day 15. n = 5 (1.6): 586 on day 8, 606 on day 10: day 10.
//            n = 10 (2.1): 766 on day 8. Best: 10, on day 8.
//   P = 5:   n = 1: 295, so 355 on day 7, 435 on day 8, 495 on day 14, 603 on day 15 (594 just
//            below a whole number again). n = 2: 290, 350, 465, 525, 692: day 15. n = 3: 285, 345,
//            492, 552, 782: day 15. n = 5: 275, 335, 546 on day 8, 606 on day 14. n = 10: 250,
//            310, 661 on day 8. Best: 10, on day 8.
//   P = 50:  n = 1: 250, 310, 381 on day 8, 441, 539 on day 15, 599 on day 21, 728 on day 22: day
//            22, a tie with not buying. n = 2: 200, 260, 348, 408, 540 on day 15, 600 on day 21:
//            day 21. n = 3: 150, 210, 303 (294 just below), 363, 518, 578, 819: day 22. n = 5: 50,
//            110, 186, 246, 403, 463, 750: day 22. n = 10 costs 500. Best: 2, on day 21.
//   P = 300: n = 1: 0, then 60, 81, 141, 179, 239, 296, 356, 437, 497 on day 35, 606 on day 36.
//            More cost 600 and up. Best: not buying.
//   P = 301: not even one. Best: not buying.
//
// Break-even prices with the second treasury (1.2). By day 22 the balance must be 492 on day 21
// (491 * 1.2 + 10 = 599.2), so 432 on day 15, 352 on day 14 (351 gives 431.2), 292 on day 8 and
// 236 on day 7: 235 * 1.2 + 10 would be 292 but lies just below it. So 176 on day 1: P = 124.
// At 124 the path is 176, 236, 293, 353, 433, 493, 601 on day 22; at 125 it is 175, 235, 291,
// 351, 431, 491, 599 on day 22 and 609 on day 23.
// By day 15: 492 on day 14, 432 on day 8, 352 on day 7, 292 on day 1: P = 8. At 8: 292, 352, 432,
// 492, 600 on day 15; at 9: 291, 351, 431, 491, 599, and 609 on day 16.
//
// By a date, as typed: on day 15 the balance is 522. The least balance by day 15 is the
// week-earlier answer, 365 (65 missing): 537 on day 14, 477 on day 8, 425 on day 7. By day 21:
// 600 on day 21, 540 on day 15, 482 on day 14 (481 * 1.1 + 10 = 539.1), 422 on day 8, 375 on day 7
// (374 gives 421.4), 315 on day 1: 15 missing, and on day 21 the balance is 582. By day 22: 537 on
// day 21, 477 on day 15, 425 on day 14, 365 on day 8, 323 on day 7 (322 gives 364.2), 263 on
// day 1, none missing. The least incomes: 15, 11 and 9 (see LeastIncomeBy's rows). The least
// treasuries: two, whose 1.2 gives day 15, for days 15 and 21; one for day 22.
constexpr std::int32_t kSeedTreasuries = 1;
constexpr Money kSeedIncome = 10;
constexpr Money kSeedBalance = 300;
constexpr Money kSeedGoal = 600;
constexpr DayNumber kSeedDay = 1;

PurchaseRow Reaches(std::int32_t bought, Balance cost, DayNumber day) {
    return {bought, cost, PurchaseOutcome::Reaches, day};
}
PurchaseRow NotAffordable(std::int32_t bought, Balance cost) {
    return {bought, cost, PurchaseOutcome::NotAffordable, 0};
}
PurchaseRow Impossible(std::int32_t bought, Balance cost) {
    return {bought, cost, PurchaseOutcome::Impossible, 0};
}

struct PriceTableRow {
    const char* name;
    std::int32_t treasuries;
    Money balance;
    Money price;
    std::vector<PurchaseRow> rows;
    std::size_t best;
};

TEST(PriceRows, TheSeedExampleWorkedByHand) {
    constexpr std::int32_t kNearMost = kMostTreasuries - 3;
    // At 429496730 ten cost 4294967300, which a 32-bit product would wrap to 4.
    constexpr Money kWrapsAt32Bits = 429496730;
    const PriceTableRow tables[] = {
        {"free",
         1,
         300,
         0,
         {Reaches(0, 0, 22), Reaches(1, 0, 15), Reaches(2, 0, 15), Reaches(3, 0, 15),
          Reaches(5, 0, 10), Reaches(10, 0, 8)},
         5},
        {"5 each",
         1,
         300,
         5,
         {Reaches(0, 0, 22), Reaches(1, 5, 15), Reaches(2, 10, 15), Reaches(3, 15, 15),
          Reaches(5, 25, 14), Reaches(10, 50, 8)},
         5},
        {"50 each: one ties with not buying, two are best",
         1,
         300,
         50,
         {Reaches(0, 0, 22), Reaches(1, 50, 22), Reaches(2, 100, 21), Reaches(3, 150, 22),
          Reaches(5, 250, 22), NotAffordable(10, 500)},
         2},
        {"the whole balance for one",
         1,
         300,
         300,
         {Reaches(0, 0, 22), Reaches(1, 300, 36), NotAffordable(2, 600), NotAffordable(3, 900),
          NotAffordable(5, 1500), NotAffordable(10, 3000)},
         0},
        {"one above the balance",
         1,
         300,
         301,
         {Reaches(0, 0, 22), NotAffordable(1, 301), NotAffordable(2, 602), NotAffordable(3, 903),
          NotAffordable(5, 1505), NotAffordable(10, 3010)},
         0},
        {"ten cost more than 32 bits hold",
         1,
         kMaxMoney,
         kWrapsAt32Bits,
         {Reaches(0, 0, 1), Reaches(1, kWrapsAt32Bits, 1),
          Reaches(2, 2 * Balance{kWrapsAt32Bits}, 1), Reaches(3, 3 * Balance{kWrapsAt32Bits}, 1),
          Reaches(5, 5 * Balance{kWrapsAt32Bits}, 1),
          NotAffordable(10, 10 * Balance{kWrapsAt32Bits})},
         0},
        // Any count this large multiplies 360 on day 7 past the goal on day 8.
        {"three below the most treasuries, free",
         kNearMost,
         300,
         0,
         {Reaches(0, 0, 8), Reaches(1, 0, 8), Reaches(2, 0, 8), Reaches(3, 0, 8), Impossible(5, 0),
          Impossible(10, 0)},
         0},
        {"a count that cannot be is impossible before it is unaffordable",
         kNearMost,
         300,
         301,
         {Reaches(0, 0, 8), NotAffordable(1, 301), NotAffordable(2, 602), NotAffordable(3, 903),
          Impossible(5, 1505), Impossible(10, 3010)},
         0},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        const PriceTable table =
            PriceRows(t.treasuries, kSeedIncome, t.balance, kSeedGoal, kSeedDay, t.price);
        EXPECT_EQ(std::vector<PurchaseRow>(table.Rows.begin(), table.Rows.end()), t.rows);
        EXPECT_EQ(table.Best, t.best);
    }
}

TEST(BreakEvenPrices, TheSeedExampleWorkedByHand) {
    EXPECT_EQ(BreakEvenPrices(kSeedTreasuries, kSeedIncome, kSeedBalance, kSeedGoal, kSeedDay),
              (BreakEven{22, 124, 8}));
    // Each price and one above it, bought alone.
    const std::pair<Money, DayNumber> oneTreasury[] = {{8, 15}, {9, 16}, {124, 22}, {125, 23}};
    for (const auto& [price, day] : oneTreasury) {
        EXPECT_EQ(BuyTreasuries(kSeedTreasuries, kSeedIncome, kSeedBalance, kSeedGoal, kSeedDay,
                                price, 1),
                  Reaches(1, price, day))
            << price;
    }
    // The goal already reached today: a treasury may take all above the goal, and no week is left
    // to gain.
    EXPECT_EQ(BreakEvenPrices(1, 10, 700, 600, 1), (BreakEven{1, 100, std::nullopt}));
    EXPECT_EQ(BreakEvenPrices(1, 10, 700, 0, 1), (BreakEven{1, 700, std::nullopt}));
    // The week before the reach day is before today, also where it is before every day number.
    EXPECT_EQ(BreakEvenPrices(0, 10, 0, 50, 1), (BreakEven{6, 0, std::nullopt}));
    constexpr DayNumber kFirstDay = std::numeric_limits<DayNumber>::min();
    EXPECT_EQ(BreakEvenPrices(0, 10, 0, 50, kFirstDay),
              (BreakEven{kFirstDay + 5, 0, std::nullopt}));
    // No count above the most treasuries, so no price at all.
    EXPECT_EQ(BreakEvenPrices(kMostTreasuries, 10, 300, 600, 1),
              (BreakEven{8, std::nullopt, std::nullopt}));
    // With nothing in hand not even a free treasury helps: 10, 20, 30 on days 8 to 10, where 100
    // by day 10 needs 64 on day 7.
    EXPECT_EQ(BreakEvenPrice(0, 10, 0, 100, 7, 10), std::nullopt);
    EXPECT_EQ(BreakEvenPrice(1, 10, 300, 600, 1, 0), std::nullopt); // a target before today
}

TEST(AnswerByDate, TheSeedExampleWorkedByHand) {
    const auto by = [](DayNumber date) {
        return AnswerByDate(kSeedTreasuries, kSeedIncome, kSeedBalance, kSeedGoal, kSeedDay, date);
    };
    EXPECT_EQ(by(15), (DateAnswer{22, 522, 365, 65, 15, 2}));
    EXPECT_EQ(by(21), (DateAnswer{22, 582, 315, 15, 11, 2}));
    EXPECT_EQ(by(22), (DateAnswer{22, std::nullopt, 263, 0, 9, 1}));
    EXPECT_EQ(by(1), std::nullopt);
    EXPECT_EQ(by(0), std::nullopt);
    EXPECT_EQ(by(std::numeric_limits<DayNumber>::min()), std::nullopt);
    // Far past the reach day the balance is not asked for, however large it would have grown.
    const auto far = by(std::numeric_limits<DayNumber>::max());
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->ReachDay, 22);
    EXPECT_EQ(far->BalanceOnDate, std::nullopt);
    EXPECT_EQ(far->LeastBalance, 0u);
    EXPECT_EQ(far->LeastIncome, 1u);
    EXPECT_EQ(far->LeastTreasuries, 0);
}

TEST(Decide, RejectsWhatTheProjectionRejects) {
    EXPECT_THROW(BuyTreasuries(1, 10, 300, 600, 1, 5, -1), std::invalid_argument);
    EXPECT_THROW(BuyTreasuries(-1, 10, 300, 600, 1, 5, 1), std::invalid_argument);
    EXPECT_THROW(BuyTreasuries(1, 0, 300, 600, 1, 500, 1), std::invalid_argument); // unaffordable
    EXPECT_THROW(PriceRows(1, 0, 300, 600, 1, 5), std::invalid_argument);
    EXPECT_THROW(BreakEvenPrice(kMostTreasuries, 0, 300, 600, 1, 22), std::invalid_argument);
    EXPECT_THROW(BreakEvenPrices(-1, 10, 300, 600, 1), std::invalid_argument);
    EXPECT_THROW(AnswerByDate(1, 0, 300, 600, 1, 0), std::invalid_argument); // a date before today
    EXPECT_THROW(AnswerByDate(-1, 10, 300, 600, 1, 15), std::invalid_argument);
}

// A random case of the decisions: the small inputs of the literal comparisons, a count now and
// then so near the most treasuries that buying more is impossible, and a price that leaves some
// purchases affordable, some not, and sometimes costs more than 32 bits hold.
struct DecideCase {
    SmallCase inputs;
    Money price;
};

class DecideCases {
public:
    explicit DecideCases(std::uint64_t seed)
        : small_(seed) {}

    DecideCase Next() {
        DecideCase c{small_.Next(), 0};
        auto& rng = small_.Rng();
        if (pick_(rng) == 0 && pick_(rng) == 0) {
            c.inputs.treasuries = kMostTreasuries - std::uniform_int_distribution<int>(0, 12)(rng);
        }
        switch (pick_(rng)) {
        case 0:
            c.price = pick_(rng) == 0 ? kMaxMoney - static_cast<Money>(pick_(rng)) : 0;
            break;
        case 1:
            c.price = std::uniform_int_distribution<Money>(0, c.inputs.balance + 1)(rng);
            break;
        default:
            c.price = std::uniform_int_distribution<Money>(0, c.inputs.balance / 4 + 1)(rng);
            break;
        }
        return c;
    }

    DayNumber Target(DayNumber day, DayNumber reach) { return small_.Target(day, reach); }

private:
    SmallCases small_;
    std::uniform_int_distribution<int> pick_{0, 3};
};

TEST(PriceRows, EveryRowIsTheLiteralProjectionOfItsPurchase) {
    DecideCases cases(1001);
    const int count = testscale::RandomCases(10000);
    int outcomes[3] = {};
    int bestBuys = 0;
    int ties = 0;
    for (int i = 0; i < count; ++i) {
        const DecideCase dc = cases.Next();
        const SmallCase& c = dc.inputs;
        SCOPED_TRACE(testing::Message() << c << " price " << dc.price);
        const PriceTable table =
            PriceRows(c.treasuries, c.income, c.balance, c.goal, c.day, dc.price);
        for (std::size_t r = 0; r < kPurchaseCounts.size(); ++r) {
            const PurchaseRow& row = table.Rows[r];
            const std::int32_t n = kPurchaseCounts[r];
            const Balance cost = Balance{dc.price} * static_cast<Balance>(n);
            ASSERT_EQ(row.Bought, n);
            ASSERT_EQ(row.Cost, cost);
            if (std::int64_t{c.treasuries} + n > kMostTreasuries) {
                ASSERT_EQ(row.Outcome, PurchaseOutcome::Impossible) << n;
            } else if (cost > c.balance) {
                ASSERT_EQ(row.Outcome, PurchaseOutcome::NotAffordable) << n;
            } else {
                ASSERT_EQ(row.Outcome, PurchaseOutcome::Reaches) << n;
                ASSERT_EQ(row.ReachDay,
                          oracle::ReachDayLiteral(c.income, static_cast<Money>(c.balance - cost),
                                                  c.goal, c.day, WeekFactor(c.treasuries + n)))
                    << n;
            }
            if (r > 0) {
                ++outcomes[static_cast<int>(row.Outcome)];
            }
        }
        // The best row reaches, none reaches earlier, and none with fewer treasuries as early.
        const PurchaseRow& best = table.Rows[table.Best];
        ASSERT_EQ(best.Outcome, PurchaseOutcome::Reaches);
        for (std::size_t r = 0; r < kPurchaseCounts.size(); ++r) {
            if (table.Rows[r].Outcome == PurchaseOutcome::Reaches) {
                ASSERT_GE(table.Rows[r].ReachDay, best.ReachDay) << r;
                if (r < table.Best) {
                    ASSERT_GT(table.Rows[r].ReachDay, best.ReachDay) << r;
                }
                if (r > table.Best && table.Rows[r].ReachDay == best.ReachDay) {
                    ++ties;
                }
            }
        }
        bestBuys += table.Best > 0 ? 1 : 0;
    }
    // Rows of each outcome, and tables where buying wins and where an equal day loses to fewer.
    EXPECT_GT(outcomes[static_cast<int>(PurchaseOutcome::Reaches)], count / 2);
    EXPECT_GT(outcomes[static_cast<int>(PurchaseOutcome::NotAffordable)], count / 2);
    EXPECT_GT(outcomes[static_cast<int>(PurchaseOutcome::Impossible)], count / 20);
    EXPECT_GT(bestBuys, count / 10);
    EXPECT_GT(ties, count / 10);
}

// P reaches the goal by the target with one more treasury and P + 1 does not, by the literal
// projection; no price at all when even 0 does not.
void ExpectBreakEven(const SmallCase& c, DayNumber target, const std::optional<Money>& price) {
    SCOPED_TRACE(testing::Message() << "target " << target);
    if (c.treasuries == kMostTreasuries) {
        EXPECT_EQ(price, std::nullopt);
        return;
    }
    const double factor = WeekFactor(c.treasuries + 1);
    const auto reachLeaving = [&](Money left) {
        return oracle::ReachDayLiteral(c.income, left, c.goal, c.day, factor);
    };
    if (!price) {
        EXPECT_TRUE(target < c.day || reachLeaving(c.balance) > target);
        return;
    }
    ASSERT_LE(*price, c.balance);
    EXPECT_LE(reachLeaving(c.balance - *price), target);
    // At the whole balance one more cannot be paid.
    if (*price < c.balance) {
        EXPECT_GT(reachLeaving(c.balance - *price - 1), target);
    }
}

TEST(BreakEvenPrice, ReachesAtThePriceAndMissesAtOneMore) {
    DecideCases cases(2002);
    const int count = testscale::RandomCases(10000);
    AnswerKinds<Money> byReachDay;
    AnswerKinds<Money> weekEarlier;
    AnswerKinds<Money> anyTarget;
    int wholeBalance = 0;
    for (int i = 0; i < count; ++i) {
        SmallCase c = cases.Next().inputs;
        c.income = 1 + c.income / 8; // paths of several weeks, where a treasury can gain one
        SCOPED_TRACE(c);
        const BreakEven prices = BreakEvenPrices(c.treasuries, c.income, c.balance, c.goal, c.day);
        const DayNumber reach =
            oracle::ReachDayLiteral(c.income, c.balance, c.goal, c.day, WeekFactor(c.treasuries));
        ASSERT_EQ(prices.ReachDay, reach);
        ExpectBreakEven(c, reach, prices.ByReachDay);
        if (reach - c.day >= 7) {
            ExpectBreakEven(c, reach - 7, prices.WeekEarlier);
        } else {
            EXPECT_EQ(prices.WeekEarlier, std::nullopt);
        }
        // One more treasury never delays the goal: a treasury free of charge always does.
        EXPECT_EQ(prices.ByReachDay.has_value(), c.treasuries < kMostTreasuries);
        const DayNumber target = cases.Target(c.day, reach);
        const auto price = BreakEvenPrice(c.treasuries, c.income, c.balance, c.goal, c.day, target);
        ExpectBreakEven(c, target, price);
        if (HasFailure()) {
            return;
        }
        byReachDay.Count(prices.ByReachDay);
        weekEarlier.Count(prices.WeekEarlier);
        anyTarget.Count(price);
        wholeBalance += price && *price == c.balance && *price > 0 ? 1 : 0;
    }
    // A price of exactly 0 needs the typed balance to be the least that reaches: about one case
    // in a hundred.
    weekEarlier.ExpectEachMoreThan(count / 200);
    anyTarget.ExpectEachMoreThan(count / 200);
    EXPECT_GT(wholeBalance, count / 10) << "prices of the whole balance";
}

TEST(AnswerByDate, AgreesWithTheLiteralProjectionAndSearches) {
    DecideCases cases(3003);
    const int count = testscale::RandomCases(10000);
    int notAhead = 0;
    int reachedBy = 0;
    int notYet = 0;
    int incomeAboveOne = 0;
    AnswerKinds<std::int32_t> treasuries;
    for (int i = 0; i < count; ++i) {
        SmallCase c = cases.Next().inputs;
        c.treasuries %= 10; // the literal count of treasuries tries them one by one
        const double factor = WeekFactor(c.treasuries);
        const DayNumber reach = oracle::ReachDayLiteral(c.income, c.balance, c.goal, c.day, factor);
        const DayNumber date = cases.Target(c.day, reach);
        SCOPED_TRACE(testing::Message() << c << " date " << date);
        const auto answer = AnswerByDate(c.treasuries, c.income, c.balance, c.goal, c.day, date);
        if (date <= c.day) {
            ASSERT_EQ(answer, std::nullopt);
            ++notAhead;
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        ASSERT_EQ(answer->ReachDay, reach);
        if (reach <= date) {
            ASSERT_EQ(answer->BalanceOnDate, std::nullopt);
            ++reachedBy;
        } else {
            ASSERT_EQ(answer->BalanceOnDate,
                      oracle::BalancesLiteral(c.income, c.balance, c.day, factor, date).back());
            ++notYet;
        }
        const auto least = oracle::LeastBalanceByLiteral(c.income, c.goal, c.day, factor, date);
        ASSERT_EQ(answer->LeastBalance, least);
        ASSERT_EQ(answer->Missing, least && *least > c.balance ? *least - c.balance : 0);
        ASSERT_EQ(answer->LeastIncome,
                  oracle::LeastIncomeByLiteral(c.balance, c.goal, c.day, factor, date));
        ASSERT_EQ(answer->LeastTreasuries,
                  oracle::LeastTreasuriesByLiteral(c.income, c.balance, c.goal, c.day, date));
        treasuries.Count(answer->LeastTreasuries);
        incomeAboveOne += answer->LeastIncome > 1u ? 1 : 0;
    }
    EXPECT_GT(notAhead, count / 10);
    EXPECT_GT(reachedBy, count / 10);
    EXPECT_GT(notYet, count / 10);
    EXPECT_GT(incomeAboveOne, count / 10);
    // No count helps within the first week start, where a date rarely falls.
    treasuries.ExpectEachMoreThan(count / 50);
}

} // namespace
