/*
 * Turns command-line options into the main window's field texts, runs the window's calculation on
 * them and writes the answer as text, as JSON or as the week-by-week CSV. ReadOptions starts from
 * the default field texts and overwrites only the options given, checking each as its field would.
 * PrintAnswers then checks --json, --weeks and --separator and runs RunCalculation. When event
 * options are present, it replaces that calculation with the chosen scenario's what-if before
 * writing. Refusals end with exit status 2 and write failures with 1.
 */
#include "app/CommandLine.h"

#include "app/AnswerJson.h"
#include "app/EventAnswers.h"
#include "app/EventOptions.h"
#include "calc/BalancePath.h"
#include "command/Calculation.h"
#include "command/FieldReading.h"
#include "command/PlanTables.h"
#include "command/Scenario.h"
#include "platform/DecimalText.h"
#include "platform/DigitsText.h"
#include "report/CsvExport.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <memory>
#include <optional>

namespace vorek {
namespace {

// An option that stands for one field of the window, or for the three date fields.
struct FieldOption {
    // Name is the long option, Short its one-letter alias and ValueName the placeholder shown in
    // the help.
    const char* Name;
    const char* Short;
    const char* ValueName;
    const char* Description;
};

// One table both registers the five field options and lets AsksForAnswers see whether any of them
// was given.
constexpr std::array<FieldOption, 5> kFieldOptions = {{
    {"treasuries", "t", "N", "Кол-во сокровищниц (0, если не задано)."},
    {"income", "i", "N", "Дневной доход, $ (500, если не задано; 0 считается как 1)."},
    {"date", "d", "M/W/D",
     "Текущая дата: месяц/неделя/день (1/1/1, если не задана; 0 считается как 1)."},
    {"balance", "b", "N", "Текущая сумма на счёте, $ (0, если не задана)."},
    {"goal", "g", "N|max", "Скока надо бабок, $ (0, если не задано); max — как кнопка «Предел»."},
}};

const QString kJson = QStringLiteral("json");
const QString kWeeks = QStringLiteral("weeks");
const QString kSeparator = QStringLiteral("separator");
// The --weeks value that sends the CSV to standard output instead of a file.
const QString kToStandardOutput = QStringLiteral("-");

// A refusal of one option's value, already worded.
struct Refusal {
    // Already names the option and the rejected value; Refuse only adds the program prefix.
    QString Text;
};

void Write(QIODevice& device, const QString& text) {
    // Converted to UTF-8 bytes whatever the locale.
    device.write(text.toUtf8());
}

// Exit status 1 means output could not be written, as distinct from 2 for a refused option.
int OutputFailed(QIODevice& err, const QString& reason) {
    Write(err, QStringLiteral("vorek: не удалось записать в стандартный вывод: %1\n").arg(reason));
    return 1;
}

// The option's value as the window's field would hold it: for the digits-only fields, the blanks
// dropped and anything but digits refused, as a paste into the field would be.
std::optional<Refusal> FieldText(const QString& option, const QString& value, bool digitsOnly,
                                 QString& text) {
    // Digits-only fields drop blanks first and give nothing when any other character remains, so
    // "1 000" becomes "1000" while "-5" is refused.
    if (digitsOnly) {
        const std::optional<QString> digits = DigitsOnlyText(value);
        if (!digits)
            return Refusal{
                QStringLiteral("--%1 «%2»: здесь можно ввести только цифры").arg(option, value)};
        text = *digits;
    } else {
        text = value;
    }
    // StrToInt serves only as a check and its value is discarded: it throws EConvertError on text
    // that is not an int, such as 2147483648, while text already holds what the field would hold.
    try {
        StrToInt(text);
    } catch (const EConvertError&) {
        return Refusal{QStringLiteral("--%1 «%2»: нужно целое число, не больше 2147483647")
                           .arg(option, value)};
    }
    return std::nullopt;
}

std::optional<Refusal> ReadOptions(const QCommandLineParser& parser, FieldTexts& texts) {
    // Starting from the defaults means an option not given keeps its field's default text.
    texts = kDefaultFieldTexts;
    // Reads one option into its field through a pointer to member, so one lambda serves all four
    // number fields; an unset option leaves the default untouched.
    const auto field = [&](const QString& option,
                           QString FieldTexts::*member) -> std::optional<Refusal> {
        if (!parser.isSet(option))
            return std::nullopt;
        QString value = parser.value(option);
        // "max" becomes the largest text the field accepts, as the «Предел» button gives, and is
        // then checked like any typed value.
        if (option == QStringLiteral("goal") && value == QStringLiteral("max"))
            value = kLargestFieldText;
        return FieldText(option, value, TakesDigitsOnly(member), texts.*member);
    };
    // The options are checked in this order and the first refusal is returned, so with several bad
    // options only the earliest in this list is reported.
    for (const auto& [option, member] :
         {std::pair{QStringLiteral("treasuries"), &FieldTexts::RampartsE},
          std::pair{QStringLiteral("income"), &FieldTexts::DayMoneyE},
          std::pair{QStringLiteral("balance"), &FieldTexts::MoneyE},
          std::pair{QStringLiteral("goal"), &FieldTexts::SumE}})
        if (auto refusal = field(option, member))
            return refusal;

    // The date is one option feeding three fields and is read after the number fields have passed.
    const QString date = QStringLiteral("date");
    if (!parser.isSet(date))
        return std::nullopt;
    const QString value = parser.value(date);
    const QStringList parts = value.split(u'/');
    // Exactly three non-empty parts are required: "1/1" and "1//1" are refused here, before any
    // part is read as a number.
    if (parts.size() != 3 || parts.contains(QString()))
        return Refusal{QStringLiteral("--date «%1»: дата пишется как месяц/неделя/день, "
                                      "например 1/1/1")
                           .arg(value)};
    const std::array<QString FieldTexts::*, 3> dateFields = {&FieldTexts::MonthE,
                                                             &FieldTexts::WeekE, &FieldTexts::DayE};
    // Part 0 goes to the month, part 1 to the week and part 2 to the day, each checked by its own
    // field's rule. Any refusal is replaced by one message for the whole date, because FieldText's
    // message would name only the single part.
    for (std::size_t i = 0; i < dateFields.size(); ++i) {
        QString FieldTexts::*member = dateFields[i];
        if (FieldText(date, parts[static_cast<qsizetype>(i)], TakesDigitsOnly(member),
                      texts.*member))
            return Refusal{QStringLiteral("--date «%1»: месяц, неделя и день — целые числа, "
                                          "день только из цифр, например 1/1/1")
                               .arg(value)};
    }
    return std::nullopt;
}

// Builds the plain JSON answer from a finished calculation and the texts the window would show for
// it.
QJsonObject AnswersJson(const Calculation& c, const ResultTexts& shown) {
    const PlanTables tables = MakePlanTables(c);
    QJsonArray treasuries;
    // days_later counts from BaseDay, the reach day of the given inputs: a row reaching day 130
    // against a base of 120 gives 10.
    for (const TreasuryRow& row : tables.Treasuries)
        treasuries.append(QJsonObject{
            {QStringLiteral("treasuries"), row.Count},
            {QStringLiteral("typed"), row.Typed},
            {QStringLiteral("reach"), DateJson(row.ReachDay)},
            {QStringLiteral("days_later"), static_cast<double>(row.ReachDay - c.BaseDay)}});
    // need and missing exist only for a Found outcome and are JSON null otherwise; missing is the
    // needed sum less the current balance.
    const bool found = c.Outcome == SearchOutcome::Found;
    return {
        {QStringLiteral("inputs"), InputsJson(InputsOf(c))},
        {QStringLiteral("reach"), DateJson(c.BaseDay)},
        {QStringLiteral("outcome"), found ? QStringLiteral("found") : QStringLiteral("no_saving")},
        {QStringLiteral("need"), found ? QJsonValue(static_cast<double>(c.Answer)) : QJsonValue()},
        {QStringLiteral("missing"),
         found ? QJsonValue(static_cast<double>(c.Answer - c.Balance)) : QJsonValue()},
        {QStringLiteral("result"), shown.AddGoldST},
        {QStringLiteral("weeks_earlier"), EarlierJson(tables.Earlier)},
        {QStringLiteral("treasuries"), treasuries},
        {QStringLiteral("week_earlier_least_treasuries"),
         tables.LeastTreasuries ? QJsonValue(*tables.LeastTreasuries) : QJsonValue()},
    };
}

// Three lines as the window shows them: the reach day, its month/week/day and the result line.
QString AnswersText(const ResultTexts& shown) {
    return QStringLiteral("День: %1\nДата, m/w/d: %2/%3/%4\n%5\n")
        .arg(shown.DaysST, shown.MonthST, shown.WeekST, shown.DayST, shown.AddGoldST);
}

// Exit status 2 for a refused option, printed after the program's prefix.
int Refuse(QIODevice& err, const QString& text) {
    Write(err, QStringLiteral("vorek: %1\n").arg(text));
    return 2;
}

} // namespace

// Each field option gets both its short and long names. --json takes no value, --weeks takes a
// file and --separator one of three values. The event options are added last.
void AddAnswerOptions(QCommandLineParser& parser) {
    for (const FieldOption& option : kFieldOptions)
        parser.addOption(QCommandLineOption(
            {QString::fromLatin1(option.Short), QString::fromLatin1(option.Name)},
            QString::fromUtf8(option.Description), QString::fromLatin1(option.ValueName)));
    parser.addOption(QCommandLineOption(
        kJson, QStringLiteral("Ответ одним объектом JSON: данные, день цели, ответ, «Раньше на "
                              "недели» и «Сокровищницы»; с событиями и параметрами ниже — и "
                              "их ответы.")));
    parser.addOption(QCommandLineOption(
        kWeeks,
        QStringLiteral("План по неделям в файл CSV, как «Сохранить CSV…» в окне плана; «-» — в "
                       "стандартный вывод вместо ответа."),
        QStringLiteral("ФАЙЛ")));
    parser.addOption(QCommandLineOption(
        kSeparator,
        QStringLiteral("Разделитель столбцов --weeks: «,» (если не задан, при любом языке "
                       "системы), «;» или tab."),
        QStringLiteral(",|;|tab")));
    AddEventOptions(parser);
}

// Any of these options chooses the answers over the window, even --separator alone, which
// PrintAnswers then refuses.
bool AsksForAnswers(const QCommandLineParser& parser) {
    for (const FieldOption& option : kFieldOptions)
        if (parser.isSet(QString::fromLatin1(option.Name)))
            return true;
    return parser.isSet(kJson) || parser.isSet(kWeeks) || parser.isSet(kSeparator) ||
           AsksForEventAnswers(parser);
}

// Every refusal below comes before anything is written, so a refused command leaves no --weeks
// file behind.
int PrintAnswers(const QCommandLineParser& parser, QIODevice& out, QIODevice& err) {
    FieldTexts texts;
    if (const std::optional<Refusal> refusal = ReadOptions(parser, texts))
        return Refuse(err, refusal->Text);
    const QString weeks = parser.value(kWeeks);
    // Both would write to standard output, so the pair is refused rather than mixing CSV with
    // JSON.
    if (parser.isSet(kJson) && weeks == kToStandardOutput)
        return Refuse(err, QStringLiteral("--json и --weeks - оба пишут в стандартный вывод: "
                                          "задайте для --weeks файл"));
    // An empty --weeks value names neither a file nor standard output.
    if (parser.isSet(kWeeks) && weeks.isEmpty())
        return Refuse(err, QStringLiteral("--weeks: нужно имя файла или «-»"));
    // The same bytes in every locale, for scripts: a comma unless another is asked for.
    char separator = ',';
    if (parser.isSet(kSeparator)) {
        const QString value = parser.value(kSeparator);
        if (value == QStringLiteral(";"))
            separator = ';';
        else if (value == QStringLiteral("tab") || value == QStringLiteral("\t"))
            separator = '\t';
        else if (value != QStringLiteral(","))
            return Refuse(
                err, QStringLiteral("--separator «%1»: разделитель — «,», «;» или tab").arg(value));
        // Checked after the value, so a bad separator is reported ahead of a missing --weeks.
        if (!parser.isSet(kWeeks))
            return Refuse(err, QStringLiteral("--separator: он только для --weeks"));
    }

    // A fresh search state serves this single run, and the callback passed with it does nothing.
    SearchState state;
    const CalculationRun run = RunCalculation(texts, state, [] {});
    // Every option read as a field reads, so the calculation cannot refuse them.
    if (!run.Result)
        return Refuse(err, QStringLiteral("данные не читаются как поля окна"));
    // A copy, because the event request below may replace it.
    Calculation c = *run.Result;
    std::optional<EventRequest> events;
    if (AsksForEventAnswers(parser)) {
        events.emplace();
        // ReadEventRequest is given the calculation to start from and fills the request; its
        // refusal text is printed as it comes.
        if (const std::optional<QString> refusal = ReadEventRequest(parser, c, *events))
            return Refuse(err, *refusal);
        // The answers without events are those of the scenario's inputs, which may be a file's.
        const PlanInputs& in = events->Chosen.Inputs;
        c = WhatIfCalculation(in.Today, ValuesOf(in));
    }

    if (parser.isSet(kWeeks)) {
        // When the plan has events, the rows follow the plan's own path. Otherwise they follow a
        // plain balance path built from the calculation's income, balance, goal, today and week
        // factor.
        const WeekRows rows = events && events->Plan->HasEvents()
                                  ? WeekRows(std::make_shared<PlanPath>(*events->Plan))
                                  : WeekRows(std::make_shared<BalancePath>(
                                        c.Income, c.Balance, c.Goal, c.Today, c.WeekFactor));
        if (weeks == kToStandardOutput) {
            // The text alone: a program reading it wants no byte-order mark.
            const ExportReport report =
                WriteWeeksCsv(rows, out, separator, {}, ByteOrderMark::Left);
            return report.Result == ExportResult::Written ? 0 : OutputFailed(err, report.Error);
        }
        // A failure here returns 1 before any answer reaches out.
        const ExportReport report = SaveWeeksCsv(rows, weeks, separator);
        if (report.Result != ExportResult::Written) {
            Write(err, QStringLiteral("vorek: --weeks: не удалось записать «%1»: %2\n")
                           .arg(weeks, report.Error));
            return 1;
        }
    }
    // With --weeks - the function has already returned, so out holds either the CSV or the
    // answers. The event answers choose between text and JSON themselves; without events the
    // window's shown texts are used.
    const bool json = parser.isSet(kJson);
    const ExportReport report = WriteBytes(
        out, events ? (json ? EventAnswersJson(*events) : EventAnswersText(*events))
             : json ? QJsonDocument(AnswersJson(c, run.Shown)).toJson(QJsonDocument::Indented)
                    : AnswersText(run.Shown).toUtf8());
    return report.Result == ExportResult::Written ? 0 : OutputFailed(err, report.Error);
}

} // namespace vorek
