/*
 * Reads the command-line options for a plan with events into an EventRequest. AddEventOptions
 * registers the options with Russian help texts, and AsksForEventAnswers reports whether any of
 * them was given. ReadEventRequest builds one scenario. It starts from the typed inputs, or from a
 * scenario file with any input options given laid over it. It then appends each --event read by
 * ReadEventOption, reads --price, --buy and --by into the questions, and checks the whole scenario
 * before PlanOf. Every reader fills its output and returns nullopt, or stops at the first refusal
 * and returns it as Russian text.
 */
#include "app/EventOptions.h"

#include "command/MonthWeekDay.h"
#include "command/ScenarioFormat.h"
#include "platform/DigitsText.h"
#include "platform/RussianPlural.h"
#include "report/ScenarioFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <array>

namespace vorek {
namespace {

// The option names, shared by AddEventOptions, AsksForEventAnswers and the readers so that all of
// them look up the same options.
const QString kEvent = QStringLiteral("event");
const QString kScenario = QStringLiteral("scenario");
const QString kScenarioName = QStringLiteral("scenario-name");
const QString kPrice = QStringLiteral("price");
const QString kBy = QStringLiteral("by");
const QString kBuy = QStringLiteral("buy");

// The words of a kind or a repeat on the command line: the file's word, and the Russian one.
template <class Value> struct Words {
    // The value that the word stands for; WordOf gives the file's word for it.
    Value Meant;
    const char* Russian;
};
// Each kind and repeat is accepted either as its file word (EventKindWord, RepeatWord) or as the
// Russian word here. The order of the entries is the order WordList prints them in help and
// refusals.
constexpr std::array<Words<EventKind>, 5> kKindWords = {{{EventKind::Deposit, "пополнение"},
                                                         {EventKind::Withdrawal, "снятие"},
                                                         {EventKind::Income, "доход"},
                                                         {EventKind::Treasuries, "сокровищницы"},
                                                         {EventKind::Purchase, "покупка"}}};
constexpr std::array<Words<Repeat>, 3> kRepeatWords = {{{Repeat::Once, "однократно"},
                                                        {Repeat::Weekly, "еженедельно"},
                                                        {Repeat::Monthly, "ежемесячно"}}};

// These overloads let the templates Meaning and WordList choose the file's word by the value's
// type.
QString WordOf(EventKind kind) {
    return EventKindWord(kind);
}

QString WordOf(Repeat every) {
    return RepeatWord(every);
}

// What separates the count from the price of a purchase: the Latin and Cyrillic x, and ×.
bool IsTimes(QChar c) {
    return c == u'x' || c == u'X' || c == u'×' || c == u'х' || c == u'Х';
}

bool Same(const QString& typed, const QString& word) {
    // Case is ignored, so «Пополнение» matches «пополнение».
    return typed.compare(word, Qt::CaseInsensitive) == 0;
}

template <class Value, std::size_t N>
std::optional<Value> Meaning(const std::array<Words<Value>, N>& words, const QString& typed) {
    // The first entry whose file word or Russian word matches wins; an unknown word such as
    // "deposits" gives nullopt.
    for (const Words<Value>& word : words)
        if (Same(typed, WordOf(word.Meant)) || Same(typed, QString::fromUtf8(word.Russian)))
            return word.Meant;
    return std::nullopt;
}

template <class Value, std::size_t N> QString WordList(const std::array<Words<Value>, N>& words) {
    QStringList list;
    for (const Words<Value>& word : words)
        list
            << QStringLiteral("%1 или %2").arg(WordOf(word.Meant), QString::fromUtf8(word.Russian));
    return list.join(QStringLiteral(", "));
}

// A number as a digits-only field reads it (blanks dropped), within `range`.
std::optional<std::int64_t> NumberIn(const QString& text, const NumberRange& range) {
    const std::optional<QString> digits = DigitsOnlyText(text);
    if (!digits)
        return std::nullopt;
    // The upper bound range.Most goes to DigitsValue, and the lower bound is checked here. So with
    // Least 1, a typed "0" is refused.
    const std::optional<std::uint64_t> value =
        DigitsValue(*digits, static_cast<std::uint64_t>(range.Most));
    if (!value || static_cast<std::int64_t>(*value) < range.Least)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// For example, a range from 1 to 10 reads "от 1 до 10".
QString RangeText(const NumberRange& range) {
    return QStringLiteral("от %1 до %2").arg(range.Least).arg(range.Most);
}

// Reads NUMBER of a kind into the event; the refusal's reason otherwise.
std::optional<QString> ReadNumber(const QString& text, Event& event) {
    const std::optional<NumberRange> amount = AmountRange(event.Kind);
    const std::optional<NumberRange> count = CountRange(event.Kind);
    if (amount && count) {
        // This is the index of the first separator, or -1 when there is none. For "2x50", times is
        // 1: "2" is read as the count and "50" (from index 2) as the price. Without a separator,
        // both stay empty and the purchase refusal is returned.
        const qsizetype times = [&] {
            for (qsizetype i = 0; i < text.size(); ++i)
                if (IsTimes(text[i]))
                    return i;
            return qsizetype{-1};
        }();
        const std::optional<std::int64_t> bought =
            times < 0 ? std::nullopt : NumberIn(text.left(times), *count);
        const std::optional<std::int64_t> price =
            times < 0 ? std::nullopt : NumberIn(text.mid(times + 1), *amount);
        if (!bought || !price)
            return QStringLiteral("покупка пишется как ЧИСЛОxЦЕНА, например 2x50: сокровищниц %1, "
                                  "цена одной %2 $")
                .arg(RangeText(*count), RangeText(*amount));
        // Both values lie within the ranges checked by NumberIn.
        event.Count = static_cast<std::int32_t>(*bought);
        event.Amount = static_cast<Money>(*price);
        return std::nullopt;
    }
    if (count) {
        const std::optional<std::int64_t> read = NumberIn(text, *count);
        if (!read)
            return QStringLiteral("число сокровищниц — целое, %1").arg(RangeText(*count));
        event.Count = static_cast<std::int32_t>(*read);
        return std::nullopt;
    }
    const std::optional<std::int64_t> read = NumberIn(text, *amount);
    if (!read)
        return QStringLiteral("%1 — целое число %2")
            .arg(event.Kind == EventKind::Income ? QStringLiteral("доход в день, $")
                                                 : QStringLiteral("сумма, $"),
                 RangeText(*amount));
    event.Amount = static_cast<Money>(*read);
    return std::nullopt;
}

std::optional<QString> ReadDate(const QString& text, DayNumber& day) {
    // On failure `day` is left as it was, and the refusal quotes the text with the date rule.
    const std::optional<DayNumber> read = ReadMonthWeekDay(text);
    if (!read)
        return QStringLiteral("«%1» — не дата: %2").arg(text, kMonthWeekDayRule);
    day = *read;
    return std::nullopt;
}

// The reason an event's text does not read, without the option's name.
std::optional<QString> EventTextProblem(const QString& value, Event& event) {
    // Dates use '/', so splitting on ':' gives the date, kind, number, repeat and end date. For
    // example, "1/1/7:снятие:200:ежемесячно:12/4/7" gives 5 parts, and "2/1/1:пополнение:500"
    // gives 3.
    const QStringList parts = value.split(u':');
    if (parts.size() < 3 || parts.size() > 5)
        return QStringLiteral("событие пишется как ДАТА:ВИД:ЧИСЛО[:ПОВТОР[:ДО]], например "
                              "2/1/1:пополнение:500 или 1/1/7:снятие:200:ежемесячно:12/4/7");
    // Resets the event so that fields the text does not set keep Event's defaults rather than an
    // earlier value.
    event = Event{};
    if (std::optional<QString> problem = ReadDate(parts[0], event.Day))
        return problem;
    // The kind is read before the number because ReadNumber's form depends on the kind.
    const std::optional<EventKind> kind = Meaning(kKindWords, parts[1]);
    if (!kind)
        return QStringLiteral("неизвестный вид «%1»; виды: %2").arg(parts[1], WordList(kKindWords));
    event.Kind = *kind;
    if (std::optional<QString> problem = ReadNumber(parts[2], event))
        return problem;
    if (parts.size() > 3) {
        const std::optional<Repeat> every = Meaning(kRepeatWords, parts[3]);
        if (!every)
            return QStringLiteral("неизвестный повтор «%1»; повторы: %2")
                .arg(parts[3], WordList(kRepeatWords));
        event.Every = *every;
    }
    // An end date needs a repeat other than Once, so it is read after the repeat. An end date
    // equal to the start day is allowed.
    if (parts.size() > 4) {
        if (event.Every == Repeat::Once)
            return QStringLiteral("дата окончания бывает только у повторяющегося события");
        DayNumber until = 0;
        if (std::optional<QString> problem = ReadDate(parts[4], until))
            return problem;
        if (until < event.Day)
            return QStringLiteral("повтор кончается (%1) раньше, чем начинается (%2)")
                .arg(MonthWeekDayText(until), MonthWeekDayText(event.Day));
        event.Until = until;
    }
    // A final check of the whole event, after its parts have been read one by one; its std::string
    // message becomes the refusal.
    if (const std::optional<std::string> problem = EventProblem(event))
        return QString::fromStdString(*problem);
    return std::nullopt;
}

// The scenario names, each in «», joined with ", " for refusals.
QString NameList(const std::vector<Scenario>& scenarios) {
    QStringList names;
    for (const Scenario& scenario : scenarios)
        names << QStringLiteral("«%1»").arg(scenario.Name);
    return names.join(QStringLiteral(", "));
}

// The scenario of --scenario and --scenario-name.
std::optional<QString> ReadScenarioOption(const QCommandLineParser& parser, Scenario& scenario) {
    // Refusals come in this order: an empty path, then a file that does not read, then an
    // ambiguous or unknown name.
    const QString path = parser.value(kScenario);
    if (path.isEmpty())
        return QStringLiteral("--scenario: нужно имя файла сценариев");
    ScenariosRead file = LoadScenarios(path);
    if (!file.Read())
        return QStringLiteral("--scenario «%1»: %2").arg(path, file.Problem);
    // Without --scenario-name, a file with more than one scenario is refused with the list of
    // names. Otherwise its first scenario is taken.
    if (!parser.isSet(kScenarioName)) {
        if (file.Scenarios.size() > 1)
            return QStringLiteral("--scenario «%1»: в файле %2 %3 (%4); выберите один: "
                                  "--scenario-name ИМЯ")
                .arg(path)
                .arg(file.Scenarios.size())
                .arg(RussianPlural(static_cast<std::int64_t>(file.Scenarios.size()),
                                   QStringLiteral("сценарий"), QStringLiteral("сценария"),
                                   QStringLiteral("сценариев")),
                     NameList(file.Scenarios));
        scenario = std::move(file.Scenarios.front());
        return std::nullopt;
    }
    const QString name = parser.value(kScenarioName);
    // The name must match exactly, case included. The first scenario with that name is moved out
    // of the file's list.
    for (Scenario& candidate : file.Scenarios)
        if (candidate.Name == name) {
            scenario = std::move(candidate);
            return std::nullopt;
        }
    return QStringLiteral("--scenario-name «%1»: в «%2» нет сценария с таким именем; есть %3")
        .arg(name, path, NameList(file.Scenarios));
}

} // namespace

// Each option takes a value; the third argument is the value's name shown in --help.
void AddEventOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kEvent,
        QStringLiteral("Событие плана, можно несколько раз: ДАТА:ВИД:ЧИСЛО, дата как "
                       "месяц/неделя/день; виды: %1; у покупки ЧИСЛО — КОЛИЧЕСТВОxЦЕНА "
                       "(2x50). Дальше можно :ПОВТОР (%2) и :ДО, последняя дата повтора.")
            .arg(WordList(kKindWords), WordList(kRepeatWords)),
        QStringLiteral("ДАТА:ВИД:ЧИСЛО")));
    parser.addOption(QCommandLineOption(
        kScenario,
        QStringLiteral("Данные и события — из файла сценариев, как его сохраняет план; "
                       "заданные параметры данных заменяют данные сценария, а --event "
                       "добавляет события к его событиям."),
        QStringLiteral("ФАЙЛ")));
    parser.addOption(QCommandLineOption(
        kScenarioName,
        QStringLiteral("Какой сценарий файла взять; в файле с одним сценарием не нужно."),
        QStringLiteral("ИМЯ")));
    parser.addOption(QCommandLineOption(
        kPrice,
        QStringLiteral("Цена одной сокровищницы, $: что даст покупка 1, 2, 3, 5 и 10 "
                       "сегодня, и цены окупаемости."),
        QStringLiteral("ЦЕНА")));
    parser.addOption(QCommandLineOption(
        kBuy,
        QStringLiteral("«Когда купить»: столько сокровищниц по цене --price сегодня, через "
                       "неделю, через две и так до восьми недель."),
        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(
        kBy,
        QStringLiteral("«К дате»: что будет на счёте к этой дате и что нужно, чтобы успеть "
                       "к ней."),
        QStringLiteral("M/W/D")));
}

// --scenario-name alone also counts here, although ReadEventRequest then refuses it without
// --scenario.
bool AsksForEventAnswers(const QCommandLineParser& parser) {
    for (const QString& option : {kEvent, kScenario, kScenarioName, kPrice, kBuy, kBy})
        if (parser.isSet(option))
            return true;
    return false;
}

std::optional<QString> ReadEventOption(const QString& value, Event& event) {
    // Prefixes the reason with the option and its value, for example "--event «…»: …".
    if (std::optional<QString> problem = EventTextProblem(value, event))
        return QStringLiteral("--event «%1»: %2").arg(value, *problem);
    return std::nullopt;
}

std::optional<QString> ReadEventRequest(const QCommandLineParser& parser, const Calculation& typed,
                                        EventRequest& request) {
    // Clears the request so nothing from an earlier read remains. The name and inputs are those
    // used when no --scenario is given.
    request = EventRequest{};
    Scenario& scenario = request.Chosen;
    scenario.Name = kCurrentScenarioName;
    scenario.Inputs = InputsOf(typed);
    // With --scenario, the file's inputs replace the typed ones. Then only the input options set
    // on the command line win back; defaults the typed calculation filled in do not replace the
    // file's values.
    if (parser.isSet(kScenario)) {
        if (std::optional<QString> refusal = ReadScenarioOption(parser, scenario))
            return refusal;
        // The input options given stand in for the file's.
        PlanInputs& in = scenario.Inputs;
        const PlanInputs given = InputsOf(typed);
        if (parser.isSet(QStringLiteral("treasuries")))
            in.Treasuries = given.Treasuries;
        if (parser.isSet(QStringLiteral("income")))
            in.Income = given.Income;
        if (parser.isSet(QStringLiteral("date")))
            in.Today = given.Today;
        if (parser.isSet(QStringLiteral("balance")))
            in.Balance = given.Balance;
        if (parser.isSet(QStringLiteral("goal")))
            in.Goal = given.Goal;
    } else if (parser.isSet(kScenarioName)) {
        return QStringLiteral("--scenario-name: сценарий выбирается из файла: задайте и "
                              "--scenario ФАЙЛ");
    }

    const QStringList events = parser.values(kEvent);
    // The total of the file's events plus those of --event is checked before any value is read, so
    // a list that is too long is refused whatever its values.
    if (scenario.Events.size() + static_cast<std::size_t>(events.size()) > kMostEvents)
        return QStringLiteral("--event: событий %1, а в сценарии их может быть не больше %2")
            .arg(scenario.Events.size() + static_cast<std::size_t>(events.size()))
            .arg(kMostEvents);
    // Events are appended after the file's, in the order given; the first bad value stops the
    // read.
    for (const QString& value : events) {
        Event event;
        if (std::optional<QString> refusal = ReadEventOption(value, event))
            return refusal;
        scenario.Events.push_back(event);
    }

    ScenarioQuestions& questions = request.Questions;
    // --price uses a purchase event's amount range, so it accepts the same prices as a purchase.
    if (parser.isSet(kPrice)) {
        const NumberRange prices = *AmountRange(EventKind::Purchase);
        const std::optional<std::int64_t> price = NumberIn(parser.value(kPrice), prices);
        if (!price)
            return QStringLiteral("--price «%1»: цена одной сокровищницы — целое число %2")
                .arg(parser.value(kPrice), RangeText(prices));
        questions.Price = static_cast<Money>(*price);
    }
    if (parser.isSet(kBuy)) {
        // questions.Price is set only by the --price block above, so that block must come first.
        if (!questions.Price)
            return QStringLiteral("--buy: нужна и цена одной сокровищницы: --price ЦЕНА");
        const NumberRange counts = *CountRange(EventKind::Purchase);
        const std::optional<std::int64_t> count = NumberIn(parser.value(kBuy), counts);
        if (!count)
            return QStringLiteral("--buy «%1»: сколько сокровищниц купить — целое число %2")
                .arg(parser.value(kBuy), RangeText(counts));
        questions.BuyCount = static_cast<std::int32_t>(*count);
    }
    // Read after the inputs are settled, because the date is compared with the scenario's Today,
    // which may come from the file or from --date. A --by equal to Today is refused.
    if (parser.isSet(kBy)) {
        DayNumber by = 0;
        if (std::optional<QString> problem = ReadDate(parser.value(kBy), by))
            return QStringLiteral("--by: %1").arg(*problem);
        if (by <= scenario.Inputs.Today)
            return QStringLiteral("--by «%1»: это сегодня или раньше (сегодня %2); нужна дата "
                                  "позже")
                .arg(parser.value(kBy), MonthWeekDayText(scenario.Inputs.Today));
        questions.ByDate = by;
    }

    // Each piece was read within its range; this holds the whole to what a plan takes.
    if (std::optional<QString> problem = ScenarioProblem(scenario))
        return QStringLiteral("--event: %1").arg(*problem);
    // Plan is filled only when every check has passed.
    request.Plan = PlanOf(scenario);
    return std::nullopt;
}

} // namespace vorek
