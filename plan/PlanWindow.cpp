#include "plan/PlanWindow.h"

#include "calc/BalancePath.h"
#include "calc/WhatIf.h"
#include "command/PlanTables.h"
#include "command/ResultTexts.h"
#include "plan/AnswerLabel.h"
#include "plan/ByDatePanel.h"
#include "plan/ChartPicture.h"
#include "plan/PlanChart.h"
#include "plan/PlanPage.h"
#include "plan/SmallTable.h"
#include "plan/SplitterHandles.h"
#include "plan/TreasuryPanel.h"
#include "plan/WeekTable.h"
#include "plan/WhatIfStrip.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"
#include "platform/RussianPlural.h"
#include "report/CsvExport.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"
#include "report/XlsxExport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vorek {
namespace {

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

// Holds the plan's parts at the window's size, never smaller than they can be: a QScrollArea that
// resizes its widget itself would make it as high as its lines wrapped at that width would like,
// not as high as they need.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* content) {
        setWidget(content);
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fit();
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            fit();
        return QScrollArea::event(event);
    }

private:
    // The least height the widget's column of parts needs at a width: each part's least height,
    // or for a part whose lines wrap, its height at that width.
    static int LeastHeight(const QWidget* content, int width) {
        const QLayout* layout = content->layout();
        const QMargins margins = layout->contentsMargins();
        const int inner = width - margins.left() - margins.right();
        int height = margins.top() + margins.bottom();
        int parts = 0;
        for (int i = 0; i < layout->count(); ++i) {
            const QWidget* part = layout->itemAt(i)->widget();
            if (part == nullptr || part->isHidden())
                continue;
            height += part->hasHeightForWidth() ? part->heightForWidth(inner)
                                                : part->minimumSizeHint().height();
            ++parts;
        }
        return height + std::max(parts - 1, 0) * layout->spacing();
    }
    void fit() {
        QWidget* content = widget();
        if (content == nullptr)
            return;
        const int width = std::max(viewport()->width(), content->minimumSizeHint().width());
        const int height = std::max(viewport()->height(), LeastHeight(content, width));
        if (content->size() != QSize(width, height))
            content->resize(width, height);
    }
};

// A tab's page that scrolls when the tab is lower than the page.
QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's controls take the focus, and the area scrolls to show them.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QTableWidgetItem* Item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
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
    return RussianLocale().toString(value, 'f', unit == 0 ? 0 : 1) + u' ' +
           QString::fromUtf8(units[unit]);
}

// Wide enough for a window manager to write the whole title, in the window's font made bold,
// beside the window's icon and three buttons, each about as wide as two lines are high.
int TitleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) + 10 * metrics.height();
}

// A save of the window's: a named pipe that nobody reads fails at once rather than freeze it.
ExportReport SaveFromWindow(const QString& path, const ExportWriter& write) {
    return SaveFile(path, write, WithoutReader::Fail);
}

// Names the file once: some reasons, such as a read-only file, name it themselves.
QString SaveFailureText(const QString& path, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(path);
    if (reason.contains(path) || reason.contains(shown))
        return QStringLiteral("Не удалось сохранить план: %1").arg(reason);
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shown, reason);
}

// The CSV kinds: the separator the desktop's spreadsheets expect first, the other one second.
QList<FileKind> CsvKinds() {
    const FileKind semicolon{.Filter = QStringLiteral("CSV, разделитель «;» (*.csv)"),
                             .Suffix = QStringLiteral("csv"),
                             .Separator = ';'};
    const FileKind comma{.Filter = QStringLiteral("CSV, разделитель «,» (*.csv)"),
                         .Suffix = QStringLiteral("csv"),
                         .Separator = ','};
    const FileKind any{QStringLiteral("Все файлы (*)"), QString()};
    if (DefaultCsvSeparator(QLocale()) == ';')
        return {semicolon, comma, any};
    return {comma, semicolon, any};
}

PlanDialogs StandardDialogs() {
    return {
        .ChooseFile = ChooseSaveFile,
        .Confirm =
            [](QWidget* parent, const QString& question) {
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
                QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                                 [&paint](QPrinter* p) { RunHandler([&] { paint(*p); }); });
                preview.exec();
            },
    };
}

} // namespace

PlanWindow::PlanWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dialogs_(StandardDialogs())
    , lastFolder_(QDir::homePath())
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
    connect(saveCsv_, &QPushButton::clicked, this, [this] { RunHandler([&] { saveCsv(); }); });
    connect(saveXlsx_, &QPushButton::clicked, this, [this] { RunHandler([&] { saveXlsx(); }); });

    earlier_->setObjectName(QStringLiteral("EarlierV"));
    treasuryPanel_->setObjectName(QStringLiteral("TreasuryP"));
    byDate_->setObjectName(QStringLiteral("ByDateP"));
    tabs_->setObjectName(QStringLiteral("AnswersT"));
    tabs_->setAccessibleName(QStringLiteral("Ответы плана"));
    tabs_->addTab(Scrolled(treasuryPanel_), QStringLiteral("&Сокровищницы"));
    tabs_->addTab(earlier_, QStringLiteral("&Раньше на недели"));
    tabs_->addTab(Scrolled(byDate_), QStringLiteral("К &дате"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildMenu();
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

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { RunHandler([&] { close(); }); });

    resize(kDefaultSize);
    showPlanActions();
    showInputsLine();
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

void PlanWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PlanM"));
    layout()->setMenuBar(bar);
    QMenu* plan = bar->addMenu(QStringLiteral("&План"));
    const auto add = [&](QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, slot] { RunHandler([&] { slot(this); }); });
        menu->addAction(action);
        addAction(action);
        return action;
    };
    QAction* copy = add(plan, "CopyPictureA", QStringLiteral("&Копировать картинку"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                        [](PlanWindow* w) { w->copyPicture(); });
    QAction* picture = add(plan, "SavePictureA", QStringLiteral("Сохранить &картинку…"), {},
                           [](PlanWindow* w) { w->savePicture(); });
    plan->addSeparator();
    QAction* print = add(plan, "PrintA", QStringLiteral("&Печать…"), QKeySequence::Print,
                         [](PlanWindow* w) { w->print(); });
    QAction* pdf = add(plan, "SavePdfA", QStringLiteral("Сохранить P&DF…"), {},
                       [](PlanWindow* w) { w->savePdf(); });
    plan->addSeparator();
    QAction* csv = add(plan, "SaveCsvA", QStringLiteral("Сохранить &CSV…"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), [](PlanWindow* w) { w->saveCsv(); });
    QAction* xlsx = add(plan, "SaveXlsxA", QStringLiteral("Сохранить для &Excel…"), {},
                        [](PlanWindow* w) { w->saveXlsx(); });
    plan->addSeparator();
    add(plan, "CloseA", QStringLiteral("&Закрыть"), QKeySequence(Qt::Key_Escape),
        [](PlanWindow* w) { w->close(); })
        ->setShortcutContext(Qt::WidgetShortcut);
    planActions_ = {copy, picture, print, pdf, csv, xlsx};
    // The chart's own menu offers its picture.
    chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
    chart_->addAction(copy);
    chart_->addAction(picture);
}

void PlanWindow::showPlanActions() {
    const bool any = calculation_.has_value();
    for (QAction* action : planActions_)
        action->setEnabled(any);
    saveCsv_->setEnabled(any);
    saveXlsx_->setEnabled(any);
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::setDialogs(PlanDialogs dialogs) {
    dialogs_ = std::move(dialogs);
}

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
    showPlanActions();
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

QString PlanWindow::chooseFile(const QString& title, const QString& name,
                               const QList<FileKind>& kinds, int* kind) {
    if (!dialogs_.ChooseFile)
        return {};
    const SaveChoice choice = dialogs_.ChooseFile(
        this, {.Title = title, .StartPath = QDir(lastFolder_).filePath(name), .Kinds = kinds});
    if (choice.Path.isEmpty())
        return {};
    lastFolder_ = QFileInfo(choice.Path).absolutePath();
    const QString path = ChosenPath(choice, kinds);
    if (kind != nullptr)
        *kind = choice.Kind;
    // The dialog asked about the name it gave, if about any.
    if ((path != choice.Path || !choice.ReplaceAsked) && QFileInfo::exists(path) &&
        dialogs_.Confirm &&
        !dialogs_.Confirm(this, QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                    .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

bool PlanWindow::writeWithProgress(
    const QString& path, const std::function<ExportReport(const ExportProgress&)>& write) {
    QProgressDialog progress(QStringLiteral("Сохраняю «%1»…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Отмена"), 0, kProgressSteps, this);
    progress.setWindowTitle(QStringLiteral("Сохранение плана"));
    progress.setMinimumWidth(TitleBarWidth(progress));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const ExportReport report = write([&](std::int64_t done, std::int64_t all) {
        progress.setValue(static_cast<int>(done * kProgressSteps / std::max<std::int64_t>(all, 1)));
        QCoreApplication::processEvents();
        if (dialogs_.OnProgress)
            dialogs_.OnProgress(progress);
        return !progress.wasCanceled();
    });
    progress.close();
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

void PlanWindow::reportFailure(const QString& path, const ExportReport& report) {
    if (report.Result == ExportResult::Failed)
        ShowErrorBox(this, SaveFailureText(path, report.Error), kPlanTitle);
}

bool PlanWindow::saveCsv() {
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
    return writeWithProgress(path, [&](const ExportProgress& progress) {
        return SaveFromWindow(path, [&](QIODevice& device) {
            return WriteWeeksCsv(*rows_, device, separator, progress);
        });
    });
}

bool PlanWindow::saveXlsx() {
    if (!rows_)
        return false;
    const QList<FileKind> kinds = {{QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("xlsx")},
                                   {QStringLiteral("Все файлы (*)"), QString()}};
    const QString path =
        chooseFile(QStringLiteral("Сохранить план для Excel"), QStringLiteral("план.xlsx"), kinds);
    if (path.isEmpty())
        return false;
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
        if (!dialogs_.Confirm(this, question))
            return false;
    }
    return writeWithProgress(path, [&](const ExportProgress& progress) {
        return SaveFromWindow(path, [&](QIODevice& device) {
            return WriteXlsx({*rows_, *shown_, *tables_, inputsLine_->text()}, device, progress);
        });
    });
}

QString PlanWindow::pictureTitle() const {
    if (!shown_)
        return kPlanTitle;
    const Calculation& in = *shown_;
    QString title =
        QStringLiteral("%1%2: сокровищниц %3, доход %4 $ в день, с %5, на счёте %6 $, цель %7 $ "
                       "— наберётся %8")
            .arg(kPlanTitle, whatIf_ ? QStringLiteral(", что если") : QString(),
                 NumberText(in.Treasuries), NumberText(in.Income), DateText(in.Today),
                 NumberText(in.Balance), NumberText(in.Goal), DayText(in.BaseDay, RussianLocale()));
    if (in.Outcome == SearchOutcome::Found)
        title += QStringLiteral("; на неделю раньше — с %1 $").arg(NumberText(in.Answer));
    return title;
}

PlanPage PlanWindow::page() const {
    PlanPage page{.Title = windowTitle(),
                  .InputsLine = inputsLine_->text(),
                  .DrawChart = nullptr,
                  .Tables = {},
                  .Weeks = rows_.get()};
    if (calculation_) {
        page.DrawChart = [this](QPainter& painter, const QRectF& target) {
            const PlanChart::PaperLook paper(*chart_);
            chart_->render(&painter, target, chart_->viewport()->rect());
        };
        page.Tables << earlier_->textTable(QStringLiteral("Раньше на недели"));
        page.Tables << treasuryPanel_->textTables();
        const QString byDate = byDate_->date() ? byDate_->answerText() : QString();
        if (!byDate.isEmpty()) {
            TextTable table;
            table.Title = QStringLiteral("К дате");
            table.Notes = {byDate};
            page.Tables << table;
        }
    }
    return page;
}

bool PlanWindow::savePdf() {
    if (!calculation_)
        return false;
    const QString path =
        chooseFile(QStringLiteral("Сохранить план в PDF"), QStringLiteral("план.pdf"),
                   {{QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
                    {QStringLiteral("Все файлы (*)"), QString()}});
    if (path.isEmpty())
        return false;
    const ExportReport report =
        SaveFromWindow(path, [this](QIODevice& device) { return WritePlanPdf(page(), device); });
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

void PlanWindow::print() {
    if (!calculation_ || !dialogs_.Print)
        return;
    dialogs_.Print(this, [this](QPrinter& printer) {
        printer.setDocName(windowTitle());
        PaintPlanPage(printer, page());
    });
}

void PlanWindow::copyPicture() {
    if (!calculation_)
        return;
    const PlanChart::PaperLook paper(*chart_);
    QApplication::clipboard()->setImage(ChartImage(*chart_, pictureTitle()));
}

bool PlanWindow::savePicture() {
    if (!calculation_)
        return false;
    const QString path = chooseFile(QStringLiteral("Сохранить график"), QStringLiteral("план.png"),
                                    {{.Filter = QStringLiteral("Картинка PNG (*.png)"),
                                      .Suffix = QStringLiteral("png"),
                                      .Named = PictureSuffixes()},
                                     {.Filter = QStringLiteral("Рисунок SVG (*.svg)"),
                                      .Suffix = QStringLiteral("svg"),
                                      .Named = PictureSuffixes()}});
    if (path.isEmpty())
        return false;
    const ExportReport report = SaveFromWindow(path, [&](QIODevice& device) {
        const PlanChart::PaperLook paper(*chart_);
        return WriteChartPicture(*chart_, pictureTitle(), PictureFormat(path), device);
    });
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

} // namespace vorek
