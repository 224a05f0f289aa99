#include "command/FieldReading.h"

#include "platform/DecimalText.h"

namespace vorek {

QString OneForZero(const QString& text) {
    return StrToInt(text) == 0 ? QStringLiteral("1") : text;
}

std::optional<FieldValues> ReadFields(FieldTexts& texts, SearchState& state) {
    try {
        FieldValues values{};
        values.Treasuries = StrToInt(texts.RampartsE);
        // A count below 0 would shrink the balance every week; the field is digits-only, but the
        // reading does not rely on that.
        if (values.Treasuries < 0)
            return std::nullopt;
        values.WeekFactor = WeekFactor(values.Treasuries);
        texts.DayMoneyE = OneForZero(texts.DayMoneyE);
        values.DayIncome = static_cast<Money>(StrToInt(texts.DayMoneyE));
        state.StartMoney = static_cast<Money>(StrToInt(texts.MoneyE));
        texts.MonthE = OneForZero(texts.MonthE);
        texts.WeekE = OneForZero(texts.WeekE);
        texts.DayE = OneForZero(texts.DayE);
        values.Today =
            DayIndexOf(StrToInt(texts.MonthE), StrToInt(texts.WeekE), StrToInt(texts.DayE));
        state.NeedSum = static_cast<Money>(StrToInt(texts.SumE));
        return values;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace vorek
