#include "plan/PlanLink.h"
#include "plan/PlanWindow.h"

namespace vorek {

const PlanWindowCalls& LinkedPlanWindow() {
    static const PlanWindowCalls calls = {
        .create = [](QWidget* mainWindow) { return new PlanWindow(mainWindow); },
        .showPlan = [](PlanWindow* plan,
                       const Calculation& calculation) { plan->showPlan(calculation); },
        .markFailed = [](PlanWindow* plan) { plan->markFailed(); },
        .openBeside = [](PlanWindow* plan, const QWidget* beside,
                         const QRect& keepInSight) { plan->openBeside(beside, keepInSight); },
        .close = [](PlanWindow* plan) { plan->close(); },
    };
    return calls;
}

} // namespace vorek
