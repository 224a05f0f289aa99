/*
 * Keeps the latest calculation and the failure mark even before the plan exists. On first open,
 * openPlan builds the plan through source_ and replays that state into it. Each slot's work runs
 * inside RunHandler.
 */
#include "app/PlanLink.h"

#include "platform/Application.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace vorek {

PlanLink::PlanLink(QWidget* mainWindow, PlanSource source)
    : QObject(mainWindow)
    , main_(mainWindow)
    , open_(new QAction(QStringLiteral("План и график…"), this))
    , source_(std::move(source)) {
    open_->setObjectName(QStringLiteral("PlanA"));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(open_, &QAction::triggered, this, &PlanLink::openPlan);
    // Watching the main window's events lets its close also close the plan.
    main_->installEventFilter(this);
}

void PlanLink::showCalculation(const Calculation& calculation) {
    RunHandler([&] {
        last_ = calculation;
        // A success clears the failure mark, so a plan opened later does not show as failed.
        lastFailed_ = false;
        if (plan_ != nullptr)
            plan_->showPlan(calculation);
    });
}

void PlanLink::markFailed() {
    RunHandler([&] {
        lastFailed_ = true;
        if (plan_ != nullptr)
            plan_->markFailed();
    });
}

void PlanLink::openPlan() {
    RunHandler([&] {
        if (plan_ == nullptr) {
            // The transfer callback re-emits as transferRequested. If source_ or createPlan
            // throws, plan_ stays null and the next open retries.
            plan_ = source_().createPlan(main_, this, [this](const WhatIfValues& values) {
                emit transferRequested(values);
            });
            if (last_)
                plan_->showPlan(*last_);
            // The mark is replayed after showPlan, so a failure since the last success stays
            // visible.
            if (lastFailed_)
                plan_->markFailed();
        }
        plan_->openBeside(main_, keepInSight_);
    });
}

bool PlanLink::eventFilter(QObject* watched, QEvent* event) {
    // The main window always accepts its close; the plan closes with it, and the program ends.
    if (watched == main_ && event->type() == QEvent::Close && plan_ != nullptr)
        plan_->widget()->close();
    // The close is never consumed here, so the main window still handles it.
    return QObject::eventFilter(watched, event);
}

} // namespace vorek
