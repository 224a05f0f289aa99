#pragma once
// The main window: the form described in UVorek.ui, its four handlers, and the way to the plan.

#include "PlanInputs.h"
#include "Search.h"
#include "ui_UVorek.h"

#include <QWidget>

#include <optional>

namespace vorek {

class PlanWindow;

class TVorekF : public QWidget, public Ui::UVorek {
    Q_OBJECT
public:
    explicit TVorekF(QWidget* parent = nullptr);

    // Shared by the calculate command, the search and the cancel key.
    SearchState State;

signals:
    // Emitted once, when the window and all its controls exist.
    void OnCreate();
    // Emitted after every calculation that got as far as the reach day, whatever the search gave.
    void Calculated(const vorek::PlanInputs& inputs);
    // Emitted after the message box of a calculation whose fields did not read.
    void CalculationFailed();

public slots:
    void FormCreate();
    void DaysBClick();
    void BitBtn2Click();
    void ApplicationEvents1ShortCut(int key, bool& handled);
    // Opens the plan window beside this one, or brings it to the front (Ctrl+G).
    void OpenPlan();

public:
    // The plan window, once it has been opened; null before.
    PlanWindow* Plan() const { return plan_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Calculate();
    void CancelSearch();
    void SetUpPlan();

    PlanWindow* plan_ = nullptr;
    std::optional<PlanInputs> lastPlan_;
    bool lastFailed_ = false;
};

} // namespace vorek
