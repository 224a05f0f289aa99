#pragma once
// The program's log, for what fails where no box tells the user and the program goes on without
// it: a handler it could not install, a font it could not register. Warnings and worse are on by
// default and go where Qt's messages go (standard error); QT_LOGGING_RULES="vorek.*=true" shows the
// notes of things merely missing, such as Qt's translations for the desktop's language.

#include <QLoggingCategory>

namespace vorek {

Q_DECLARE_LOGGING_CATEGORY(lcVorek)

} // namespace vorek
