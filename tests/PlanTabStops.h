#pragma once
// The plan's Tab stops in order, with the answers' tabs showing «Сокровищницы» and no price typed:
// the inputs line, «Что если» (each spin box, then its slider, then the buttons), the chart; the
// answers' tabs are one stop, then the page shown: «Сокровищницы», its price and the break-even
// prices; the weeks and their save buttons.

#include <QStringList>

namespace vorek::testing {

inline const QStringList kPlanTabStops{
    QStringLiteral("InputsL"),         QStringLiteral("WhatIfRampartsE"),
    QStringLiteral("WhatIfRampartsS"), QStringLiteral("WhatIfDayMoneyE"),
    QStringLiteral("WhatIfDayMoneyS"), QStringLiteral("WhatIfMoneyE"),
    QStringLiteral("WhatIfMoneyS"),    QStringLiteral("WhatIfSumE"),
    QStringLiteral("WhatIfSumS"),      QStringLiteral("WhatIfResetB"),
    QStringLiteral("WhatIfTransferB"), QStringLiteral("ChartV"),
    QStringLiteral("LogScaleC"),       QStringLiteral("qt_tabwidget_tabbar"),
    QStringLiteral("TreasuriesV"),     QStringLiteral("PriceE"),
    QStringLiteral("BreakEvenL"),      QStringLiteral("WeeksV"),
    QStringLiteral("SaveCsvB"),        QStringLiteral("SaveXlsxB")};

} // namespace vorek::testing
