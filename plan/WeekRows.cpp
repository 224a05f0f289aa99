/*
 * Turns a shared BalancePath into the weekly table's rows. Row 0 is the path's first day and each
 * later row one of its week starts, so the count is one more than WeekStartCount. At builds each
 * row on demand from the path, and Header and Cell give the title and text of each of the five
 * columns. DateText writes a day as month/week/day.
 */
#include "plan/WeekRows.h"

#include "plan/PlanTexts.h"

#include <QByteArray>

#include <charconv>
#include <utility>

namespace vorek {
namespace {

template <class Int> void AppendNumber(QByteArray& out, Int value) {
    // to_chars writes no terminator; 24 characters hold the digits and sign of any 64-bit integer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void AppendDate(QByteArray& out, DayNumber day) {
    const DateParts date = DatePartsOf(day);
    AppendNumber(out, date.Month);
    out.append('/');
    AppendNumber(out, date.Week);
    out.append('/');
    AppendNumber(out, date.Day);
}

constexpr const char* kNoWeekStart = "—";

} // namespace

QString DateText(DayNumber day) {
    QByteArray text;
    AppendDate(text, day);
    // Only ASCII digits and slashes are written, so Latin-1 reads them back exactly.
    return QString::fromLatin1(text);
}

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
        // Week starts are counted from 0 and row 0 is not one, hence index - 1.
        const BalancePath::WeekStartStep step = path.WeekStartAt(index - 1);
        row.FirstDay = step.Day;
        row.AfterStart = step.After;
        // The week start's change beyond the income: Before 1000, After 1500 and Income 200 give
        // 300.
        row.Added = step.After - step.Before - path.Income();
    }
    row.AtWeekEnd = path.BalanceOn(LastDayOfWeek(row.FirstDay));
    // The last row is taken as the week that holds the goal day.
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
        // Row 0 has no Added value, so its cell shows kNoWeekStart instead of a number.
        return row.Added ? NumberText(*row.Added) : QString::fromUtf8(kNoWeekStart);
    case 4:
        return NumberText(row.AtWeekEnd);
    default:
        return {};
    }
}

} // namespace vorek
