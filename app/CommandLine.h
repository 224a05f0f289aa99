#pragma once
// The answers on the command line, for scripts and chat bots: the same calculation as the window,
// read from options by the window's own rules, printed as text or JSON, and the week-by-week plan
// as the CSV file the plan window saves. No window and no display.

#include <QString>

class QCommandLineParser;
class QIODevice;

namespace vorek {

// Adds --treasuries, --income, --date, --balance, --goal, --json and --weeks to the parser.
void AddAnswerOptions(QCommandLineParser& parser);

// True when the parsed command line asks for answers rather than the window.
bool AsksForAnswers(const QCommandLineParser& parser);

// Reads the options as the window reads its fields (an option not given holds the field's
// default text), calculates and writes the answers to out: the reach day, its date and the
// result line, one a line, in Russian; or with --json one JSON object. --weeks FILE writes the
// plan's CSV to FILE (only once it is complete), --weeks - to out instead of the answers.
// Returns the exit status: 0; 2 after a Russian message on err that names the option, with
// nothing written to a --weeks file; 1 after a message with the reason when the --weeks file or
// out cannot be written (out may gather what it is given: its owner checks it at the end too).
int PrintAnswers(const QCommandLineParser& parser, QIODevice& out, QIODevice& err);

} // namespace vorek
