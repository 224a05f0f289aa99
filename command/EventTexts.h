#pragma once
// How the plan's events and their outcomes are worded, in Russian, each in one place: the events
// table, the chart's markers, the answers and the command line say the same. Numbers are written
// in the given locale: plain digits by default, as the command line writes them; the plan passes
// its Russian locale for digits in groups of three.

#include "calc/Events.h"
#include "calc/Projection.h"
#include "calc/WhatIf.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace vorek {

// The kinds and repeats as the events table names them: «Пополнение», «Снятие», «Доход с этого
// дня», «Сокровищниц с этого дня», «Покупка сокровищниц»; «Один раз», «Каждую неделю», «Каждый
// месяц».
QString EventKindName(EventKind kind);
QString RepeatName(Repeat every);

// An amount of money: «500 $».
QString MoneyText(Balance amount, const QLocale& locale = QLocale::c());

// A count after «купить», in the accusative: «1 сокровищницу», «2 сокровищницы», «5 сокровищниц».
QString TreasuriesToBuy(std::int64_t count, const QLocale& locale = QLocale::c());

// What an event does, without its date and repeat: «пополнение 500 $», «покупка 2 сокровищниц по
// 50 $»; for one day's line, such as the events column of the plan's weeks.
QString EventActionText(const Event& event, const QLocale& locale = QLocale::c());

// An event as one line, its date first and its repeat last: «2/1/1: пополнение 500 $»,
// «1/3/1: покупка 2 сокровищниц по 50 $», «1/1/7: снятие 200 $, каждый месяц до 12/4/7
// включительно».
QString EventText(const Event& event, const QLocale& locale = QLocale::c());

// The event that cannot happen, `failed` being the event the failure names: «2/3/1: на счёте
// 120 $, снять 200 $ нельзя», «1/3/1: на счёте 80 $, купить 2 сокровищницы за 100 $ нельзя»,
// «1/3/1: сокровищниц уже 2147483640, купить ещё 10 нельзя — больше 2147483647 не бывает».
QString FailureText(const EventFailure& failure, const Event& failed,
                    const QLocale& locale = QLocale::c());

// A plan whose goal is never reached (a Never outcome).
inline const QString kNeverReachedText =
    QStringLiteral("Цель не наберётся никогда: с этими событиями счёт до неё не дорастает");

// What a plan comes to, in one line: the reach day as «1/4/1 (день 22)», the event that cannot
// happen (FailureText), or kNeverReachedText. The failure names an event of `events`, or `added`
// past their end (the purchase that a row of the price or «Когда купить» adds).
QString ReachText(const ReachOutcome& outcome, const std::vector<Event>& events,
                  const std::optional<Event>& added = std::nullopt,
                  const QLocale& locale = QLocale::c());

} // namespace vorek
