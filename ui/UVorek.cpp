#include "UVorek.h"

#include "Application.h"
#include "DecimalText.h"
#include "DigitsOnly.h"
#include "FieldReading.h"
#include "MessageBox.h"
#include "PlanWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <optional>
#include <utility>

namespace vorek {

TVorekF::TVorekF(QWidget* parent)
    : QWidget(parent) {
    setupUi(this);
    // A fixed window that can be minimised and closed, but neither resized nor maximised.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    move(192, 107);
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
    std::optional<FieldValues> read;
    try {
        read = ReadFields(texts, State);
    } catch (...) {
        // Any other failure of the reading is reported like a field that does not convert.
    }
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
    const DateParts date = DatePartsOf(baseDay);
    DaysST->setText(IntToStr(baseDay));
    MonthST->setText(IntToStr(date.Month));
    WeekST->setText(IntToStr(date.Week));
    DayST->setText(IntToStr(date.Day));
    AddGoldST->setText(QStringLiteral("Погодь, я уже считаю... (Esc - Прервать)"));

    const SearchOutcome outcome = FindDecWeekGold(State, income, today, factor, baseDay,
                                                  [] { QCoreApplication::processEvents(); });
    switch (outcome) {
    case SearchOutcome::Cancelled:
        AddGoldST->setText(QStringLiteral("У вас не хватило терпения дождаться рассчёта"));
        State.Aborted = false;
        break;
    case SearchOutcome::NoSaving:
        AddGoldST->setText(QStringLiteral("Неделю урезать нельзя"));
        break;
    case SearchOutcome::Found:
        AddGoldST->setText(
            QStringLiteral("Надо: ") + IntToStr(static_cast<std::int32_t>(State.TrialMoney)) +
            QStringLiteral("    Не хватает: ") +
            IntToStr(static_cast<std::int32_t>(State.TrialMoney - State.StartMoney)));
        break;
    }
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

void TVorekF::BitBtn2Click() {
    RunHandler([&] { SumE->setText(QStringLiteral("2147483647")); });
}

void TVorekF::ApplicationEvents1ShortCut(int key, bool&) {
    // The key always goes on to the focused control.
    RunHandler([&] {
        if (key == Qt::Key_Escape)
            CancelSearch();
    });
}

void TVorekF::CancelSearch() {
    if (!State.Counting)
        return;
    State.TrialMoney = State.NeedSum;
    State.Aborted = true;
}

void TVorekF::closeEvent(QCloseEvent* event) {
    // A search still running inside this window's events ends before its next try; the command
    // then returns to the loop, which ends once the window is gone.
    CancelSearch();
    event->accept();
    // The plan belongs to this window: it goes, and the program ends, with it.
    if (plan_ != nullptr)
        plan_->close();
}

} // namespace vorek
