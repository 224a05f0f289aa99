// The main window's way to the plan: Ctrl+G, the panel's context menu, and the last calculation
// kept for a plan opened later.

#include "Application.h"
#include "PlanWindow.h"
#include "UVorek.h"

#include <QAction>

namespace vorek {

void TVorekF::SetUpPlan() {
    // One action gives both the key, anywhere in this window, and the panel's context menu.
    auto* open = new QAction(QStringLiteral("План и график…"), VorekP);
    open->setObjectName(QStringLiteral("PlanA"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    open->setShortcutContext(Qt::WindowShortcut);
    open->setShortcutVisibleInContextMenu(true);
    connect(open, &QAction::triggered, this, &TVorekF::OpenPlan);
    VorekP->addAction(open);
    VorekP->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(this, &TVorekF::Calculated, this, [this](const PlanInputs& inputs) {
        lastPlan_ = inputs;
        lastFailed_ = false;
        if (plan_ != nullptr)
            plan_->ShowPlan(inputs);
    });
    connect(this, &TVorekF::CalculationFailed, this, [this] {
        lastFailed_ = true;
        if (plan_ != nullptr)
            plan_->MarkFailed();
    });
}

void TVorekF::OpenPlan() {
    RunHandler([&] {
        if (plan_ == nullptr) {
            plan_ = new PlanWindow(this);
            if (lastPlan_)
                plan_->ShowPlan(*lastPlan_);
            if (lastFailed_)
                plan_->MarkFailed();
        }
        plan_->OpenBeside(this);
    });
}

} // namespace vorek
