// The entry point of the plan window's own library, which the program loads when the plan first
// opens (app/PlanLibrary.h).

#include "plan/PlanLink.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const vorek::PlanWindowCalls* VorekPlanWindowCalls() {
    return &vorek::LinkedPlanWindow();
}
