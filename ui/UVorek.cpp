#include "UVorek.h"

#include "Application.h"
#include "DecimalText.h"
#include "DigitsOnly.h"
#include "MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>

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

    const auto read = [](const QLineEdit* edit) { return StrToInt(edit->text()); };
    const auto oneForZero = [&](QLineEdit* edit) {
        if (read(edit) == 0)
            edit->setText(QStringLiteral("1"));
    };

    double factor = 1;
    Money income = 1;
    DayNumber today = 1;
    try {
        factor = WeekFactor(read(RampartsE));
        oneForZero(DayMoneyE);
        income = static_cast<Money>(read(DayMoneyE));
        State.StartMoney = static_cast<Money>(read(MoneyE));
        oneForZero(MonthE);
        oneForZero(WeekE);
        oneForZero(DayE);
        today = DayIndexOf(read(MonthE), read(WeekE), read(DayE));
        State.NeedSum = static_cast<Money>(read(SumE));
    } catch (...) {
        ShowErrorBox(this, QStringLiteral("Необходимо заполнить все поля"),
                     QStringLiteral("Внимание!"));
        return;
    }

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
}

} // namespace vorek
