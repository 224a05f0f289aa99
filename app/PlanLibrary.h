#pragma once
// The plan window's own library, a Qt plugin loaded when the plan first opens, so that the
// program's start loads neither it nor the chart's libraries.

#include "plan/PlanFactory.h"

#include <QString>

namespace vorek {

// The plan's factory from the plugin file `file`. Before the library is loaded, its metadata must
// name the plan's interface in this program's revision (VOREK_PLAN_FACTORY_IID) and this program's
// version, so that a library of another build is never run. Throws, with the reason, when the file
// is missing or of another kind, another revision or another version, or does not load. A library
// loaded stays loaded: the plan window lives as long as the main window.
PlanFactory& LoadPlanFactory(const QString& file);

// The plan's factory from the one place the program's library is installed in, relative to the
// program's own (the build keeps the same layout); loaded on the first call.
PlanFactory& LoadedPlanFactory();

} // namespace vorek
