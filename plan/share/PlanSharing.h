#pragma once
// How the plan leaves its window: the menu «План» (the chart as a picture, copied or saved; the
// page printed or saved as a PDF; the weeks as a CSV file or a workbook; and «Закрыть»), the save
// buttons below the weeks, and the chart's own menu of pictures. Every save asks for its file in
// the folder last chosen; the CSV file and the workbook are written on a worker thread while a
// progress dialog, which can cancel them, follows each step.

#include "command/Calculation.h"
#include "command/PlanTables.h"
#include "command/Scenario.h"
#include "plan/share/PlanPage.h"
#include "plan/share/SaveDialog.h"
#include "report/SaveFile.h"
#include "report/WeekRows.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenuBar;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QWidget;

namespace vorek {

class AnswerLabel;
class ByDatePanel;
class EventsPanel;
class PlanChart;
class ScenariosPanel;
class SmallTable;
class TreasuryPanel;
struct ShownPlan;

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
    // The file to read, asked for in the request's start folder; empty when the user gave up.
    std::function<QString(QWidget* parent, const SaveRequest& request)> ChooseOpenFile = nullptr;
};

// The window's parts that the pictures, the page and the workbook take from.
struct SharedParts {
    QWidget* Window; // the dialogs' parent; its title is the page's
    PlanChart* Chart;
    const AnswerLabel* InputsLine;
    const SmallTable* Earlier;
    const TreasuryPanel* Treasuries;
    const ByDatePanel* ByDate;
    const EventsPanel* Events;
    const ScenariosPanel* Scenarios;
    QPushButton* SaveCsv;
    QPushButton* SaveXlsx;
    // The scenarios the plan holds, which «Сохранить сценарии…» writes; and the plan taking those
    // «Открыть сценарии…» read (false when it refused them, having said why).
    std::function<std::vector<Scenario>()> HeldScenarios;
    std::function<bool(const std::vector<Scenario>&)> TakeScenarios;
};

class PlanSharing : public QObject {
    Q_OBJECT
public:
    // Rows above this are announced with the file's size before they are written.
    static constexpr std::int64_t kRowsWithoutQuestion = 1'000'000;

    // Puts the menu «План» into the window's menu bar and the pictures into the chart's context
    // menu, and takes the save buttons' clicks; nothing works until there is a plan.
    PlanSharing(const SharedParts& parts, QMenuBar* bar);

    // The plan the window shows, `plan` with its events, whose inputs give `shown`; whatIf when
    // its values are not the main window's.
    void setPlan(const Calculation& shown, bool whatIf, std::shared_ptr<const WeekRows> rows,
                 std::shared_ptr<const ShownPlan> plan);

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
    // «Сохранить сценарии…» and «Открыть сценарии…»: every scenario of the plan in one file, and
    // a file's scenarios instead of the plan's; a file that does not read changes nothing, and
    // its reason shows in a message box. True when a file was written, or taken.
    bool saveScenarios();
    bool openScenarios();
    void setDialogs(PlanDialogs dialogs);

    // The page that printing, the preview and the PDF paint.
    PlanPage page() const;
    // The line above the chart in its pictures and on the page: the inputs and the answer.
    QString pictureTitle() const;
    // The answers of the window beyond the weeks and the tables the workbook holds as numbers,
    // as texts: the price's rows and «Когда купить», «К дате», the events, and the scenarios side
    // by side (each where it has something to say).
    QList<TextTable> otherAnswers() const;

private:
    void buildMenu(QMenuBar* bar);
    std::optional<TextTable> byDateTable() const;
    // The events of the scenario shown and the scenarios side by side, where there are any.
    QList<TextTable> eventTables() const;
    // Asks for a file of one of these kinds, starting in the last folder with a proposed name,
    // and, where the dialog did not, before replacing one; empty when the user gave up.
    QString chooseFile(const QString& title, const QString& name, const QList<FileKind>& kinds,
                       int* kind = nullptr);
    // Writes through `write` on a worker thread with a progress dialog that can cancel it, and
    // shows a failure. `write` runs on the worker: it takes nothing of the window's but copies.
    bool writeWithProgress(const QString& path,
                           std::function<ExportReport(const ExportProgress&)> write);
    void reportFailure(const QString& path, const ExportReport& report);

    SharedParts parts_;
    PlanDialogs dialogs_;
    QString lastFolder_;
    std::optional<Calculation> shown_;
    bool whatIf_ = false;
    std::shared_ptr<const WeekRows> rows_;
    std::shared_ptr<const ShownPlan> plan_;
    QList<QAction*> actions_;
};

} // namespace vorek
