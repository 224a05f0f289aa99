#include "plan/PlanWindow.h"

#include "calc/BalancePath.h"
#include "calc/WhatIf.h"
#include "command/ResultTexts.h"
#include "plan/AnswerLabel.h"
#include "plan/PlanLayout.h"
#include "plan/SmallTable.h"
#include "plan/SplitterHandles.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/share/PlanSharing.h"
#include "plan/weeks/WeekTable.h"
#include "platform/Application.h"
#include "platform/Placement.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace vorek {
namespace {

constexpr QSize kDefaultSize(1040, 760);
constexpr QSize kChartLeastSize(320, 200);
// Between the main window's frame and the plan's.
constexpr int kGapBesideMain = 8;

QTableWidgetItem* Item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

PlanWindow::PlanWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , inputsLine_(new AnswerLabel(QStringLiteral("InputsL"), QStringLiteral("Данные плана")))
    , strip_(new WhatIfStrip)
    , chart_(new PlanChart)
    , logScale_(new QCheckBox(QStringLiteral("Логарифмическая шкала баланса")))
    , weeks_(new WeekTable)
    , saveCsv_(new QPushButton(QStringLiteral("Сохранить CSV…")))
    , saveXlsx_(new QPushButton(QStringLiteral("Сохранить для Excel…")))
    , earlier_(new SmallTable(QStringLiteral("Раньше на недели"),
                              {QStringLiteral("Недель"), QStringLiteral("Дата цели"),
                               QStringLiteral("Надо"), QStringLiteral("Не хватает")}))
    , treasuryPanel_(new TreasuryPanel)
    , byDate_(new ByDatePanel)
    , tabs_(new QTabWidget) {
    setWindowTitle(kPlanTitle);
    setObjectName(QStringLiteral("PlanF"));
    nameParts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PlanM"));
    layout->setMenuBar(bar);
    sharing_ = new PlanSharing({.Window = this,
                                .Chart = chart_,
                                .InputsLine = inputsLine_,
                                .Earlier = earlier_,
                                .Treasuries = treasuryPanel_,
                                .ByDate = byDate_,
                                .SaveCsv = saveCsv_,
                                .SaveXlsx = saveXlsx_},
                               bar);
    // Everything below the menu scrolls when the window is lower or narrower than the parts
    // need (a small screen at a large scale factor); otherwise the parts fill the window.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(inputsLine_);
    contentLayout->addWidget(strip_);
    contentLayout->addWidget(buildParts(), 1);
    scroll_ = new FittingScrollArea(content);
    scroll_->setObjectName(QStringLiteral("PlanS"));
    layout->addWidget(scroll_, 1);
    setTabOrders();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { RunHandler([&] { close(); }); });

    resize(kDefaultSize);
    showInputsLine();
}

void PlanWindow::nameParts() {
    connect(strip_, &WhatIfStrip::valuesChanged, this,
            [this] { RunHandler([&] { showWhatIf(); }); });
    connect(strip_, &WhatIfStrip::transferRequested, this, &PlanWindow::transferRequested);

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
    saveXlsx_->setObjectName(QStringLiteral("SaveXlsxB"));

    earlier_->setObjectName(QStringLiteral("EarlierV"));
    treasuryPanel_->setObjectName(QStringLiteral("TreasuryP"));
    byDate_->setObjectName(QStringLiteral("ByDateP"));
    tabs_->setObjectName(QStringLiteral("AnswersT"));
    tabs_->setAccessibleName(QStringLiteral("Ответы плана"));
    tabs_->addTab(Scrolled(treasuryPanel_), QStringLiteral("&Сокровищницы"));
    tabs_->addTab(earlier_, QStringLiteral("&Раньше на недели"));
    tabs_->addTab(Scrolled(byDate_), QStringLiteral("К &дате"));
}

void PlanWindow::setTabOrders() {
    QWidget* previous = inputsLine_;
    for (QWidget* stop : strip_->tabStops()) {
        setTabOrder(previous, stop);
        previous = stop;
    }
    setTabOrder(previous, chart_);
    setTabOrder(chart_, logScale_);
    setTabOrder(logScale_, tabs_);
    setTabOrder(tabs_, weeks_->view());
    setTabOrder(weeks_->view(), saveCsv_);
    setTabOrder(saveCsv_, saveXlsx_);
}

QWidget* PlanWindow::buildParts() {
    auto* saveRow = new QWidget;
    auto* saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    auto* copyHint = new QLabel(QStringLiteral("Ctrl+C копирует выделенные строки"));
    copyHint->setWordWrap(true);
    saveLayout->addWidget(copyHint, 1);
    saveLayout->addWidget(saveCsv_);
    saveLayout->addWidget(saveXlsx_);
    weeksSection_ = Section(QStringLiteral("По неделям"), weeks_, saveRow);

    // The chart beside the answers' tabs, the weeks below both.
    upper_ = MakeSplitter(Qt::Horizontal);
    upper_->addWidget(Section(QStringLiteral("График"), chart_, logScale_));
    upper_->addWidget(tabs_);
    NameHandle(upper_, 1, QStringLiteral("Граница между графиком и ответами"));
    upper_->setStretchFactor(0, 3);
    upper_->setStretchFactor(1, 2);
    upper_->setChildrenCollapsible(false);
    upper_->setSizes({600, 440});

    parts_ = MakeSplitter(Qt::Vertical);
    parts_->addWidget(upper_);
    parts_->addWidget(weeksSection_);
    NameHandle(parts_, 1, QStringLiteral("Граница между графиком и таблицей «По неделям»"));
    parts_->setChildrenCollapsible(false);
    parts_->setStretchFactor(0, 3);
    parts_->setStretchFactor(1, 2);
    parts_->setSizes({470, 270});
    return parts_;
}

void PlanWindow::arrangeParts(bool stacked) {
    if (stacked == stacked_)
        return;
    stacked_ = stacked;
    QWidget* focus = QApplication::focusWidget();
    if (stacked) {
        wideSizes_ = parts_->sizes();
        upper_->setOrientation(Qt::Vertical);
        tabs_->addTab(weeksSection_, QStringLiteral("По &неделям"));
    } else {
        tabs_->removeTab(tabs_->indexOf(weeksSection_));
        parts_->addWidget(weeksSection_);
        weeksSection_->show();
        upper_->setOrientation(Qt::Horizontal);
        parts_->setSizes(wideSizes_);
    }
    // The layout above takes the new arrangement's least sizes now, not once its turn comes:
    // placing the plan measures them at once.
    parts_->updateGeometry();
    // The tab order of the weeks: after the answers' tabs, wherever they stand.
    setTabOrder(tabs_, weeks_->view());
    setTabOrder(weeks_->view(), saveCsv_);
    setTabOrder(saveCsv_, saveXlsx_);
    if (focus != nullptr && focus->isVisible())
        focus->setFocus();
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunHandler([&] { arrangeParts(event->size().width() < kSideBySideWidth); });
}

void PlanWindow::showPlan(const Calculation& calculation) {
    calculation_ = calculation;
    failedSince_ = false;
    mainPath_ =
        std::make_shared<BalancePath>(calculation.Income, calculation.Balance, calculation.Goal,
                                      calculation.Today, calculation.WeekFactor);
    strip_->setBase(ValuesOf(calculation));
    showParts(calculation);
}

void PlanWindow::showWhatIf() {
    if (!calculation_)
        return;
    const Calculation whatIf = WhatIfCalculation(calculation_->Today, strip_->values());
    // The same values give the main window's own calculation, a cancelled search included.
    showParts(ValuesOf(whatIf) == ValuesOf(*calculation_) ? *calculation_ : whatIf);
}

void PlanWindow::showParts(const Calculation& shown) {
    shown_ = shown;
    whatIf_ = ValuesOf(shown) != ValuesOf(*calculation_);
    path_ = whatIf_ ? std::make_shared<BalancePath>(shown.Income, shown.Balance, shown.Goal,
                                                    shown.Today, shown.WeekFactor)
                    : mainPath_;
    tables_ = MakePlanTables(shown);
    rows_ = std::make_shared<WeekRows>(path_);
    weeks_->setRows(rows_);
    weeks_->view()->setAccessibleDescription(
        QStringLiteral("Недель: %1; цель на последней").arg(rows_->Count()));
    chart_->setPlan(path_, fillEarlier(), shown.Goal, whatIf_ ? mainPath_ : nullptr);
    treasuryPanel_->showCalculation(shown, *tables_);
    byDate_->showCalculation(shown);
    sharing_->setPlan(shown, whatIf_, rows_, *tables_);
    showInputsLine();
    emit planShown(shown);
}

void PlanWindow::markFailed() {
    failedSince_ = true;
    showInputsLine();
}

void PlanWindow::showInputsLine() {
    if (!shown_) {
        inputsLine_->setAnswer(QStringLiteral(
            "Плана ещё нет: введите данные в главном окне и нажмите «Ну и сколько дней нам "
            "копать?»."));
        setWindowTitle(kPlanTitle);
        return;
    }
    const Calculation& in = *shown_;
    const Calculation& main = *calculation_;
    // A value of the what-if that differs from the main window's says so.
    const auto value = [](auto shown, auto inMain, const QString& unit = QString()) {
        const QString text = QString::number(shown) + unit;
        return shown == inMain
                   ? text
                   : QStringLiteral("%1 вместо %2").arg(text, QString::number(inMain) + unit);
    };
    const QString dollars = QStringLiteral(" $");
    QString line =
        QStringLiteral("Сокровищниц: %1;  доход: %2 в день;  дата: %3;  на счёте: %4;  надо: %5  "
                       "→  цель: %6")
            .arg(value(in.Treasuries, main.Treasuries), value(in.Income, main.Income, dollars),
                 DayText(in.Today), value(in.Balance, main.Balance, dollars),
                 value(in.Goal, main.Goal, dollars),
                 in.BaseDay == main.BaseDay ? DayText(in.BaseDay)
                                            : QStringLiteral("%1 вместо %2")
                                                  .arg(DayText(in.BaseDay), DayText(main.BaseDay)));
    if (whatIf_)
        line = QStringLiteral("Что если: ") + line[0].toLower() + line.mid(1);
    if (failedSince_)
        line = QStringLiteral("По прежним данным (последний расчёт не удался: поля заполнены "
                              "неверно). ") +
               line;
    inputsLine_->setAnswer(line);
    setWindowTitle(kPlanTitle +
                   (whatIf_ ? QStringLiteral(" — что если: цель ") : QStringLiteral(" — цель ")) +
                   DateText(in.BaseDay));
}

std::shared_ptr<const BalancePath> PlanWindow::fillEarlier() {
    const Calculation& in = *shown_;
    const auto fit = qScopeGuard([this] { earlier_->fitColumns(); });
    earlier_->setRowCount(0);
    const std::vector<EarlierRow>& rows = tables_->Earlier;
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
    const QRect keep = keepInSight.isEmpty() && beside != nullptr ? beside->rect() : keepInSight;
    const auto placeAtLeast = [&](const QSize& floor) {
        return PlaceBeside({
            .Available = available,
            .Main =
                beside != nullptr ? beside->frameGeometry() : QRect(available.topLeft(), QSize()),
            .KeepInSight = beside != nullptr
                               ? QRect(beside->mapToGlobal(keep.topLeft()), keep.size())
                               : QRect(),
            .Wanted = kDefaultSize.expandedTo(floor) + around,
            .Least = kLeastSize.expandedTo(floor) + around,
            .Floor = floor + around,
            .Gap = kGapBesideMain,
        });
    };
    QSize floor = minimumSizeHint().expandedTo(minimumSize());
    QRect placed = placeAtLeast(floor);
    // The parts arranged as that width arranges them; where they need more width than it gives,
    // the plan is placed again at least that wide, so that it never scrolls sideways: it scrolls
    // up and down instead.
    arrangeParts(placed.width() - around.width() < kSideBySideWidth);
    const int least = scroll_->widget()->minimumSizeHint().width() +
                      scroll_->verticalScrollBar()->sizeHint().width();
    if (placed.width() - around.width() < least) {
        floor.setWidth(least);
        placed = placeAtLeast(floor);
    }
    resize(placed.size() - around);
    move(placed.topLeft());
    placedFrame_ = placed;
}

} // namespace vorek
