#include "app/PlanLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <stdexcept>

namespace vorek {

const PlanWindowCalls& LoadedPlanWindow() {
    static const PlanWindowCalls* calls = nullptr;
    if (calls != nullptr)
        return *calls;
    const QString here = QCoreApplication::applicationDirPath();
    QStringList reasons;
    for (const QString& folder :
         {here, QDir::cleanPath(here + QStringLiteral("/" VOREK_PLAN_LIBRARY_DIR))}) {
        // Never unloaded: the plan window lives as long as the main window.
        QLibrary library(folder + QStringLiteral("/" VOREK_PLAN_LIBRARY_NAME));
        using Entry = const PlanWindowCalls* (*)();
        if (const auto entry = reinterpret_cast<Entry>(library.resolve("VorekPlanWindowCalls"))) {
            calls = entry();
            return *calls;
        }
        reasons << library.errorString();
    }
    throw std::runtime_error(QStringLiteral("Не удалось загрузить окно плана:\n%1")
                                 .arg(reasons.join(u'\n'))
                                 .toStdString());
}

} // namespace vorek
