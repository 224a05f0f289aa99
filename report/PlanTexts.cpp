/*
 * Builds the plan's Russian texts: numbers with the Russian locale's group separator, dates, and
 * day differences. The 128-bit NumberText groups the digits from DecimalDigits by hand, and
 * PlainDigits removes that same separator again.
 */
#include "report/PlanTexts.h"

#include "command/MonthWeekDay.h"

#include <string>

namespace vorek {

const QLocale& RussianLocale() {
    // Built once, on the first call, and shared by every later call.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

QString PlainDigits(QString text) {
    return text.remove(RussianLocale().groupSeparator());
}

QString NumberText(UInt128 number) {
    const std::string digits = DecimalDigits(number);
    QString text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that starts a group of three from the right:
        // "1234567" (size 7) gets one at i=1 and i=4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += RussianLocale().groupSeparator();
        text += QChar::fromLatin1(digits[i]);
    }
    return text;
}

QString DateText(DayNumber day) {
    return MonthWeekDayText(day);
}

QString DayText(DayNumber day, const QLocale& locale) {
    return QStringLiteral("%1 (день %2)").arg(DateText(day), locale.toString(day));
}

QString DaysDifference(DayNumber days) {
    if (days == 0)
        return QStringLiteral("так же");
    // A negative difference is written by its magnitude as "earlier".
    if (days < 0)
        return QStringLiteral("на %1 дн. раньше").arg(NumberText(-days));
    return QStringLiteral("на %1 дн. позже").arg(NumberText(days));
}

QString LargestNumberHint(std::uint64_t most) {
    return QStringLiteral("Здесь можно ввести не больше %1").arg(NumberText(most));
}

} // namespace vorek
