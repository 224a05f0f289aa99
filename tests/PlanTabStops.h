#pragma once
// The plan's Tab stops in order, with the answers' tabs showing «Сокровищницы» and no price typed:
// the inputs line, «Что если» (each spin box, then its slider, then the buttons), the chart; the
// answers' tabs are one stop, then the page shown: «Сокровищницы», its price and the break-even
// prices; the weeks and their save buttons.

#include <QStringList>

namespace vorek::testing {

inline const QStringList kPlanTabStops{"InputsL",         "WhatIfRampartsE",
                                       "WhatIfRampartsS", "WhatIfDayMoneyE",
                                       "WhatIfDayMoneyS", "WhatIfMoneyE",
                                       "WhatIfMoneyS",    "WhatIfSumE",
                                       "WhatIfSumS",      "WhatIfResetB",
                                       "WhatIfTransferB", "ChartV",
                                       "LogScaleC",       "qt_tabwidget_tabbar",
                                       "TreasuriesV",     "PriceE",
                                       "BreakEvenL",      "WeeksV",
                                       "SaveCsvB",        "SaveXlsxB"};

} // namespace vorek::testing
