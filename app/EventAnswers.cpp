/*
 * Writes the answers for a scenario with events, either as Russian text lines or as one JSON
 * object. Both entry points run AnswerScenario on the request's plan and questions. They then
 * render the base tables (reach, result line, «Раньше на недели», treasuries), followed by the
 * price, when-to-buy and by-date answers, each only when the answers hold it. An outcome may name
 * a failing event, and Named lets a row's own added purchase be named alongside the scenario's
 * events.
 */
#include "app/EventAnswers.h"

#include "app/AnswerJson.h"
#include "command/EventTexts.h"
#include "command/MonthWeekDay.h"
#include "command/ResultTexts.h"
#include "command/ScenarioFormat.h"
#include "report/PlanTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace vorek {
namespace {

// The events an outcome may name: the plan's, and the purchase a row adds after them.
struct Named {
    // Refers to the scenario's events, so it must not outlive them; Added is the purchase a row
    // tests and is empty for the plan alone.
    const std::vector<Event>& Events;
    std::optional<Event> Added;

    // An index below the count picks a plan event and any other index is taken as the added
    // purchase, so with three events index 3 names Added.
    const Event& Failed(const EventFailure& failure) const {
        return failure.Event < Events.size() ? Events[failure.Event] : *Added;
    }
};

// A sum as a JSON number, or above 2^53, which a reader's double cannot hold exactly, as a text
// of its digits.
QJsonValue Exact(std::uint64_t n) {
    // Up to 2^53 every integer is exactly a double; larger sums go out as decimal strings so that
    // no digit is lost.
    constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
    return n <= kLargestExact ? QJsonValue(static_cast<double>(n)) : QJsonValue(QString::number(n));
}

// An empty optional becomes JSON null and a present one a number.
template <class T> QJsonValue Optional(const std::optional<T>& value) {
    return value ? QJsonValue(static_cast<double>(*value)) : QJsonValue();
}

// ---- Text

QString OutcomeText(const ReachOutcome& outcome, const Named& named) {
    return ReachText(outcome, named.Events, named.Added);
}

// The first row of «Раньше на недели» supplies the result line's need and missing; with no rows
// the no-saving text stands instead.
QString ResultLine(const ScenarioTables& tables) {
    if (tables.Earlier.empty())
        return kNoSavingText;
    const EarlierRow& row = tables.Earlier.front();
    return NeedText(row.Need, row.Missing);
}

// Writes one line per purchase row, then the best row, then the two break-even prices. A reaching
// row is described with its own purchase, made today, added to the named events, so that a failure
// of that purchase can be named.
void PriceLines(QStringList& lines, Money price, const PlanPriceTable& prices,
                const PlanBreakEven& breakEven, const Scenario& scenario) {
    lines << QStringLiteral("Цена одной сокровищницы: %1").arg(MoneyText(price));
    for (const PlanPurchaseRow& row : prices.Rows) {
        // A row with Bought 0 is the one without a purchase.
        const QString what = row.Bought == 0
                                 ? QStringLiteral("Не покупать")
                                 : QStringLiteral("Купить %1 за %2")
                                       .arg(TreasuriesToBuy(row.Bought), MoneyText(row.Cost));
        QString outcome;
        switch (row.Outcome) {
        case PurchaseOutcome::Reaches:
            outcome =
                OutcomeText(row.Reach, {scenario.Events,
                                        Event::Purchase(scenario.Inputs.Today, row.Bought, price)});
            break;
        case PurchaseOutcome::NotAffordable:
            outcome = QStringLiteral("не хватает денег");
            break;
        case PurchaseOutcome::Impossible:
            outcome = QStringLiteral("столько сокровищниц не бывает");
            break;
        }
        lines << what + QStringLiteral(": ") + outcome;
    }
    QString best = QStringLiteral("ничего: цель не наберётся ни с одной покупкой");
    // Best is an index into Rows; when it is absent, the default sentence stays.
    if (prices.Best)
        best = prices.Rows[*prices.Best].Bought == 0
                   ? QStringLiteral("не покупать")
                   : QStringLiteral("купить %1")
                         .arg(TreasuriesToBuy(prices.Rows[*prices.Best].Bought));
    lines << QStringLiteral("Лучше всего: %1").arg(best);
    lines << (breakEven.ByReachDay ? QStringLiteral("Не задержит цель, если стоит не больше %1")
                                         .arg(MoneyText(*breakEven.ByReachDay))
                                   : QStringLiteral("Не задержит цель — ни за какую цену"));
    lines << (breakEven.WeekEarlier ? QStringLiteral("На неделю раньше — если стоит не больше %1")
                                          .arg(MoneyText(*breakEven.WeekEarlier))
                                    : QStringLiteral("На неделю раньше — ни за какую цену"));
}

// Lists the outcome without buying, then each purchase day counted in weeks from today; each row
// names its own purchase made on its day.
void BuyLaterLines(QStringList& lines, Money price, std::int32_t count, const BuyLaterTable& table,
                   const std::vector<Event>& events) {
    lines << QStringLiteral("Когда купить %1 по %2:").arg(TreasuriesToBuy(count), MoneyText(price));
    lines << QStringLiteral("Не покупать: %1").arg(OutcomeText(table.WithoutBuying, {events, {}}));
    for (const BuyLaterRow& row : table.Rows) {
        const QString when =
            row.Weeks == 0
                ? QStringLiteral("Сегодня, %1").arg(MonthWeekDayText(row.Day))
                : QStringLiteral("Через %1 нед., %2").arg(row.Weeks).arg(MonthWeekDayText(row.Day));
        const QString outcome =
            OutcomeText(row.Reach, {events, Event::Purchase(row.Day, count, price)});
        // A row whose purchase was not made but whose goal was reached had the goal reached before
        // the purchase day, and says so. A made row, or one that does not reach, shows only its
        // outcome.
        lines << when + QStringLiteral(": ") +
                     (row.Made || !row.Reach.Reached()
                          ? outcome
                          : QStringLiteral("цель наберётся до покупки, %1").arg(outcome));
    }
    QString best = QStringLiteral("ни один срок: с покупкой цель не наберётся");
    if (table.Best) {
        // Weeks 0 is today.
        const int weeks = table.Rows[*table.Best].Weeks;
        best = weeks == 0 ? QStringLiteral("сегодня") : QStringLiteral("через %1 нед.").arg(weeks);
    }
    lines << QStringLiteral("Лучше всего: %1").arg(best);
}

// First states the position on the date: the balance and shortfall when the answer holds a
// balance, otherwise whether the goal is reached by then, otherwise the outcome. Then it gives the
// least balance today, daily income and treasury count that would reach the goal by that date.
void ByDateLines(QStringList& lines, DayNumber date, const Scenario& scenario,
                 const PlanDateAnswer& answer) {
    const PlanInputs& in = scenario.Inputs;
    const QString when = DayText(date);
    // The shortfall is the goal less the balance on the date: a goal of 1000 with 700 on the
    // account gives 300.
    if (answer.BalanceOnDate)
        lines << QStringLiteral("К дате %1: на счёте %2, до цели не хватит %3")
                     .arg(when, MoneyText(*answer.BalanceOnDate),
                          MoneyText(in.Goal - *answer.BalanceOnDate));
    else if (answer.Reach.ReachedBy(date))
        lines << QStringLiteral("К дате %1: цель наберётся раньше, %2")
                     .arg(when, DayText(answer.Reach.Day));
    else
        lines << QStringLiteral("К дате %1: %2")
                     .arg(when, OutcomeText(answer.Reach, {scenario.Events, {}}));
    const QString by = QStringLiteral("Успеть к %1 — ").arg(MonthWeekDayText(date));
    QString balance = QStringLiteral("не хватит никакой суммы");
    // A Missing of zero or below means today's balance is already enough.
    if (answer.LeastBalance)
        balance =
            MoneyText(*answer.LeastBalance) +
            (answer.Missing > 0 ? QStringLiteral(", не хватает %1").arg(MoneyText(answer.Missing))
                                : QStringLiteral(", есть и так"));
    lines << by + QStringLiteral("на счёте сегодня: ") + balance;
    lines << by + (answer.LeastIncome
                       ? QStringLiteral("доход в день: %1").arg(MoneyText(*answer.LeastIncome))
                       : QStringLiteral("доход в день: не хватит никакого"));
    lines << by + (answer.LeastTreasuries
                       ? QStringLiteral("сокровищниц: %1").arg(*answer.LeastTreasuries)
                       : QStringLiteral("сокровищниц: не хватит никакого числа"));
}

// ---- JSON

QJsonObject EventJson(const Event& event) {
    // count is written only for kinds with a count range and amount only for kinds with an amount
    // range; a purchase's amount is keyed "price".
    QJsonObject json{
        {QStringLiteral("date"), DateJson(event.Day)},
        {QStringLiteral("kind"), EventKindWord(event.Kind)},
        {QStringLiteral("repeat"), RepeatWord(event.Every)},
        {QStringLiteral("until"), event.Until ? QJsonValue(DateJson(*event.Until)) : QJsonValue()},
        {QStringLiteral("text"), EventText(event)}};
    if (CountRange(event.Kind))
        json.insert(QStringLiteral("count"), event.Count);
    if (AmountRange(event.Kind))
        json.insert(event.Kind == EventKind::Purchase ? QStringLiteral("price")
                                                      : QStringLiteral("amount"),
                    static_cast<double>(event.Amount));
    return json;
}

// "reach" (a date, or null), "reach_outcome" ("reached", "impossible" or "never") and
// "failure" (null, or the event that cannot happen).
void PutOutcome(QJsonObject& json, const ReachOutcome& outcome, const Named& named) {
    // reach is null whenever the outcome does not reach the goal.
    json.insert(QStringLiteral("reach"),
                outcome.Reached() ? QJsonValue(DateJson(outcome.Day)) : QJsonValue());
    json.insert(QStringLiteral("reach_outcome"),
                outcome.Kind == ReachKind::Reached      ? QStringLiteral("reached")
                : outcome.Kind == ReachKind::Impossible ? QStringLiteral("impossible")
                                                        : QStringLiteral("never"));
    // With no failure the key is still written, as null, so every outcome carries the same keys.
    if (!outcome.Failure) {
        json.insert(QStringLiteral("failure"), QJsonValue());
        return;
    }
    const EventFailure& f = *outcome.Failure;
    // event is the failing event's index among the scenario's events, or null when it is the row's
    // added purchase. The sums go through Exact so that large balances keep every digit.
    json.insert(QStringLiteral("failure"),
                QJsonObject{{QStringLiteral("event"), f.Event < named.Events.size()
                                                          ? QJsonValue(static_cast<double>(f.Event))
                                                          : QJsonValue()},
                            {QStringLiteral("date"), DateJson(f.Day)},
                            {QStringLiteral("reason"), f.Reason == FailureReason::NotEnoughMoney
                                                           ? QStringLiteral("not_enough_money")
                                                           : QStringLiteral("too_many_treasuries")},
                            {QStringLiteral("on_account"), Exact(f.OnAccount)},
                            {QStringLiteral("amount"), Exact(f.Amount)},
                            {QStringLiteral("treasuries"), f.Treasuries},
                            {QStringLiteral("text"), FailureText(f, named.Failed(f))}});
}

// How many days later than `base` an outcome reaches the goal; null unless both reach it.
QJsonValue DaysLater(const ReachOutcome& outcome, const ReachOutcome& base) {
    if (!outcome.Reached() || !base.Reached())
        return QJsonValue();
    // A reach on day 150 against a base of 143 gives 7; an earlier reach gives a negative number.
    return static_cast<double>(outcome.Day - base.Day);
}

QJsonObject PriceJson(Money price, const PlanPriceTable& prices, const PlanBreakEven& breakEven,
                      const ReachOutcome& reach, const Scenario& scenario) {
    const std::vector<Event>& events = scenario.Events;
    const DayNumber today = scenario.Inputs.Today;
    QJsonArray rows;
    for (const PlanPurchaseRow& row : prices.Rows) {
        QJsonObject json{{QStringLiteral("treasuries"), row.Bought},
                         {QStringLiteral("cost"), Exact(row.Cost)},
                         {QStringLiteral("purchase"),
                          row.Outcome == PurchaseOutcome::Reaches ? QStringLiteral("made")
                          : row.Outcome == PurchaseOutcome::NotAffordable
                              ? QStringLiteral("not_affordable")
                              : QStringLiteral("too_many_treasuries")}};
        // A row whose purchase is not made still gets all four outcome keys, as null, so every row
        // has the same shape. days_later compares with the scenario's reach without the purchase.
        if (row.Outcome == PurchaseOutcome::Reaches) {
            PutOutcome(json, row.Reach, {events, Event::Purchase(today, row.Bought, price)});
            json.insert(QStringLiteral("days_later"), DaysLater(row.Reach, reach));
        } else {
            for (const char* key : {"reach", "reach_outcome", "failure", "days_later"})
                json.insert(QString::fromLatin1(key), QJsonValue());
        }
        rows.append(json);
    }
    return {{QStringLiteral("price"), static_cast<double>(price)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("best"),
             prices.Best ? QJsonValue(prices.Rows[*prices.Best].Bought) : QJsonValue()},
            {QStringLiteral("break_even"),
             QJsonObject{{QStringLiteral("by_reach_day"), Optional(breakEven.ByReachDay)},
                         {QStringLiteral("week_earlier"), Optional(breakEven.WeekEarlier)}}}};
}

// Each row's days_later compares with not buying at all, and each row names its own purchase on
// its own day.
QJsonObject BuyLaterJson(Money price, std::int32_t count, const BuyLaterTable& table,
                         const std::vector<Event>& events) {
    QJsonObject without;
    PutOutcome(without, table.WithoutBuying, {events, {}});
    QJsonArray rows;
    for (const BuyLaterRow& row : table.Rows) {
        QJsonObject json{{QStringLiteral("weeks"), row.Weeks},
                         {QStringLiteral("date"), DateJson(row.Day)},
                         {QStringLiteral("made"), row.Made}};
        PutOutcome(json, row.Reach, {events, Event::Purchase(row.Day, count, price)});
        json.insert(QStringLiteral("days_later"), DaysLater(row.Reach, table.WithoutBuying));
        rows.append(json);
    }
    return {{QStringLiteral("treasuries"), count},
            {QStringLiteral("price"), static_cast<double>(price)},
            {QStringLiteral("without_buying"), without},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("best"),
             table.Best ? QJsonValue(table.Rows[*table.Best].Weeks) : QJsonValue()}};
}

// short is the goal less the balance on the date and appears only with that balance; missing is
// always a number.
QJsonObject ByDateJson(DayNumber date, const Scenario& scenario, const PlanDateAnswer& answer) {
    QJsonObject json{{QStringLiteral("date"), DateJson(date)},
                     {QStringLiteral("balance"), Optional(answer.BalanceOnDate)},
                     {QStringLiteral("short"),
                      answer.BalanceOnDate ? QJsonValue(static_cast<double>(scenario.Inputs.Goal -
                                                                            *answer.BalanceOnDate))
                                           : QJsonValue()},
                     {QStringLiteral("least_balance"), Optional(answer.LeastBalance)},
                     {QStringLiteral("missing"), static_cast<double>(answer.Missing)},
                     {QStringLiteral("least_income"), Optional(answer.LeastIncome)},
                     {QStringLiteral("least_treasuries"), Optional(answer.LeastTreasuries)}};
    return json;
}

// Both entry points compute the answers afresh from the request.
ScenarioAnswers AnswersOf(const EventRequest& request) {
    return AnswerScenario(*request.Plan, request.Questions);
}

} // namespace

// A reached goal prints the same three lines as the plain answer; an unreached one prints its
// outcome in their place. Then come the events and each answer that is present.
QByteArray EventAnswersText(const EventRequest& request) {
    const Scenario& scenario = request.Chosen;
    const ScenarioAnswers answers = AnswersOf(request);
    const ScenarioTables& tables = answers.Tables;
    QStringList lines;
    if (tables.Reach.Reached()) {
        const DateParts date = DatePartsOf(tables.Reach.Day);
        lines
            << QStringLiteral("День: %1").arg(tables.Reach.Day)
            << QStringLiteral("Дата, m/w/d: %1/%2/%3").arg(date.Month).arg(date.Week).arg(date.Day)
            << ResultLine(tables);
    } else {
        lines << OutcomeText(tables.Reach, {scenario.Events, {}});
    }
    if (!scenario.Events.empty()) {
        lines << QStringLiteral("События:");
        for (const Event& event : scenario.Events)
            lines << EventText(event);
    }
    const ScenarioQuestions& asked = request.Questions;
    if (answers.Prices)
        PriceLines(lines, *asked.Price, *answers.Prices, *answers.BreakEven, scenario);
    if (answers.BuyLater)
        BuyLaterLines(lines, *asked.Price, *asked.BuyCount, *answers.BuyLater, scenario.Events);
    if (answers.ByDate)
        ByDateLines(lines, *asked.ByDate, scenario, *answers.ByDate);
    // The lines are joined with newlines and end with one, in UTF-8.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// Uses the plain JSON answer's keys and adds the scenario name, the events and the reach outcome
// keys, then price, when_to_buy and by_date when they are present.
QByteArray EventAnswersJson(const EventRequest& request) {
    const Scenario& scenario = request.Chosen;
    const PlanInputs& in = scenario.Inputs;
    const ScenarioAnswers answers = AnswersOf(request);
    const ScenarioTables& tables = answers.Tables;
    const Named plain{scenario.Events, {}};

    QJsonArray events;
    for (const Event& event : scenario.Events)
        events.append(EventJson(event));
    QJsonArray treasuries;
    for (const TreasuryOutcomeRow& row : tables.Treasuries) {
        QJsonObject json{{QStringLiteral("treasuries"), row.Count},
                         {QStringLiteral("typed"), row.Typed},
                         {QStringLiteral("days_later"), DaysLater(row.Reach, tables.Reach)}};
        PutOutcome(json, row.Reach, plain);
        treasuries.append(json);
    }
    // found follows the «Раньше на недели» rows rather than the reach: with no rows, need and
    // missing are null.
    const bool found = !tables.Earlier.empty();
    QJsonObject json{
        {QStringLiteral("inputs"), InputsJson(in)},
        {QStringLiteral("scenario"), scenario.Name},
        {QStringLiteral("events"), events},
        {QStringLiteral("outcome"), found ? QStringLiteral("found") : QStringLiteral("no_saving")},
        {QStringLiteral("need"),
         found ? QJsonValue(static_cast<double>(tables.Earlier.front().Need)) : QJsonValue()},
        {QStringLiteral("missing"),
         found ? QJsonValue(static_cast<double>(tables.Earlier.front().Missing)) : QJsonValue()},
        {QStringLiteral("result"),
         tables.Reach.Reached() ? ResultLine(tables) : OutcomeText(tables.Reach, plain)},
        {QStringLiteral("weeks_earlier"), EarlierJson(tables.Earlier)},
        {QStringLiteral("treasuries"), treasuries},
        {QStringLiteral("week_earlier_least_treasuries"), Optional(tables.LeastTreasuries)},
    };
    // Adds reach, reach_outcome and failure at the top level alongside the base keys.
    PutOutcome(json, tables.Reach, plain);
    const ScenarioQuestions& asked = request.Questions;
    if (answers.Prices)
        json.insert(QStringLiteral("price"), PriceJson(*asked.Price, *answers.Prices,
                                                       *answers.BreakEven, tables.Reach, scenario));
    if (answers.BuyLater)
        json.insert(
            QStringLiteral("when_to_buy"),
            BuyLaterJson(*asked.Price, *asked.BuyCount, *answers.BuyLater, scenario.Events));
    if (answers.ByDate)
        json.insert(QStringLiteral("by_date"),
                    ByDateJson(*asked.ByDate, scenario, *answers.ByDate));
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

} // namespace vorek
