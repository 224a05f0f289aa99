/*
 * Answers the «К дате» question. Three digit fields make a day number, and each edit recomputes
 * the answer label from the stored plan through AnswerByDate. The plan arrives through showPlan or
 * showCalculation and is kept by value, so later edits answer against that copy until the next one
 * arrives. The text goes through four cases in order: no plan, a part still empty, parts that make
 * no date, and the answer itself. The answer gives the balance on that day and the least balance,
 * income and treasuries that would each alone reach the goal by it.
 */
#include "plan/decide/ByDatePanel.h"

#include "calc/Decide.h"
#include "calc/PlanAnswers.h"
#include "command/EventTexts.h"
#include "command/Scenario.h"
#include "plan/AnswerLabel.h"
#include "platform/Application.h"
#include "platform/DecimalText.h"
#include "platform/DigitsOnly.h"
#include "platform/Placement.h"
#include "platform/RussianPlural.h"
#include "report/PlanTexts.h"
#include "report/WeekRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace vorek {
namespace {

QLineEdit* DatePart(const char* name, const QString& placeholder, const QString& accessible) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(accessible);
    // Ten characters hold every part up to 2 147 483 647, the largest the message below accepts. A
    // larger ten-digit number is left for date() to refuse.
    edit->setMaxLength(10);
    // The width fits ten zeros plus 12 pixels, so the longest allowed part shows whole.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    MakeDigitsOnly(edit);
    return edit;
}

// An amount as NumberText writes it, followed by a dollar sign, as in «330 $».
QString Dollars(std::uint64_t amount) {
    return QStringLiteral("%1 $").arg(NumberText(amount));
}

} // namespace

ByDatePanel::ByDatePanel(QWidget* parent)
    : QWidget(parent)
    , month_(DatePart("ByMonthE", QStringLiteral("месяц"), QStringLiteral("К дате: месяц")))
    , week_(DatePart("ByWeekE", QStringLiteral("неделя"), QStringLiteral("К дате: неделя")))
    , day_(DatePart("ByDayE", QStringLiteral("день"), QStringLiteral("К дате: день")))
    , answer_(new AnswerLabel(QStringLiteral("ByDateL"), QStringLiteral("Ответ к дате"))) {
    answer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Дата, m/w/d:"));
    label->setBuddy(month_);
    row->addWidget(label);
    row->addWidget(month_);
    row->addWidget(new QLabel(QStringLiteral("/")));
    row->addWidget(week_);
    row->addWidget(new QLabel(QStringLiteral("/")));
    row->addWidget(day_);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(answer_, 1);
    // Every part reacts to its edits alike, since the answer needs all three.
    for (QLineEdit* edit : {month_, week_, day_})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            RunHandler([&] {
                showAnswer();
                // The answer the user asked for, in sight.
                if (date())
                    BringIntoSight(answer_);
                emit dateChanged();
            });
        });
    // Filled once here, so the label reads «Плана ещё нет.» before any plan arrives.
    showAnswer();
}

void ByDatePanel::showPlan(const SavingsPlan& plan) {
    // Copied into an optional, which is what makes the «no plan» case of showAnswer reachable only
    // before the first call.
    plan_ = plan;
    showAnswer();
}

void ByDatePanel::showCalculation(const Calculation& calculation) {
    // Built from the calculation's inputs with an empty list of events, then answered like any
    // plan.
    showPlan(SavingsPlan(InputsOf(calculation), std::vector<Event>{}));
}

QString ByDatePanel::answerText() const {
    return answer_->text();
}

// Reads month, week and day in that order and stops at the first part that fails. Each part of 0
// counts as 1, so 0/0/0 gives DayIndexOf(1, 1, 1), the same day as 1/1/1.
std::optional<DayNumber> ByDatePanel::date() const {
    std::array<std::int32_t, 3> parts{};
    const std::array<const QLineEdit*, 3> edits = {month_, week_, day_};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i]->text().isEmpty())
            return std::nullopt;
        try {
            // Text that StrToInt refuses gives no date rather than letting the exception out of
            // the handler.
            parts[i] = StrToInt(edits[i]->text());
        } catch (const EConvertError&) {
            return std::nullopt;
        }
        if (parts[i] == 0)
            parts[i] = 1;
    }
    return DayIndexOf(parts[0], parts[1], parts[2]);
}

void ByDatePanel::showAnswer() {
    const std::optional<DayNumber> date = this->date();
    // Kept apart from date(): all three parts typed but no date means a part failed to convert,
    // and that gets its own message instead of the prompt.
    const bool typed =
        !month_->text().isEmpty() && !week_->text().isEmpty() && !day_->text().isEmpty();
    QString text;
    if (!plan_) {
        text = QStringLiteral("Плана ещё нет.");
    } else if (!typed) {
        text = QStringLiteral("Впишите дату: месяц, неделю и день — и план скажет, что будет на "
                              "счёте к этому дню и что нужно, чтобы успеть к нему.");
    } else if (!date) {
        text = QStringLiteral("Такой даты нет: каждая часть — число не больше 2 147 483 647.");
    } else {
        const PlanInputs& in = plan_->Inputs();
        // No answer is read below as a date today or earlier, and the message then names today as
        // the day to go past.
        const std::optional<PlanDateAnswer> answer = AnswerByDate(*plan_, *date);
        const QString when = DayText(*date, RussianLocale());
        if (!answer) {
            text = QStringLiteral("%1 — это сегодня или раньше: впишите день после %2.")
                       .arg(when, DayText(in.Today, RussianLocale()));
        } else {
            QStringList lines;
            // Exactly one of three first lines is shown. With a balance on the date, it shows what
            // is still lacking of the goal; otherwise, if the goal is reached first, it shows that
            // reach day; otherwise it shows the reach text that says why the plan stops before the
            // date.
            if (answer->BalanceOnDate)
                lines << QStringLiteral("На счёте %1: %2 — до цели не хватит %3.")
                             .arg(when, Dollars(*answer->BalanceOnDate),
                                  Dollars(in.Goal - *answer->BalanceOnDate));
            else if (answer->Reach.Reached())
                lines << QStringLiteral("Цель наберётся раньше: %1.")
                             .arg(DayText(answer->Reach.Day, RussianLocale()));
            else
                lines << QStringLiteral("До этой даты план не дойдёт: %1.")
                             .arg(ReachText(answer->Reach, plan_->Events(), std::nullopt,
                                            RussianLocale()));
            lines << QStringLiteral("Чтобы успеть к %1, хватит (каждого по отдельности, при "
                                    "остальных данных как есть):")
                         .arg(DateText(*date));
            // Each remedy is answered alone, with the other inputs unchanged. For example,
            // LeastBalance 500 with Missing 200 reads «на счёте сегодня 500 $ — на 200 $ больше,
            // чем есть»; a Missing of 0 says the balance already suffices.
            lines << (answer->LeastBalance
                          ? QStringLiteral("• на счёте сегодня %1%2")
                                .arg(Dollars(*answer->LeastBalance),
                                     answer->Missing > 0
                                         ? QStringLiteral(" — на %1 больше, чем есть")
                                               .arg(Dollars(answer->Missing))
                                         : QStringLiteral(" — есть и так"))
                          : QStringLiteral("• не хватит никакой суммы на счёте"));
            // LeastIncome 40 against an Income of 30 adds «на 10 $ больше нынешнего». An equal or
            // smaller one says no raise is needed, so the subtraction only runs when it is
            // positive.
            lines << (answer->LeastIncome
                          ? QStringLiteral("• или дохода %1 в день%2")
                                .arg(Dollars(*answer->LeastIncome),
                                     *answer->LeastIncome > in.Income
                                         ? QStringLiteral(" — на %1 больше нынешнего")
                                               .arg(Dollars(*answer->LeastIncome - in.Income))
                                         : QStringLiteral(" — не больше нынешнего"))
                          : QStringLiteral("• не хватит никакого дохода"));
            // After «или» the count takes the genitive: 1 сокровищницы, 2 or 5 сокровищниц.
            lines << (answer->LeastTreasuries
                          ? QStringLiteral("• или %1 %2")
                                .arg(NumberText(*answer->LeastTreasuries))
                                .arg(RussianPlural(
                                    *answer->LeastTreasuries, QStringLiteral("сокровищницы"),
                                    QStringLiteral("сокровищниц"), QStringLiteral("сокровищниц")))
                          : QStringLiteral("• не хватит никакого числа сокровищниц"));
            // One fact per line, which answerText() hands on exactly as shown.
            text = lines.join(u'\n');
        }
    }
    answer_->setAnswer(text);
}

} // namespace vorek
