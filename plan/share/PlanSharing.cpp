/*
 * Carries out the «План» menu and the two save buttons. The constructor builds the menu and routes
 * every action and button click through RunHandler, but leaves the plan's actions and the buttons
 * disabled until setPlan hands over the calculation, the week rows and the shown plan. saveCsv and
 * saveXlsx follow the same path. chooseFile asks for a file through the replaceable dialogs_ and
 * remembers its folder in lastFolder_, and a Confirm question may stop a very large or shortened
 * file. writeWithProgress then runs the writer on a worker thread while a progress dialog on this
 * thread follows it and can cancel it. Only an outright failure opens an error box; the caller
 * learns from the returned bool whether a file was written.
 */
#include "plan/share/PlanSharing.h"

#include "plan/AnswerLabel.h"
#include "plan/SmallTable.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhenToBuyPanel.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/scenarios/ShownPlan.h"
#include "plan/share/ChartPicture.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/RussianPlural.h"
#include "report/CsvExport.h"
#include "report/PlanTexts.h"
#include "report/XlsxExport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace vorek {
namespace {

// The progress dialog counts in thousandths, and shows only for a save that takes this long.
constexpr int kProgressSteps = 1000;
constexpr int kProgressDelayMs = 500;

// "49,2 МБ": Qt's own size text keeps the English units.
QString SizeText(std::int64_t bytes) {
    // The loop stops at index 4, so any size past the terabyte step stays in «ТБ» as a larger
    // number.
    static const char* const units[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    // For example, 1536 bytes divide once to 1.5 with unit 1 and show with one decimal and «КБ».
    // 900 bytes stay at unit 0 and show with no decimals.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    return RussianLocale().toString(value, 'f', unit == 0 ? 0 : 1) + u' ' +
           QString::fromUtf8(units[unit]);
}

// Wide enough for a window manager to write the whole title, in the window's font made bold,
// beside the window's icon and three buttons, each about as wide as two lines are high.
int TitleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Ten line heights cover the icon and three buttons of about two heights each, plus spacing;
    // with a 16 px line, 160 px are added to the title's width.
    return metrics.horizontalAdvance(window.windowTitle()) + 10 * metrics.height();
}

// The CSV kinds: the separator the desktop's spreadsheets expect first, the other one second.
QList<FileKind> CsvKinds() {
    const FileKind semicolon{.Filter = QStringLiteral("CSV, разделитель «;» (*.csv)"),
                             .Suffix = QStringLiteral("csv"),
                             .Separator = ';'};
    const FileKind comma{.Filter = QStringLiteral("CSV, разделитель «,» (*.csv)"),
                         .Suffix = QStringLiteral("csv"),
                         .Separator = ','};
    // This kind has no separator of its own; saveCsv then falls back to the desktop's default.
    const FileKind any{QStringLiteral("Все файлы (*)"), QString()};
    // The order matters: the index the dialog returns picks from this very list in saveCsv.
    if (DefaultCsvSeparator(QLocale()) == ';')
        return {semicolon, comma, any};
    return {comma, semicolon, any};
}

// OnProgress stays empty here, so writeWithProgress only moves the bar.
PlanDialogs StandardDialogs() {
    return {
        .ChooseFile = ChooseSaveFile,
        .Confirm =
            [](QWidget* parent, const QString& question) {
                // No is the default button, so pressing Enter declines.
                return QMessageBox::question(parent, kPlanTitle, question,
                                             QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) == QMessageBox::Yes;
            },
        .OnProgress = nullptr,
        .Print =
            [](QWidget* parent, const std::function<void(QPrinter&)>& paint) {
                QPrinter printer(QPrinter::HighResolution);
                QPrintPreviewDialog preview(&printer, parent);
                preview.setWindowTitle(QStringLiteral("Печать плана"));
                // The lambda holds `paint` by reference, and that reference stays valid because
                // exec below blocks until the preview closes.
                QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                                 [&paint](QPrinter* p) { RunHandler([&] { paint(*p); }); });
                preview.exec();
            },
        .ChooseOpenFile = ChooseOpenFile,
    };
}

} // namespace

// The window is the parent, so this object is destroyed with the window.
PlanSharing::PlanSharing(const SharedParts& parts, QMenuBar* bar)
    : QObject(parts.Window)
    , parts_(parts)
    , dialogs_(StandardDialogs())
    , lastFolder_(QDir::homePath()) {
    buildMenu(bar);
    connect(parts_.SaveCsv, &QPushButton::clicked, this,
            [this] { RunHandler([&] { saveCsv(); }); });
    connect(parts_.SaveXlsx, &QPushButton::clicked, this,
            [this] { RunHandler([&] { saveXlsx(); }); });
    // buildMenu has already filled actions_; «Закрыть» is not among them, so it works before there
    // is a plan.
    for (QAction* action : actions_)
        action->setEnabled(false);
    parts_.SaveCsv->setEnabled(false);
    parts_.SaveXlsx->setEnabled(false);
}

void PlanSharing::buildMenu(QMenuBar* bar) {
    QMenu* plan = bar->addMenu(QStringLiteral("&План"));
    // Each action belongs to the window and is also added to it, so its window-wide shortcut works
    // even while the menu is closed. The slot is copied into the connection and called with this
    // object.
    const auto add = [&](QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, parts_.Window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, slot] { RunHandler([&] { slot(this); }); });
        menu->addAction(action);
        parts_.Window->addAction(action);
        return action;
    };
    QAction* copy = add(plan, "CopyPictureA", QStringLiteral("&Копировать картинку"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                        [](PlanSharing* w) { w->copyPicture(); });
    QAction* picture = add(plan, "SavePictureA", QStringLiteral("Сохранить &картинку…"), {},
                           [](PlanSharing* w) { w->savePicture(); });
    plan->addSeparator();
    QAction* print = add(plan, "PrintA", QStringLiteral("&Печать…"), QKeySequence::Print,
                         [](PlanSharing* w) { w->print(); });
    QAction* pdf = add(plan, "SavePdfA", QStringLiteral("Сохранить P&DF…"), {},
                       [](PlanSharing* w) { w->savePdf(); });
    plan->addSeparator();
    QAction* csv = add(plan, "SaveCsvA", QStringLiteral("Сохранить &CSV…"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), [](PlanSharing* w) { w->saveCsv(); });
    QAction* xlsx = add(plan, "SaveXlsxA", QStringLiteral("Сохранить для &Excel…"), {},
                        [](PlanSharing* w) { w->saveXlsx(); });
    plan->addSeparator();
    QAction* openScenarios =
        add(plan, "OpenScenariosA", QStringLiteral("&Открыть сценарии…"),
            QKeySequence(Qt::CTRL | Qt::Key_O), [](PlanSharing* w) { w->openScenarios(); });
    QAction* saveScenarios = add(plan, "SaveScenariosA", QStringLiteral("Сохранить с&ценарии…"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                 [](PlanSharing* w) { w->saveScenarios(); });
    plan->addSeparator();
    // The context is narrowed after add set WindowShortcut: Escape closes the window only while
    // the window widget itself has focus, not while a child widget has it.
    add(plan, "CloseA", QStringLiteral("&Закрыть"), QKeySequence(Qt::Key_Escape),
        [](PlanSharing* w) { w->parts_.Window->close(); })
        ->setShortcutContext(Qt::WidgetShortcut);
    // Close is left out so that setPlan and the constructor enable and disable only these eight.
    actions_ = {copy, picture, print, pdf, csv, xlsx, openScenarios, saveScenarios};
    // The chart's own menu offers its picture.
    parts_.Chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    parts_.Chart->addAction(copy);
    parts_.Chart->addAction(picture);
}

// This may be called again for a new plan. The shared pointers let a save already running keep the
// old rows and plan alive.
void PlanSharing::setPlan(const Calculation& shown, bool whatIf,
                          std::shared_ptr<const WeekRows> rows,
                          std::shared_ptr<const ShownPlan> plan) {
    shown_ = shown;
    whatIf_ = whatIf;
    rows_ = std::move(rows);
    plan_ = std::move(plan);
    for (QAction* action : actions_)
        action->setEnabled(true);
    parts_.SaveCsv->setEnabled(true);
    parts_.SaveXlsx->setEnabled(true);
}

void PlanSharing::setDialogs(PlanDialogs dialogs) {
    dialogs_ = std::move(dialogs);
}

QString PlanSharing::chooseFile(const QString& title, const QString& name,
                                const QList<FileKind>& kinds, int* kind) {
    // Without a chooser nothing is saved; callers treat an empty path as a refusal.
    if (!dialogs_.ChooseFile)
        return {};
    const SaveChoice choice = dialogs_.ChooseFile(
        parts_.Window,
        {.Title = title, .StartPath = QDir(lastFolder_).filePath(name), .Kinds = kinds});
    if (choice.Path.isEmpty())
        return {};
    // The folder is remembered even if the replace question below is then declined.
    lastFolder_ = QFileInfo(choice.Path).absolutePath();
    const QString path = ChosenPath(choice, kinds);
    // The kind is written only after a real choice; otherwise the caller's starting value stays,
    // which is 0 in saveCsv.
    if (kind != nullptr)
        *kind = choice.Kind;
    // The dialog asked about the name it gave, if about any.
    if ((path != choice.Path || !choice.ReplaceAsked) && QFileInfo::exists(path) &&
        dialogs_.Confirm &&
        !dialogs_.Confirm(parts_.Window, QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                             .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

bool PlanSharing::writeWithProgress(const QString& path,
                                    std::function<ExportReport(const ExportProgress&)> write) {
    // The bar runs from 0 to kProgressSteps.
    QProgressDialog progress(QStringLiteral("Сохраняю «%1»…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Отмена"), 0, kProgressSteps, parts_.Window);
    progress.setWindowTitle(QStringLiteral("Сохранение плана"));
    progress.setMinimumWidth(TitleBarWidth(progress));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    // With auto close and auto reset off, reaching the maximum neither hides nor resets the
    // dialog; it closes explicitly once the worker is done.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The worker hands each step to this thread and waits for the answer, so that a cancel takes
    // effect before the next step is written; meanwhile this thread runs its events.
    const ExportProgress step = [&](std::int64_t done, std::int64_t all) {
        bool goOn = false;
        QMetaObject::invokeMethod(
            &progress,
            [&] {
                // For example, done 3 of all 12 gives 250. When all is 0, the divisor becomes 1 so
                // nothing divides by zero.
                progress.setValue(
                    static_cast<int>(done * kProgressSteps / std::max<std::int64_t>(all, 1)));
                // After a cancel the hook is no longer called.
                if (dialogs_.OnProgress && !progress.wasCanceled())
                    dialogs_.OnProgress(progress);
                goOn = !progress.wasCanceled();
            },
            Qt::BlockingQueuedConnection);
        return goOn;
    };
    QFutureWatcher<ExportReport> worker;
    // This loop keeps the thread serving the worker's blocking step calls until the future
    // finishes.
    QEventLoop waiting;
    connect(&worker, &QFutureWatcherBase::finished, &waiting, &QEventLoop::quit);
    // write and step are captured by reference. They outlive the worker because this function does
    // not return before the future finishes.
    worker.setFuture(QtConcurrent::run([&write, &step] { return write(step); }));
    // If the work has already finished, there is nothing to wait for.
    if (!worker.isFinished())
        waiting.exec();
    // What the worker threw is thrown here, for the exception box.
    const ExportReport report = worker.result();
    progress.close();
    reportFailure(path, report);
    // A cancel also gives false, but without an error box, since only Failed shows one.
    return report.Result == ExportResult::Written;
}

void PlanSharing::reportFailure(const QString& path, const ExportReport& report) {
    if (report.Result == ExportResult::Failed)
        ShowErrorBox(parts_.Window, SaveFailureText(path, report.Error), kPlanTitle);
}

bool PlanSharing::saveCsv() {
    // Without setPlan there are no rows, and nothing is asked.
    if (!rows_)
        return false;
    const QList<FileKind> kinds = CsvKinds();
    int kind = 0;
    const QString path = chooseFile(QStringLiteral("Сохранить план в CSV"),
                                    QStringLiteral("план.csv"), kinds, &kind);
    if (path.isEmpty())
        return false;
    // «Все файлы» keeps the separator the desktop's spreadsheets expect.
    const char separator = kinds.value(kind).Separator != 0 ? kinds.value(kind).Separator
                                                            : DefaultCsvSeparator(QLocale());
    const std::int64_t total = rows_->Count();
    // For example, 1,000,001 rows ask first, with the size estimated for the chosen separator;
    // with no Confirm callback the file is written without asking.
    if (total > kRowsWithoutQuestion && dialogs_.Confirm) {
        const QString question =
            QStringLiteral("В плане %1 %2: файл займёт около %3. Сохранить?")
                .arg(RussianLocale().toString(total))
                .arg(RussianPlural(total, QStringLiteral("строка"), QStringLiteral("строки"),
                                   QStringLiteral("строк")))
                .arg(SizeText(EstimatedCsvSize(*rows_, separator)));
        if (!dialogs_.Confirm(parts_.Window, question))
            return false;
    }
    // The worker gets copies of the path and the separator and its own share of the rows, so a
    // later setPlan does not pull them away.
    return writeWithProgress(path, [path, separator, rows = rows_](const ExportProgress& progress) {
        return SaveFromWindow(path, [&](QIODevice& device) {
            return WriteWeeksCsv(*rows, device, separator, progress);
        });
    });
}

bool PlanSharing::saveXlsx() {
    if (!rows_)
        return false;
    const QList<FileKind> kinds = {{QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("xlsx")},
                                   {QStringLiteral("Все файлы (*)"), QString()}};
    const QString path =
        chooseFile(QStringLiteral("Сохранить план для Excel"), QStringLiteral("план.xlsx"), kinds);
    if (path.isEmpty())
        return false;
    // The question counts the first (total − leftOut − 1) weeks plus the goal's week. For example,
    // 1,100,000 weeks with 100,000 left out keep 999,999 and the goal. Without Confirm the
    // shortened workbook is written unasked.
    if (const std::int64_t leftOut = XlsxWeeksLeftOut(*rows_); leftOut > 0 && dialogs_.Confirm) {
        const std::int64_t total = rows_->Count();
        const QString question =
            QStringLiteral("В плане %1 %2, а лист Excel вмещает %3 строк: книга сохранит первые "
                           "%4 и неделю цели, без %5. Весь план даёт «Сохранить CSV…». Сохранить "
                           "книгу?")
                .arg(RussianLocale().toString(total))
                .arg(RussianPlural(total, QStringLiteral("неделя"), QStringLiteral("недели"),
                                   QStringLiteral("недель")))
                .arg(RussianLocale().toString(kXlsxMostRows))
                .arg(RussianLocale().toString(total - leftOut - 1))
                .arg(RussianLocale().toString(leftOut));
        if (!dialogs_.Confirm(parts_.Window, question))
            return false;
    }
    // rows_ is set only by setPlan, which also sets shown_, so *shown_ is filled here. The inputs
    // text and otherAnswers are taken now on this thread, and only copies go to the worker.
    return writeWithProgress(path, [path, rows = rows_, shown = *shown_, plan = plan_,
                                    inputs = parts_.InputsLine->text(),
                                    more = otherAnswers()](const ExportProgress& progress) {
        // plan may be null, which counts as a plan without events.
        const bool events = plan && plan->HasEvents();
        // Without events the workbook's answers are the plain plan's tables, made here on the
        // worker, when a workbook is saved.
        const PlanTables tables = events ? PlanTables{} : MakePlanTables(shown);
        return SaveFromWindow(path, [&](QIODevice& device) {
            // The event pointers point into plan, which the captured shared pointer keeps alive
            // until the write ends.
            return WriteXlsx({.Rows = *rows,
                              .Result = shown,
                              .Tables = tables,
                              .InputsLine = inputs,
                              .Events = events ? &plan->Plan.Events() : nullptr,
                              .EventTables = events ? &plan->Tables : nullptr,
                              .More = more},
                             device, progress);
        });
    });
}

} // namespace vorek
