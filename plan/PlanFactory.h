#pragma once
// What the program sees of the plan window, whether the plan is linked in or comes from its own
// library (plan/PlanPlugin.cpp): a factory of plan windows, and each window as the main window's
// link drives it. Only virtual calls cross the library's edge, so that the program needs none of
// the plan's symbols. A change here, or in a type these calls take, takes a new revision of
// VOREK_PLAN_FACTORY_IID, so that the program refuses a library built before it.

#include "command/Calculation.h"

#include <QRect>
#include <QtPlugin>

#include <functional>

class QObject;
class QWidget;

namespace vorek {

// One plan window, as the link sees it (PlanWindow).
class PlanView {
public:
    // Shows the plan of a successful calculation of the main window.
    virtual void showPlan(const Calculation& calculation) = 0;
    // After a failed calculation: the plan stays, marked as made from the earlier inputs.
    virtual void markFailed() = 0;
    // Shows the window beside `beside` and brings it to the front, leaving keepInSight (in
    // `beside`'s coordinates; all of it when empty) uncovered where it can.
    virtual void openBeside(const QWidget* beside, const QRect& keepInSight) = 0;
    // The window itself.
    virtual QWidget* widget() = 0;

protected:
    ~PlanView() = default;
};

class PlanFactory {
public:
    virtual ~PlanFactory() = default;
    // A new plan window, a child of mainWindow so that it goes with it; while context lives,
    // «Перенести в главное окно» in it calls onTransfer with the values to take.
    virtual PlanView* createPlan(QWidget* mainWindow, QObject* context,
                                 std::function<void(const WhatIfValues&)> onTransfer) = 0;
};

// The factory of the plan linked into the same program (plan/PlanFactory.cpp). Whatever calls it
// links the chart's libraries, which are then loaded at start.
PlanFactory& LinkedPlanFactory();

} // namespace vorek

#define VOREK_PLAN_FACTORY_IID "org.vorek.Vorek.PlanFactory/1"
Q_DECLARE_INTERFACE(vorek::PlanFactory, VOREK_PLAN_FACTORY_IID)
