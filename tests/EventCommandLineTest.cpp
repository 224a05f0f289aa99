// The command line with events, scenarios, a price and a date: the options read as written, every
// number of the JSON answer against the literal day-by-day projection, the answers without events
// unchanged, the scenario file chosen and refused, the refusals, and the guide's worked example.

#include "app/CommandLine.h"
#include "app/EventOptions.h"
#include "command/EventTexts.h"
#include "command/PlanTables.h"
#include "report/ScenarioFile.h"
#include "tests/CommandLineAnswer.h"
#include "tests/EventOracle.h"
#include "tests/ParamName.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorek {
namespace {

// The arguments of a command line written with one blank between them.
QStringList Args(const char* line) {
    // Splitting keeps every piece, so two blanks in a row give an empty argument. An argument that
    // itself holds a blank, such as "1 000 000", cannot be written through this and is passed
    // whole instead.
    return QString::fromUtf8(line).split(u' ');
}

using testing::Answer;
using testing::Printed;

// ---- One --event read as written

struct Written {
    // The name PrintTo prints for a failing case.
    const char* name;
    // The text after --event, handed to ReadEventOption as it stands, so blanks inside a number
    // reach the reader.
    const char* text;
    // The event the text must read as; its dates are day numbers.
    Event event;
};

// With this overload gtest prints only the case's name for a failing parameter, rather than the
// struct's raw bytes.
void PrintTo(const Written& w, std::ostream* out) {
    *out << w.name;
}

class EventOptionText : public ::testing::TestWithParam<Written> {};

// ReadEventOption fills `read` and returns a refusal text when it refuses, or nothing when it
// accepts; the refusal is checked first.
TEST_P(EventOptionText, ReadsAsTheEventItNames) {
    Event read;
    const std::optional<QString> refusal =
        ReadEventOption(QString::fromUtf8(GetParam().text), read);
    // This is ASSERT rather than EXPECT: on a refusal its text is streamed, and the comparison
    // with an event that was never read is skipped.
    ASSERT_FALSE(refusal) << refusal->toStdString();
    EXPECT_EQ(read, GetParam().event);
}

// The expected days follow month/week/day as (m−1)·28 + (w−1)·7 + d. So 2/1/1 is 28 + 1 = 29,
// 1/3/1 is 14 + 1 = 15, 12/4/7 is 308 + 21 + 7 = 336, and 0/4/7 is −28 + 21 + 7 = 0. Kinds and
// repeats read in English or Russian in any letter case. A purchase's count and price may be
// joined by a Latin x, a Cyrillic х or ×.
INSTANTIATE_TEST_SUITE_P(
    EventCommandLine, EventOptionText,
    ::testing::Values(
        Written{"a gift", "2/1/1:deposit:500", Event::Deposit(29, 500)},
        Written{"in Russian", "2/1/1:пополнение:500", Event::Deposit(29, 500)},
        Written{"in capitals", "2/1/1:СНЯТИЕ:200", Event::Withdrawal(29, 200)},
        Written{"an English capital", "2/1/1:Withdrawal:200", Event::Withdrawal(29, 200)},
        Written{"an income", "3/1/1:доход:30", Event::IncomeFrom(57, 30)},
        Written{"treasuries", "3/1/1:treasuries:0", Event::TreasuriesFrom(57, 0)},
        Written{"a purchase", "1/3/1:покупка:2x50", Event::Purchase(15, 2, 50)},
        Written{"a Cyrillic x", "1/3/1:purchase:2х50", Event::Purchase(15, 2, 50)},
        Written{"a times sign", "1/3/1:purchase:2×0", Event::Purchase(15, 2, 0)},
        Written{"blanks in a number", "1/1/1:deposit:1 000 000", Event::Deposit(1, 1000000)},
        Written{"the largest numbers", "1/1/1:purchase:2147483647x4294967295",
                Event::Purchase(1, 2147483647, 4294967295)},
        Written{"monthly", "1/1/7:снятие:200:ежемесячно",
                Event::Withdrawal(7, 200).Repeated(Repeat::Monthly)},
        Written{"weekly until a date", "1/2/1:deposit:10:weekly:12/4/7",
                Event::Deposit(8, 10).Repeated(Repeat::Weekly, 336)},
        Written{"once, said", "1/2/1:deposit:10:однократно", Event::Deposit(8, 10)},
        Written{"a date before day 1", "0/4/7:deposit:1", Event::Deposit(0, 1)}),
    vorek::testing::ParamName());

// ---- Every number against the literal projection

struct Case {
    const char* name;
    // The command line, written with single blanks, to which --json is added; its options must
    // state the same inputs and events as the fields below.
    const char* arguments;
    // The inputs the command line gives, written out for the oracle; Today is a day number.
    PlanInputs inputs;
    // The events in the order the --event options give them; the answer's event texts and failure
    // indices are compared in this order.
    std::vector<Event> events;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The oracle's day-by-day projection, turned into the same ReachOutcome the program answers with.
// An empty result means the oracle did not decide the case, which every caller treats as a broken
// case.
std::optional<ReachOutcome> Literal(const PlanInputs& in, const std::vector<Event>& events) {
    return oracle::AsReachOutcome(oracle::ProjectLiteral(in, events, 100000));
}

// A sum of the answer: a JSON number, or the text of its digits above 2^53.
std::uint64_t Sum(const QJsonValue& value) {
    // A QJsonValue holds numbers as doubles, which keep every integer exactly only up to 2^53 =
    // 9007199254740992, so larger sums come as text; both sides of that rule are checked. For
    // example, 2147483647 treasuries at 4294967295 $ each cost about 9.2·10^18, far past 2^53 ≈
    // 9.0·10^15, and would have to be text.
    if (value.isString()) {
        EXPECT_GT(value.toString().toULongLong(), std::uint64_t{1} << 53);
        return value.toString().toULongLong();
    }
    // A number must not pass 2^53, and toInteger then reads it exactly.
    EXPECT_LE(value.toDouble(), 9007199254740992.0);
    return static_cast<std::uint64_t>(value.toInteger());
}

// Compares the reach kind, reach day and failure fields, which the whole answer and its
// treasuries, purchase and when-to-buy rows share, with an oracle outcome. SCOPED_TRACE tags each
// mismatch with the part it came from.
void ExpectOutcome(const QJsonObject& json, const ReachOutcome& expected, const char* what) {
    SCOPED_TRACE(what);
    // Indexed by the numeric value of Kind, so this order must stay that of ReachKind's
    // enumerators.
    const QString kinds[] = {QStringLiteral("reached"), QStringLiteral("impossible"),
                             QStringLiteral("never")};
    EXPECT_EQ(json[u"reach_outcome"_s].toString(), kinds[static_cast<int>(expected.Kind)]);
    // reach holds a day only when the goal is reached; both "impossible" and "never" give null.
    if (expected.Reached()) {
        EXPECT_EQ(json[u"reach"_s][u"day"_s].toInteger(), expected.Day);
    } else
        EXPECT_TRUE(json[u"reach"_s].isNull());
    // With no failure the field must be null, and there is nothing more to compare.
    if (!expected.Failure) {
        EXPECT_TRUE(json[u"failure"_s].isNull());
        return;
    }
    const EventFailure& f = *expected.Failure;
    const QJsonObject failure = json[u"failure"_s].toObject();
    EXPECT_EQ(failure[u"date"_s][u"day"_s].toInteger(), f.Day);
    // Only two reasons are told apart here: anything but NotEnoughMoney is expected as
    // too_many_treasuries.
    EXPECT_EQ(failure[u"reason"_s].toString(), f.Reason == FailureReason::NotEnoughMoney
                                                   ? QStringLiteral("not_enough_money")
                                                   : QStringLiteral("too_many_treasuries"));
    // The money fields go through Sum, since the balance and the amount may pass 2^53.
    EXPECT_EQ(Sum(failure[u"on_account"_s]), f.OnAccount);
    EXPECT_EQ(Sum(failure[u"amount"_s]), f.Amount);
    EXPECT_EQ(failure[u"treasuries"_s].toInt(), f.Treasuries);
}

// The plan's events with one more purchase after them, as the price rows and «Когда купить» add.
std::vector<Event> WithPurchase(std::vector<Event> events, DayNumber day, std::int32_t count,
                                Money price) {
    // The purchase goes last, so its index in the list equals the plan's event count. The price
    // rows tell a refused purchase from an earlier failure by that index.
    events.push_back(Event::Purchase(day, count, price));
    return events;
}

// The most one treasury bought today may cost and have the goal by `target`, checked at its edge.
void ExpectBreakEven(const QJsonValue& price, const Case& c, DayNumber target, const char* what) {
    SCOPED_TRACE(what);
    // Whether one treasury bought today at p dollars still reaches the goal by target, with the
    // plan's own events ahead of the purchase.
    const auto reaches = [&](Money p) {
        return oracle::ReachesByLiteral(c.inputs, WithPurchase(c.events, c.inputs.Today, 1, p),
                                        target);
    };
    // Null means no price works. Either target lies before today, which callers pass when there is
    // no such day, or even a free treasury misses it. The guide's week-earlier edge is null: «ни
    // за какую цену».
    if (price.isNull()) {
        EXPECT_FALSE(target >= c.inputs.Today && reaches(0));
        return;
    }
    // The price is the edge: p reaches and p + 1 does not. In the guide's example the reach-day
    // edge is 79 $, so 79 must still reach day 16 and 80 must not.
    const auto p = static_cast<Money>(price.toInteger());
    EXPECT_TRUE(reaches(p));
    // 4294967295 is the largest price the options accept (see the refusals below), so at that edge
    // there is no dearer price to try.
    if (p < 4294967295u) {
        EXPECT_FALSE(reaches(p + 1));
    }
}

class LiteralAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(LiteralAnswers, AreTheLiteralProjections) {
    const Case& c = GetParam();
    // The case's arguments with --json added; status 0 is required before the JSON is read.
    const Printed p = Answer(Args(c.arguments) + Args("--json"));
    ASSERT_EQ(p.status, 0) << p.err.toStdString();
    const QJsonObject json = p.json();
    const PlanInputs& in = c.inputs;
    // Each answer asked for is there, so that none of the checks below is passed over.
    const QStringList asked = Args(c.arguments);
    EXPECT_EQ(json.contains(u"price"_s), asked.contains(u"--price"_s));
    EXPECT_EQ(json.contains(u"when_to_buy"_s), asked.contains(u"--buy"_s));
    EXPECT_EQ(json.contains(u"by_date"_s), asked.contains(u"--by"_s));

    // The echoed inputs must be the case's own, which ties the command line to what the oracle is
    // given.
    const QJsonObject inputs = json[u"inputs"_s].toObject();
    EXPECT_EQ(inputs[u"treasuries"_s].toInt(), in.Treasuries);
    EXPECT_EQ(inputs[u"income"_s].toInteger(), in.Income);
    EXPECT_EQ(inputs[u"today"_s][u"day"_s].toInteger(), in.Today);
    EXPECT_EQ(inputs[u"balance"_s].toInteger(), in.Balance);
    EXPECT_EQ(inputs[u"goal"_s].toInteger(), in.Goal);
    // Events keep the order typed, not date order: the rent case gives days 7, 57 and 29 and
    // expects its texts in that order.
    const QJsonArray events = json[u"events"_s].toArray();
    ASSERT_EQ(events.size(), static_cast<qsizetype>(c.events.size()));
    for (qsizetype i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i][u"text"_s].toString(),
                  EventText(c.events[static_cast<std::size_t>(i)]));

    // The plan's own outcome; every section below compares against it, or against the plan with
    // one more purchase.
    const std::optional<ReachOutcome> reach = Literal(in, c.events);
    ASSERT_TRUE(reach) << "the case is one the literal projection decides";
    ExpectOutcome(json, *reach, "the plan");
    // The failure's event is an index into the case's events, counted from 0 in the order typed.
    if (reach->Failure) {
        EXPECT_EQ(json[u"failure"_s][u"event"_s].toInteger(),
                  static_cast<qint64>(reach->Failure->Event));
    }

    // «Раньше на недели»: each week's least balance, as long as there is one.
    std::vector<EarlierRow> earlier;
    // Rows go back a week at a time from the reach day. They stop at the first target before
    // today, at the first one no balance can make (the oracle's empty answer), or at
    // kMostWeeksEarlier. In the guide's example the reach day is 16, so a week earlier is day 9,
    // which needs 418 $: 118 more than the 300 $ on hand.
    for (int weeks = 1; reach->Reached() && weeks <= kMostWeeksEarlier; ++weeks) {
        const DayNumber target = reach->Day - 7 * weeks;
        const std::optional<Money> need =
            target < in.Today ? std::nullopt : oracle::LeastBalanceByLiteral(in, c.events, target);
        if (!need)
            break;
        earlier.push_back({weeks, target, *need, *need - in.Balance});
    }
    const QJsonArray rows = json[u"weeks_earlier"_s].toArray();
    // The counts must match as well, so a row added or dropped past the oracle's stopping point is
    // caught.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(earlier.size()));
    for (std::size_t r = 0; r < earlier.size(); ++r) {
        const auto row = rows[static_cast<qsizetype>(r)];
        EXPECT_EQ(row[u"by"_s][u"day"_s].toInteger(), earlier[r].TargetDay);
        EXPECT_EQ(row[u"need"_s].toInteger(), earlier[r].Need);
        EXPECT_EQ(row[u"missing"_s].toInteger(), earlier[r].Missing);
    }
    // need is the first row's, one week earlier; with no rows it is null.
    EXPECT_EQ(json[u"need"_s].isNull(), earlier.empty());
    if (!earlier.empty()) {
        EXPECT_EQ(json[u"need"_s].toInteger(), earlier.front().Need);
    }

    // «Сокровищницы», and the least count a week earlier.
    const QJsonArray counts = json[u"treasuries"_s].toArray();
    // The counts listed are the program's choice. Each row is checked by projecting the plan again
    // with that many treasuries in place of the typed count.
    for (const QJsonValue row : counts) {
        PlanInputs with = in;
        with.Treasuries = row[u"treasuries"_s].toInt();
        const std::optional<ReachOutcome> literal = Literal(with, c.events);
        ASSERT_TRUE(literal);
        ExpectOutcome(row.toObject(), *literal, "a treasuries row");
    }
    // A week earlier exists only when the goal is reached and reach day − 7 is not before today;
    // in the guide's example 16 − 7 = 9 ≥ 1.
    const bool weekEarlier = reach->Reached() && reach->Day - 7 >= in.Today;
    const std::optional<std::int32_t> least =
        weekEarlier ? oracle::LeastTreasuriesByLiteral(in, c.events, reach->Day - 7) : std::nullopt;
    EXPECT_EQ(json[u"week_earlier_least_treasuries"_s].isNull(), !least);
    if (least) {
        EXPECT_EQ(json[u"week_earlier_least_treasuries"_s].toInt(), *least);
    }

    // One row per number of treasuries bought today at the answer's price; a count of 0 is the
    // plan without buying.
    if (json.contains(QStringLiteral("price"))) {
        const QJsonObject price = json[u"price"_s].toObject();
        const auto each = static_cast<Money>(price[u"price"_s].toInteger());
        for (const QJsonValue row : price[u"rows"_s].toArray()) {
            const std::int32_t bought = row[u"treasuries"_s].toInt();
            const std::optional<ReachOutcome> literal =
                bought == 0 ? reach : Literal(in, WithPurchase(c.events, in.Today, bought, each));
            ASSERT_TRUE(literal);
            // A purchase is refused only when the failure is the added purchase itself, found by
            // its index; a failure of a plan event leaves it "made". In the guide, 10 treasuries
            // at 50 $ need 500 $ against 300 $ and come out not affordable.
            const bool refused = literal->Failure && literal->Failure->Event == c.events.size();
            EXPECT_EQ(row[u"purchase"_s].toString(),
                      !refused ? QStringLiteral("made")
                      : literal->Failure->Reason == FailureReason::TooManyTreasuries
                          ? QStringLiteral("too_many_treasuries")
                          : QStringLiteral("not_affordable"))
                << bought << " bought";
            // A refused purchase's row carries no outcome to check.
            if (!refused)
                ExpectOutcome(row.toObject(), *literal, "a purchase row");
        }
        // With no reach day the target is yesterday, which forces a null edge; the same holds a
        // week earlier when that week starts before today.
        ExpectBreakEven(price[u"break_even"_s][u"by_reach_day"_s], c,
                        reach->Reached() ? reach->Day : in.Today - 1, "by the reach day");
        ExpectBreakEven(price[u"break_even"_s][u"week_earlier"_s], c,
                        weekEarlier ? reach->Day - 7 : in.Today - 1, "a week earlier");
    }

    if (json.contains(QStringLiteral("when_to_buy"))) {
        // The rows for buying `count` treasuries at `each`, one per week from today, are checked
        // against the plan with that purchase added on the row's day.
        const QJsonObject buy = json[u"when_to_buy"_s].toObject();
        const auto each = static_cast<Money>(buy[u"price"_s].toInteger());
        const std::int32_t count = buy[u"treasuries"_s].toInt();
        ExpectOutcome(buy[u"without_buying"_s].toObject(), *reach, "without buying");
        std::optional<std::pair<DayNumber, int>> best;
        for (const QJsonValue row : buy[u"rows"_s].toArray()) {
            const int weeks = row[u"weeks"_s].toInt();
            // Row dates are today plus whole weeks, so 0 weeks is today itself.
            const DayNumber day = in.Today + 7 * weeks;
            EXPECT_EQ(row[u"date"_s][u"day"_s].toInteger(), day);
            const std::optional<ReachOutcome> literal =
                Literal(in, WithPurchase(c.events, day, count, each));
            ASSERT_TRUE(literal);
            ExpectOutcome(row.toObject(), *literal, "a week to buy in");
            // The purchase takes place unless the goal or a failure comes before it, or it
            // fails itself.
            const bool made = literal->Reached()             ? literal->Day >= day
                              : literal->Failure.has_value() ? literal->Failure->Day > day
                                                             : true;
            EXPECT_EQ(row[u"made"_s].toBool(), made) << weeks << " weeks";
            // The best row reaches earliest among those where the purchase is made, and the strict
            // < keeps the earlier week on a tie. In the guide, today and one week later both reach
            // day 15, and "today" wins.
            if (made && literal->Reached() && (!best || literal->Day < best->first))
                best = std::pair{literal->Day, weeks};
        }
        EXPECT_EQ(buy[u"best"_s].isNull(), !best);
        if (best) {
            EXPECT_EQ(buy[u"best"_s].toInt(), best->second);
        }
    }

    if (json.contains(QStringLiteral("by_date"))) {
        // The date is read back from the answer, so --by has to be echoed as a day number.
        const QJsonObject by = json[u"by_date"_s].toObject();
        const DayNumber date = by[u"date"_s][u"day"_s].toInteger();
        const std::vector<oracle::LiteralDay> days = oracle::DaysLiteral(in, c.events, date);
        // If the goal is reached on or before the date, the balance and the shortfall are left
        // null.
        const bool before = reach->Kind != ReachKind::Never && reach->Day <= date;
        EXPECT_EQ(by[u"balance"_s].isNull(), before);
        if (!before) {
            // The oracle gives one entry per day from today to the date, both included. The
            // balance is the last day's End and short is the goal minus it: in the guide, day 15
            // ends with 593 $, 7 short of 600.
            ASSERT_EQ(days.size(), static_cast<std::size_t>(date - in.Today + 1));
            EXPECT_EQ(by[u"balance"_s].toInteger(), static_cast<qint64>(days.back().End));
            EXPECT_EQ(by[u"short"_s].toInteger(), static_cast<qint64>(in.Goal - days.back().End));
        }
        // The least balance today that reaches the goal by the date. Missing is how far it exceeds
        // today's balance, and never below 0: in the guide 307 $ against 300 $ leaves 7.
        const std::optional<Money> leastBalance = oracle::LeastBalanceByLiteral(in, c.events, date);
        EXPECT_EQ(by[u"least_balance"_s].isNull(), !leastBalance);
        if (leastBalance) {
            EXPECT_EQ(by[u"least_balance"_s].toInteger(), *leastBalance);
            EXPECT_EQ(by[u"missing"_s].toInteger(),
                      *leastBalance > in.Balance ? *leastBalance - in.Balance : 0);
        }
        // The least income and the least treasuries that reach the goal by the date, each null
        // when the oracle finds none; in the guide they are 11 $ a day and 2.
        const std::optional<Money> income = oracle::LeastIncomeByLiteral(in, c.events, date);
        EXPECT_EQ(by[u"least_income"_s].isNull(), !income);
        if (income) {
            EXPECT_EQ(by[u"least_income"_s].toInteger(), *income);
        }
        const std::optional<std::int32_t> count =
            oracle::LeastTreasuriesByLiteral(in, c.events, date);
        EXPECT_EQ(by[u"least_treasuries"_s].isNull(), !count);
        if (count) {
            EXPECT_EQ(by[u"least_treasuries"_s].toInt(), *count);
        }
    }
}

// The guide's worked example: one treasury, 10 $ a day, 300 $ of a 600 $ goal, today 1/1/1, which
// is day 1.
constexpr PlanInputs kExample{
    .Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 600, .Today = 1};

// Each command line states the same inputs as its struct. For example, -d 2/1/2 gives today 30, -d
// 3/1/1 gives 57, -g max gives 2147483647, and 4/4/7 ends a repeat on day 112. Without -t, -b or
// -d the inputs are 0, 0 and day 1. 2147483640 treasuries plus 10 bought would pass 2147483647,
// the largest count accepted.
INSTANTIATE_TEST_SUITE_P(
    EventCommandLine, LiteralAnswers,
    ::testing::Values(
        Case{"the guide's example with a price, a purchase and a date",
             "-t 1 -i 10 -b 300 -g 600 --event 1/2/1:пополнение:50 --event 1/3/1:доход:20 --price "
             "50 --buy 2 --by 1/3/1",
             kExample,
             {Event::Deposit(8, 50), Event::IncomeFrom(15, 20)}},
        Case{"the rent every month and a mine that opens",
             "--income 10 --balance 100 --goal 2000 --event 1/1/7:снятие:20:ежемесячно --event "
             "3/1/1:income:30 --event 2/1/1:deposit:500 --price 40 --by 4/1/1",
             {.Treasuries = 0, .Income = 10, .Balance = 100, .Goal = 2000, .Today = 1},
             {Event::Withdrawal(7, 20).Repeated(Repeat::Monthly), Event::IncomeFrom(57, 30),
              Event::Deposit(29, 500)}},
        Case{"two treasuries bought, and when to buy three",
             "-i 20 -b 200 -g 3000 --event 1/3/1:покупка:2x50 --price 10 --buy 3 --by 2/2/1",
             {.Treasuries = 0, .Income = 20, .Balance = 200, .Goal = 3000, .Today = 1},
             {Event::Purchase(15, 2, 50)}},
        Case{"the issue's withdrawal that cannot happen",
             "-i 10 -d 2/1/2 -g 1000 --event 2/3/1:снятие:200 --price 5 --buy 1 --by 2/4/1",
             {.Treasuries = 0, .Income = 10, .Balance = 0, .Goal = 1000, .Today = 30},
             {Event::Withdrawal(43, 200)}},
        Case{"a weekly withdrawal that eats the growth",
             "-i 5 -b 5 -g 400 --event 1/2/1:withdrawal:35:weekly --by 2/1/1 --price 0",
             {.Treasuries = 0, .Income = 5, .Balance = 5, .Goal = 400, .Today = 1},
             {Event::Withdrawal(8, 35).Repeated(Repeat::Weekly)}},
        Case{"treasuries set, and weekly deposits until a date",
             "-t 2 -i 3 -b 50 -g 5000 --event 1/2/1:сокровищницы:5 --event "
             "1/1/3:deposit:7:weekly:4/4/7 --price 100 --buy 1",
             {.Treasuries = 2, .Income = 3, .Balance = 50, .Goal = 5000, .Today = 1},
             {Event::TreasuriesFrom(8, 5), Event::Deposit(3, 7).Repeated(Repeat::Weekly, 112)}},
        Case{"a purchase past the most treasuries",
             "-t 2147483640 -i 1 -g 100000 --event 1/1/5:purchase:10x0 --price 0",
             {.Treasuries = 2147483640, .Income = 1, .Balance = 0, .Goal = 100000, .Today = 1},
             {Event::Purchase(5, 10, 0)}},
        Case{"events before today and a repeat that goes on",
             "-d 3/1/1 -i 10 -g 500 --event 1/1/1:deposit:100 --event 2/1/1:withdrawal:5:weekly "
             "--by 4/1/1",
             {.Treasuries = 0, .Income = 10, .Balance = 0, .Goal = 500, .Today = 57},
             {Event::Deposit(1, 100), Event::Withdrawal(29, 5).Repeated(Repeat::Weekly)}},
        Case{"today's own events",
             "-t 1 -i 10 -b 300 -g 600 --event 1/1/1:снятие:100 --event 1/1/1:доход:50 --price 20 "
             "--buy 1",
             kExample,
             {Event::Withdrawal(1, 100), Event::IncomeFrom(1, 50)}},
        Case{
            "the largest numbers",
            "-t 5 -i 1 -g max --event 1/1/3:deposit:4294967295 --price 4294967295 --buy 2147483647",
            {.Treasuries = 5, .Income = 1, .Balance = 0, .Goal = 2147483647, .Today = 1},
            {Event::Deposit(3, 4294967295)}}),
    vorek::testing::ParamName());

// ---- Without events, the answers of today

// The keys of the answers without events, each as the plain command line gives it.
void ExpectSameAnswers(const QJsonObject& plain, const QJsonObject& planned) {
    // These are compared as whole JSON values, so types and nesting must match too. Keys that only
    // the longer answers carry, such as price or events, are not compared.
    for (const char* key : {"inputs", "reach", "outcome", "need", "missing", "result",
                            "weeks_earlier", "week_earlier_least_treasuries"})
        EXPECT_EQ(planned[QString::fromLatin1(key)], plain[QString::fromLatin1(key)]) << key;
    // The row counts must match first, so the indexing below stays in range; then only these four
    // keys of each row are compared.
    const QJsonArray rows = plain[u"treasuries"_s].toArray();
    const QJsonArray planRows = planned[u"treasuries"_s].toArray();
    ASSERT_EQ(planRows.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (const char* key : {"treasuries", "typed", "reach", "days_later"})
            EXPECT_EQ(planRows[r][QString::fromLatin1(key)], rows[r][QString::fromLatin1(key)])
                << "row " << r << ' ' << key;
}

TEST(EventCommandLine, WithoutEventsTheAnswersAreThoseOfToday) {
    // A fixed seed makes the 40 command lines the same on every run.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> small(0, 12), money(0, 5000), part(0, 9);
    for (int i = 0; i < 40; ++i) {
        // Every ninth run sets treasuries within 12 of 2147483647. Date parts run from 0 to 9, so
        // month 0 and week 0 come up too. The goal is a money draw times 1 to 3.
        const QStringList inputs =
            Args("--treasuries")
            << QString::number(i % 9 == 0 ? 2147483647 - small(random) : small(random))
            << u"--income"_s << QString::number(money(random) / 20) << u"--date"_s
            << QStringLiteral("%1/%2/%3").arg(part(random)).arg(part(random)).arg(part(random))
            << u"--balance"_s << QString::number(money(random)) << u"--goal"_s
            << QString::number(money(random) * (i % 3 + 1));
        SCOPED_TRACE(inputs.join(u' ').toStdString());
        const Printed plain = Answer(inputs + Args("--json"));
        ASSERT_EQ(plain.status, 0);
        // A price asked, and an event before today that changes nothing.
        const Printed priced = Answer(inputs + Args("--json --price 7"));
        // By the reckoning above, -5/1/1 is day −167, while the earliest date these draws give,
        // 0/0/0, is −28 − 7 = −35. So the event falls before any today drawn here.
        const Printed past = Answer(inputs + Args("--json --event -5/1/1:снятие:1"));
        ASSERT_EQ(priced.status, 0) << priced.err.toStdString();
        ASSERT_EQ(past.status, 0) << past.err.toStdString();
        ExpectSameAnswers(plain.json(), priced.json());
        ExpectSameAnswers(plain.json(), past.json());
        // The text begins with the window's three lines, byte for byte.
        const Printed text = Answer(inputs);
        // The plain text answer must be an exact prefix of the priced one: the price only appends
        // lines.
        EXPECT_TRUE(Answer(inputs + Args("--price 7")).out.startsWith(text.out));
    }
}

TEST(EventCommandLine, ShortOptionsAreTheLongOnes) {
    const Printed longOnes =
        Answer(Args("--treasuries 2 --income 20 --date 1/2/3 --balance 100 --goal 900 --json"));
    // The same values as the long options, so the two outputs must be equal byte for byte.
    const Printed shortOnes = Answer(Args("-t 2 -i 20 -d 1/2/3 -b 100 -g 900 --json"));
    EXPECT_EQ(shortOnes.status, 0);
    EXPECT_EQ(shortOnes.out, longOnes.out);
    EXPECT_TRUE(shortOnes.out.contains("\"need\": 217"));
}

TEST(EventCommandLine, TheTextNamesWhatCannotHappenAndGivesNoNumberPastIt) {
    // When an event fails, the text gives its date, the balance and the sum that cannot be taken,
    // then the events, with no reach day or other number past it.
    const Printed failing = Answer(Args("-i 10 -d 2/1/2 -g 1000 --event 2/3/1:снятие:200"));
    EXPECT_EQ(failing.status, 0);
    EXPECT_EQ(QString::fromUtf8(failing.out),
              QStringLiteral("2/3/1: на счёте 120 $, снять 200 $ нельзя\nСобытия:\n"
                             "2/3/1: снятие 200 $\n"));
    // When the goal is never reached, the text is the shared never-reached line followed by the
    // events, a weekly repeat worded as «каждую неделю».
    const Printed never = Answer(Args("-i 5 -b 5 -g 400 --event 1/2/1:withdrawal:35:weekly"));
    EXPECT_EQ(QString::fromUtf8(never.out),
              kNeverReachedText +
                  QStringLiteral("\nСобытия:\n1/2/1: снятие 35 $, каждую неделю\n"));
}

// The same answers as the first case above, whose numbers are the literal ones, in words.
TEST(EventCommandLine, TheTextWordsEachAnswerAsked) {
    // Lines come in a fixed order: the reach day and date, the need, the events, the price
    // section, when to buy, then the by-date lines. Counts decline as Russian needs: сокровищницу,
    // сокровищницы, сокровищниц.
    const Printed p = Answer(Args("-t 1 -i 10 -b 300 -g 600 --event 1/2/1:пополнение:50 --event "
                                  "1/3/1:доход:20 --price 50 --buy 2 --by 1/3/1"));
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(QString::fromUtf8(p.out).toStdString(),
              "День: 16\n"
              "Дата, m/w/d: 1/3/2\n"
              "Надо: 418    Не хватает: 118\n"
              "События:\n"
              "1/2/1: пополнение 50 $\n"
              "1/3/1: доход с этого дня 20 $\n"
              "Цена одной сокровищницы: 50 $\n"
              "Не покупать: 1/3/2 (день 16)\n"
              "Купить 1 сокровищницу за 50 $: 1/3/1 (день 15)\n"
              "Купить 2 сокровищницы за 100 $: 1/3/1 (день 15)\n"
              "Купить 3 сокровищницы за 150 $: 1/3/1 (день 15)\n"
              "Купить 5 сокровищниц за 250 $: 1/3/4 (день 18)\n"
              "Купить 10 сокровищниц за 500 $: не хватает денег\n"
              "Лучше всего: купить 1 сокровищницу\n"
              "Не задержит цель, если стоит не больше 79 $\n"
              "На неделю раньше — ни за какую цену\n"
              "Когда купить 2 сокровищницы по 50 $:\n"
              "Не покупать: 1/3/2 (день 16)\n"
              "Сегодня, 1/1/1: 1/3/1 (день 15)\n"
              "Через 1 нед., 1/2/1: 1/3/1 (день 15)\n"
              "Через 2 нед., 1/3/1: 1/3/3 (день 17)\n"
              "Через 3 нед., 1/4/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Через 4 нед., 2/1/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Через 5 нед., 2/2/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Через 6 нед., 2/3/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Через 7 нед., 2/4/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Через 8 нед., 3/1/1: цель наберётся до покупки, 1/3/2 (день 16)\n"
              "Лучше всего: сегодня\n"
              "К дате 1/3/1 (день 15): на счёте 593 $, до цели не хватит 7 $\n"
              "Успеть к 1/3/1 — на счёте сегодня: 307 $, не хватает 7 $\n"
              "Успеть к 1/3/1 — доход в день: 11 $\n"
              "Успеть к 1/3/1 — сокровищниц: 2\n");
}

// ---- Scenarios from a file

// --scenario FILE --scenario-name NAME.
QStringList Chosen(const QString& file, const QString& name) {
    // The two options and their values as separate items, so paths and names holding blanks need
    // no splitting.
    return {u"--scenario"_s, file, u"--scenario-name"_s, name};
}

class ScenarioOption : public ::testing::Test {
protected:
    // Writes both scenario files before each test, and ASSERT stops the test if either is not
    // written. path holds two scenarios, so a name is needed to choose one. single holds one
    // scenario starting on day 8, with a deposit on day 9 that prints as 1/2/2.
    void SetUp() override {
        const PlanInputs typed = kExample;
        ASSERT_EQ(SaveScenarios(
                      path, {{QStringLiteral("Как есть"), typed, {}},
                             {QStringLiteral("Купить сейчас"), typed, {Event::Purchase(1, 2, 50)}}})
                      .Result,
                  ExportResult::Written);
        ASSERT_EQ(
            SaveScenarios(single,
                          {{QStringLiteral("Один"),
                            {.Treasuries = 0, .Income = 3, .Balance = 0, .Goal = 30, .Today = 8},
                            {Event::Deposit(9, 5)}}})
                .Result,
            ExportResult::Written);
    }

    // Declared before path and single, whose initializers call dir.filePath; members are built in
    // declaration order, so this one must stay first. The directory and its files are removed with
    // the fixture.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("сценарии.json"));
    QString single = dir.filePath(QStringLiteral("один.json"));
};

TEST_F(ScenarioOption, GivesTheInputsAndEventsOfTheScenarioNamed) {
    // Choosing by name gives that scenario's inputs and events and echoes its name under
    // "scenario".
    const Printed chosen = Answer(Chosen(path, u"Купить сейчас"_s) + Args("--json"));
    ASSERT_EQ(chosen.status, 0) << chosen.err.toStdString();
    const QJsonObject json = chosen.json();
    EXPECT_EQ(json[u"scenario"_s].toString(), QStringLiteral("Купить сейчас"));
    EXPECT_EQ(json[u"inputs"_s][u"balance"_s].toInt(), 300);
    ASSERT_EQ(json[u"events"_s].toArray().size(), 1);
    EXPECT_EQ(json[u"events"_s][0][u"text"_s].toString(),
              QStringLiteral("1/1/1: покупка 2 сокровищниц по 50 $"));
    EXPECT_EQ(json[u"reach"_s][u"day"_s].toInteger(),
              Literal(kExample, {Event::Purchase(1, 2, 50)})->Day);

    // The input options stand in for the file's inputs, and --event comes after its events.
    const Printed changed =
        Answer(Chosen(path, u"Купить сейчас"_s) + Args("-g 900 --event 2/1/1:deposit:10 --json"));
    ASSERT_EQ(changed.status, 0) << changed.err.toStdString();
    PlanInputs in = kExample;
    in.Goal = 900;
    EXPECT_EQ(changed.json()[u"inputs"_s][u"goal"_s].toInt(), 900);
    EXPECT_EQ(changed.json()[u"inputs"_s][u"treasuries"_s].toInt(), 1);
    EXPECT_EQ(changed.json()[u"events"_s].toArray().size(), 2);
    EXPECT_EQ(changed.json()[u"reach"_s][u"day"_s].toInteger(),
              Literal(in, {Event::Purchase(1, 2, 50), Event::Deposit(29, 10)})->Day);

    // A file of one scenario needs no name.
    const Printed one = Answer({u"--scenario"_s, single});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_TRUE(one.out.startsWith("День: "));
    EXPECT_TRUE(one.out.endsWith("События:\n1/2/2: пополнение 5 $\n"));
}

TEST_F(ScenarioOption, WeeksOfAScenarioAreItsPlanWithItsEvents) {
    // With "-" the weeks table comes on standard output, as the comparison of out shows. A
    // scenario without events must give exactly the table of the same inputs typed.
    const Printed weeks = Answer(Chosen(path, u"Как есть"_s) + Args("--weeks -"));
    ASSERT_EQ(weeks.status, 0) << weeks.err.toStdString();
    const Printed typed = Answer(Args("-t 1 -i 10 -b 300 -g 600 --weeks -"));
    EXPECT_EQ(weeks.out, typed.out);
    // Two treasuries bought today at 50 $: 200 $ on the account, three treasuries from tomorrow.
    // Day 8: 260 * 1.3 + 10 = 348; day 15: 408 * 1.3 + 10 = 540.4, cut to 540; day 21: 600.
    const Printed bought = Answer(Chosen(path, u"Купить сейчас"_s) + Args("--weeks -"));
    ASSERT_EQ(bought.status, 0) << bought.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(bought.out),
              QStringLiteral("День,Месяц,Неделя,День недели,Баланс после начала недели,Прибавка "
                             "сверх дохода,Баланс в конце недели,Цель,События\n"
                             "1,1,1,1,200,,260,,1/1/1: покупка 2 сокровищниц по 50 $\n"
                             "8,1,2,1,348,78,408,,\n"
                             "15,1,3,1,540,122,600,цель,\n"));
}

TEST_F(ScenarioOption, RefusesWhatItCannotChoose) {
    // A file valid in form but holding an event kind "gift", so that the check of each event is
    // reached.
    const QString bad = dir.filePath(QStringLiteral("плохой.json"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "vorek-scenarios", "version": 1, "scenarios": [{"name": "А",
        "inputs": {"treasuries": 0, "income": 1, "date": "1/1/1", "balance": 0, "goal": 0},
        "events": [{"date": "2/1/1", "kind": "gift", "amount": 5}]}]})");
    file.close();
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{u"--scenario"_s, path},
         QStringLiteral("vorek: --scenario «%1»: в файле 2 сценария («Как есть», «Купить сейчас»); "
                        "выберите один: --scenario-name ИМЯ\n")
             .arg(path)},
        {Chosen(path, u"Нет такого"_s),
         QStringLiteral("vorek: --scenario-name «Нет такого»: в «%1» нет сценария с таким именем; "
                        "есть «Как есть», «Купить сейчас»\n")
             .arg(path)},
        {{u"--scenario"_s, bad},
         QStringLiteral("vorek: --scenario «%1»: сценарий 1 («А»), событие 1, поле «kind»: "
                        "неизвестный вид события «gift»; виды: «deposit», «withdrawal», "
                        "«income», «treasuries», «purchase»\n")
             .arg(bad)},
        {{u"--scenario"_s, dir.filePath(QStringLiteral("нет.json"))},
         QStringLiteral("vorek: --scenario «%1»: Нет такого файла\n")
             .arg(dir.filePath(QStringLiteral("нет.json")))},
        {{u"--scenario-name"_s, u"Как есть"_s},
         QStringLiteral("vorek: --scenario-name: сценарий выбирается из файла: задайте и "
                        "--scenario ФАЙЛ\n")},
    };
    // Every refusal exits with 2, prints nothing on standard output and writes one line on
    // standard error that names the option. Scenarios and events in a file's messages are counted
    // from 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Printed p = Answer(c.arguments);
        EXPECT_EQ(p.status, 2);
        EXPECT_TRUE(p.out.isEmpty());
        EXPECT_EQ(p.err.toStdString(), c.message.toStdString());
    }
}

// ---- Refusals

struct Refused {
    const char* name;
    // Written with single blanks and split by Args.
    const char* arguments;
    // The message without the "vorek: " prefix and the newline, which the check adds.
    const char* message;
};

void PrintTo(const Refused& r, std::ostream* out) {
    *out << r.name;
}

class EventRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(EventRefusals, ExitTwoNamingTheOptionAndWriteNothing) {
    QTemporaryDir dir;
    const QString weeks = dir.filePath(QStringLiteral("weeks.csv"));
    // A valid --weeks path is appended after the refused options. The refusal must come before any
    // file is written, which the empty directory shows.
    const Printed p = Answer(Args(GetParam().arguments) + QStringList{u"--weeks"_s, weeks});
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.out.isEmpty());
    EXPECT_EQ(p.err.toStdString(), std::string("vorek: ") + GetParam().message + "\n");
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written";
}

// Zero is refused for a deposit's sum and for an income, yet accepted above for a treasuries count
// and for a purchase price. Sums and prices stop at 4294967295, counts and incomes at 2147483647.
// --by needs a date later than today.
INSTANTIATE_TEST_SUITE_P(
    EventCommandLine, EventRefusals,
    ::testing::Values(
        Refused{"too few parts", "--event 2/1/1:deposit",
                "--event «2/1/1:deposit»: событие пишется как ДАТА:ВИД:ЧИСЛО[:ПОВТОР[:ДО]], "
                "например 2/1/1:пополнение:500 или 1/1/7:снятие:200:ежемесячно:12/4/7"},
        Refused{"too many parts", "--event 2/1/1:deposit:5:weekly:3/1/1:x",
                "--event «2/1/1:deposit:5:weekly:3/1/1:x»: событие пишется как "
                "ДАТА:ВИД:ЧИСЛО[:ПОВТОР[:ДО]], например 2/1/1:пополнение:500 или "
                "1/1/7:снятие:200:ежемесячно:12/4/7"},
        Refused{"a bad date", "--event 2/x/1:deposit:5",
                "--event «2/x/1:deposit:5»: «2/x/1» — не дата: дата пишется как "
                "месяц/неделя/день целыми числами, например 2/1/1"},
        Refused{"an unknown kind", "--event 2/1/1:подарок:5",
                "--event «2/1/1:подарок:5»: неизвестный вид «подарок»; виды: deposit или "
                "пополнение, withdrawal или снятие, income или доход, treasuries или "
                "сокровищницы, purchase или покупка"},
        Refused{"a deposit of nothing", "--event 2/1/1:deposit:0",
                "--event «2/1/1:deposit:0»: сумма, $ — целое число от 1 до 4294967295"},
        Refused{"a sum past 32 bits", "--event 2/1/1:снятие:4294967296",
                "--event «2/1/1:снятие:4294967296»: сумма, $ — целое число от 1 до 4294967295"},
        Refused{"an income of 0", "--event 2/1/1:доход:0",
                "--event «2/1/1:доход:0»: доход в день, $ — целое число от 1 до 2147483647"},
        Refused{"a negative count", "--event 2/1/1:treasuries:-1",
                "--event «2/1/1:treasuries:-1»: число сокровищниц — целое, от 0 до 2147483647"},
        Refused{"a purchase without its price", "--event 2/1/1:purchase:2",
                "--event «2/1/1:purchase:2»: покупка пишется как ЧИСЛОxЦЕНА, например 2x50: "
                "сокровищниц от 1 до 2147483647, цена одной от 0 до 4294967295 $"},
        Refused{"a purchase of none", "--event 2/1/1:purchase:0x5",
                "--event «2/1/1:purchase:0x5»: покупка пишется как ЧИСЛОxЦЕНА, например 2x50: "
                "сокровищниц от 1 до 2147483647, цена одной от 0 до 4294967295 $"},
        Refused{"an unknown repeat", "--event 2/1/1:deposit:5:daily",
                "--event «2/1/1:deposit:5:daily»: неизвестный повтор «daily»; повторы: once или "
                "однократно, weekly или еженедельно, monthly или ежемесячно"},
        Refused{"an end without a repeat", "--event 2/1/1:deposit:5:once:3/1/1",
                "--event «2/1/1:deposit:5:once:3/1/1»: дата окончания бывает только у "
                "повторяющегося события"},
        Refused{"an end before the start", "--event 2/1/1:deposit:5:weekly:1/1/1",
                "--event «2/1/1:deposit:5:weekly:1/1/1»: повтор кончается (1/1/1) раньше, чем "
                "начинается (2/1/1)"},
        Refused{"a date past the calendar", "--event 99999999999999/1/1:deposit:5",
                "--event «99999999999999/1/1:deposit:5»: «99999999999999/1/1» — не дата: дата "
                "пишется как месяц/неделя/день целыми числами, например 2/1/1"},
        Refused{"a bad price", "--price 5$",
                "--price «5$»: цена одной сокровищницы — целое число от 0 до 4294967295"},
        Refused{"a price past 32 bits", "--price 4294967296",
                "--price «4294967296»: цена одной сокровищницы — целое число от 0 до "
                "4294967295"},
        Refused{"a purchase without a price", "--buy 2",
                "--buy: нужна и цена одной сокровищницы: --price ЦЕНА"},
        Refused{"buying none", "--price 5 --buy 0",
                "--buy «0»: сколько сокровищниц купить — целое число от 1 до 2147483647"},
        Refused{"a date that is today", "--date 2/1/1 --by 2/1/1",
                "--by «2/1/1»: это сегодня или раньше (сегодня 2/1/1); нужна дата позже"},
        Refused{"a bad date to answer", "--by завтра",
                "--by: «завтра» — не дата: дата пишется как месяц/неделя/день целыми числами, "
                "например 2/1/1"},
        Refused{"a separator not offered", "--separator |",
                "--separator «|»: разделитель — «,», «;» или tab"}),
    vorek::testing::ParamName());

TEST(EventCommandLine, RefusesMoreEventsThanAScenarioHolds) {
    QStringList arguments;
    // kMostEvents + 1 options; the message names 1001 against 1000.
    for (std::size_t i = 0; i <= kMostEvents; ++i)
        arguments << QStringLiteral("--event") << QStringLiteral("2/1/1:deposit:1");
    const Printed p = Answer(arguments);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, QStringLiteral("vorek: --event: событий 1001, а в сценарии их может быть не "
                                    "больше 1000\n"));
    // Dropping the last event text and its --event leaves exactly kMostEvents, which must be
    // accepted even with no other inputs given.
    arguments.removeLast();
    arguments.removeLast();
    EXPECT_EQ(Answer(arguments).status, 0) << "as many as a scenario holds";
}

// ---- The guide

QString Guide() {
    // VOREK_SOURCE_DIR is joined to the path as adjacent string literals, so the guide is read
    // from the source tree.
    QFile file(QStringLiteral(VOREK_SOURCE_DIR "/docs/guide.ru.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The section runs from its own level-two heading to the next one.
    const qsizetype start = text.indexOf(QStringLiteral("\n## События\n"));
    EXPECT_GE(start, 0) << "the guide has its section on events";
    return text.mid(start, text.indexOf(QStringLiteral("\n## "), start + 1) - start);
}

// The worked example is computed by hand in the guide: its table of days and its command line,
// whose printed answer stands below it, are the calculation's.
TEST(Guide, TheWorkedExampleWithEventsIsTheCalculations) {
    const QString section = Guide();
    const std::vector<Event> events = {Event::Deposit(8, 50), Event::IncomeFrom(15, 20)};
    // The oracle's days 1 to 16, the reach day; entry day − 1 of the vector is that day.
    const std::vector<oracle::LiteralDay> days = oracle::DaysLiteral(kExample, events, 16);
    ASSERT_EQ(days.size(), 16u);
    // One table row is a day or a day range joined by an en dash, then two columns left unchecked,
    // then the balance at the end of the first day. A range adds "… " and the balance at the end
    // of its last day. MultilineOption lets ^ and $ match at each line.
    const QRegularExpression row(
        QStringLiteral(R"(^\| (\d+)(?:–(\d+))? \| [^|]+ \| [^|]+ \| (\d+) \$(?: … (\d+) \$)? \|$)"),
        QRegularExpression::MultilineOption);
    int rows = 0;
    DayNumber next = 1;
    for (const QRegularExpressionMatch& match : row.globalMatch(section)) {
        ++rows;
        const DayNumber first = match.captured(1).toLongLong();
        const DayNumber last = match.hasCaptured(2) ? match.captured(2).toLongLong() : first;
        // Rows follow on without gaps: each starts the day after the previous row ends.
        EXPECT_EQ(first, next) << "the table goes day by day";
        next = last + 1;
        EXPECT_EQ(days[static_cast<std::size_t>(first - 1)].End, match.captured(3).toULongLong())
            << "day " << first;
        if (match.hasCaptured(4)) {
            EXPECT_EQ(days[static_cast<std::size_t>(last - 1)].End, match.captured(4).toULongLong())
                << "day " << last;
        }
    }
    // Six rows covering days 1 to 16, the day the goal is reached.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(next, 17) << "up to the reach day";
    EXPECT_EQ(Literal(kExample, events), ReachOutcome::ReachedOn(16));
    // The hand-computed need one week earlier, by day 9, which the text also prints as «Надо:
    // 418».
    EXPECT_EQ(oracle::LeastBalanceByLiteral(kExample, events, 9), Money{418});

    // The first fenced block beginning "$ vorek" gives the command line on its first line, then
    // the printed answer up to the closing fence; the lazy .*? stops at the first fence.
    const QRegularExpressionMatch block =
        QRegularExpression(QStringLiteral("```\n\\$ vorek ([^\n]*)\n(.*?)```"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(section);
    ASSERT_TRUE(block.hasMatch()) << "the guide shows the command line";
    // Split on single blanks as Args does, so the guide's command line must use single blanks
    // between arguments.
    const Printed p = Answer(block.captured(1).split(u' '));
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(p.out).toStdString(), block.captured(2).toStdString());
    // The guide quotes the same failure line that the text check above prints.
    EXPECT_TRUE(section.contains(QStringLiteral("«2/3/1: на счёте 120 $, снять 200 $ нельзя»")));
}

} // namespace
} // namespace vorek
