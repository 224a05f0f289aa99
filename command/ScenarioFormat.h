#pragma once
// The scenario file: named scenarios in one JSON document with a format version, as the plan's
// «Сохранить сценарии…» writes it and «Открыть сценарии…» and the command line's --scenario read
// it. Bytes only; report/ScenarioFile.h takes them to and from a file.
//
// Version 1, UTF-8 (a byte-order mark before it is passed over):
//   {"format": "vorek-scenarios", "version": 1, "scenarios": [SCENARIO, ...]}
//   SCENARIO: {"name": TEXT, "inputs": INPUTS, "events": [EVENT, ...]}
//   INPUTS:   {"treasuries": N, "income": N, "date": "M/W/D", "balance": N, "goal": N}
//   EVENT:    {"date": "M/W/D", "kind": KIND, ...the kind's numbers...,
//              "repeat": "once" | "weekly" | "monthly", "until": "M/W/D"}
//   KIND and its numbers:
//     "deposit"    "amount": 1 to 4294967295, the money added
//     "withdrawal" "amount": 1 to 4294967295, the money taken
//     "income"     "amount": 1 to 2147483647, the daily income from that day
//     "treasuries" "count": 0 to 2147483647, the treasuries from that day
//     "purchase"   "count": 1 to 2147483647 treasuries at "price": 0 to 4294967295 each
// Every key is required but "repeat" (once when left out) and "until" (a repeat without end when
// left out; only with a repeat, on or after "date"); no other key is taken. Numbers are whole JSON
// numbers; inputs within what the window's fields take (treasuries, balance and goal from 0, the
// income from 1, each at most 2147483647); dates as ReadMonthWeekDay reads them. Names are not
// blank, at most kLongestScenarioName characters, and differ from each other; a file holds 1 to
// kMostScenarios scenarios of at most kMostEvents events each. Events are kept in their order.

#include "calc/Events.h"
#include "command/Scenario.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vorek {

inline constexpr int kScenarioFormatVersion = 1;
inline const QString kScenarioFormatName = QStringLiteral("vorek-scenarios");

// The words of the file for the kinds and the repeats.
QString EventKindWord(EventKind kind);
std::optional<EventKind> EventKindOfWord(const QString& word);
QString RepeatWord(Repeat every);
std::optional<Repeat> RepeatOfWord(const QString& word);

// The file's bytes, indented, ending in a line break. Throws std::invalid_argument, in Russian,
// for what the reader would refuse: no scenario or more than kMostScenarios, a name used twice,
// a scenario with a problem (ScenarioProblem). So every file written reads back as it was.
QByteArray ScenariosJson(const std::vector<Scenario>& scenarios);

// The scenarios of a file, all of them, or none and why.
struct ScenariosRead {
    std::vector<Scenario> Scenarios;
    // Empty when read; otherwise the reason in Russian, naming the place: the line and column
    // where the text stops being JSON, or the scenario (its number from 1 and its name), the
    // event (its number from 1) and the key, and what is wrong there.
    QString Problem;
    bool Read() const { return Problem.isEmpty(); }
};

ScenariosRead ReadScenarios(const QByteArray& bytes);

} // namespace vorek
