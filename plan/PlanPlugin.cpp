// The plan window's own library, which the program loads when the plan first opens
// (app/PlanLibrary.h): a Qt plugin whose one object is the plan's factory. Its metadata carries
// the interface's revision (the IID) and the program's version, which the program checks before
// it loads the library.

#include "plan/PlanFactory.h"

#include <QObject>

#include <utility>

namespace vorek {

class PlanPlugin final : public QObject, public PlanFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VOREK_PLAN_FACTORY_IID FILE "vorek-plan.json")
    Q_INTERFACES(vorek::PlanFactory)

public:
    PlanView* createPlan(QWidget* mainWindow, QObject* context,
                         std::function<void(const WhatIfValues&)> onTransfer) override {
        return LinkedPlanFactory().createPlan(mainWindow, context, std::move(onTransfer));
    }
};

} // namespace vorek

#include "PlanPlugin.moc"
