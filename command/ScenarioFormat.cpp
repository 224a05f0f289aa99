/*
 * Writes scenarios as a JSON file and reads them back, with Russian messages that name where a
 * fault lies. Writing checks every scenario with ScenarioProblem and for duplicate names, then
 * builds one object per scenario and per event, with dates as month-week-day text. Reading removes
 * a UTF-8 byte-order mark, parses the bytes, and on a parse error reports a line and column from
 * PlaceOf. It then walks file, scenario, inputs and events through Reader, stopping at the first
 * problem. The word tables map event kinds and repeats both ways. NumberKeysOf gives the writer
 * and the reader the same number keys and ranges.
 */
#include "command/ScenarioFormat.h"

#include "command/MonthWeekDay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace vorek {
namespace {

// Pairs a word used in the file with an enum value stored as int, so one lookup serves both
// EventKind and Repeat.
struct Word {
    const char* Text;
    int Value;
};

constexpr Word kKindWords[] = {{"deposit", static_cast<int>(EventKind::Deposit)},
                               {"withdrawal", static_cast<int>(EventKind::Withdrawal)},
                               {"income", static_cast<int>(EventKind::Income)},
                               {"treasuries", static_cast<int>(EventKind::Treasuries)},
                               {"purchase", static_cast<int>(EventKind::Purchase)}};
constexpr Word kRepeatWords[] = {{"once", static_cast<int>(Repeat::Once)},
                                 {"weekly", static_cast<int>(Repeat::Weekly)},
                                 {"monthly", static_cast<int>(Repeat::Monthly)}};

// A linear search; a value missing from the table gives an empty string.
template <std::size_t N> QString WordOf(const Word (&words)[N], int value) {
    for (const Word& word : words)
        if (word.Value == value)
            return QString::fromLatin1(word.Text);
    return {};
}

// The match is exact and case-sensitive, so "Weekly" is not "weekly" and gives nullopt.
template <std::size_t N> std::optional<int> ValueOf(const Word (&words)[N], const QString& text) {
    for (const Word& word : words)
        if (text == QLatin1StringView(word.Text))
            return word.Value;
    return std::nullopt;
}

// Builds the list of accepted words for error messages, for example «once», «weekly», «monthly».
template <std::size_t N> QString WordList(const Word (&words)[N]) {
    QStringList list;
    for (const Word& word : words)
        list << QStringLiteral("«%1»").arg(QString::fromLatin1(word.Text));
    return list.join(QStringLiteral(", "));
}

const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kScenariosKey = QStringLiteral("scenarios");
const QString kNameKey = QStringLiteral("name");
const QString kInputsKey = QStringLiteral("inputs");
const QString kEventsKey = QStringLiteral("events");
const QString kTreasuriesKey = QStringLiteral("treasuries");
const QString kIncomeKey = QStringLiteral("income");
const QString kDateKey = QStringLiteral("date");
const QString kBalanceKey = QStringLiteral("balance");
const QString kGoalKey = QStringLiteral("goal");
const QString kKindKey = QStringLiteral("kind");
const QString kAmountKey = QStringLiteral("amount");
const QString kCountKey = QStringLiteral("count");
const QString kPriceKey = QStringLiteral("price");
const QString kRepeatKey = QStringLiteral("repeat");
const QString kUntilKey = QStringLiteral("until");

// The keys of a kind's numbers.
struct NumberKey {
    const QString* Key;
    NumberRange Range;
    bool IsCount;
};

// Puts the count key before the amount key. A purchase stores its amount under "price" rather than
// "amount". A treasuries event has only "count", and a deposit, withdrawal or income has only
// "amount". A purchase therefore needs count 1..kMostTreasuries and price 0..the Money maximum.
std::vector<NumberKey> NumberKeysOf(EventKind kind) {
    std::vector<NumberKey> keys;
    if (const std::optional<NumberRange> count = CountRange(kind))
        keys.push_back({&kCountKey, *count, true});
    if (const std::optional<NumberRange> amount = AmountRange(kind))
        keys.push_back({kind == EventKind::Purchase ? &kPriceKey : &kAmountKey, *amount, false});
    return keys;
}

// ---- Writing

QJsonObject EventJson(const Event& event) {
    // The repeat word is written even for a one-time event, while "until" is written only when the
    // event has an end day.
    QJsonObject json{{kDateKey, MonthWeekDayText(event.Day)},
                     {kKindKey, EventKindWord(event.Kind)},
                     {kRepeatKey, RepeatWord(event.Every)}};
    for (const NumberKey& number : NumberKeysOf(event.Kind))
        json.insert(*number.Key, number.IsCount ? qint64{event.Count} : qint64{event.Amount});
    if (event.Until)
        json.insert(kUntilKey, MonthWeekDayText(*event.Until));
    return json;
}

QJsonObject ScenarioJson(const Scenario& scenario) {
    const PlanInputs& in = scenario.Inputs;
    QJsonArray events;
    for (const Event& event : scenario.Events)
        events.append(EventJson(event));
    // Income, balance and goal are widened to qint64 and today is written as month-week-day text,
    // the same form Date reads back.
    return {{kNameKey, scenario.Name},
            {kInputsKey, QJsonObject{{kTreasuriesKey, in.Treasuries},
                                     {kIncomeKey, static_cast<qint64>(in.Income)},
                                     {kDateKey, MonthWeekDayText(in.Today)},
                                     {kBalanceKey, static_cast<qint64>(in.Balance)},
                                     {kGoalKey, static_cast<qint64>(in.Goal)}}},
            {kEventsKey, events}};
}

// ---- Reading: each step either gives its value or leaves the reason, with its place, in
// `problem` and gives nothing.

// A value as a message shows it: a number or a short text as it stands, anything else by its kind.
QString Shown(const QJsonValue& value) {
    // Used only inside messages, so it describes the value and never converts it.
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // The shortest form that reads back to the same double, so 3 shows as "3" and 2.5 as "2.5".
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String: {
        const QString text = value.toString();
        // Text longer than 40 characters is cut to its first 40 plus «…», keeping messages short.
        return QStringLiteral("текст «%1»")
            .arg(text.size() > 40 ? text.left(40) + QStringLiteral("…") : text);
    }
    case QJsonValue::Array:
        return QStringLiteral("массив");
    case QJsonValue::Object:
        return QStringLiteral("объект");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("ничего");
}

// Place parts are chained with ", ", while Refuse adds ": " before the reason. Together they give
// «сценарий 1, поле «name»: имя пустое».
QString Joined(const QString& place, const QString& more) {
    return place.isEmpty() ? more : place + QStringLiteral(", ") + more;
}

// Each method either returns its value or returns nullopt or false after Refuse has filled
// `problem`. Callers return at once on failure, so `problem` keeps the first reason only. Nothing
// clears it between reads, so one Reader serves one file.
class Reader {
public:
    QString problem;

    // Fails with `what` at `place`.
    bool Refuse(const QString& place, const QString& what) {
        problem = place.isEmpty() ? what : place + QStringLiteral(": ") + what;
        return false;
    }

    // Stops at the first key not in `known`, naming it together with every key allowed at that
    // place.
    bool OnlyKeys(const QJsonObject& object, const QString& place,
                  const std::vector<const QString*>& known) {
        for (const QString& key : object.keys()) {
            bool isKnown = false;
            for (const QString* name : known)
                isKnown = isKnown || key == *name;
            if (!isKnown) {
                QStringList names;
                for (const QString* name : known)
                    names << QStringLiteral("«%1»").arg(*name);
                return Refuse(place, QStringLiteral("неизвестное поле «%1»; здесь бывают %2")
                                         .arg(key, names.join(QStringLiteral(", "))));
            }
        }
        return true;
    }

    // Only an absent key counts as missing. An explicit null is present and is then refused by the
    // type check of Integer, Text or Array.
    std::optional<QJsonValue> Required(const QJsonObject& object, const QString& place,
                                       const QString& key) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            Refuse(place, QStringLiteral("нет поля «%1»").arg(key));
            return std::nullopt;
        }
        return value;
    }

    std::optional<std::int64_t> Integer(const QJsonObject& object, const QString& place,
                                        const QString& key, std::int64_t least, std::int64_t most) {
        const std::optional<QJsonValue> value = Required(object, place, key);
        if (!value)
            return std::nullopt;
        // A value that is not a number gives NaN, and the isDouble test refuses it. A fraction
        // such as 2.5 fails the floor test, and the range is compared as doubles.
        const double number = value->toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value->isDouble() || std::floor(number) != number ||
            number < static_cast<double>(least) || number > static_cast<double>(most)) {
            Refuse(Joined(place, QStringLiteral("поле «%1»").arg(key)),
                   QStringLiteral("нужно целое число от %1 до %2, а здесь %3")
                       .arg(least)
                       .arg(most)
                       .arg(Shown(*value)));
            return std::nullopt;
        }
        // The number is already whole and within least..most at this point, so it is converted
        // directly.
        return static_cast<std::int64_t>(number);
    }

    std::optional<QString> Text(const QJsonObject& object, const QString& place,
                                const QString& key) {
        const std::optional<QJsonValue> value = Required(object, place, key);
        if (!value)
            return std::nullopt;
        if (!value->isString()) {
            Refuse(Joined(place, QStringLiteral("поле «%1»").arg(key)),
                   QStringLiteral("нужен текст в кавычках, а здесь %1").arg(Shown(*value)));
            return std::nullopt;
        }
        return value->toString();
    }

    std::optional<DayNumber> Date(const QJsonObject& object, const QString& place,
                                  const QString& key) {
        const std::optional<QString> text = Text(object, place, key);
        if (!text)
            return std::nullopt;
        // A text that is not a calendar date gets a message ending with kMonthWeekDayRule. The
        // nullopt from ReadMonthWeekDay is returned as the failure.
        const std::optional<DayNumber> day = ReadMonthWeekDay(*text);
        if (!day)
            Refuse(
                Joined(place, QStringLiteral("поле «%1»").arg(key)),
                QStringLiteral("«%1» — не дата календаря плана: %2").arg(*text, kMonthWeekDayRule));
        return day;
    }

    std::optional<QJsonObject> Object(const QJsonValue& value, const QString& place) {
        if (!value.isObject()) {
            Refuse(place, QStringLiteral("нужен объект {…}, а здесь %1").arg(Shown(value)));
            return std::nullopt;
        }
        return value.toObject();
    }

    std::optional<QJsonArray> Array(const QJsonObject& object, const QString& place,
                                    const QString& key) {
        const std::optional<QJsonValue> value = Required(object, place, key);
        if (!value)
            return std::nullopt;
        if (!value->isArray()) {
            Refuse(Joined(place, QStringLiteral("поле «%1»").arg(key)),
                   QStringLiteral("нужен массив […], а здесь %1").arg(Shown(*value)));
            return std::nullopt;
        }
        return value->toArray();
    }

    // The steps run in order: object, kind, allowed keys for that kind, date, numbers, repeat,
    // until, then EventProblem. The kind must come first because it decides which keys and numbers
    // the event may have.
    std::optional<Event> ReadEvent(const QJsonValue& value, const QString& place) {
        const std::optional<QJsonObject> object = Object(value, place);
        if (!object)
            return std::nullopt;
        const std::optional<QString> kindWord = Text(*object, place, kKindKey);
        if (!kindWord)
            return std::nullopt;
        const std::optional<EventKind> kind = EventKindOfWord(*kindWord);
        if (!kind) {
            Refuse(Joined(place, QStringLiteral("поле «%1»").arg(kKindKey)),
                   QStringLiteral("неизвестный вид события «%1»; виды: %2")
                       .arg(*kindWord, WordList(kKindWords)));
            return std::nullopt;
        }
        const std::vector<NumberKey> numbers = NumberKeysOf(*kind);
        // Allowed keys depend on the kind, so "amount" on a purchase or "count" on a deposit is
        // refused as an unknown field.
        std::vector<const QString*> keys = {&kDateKey, &kKindKey, &kRepeatKey, &kUntilKey};
        for (const NumberKey& number : numbers)
            keys.push_back(number.Key);
        if (!OnlyKeys(*object, place, keys))
            return std::nullopt;

        Event event;
        event.Kind = *kind;
        const std::optional<DayNumber> day = Date(*object, place, kDateKey);
        if (!day)
            return std::nullopt;
        event.Day = *day;
        // Every number of the kind is required and range-checked with the range that NumberKeysOf
        // took from AmountRange and CountRange.
        for (const NumberKey& number : numbers) {
            const std::optional<std::int64_t> read =
                Integer(*object, place, *number.Key, number.Range.Least, number.Range.Most);
            if (!read)
                return std::nullopt;
            if (number.IsCount)
                event.Count = static_cast<std::int32_t>(*read);
            else
                event.Amount = static_cast<Money>(*read);
        }
        // "repeat" is optional; without it, Every keeps the value a new Event starts with.
        if (object->contains(kRepeatKey)) {
            const std::optional<QString> word = Text(*object, place, kRepeatKey);
            if (!word)
                return std::nullopt;
            const std::optional<Repeat> every = RepeatOfWord(*word);
            if (!every) {
                Refuse(Joined(place, QStringLiteral("поле «%1»").arg(kRepeatKey)),
                       QStringLiteral("неизвестный повтор «%1»; повторы: %2")
                           .arg(*word, WordList(kRepeatWords)));
                return std::nullopt;
            }
            event.Every = *every;
        }
        // "until" is checked after "repeat", because it is refused unless the event repeats. It
        // may equal the start day but not come before it.
        if (object->contains(kUntilKey)) {
            const QString untilPlace = Joined(place, QStringLiteral("поле «%1»").arg(kUntilKey));
            if (event.Every == Repeat::Once) {
                Refuse(untilPlace,
                       QStringLiteral("дата окончания бывает только у повторяющегося события "
                                      "(«repeat»: «weekly» или «monthly»)"));
                return std::nullopt;
            }
            const std::optional<DayNumber> until = Date(*object, place, kUntilKey);
            if (!until)
                return std::nullopt;
            if (*until < event.Day) {
                Refuse(untilPlace,
                       QStringLiteral("повтор кончается (%1) раньше, чем начинается (%2)")
                           .arg(MonthWeekDayText(*until), MonthWeekDayText(event.Day)));
                return std::nullopt;
            }
            event.Until = *until;
        }
        // Whatever the steps above let through is an event the plan takes.
        if (const std::optional<std::string> calc = EventProblem(event)) {
            Refuse(place, QString::fromStdString(*calc));
            return std::nullopt;
        }
        return event;
    }

    // Fields are read in a fixed order and the first bad one is reported. `in` is assigned only
    // after all five pass, so a failed read leaves it as it was.
    bool ReadInputs(const QJsonObject& scenario, const QString& place, PlanInputs& in) {
        const std::optional<QJsonValue> value = Required(scenario, place, kInputsKey);
        if (!value)
            return false;
        const QString inputsPlace = Joined(place, QStringLiteral("поле «%1»").arg(kInputsKey));
        const std::optional<QJsonObject> inputs = Object(*value, inputsPlace);
        if (!inputs ||
            !OnlyKeys(*inputs, inputsPlace,
                      {&kTreasuriesKey, &kIncomeKey, &kDateKey, &kBalanceKey, &kGoalKey}))
            return false;
        const auto treasuries = Integer(*inputs, inputsPlace, kTreasuriesKey, 0, kLargestInput);
        if (!treasuries)
            return false;
        const auto income = Integer(*inputs, inputsPlace, kIncomeKey, 1, kLargestInput);
        if (!income)
            return false;
        const auto today = Date(*inputs, inputsPlace, kDateKey);
        if (!today)
            return false;
        const auto balance = Integer(*inputs, inputsPlace, kBalanceKey, 0, kLargestInput);
        if (!balance)
            return false;
        const auto goal = Integer(*inputs, inputsPlace, kGoalKey, 0, kLargestInput);
        if (!goal)
            return false;
        in = {.Treasuries = static_cast<std::int32_t>(*treasuries),
              .Income = static_cast<Money>(*income),
              .Balance = static_cast<Money>(*balance),
              .Goal = static_cast<Money>(*goal),
              .Today = *today};
        return true;
    }

    // `number` counts from 1. Once the name is valid it is added to `place`, so later messages
    // name the scenario, for example «сценарий 2 («Купить сейчас»)».
    std::optional<Scenario> ReadScenario(const QJsonValue& value, qsizetype number) {
        QString place = QStringLiteral("сценарий %1").arg(number);
        const std::optional<QJsonObject> object = Object(value, place);
        if (!object || !OnlyKeys(*object, place, {&kNameKey, &kInputsKey, &kEventsKey}))
            return std::nullopt;
        Scenario scenario;
        const std::optional<QString> name = Text(*object, place, kNameKey);
        if (!name)
            return std::nullopt;
        const QString namePlace = Joined(place, QStringLiteral("поле «%1»").arg(kNameKey));
        if (name->trimmed().isEmpty()) {
            Refuse(namePlace, QStringLiteral("имя пустое"));
            return std::nullopt;
        }
        if (name->size() > kLongestScenarioName) {
            Refuse(namePlace, QStringLiteral("имя длиннее %1 знаков").arg(kLongestScenarioName));
            return std::nullopt;
        }
        scenario.Name = *name;
        place += QStringLiteral(" («%1»)").arg(*name);
        if (!ReadInputs(*object, place, scenario.Inputs))
            return std::nullopt;
        const std::optional<QJsonArray> events = Array(*object, place, kEventsKey);
        if (!events)
            return std::nullopt;
        // The event count is refused before any event is read, so an oversized array costs no
        // parsing of its items.
        if (static_cast<std::size_t>(events->size()) > kMostEvents) {
            Refuse(place, QStringLiteral("событий %1, а в сценарии их может быть не больше %2")
                              .arg(events->size())
                              .arg(kMostEvents));
            return std::nullopt;
        }
        for (qsizetype i = 0; i < events->size(); ++i) {
            const std::optional<Event> event =
                ReadEvent(events->at(i), Joined(place, QStringLiteral("событие %1").arg(i + 1)));
            if (!event)
                return std::nullopt;
            scenario.Events.push_back(*event);
        }
        // ScenarioProblem runs once more over the whole scenario, catching checks that span
        // fields, such as today outside the plan calendar when events exist.
        if (const std::optional<QString> left = ScenarioProblem(scenario)) {
            Refuse(place, *left);
            return std::nullopt;
        }
        return scenario;
    }

    std::optional<std::vector<Scenario>> ReadFile(const QJsonObject& file) {
        const QJsonValue format = file.value(kFormatKey);
        // "format" is checked before "version" and before the key list, so any other JSON object
        // is reported as not a scenarios file rather than as having unknown fields.
        if (format != QJsonValue(kScenarioFormatName)) {
            Refuse(
                {},
                format.isUndefined()
                    ? QStringLiteral("это не файл сценариев: в нём нет поля «%1»").arg(kFormatKey)
                    : QStringLiteral("это не файл сценариев: поле «%1» — %2, а не «%3»")
                          .arg(kFormatKey, Shown(format), kScenarioFormatName));
            return std::nullopt;
        }
        const QJsonValue version = file.value(kVersionKey);
        if (version != QJsonValue(kScenarioFormatVersion)) {
            Refuse({}, version.isUndefined()
                           ? QStringLiteral("нет поля «%1»").arg(kVersionKey)
                           : QStringLiteral("версия формата %1, а программа читает версию %2")
                                 .arg(Shown(version))
                                 .arg(kScenarioFormatVersion));
            return std::nullopt;
        }
        if (!OnlyKeys(file, {}, {&kFormatKey, &kVersionKey, &kScenariosKey}))
            return std::nullopt;
        const std::optional<QJsonArray> list = Array(file, {}, kScenariosKey);
        if (!list)
            return std::nullopt;
        if (list->isEmpty()) {
            Refuse({}, QStringLiteral("в файле нет ни одного сценария"));
            return std::nullopt;
        }
        if (static_cast<std::size_t>(list->size()) > kMostScenarios) {
            Refuse({}, QStringLiteral("сценариев %1, а в файле их может быть не больше %2")
                           .arg(list->size())
                           .arg(kMostScenarios));
            return std::nullopt;
        }
        std::vector<Scenario> scenarios;
        for (qsizetype i = 0; i < list->size(); ++i) {
            std::optional<Scenario> scenario = ReadScenario(list->at(i), i + 1);
            if (!scenario)
                return std::nullopt;
            // Each name is compared with every earlier one, exactly and case-sensitively. A clash
            // names both scenario numbers.
            for (std::size_t earlier = 0; earlier < scenarios.size(); ++earlier)
                if (scenarios[earlier].Name == scenario->Name) {
                    Refuse(QStringLiteral("сценарий %1").arg(i + 1),
                           QStringLiteral("имя «%1» уже есть у сценария %2")
                               .arg(scenario->Name)
                               .arg(earlier + 1));
                    return std::nullopt;
                }
            scenarios.push_back(std::move(*scenario));
        }
        return scenarios;
    }
};

// Gives a Russian reason for each parse error; NoError and any value not listed here get the
// general «ошибка разбора».
QString ParseErrorText(QJsonParseError::ParseError error) {
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("здесь нужна запятая перед следующим полем или «}»");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("после имени поля нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("здесь нужна запятая перед следующим значением или «]»");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("здесь нет значения JSON");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("текст кончается посреди числа");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("число записано неверно");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("неверная последовательность после «\\»");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("текст в кавычках не закрыт");
    case QJsonParseError::MissingObject:
        return QStringLiteral("здесь должен начинаться объект {…}");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("после конца документа что-то ещё");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("ошибка разбора");
}

// The line and column, from 1, of the character at a byte offset into UTF-8 text, where the
// parser stopped; the column counts characters. For the errors of a character that is not what
// should come next, the parser's offset lies just past that character.
QString PlaceOf(const QByteArray& bytes, const QJsonParseError& error) {
    // The offset is clamped to the text length before the text is indexed.
    qsizetype offset = std::min<qsizetype>(error.offset, bytes.size());
    switch (error.error) {
    case QJsonParseError::IllegalValue:
    case QJsonParseError::MissingNameSeparator:
    case QJsonParseError::MissingValueSeparator:
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::MissingObject:
        // For these errors the parser stops just past the offending character. The loop steps back
        // over UTF-8 continuation bytes (10xxxxxx) and then one more byte, landing on that
        // character's first byte, so a multi-byte letter is pointed at as a whole.
        while (offset > 0 && (static_cast<unsigned char>(bytes.at(offset - 1)) & 0xC0) == 0x80)
            --offset;
        offset = offset > 0 ? offset - 1 : 0;
        break;
    default:
        break;
    }
    qsizetype line = 1;
    qsizetype column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("строка %1, знак %2").arg(line).arg(column);
}

} // namespace

// Returns an empty string for a kind missing from kKindWords.
QString EventKindWord(EventKind kind) {
    return WordOf(kKindWords, static_cast<int>(kind));
}

std::optional<EventKind> EventKindOfWord(const QString& word) {
    const std::optional<int> value = ValueOf(kKindWords, word);
    if (!value)
        return std::nullopt;
    return static_cast<EventKind>(*value);
}

QString RepeatWord(Repeat every) {
    return WordOf(kRepeatWords, static_cast<int>(every));
}

std::optional<Repeat> RepeatOfWord(const QString& word) {
    const std::optional<int> value = ValueOf(kRepeatWords, word);
    if (!value)
        return std::nullopt;
    return static_cast<Repeat>(*value);
}

// Throws std::invalid_argument for 0 or more than kMostScenarios scenarios, for any scenario with
// a problem, and for a repeated name. Writing therefore only produces files that ReadScenarios can
// accept.
QByteArray ScenariosJson(const std::vector<Scenario>& scenarios) {
    if (scenarios.empty() || scenarios.size() > kMostScenarios)
        throw std::invalid_argument(QStringLiteral("В файле сценариев может быть от 1 до %1 "
                                                   "сценариев, а не %2")
                                        .arg(kMostScenarios)
                                        .arg(scenarios.size())
                                        .toStdString());
    QJsonArray list;
    QSet<QString> names;
    for (const Scenario& scenario : scenarios) {
        if (const std::optional<QString> problem = ScenarioProblem(scenario))
            throw std::invalid_argument(
                QStringLiteral("Сценарий «%1»: %2").arg(scenario.Name, *problem).toStdString());
        if (names.contains(scenario.Name))
            throw std::invalid_argument(
                QStringLiteral("Имя «%1» у двух сценариев").arg(scenario.Name).toStdString());
        names.insert(scenario.Name);
        list.append(ScenarioJson(scenario));
    }
    return QJsonDocument(QJsonObject{{kFormatKey, kScenarioFormatName},
                                     {kVersionKey, kScenarioFormatVersion},
                                     {kScenariosKey, list}})
        .toJson(QJsonDocument::Indented);
}

ScenariosRead ReadScenarios(const QByteArray& bytes) {
    // A leading UTF-8 byte-order mark is dropped, and PlaceOf then counts positions in the
    // stripped text.
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray text = bytes.startsWith(byteOrderMark) ? bytes.mid(3) : bytes;
    // A file of only whitespace gets «файл пуст» instead of a parse error.
    if (text.trimmed().isEmpty())
        return {{}, QStringLiteral("файл пуст")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return {{},
                QStringLiteral("это не JSON: %1: %2")
                    .arg(PlaceOf(text, error), ParseErrorText(error.error))};
    // A document that parsed without error but is not an object holds a top-level array, which is
    // what the message says.
    if (!document.isObject())
        return {{}, QStringLiteral("это не файл сценариев: в нём не объект {…}, а массив")};
    Reader reader;
    std::optional<std::vector<Scenario>> scenarios = reader.ReadFile(document.object());
    // On failure the scenario list is empty and the reason is the first one Reader recorded.
    if (!scenarios)
        return {{}, reader.problem};
    return {std::move(*scenarios), {}};
}

} // namespace vorek
