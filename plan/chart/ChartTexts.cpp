/*
 * Builds the chart's words from the outcome of each PlanPath. It gives the names of its lines, the
 * texts shown instead of a chart when the goal is reached or fails on the first day, and
 * DescribeChart's title and screen-reader description. LineEndText turns an outcome's kind into
 * words, and GoalOn and DescribeChart build on it. The title's parts are joined by <br>, and the
 * description gives the same facts joined by "; ".
 */
#include "plan/chart/ChartTexts.h"

#include "command/EventTexts.h"
#include "plan/chart/ChartPoints.h"
#include "platform/RussianPlural.h"
#include "report/PlanTexts.h"

#include <QStringList>

namespace vorek {
namespace {

// The balance typed into the plan's inputs, not the path's balance on any particular day.
QString TypedBalance(const PlanPath& path) {
    return NumberText(path.Plan().Inputs().Balance);
}

// Needs a failure in the outcome. Events().at throws std::out_of_range if its index lies outside
// the plan's events.
QString FailureOf(const PlanPath& path) {
    const EventFailure& failure = *path.Outcome().Failure;
    return FailureText(failure, path.Plan().Events().at(failure.Event), RussianLocale());
}

// «цель на дату 1/4/1 (день 22)», or why it does not come.
QString GoalOn(const PlanPath& path) {
    if (path.Outcome().Reached())
        return QStringLiteral("цель на дату %1").arg(DayText(path.Outcome().Day));
    return QStringLiteral("цель %1").arg(LineEndText(path));
}

} // namespace

QString BalanceName(const PlanPath& path) {
    return QStringLiteral("С %1 на счёте").arg(TypedBalance(path));
}

// The balance shown is the one on the path's first day.
QString ReachedTodayText(const PlanPath& path, Money goal, const QString& between) {
    return QStringLiteral("Цель уже достигнута%1на счёте %2 $, цель %3 $")
        .arg(between, NumberText(path.BalanceOn(path.FirstDay())), NumberText(goal));
}

QString FailsTodayText(const EventFailure& failure, const Event& failed, const QString& between) {
    return QStringLiteral("Цель не наберётся%1%2")
        .arg(between, FailureText(failure, failed, RussianLocale()));
}

QString LineEndText(const PlanPath& path) {
    switch (path.Outcome().Kind) {
    case ReachKind::Reached:
        return DateText(path.Outcome().Day);
    case ReachKind::Impossible:
        return QStringLiteral("не наберётся: ") + FailureOf(path);
    // Never breaks out of the switch to the shared text below.
    case ReachKind::Never:
        break;
    }
    return QStringLiteral("не наберётся никогда");
}

// The title starts from the goal and how the typed line ends, and the description from its balance
// on the first day and on its drawn end. The earlier, main-window and scenario lines are then
// appended, followed by the notes.
ChartWords DescribeChart(const ChartLines& lines) {
    const PlanPath& typed = lines.Typed;
    const DayNumber first = typed.FirstDay();
    const DayNumber end = DrawnEnd(typed);
    QString title =
        QStringLiteral("Цель %1 $ — %2").arg(NumberText(lines.Goal), LineEndText(typed));
    QString description =
        QStringLiteral("Баланс от %1 $ до %2 $ на дату %3, цель %4 $")
            .arg(NumberText(typed.BalanceOn(first)), NumberText(typed.BalanceOn(end)), DayText(end),
                 NumberText(lines.Goal));
    // An unreached line's end day is its last day rather than a goal date, so the description adds
    // why the goal never comes.
    if (!typed.Outcome().Reached())
        description += QStringLiteral(" ") + LineEndText(typed);
    if (lines.Earlier != nullptr) {
        const DayNumber day = DrawnEnd(*lines.Earlier);
        const QString balance = TypedBalance(*lines.Earlier);
        title += QStringLiteral(", с %1 $ на счёте — %2").arg(balance, DateText(day));
        description +=
            QStringLiteral("; с %1 $ на счёте цель на дату %2").arg(balance, DayText(day));
    }
    // The main window's line has no room in the legend beside a what-if's: the title names it.
    if (lines.Reference != nullptr) {
        title += QStringLiteral("<br>Серая линия — главное окно: цель %1")
                     .arg(LineEndText(*lines.Reference));
        description += QStringLiteral("; в главном окне с %1 $ на счёте %2")
                           .arg(TypedBalance(*lines.Reference), GoalOn(*lines.Reference));
    }
    if (!lines.Others.empty()) {
        QStringList ends;
        for (const NamedPath& other : lines.Others) {
            ends << QStringLiteral("«%1» — %2").arg(other.Name, LineEndText(*other.Path));
            description += QStringLiteral("; «%1»: %2").arg(other.Name, GoalOn(*other.Path));
        }
        title += QStringLiteral("<br>") + ends.join(QStringLiteral(", "));
    }
    QStringList notes;
    // Only the typed and earlier lines can get a jump note, and only when they reach their goal,
    // since the final jump lands on the reach day. The note is added when that balance lies above
    // CutAt, the axis' top.
    for (const PlanPath* path : {&typed, lines.Earlier}) {
        if (path == nullptr || !path->Outcome().Reached())
            continue;
        const Balance final = path->BalanceOn(path->Outcome().Day);
        if (lines.CutAt && static_cast<double>(final) > *lines.CutAt)
            notes << QStringLiteral("скачок до %1 $ на дату %2 выше края графика")
                         .arg(NumberText(final), DateText(path->Outcome().Day));
    }
    if (lines.Logarithmic && typed.BalanceOn(first) == 0)
        notes << QStringLiteral("0 $ на логарифмической шкале нет: линия начинается с %1")
                     .arg(DateText(first + 1));
    // Each note on a line of its own under the title.
    for (const QString& note : notes) {
        // The title capitalises each note. The description keeps it lower case after "; ".
        title += QStringLiteral("<br>") + note[0].toUpper() + note.mid(1);
        description += QStringLiteral("; ") + note;
    }
    // The count of marked days is passed to RussianPlural with the forms «дне» and «днях».
    if (lines.EventMarks > 0)
        description += QStringLiteral("; события отмечены на %1 %2")
                           .arg(NumberText(lines.EventMarks))
                           .arg(RussianPlural(static_cast<std::int64_t>(lines.EventMarks),
                                              QStringLiteral("дне"), QStringLiteral("днях"),
                                              QStringLiteral("днях")));
    return {title, description};
}

} // namespace vorek
