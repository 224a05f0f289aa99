#include "plan/PlanWindow.h"

#include "plan/AnswerLabel.h"
#include "plan/PlanLayout.h"
#include "plan/SmallTable.h"
#include "plan/SplitterHandles.h"
#include "plan/chart/PlanChart.h"
#include "plan/decide/ByDatePanel.h"
#include "plan/decide/TreasuryPanel.h"
#include "plan/decide/WhatIfStrip.h"
#include "plan/scenarios/EventsPanel.h"
#include "plan/scenarios/ScenariosPanel.h"
#include "plan/scenarios/ShownPlan.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace vorek {
namespace {

constexpr QSize kDefaultSize(1040, 760);
constexpr QSize kChartLeastSize(320, 200);
// Between the main window's frame and the plan's.
constexpr int kGapBesideMain = 8;

} // namespace

PlanWindow::PlanWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , inputsLine_(new AnswerLabel(QStringLiteral("InputsL"), QStringLiteral("Данные плана")))
    , strip_(new WhatIfStrip)
    , chart_(new PlanChart)
    , logScale_(new QCheckBox(QStringLiteral("Логарифмическая шкала баланса")))
    , weeks_(new WeekTable)
    , weeksHint_(new QLabel(kCopyHint))
    , saveCsv_(new QPushButton(QStringLiteral("Сохранить CSV…")))
    , saveXlsx_(new QPushButton(QStringLiteral("Сохранить для Excel…")))
    , earlier_(new SmallTable(QStringLiteral("Раньше на недели"),
                              {QStringLiteral("Недель"), QStringLiteral("Дата цели"),
                               QStringLiteral("Надо"), QStringLiteral("Не хватает")}))
    , treasuryPanel_(new TreasuryPanel)
    , byDate_(new ByDatePanel)
    , events_(new EventsPanel)
    , scenarioPanel_(new ScenariosPanel)
    , tabs_(new QTabWidget) {
    setWindowTitle(kPlanTitle);
    setObjectName(QStringLiteral("PlanF"));
    nameParts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PlanM"));
    layout->setMenuBar(bar);
    sharing_ = new PlanSharing(
        {.Window = this,
         .Chart = chart_,
         .InputsLine = inputsLine_,
         .Earlier = earlier_,
         .Treasuries = treasuryPanel_,
         .ByDate = byDate_,
         .Events = events_,
         .Scenarios = scenarioPanel_,
         .SaveCsv = saveCsv_,
         .SaveXlsx = saveXlsx_,
         .HeldScenarios = [this] { return scenarios_.toSave(); },
         .TakeScenarios =
             [this](const std::vector<Scenario>& scenarios) { return takeScenarios(scenarios); }},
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
    events_->setObjectName(QStringLiteral("EventsP"));
    scenarioPanel_->setObjectName(QStringLiteral("ScenariosP"));
    // The events of the scenario shown, and below them the scenarios side by side, where
    // another is chosen: one tab, so that the tabs' row holds them all beside the chart.
    auto* scenarioPage = new QWidget;
    scenarioPage->setObjectName(QStringLiteral("EventsPage"));
    auto* scenarioLayout = new QVBoxLayout(scenarioPage);
    scenarioLayout->setContentsMargins(0, 0, 0, 0);
    scenarioLayout->addWidget(events_, 1);
    scenarioLayout->addWidget(Section(QStringLiteral("Сценарии"), scenarioPanel_), 1);
    tabs_->addTab(Scrolled(scenarioPage), QStringLiteral("Со&бытия"));
    // Where the tabs are more than their row holds (a narrow plan), its arrows scroll it; the
    // keys, as ever, go from tab to tab, so that the arrows are no Tab stops.
    for (QWidget* arrow : tabs_->tabBar()->findChildren<QToolButton*>())
        arrow->setFocusPolicy(Qt::NoFocus);
    connectScenarios();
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
    weeksHint_->setObjectName(QStringLiteral("WeeksHintL"));
    weeksHint_->setWordWrap(true);
    saveLayout->addWidget(weeksHint_, 1);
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
