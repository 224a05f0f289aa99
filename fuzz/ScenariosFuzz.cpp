// Fuzzes the scenario file's reader with any bytes. Checked besides the sanitizers:
// - a file is read whole or refused with a reason, never partly: scenarios and a problem never
//   come together;
// - every scenario read makes a plan, as a scenario without a problem must;
// - what is read writes back and reads again as the same scenarios, and writing it again gives
//   the same bytes, so that a saved file always opens.

#include "command/Scenario.h"
#include "command/ScenarioFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Scenarios: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorek;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScenariosRead read = ReadScenarios(bytes);
    if (!read.Read()) {
        if (!read.Scenarios.empty())
            Fail("a refused file gave scenarios");
        return 0;
    }
    if (read.Scenarios.empty() || read.Scenarios.size() > kMostScenarios)
        Fail("a file was read with no scenario or too many");
    for (const Scenario& scenario : read.Scenarios) {
        try {
            PlanOf(scenario);
        } catch (const std::invalid_argument&) {
            Fail("a scenario read makes no plan");
        }
    }
    QByteArray written;
    try {
        written = ScenariosJson(read.Scenarios);
    } catch (const std::invalid_argument&) {
        Fail("what was read cannot be written");
    }
    const ScenariosRead again = ReadScenarios(written);
    if (!again.Read() || again.Scenarios != read.Scenarios)
        Fail("what was written does not read back as it was");
    if (ScenariosJson(again.Scenarios) != written)
        Fail("writing the same scenarios twice gave other bytes");
    return 0;
}
