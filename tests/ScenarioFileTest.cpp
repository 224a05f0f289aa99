// The scenario file: what is written reads back as it was, the README's example reads as it says,
// and every bad file is refused whole, with the place named.

#include "report/ScenarioFile.h"
#include "command/ScenarioFormat.h"
#include "tests/ParamName.h"
#include "tests/RandomPlans.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorek {
namespace {

// Three scenarios with every kind, repeat and number at its edges.
std::vector<Scenario> EveryKind() {
    // Typed inputs shared by the first two scenarios and matching the README's example below.
    const PlanInputs typed{.Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 600, .Today = 1};
    Scenario now{QStringLiteral("Купить сейчас"), typed, {Event::Purchase(1, 2, 50)}};
    // A monthly repeat with no end, a weekly one ending on day 336, a treasury count of 0 and a
    // purchase at price 0 are each shapes the writer must spell out and the reader must take back
    // unchanged.
    Scenario later{QStringLiteral("Подождать месяц"),
                   typed,
                   {Event::Deposit(29, 500), Event::Withdrawal(7, 200).Repeated(Repeat::Monthly),
                    Event::IncomeFrom(57, 30), Event::TreasuriesFrom(57, 0),
                    Event::Purchase(29, 2, 0).Repeated(Repeat::Weekly, 336)}};
    // A name with quotes, a backslash and a trailing space must survive JSON escaping exactly. The
    // numbers sit at their edges: inputs at 2147483647 (the reader's ceiling, per the rows below),
    // a negative today, amounts of 4294967295, and days at kEarliestPlanDay and kLatestPlanDay.
    Scenario edges{QStringLiteral("Края \"кавычки\" и \\ "),
                   {.Treasuries = 2147483647,
                    .Income = 2147483647,
                    .Balance = 2147483647,
                    .Goal = 2147483647,
                    .Today = -111},
                   {Event::Deposit(0, 4294967295), Event::Withdrawal(kEarliestPlanDay, 1),
                    Event::IncomeFrom(kLatestPlanDay, kMostIncome),
                    Event::TreasuriesFrom(-1, kMostTreasuries),
                    Event::Purchase(5, kMostTreasuries, 4294967295)
                        .Repeated(Repeat::Monthly, kLatestPlanDay)}};
    // Built anew on each call, so a later test can compare a load with a second call's result.
    return {now, later, edges};
}

// Written with ScenariosJson, then read with ReadScenarios. The round trip must give back equal
// scenarios, with name, inputs and events all compared.
TEST(ScenarioFile, WhatIsWrittenReadsBackAsItWas) {
    const std::vector<Scenario> written = EveryKind();
    const ScenariosRead read = ReadScenarios(ScenariosJson(written));
    // Read() is false when the file was refused; Problem then holds the Russian reason, shown in
    // the failure message.
    ASSERT_TRUE(read.Read()) << read.Problem.toStdString();
    EXPECT_EQ(read.Scenarios, written);

    // Random plans of the differential tests, as scenarios: every repeat and day they take.
    testinputs::RandomPlans plans(7);
    // Sixty plans from seed 7, the same sixty on every run. The names «№ 0» … «№ 59» differ, as
    // the reader refuses two scenarios of one name.
    std::vector<Scenario> random;
    for (int i = 0; i < 60; ++i) {
        const testinputs::PlanCase c = plans.Next();
        random.push_back({QStringLiteral("№ %1").arg(i), c.Inputs, c.Events});
    }
    const ScenariosRead back = ReadScenarios(ScenariosJson(random));
    ASSERT_TRUE(back.Read()) << back.Problem.toStdString();
    EXPECT_EQ(back.Scenarios, random);

    // Exactly kMostEvents events must still be read; the limit test below refuses kMostEvents + 1,
    // so together they pin the limit. The events are all copies of one, so identical events,
    // unlike identical names, are allowed.
    Scenario full{QStringLiteral("Полный"), written[0].Inputs, {}};
    full.Events.assign(kMostEvents, Event::Deposit(3, 1).Repeated(Repeat::Weekly));
    const ScenariosRead most = ReadScenarios(ScenariosJson({full}));
    ASSERT_TRUE(most.Read()) << most.Problem.toStdString();
    EXPECT_EQ(most.Scenarios.front(), full);
}

// One scenario is saved, then all three over it, so the load shows the second save replaced the
// file whole.
TEST(ScenarioFile, SavedFileLoadsBackAndReplacesTheOldOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("сценарии.json"));
    const std::vector<Scenario> scenarios = EveryKind();
    ASSERT_EQ(SaveScenarios(path, {scenarios[0]}).Result, ExportResult::Written);
    ASSERT_EQ(SaveScenarios(path, scenarios).Result, ExportResult::Written);
    const ScenariosRead loaded = LoadScenarios(path);
    ASSERT_TRUE(loaded.Read()) << loaded.Problem.toStdString();
    EXPECT_EQ(loaded.Scenarios, scenarios);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checked as raw bytes, so a change in the writer's layout or spacing fails here.
    EXPECT_TRUE(bytes.endsWith("}\n"));
    EXPECT_TRUE(bytes.contains("\"version\": 1")) << "the version stands in the file";

    // What the reader would refuse is never written, and the file stays as it was.
    Scenario twice = scenarios[0];
    EXPECT_THROW(SaveScenarios(path, {twice, twice}), std::invalid_argument);
    twice.Events.push_back(Event::Deposit(1, 0));
    EXPECT_THROW(SaveScenarios(path, {twice}), std::invalid_argument);
    EXPECT_THROW(SaveScenarios(path, {}), std::invalid_argument);
    // After the throws, the file still loads as the three scenarios saved before. The folder holds
    // only that file, so no temporary file was left beside it.
    EXPECT_EQ(LoadScenarios(path).Scenarios, scenarios);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("сценарии.json")});

    // A missing folder is reported, not thrown: Result is Failed and Error is the same reason the
    // save helper gives.
    const ExportReport missing =
        SaveScenarios(dir.filePath(QStringLiteral("нет/сценарии.json")), scenarios);
    EXPECT_EQ(missing.Result, ExportResult::Failed);
    EXPECT_EQ(missing.Error, QStringLiteral("Папка не найдена"));
}

// README.md is read from the source tree named by VOREK_SOURCE_DIR, a string the build must
// define. Its first ```json block must read as exactly the three scenarios below, so the README's
// example and the reader cannot drift apart.
TEST(ScenarioFile, TheReadmesExampleReadsAsItSays) {
    QFile readme(QStringLiteral(VOREK_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The lazy .*? ends the capture at the first closing fence. DotMatchesEverythingOption lets
    // the match span the block's lines.
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("```json\n(.*?)```"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    ASSERT_TRUE(example.hasMatch()) << "the README shows a scenario file";
    const ScenariosRead read = ReadScenarios(example.captured(1).toUtf8());
    ASSERT_TRUE(read.Read()) << read.Problem.toStdString();
    const PlanInputs typed{.Treasuries = 1, .Income = 10, .Balance = 300, .Goal = 600, .Today = 1};
    const std::vector<Scenario> expected = {
        {QStringLiteral("Как есть"), typed, {}},
        {QStringLiteral("Купить сейчас"), typed, {Event::Purchase(1, 2, 50)}},
        {QStringLiteral("Подождать месяц"),
         typed,
         {Event::Deposit(29, 500), Event::Withdrawal(7, 200).Repeated(Repeat::Monthly, 336),
          Event::IncomeFrom(57, 30), Event::Purchase(29, 2, 50)}}};
    EXPECT_EQ(read.Scenarios, expected);
}

// A file around one scenario's events, or around the scenarios given whole.
QByteArray WithEvents(const char* events) {
    // One valid scenario named «Как есть» with complete inputs, so any refusal comes from the
    // events spliced in. The text is pasted unescaped, so callers pass JSON.
    return QByteArray(
               R"({"format": "vorek-scenarios", "version": 1, "scenarios": [{"name": "Как есть",
        "inputs": {"treasuries": 1, "income": 10, "date": "1/1/1", "balance": 300, "goal": 600},
        "events": [)") +
           events + "]}]}";
}

// A valid header around the given text, so the problem lies in the scenarios; an empty text gives
// an empty list.
QByteArray WithScenarios(const char* scenarios) {
    return QByteArray(R"({"format": "vorek-scenarios", "version": 1, "scenarios": [)") + scenarios +
           "]}";
}

// A scenario named «Как есть» with no events and the given text as the body of its inputs, so
// messages name both the scenario and «inputs».
QByteArray WithInputs(const char* inputs) {
    const QByteArray scenario =
        QByteArray("{\"name\": \"Как есть\", \"events\": [], \"inputs\": {") + inputs + "}}";
    return WithScenarios(scenario.constData());
}

// Bytes to read and the exact Russian problem expected, compared as a whole string.
struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* problem;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

// Even when earlier scenarios or events were good, as in the duplicate-name and second-event rows,
// a refusal must leave Scenarios empty.
TEST_P(BadFiles, AreRefusedWholeWithThePlaceNamed) {
    const ScenariosRead read = ReadScenarios(GetParam().bytes);
    EXPECT_FALSE(read.Read());
    EXPECT_TRUE(read.Scenarios.empty()) << "nothing is read partially";
    EXPECT_EQ(read.Problem.toStdString(), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    ScenarioFile, BadFiles,
    ::testing::Values(
        BadFile{"empty", "", "файл пуст"}, BadFile{"blanks only", " \n\t", "файл пуст"},
        BadFile{"not JSON", "сценарии", "это не JSON: строка 1, знак 1: здесь нет значения JSON"},
        BadFile{"cut short", "{\"format\": \"vorek-scenarios\",\n  \"version\": 1,\n  \"scen",
                "это не JSON: строка 3, знак 8: текст в кавычках не закрыт"},
        BadFile{"a missing comma", "{\"format\": \"vorek-scenarios\"\n \"version\": 1}",
                "это не JSON: строка 2, знак 2: здесь нужна запятая перед следующим полем или «}»"},
        BadFile{"not UTF-8", "{\"format\": \"\xff\"}",
                "это не JSON: строка 1, знак 13: текст не в кодировке UTF-8"},
        BadFile{"an array", "[1, 2]", "это не файл сценариев: в нём не объект {…}, а массив"},
        BadFile{"another program's JSON", "{\"name\": \"x\"}",
                "это не файл сценариев: в нём нет поля «format»"},
        BadFile{"another format", "{\"format\": \"plan\", \"version\": 1}",
                "это не файл сценариев: поле «format» — текст «plan», а не «vorek-scenarios»"},
        BadFile{"a later version", "{\"format\": \"vorek-scenarios\", \"version\": 2}",
                "версия формата 2, а программа читает версию 1"},
        BadFile{"a version as text", "{\"format\": \"vorek-scenarios\", \"version\": \"1\"}",
                "версия формата текст «1», а программа читает версию 1"},
        BadFile{"no version", "{\"format\": \"vorek-scenarios\"}", "нет поля «version»"},
        BadFile{"an unknown key",
                "{\"format\": \"vorek-scenarios\", \"version\": 1, \"scenarios\": [], \"x\": 1}",
                "неизвестное поле «x»; здесь бывают «format», «version», «scenarios»"},
        BadFile{"no scenarios", "{\"format\": \"vorek-scenarios\", \"version\": 1}",
                "нет поля «scenarios»"},
        BadFile{"scenarios not a list",
                "{\"format\": \"vorek-scenarios\", \"version\": 1, \"scenarios\": {}}",
                "поле «scenarios»: нужен массив […], а здесь объект"},
        BadFile{"an empty list", WithScenarios(""), "в файле нет ни одного сценария"},
        BadFile{"a scenario not an object", WithScenarios("5"),
                "сценарий 1: нужен объект {…}, а здесь 5"},
        BadFile{"a scenario without a name", WithScenarios("{\"inputs\": {}, \"events\": []}"),
                "сценарий 1: нет поля «name»"},
        BadFile{"a blank name", WithScenarios("{\"name\": \"  \"}"),
                "сценарий 1, поле «name»: имя пустое"},
        BadFile{"a name too long",
                WithScenarios(("{\"name\": \"" + std::string(101, 'a') + "\"}").c_str()),
                "сценарий 1, поле «name»: имя длиннее 100 знаков"},
        BadFile{"two scenarios of one name",
                WithScenarios(
                    R"({"name": "А", "inputs": {"treasuries": 0, "income": 1, "date": "1/1/1",
                        "balance": 0, "goal": 0}, "events": []},
                       {"name": "Б", "inputs": {"treasuries": 0, "income": 1, "date": "1/1/1",
                        "balance": 0, "goal": 0}, "events": []},
                       {"name": "А", "inputs": {"treasuries": 0, "income": 1, "date": "1/1/1",
                        "balance": 0, "goal": 0}, "events": []})"),
                "сценарий 3: имя «А» уже есть у сценария 1"},
        BadFile{"no inputs", WithScenarios("{\"name\": \"Как есть\", \"events\": []}"),
                "сценарий 1 («Как есть»): нет поля «inputs»"},
        BadFile{"an input left out",
                WithInputs(R"("treasuries": 0, "income": 1, "date": "1/1/1", "balance": 0)"),
                "сценарий 1 («Как есть»), поле «inputs»: нет поля «goal»"},
        BadFile{"an income of 0",
                WithInputs(R"("treasuries": 0, "income": 0, "date": "1/1/1", "balance": 0,
                              "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «income»: нужно целое число от 1 до "
                "2147483647, а здесь 0"},
        BadFile{"a goal past the field",
                WithInputs(R"("treasuries": 0, "income": 1, "date": "1/1/1", "balance": 0,
                              "goal": 2147483648)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «goal»: нужно целое число от 0 до "
                "2147483647, а здесь 2147483648"},
        BadFile{"a tenth",
                WithInputs(R"("treasuries": 0.1, "income": 1, "date": "1/1/1", "balance": 0,
                              "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «treasuries»: нужно целое число от "
                "0 до 2147483647, а здесь 0.1"},
        BadFile{"a fraction",
                WithInputs(R"("treasuries": 1.5, "income": 1, "date": "1/1/1", "balance": 0,
                              "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «treasuries»: нужно целое число от "
                "0 до 2147483647, а здесь 1.5"},
        BadFile{"a number as text",
                WithInputs(R"("treasuries": 0, "income": 1, "date": "1/1/1", "balance": "300",
                              "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «balance»: нужно целое число от 0 "
                "до 2147483647, а здесь текст «300»"},
        BadFile{"a bad date",
                WithInputs(R"("treasuries": 0, "income": 1, "date": "1/x/1", "balance": 0,
                              "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «date»: «1/x/1» — не дата "
                "календаря плана: дата пишется как месяц/неделя/день целыми числами, например "
                "2/1/1"},
        BadFile{"a date as a number",
                WithInputs(R"("treasuries": 0, "income": 1, "date": 1, "balance": 0, "goal": 0)"),
                "сценарий 1 («Как есть»), поле «inputs», поле «date»: нужен текст в кавычках, а "
                "здесь 1"},
        BadFile{"an unknown input",
                WithInputs(R"("treasuries": 0, "income": 1, "date": "1/1/1", "balance": 0,
                              "goal": 0, "price": 5)"),
                "сценарий 1 («Как есть»), поле «inputs»: неизвестное поле «price»; здесь бывают "
                "«treasuries», «income», «date», «balance», «goal»"},
        BadFile{"events not a list",
                WithScenarios(R"({"name": "Как есть", "inputs": {"treasuries": 0, "income": 1,
                    "date": "1/1/1", "balance": 0, "goal": 0}, "events": null})"),
                "сценарий 1 («Как есть»), поле «events»: нужен массив […], а здесь null"},
        BadFile{"an event not an object", WithEvents("[]"),
                "сценарий 1 («Как есть»), событие 1: нужен объект {…}, а здесь массив"},
        BadFile{"an event without a kind", WithEvents(R"({"date": "2/1/1", "amount": 5})"),
                "сценарий 1 («Как есть»), событие 1: нет поля «kind»"},
        BadFile{"an unknown kind", WithEvents(R"({"date": "2/1/1", "kind": "gift", "amount": 5})"),
                "сценарий 1 («Как есть»), событие 1, поле «kind»: неизвестный вид события «gift»; "
                "виды: «deposit», «withdrawal», «income», «treasuries», «purchase»"},
        BadFile{"a kind in Russian",
                WithEvents(R"({"date": "2/1/1", "kind": "пополнение", "amount": 5})"),
                "сценарий 1 («Как есть»), событие 1, поле «kind»: неизвестный вид события "
                "«пополнение»; виды: «deposit», «withdrawal», «income», «treasuries», «purchase»"},
        BadFile{"a misspelt key",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amuont": 5})"),
                "сценарий 1 («Как есть»), событие 1: неизвестное поле «amuont»; здесь бывают "
                "«date», «kind», «repeat», «until», «amount»"},
        BadFile{"a price on a deposit",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 5, "price": 1})"),
                "сценарий 1 («Как есть»), событие 1: неизвестное поле «price»; здесь бывают "
                "«date», «kind», «repeat», «until», «amount»"},
        BadFile{"no amount", WithEvents(R"({"date": "2/1/1", "kind": "withdrawal"})"),
                "сценарий 1 («Как есть»), событие 1: нет поля «amount»"},
        BadFile{"a deposit of nothing",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 0})"),
                "сценарий 1 («Как есть»), событие 1, поле «amount»: нужно целое число от 1 до "
                "4294967295, а здесь 0"},
        BadFile{"an amount past 32 bits",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 4294967296})"),
                "сценарий 1 («Как есть»), событие 1, поле «amount»: нужно целое число от 1 до "
                "4294967295, а здесь 4294967296"},
        BadFile{"an income past the field",
                WithEvents(R"({"date": "2/1/1", "kind": "income", "amount": 2147483648})"),
                "сценарий 1 («Как есть»), событие 1, поле «amount»: нужно целое число от 1 до "
                "2147483647, а здесь 2147483648"},
        BadFile{"a negative count",
                WithEvents(R"({"date": "2/1/1", "kind": "treasuries", "count": -1})"),
                "сценарий 1 («Как есть»), событие 1, поле «count»: нужно целое число от 0 до "
                "2147483647, а здесь -1"},
        BadFile{"a purchase of none",
                WithEvents(R"({"date": "2/1/1", "kind": "purchase", "count": 0, "price": 5})"),
                "сценарий 1 («Как есть»), событие 1, поле «count»: нужно целое число от 1 до "
                "2147483647, а здесь 0"},
        BadFile{"a purchase without its price",
                WithEvents(R"({"date": "2/1/1", "kind": "purchase", "count": 2})"),
                "сценарий 1 («Как есть»), событие 1: нет поля «price»"},
        BadFile{"a bad event date",
                WithEvents(R"({"date": "2/1", "kind": "deposit", "amount": 5})"),
                "сценарий 1 («Как есть»), событие 1, поле «date»: «2/1» — не дата календаря "
                "плана: дата пишется как месяц/неделя/день целыми числами, например 2/1/1"},
        BadFile{
            "an unknown repeat",
            WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 5, "repeat": "daily"})"),
            "сценарий 1 («Как есть»), событие 1, поле «repeat»: неизвестный повтор «daily»; "
            "повторы: «once», «weekly», «monthly»"},
        BadFile{
            "an end without a repeat",
            WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 5, "until": "3/1/1"})"),
            "сценарий 1 («Как есть»), событие 1, поле «until»: дата окончания бывает только у "
            "повторяющегося события («repeat»: «weekly» или «monthly»)"},
        BadFile{"an end before the start",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 5,
                              "repeat": "weekly", "until": "1/4/7"})"),
                "сценарий 1 («Как есть»), событие 1, поле «until»: повтор кончается (1/4/7) "
                "раньше, чем начинается (2/1/1)"},
        BadFile{"the second event bad",
                WithEvents(R"({"date": "2/1/1", "kind": "deposit", "amount": 5},
                              {"date": "2/1/1", "kind": "deposit", "amount": -5})"),
                "сценарий 1 («Как есть»), событие 2, поле «amount»: нужно целое число от 1 до "
                "4294967295, а здесь -5"}),
    vorek::testing::ParamName());

// Events enough for a file of `count`, each as short as an event is written.
QByteArray ManyEvents(std::size_t count) {
    // Each event is 44 characters plus a comma, so 48 bytes a piece is enough; a million events
    // make about 45 MB.
    QByteArray events;
    events.reserve(static_cast<qsizetype>(count) * 48);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            events += ',';
        events += R"({"date":"2/1/1","kind":"deposit","amount":1})";
    }
    return WithEvents(events.constData());
}

// The message names the full count, 1001 or a million, so the reader reports the array's length
// rather than stopping at the limit.
TEST(ScenarioFile, TooManyEventsAreRefusedAMillionAmongThem) {
    for (const std::size_t count : {kMostEvents + 1, std::size_t{1000000}}) {
        const ScenariosRead read = ReadScenarios(ManyEvents(count));
        EXPECT_FALSE(read.Read());
        EXPECT_TRUE(read.Scenarios.empty());
        EXPECT_EQ(read.Problem, QStringLiteral("сценарий 1 («Как есть»): событий %1, а в сценарии "
                                               "их может быть не больше 1000")
                                    .arg(count));
    }
    // kMostScenarios + 1 empty objects. The expected problem is the count, not a missing «name»,
    // so the count is checked before any scenario is looked at. The fixed text «101 … 100» assumes
    // kMostScenarios is 100.
    std::string many;
    for (std::size_t i = 0; i <= kMostScenarios; ++i)
        many += std::string(i > 0 ? "," : "") + "{}";
    EXPECT_EQ(ReadScenarios(WithScenarios(many.c_str())).Problem,
              QStringLiteral("сценариев 101, а в файле их может быть не больше 100"));
}

// LoadScenarios names why a path could not be read, in the same words the save helper uses.
TEST(ScenarioFile, ABadFileOnTheDiskSaysWhy) {
    QTemporaryDir dir;
    EXPECT_EQ(LoadScenarios(dir.filePath(QStringLiteral("нет.json"))).Problem,
              QStringLiteral("Нет такого файла"));
    EXPECT_EQ(LoadScenarios(dir.path()).Problem, QStringLiteral("Это папка, а не файл"));
    // A device without end is refused at the limit, not read for ever.
    EXPECT_EQ(LoadScenarios(QStringLiteral("/dev/zero")).Problem,
              QStringLiteral("файл больше 64 МиБ — это не файл сценариев"));

    // A byte-order mark, as some editors write one, is passed over.
    const QString marked = dir.filePath(QStringLiteral("bom.json"));
    QFile file(marked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The mark goes before bytes that are otherwise a valid file, so only the mark is under test.
    file.write("\xEF\xBB\xBF" + ScenariosJson(EveryKind()));
    file.close();
    // Compared with a fresh EveryKind(), so the whole of every scenario must come back after the
    // mark is skipped.
    EXPECT_EQ(LoadScenarios(marked).Scenarios, EveryKind());
}

} // namespace
} // namespace vorek
