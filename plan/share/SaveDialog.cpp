/*
 * Wraps QFileDialog for saving and opening with the plan's file kinds, and turns a save's outcome
 * into text. ChooseSaveFile reports the chosen filter as an index into the request's Kinds, and
 * ChosenPath later uses that index to add the kind's extension to the path. SaveFromWindow does
 * the write itself through SaveFile, and SaveFailureText words a failure that the write reports.
 */
#include "plan/share/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

namespace vorek {

SaveChoice ChooseSaveFile(QWidget* parent, const SaveRequest& request) {
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileKind& kind : request.Kinds)
        filters << kind.Filter;
    dialog.setNameFilters(filters);
    // Looks the filter up among the kinds. An unknown filter gives an empty suffix, which turns
    // the default suffix off.
    const auto suffixOf = [&request](const QString& filter) {
        for (const FileKind& kind : request.Kinds)
            if (kind.Filter == filter)
                return kind.Suffix;
        return QString();
    };
    if (!request.Kinds.isEmpty()) {
        dialog.selectNameFilter(request.Kinds.front().Filter);
        dialog.setDefaultSuffix(request.Kinds.front().Suffix);
    }
    // Keeps the default suffix in step with the filter the user picks, for example «svg» after
    // switching to «Рисунок SVG (*.svg)».
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    dialog.selectFile(request.StartPath);
    // Cancelling, or accepting with nothing selected, returns a default SaveChoice whose Path is
    // empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    SaveChoice choice{.Path = dialog.selectedFiles().front(),
                      .Kind = static_cast<int>(
                          std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))),
                      .ReplaceAsked = true};
    // Qt's own dialog names its name box so; the desktop's dialogs have none and keep quotes.
    if (const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name != nullptr && name->text().contains(u'"')) {
        // ReplaceAsked is cleared because the dialog asked about a different name, so the caller
        // must ask about replacing itself.
        choice.Path = dialog.directory().absoluteFilePath(name->text());
        choice.ReplaceAsked = false;
    }
    return choice;
}

QString ChooseOpenFile(QWidget* parent, const SaveRequest& request) {
    QStringList filters;
    for (const FileKind& kind : request.Kinds)
        filters << kind.Filter;
    // QFileDialog expects ";;" as the separator between name filters.
    return QFileDialog::getOpenFileName(parent, request.Title, request.StartPath,
                                        filters.join(QStringLiteral(";;")));
}

ExportReport SaveFromWindow(const QString& path, const ExportWriter& write) {
    return SaveFile(path, write, WithoutReader::Fail);
}

QString SaveFailureText(const QString& path, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(path);
    // If the reason already names the file, for example "… C:\план.pdf is read-only", the shorter
    // message is used so the path is not named twice.
    if (reason.contains(path) || reason.contains(shown))
        return QStringLiteral("Не удалось сохранить план: %1").arg(reason);
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shown, reason);
}

QString ChosenPath(const SaveChoice& choice, const QList<FileKind>& kinds) {
    // For an out-of-range Kind, value() gives a default FileKind whose Suffix is empty, so the
    // path comes back unchanged. With Suffix «json» and Named empty, "план" becomes "план.json"
    // while "план.txt" stays as it is. With Named {png, svg}, "a.txt" becomes "a.txt.png", while
    // "a.PNG" is left alone because the typed suffix is compared in lower case.
    const FileKind kind = kinds.value(choice.Kind);
    const QString typed = QFileInfo(choice.Path).suffix().toLower();
    if (!kind.Suffix.isEmpty() &&
        (typed.isEmpty() || (!kind.Named.isEmpty() && !kind.Named.contains(typed))))
        return choice.Path + u'.' + kind.Suffix;
    return choice.Path;
}

} // namespace vorek
