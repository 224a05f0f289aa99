#include "UVorek.h"

#include "Application.h"
#include "DigitsOnly.h"
#include "EnterClicks.h"
#include "FieldReading.h"
#include "Fonts.h"
#include "MessageBox.h"
#include "Placement.h"
#include "PlanWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <utility>

namespace vorek {
namespace {

// Shrinks the label's font until its text fits inside the frame with a pixel to spare on either
// side, down to kSmallestResultPixelSize.
void FitFont(QLabel* label) {
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    int size = kFontPixelSize;
    while (size > kSmallestResultPixelSize &&
           QFontMetrics(ControlFont(size)).horizontalAdvance(label->text()) > room)
        --size;
    label->setFont(ControlFont(size));
}

} // namespace

TVorekF::TVorekF(QWidget* parent)
    : QWidget(parent) {
    setupUi(this);
    // A fixed window that can be minimised and closed, but neither resized nor maximised.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    GiveFixedLook(VorekP);
    for (QWidget* control : VorekP->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != ApplicationEvents1)
            GiveFixedLook(control);
    MakeEnterClick(DaysB);
    MakeEnterClick(BitBtn2);
    // The designed place, unless the window would leave the screen there (a large scale factor
    // on a small screen).
    const QRect designed(QPoint(192, 107), frameGeometry().size());
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect available =
        screen ? screen->availableGeometry() : QRect(designed.topLeft(), designed.size());
    // Scaled, the screen's size in pixels of the window is rounded to whole ones, possibly up:
    // one pixel less is sure to be on the screen.
    if (screen && screen->devicePixelRatio() != 1.0)
        available.adjust(0, 0, -1, -1);
    move(PlaceOnScreen(designed, available));
    ShowResults({});
    DaysB->setFocus();
    SetUpPlan();
    emit OnCreate();
}

void TVorekF::FormCreate() {
    RunHandler([&] {
        State.Counting = false;
        State.Aborted = false;
        for (QLineEdit* edit : {RampartsE, DayMoneyE, DayE, MoneyE, SumE})
            MakeDigitsOnly(edit);
    });
}

void TVorekF::DaysBClick() {
    RunHandler([&] { Calculate(); });
}

void TVorekF::Calculate() {
    // The button stays live while the search pumps events; one search at a time.
    if (State.Counting)
        return;

    FieldTexts texts{.RampartsE = RampartsE->text(),
                     .DayMoneyE = DayMoneyE->text(),
                     .MonthE = MonthE->text(),
                     .WeekE = WeekE->text(),
                     .DayE = DayE->text(),
                     .MoneyE = MoneyE->text(),
                     .SumE = SumE->text()};
    const std::optional<FieldValues> read = ReadFields(texts, State);
    // The zero fields rewritten to "1" show so, also when a later field failed. Only a changed
    // text is set, so that an edit keeps its cursor and undo history otherwise.
    for (const auto& [edit, text] :
         {std::pair{DayMoneyE, &texts.DayMoneyE}, std::pair{MonthE, &texts.MonthE},
          std::pair{WeekE, &texts.WeekE}, std::pair{DayE, &texts.DayE}})
        if (edit->text() != *text)
            edit->setText(*text);
    if (!read) {
        ShowErrorBox(this, QStringLiteral("Необходимо заполнить все поля"),
                     QStringLiteral("Внимание!"));
        emit CalculationFailed();
        return;
    }
    const Money income = read->DayIncome;
    const DayNumber today = read->Today;
    const double factor = read->WeekFactor;
    const Money balance = State.StartMoney;
    const Money goal = State.NeedSum;

    const DayNumber baseDay = ReachDay(income, State.StartMoney, State.NeedSum, today, factor);
    ShowResults(MakeResultTexts(baseDay, std::nullopt, State));
    const SearchOutcome outcome = FindDecWeekGold(State, income, today, factor, baseDay,
                                                  [] { QCoreApplication::processEvents(); });
    ShowResults(MakeResultTexts(baseDay, outcome, State));
    if (outcome == SearchOutcome::Cancelled)
        State.Aborted = false;
    emit Calculated({.Treasuries = read->Treasuries,
                     .WeekFactor = factor,
                     .Income = income,
                     .Today = today,
                     .Balance = balance,
                     .Goal = goal,
                     .BaseDay = baseDay,
                     .Outcome = outcome,
                     .Answer = State.TrialMoney});
}

void TVorekF::ShowResults(const ResultTexts& texts) {
    for (const auto& [label, text] :
         {std::pair{DaysST, &texts.DaysST}, std::pair{MonthST, &texts.MonthST},
          std::pair{WeekST, &texts.WeekST}, std::pair{DayST, &texts.DayST},
          std::pair{AddGoldST, &texts.AddGoldST}}) {
        label->setText(*text);
        FitFont(label);
        label->setToolTip(text->isEmpty() ? kPlanHint : *text + u'\n' + kPlanHint);
    }
}

void TVorekF::BitBtn2Click() {
    RunHandler([&] { SumE->setText(QStringLiteral("2147483647")); });
}

void TVorekF::ApplicationEvents1ShortCut(int key, bool&) {
    // The key always goes on to the focused control.
    RunHandler([&] {
        if (key == Qt::Key_Escape)
            RequestCancel(State);
    });
}

void TVorekF::closeEvent(QCloseEvent* event) {
    // A search still running inside this window's events ends before its next try; the command
    // then returns to the loop, which ends once the window is gone.
    RequestCancel(State);
    event->accept();
    // The plan belongs to this window: it goes, and the program ends, with it.
    if (plan_ != nullptr)
        plan_->close();
}

} // namespace vorek
