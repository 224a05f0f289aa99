#pragma once
// The scenario file on the disk (command/ScenarioFormat.h): written through SaveFile, so that it
// appears whole or not at all, and read whole, with the reason when it cannot be.

#include "command/Scenario.h"
#include "command/ScenarioFormat.h"
#include "report/SaveFile.h"

#include <QString>

#include <vector>

namespace vorek {

// The largest file LoadScenarios reads: many times what kMostScenarios scenarios of kMostEvents
// events each take, so that only something else (a wrong file, a device) is refused for its size.
inline constexpr qint64 kLargestScenarioFile = qint64{64} << 20;

// Writes the scenarios to path as SaveFile does (a window passes WithoutReader::Fail, so that a
// named pipe nobody reads fails at once). Throws std::invalid_argument as ScenariosJson does,
// before anything is written.
ExportReport SaveScenarios(const QString& path, const std::vector<Scenario>& scenarios,
                           WithoutReader withoutReader = WithoutReader::Wait);

// The scenarios of the file at path, all of them or none: ReadScenarios's answer, or the reason
// in Russian when the file cannot be read (the system's reason) or is larger than
// kLargestScenarioFile. A window passes regularOnly, so that a named pipe or a device, which may
// never end or never start, is refused before it is opened.
ScenariosRead LoadScenarios(const QString& path, bool regularOnly = false);

} // namespace vorek
