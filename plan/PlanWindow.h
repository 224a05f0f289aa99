#pragma once
// The plan: a second window beside the main one that answers the questions after the reach day.
// It starts from the last successful calculation of the main window: a line with its inputs, the
// strip «Что если» whose controls change them for the plan alone, the chart of the balance, and in
// tabs beside it what more or fewer treasuries (or buying some at a price) would change, how much
// an earlier goal needs and what a chosen date takes; below them the weeks one by one. Its menu
// prints it and saves it as a picture, a PDF, a CSV file or a workbook. Not modal; Esc closes it.

#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "plan/PlanFactory.h"
#include "plan/SaveDialog.h"
#include "report/CsvExport.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;

namespace vorek {

class AnswerLabel;
class BalancePath;
class ByDatePanel;
class PlanChart;
class SmallTable;
class TreasuryPanel;
class WeekRows;
class WhatIfStrip;
class WeekTable;
struct PlanPage;

// The dialogs that saving and printing may open; tests replace them so that none waits on a
// modal loop.
struct PlanDialogs {
    // The file to write, asked for from the request's start path: the folder last chosen in this
    // run (at first the home folder) and a proposed name.
    std::function<SaveChoice(QWidget* parent, const SaveRequest& request)> ChooseFile;
    // Asks before a large file or before replacing one; true to go on.
    std::function<bool(QWidget* parent, const QString& question)> Confirm;
    // Sees the progress dialog after each step of the writing (it may cancel it).
    std::function<void(QProgressDialog& progress)> OnProgress;
    // Shows the print preview, which paints the page with `paint` on the printer it is given.
    std::function<void(QWidget* parent, const std::function<void(QPrinter& printer)>& paint)> Print;
};

class PlanWindow : public QWidget, public PlanView {
    Q_OBJECT
public:
    explicit PlanWindow(QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Shows the plan of a successful calculation of the main window; «Что если» starts again from
    // its values.
    void showPlan(const Calculation& calculation) override;
    // After a failed calculation: the plan stays, marked as made from the earlier inputs.
    void markFailed() override;
    // The main window's last successful calculation.
    const std::optional<Calculation>& calculation() const { return calculation_; }
    // What the plan shows: the main window's calculation, or the what-if of «Что если» when its
    // values differ.
    const std::optional<Calculation>& shownCalculation() const { return shown_; }

    // Shows the window beside `beside`'s frame, fully on its screen, and brings it to the front.
    // Each time, it goes where `beside` is now, on the side with more room, shrunk as far as
    // kLeastSize if need be, but never narrower than its parts need (they scroll up and down,
    // never sideways); where even that does not fit, it overlaps `beside` but leaves
    // keepInSight (in `beside`'s coordinates; all of it when empty) uncovered, as far as any size
    // the layout allows can (PlaceBeside). Once the user has moved or resized the plan, it stays
    // where they put it.
    void openBeside(const QWidget* beside, const QRect& keepInSight = QRect()) override;
    QWidget* widget() override { return this; }

    // «Сохранить CSV…»: asks for a file and writes the whole plan. True when a file was written.
    bool saveCsv();
    // «Сохранить для Excel…»: the plan as a workbook; above Excel's rows it says first what it
    // leaves out.
    bool saveXlsx();
    // «Сохранить PDF…» and «Печать…»: the plan on one A4 page.
    bool savePdf();
    void print();
    // «Копировать картинку» and «Сохранить картинку…»: the chart with its title line.
    void copyPicture();
    bool savePicture();
    void setDialogs(PlanDialogs dialogs);

    // The page that printing, the preview and the PDF paint.
    PlanPage page() const;
    // The line above the chart in its pictures and on the page: the inputs and the answer.
    QString pictureTitle() const;

    WhatIfStrip* whatIfStrip() const { return strip_; }
    TreasuryPanel* treasuryPanel() const { return treasuryPanel_; }
    ByDatePanel* byDatePanel() const { return byDate_; }

    // Rows above this are announced with the file's size before they are written.
    static constexpr std::int64_t kRowsWithoutQuestion = 1'000'000;
    // The least size at which the chart, the tables' columns and a few weeks still read, with
    // the parts stacked: the plan shrinks to it beside the main window before it overlaps it.
    static constexpr QSize kLeastSize{500, 640};
    // Narrower than this, the chart stands above the tabs, and the weeks are a tab among them.
    static constexpr int kSideBySideWidth = 900;

signals:
    // «Перенести в главное окно»: the main window is to take these values and calculate.
    void transferRequested(const vorek::WhatIfValues& values);
    // Every part shows `shown` (shownCalculation()), recomputed and waiting to be painted.
    void planShown(const vorek::Calculation& shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildParts();
    void buildMenu();
    // The menu's actions and the save buttons work once there is a plan.
    void showPlanActions();
    // Side by side in a wide window; in a narrow one the chart above the tabs, and the weeks a
    // tab of their own.
    void arrangeParts(bool stacked);
    // Recomputes every part for the values of «Что если».
    void showWhatIf();
    // Every part for `shown`: the main window's calculation or a what-if of it.
    void showParts(const Calculation& shown);
    // The inputs of what is shown; for a what-if, beginning «Что если:» and naming which values
    // differ from the main window's.
    void showInputsLine();
    // Fills «Раньше на недели»; returns the path of the least balance that gains a week, if any.
    std::shared_ptr<const BalancePath> fillEarlier();
    void place(const QWidget* beside, const QRect& keepInSight, const QMargins& frame);
    // Asks for a file of one of these kinds, starting in the last folder with a proposed name,
    // and, where the dialog did not, before replacing one; empty when the user gave up.
    QString chooseFile(const QString& title, const QString& name, const QList<FileKind>& kinds,
                       int* kind = nullptr);
    // Writes through `write` with a progress dialog that can cancel it, and shows a failure.
    bool writeWithProgress(const QString& path,
                           const std::function<ExportReport(const ExportProgress&)>& write);
    void reportFailure(const QString& path, const ExportReport& report);

    std::optional<Calculation> calculation_;
    std::optional<Calculation> shown_;
    // The answers' tables of shown_, computed once for every part and export that shows them.
    std::optional<PlanTables> tables_;
    // The shown calculation is a what-if: its values differ from the main window's.
    bool whatIf_ = false;
    bool failedSince_ = false;
    // The frame the plan was last given, and whether the user has changed it since.
    QRect placedFrame_;
    bool userPlaced_ = false;
    // The window manager's frame around the plan, once it has framed it.
    std::optional<QMargins> frame_;
    std::shared_ptr<const BalancePath> path_;
    // The main window's balance, which the chart draws beside a what-if.
    std::shared_ptr<const BalancePath> mainPath_;
    std::shared_ptr<const WeekRows> rows_;
    PlanDialogs dialogs_;
    QString lastFolder_;

    AnswerLabel* inputsLine_;
    WhatIfStrip* strip_;
    PlanChart* chart_;
    QCheckBox* logScale_;
    WeekTable* weeks_;
    QPushButton* saveCsv_;
    QPushButton* saveXlsx_;
    SmallTable* earlier_;
    TreasuryPanel* treasuryPanel_;
    ByDatePanel* byDate_;
    QTabWidget* tabs_;
    // Everything below the menu, which scrolls where the window is smaller than it needs.
    QScrollArea* scroll_ = nullptr;
    QSplitter* upper_ = nullptr;
    QSplitter* parts_ = nullptr;
    QWidget* weeksSection_ = nullptr;
    // The parts stand one above the other, the weeks among the tabs.
    bool stacked_ = false;
    // The heights of the chart's row and the weeks' when they last stood side by side.
    QList<int> wideSizes_;
    QList<QAction*> planActions_;
};

} // namespace vorek
