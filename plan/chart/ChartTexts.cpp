#include "plan/chart/ChartTexts.h"

#include "report/PlanTexts.h"

#include <QStringList>

namespace vorek {

QString BalanceName(const BalancePath& path) {
    return QStringLiteral("С %1 на счёте").arg(NumberText(path.BalanceOn(path.FirstDay())));
}

QString ReachedTodayText(const BalancePath& path, Money goal, const QString& between) {
    return QStringLiteral("Цель уже достигнута%1на счёте %2 $, цель %3 $")
        .arg(between, NumberText(path.BalanceOn(path.FirstDay())), NumberText(goal));
}

ChartWords DescribeChart(const ChartLines& lines) {
    const DayNumber first = lines.Typed.FirstDay();
    const DayNumber reach = lines.Typed.GoalDay();
    QString title = QStringLiteral("Цель %1 $ — %2").arg(NumberText(lines.Goal), DateText(reach));
    QString description =
        QStringLiteral("Баланс от %1 $ до %2 $ на дату %3, цель %4 $")
            .arg(NumberText(lines.Typed.BalanceOn(first)), NumberText(lines.Typed.BalanceOn(reach)),
                 DayText(reach), NumberText(lines.Goal));
    if (lines.Earlier != nullptr) {
        const DayNumber day = lines.Earlier->GoalDay();
        const QString balance = NumberText(lines.Earlier->BalanceOn(first));
        title += QStringLiteral(", с %1 $ на счёте — %2").arg(balance, DateText(day));
        description +=
            QStringLiteral("; с %1 $ на счёте цель на дату %2").arg(balance, DayText(day));
    }
    // The main window's line has no room in the legend beside a what-if's: the title names it.
    if (lines.Reference != nullptr) {
        title += QStringLiteral("<br>Серая линия — главное окно: цель %1")
                     .arg(DateText(lines.Reference->GoalDay()));
        description += QStringLiteral("; в главном окне с %1 $ на счёте цель на дату %2")
                           .arg(NumberText(lines.Reference->BalanceOn(first)),
                                DayText(lines.Reference->GoalDay()));
    }
    QStringList notes;
    for (const BalancePath* path : {&lines.Typed, lines.Earlier}) {
        const Balance final = path != nullptr ? path->BalanceOn(path->GoalDay()) : 0;
        if (lines.CutAt && static_cast<double>(final) > *lines.CutAt)
            notes << QStringLiteral("скачок до %1 $ на дату %2 выше края графика")
                         .arg(NumberText(final), DateText(path->GoalDay()));
    }
    if (lines.Logarithmic && lines.Typed.BalanceOn(first) == 0)
        notes << QStringLiteral("0 $ на логарифмической шкале нет: линия начинается с %1")
                     .arg(DateText(first + 1));
    // Each note on a line of its own under the title.
    for (const QString& note : notes) {
        title += QStringLiteral("<br>") + note[0].toUpper() + note.mid(1);
        description += QStringLiteral("; ") + note;
    }
    return {title, description};
}

} // namespace vorek
