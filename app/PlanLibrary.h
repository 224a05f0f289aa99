#pragma once
// The plan window's own library, loaded when the plan first opens, so that the program's start
// loads neither it nor the chart's libraries.

#include "plan/PlanLink.h"

namespace vorek {

// The plan window's calls from its library, loaded on the first call: the file beside the program
// (the build), else in lib/vorek beside the program's bin folder (an installation). Throws, with
// the loader's reason, when neither loads.
const PlanWindowCalls& LoadedPlanWindow();

} // namespace vorek
