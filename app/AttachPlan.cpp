#include "app/AttachPlan.h"

#include "plan/PlanLink.h"
#include "ui/UVorek.h"

namespace vorek {

PlanLink* AttachPlan(TVorekF& form) {
    auto* link = new PlanLink(&form);
    QObject::connect(&form, &TVorekF::Calculated, link, &PlanLink::showCalculation);
    QObject::connect(&form, &TVorekF::CalculationFailed, link, &PlanLink::markFailed);
    form.AddPanelAction(link->openAction());
    form.SetResultNote(kPlanHint);
    return link;
}

} // namespace vorek
