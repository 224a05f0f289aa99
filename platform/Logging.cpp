/*
 * Defines the log category, which shows warnings and worse by default.
 */
#include "platform/Logging.h"

namespace vorek {

Q_LOGGING_CATEGORY(lcVorek, "vorek", QtWarningMsg)

} // namespace vorek
