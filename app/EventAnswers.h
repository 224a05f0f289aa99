#pragma once
// The command line's answers for a plan with events (app/EventOptions.h): as text, the window's
// three lines (the event that cannot happen, or never, in place of the first two) and the events
// one a line, then what --price, --buy and --by asked; or one JSON object whose keys are those of
// the answers without events, each with its meaning, and more. Every number from
// command/Scenario.h.

#include "app/EventOptions.h"

#include <QByteArray>

namespace vorek {

QByteArray EventAnswersText(const EventRequest& request);
QByteArray EventAnswersJson(const EventRequest& request);

} // namespace vorek
