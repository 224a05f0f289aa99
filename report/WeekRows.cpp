#include "report/WeekRows.h"

#include "report/PlanTexts.h"

#include <utility>

namespace vorek {
namespace {

constexpr const char* kNoWeekStart = "—";

} // namespace

WeekRows::WeekRows(std::shared_ptr<const BalancePath> path)
    : path_(std::move(path))
    , count_(1 + path_->WeekStartCount()) {}

WeekRow WeekRows::At(std::int64_t index) const {
    const BalancePath& path = *path_;
    WeekRow row{};
    if (index == 0) {
        // The first row starts today, whose balance is the one typed: no week start applies to it.
        row.FirstDay = path.FirstDay();
        row.AfterStart = path.BalanceOn(row.FirstDay);
    } else {
        const BalancePath::WeekStartStep step = path.WeekStartAt(index - 1);
        row.FirstDay = step.Day;
        row.AfterStart = step.After;
        row.Added = step.After - step.Before - path.Income();
    }
    row.AtWeekEnd = path.BalanceOn(LastDayOfWeek(row.FirstDay));
    row.HoldsGoalDay = index == count_ - 1;
    return row;
}

QString WeekRows::Header(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("Начало недели");
    case 1:
        return QStringLiteral("День");
    case 2:
        return QStringLiteral("Баланс после начала недели");
    case 3:
        return QStringLiteral("Прибавка сверх дохода");
    case 4:
        return QStringLiteral("Баланс в конце недели");
    default:
        return {};
    }
}

QString WeekRows::Cell(const WeekRow& row, int column) {
    switch (column) {
    case 0:
        return DateText(row.FirstDay);
    case 1:
        return NumberText(row.FirstDay);
    case 2:
        return NumberText(row.AfterStart);
    case 3:
        return row.Added ? NumberText(*row.Added) : QString::fromUtf8(kNoWeekStart);
    case 4:
        return NumberText(row.AtWeekEnd);
    default:
        return {};
    }
}

WeekCut CutWeeks(const WeekRows& rows, std::int64_t lines) {
    const std::int64_t total = rows.Count();
    if (total <= lines)
        return {total, 0};
    const std::int64_t first = lines - 2;
    return {first, total - 1 - first};
}

QString LeftOutLine(std::int64_t leftOut, const QString& whole) {
    return QStringLiteral("… пропущено недель: %1; %2 даёт «Сохранить CSV…»")
        .arg(RussianLocale().toString(leftOut), whole);
}

QStringList WeekRows::Headers() {
    QStringList headers;
    for (int column = 0; column < kColumnCount; ++column)
        headers << Header(column);
    return headers;
}

QStringList WeekRows::Cells(const WeekRow& row) {
    QStringList cells;
    for (int column = 0; column < kColumnCount; ++column)
        cells << Cell(row, column);
    return cells;
}

} // namespace vorek
