/*
 * Exposes PlanWindow's operations as one table of functions, built once on first use and returned
 * by reference on every call, so callers drive the window only through these entries.
 */
#include "plan/PlanLink.h"
#include "plan/PlanWindow.h"

#include <utility>

namespace vorek {

const PlanWindowCalls& LinkedPlanWindow() {
    static const PlanWindowCalls calls = {
        .create =
            [](QWidget* mainWindow, QObject* context,
               std::function<void(const WhatIfValues&)> onTransfer) {
                auto* plan = new PlanWindow(mainWindow);
                // Transfer requests reach onTransfer in context's thread, and Qt drops the
                // connection when either the window or context is destroyed.
                QObject::connect(plan, &PlanWindow::transferRequested, context,
                                 std::move(onTransfer));
                return plan;
            },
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
