/*
 * Builds plan windows inside the program: one factory, made on its first call and reused, creates
 * each PlanWindow under the main window and passes its transfer requests to the caller's handler.
 */
#include "plan/PlanFactory.h"

#include "plan/PlanWindow.h"

#include <utility>

namespace vorek {
namespace {

class LinkedFactory final : public PlanFactory {
public:
    PlanView* createPlan(QWidget* mainWindow, QObject* context,
                         std::function<void(const WhatIfValues&)> onTransfer) override {
        auto* plan = new PlanWindow(mainWindow);
        QObject::connect(plan, &PlanWindow::transferRequested, context, std::move(onTransfer));
        return plan;
    }
};

} // namespace

PlanFactory& LinkedPlanFactory() {
    static LinkedFactory factory;
    return factory;
}

} // namespace vorek
