#include "app/AttachPlan.h"

#include "platform/Application.h"
#include "ui/UVorek.h"

#include <QWidget>

#include <utility>

namespace vorek {
namespace {

// The calculate button and the result panels below it: what the plan must leave in sight.
QRect ResultsArea(const TVorekF& form) {
    QRect area;
    for (const char* name : {"DaysB", "DaysST", "AddGoldST"})
        if (const auto* control = form.findChild<QWidget*>(QString::fromLatin1(name)))
            area |= QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
    return area;
}

} // namespace

PlanLink* AttachPlan(TVorekF& form, PlanSource source) {
    auto* link = new PlanLink(&form, std::move(source));
    QObject::connect(&form, &TVorekF::Calculated, link, &PlanLink::showCalculation);
    QObject::connect(&form, &TVorekF::CalculationFailed, link, &PlanLink::markFailed);
    // The plan's only way into the main window's fields.
    QObject::connect(link, &PlanLink::transferRequested, &form, [&form](const WhatIfValues& v) {
        RunHandler([&] { form.CalculateWith(v.Treasuries, v.Income, v.Balance, v.Goal); });
    });
    form.AddPanelAction(link->openAction());
    form.SetResultNote(kPlanHint);
    link->setKeepInSight(ResultsArea(form));
    return link;
}

} // namespace vorek
