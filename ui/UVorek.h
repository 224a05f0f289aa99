#pragma once
// The main window: the form described in UVorek.ui, its four handlers, and the way to the plan.

#include "PlanInputs.h"
#include "ResultTexts.h"
#include "Search.h"
#include "ui_UVorek.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace vorek {

class PlanWindow;

// The second line of every result panel's tooltip: where the plan of the savings opens.
inline const QString kPlanHint =
    QStringLiteral("План и график: Ctrl+G или правая кнопка мыши на окне");

// The smallest pixel size a result panel's font shrinks to for a long text.
inline constexpr int kSmallestResultPixelSize = 7;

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
    void SetUpPlan();
    // Puts the texts into the five result panels, each in the largest font size up to the
    // controls' own in which it fits its frame, and sets their tooltips to the full text and the
    // plan hint.
    void ShowResults(const ResultTexts& texts);

    PlanWindow* plan_ = nullptr;
    std::optional<PlanInputs> lastPlan_;
    bool lastFailed_ = false;
};

} // namespace vorek
