#include "plan/PlanWindow.h"

#include "calc/BalancePath.h"
#include "calc/WhatIf.h"
#include "command/ResultTexts.h"
#include "plan/CsvExport.h"
#include "plan/PlanChart.h"
#include "plan/PlanTexts.h"
#include "plan/SmallTable.h"
#include "plan/SplitterHandles.h"
#include "plan/WeekRows.h"
#include "plan/WeekTable.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"
#include "platform/RussianPlural.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace vorek {
namespace {

constexpr int kMostWeeksEarlier = 8;
// The treasury counts «Сокровищницы» compares, relative to the count typed.
constexpr int kTreasurySteps[] = {-1, 0, 1, 2, 5};
constexpr QSize kDefaultSize(1040, 760);
constexpr QSize kChartLeastSize(320, 200);
// Between the main window's frame and the plan's.
constexpr int kGapBesideMain = 8;
// The progress dialog counts in thousandths, and shows only for a save that takes this long.
constexpr int kProgressSteps = 1000;
constexpr int kProgressDelayMs = 500;

QGroupBox* Section(const QString& title, QWidget* content, QWidget* below = nullptr) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content, 1);
    if (below != nullptr)
        layout->addWidget(below);
    return box;
}

// The plan's inputs line: its text is also its accessible description, since its name only says
// what it is and screen readers read both.
void ShowInputs(QLabel* line, const QString& text) {
    line->setText(text);
    line->setAccessibleDescription(text);
}

QTableWidgetItem* Item(const QString& text, bool bold = false) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

QString DaysDifference(DayNumber days) {
    if (days == 0)
        return QStringLiteral("так же");
    if (days < 0)
        return QStringLiteral("на %1 дн. раньше").arg(NumberText(-days));
    return QStringLiteral("на %1 дн. позже").arg(NumberText(days));
}

// "49,2 МБ": Qt's own size text keeps the English units.
QString SizeText(std::int64_t bytes) {
    static const char* const units[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    return RussianLocale().toString(value, 'f', unit == 0 ? 0 : 1) + QChar(' ') +
           QString::fromUtf8(units[unit]);
}

// The window manager's frame around a window, as it last reported it.
QMargins FrameMargins(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Wide enough for a window manager to write the whole title, in the window's font made bold,
// beside the window's icon and three buttons, each about as wide as two lines are high.
int TitleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) + 10 * metrics.height();
}

// Names the file once: some reasons, such as a read-only file, name it themselves.
QString SaveFailureText(const QString& path, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(path);
    if (reason.contains(path) || reason.contains(shown))
        return QStringLiteral("Не удалось сохранить план: %1").arg(reason);
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shown, reason);
}

PlanDialogs StandardDialogs() {
    return {
        .ChooseFile = ChooseCsvFile,
        .Confirm =
            [](QWidget* parent, const QString& question) {
                return QMessageBox::question(parent, kPlanTitle, question,
                                             QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) == QMessageBox::Yes;
            },
        .OnProgress = nullptr,
    };
}

} // namespace

PlanWindow::PlanWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(StandardDialogs())
    , lastFolder_(QDir::homePath())
    , inputsLine_(new QLabel)
    , chart_(new PlanChart)
    , logScale_(new QCheckBox(QStringLiteral("Логарифмическая шкала баланса")))
    , weeks_(new WeekTable)
    , saveCsv_(new QPushButton(QStringLiteral("Сохранить CSV…")))
    , earlier_(new SmallTable(QStringLiteral("Раньше на недели"),
                              {QStringLiteral("Недель"), QStringLiteral("Дата цели"),
                               QStringLiteral("Надо"), QStringLiteral("Не хватает")}))
    , treasuries_(new SmallTable(QStringLiteral("Сокровищницы"),
                                 {QStringLiteral("Сокровищниц"), QStringLiteral("Дата цели"),
                                  QStringLiteral("Разница")})) {
    setWindowTitle(kPlanTitle);
    setObjectName(QStringLiteral("PlanF"));

    inputsLine_->setObjectName(QStringLiteral("InputsL"));
    inputsLine_->setWordWrap(true);
    inputsLine_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    inputsLine_->setFocusPolicy(Qt::StrongFocus);
    inputsLine_->setAccessibleName(QStringLiteral("Данные плана"));

    chart_->setObjectName(QStringLiteral("ChartV"));
    chart_->setAccessibleName(QStringLiteral("График"));
    chart_->setMinimumSize(kChartLeastSize);
    logScale_->setObjectName(QStringLiteral("LogScaleC"));
    connect(logScale_, &QCheckBox::toggled, this,
            [this](bool on) { RunHandler([&] { chart_->setLogarithmic(on); }); });

    weeks_->setObjectName(QStringLiteral("WeeksT"));
    weeks_->view()->setObjectName(QStringLiteral("WeeksV"));
    weeks_->view()->setAccessibleName(QStringLiteral("По неделям"));
    saveCsv_->setObjectName(QStringLiteral("SaveCsvB"));
    saveCsv_->setEnabled(false);
    connect(saveCsv_, &QPushButton::clicked, this, [this] { RunHandler([&] { saveCsv(); }); });

    earlier_->setObjectName(QStringLiteral("EarlierV"));
    treasuries_->setObjectName(QStringLiteral("TreasuriesV"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputsLine_);
    layout->addWidget(buildParts(), 1);

    setTabOrder(inputsLine_, chart_);
    setTabOrder(chart_, logScale_);
    setTabOrder(logScale_, weeks_->view());
    setTabOrder(weeks_->view(), saveCsv_);
    setTabOrder(saveCsv_, earlier_);
    setTabOrder(earlier_, treasuries_);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { RunHandler([&] { close(); }); });

    resize(kDefaultSize);
    showInputsLine();
}

QWidget* PlanWindow::buildParts() {
    auto* csvRow = new QWidget;
    auto* csvLayout = new QHBoxLayout(csvRow);
    csvLayout->setContentsMargins(0, 0, 0, 0);
    csvLayout->addWidget(new QLabel(QStringLiteral("Ctrl+C копирует выделенные строки")), 1);
    csvLayout->addWidget(saveCsv_);

    // The chart beside the treasuries, the weeks beside the earlier goals: the two small tables
    // get the height of their rows, the chart and the weeks the rest.
    QSplitter* upper = MakeSplitter(Qt::Horizontal);
    upper->addWidget(Section(QStringLiteral("График"), chart_, logScale_));
    upper->addWidget(Section(QStringLiteral("Сокровищницы"), treasuries_));
    NameHandle(upper, 1, QStringLiteral("Граница между графиком и таблицей «Сокровищницы»"));
    QSplitter* lower = MakeSplitter(Qt::Horizontal);
    lower->addWidget(Section(QStringLiteral("По неделям"), weeks_, csvRow));
    lower->addWidget(Section(QStringLiteral("Раньше на недели"), earlier_));
    NameHandle(lower, 1,
               QStringLiteral("Граница между таблицами «По неделям» и «Раньше на недели»"));
    for (QSplitter* row : {upper, lower}) {
        row->setStretchFactor(0, 3);
        row->setStretchFactor(1, 2);
        row->setChildrenCollapsible(false);
        row->setSizes({600, 440});
    }

    QSplitter* parts = MakeSplitter(Qt::Vertical);
    parts->addWidget(upper);
    parts->addWidget(lower);
    NameHandle(parts, 1, QStringLiteral("Граница между графиком и таблицами по неделям"));
    parts->setChildrenCollapsible(false);
    parts->setSizes({380, 360});
    return parts;
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::setDialogs(PlanDialogs dialogs) {
    dialogs_ = std::move(dialogs);
}

void PlanWindow::showPlan(const Calculation& calculation) {
    calculation_ = calculation;
    failedSince_ = false;
    path_ = std::make_shared<BalancePath>(calculation.Income, calculation.Balance, calculation.Goal,
                                          calculation.Today, calculation.WeekFactor);
    rows_ = std::make_shared<WeekRows>(path_);
    weeks_->setRows(rows_);
    weeks_->view()->setAccessibleDescription(
        QStringLiteral("Недель: %1; цель на последней").arg(rows_->Count()));
    saveCsv_->setEnabled(true);
    chart_->setPlan(path_, fillEarlier(), calculation.Goal);
    fillTreasuries();
    showInputsLine();
}

void PlanWindow::markFailed() {
    failedSince_ = true;
    showInputsLine();
}

void PlanWindow::showInputsLine() {
    if (!calculation_) {
        ShowInputs(
            inputsLine_,
            QStringLiteral(
                "Плана ещё нет: введите данные в главном окне и нажмите «Ну и сколько дней нам "
                "копать?»."));
        setWindowTitle(kPlanTitle);
        return;
    }
    const Calculation& in = *calculation_;
    QString line = QStringLiteral("Сокровищниц: %1;  доход: %2 $ в день;  дата: %3;  на счёте: "
                                  "%4 $;  надо: %5 $  →  цель: %6")
                       .arg(in.Treasuries)
                       .arg(in.Income)
                       .arg(DayText(in.Today))
                       .arg(in.Balance)
                       .arg(in.Goal)
                       .arg(DayText(in.BaseDay));
    if (failedSince_)
        line = QStringLiteral("По прежним данным (последний расчёт не удался: поля заполнены "
                              "неверно). ") +
               line;
    ShowInputs(inputsLine_, line);
    setWindowTitle(kPlanTitle + QStringLiteral(" — цель ") + DateText(in.BaseDay));
}

std::shared_ptr<const BalancePath> PlanWindow::fillEarlier() {
    const Calculation& in = *calculation_;
    const auto fit = qScopeGuard([this] { earlier_->fitColumns(); });
    earlier_->setRowCount(0);
    const std::vector<EarlierRow> rows =
        WeeksEarlier(in.Income, in.Balance, in.Goal, in.Today, in.WeekFactor, kMostWeeksEarlier);
    for (const EarlierRow& row : rows) {
        const int r = earlier_->rowCount();
        earlier_->insertRow(r);
        earlier_->setItem(r, 0, Item(NumberText(row.Weeks)));
        earlier_->setItem(r, 1, Item(DayText(row.TargetDay, RussianLocale())));
        earlier_->setItem(r, 2, Item(NumberText(row.Need)));
        earlier_->setItem(r, 3, Item(NumberText(row.Missing)));
    }
    if (rows.empty())
        earlier_->addNote(kNoSavingText);
    else if (static_cast<int>(rows.size()) < kMostWeeksEarlier)
        earlier_->addNote(QStringLiteral("На %1 нед. раньше не выйти ни с какой суммой на счёте")
                              .arg(rows.size() + 1));

    if (rows.empty())
        return nullptr;
    return std::make_shared<BalancePath>(in.Income, rows.front().Need, in.Goal, in.Today,
                                         in.WeekFactor);
}

void PlanWindow::fillTreasuries() {
    const Calculation& in = *calculation_;
    const auto fit = qScopeGuard([this] { treasuries_->fitColumns(); });
    treasuries_->setRowCount(0);
    const DayNumber reach = path_->GoalDay();
    for (const std::int64_t delta : kTreasurySteps) {
        const std::int64_t count = std::int64_t{in.Treasuries} + delta;
        if (count < 0 || count > std::numeric_limits<std::int32_t>::max())
            continue;
        const DayNumber day = ReachDayWithTreasuries(static_cast<std::int32_t>(count), in.Income,
                                                     in.Balance, in.Goal, in.Today);
        const int r = treasuries_->rowCount();
        treasuries_->insertRow(r);
        const bool typed = delta == 0;
        treasuries_->setItem(
            r, 0,
            Item(typed ? QStringLiteral("%1 (сейчас)").arg(NumberText(count)) : NumberText(count),
                 typed));
        treasuries_->setItem(r, 1, Item(DayText(day, RussianLocale()), typed));
        treasuries_->setItem(r, 2, Item(DaysDifference(day - reach), typed));
    }
    const DayNumber target = reach - 7;
    if (target < in.Today) {
        // A week before the goal lies before today: no count of treasuries can reach it.
        treasuries_->addNote(QStringLiteral("Неделю урезать нельзя: до цели меньше недели"));
        return;
    }
    const std::optional<std::int32_t> least =
        LeastTreasuriesBy(in.Income, in.Balance, in.Goal, in.Today, target);
    treasuries_->addNote(
        least
            ? QStringLiteral("На неделю раньше (к %1) с %2 $ на счёте: от %3 %4")
                  .arg(DateText(target))
                  .arg(in.Balance)
                  .arg(*least)
                  .arg(RussianPlural(*least, QStringLiteral("сокровищницы"),
                                     QStringLiteral("сокровищниц"), QStringLiteral("сокровищниц")))
            : QStringLiteral("На неделю раньше (к %1) с %2 $ на счёте: ни с каким числом "
                             "сокровищниц")
                  .arg(DateText(target))
                  .arg(in.Balance));
}

void PlanWindow::openBeside(const QWidget* beside, const QRect& keepInSight) {
    if (!placedFrame_.isNull() && frameGeometry() != placedFrame_)
        userPlaced_ = true;
    if (!userPlaced_) {
        // Until the window manager has framed the plan, its frame is taken to be the main
        // window's; the plan is placed again once its own is known, if that differs.
        const QMargins guess = beside != nullptr ? FrameMargins(beside) : QMargins();
        if (!frame_ && placedFrame_.isNull())
            WhenPainted(this, [this, guess, keepInSight, main = QPointer<const QWidget>(beside)] {
                RunHandler([&] {
                    frame_ = windowHandle()->frameMargins();
                    if (*frame_ != guess && !userPlaced_ && main != nullptr)
                        place(main, keepInSight, *frame_);
                });
            });
        place(beside, keepInSight, frame_.value_or(guess));
    }
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void PlanWindow::place(const QWidget* beside, const QRect& keepInSight, const QMargins& frame) {
    const QScreen* screen = beside != nullptr ? beside->screen() : this->screen();
    const QRect available = screen->availableGeometry();
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize floor = minimumSizeHint().expandedTo(minimumSize());
    const QRect keep = keepInSight.isEmpty() && beside != nullptr ? beside->rect() : keepInSight;
    const QRect placed = PlaceBeside({
        .Available = available,
        .Main = beside != nullptr ? beside->frameGeometry() : QRect(available.topLeft(), QSize()),
        .KeepInSight =
            beside != nullptr ? QRect(beside->mapToGlobal(keep.topLeft()), keep.size()) : QRect(),
        .Wanted = kDefaultSize.expandedTo(floor) + around,
        .Least = kLeastSize.expandedTo(floor) + around,
        .Floor = floor + around,
        .Gap = kGapBesideMain,
    });
    resize(placed.size() - around);
    move(placed.topLeft());
    placedFrame_ = placed;
}

bool PlanWindow::saveCsv() {
    if (!rows_ || !dialogs_.ChooseFile)
        return false;
    const SaveChoice choice =
        dialogs_.ChooseFile(this, QDir(lastFolder_).filePath(QStringLiteral("план.csv")));
    if (choice.Path.isEmpty())
        return false;
    lastFolder_ = QFileInfo(choice.Path).absolutePath();
    QString path = choice.Path;
    if (choice.CsvFilter && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // The dialog asked about the name it gave, if about any.
    if ((path != choice.Path || !choice.ReplaceAsked) && QFileInfo::exists(path) &&
        dialogs_.Confirm &&
        !dialogs_.Confirm(this, QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                    .arg(QDir::toNativeSeparators(path))))
        return false;
    const char separator = DefaultCsvSeparator(QLocale());
    const std::int64_t total = rows_->Count();
    if (total > kRowsWithoutQuestion && dialogs_.Confirm) {
        const QString question =
            QStringLiteral("В плане %1 %2: файл займёт около %3. Сохранить?")
                .arg(RussianLocale().toString(total))
                .arg(RussianPlural(total, QStringLiteral("строка"), QStringLiteral("строки"),
                                   QStringLiteral("строк")))
                .arg(SizeText(EstimatedCsvSize(*rows_, separator)));
        if (!dialogs_.Confirm(this, question))
            return false;
    }
    QProgressDialog progress(QStringLiteral("Сохраняю «%1»…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Отмена"), 0, kProgressSteps, this);
    progress.setWindowTitle(QStringLiteral("Сохранение плана"));
    progress.setMinimumWidth(TitleBarWidth(progress));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const ExportReport report =
        SaveWeeksCsv(*rows_, path, separator, [&](std::int64_t done, std::int64_t all) {
            progress.setValue(
                static_cast<int>(done * kProgressSteps / std::max<std::int64_t>(all, 1)));
            QCoreApplication::processEvents();
            if (dialogs_.OnProgress)
                dialogs_.OnProgress(progress);
            return !progress.wasCanceled();
        });
    progress.close();
    if (report.Result == ExportResult::Failed)
        ShowErrorBox(this, SaveFailureText(path, report.Error), kPlanTitle);
    return report.Result == ExportResult::Written;
}

} // namespace vorek
