#pragma once
// Attaches the plan to the main window, which knows nothing of it: the action that opens it
// (Ctrl+G, «План и график…» in the panel's context menu), the last calculation kept for a plan
// opened later, and the plan closed together with the main window. The link reaches the plan
// window only through its factory and PlanView (plan/PlanFactory.h), so that the program can leave
// the plan, the chart and their libraries unloaded until the plan first opens.

#include "command/Calculation.h"
#include "plan/PlanFactory.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace vorek {

// Where the link takes the plan's factory from when the plan first opens: LinkedPlanFactory, or
// the plan window's library (app/PlanLibrary.h). It throws when there is none, and the link shows
// that in the exception box.
using PlanSource = std::function<PlanFactory&()>;

// The line the main window's result panels add to their tooltips: where the plan opens.
inline const QString kPlanHint =
    QStringLiteral("План и график: Ctrl+G или правая кнопка мыши на окне");

class PlanLink : public QObject {
    Q_OBJECT
public:
    // Belongs to mainWindow, which the plan opens beside; the plan window comes from source.
    PlanLink(QWidget* mainWindow, PlanSource source);

    // Opens the plan; its shortcut is Ctrl+G, its text «План и график…».
    QAction* openAction() const { return open_; }
    // The plan window, once it has been opened; null before.
    QWidget* planWindow() const { return plan_ != nullptr ? plan_->widget() : nullptr; }
    // The part of the main window, in its coordinates, that the plan leaves uncovered when it has
    // to overlap the main window; all of it when empty.
    void setKeepInSight(const QRect& area) { keepInSight_ = area; }

signals:
    // «Перенести в главное окно» in the plan: the main window is to take these values and
    // calculate.
    void transferRequested(const vorek::WhatIfValues& values);

public slots:
    // The main window's calculation succeeded: the plan follows it.
    void showCalculation(const vorek::Calculation& calculation);
    // The main window's calculation failed to read its fields.
    void markFailed();
    // Opens the plan window beside the main one, or brings it to the front.
    void openPlan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* main_;
    QAction* open_;
    PlanSource source_;
    PlanView* plan_ = nullptr;
    std::optional<Calculation> last_;
    bool lastFailed_ = false;
    QRect keepInSight_;
};

} // namespace vorek
