#pragma once
// The plan: a second window beside the main one that answers the questions after the reach day.
// It shows the last successful calculation of the main window: a line with its inputs, the chart
// of the balance, the weeks one by one, how much an earlier goal needs and what more or fewer
// treasuries would change. Not modal; Esc closes it.

#include "command/Calculation.h"
#include "plan/SaveDialog.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressDialog;
class QPushButton;

namespace vorek {

class BalancePath;
class PlanChart;
class SmallTable;
class WeekRows;
class WeekTable;

// The dialogs that saving a CSV file may open; tests replace them so that none waits on a modal
// loop.
struct PlanDialogs {
    // The file to write, asked for from startPath: the folder last chosen in this run (at first
    // the home folder) and a proposed name.
    std::function<SaveChoice(QWidget* parent, const QString& startPath)> ChooseFile;
    // Asks before a large file or before replacing one; true to go on.
    std::function<bool(QWidget* parent, const QString& question)> Confirm;
    // Sees the progress dialog after each step of the writing (it may cancel it).
    std::function<void(QProgressDialog& progress)> OnProgress;
};

class PlanWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlanWindow(QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Shows the plan of a successful calculation.
    void showPlan(const Calculation& calculation);
    // After a failed calculation: the plan stays, marked as made from the earlier inputs.
    void markFailed();
    const std::optional<Calculation>& calculation() const { return calculation_; }

    // Shows the window beside `beside`'s frame, fully on its screen, and brings it to the front.
    // Each time, it goes where `beside` is now, on the side with more room, shrunk as far as
    // kLeastSize if need be; where even that does not fit, it overlaps `beside` but leaves
    // keepInSight (in `beside`'s coordinates; all of it when empty) uncovered, as far as any size
    // the layout allows can (PlaceBeside). Once the user has moved or resized the plan, it stays
    // where they put it.
    void openBeside(const QWidget* beside, const QRect& keepInSight = QRect());

    // «Сохранить CSV…»: asks for a file and writes the whole plan. True when a file was written.
    bool saveCsv();
    void setDialogs(PlanDialogs dialogs);

    // Rows above this are announced with the file's size before they are written.
    static constexpr std::int64_t kRowsWithoutQuestion = 1'000'000;
    // The least size at which the chart, the treasuries' columns and rows and a few weeks still
    // read: the plan shrinks to it beside the main window before it overlaps it.
    static constexpr QSize kLeastSize{840, 600};

private:
    QWidget* buildParts();
    void showInputsLine();
    // Fills «Раньше на недели»; returns the path of the least balance that gains a week, if any.
    std::shared_ptr<const BalancePath> fillEarlier();
    void fillTreasuries();
    void place(const QWidget* beside, const QRect& keepInSight, const QMargins& frame);

    std::optional<Calculation> calculation_;
    bool failedSince_ = false;
    // The frame the plan was last given, and whether the user has changed it since.
    QRect placedFrame_;
    bool userPlaced_ = false;
    // The window manager's frame around the plan, once it has framed it.
    std::optional<QMargins> frame_;
    std::shared_ptr<const BalancePath> path_;
    std::shared_ptr<const WeekRows> rows_;
    PlanDialogs dialogs_;
    QString lastFolder_;

    QLabel* inputsLine_;
    PlanChart* chart_;
    QCheckBox* logScale_;
    WeekTable* weeks_;
    QPushButton* saveCsv_;
    SmallTable* earlier_;
    SmallTable* treasuries_;
};

} // namespace vorek
