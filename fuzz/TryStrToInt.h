#pragma once
// StrToInt for the fuzz targets' checks: a refused text gives nothing instead of throwing.

#include "platform/DecimalText.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorek {

inline std::optional<std::int32_t> TryStrToInt(const QString& text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace vorek
