#pragma once
// The command line's options for a plan with events: --event, --scenario, --scenario-name,
// --price, --by and --buy, read into one scenario and the questions asked of it. Each refusal is a
// Russian text that names the option, for exit status 2.

#include "calc/Events.h"
#include "command/Calculation.h"
#include "command/Scenario.h"

#include <QString>

#include <optional>

class QCommandLineParser;

namespace vorek {

// Adds the options to the parser.
void AddEventOptions(QCommandLineParser& parser);

// True when any of them is given: the answers then follow the events and grow to match.
bool AsksForEventAnswers(const QCommandLineParser& parser);

// What the options ask for.
struct EventRequest {
    // Its name is the file's, or kCurrentScenarioName without --scenario. Its inputs are the file's
    // with each input option given in place of the file's, or the input options' alone; its events
    // the file's, then those of --event in their order.
    Scenario Chosen;
    std::optional<SavingsPlan> Plan; // PlanOf(Chosen)
    ScenarioQuestions Questions;
};

// Reads the options, `typed` being the calculation of the input options (the window's defaults
// for those not given). Returns the refusal, or nullopt with `request` filled in.
std::optional<QString> ReadEventRequest(const QCommandLineParser& parser, const Calculation& typed,
                                        EventRequest& request);

// One value of --event, DATE:KIND:NUMBER[:REPEAT[:UNTIL]]: the event, or the refusal.
std::optional<QString> ReadEventOption(const QString& value, Event& event);

} // namespace vorek
