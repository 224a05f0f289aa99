#include "plan/PlanLink.h"

#include "platform/Application.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace vorek {

PlanLink::PlanLink(QWidget* mainWindow, PlanWindowSource source)
    : QObject(mainWindow)
    , main_(mainWindow)
    , open_(new QAction(QStringLiteral("План и график…"), this))
    , source_(source) {
    open_->setObjectName(QStringLiteral("PlanA"));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(open_, &QAction::triggered, this, &PlanLink::openPlan);
    main_->installEventFilter(this);
}

void PlanLink::showCalculation(const Calculation& calculation) {
    RunHandler([&] {
        last_ = calculation;
        lastFailed_ = false;
        if (plan_ != nullptr)
            calls_->showPlan(plan_, calculation);
    });
}

void PlanLink::markFailed() {
    RunHandler([&] {
        lastFailed_ = true;
        if (plan_ != nullptr)
            calls_->markFailed(plan_);
    });
}

void PlanLink::openPlan() {
    RunHandler([&] {
        if (plan_ == nullptr) {
            if (calls_ == nullptr)
                calls_ = &source_();
            plan_ = calls_->create(main_, this, [this](const WhatIfValues& values) {
                emit transferRequested(values);
            });
            if (last_)
                calls_->showPlan(plan_, *last_);
            if (lastFailed_)
                calls_->markFailed(plan_);
        }
        calls_->openBeside(plan_, main_, keepInSight_);
    });
}

bool PlanLink::eventFilter(QObject* watched, QEvent* event) {
    // The main window always accepts its close; the plan closes with it, and the program ends.
    if (watched == main_ && event->type() == QEvent::Close && plan_ != nullptr)
        calls_->close(plan_);
    return QObject::eventFilter(watched, event);
}

} // namespace vorek

// The link's meta-object code in this file's object rather than in the one the build gathers all
// of the plan's into, which the program, linking the link alone, would take with the chart's.
#include "moc_PlanLink.cpp"
