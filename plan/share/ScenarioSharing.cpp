// «Сохранить сценарии…» and «Открыть сценарии…» in the menu «План».

#include "plan/share/PlanSharing.h"

#include "platform/MessageBox.h"
#include "report/PlanTexts.h"
#include "report/ScenarioFile.h"

#include <QDir>
#include <QFileInfo>

namespace vorek {
namespace {

// The scenario files: their own kind, and any file.
QList<FileKind> ScenarioKinds() {
    // The first kind is the one selected when the dialog opens; the second lets any file be
    // chosen.
    return {{QStringLiteral("Сценарии (*.json)"), QStringLiteral("json")},
            {QStringLiteral("Все файлы (*)"), QString()}};
}

} // namespace

// Needs a shown plan and a way to fetch the held scenarios. Returns true only when the file was
// written.
bool PlanSharing::saveScenarios() {
    if (!shown_ || !parts_.HeldScenarios)
        return false;
    const QString path = chooseFile(QStringLiteral("Сохранить сценарии"),
                                    QStringLiteral("сценарии.json"), ScenarioKinds());
    if (path.isEmpty())
        return false;
    const ExportReport report = SaveScenarios(path, parts_.HeldScenarios(), WithoutReader::Fail);
    reportFailure(path, report);
    return report.Result == ExportResult::Written;
}

bool PlanSharing::openScenarios() {
    // Nothing happens unless there is a shown plan, an open-dialog hook and a receiver for the
    // scenarios.
    if (!shown_ || !dialogs_.ChooseOpenFile || !parts_.TakeScenarios)
        return false;
    const QString path =
        dialogs_.ChooseOpenFile(parts_.Window, {.Title = QStringLiteral("Открыть сценарии"),
                                                .StartPath = lastFolder_,
                                                .Kinds = ScenarioKinds()});
    if (path.isEmpty())
        return false;
    // The folder is remembered before the file is read, so the next open starts there even if this
    // file fails to load.
    lastFolder_ = QFileInfo(path).absolutePath();
    const ScenariosRead read = LoadScenarios(path, true);
    if (!read.Read()) {
        ShowErrorBox(parts_.Window,
                     QStringLiteral("Не удалось открыть сценарии «%1»: %2")
                         .arg(QDir::toNativeSeparators(path), read.Problem),
                     kPlanTitle);
        return false;
    }
    // A file that fails to read has already shown its message and returned false. A file that
    // reads well gives whatever the receiver returns.
    return parts_.TakeScenarios(read.Scenarios);
}

} // namespace vorek
