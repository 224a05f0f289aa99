/*
 * Words events, their kinds and repeats, amounts and failures in Russian, with numbers formatted
 * through the caller's QLocale. EventText builds one line from MonthWeekDayText, EventActionText
 * and RepeatName. FailureText and ReachText build on MoneyText and the two treasury-count helpers,
 * which differ only in the grammatical case of the noun. ReachText finds the event a failure names
 * by its index, and falls back to the added event when the index is past the list's end.
 */
#include "command/EventTexts.h"

#include "command/MonthWeekDay.h"
#include "platform/RussianPlural.h"

namespace vorek {
namespace {

// Widened to qulonglong, which QLocale::toString formats as an unsigned number.
QString Number(std::uint64_t n, const QLocale& locale) {
    return locale.toString(static_cast<qulonglong>(n));
}

// «2 сокровищниц» after «покупка»: the genitive.
QString TreasuriesOf(std::int64_t count, const QLocale& locale) {
    // Forms for one, few and many, in the same order as TreasuriesToBuy: «1 сокровищницы», «2
    // сокровищниц», «5 сокровищниц».
    return QStringLiteral("%1 %2").arg(locale.toString(static_cast<qlonglong>(count)),
                                       RussianPlural(count, QStringLiteral("сокровищницы"),
                                                     QStringLiteral("сокровищниц"),
                                                     QStringLiteral("сокровищниц")));
}

} // namespace

QString TreasuriesToBuy(std::int64_t count, const QLocale& locale) {
    return QStringLiteral("%1 %2").arg(locale.toString(static_cast<qlonglong>(count)),
                                       RussianPlural(count, QStringLiteral("сокровищницу"),
                                                     QStringLiteral("сокровищницы"),
                                                     QStringLiteral("сокровищниц")));
}

QString EventActionText(const Event& e, const QLocale& locale) {
    switch (e.Kind) {
    case EventKind::Deposit:
        return QStringLiteral("пополнение ") + MoneyText(e.Amount, locale);
    case EventKind::Withdrawal:
        return QStringLiteral("снятие ") + MoneyText(e.Amount, locale);
    case EventKind::Income:
        return QStringLiteral("доход с этого дня ") + MoneyText(e.Amount, locale);
    case EventKind::Treasuries:
        // The count is written bare here, with no noun after it.
        return QStringLiteral("сокровищниц с этого дня ") +
               locale.toString(static_cast<qlonglong>(e.Count));
    case EventKind::Purchase:
        return QStringLiteral("покупка %1 по %2")
            .arg(TreasuriesOf(e.Count, locale), MoneyText(e.Amount, locale));
    }
    // Reached only for a Kind outside the named enumerators, which gives an empty text; the other
    // switches end the same way.
    return {};
}

QString EventKindName(EventKind kind) {
    switch (kind) {
    case EventKind::Deposit:
        return QStringLiteral("Пополнение");
    case EventKind::Withdrawal:
        return QStringLiteral("Снятие");
    case EventKind::Income:
        return QStringLiteral("Доход с этого дня");
    case EventKind::Treasuries:
        return QStringLiteral("Сокровищниц с этого дня");
    case EventKind::Purchase:
        return QStringLiteral("Покупка сокровищниц");
    }
    return {};
}

QString RepeatName(Repeat every) {
    switch (every) {
    case Repeat::Once:
        return QStringLiteral("Один раз");
    case Repeat::Weekly:
        return QStringLiteral("Каждую неделю");
    case Repeat::Monthly:
        return QStringLiteral("Каждый месяц");
    }
    return {};
}

QString MoneyText(Balance amount, const QLocale& locale) {
    return Number(amount, locale) + QStringLiteral(" $");
}

QString EventText(const Event& event, const QLocale& locale) {
    QString text =
        MonthWeekDayText(event.Day) + QStringLiteral(": ") + EventActionText(event, locale);
    if (event.Every != Repeat::Once) {
        // The repeat name is lowered because it follows a comma in mid-sentence: «, каждый месяц».
        text += QStringLiteral(", ") + RepeatName(event.Every).toLower();
        // With no Until, the repeat is written without an end.
        if (event.Until)
            text += QStringLiteral(" до %1 включительно").arg(MonthWeekDayText(*event.Until));
    }
    return text;
}

QString FailureText(const EventFailure& failure, const Event& failed, const QLocale& locale) {
    const QString day = MonthWeekDayText(failure.Day) + QStringLiteral(": ");
    // A purchase beyond kMostTreasuries fails on the count, not on money, so no balance is
    // written.
    if (failure.Reason == FailureReason::TooManyTreasuries)
        return day +
               QStringLiteral("сокровищниц уже %1, купить ещё %2 нельзя — больше %3 не бывает")
                   .arg(locale.toString(failure.Treasuries),
                        locale.toString(static_cast<qlonglong>(failed.Count)),
                        locale.toString(kMostTreasuries));
    // Every other failure is about money, so the balance on the account comes first.
    const QString onAccount =
        QStringLiteral("на счёте %1, ").arg(MoneyText(failure.OnAccount, locale));
    // The failed event's kind, not the failure reason, chooses between the purchase wording and
    // the withdrawal wording.
    if (failed.Kind == EventKind::Purchase)
        return day + onAccount +
               QStringLiteral("купить %1 за %2 нельзя")
                   .arg(TreasuriesToBuy(failed.Count, locale), MoneyText(failure.Amount, locale));
    return day + onAccount +
           QStringLiteral("снять %1 нельзя").arg(MoneyText(failure.Amount, locale));
}

QString ReachText(const ReachOutcome& outcome, const std::vector<Event>& events,
                  const std::optional<Event>& added, const QLocale& locale) {
    switch (outcome.Kind) {
    case ReachKind::Reached:
        return QStringLiteral("%1 (день %2)")
            .arg(MonthWeekDayText(outcome.Day),
                 locale.toString(static_cast<qlonglong>(outcome.Day)));
    case ReachKind::Impossible: {
        const EventFailure& failure = *outcome.Failure;
        // An index at or past the end of events stands for the added purchase, so `added` must
        // hold an event then.
        return FailureText(failure, failure.Event < events.size() ? events[failure.Event] : *added,
                           locale);
    }
    // Never breaks out to the shared kNeverReachedText.
    case ReachKind::Never:
        break;
    }
    return kNeverReachedText;
}

} // namespace vorek
