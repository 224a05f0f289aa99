#include "command/FieldReading.h"

#include "platform/DecimalText.h"

namespace vorek {
namespace {

void OneForZero(QString& text) {
    if (StrToInt(text) == 0)
        text = QStringLiteral("1");
}

} // namespace

std::optional<FieldValues> ReadFields(FieldTexts& texts, SearchState& state) {
    try {
        FieldValues values{};
        values.Treasuries = StrToInt(texts.RampartsE);
        // A count below 0 would shrink the balance every week; the field is digits-only, but the
        // reading does not rely on that.
        if (values.Treasuries < 0)
            return std::nullopt;
        values.WeekFactor = WeekFactor(values.Treasuries);
        OneForZero(texts.DayMoneyE);
        values.DayIncome = static_cast<Money>(StrToInt(texts.DayMoneyE));
        state.StartMoney = static_cast<Money>(StrToInt(texts.MoneyE));
        OneForZero(texts.MonthE);
        OneForZero(texts.WeekE);
        OneForZero(texts.DayE);
        values.Today =
            DayIndexOf(StrToInt(texts.MonthE), StrToInt(texts.WeekE), StrToInt(texts.DayE));
        state.NeedSum = static_cast<Money>(StrToInt(texts.SumE));
        return values;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace vorek
